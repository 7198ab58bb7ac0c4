// Planted in rules/: includes and calls the state below it, which must build (so the two
// planted faults fail for their line, not for the way they are built).
#include "state/globals.h"

int plantedAllowed() {
    resetGlobalsToStart();
    return MILLGI;
}
