// The base of every cell of a grid list: a window with a scene node of its own (carrying the
// cell's tilt, position and press or focus shrink), a background box, its own width, height and
// scale, looks for the selected, pressed and disabled states, and an optional press callback
// that fires once the cell has been held for a set time.
//
// Setters only record a value and a change bit; once a frame ApplyPendingChanges turns the bits
// into calls of the change handlers in a fixed order, and cell classes override the handlers to
// re-place and restyle their own children.
//
// A cell class follows one contract: its create operation refuses a missing record, one without
// parent window or one of another grid type, makes the cell by class id, runs its Setup with the
// record and adds it to the record's parent window (CreateCell does all of it); its Setup calls
// the base's; its Initialize calls the base's first and then makes its children under the cell.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"
#include "Xrm/XResourceInstance.h"

class BaseGridStruct;
class MenuBox;

class BaseGridItem : public BaseWindow {
  ZEL_DECLARE_CLASS(BaseGridItem, XEntityClass)

 public:
  // The change bits, served by ApplyPendingChanges in the order of kServeOrder.
  enum ChangeBit : uint32_t {
    kSizeChanged = 0x001,
    kVisibilityChanged = 0x002,
    kLookChanged = 0x008,
    kScaleChanged = 0x010,
    kRescaleRequest = 0x020,
    kRefreshRequest = 0x040,
    kTextSizeChanged = 0x080,
    kTouchZoneChanged = 0x100,
    kPressScaleChanged = 0x200,
  };
  static constexpr uint32_t kAllChanges = 0x3FB;
  // States remembered in the same word.
  enum RememberedBit : uint32_t {
    kOverlayHiddenSeen = 0x1000,
    kVisibleSeen = 0x8000,
    kZoneCallbackSeen = 0x10000,
  };
  static constexpr uint32_t kNotArmed = 0xFFFFFFFF;
  // The layer the box and the node are drawn at before the window maps it.
  static constexpr uint8_t kCellLayer = 28;

  BaseGridItem();
  ~BaseGridItem() override;

  // The cell contract's create step for a cell class: null when desc is missing, has no parent
  // window or does not answer gridType; else the cell made by class id, set up from desc and
  // added to the parent window (which initialises it). Null as well when the class makes
  // nothing (not built yet).
  static ZelPtr<BaseGridItem> CreateCell(const _ZELGUID& classId, uint32_t gridType, const BaseGridStruct* desc);
  static BaseGridItem* Cast(BaseWindow* window) { return dynamic_cast<BaseGridItem*>(window); }
  // A record's text: looked up when it is a key; a key without a text (or without a text
  // manager) gives the key itself, null gives an empty text.
  static XString LookUpText(const char* text, bool isKey);

  // Arms, fires and disarms the press callback; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The pressed state from touch zone 0, the text-size and zone changes, the node's position,
  // the change handlers, then the focus pulse.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // Takes the parent's screen, makes the box and the node (tilted), and touch zone 0 (disabled,
  // no callback, 10 x 10).
  void Initialize() override;
  // Takes the node off the parent's node.
  void CleanUp() override;
  IXResourceInstance* pResource() override { return m_Node.Get(); }
  // On a change the pulse starts (or stops) and the node's scale is written at once.
  bool SetFocused(bool focused) override;
  void ColourSetHasChanged() override { m_ChangeBits |= kLookChanged; }
  void OnFlagsChanged(uint32_t changed) override;
  // Hover tests and the selection marker take the cell's own unscaled size.
  XVector2f GetHitSize() override { return {m_Width, m_Height}; }

  // ---- New operations of the cell --------------------------------------------------------
  // Shown as asked when that differs from the visibility now; never shown while hidden as
  // part of a hidden overlay.
  virtual void SetVisible(bool visible);
  // Notes the overlay-hidden and visibility changes, then serves every set change bit once.
  virtual void ApplyPendingChanges();
  virtual void OnVisibilityChanged();
  virtual void OnSizeChanged();
  virtual void OnStateChanged();
  virtual void OnScaleChanged();
  virtual void OnTextSizeChanged() {}
  virtual void OnRescaleRequest() { OnScaleChanged(); }
  virtual void OnRefreshRequest() {}
  virtual void UpdateTouchZone();
  // The cell scale, less the press shrink or the focus pulse, onto the node (the scale record
  // stays as it is).
  virtual void ApplyPressScale();
  // The unscaled cell size (also the window's layout size); always marks the size change.
  virtual void SetSize(float width, float height);
  // Applies a grid-item record; null does nothing. Cell classes call it from their own.
  virtual void Setup(const BaseGridStruct* desc);
  using BaseWindow::Setup;

  void SetScale(float x, float y, float z);
  void SetSelected(bool selected);
  void SetPressed(bool pressed);
  void Enable();
  void Disable();
  // For the owning list and the cell classes: changes to serve at the next frame.
  void MarkChanged(uint32_t bits) { m_ChangeBits |= bits & kAllChanges; }

  int32_t GetId() const { return m_Id; }
  void SetId(int32_t id) { m_Id = id; }
  float GetWidth() const { return m_Width; }
  float GetHeight() const { return m_Height; }
  const XVector3& GetScale() const { return m_Scale; }
  uint32_t GetChangeBits() const { return m_ChangeBits; }
  int32_t GetBoxStyle() const { return m_BoxStyle; }
  MenuBox* GetBox() const { return m_Box.Get(); }
  FrontEndCallback* GetPressCallback() const { return m_PressCallback.Get(); }
  uint32_t GetPressDelay() const { return m_PressDelay; }
  uint32_t GetPressDueTime() const { return m_PressDue; }
  bool IsWaitingForRelease() const { return m_WaitForRelease; }
  int32_t GetPulseTime() const { return m_PulseTime; }
  float GetTiltMin() const { return m_TiltMin; }
  float GetTiltMax() const { return m_TiltMax; }
  // The visibility the last OnVisibilityChanged applied.
  bool GetAppliedVisibility() const { return m_AppliedVisible; }
  bool IsOverlayHidden() const { return m_InPanel && m_PanelHidden; }

 protected:
  void ClearChanged(uint32_t bits) { m_ChangeBits &= ~bits; }
  void SizeTouchZone();

  uint32_t m_ChangeBits = 0;
  ZelPtr<IXResourceInstance> m_Node;
  int32_t m_Id = -1;
  float m_Width = 10, m_Height = 10;
  int32_t m_BoxStyle = 0;
  ZelPtr<MenuBox> m_Box;
  ZelPtr<FrontEndCallback> m_PressCallback;
  uint32_t m_PressDelay = 0;
  uint32_t m_PressDue = kNotArmed;
  bool m_WaitForRelease = false;
  XVector3 m_Scale{1, 1, 1};
  float m_TiltMin = 0, m_TiltMax = 0;
  int32_t m_PulseTime = -1;  // ms since the cell took the focus; -1 without it
  bool m_AppliedVisible = false;
};
