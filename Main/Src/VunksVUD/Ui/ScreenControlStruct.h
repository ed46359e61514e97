// The description records controls are made from: a plain object a screen fills (usually on
// the stack), hands to BaseScreen::AddControl or BaseWindow::AddControl and throws away. Names
// are C texts the record does not own; the control copies what it needs. Every record stores
// its own type code last in its base; IsOfType answers 0, its own code and its bases' codes.
// A caller may overwrite the code after the reset to have the same record make another
// control (a static-graphic record with code 9 makes a StaticSlider).
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/ZelPtr.h"

class BaseWindow;
class BaseScreen;

// Where a control or panel goes (enumScreenIndex values): -1 the screen's root window, 0..31 a
// page, 200..209 a panel slot, 99999 none.
inline constexpr int32_t kScreenIndex_Root = -1;
inline constexpr int32_t kScreenIndex_FirstPage = 0;
inline constexpr int32_t kScreenIndex_LastPage = 31;
inline constexpr int32_t kScreenIndex_FirstPanel = 200;
inline constexpr int32_t kScreenIndex_LastPanel = 209;
inline constexpr int32_t kScreenIndex_None = 99999;

// The control each code makes (the code table of the screen's control factory).
enum enumScreenControlTypes : uint32_t {
  kControl_None = 0,
  kControl_GridBox = 1,
  kControl_ListBox = 2,
  kControl_Box = 3,
  kControl_StaticText = 4,
  kControl_TextEntry = 5,
  kControl_StaticGraphic = 6,
  kControl_RecyclableGraphic = 7,
  kControl_SliderControl = 8,
  kControl_StaticSlider = 9,
  kControl_Card = 10,
  kControl_Vunk = 11,
  kControl_Healthbar = 12,
  kControl_TeamHealths = 13,
  kControl_MultiLineText = 14,
  kControl_IconTextButton = 15,
  kControl_List = 16,
  kControl_MultiTextButton = 17,
  kControl_NotificationButton = 18,
  kControl_NetworkIcon = 19,
  kControl_TeamButton = 20,
  kControl_IconToggleButton = 21,
  kControl_CoinControl = 22,
  kControl_XPbar = 23,
  kControl_ShareButton = 24,
  kControl_GoldenCrate = 25,
  kControl_VunkBox = 26,
  kControl_Logo = 27,
  kControl_Avatar = 28,
  kControl_Count = 29,
};

class BaseScreenControlStruct {
 public:
  BaseScreenControlStruct() { BaseScreenControlStruct::Reset(); }
  virtual ~BaseScreenControlStruct() = default;
  BaseScreenControlStruct(const BaseScreenControlStruct&) = default;
  BaseScreenControlStruct& operator=(const BaseScreenControlStruct&) = default;

  virtual bool IsOfType(uint32_t code) const { return code == 0; }
  virtual void Reset();
  // Binds the control to four named edges (null leaves a side unbound).
  void SetEdges(const char* top, const char* bottom, const char* left, const char* right) {
    topEdge = top;
    bottomEdge = bottom;
    leftEdge = left;
    rightEdge = right;
  }

  const char* name;
  int32_t screenIndex;
  float x, y, z;
  float width, height;
  float textSize, subTextSize;
  float rotationMin, rotationMax;
  BaseWindow* requestedParent;
  BaseWindow* parent;  // the effective parent, written by the creating operation
  uint8_t sceneBin;
  uint32_t introType;  // 0 none, 1 and 2 grow from nothing, 3 and 4 wobble
  uint32_t introMinMs, introMaxMs;
  uint32_t introRepeats;
  uint32_t colourSet;
  uint32_t markerCorner;  // 0 none, 1 top right, 2 bottom right, 3 top left, 4 bottom left
  float markerScale;
  const char *topEdge, *bottomEdge, *leftEdge, *rightEdge;
  const char *centreXEdge, *centreYEdge;
  const char *textSizeEdge, *subTextSizeEdge;
  uint8_t inPanel;
  uint8_t panelHidden;
  uint8_t clipToRegion;
  uint32_t clipRegion;
  uint32_t typeCode;
};

