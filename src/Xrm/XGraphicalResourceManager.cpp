/*
 * Keeps resource descriptors in two separate stores. Bundles own theirs and file them in
 * m_NameIndex, where CreateInstance and FindDescriptor look; m_Table is a fixed hash table filled
 * through AddToDescriptorTable, and loading a section replaces entries in it by name. Sections
 * carry process-wide loaded flags, unload requests and instance counts, and an unload that was
 * asked for waits until the section's count is zero. Pool sizes are set before Initialize, and
 * Shutdown unloads the sections before it empties the table. The Grm functions at the end fetch
 * the manager from the service registry and forward to it, giving a failure, null, false or 0 when
 * there is none.
 */
#include "Xrm/XGraphicalResourceManager.h"

#include <cstdio>
#include <cstring>

#include "XBase/ZelSettings.h"
#include "XBase/Zelmo.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XS/IXGraphSet.h"
#include "XS/XCullSortAction.h"
#include "XS/XGraphSet.h"
#include "XS/XResourceManager.h"
#include "Xrm/XBitmapInstance.h"
#include "Xrm/XBundleStringTables.h"
#include "Xrm/XCustomInstance.h"
#include "Xrm/XInstancePool.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XNullInstance.h"
#include "Xrm/XParticleSetInstance.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XTextInstance.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XGraphicalResourceManager, "XGraphicalResourceManager", CLSID_XGraphicalResourceManager,
                 &g_XrmUnit, 0);
ZelSingletonClass XGraphicalResourceManager::s_Class(&s_XGraphicalResourceManager_Record, nullptr,
                                                     &ZelFactory<XGraphicalResourceManager>);

ZEL_BEGIN_INTERFACE_MAP(XGraphicalResourceManager)
ZEL_INTERFACE_ENTRY(IXGraphicalResourceManager)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
// The manager constructed last. A destructor clears it only while it still names that manager.
XGraphicalResourceManager* g_Current = nullptr;

// The sections: process-wide, as the descriptor types count their instances into them.
uint8_t g_SectionLoaded[XGraphicalResourceManager::kMaxSections];
// A request outlives the unload it led to: UnloadSection leaves it set, and RequestSectionUnload
// with false or a new manager clears it.
uint8_t g_SectionUnloadRequested[XGraphicalResourceManager::kMaxSections];
// Not reset by the constructor, unlike the other three section arrays, so a tag carries over from
// one manager to the next.
uint8_t g_SectionTag[XGraphicalResourceManager::kMaxSections];
uint32_t g_SectionInstances[XGraphicalResourceManager::kMaxSections];
// Whether a section may have become due for its deferred unload (asked for, loaded, no
// instances) since the last pass over them: set by every change of those three, so that the
// pass of every frame scans the sections only when one of them changed.
bool g_UnloadScanDue = true;
std::vector<uint8_t> g_PendingSections;  // queued, never loaded

// Guards the section arrays: a section number from a caller passes this test before it is used as
// an index.
bool IsSection(uint8_t section) { return section < XGraphicalResourceManager::kMaxSections; }

// The operations of one type's pool.
struct PoolOps {
  ZelResult (*resize)(uint16_t);
  uint16_t (*capacity)();
  uint16_t (*free)();
  void (*count)(uint32_t*);
};
// Turns the static functions of one XInstancePool<T> into a table row, so that a type number known
// only at run time reaches the right pool. A new resource type needs its row at the place of its
// number.
template <class T>
constexpr PoolOps OpsOf() {
  return {&XInstancePool<T>::SetMaxInstances, &XInstancePool<T>::GetMaxInstances,
          &XInstancePool<T>::GetNumFreeInstances, &XInstancePool<T>::CountInstancesByDescriptor};
}
// By type number.
const PoolOps kPools[kResourceTypeCount] = {
    OpsOf<XBitmapInstance>(),      OpsOf<XMeshInstance>(), OpsOf<XCustomInstance>(), OpsOf<XSpriteSetInstance>(),
    OpsOf<XParticleSetInstance>(), OpsOf<XTextInstance>(), OpsOf<XNullInstance>(),
};

// Graph i of the set as a descriptor, or null for a graph of another kind.
XBaseResourceDescriptor* DescriptorAt(IXGraphSet* set, uint32_t i, ZelPtr<IXSerializable>& held) {
  // GetGraph hands over a reference, which held takes without adding another. The descriptor
  // returned is therefore borrowed from held and lasts only as long as held or some other
  // reference does. The casts are unchecked, so the IsKindOf test has to come first.
  IXSerializable* graph = nullptr;
  set->GetGraph(i, nullptr, &graph, nullptr);
  held.Attach(graph);
  ZelClass* cls = graph ? graph->GetClass() : nullptr;
  if (!cls || !cls->IsKindOf(XBaseResourceDescriptor::StaticClass())) return nullptr;
  return static_cast<XBaseResourceDescriptor*>(static_cast<IXBaseResourceDescriptor*>(graph));
}
}  // namespace

// Starts from 5381, then for each byte multiplies by 33 and XORs the byte in: "a" (97) gives
// 177573 ^ 97 = 177604. Bytes are read unsigned, so the result doesn't depend on the sign of char.
// The text must not be null.
uint32_t XGraphicalResourceManager::NameHash(const char* text) {
  uint32_t h = 5381;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) h = (h * 33u) ^ *p;
  return h;
}

