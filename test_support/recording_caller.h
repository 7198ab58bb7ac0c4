#pragma once
// The one stand-in for the match behind CallerGame: it records what the dialogs and the opponent
// driver report, in order and by kind.
#include <functional>
#include <string>
#include <vector>

#include "rules/caller_game.h"
#include "rules/settlement.h"

struct RecordingCaller : CallerGame {
    std::vector<std::string> calls;       // every report but moved money, in order
    std::vector<std::string> moneyMoved;  // apart from calls: a transfer, not a step of the match
    std::vector<settlement::Outcome> settled;  // every settlement applied, in order
    std::vector<int> clicks, poktans;          // the opponent driver's moves, deck indices
    int viewClosed = 0;                        // the opponent-hand view was closed
    std::function<void(int)> onOk;  // runs inside callSetOkBtn, e.g. to open the next dialog

    void callSetOtherClick(int i) override {
        clicks.push_back(i);
        calls.push_back("other " + std::to_string(i));
    }
    void callSetOtherPoktan(int i) override {
        poktans.push_back(i);
        calls.push_back("poktan " + std::to_string(i));
    }
    void callSetFromTestLay() override {
        ++viewClosed;
        calls.push_back("fromTestLay");
    }
    void callSetHundle(int i, bool s) override {
        calls.push_back("hundle " + std::to_string(i) + (s ? " yes" : " no"));
    }
    void callSetOneOfTwoPae(int i) override { calls.push_back("oneOfTwo " + std::to_string(i)); }
    void callSetHundleAI(int i) override { calls.push_back("hundleAI " + std::to_string(i)); }
    void callSetNineToDoublePee(bool p) override {
        calls.push_back(std::string("nine ") + (p ? "yes" : "no"));
    }
    void callSetOkBtn(int code) override {
        calls.push_back("ok " + std::to_string(code));
        if (onOk) onOk(code);
    }
    void callChangeInfo() override { calls.push_back("changeInfo"); }
    void callMoneyMoved(const char* why) override { moneyMoved.push_back(why); }
    void callSettled(const settlement::Outcome& o) override { settled.push_back(o); }
};
