/*
 * Turns the text of a recorded session into rounds that can be played again. The text is cut into
 * lines, each parsed on its own by the recursive Parser into a Json tree, and a small state
 * machine gathers the lines from a stream line to an end line into one ReplayRound. Comparable
 * lines are also written out again with the save's own fields left out, so that a replay can be
 * held against them as plain text. A bad line costs its own round, while a bad session line costs
 * the whole file.
 */
#include "app/replay_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr int kMaxDepth = 16;  // the transcript nests three deep; anything deeper is damage

// A cursor over s: i is the next byte to read, and the methods move it past what they have taken.
// s is a view, so the text must outlive the parser.
struct Parser {
    std::string_view s;
    std::size_t i = 0;
    std::string why;

    void space() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
    }
    bool fail(const char* w) {
        // The first failure is kept, as it is the one nearest the damage; a later one cannot
        // replace it. Columns count from 1.
        if (why.empty()) why = std::string(w) + " at column " + std::to_string(i + 1);
        return false;
    }
    // Moves i only on a match. Nothing here checks what follows the word, so truex passes and is
    // refused by the caller, which finds x where a comma, a bracket or the end should be.
    bool literal(std::string_view w) {
        if (s.substr(i, w.size()) != w) return false;
        i += w.size();
        return true;
    }
    // i must stand on the opening quote, and ends just past the closing one. The text is appended
    // to out, which the callers pass in empty.
    bool string(std::string& out) {
        if (i >= s.size() || s[i] != '"') return fail("a string expected");
        ++i;
        while (i < s.size() && s[i] != '"') {
            char c = s[i++];
            if (static_cast<unsigned char>(c) < 0x20) return fail("a control character");
            if (c == '\\') {
                if (i >= s.size()) return fail("an unfinished escape");
                const char e = s[i++];
                switch (e) {
                    case '"':
                    case '\\':
                    case '/':
                        c = e;
                        break;
                    case 'n':
                        c = '\n';
                        break;
                    case 't':
                        c = '\t';
                        break;
                    case 'u': {
                        if (i + 4 > s.size()) return fail("an unfinished escape");
                        unsigned v = 0;
                        for (int k = 0; k < 4; ++k) {
                            const char h = s[i++];
                            v <<= 4;
                            if (h >= '0' && h <= '9')
                                v |= static_cast<unsigned>(h - '0');
                            else if (h >= 'a' && h <= 'f')
                                v |= static_cast<unsigned>(h - 'a' + 10);
                            else if (h >= 'A' && h <= 'F')
                                v |= static_cast<unsigned>(h - 'A' + 10);
                            else
                                return fail("a bad escape");
                        }
                        // The transcript escapes control characters only.
                        if (v >= 0x80) return fail("an escape the transcript never writes");
                        c = static_cast<char>(v);
                        break;
                    }
                    default:
                        return fail("a bad escape");
                }
            }
            out += c;
        }
        if (i >= s.size()) return fail("an unfinished string");
        ++i;
        return true;
    }
    bool number(int64_t& out) {
        bool negative = false;
        if (i < s.size() && s[i] == '-') {
            negative = true;
            ++i;
        }
        uint64_t v = 0;
        const std::size_t digits = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            const uint64_t d = static_cast<uint64_t>(s[i] - '0');
            // Tests v * 10 + d against the limit before computing it, so that the product cannot
            // wrap. With v at 922337203685477580, a 7 gives a bound of 922337203685477580 and
            // passes, while an 8 gives 922337203685477579 and is refused; after a minus sign the
            // limit is one higher and the 8 passes.
            if (v > (static_cast<uint64_t>(INT64_MAX) + (negative ? 1 : 0) - d) / 10)
                return fail("a number out of range");
            v = v * 10 + d;
            ++i;
        }
        if (i == digits) return fail("a number expected");
        if (i < s.size() && (s[i] == '.' || s[i] == 'e' || s[i] == 'E'))
            return fail("a number that is not whole");
        // The sign is applied in unsigned arithmetic, because the lowest int64_t has no positive
        // counterpart: for it v is 2^63, 0 - v is 2^63 again, and the cast gives that lowest
        // value.
        out = negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
        return true;
    }
    // Reads one value of any kind and calls itself for nested ones. out must be a fresh Json,
    // since fields and items are appended to it; after a failure it may hold part of the value.
    bool value(Json& out, int depth) {
        // Also bounds the recursion, so that a damaged line of many opening brackets cannot
        // exhaust the stack. The outermost value has depth 0.
        if (depth > kMaxDepth) return fail("nested too deep");
        space();
        if (i >= s.size()) return fail("a value expected");
        const char c = s[i];
        if (c == '{') {
            out.kind = Json::Kind::Object;
            ++i;
            space();
            // The empty object is settled here, because the loop insists on a key: {} passes, and
            // a comma just before the closing brace does not.
            if (i < s.size() && s[i] == '}') return ++i, true;
            for (;;) {
                space();
                std::string key;
                if (!string(key)) return false;
                space();
                if (i >= s.size() || s[i] != ':') return fail("':' expected");
                ++i;
                Json v;
                if (!value(v, depth + 1)) return false;
                // Key and value go in together once both are read, which keeps keys[k] paired with
                // values[k].
                out.keys.push_back(std::move(key));
                out.values.push_back(std::move(v));
                space();
                if (i < s.size() && s[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < s.size() && s[i] == '}') return ++i, true;
                return fail("',' or '}' expected");
            }
        }
        if (c == '[') {
            out.kind = Json::Kind::Array;
            ++i;
            space();
            if (i < s.size() && s[i] == ']') return ++i, true;
            for (;;) {
                Json v;
                if (!value(v, depth + 1)) return false;
                out.items.push_back(std::move(v));
                space();
                if (i < s.size() && s[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < s.size() && s[i] == ']') return ++i, true;
                return fail("',' or ']' expected");
            }
        }
        if (c == '"') {
            out.kind = Json::Kind::String;
            return string(out.string);
        }
        if (literal("true") || literal("false")) {
            out.kind = Json::Kind::Bool;
            // literal() has moved i past the word, so four back is the t of true but the a of
            // false.
            out.boolean = s[i - 4] == 't';
            return true;
        }
        if (literal("null")) {
            out.kind = Json::Kind::Null;
            return true;
        }
        out.kind = Json::Kind::Int;
        return number(out.integer);
    }
};

// Writes compact JSON with the fields in stored order. skipSaveFields acts on the outermost object
// alone: nested values are written with false, so a field named round deeper down stays.
void write(std::string& out, const Json& j, bool skipSaveFields) {
    switch (j.kind) {
        case Json::Kind::Null:
            out += "null";
            break;
        case Json::Kind::Bool:
            out += j.boolean ? "true" : "false";
            break;
        case Json::Kind::Int:
            out += std::to_string(j.integer);
            break;
        case Json::Kind::String:
            out += jsonQuoted(j.string);
            break;
        case Json::Kind::Array:
            out += '[';
            for (std::size_t k = 0; k < j.items.size(); ++k) {
                if (k) out += ',';
                write(out, j.items[k], false);
            }
            out += ']';
            break;
        case Json::Kind::Object: {
            out += '{';
            // A flag rather than f == 0, since the first field may be a skipped one and no comma
            // may lead.
            bool first = true;
            for (std::size_t f = 0; f < j.keys.size(); ++f) {
                const std::string& key = j.keys[f];
                const Json& v = j.values[f];
                if (skipSaveFields &&
                    (key == "round" || key == "money_user" || key == "money_opponent" ||
                     key == "bankruptcies" || key == "refill" || key == "new_stake"))
                    continue;
                if (!first) out += ',';
                first = false;
                out += jsonQuoted(key);
                out += ':';
                write(out, v, false);
            }
            out += '}';
            break;
        }
    }
}

std::string eventOf(const Json& j) {
    const Json* e = j.get("event");
    return e && e->kind == Json::Kind::String ? e->string : "";
}

// Both bounds are included. On a missing field, another kind or a value out of range, out keeps
// what it had, which lets a caller's default stand.
bool intIn(const Json& j, std::string_view key, int64_t lo, int64_t hi, int64_t& out) {
    const Json* v = j.get(key);
    if (!v || v->kind != Json::Kind::Int || v->integer < lo || v->integer > hi) return false;
    out = v->integer;
    return true;
}

bool streamOf(const Json& j, RandomStream::Words& out) {
    const Json* w = j.get("words");
    bool ok = w && w->kind == Json::Kind::Array && w->items.size() == out.size();
    for (std::size_t k = 0; ok && k < out.size(); ++k) {
        const Json& x = w->items[k];
        ok = x.kind == Json::Kind::Int && x.integer >= 0 && x.integer <= UINT32_MAX;
        if (ok) out[k] = static_cast<uint32_t>(x.integer);
    }
    // Words that fit 32 bits may still be refused as a state, so a throwaway stream tries them and
    // no live stream is touched. out is already filled even when this last test fails.
    return ok && RandomStream().restore(out);
}

}  // namespace