// The dots are searched for anywhere in the name, so "a..b" is refused as well as "../a". A
// leading slash or backslash is refused too. The argument what only fills in the message.
ZelResult XGraphicalResourceManager::CheckFileName(const char* name, const char* what) {
  if (!name) return ZEL_E_POINTER;
  if (std::strstr(name, "..") || name[0] == '/' || name[0] == '\\') {
    std::printf("ERROR! Refused %s name %s\n", what, name);
    return ZEL_E_INVALIDARG;
  }
  return ZEL_OK;
}

// Null data means that the file called name is read; otherwise name is not used and length bytes
// are read from memory. On success out has a reference of its own, so the set outlives the local
// hold on the root.
ZelResult XGraphicalResourceManager::ReadGraphSet(const char* name, const void* data, uint32_t length,
                                                  ZelPtr<IXGraphSet>& out) {
  IXSerializable* root = nullptr;
  XArchiveReadOptions options;
  options.expectedRoot = XGraphSet::StaticClass();
  options.keepLargeArrays = true;
  ZelResult r = data ? ZelLoadObjectFromMemory(data, length, &root, options) : ZelLoadObjectFile(name, &root, options);
  // Takes over the root before the result is tested, so a root delivered along with a failure code
  // is still released.
  ZelPtr<IXSerializable> held;
  held.Attach(root);
  if (r < 0) return r;
  return GraphSetOf(root, out);
}

// QueryInterface returns a reference already counted, hence Attach and not an assignment, which
// would count it twice. On failure out keeps what it had.
ZelResult XGraphicalResourceManager::GraphSetOf(IXSerializable* root, ZelPtr<IXGraphSet>& out) {
  if (!root) return ZEL_E_FAIL;
  void* set = nullptr;
  ZelResult r = root->QueryInterface(IID_IXGraphSet, &set);
  if (r < 0) return r;
  out.Attach(static_cast<IXGraphSet*>(set));
  return ZEL_OK;
}

// ---- Construction ---------------------------------------------------------------------------

XGraphicalResourceManager::XGraphicalResourceManager() : m_NameIndex(std::make_unique<NameIndex>()) {
  g_Current = this;
  // A new manager starts with no section loaded, even if instances of an earlier one are still
  // alive; AddSectionInstance copes with their later departure.
  std::memset(g_SectionLoaded, 0, sizeof g_SectionLoaded);
  std::memset(g_SectionUnloadRequested, 0, sizeof g_SectionUnloadRequested);
  std::memset(g_SectionInstances, 0, sizeof g_SectionInstances);
  g_UnloadScanDue = true;
  CreateSceneBins();
  m_DescriptorCount = 0;
  // Has to be cleared before ApplyPoolSettings below, as SetMaxInstances refuses an initialized
  // manager.
  m_State = 0;
  SetBundlePaths(nullptr, nullptr, 0);
  m_Progress = nullptr;
  SetRenderedRange(0, kMaxScenes - 1);
  ApplyPoolSettings();
}

// The keys stand in the order of the type numbers, like the rows of kPools. A setting that can't
// be read leaves its pool as it is. Values are capped before the cast: 70000 becomes 65535, where
// the bare cast would give 4464.
void XGraphicalResourceManager::ApplyPoolSettings() {
  static const char* const kKeys[kResourceTypeCount] = {"GRM.MaxBitmaps",    "GRM.MaxMeshes",       "GRM.MaxCustom",
                                                        "GRM.MaxSpriteSets", "GRM.MaxParticleSets", "GRM.MaxText",
                                                        "GRM.MaxNulls"};
  for (uint32_t type = 0; type < kResourceTypeCount; ++type) {
    uint32_t value = 0;
    if (ZelGetSetting(kKeys[type], value) >= 0)
      SetMaxInstances(type, static_cast<uint16_t>(value > 0xFFFF ? 0xFFFF : value));
  }
}

XGraphicalResourceManager::~XGraphicalResourceManager() {
  m_Loading.reset();
  Shutdown();
  m_CallbackTable.clear();
  m_CustomTable.clear();
  m_SceneTable.clear();
  // Newest first, each descriptor unprepared; the entries leave the list before they go.
  std::vector<std::unique_ptr<BundleEntry>> bundles = std::move(m_Bundles);
  m_Bundles.clear();
  bundles.clear();
  ReleaseSceneBins();
  // A manager constructed after this one has already taken the place and keeps it.
  if (g_Current == this) g_Current = nullptr;
  m_NameIndex.reset();
  m_Tables.Reset();
}

XGraphicalResourceManager* XGraphicalResourceManager::GetCurrent() { return g_Current; }

// Undoes the Prepare of FileDescriptors. All descriptors are unprepared before the entry lets go
// of the first reference. Empty places stand for graphs that were no descriptors.
XGraphicalResourceManager::BundleEntry::~BundleEntry() {
  for (ZelPtr<XBaseResourceDescriptor>& d : descriptors)
    if (d) d->Unprepare();
  descriptors.clear();
}

// ---- Start and stop -------------------------------------------------------------------------

