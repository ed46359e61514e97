// A front-end screen: what a screen-stack entry shows. The front-end manager creates it by
// class id, makes it its only child task and destroys it when another screen is shown; the
// screen makes itself the current screen when it has initialised. It owns three root windows
// (its root, the panel parent and the page holder of up to 32 pages) under a scene root, ten
// panel slots, a back button with its back-stack entry, a page indicator and a panel fade.
// Still a stand-in: the hook through which a pop-up lands on it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "XBase/ZelGuid.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelResult.h"
#include "XMath/XValueTypes.h"

class BasePanel;
class FrontendMan;
class BaseWindow;
class BaseScreenControlStruct;
class IXResourceInstance;
class Q7_StaticGraphic;
class RootWindow;
class XSpriteSetInstance;

class BaseScreen : public BaseEntity {
  ZEL_DECLARE_CLASS(BaseScreen, XEntityClass)

 public:
  static constexpr uint32_t kMaxPanels = 10;

  // Screens are front end, not game state: never in snapshots.
  BaseScreen();
  ~BaseScreen() override;

  // The scene root ("NULL" in bin 26), the three root windows under it and the panel fade.
  void Initialize() override;
  // Makes this the front-end manager's current screen.
  void PostInitialize() override;
  // Clears the current screen when it is this one.
  void CleanUp() override;
  // Removes the panels that wait for removal; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The fade's place, the back button, the page scroll, the modal hand-over, the indicator and
  // the fade's colour; 0.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // One pointer pass: pressed marks cleared, the panels' state, the pad record, the wait for a
  // release, the navigation maps, then the wheel and hover, the drag zone, page dragging, press
  // tracking and the release that fires the pressed zone or picks a page dot.
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  // The zone under the pointer of this pass (the pop-up, else the shown panels, else the root
  // window and the page holder) and its window's name.
  FingerPoints* FindZoneAt(XString& name, bool dragMode);
  // The indicator dot under a point, -1 for none.
  int32_t FindPageDotAt(float x, float y) const;
  void SetHoverHighlight(bool on);
  // Forgets the pressed zone so that the release fires nothing.
  void CancelPress();
  bool IsTouchActive() const { return m_PressedZone || m_DragZone; }
  bool OfferNearestZone(FingerPoints* zone, const XString& name, float distance);
  float GetTouchX() const { return m_TouchX; }
  float GetTouchY() const { return m_TouchY; }
  // Whether the pointer button was held at the last pointer pass (the pad record's bit 0x10000).
  bool IsTouchDown() const { return (m_Pad.down & 0x10000u) != 0; }
  // The pad record of the front end, refreshed by each input pass.
  const PadState& GetPadRecord() const { return m_Pad; }
  FingerPoints* GetPressedZone() const { return m_PressedZone; }
  FingerPoints* GetDragZone() const { return m_DragZone; }
  bool IsWaitingForRelease() const { return m_WaitForRelease; }
  // Makes "BackButton" navigable and selected when the back button is enabled and allowed.
  virtual void SetupNavigation();
  // Marks the page windows within one page of page as on the active page.
  virtual void OnPageChanged(uint32_t page);

  // ---- Controls and panels -----------------------------------------------------------------
  static constexpr int32_t kRootIndex = -1;
  static constexpr int32_t kFirstPanelIndex = 200;
  static constexpr uint32_t kMaxPages = 32;
  // The control of the record's code under the parent its screen index selects (a page's x
  // shifted by page times the display width); null for a null record or code 0.
  ZelPtr<BaseWindow> AddControl(BaseScreenControlStruct* record);
  // A slide-in panel's back button (front-end graphic 15) on the screen's bottom-left button
  // guides, under the control parent of that screen index, pressing press.
  ZelPtr<BaseWindow> AddPanelBackButton(int32_t screenIndex, const char* name, const ZelPtr<FrontEndCallback>& press);
  // The panel class T made from the record in a free slot with its controls built; its screen
  // index, or 99999 when no slot is free or T refuses the record.
  template <class T>
  int32_t AddPanelToScreen(BasePanelStruct& record);
  // The slot 0..9 (the record's screen index written), or 10 when all are taken.
  uint32_t ReservePanelSlot(BasePanelStruct& record);
  void BuildPanel(uint32_t slot);
  // 0, or 0x80000008 for a bad index or a non-modal panel while a modal one is active
  // (unless forced).
  ZelResult ShowPanel(int32_t index, bool force = false);
  ZelResult HidePanel(int32_t index);
  bool IsPanelShown(int32_t index) const;
  BasePanel* GetPanel(int32_t index) const;
  BasePanel* FindPanelByName(const char* name) const;
  int32_t GetFirstFreePanelIndex() const;
  uint32_t ResumeSuspendedPanels();
  bool IsAnyPanelShown() const;
  bool IsAnyPanelActive() const;
  // 1 when a panel is fully shown, else 2 when one is in transition, else 0.
  uint32_t GetPanelInputState() const;
  uint32_t GetSuspendLevel() const { return m_SuspendLevel; }

