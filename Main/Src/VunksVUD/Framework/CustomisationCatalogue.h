// The catalogue of creature customisations (speech banks, hats, glasses, moustaches, skins,
// graves, victory dances, forts) that the team editor offers and the creatures wear.
// Stand-in: small fixed tables until the catalogue is written. An item's offset is where
// its accessory sits on the body; its third component is the accessory's depth in front of
// the body.
#pragma once
#include <cstdint>
#include <cstring>

namespace CustomisationTables {

struct Item {
  const char* name;
  float offset[3];
};
// A skin: its name and colour (RGBA bytes).
struct Skin {
  const char* name;
  uint8_t rgba[4];
};

inline constexpr Item kHats[] = {{"Hat_Bowler", {0.0f, 0.0f, 0.5f}},
                                 {"Hat_Cowboy", {0.0f, 0.0f, 0.5f}},
                                 {"Hat_Crown", {0.0f, 0.0f, 0.5f}}};
inline constexpr Item kGlasses[] = {{"Glasses_Shades", {0.0f, 0.0f, 0.6f}}, {"Glasses_Monocle", {0.0f, 0.0f, 0.6f}}};
inline constexpr Item kMoustaches[] = {{"Tache_Handlebar", {0.0f, 0.0f, 0.7f}}, {"Tache_Pencil", {0.0f, 0.0f, 0.7f}}};
// Entry 0 is the default skin.
inline constexpr Skin kSkins[] = {{"Skin_Pink", {255, 190, 190, 255}}, {"Skin_Tan", {214, 170, 120, 255}}};
inline constexpr const char* kSpeechBanks[] = {"Default", "Classic", "Soldier", "Pirate"};
inline constexpr const char* kGraveStones[] = {"Grave1", "Grave2", "Grave3"};
inline constexpr const char* kVictoryDances[] = {"Dance_Disco", "Dance_Robot"};
inline constexpr const char* kForts[] = {"Fort_Castle", "Fort_Tower"};

template <uint32_t N>
inline const char* NameAt(const char* const (&table)[N], uint32_t index) {
  return index < N ? table[index] : "";
}
template <class T, uint32_t N>
inline const char* NameAt(const T (&table)[N], uint32_t index) {
  return index < N ? table[index].name : "";
}
// The index of name in the table (compared exactly), or -1; null and "" are never found.
template <uint32_t N>
inline int32_t IndexOf(const char* const (&table)[N], const char* name) {
  if (!name || !*name) return -1;
  for (uint32_t i = 0; i < N; ++i)
    if (std::strcmp(table[i], name) == 0) return static_cast<int32_t>(i);
  return -1;
}
template <class T, uint32_t N>
inline int32_t IndexOf(const T (&table)[N], const char* name) {
  if (!name || !*name) return -1;
  for (uint32_t i = 0; i < N; ++i)
    if (std::strcmp(table[i].name, name) == 0) return static_cast<int32_t>(i);
  return -1;
}
template <uint32_t N>
inline const float* OffsetAt(const Item (&table)[N], int32_t index) {
  static constexpr float kNone[3] = {0.0f, 0.0f, 0.0f};
  return index >= 0 && static_cast<uint32_t>(index) < N ? table[index].offset : kNone;
}

}  // namespace CustomisationTables

