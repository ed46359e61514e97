/*
 * Walks scene graphs and turns the shapes it meets into one flat display list. PreApply sets up
 * the view and the projection, then the handlers named in MethodsRecord carry matrix, bins and
 * plane mask down the graph, and OnShape files each shape through AddShape. GetResult sorts the
 * bins and writes them out, with a projection or matrix entry in front of the shapes that need a
 * new one. Runs add to the same bins until Reset, which has to come before the next frame because
 * it takes back the pooled entries.
 */
#include "XS/XCullSortAction.h"

#include <sigc++/connection.h>
#include <sigc++/functors/ptr_fun.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>

#include "XCtr/XContainerEvents.h"
#include "XS/XActionHandlers.h"
#include "XS/XBinModifier.h"
#include "XS/XBinSelector.h"
#include "XS/XBone.h"
#include "XS/XCamera.h"
#include "XS/XCore.h"
#include "XS/XDetailSwitch.h"
#include "XS/XDisplayList.h"
#include "XS/XGroup.h"
#include "XS/XMatrix.h"
#include "XS/XSUnit.h"
#include "XS/XShape.h"
#include "XS/XSkin.h"
#include "XS/XUnfilteredDisplayList.h"
#include "XS/XViewPlaneAlignTransform.h"

ZEL_CLASS_RECORD(XCullSortAction, "XCullSortAction", CLSID_XCullSortAction, &g_XSUnit, 0);
XActionClass XCullSortAction::s_Class(&s_XCullSortAction_Record, XAction::StaticClass(),
                                      &ZelFactory<XCullSortAction>);

ZEL_BEGIN_INTERFACE_MAP(XCullSortAction)
ZEL_INTERFACE_ENTRY(IXCullSortAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
// Head of a list linked through m_NextLive: the constructor pushes, the destructor unlinks and
// StampAll walks it.
XCullSortAction* g_LiveActions = nullptr;
// One receiver for every cull/sort action: pooled entries are on no class list, so when the
// container classes are numbered again nothing else gives them their class's new index.
sigc::connection g_ClassAddedConnection;
sigc::connection g_RenumberedConnection;

constexpr uint32_t kInitialBinReserve = 64;
constexpr uint32_t kAddedBinReserve = 16;
constexpr uint32_t kAllPlanes = 0x3F;

XCullSortAction* Cull(XActionBase* action) { return static_cast<XCullSortAction*>(action); }

// A new result container of the kind asked for, held.
ZelPtr<XContainer> NewResult(bool unfiltered) {
  ZelClass* cls = unfiltered ? XUnfilteredDisplayList::StaticClass() : XDisplayList::StaticClass();
  return ZelPtr<XContainer>(static_cast<XContainer*>(static_cast<IXSerializable*>(cls->CreateInstance())));
}

// The argument becomes an XContainer pointer before it turns into void, so each slot of the list
// holds the XContainer address whatever the derived class's layout.
void* Entry(XContainer* object) { return static_cast<void*>(object); }
}  // namespace

XCullSortAction::XCullSortAction() {
  // The connections are shared by all actions, so just the first constructor subscribes; without
  // the test StampAll, which already visits each live action, would run once per action for each
  // event.
  if (!g_ClassAddedConnection.connected())
    g_ClassAddedConnection =
        GetContainerEvents()->classInitialized.connect(sigc::ptr_fun(+[](uint32_t) { XCullSortAction::StampAll(); }));
  if (!g_RenumberedConnection.connected())
    g_RenumberedConnection = GetContainerEvents()->indicesChanged.connect(sigc::ptr_fun(&XCullSortAction::StampAll));
  m_NextLive = g_LiveActions;
  g_LiveActions = this;

  m_DisplayList = NewResult(false);
  m_Bins.resize(3);
  // Bin 1 sorts by key, but OnShape sets each key to 0, so its shapes come out in traversal order.
  const uint32_t modes[3] = {kSortFrontToBack, kSortByKey, kSortBackToFront};
  for (uint32_t i = 0; i < 3; ++i) {
    m_Bins[i].mode = modes[i];
    m_Bins[i].entries.reserve(kInitialBinReserve);
  }
  // Kept at the length of m_Bins, since GetResult indexes all three with one bin number.
  m_BinPrefixes.resize(3);
  m_BinSuffixes.resize(3);
  // The pools start with one chunk each.
  (void)m_MatrixPool.Next();
  (void)m_ProjectionPool.Next();
  m_MatrixPool.Rewind();
  m_ProjectionPool.Rewind();
}