  // ---- Back button -------------------------------------------------------------------------
  // Queues the back callback (sender "BackButtonCallback") and plays the negative sound.
  void OnBackButton();
  // Stores the callback and puts this screen's one entry on the back stack.
  void SetBackCallback(const ZelPtr<FrontEndCallback>& callback);
  void EnableBackButton() { m_BackButtonEnabled = true; }
  void DisableBackButton() { m_BackButtonEnabled = false; }
  bool IsBackButtonEnabled() const { return m_BackButtonEnabled; }
  const ZelPtr<FrontEndCallback>& GetBackCallback() const { return m_BackCallback; }
  Q7_StaticGraphic* GetBackButton() const;
  int32_t GetBackHandlerId() const { return m_BackHandlerId; }
  // The legacy pop-up window open on this screen (registered by the window itself, cleared
  // when it closes): while set, presses reach only it and the back button is not shown.
  void SetPopUpWindow(BaseWindow* window) { m_PopUpWindow = window; }
  BaseWindow* GetPopUpWindow() const { return m_PopUpWindow; }
  // The text entry that holds the platform keyboard: set and cleared only by text entries
  // (an entry clears it before it goes), so only one entry of a screen edits at a time.
  void SetActiveTextEntry(BaseWindow* entry) { m_ActiveTextEntry = entry; }
  BaseWindow* GetActiveTextEntry() const { return m_ActiveTextEntry; }
  void SetBackButtonAllowed(bool allowed) { m_BackButtonAllowed = allowed; }
  void ReturnToPreviousScreen();
  void CloseAndShowPreviousScreen();

  // ---- Pages -------------------------------------------------------------------------------
  void GoToPage(uint32_t page);
  float GetPageScrollX() const { return m_PageScrollX; }
  XVector3 GetSceneRootPosition() const;
  uint32_t GetPageCount() const { return m_PageCount; }
  uint32_t GetPageLimit() const { return m_PageLimit; }
  uint32_t GetCurrentPage() const { return m_CurrentPage; }
  float GetDragOffset() const { return m_DragOffset; }
  // Where the pointer pass puts the pages (a drag in progress, or its release).
  void SetPageDrag(bool dragging, bool started, float offset) {
    m_DraggingPages = dragging;
    m_DragStarted = started;
    m_DragOffset = offset;
  }
  // The previous value.
  bool SetPageDragLocked(bool locked) {
    const bool was = m_PageDragLocked;
    m_PageDragLocked = locked;
    return was;
  }
  void SetActiveMenu(void* menu) { (void)menu; }
  void SetLayoutId(int32_t id) { m_LayoutId = id; }
  int32_t GetLayoutId() const { return m_LayoutId; }

  ControlNavigationMap& GetNavigation() { return m_Navigation; }
  RootWindow* GetRootWindow() const { return m_RootWindow.Get(); }
  RootWindow* GetPanelParentWindow() const { return m_PanelParentWindow.Get(); }
  RootWindow* GetPageHolderWindow() const { return m_PageHolderWindow.Get(); }
  IXResourceInstance* GetSceneRoot() const { return m_SceneRoot.Get(); }
  IXResourceInstance* GetPanelFade() const { return m_PanelFade.Get(); }
  XSpriteSetInstance* GetPageIndicator() const { return m_PageIndicator.Get(); }
  // The fade's colour as the last graphic update set it, and whether it shows.
  const XColor4ub& GetPanelFadeColour() const { return m_FadeColour; }
  bool IsPanelFadeShown() const { return m_FadeShown; }

