// The store of the engine's graphical resources, a service (one object per process): the
// bundles loaded by name and the descriptors they hold, the name index that finds a
// descriptor by its name, the per-type instance pools, the 200 sections, the 91 scene bins
// with the per-frame update of registered instances, and the bundle string tables that give
// scene numbers, callbacks and custom values by name. Game code reaches it through the Grm…
// wrappers; the render manager hands it the cull/sort action and calls its frame update.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "Xrm/XBaseResourceDescriptor.h"
#include "Xrm/XTrie.h"

class IXCullSortAction;
class IXGraphSet;
class IXResourceInstance;
class XBaseResourceDescriptor;
class XBinSelector;
class XBundleStringTables;
class XInteriorNode;

// Told of the progress of a section load: the graph just handled and the graph count.
using XProgressCallback = void (*)(uint32_t graphIndex, uint32_t graphCount);
// Told of every LoadBundle and UnloadBundle request with its result (load false: an unload).
using XBundleObserver = void (*)(void* user, const char* name, bool load, ZelResult result);

class IXGraphicalResourceManager : public IXTypedObject {
 public:
  // Start and stop (the render manager's).
  virtual ZelResult Initialize(IXCullSortAction* cullSort) = 0;
  virtual ZelResult Reinitialize() = 0;
  virtual ZelResult Shutdown() = 0;
  virtual ZelResult ReleaseAllDescriptors() = 0;
  // The bundle string tables: loading, binding by name, looking up by index.
  virtual ZelResult LoadBundleStringTables(const char* name) = 0;
  virtual ZelResult LoadBundleStringTables(const char* name, const void* data, uint32_t length) = 0;
  virtual ZelResult SetCallbackFunction(const char* name, XResourceCallback function) = 0;
  virtual ZelResult SetCallbackFunction(const char* name, XDescriptorCallback function) = 0;
  virtual ZelResult SetCallbackFunction(const char* name, XInstanceCallback function) = 0;
  virtual ZelResult SetSceneNumber(const char* name, uint8_t scene) = 0;
  virtual ZelResult GetCallbackFunction(uint32_t index, XCallbackFunction* out) = 0;
  virtual ZelResult GetCustomData(uint32_t index, uintptr_t* out) = 0;
  virtual uint8_t GetSceneNumber(uint32_t index) = 0;
  // Bundles and sections.
  virtual ZelResult SetBundleDirectory(const char* text) = 0;
  virtual ZelResult LoadBundle(const char* name) = 0;
  virtual ZelResult LoadBundle(const char* name, const void* data, uint32_t length) = 0;
  virtual ZelResult UnloadBundle(const char* name) = 0;
  virtual ZelResult LoadSection(uint8_t& section) = 0;
  virtual ZelResult QueueSection(uint8_t section) = 0;
  virtual ZelResult UnloadSection(uint8_t section) = 0;
  virtual ZelResult UnloadUnusedInSection(uint8_t section) = 0;
  virtual ZelResult ProcessDeferredUnloads() = 0;
  virtual ZelResult RequestSectionUnload(uint8_t section, bool unload) = 0;
  virtual ZelResult IsSectionUnused(uint8_t section, bool* out) = 0;
  virtual ZelResult IsSectionLoaded(uint8_t section, bool* out) = 0;
  virtual ZelResult SetSectionTag(uint8_t section, uint8_t tag) = 0;
  virtual XProgressCallback SetProgressCallback(XProgressCallback callback) = 0;
  virtual ZelResult SetBundlePaths(const char* directory, const char* format, uint8_t flag) = 0;
  virtual ZelResult ReportLiveResources() = 0;
  virtual uint32_t GetDescriptorCount() = 0;
  virtual bool GetNextDescriptor(uint32_t* cursor, IXBaseResourceDescriptor** out) = 0;
  // The frame update and the scene bins.
  virtual ZelResult Update(float seconds) = 0;
  virtual XBinSelector* GetSceneBin(const uint8_t& scene) = 0;
  virtual ZelResult RegisterForUpdate(IXResourceInstance* instance) = 0;
  virtual ZelResult UnregisterForUpdate(IXResourceInstance* instance) = 0;
  virtual ZelResult SetDeferUpdates(bool on) = 0;
  virtual bool GetDeferUpdates() = 0;
  virtual bool IsUpdating() = 0;
  // Pools and instances.
  virtual ZelResult SetMaxInstances(uint32_t type, uint16_t count) = 0;
  virtual ZelResult CreateInstance(const char* name, IXResourceInstance** out, uint8_t scene, uint8_t realtime) = 0;
  virtual IXBaseResourceDescriptor* FindDescriptor(const char* name) = 0;
  virtual ZelResult CheckResourceName(const char* name) = 0;
  virtual ZelResult SetSceneBins(uint8_t scene, uint8_t opaque, uint8_t transparent) = 0;
  virtual ZelResult GetSceneBins(uint8_t scene, uint8_t* opaque, uint8_t* transparent) = 0;
  virtual uint8_t GetHiddenBin() = 0;
  virtual ZelResult SetSceneCulling(uint8_t scene, uint8_t value) = 0;
  virtual uint8_t GetSceneCulling(uint8_t scene) = 0;
  virtual ZelResult SetSceneSorted(uint8_t scene, bool sorted) = 0;
  virtual bool IsSceneSorted(uint8_t scene) = 0;
  virtual ZelResult SetRenderedRange(uint8_t first, uint8_t last) = 0;
  virtual uint32_t GetMaxSections() = 0;
  virtual uint16_t GetMaxInstances(uint32_t type) = 0;
  virtual uint32_t GetMaxResources() = 0;
  virtual uint32_t GetMaxScenes() = 0;
  virtual uint16_t GetNumFreeInstances(uint32_t type) = 0;
  virtual uint8_t GetFirstRenderedScene() = 0;
  virtual uint8_t GetLastRenderedScene() = 0;
  virtual ZelResult ReservedLast() = 0;
};

