// The screen template most menus derive from. Initialising it lays out one fixed geometry on
// named relative edges (a title bar, a bottom button bar, a left and a right panel with their
// sliders and four rows of button positions in each panel), addressed by slot numbers 0 to 57,
// and makes the notification button and the network icon in the top-left corner. A derived
// screen picks slots and fills them: a title, a right-hand option list, slot buttons, or a
// slot's edge names copied into a description of its own.
//
// Every layout edge is adopted when an edge of its name is already live, so screens alive at
// the same time share one set; an edge lives as long as some screen holds its id.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/ZelPtr.h"

class BaseGridItem;
class BaseGridStruct;
class BasePanelStruct;
class BaseScreenControlStruct;
class BaseWindow;
class GridList;
class TeamData;

class Q7_GenericScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(Q7_GenericScreen, XEntityClass)

 public:
  static constexpr uint32_t kSlotCount = 58;
  static constexpr uint32_t kNoSlot = 58;
  // The style index that makes nothing.
  static constexpr uint32_t kNoStyle = 4;
  enum SlideEdge : uint32_t { kSlideLeft = 0, kSlideRight = 1, kSlideTop = 2, kSlideBottom = 3 };
  // The four bounding edges of a slot and the one a panel placed in it slides by.
  struct Slot {
    EdgeId left, right, top, bottom;
    uint32_t slide = kSlideLeft;
  };
  // Edge names that replace a slot's own left, top or bottom edge (null keeps the slot's).
  struct SlotSides {
    const char* left = nullptr;
    const char* top = nullptr;
    const char* bottom = nullptr;
  };

  Q7_GenericScreen();
  ~Q7_GenericScreen() override;

  // The base screen, the layout's five steps, then (unless the game is being entered or left)
  // the notification button and the network icon.
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // Renews the margin ratios when the display size changed.
  uint32_t GraphicUpdate(uint32_t timeMs) override;

  // ---- Slots -------------------------------------------------------------------------------
  // The slot's four edge names ("UNKNOWN" for an unset edge) into the description; nothing for
  // slot 58 (or beyond) or a null description.
  void GetSlotEdges(uint32_t slot, BaseScreenControlStruct* desc) const;
  // The same into a panel description, and the name of the slot's slide edge.
  void GetSlotPanelEdges(uint32_t slot, BasePanelStruct* desc) const;
  const Slot& GetSlot(uint32_t slot) const { return m_Slots[slot < kSlotCount ? slot : 0]; }

  // ---- Title -------------------------------------------------------------------------------
  // The title text on slot 12, or the title button, secondary title and title icon on slots 13,
  // 14 and 15; nothing when a title exists. The styles have no effect: the title controls are
  // always drawn in box style 8 with the menu-title colours.
  void CreateTitle(bool withButtons, uint32_t titleStyle = 0, const ZelPtr<FrontEndCallback>& titleCallback = {},
                   uint32_t secondaryStyle = 0, const ZelPtr<FrontEndCallback>& secondaryCallback = {},
                   uint32_t iconStyle = 0, const ZelPtr<FrontEndCallback>& iconCallback = {});
  void SetTitleText(const char* text, bool lookUp);
  void SetTitleCallback(const ZelPtr<FrontEndCallback>& callback);
  void EnableTitle(bool enabled);
  void SetTitleSecondaryText(const char* text, bool lookUp);
  void SetTitleSecondaryCallback(const ZelPtr<FrontEndCallback>& callback);
  void EnableTitleSecondary(bool enabled);
  void SetTitleIcon(const char* text, int32_t graphicId, bool lookUp);
  void SetTitleIconCallback(const ZelPtr<FrontEndCallback>& callback);
  void EnableTitleIcon(bool enabled);

  // ---- Right-hand option list -------------------------------------------------------------
  // The grid "GnrcScrnRightPanel" with its slider and background (the full-width slots when
  // fullWidth, else the right panel's); nothing when the list exists.
  void CreateRightPanel(bool fullWidth, int32_t backgroundBoxStyle, bool deriveRows, float cellAspect,
                        float spacingFactor);
  // A row "Option<n>" appended to the list; null without a list or for style 4.
  ZelPtr<BaseGridItem> AddTextOption(const char* text, uint32_t styleIndex, const ZelPtr<FrontEndCallback>& callback,
                                     bool lookUp);
  ZelPtr<BaseGridItem> AddIconTextOption(const char* text, int32_t iconGraphicId, uint32_t styleIndex,
                                         const ZelPtr<FrontEndCallback>& callback, bool lookUp);
  GridList* GetRightPanel() const;

  // ---- Slot buttons ------------------------------------------------------------------------
  // One control on a slot (58: no edges), its name from the kind's program-wide counter; null
  // for style 4 (the counter not advanced) or when the control cannot be made.
  ZelPtr<BaseWindow> AddTextButton(const char* text, uint32_t slot, uint32_t styleIndex,
                                   const ZelPtr<FrontEndCallback>& callback, bool lookUp);
  ZelPtr<BaseWindow> AddIconButton(int32_t graphicId, uint32_t slot, const ZelPtr<FrontEndCallback>& callback);
  ZelPtr<BaseWindow> AddIconTextButton(const char* text, int32_t iconGraphicId, uint32_t slot, uint32_t styleIndex,
                                       const ZelPtr<FrontEndCallback>& callback, bool lookUp);
  ZelPtr<BaseWindow> AddToggleButton(const char* label, int32_t iconGraphicId, uint32_t slot, uint32_t styleIndex,
                                     const ZelPtr<FrontEndCallback>& callback, bool labelLookUp, bool state0LookUp,
                                     bool state1LookUp, const char* state0Text, const char* state1Text,
                                     int32_t initialState, const SlotSides* sides = nullptr);
  ZelPtr<BaseWindow> AddTeamButton(const ZelPtr<TeamData>& team, uint32_t slot, uint32_t styleIndex,
                                   const ZelPtr<FrontEndCallback>& callback, uint8_t flag);

  // ---- Notification button -----------------------------------------------------------------
  void ShowNotificationButton(bool shown);
  void SetNotificationCallback(const ZelPtr<FrontEndCallback>& callback);
  // Pushes the player hub, which returns to the screen-stack entry on top now.
  void OnNotificationButton();

  BaseWindow* GetTitle() const { return m_Title.Get(); }
  BaseWindow* GetTitleSecondary() const { return m_TitleSecondary.Get(); }
  BaseWindow* GetTitleIcon() const { return m_TitleIcon.Get(); }
  BaseWindow* GetNotificationButton() const { return m_NotificationButton.Get(); }
  BaseWindow* GetNetworkIcon() const { return m_NetworkIcon.Get(); }

  float GetMarginWidthRatio() const { return m_MarginWidthRatio; }
  float GetMarginHeightRatio() const { return m_MarginHeightRatio; }
  float GetRowHeightRatio() const { return m_RowHeightRatio; }
  // The box style of a style index 0 to 3; -1 for 4 (nothing made).
  static int32_t BoxStyleOf(uint32_t styleIndex);

 protected:
  // A derived screen clears it in its constructor to go without the network icon.
  bool m_ShowNetworkIcon = true;

  // The layout's five steps, in the order they run.
  void CreateFrameEdges();
  void CreateTitleSlots();
  void CreatePanelSlots();
  void CreateBottomButtonSlots();
  void CreateSideButtonSlots();
  void UpdateMarginRatios();
  void CreateNotificationButton();
  void CreateNetworkIcon();

 private:
  // The live edge of that name (counted), or a new relative edge: base + fraction x
  // abs(P(to) - P(from)), to -1 counting as position 0.
  static EdgeId AdoptOrCreate(const char* name, uint32_t axis, int32_t base, int32_t from, int32_t to,
                              float fraction);
  void SetSlot(uint32_t slot, const EdgeId& left, const EdgeId& right, const EdgeId& top, const EdgeId& bottom,
               uint32_t slide);
  const char* EdgeName(const EdgeId& id) const;
  // The common part of a slot button: scene bin 28, the rotation range halved, the slot's
  // edges; then the control made.
  ZelPtr<BaseWindow> AddSlotControl(BaseScreenControlStruct& desc, uint32_t slot, const SlotSides* sides = nullptr);
  ZelPtr<BaseGridItem> AddOption(BaseGridStruct& desc, uint32_t styleIndex, const ZelPtr<FrontEndCallback>& callback);

  Slot m_Slots[kSlotCount];
  EdgeId m_TitleOffsetEdge, m_TitleHeightEdge, m_ButtonTopEdge, m_ButtonBottomEdge, m_MiddleEdge;
  uint32_t m_NextOptionId = 0;
  ZelPtr<BaseWindow> m_Title, m_TitleSecondary, m_TitleIcon;
  ZelPtr<BaseWindow> m_RightPanelGrid;
  ZelPtr<BaseWindow> m_NotificationButton, m_NetworkIcon;
  float m_MarginWidthRatio = 0, m_MarginHeightRatio = 0, m_RowHeightRatio = 0;
};