ZelResult XGraphicalResourceManager::Initialize(IXCullSortAction* cullSort) {
  if (!cullSort) return ZEL_E_POINTER;
  // A second call starts over through a full Shutdown, which also empties the descriptor table and
  // shrinks the pools; if that fails, the old cull-sort action stays in use.
  if (IsInitialized()) {
    const ZelResult r = Shutdown();
    if (r < 0) return r;
  }
  m_State |= kStateInitialized;
  m_CullSort = cullSort;
  cullSort->SetBinCount(kBinCount);
  cullSort->SetDefaultBin(0, 0);
  cullSort->SetDefaultBin(1, 1);
  // Below the hidden bin, even bins (0, 2, 4) sort by key and odd ones (1, 3, 5) back to front.
  // The hidden bin is left out of the loop and gets sorting disabled.
  for (uint32_t bin = 0; bin < kHiddenBin; ++bin)
    cullSort->SetBinSortMode(bin, (bin & 1) ? XCullSortAction::kSortBackToFront : XCullSortAction::kSortByKey);
  cullSort->SetBinSortMode(kHiddenBin, XCullSortAction::kSortDisabled);
  return ZEL_OK;
}

ZelResult XGraphicalResourceManager::Reinitialize() { return IsInitialized() ? ZEL_E_NOTIMPL : ZEL_E_FAIL; }

// Order matters: sections are unloaded while m_Table still holds their descriptors, because
// UnprepareSection finds them there. On a manager that isn't initialized only the section step is
// skipped. Bundles stay listed and their names stay filed; UnloadBundle or the destructor removes
// them.
ZelResult XGraphicalResourceManager::Shutdown() {
  if (IsInitialized()) {
    for (uint32_t s = 0; s < kMaxSections; ++s) RequestSectionUnload(static_cast<uint8_t>(s), true);
    // The loop above unloads at once each loaded section without instances. This pass catches one
    // whose last instance went while a later section was being unloaded.
    ProcessDeferredUnloads();
  }
  m_State &= static_cast<uint8_t>(~kStateInitialized);
  m_CullSort = nullptr;  // the render manager's, which may go after this
  ReleaseAllDescriptors();
  // Bitmaps, meshes, custom, sprite sets, texts, nulls; a pool with a live instance stays.
  for (uint32_t type : {kResourceTypeBitmap, kResourceTypeMesh, kResourceTypeCustom, kResourceTypeSpriteSet,
                        kResourceTypeText, kResourceTypeNull, kResourceTypeParticleSet})
    if (kPools[type].resize) kPools[type].resize(0);
  return ZEL_OK;
}

// Drops references only and unprepares nothing, which is why Shutdown unloads the sections first.
// The name cache goes too, since its positions refer to the emptied table.
ZelResult XGraphicalResourceManager::ReleaseAllDescriptors() {
  for (ZelPtr<IXBaseResourceDescriptor>& d : m_Table) d.Reset();
  for (NameCacheEntry& e : m_NameCache) e = NameCacheEntry{};
  m_DescriptorCount = 0;
  return ZEL_OK;
}

// ---- Bundles --------------------------------------------------------------------------------

ZelResult XGraphicalResourceManager::SetBundleDirectory(const char* text) {
  if (!text) return ZEL_E_FAIL;
  m_Directory = text;
  const uint32_t n = m_Directory.GetLength();
  // "Data" becomes "Data/", while a text already ending in either kind of slash stays as it is.
  // Testing n == 0 first keeps n - 1 from wrapping around; an empty text becomes "/".
  if (n == 0 || (m_Directory[n - 1] != '/' && m_Directory[n - 1] != '\\')) m_Directory.Append("/");
  return ZEL_OK;
}

ZelResult XGraphicalResourceManager::SetBundlePaths(const char* directory, const char* format, uint8_t flag) {
  m_Directory = directory ? directory : "Bundles/";
  // LoadSectionFile fills this in with the section number as its one int argument: section 7 gives
  // "Bundl007.zel". A format passed in must therefore take exactly one int.
  m_SectionFormat = format ? format : "Bundl%03d.zel";
  m_FormatGiven = format != nullptr && flag == 0;
  m_PathFlag = flag;
  return ZEL_OK;
}

// The observer hears of refused loads and unloads as well as successful ones, so the name it
// receives can be null. The user pointer is handed back unchanged.
void XGraphicalResourceManager::SetBundleObserver(XBundleObserver observer, void* user) {
  m_Observer = observer;
  m_ObserverUser = user;
}

void XGraphicalResourceManager::Notify(const char* name, bool load, ZelResult result) const {
  if (m_Observer) m_Observer(m_ObserverUser, name, load, result);
}

// The hash weeds out most entries cheaply, and the comparison of the names settles equal hashes.
// Bundles are inserted at the front, so an index found here holds only until the list next
// changes.
int32_t XGraphicalResourceManager::FindBundle(const char* name) const {
  if (!name) return -1;
  const uint32_t h = NameHash(name);
  for (size_t i = 0; i < m_Bundles.size(); ++i)
    if (m_Bundles[i]->hash == h && m_Bundles[i]->name == name) return static_cast<int32_t>(i);
  return -1;
}

bool XGraphicalResourceManager::IsBundleLoaded(const char* name) const { return FindBundle(name) >= 0; }

