#pragma once
// Widget construction helpers and money text; the saved-state family comes from SavedState, so
// callers write UtilImage::saveMYGUM() as everywhere else in the game.
#include <cstdint>
#include <string>

#include "engine/widgets.h"
#include "state/saved_state.h"

class UtilImage : public SavedState {
  public:
    // --- Widgets (each sets its properties in a fixed order and adds to the parent) ---
    static eng::ImageView* createUIImage(eng::Node* parent, const std::string& file, bool fromSheet,
                                         int tag, int z, bool visible, float x, float y,
                                         float anchorX, float anchorY, float rotation, float scale);
    static eng::ImageView* createUIImage(eng::Node* parent, const std::string& file, bool fromSheet,
                                         int tag, int z, bool visible, float x, float y,
                                         float rotation, float scale);
    static eng::ImageView* createUIImageView(const std::string& file, bool fromSheet, int tag,
                                             int z, bool visible, float x, float y, float anchorX,
                                             float anchorY);
    static eng::Label* createUILabelTTF(eng::Node* parent, const std::string& text,
                                        const std::string& font, float size, int tag, int z,
                                        float x, float y, float anchorX, float anchorY, uint8_t r,
                                        uint8_t g, uint8_t b);
    static eng::Label* createUILabelTTF(eng::Node* parent, const std::string& text,
                                        const std::string& font, float size, int tag, int z,
                                        float x, float y);
    static eng::Label* createUILabelTTF(eng::Node* parent, const std::string& text,
                                        const std::string& font, float size, int tag, int z,
                                        float x, float y, float anchorX, float anchorY);
    static eng::Button* createUIButton(eng::Node* parent, const std::string& normal,
                                       const std::string& pressed, const std::string& disabled,
                                       bool fromSheet, int tag, int z, float x, float y,
                                       float rotation);
    static void changeImageUIButton(eng::Button* button, const std::string& normal,
                                    const std::string& pressed, bool fromSheet);
    static eng::Panel* createLayout(eng::Node* parent, int tag, int z, float x, float y,
                                    float width, float height, bool touchable, bool visible);
    static eng::AtlasLabel* createAtlas(eng::Node* parent, const std::string& text,
                                        const std::string& charMap, int charWidth, int charHeight,
                                        int tag, int z, float x, float y, float scale);
    static eng::Node* getChildByTag(eng::Node* widget, int tag);
    static eng::ImageView* getUIImage(eng::Node* widget, int tag);
    static bool loadImageByPlist(const std::string& sheet);
    // Score digits "score_%d.png" laid over the image widget.
    static void addScore(eng::Node* image, int n);

    // --- Money text: groups of four digits with a unit after each ---
    static std::string makeStrComma(int64_t value, const char* unit1, const char* unit2,
                                    const char* unit3);

    // --- Added by this project next to the specified helpers ---
    // value with the text table's units (223, 222, 221) and currency word (224).
    static std::string moneyText(int64_t value);
};
