// The table of named layout edges of the front end. An edge is one coordinate (a y or an x in
// display points, origin at the display's centre, y up) with a unique name; edges are fixed
// values or are defined on other edges, are counted, and are recomputed once per frame in
// dependency order so that users can ask which moved. One instance; every table operation is
// a static call on it and answers its failure value while there is none.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "XApp/Service.h"
#include "XApp/XEntityClass.h"
#include "XApp/XServiceClass.h"
#include "XBase/ZelResult.h"

enum eEdgeAxis : uint32_t { kEdgeAxis_Vertical = 1, kEdgeAxis_Horizontal = 2 };
enum eEdgeState : uint32_t {
  kEdgeState_Free = 0,
  kEdgeState_Dirty = 1,
  kEdgeState_Settled = 2,
  kEdgeState_Pending = 3,
  kEdgeState_Moved = 4,
};
enum eEdgeKind : uint32_t { kEdgeKind_Fixed = 1, kEdgeKind_FixedOffset = 2, kEdgeKind_Relative = 3 };

// One slot of the edge table.
struct ScreenEdge {
  static constexpr uint32_t kMaxName = 32;
  char name[kMaxName + 4];
  uint32_t index;
  uint32_t refCount;
  uint32_t axis;   // eEdgeAxis
  uint32_t state;  // eEdgeState
  uint32_t kind;   // eEdgeKind
  float position;
  bool aspect;
  BaseEdge* owner;  // the handle that created it; not owned, null once detached
  float multiplier;
  int32_t follower;      // the edge that copies this one's multiplier, -1 none
  uint32_t debugColour;  // byte 0 red, 1 green, 2 blue, 3 alpha
  float value;           // fixed: the coordinate; offset: the offset; relative: the fraction
  int32_t base;
  int32_t from;
  int32_t to;
};

// RGBA bytes as a debug colour (red in the lowest byte).
constexpr uint32_t EdgeColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
         static_cast<uint32_t>(a) << 24;
}

#if VUNKS_DEVELOPER
// The debug view of the edges: every live edge as a line across the display (developer builds).
extern bool g_ShowScreenEdges;
#endif

class ScreenEdgeManager : public Service {
  ZEL_DECLARE_CLASS(ScreenEdgeManager, XServiceClass)

 public:
  ScreenEdgeManager();
  ~ScreenEdgeManager() override;
  static ScreenEdgeManager* GetInstance();

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t frameTime) override;
  uint32_t GetUpdateType() override { return 6; }
  // Creates the standard edges into the new table: none here.
  virtual void CreateStandardEdges() {}
  // Recomputes the two aspect factors from the display size.
  virtual void RefreshDisplayMetrics();

  // ---- The table (all on the instance) ------------------------------------------------------
  // Creates the table once, then the aspect factors and the standard edges.
  static void InitEdgeTable(uint32_t capacity);
  static uint32_t GetEdgeCapacity();
  static uint32_t GetLiveEdgeCount();
  // Counted ids of new edges (two references: the owner's and the caller's), -1 on failure.
  static int32_t CreateFixedEdge(const char* name, uint32_t axis, bool aspect, BaseEdge* owner, float value,
                                 float multiplier);
  static int32_t CreateFixedOffsetEdge(const char* name, int32_t base, uint32_t axis, bool aspect, BaseEdge* owner,
                                       float value, float multiplier);
  static int32_t CreateRelativeEdge(const char* name, int32_t base, int32_t from, int32_t to, uint32_t axis,
                                    float fraction, float multiplier, bool aspect, BaseEdge* owner);
  static int32_t CreateLengthEdge(const char* name, int32_t from, int32_t to, bool aspect, BaseEdge* owner,
                                  float fraction, float multiplier);
  // The live edge of exactly that name, -1 when none; not counted.
  static int32_t FindEdge(const char* name);
  static void AddRefEdge(int32_t id);
  // 0 when the edge was freed or the id is not valid, ZEL_E_FAIL while references remain.
  static ZelResult ReleaseEdge(int32_t id);
  static float GetEdgePosition(int32_t id);
  static const char* GetEdgeName(int32_t id);
  static uint32_t GetEdgeKind(int32_t id);
  static uint32_t GetEdgeAxis(int32_t id);
  static bool HasEdgeMoved(int32_t id);
  static float GetEdgeMultiplier(int32_t id);
  static uint32_t GetEdgeRefCount(int32_t id);
  static ZelResult SetEdgeValue(int32_t id, float value);
  static ZelResult SetEdgeMultiplier(int32_t id, float multiplier);
  // The follower takes the leader's multiplier from now on; refused when the leader already
  // has a follower or the link would close a chain of followers on itself.
  static ZelResult LinkEdgeMultiplier(int32_t follower, int32_t leader);
  static ZelResult UnlinkEdgeMultiplier(int32_t id);
  static void SetEdgeDebugColour(int32_t id, uint32_t rgba);
  static void SetDebugColourOverride(bool enable, uint32_t rgba);
  static ZelResult DetachEdgeOwner(int32_t id, const BaseEdge* handle);
  static ZelResult IsValidEdge(int32_t id);
  static int32_t FindFreeSlot();
  static const ScreenEdge* GetEdge(int32_t id);
  // One update pass: the display change first, then every pending edge recomputed once.
  static void UpdateEdges(bool force);
  // The position of a named edge, 0 when there is none (found tells which).
  static float FindEdgePosition(const char* name, bool* found = nullptr);

