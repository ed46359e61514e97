// The turn state tree: a turn record written into a keyed tree (DataStruct.h) whose text is what
// travels, and read back from such a text. Each key is a dotted path of names from the root;
// indices are names too (the decimal text of the index). The level state blocks go under
// "L.SOT" (the start of the turn) and "L.EOT" (its end).
//
// What is read comes from the other player's device through a server neither controls: the
// reader bounds every string, list and integer while it reads, and CheckReceivedRecord checks the
// whole record before anything uses it.
#pragma once
#include <cstdint>

#include "VunksVUD/Async/TurnRecord.h"

class DataStructTree;

// Writes record into tree, the match keys in their order with both level blocks after UDLC.
// The user's GUID first goes into the first empty one of the record's two player GUIDs.
void WriteStateTree(AsyncTurnRecord& record, const char* userGuid, DataStructTree& tree);
// Parses text into a fresh tree, zeroes the whole record and reads every key into it (a text
// that does not parse leaves the record zero). Strings are cut to their fields with a NUL left,
// lists to their arrays, integers to their fields' widths; a key of another type reads as its
// default.
void ReadStateTree(const char* text, AsyncTurnRecord& record);

// The keys of one level block under prefix ("L.SOT" or "L.EOT"): every entry of every object
// list whatever its count, and the land changes up to the count (at most the capacity).
void WriteLevelStateKeys(const AsyncLevelState& block, const char* prefix, DataStructTree& tree);
// Creature, team and block keys by full path; object entries by their names under each entry
// node (an entry without its node is left as it was); land changes by position among the
// children of the prefix's LCE, with -1 for what a change lacks.
void ReadLevelStateKeys(AsyncLevelState& block, const char* prefix, const DataStructTree& tree);

// True when a record read by ReadStateTree may be used; else false with a log line naming the
// key at fault: a count above its list's capacity (or more land changes than it holds), a
// creature record that VunkTurnRecord::Check refuses, a card outside -1-46 or its team outside
// 0-3, a crate type outside 0-4 or a weapon or utility crate without a weapon, a class outside
// 0-3, a weapon outside -1-47, a gravestone style without a mesh, a girder or drawn shape outside
// its set, a hole with a negative radius or one wider than the land, a real that is not finite
// or beyond 100,000 in size, a current Vunk above 3, or a text holding a control character.
bool CheckReceivedRecord(const AsyncTurnRecord& record);

// Each byte as two upper-case digits, high digit first, and a NUL: 2 x count + 1 bytes.
void BytesToHex(char* out, const uint8_t* bytes, uint32_t count);
// count pairs of digits back into bytes.
void HexToBytes(uint8_t* out, const char* text, uint32_t count);
// 0-15 for an upper-case hexadecimal digit, 0 for anything else (lower case included).
uint32_t HexDigitValue(char c);
