#pragma once
// Game-service identifiers of this build (achievements and the leaderboard), by role.
#ifndef GOSTOP_LEADERBOARD_LADDER
#define GOSTOP_LEADERBOARD_LADDER "CgkIkelvraGoEAIQAQ"
#endif

namespace ServiceIds {
inline constexpr const char* kLadderBoard = GOSTOP_LEADERBOARD_LADDER;
inline constexpr const char* kAllOpponentsBankrupt = "CgkIkelvraGoEAIQAg";  // all nine once
inline constexpr const char* kWealthy = "CgkIkelvraGoEAIQAw";               // 100,000,000 money
inline constexpr const char* kGamesPlayed10 = "CgkIkelvraGoEAIQBA";         // incremental
inline constexpr const char* kGamesPlayed100 = "CgkIkelvraGoEAIQBQ";        // incremental
inline constexpr const char* kGoCalls = "CgkIkelvraGoEAIQBg";  // incremental, one per Go
inline constexpr const char* kNineGo = "CgkIkelvraGoEAIQBw";   // nine Gos in one round
// Incremental, one per event of the match.
inline constexpr const char* kBombs = "achievement_bomb";
inline constexpr const char* kChongtongs = "achievement_chongtong";
inline constexpr const char* kPpuks = "achievement_ppuk";
inline constexpr const char* kKisses = "achievement_kiss";
}  // namespace ServiceIds