XCullSortAction::~XCullSortAction() {
  // Walks the links rather than the nodes, so the head and a node in the middle are unlinked by
  // the same assignment.
  for (XCullSortAction** p = &g_LiveActions; *p; p = &(*p)->m_NextLive)
    if (*p == this) {
      *p = m_NextLive;
      break;
    }
}

void XCullSortAction::StampAll() {
  for (XCullSortAction* a = g_LiveActions; a; a = a->m_NextLive) {
    a->m_MatrixPool.Stamp();
    a->m_ProjectionPool.Stamp();
  }
}

// ---- Runs ----------------------------------------------------------------------------------

ZelResult XCullSortAction::PreApply(XContainer*) {
  m_SuppressBinChanges = 0;
  m_SkeletonsEnabled = true;
  // Without a camera the identity stands in, and world coordinates count as view coordinates.
  m_CurrentMatrix = m_Camera ? m_Camera->GetViewMatrix() : &XMatrix4::Identity;
  // Any nonzero value means that culling is on for the subtree; 0 makes OnGroup skip the bounds
  // test.
  m_ActivePlaneMask = m_CullEnabled ? 0xFFFFFFFFu : 0;
  // The two generations start unequal on purpose: the first shape of the run must get a matrix
  // entry of its own, not share the last one of an earlier run.
  m_MatrixGeneration = 0;
  m_EmittedGeneration = 0xFFFFFFFFu;
  m_LastMatrixEntry = nullptr;
  // Scenes with byte-identical projections share one entry.
  const XMatrix4* projection = m_Camera ? m_Camera->GetProjectionMatrix() : &XMatrix4::Identity;
  // Bytes are compared, not values, so two matrices that differ just in 0.0 against -0.0 get an
  // entry each.
  for (uint32_t i = 0; i < m_ProjectionEntries.size(); ++i) {
    if (std::memcmp(m_ProjectionEntries[i]->GetMatrix(), projection, sizeof(XMatrix4)) == 0) {
      m_CurrentProjection = i;
      return ZEL_OK;
    }
  }
  XProjectionMatrixEntry* entry = m_ProjectionPool.Next();
  entry->SetMatrix(projection);
  m_ProjectionEntries.push_back(entry);
  m_CurrentProjection = static_cast<uint32_t>(m_ProjectionEntries.size() - 1);
  return ZEL_OK;
}

ZelResult XCullSortAction::PostApply(XContainer*) {
  // Sorting and list building wait for GetResult, so several scenes can be run first and end up in
  // one list.
  m_HasNewResults = true;
  return ZEL_OK;
}

ZelResult XCullSortAction::Reset() {
  // Matrices, projections and bins go together: a shape entry lives in the arena and refers to the
  // other two by index, so none may outlive the rest.
  m_MatrixPool.Rewind();
  m_ProjectionPool.Rewind();
  m_Arena.Reset();
  m_MatrixEntries.clear();
  m_ProjectionEntries.clear();
  for (ShapeBin& bin : m_Bins) bin.entries.clear();
  m_LastMatrixEntry = nullptr;
  m_HasNewResults = false;
  m_CurrentSortKey = 0;
  // The last list points at entries just rewound and at shapes that may be gone: a frame in
  // which no scene runs must not hand it out again.
  if (!m_Unfiltered) (void)static_cast<XDisplayList*>(m_DisplayList.Get())->m_Children.Edit(0);
  return ZEL_OK;
}

