// The sprite sheet's ".plist".
#include "engine/pictures.h"
#include "fuzzing/fuzz.h"

// The picture cache is shared, so it is cleared before and after each input.
GOSTOP_FUZZ_TARGET {
    eng::Pictures& pictures = eng::Pictures::shared();
    pictures.clear();
    const bool ok = pictures.loadSheetFrom("fuzz", fuzzText(data, size));
    FUZZ_CHECK(ok == pictures.isSheetLoaded("fuzz"));
    for (const char* name : {"p1.png", "button.png", "frame", "", "fuzz"}) {
        // Unknown and empty names must give a size too.
        eng::Size s = pictures.size(name, true);
        FUZZ_CHECK(s.width >= 0 && s.height >= 0);
        // A refused sheet must leave no frames behind.
        if (!ok) FUZZ_CHECK(pictures.frame(name) == nullptr);
    }
    pictures.clear();
    return 0;
}
