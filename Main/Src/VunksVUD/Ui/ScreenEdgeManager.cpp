/*
 * Keeps named layout guides in one table, where an edge's id is its slot number and its position
 * is a fixed value, an offset from a base edge, or a base plus a fraction of the distance between
 * two edges. Setters only mark edges dirty; UpdateEdges, called from GraphicUpdate, then
 * recomputes everything that may depend on them. Edges hold counted references to the edges they
 * are built on, so a base outlives its dependents. The static functions work on the one current
 * manager, and InitEdgeTable has to run before an edge can be created.
 */
#include "VunksVUD/Ui/ScreenEdgeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <typeinfo>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/DebugLines.h"
#include "XBase/XLog.h"
#include "XBase/ZelAlloc.h"
#include "XInput/DisplayMetrics.h"

ZEL_CLASS_RECORD(ScreenEdgeManager, "ScreenEdgeManager", CLSID_ScreenEdgeManager, &g_VunksVUDUnit, 0);
XServiceClass ScreenEdgeManager::s_Class(&s_ScreenEdgeManager_Record, Service::StaticClass(),
                                         &ZelFactory<ScreenEdgeManager>);
ZEL_CLASS_RECORD(ScreenEdgeManageriPhone, "ScreenEdgeManageriPhone", CLSID_ScreenEdgeManageriPhone,
                 &g_VunksVUDUnit, 0);
XEntityClass ScreenEdgeManageriPhone::s_Class(&s_ScreenEdgeManageriPhone_Record,
                                              ScreenEdgeManager::StaticClass(),
                                              &ZelFactory<ScreenEdgeManageriPhone>);

#if VUNKS_DEVELOPER
bool g_ShowScreenEdges = false;
#endif

namespace {

ScreenEdgeManager* g_ScreenEdgeManager = nullptr;

// While on, new edges take this colour instead of their kind's.
bool g_DebugColourOverride = false;
uint32_t g_DebugColour = EdgeColour(0, 0, 0, 255);

constexpr uint32_t kFixedColour = EdgeColour(255, 255, 255, 255);
constexpr uint32_t kFixedOffsetColour = EdgeColour(242, 245, 0, 255);
constexpr uint32_t kRelativeColour = EdgeColour(246, 0, 203, 255);
constexpr uint32_t kLengthColour = EdgeColour(0, 246, 203, 255);

bool IsAxis(uint32_t axis) { return axis == kEdgeAxis_Vertical || axis == kEdgeAxis_Horizontal; }

}  // namespace

ScreenEdgeManager::ScreenEdgeManager() { g_ScreenEdgeManager = this; }

ScreenEdgeManager::~ScreenEdgeManager() {
  // The newest manager built is the current one, so an older manager that dies later must not
  // clear the pointer to its successor.
  if (g_ScreenEdgeManager == this) g_ScreenEdgeManager = nullptr;
  // Handles that outlive the table (held by longer-lived objects) are left empty: their ids
  // would otherwise name slots of the next table.
  for (uint32_t i = 0; i < m_Capacity; ++i)
    if (m_Table[i].state != kEdgeState_Free && m_Table[i].owner) m_Table[i].owner->m_Id = -1;
  std::free(m_Table);
  m_Table = nullptr;
  m_ByName.clear();
  m_FreeFrom = 0;
  m_Leaders = 0;
  m_OwnerHooked.clear();
  m_HookedOwners = 0;
  m_Capacity = 0;
  m_LiveCount = 0;
  m_SlotsInUse = 0;
  m_Dirty = false;
  m_Settled = true;
}

ScreenEdgeManager* ScreenEdgeManager::GetInstance() { return g_ScreenEdgeManager; }

// ---- Updates ----------------------------------------------------------------------------------

uint32_t ScreenEdgeManager::LogicUpdate(uint32_t timeMs) {
  (void)BaseTask::LogicUpdate(timeMs);
  // By slot number: a hook may create or free edges as it runs (the bound is read again each
  // time round for that).
  if (m_HookedOwners != 0)
    for (uint32_t i = 0; i < m_SlotsInUse; ++i)
      if (m_Table[i].state != kEdgeState_Free && m_Table[i].owner) m_Table[i].owner->OnLogicUpdate(timeMs);
  return 20;
}

uint32_t ScreenEdgeManager::GraphicUpdate(uint32_t frameTime) {
  // Positions are brought up to date before the owners' hooks run, so a hook reads this frame's
  // values and not those of the last one.
  UpdateEdges(false);
#if VUNKS_DEVELOPER
  if (g_ShowScreenEdges) DrawEdges();
#endif
  if (m_HookedOwners != 0)
    for (uint32_t i = 0; i < m_SlotsInUse; ++i)
      if (m_Table[i].state != kEdgeState_Free && m_Table[i].owner) m_Table[i].owner->OnGraphicUpdate(frameTime);
  return 0;
}

