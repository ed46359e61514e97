// The node of every front-end window tree: a named, edge-placed entity with a parent and
// ordered children (mirrored in the game task tree), own and inherited state flags, visibility,
// a colour set or colours of its own, a main callback, touch and click zones, an optional
// selection marker, and the hooks focus navigation, the legacy menu cursor and the mouse use.
// Coordinates are display points from the display centre, y up; hit tests include their edges.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/EdgeCollectionEntity.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class BaseScreen;
class BaseScreenControlStruct;
class BaseWindow;
class IXResourceInstance;
class Q7_StaticGraphic;

// A window's touch and click zone for one action id: 0 main, 1..5, 7, 8 the legacy rows', 6 the
// catch-all pointer stream, 9 the drag stream; 10 is the id of a record not set yet.
struct FingerPoints {
  bool valid = true;  // survived clipping at the last hit test
  bool enabled = false;
  bool triggered = false;
  bool pressed = false;
  XVector3 offset{0, 0, 0};  // centre relative to the window's origin
  float halfWidth = 0, halfHeight = 0;
  XVector3 effectiveCentre{0, 0, 0};  // after clipping
  float effectiveHalfWidth = 0, effectiveHalfHeight = 0;
  ZelPtr<FrontEndCallback> callback;
  BaseWindow* owner = nullptr;  // not counted
  int32_t actionId = 10;
};

// The nearest zone a pointer search passed by: the screen resets it at each input update and
// every search of that update records into it.
struct FingerPointsCandidate {
  FingerPoints* zone = nullptr;
  float distance = 10000000.0f;
  XString name;
  // Takes the zone only when strictly nearer, so among equal distances the first stays.
  void Offer(FingerPoints* z, const XString& windowName, float d) {
    if (d < distance) {
      zone = z;
      distance = d;
      name = windowName;
    }
  }
  void Clear() {
    zone = nullptr;
    distance = 10000000.0f;
    name = "";
  }
};

class BaseWindow : public EdgeCollectionEntity {
  ZEL_DECLARE_CLASS(BaseWindow, XEntityClass)

 public:
  static constexpr uint32_t kFlagSelected = 1, kFlagPressed = 2, kFlagDisabled = 4;
  enum Zone : int32_t { kZoneMain = 0, kZoneCatchAll = 6, kZoneDrag = 9, kZoneUnset = 10 };
  enum Direction : int32_t { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };

