// The grid cell of one asynchronous online match: on the cell's own box, a small animated
// creature preview at the left end, an upper line naming the game type and the opponent (one
// text with three tokens) and a second line below it (the turn state on the games screen). The
// cell can flash between two colour sets to draw the player's eye to it.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/ColourSets.h"

// Grid type 7: one match. The texts are borrowed (they need only live until the cell is made;
// the cell copies them); null stands for the empty text. The base's destructor releases the
// counted callbacks, and nothing else is freed.
class GridItemStruct_AsyncGame : public BaseGridStruct {
 public:
  static constexpr uint32_t kAccessoryCount = 4;
  static constexpr int32_t kDefaultPose = 4;
  static constexpr uint32_t kDefaultFlashPeriodMs = 500;

  GridItemStruct_AsyncGame() {
    typeCode = kGrid_AsyncGame;
    colourSet = kColourSet_TextButton;
    boxStyle = 6;
  }
  bool IsOfType(uint32_t code) const override { return code == kGrid_AsyncGame || BaseGridStruct::IsOfType(code); }

  int32_t gameId = 0;  // the match's id in the current-games list; kept for the owner, never shown
  const char* gameTypeText = nullptr;  // the upper line's "gametype" token
  const char* opponentName = nullptr;  // the upper line's "name" token
  const char* versusText = nullptr;    // the upper line's "vs" token
  const char* standingText = nullptr;  // kept by the cell, not shown
  const char* turnText = nullptr;      // the whole second line
  uint8_t textsAreKeys = 1;            // the five texts are text keys; else shown as they stand
  // Hat, glasses, moustache and skin of the previewed creature; null: none.
  const char* accessoryNames[kAccessoryCount] = {};
  uint8_t vunkClass = 0;  // 0 to 3
  int32_t vunkPose = kDefaultPose;  // the preview's animation number
  int32_t flashColourSet = kColourSet_TextEditNormal;  // both lines' colour set while highlighted
  uint32_t flashPeriod = kDefaultFlashPeriodMs;  // the highlighted phase in ms; the plain one lasts half
};