// Code 1: a grid list.
class ScreenControlStruct_GridBox : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_GridBox() { ScreenControlStruct_GridBox::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kControl_GridBox || BaseScreenControlStruct::IsOfType(code); }
  void Reset() override;
  // 0 rows and columns as given, 1 columns from the cell aspect, 2 rows from the cell aspect.
  uint32_t sizingMode;
  float rowsOrAspect;
  float columns;
  float horizontalSpacing, verticalSpacing;  // points
  uint32_t scrollDirection;                  // 1 vertical: cells fill rows; 0 horizontal
  int32_t boxStyle;                          // of the list's background box; 0 none
  uint8_t noClip;                            // cells squashed at the edges, no clip region
};

// Code 2: the legacy list box.
class ScreenControlStruct_ListBox : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_ListBox() { ScreenControlStruct_ListBox::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kControl_ListBox || BaseScreenControlStruct::IsOfType(code); }
  void Reset() override;
  const char* title;  // null: none
  uint32_t menuJustification;  // of the box's menu rows
  uint8_t fixedHeight;         // the box keeps its height; else it follows its rows
  int32_t styleNumber;         // stored only; -1 none
};

// Code 3: a background box.
class ScreenControlStruct_Box : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_Box() { ScreenControlStruct_Box::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kControl_Box || BaseScreenControlStruct::IsOfType(code); }
  void Reset() override;
  uint32_t boxStyle;   // the MenuBox style, 0-21; 23 keeps the control's own (1)
  uint8_t shown;
  float skew;          // -1 to 1
  float borderScale;   // 0 to 1
  uint8_t skewWidens;  // the skew widens the box graphic
  float margin;        // added on every side of the box graphic
  uint8_t uprightWhenLarge;
};

// Code 14: a multi-line text that scrolls when it does not fit.
class ScreenControlStruct_MultiLineText : public BaseScreenControlStruct {
 public:
  static constexpr const char* kUnsetText = "FORGOT TO SET THE TEXT STRING";
  ScreenControlStruct_MultiLineText() { ScreenControlStruct_MultiLineText::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_MultiLineText || BaseScreenControlStruct::IsOfType(code);
  }
  void Reset() override;
  const char* text;  // a text key when lookUp is set
  uint8_t lookUp;
  uint32_t justification;  // 4 left, 8 right, else centred; the vertical bits are dropped
  uint8_t fitToContent;    // a text that fits stands centred on its lines
  uint8_t loop;            // lines keep their text after leaving at the top
  uint8_t shown;
  uint8_t touchScrolling;
  uint8_t autoHeight;  // the bottom edge follows the text's height (when the bottom is bound)
};

// Code 4: a static text.
class ScreenControlStruct_StaticText : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_StaticText() { ScreenControlStruct_StaticText::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_StaticText || BaseScreenControlStruct::IsOfType(code);
  }
  void Reset() override;
  ScreenControlStruct_StaticText(const ScreenControlStruct_StaticText&) = default;
  ScreenControlStruct_StaticText& operator=(const ScreenControlStruct_StaticText&) = default;
  const char* text;  // a text key when lookUp is set; null shows nothing
  uint8_t lookUp;
  uint32_t justification;  // 1 top, 2 bottom, 4 left, 8 right; 0 centres on that axis
  ZelPtr<FrontEndCallback> callback;  // makes the text clickable (and boxed)
  uint32_t boxStyle;
  uint8_t shown;
  float textTiltMin, textTiltMax;  // the text's own tilt, drawn apart from the window's
  uint32_t fitMode;  // 0 one line shrunk to the width, 1 one line fitted to the area, 2 wrapped
  uint8_t boxRequested;  // a box even when not clickable
};