ZelResult XGraphicalResourceManager::LoadBundle(const char* name) { return LoadBundle(name, nullptr, 0); }

// A refused name keeps its own code, whereas any failure to read becomes ZEL_E_FAIL. Both name
// checks come before reading, and nothing is listed unless the whole set was read.
ZelResult XGraphicalResourceManager::ReadBundle(const char* name, const void* data, uint32_t length) {
  ZelResult r = CheckFileName(name, "bundle");
  if (r < 0) return r;
  if (FindBundle(name) >= 0) return ZEL_E_FAIL;
  ZelPtr<IXGraphSet> set;
  if ((r = ReadGraphSet(name, data, length, set)) < 0) {
    std::printf("ERROR! Failed to load bundle %s\n", name);
    return ZEL_E_FAIL;
  }
  ListBundle(name, set);
  return ZEL_OK;
}

void XGraphicalResourceManager::ListBundle(const char* name, IXGraphSet* set) {
  // Keeps each graph alive until FileDescriptors has taken its own references. A graph of another
  // kind leaves a null in descriptors, so places match the indices of the set.
  std::vector<ZelPtr<IXSerializable>> held(set->GetCount());
  std::vector<XBaseResourceDescriptor*> descriptors(held.size());
  for (uint32_t i = 0; i < held.size(); ++i) descriptors[i] = DescriptorAt(set, i, held[i]);
  auto entry = std::make_unique<BundleEntry>();
  entry->name = name;
  entry->hash = NameHash(name);
  // The reference stays good after the move, as the entry lives on the heap and only its pointer
  // changes hands. The bundle is listed before its descriptors are filed, so FindBundle already
  // sees it when their PostLoad runs.
  BundleEntry& listed = *entry;
  m_Bundles.insert(m_Bundles.begin(), std::move(entry));
  FileDescriptors(listed, descriptors.data(), static_cast<uint32_t>(descriptors.size()));
}

// ---- Bundles loaded in parts ----------------------------------------------------------------

struct XGraphicalResourceManager::BundleLoad {
  XString name;
  XArchiveFileLoad archive;
};

// One load at a time: a call while another is running fails without telling the observer. Other
// failures are reported here, but a successful start is not; StepBundleLoad reports the outcome
// when the load ends.
ZelResult XGraphicalResourceManager::BeginBundleLoad(const char* name) {
  if (m_Loading) return ZEL_E_FAIL;
  ZelResult r = CheckFileName(name, "bundle");
  if (r >= 0 && FindBundle(name) >= 0) r = ZEL_E_FAIL;
  if (r < 0) {
    Notify(name, true, r);
    return r;
  }
  auto load = std::make_unique<BundleLoad>();
  load->name = name;
  XArchiveReadOptions options;
  options.expectedRoot = XGraphSet::StaticClass();
  options.keepLargeArrays = true;
  if (load->archive.Begin(name, options) < 0) {
    std::printf("ERROR! Failed to load bundle %s\n", name);
    Notify(name, true, ZEL_E_FAIL);
    return ZEL_E_FAIL;
  }
  m_Loading = std::move(load);
  return ZEL_OK;
}

// ZEL_OK with *done false means there is more to read. *done becomes true when the load ends,
// whether it succeeded or failed. With no load running the call fails and leaves *done false, so
// the code has to be looked at as well.
ZelResult XGraphicalResourceManager::StepBundleLoad(uint64_t bytes, bool* done) {
  if (done) *done = false;
  if (!m_Loading) return ZEL_E_FAIL;
  bool read = false;
  ZelResult r = m_Loading->archive.Step(bytes, &read);
  if (r >= 0 && !read) return ZEL_OK;
  // Read to its end, or failed: the load is over either way.
  std::unique_ptr<BundleLoad> load = std::move(m_Loading);
  // Points into load, which must therefore live to the end of the function. m_Loading is already
  // empty here, so a callback run by ListBundle or the observer can begin the next load.
  const char* name = load->name.c_str();
  ZelPtr<IXGraphSet> set;
  if (r >= 0) {
    IXSerializable* root = nullptr;
    r = load->archive.Finish(&root);
    ZelPtr<IXSerializable> held;
    held.Attach(root);
    if (r >= 0) r = GraphSetOf(root, set);
  }
  if (done) *done = true;
  if (r < 0) {
    std::printf("ERROR! Failed to load bundle %s\n", name);
    Notify(name, true, ZEL_E_FAIL);
    return ZEL_E_FAIL;
  }
  ListBundle(name, set);
  Notify(name, true, ZEL_OK);
  return ZEL_OK;
}

// Drops the partly read archive without a call to the observer. Does nothing when no load is
// running.
void XGraphicalResourceManager::CancelBundleLoad() { m_Loading.reset(); }

// 0 also stands for no load running, so it doesn't by itself tell that a bundle has arrived.
uint64_t XGraphicalResourceManager::GetBundleLoadRemaining() const {
  return m_Loading ? m_Loading->archive.GetRemainingBytes() : 0;
}

