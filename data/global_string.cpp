#include "data/global_string.h"

#include <vector>

#include "data/user_data.h"

GlobalString::~GlobalString() { table_.clear(); }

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
        UserData::getInstance()->split(line, ";", fields);
        if (fields.size() < 2 || fields[1].empty()) continue;
        auto* entry = eng::make<GString>();
        entry->text = fields[1];
        table_.set(parseIntField(fields[0]), entry);
    }
}

const char* GlobalString::getString(int id) const {
    const GString* s = table_.get(id);
    return s ? s->text.c_str() : "";
}
