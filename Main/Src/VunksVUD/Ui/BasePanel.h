// A slide-in panel: a root window laid out on four edges that slides on a fifth (its slide
// edge's multiplier animated between the hidden and the shown value), with the state flags its
// screen reads, its slot on the screen, its fade colour, modal suspension of the other panels,
// and the callbacks of an ordinary show, hide and end.
// Least form: the slide, the flags and the callbacks; no background box and no navigation map.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/Zelmo.h"
#include "VunksVUD/Ui/EdgeAnimator.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "XBase/ZelResult.h"
#include "XMath/XValueTypes.h"

class BasePanel : public RootWindow {
  ZEL_DECLARE_CLASS(BasePanel, XEntityClass)

 public:
  // State flags.
  static constexpr uint32_t kHidden = 0x4, kHiding = 0x8, kShown = 0x10, kShowing = 0x20, kModal = 0x100,
                            kSuspended = 0x200, kPendingRemoval = 0x400, kWaitingToShow = 0x800,
                            kHideRequested = 0x1000, kShowRequested = 0x2000;

  BasePanel();
  ~BasePanel() override;

  // The six operations the screen uses, in slot order.
  virtual void BuildControls() {}
  // force: at once, without the slide.
  virtual void ShowPanel(bool force);
  virtual void HidePanel(bool force);
  // Hides the panel when it is active or waiting and marks it suspended at level; whether it did.
  virtual bool Suspend(uint32_t level);
  // Shows it again when it was suspended at exactly that level; whether it did.
  virtual bool Resume(uint32_t level);
  // Fails (0x80000008) without a name, an effective parent or any of the four sides and the
  // slide edge.
  using RootWindow::Setup;
  virtual ZelResult Setup(const BasePanelStruct& record);

  // Advances the slide and completes a show or a hide.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // Runs the killed callback.
  void CleanUp() override;

  uint32_t GetPanelFlags() const { return m_PanelFlags; }
  bool HasPanelFlag(uint32_t flags) const { return (m_PanelFlags & flags) != 0; }
  int32_t GetScreenIndex() const { return m_ScreenIndex; }
  uint32_t GetTypeCode() const { return m_TypeCode; }
  // 0 hidden to 1 shown.
  float GetShowProgress() const;
  // The record's fade colour scaled by how far the panel is shown.
  XColor4ub GetFadeColour() const;
  uint32_t GetBoxStyle() const { return m_BoxStyle; }
  const EdgeAnimator& GetSlide() const { return m_Slide; }
  ControlNavigationMap& GetNavigation() { return m_Navigation; }
  // Marks the panel to show once every panel of its screen has hidden (a modal panel).
  void SetWaitingToShow() { SetPanelFlag(kWaitingToShow, true); }

  // The panel of class T made from the record and placed under its effective parent; null when
  // the record is not of T's panel code, has no parent, or the set-up fails.
  template <class T>
  static ZelPtr<T> Create(const _ZELGUID& clsid, uint32_t panelCode, BasePanelStruct& record);
  // What AddPanelToScreen<BasePanel> makes: any record.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) {
    return Create<BasePanel>(CLSID_BasePanel, kPanel_Base, record);
  }

 private:
  void SetPanelFlag(uint32_t flags, bool on) { m_PanelFlags = on ? (m_PanelFlags | flags) : (m_PanelFlags & ~flags); }
  void StartShow(bool ordinary, bool force);
  void StartHide(bool ordinary, bool force);
  void Completed();

  uint32_t m_PanelFlags = kHidden;
  int32_t m_ScreenIndex = 99999;
  uint32_t m_TypeCode = 0;
  uint8_t m_Fade[4] = {0, 0, 0, 230};
  uint32_t m_BoxStyle = 0;
  bool m_RemoveWhenHidden = false;
  bool m_Ordinary = true;  // the running show or hide is the screen's or the game's, not a suspension
  uint32_t m_SuspendLevel = 0;
  uint32_t m_TransitionMs = 150;
  float m_HiddenValue = 0, m_ShownValue = 1;
  EdgeAnimator m_Slide;
  ControlNavigationMap m_Navigation;
  ZelPtr<FrontEndCallback> m_HiddenCallback, m_ShownCallback, m_KilledCallback;
};

// The panel class of a higher library, known here only by its class id and record kind: what
// AddPanelToScreen<PanelByClassId<...>> makes.
template <const _ZELGUID& Clsid, uint32_t PanelCode>
struct PanelByClassId {
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) {
    return BasePanel::Create<BasePanel>(Clsid, PanelCode, record);
  }
};

template <class T>
ZelPtr<T> BasePanel::Create(const _ZELGUID& clsid, uint32_t panelCode, BasePanelStruct& record) {
  if (!record.IsOfType(panelCode) || !record.parent) return {};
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