// Null data, as the one-argument form passes, reads the bundle from its file. The observer is
// called exactly once, after the descriptors have been filed or the load has failed.
ZelResult XGraphicalResourceManager::LoadBundle(const char* name, const void* data, uint32_t length) {
  const ZelResult r = ReadBundle(name, data, length);
  Notify(name, true, r);
  return r;
}

// Lists a bundle from descriptors that exist already. The entry takes references of its own, so
// the caller still has to release its own. Null elements are allowed and keep their places.
ZelResult XGraphicalResourceManager::LoadBundleDescriptors(const char* name, XBaseResourceDescriptor* const* descriptors,
                                                           uint32_t count) {
  ZelResult r = CheckFileName(name, "bundle");
  if (r >= 0 && FindBundle(name) >= 0) r = ZEL_E_FAIL;
  if (r >= 0) {
    auto entry = std::make_unique<BundleEntry>();
    entry->name = name;
    entry->hash = NameHash(name);
    BundleEntry& listed = *entry;
    m_Bundles.insert(m_Bundles.begin(), std::move(entry));
    FileDescriptors(listed, descriptors, count);
  }
  Notify(name, true, r);
  return r;
}

void XGraphicalResourceManager::FileDescriptors(BundleEntry& entry, XBaseResourceDescriptor* const* descriptors,
                                                uint32_t count) {
  // Works in two passes: every descriptor is prepared and offered to the index before the first
  // PostLoad runs, so a PostLoad can look up by name others of its own bundle, even later ones.
  entry.descriptors.assign(count, ZelPtr<XBaseResourceDescriptor>());
  for (uint32_t i = 0; i < count; ++i) {
    XBaseResourceDescriptor* d = descriptors[i];
    if (!d) continue;
    d->Prepare();
    entry.descriptors[i] = d;
    // A name filed already stays with the descriptor that has it; a name outside the index's
    // alphabet is not filed.
    (void)m_NameIndex->AddEntry(d);
  }
  // The list may grow while the descriptors run their callbacks: the entry is walked by copy.
  const std::vector<ZelPtr<XBaseResourceDescriptor>> filed = entry.descriptors;
  // Only the copy is used from here on. Its references keep the descriptors alive even if a
  // callback unloads the bundle and with it the entry.
  for (const ZelPtr<XBaseResourceDescriptor>& d : filed)
    if (d) (void)d->PostLoad();
}

ZelResult XGraphicalResourceManager::UnloadBundle(const char* name) {
  const int32_t at = FindBundle(name);
  if (at < 0) {
    const ZelResult r = name ? ZEL_E_FAIL : ZEL_E_POINTER;
    Notify(name, false, r);
    return r;
  }
  // Taken off the list first, so the bundle can no longer be found while its descriptors are being
  // released.
  std::unique_ptr<BundleEntry> entry = std::move(m_Bundles[at]);
  m_Bundles.erase(m_Bundles.begin() + at);
  for (const ZelPtr<XBaseResourceDescriptor>& d : entry->descriptors) {
    if (!d) continue;
    // Only the names this bundle's own descriptors hold: an earlier bundle keeps its own.
    XBaseResourceDescriptor* filed = nullptr;
    // Suppose A and then B each hold a descriptor "x": A's is filed. Unloading B finds A's and
    // leaves it, while unloading A removes the name, and B's isn't filed in its place. This runs
    // before the entry is reset because GetName needs the descriptor alive.
    if (m_NameIndex->FindEntry(d->GetName(), &filed) == ZEL_OK && filed == d.Get()) m_NameIndex->RemoveEntry(d->GetName());
  }
  entry.reset();
  Notify(name, false, ZEL_OK);
  return ZEL_OK;
}

// ---- Instances and descriptors --------------------------------------------------------------

ZelResult XGraphicalResourceManager::SetMaxInstances(uint32_t type, uint16_t count) {
  // Pools can be sized only before Initialize or after Shutdown. Shutdown itself goes straight to
  // kPools and so isn't bound by this test.
  if (IsInitialized() || type >= kResourceTypeCount) return ZEL_E_FAIL;
  if (!kPools[type].resize) return ZEL_E_NOTIMPL;
  return kPools[type].resize(count);
}

uint16_t XGraphicalResourceManager::GetMaxInstances(uint32_t type) {
  return type < kResourceTypeCount && kPools[type].capacity ? kPools[type].capacity() : 0;
}

uint16_t XGraphicalResourceManager::GetNumFreeInstances(uint32_t type) {
  return type < kResourceTypeCount && kPools[type].free ? kPools[type].free() : 0;
}

// Finds names filed by bundles only; a descriptor that is just in m_Table is not found. On success
// the caller owns the reference in *out.
ZelResult XGraphicalResourceManager::CreateInstance(const char* name, IXResourceInstance** out, uint8_t scene,
                                                    uint8_t realtime) {
  if (!out) return ZEL_E_POINTER;
  XBaseResourceDescriptor* d = nullptr;
  if (!name || m_NameIndex->FindEntry(name, &d) != ZEL_OK || !d) return ZEL_E_FAIL;
  return d->CreateInstance(out, scene, realtime);
}

// The pointer is borrowed: a caller that keeps it beyond the unload of its bundle needs a
// reference of its own.
IXBaseResourceDescriptor* XGraphicalResourceManager::FindDescriptor(const char* name) {
  XBaseResourceDescriptor* d = nullptr;
  return name && m_NameIndex->FindEntry(name, &d) == ZEL_OK ? d : nullptr;
}

