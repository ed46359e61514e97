// The one shared buffer into which the small data files (schemes, teams, level objects,
// themes) are read whole: at most 4095 bytes of one file at a time, zero-terminated.
#pragma once
#include <cstdint>

inline constexpr uint32_t kSmallTextFileCapacity = 4096;

// Reads at most 4095 bytes of the file at path into the shared buffer and zero-terminates
// them; the length is set through length (may be null). A file that cannot be opened leaves
// the buffer released (length 0, empty text). The name is opened as the game's own data
// path; names built from outside data go through ReadSmallTextFileConfined.
const char* ReadSmallTextFile(const char* path, uint32_t* length);
// As ReadSmallTextFile for a name that came from outside data: refused (buffer released)
// when it is absolute or climbs out of its storage.
const char* ReadSmallTextFileConfined(const char* path, uint32_t* length);
// Empties the buffer (length 0, first byte zero). Every user calls it when done with the text.
void ReleaseSmallTextFile();
