// The description records grid cells are made from (GridList::CreateItem). Each cell record's
// constructor sets the base defaults itself and then its own code.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/XString.h"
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
  uint32_t justification;  // the text control's flags: 1 top, 2 bottom, 4 left, 8 right
  float textTiltMin, textTiltMax;
};

// Cell code 2: an icon beside, above or below a text, and an optional small corner icon.
class GridItemStruct_IconText : public BaseGridStruct {
 public:
  GridItemStruct_IconText();
  bool IsOfType(uint32_t code) const override { return code == kGrid_IconText || BaseGridStruct::IsOfType(code); }
  const char* text;
  uint8_t lookUp;
  uint32_t justification;
  int32_t iconGraphicId;
  float iconScale;     // the icon's side as a fraction of the cell height
  float iconRotation;  // radians
  uint32_t placement;  // 0-6
  int32_t sponsorGraphicId;  // the corner icon; -1 none
};

// Cell code 6: an option title beside a two-state button.
class GridItemStruct_Toggle : public BaseGridStruct {
 public:
  GridItemStruct_Toggle();
  bool IsOfType(uint32_t code) const override { return code == kGrid_Toggle || BaseGridStruct::IsOfType(code); }
  uint8_t titleIsKey;
  const char* title;
  uint8_t offTextIsKey;
  const char* offText;
  uint8_t onTextIsKey;
  const char* onText;
  int32_t initialState;  // 0 off, 1 on
};

// Cell code 9: one fixed picture, a front-end graphic or an image file, with an optional badge
// in its lower right corner. Every field starts empty: no path, no graphic, no badge.
class GridItemStruct_Icon : public BaseGridStruct {
 public:
  GridItemStruct_Icon();
  bool IsOfType(uint32_t code) const override { return code == kGrid_Icon || BaseGridStruct::IsOfType(code); }
  XString imagePath;        // shown instead of the graphic when not empty
  int32_t graphicId;        // -1 none
  int32_t sizingMode;       // the picture control's fit mode; 3 keeps the aspect inside the cell
  float offsetX, offsetY;   // the picture's centre in cell widths and heights from the cell's
  int32_t badgeGraphicId;   // -1 none
};

// Cell code 10: a 3-D mesh with an intro clip, a looping idle clip from a list ("RANDOM" picks
// any of the mesh's clips) and, optionally, a user picture put on it.
class GridItemStruct_Mesh : public BaseGridStruct {
 public:
  GridItemStruct_Mesh();
  bool IsOfType(uint32_t code) const override { return code == kGrid_Mesh || BaseGridStruct::IsOfType(code); }
  XString resourceName;
  XString pictureName;  // "" none
  XString introClip;    // "" none
  XString idleClips;    // comma-separated, tried in order
  XString extraText1, extraText2;
  float animationSpeed;
  float offsetX, offsetY;
  float scale;  // of the cell size
  int32_t badgeGraphicId;
};

// Cell code 12: an option name beside a value the player taps to cycle.
class GridItemStruct_Selector : public BaseGridStruct {
 public:
  enum Kind : uint32_t { kSwitch = 0, kNumber = 1, kLevel = 2, kCount = 3 };
  static constexpr uint32_t kMaxListCount = 10;
  GridItemStruct_Selector();
  bool IsOfType(uint32_t code) const override { return code == kGrid_Selector || BaseGridStruct::IsOfType(code); }
  uint32_t kind;
  uint8_t nameIsKey;
  XString nameText;
  int32_t minimum, maximum, value, step;
  uint8_t infinity;  // one more value above the maximum, shown as the infinity sign
  int32_t valueList[kMaxListCount];
  uint32_t listCount;  // 0: the range with its step
  uint8_t switchOn;
  int32_t level;  // 0 low, 1 medium, 2 high
  uint8_t valueTextDisabled;
  ZelPtr<FrontEndCallback> valueChangedCallback;
};

// Cell code 16: a multi-text button filling the cell. The base's text size is the title's
// height in cell heights.
class GridItemStruct_MultiText : public BaseGridStruct {
 public:
  GridItemStruct_MultiText();
  bool IsOfType(uint32_t code) const override { return code == kGrid_MultiText || BaseGridStruct::IsOfType(code); }
  float pad, gap, multiTextGap;
  const char* title;
  const char* multiText;
  uint32_t titleJustification, multiTextJustification;
  uint8_t titleIsKey, multiTextIsKey;
  uint32_t multiTextColourSet;
};

// Cell code 17: one line of text inside margins, and pictures added afterwards at fractions of
// the cell. Every field starts empty: no text, margins 0.
class GridItemStruct_MultiIconText : public BaseGridStruct {
 public:
  GridItemStruct_MultiIconText();
  bool IsOfType(uint32_t code) const override {
    return code == kGrid_MultiIconText || BaseGridStruct::IsOfType(code);
  }
  const char* text;
  uint8_t textIsKey;
  uint32_t justification;
  float marginTop, marginBottom;   // fractions of the cell height
  float marginLeft, marginRight;   // fractions of the cell width
};

// Cell code 18: a mission's grade, its stars and its coin crate drawn as glyphs in one text.
class GridItemStruct_Grade : public BaseGridStruct {
 public:
  GridItemStruct_Grade();
  bool IsOfType(uint32_t code) const override { return code == kGrid_Grade || BaseGridStruct::IsOfType(code); }
  uint8_t stars;      // 0 to 3; more shows none
  uint8_t coinCrate;  // the crate was collected
};

// Cell code 21: a row of a score table, its rank, a picture, the player's name and score.
class GridItemStruct_PlayerScore : public BaseGridStruct {
 public:
  GridItemStruct_PlayerScore();
  bool IsOfType(uint32_t code) const override { return code == kGrid_PlayerScore || BaseGridStruct::IsOfType(code); }
  const char* playerName;  // shown as it stands
  int32_t rank;            // -1 none
  int32_t score;
};

// Cell code 24: a player's avatar, three stacked front-end graphics.
class GridItemStruct_AvatarIcon : public BaseGridStruct {
 public:
  static constexpr uint32_t kLayers = 3;
  GridItemStruct_AvatarIcon();
  bool IsOfType(uint32_t code) const override { return code == kGrid_AvatarIcon || BaseGridStruct::IsOfType(code); }
  int32_t layerGraphics[kLayers];
  uint32_t layerAlignments[kLayers];
  float layerScales[kLayers];
};