// Shifts four bits per character and folds the top four bits back in, so the next shift loses
// nothing. "ab" gives 97 * 16 + 98 = 1650 before the modulo. Characters are added as signed
// values, so the byte 0xE9 counts as -23. A null or empty name gives position 0.
uint32_t XGraphicalResourceManager::TablePosition(const char* name) {
  uint32_t h = 0;
  for (const char* p = name; p && *p; ++p) {
    h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
    const uint32_t g = h & 0xF0000000u;
    if (g != 0) h = (h ^ g) ^ (g >> 24);
  }
  return h % kMaxResources;
}

// Probes from the name's own position, wrapping at the end, to the first empty one. A name already
// present is no failure: the descriptor is stored further on and counted, with *isNew false, and
// FindSlotByName goes on finding the earlier one. *isNew is written only on success.
ZelResult XGraphicalResourceManager::AddToDescriptorTable(IXBaseResourceDescriptor* descriptor, bool* isNew) {
  if (!descriptor) return ZEL_E_POINTER;
  bool fresh = true;
  uint32_t at = TablePosition(descriptor->GetName());
  for (uint32_t probes = 0; probes < kMaxResources; ++probes, at = (at + 1) % kMaxResources) {
    if (!m_Table[at]) {
      m_Table[at] = descriptor;
      ++m_DescriptorCount;
      if (isNew) *isNew = fresh;
      return ZEL_OK;
    }
    // Comparing the names on the way is enough, as an equal name lies between its hash position
    // and the first gap. This holds because ReleaseAllDescriptors empties all positions together;
    // emptying a single one would hide the names stored beyond it.
    if (m_Table[at]->GetResourceId() == descriptor->GetName()) fresh = false;
  }
  return ZEL_E_FAIL;  // every position taken
}

int32_t XGraphicalResourceManager::FindSlotByName(const char* name) {
  if (!name) return -1;
  const uint32_t p = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name));
  // The cache slot comes from the address of the text, not its characters: the sum of the
  // address's low four bytes modulo 256, so 0x01020304 gives 4 + 3 + 2 + 1 = 10. Other text may
  // since have been put at that address, so a hit counts only if the name in the table still
  // matches.
  NameCacheEntry& cached = m_NameCache[(p + p / 256 + p / 65536 + p / 16777216) & 0xFF];
  if (cached.text == name && cached.position < kMaxResources && m_Table[cached.position] &&
      m_Table[cached.position]->GetResourceId() == name)
    return cached.position;
  uint32_t at = TablePosition(name);
  for (uint32_t probes = 0; probes < kMaxResources; ++probes, at = (at + 1) % kMaxResources) {
    if (!m_Table[at]) return -1;
    if (m_Table[at]->GetResourceId() == name) {
      cached.text = name;
      cached.position = static_cast<uint16_t>(at);
      return static_cast<int32_t>(at);
    }
  }
  return -1;
}

ZelResult XGraphicalResourceManager::CheckResourceName(const char* name) {
  return FindSlotByName(name) < 0 ? ZEL_E_FAIL : ZEL_E_NOTIMPL;
}

// Start with a cursor of 0 and call until false. With descriptors at 3 and 9 the cursor goes 0, 4,
// 10 and then stays at 10. *out is borrowed, with no reference added.
bool XGraphicalResourceManager::GetNextDescriptor(uint32_t* cursor, IXBaseResourceDescriptor** out) {
  if (!cursor) return false;
  for (uint32_t at = *cursor; at < kMaxResources; ++at) {
    if (!m_Table[at]) continue;
    if (out) *out = m_Table[at].Get();
    *cursor = at + 1;
    return true;
  }
  return false;
}

ZelResult XGraphicalResourceManager::ReportLiveResources() {
  std::vector<uint32_t> counts(kMaxResources, 0);
  for (uint32_t type : {kResourceTypeBitmap, kResourceTypeCustom, kResourceTypeMesh, kResourceTypeText,
                        kResourceTypeSpriteSet})
    kPools[type].count(counts.data());
  for (uint32_t at = 0; at < kMaxResources; ++at)
    if (counts[at] != 0 && m_Table[at]) (void)m_Table[at]->GetResourceId();
  return ZEL_OK;
}

// ---- Sections -------------------------------------------------------------------------------

void XGraphicalResourceManager::AddSectionInstance(uint8_t section, int32_t delta) {
  if (!IsSection(section)) return;
  uint32_t& count = g_SectionInstances[section];
  g_UnloadScanDue = true;
  // Holds the count at zero instead of letting it wrap below, which would make the section look in
  // use and block its unload.
  if (delta < 0 && count < static_cast<uint32_t>(-delta)) {
    count = 0;  // instances of a manager before this one
    return;
  }
  // A negative delta works through unsigned wrap-around: 5 plus 0xFFFFFFFF is 4.
  count += static_cast<uint32_t>(delta);
}

uint32_t XGraphicalResourceManager::GetSectionInstanceCount(uint8_t section) {
  return IsSection(section) ? g_SectionInstances[section] : 0;
}