void ScreenEdgeManager::RefreshDisplayMetrics() {
  const float w = GetDisplayWidth();
  const float h = GetDisplayHeight();
  // Until the view has set a height both factors stay 1: a factor from a zero height would be
  // infinite (or 0) and every corrected position NaN.
  if (w <= 0.0f || h <= 0.0f) {
    m_VerticalAspect = 1.0f;
    m_HorizontalAspect = 1.0f;
    return;
  }
  // The reference shape is 3:2. A display of 960 by 640 gives 1.5 / 1.5 = 1 for both factors; 1280
  // by 720 gives about 1.185 vertically and 0.844 horizontally. The two factors are reciprocals of
  // each other, apart from rounding.
  m_VerticalAspect = (w / h) / 1.5f;
  m_HorizontalAspect = (h / w) / 0.6666667f;
}

// ---- The table --------------------------------------------------------------------------------

void ScreenEdgeManager::InitEdgeTable(uint32_t capacity) {
  ScreenEdgeManager* self = g_ScreenEdgeManager;
  // The table is made once and never grows or moves, so pointers to its slots stay good while
  // edges come and go. A second call changes nothing, whatever capacity it asks for.
  if (!self || self->m_Table || capacity == 0) return;
  self->m_Table = static_cast<ScreenEdge*>(ZelAllocBuffer(static_cast<int32_t>(capacity * sizeof(ScreenEdge)), 0));
  if (!self->m_Table) return;
  for (uint32_t i = 0; i < capacity; ++i) {
    ScreenEdge& e = self->m_Table[i];
    // Clearing the bytes is also what marks the slot free, so kEdgeState_Free has to be 0. It is
    // allowed only while ScreenEdge stays plain data, as no constructor runs on this buffer.
    std::memset(&e, 0, sizeof(e));
    e.index = i;
    e.multiplier = 1.0f;
    // Slot 0 is a real edge, so "no edge" is written as -1 in every link and reference; the zeroes
    // left by the clearing would name the first edge.
    e.follower = -1;
    e.base = e.from = e.to = -1;
  }
  self->m_Capacity = capacity;
  self->m_OwnerHooked.assign(capacity, 0);
  self->m_HookedOwners = 0;
  self->m_LiveCount = 0;
  self->m_SlotsInUse = 0;
  self->m_ByName.clear();
  self->m_FreeFrom = 0;
  self->m_Leaders = 0;
  // The aspect factors must be known before the first edge is made, because NewEdge uses them both
  // for the position and to decide whether the edge keeps its aspect flag.
  self->RefreshDisplayMetrics();
  self->CreateStandardEdges();
}

uint32_t ScreenEdgeManager::GetEdgeCapacity() { return g_ScreenEdgeManager ? g_ScreenEdgeManager->m_Capacity : 0; }
uint32_t ScreenEdgeManager::GetLiveEdgeCount() {
  return g_ScreenEdgeManager ? g_ScreenEdgeManager->m_LiveCount : 0;
}

// Gives null for ids out of range and for free slots. An id carries no trace of its edge's
// lifetime: once the edge is freed the same number can name a newer one, so whoever stores an id
// needs a reference to go with it.
ScreenEdge* ScreenEdgeManager::Valid(int32_t id) const {
  if (id < 0 || static_cast<uint32_t>(id) >= m_Capacity) return nullptr;
  ScreenEdge& e = m_Table[id];
  return e.state == kEdgeState_Free ? nullptr : &e;
}

static ScreenEdge* ValidEdge(int32_t id) {
  return g_ScreenEdgeManager ? const_cast<ScreenEdge*>(ScreenEdgeManager::GetEdge(id)) : nullptr;
}

const ScreenEdge* ScreenEdgeManager::GetEdge(int32_t id) {
  return g_ScreenEdgeManager ? g_ScreenEdgeManager->Valid(id) : nullptr;
}

ZelResult ScreenEdgeManager::IsValidEdge(int32_t id) { return GetEdge(id) ? ZEL_OK : ZEL_E_FAIL; }

int32_t ScreenEdgeManager::FindFreeSlot() {
  const ScreenEdgeManager* self = g_ScreenEdgeManager;
  if (!self) return -1;
  // No free slot lies below m_FreeFrom: NewEdge moves it just past the slot it takes, and
  // ReleaseEdge moves it back when a lower slot is freed. The lowest free slot is therefore always
  // the one found.
  for (uint32_t i = self->m_FreeFrom; i < self->m_Capacity; ++i)
    if (self->m_Table[i].state == kEdgeState_Free) return static_cast<int32_t>(i);
  return -1;
}

float ScreenEdgeManager::Position(int32_t id) const {
  const ScreenEdge* e = Valid(id);
  // A missing edge counts as position 0. The relative formula relies on this: with only one end
  // given, it measures that end's distance from the origin, and without a base it yields a plain
  // length.
  return e ? e->position : 0.0f;
}

// The position by the kind's formula, with the aspect factor given (1 when the flag is off).
float ScreenEdgeManager::Compute(const ScreenEdge& e, float aspect) const {
  const float f = e.aspect ? aspect : 1.0f;
  switch (e.kind) {
    case kEdgeKind_Fixed:
      return e.value * e.multiplier * f;
    case kEdgeKind_FixedOffset:
      return Position(e.base) + e.value * e.multiplier * f;
    default:
      // The distance has no sign, so swapping "from" and "to" changes nothing and the sign of the
      // value alone picks the side of the base. With ends at 319 and -319 and a value of 0.03, the
      // result is 638 * 0.03 = 19.14 from the base.
      return Position(e.base) + std::fabs(Position(e.to) - Position(e.from)) * e.value * e.multiplier * f;
  }
}

