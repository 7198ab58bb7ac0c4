#pragma once
// The opponents' level table ("lvl.dat", 10 columns) and play weights ("char.dat", 20 columns).
// Row n is line n of the file, counted from 1.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "util/singleton.h"

class LevelInfo {
  public:
    int row = 0;
    int levelType = 0, levelChange = 0;
    int levelValue0 = 0, levelValue1 = 0, levelValue2 = 0, levelValue3 = 0, levelValue4 = 0,
        levelValue5 = 0, levelValue6 = 0, levelValue7 = 0;
};

class CharInfo {
  public:
    int charValue0 = 0, charValue1 = 0, charValue2 = 0, charValue3 = 0, charValue4 = 0,
        charValue5 = 0, charValue6 = 0, charValue7 = 0, charValue8 = 0, charValue9 = 0,
        charValue10 = 0, charValue11 = 0, charValue12 = 0, charValue13 = 0, charValue14 = 0,
        charValue15 = 0, charValue16 = 0, charValue17 = 0, charValue18 = 0, charValue19 = 0;
    int value(int k) const;
    void setValue(int k, int v);
};

class LevelData : public Singleton<LevelData> {
  public:
    // Read the files through the engine's file search; a missing file gives an empty table.
    void readLevel();
    void readChar();
    // Parse file contents directly (replacing the table). Missing fields of a short line
    // read as 0; empty or non-numeric fields as 0.
    void readLevelFrom(const std::string& contents);
    void readCharFrom(const std::string& contents);

    int getLevelType(int row) const;
    int getLevelChange(int row) const;
    int getLevelValue(int row, int k) const;  // k 0..7, else 0
    // The eight deal weights of a row at once (0 for a missing row): one look-up per deal.
    void getLevelRow(int row, int out[8]) const;
    int getCharValue(int row, int k) const;  // k 0..19, else 0
    // The 20 weights of a row at once (0 for a missing row): one look-up for a whole decision.
    void getCharRow(int row, int out[20]) const;
    // The same row in place, null for a missing row (valid until the table is read again).
    const int* charRow(int row) const {
        return row >= 1 && static_cast<std::size_t>(row) <= charFlat_.size()
                   ? charFlat_[static_cast<std::size_t>(row - 1)].data()
                   : nullptr;
    }
    std::size_t levelRows() const { return levels_.size(); }
    std::size_t charRows() const { return chars_.size(); }

  private:
    const LevelInfo* level(int row) const;
    const CharInfo* character(int row) const;
    std::unordered_map<int, LevelInfo> levels_;  // by row
    std::unordered_map<int, CharInfo> chars_;
    // The weights again as a flat table by row (1..), read on every candidate the opponent
    // weighs: a look-up there costs an index, not a hash.
    std::vector<std::array<int, 20>> charFlat_;
};
