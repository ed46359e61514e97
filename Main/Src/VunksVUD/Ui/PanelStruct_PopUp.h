// The description record of the front end's generic pop-up (panel type 3): the panel record,
// then what the pop-up shows inside the panel's four sides, each measure a fraction of the
// panel's height or width. Every field starts value-initialised and the constructor gives
// the defaults, so a record names no slide edge until the caller sets one (and the panel's
// set-up refuses it until then). The record holds one reference on each button callback; a
// copy takes its own, a reset gives them up.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/ZelPtr.h"

class PanelStruct_PopUp : public BasePanelStruct {
 public:
  static constexpr uint32_t kButtons = 3;
  // Where the message stands against the icon (any other value: to its right).
  enum IconPlacement : uint32_t { kMessageBelowIcon = 1, kMessageLeftOfIcon = 2, kMessageAboveIcon = 3 };
  // A button's x (outward shift from the right side, of the width) and y (lift above the
  // bottom margin, of the height).
  struct Offset {
    float x, y;
  };
  // A button's width (of the panel's width) and height (of its height).
  struct Size {
    float width, height;
  };

  PanelStruct_PopUp() { PanelStruct_PopUp::Reset(); }
  // Every field copied; the counted callbacks take their new reference before the old one is
  // given up.
  PanelStruct_PopUp(const PanelStruct_PopUp& other) = default;
  PanelStruct_PopUp& operator=(const PanelStruct_PopUp& other) = default;
  // Destruction gives up the button callbacks, then the panel record's.
  ~PanelStruct_PopUp() override = default;

  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_PopUp; }
  // The panel defaults (their callbacks released), the button callbacks released, every
  // pop-up field its default, panel type 3. The slide edge is cleared with the rest.
  void Reset() override;

  const char* Title = nullptr;  // a text key; null: no title
  float TitleBandHeight = 0;
  float TitleIndent = 0;
  const char* TitleFont = nullptr;
  uint32_t TitleColourSet = 0;
  float IconWidth = 0;
  float IconHeight = 0;  // read only with IconOwnHeight
  float IconOffsetX = 0;
  float IconOffsetY = 0;
  int32_t IconGraphic = 0;             // a front-end graphic id; -1 none
  int32_t LeftButtonIconGraphic = 0;   // over button 1, the left of two
  int32_t RightButtonIconGraphic = 0;  // over button 0, the right of two
  const char* MessageText = nullptr;   // a text key; null: no message
  // Carried with the record for its callers; the pop-up sizes its message by its own edges
  // and reads neither of these nor ExtraFlag.
  const char* MessageFont = nullptr;
  uint32_t MessageExtra = 0;
  uint32_t IconPlacement = 0;
  const char* ButtonText[kButtons] = {};
  ZelPtr<FrontEndCallback> ButtonCallback[kButtons];
  Offset ButtonOffset[kButtons] = {};
  Size ButtonSize[kButtons] = {};  // (0, 0): the button covers the whole screen
  uint32_t ButtonBoxStyle[kButtons] = {};
  const char* ButtonFont = nullptr;
  float Margin = 0;         // of the height; the side margins are the same length
  float Gap = 0;            // between the bands, of the height
  float ButtonSpacing = 0;  // between neighbouring buttons, of the width
  uint8_t IconOwnHeight = 0;        // the icon takes IconHeight instead of reaching the buttons
  uint8_t FreeButtonPlacement = 0;  // each button placed by its own offset
  uint8_t PerButtonSize = 0;        // each button takes its own size
  uint8_t ExtraFlag = 0;
  uint8_t ButtonIcons = 0;  // the two button-icon graphics over a pair of buttons

  // One more than the highest index whose callback is set; 0 for none.
  uint32_t GetButtonCount() const;
};