int32_t ScreenEdgeManager::NewEdge(const char* name, uint32_t kind, uint32_t axis, bool aspect, BaseEdge* owner,
                                   float value, float multiplier, int32_t base, int32_t from, int32_t to,
                                   uint32_t colour) {
  const int32_t slot = FindFreeSlot();
  if (slot < 0) return -1;
  ScreenEdge& e = m_Table[slot];
  // The copy has no bound of its own: callers must have passed the name through NameIsFree, which
  // limits it to kMaxName characters. The axis and the referenced ids are likewise expected to be
  // checked already.
  std::memcpy(e.name, name, std::strlen(name) + 1);
  m_ByName[std::string(e.name)] = slot;
  m_FreeFrom = static_cast<uint32_t>(slot) + 1;  // the first free slot was taken
  e.refCount = 0;
  e.axis = axis;
  // A new edge does not report itself as moved, since its position is computed further down. Its
  // user has to read the position once after creation instead of waiting for HasEdgeMoved.
  e.state = kEdgeState_Settled;
  e.kind = kind;
  e.value = value;
  e.multiplier = multiplier;
  e.base = base;
  e.from = from;
  e.to = to;
  if (e.follower != -1) --m_Leaders;
  e.follower = -1;
  // On a display whose factors are both 1 the flag is dropped for good.
  e.aspect = aspect && (m_VerticalAspect != 1.0f || m_HorizontalAspect != 1.0f);
  e.owner = owner;
  // The handle kinds keep BaseEdge's empty hooks: only an owner of another class can have some.
  const bool hooked = owner && typeid(*owner) != typeid(EdgeFixed) && typeid(*owner) != typeid(EdgeFixedOffset) &&
                      typeid(*owner) != typeid(EdgeRelativeOffset) && typeid(*owner) != typeid(BaseEdge);
  // The flag is kept per slot so that DropOwner can lower m_HookedOwners without looking at the
  // owner's type again. While that count is 0, both update methods skip their walk over the table.
  m_OwnerHooked[slot] = hooked ? 1 : 0;
  if (hooked) ++m_HookedOwners;
  e.debugColour = g_DebugColourOverride ? g_DebugColour : colour;
  // Each role counts separately, even when one edge fills two of them: an edge with the same base
  // and "from" adds two references to it. ReleaseEdge gives them back role by role, so the two
  // must stay matched.
  for (int32_t ref : {base, from, to})
    if (ref >= 0) ++m_Table[ref].refCount;
  e.position = Compute(e, AspectOf(axis));
  ++m_LiveCount;
  // One past the highest slot in use, which bounds the hook loops; free slots may still lie below
  // it.
  m_SlotsInUse = std::max(m_SlotsInUse, static_cast<uint32_t>(slot) + 1);
  e.refCount += 2;  // the owner's and the returned id's
  return slot;
}

// The shared checks of every creation, in order: the service and a free slot (a full table is
// logged with the edge's name, since its users would then bind nothing), then a name of 1..32
// characters unused by a live edge.
static bool HasRoom(const char* name) {
  if (!g_ScreenEdgeManager) return false;
  if (ScreenEdgeManager::FindFreeSlot() >= 0) return true;
  ZelLogPrint(kZelLogUnit, kZelLogWarning, "ScreenEdgeManager: no room for edge \"%s\" (%u edges)\n",
              name ? name : "", ScreenEdgeManager::GetEdgeCapacity());
  return false;
}

static bool NameIsFree(const char* name) {
  if (!g_ScreenEdgeManager || !name || !*name || std::strlen(name) > ScreenEdge::kMaxName) return false;
  return ScreenEdgeManager::FindEdge(name) < 0;
}

int32_t ScreenEdgeManager::CreateFixedEdge(const char* name, uint32_t axis, bool aspect, BaseEdge* owner,
                                           float value, float multiplier) {
  if (!HasRoom(name) || !NameIsFree(name) || !IsAxis(axis)) return -1;
  return g_ScreenEdgeManager->NewEdge(name, kEdgeKind_Fixed, axis, aspect, owner, value, multiplier, -1, -1, -1,
                                      kFixedColour);
}

int32_t ScreenEdgeManager::CreateFixedOffsetEdge(const char* name, int32_t base, uint32_t axis, bool aspect,
                                                 BaseEdge* owner, float value, float multiplier) {
  if (!HasRoom(name) || !NameIsFree(name)) return -1;
  const ScreenEdge* b = GetEdge(base);
  if (!b || b->axis != axis || !IsAxis(axis)) return -1;
  return g_ScreenEdgeManager->NewEdge(name, kEdgeKind_FixedOffset, axis, aspect, owner, value, multiplier, base, -1,
                                      -1, kFixedOffsetColour);
}