// Code 5: a one-line text field.
class ScreenControlStruct_TextEntry : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_TextEntry() { ScreenControlStruct_TextEntry::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_TextEntry || BaseScreenControlStruct::IsOfType(code);
  }
  void Reset() override;
  ScreenControlStruct_TextEntry(const ScreenControlStruct_TextEntry&) = default;
  ScreenControlStruct_TextEntry& operator=(const ScreenControlStruct_TextEntry&) = default;
  const char* initialText;  // null: none
  const char* placeholder;  // a text key when placeholderIsKey (a key without a text shows itself)
  uint8_t placeholderIsKey;
  uint32_t options;  // 1 masked; 1 and 2 password strength; 4 digits only; 32 no "%" or "\"
  const char* disallowed;  // UTF-8 characters that may not occur; null: none
  const char* allowed;     // when given, the only characters that may occur
  uint32_t justification;
  ZelPtr<FrontEndCallback> changeCallback, doneCallback;
  const char* firstUseKey;  // the settings key that remembers the first-use callback ran
  ZelPtr<FrontEndCallback> firstUseCallback;
  int32_t placeholderColourSet;
  int32_t invalidColourSet;
  int32_t boxStyle;
  uint8_t shown;
  float maxWidth;     // 0: no limit
  int32_t maxLength;  // 1 to 512; any other value means 512
  int32_t minLength;
  uint8_t countWide;  // a multi-byte character counts 2
  // The size in bytes of the fixed field the text is copied into, its terminator included: a
  // change is refused once the text's UTF-8 form and a terminator would not fit. 0: no limit.
  uint32_t fieldBytes;
};

// Code 6 (and 9 when the code is overwritten): an image of front-end graphics.
class ScreenControlStruct_StaticGraphic : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_StaticGraphic() { ScreenControlStruct_StaticGraphic::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_StaticGraphic || BaseScreenControlStruct::IsOfType(code);
  }
  void Reset() override;
  // In the record's order: the byte after the alignment is the drop shadow.
  const int32_t* graphicIds;  // front-end graphic ids, not owned
  uint32_t graphicCount;
  uint32_t startFrame;        // past the list: frame 0
  uint32_t alignment;       // bits 1 top, 2 bottom, 4 left, 8 right
  uint8_t dropShadow;       // a shadow below a sprite picture
  ZelPtr<FrontEndCallback> callback;  // the press callback; makes colour set 9 into 10
  int32_t fitMode;          // 1 fit the height, 2 the width, 3 inside (default), else stretch
  float rotation;           // radians
  uint8_t shown;
  // How far touch zone 0 reaches past its base size, as fractions of it.
  float touchMarginTop, touchMarginBottom, touchMarginLeft, touchMarginRight;
  ZelPtr<FrontEndCallback> repeatCallback;  // queued while the control is held
  uint32_t repeatDelay;     // ms from the press to the first repeat
  uint32_t repeatInterval;  // ms to the second; 0 repeats once a press
  uint8_t alignWithoutEdges;  // the alignment applies inside the control's own rectangle
  float step;  // a static slider's (code 9): how far one press moves the shared position
};

// Code 18: the notification bell, a static-graphic record whose graphic the button chooses.
class ScreenControlStruct_NotificationButton : public ScreenControlStruct_StaticGraphic {
 public:
  ScreenControlStruct_NotificationButton() { ScreenControlStruct_NotificationButton::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_NotificationButton || ScreenControlStruct_StaticGraphic::IsOfType(code);
  }
  void Reset() override;
};

// Code 7: a static graphic that shows an image file through the picture cache while visible.
class ScreenControlStruct_RecyclableGraphic : public ScreenControlStruct_StaticGraphic {
 public:
  ScreenControlStruct_RecyclableGraphic() { ScreenControlStruct_RecyclableGraphic::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_RecyclableGraphic || ScreenControlStruct_StaticGraphic::IsOfType(code);
  }
  void Reset() override;
  const char* imagePath;  // the file shown (a storage name); null: the record's frames
};

// Code 8: a slider.
class ScreenControlStruct_SliderControl : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_SliderControl() { ScreenControlStruct_SliderControl::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_SliderControl || BaseScreenControlStruct::IsOfType(code);
  }
  void Reset() override;
  const char* referenceEdge;  // looked up by name and held by the slider
  float sizeValue;
  uint32_t boxStyle;
};

// Code 16: a scrolling list that stacks the controls added to it.
class ScreenControlStruct_List : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_List() { ScreenControlStruct_List::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kControl_List || BaseScreenControlStruct::IsOfType(code); }
  void Reset() override;
  // Layer 91 keeps the list's own (27).
  static constexpr uint8_t kKeepLayer = 91;
  float marginX, marginY;    // the children's inset, as fractions of the list's or the display's extent
  float spacingX, spacingY;  // the gap between children, as fractions of the display's extent
  int32_t orientation;       // 1 vertical; any other value horizontal
  int32_t boxStyle;
  uint8_t unclipped;  // the children draw without the list's clip region
};

