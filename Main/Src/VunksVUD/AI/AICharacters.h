// The six computer-player characters: character n is the style of a team whose Control is n,
// read from its own data text file (0 the human default "CPUCharacter1.txt", 1-4
// "CPUCharacter2.txt" to "CPUCharacter5.txt", 5 "Challenges_2.txt", whose character keys sit
// beside the challenge keys).
#pragma once
#include <cstdint>

namespace AICharacters {

constexpr uint32_t kNumCharacters = 6;

// The data text file of character n (null outside 0-5).
const char* GetFileName(uint32_t character);

// Parses character n's file against the keys registered with the parser; a file that is not
// loaded (or a parser that does not exist) leaves every destination as it was.
void ParseCharacterFile(uint32_t character);

// Whether a team's Control value names a character; a value above 5 (a team file, the game
// options or a stored set-up can hold one) is logged, and its team plays with the defaults.
bool IsKnownCharacter(uint32_t character, const char* reader);

}  // namespace AICharacters
