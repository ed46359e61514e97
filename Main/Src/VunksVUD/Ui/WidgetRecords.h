// The description records of the screen template's small widgets: the network status icon
// (code 19), the team slot's button (code 20) and the two-state icon toggle (code 21). The
// screen template fills them; the network icon and the toggle are made in this library, the
// team button by the screens above it (by class id through the control factory).
#pragma once
#include <cstdint>

#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/ZelPtr.h"

// Code 19: the icon that tells whether the online link is idle, busy or gone.
class ScreenControlStruct_NetworkIcon : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_NetworkIcon() { ScreenControlStruct_NetworkIcon::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_NetworkIcon || BaseScreenControlStruct::IsOfType(code);
  }
  void Reset() override;
  const char* slideEdge;  // the edge whose multiplier slides the icon out and in; null: none
  int32_t slideTimeMs;
};

// Code 21: an icon and a title in a main box beside the current option's text in a red (0) or
// green (1) box, a cross or a tick over the icon.
class ScreenControlStruct_IconToggleButton : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_IconToggleButton() { ScreenControlStruct_IconToggleButton::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_IconToggleButton || BaseScreenControlStruct::IsOfType(code);
  }
  void Reset() override;
  int32_t iconId;   // front-end graphic id
  float iconScale;  // the icon's side as a fraction of the control's height
  const char* title;  // null: none
  uint8_t titleIsKey;
  const char* redText;
  uint8_t redIsKey;
  const char* greenText;
  uint8_t greenIsKey;
  int32_t state;  // 0 red, 1 green
  ZelPtr<FrontEndCallback> callback;  // left as it is by Reset
  int32_t boxStyle;  // of the main box
  int32_t iconColourSet;
  uint8_t shown;
  uint8_t iconOnly;  // one box with the icon and the mark, no texts and no option box
};

// Code 20: a team slot: the team's first Vunk, its name and how it is controlled.
class ScreenControlStruct_TeamButton : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_TeamButton() { ScreenControlStruct_TeamButton::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_TeamButton || BaseScreenControlStruct::IsOfType(code);
  }
  void Reset() override;
  uint32_t textJustification;
  ZelPtr<TeamData> team;  // null: the slot is empty
  int32_t iconColourSet;
  float iconScale;  // the icon's side as a fraction of the button's height
  ZelPtr<FrontEndCallback> callback;  // left as it is by Reset
  float iconRotation;  // radians
  int32_t boxStyle;
  uint8_t shown;
  uint8_t selected;
  uint8_t teamFlag;  // stored by the screen template for its own use; no control reads it
};