void XCullSortAction::AddShape(uint32_t bin, XShape* shape) {
  // A bin number beyond the configured bins takes no shapes, like a disabled one.
  if (bin >= m_Bins.size()) return;
  ShapeBin& target = m_Bins[bin];
  if (target.mode == kSortDisabled) return;
  // All planes or none: which bits of the active mask are set makes no difference here.
  const uint16_t mask = m_ActivePlaneMask ? kAllPlanes : 0;
  // OnMatrix raises the generation on entry and on exit. Two shapes under one matrix node both see
  // generation 1: the first adds an entry and records 1, the second finds 1 and shares it. A shape
  // after the node sees 2 and gets a new entry. The shared entry's mask is the union of what its
  // shapes ask for.
  if (m_MatrixGeneration == m_EmittedGeneration) {
    // Still under the matrix of the last entry: the shape shares it.
    if (m_LastMatrixEntry)
      m_LastMatrixEntry->SetFrustumIntersectionMask(
          static_cast<uint16_t>(m_LastMatrixEntry->GetFrustumIntersectionMask() | mask));
  } else {
    XMatrixEntry* entry = m_MatrixPool.Next();
    entry->SetMatrix(m_CurrentMatrix);
    entry->SetFrustumIntersectionMask(mask);
    m_MatrixEntries.push_back(entry);
    m_LastMatrixEntry = entry;
    m_EmittedGeneration = m_MatrixGeneration;
  }
  // Stays 0 in bins that do not sort by depth.
  float depth = 0.0f;
  if (target.mode == kSortBackToFront || target.mode == kSortFrontToBack) {
    // The depth is the z of the bounding sphere's centre after the current matrix, and farther
    // means smaller: under the identity a centre at (0, 0, -10) gives -10, one at (0, 0, -2) gives
    // -2.
    const XBoundSphere& c = *shape->GetBounds();
    const XMatrix4& m = *m_CurrentMatrix;
    depth = c.x * m.m13 + c.y * m.m23 + c.z * m.m33 + m.m43;
    // A NaN would break the ordering the sort relies on: such a shape counts as the farthest.
    if (std::isnan(depth)) depth = -FLT_MAX;
  }
  // The matrix index is that of the last entry, whether it was just added or is shared, and the
  // order is the number of shapes already in the bin. The memory comes back as a whole in Reset;
  // no entry is freed singly.
  auto* e = new (m_Arena.Allocate(sizeof(ShapeEntry))) ShapeEntry{
      shape, m_CurrentSortKey, depth, static_cast<uint32_t>(m_MatrixEntries.size() - 1), m_CurrentProjection,
      static_cast<uint32_t>(target.entries.size())};
  target.entries.push_back(e);
}

// ---- Results -------------------------------------------------------------------------------

void XCullSortAction::SortBins() {
  // Shapes of one key or one depth (the front end's, all in one plane) keep the order they were
  // met in, which is the order a window's parts are drawn over one another: ties go by that order
  // (an in-place sort, so that a frame allocates nothing once the bins have grown).
  const auto byKey = [](const ShapeEntry* a, const ShapeEntry* b) {
    // No two entries of a bin have the same order number, so the outcome is fully fixed although
    // std::sort is not stable.
    return a->key != b->key ? a->key < b->key : a->order < b->order;
  };
  const auto backToFront = [](const ShapeEntry* a, const ShapeEntry* b) {
    // Ascending depth: -10 goes before -2, so the farther shape is drawn first.
    return a->depth != b->depth ? a->depth < b->depth : a->order < b->order;
  };
  const auto frontToBack = [](const ShapeEntry* a, const ShapeEntry* b) {
    // Descending depth, nearest first, but ties still go by ascending order.
    return a->depth != b->depth ? a->depth > b->depth : a->order < b->order;
  };
  for (ShapeBin& bin : m_Bins) {
    auto& v = bin.entries;
    switch (bin.mode) {
      case kSortByKey:
        std::sort(v.begin(), v.end(), byKey);
        break;
      case kSortBackToFront:
        std::sort(v.begin(), v.end(), backToFront);
        break;
      case kSortFrontToBack:
        std::sort(v.begin(), v.end(), frontToBack);
        break;
      default:  // traversal order; a disabled bin holds nothing
        break;
    }
  }
}

