/*
 * Fills the ID-to-text map from "ID;text" lines and hands out raw pointers into its entries, which
 * is why an entry is never changed or dropped once stored.
 */
#include "data/global_string.h"

#include <vector>

#include "data/user_data.h"

void GlobalString::readString() {
    std::string contents;
    if (readDataFile("string_ko.dat", contents)) readFrom(contents);
}

void GlobalString::readFrom(const std::string& contents) {
    std::vector<std::string> lines, fields;
    UserData::getInstance()->split(contents, "\n", lines);
    for (const std::string& line : lines) {
        const size_t semi = line.find(';');
        if (semi == std::string::npos) continue;
        // Only the second field is used, so "7;Hello;World" stores "Hello".
        UserData::getInstance()->split(line, ";", fields);
        if (fields.size() < 2 || fields[1].empty()) continue;
        const int id = parseIntField(fields[0]);
        GString* earlier = table_.get(id);
        if (earlier && earlier->text == fields[1]) continue;  // a re-read: keep the pointer
        // Must come before the set below, which makes the table let go of the old entry.
        if (earlier) replaced_.push_back(earlier);
        auto* entry = eng::make<GString>();
        entry->text = fields[1];
        table_.set(id, entry);
    }
}

const char* GlobalString::getString(int id) const {
    const GString* s = table_.get(id);
    return s ? s->text.c_str() : "";
}
