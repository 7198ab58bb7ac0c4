// The load/save family of the saved state: each load reads its keys into the globals, each
// save writes the globals back, one write per key.
#include "state/saved_state.h"

#include <cstdio>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/store.h"
#include "state/globals.h"
#include "state/records.h"

namespace {

eng::Store& store() {
    return eng::Store::shared();
}

const char* const kCharGumKeys[9] = {"CHGUM1", "CHGUM2", "CHGUM3", "CHGUM4", "CHGUM5",
                                     "CHGUM6", "CHGUM7", "CHGUM8", "CHGUM9"};
const char* const kPasanKeys[9] = {"CHPSN1", "CHPSN2", "CHPSN3", "CHPSN4", "CHPSN5",
                                   "CHPSN6", "CHPSN7", "CHPSN8", "CHPSN9"};

constexpr int64_t kMaxSavedGum = 9200000000000000000LL;  // the most money the game can hold

// What the game ever writes under each key: its stored type and range.
struct Range {
    bool integerOnly;
    double lo, hi;
};

const Range* rangeOf(const std::string& key) {
    constexpr double kInt = 2147483647.0, kInt64 = 9.2e18;
    static const struct {
        const char* key;
        Range range;
    } ranges[] = {
        {"MYGUM", {false, 0, kInt64}}, {"JUMGUM", {true, 1, kInt}},  {"BVIEW", {true, 0, kInt}},
        {"OVIEW", {true, 0, kInt}},    {"CTIME", {true, 0, kInt64}}, {"DTIME", {true, 0, kInt64}},
        {"PROLOG", {true, 0, 1}},      {"SOUND", {true, 0, 1}},      {"SPEED", {true, 0, 1}},
        {"WHO", {true, 0, 1}},         {"PAN", {true, 0, 2}},        {"PAN2", {true, 0, 1}},
        {"PAN3", {true, 0, 1}},        {"PYENGA", {true, 0, 1}},     {"GUIDE", {true, 0, 63}},
    };
    static const Range charGum{true, 0, kInt64}, pasan{true, 0, kInt};
    for (const auto& r : ranges)
        if (key == r.key) return &r.range;
    for (int n = 0; n < 9; ++n) {
        if (key == kCharGumKeys[n]) return &charGum;
        if (key == kPasanKeys[n]) return &pasan;
    }
    return nullptr;
}

// Whether a key of a sound save is there and within the range the game writes; a value outside
// it reads as the key's default, as if absent, and is said in one line.
bool present(const char* key, double def) {
    if (!store().has(key)) return false;
    const double v = store().getDouble(key, def);
    const Range* r = rangeOf(key);
    if (!r || (v >= r->lo && v <= r->hi)) return true;
    char line[160];
    std::snprintf(line, sizeof line, "%s holds %.17g, outside %.0f to %.0f: read as %.0f", key, v,
                  r->lo, r->hi, def);
    eng::logLine("save", line);
    return false;
}

int rangedInt(const char* key, int def) {
    return present(key, def) ? store().getInt(key, def) : def;
}

int64_t rangedInt64(const char* key, int64_t def) {
    return present(key, static_cast<double>(def)) ? store().getInt64(key, def) : def;
}

}  // namespace

void SavedState::loadConf() {
    gProlog = rangedInt("PROLOG", 0);
    gSound = rangedInt("SOUND", 1);
    gSpeed = rangedInt("SPEED", 1);
    gWho = rangedInt("WHO", 0);
    gPan = rangedInt("PAN", 0);
    GPAN2 = rangedInt("PAN2", 1);
    GPAN3 = rangedInt("PAN3", 1);
    GO_PYENGA = rangedInt("PYENGA", 0);
}

void SavedState::saveConf() {
    eng::Store::Batch batch;  // one sync for the group
    store().setInt("PROLOG", gProlog);
    store().setInt("SOUND", gSound);
    store().setInt("SPEED", gSpeed);
    store().setInt("WHO", gWho);
    store().setInt("PAN", gPan);
    store().setInt("PAN2", GPAN2);
    store().setInt("PAN3", GPAN3);
    store().setInt("PYENGA", GO_PYENGA);
}

void SavedState::loadMYGUM() {
    const double stored = store().getDouble("MYGUM", 0);
    // NaN, negative or below one counts as no money; a fortune past what the game can hold
    // stays the largest fortune rather than becoming a fresh start, and is said.
    GUM_MY = !(stored >= 1) ? 0 : stored < 9.2e18 ? static_cast<int64_t>(stored) : kMaxSavedGum;
    if (stored > static_cast<double>(kMaxSavedGum)) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "the money in the save (%g) is more than the game can hold: played as "
                      "%lld",
                      stored, static_cast<long long>(kMaxSavedGum));
        eng::logLine("save", line);
    }
    if (GUM_MY < 1) {
        GUM_MY = kUserStartGum;
        saveMYGUM();
    }
}