ZelResult XGraphicalResourceManager::LoadSection(uint8_t& section) {
  if (!IsSection(section)) return ZEL_E_INVALIDARG;
  if (g_SectionLoaded[section]) return ZEL_E_FAIL;
  // Marked before the file is read, so a PostLoad that asks for the same section gets a failure
  // and not a second load. LoadSectionFile takes the mark back only when the file can't be read; a
  // failure with single descriptors returns an error but leaves the section loaded.
  g_SectionLoaded[section] = 1;
  g_UnloadScanDue = true;
  return LoadSectionFile(section);
}

ZelResult XGraphicalResourceManager::LoadSectionFile(uint8_t section) {
  XString file;
  file.Format(m_SectionFormat.c_str(), static_cast<int>(section));
  ZelPtr<IXGraphSet> set;
  ZelResult r = ReadGraphSet(file.c_str(), nullptr, 0, set);
  if (r < 0) {
    g_SectionLoaded[section] = 0;
    return r;
  }
  ZelResult result = ZEL_OK;
  const uint32_t count = set->GetCount();
  for (uint32_t i = 0; i < count; ++i) {
    ZelPtr<IXSerializable> held;
    XBaseResourceDescriptor* d = DescriptorAt(set, i, held);
    // A section adds no names: each descriptor must find one of its name in the table already, and
    // takes over that position. One without a match makes the result a failure, but the rest are
    // still loaded.
    const int32_t slot = d ? FindSlotByName(d->GetName()) : -1;
    if (slot < 0) {
      result = ZEL_E_FAIL;
    } else {
      IXBaseResourceDescriptor* old = m_Table[slot].Get();
      // The old descriptor must belong to this section, have the same type, and be neither
      // prepared nor in use. Each obstacle has its bit, so a wrong type on a prepared one gives 2
      // + 4 = 6, but only zero or not is tested.
      const uint32_t mismatch = (old->GetSectionId() != section ? 1u : 0u) | (old->GetType() != d->GetType() ? 2u : 0u) |
                                (old->IsPrepared() ? 4u : 0u) | (old->GetUseCount() > 0 ? 8u : 0u);
      if (mismatch == 0) {
        if ((r = d->CopyFrom(old)) < 0) result = r;
        if ((r = d->PostLoad()) < 0) result = r;
        // Replaces the old descriptor even when CopyFrom or PostLoad failed; the failure shows
        // only in the result. The table drops its reference to old here, so old must not be used
        // afterwards.
        m_Table[slot] = d;
      } else {
        result = ZEL_E_FAIL;
      }
    }
    if (m_Progress) m_Progress(i, count);
  }
  return result;
}

ZelResult XGraphicalResourceManager::QueueSection(uint8_t section) {
  if (!IsSection(section)) return ZEL_E_INVALIDARG;
  if (g_SectionLoaded[section]) return ZEL_E_FAIL;
  g_PendingSections.push_back(section);
  return ZEL_OK;
}

// Goes on after a failure and keeps the last failing code. *kept isn't written when all goes well,
// so callers set it to ZEL_OK first. The descriptors stay in the table, ready for the section to
// be loaded again.
void XGraphicalResourceManager::UnprepareSection(uint8_t section, bool unusedOnly, ZelResult* kept) {
  for (ZelPtr<IXBaseResourceDescriptor>& d : m_Table) {
    if (!d || d->GetSectionId() != section || !d->IsPrepared()) continue;
    if (unusedOnly && d->GetUseCount() > 0) continue;
    const ZelResult r = d->Unprepare();
    if (r < 0) *kept = r;
  }
  // Comes after the loop, once the descriptors have been unprepared, and is skipped when the
  // service isn't there.
  if (ZelIUnknown* images = Zelmo::GetInstance()->FindService(CLSID_XResourceManager))
    static_cast<XResourceManager*>(static_cast<IXResourceManager*>(images))->Purge(false);
}

// Unprepares descriptors in use too, unlike UnloadUnusedInSection, which passes over them and
// leaves the section marked as loaded. For a section that isn't loaded both do nothing and
// succeed.
ZelResult XGraphicalResourceManager::UnloadSection(uint8_t section) {
  if (!IsSection(section)) return ZEL_E_INVALIDARG;
  if (!g_SectionLoaded[section]) return ZEL_OK;
  g_SectionLoaded[section] = 0;
  ZelResult kept = ZEL_OK;
  UnprepareSection(section, false, &kept);
  return kept;
}

ZelResult XGraphicalResourceManager::UnloadUnusedInSection(uint8_t section) {
  if (!IsSection(section)) return ZEL_E_INVALIDARG;
  if (!g_SectionLoaded[section]) return ZEL_OK;
  ZelResult kept = ZEL_OK;
  UnprepareSection(section, true, &kept);
  return kept;
}

// Unloads at once when the section is loaded and has no instances; otherwise the request waits for
// ProcessDeferredUnloads. Passing false withdraws it.
ZelResult XGraphicalResourceManager::RequestSectionUnload(uint8_t section, bool unload) {
  if (!IsSection(section)) return ZEL_E_INVALIDARG;
  g_SectionUnloadRequested[section] = unload ? 1 : 0;
  g_UnloadScanDue = true;
  if (unload && g_SectionLoaded[section] && g_SectionInstances[section] == 0) return UnloadSection(section);
  return ZEL_OK;
}

