// The scene object: for every scene camera and every proxy node found in the scene bins it
// keeps the chain of matrix nodes above the node, and gives the node's world transform on
// request. The gather-scene action fills it; the render manager empties and refills it.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "XBase/ZelObject.h"
#include "XBase/ZelPtr.h"
#include "XMath/XMatrix43.h"
#include "XS/XSIds.h"

class IXAction;
class XMatrix;
class XNode;
class XProxy;
class XSceneCamera;

class IXScene : public IXTypedObject {
 public:
  // Stores (node, key) with a held copy of the path (the matrix nodes from the graph root down
  // to the node), replacing an entry of the same node and key; the transform starts at zero.
  virtual ZelResult AddCamera(XSceneCamera* node, uint64_t key, XMatrix* const* path, uint32_t count) = 0;
  // With a node: removes that entry (0x80000008 when there is none). Without: every entry of
  // the key.
  virtual ZelResult RemoveCamera(XSceneCamera* node, uint64_t key) = 0;
  virtual uint32_t GetCameraCount() = 0;
  // The index-th entry in (key, node) order; past the end 0x80000008 with none and key 0.
  virtual ZelResult GetCameraAt(uint32_t index, XSceneCamera** node, uint64_t* key) = 0;
  // The product of the path's matrices, outermost last, each matrix brought up to date by the
  // scene's update action first; the identity for an empty path. Stored in the entry, which
  // out then points at. 0x80000008 and null for an unknown entry.
  virtual ZelResult GetCameraTransform(XSceneCamera* node, uint64_t key, XMatrix43** out) = 0;
  // The same five for proxies.
  virtual ZelResult AddProxy(XProxy* node, uint64_t key, XMatrix* const* path, uint32_t count) = 0;
  virtual ZelResult RemoveProxy(XProxy* node, uint64_t key) = 0;
  virtual uint32_t GetProxyCount() = 0;
  virtual ZelResult GetProxyAt(uint32_t index, XProxy** node, uint64_t* key) = 0;
  virtual ZelResult GetProxyTransform(XProxy* node, uint64_t key, XMatrix43** out) = 0;
  // Empties both maps.
  virtual ZelResult Clear() = 0;
};

class XScene : public ZelObject<IXScene, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XScene)
  ZEL_DECLARE_CLASS(XScene, ZelClass)

 public:
  // Creates the scene's own update action.
  XScene();
  ~XScene() override;

  ZelResult AddCamera(XSceneCamera* node, uint64_t key, XMatrix* const* path, uint32_t count) override;
  ZelResult RemoveCamera(XSceneCamera* node, uint64_t key) override;
  uint32_t GetCameraCount() override;
  ZelResult GetCameraAt(uint32_t index, XSceneCamera** node, uint64_t* key) override;
  ZelResult GetCameraTransform(XSceneCamera* node, uint64_t key, XMatrix43** out) override;
  ZelResult AddProxy(XProxy* node, uint64_t key, XMatrix* const* path, uint32_t count) override;
  ZelResult RemoveProxy(XProxy* node, uint64_t key) override;
  uint32_t GetProxyCount() override;
  ZelResult GetProxyAt(uint32_t index, XProxy** node, uint64_t* key) override;
  ZelResult GetProxyTransform(XProxy* node, uint64_t key, XMatrix43** out) override;
  ZelResult Clear() override;

  // An entry of either map: ordered by key, then by node identity, both as unsigned 64-bit
  // values.
  struct ProxyEntry {
    uint64_t key;
    uint64_t node;  // the node's address; the node is not held
    bool operator<(const ProxyEntry& o) const { return key != o.key ? key < o.key : node < o.node; }
  };
  struct ProxyData {
    std::vector<ZelPtr<XMatrix>> path;  // from the graph root down
    XMatrix43 transform;                // the world transform as last computed
  };
  using ProxyMap = std::map<ProxyEntry, ProxyData>;

 private:
  static ZelResult Add(ProxyMap& map, XNode* node, uint64_t key, XMatrix* const* path, uint32_t count);
  static ZelResult Remove(ProxyMap& map, XNode* node, uint64_t key);
  static ZelResult At(ProxyMap& map, uint32_t index, XNode** node, uint64_t* key);
  ZelResult Transform(ProxyMap& map, XNode* node, uint64_t key, XMatrix43** out);

  ProxyMap m_Cameras;
  ProxyMap m_Proxies;
  ZelPtr<IXAction> m_UpdateAction;
};