void SavedState::saveMYGUM() {
    store().setDouble("MYGUM", static_cast<double>(GUM_MY));
}

void SavedState::loadPASAN() {
    for (int n = 1; n <= 9; ++n) *charPasanSlot(n) = rangedInt(kPasanKeys[n - 1], 0);
}

void SavedState::savePASAN() {
    eng::Store::Batch batch;  // one sync for the group
    for (int n = 1; n <= 9; ++n) store().setInt(kPasanKeys[n - 1], *charPasanSlot(n));
}

// Opponent money is kept whole as a 64-bit integer under the old keys; values written as 32-bit
// integers read back unchanged.
void SavedState::loadCHARGUM() {
    for (int n = 1; n <= 9; ++n) *charGumSlot(n) = rangedInt64(kCharGumKeys[n - 1], 0);
}

void SavedState::saveCHARGUM() {
    eng::Store::Batch batch;  // one sync for the group
    for (int n = 1; n <= 9; ++n) store().setInt64(kCharGumKeys[n - 1], *charGumSlot(n));
}

void SavedState::loadJUM_GUM() {
    JUM_GUMEK = rangedInt("JUMGUM", 100);
}

void SavedState::saveJUM_GUM() {
    store().setInt("JUMGUM", JUM_GUMEK);
}

void SavedState::loadVIEWS() {
    GBACKVIEW = rangedInt("BVIEW", 10);
    GOTHVIEW = rangedInt("OVIEW", 10);
}

void SavedState::loadPlayer() {
    loadConf();
    loadMYGUM();
    loadPASAN();
    loadCHARGUM();
    loadJUM_GUM();
    loadVIEWS();
}

void SavedState::saveVIEWS() {
    eng::Store::Batch batch;  // one sync for the group
    store().setInt("BVIEW", GBACKVIEW);
    store().setInt("OVIEW", GOTHVIEW);
}

// The time stamps are 64-bit so they survive 2038.
void SavedState::loadCTIME() {
    CTIME = rangedInt64("CTIME", 0);
    if (CTIME == 0) {
        CTIME = getSecondNow() - TIME_24;
        saveCTIME();
    }
}

void SavedState::saveCTIME() {
    store().setInt64("CTIME", CTIME);
}

void SavedState::loadDTIME() {
    DTIME = rangedInt64("DTIME", 0);
    if (DTIME == 0) {
        DTIME = getSecondNow() - TIME_D;
        saveDTIME();
    }
}

void SavedState::saveDTIME() {
    store().setInt64("DTIME", DTIME);
}

int64_t SavedState::getCharGum(int n) {
    const int64_t* slot = charGumSlot(n);
    return slot ? *slot : 0;
}

void SavedState::setCharGumek(int n, int64_t money) {
    if (int64_t* slot = charGumSlot(n)) *slot = money;
}

int SavedState::setPasanCount(int n) {
    if (int* slot = charPasanSlot(n)) ++*slot;
    savePASAN();
    const int* slot = charPasanSlot(n);
    return slot ? *slot : CH1_PSN;
}

int64_t SavedState::getCharStartGum(int n) {
    return n >= 1 && n <= 9 ? kCharStartGum[n - 1] : kUserStartGum;
}

int64_t SavedState::getCharINIGUM(int n) {
    return n >= 1 && n <= 9 ? kCharRefillGum[n - 1] : kUserStartGum;
}

int64_t SavedState::getSecondNow() {
    return eng::Clock::now();
}

void SavedState::resetDataIni() {
    eng::Store::Batch batch;  // one sync for the group
    for (int n = 1; n <= 9; ++n) {
        *charGumSlot(n) = getCharStartGum(n);
        *charPasanSlot(n) = 0;
    }
    GUM_MY = kUserStartGum;
    JUM_GUMEK = kStartStake;
    savePASAN();
    saveCHARGUM();
    saveMYGUM();
    saveJUM_GUM();
}

bool SavedState::salvageable(const std::string& key, bool integer, double v) {
    if (const Range* r = rangeOf(key))
        return (integer || !r->integerOnly) && v >= r->lo && v <= r->hi;
    if (records::salvageable(key, integer, v)) return true;
    // The desktop window's own keys are checked where they are read.
    return key.rfind("desktop.window.", 0) == 0 && integer;
}