int32_t ScreenEdgeManager::CreateRelativeEdge(const char* name, int32_t base, int32_t from, int32_t to, uint32_t axis,
                                              float fraction, float multiplier, bool aspect, BaseEdge* owner) {
  if (!HasRoom(name) || !NameIsFree(name)) return -1;
  // The base carries the edge's own axis; what it measures ("from" and "to") may lie on the
  // other one, so a horizontal guide can be placed by a vertical distance.
  const ScreenEdge* f = GetEdge(from);
  const ScreenEdge* b = GetEdge(base);
  // A base is required here, as GetEdge gives null for -1. Only "to" may be left out, and then the
  // distance measured is that of "from" to the origin.
  if (!f || !b || b->axis != axis) return -1;
  if (to != -1) {
    const ScreenEdge* t = GetEdge(to);
    if (!t || t->axis != f->axis) return -1;
  }
  if (!IsAxis(axis)) return -1;
  return g_ScreenEdgeManager->NewEdge(name, kEdgeKind_Relative, axis, aspect, owner, fraction, multiplier, base, from,
                                      to, kRelativeColour);
}

int32_t ScreenEdgeManager::CreateLengthEdge(const char* name, int32_t from, int32_t to, bool aspect, BaseEdge* owner,
                                            float fraction, float multiplier) {
  if (!HasRoom(name) || !NameIsFree(name)) return -1;
  const ScreenEdge* f = from != -1 ? GetEdge(from) : nullptr;
  const ScreenEdge* t = to != -1 ? GetEdge(to) : nullptr;
  if ((from != -1 && !f) || (to != -1 && !t) || (f && t && f->axis != t->axis)) return -1;
  // The result is a length, not a place on the display: with no base it is just the scaled
  // distance. It is filed under the horizontal axis even when it measures vertical edges, so it
  // can serve as "from" or "to" of an edge on either axis, but not as the base of a vertical one.
  return g_ScreenEdgeManager->NewEdge(name, kEdgeKind_Relative, kEdgeAxis_Horizontal, aspect, owner, fraction,
                                      multiplier, -1, from, to, kLengthColour);
}

int32_t ScreenEdgeManager::FindEdge(const char* name) {
  const ScreenEdgeManager* self = g_ScreenEdgeManager;
  if (!self || !name || !*name) return -1;
  const auto found = self->m_ByName.find(std::string_view(name));
  return found == self->m_ByName.end() ? -1 : found->second;
}

void ScreenEdgeManager::AddRefEdge(int32_t id) {
  if (ScreenEdge* e = ValidEdge(id)) ++e->refCount;
}

// ZEL_OK means that no such edge exists any more, which includes an id that was never valid;
// ZEL_E_FAIL means that one reference was given up but others keep the edge alive.
ZelResult ScreenEdgeManager::ReleaseEdge(int32_t id) {
  ScreenEdge* e = ValidEdge(id);
  if (!e) return ZEL_OK;
  if (e->refCount >= 2) {
    --e->refCount;
    return ZEL_E_FAIL;
  }
  // Freed: its references go, which may free the edges it was defined on in turn.
  if (e->kind == kEdgeKind_Relative) {
    if (e->base != -1) ReleaseEdge(e->base);
    if (e->from != -1) ReleaseEdge(e->from);
    if (e->to != -1) ReleaseEdge(e->to);
  } else if (e->kind == kEdgeKind_FixedOffset && e->base != -1) {
    ReleaseEdge(e->base);
  }
  ScreenEdgeManager* self = g_ScreenEdgeManager;
  e->state = kEdgeState_Free;
  e->refCount = 0;
  // The name must leave the map together with the edge. Otherwise FindEdge would return a free
  // slot, and NameIsFree would refuse the name to a new edge.
  const auto named = self->m_ByName.find(std::string_view(e->name));
  if (named != self->m_ByName.end()) self->m_ByName.erase(named);
  self->m_FreeFrom = std::min(self->m_FreeFrom, static_cast<uint32_t>(id));
  // The owner is forgotten with the slot, so no later update can call into a handle through it.
  self->DropOwner(*e);
  --self->m_LiveCount;
  if (e->follower != -1) --self->m_Leaders;
  e->follower = -1;
  // The leaders it followed have no follower from now on; while no edge has a follower, there
  // is none to look for.
  for (uint32_t i = 0; i < self->m_SlotsInUse && self->m_Leaders > 0; ++i)
    if (self->m_Table[i].follower == id) {
      // Follower links hold no reference, so nothing else would clear them: a link left in place
      // would pass the leader's multiplier to whichever edge takes this slot next.
      self->m_Table[i].follower = -1;
      --self->m_Leaders;
    }
  // Trailing free slots are trimmed off. With slots 0 to 4 in use up to now and slot 3 already
  // free, freeing slot 4 brings the bound from 5 down to 3.
  while (self->m_SlotsInUse > 0 && self->m_Table[self->m_SlotsInUse - 1].state == kEdgeState_Free)
    --self->m_SlotsInUse;
  return ZEL_OK;
}

