// The load/save family of the saved state: each load reads its keys into the globals, each
// save writes the globals back, one write per key.
#include "engine/clock.h"
#include "engine/store.h"
#include "state/globals.h"
#include "ui/util_image.h"

namespace {

eng::Store& store() {
    return eng::Store::shared();
}

const char* const kCharGumKeys[9] = {"CHGUM1", "CHGUM2", "CHGUM3", "CHGUM4", "CHGUM5",
                                     "CHGUM6", "CHGUM7", "CHGUM8", "CHGUM9"};
const char* const kPasanKeys[9] = {"CHPSN1", "CHPSN2", "CHPSN3", "CHPSN4", "CHPSN5",
                                   "CHPSN6", "CHPSN7", "CHPSN8", "CHPSN9"};
const int64_t kStartGum[9] = {50000,   100000,   300000,   1000000,  2000000,
                              5000000, 10000000, 30000000, 100000000};
const int64_t kIniGum[9] = {0,       100000,  300000,   1000000, 2000000,
                            3000000, 5000000, 10000000, 50000000};

}  // namespace

void UtilImage::loadConf() {
    gProlog = store().getInt("PROLOG", 0);
    gSound = store().getInt("SOUND", 1);
    gSpeed = store().getInt("SPEED", 1);
    gWho = store().getInt("WHO", 0);
    gPan = store().getInt("PAN", 0);
    GPAN2 = store().getInt("PAN2", 1);
    GPAN3 = store().getInt("PAN3", 1);
    GO_PYENGA = store().getInt("PYENGA", 0);
}

void UtilImage::saveConf() {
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

void UtilImage::loadMYGUM() {
    const double stored = store().getDouble("MYGUM", 0);
    // Out-of-range doubles (a damaged value) count as no money rather than overflowing.
    GUM_MY = stored >= 1 && stored < 9.2e18 ? static_cast<int64_t>(stored) : 0;
    if (GUM_MY < 1) {
        GUM_MY = 50000;
        saveMYGUM();
    }
}

void UtilImage::saveMYGUM() {
    store().setDouble("MYGUM", static_cast<double>(GUM_MY));
}

void UtilImage::loadPASAN() {
    for (int n = 1; n <= 9; ++n) *charPasanSlot(n) = store().getInt(kPasanKeys[n - 1], 0);
}

void UtilImage::savePASAN() {
    eng::Store::Batch batch;  // one sync for the group
    for (int n = 1; n <= 9; ++n) store().setInt(kPasanKeys[n - 1], *charPasanSlot(n));
}

// Opponent money is kept whole as a 64-bit integer under the old keys; values written as 32-bit
// integers read back unchanged.
void UtilImage::loadCHARGUM() {
    for (int n = 1; n <= 9; ++n) *charGumSlot(n) = store().getInt64(kCharGumKeys[n - 1], 0);
}

void UtilImage::saveCHARGUM() {
    eng::Store::Batch batch;  // one sync for the group
    for (int n = 1; n <= 9; ++n) store().setInt64(kCharGumKeys[n - 1], *charGumSlot(n));
}

void UtilImage::loadJUM_GUM() {
    JUM_GUMEK = store().getInt("JUMGUM", 100);
}

void UtilImage::saveJUM_GUM() {
    store().setInt("JUMGUM", JUM_GUMEK);
}

void UtilImage::loadVIEWS() {
    GBACKVIEW = store().getInt("BVIEW", 10);
    GOTHVIEW = store().getInt("OVIEW", 10);
}

void UtilImage::saveVIEWS() {
    eng::Store::Batch batch;  // one sync for the group
    store().setInt("BVIEW", GBACKVIEW);
    store().setInt("OVIEW", GOTHVIEW);
}

// The time stamps are 64-bit so they survive 2038.
void UtilImage::loadCTIME() {
    CTIME = store().getInt64("CTIME", 0);
    if (CTIME == 0) {
        CTIME = getSecondNow() - TIME_24;
        saveCTIME();
    }
}

void UtilImage::saveCTIME() {
    store().setInt64("CTIME", CTIME);
}

void UtilImage::loadDTIME() {
    DTIME = store().getInt64("DTIME", 0);
    if (DTIME == 0) {
        DTIME = getSecondNow() - TIME_D;
        saveDTIME();
    }
}

void UtilImage::saveDTIME() {
    store().setInt64("DTIME", DTIME);
}

int64_t UtilImage::getCharGum(int n) {
    const int64_t* slot = charGumSlot(n);
    return slot ? *slot : 0;
}

void UtilImage::setCharGumek(int n, int64_t money) {
    if (int64_t* slot = charGumSlot(n)) *slot = money;
}

int UtilImage::setPasanCount(int n) {
    if (int* slot = charPasanSlot(n)) ++*slot;
    savePASAN();
    const int* slot = charPasanSlot(n);
    return slot ? *slot : CH1_PSN;
}

int64_t UtilImage::getCharStartGum(int n) {
    return n >= 1 && n <= 9 ? kStartGum[n - 1] : 50000;
}

int64_t UtilImage::getCharINIGUM(int n) {
    return n >= 1 && n <= 9 ? kIniGum[n - 1] : 50000;
}

int64_t UtilImage::getSecondNow() {
    return eng::Clock::now();
}

void UtilImage::resetDataIni() {
    eng::Store::Batch batch;  // one sync for the group
    for (int n = 1; n <= 9; ++n) {
        *charGumSlot(n) = getCharStartGum(n);
        *charPasanSlot(n) = 0;
    }
    GUM_MY = 50000;
    JUM_GUMEK = 100;
    savePASAN();
    saveCHARGUM();
    saveMYGUM();
    saveJUM_GUM();
}
