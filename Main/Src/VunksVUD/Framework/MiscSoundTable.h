// The game's table of miscellaneous sounds, the "Misc" bank by index: the one table that the
// world's sounds, the weapons, the application's sound call and the front end play from.
#pragma once
#include <cstdint>

inline constexpr uint32_t kNumMiscSounds = 185;

// The file name of sound index ("" beyond the table).
const char* GetMiscSoundEntry(uint32_t index);
// The sound's name in its bank, "Misc/<file name>" ("" beyond the table), in a buffer shared
// by every call: use it before the next one.
const char* GetMiscSoundName(uint32_t index);