float ScreenEdgeManager::GetEdgePosition(int32_t id) {
  const ScreenEdge* e = GetEdge(id);
  return e ? e->position : 0.0f;
}
const char* ScreenEdgeManager::GetEdgeName(int32_t id) {
  const ScreenEdge* e = GetEdge(id);
  return e ? e->name : "UNKNOWN";
}
uint32_t ScreenEdgeManager::GetEdgeKind(int32_t id) {
  const ScreenEdge* e = GetEdge(id);
  return e ? e->kind : 0;
}
uint32_t ScreenEdgeManager::GetEdgeAxis(int32_t id) {
  const ScreenEdge* e = GetEdge(id);
  return e ? e->axis : 0;
}
bool ScreenEdgeManager::HasEdgeMoved(int32_t id) {
  const ScreenEdge* e = GetEdge(id);
  // Dirty covers the time from a setter to the next pass, and Moved the time from that pass to the
  // following one. A user that asks once between two passes therefore sees each move.
  return e && (e->state == kEdgeState_Dirty || e->state == kEdgeState_Moved);
}
float ScreenEdgeManager::GetEdgeMultiplier(int32_t id) {
  const ScreenEdge* e = GetEdge(id);
  return e ? e->multiplier : 1.0f;
}
uint32_t ScreenEdgeManager::GetEdgeRefCount(int32_t id) {
  const ScreenEdge* e = GetEdge(id);
  return e ? e->refCount : 0;
}

ZelResult ScreenEdgeManager::SetEdgeValue(int32_t id, float value) {
  ScreenEdge* e = ValidEdge(id);
  if (!e) return ZEL_E_FAIL;
  // Setting the same value again leaves the state alone, so repeated calls with unchanged numbers
  // cost no recomputation and report no movement.
  if (e->value == value) return ZEL_OK;
  e->value = value;
  // The aspect factor of a fixed edge comes with the next pass.
  if (e->kind == kEdgeKind_Fixed) e->position = value * e->multiplier;
  // Only this edge is marked. Edges built on it keep their old positions until the next
  // UpdateEdges, and so does this one unless it is fixed.
  e->state = kEdgeState_Dirty;
  g_ScreenEdgeManager->m_Dirty = true;
  return ZEL_OK;
}

ZelResult ScreenEdgeManager::SetMultiplierOn(int32_t id, float multiplier, uint32_t hops) {
  ScreenEdge* e = Valid(id);
  if (!e) return ZEL_E_FAIL;
  // Down the chain of followers; links that would close it are refused, and the count of hops
  // bounds it all the same.
  while (e && hops++ <= m_Capacity) {
    // An edge that already has the multiplier is not marked dirty, but the walk goes on past it,
    // as edges further down the chain may still differ.
    if (e->multiplier != multiplier) {
      e->multiplier = multiplier;
      if (e->kind == kEdgeKind_Fixed) e->position = e->value * multiplier;
      e->state = kEdgeState_Dirty;
      m_Dirty = true;
    }
    e = Valid(e->follower);
  }
  return ZEL_OK;
}

ZelResult ScreenEdgeManager::SetEdgeMultiplier(int32_t id, float multiplier) {
  return g_ScreenEdgeManager ? g_ScreenEdgeManager->SetMultiplierOn(id, multiplier, 0) : ZEL_E_FAIL;
}

ZelResult ScreenEdgeManager::LinkEdgeMultiplier(int32_t follower, int32_t leader) {
  ScreenEdge* lead = ValidEdge(leader);
  ScreenEdge* follow = ValidEdge(follower);
  // A leader has room for one follower only; several edges share a multiplier by being linked in a
  // chain, each following the one before.
  if (!lead || !follow || lead->follower != -1) return ZEL_E_FAIL;
  // The follower's own chain must not lead back to the leader: propagation would never end.
  const ScreenEdge* e = follow;
  // The walk starts at the follower itself, which also refuses an edge that would follow itself.
  // With A leading B and B leading C, making A follow C is refused because the walk from A arrives
  // at C.
  for (uint32_t hops = 0; e && hops <= g_ScreenEdgeManager->m_Capacity; ++hops) {
    if (e == lead) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning,
                  "ScreenEdgeManager: \"%s\" cannot follow \"%s\": the followers would go round in a circle\n",
                  follow->name, lead->name);
      return ZEL_E_FAIL;
    }
    e = GetEdge(e->follower);
  }
  lead->follower = follower;
  ++g_ScreenEdgeManager->m_Leaders;
  // The follower takes over the leader's multiplier at once, and so does its own chain behind it.
  // Later changes reach them only when they are set on the leader or on an edge above it.
  return SetEdgeMultiplier(follower, lead->multiplier);
}

// Takes the id of the leader, not of the follower. The former follower keeps the multiplier it had
// last.
ZelResult ScreenEdgeManager::UnlinkEdgeMultiplier(int32_t id) {
  ScreenEdge* e = ValidEdge(id);
  if (!e || e->follower == -1) return ZEL_E_FAIL;
  e->follower = -1;
  --g_ScreenEdgeManager->m_Leaders;
  return ZEL_OK;
}

void ScreenEdgeManager::SetEdgeDebugColour(int32_t id, uint32_t rgba) {
  if (ScreenEdge* e = ValidEdge(id)) e->debugColour = rgba;
}

