// The graphical resource manager's scene bins, their culling and sorting, the rendered range
// and the per-frame update of registered instances.
#include <algorithm>

#include "XBase/ZelTime.h"
#include "XS/XBinSelector.h"
#include "XS/XCullSortAction.h"
#include "XS/XInteriorNode.h"
#include "XS/XSFieldRecords.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XResourceInstance.h"
#include "Xrm/XrmContainers.h"

namespace {
// The 91 scene selectors, process-wide: one reference each while a manager exists.
XBinSelector* g_SceneBins[XGraphicalResourceManager::kMaxScenes] = {};
// The clock at the previous update, taken at the first one.
uint32_t g_LastClock = 0;
// Tells the first update from a clock that really reads 0, so that the first delta is 0 and not
// the whole time since the clock began.
bool g_ClockTaken = false;

bool IsScene(uint8_t scene) { return scene < XGraphicalResourceManager::kMaxScenes; }

// Removes the first place of instance in list (the last element fills it); false when absent.
bool RemoveFrom(std::vector<IXResourceInstance*>& list, IXResourceInstance* instance) {
  auto it = std::find(list.begin(), list.end(), instance);
  if (it == list.end()) return false;
  *it = list.back();
  // The order of the list is not kept: taking A out of {A, B, C} leaves {C, B}.
  list.pop_back();
  return true;
}
}  // namespace

// Can run again: the selector a scene already has is released before the new one takes its place,
// and culling goes back to 1 even where no selector could be made.
void XGraphicalResourceManager::CreateSceneBins() {
  for (uint32_t s = 0; s < kMaxScenes; ++s) {
    m_Culling[s] = 1;
    ZelPtr<XInteriorNode> node = XrmMake<XInteriorNode>();
    ZelPtr<XBinSelector> selector = XrmMake<XBinSelector>();
    if (g_SceneBins[s]) g_SceneBins[s]->Release();
    g_SceneBins[s] = selector.Get();
    if (!selector) continue;
    // The table's own reference; the one held by the local pointer goes at the end of this pass of
    // the loop.
    selector->AddRef();
    if (node) {
      XString name;
      name.Format("Scene Bin %d", static_cast<int>(s));
      node->SetName(name);
    }
    selector->SetChain(node);
    // Each scene owns a pair of neighbouring bins: scene 0 has 0 and 1, scene 90 has 180 and 181,
    // so the highest number still fits a byte.
    selector->SetOpaqueBin(static_cast<uint8_t>(2 * s));
    selector->SetTransparentBin(static_cast<uint8_t>(2 * s + 1));
  }
}

// The entries are set to null as well, so look-ups made afterwards answer null or an error and a
// second call releases nothing.
void XGraphicalResourceManager::ReleaseSceneBins() {
  for (XBinSelector*& selector : g_SceneBins) {
    if (selector) selector->Release();
    selector = nullptr;
  }
}

XBinSelector* XGraphicalResourceManager::GetSceneBin(const uint8_t& scene) {
  return IsScene(scene) ? g_SceneBins[scene] : nullptr;
}

XInteriorNode* XGraphicalResourceManager::GetSceneBinNode(uint8_t scene) {
  if (!GetCurrent() || !IsScene(scene) || !g_SceneBins[scene]) return nullptr;
  XBinSelector* selector = g_SceneBins[scene];
  return selector->m_Children.GetCount() > 0 ? XSCast<XInteriorNode>(selector->m_Children[0]) : nullptr;
}

// The bin numbers are taken as given and no sort mode changes. A later SetSceneSorted puts the
// scene back on its own pair of bins.
ZelResult XGraphicalResourceManager::SetSceneBins(uint8_t scene, uint8_t opaque, uint8_t transparent) {
  if (!IsScene(scene) || !g_SceneBins[scene]) return ZEL_E_INVALIDARG;
  g_SceneBins[scene]->SetOpaqueBin(opaque);
  g_SceneBins[scene]->SetTransparentBin(transparent);
  return ZEL_OK;
}

// Either pointer may be null when that bin is not wanted; on an error neither is written.
ZelResult XGraphicalResourceManager::GetSceneBins(uint8_t scene, uint8_t* opaque, uint8_t* transparent) {
  if (!IsScene(scene) || !g_SceneBins[scene]) return ZEL_E_INVALIDARG;
  if (opaque) *opaque = g_SceneBins[scene]->GetOpaqueBin();
  if (transparent) *transparent = g_SceneBins[scene]->GetTransparentBin();
  return ZEL_OK;
}

ZelResult XGraphicalResourceManager::SetSceneCulling(uint8_t scene, uint8_t value) {
  if (!IsScene(scene)) return ZEL_E_INVALIDARG;
  m_Culling[scene] = value;
  return ZEL_OK;
}

uint8_t XGraphicalResourceManager::GetSceneCulling(uint8_t scene) { return IsScene(scene) ? m_Culling[scene] : 0; }