class XGraphicalResourceManager : public ZelObject<IXGraphicalResourceManager, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XGraphicalResourceManager)
  ZEL_DECLARE_CLASS(XGraphicalResourceManager, ZelSingletonClass)

 public:
  static constexpr uint32_t kMaxResources = 1920;
  static constexpr uint32_t kMaxSections = 200;
  static constexpr uint32_t kMaxScenes = 91;
  static constexpr uint8_t kHiddenBin = 182;
  static constexpr uint32_t kBinCount = 183;
  static constexpr uint32_t kNameIndexNodes = 2600;
  static constexpr uint32_t kNameCacheSize = 256;
  static constexpr uint8_t kStateInitialized = 0x01;
  static constexpr uint8_t kStateUpdating = 0x02;
  static constexpr uint8_t kStateDeferUpdates = 0x04;
  using NameIndex = xtl::XTrie<XBaseResourceDescriptor, kNameIndexNodes>;

  // The scene bins, the pools the settings "GRM.MaxBitmaps" … "GRM.MaxNulls" size (a type
  // whose key is absent keeps an empty pool), and the name index.
  XGraphicalResourceManager();
  ~XGraphicalResourceManager() override;

  ZelResult Initialize(IXCullSortAction* cullSort) override;
  ZelResult Reinitialize() override;
  ZelResult Shutdown() override;
  ZelResult ReleaseAllDescriptors() override;

  ZelResult LoadBundleStringTables(const char* name) override;
  // Reads the archive (from data when given, else the file), holds its XBundleStringTables and
  // builds the callback, custom-data and scene tables afresh: every binding made before goes.
  ZelResult LoadBundleStringTables(const char* name, const void* data, uint32_t length) override;
  // The entry of the name gets the function: 0x80000008 when there is none or it has one.
  ZelResult SetCallbackFunction(const char* name, XResourceCallback function) override;
  ZelResult SetCallbackFunction(const char* name, XDescriptorCallback function) override;
  ZelResult SetCallbackFunction(const char* name, XInstanceCallback function) override;
  // The scene name's entry gets the number (an earlier one is overwritten); 0x80000008 for an
  // unknown name.
  ZelResult SetSceneNumber(const char* name, uint8_t scene) override;
  ZelResult GetCallbackFunction(uint32_t index, XCallbackFunction* out) override;
  // The custom value of entry index: the text's decimal value, or the text's address when that
  // is 0.
  ZelResult GetCustomData(uint32_t index, uintptr_t* out) override;
  // The scene bound to scene name index; 0 for an unbound name and an index out of range.
  uint8_t GetSceneNumber(uint32_t index) override;

  ZelResult SetBundleDirectory(const char* text) override;
  ZelResult LoadBundle(const char* name) override;
  // A bundle is an object archive whose root is a graph set of descriptors: each is prepared
  // and filed under its name (the first bundle to file a name keeps it), then post-loaded.
  // 0x80000008 for a name loaded already, an archive that cannot be read and a root that is
  // no graph set (such a bundle is not listed, so the name can be loaded later); 0x80000003
  // for a name holding ".." or starting with "/" or "\".
  ZelResult LoadBundle(const char* name, const void* data, uint32_t length) override;
  // Unfiles the bundle's names it holds itself and unprepares its descriptors; live instances
  // keep theirs. 0x80000008 for a name not loaded.
  ZelResult UnloadBundle(const char* name) override;
  // A bundle file loaded over several calls (ticks, say), with LoadBundle(name)'s result:
  // BeginBundleLoad opens it and reads its head; each StepBundleLoad reads about `bytes` more
  // of it (whole objects) and, after the last, files the bundle as LoadBundle does (*done set).
  // The observer is told once, when the load ends, with its result; a failure ends it at once.
  // One load at a time (0x80000008 while one is under way); a bundle being loaded is not listed
  // yet. CancelBundleLoad drops a load under way.
  ZelResult BeginBundleLoad(const char* name);
  ZelResult StepBundleLoad(uint64_t bytes, bool* done);
  void CancelBundleLoad();
  bool IsBundleLoading() const { return m_Loading != nullptr; }
  // The bytes of the loading bundle's file not read yet (0 when none is loading).
  uint64_t GetBundleLoadRemaining() const;
  ZelResult LoadSection(uint8_t& section) override;
  ZelResult QueueSection(uint8_t section) override;
  ZelResult UnloadSection(uint8_t section) override;
  ZelResult UnloadUnusedInSection(uint8_t section) override;
  ZelResult ProcessDeferredUnloads() override;
  ZelResult RequestSectionUnload(uint8_t section, bool unload) override;
  ZelResult IsSectionUnused(uint8_t section, bool* out) override;
  ZelResult IsSectionLoaded(uint8_t section, bool* out) override;
  ZelResult SetSectionTag(uint8_t section, uint8_t tag) override;
  XProgressCallback SetProgressCallback(XProgressCallback callback) override;
  ZelResult SetBundlePaths(const char* directory, const char* format, uint8_t flag) override;
  ZelResult ReportLiveResources() override;
  uint32_t GetDescriptorCount() override { return m_DescriptorCount; }
  bool GetNextDescriptor(uint32_t* cursor, IXBaseResourceDescriptor** out) override;

  // Realtime instances get the clock's time since the last update (at most 0.1 s), the others
  // seconds; with deferred updates only those registered since.
  ZelResult Update(float seconds) override;
  XBinSelector* GetSceneBin(const uint8_t& scene) override;
  ZelResult RegisterForUpdate(IXResourceInstance* instance) override;
  ZelResult UnregisterForUpdate(IXResourceInstance* instance) override;
  ZelResult SetDeferUpdates(bool on) override;
  bool GetDeferUpdates() override { return (m_State & kStateDeferUpdates) != 0; }
  bool IsUpdating() override { return (m_State & kStateUpdating) != 0; }

  ZelResult SetMaxInstances(uint32_t type, uint16_t count) override;
  ZelResult CreateInstance(const char* name, IXResourceInstance** out, uint8_t scene, uint8_t realtime) override;
  IXBaseResourceDescriptor* FindDescriptor(const char* name) override;
  ZelResult CheckResourceName(const char* name) override;
  ZelResult SetSceneBins(uint8_t scene, uint8_t opaque, uint8_t transparent) override;
  ZelResult GetSceneBins(uint8_t scene, uint8_t* opaque, uint8_t* transparent) override;
  uint8_t GetHiddenBin() override { return kHiddenBin; }
  ZelResult SetSceneCulling(uint8_t scene, uint8_t value) override;
  uint8_t GetSceneCulling(uint8_t scene) override;
  ZelResult SetSceneSorted(uint8_t scene, bool sorted) override;
  bool IsSceneSorted(uint8_t scene) override;
  // Both scenes below 91 (first may be above last), else 0x80000008 and the range stays.
  ZelResult SetRenderedRange(uint8_t first, uint8_t last) override;
  uint32_t GetMaxSections() override { return kMaxSections; }
  uint16_t GetMaxInstances(uint32_t type) override;
  uint32_t GetMaxResources() override { return kMaxResources; }
  uint32_t GetMaxScenes() override { return kMaxScenes; }
  uint16_t GetNumFreeInstances(uint32_t type) override;
  uint8_t GetFirstRenderedScene() override { return m_FirstScene; }
  uint8_t GetLastRenderedScene() override { return m_LastScene; }
  ZelResult ReservedLast() override { return ZEL_E_NOTIMPL; }

  // ---- Beyond the interface ----

  // The manager the resource code works with (null before the first and after the last).
  static XGraphicalResourceManager* GetCurrent();
  // The node instances of the scene put their graphs under (the only child of its selector);
  // null for a scene of 91 or more, or without a manager.
  static XInteriorNode* GetSceneBinNode(uint8_t scene);
  // The live-instance count of a section, which the descriptor types raise and lower.
  static void AddSectionInstance(uint8_t section, int32_t delta);
  static uint32_t GetSectionInstanceCount(uint8_t section);
  // The descriptor table's position of a name.
  static uint32_t TablePosition(const char* name);

  // The constructor's sizing of the pools from the settings "GRM.MaxBitmaps" … "GRM.MaxNulls"
  // (a key that is absent leaves its pool as it is).
  void ApplyPoolSettings();
  // LoadBundle's steps after the read for descriptors given in memory (types that have no
  // archive form yet): the bundle is listed and unloaded like one read from a file.
  ZelResult LoadBundleDescriptors(const char* name, XBaseResourceDescriptor* const* descriptors, uint32_t count);
  // Files a descriptor in the descriptor table (bundles never do; section loads look there).
  // 0, and *isNew false when a descriptor of that name was met on the way; 0x80000008 when
  // the table is full.
  ZelResult AddToDescriptorTable(IXBaseResourceDescriptor* descriptor, bool* isNew = nullptr);
  // The table position of the name through the name cache, or -1.
  int32_t FindSlotByName(const char* name);
  void SetBundleObserver(XBundleObserver observer, void* user);
  bool IsBundleLoaded(const char* name) const;
  uint32_t GetBundleCount() const { return static_cast<uint32_t>(m_Bundles.size()); }
  IXCullSortAction* GetCullSortAction() const { return m_CullSort; }
  bool IsInitialized() const { return (m_State & kStateInitialized) != 0; }
  NameIndex& GetNameIndex() { return *m_NameIndex; }
  XBundleStringTables* GetBundleStringTables() const { return m_Tables.Get(); }
  uint32_t GetSceneNameCount() const { return static_cast<uint32_t>(m_SceneTable.size()); }
  uint32_t GetCallbackCount() const { return static_cast<uint32_t>(m_CallbackTable.size()); }
  const XString& GetBundleDirectory() const { return m_Directory; }
  uint32_t GetUpdateListCount() const;

 private:
  struct BundleEntry {
    XString name;
    uint32_t hash = 0;
    std::vector<ZelPtr<XBaseResourceDescriptor>> descriptors;  // one slot per graph
    ~BundleEntry();
  };
  struct CallbackEntry {
    XString name;
    uint32_t hash;
    XCallbackFunction function;
  };
  struct CustomDataEntry {
    XString text;
    uintptr_t value;
  };
  struct SceneEntry {
    XString name;
    uint32_t hash;
    int32_t scene;  // -1 until bound
  };
  struct NameCacheEntry {
    const char* text = nullptr;
    uint16_t position = 0xFFFF;
  };

  // h = 5381, then h = h * 33 XOR each byte: the hash of bundle, callback and scene names.
  static uint32_t NameHash(const char* text);
  // 0x80000003 (logged) for a name that climbs out of the mounted storages (it holds "..") or
  // names a place of its own (it starts with "/" or "\").
  static ZelResult CheckFileName(const char* name, const char* what);
  // The graph set of the archive in data (when given) or the file, held.
  static ZelResult ReadGraphSet(const char* name, const void* data, uint32_t length, ZelPtr<IXGraphSet>& out);
  ZelResult ReadBundle(const char* name, const void* data, uint32_t length);
  // The last steps of a read: lists the bundle of the set read and files its descriptors.
  void ListBundle(const char* name, IXGraphSet* set);
  // The graph set of an archive's root.
  static ZelResult GraphSetOf(IXSerializable* root, ZelPtr<IXGraphSet>& out);
  // Steps 5-7 of a load for the entry just listed.
  void FileDescriptors(BundleEntry& entry, XBaseResourceDescriptor* const* descriptors, uint32_t count);
  // The listed bundle of the name (hash, then the name itself), or -1.
  int32_t FindBundle(const char* name) const;
  ZelResult BindCallback(const char* name, XCallbackFunction function);
  void Notify(const char* name, bool load, ZelResult result) const;
  ZelResult LoadSectionFile(uint8_t section);
  void UnprepareSection(uint8_t section, bool unusedOnly, ZelResult* kept);
  void CreateSceneBins();
  void ReleaseSceneBins();

  uint8_t m_State = 0;
  ZelPtr<IXBaseResourceDescriptor> m_Table[kMaxResources];
  NameCacheEntry m_NameCache[kNameCacheSize];
  uint32_t m_DescriptorCount = 0;
  std::vector<IXResourceInstance*> m_Normal;  // the update lists: plain pointers
  std::vector<IXResourceInstance*> m_Deferred;
  std::vector<IXResourceInstance*> m_Realtime;
  std::vector<IXResourceInstance*> m_PendingRemovals;
  XProgressCallback m_Progress = nullptr;
  uint8_t m_FirstScene = 0;
  uint8_t m_LastScene = kMaxScenes - 1;
  IXCullSortAction* m_CullSort = nullptr;  // not counted
  XString m_Directory;
  XString m_SectionFormat;
  bool m_FormatGiven = false;
  uint8_t m_PathFlag = 0;
  uint8_t m_Culling[kMaxScenes];
  ZelPtr<XBundleStringTables> m_Tables;
  std::vector<CallbackEntry> m_CallbackTable;
  std::vector<CustomDataEntry> m_CustomTable;
  std::vector<SceneEntry> m_SceneTable;
  std::vector<std::unique_ptr<BundleEntry>> m_Bundles;  // newest first
  struct BundleLoad;
  std::unique_ptr<BundleLoad> m_Loading;  // the load under way in parts, if any
  std::unique_ptr<NameIndex> m_NameIndex;
  XBundleObserver m_Observer = nullptr;
  void* m_ObserverUser = nullptr;
};