inline uint32_t GetHatCount() { return 3; }
inline const char* GetHatName(uint32_t i) { return CustomisationTables::NameAt(CustomisationTables::kHats, i); }
inline uint32_t GetGlassesCount() { return 2; }
inline const char* GetGlassesName(uint32_t i) { return CustomisationTables::NameAt(CustomisationTables::kGlasses, i); }
inline uint32_t GetMoustacheCount() { return 2; }
inline const char* GetMoustacheName(uint32_t i) {
  return CustomisationTables::NameAt(CustomisationTables::kMoustaches, i);
}
inline uint32_t GetSkinCount() { return 2; }
inline const char* GetSkinName(uint32_t i) { return CustomisationTables::NameAt(CustomisationTables::kSkins, i); }
inline uint32_t GetSpeechBankCount() { return 4; }
inline const char* GetSpeechBankName(uint32_t i) {
  return CustomisationTables::NameAt(CustomisationTables::kSpeechBanks, i);
}
inline uint32_t GetGraveStoneCount() { return 3; }
// The resource name of gravestone i's model ("" outside the catalogue).
inline const char* GetGravestoneName(uint32_t i) {
  return CustomisationTables::NameAt(CustomisationTables::kGraveStones, i);
}
// The size factor of gravestone i's model; 1 outside the catalogue.
inline float GetGravestoneScale(int32_t i) {
  (void)i;  // every model of the catalogue is drawn to one size
  return 1.0f;
}
inline uint32_t GetVictoryDanceCount() { return 2; }
inline const char* GetVictoryDanceName(uint32_t i) {
  return CustomisationTables::NameAt(CustomisationTables::kVictoryDances, i);
}
inline uint32_t GetFortCount() { return 2; }
inline const char* GetFortName(uint32_t i) { return CustomisationTables::NameAt(CustomisationTables::kForts, i); }
// The front-end graphic of fort i (graphics 39 onwards) and of the same fort facing the other
// way (44 onwards); -1 for an index outside the catalogue.
inline int32_t GetFortGraphicId(int32_t i) {
  return i >= 0 && static_cast<uint32_t>(i) < GetFortCount() ? 39 + i : -1;
}
inline int32_t GetFortMirroredGraphicId(int32_t i) {
  return i >= 0 && static_cast<uint32_t>(i) < GetFortCount() ? 44 + i : -1;
}

// The index of a name in its table (compared exactly), or -1.
inline int32_t FindHatIndex(const char* name) { return CustomisationTables::IndexOf(CustomisationTables::kHats, name); }
inline int32_t FindGlassesIndex(const char* name) {
  return CustomisationTables::IndexOf(CustomisationTables::kGlasses, name);
}
inline int32_t FindMoustacheIndex(const char* name) {
  return CustomisationTables::IndexOf(CustomisationTables::kMoustaches, name);
}
inline int32_t FindSkinIndex(const char* name) { return CustomisationTables::IndexOf(CustomisationTables::kSkins, name); }
inline int32_t FindSpeechBankIndex(const char* name) {
  return CustomisationTables::IndexOf(CustomisationTables::kSpeechBanks, name);
}
inline int32_t FindGravestoneIndex(const char* name) {
  return CustomisationTables::IndexOf(CustomisationTables::kGraveStones, name);
}
inline int32_t FindFortIndex(const char* name) { return CustomisationTables::IndexOf(CustomisationTables::kForts, name); }

inline int32_t FindVictoryDance(const char* name) {
  return CustomisationTables::IndexOf(CustomisationTables::kVictoryDances, name);
}

// An item's offset (x, y, depth); (0, 0, 0) for an index outside the table.
inline const float* GetHatOffset(int32_t i) { return CustomisationTables::OffsetAt(CustomisationTables::kHats, i); }
inline const float* GetGlassesOffset(int32_t i) {
  return CustomisationTables::OffsetAt(CustomisationTables::kGlasses, i);
}
inline const float* GetMoustacheOffset(int32_t i) {
  return CustomisationTables::OffsetAt(CustomisationTables::kMoustaches, i);
}
// The skin's colour as RGBA bytes (red in the low byte); false for an index outside the table.
inline bool GetSkinColour(int32_t i, uint32_t& rgba) {
  if (i < 0 || static_cast<uint32_t>(i) >= GetSkinCount()) return false;
  const uint8_t* c = CustomisationTables::kSkins[i].rgba;
  rgba = static_cast<uint32_t>(c[0]) | static_cast<uint32_t>(c[1]) << 8 | static_cast<uint32_t>(c[2]) << 16 |
         static_cast<uint32_t>(c[3]) << 24;
  return true;
}