#if VUNKS_DEVELOPER
  // The debug view: every live edge of a visible debug colour as a line across the display.
  void DrawEdges() const;
#endif
  float GetVerticalAspect() const { return m_VerticalAspect; }
  float GetHorizontalAspect() const { return m_HorizontalAspect; }

 private:
  ScreenEdge* Valid(int32_t id) const;
  int32_t NewEdge(const char* name, uint32_t kind, uint32_t axis, bool aspect, BaseEdge* owner, float value,
                  float multiplier, int32_t base, int32_t from, int32_t to, uint32_t colour);
  float AspectOf(uint32_t axis) const { return axis == kEdgeAxis_Horizontal ? m_HorizontalAspect : m_VerticalAspect; }
  float Position(int32_t id) const;
  float Compute(const ScreenEdge& e, float aspect) const;
  void Recompute(uint32_t slot);
  ZelResult SetMultiplierOn(int32_t id, float multiplier, uint32_t hops);
  // The edge's owner is gone (detached, or the edge freed).
  void DropOwner(ScreenEdge& e);
  uint32_t m_Capacity = 0;
  uint32_t m_LiveCount = 0;
  // One past the highest slot in use: every slot from here on is free, so the per-tick passes
  // over the table stop here rather than at its capacity.
  uint32_t m_SlotsInUse = 0;
  ScreenEdge* m_Table = nullptr;
  // The slot of each live edge by its name (live names are unique), so that a look-up by name
  // does not compare every name in the table; and no slot below m_FreeFrom is free.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> m_ByName;
  uint32_t m_FreeFrom = 0;
  // Live edges that have a follower: a freed edge is looked for among the leaders only while
  // there are some.
  uint32_t m_Leaders = 0;
  // By slot: whether the edge's owner is of a class that may have hooks of its own (any class
  // but the handle kinds, whose hooks are BaseEdge's empty ones), and how many such owners
  // there are. The update passes call no hook while there is none.
  std::vector<uint8_t> m_OwnerHooked;
  uint32_t m_HookedOwners = 0;
  bool m_Dirty = false;
  bool m_Settled = true;
  float m_VerticalAspect = 1.0f;
  float m_HorizontalAspect = 1.0f;
};

// The screen-edge manager the game runs: the 32 standard edges every screen relies on, the
// four borders following the display size and every other one defined on them.
class ScreenEdgeManageriPhone : public ScreenEdgeManager {
  ZEL_DECLARE_CLASS(ScreenEdgeManageriPhone, XEntityClass)

 public:
  void CreateStandardEdges() override;
  void RefreshDisplayMetrics() override;

 private:
  EdgeFixed m_Top, m_Bottom, m_Left, m_Right;
  EdgeRelativeOffset m_CenterX, m_CenterY, m_GfxPadding;
  EdgeFixedOffset m_TopOff, m_BottomOff, m_LeftOff, m_RightOff;
  EdgeRelativeOffset m_BottomButtonGuideBottom, m_BottomButtonGuideTop, m_TopButtonGuideTop, m_TopButtonGuideBottom,
      m_LeftButtonGuideLeft, m_LeftButtonGuideRight, m_RightButtonGuideRight, m_RightButtonGuideLeft,
      m_NetButtonGuideRight, m_NetButtonGuideLeft, m_MarginWidth, m_MarginHeight, m_XMinuteFont, m_MinuteFont,
      m_TinyFont, m_XSmallFont, m_SSmallFont, m_SmallFont, m_MediumFont, m_LargeFont, m_XLargeFont;
};

// Queues both classes for registration.
void RegisterScreenEdgeClasses();