XContainer* XCullSortAction::GetResult() {
  // With nothing run since the last call, the list already built is handed out again without
  // sorting.
  if (!m_HasNewResults) return m_DisplayList.Get();
  SortBins();
  if (m_Unfiltered) return nullptr;  // nothing in this system fills the unfiltered form

  auto* list = static_cast<XDisplayList*>(m_DisplayList.Get());
  uint64_t room = 0;
  // An upper bound, as the list is written without further checks: a shape takes at most three
  // slots (projection, matrix, itself) and a bin at most two more. Bins of 5 and 1 shapes reserve
  // 22 + 6 = 28 slots and fill at most 17 + 5 = 22.
  for (const ShapeBin& bin : m_Bins) room += 4 * uint64_t{bin.entries.size()} + 2;
  void** out = list->m_Children.Edit(static_cast<uint32_t>(room));
  uint32_t n = 0;
  // No index has this value, so the first shape writes both its projection and its matrix. Both
  // variables live outside the bin loop: a new bin goes on with the state the previous one left.
  uint32_t lastProjection = 0xFFFFFFFFu;
  uint32_t lastMatrix = 0xFFFFFFFFu;
  for (uint32_t b = 0; b < m_Bins.size(); ++b) {
    if (XContainer* prefix = m_BinPrefixes[b].Get()) out[n++] = Entry(prefix);
    for (const ShapeEntry* e : m_Bins[b].entries) {
      // Entries are written just on a change. Shapes A, B, C with matrices 0, 0, 1 under one
      // projection give projection, matrix 0, A, B, matrix 1, C.
      if (e->projectionIndex != lastProjection) {
        lastProjection = e->projectionIndex;
        out[n++] = Entry(m_ProjectionEntries[lastProjection]);
      }
      if (e->matrixIndex != lastMatrix) {
        lastMatrix = e->matrixIndex;
        out[n++] = Entry(m_MatrixEntries[lastMatrix]);
      }
      out[n++] = Entry(e->shape);
    }
    if (XContainer* suffix = m_BinSuffixes[b].Get()) out[n++] = Entry(suffix);
  }
  (void)list->m_Children.Edit(n);  // the array keeps its capacity for the next frame
  m_HasNewResults = false;
  return list;
}

ZelResult XCullSortAction::SetResultCapacity(uint32_t count) {
  if (m_Unfiltered) return ZEL_OK;
  auto* list = static_cast<XDisplayList*>(m_DisplayList.Get());
  const uint32_t current = list->m_Children.GetCount();
  // Two slots per shape, a matrix and the shape itself. The sum is done in 64 bits because a count
  // of 0x80000000 would double to 0 in 32; the cap then makes the cast back fit. Growing to the
  // wanted size and returning to the current count leaves the contents' length as it was and keeps
  // the room.
  const uint64_t wanted = 2 * uint64_t{count};
  if (wanted > current) {
    (void)list->m_Children.Edit(static_cast<uint32_t>(std::min<uint64_t>(wanted, 0x3FFFFFFFu)));
    (void)list->m_Children.Edit(current);
  }
  return ZEL_OK;
}

ZelResult XCullSortAction::SetUnfilteredResult(bool on) {
  // Asking for the form already in use keeps the current container; a real change drops this
  // action's reference on it and starts an empty one.
  if (on != m_Unfiltered) {
    m_Unfiltered = on;
    m_DisplayList = NewResult(on);
  }
  return ZEL_OK;
}

// ---- Settings ------------------------------------------------------------------------------

ZelResult XCullSortAction::SetCamera(IXCamera* camera) {
  // Read in PreApply, so a new camera counts from the next run; null is allowed there.
  m_Camera = camera;
  return ZEL_OK;
}

ZelResult XCullSortAction::SetBinCount(uint32_t count) {
  // Shrinking discards the modes, shapes, prefixes and suffixes of the bins cut off, and AddShape
  // then ignores shapes sent to those numbers.
  const size_t old = m_Bins.size();
  m_Bins.resize(count);
  for (size_t i = old; i < count; ++i) m_Bins[i].entries.reserve(kAddedBinReserve);
  m_BinPrefixes.resize(count);
  m_BinSuffixes.resize(count);
  return ZEL_OK;
}

ZelResult XCullSortAction::SetBinSortMode(uint32_t bin, uint32_t mode) {
  // kSortDisabled is the highest mode accepted. Set modes before a run: AddShape works out depths
  // just for bins in a depth mode at that moment, so a bin switched to one later would sort on
  // depths of 0.
  if (bin >= m_Bins.size() || mode > kSortDisabled) return ZEL_E_INVALIDARG;
  m_Bins[bin].mode = mode;
  return ZEL_OK;
}