// Code 15: a button of an icon and a text.
class ScreenControlStruct_IconTextButton : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_IconTextButton() { ScreenControlStruct_IconTextButton::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_IconTextButton || BaseScreenControlStruct::IsOfType(code);
  }
  void Reset() override;
  const char* text;
  uint8_t lookUp;
  int32_t iconGraphicId;  // -1 none
  // Where icon and text stand: 0 icon inside on the left, 1 icon on the left edge, 2 inside on
  // the right, 3 on the right edge, 4 icon above the text (the title icon), 5 both centred,
  // 6 text above the icon.
  uint32_t iconPlacement;
  ZelPtr<FrontEndCallback> callback;
  uint32_t boxStyle;
  uint8_t shown;
  uint32_t justification;  // of the text
  uint32_t iconAlignment;
  float iconRotation;  // radians
  float iconSize;      // the icon's side as a fraction of the button's height
  uint8_t styleFlag;   // narrows the text by a further icon
  uint32_t iconColourSet;
  uint32_t blinkTextColourSet, blinkIconColourSet;  // in the blink phase
  uint32_t blinkPeriodMs;
  uint32_t blinkMode;  // 0 the text blinks, 1 the icon, 2 both, 3 the icon's size pulses
  uint8_t selected;
};

// Code 17: a button of a title, a subtitle, an icon and a wrapped text over a box, stacked or
// with the icon on its left edge.
class ScreenControlStruct_MultiTextButton : public BaseScreenControlStruct {
 public:
  // Layer 91 keeps the button's own (27).
  static constexpr uint8_t kKeepLayer = 91;
  ScreenControlStruct_MultiTextButton() { ScreenControlStruct_MultiTextButton::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_MultiTextButton || BaseScreenControlStruct::IsOfType(code);
  }
  void Reset() override;
  uint32_t multiTextColourSet;
  ZelPtr<FrontEndCallback> callback;
  float titleFraction;  // the title's height in button heights (icon-left); clamped into [0, 1]
  float pad;            // the horizontal margin
  float gap;            // between the parts, and at the top and bottom
  float multiTextGap;   // taken off the wrapped text's height (icon-left)
  const char* title;
  const char* multiText;
  uint32_t titleJustification, multiTextJustification;
  uint32_t boxStyle;
  uint8_t titleIsKey, multiTextIsKey;
  uint8_t shown, selected;
  int32_t iconGraphicId;  // -1 none
  float iconScale;
  uint32_t layoutMode;  // 0 stacked, 1 icon on the left edge
  const char* subtitle;
  uint8_t subtitleIsKey;
  uint32_t subtitleJustification;
};

// Code 23: an experience bar, counting up from the starting points to the points gained.
class ScreenControlStruct_XPbar : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_XPbar() { ScreenControlStruct_XPbar::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kControl_XPbar || BaseScreenControlStruct::IsOfType(code); }
  // The press callback is kept.
  void Reset() override;
  int32_t iconGraphicId;
  const char* title;  // the name shown above the bar, as it stands; null shows nothing
  uint32_t maxPoints;  // the points of a full bar
  uint32_t startPoints;
  uint32_t gainedPoints;
  float iconRotation;  // radians
  float iconSizeFactor;  // the icon's size in control heights
  uint32_t boxStyle;
  ZelPtr<FrontEndCallback> callback;
  uint8_t shown;
};

// Code 28: a player's avatar, three front-end graphics stacked over a box.
class ScreenControlStruct_Avatar : public BaseScreenControlStruct {
 public:
  static constexpr uint32_t kLayers = 3;
  ScreenControlStruct_Avatar() { ScreenControlStruct_Avatar::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kControl_Avatar || BaseScreenControlStruct::IsOfType(code); }
  // Also lets the press callback go.
  void Reset() override;
  int32_t layerGraphics[kLayers];   // front-end graphic ids; 14 (blank) shows nothing
  uint32_t layerAlignments[kLayers];
  float layerScales[kLayers];       // each layer's side in icon heights
  ZelPtr<FrontEndCallback> callback;
  float rotation;  // radians
  uint32_t boxStyle;
  uint8_t shown;
};

// The class id of the control each code makes; null for codes that make nothing.
const struct _ZELGUID* GetScreenControlClass(uint32_t code);
