/*
 * Keeps two independent registries, of cameras and of proxies, each indexed by a caller's key plus
 * a node address and holding the matrix path to that node. The typed public methods forward to
 * shared helpers that take the map to work on. World transforms are not kept up to date: each
 * request updates the path's matrices, multiplies them and stores the product in the entry.
 */
#include "XS/XScene.h"

#include <iterator>

#include "XBase/Zelmo.h"
#include "XCtr/IXAction.h"
#include "XS/XMatrix.h"
#include "XS/XProxy.h"
#include "XS/XSUnit.h"
#include "XS/XSceneCamera.h"

ZEL_CLASS_RECORD(XScene, "XScene", CLSID_XScene, &g_XSUnit, 0);
ZelClass XScene::s_Class(&s_XScene_Record, nullptr, &ZelFactory<XScene>, kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XScene)
ZEL_INTERFACE_ENTRY(IXScene)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
uint64_t Identity(const XNode* node) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(node)); }
}  // namespace

// If creation fails the scene still works: the action stays null and Transform uses the matrices
// as they stand.
XScene::XScene() {
  IXAction* action = nullptr;
  if (ZelCreateInstance(CLSID_XUpdateAction, IID_IXAction, reinterpret_cast<void**>(&action)) >= 0)
    m_UpdateAction.Attach(action);
}

XScene::~XScene() = default;

// A null path is accepted when count is 0. Adding the same node and key again replaces the path
// and resets the stored transform.
ZelResult XScene::Add(ProxyMap& map, XNode* node, uint64_t key, XMatrix* const* path, uint32_t count) {
  if (!node || (count && !path)) return ZEL_E_POINTER;
  ProxyData data;
  data.path.reserve(count);
  for (uint32_t i = 0; i < count; ++i) data.path.emplace_back(path[i]);
  data.transform = {};
  map[ProxyEntry{key, Identity(node)}] = std::move(data);
  return ZEL_OK;
}

ZelResult XScene::Remove(ProxyMap& map, XNode* node, uint64_t key) {
  // With a node, a missing pair is a failure; with a null node, finding nothing still succeeds.
  // For the highest key, key + 1 would wrap to 0, so the range ends at end() instead.
  if (node) return map.erase(ProxyEntry{key, Identity(node)}) ? ZEL_OK : ZEL_E_FAIL;
  // Every node of the key: the entries of one key are consecutive in the map's order.
  map.erase(map.lower_bound(ProxyEntry{key, 0}), key == UINT64_MAX ? map.end() : map.lower_bound(ProxyEntry{key + 1, 0}));
  return ZEL_OK;
}

// The index follows map order, not the order of adding, and shifts when entries come or go.
ZelResult XScene::At(ProxyMap& map, uint32_t index, XNode** node, uint64_t* key) {
  if (node) *node = nullptr;
  if (key) *key = 0;
  if (index >= map.size()) return ZEL_E_FAIL;
  auto it = std::next(map.begin(), index);
  if (node) *node = reinterpret_cast<XNode*>(static_cast<uintptr_t>(it->first.node));
  if (key) *key = it->first.key;
  return ZEL_OK;
}

// The result points into the entry, so the next request for the same pair overwrites it, and
// removing the entry ends it.
ZelResult XScene::Transform(ProxyMap& map, XNode* node, uint64_t key, XMatrix43** out) {
  if (out) *out = nullptr;
  auto it = map.find(ProxyEntry{key, Identity(node)});
  if (it == map.end()) return ZEL_E_FAIL;
  XMatrix43 product = XMatrix43::Identity;
  bool first = true;
  for (const ZelPtr<XMatrix>& m : it->second.path) {
    if (!m) continue;
    // Matrices computed from their parameters (transforms) are made current first.
    if (m_UpdateAction) (void)m_UpdateAction->Apply(m.Get(), nullptr, nullptr);
    // For a path {A, B} the product starts as A and becomes B times A. An empty or all-null path
    // gives the identity.
    if (first)
      product = *m->GetMatrix();
    else
      product.Multiply(*m->GetMatrix(), product);  // the inner matrix applies first
    first = false;
  }
  it->second.transform = product;
  if (out) *out = &it->second.transform;
  return ZEL_OK;
}

ZelResult XScene::AddCamera(XSceneCamera* node, uint64_t key, XMatrix* const* path, uint32_t count) {
  return Add(m_Cameras, node, key, path, count);
}
ZelResult XScene::RemoveCamera(XSceneCamera* node, uint64_t key) { return Remove(m_Cameras, node, key); }
uint32_t XScene::GetCameraCount() { return static_cast<uint32_t>(m_Cameras.size()); }
ZelResult XScene::GetCameraAt(uint32_t index, XSceneCamera** node, uint64_t* key) {
  // A separate XNode pointer is needed because the address was stored as an XNode; the cast back
  // down also keeps null as null.
  XNode* found = nullptr;
  const ZelResult r = At(m_Cameras, index, &found, key);
  if (node) *node = static_cast<XSceneCamera*>(found);
  return r;
}
ZelResult XScene::GetCameraTransform(XSceneCamera* node, uint64_t key, XMatrix43** out) {
  return Transform(m_Cameras, node, key, out);
}

ZelResult XScene::AddProxy(XProxy* node, uint64_t key, XMatrix* const* path, uint32_t count) {
  return Add(m_Proxies, node, key, path, count);
}
ZelResult XScene::RemoveProxy(XProxy* node, uint64_t key) { return Remove(m_Proxies, node, key); }
uint32_t XScene::GetProxyCount() { return static_cast<uint32_t>(m_Proxies.size()); }
ZelResult XScene::GetProxyAt(uint32_t index, XProxy** node, uint64_t* key) {
  XNode* found = nullptr;
  const ZelResult r = At(m_Proxies, index, &found, key);
  if (node) *node = static_cast<XProxy*>(found);
  return r;
}
ZelResult XScene::GetProxyTransform(XProxy* node, uint64_t key, XMatrix43** out) {
  return Transform(m_Proxies, node, key, out);
}

ZelResult XScene::Clear() {
  m_Cameras.clear();
  m_Proxies.clear();
  return ZEL_OK;
}
