// The sound files the game asks for by a name of its own, beside the "Misc" and speech tables
// (BaseSound): the music tracks, as their files are named (the track lower-cases the names it
// is given), and the effects the code plays by a name outside the tables (none so far). The
// data test finds a file for every one of them.
#pragma once
#include <array>

inline constexpr std::array<const char*, 9> kMusicTracks = {"title",  "frontend", "farm", "beach",      "sewer",
                                                            "spooky", "junkyard", "lava", "suddendeath"};
inline constexpr std::array<const char*, 0> kCodeOnlySounds = {};
