/*
 * Turns the two comma-separated files into integer tables numbered from row 1 and answers look-ups
 * on them. Both readers go through parseTable, which pads lines to a fixed width so that columns
 * can be taken by index. The char weights are held twice, in chars_ and charFlat_, and
 * readCharFrom fills both in one loop, so a change to one must reach the other. A row or column
 * outside the tables reads as 0, also before anything has been read.
 */
#include "data/level_data.h"

#include <vector>

#include "data/user_data.h"

namespace {

// Lines and fields of a comma table; a short line is padded with empty (0) fields.
std::vector<std::vector<int>> parseTable(const std::string& contents, size_t columns) {
    std::vector<std::vector<int>> rows;
    // Both vectors are reused, since split empties its output before filling it.
    std::vector<std::string> lines, fields;
    UserData::getInstance()->split(contents, "\n", lines);
    for (const std::string& line : lines) {
        UserData::getInstance()->split(line, ",", fields);
        // An empty line between others still yields a row of zeros, which keeps row numbers equal
        // to line numbers; fields beyond the given columns are ignored.
        std::vector<int> row(columns, 0);
        for (size_t k = 0; k < columns && k < fields.size(); ++k) row[k] = parseIntField(fields[k]);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

namespace {
// Position k must hold column k: value, setValue and thus both copies of the weights rely on this
// order.
int CharInfo::*const kCharFields[20] = {
    &CharInfo::charValue0,  &CharInfo::charValue1,  &CharInfo::charValue2,  &CharInfo::charValue3,
    &CharInfo::charValue4,  &CharInfo::charValue5,  &CharInfo::charValue6,  &CharInfo::charValue7,
    &CharInfo::charValue8,  &CharInfo::charValue9,  &CharInfo::charValue10, &CharInfo::charValue11,
    &CharInfo::charValue12, &CharInfo::charValue13, &CharInfo::charValue14, &CharInfo::charValue15,
    &CharInfo::charValue16, &CharInfo::charValue17, &CharInfo::charValue18, &CharInfo::charValue19};
}  // namespace

int CharInfo::value(int k) const {
    return k >= 0 && k < 20 ? this->*kCharFields[k] : 0;
}

// An index outside 0..19 is ignored, matching value, which reads 0 there.
void CharInfo::setValue(int k, int val) {
    if (k >= 0 && k < 20) this->*kCharFields[k] = val;
}

void LevelData::readLevel() {
    std::string contents;
    if (readDataFile("lvl.dat", contents)) readLevelFrom(contents);
}

void LevelData::readChar() {
    std::string contents;
    if (readDataFile("char.dat", contents)) readCharFrom(contents);
}

void LevelData::readLevelFrom(const std::string& contents) {
    levels_.clear();
    int row = 0;
    for (const auto& f : parseTable(contents, 10)) {
        // Counting up before the access makes the first line row 1. The line "2,0,9" gives
        // levelType 2, levelChange 0, levelValue0 9 and zeros for the rest.
        LevelInfo* info = &levels_[++row];
        info->row = row;
        info->levelType = f[0];
        info->levelChange = f[1];
        info->levelValue0 = f[2];
        info->levelValue1 = f[3];
        info->levelValue2 = f[4];
        info->levelValue3 = f[5];
        info->levelValue4 = f[6];
        info->levelValue5 = f[7];
        info->levelValue6 = f[8];
        info->levelValue7 = f[9];
    }
}

void LevelData::readCharFrom(const std::string& contents) {
    chars_.clear();
    // Cleared together with chars_, or old rows would stay in front and shift the index.
    charFlat_.clear();
    int row = 0;
    for (const auto& f : parseTable(contents, 20)) {
        CharInfo& info = chars_[++row];
        std::array<int, 20> flat{};
        for (int k = 0; k < 20; ++k) {
            info.setValue(k, f[static_cast<size_t>(k)]);
            flat[static_cast<std::size_t>(k)] = info.value(k);
        }
        charFlat_.push_back(flat);
    }
}

// The pointer refers into the map, so it must not be kept across another readLevelFrom.
const LevelInfo* LevelData::level(int row) const {
    auto it = levels_.find(row);
    return it == levels_.end() ? nullptr : &it->second;
}

const CharInfo* LevelData::character(int row) const {
    auto it = chars_.find(row);
    return it == chars_.end() ? nullptr : &it->second;
}

int LevelData::getLevelType(int row) const {
    const LevelInfo* l = level(row);
    return l ? l->levelType : 0;
}

int LevelData::getLevelChange(int row) const {
    const LevelInfo* l = level(row);
    return l ? l->levelChange : 0;
}

int LevelData::getLevelValue(int row, int k) const {
    const LevelInfo* l = level(row);
    if (!l || k < 0 || k > 7) return 0;
    const int v[8] = {l->levelValue0, l->levelValue1, l->levelValue2, l->levelValue3,
                      l->levelValue4, l->levelValue5, l->levelValue6, l->levelValue7};
    return v[k];
}

// The caller must supply room for eight ints; the size in the parameter is not checked.
void LevelData::getLevelRow(int row, int out[8]) const {
    const LevelInfo* l = level(row);
    if (!l) {
        for (int k = 0; k < 8; ++k) out[k] = 0;
        return;
    }
    const int v[8] = {l->levelValue0, l->levelValue1, l->levelValue2, l->levelValue3,
                      l->levelValue4, l->levelValue5, l->levelValue6, l->levelValue7};
    for (int k = 0; k < 8; ++k) out[k] = v[k];
}

int LevelData::getCharValue(int row, int k) const {
    // Row 0 has to be refused before the subtraction below, which would give index -1. Row 2, k 19
    // reads charFlat_[1][19].
    if (row < 1 || static_cast<std::size_t>(row) > charFlat_.size() || k < 0 || k >= 20) return 0;
    return charFlat_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(k)];
}

// Reads the map copy, yet agrees with getCharValue because readCharFrom filled both from the same
// fields.
void LevelData::getCharRow(int row, int out[20]) const {
    const CharInfo* c = character(row);
    for (int k = 0; k < 20; ++k) out[k] = c ? c->value(k) : 0;
}