  // The generic push of screen class T: an entry named name that creates a T from clsid,
  // shown at once when showNow (defined with FrontendMan).
  template <class T>
  static void ScreenStackPushT(const _ZELGUID& clsid, const char* name, bool showNow);

  // The control factory: the control of the record's type code made by class id, set up from
  // the record, added under the record's effective parent and told its screen. Null for a
  // code that makes nothing and for a class not built yet.
  static ZelPtr<BaseWindow> CreateControl(BaseScreenControlStruct& desc, BaseScreen* screen);
  // The same with the class given.
  static ZelPtr<BaseWindow> CreateControlOfClass(const _ZELGUID& clsid, BaseScreenControlStruct& desc,
                                                 BaseScreen* screen);

  // ---- Legacy controls ---------------------------------------------------------------------
  // Positions and sizes in design units, scaled with ScaleToDisplayX; index -1 is the root
  // window, any other a page (x shifted by index times the display width, the page count
  // grown as AddControl grows it). Null while the legacy class is not built.
  // A legacy list box whose title is "Title".
  ZelPtr<BaseWindow> AddTitledListBox(int32_t index, const char* name, const XVector3& position, float width,
                                      float height);
  // The same with the fill colour and the two further colours (low byte red; the further ones
  // are stored, not drawn), the fixed-height switch and the style number stored in the box.
  ZelPtr<BaseWindow> AddTitledListBox(int32_t index, const char* name, const XVector3& position, float width,
                                      float height, uint32_t colour, uint32_t secondColour, uint32_t borderColour,
                                      bool fixedHeight, int32_t styleNumber);
  // A legacy static text; its text size scaled with ScaleToDisplayY.
  ZelPtr<BaseWindow> AddLegacyStaticText(int32_t index, const char* name, const char* text,
                                         const XVector3& position, float textSize);
  // The same in a box of the size given (the width is the widest the text is drawn), with the
  // text's justification (0 centred, 4 left, 8 right) and render layer; without designUnits the
  // position and the sizes are display units, taken as they stand.
  ZelPtr<BaseWindow> AddLegacyStaticTextBox(int32_t index, const char* name, const char* text,
                                            const XVector3& position, float textSize, float boxWidth,
                                            float boxHeight, uint32_t justification = 0,
                                            uint8_t renderLayer = kLegacyTextLayer, bool designUnits = true);
  // The render layer a legacy text takes unless told another.
  static constexpr uint8_t kLegacyTextLayer = 27;
  // A mesh entity (a task child of the screen) with that mesh, loaded with the flag, placed,
  // rotated, shown and scaled, its node under the root window's or the page holder's. Null
  // when the mesh class is not there.
  ZelPtr<TaskObject> AddMesh(int32_t index, const char* name, const XVector3& position, const XVector3& rotation,
                             const XVector3& scale, int32_t flag);
  // What names and loads such a mesh entity (the mesh class lies above the toolkit): its scene
  // node, null when it has none or the entity is no mesh. The game installs it; without one a
  // mesh shows nothing.
  using MeshLoader = IXResourceInstance* (*)(TaskObject* mesh, const char* name, int32_t flag);
  static void SetMeshLoader(MeshLoader loader) { s_MeshLoader = loader; }
  // Whether the pages follow the pointer.
  bool IsPageSwiping() const { return m_DraggingPages; }

  // Whether this screen is of class cls or of a class derived from it (the class chain).
  bool IsOfClass(ZelClass* cls);

  // Removes the back handler, pops the stack and destroys the current screen without showing
  // another. The screen is gone when it returns (when it is the current one): its caller
  // touches it no more.
  void CloseScreen();