void ScreenEdgeManager::SetDebugColourOverride(bool enable, uint32_t rgba) {
  g_DebugColourOverride = enable;
  g_DebugColour = rgba;
}

void ScreenEdgeManager::DropOwner(ScreenEdge& e) {
  e.owner = nullptr;
  // The flag is cleared along with the count, so dropping the owner of one edge twice lowers
  // m_HookedOwners only once.
  if (e.index < m_OwnerHooked.size() && m_OwnerHooked[e.index]) {
    m_OwnerHooked[e.index] = 0;
    --m_HookedOwners;
  }
}

ZelResult ScreenEdgeManager::DetachEdgeOwner(int32_t id, const BaseEdge* handle) {
  ScreenEdge* e = ValidEdge(id);
  if (!e || !handle || e->owner != handle) return ZEL_E_FAIL;
  // The owner goes before the reference does. Other references may keep the edge in the table, and
  // the hook loops would then go on calling a handle that has let go. After the release, the slot
  // may already be free.
  g_ScreenEdgeManager->DropOwner(*e);
  ReleaseEdge(id);
  return ZEL_OK;
}

float ScreenEdgeManager::FindEdgePosition(const char* name, bool* found) {
  const int32_t edge = FindEdge(name);
  if (found) *found = edge >= 0;
  return GetEdgePosition(edge);
}

// ---- The update pass --------------------------------------------------------------------------

void ScreenEdgeManager::Recompute(uint32_t slot) {
  if (slot >= m_Capacity) return;
  ScreenEdge& e = m_Table[slot];
  // An edge already handled in this pass is Settled or Moved and returns here. Each one is thus
  // computed once, however many edges refer to it and whichever is reached first.
  if (e.state != kEdgeState_Dirty && e.state != kEdgeState_Pending) return;
  float x;
  if (e.kind == kEdgeKind_Relative) {
    // The references are brought up to date first. Slots are reused, so a base can stand later in
    // the table than an edge built on it, and plain table order would mix old and new positions.
    for (int32_t ref : {e.base, e.from, e.to})
      if (ref >= 0) Recompute(static_cast<uint32_t>(ref));
    x = std::fabs(Position(e.to) - Position(e.from)) * e.value * e.multiplier;
    if (e.aspect) {
      // The factor belongs to the axis of the distance measured, not to the edge's own axis, since
      // those can differ. The base position is added afterwards and stays unscaled.
      const int32_t measured = e.from != -1 ? e.from : e.to;
      x *= measured != -1 ? AspectOf(m_Table[measured].axis) : m_VerticalAspect;
    }
    if (e.base != -1) x += Position(e.base);
  } else if (e.kind == kEdgeKind_FixedOffset) {
    if (e.base >= 0) Recompute(static_cast<uint32_t>(e.base));
    x = e.value * e.multiplier * (e.aspect ? AspectOf(e.axis) : 1.0f) + Position(e.base);
  } else {
    return;  // fixed edges are done by the first sweep
  }
  // The comparison is exact: an edge that comes out at the same position is Settled, so its users
  // are not told of a move that did not happen.
  if (x == e.position) {
    e.state = kEdgeState_Settled;
  } else {
    e.position = x;
    e.state = kEdgeState_Moved;
    m_Dirty = true;
  }
}

void ScreenEdgeManager::UpdateEdges(bool force) {
  ScreenEdgeManager* self = g_ScreenEdgeManager;
  if (!self) return;
  // This comes before the dirty flag is read, because refreshing may set edge values. A display
  // change then reaches the dependent edges in this same call.
  if (HasDisplaySizeChanged()) self->RefreshDisplayMetrics();
  const bool dirty = force || self->m_Dirty;
  const uint32_t live = self->m_LiveCount;
  ScreenEdge* table = self->m_Table;
  if (dirty) {
    // During the pass the flag changes its meaning to "something has moved". It is cleared here,
    // raised by either sweep, turned into m_Settled at the end and then cleared again.
    self->m_Dirty = false;
    uint32_t seen = 0;
    for (uint32_t i = 0; i < self->m_Capacity && seen < live; ++i) {
      ScreenEdge& e = table[i];
      if (e.state == kEdgeState_Free) continue;
      ++seen;
      if (e.kind != kEdgeKind_Fixed) {
        // The table does not record which edges depend on which, so one dirty edge makes all those
        // that are not fixed candidates, and Recompute sorts out which have really moved.
        e.state = kEdgeState_Pending;
      } else if (e.state == kEdgeState_Dirty) {
        // Fixed edges are finished in this first sweep, so that the second one finds their final
        // positions when it follows references.
        e.position = e.value * e.multiplier * (e.aspect ? self->AspectOf(e.axis) : 1.0f);
        e.state = kEdgeState_Moved;
        self->m_Dirty = true;
      } else {
        e.state = kEdgeState_Settled;
      }
    }
    seen = 0;
    for (uint32_t i = 0; i < self->m_Capacity && seen < live; ++i) {
      if (table[i].state == kEdgeState_Free) continue;
      ++seen;
      self->Recompute(i);
    }
    if (self->m_Dirty) self->m_Settled = false;
    self->m_Dirty = false;
  } else if (!self->m_Settled) {
    // Runs once after a pass that moved something. When TOP is given a new value, the next update
    // makes it and CENTER_Y Moved, the one after settles them here, and further updates do nothing
    // until something changes.
    uint32_t seen = 0;
    for (uint32_t i = 0; i < self->m_Capacity && seen < live; ++i) {
      if (table[i].state == kEdgeState_Free) continue;
      ++seen;
      table[i].state = kEdgeState_Settled;
    }
    self->m_Settled = true;
  }
}

