// A picture's PNG header, where its size comes from.
#include "engine/pictures.h"
#include "fuzzing/fuzz.h"

GOSTOP_FUZZ_TARGET {
    int w = -1, h = -1;
    if (eng::Pictures::pngSizeFrom(data, size, w, h)) {
        FUZZ_CHECK(size >= 24 && w > 0 && h > 0);
    } else {
        FUZZ_CHECK(w == -1 && h == -1);
    }
    return 0;
}
