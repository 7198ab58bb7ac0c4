#pragma once
// Reading a replay file: the rounds it holds, each with what is needed to play it again (the
// random stream as it began, the table's money and stake, the player's plays and choices) and
// the lines it must give when played again. What cannot be used is said, one line each, and the
// reading goes on with the next round.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/random_stream.h"

constexpr int kReplayFormat = 1;  // the "format" of a replay file's "session" line

// A small JSON value: what the transcript writes (objects, arrays, integers, strings, booleans,
// null). Numbers with a fraction or an exponent are refused: the transcript never writes them.
struct Json {
    enum class Kind { Null, Bool, Int, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    int64_t integer = 0;
    std::string string;
    std::vector<Json> items;
    std::vector<std::string> keys;  // an object's fields, in their order
    std::vector<Json> values;

    const Json* get(std::string_view key) const;
    int64_t intOr(std::string_view key, int64_t def) const;
    std::string text() const;  // compact JSON again, fields in their order
};

// s as a JSON string, control characters escaped (the transcript's own quoting).
std::string jsonQuoted(const std::string& s);

// False (and *why) when text is not one JSON value.
bool parseJson(std::string_view text, Json& out, std::string* why = nullptr);

// One of the player's acts: a play ("play", the card number) or a decision and its value, at
// the frame of its round it was made in (-1 when the file does not say).
struct ReplayStep {
    std::string what;
    int value = 0;
    int64_t frame = -1;
};

// One touch of the player's during a round: phase 0 began, 1 moved, 2 ended, 3 cancelled; the
// point in hundredths of a design point; the frame since play began.
struct ReplayTouch {
    int phase = 0;
    int64_t x = 0, y = 0, frame = 0;
    bool hasStream = false;
    RandomStream::Words stream{};  // the random stream as the touch came (touches that end)
};

struct ReplayRound {
    int line = 0;    // of its round line in the file
    int number = 0;  // the round's number in its session
    int64_t started = 0;
    int opponent = 1, leader = 0, millgi = 1, stake = 100;
    int64_t moneyUser = 0, moneyOpponent = 0;
    RandomStream::Words stream{};
    int speed = -1;                     // the speed option it was played at (-1: not recorded)
    std::vector<ReplayStep> cards;      // the player's plays, in order
    std::vector<ReplayStep> choices;    // the player's decisions, in order
    std::vector<ReplayTouch> touches;   // every touch from the deal's end to the settlement
    std::vector<std::string> expected;  // the round's lines as compared
    int winner = 0;
    int64_t moved = 0;
    std::string endLine;  // the recorded end line as written
};

struct ReplayFile {
    std::vector<ReplayRound> rounds;    // oldest first
    std::vector<std::string> problems;  // one line each
};

ReplayFile readReplay(std::string_view text);
// The file at path (a problem line when it cannot be read).
ReplayFile readReplayFile(const std::string& path);

// The line as it is compared between the recording and its replay: null for events a replay
// does not compare, else the line without what depends on the save rather than the round
// (the round's number in its session, the money after it, the opponent's bankruptcy count).
bool comparableLine(const Json& line, std::string& out);
