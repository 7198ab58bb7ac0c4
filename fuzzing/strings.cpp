// The text table ("string_ko.dat"), and every text through the formatter as the game uses it.
#include <cstring>
#include <vector>

#include "data/global_string.h"
#include "engine/ref.h"
#include "fuzzing/fuzz.h"
#include "util/utilss.h"

GOSTOP_FUZZ_TARGET {
    const std::string text = fuzzText(data, size);
    {
        GlobalString table;
        table.readFrom(text);
        table.readFrom(text);  // a second read keeps every pointer
        size_t lines = 0;
        for (size_t at = 0; at <= text.size() && lines < 64; ++lines) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(at, end - at);
            at = end + 1;
            const char* entry = table.getString(std::atoi(line.c_str()));
            FUZZ_CHECK(entry != nullptr);
            for (const char* t : {entry, line.c_str()}) {
                std::string n = Utilss::formatNumber(t, -1234567890123LL);
                std::string s = Utilss::formatString(t, line);
                // One placeholder grows the text by at most its padded value.
                FUZZ_CHECK(n.size() <= std::strlen(t) + 64 + 20);
                FUZZ_CHECK(s.size() <= std::strlen(t) + 64 + line.size());
                Utilss::replaceAll(t, "%d", "12");
                Utilss::replaceAll(t, line.c_str(), "x");
            }
        }
    }
    eng::drainPool();
    return 0;
}
