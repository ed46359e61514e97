// The card table's rarities (0 bronze, 1 silver, 2 gold) for card ids 0 to 46.
// Stand-in: a fixed split until the card table with names and faces is written.
#pragma once
#include <cstdint>

inline constexpr uint32_t kNumCardIds = 47;

// The rarity of a card id; 0 for an id outside the table.
inline uint32_t GetCardRarity(uint32_t card) {
  if (card >= kNumCardIds) return 0;
  if (card >= 40) return 2;
  if (card >= 28) return 1;
  return 0;
}
