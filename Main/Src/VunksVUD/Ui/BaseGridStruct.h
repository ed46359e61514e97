// The description records grid cells are made from (GridList::CreateItem). Each cell record's
// constructor sets the base defaults itself and then its own code.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/ZelPtr.h"

class BaseWindow;

enum enumGridTypes : uint32_t {
  kGrid_None = 0,
  kGrid_Text = 1,
  kGrid_IconText = 2,
  kGrid_Team = 3,
  kGrid_Card = 4,
  kGrid_CardPack = 5,
  kGrid_Toggle = 6,
  kGrid_AsyncGame = 7,
  kGrid_Weapon = 8,
  kGrid_Icon = 9,
  kGrid_Mesh = 10,
  kGrid_Vunk = 11,
  kGrid_Selector = 12,
  kGrid_Contact = 13,
  kGrid_RecentPlayer = 14,
  kGrid_WeaponFE = 15,
  kGrid_MultiText = 16,
  kGrid_MultiIconText = 17,
  kGrid_Grade = 18,
  kGrid_Achievement = 19,
  kGrid_Leaderboard = 20,
  kGrid_PlayerScore = 21,
  kGrid_Shop = 23,
  kGrid_AvatarIcon = 24,
};

class BaseGridStruct {
 public:
  BaseGridStruct() { SetBaseDefaults(); }
  virtual ~BaseGridStruct() = default;
  BaseGridStruct(const BaseGridStruct&) = default;
  BaseGridStruct& operator=(const BaseGridStruct&) = default;
  virtual bool IsOfType(uint32_t code) const { return code == 0; }

  const char* name;
  ZelPtr<FrontEndCallback> tapCallback;
  ZelPtr<FrontEndCallback> holdCallback;
  uint32_t holdMs;
  uint32_t itemId;  // 9999: one more than the largest id the list holds
  BaseWindow* owner;  // the parent window (the grid list), written when the cell is made
  uint32_t boxStyle;
  float rotationMin, rotationMax;
  uint8_t inPanel, panelHidden, clipToRegion;
  uint32_t clipRegion;
  uint32_t colourSet;
  uint32_t markerCorner;
  float markerScale;
  float textSize, subTextSize;
  const char *textSizeEdge, *subTextSizeEdge;
  uint32_t typeCode;

 protected:
  void SetBaseDefaults();
};

// Cell code 1: a text button.
class GridItemStruct_Text : public BaseGridStruct {
 public:
  GridItemStruct_Text();
  bool IsOfType(uint32_t code) const override { return code == kGrid_Text || BaseGridStruct::IsOfType(code); }
  const char* text;
  uint8_t lookUp;
};

// Cell code 2: an icon beside a text.
class GridItemStruct_IconText : public BaseGridStruct {
 public:
  GridItemStruct_IconText();
  bool IsOfType(uint32_t code) const override { return code == kGrid_IconText || BaseGridStruct::IsOfType(code); }
  const char* text;
  uint8_t lookUp;
  int32_t iconGraphicId;
};
