// A slide-in panel: a root window laid out on four edges that slides on a fifth, its slide
// edge, whose multiplier moves between the hidden and the shown value, so that every control
// on edges derived from it moves with it. The panel keeps its own transition state (flags the
// screen reads), an optional background box, its slot on the screen, the colour the screen
// darkens with behind it, the suspension that a modal panel puts on it, and the callbacks of a
// requested show, a requested hide and its end. While hidden its node is parked far behind the
// view (z 9000) and its window tree is marked hidden.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/ZelResult.h"
#include "XBase/Zelmo.h"
#include "XMath/XValueTypes.h"

class MenuBox;

class BasePanel : public RootWindow {
  ZEL_DECLARE_CLASS(BasePanel, XEntityClass)

 public:
  // Panel flags: hidden (parked, its tree hidden), hiding, shown, showing, the slide running,
  // the transition state to evaluate again, modal, suspended, pending removal (the screen
  // removes the panel in its next logic update), waiting to show (a modal panel queued until
  // every panel is hidden), hide and show requested, the background box to place again and
  // the visibility the box last followed.
  static constexpr uint32_t kHidden = 0x4, kHiding = 0x8, kShown = 0x10, kShowing = 0x20, kSlideRunning = 0x40,
                            kStateDirty = 0x80, kModal = 0x100, kSuspended = 0x200, kPendingRemoval = 0x400,
                            kWaitingToShow = 0x800, kHideRequested = 0x1000, kShowRequested = 0x2000,
                            kBoxDirty = 0x4000, kBoxSawVisible = 0x8000;
  // The depth a hidden panel's node is parked at, out of sight.
  static constexpr float kParkedZ = 9000.0f;
  // The background box's layer (the panel's layer 26 raised as an overlay).
  static constexpr uint8_t kBoxLayer = 58;
  // SetSlideEdge's multiplier that leaves the edge's multiplier as it is.
  static constexpr float kKeepMultiplier = 99998.0f;

  BasePanel();
  ~BasePanel() override;

  // The root window's; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The slide, the transition state and the background box's place and visibility.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // The node (hung under the parent window's) and the navigation map's root.
  void Initialize() override;
  // Runs the killed callback once, then the root window's clean-up.
  void CleanUp() override;
  // The parent's: a child placed without edges stands about the display's centre, as drawn.
  XVector3 GetAbsolutePosition() override;

  // The background box, then the panel parked; subclasses add their controls after it.
  virtual void CreateControls();
  using BaseWindow::Show;
  // Towards the shown multiplier; quiet: no shown callback at the arrival.
  virtual void Show(bool quiet);
  // Towards the hidden multiplier; quiet: no hidden callback and no removal at the arrival.
  // On a hidden panel it only drops a queued show (and a kill-when-hidden panel asked
  // without quiet is flagged for removal at once).
  virtual void Hide(bool quiet);
  // Hides quietly under the suspension id when the panel is shown, showing, asked to show or
  // queued; whether it did.
  virtual bool Suspend(uint32_t id);
  // Shows quietly again when suspended under exactly that id; whether it did.
  virtual bool UnSuspend(uint32_t id);
  // 0x80000008 without the record's name, parent or any of its four sides and the slide
  // edge (nothing changed then); 0 otherwise.
  using RootWindow::Setup;
  virtual ZelResult Setup(const BasePanelStruct& record);
  // Reads where the slide edge stands against the target and moves to showing, hiding, shown
  // or hidden, with the callbacks and hooks of each.
  virtual void UpdateTransitionState();
  // Moves the slide edge's multiplier towards the target by deltaMs / transition time.
  virtual void AdvanceTransition(uint32_t deltaMs);
  // Hooks of the subclasses (the last two are not called by the panel itself).
  virtual void OnHidden() {}
  virtual void OnShown() {}
  virtual void OnHiding() {}
  virtual void OnShowing() {}
  virtual void OnSuspended() {}
  virtual void OnUnSuspended() {}
  virtual void OnPendingKill() {}
  virtual void OnBeingKilled() {}

  // Binds another slide edge; a multiplier other than kKeepMultiplier is written to it at once.
  void SetSlideEdge(const char* name, float multiplier);
  // A new target when it differs or when forced; written at once with transition time 0 or
  // when forced.
  void SetSlideTarget(float multiplier, bool force);
  void SetTransitionTime(uint32_t ms) { m_TransitionMs = ms; }
  // Setting kHidden parks the panel, clearing it brings it back.
  void SetPanelFlags(uint32_t bits);
  void ClearPanelFlags(uint32_t bits);
  // The node at z 9000 (keeping x and y) and the window tree hidden, or back at z 0 and shown.
  void SetParked(bool parked);