  BaseWindow();
  ~BaseWindow() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 2; }
  void Initialize() override {}
  // Releases every zone callback and empties the zone list; the children have gone with the
  // task tree, so the list forgets them.
  void CleanUp() override;

  // ---- The operations subclasses refine ----------------------------------------------------
  virtual bool IsFocusable() { return m_Focusable && IsVisible(); }
  // Removes this window, by identity, from its parent.
  virtual void Close();
  virtual void Show() { m_Shown = true; }
  virtual bool HasCursorOver() { return m_CursorOver; }
  virtual bool HasFocusableSibling();
  // Makes a control from a record as a child of this window; null when the code makes nothing.
  virtual ZelPtr<BaseWindow> AddControl(BaseScreenControlStruct& desc, BaseScreen* screen);
  virtual void OnCross();
  virtual uint8_t ResolveSceneBin(uint8_t bin);
  virtual XVector3 GetAbsolutePosition();
  virtual BaseWindow* GetFocusableChild();
  virtual void Setup(const BaseScreenControlStruct& desc);
  virtual FingerPoints* FindFingerPointsAt(FingerPointsCandidate& candidate, bool dragSearch, float x, float y);
  virtual IXResourceInstance* pResource();
  virtual void SetParentScreen(BaseScreen* screen) { m_ParentScreen = screen; }
  virtual bool SetFocused(bool focused);
  virtual void Activate() { FireFingerPoints(kZoneMain); }
  // False keeps the focus and uses the key.
  virtual bool OnNavigate(int32_t direction) {
    (void)direction;
    return true;
  }
  virtual bool CanTakeFocus() { return IsVisible() && !HasFlag(kFlagDisabled, true); }
  // The pointer stream of zones 6 and 9; true when the window used the pointer.
  virtual bool OnTouchDrag(bool inside, bool began, bool ended, uint32_t timeMs, float x, float y);
  virtual void OnScroll(float delta) { (void)delta; }
  virtual void OnAxisInput(int32_t axis, bool flag, float value) {
    (void)axis, (void)flag, (void)value;
  }
  virtual BaseWindow* FindHoverWindow(float x, float y);
  virtual void StartCursorTracking() {
    m_CursorTracking = true;
    WakeLogic();
  }
  virtual void StopCursorTracking() { m_CursorTracking = false; }
  virtual void ColourSetHasChanged() {}
  virtual bool IsParentAPopUp() { return m_Parent ? m_Parent->IsParentAPopUp() : false; }
  virtual bool HasChildren() { return !m_Children.empty(); }
  virtual BaseWindow* pCurrentCursor();
  virtual bool IsActive();
  // Queues the main callback with the window's name as sender and id -1.
  virtual void RunCallback();
  virtual void OnFlagsChanged(uint32_t changed);
  // The size hover tests and the selection marker use: the layout size; a grid cell answers
  // its own cell size.
  virtual XVector2f GetHitSize() { return GetSize(); }

  // ---- Tree --------------------------------------------------------------------------------
  void AddChild(BaseWindow* child);
  void RemoveChild(BaseWindow* child);
  void RemoveChildByName(const char* name);
  void RemoveFromParent();
  // Depth first below this window, in child-list order.
  BaseWindow* FindChild(const char* name);
  uint32_t NumChildren() const { return static_cast<uint32_t>(m_Children.size()); }
  uint32_t GetChildCount() const { return NumChildren(); }
  BaseWindow* GetChild(uint32_t index) const { return index < m_Children.size() ? m_Children[index] : nullptr; }
  BaseWindow* GetParent() const { return m_Parent; }
  BaseScreen* GetParentScreen() const { return m_ParentScreen; }

  // ---- State -------------------------------------------------------------------------------
  bool IsVisible();
  void SetShown(bool shown) { m_Shown = shown; }
  bool IsShown() const { return m_Shown; }
  void SetOnActivePage(bool on) { m_OnActivePage = on; }
  bool IsOnActivePage() const { return m_OnActivePage; }
  void SetFlag(uint32_t mask, bool on);
  void ToggleFlag(uint32_t mask);
  bool HasFlag(uint32_t mask, bool includeInherited) const {
    return (m_OwnFlags & mask) != 0 || (includeInherited && (m_InheritedFlags & mask) != 0);
  }
  void SetInheritedFlags(uint32_t flags);
  uint32_t GetOwnFlags() const { return m_OwnFlags; }
  uint32_t GetInheritedFlags() const { return m_InheritedFlags; }
  void SetPanelHidden(bool hidden);
  bool IsInPanel() const { return m_InPanel; }
  void SetInPanel(bool inPanel) { m_InPanel = inPanel; }
  bool IsPanelHidden() const { return m_PanelHidden; }
  void SetClipRegion(bool clipped, int32_t region) {
    m_Clipped = clipped;
    m_ClipRegion = region;
  }
  bool IsClipped() const { return m_Clipped; }
  int32_t GetClipRegion() const { return m_ClipRegion; }
  bool IsFocused() const { return m_Focused; }
  void SetFocusable(bool on) { m_Focusable = on; }
  void SetScrollTarget(bool on) { m_ScrollTarget = on; }
  void SetHoverTarget(bool on) { m_HoverTarget = on; }
  void SetChildrenNotHoverTargets(bool on) { m_ChildrenNotHoverTargets = on; }
  void SetCursorOver(bool on) { m_CursorOver = on; }
  void SetClickSound(int32_t sound) { m_ClickSound = sound; }
  int32_t GetClickSound() const { return m_ClickSound; }
  void SetColourSet(int32_t set);
  int32_t GetColourSet() const { return m_ColourSet; }
  XColor4ub GetColour(int32_t colourIndex, bool enabled, bool pressed, bool selected) const;
  // Low byte red, then green, blue, alpha.
  void SetForegroundColour(uint32_t rgba);
  void SetShadowColour(uint32_t rgba);
  void SetCallback(const ZelPtr<FrontEndCallback>& callback);
  const ZelPtr<FrontEndCallback>& GetCallback() const { return m_Callback; }
  bool IsTrackingCursor() const { return m_CursorTracking; }
  bool IsParentScreenSwiping() const;
  bool IsCursorInside();
  // Whether (x, y) lies in the rectangle of size around the absolute position, edges included.
  bool IsPointInside(float x, float y, const XVector2f& size);
  void SetMarker(int32_t corner, float scale) {
    m_MarkerCorner = corner;
    m_MarkerScale = scale;
    m_MarkerDirty = true;
  }
  BaseWindow* GetMarker() const { return m_Marker.Get(); }
  int32_t GetMarkerCorner() const { return m_MarkerCorner; }
  float GetMarkerScale() const { return m_MarkerScale; }
  float GetRotation() const { return m_Rotation; }
  const XString& GetName() const { return m_Name; }
  void SetName(const char* name) { m_Name = name ? name : ""; }
  int32_t GetGraphicDelta() const { return m_GraphicDelta; }
  int32_t GetLogicDelta() const { return m_LogicDelta; }

  // ---- Searches ----------------------------------------------------------------------------
  BaseWindow* FindScrollTarget(float x, float y);
  BaseWindow* FindCursorOverWindow();
  BaseWindow* FindActiveWindow();
  XVector3 GetWorldPosition();
  static BaseWindow* FindNearestInDirection(const std::vector<BaseWindow*>& candidates, BaseWindow* from,
                                            const XVector3& direction);

  // ---- Touch and click zones ---------------------------------------------------------------
  void AddFingerPoints(int32_t id, bool enabled, const ZelPtr<FrontEndCallback>& callback, float x, float y,
                       float width, float height);
  bool EnableFingerPoints(int32_t id, bool enabled);
  bool SetFingerPointsCallback(int32_t id, const ZelPtr<FrontEndCallback>& callback);
  bool SetFingerPointsOffset(int32_t id, float x, float y);
  bool SetFingerPointsPosition(int32_t id, const XVector3& position);
  bool SetFingerPointsWidth(int32_t id, float width);
  bool SetFingerPointsHeight(int32_t id, float height);
  bool HasFingerPointsCallback(int32_t id);
  bool IsFingerPointsEnabled(int32_t id);
  bool IsFingerPointsActive(int32_t id);
  bool ConsumeFingerPointsTrigger(int32_t id);
  bool HasAnyFingerPointsCallback();
  int32_t FindFingerPointsIndex(int32_t id) const;
  FingerPoints* GetFingerPoints(int32_t id);
  bool FireFingerPoints(int32_t id);
  void ClearPressedZones();
  // A descendant's zone before its ancestor's, the first child before later ones; name is set
  // to the owning window's name.
  FingerPoints* FindFingerPointsInTree(FingerPointsCandidate& candidate, XString& name, bool dragSearch, float x,
                                       float y);
  void PlayClickSound();
  int32_t GetActiveZoneCount() const { return m_ActiveZoneCount; }
  uint32_t GetZoneCount() const { return static_cast<uint32_t>(m_Zones.size()); }

 protected:
  // Ends the logic update of a window whose update changes only what drawing reads (its own
  // clocks, the looks of its parts): while nothing is drawn (the graphics walk is off) the logic
  // pass leaves the window out, until a graphic update, a tracked cursor or WakeLogic brings it
  // back. Called where nothing after it in the update does more.
  void IdleUntilDrawn();
  // Brings a window left out by IdleUntilDrawn back into the logic pass.
  void WakeLogic();

  template <class Change>
  bool ChangeZone(int32_t id, bool (*active)(const FingerPoints&), Change change);
  void PropagateFlags();
  void PlaceMarker();
  void RemoveMarker();

  bool m_ChildrenNotHoverTargets = false;
  bool m_CursorTracking = false;
  bool m_ScrollTarget = false;
  bool m_HoverTarget = true;
  bool m_Focusable = false;
  bool m_CursorOver = false;
  bool m_Shown = true;
  XString m_Name;
  int32_t m_ClickSound = 0;  // 0 "cursorselect", 1 "fetoggle", 2 "fenegative", else none
  uint32_t m_LastLogicTime = 0;
  bool m_InPanel = false;
  bool m_PanelHidden = false;
  bool m_Clipped = false;
  int32_t m_ClipRegion = 0;
  bool m_Focused = false;
  int32_t m_MarkerCorner = 0;
  float m_MarkerScale = 0;
  ZelPtr<BaseWindow> m_Marker;
  bool m_MarkerDirty = false;
  int32_t m_ColourSet = 0;
  XColor4ub m_Foreground{255, 255, 255, 255};
  XColor4ub m_Shadow{0, 0, 0, 255};
  uint32_t m_LastGraphicTime = 0;
  bool m_HadLogicUpdate = false;
  bool m_HadGraphicUpdate = false;
  bool m_IdleUntilDrawn = false;
  BaseWindow* m_Parent = nullptr;      // not counted
  BaseScreen* m_ParentScreen = nullptr;  // not counted
  int32_t m_GraphicDelta = 0;
  int32_t m_LogicDelta = 0;
  float m_Rotation = 0;
  ZelPtr<FrontEndCallback> m_Callback;
  std::vector<FingerPoints> m_Zones;
  int32_t m_ActiveZoneCount = 0;
  std::vector<BaseWindow*> m_Children;  // the task tree holds their references
  bool m_OnActivePage = true;
  uint32_t m_OwnFlags = 0;
  uint32_t m_InheritedFlags = 0;
};
