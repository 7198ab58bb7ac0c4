#pragma once
// The first match's coach marks a player has already seen, one bit each in the save key
// "GUIDE"; an absent key means none yet.
enum class GuideMark { FirstPlay, FirstCapture, SevenPoints, BakWarning, Mission, ShakeOrBomb };
inline constexpr int kGuideMarkCount = 6;

bool guideMarkSeen(GuideMark m);
void setGuideMarkSeen(GuideMark m);
// Every mark shows again, from the next moment it is due (asked for from the rules page).
void resetGuideMarks();