// Sorted, scene 3 draws opaque shapes through bin 6 by key and transparent ones through bin 7 from
// back to front. Unsorted, both kinds share bin 6 and sorting is off for both bins.
ZelResult XGraphicalResourceManager::SetSceneSorted(uint8_t scene, bool sorted) {
  if (!IsScene(scene) || !g_SceneBins[scene]) return ZEL_E_INVALIDARG;
  if (!m_CullSort) return ZEL_E_FAIL;  // valid once initialised
  const uint8_t opaque = static_cast<uint8_t>(2 * scene);
  const uint8_t transparent = static_cast<uint8_t>(opaque + 1);
  g_SceneBins[scene]->SetOpaqueBin(opaque);
  g_SceneBins[scene]->SetTransparentBin(sorted ? transparent : opaque);
  m_CullSort->SetBinSortMode(opaque, sorted ? XCullSortAction::kSortByKey : XCullSortAction::kSortNone);
  return m_CullSort->SetBinSortMode(transparent, sorted ? XCullSortAction::kSortBackToFront : XCullSortAction::kSortNone);
}

bool XGraphicalResourceManager::IsSceneSorted(uint8_t scene) {
  // Before the cull/sort action is handed over, the scenes are as built: sorted.
  if (!m_CullSort || !IsScene(scene)) return true;
  // The opaque bin answers for the scene, because SetSceneSorted switches both bins of the pair
  // together.
  return m_CullSort->GetBinSortMode(2u * scene) != XCullSortAction::kSortNone;
}

// Both ends are checked before either is stored, so a refused call leaves the old range in place.
ZelResult XGraphicalResourceManager::SetRenderedRange(uint8_t first, uint8_t last) {
  if (first >= kMaxScenes || last >= kMaxScenes) return ZEL_E_FAIL;
  m_FirstScene = first;
  m_LastScene = last;
  return ZEL_OK;
}

// ---- The frame update -----------------------------------------------------------------------

ZelResult XGraphicalResourceManager::RegisterForUpdate(IXResourceInstance* instance) {
  if (!instance) return ZEL_E_POINTER;
  // The list is chosen once, from the realtime flag and the defer state at this moment. The lists
  // hold plain pointers without a reference, so an instance has to be unregistered before it is
  // destroyed.
  if (instance->GetRealtime())
    m_Realtime.push_back(instance);
  else if (GetDeferUpdates())
    m_Deferred.push_back(instance);
  else
    m_Normal.push_back(instance);
  return ZEL_OK;
}

ZelResult XGraphicalResourceManager::UnregisterForUpdate(IXResourceInstance* instance) {
  if (!instance) return ZEL_E_POINTER;
  // Removal fills the gap with the last element, which would make a running walk skip that
  // element, so it waits for the end of Update. ZEL_OK here does not mean that the instance was
  // registered.
  if (IsUpdating()) {
    m_PendingRemovals.push_back(instance);
    return ZEL_OK;
  }
  // The search stops at the first list that has the instance, so one call undoes one registration.
  if (RemoveFrom(m_Normal, instance) || RemoveFrom(m_Deferred, instance) || RemoveFrom(m_Realtime, instance))
    return ZEL_OK;
  return ZEL_E_FAIL;
}

// Moves no instance itself: after switching off, the deferred ones join the normal list at the
// next Update.
ZelResult XGraphicalResourceManager::SetDeferUpdates(bool on) {
  if (on == GetDeferUpdates()) return ZEL_S_FALSE;
  m_State = on ? static_cast<uint8_t>(m_State | kStateDeferUpdates) : static_cast<uint8_t>(m_State & ~kStateDeferUpdates);
  return ZEL_OK;
}

uint32_t XGraphicalResourceManager::GetUpdateListCount() const {
  return static_cast<uint32_t>(m_Normal.size() + m_Deferred.size() + m_Realtime.size());
}

ZelResult XGraphicalResourceManager::Update(float seconds) {
  if (!IsInitialized()) return ZEL_OK;
  // Set before the deferred unloads run, so that an unregistration made by them is queued too.
  m_State |= kStateUpdating;
  ProcessDeferredUnloads();
  const uint32_t now = ZelGetTimeMs();
  if (!g_ClockTaken) {
    g_LastClock = now;
    g_ClockTaken = true;
  }
  // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 gives 32 ms.
  const uint32_t delta = now - g_LastClock;
  g_LastClock = now;
  // Walked by position: an instance may register others (appended) while it updates.
  const float realtime = static_cast<float>(std::min<uint32_t>(delta, 100)) / 1000.0f;
  // Realtime instances follow the clock, not the caller's seconds, and run while updates are
  // deferred. The cap limits a step after a long pause: 2500 ms counts as 0.1 s, 16 ms as 0.016 s.
  for (size_t i = 0; i < m_Realtime.size(); ++i) (void)m_Realtime[i]->Update(realtime);
  if (!GetDeferUpdates()) {
    // Merged before the walk, so instances that were deferred get their update in this same frame
    // and stay in the normal list from then on.
    m_Normal.insert(m_Normal.end(), m_Deferred.begin(), m_Deferred.end());
    m_Deferred.clear();
    for (size_t i = 0; i < m_Normal.size(); ++i) (void)m_Normal[i]->Update(seconds);
  } else {
    // While deferring, the normal list stands still and the instances in the deferred list are
    // updated.
    for (size_t i = 0; i < m_Deferred.size(); ++i) (void)m_Deferred[i]->Update(seconds);
  }
  // Cleared before the queue is worked off; otherwise UnregisterForUpdate would put each removal
  // back in the queue.
  m_State &= static_cast<uint8_t>(~kStateUpdating);
  std::vector<IXResourceInstance*> removals;
  removals.swap(m_PendingRemovals);
  for (IXResourceInstance* instance : removals) UnregisterForUpdate(instance);
  return ZEL_OK;
}
