// The customisation catalogue: every hat, pair of glasses, moustache, skin, speech bank,
// gravestone, victory dance and fort a team can choose, plus the sponsor icons of some items.
// Teams store item names; everything else turns a name into a row here and back. The rows are
// constant data in a fixed order (row indexes are packed into match statistics), so no table
// is ever written and nothing runs to fill them.
#pragma once
#include <cstdint>

#include "XBase/XString.h"

// The eight tables, numbered in the search order of FindCustomisationItem. Kinds 0-2 are also
// the creature mesh's accessory slots and the picture folders of GetAccessoryPicturePath.
enum CustomisationKind : uint32_t {
  kCustomisationHats = 0,
  kCustomisationGlasses = 1,
  kCustomisationMoustaches = 2,
  kCustomisationSkins = 3,
  kCustomisationSpeechBanks = 4,
  kCustomisationGravestones = 5,
  kCustomisationVictoryDances = 6,
  kCustomisationForts = 7,
  kNumCustomisationKinds = 8
};

// Where an accessory sits: its offset in a picker cell (fractions of the cell's width and
// height) and its depth on the creature when worn (mirrored when the creature faces left).
struct AccessoryPlacement {
  float offsetX;
  float offsetY;
  float depth;
};

// A gravestone's preview offset in its picker cell (fractions of the cell's width and height).
struct GravestoneOffset {
  float x;
  float y;
};

// Counts, finds and names of every table. A find compares byte for byte and gives the first
// matching row or -1 (the empty name is row 0 of the three accessory tables and nothing else);
// a name outside the table is "". Indexes are unsigned, so a negative one is out of range.
int32_t GetHatCount();
int32_t FindHatIndex(const XString& name);
XString GetHatName(uint32_t index);
int32_t GetGlassesCount();
int32_t FindGlassesIndex(const XString& name);
XString GetGlassesName(uint32_t index);
int32_t GetMoustacheCount();
int32_t FindMoustacheIndex(const XString& name);
XString GetMoustacheName(uint32_t index);
int32_t GetSkinCount();
int32_t FindSkinIndex(const XString& name);
XString GetSkinName(uint32_t index);
int32_t GetSpeechBankCount();
int32_t FindSpeechBankIndex(const XString& name);
XString GetSpeechBankName(uint32_t index);
int32_t GetGravestoneCount();
int32_t FindGravestoneIndex(const XString& name);
XString GetGravestoneName(uint32_t index);
int32_t GetVictoryDanceCount();
int32_t FindVictoryDanceIndex(const XString& name);
XString GetVictoryDanceName(uint32_t index);
int32_t GetFortCount();
int32_t FindFortIndex(const XString& name);
XString GetFortName(uint32_t index);

// Whether the save has unlocked a row (its lock-flag bit is set); false out of range and while
// no game data exists.
bool IsHatUnlocked(uint32_t index);
bool IsGlassesUnlocked(uint32_t index);
bool IsMoustacheUnlocked(uint32_t index);
bool IsSkinUnlocked(uint32_t index);
bool IsSpeechBankUnlocked(uint32_t index);
bool IsGravestoneUnlocked(uint32_t index);
bool IsVictoryDanceUnlocked(uint32_t index);
bool IsFortUnlocked(uint32_t index);
// Whether lock-flag bit (0-95) of the save is set; false while no game data exists.
bool IsUnlockBitSet(uint32_t bit);

// Placement of an accessory row; (0, 0, 0) out of range.
AccessoryPlacement GetHatPlacement(uint32_t index);
AccessoryPlacement GetGlassesPlacement(uint32_t index);
AccessoryPlacement GetMoustachePlacement(uint32_t index);
// Whether the hat picker shows the hat as an animated mesh rather than a picture (false out of range).
bool IsHatPreviewMesh(uint32_t index);
// The skin's tint as one value, red in the low byte and alpha in the high one; white
// (0xFFFFFFFF) out of range.
uint32_t GetSkinColour(uint32_t index);
// The text key of the speech bank's shown name; "" out of range.
XString GetSpeechBankTextKey(uint32_t index);
// The gravestone's picker preview: offset ((0, 0) out of range) and scale (1 out of range).
GravestoneOffset GetGravestoneOffset(uint32_t index);
float GetGravestoneScale(uint32_t index);
// The horizontal offset of the creature dancing in its picker cell; 0 out of range.
float GetVictoryDancePreviewOffset(uint32_t index);
// The front-end graphic of the fort and of the fort facing the other way; -1 out of range.
int32_t GetFortGraphicId(uint32_t index);
int32_t GetFortMirroredGraphicId(uint32_t index);

// The picture file of an accessory: "bundles:/Customisation/Hats/" (kind 0), "Glasses/" (1) or
// "Moustaches/" (2) followed by the name and ".tga". Names come from saves and other players'
// records, so only a name the kind's table holds gives a path, built from the catalogue's own
// string; any other name gives "" (logged once per name). The empty name gives "". A kind
// outside 0-2 gives the bare "<name>.tga", again only for a name some table holds.
XString GetAccessoryPicturePath(uint32_t kind, const XString& name);

// The graphic of the sponsor icon drawn on an item's picker button (items by name, speech banks
// by text key); -1 when the item has none.
int32_t FindSponsorIconId(const XString& name);

// The first table (in kind order) holding the name: true with its row and kind; false, leaving
// both outputs as they were, when no table holds it.
bool FindCustomisationItem(const XString& name, int32_t& outIndex, CustomisationKind& outKind);