#if VUNKS_DEVELOPER
void ScreenEdgeManager::DrawEdges() const {
  if (m_LiveCount == 0) return;
  const float hh = GetHalfDisplayHeight();
  const float hw = GetHalfDisplayWidth();
  for (uint32_t i = 0; i < m_Capacity; ++i) {
    const ScreenEdge& e = m_Table[i];
    // The top byte of the colour works as a switch only: 0 keeps the edge out of the view, and
    // other values are not passed on to the line.
    if (e.state == kEdgeState_Free || (e.debugColour >> 24) == 0) continue;
    const uint8_t red = static_cast<uint8_t>(e.debugColour);
    uint8_t r = red, g = static_cast<uint8_t>(e.debugColour >> 8), b = static_cast<uint8_t>(e.debugColour >> 16);
    if (e.state == kEdgeState_Moved) {
      r = g = b = 192;
    } else if (e.state == kEdgeState_Dirty) {
      // A dirty edge is drawn in a dark tone derived from its red part alone: a red of 246 gives
      // 123, 61, 61.
      r = static_cast<uint8_t>(red / 2);
      g = b = static_cast<uint8_t>(red / 4);
    }
    // The axis says which coordinate the position is. A horizontal edge holds an x and appears as
    // an upright line; a vertical one holds a y and appears as a level line.
    if (e.axis == kEdgeAxis_Horizontal)
      DrawDebugLine(90, e.position, hh, 0.0f, e.position, -hh, 0.0f, r, g, b, 0);
    else
      DrawDebugLine(90, -hw, e.position, 0.0f, hw, e.position, 0.0f, r, g, b, 0);
  }
}
#endif

// ---- The standard edges -----------------------------------------------------------------------

