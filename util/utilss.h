#pragma once
// Text helpers: numbers as text, substring replacement, and safe formatting of texts from the
// text table (which must never be handed to printf as a format).
#include <cstdint>
#include <string>

namespace Utilss {

std::string itos(int n);
std::string lltos(int64_t n);
// Every occurrence of from replaced by to, left to right, matches never overlapping; an empty
// from leaves the source unchanged. A null source gives "".
std::string replaceAll(const char* source, const char* from, const char* to);

// --- Added by this project next to the specified helpers ---

// Substitutes the first numeric placeholder (%d, %i, %u, %ld, %lld, with optional flags and
// width such as %02d) of text with n; "%%" becomes "%"; every other byte, including any
// further or unknown placeholder, is copied literally. A null text gives "".
std::string formatNumber(const char* text, int64_t n);
// The same for the first %s and a string argument.
std::string formatString(const char* text, const std::string& s);

}  // namespace Utilss