uint32_t XCullSortAction::GetBinSortMode(uint32_t bin) {
  // An unknown bin reads as disabled, so a caller that must tell the two apart has to check the
  // range as well, as OnBinSelector does.
  return bin < m_Bins.size() ? m_Bins[bin].mode : kSortDisabled;
}

ZelResult XCullSortAction::SetDefaultBin(uint32_t which, uint8_t bin) {
  if (which == 0)
    m_CurrentBins.opaque = bin;
  else if (which == 1)
    m_CurrentBins.transparent = bin;
  else
    return ZEL_E_INVALIDARG;
  return ZEL_OK;
}

uint8_t XCullSortAction::GetDefaultBin(uint32_t which) {
  return which == 0 ? m_CurrentBins.opaque : m_CurrentBins.transparent;
}

ZelResult XCullSortAction::SetCullEnabled(bool on) {
  // PreApply turns this into the plane mask, so a change during a run waits for the next one.
  m_CullEnabled = on;
  return ZEL_OK;
}

ZelResult XCullSortAction::SetTime(float seconds) {
  m_Time = seconds;
  return ZEL_OK;
}

// A prefix is written even when its bin has no shapes. Null removes it, as GetResult skips empty
// slots.
ZelResult XCullSortAction::SetBinPrefix(uint32_t bin, XContainer* prefix) {
  if (bin >= m_BinPrefixes.size()) return ZEL_E_INVALIDARG;
  m_BinPrefixes[bin] = prefix;
  return ZEL_OK;
}

ZelResult XCullSortAction::SetBinSuffix(uint32_t bin, XContainer* suffix) {
  if (bin >= m_BinSuffixes.size()) return ZEL_E_INVALIDARG;
  m_BinSuffixes[bin] = suffix;
  return ZEL_OK;
}

// Each group passes: the result is 2 whatever the sphere, and OnGroup leaves a group out just on
// 0. Clearing the mask spares the groups below a test of their own.
int32_t XCullSortAction::TestBounds(const XBoundSphere*, uint32_t) {
  m_ActivePlaneMask = 0;
  return 2;
}

// ---- Handlers ------------------------------------------------------------------------------

ZelResult XCullSortAction::OnInteriorNode(XActionBase* action, XContainer* object) {
  return XActionHandlers::VisitChildren(action, static_cast<XInteriorNode*>(object));
}

ZelResult XCullSortAction::OnGroup(XActionBase* action, XContainer* object) {
  XCullSortAction* self = Cull(action);
  auto* group = static_cast<XGroup*>(object);
  const uint32_t flags = group->GetFlagWord();
  // Cuts off the whole subtree, so bones and skeletons below a hidden group are not refreshed
  // either.
  if (flags & kHiddenFlag) return ZEL_OK;
  if (self->m_ActivePlaneMask && self->TestBounds(group->GetBounds(), self->m_ActivePlaneMask) == 0) return ZEL_OK;
  // Saved after the test, which may have narrowed the mask for the subtree.
  const uint32_t mask = self->m_ActivePlaneMask;
  const bool skeletons = self->m_SkeletonsEnabled;
  // Holds for the whole subtree: a group further down can switch skeletons off but not on again.
  if (flags & kNoSkeletonsFlag) self->m_SkeletonsEnabled = false;
  ZelResult r;
  // A core decides how the children are visited. Its handler receives the core alone, so the group
  // is set on the action first, right before the dispatch; OnMatrix reaches the children through
  // VisitGroupChildren.
  if (XCore* core = group->GetCore()) {
    action->SetCurrentGroup(group);
    r = XActionHandlers::Dispatch(action, core);
  } else {
    r = XActionHandlers::VisitChildren(action, group);
  }
  self->m_ActivePlaneMask = mask;
  self->m_SkeletonsEnabled = skeletons;
  return r;
}