ZelResult XGraphicalResourceManager::ProcessDeferredUnloads() {
  // With a progress callback set nothing is unloaded, and g_UnloadScanDue keeps its value, so the
  // pass is made up for once the callback is gone.
  if (m_Progress || !g_UnloadScanDue) return ZEL_OK;
  // Cleared before the pass: an unload that releases instances sets it again.
  g_UnloadScanDue = false;
  ZelResult kept = ZEL_OK;
  for (uint32_t s = 0; s < kMaxSections; ++s) {
    if (!g_SectionUnloadRequested[s] || !g_SectionLoaded[s] || g_SectionInstances[s] != 0) continue;
    const ZelResult r = UnloadSection(static_cast<uint8_t>(s));
    if (r < 0) kept = r;
  }
  return kept;
}

ZelResult XGraphicalResourceManager::IsSectionUnused(uint8_t section, bool* out) {
  if (!out) return ZEL_E_POINTER;
  if (!IsSection(section)) return ZEL_E_INVALIDARG;
  *out = g_SectionInstances[section] == 0;
  return ZEL_OK;
}

ZelResult XGraphicalResourceManager::IsSectionLoaded(uint8_t section, bool* out) {
  if (!out) return ZEL_E_POINTER;
  if (!IsSection(section)) return ZEL_E_INVALIDARG;
  *out = g_SectionLoaded[section] != 0;
  return ZEL_OK;
}

ZelResult XGraphicalResourceManager::SetSectionTag(uint8_t section, uint8_t tag) {
  if (!IsSection(section)) return ZEL_E_INVALIDARG;
  g_SectionTag[section] = tag;
  return ZEL_OK;
}

// Returns the callback it replaces, so a caller can put it back afterwards. Null ends the progress
// calls and lets deferred unloads run again.
XProgressCallback XGraphicalResourceManager::SetProgressCallback(XProgressCallback callback) {
  XProgressCallback previous = m_Progress;
  m_Progress = callback;
  return previous;
}

// ---- The services and the game's calls ------------------------------------------------------

XGraphicalResourceManager* GetGraphicalResourceManager() {
  ZelIUnknown* s = Zelmo::GetInstance()->GetService(CLSID_XGraphicalResourceManager);
  return s ? static_cast<XGraphicalResourceManager*>(static_cast<IXGraphicalResourceManager*>(s)) : nullptr;
}

ZelResult GrmCreateInstance(const char* name, IXResourceInstance** out, uint8_t scene, uint8_t realtime) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->CreateInstance(name, out, scene, realtime) : ZEL_E_FAIL;
}

ZelPtr<IXResourceInstance> GrmMakeInstance(const char* name, uint8_t scene, uint8_t realtime) {
  IXResourceInstance* made = nullptr;
  ZelPtr<IXResourceInstance> held;
  if (GrmCreateInstance(name, &made, scene, realtime) >= 0 && made) {
    held = made;
    // Assigning to held added a reference, so the one from the creation is given back here.
    // Without this the instance would outlive its last holder.
    made->Release();
  }
  return held;
}

IXBaseResourceDescriptor* GrmFindDescriptor(const char* name) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->FindDescriptor(name) : nullptr;
}

uint32_t GrmGetDescriptorCount() {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->GetDescriptorCount() : 0;
}

bool GrmGetNextDescriptor(uint32_t* cursor, IXBaseResourceDescriptor** out) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm && grm->GetNextDescriptor(cursor, out);
}

ZelResult GrmLoadSection(uint8_t section) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->LoadSection(section) : ZEL_E_FAIL;
}

ZelResult GrmUnloadSection(uint8_t section) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->UnloadSection(section) : ZEL_E_FAIL;
}

ZelResult GrmLoadBundle(const char* name) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->LoadBundle(name) : ZEL_E_FAIL;
}

ZelResult GrmLoadBundleFromMemory(const char* name, const void* data, uint32_t length) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->LoadBundle(name, data, length) : ZEL_E_FAIL;
}

ZelResult GrmBeginBundleLoad(const char* name) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->BeginBundleLoad(name) : ZEL_E_FAIL;
}

ZelResult GrmStepBundleLoad(uint64_t bytes, bool* done) {
  // With no manager this stays true, so a loop waiting for the end of the load stops. Otherwise
  // StepBundleLoad sets it anew.
  if (done) *done = true;
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->StepBundleLoad(bytes, done) : ZEL_E_FAIL;
}

uint64_t GrmGetBundleLoadRemaining() {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->GetBundleLoadRemaining() : 0;
}

void GrmCancelBundleLoad() {
  if (XGraphicalResourceManager* grm = GetGraphicalResourceManager()) grm->CancelBundleLoad();
}

ZelResult GrmUnloadBundle(const char* name) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->UnloadBundle(name) : ZEL_E_FAIL;
}

ZelResult GrmLoadBundleStringTables(const char* name) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->LoadBundleStringTables(name) : ZEL_E_FAIL;
}

ZelResult GrmLoadBundleStringTablesFromMemory(const char* name, const void* data, uint32_t length) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  return grm ? grm->LoadBundleStringTables(name, data, length) : ZEL_E_FAIL;
}
