#pragma once
// A player's panel: portrait, name, money, score digits and the Go, shake and ppuk counters.
#include "engine/widgets.h"

class GlobalString;

class infoLayer : public eng::Layer {
  public:
    // level -1 for the user, else the opponent's level.
    explicit infoLayer(int level);
    static infoLayer* create(int level);
    void onEnter() override;

    void addGumek(long long money);
    void addJumsu(int n);
    void addGo(int n);
    void addHundle(int n);
    void addPuk(int n);
    // The counts of the side's capture piles: brights, animals, ribbons and pee points.
    void addCounts(int gwang, int ten, int five, int pee);
    void resetVal();

    GlobalString* strings = nullptr;
    int lastJumsu = 0;
    eng::Panel* panel = nullptr;
    eng::ImageView* scoreImage = nullptr;
    eng::ImageView* scoreIcon = nullptr;
    eng::AtlasLabel* goCount = nullptr;
    eng::ImageView* goIcon = nullptr;
    eng::AtlasLabel* hundleCount = nullptr;
    eng::ImageView* hundleIcon = nullptr;
    eng::AtlasLabel* pukCount = nullptr;
    eng::ImageView* pukIcon = nullptr;
    eng::Label* moneyLabel = nullptr;
    eng::Label* countsLabel = nullptr;
};
