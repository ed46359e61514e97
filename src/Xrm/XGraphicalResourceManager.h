// The store of graphical resources (bitmaps, meshes, sprite sets, particle sets, texts,
// nulls), a singleton service reached through the render manager: bundles, the names their
// string tables know, the 91 scene bins, the custom-resource creators and the pool of custom
// instances. Headless stand-in: it keeps the capacity of each resource kind and records what
// it is given (bundles loaded and unloaded, scene names and flags, creators, the rendered
// range); its descriptors are the ones added to it, since no bundle is read yet.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "Xrm/XMeshInstance.h"

class XResourceInstance;

// A named resource a bundle provides: a sprite set with its texture size, a mesh with its
// clips and locators, or a font.
struct XResourceDescriptor {
  XString name;
  uint32_t kind = 0;  // the resource kinds 0-6 of the capacities
  uint32_t textureWidth = 0;
  uint32_t textureHeight = 0;
  float shadowX = 0;  // fonts: the shadow offset
  float shadowY = 0;
  std::vector<XMeshClip> clips;  // meshes
  std::vector<XMeshLocator> locators;
};

// A custom-resource creator: gets the descriptor or instance being made; 0 on success.
using XResourceCreatorFn = ZelResult (*)(void* target);

class XGraphicalResourceManager : public ZelObject<IXTypedObject, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XGraphicalResourceManager)
  ZEL_DECLARE_CLASS(XGraphicalResourceManager, ZelSingletonClass)

 public:
  static constexpr uint32_t kResourceKinds = 7;
  static constexpr uint32_t kMeshKind = 1;
  static constexpr uint32_t kCustomKind = 2;
  static constexpr uint32_t kSpriteSetKind = 3;
  static constexpr uint32_t kTextKind = 5;
  static constexpr int32_t kSceneCount = 91;
  enum CreatorKind : uint8_t { kConverter, kDescriptorCreator, kInstanceCreator };
  struct BundleEvent {
    XString name;
    bool load;    // false: unload
    bool found;   // the bundle file exists
  };

  // Each of "GRM.MaxBitmaps" … "GRM.MaxNulls" found sets the capacity of kinds 0-6.
  XGraphicalResourceManager();
  ~XGraphicalResourceManager() override;
  uint32_t GetCapacity(uint32_t kind) const { return kind < kResourceKinds ? m_Capacity[kind] : 0; }

  // A bundle whose file cannot be opened is logged and answers 0x80000008; it is recorded
  // either way.
  ZelResult LoadBundle(const char* name);
  ZelResult UnloadBundle(const char* name);
  // The string tables of the known names (recorded; a missing file is logged).
  ZelResult LoadBundleStrings(const char* name);
  // Binds a scene name to a bin 0-90 (0x80000008 for another bin or no name).
  ZelResult SetSceneIndex(const char* name, int32_t bin);
  ZelResult SetSceneFlag(int32_t bin, uint8_t value);
  // 0x80000008 when the name is null or already has a creator of that kind.
  ZelResult RegisterConverter(const char* name, XResourceCreatorFn fn);
  ZelResult RegisterDescriptorCreator(const char* name, XResourceCreatorFn fn);
  ZelResult RegisterInstanceCreator(const char* name, XResourceCreatorFn fn);
  // Both bins below the scene count, else 0x80000008.
  ZelResult SetRenderedSceneRange(int32_t first, int32_t last);

  // Descriptors: added (in place of a bundle's), found by name (null when absent).
  XResourceDescriptor* AddDescriptor(const XResourceDescriptor& descriptor);
  XResourceDescriptor* FindDescriptor(const char* name);
  // A new instance of the descriptor name in the bin (255: the resource's own default bin),
  // with one reference for the caller in *out: sprite sets, meshes and texts (of a font).
  // 0x80000008 and a null *out when no descriptor of those kinds has that name. flag is passed
  // as 0.
  ZelResult CreateInstance(const char* name, XResourceInstance** out, int32_t sceneBin, uint32_t flag);

  // The pool of custom instances (particle emitters' drawing instances and custom-drawn
  // geometry), sized by "GRM.MaxCustom". Acquire takes a place, false when the pool is full;
  // Release gives one back.
  uint32_t GetCustomInstancesInUse() const { return m_CustomInUse; }
  uint32_t GetCustomCapacity() const { return m_Capacity[kCustomKind]; }
  bool IsCustomPoolFull() const { return m_CustomInUse >= m_Capacity[kCustomKind]; }
  bool AcquireCustomInstance();
  void ReleaseCustomInstance();

  const std::vector<BundleEvent>& GetBundleEvents() const { return m_BundleEvents; }
  // Names of the bundles loaded now, in load order.
  std::vector<std::string> GetLoadedBundles() const { return m_Loaded; }
  const XString& GetBundleStringsFile() const { return m_BundleStrings; }
  // -1 for a name never bound.
  int32_t GetSceneIndex(const char* name) const;
  uint32_t GetSceneNameCount() const { return static_cast<uint32_t>(m_SceneNames.size()); }
  uint8_t GetSceneFlag(int32_t bin) const { return bin >= 0 && bin < kSceneCount ? m_SceneFlags[bin] : 0; }
  XResourceCreatorFn GetCreator(CreatorKind kind, const char* name) const;
  uint32_t GetCreatorCount() const { return static_cast<uint32_t>(m_Creators.size()); }
  int32_t GetRenderedFirst() const { return m_RenderedFirst; }
  int32_t GetRenderedLast() const { return m_RenderedLast; }

 private:
  ZelResult RegisterCreator(CreatorKind kind, const char* name, XResourceCreatorFn fn);

  uint32_t m_Capacity[kResourceKinds] = {512, 256, 64, 64, 64, 128, 1024};
  std::vector<BundleEvent> m_BundleEvents;
  std::vector<std::string> m_Loaded;
  XString m_BundleStrings;
  std::map<std::string, int32_t> m_SceneNames;
  uint8_t m_SceneFlags[kSceneCount];
  std::map<std::pair<uint8_t, std::string>, XResourceCreatorFn> m_Creators;
  int32_t m_RenderedFirst = 0;
  int32_t m_RenderedLast = kSceneCount - 1;
  std::vector<XResourceDescriptor*> m_Descriptors;  // owned
  uint32_t m_CustomInUse = 0;
};

// The service (created on first use).
XGraphicalResourceManager* GetGraphicalResourceManager();
// The manager's bundle and resource calls through the service; each does nothing (and
// answers 0x80000008 or null) without the service.
ZelResult GrmLoadBundle(const char* name);
ZelResult GrmUnloadBundle(const char* name);
XResourceDescriptor* GrmFindDescriptor(const char* name);
ZelResult GrmCreateInstance(const char* name, XResourceInstance** out, int32_t sceneBin, uint32_t flag);