  uint32_t GetPanelFlags() const { return m_PanelFlags; }
  bool HasPanelFlag(uint32_t flags) const { return (m_PanelFlags & flags) != 0; }
  int32_t GetScreenIndex() const { return m_ScreenIndex; }
  uint32_t GetTypeCode() const { return m_TypeCode; }
  // 0 at the hidden multiplier to 1 at the shown one.
  float GetShowProgress() const;
  // The fade colour with each channel scaled by how far the panel is shown.
  XColor4ub GetFadeColour() const;
  uint32_t GetBoxStyle() const { return m_BoxStyle; }
  MenuBox* GetBackgroundBox() const { return m_Box.Get(); }
  int32_t GetSlideEdge() const { return m_SlideEdge.Get(); }
  float GetSlideTarget() const { return m_SlideTarget; }
  float GetSlideCurrent() const { return m_SlideCurrent; }
  float GetHiddenMultiplier() const { return m_HiddenMultiplier; }
  float GetShownMultiplier() const { return m_ShownMultiplier; }
  uint32_t GetTransitionTime() const { return m_TransitionMs; }
  uint32_t GetSuspendId() const { return m_SuspendId; }
  bool IsParked() const;
  ControlNavigationMap& GetNavigation() { return m_Navigation; }
  // Marks the panel to show once every panel of its screen has hidden (a modal panel).
  void SetWaitingToShow() { SetPanelFlags(kWaitingToShow); }

  // The panel of class T made from the record and placed under its parent; null when the
  // record is not of T's panel type, has no parent, or the set-up fails.
  template <class T>
  static ZelPtr<T> Create(const _ZELGUID& clsid, uint32_t panelType, BasePanelStruct& record);
  // What AddPanelToScreen<BasePanel> makes: a record of panel type 0.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) {
    return Create<BasePanel>(CLSID_BasePanel, kPanel_Base, record);
  }

 protected:
  // The background box of the box style (none for style 0), an earlier one released.
  void CreateBackgroundBox();

 private:
  // The target of a show or a hide; with transition time 0 the edge takes it at once.
  void RequestTarget(float multiplier);
  // Writes the multiplier to the edge and to the slide's current value.
  void WriteMultiplier(float multiplier);
  // The box at the panel's position and size.
  void PlaceBackgroundBox();

  uint32_t m_PanelFlags = kHidden;
  ControlNavigationMap m_Navigation;
  EdgeId m_SlideEdge;
  float m_SlideTarget = 0;
  float m_SlideCurrent = 0;
  uint32_t m_TransitionMs = 250;
  int32_t m_ScreenIndex = kScreenIndex_None;
  uint32_t m_TypeCode = kPanel_Base;
  uint8_t m_Fade[4] = {0, 0, 0, 230};
  ZelPtr<MenuBox> m_Box;
  uint32_t m_BoxStyle = 0;
  uint32_t m_SuspendId = 0;
  bool m_KillWhenHidden = false;
  bool m_HiddenCallbackDue = false;
  bool m_ShownCallbackDue = false;
  float m_HiddenMultiplier = 0;
  float m_ShownMultiplier = 1;
  ZelPtr<FrontEndCallback> m_HiddenCallback, m_ShownCallback, m_KilledCallback;
};

// The panel class of a higher library, known here only by its class id and panel type: what
// AddPanelToScreen<PanelByClassId<...>> makes.
template <const _ZELGUID& Clsid, uint32_t PanelType>
struct PanelByClassId {
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) {
    return BasePanel::Create<BasePanel>(Clsid, PanelType, record);
  }
};

template <class T>
ZelPtr<T> BasePanel::Create(const _ZELGUID& clsid, uint32_t panelType, BasePanelStruct& record) {
  if (!record.IsOfType(panelType) || !record.parent) return {};
  auto* zelmo = Zelmo::GetInstance();
  ZelClass* cls = zelmo ? zelmo->FindClass(clsid) : nullptr;
  ZelIUnknown* made = cls && cls->IsKindOf(T::StaticClass()) ? cls->CreateInstance() : nullptr;
  if (!made) return {};
  ZelPtr<T> panel(static_cast<T*>(static_cast<IXSerializable*>(made)));
  if (panel->Setup(record) != ZEL_OK) return {};
  record.parent->AddChild(panel.Get());
  return panel;
}

template <class T>
int32_t BaseScreen::AddPanelToScreen(BasePanelStruct& record) {
  const uint32_t slot = ReservePanelSlot(record);
  if (slot >= kMaxPanels) return kScreenIndex_None;
  ZelPtr<BasePanel> panel(T::CreatePanel(record).Get());
  return PlacePanel(slot, panel) ? record.screenIndex : kScreenIndex_None;
}
