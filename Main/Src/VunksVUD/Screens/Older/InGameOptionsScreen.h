// A one-panel options menu: the panel "InGameOptionsRightScreen" slides in from the right over a
// darkened screen with the title "OPTIONS" and the rows "Music", "SFX", "Controls", "How To
// Play" and "Accept", shown as written. Only "Accept" acts: it slides the panel out and shows
// the pause menu above this screen's entry, which stays on the stack. The screen takes no
// nested pause and releases none, so it never resumes a match that another overlay holds.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "XBase/ZelPtr.h"

class InGameOptionsScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(InGameOptionsScreen, XEntityClass)

 public:
  static constexpr const char* kPanelName = "InGameOptionsRightScreen";
  static constexpr const char* kGridName = "InGameOptionsRight";
  static constexpr int32_t kNoPanel = 99999;
  static constexpr uint32_t kSlideMs = 150;

  // One row of the column, top to bottom.
  struct Cell {
    const char* name;
    const char* text;
    const char* fontEdge;
    uint32_t boxStyle;
  };
  static const Cell kCells[6];

  InGameOptionsScreen();
  ~InGameOptionsScreen() override;

  static void ScreenStackPush();

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void OnAccept();
  int32_t GetOptionsPanel() const { return m_OptionsPanel; }

 private:
  int32_t m_OptionsPanel = kNoPanel;
  EdgeRelativeOffset m_Top, m_Bottom, m_SlideLeft, m_SlideRight;
};
