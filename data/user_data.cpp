/*
 * Cuts text into pieces and turns pieces into integers for the data tables, accepting malformed
 * input without reporting it.
 */
#include "data/user_data.h"

#include <cctype>
#include <climits>

#include "engine/files.h"

void UserData::split(const std::string& source, const std::string& separator,
                     std::vector<std::string>& out) {
    out.clear();
    if (source.empty()) return;
    // An empty separator is found at every position without advancing, so the loop below would
    // never end.
    if (separator.empty()) {
        out.push_back(source);
        return;
    }
    size_t pos = 0;
    for (;;) {
        const size_t next = source.find(separator, pos);
        if (next == std::string::npos) break;
        std::string piece = source.substr(pos, next - pos);
        std::erase(piece, '\r');
        out.push_back(std::move(piece));
        pos = next + separator.size();
    }
    if (pos < source.size()) out.push_back(source.substr(pos));
}

bool readDataFile(const char* name, std::string& out) {
    return eng::Files::shared().readAll(name, out);
}

int parseIntField(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        v = v * 10 + (s[i] - '0');
        // Capping at each digit keeps the next multiplication within long long. The cap is one
        // above INT_MAX so that "-2147483648" comes out exact; the same digits without the sign
        // are cut to 2147483647 below.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (neg) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}