ZelResult XCullSortAction::OnMatrix(XActionBase* action, XContainer* object) {
  XCullSortAction* self = Cull(action);
  auto* node = static_cast<XMatrix*>(object);
  XMatrix4 w;
  // The node's own matrix comes first and the inherited one second: a shift by (1, 0, 0) under a
  // view shift of (0, 0, -10) puts the node's origin at (1, 0, -10).
  w.MultiplyAffine(*node->GetMatrix(), *self->m_CurrentMatrix);
  // An exact class test: a class derived from XViewPlaneAlignTransform would be treated as a plain
  // matrix.
  if (node->GetClass() == XViewPlaneAlignTransform::StaticClass()) {
    // Faces the view plane unrotated where the full product puts it.
    const XVector3& s = *static_cast<XViewPlaneAlignTransform*>(node)->GetScale();
    // Rotation and inherited scale are overwritten, while the translation row of the product
    // stays: scale (2, 2, 2) at (5, 0, -10) gives a diagonal of 2, still at (5, 0, -10).
    w.m11 = s.x, w.m12 = 0.0f, w.m13 = 0.0f;
    w.m21 = 0.0f, w.m22 = s.y, w.m23 = 0.0f;
    w.m31 = 0.0f, w.m32 = 0.0f, w.m33 = s.z;
  }
  const XMatrix4* previous = self->m_CurrentMatrix;
  // Points at a local, so it is valid just for the visit below and has to be put back before this
  // function returns, also when the visit fails.
  self->m_CurrentMatrix = &w;
  ++self->m_MatrixGeneration;
  const ZelResult r = XActionHandlers::VisitGroupChildren(action);
  self->m_CurrentMatrix = previous;
  // Raised again although the old matrix is back, or a shape after this node would share the entry
  // of the last shape inside it.
  ++self->m_MatrixGeneration;
  return r;
}

// The bone's own pose is not passed down: its children see the same matrix.
ZelResult XCullSortAction::OnBone(XActionBase* action, XContainer* object) {
  auto* bone = static_cast<XBone*>(object);
  XMatrix4 t;
  // The result includes the view matrix when a camera is set, so it holds for this run's camera
  // and has to be worked out anew in the next.
  t.Multiply(*bone->GetPoseMatrix(), *Cull(action)->m_CurrentMatrix);
  bone->SetTransform(&t);
  return OnInteriorNode(action, bone);
}

ZelResult XCullSortAction::OnShape(XActionBase* action, XContainer* object) {
  XCullSortAction* self = Cull(action);
  auto* shape = static_cast<XShape*>(object);
  uint32_t bin;
  // Bits 1 and 2 of the flags choose the bin: 0x2 gives 1, the transparent bin; 0x6 gives 3, bin
  // 0; 0x0 and 0x4 give 0 and 2, the opaque bin.
  switch ((shape->GetFlags() >> 1) & 3u) {
    case 1:  // translucent
      bin = self->m_CurrentBins.transparent;
      break;
    case 3:
      bin = 0;
      break;
    default:  // opaque and cut-out
      bin = self->m_CurrentBins.opaque;
      break;
  }
  // SortKey is not consulted: every entry's key is 0.
  self->m_CurrentSortKey = 0;
  self->AddShape(bin, shape);
  return ZEL_OK;
}

ZelResult XCullSortAction::OnBinSelector(XActionBase* action, XContainer* object) {
  XCullSortAction* self = Cull(action);
  // Below a disabled bin a selector is just a group: it neither changes the bins nor touches the
  // stack.
  if (self->m_SuppressBinChanges) return OnGroup(action, object);
  auto* selector = static_cast<XBinSelector*>(object);
  self->m_BinStack.push_back(self->m_CurrentBins);
  self->m_CurrentBins = {selector->GetOpaqueBin(), selector->GetTransparentBin()};
  // Below a bin that takes no shapes nothing may move shapes out of it.
  const bool disabled = self->GetBinSortMode(self->m_CurrentBins.opaque) == kSortDisabled &&
                        self->m_CurrentBins.opaque < self->m_Bins.size();
  // Just the opaque bin counts. A bin number beyond the configured ones does not suppress, so a
  // selector further down can still bring shapes back into a real bin. A counter rather than a
  // flag, lowered again after the subtree.
  if (disabled) ++self->m_SuppressBinChanges;
  const ZelResult r = OnGroup(action, object);
  if (disabled) --self->m_SuppressBinChanges;
  self->m_CurrentBins = self->m_BinStack.back();
  self->m_BinStack.pop_back();
  return r;
}

