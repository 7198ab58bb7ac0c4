#pragma once
// The load/save family of the saved state: each load reads its keys into the globals, each save
// writes the globals back. Reached as UtilImage::loadConf() and so on (UtilImage derives from it).
#include <cstdint>
#include <string>

class SavedState {
  public:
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
    // What the menus show of the player: settings, money, bankruptcies, the opponents' money,
    // the stake and the peek items.
    static void loadPlayer();
    static int64_t getCharGum(int n);
    static void setCharGumek(int n, int64_t money);
    static int setPasanCount(int n);
    static int64_t getCharStartGum(int n);
    static int64_t getCharINIGUM(int n);
    static int64_t getSecondNow();
    static void resetDataIni();
    // Whether a value found in a damaged save may be kept: a key of ours, of its stored type,
    // in the range the game writes (the store's salvage filter).
    static bool salvageable(const std::string& key, bool integer, double value);
};
