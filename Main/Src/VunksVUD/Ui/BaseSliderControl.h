// The logic of a scroll bar: a range, a position in [0, range], the size of one view, and a
// track along the control that a drag maps onto the range; the direction keys, the wheel and
// the analogue axes step it by range / visible size. It shows itself only while it is visible,
// enabled and has something to scroll, and fades a named layout edge in and out with that.
// Its peers (a list it scrolls) are linked through SliderConnection: it takes range, position
// and visible size from them and sends them the positions it makes, never what it received.
// The look is left to four hooks that do nothing here.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/SliderConnection.h"

class BaseSliderControl : public BaseWindowSource, public SliderConnection {
  ZEL_DECLARE_CLASS(BaseSliderControl, XEntityClass)

 public:
  // Change bits.
  static constexpr uint32_t kRangeChanged = 2, kPositionChanged = 4, kFadeInProgress = 8;
  enum ShownState : int32_t { kShownUndecided = 0, kShownUsable = 1, kShownHidden = 2 };
  enum DragState : int32_t { kDragIdle = 0, kDragging = 2 };
  // A full fade takes 250 ms.
  static constexpr float kFadePerMs = 0.004f;

  BaseSliderControl();
  // Lets the fade edge go; the link base unlinks the peers.
  ~BaseSliderControl() override;

  static BaseSliderControl* Cast(BaseWindow* window) { return dynamic_cast<BaseSliderControl*>(window); }

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // The node, the look's background, then the drag zone over the control.
  void Initialize() override;
  void CleanUp() override;
  // The window's part, the drag zone, and from a slider record its fade edge and visible size.
  void Setup(const BaseScreenControlStruct& desc) override;
  // Down and right add a step, up and left take one, each only on a slider of its axis. False
  // when the position moved; true when it could not (at an end) or the key is not this axis's.
  bool OnNavigate(int32_t direction) override;
  bool CanTakeFocus() override;
  bool OnTouchDrag(bool inside, bool began, bool ended, uint32_t timeMs, float x, float y) override;
  // The wheel: position - amount x step, on either axis.
  void OnScroll(float delta) override;
  // Axes 0, 2, 4 move a horizontal slider and 1, 3, 5 a vertical one: position + amount x step.
  void OnAxisInput(int32_t axis, bool flag, float value) override;
  // 0 the range, 1 the position, 2 the visible size; never sends.
  void RecieveRemoteValue(enumSliderConnectionValueType type, float value) override;

  // The look's hooks.
  virtual void InitBackground() {}
  virtual void UpdateSliderBackground(uint32_t timeMs) { (void)timeMs; }
  virtual void UpdateSliderTab(uint32_t timeMs) { (void)timeMs; }
  virtual void UpdatePressed(bool pressed) { (void)pressed; }

  // Negative becomes 0.
  void SetRange(float range);
  // Held to the range; sends nothing.
  void SetPosition(float position);
  // Only values above 0 are taken.
  void SetVisibleSize(float size);
  // The touch offsets along the control (from its centre) of position 0 and of the range; the
  // end is taken only when it lies beyond the start.
  void SetTrackExtent(float start, float end);
  // Binds the named layout edge whose multiplier follows whether the slider shows; an empty name
  // does nothing, an unknown one unbinds.
  void SetFadeEdge(const char* name);
  void SetFadeTarget(float target);
  // As the wheel with the opposite sign.
  void ScrollBy(float amount);

  float GetRange() const { return m_Range; }
  float GetSliderPosition() const { return m_SliderPosition; }
  float GetVisibleSize() const { return m_VisibleSize; }
  float GetTrackStart() const { return m_TrackStart; }
  float GetTrackEnd() const { return m_TrackEnd; }
  bool IsHorizontal() const { return m_Horizontal; }
  int32_t GetShownState() const { return m_ShownState; }
  int32_t GetDragState() const { return m_DragState; }
  int32_t GetFadeEdge() const { return m_FadeEdge; }
  float GetFadeTarget() const { return m_FadeTarget; }
  uint32_t GetChangeBits() const { return m_Changes; }

 protected:
  // One step: range / visible size.
  float Step() const { return m_Range / m_VisibleSize; }
  // Position + amount held to [0, range]; when it moved it is stored, marked and sent. False
  // when it did not move.
  bool MoveBy(float amount);
  void UpdateShownState();
  void ReleaseFadeEdge();

  int32_t m_DragState = kDragIdle;
  uint32_t m_Changes = kRangeChanged | kPositionChanged | kFadeInProgress;
  float m_Range = 0;
  float m_SliderPosition = 0;
  float m_VisibleSize = 20.0f;
  float m_TrackStart = 0, m_TrackEnd = 0;
  bool m_Horizontal = true;
  int32_t m_ShownState = kShownUndecided;
  int32_t m_FadeEdge = -1;
  float m_FadeTarget = 0;
  bool m_FirstUpdate = true;
  bool m_Enabled = false;
};
