// The catalogue of creature customisations (speech banks, hats, graves and the like) that the
// team editor offers. Stand-in: only the speech-bank look-up, over an empty table until the
// catalogue is written.
#pragma once
#include <cstdint>
#include <cstring>

// The index of name in the catalogue's speech-bank table (compared exactly), or -1.
inline int32_t FindSpeechBankIndex(const char* name) {
  static const char* const kSpeechBanks[] = {nullptr};
  if (!name) return -1;
  for (int32_t i = 0; kSpeechBanks[i]; ++i)
    if (std::strcmp(kSpeechBanks[i], name) == 0) return i;
  return -1;
}

// Counts and names of the catalogue's items by index (an empty name out of range).
// Stand-in: small fixed tables until the catalogue is written.
namespace CustomisationTables {
inline constexpr const char* kHats[] = {"Hat_Bowler", "Hat_Cowboy", "Hat_Crown"};
inline constexpr const char* kGlasses[] = {"Glasses_Shades", "Glasses_Monocle"};
inline constexpr const char* kMoustaches[] = {"Tache_Handlebar", "Tache_Pencil"};
inline constexpr const char* kSkins[] = {"Skin_Pink", "Skin_Tan"};
inline constexpr const char* kSpeechBanks[] = {"Default", "Classic", "Soldier", "Pirate"};
inline constexpr const char* kGraveStones[] = {"Grave1", "Grave2", "Grave3"};
inline constexpr const char* kVictoryDances[] = {"Dance_Disco", "Dance_Robot"};
inline constexpr const char* kForts[] = {"Fort_Castle", "Fort_Tower"};
template <uint32_t N>
inline const char* NameAt(const char* const (&table)[N], uint32_t index) {
  return index < N ? table[index] : "";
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
inline const char* GetSkinName(uint32_t i) { return CustomisationTables::NameAt(CustomisationTables::kSkins, i); }
inline uint32_t GetSpeechBankCount() { return 4; }
inline const char* GetSpeechBankName(uint32_t i) {
  return CustomisationTables::NameAt(CustomisationTables::kSpeechBanks, i);
}
inline uint32_t GetGraveStoneCount() { return 3; }
inline const char* GetGraveStoneName(uint32_t i) {
  return CustomisationTables::NameAt(CustomisationTables::kGraveStones, i);
}
inline uint32_t GetVictoryDanceCount() { return 2; }
inline const char* GetVictoryDanceName(uint32_t i) {
  return CustomisationTables::NameAt(CustomisationTables::kVictoryDances, i);
}
inline uint32_t GetFortCount() { return 2; }
inline const char* GetFortName(uint32_t i) { return CustomisationTables::NameAt(CustomisationTables::kForts, i); }
