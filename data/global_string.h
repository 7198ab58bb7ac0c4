#pragma once
// The text table: every visible text, by numeric ID, read from "string_ko.dat".
#include <string>

#include "engine/ref.h"
#include "util/singleton.h"

class GString : public eng::Ref {
  public:
    std::string text;
};

class GlobalString : public Singleton<GlobalString> {
  public:
    // Reads "string_ko.dat"; a missing file leaves the table empty.
    void readString();
    // Parses the file's contents (lines "ID;text"); lines without a semicolon or with an empty
    // text are skipped; a later line with the same ID replaces the earlier one. A replaced text
    // is kept alive, so pointers from getString stay valid when the table is read again.
    void readFrom(const std::string& contents);
    // The entry's text, valid for the life of the process; "" for an unknown ID.
    const char* getString(int id) const;
    std::string getString2(int id) const { return getString(id); }
    std::size_t size() const { return table_.size(); }

  private:
    eng::RefMap<GString> table_;
    eng::RefList<GString> replaced_;
};
