/*
 * Turns numbers into text, replaces substrings and fills one placeholder of a text without using
 * printf. formatNumber and formatString differ in the conversion letters they accept; both go
 * through substitute, which finds the placeholder with placeholderLength and shapes the value with
 * pad. Results are new strings, and the inputs are left unchanged.
 */
#include "util/utilss.h"

#include <cctype>
#include <cstring>

namespace Utilss {

std::string itos(int n) {
    return std::to_string(n);
}

std::string lltos(int64_t n) {
    return std::to_string(static_cast<long long>(n));
}

std::string replaceAll(const char* source, const char* from, const char* to) {
    if (!source) return {};
    std::string out;
    const size_t fromLen = from ? std::strlen(from) : 0;
    // An empty from would match everywhere and never move p on, so the loop below would not end.
    if (fromLen == 0) return source;
    const char* rep = to ? to : "";
    for (const char* p = source; *p;) {
        if (std::strncmp(p, from, fromLen) == 0) {
            out += rep;
            p += fromLen;
        } else {
            out += *p++;
        }
    }
    return out;
}

namespace {

// Length of a placeholder at p ('%' at p[0]) whose conversion is one of convs, else 0.
size_t placeholderLength(const char* p, const char* convs) {
    size_t i = 1;
    while (p[i] && std::strchr("-+ #0", p[i])) ++i;
    while (std::isdigit(static_cast<unsigned char>(p[i]))) ++i;
    while (p[i] == 'l' || p[i] == 'h') ++i;
    // strchr also finds the closing zero byte, so p[i] is tested first; a lone % at the end of a
    // text gives 0, while "%02d" gives 4.
    return p[i] && std::strchr(convs, p[i]) ? i + 1 : 0;
}

// Applies flags/width of the placeholder to the text of the value.
std::string pad(const char* ph, size_t len, std::string value) {
    bool left = false, zero = false;
    size_t i = 1;
    for (; i < len && std::strchr("-+ #0", ph[i]); ++i) {
        if (ph[i] == '-') left = true;
        if (ph[i] == '0') zero = true;
    }
    size_t width = 0;
    for (; i < len && std::isdigit(static_cast<unsigned char>(ph[i])); ++i)
        width = width * 10 + static_cast<size_t>(ph[i] - '0');
    if (width > 64) width = 64;  // a malformed width never allocates much
    if (value.size() >= width) return value;
    const size_t fill = width - value.size();
    if (left) return value + std::string(fill, ' ');
    if (zero) {
        // Zeros go between the sign and the digits: -42 at width 5 becomes -0042.
        const size_t sign = (!value.empty() && value[0] == '-') ? 1 : 0;
        return value.substr(0, sign) + std::string(fill, '0') + value.substr(sign);
    }
    return std::string(fill, ' ') + value;
}

std::string substitute(const char* text, const char* convs, const std::string& value) {
    if (!text) return {};
    std::string out;
    bool done = false;
    for (const char* p = text; *p;) {
        // Tested first, so that the second % of a pair never starts a placeholder: "%%d" comes out
        // as "%d".
        if (p[0] == '%' && p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        if (p[0] == '%' && !done) {
            // Length 0 means no placeholder of this kind: just the % is copied and the scan goes
            // on behind it.
            if (const size_t len = placeholderLength(p, convs)) {
                out += pad(p, len, value);
                p += len;
                done = true;
                continue;
            }
        }
        out += *p++;
    }
    return out;
}

}  // namespace

std::string formatNumber(const char* text, int64_t n) {
    return substitute(text, "diu", lltos(n));
}

std::string formatString(const char* text, const std::string& s) {
    return substitute(text, "s", s);
}

}  // namespace Utilss