void ScreenEdgeManageriPhone::CreateStandardEdges() {
  // The order of creation matters from here on: an edge can refer only to edges that exist
  // already, and creation fails for an id that names none. The numbers below assume a display of
  // 960 by 640, which puts the outer edges at 319, -319, -479 and 479.
  const float hh = GetHalfDisplayHeight();
  const float hw = GetHalfDisplayWidth();
  const EdgeId none;
  // Every returned id is released at once: the handles keep their own references.
  m_Top.Create("TOP", kEdgeAxis_Vertical, false, hh - 1.0f, 1.0f);
  m_Bottom.Create("BOTTOM", kEdgeAxis_Vertical, false, 1.0f - hh, 1.0f);
  m_Left.Create("LEFT", kEdgeAxis_Horizontal, false, 1.0f - hw, 1.0f);
  m_Right.Create("RIGHT", kEdgeAxis_Horizontal, false, hw - 1.0f, 1.0f);
  const EdgeId top(m_Top), bottom(m_Bottom), left(m_Left), right(m_Right);
  // Half the distance is added to the left edge: -479 + 958 * 0.5 = 0.
  m_CenterX.CreateBetween("CENTER_X", left, left, right, 0.5f, 1.0f, kEdgeAxis_Horizontal, false);
  m_CenterY.CreateBetween("CENTER_Y", bottom, top, bottom, 0.5f, 1.0f, kEdgeAxis_Vertical, false);
  m_GfxPadding.CreateLength("GFX_PADDING", top, bottom, false, 0.03f, 1.0f);
  m_TopOff.Create("TOP_OFF", top, kEdgeAxis_Vertical, false, 5.0f, 1.0f);
  // The outward offset of 5 puts the edge just off the display: -319 - 5 = -324, where the display
  // ends at -320.
  m_BottomOff.Create("BOTTOM_OFF", bottom, kEdgeAxis_Vertical, false, -5.0f, 1.0f);
  m_LeftOff.Create("LEFT_OFF", left, kEdgeAxis_Horizontal, false, -5.0f, 1.0f);
  m_RightOff.Create("RIGHT_OFF", right, kEdgeAxis_Horizontal, false, 5.0f, 1.0f);
  m_MarginWidth.CreateLength("MarginWidth", top, bottom, false, 0.025f, 1.0f);
  // Both margins are taken from the display's height, 638 * 0.025 = 15.95, so they are equally
  // wide on either axis whatever the display's shape.
  m_MarginHeight.CreateLength("MarginHeight", top, bottom, false, 0.025f, 1.0f);
  const EdgeId margin(m_MarginHeight);
  // With "none" as the far end, the distance is the margin's own length, and the fraction of 1
  // adds it whole: -319 + 15.95 = -303.05. The guide above then stands 638 * 0.125 = 79.75 higher,
  // at -223.3.
  m_BottomButtonGuideBottom.CreateBetween("BottomButtonGuideBottom", bottom, margin, none, 1.0f, 1.0f,
                                          kEdgeAxis_Vertical, false);
  m_BottomButtonGuideTop.CreateBetween("BottomButtonGuideTop", EdgeId(m_BottomButtonGuideBottom), top, bottom, 0.125f,
                                       1.0f, kEdgeAxis_Vertical, false);
  // The negative fraction goes down from the top edge: 319 - 15.95 = 303.05.
  m_TopButtonGuideTop.CreateBetween("TopButtonGuideTop", top, margin, none, -1.0f, 1.0f, kEdgeAxis_Vertical, false);
  m_TopButtonGuideBottom.CreateBetween("TopButtonGuideBottom", EdgeId(m_TopButtonGuideTop), top, bottom, -0.125f,
                                       1.0f, kEdgeAxis_Vertical, false);
  m_LeftButtonGuideLeft.CreateBetween("LeftButtonGuideLeft", left, margin, none, 1.0f, 1.0f, kEdgeAxis_Horizontal,
                                      false);
  // The width of the side guides is measured between top and bottom, so it equals the 79.75 height
  // of the other guides and the space between a pair keeps its proportions on any display.
  m_LeftButtonGuideRight.CreateBetween("LeftButtonGuideRight", EdgeId(m_LeftButtonGuideLeft), top, bottom, 0.125f,
                                       1.0f, kEdgeAxis_Horizontal, false);
  m_RightButtonGuideRight.CreateBetween("RightButtonGuideRight", right, margin, none, -1.0f, 1.0f,
                                        kEdgeAxis_Horizontal, false);
  m_RightButtonGuideLeft.CreateBetween("RightButtonGuideLeft", EdgeId(m_RightButtonGuideRight), top, bottom, -0.125f,
                                       1.0f, kEdgeAxis_Horizontal, false);
  // Starts two margins back from the right side of the left guide: -383.3 - 2 * 15.95 = -415.2.
  // Its right side follows 79.75 further on, at -335.45.
  m_NetButtonGuideLeft.CreateBetween("NetButtonGuideLeft", EdgeId(m_LeftButtonGuideRight), margin, none, -2.0f, 1.0f,
                                     kEdgeAxis_Horizontal, false);
  m_NetButtonGuideRight.CreateBetween("NetButtonGuideRight", EdgeId(m_NetButtonGuideLeft), top, bottom, 0.125f, 1.0f,
                                      kEdgeAxis_Horizontal, false);
  const struct {
    EdgeRelativeOffset* handle;
    const char* name;
    float fraction;
  } fonts[] = {
      {&m_XMinuteFont, "XMinuteFont", 0.016f}, {&m_MinuteFont, "MinuteFont", 0.024f},
      {&m_TinyFont, "TinyFont", 0.032f},       {&m_XSmallFont, "XSmallFont", 0.0368f},
      {&m_SSmallFont, "SSmallFont", 0.0432f},  {&m_SmallFont, "SmallFont", 0.064f},
      {&m_MediumFont, "MediumFont", 0.096f},   {&m_LargeFont, "LargeFont", 0.128f},
      {&m_XLargeFont, "XLargeFont", 0.16f},
  };
  // Font sizes are lengths, read through their position like any other edge: TinyFont is 638 *
  // 0.032, about 20.4. Being tied to top and bottom, they follow a change of the display's height
  // without further code.
  for (const auto& f : fonts) f.handle->CreateLength(f.name, top, bottom, false, f.fraction, 1.0f);
  // Out of the debug view: the parking edges and every font size but one.
  for (const EdgeFixedOffset* off : {&m_TopOff, &m_BottomOff, &m_LeftOff, &m_RightOff})
    SetEdgeDebugColour(off->GetId(), EdgeColour(244, 140, 17, 0));
  for (const auto& f : fonts)
    if (f.handle != &m_SSmallFont) SetEdgeDebugColour(f.handle->GetId(), EdgeColour(0, 0, 0, 0));
}

void ScreenEdgeManageriPhone::RefreshDisplayMetrics() {
  // The base class updates the aspect factors only and marks no edge, so the changed values set
  // below are what starts a recomputation.
  ScreenEdgeManager::RefreshDisplayMetrics();
  const float hh = GetHalfDisplayHeight();
  const float hw = GetHalfDisplayWidth();
  // These repeat the values given at creation and must stay equal to them. On the first call, from
  // InitEdgeTable, no edge exists yet and SetEdgeValue refuses all four; later on, the other
  // standard edges follow from these through their references.
  SetEdgeValue(m_Top.GetId(), hh - 1.0f);
  SetEdgeValue(m_Bottom.GetId(), 1.0f - hh);
  SetEdgeValue(m_Left.GetId(), 1.0f - hw);
  SetEdgeValue(m_Right.GetId(), hw - 1.0f);
}

void RegisterScreenEdgeClasses() {
  ZelRegisterClass(ScreenEdgeManager::StaticClass());
  ZelRegisterClass(ScreenEdgeManageriPhone::StaticClass());
}
