#pragma once
// Splitting of the data files into lines and fields.
#include <string>
#include <vector>

#include "util/singleton.h"

class UserData : public Singleton<UserData> {
  public:
    // Pieces of source between separators; carriage returns are removed from every piece a
    // separator ends, an empty piece between two separators is kept, and the last piece is
    // added only when not empty (it keeps its carriage returns).
    void split(const std::string& source, const std::string& separator,
               std::vector<std::string>& out);
};

// Reads a resource file whole through the engine's file search; false when missing.
bool readDataFile(const char* name, std::string& out);
// atoi without undefined behaviour on overflow (clamped to the int range).
int parseIntField(const std::string& s);