 private:
  static inline MeshLoader s_MeshLoader = nullptr;
  ZelPtr<RootWindow> MakeRootWindow();
  // The parent of a legacy control of index (x, in display points, shifted to its page).
  RootWindow* PlaceLegacy(int32_t index, float& x);
  // A legacy record's name, index, place and size (design units) and its parent.
  void PlaceLegacy(BaseScreenControlStruct& record, int32_t index, const char* name, const XVector3& position,
                   float width, float height);
  // Grows the page count and limit for a control of index.
  void CountPage(int32_t index);
  ZelPtr<BaseWindow> AddLegacyText(int32_t index, const char* name, const char* text, const XVector3& position,
                                   float textSize, float boxWidth, float boxHeight, uint32_t justification = 0,
                                   uint8_t renderLayer = kLegacyTextLayer, bool designUnits = true);
  // Stores a made panel in its reserved slot and builds its controls; false for none.
  bool PlacePanel(uint32_t slot, const ZelPtr<BasePanel>& panel);
  void BackButtonStep();
  void PageScrollStep(uint32_t timeMs);
  void RebuildIndicator();
  void PanelFadeStep();
  bool IsValidPanel(int32_t index) const;

  ZelPtr<FrontEndCallback> m_BackCallback;
  bool m_SwipeReleasePending = false;
  bool m_PageDragLocked = false;
  ZelPtr<RootWindow> m_RootWindow, m_PanelParentWindow, m_PageHolderWindow;
  BaseWindow* m_PopUpWindow = nullptr;  // not owned
  BaseWindow* m_ActiveTextEntry = nullptr;  // not owned
  bool m_BackButtonAllowed = true;
  uint32_t m_LastLogicTime = 0, m_LogicDelta = 0;
  uint32_t m_PageCount = 1, m_PageLimit = 1, m_CurrentPage = 0;
  float m_DragAnchorX = 0, m_DragOffset = 0;
  float m_PageScrollX = 0;
  bool m_IndicatorDirty = false;
  ZelPtr<XSpriteSetInstance> m_PageIndicator;
  bool m_DraggingPages = false;
  bool m_DragStarted = false;
  ZelPtr<IXResourceInstance> m_PanelFade;
  ControlNavigationMap m_Navigation;
  int32_t m_LayoutId = -1;
  int32_t m_BackHandlerId = -1;
  bool m_BackButtonEnabled = true;
  ZelPtr<BaseWindow> m_BackButton;
  uint32_t m_LastGraphicTime = 0;
  ZelPtr<BasePanel> m_Slots[kMaxPanels];
  uint32_t m_SuspendLevel = 0;
  ZelPtr<IXResourceInstance> m_SceneRoot;
  // The pointer pass.
  bool PointerAllowed() const;
  void DeliverWheel();
  void UpdateHover();
  void TrackPages();
  float m_TouchX = 0, m_TouchY = 0;
  PadState m_Pad;
  // The zones of this pass, found again from their windows (held) and action ids at the start
  // of each pass, so a window removed meanwhile leaves nothing dangling.
  // Removes the back handler and pops the stack; the manager, or null without one.
  FrontendMan* LeaveScreenStack();
  void ResolveZones();
  void Pass(uint32_t timeMs, uint32_t flags, uint32_t player);
  void KeepZones();
  FingerPoints* m_PressedZone = nullptr;
  FingerPoints* m_DragZone = nullptr;
  ZelPtr<BaseWindow> m_PressedOwner, m_DragOwner;
  int32_t m_PressedAction = -1, m_DragAction = -1;
  XString m_PressedName;
  bool m_TapOnEmpty = false;
  bool m_WaitForRelease = true;
#if VUNKS_DEVELOPER
  // The named-edge adjustment of the edge view: a double tap, then a press that moves the
  // screen's outer edges nearest the pointer with it. True while one runs.
  bool AdjustNamedEdges(uint32_t timeMs, bool held, bool released);
  bool m_WasHeld = false;
  uint32_t m_TapCount = 0;
  uint32_t m_PressTime = 0, m_LastPointerChange = 0;
  const char* m_AdjustX = nullptr;  // "LEFT" or "RIGHT" while an adjustment runs
  const char* m_AdjustY = nullptr;  // "TOP" or "BOTTOM"
#endif
  int32_t m_PressedDot = -1;
  ControlNavigationMap* m_PressedNavigation = nullptr;  // not owned
  FingerPointsCandidate m_Nearest;
  float m_LastHoverX = 999999.0f, m_LastHoverY = 999999.0f;
  XColor4ub m_FadeColour{0, 0, 0, 0};
  bool m_FadeShown = false;
};

#if VUNKS_DEVELOPER
// Whether the screens' outer edges can be dragged with the pointer (developer builds); the
// developer screen switches it with the edge view.
extern bool g_DragScreenEdges;
#endif

