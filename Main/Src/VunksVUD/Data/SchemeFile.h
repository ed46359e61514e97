// Scheme files (".sch"): the key/value text form of a game's rules, read into a SchemeData.
#pragma once
#include "XBase/XString.h"

class SchemeData;
class WeaponSchemeData;

// A new scheme (count 0: the caller takes the first reference) read from the file at path,
// named by the non-translatable name key. A missing file gives the constructed defaults,
// ReadOnly true and 48 weapon entries of 0 ammunition, 0 delay and weight 1.0.
SchemeData* LoadSchemeFile(const char* path, const char* nameKey);
// Parses a scheme's text into scheme (its weapon entries replaced or appended).
void ParseSchemeText(SchemeData* scheme, const char* text, uint32_t length);
// A weapon entry from a file's three numbers: ammunition above 254 is unlimited (-1), the
// ammunition and delay are truncated toward zero, the weight kept as it is.
WeaponSchemeData* MakeWeaponEntry(float ammo, float delay, float weight);
// Reads the "ammo, delay, weight" value of a weapon line (its first character skipped);
// numbers that are missing keep what the outputs held.
void ParseWeaponTriple(const char* value, float& ammo, float& delay, float& weight);
