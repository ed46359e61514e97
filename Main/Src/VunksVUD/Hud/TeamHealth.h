// One team's health display as the hand-over band shows it: its slot, colour, total, rank, name,
// flag and up to four creatures with their recorded health; and the description records of the
// band's controls, one team's bar (code 12) and the panel of every team's bars (code 13).
//
// The records are filled from the match's team list, which reaches a match from network peers
// and asynchronous matches: counts past four are held to four (with a log line) wherever they
// index the entries.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XString.h"

struct TeamHealth {
  static constexpr uint32_t kMaxVunks = 4, kMaxTeams = 4;
  struct Vunk {
    uint32_t vunkIndex = 0;  // the creature's number in the creature list
    uint32_t teamIndex = 0;
    XString name;
    float health = 0;
    uint8_t dead = 0;  // taken off the bar
  };

  uint32_t teamIndex = 0;    // the team's slot in the match, 0-3
  uint32_t colourIndex = 0;  // 1 Red, 2 Blue, 3 Green, 4 Yellow
  float totalHealth = 0;     // of the living creatures
  uint32_t rank = 0;         // row, 0 the top
  XString teamName;
  Vunk vunks[kMaxVunks];
  uint32_t vunkCount = 0;
  uint32_t flagId = 0;  // the country, 0 none

  // The creature count held to the entries there are.
  uint32_t HeldVunkCount() const;
  // A team count held to the records there are, logged when over.
  static uint32_t HeldTeamCount(uint32_t count);
  // The frame mesh's colour word of a colour index, null outside 1-4.
  static const char* ColourName(uint32_t colourIndex);
  // The front-end colour set of a team colour: index + 19 ("kColourSet_AllyRed" to
  // "kColourSet_AllyYellow"); a colour outside the four takes the other teams' white (12).
  static constexpr int32_t kColourSet_EverythingWhite = 12;
  static int32_t ColourSetOf(uint32_t colourIndex);
};

// Code 12: one team's health bar.
class ScreenControlStruct_Healthbar : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_Healthbar() { ScreenControlStruct_Healthbar::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_Healthbar || BaseScreenControlStruct::IsOfType(code);
  }
  void Reset() override;
  uint32_t teamSlot;
  const char* teamName;  // null: none
  uint32_t flagId;
};

// Code 13: the panel of every team's health bar.
class ScreenControlStruct_TeamHealths : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_TeamHealths() { ScreenControlStruct_TeamHealths::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_TeamHealths || BaseScreenControlStruct::IsOfType(code);
  }
  void Reset() override;
  TeamHealth teams[TeamHealth::kMaxTeams];
  uint32_t teamCount;
  uint32_t boxStyle;
};
