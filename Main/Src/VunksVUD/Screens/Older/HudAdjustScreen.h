// Rearranging the on-screen movement controls over a match: while the screen is up the HUD
// shows its first three action buttons, the direction pad and the jump buttons, and the raw
// input translator is in its adjust mode (touches drag the pad, a pinch sizes it). The one row
// "FinishButton" ends it and returns to the screen below. The pad's new place and size stay in
// the translator for the run: nothing is saved. Holds the nested pause while it is up; a screen
// that goes without its finish row (the front end torn down under it) ends the adjustment too,
// so later touches do not go on moving the pad.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/ZelPtr.h"

class ListBox;

class HudAdjustScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(HudAdjustScreen, XEntityClass)

 public:
  static constexpr const char* kBoxName = "HudAdjustScreen";
  static constexpr const char* kFinishItem = "FinishButton";
  static constexpr const char* kFinishKey = "FEText.Finish";
  static constexpr float kBoxSize = 256.0f, kItemHeight = 30.0f;
  // The HUD's first three action buttons, shown in this order.
  static constexpr uint32_t kElements[3] = {13, 14, 12};

  HudAdjustScreen();
  ~HudAdjustScreen() override;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void OnFinish();
  ListBox* GetBox() const { return m_Box; }

 private:
  // Hides what Initialize showed (when there is a HUD) and ends the adjust mode.
  void EndAdjustment();

  ListBox* m_Box = nullptr;  // a child window: the window tree holds it
  bool m_Adjusting = false;
};
