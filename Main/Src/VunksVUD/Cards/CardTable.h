// The card table's rarities (0 bronze, 1 silver, 2 gold) for card ids 0 to 46.
// Stand-in for the rest of the table (names, classes, faces): only the rarity column is here.
#pragma once
#include <cstdint>

inline constexpr uint32_t kNumCardIds = 47;

// The rarity column of the card table, by card id.
inline constexpr uint8_t kCardRarities[kNumCardIds] = {
    0,                             // 0 NoCard
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 1-10
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 11-20
    1, 1,                          // 21-22
    2, 2, 2, 2, 2, 2, 2, 2,        // 23-30
    2, 2, 2, 2, 2,                 // 31-35
    1,                             // 36 CrateSpy
    2,                             // 37 Invisibility
    0,                             // 38 NoSecrets
    2, 2, 2,                       // 39-41
    0, 0,                          // 42-43
    1,                             // 44 PowerOilDrums
    2,                             // 45 SuperBoggyB
    1,                             // 46 PyroManiac
};

// The rarity of a card id; 0 for an id outside the table.
inline uint32_t GetCardRarity(uint32_t card) { return card < kNumCardIds ? kCardRarities[card] : 0; }
