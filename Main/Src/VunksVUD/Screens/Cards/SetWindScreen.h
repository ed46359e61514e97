// The set-wind card's overlay: a panel slides down from above with the title, a cloud with a
// row of small wind arrows over it (their number and direction show the wind chosen), an arrow
// button each side that steps the wind through its nine values (wrapping round at both ends,
// repeating while held) and an OK button that closes it. Every step sets the turn's wind at
// once. A picker made again after a covering screen (the pause screen) keeps the step chosen,
// and closes at once without touching the wind when its card has completed meanwhile.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/SetWindPicker.h"
#include "XBase/ZelPtr.h"

class BaseWindow;

class SetWindScreen : public BaseScreen, public SetWindPicker {
  ZEL_DECLARE_CLASS(SetWindScreen, XEntityClass)

 public:
  static constexpr uint32_t kNumWindArrows = 8;
  static constexpr uint32_t kHoldMs = 450;
  static constexpr int32_t kCloudGraphic = 138, kLeftGraphic = 139, kRightGraphic = 140;

  // The panel and the controls built on it.
  struct SetWindPanelData_t {
    SetWindPanelData_t() { Reset(); }
    // No panel (99999) and every reference released.
    void Reset();
    int32_t panel;
    ZelPtr<BaseWindow> title, cloud, windArrows[kNumWindArrows], leftArrow, rightArrow, okButton;
  };

  SetWindScreen();
  ~SetWindScreen() override;

  static void CollectTextKeys(std::vector<std::string>& keys);
  // Whether wind arrow i (0-3 pointing left, 4-7 right) shows at step.
  static bool IsArrowShown(uint32_t step, uint32_t arrow);
  // Forgets the step kept for a picker made again (its card has taken the wind).
  static void ForgetKeptStep();

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void StepWindLeft();
  void StepWindRight();
  // The OK button: the step is final and the picker closes.
  void OnOk();

  uint32_t GetStep() const { return m_Step; }
  const SetWindPanelData_t& GetPanelData() const { return m_Data; }

 private:
  void BuildLayout();
  void BuildEdges();
  void UpdateWindArrows();
  void SetStep(uint32_t step);

  SetWindPanelData_t m_Data;
  std::vector<EdgeId> m_Edges;
  uint32_t m_Step = 0;
  bool m_CloseAtOnce = false;
};