std::string jsonQuoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// A linear search in which the first of two equal keys wins. The pointer goes into this Json and
// is good while its values are unchanged; a parsed value that is no object has no keys and gives
// null.
const Json* Json::get(std::string_view key) const {
    for (std::size_t f = 0; f < keys.size(); ++f)
        if (keys[f] == key) return &values[f];
    return nullptr;
}

int64_t Json::intOr(std::string_view key, int64_t def) const {
    const Json* v = get(key);
    return v && v->kind == Kind::Int ? v->integer : def;
}

std::string Json::text() const {
    std::string out;
    write(out, *this, false);
    return out;
}

bool parseJson(std::string_view text, Json& out, std::string* why) {
    Parser p;
    p.s = text;
    out = Json();
    bool ok = p.value(out, 0);
    if (ok) {
        p.space();
        if (p.i != text.size()) ok = p.fail("text after the value");
    }
    if (!ok && why) *why = p.why;
    return ok;
}

bool comparableLine(const Json& line, std::string& out) {
    const std::string e = eventOf(line);
    if (e != "round" && e != "setup" && e != "deck" && e != "play" && e != "score" &&
        e != "decision" && e != "mission" && e != "end")
        return false;
    out.clear();
    write(out, line, true);
    return true;
}

ReplayFile readReplay(std::string_view text) {
    ReplayFile file;
    std::vector<std::string_view> lines;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t nl = text.find('\n', from);
        if (nl == std::string_view::npos) nl = text.size();
        lines.push_back(text.substr(from, nl - from));
        from = nl + 1;
    }
    Json head;
    if (lines.empty() || !parseJson(lines[0], head) || eventOf(head) != "session") {
        file.problems.push_back("not a replay file of this game");
        return file;
    }
    if (head.intOr("format", -1) != kReplayFormat) {
        file.problems.push_back("a replay of another version of the game (format " +
                                std::to_string(head.intOr("format", -1)) + ", this one reads " +
                                std::to_string(kReplayFormat) + ")");
        return file;
    }
    const int64_t started = head.intOr("started", 0);

    // A round runs from its stream line to its end line; a round with anything wrong in it is
    // dropped with one line and the reading goes on at the next stream line.
    ReplayRound cur;
    std::vector<int64_t> playFrames;
    // Between waits for a stream line, Stream for the round line, Round for the end line, which
    // leads back to Between.
    enum class At { Between, Stream, Round } at = At::Between;
    bool broken = false;
    // Reports the first fault and stays quiet until a stream line clears broken, so that a bad
    // round gives one message however many of its lines are damaged.
    auto drop = [&](int lineNo, const std::string& why) {
        if (!broken)
            file.problems.push_back("line " + std::to_string(lineNo) + ": " + why +
                                    "; that round is left out");
        broken = true;
    };
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n) + 1;
        if (lines[n].empty()) continue;
        Json j;
        std::string why;
        if (!parseJson(lines[n], j, &why) || j.kind != Json::Kind::Object) {
            drop(lineNo, "damaged (" + (why.empty() ? std::string("not an object") : why) + ")");
            continue;
        }
        const std::string e = eventOf(j);
        if (e == "stream") {
            if (at != At::Between && !broken)
                file.problems.push_back("line " + std::to_string(cur.line) +
                                        ": a round without its end; left out");
            cur = ReplayRound();
            cur.started = started;
            // Cleared before the words are checked, so that drop can condemn the new round too.
            broken = false;
            at = At::Stream;
            if (!streamOf(j, cur.stream)) drop(lineNo, "a random stream that cannot be");
            int64_t speed = 0;
            if (intIn(j, "speed", 0, 1, speed)) cur.speed = static_cast<int>(speed);
            cur.line = lineNo;
            playFrames.clear();
            continue;
        }
        if (at == At::Between || broken) continue;
        if (e == "touch") {
            int64_t phase = 0, x = 0, y = 0, frame = 0;
            if (!intIn(j, "phase", 0, 3, phase) || !intIn(j, "x", -1000000, 1000000, x) ||
                !intIn(j, "y", -1000000, 1000000, y) || !intIn(j, "frame", 0, INT64_MAX, frame)) {
                drop(lineNo, "a touch that cannot be");
                continue;
            }
            ReplayTouch t{static_cast<int>(phase), x, y, frame};
            if (j.get("words")) {
                t.hasStream = streamOf(j, t.stream);
                if (!t.hasStream) {
                    drop(lineNo, "a random stream that cannot be");
                    continue;
                }
            }
            cur.touches.push_back(t);
            continue;
        }
        if (e == "tap") {
            int64_t frame = 0;
            if (!intIn(j, "frame", 0, INT64_MAX, frame)) {
                drop(lineNo, "a touch at no time");
                continue;
            }
            if (j.get("play")) {
                // Play frames wait in their own list and are joined to the cards at the end line,
                // so a play's tap may come before or after its play line.
                playFrames.push_back(frame);
            } else if (const Json* d = j.get("decision"); d && d->kind == Json::Kind::String) {
                // Searched from the newest choice back, for one of this name with no frame yet:
                // the decision line must come before its tap. With no such choice the tap is
                // ignored.
                for (auto it = cur.choices.rbegin(); it != cur.choices.rend(); ++it)
                    if (it->what == d->string && it->frame < 0) {
                        it->frame = frame;
                        break;
                    }
            }
            continue;
        }
        if (e == "round") {
            int64_t number = 0, opponent = 0, leader = 0, millgi = 0, stake = 0, mu = 0, mo = 0;
            // The state must still be Stream, so a second round line before the end drops the
            // round.
            if (at != At::Stream || !intIn(j, "round", 1, INT32_MAX, number) ||
                !intIn(j, "opponent", 1, 9, opponent) || !intIn(j, "leader", 0, 1, leader) ||
                !intIn(j, "millgi", 1, 16, millgi) || !intIn(j, "stake", 1, INT32_MAX, stake) ||
                !intIn(j, "money_user", 0, INT64_MAX, mu) ||
                !intIn(j, "money_opponent", 0, INT64_MAX, mo)) {
                drop(lineNo, "a round line that cannot be");
                continue;
            }
            cur.line = lineNo;
            cur.number = static_cast<int>(number);
            cur.opponent = static_cast<int>(opponent);
            cur.leader = static_cast<int>(leader);
            cur.millgi = static_cast<int>(millgi);
            cur.stake = static_cast<int>(stake);
            cur.moneyUser = mu;
            cur.moneyOpponent = mo;
            at = At::Round;
        } else if (at != At::Round) {
            drop(lineNo, "a " + e + " line before its round");
            continue;
        }
        // Side 0 is the player. The other side's plays are not kept as steps, but their lines go
        // into expected below and must come out the same.
        if (j.intOr("side", -1) == 0 && e == "play") {
            int64_t card = 0;
            if (!intIn(j, "card", 1, 52, card)) {
                drop(lineNo, "a play of no card");
                continue;
            }
            cur.cards.push_back({"play", static_cast<int>(card), -1});
        }
        if (j.intOr("side", -1) == 0 && e == "decision") {
            const Json* what = j.get("what");
            int64_t value = 0;
            if (!what || what->kind != Json::Kind::String || !intIn(j, "value", 0, 52, value)) {
                drop(lineNo, "a choice that cannot be");
                continue;
            }
            cur.choices.push_back({what->string, static_cast<int>(value), -1});
        }
        std::string compared;
        if (comparableLine(j, compared)) cur.expected.push_back(compared);
        if (e == "end") {
            int64_t winner = 0;
            if (!intIn(j, "winner", 0, 1, winner)) {
                drop(lineNo, "an end without a winner");
                continue;
            }
            // Frames are handed out by position, so they are used only when there is one for each
            // card: with 10 plays and 9 taps nothing tells which play lacks its tap, and all stay
            // -1.
            if (playFrames.size() == cur.cards.size())
                for (std::size_t k = 0; k < playFrames.size(); ++k)
                    cur.cards[k].frame = playFrames[k];
            cur.winner = static_cast<int>(winner);
            cur.moved = j.intOr("moved", 0);
            cur.endLine = std::string(lines[n]);
            file.rounds.push_back(std::move(cur));
            cur = ReplayRound();
            at = At::Between;
        }
    }
    if (at != At::Between && !broken)
        file.problems.push_back("line " + std::to_string(cur.line) +
                                ": the last round has no end (the game stopped during it)");
    return file;
}

ReplayFile readReplayFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ReplayFile f;
        f.problems.push_back("cannot read " + path);
        return f;
    }
    std::stringstream s;
    s << in.rdbuf();
    return readReplay(s.str());
}
