// The level ("lvl.dat") and character ("char.dat") tables.
#include "data/level_data.h"
#include "engine/ref.h"
#include "fuzzing/fuzz.h"

// Both readers get the same text, so the two tables must agree on their row count.
GOSTOP_FUZZ_TARGET {
    const std::string text = fuzzText(data, size);
    {
        LevelData tables;
        tables.readLevelFrom(text);
        tables.readCharFrom(text);
        const int rows = static_cast<int>(tables.levelRows());
        FUZZ_CHECK(tables.charRows() == tables.levelRows());
        for (int r = -1; r <= rows + 1 && r < 200; ++r) {
            // Rows from -1 to rows + 1 (below 200) and columns from -1 to 20 make lookups step
            // outside the table as well.
            tables.getLevelType(r);
            tables.getLevelChange(r);
            for (int k = -1; k <= 20; ++k) {
                tables.getLevelValue(r, k);
                tables.getCharValue(r, k);
            }
        }
    }
    eng::drainPool();
    return 0;
}
