#pragma once
// The scenes a match leaves for: the main menu, the player's bankruptcy, the epilogue. They sit
// above the match (the menu starts one), so the match names none of them: the app fills these
// in at launch.
namespace eng {
class Scene;
}

struct MatchExits {
    using Make = eng::Scene* (*)();
    Make menu = nullptr;
    Make bankruptcy = nullptr;
    Make epilogue = nullptr;
};

MatchExits& matchExits();

// Replaces the running scene with the one make builds; an exit never filled in is a fault of the
// app's start-up, reported as such rather than leaving the player on a finished table.
void leaveFor(MatchExits::Make make, const char* which);