// The services (created on first request).
XGraphicalResourceManager* GetGraphicalResourceManager();

// The game's calls, each through the service.
ZelResult GrmCreateInstance(const char* name, IXResourceInstance** out, uint8_t scene, uint8_t realtime);
// The same, held by the one reference returned; null when it could not be made.
ZelPtr<IXResourceInstance> GrmMakeInstance(const char* name, uint8_t scene, uint8_t realtime = 0);
IXBaseResourceDescriptor* GrmFindDescriptor(const char* name);
uint32_t GrmGetDescriptorCount();
bool GrmGetNextDescriptor(uint32_t* cursor, IXBaseResourceDescriptor** out);
ZelResult GrmLoadSection(uint8_t section);
ZelResult GrmUnloadSection(uint8_t section);
ZelResult GrmLoadBundle(const char* name);
ZelResult GrmLoadBundleFromMemory(const char* name, const void* data, uint32_t length);
ZelResult GrmUnloadBundle(const char* name);
// The manager's load of a bundle in parts (XGraphicalResourceManager::BeginBundleLoad); with no
// manager, Begin and Step fail and Step sets *done.
ZelResult GrmBeginBundleLoad(const char* name);
ZelResult GrmStepBundleLoad(uint64_t bytes, bool* done);
uint64_t GrmGetBundleLoadRemaining();
void GrmCancelBundleLoad();
ZelResult GrmLoadBundleStringTables(const char* name);
ZelResult GrmLoadBundleStringTablesFromMemory(const char* name, const void* data, uint32_t length);
