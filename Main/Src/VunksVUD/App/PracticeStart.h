// The firing-range practice started straight from the front end, as its menu starts it, for the
// program's /PRACTICE switch and the tests that look at what a practice match shows first (its
// introduction). So that every run builds the same game, the set-up's draws come from seed and
// the land is generated from seed as a fixed land (never offered for shaping).
#pragma once
#include <cstdint>

// Sets up the firing range and asks the game flow for the game; false (nothing asked) without
// a game flow or the game's set-up.
bool StartPracticeGame(uint32_t seed);