ZelResult XCullSortAction::OnBinModifier(XActionBase* action, XContainer* object) {
  XCullSortAction* self = Cull(action);
  if (self->m_SuppressBinChanges) return OnGroup(action, object);
  auto* modifier = static_cast<XBinModifier*>(object);
  self->m_BinStack.push_back(self->m_CurrentBins);
  // 8-bit arithmetic that wraps.
  self->m_CurrentBins.opaque = static_cast<uint8_t>(self->m_CurrentBins.opaque + modifier->GetOpaqueModifier());
  // For example bin 255 with a modifier of 2 gives 257, stored as 1. A sum at or beyond the bin
  // count makes AddShape drop the shapes.
  self->m_CurrentBins.transparent =
      static_cast<uint8_t>(self->m_CurrentBins.transparent + modifier->GetTransparentModifier());
  // Unlike a selector, a modifier that lands on a disabled bin suppresses nothing, so nodes below
  // it may move shapes to another bin.
  const ZelResult r = OnGroup(action, object);
  self->m_CurrentBins = self->m_BinStack.back();
  self->m_BinStack.pop_back();
  return r;
}

// The skeleton is walked with culling off, so that every bone is refreshed even off screen.
ZelResult XCullSortAction::OnSkin(XActionBase* action, XContainer* object) {
  XCullSortAction* self = Cull(action);
  auto* skin = static_cast<XSkin*>(object);
  // A failure inside the skeleton is ignored and the skin's own children are visited all the same.
  if (XNode* skeleton = skin->GetSkeleton(); skeleton && self->m_SkeletonsEnabled) {
    const uint32_t mask = self->m_ActivePlaneMask;
    // With mask 0 OnGroup makes no bounds test, yet it still leaves out hidden groups. The old
    // mask has to be back before the skin's children are visited.
    self->m_ActivePlaneMask = 0;
    (void)XActionHandlers::Dispatch(action, skeleton);
    self->m_ActivePlaneMask = mask;
  }
  return OnInteriorNode(action, skin);
}

ZelResult XCullSortAction::OnDetailSwitch(XActionBase* action, XContainer* object) {
  // The level is chosen with the accumulated matrix, view included, not with the switch's own
  // placement alone.
  return XDetailSwitch::SelectLevel(action, static_cast<XDetailSwitch*>(object), Cull(action)->m_CurrentMatrix);
}

XComponentData* XCullSortAction::MethodsRecord() {
  // Pairs class ids with handlers, closed by a row of nulls. XViewPlaneAlignTransform has no row
  // of its own: OnMatrix tells it apart.
  static const XActionBindingRecordEntry kEntries[] = {
      {&CLSID_XCore, &XActionHandlers::OnCore, 1, 0},
      {&CLSID_XChildSelector, &XActionHandlers::OnChildSelector, 1, 0},
      {&CLSID_XSwitch, &XActionHandlers::OnSwitch, 1, 0},
      {&CLSID_XDetail, &XActionHandlers::OnDetail, 1, 0},
      {&CLSID_XNode, &XActionDefaultHandler, 1, 0},
      {&CLSID_XGeometry, &XActionDefaultHandler, 1, 0},
      {&CLSID_XPlatformSelector, &XActionHandlers::OnPlatformSelector, 1, 0},
      {&CLSID_XDetailSwitch, &OnDetailSwitch, 1, 0},
      {&CLSID_XMatrix, &OnMatrix, 1, 0},
      {&CLSID_XInteriorNode, &OnInteriorNode, 1, 0},
      {&CLSID_XGroup, &OnGroup, 1, 0},
      {&CLSID_XShape, &OnShape, 1, 0},
      {&CLSID_XBone, &OnBone, 1, 0},
      {&CLSID_XBinSelector, &OnBinSelector, 1, 0},
      {&CLSID_XBinModifier, &OnBinModifier, 1, 0},
      {&CLSID_XSkin, &OnSkin, 1, 0},
      {nullptr, nullptr, 0, 0}};
  static XComponentData record = XS_METHODS_RECORD("XCullSortAction_Methods", CLSID_XCullSortAction, kEntries);
  return &record;
}
