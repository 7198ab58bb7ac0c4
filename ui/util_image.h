#pragma once
// Widget construction helpers, the saved-state load/save family and money text.
#include <cstdint>
#include <string>

#include "engine/widgets.h"

class UtilImage {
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
    // value with the text table's units (223, 222, 221) and currency word (224).
    static std::string moneyText(int64_t value);

    // --- Saved state ---
    static void loadConf();
    static void saveConf();
    static void loadMYGUM();
    static void saveMYGUM();
    static void loadPASAN();
    static void savePASAN();
    static void loadCHARGUM();
    static void saveCHARGUM();
    static void loadJUM_GUM();
    static void saveJUM_GUM();
    static void loadVIEWS();
    static void saveVIEWS();
    static void loadCTIME();
    static void saveCTIME();
    static void loadDTIME();
    static void saveDTIME();
    static int64_t getCharGum(int n);
    static void setCharGumek(int n, int64_t money);
    static int setPasanCount(int n);
    static int64_t getCharStartGum(int n);
    static int64_t getCharINIGUM(int n);
    static int64_t getSecondNow();
    static void resetDataIni();
};
