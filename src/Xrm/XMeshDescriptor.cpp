/*
 * Keeps a model for the resource manager: a graph set from an archive and the objects looked up in
 * it by type. Read or CopyFrom fills the references; after Read, Prepare checks them and fetches
 * the init callback. PostLoad then runs that callback on the graph set, and instances come from a
 * pool. A model with a wrong class or a cycle is marked refused, which CreateInstance tests.
 * Questions about animations go to the cut-out clip library when there is one, otherwise to the
 * skeletal clips in the graph set.
 */
#include "Xrm/XMeshDescriptor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "XBase/XLog.h"
#include "XBase/Zelmo.h"

#include "XCtr/ContainerTypeInfo.h"
#include "XCtr/XAction.h"
#include "XCtr/XFieldDescriptor.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFDescriptor.h"
#include "XS/XHeldArray.h"
#include "XS/XNode.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XAnimInfo.h"
#include "XSAnim/XExpandedAnimInfo.h"
#include "XSAnim/XPaperClip.h"
#include "XSAnim/XPaperClipLibrary.h"
#include "Xrm/XrmContainers.h"
#include "Xrm/XrmUnit.h"

ZEL_CLASS_RECORD(XMeshDescriptor, "XMeshDescriptor", CLSID_XMeshDescriptor, &g_XrmUnit, 0);
ZelClass XMeshDescriptor::s_Class(&s_XMeshDescriptor_Record, XBaseResourceDescriptor::StaticClass(),
                                  &ZelFactory<XMeshDescriptor>, kZelCategoryPlain, nullptr, kZelClassMarkArchive);

uint32_t XMeshDescriptor::s_LiveDescriptors = 0;

ZEL_BEGIN_INTERFACE_MAP(XMeshDescriptor)
ZEL_INTERFACE_ENTRY(IXBaseResourceDescriptor)
ZEL_INTERFACE_ENTRY(IXSerializable)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_INTERFACE_ENTRY(IXArchiveReferences)
ZEL_END_INTERFACE_MAP()

namespace {
// Write and Read share these names so that both sides agree; Read also keeps one as the name of a
// field that held a wrong class.
const char kGraphSetField[] = "GraphSet";
const char kFlagsField[] = "Flags";
const char kSceneIndexField[] = "SceneIndex";
const char kInitCallbackField[] = "InitCallbackNameIndex";
const char kAnimInfoField[] = "AnimInfo";
const char kExpandedAnimInfoField[] = "ExpandedAnimInfo";
const char kGraphRootNodeField[] = "GraphRootNode";

// The graph of the type in the set (one reference for the caller), or null.
ZelPtr<IXSerializable> FindGraph(IXGraphSet* set, const _ZELGUID& type) {
  IXSerializable* graph = nullptr;
  // A missing set, a failed look-up and a set without that type all come out as null, so callers
  // have one case to test.
  if (!set || set->FindGraph(type, 0, &graph) < 0) return ZelPtr<IXSerializable>();
  ZelPtr<IXSerializable> held;
  held.Attach(graph);
  return held;
}

ZelPtr<IXAnimClipLibrary> AsClipLibrary(IXSerializable* graph) {
  void* p = nullptr;
  ZelPtr<IXAnimClipLibrary> held;
  // Recognised by interface and not by class; the reference from QueryInterface passes to the
  // returned pointer.
  if (graph && graph->QueryInterface(IID_IXAnimClipLibrary, &p) >= 0) held.Attach(static_cast<IXAnimClipLibrary*>(p));
  return held;
}

// A shape whose shader's first texture stage holds a graphics-API texture handle gets a copy of
// the stage without one.
ZelResult DropShapeTextureHandle(XActionBase*, XContainer* object) {
  // The cast relies on the binding in OnLastInstanceReleased, which ties this function to XShape.
  XrmDropTextureHandle(XSCast<XSimpleShader>(static_cast<XShape*>(object)->GetShader()));
  return ZEL_OK;
}

// Levels of container references a model graph may have: the actions that walk it go one call
// deeper per level.
constexpr uint32_t kMaxGraphDepth = 256;

// The containers a walk has finished with: a table of open slots, at most half full, that
// doubles as it fills. One flat table rather than a node made for each container.
class FinishedSet {
 public:
  // The search ends because the table is at most half full, so an open slot turns up sooner or
  // later.
  bool Contains(const XContainer* c) const {
    for (size_t at = Home(c);; at = (at + 1) & (m_Slots.size() - 1)) {
      if (m_Slots[at] == c) return true;
      if (!m_Slots[at]) return false;
    }
  }
  void Insert(const XContainer* c) {
    // With 32 slots, 16 containers fit and the 17th doubles the table to 64.
    if (2 * (m_Count + 1) > m_Slots.size()) Grow();
    Place(c);
  }

 private:
  size_t Home(const XContainer* c) const {
    // The mask works only for a size that is a power of two. Aligned addresses have the same low
    // bits, so the slot comes from the upper half of the product.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(c) * 0x9E3779B97F4A7C15ull) >> 32) & (m_Slots.size() - 1);
  }
  void Place(const XContainer* c) {
    size_t at = Home(c);
    while (m_Slots[at] && m_Slots[at] != c) at = (at + 1) & (m_Slots.size() - 1);
    // A container that is already there is not counted again, which keeps m_Count equal to the
    // slots in use.
    if (!m_Slots[at]) {
      m_Slots[at] = c;
      ++m_Count;
    }
  }
  void Grow() {
    std::vector<const XContainer*> old(m_Slots.size() * 2, nullptr);
    // After the swap m_Slots is the larger, empty table. Each container has to be placed anew,
    // since its home slot depends on the size, and Place counts them again from 0.
    old.swap(m_Slots);
    m_Count = 0;
    for (const XContainer* c : old)
      if (c) Place(c);
  }

  // The size has to start as a power of two and not at 0, since Home masks with the size less one
  // and Grow doubles it.
  std::vector<const XContainer*> m_Slots = std::vector<const XContainer*>(32, nullptr);
  size_t m_Count = 0;
};

// Whether the containers reachable from c through reference fields form no cycle and go no
// deeper than the limit (a damaged archive can make a node its own descendant). path holds the
// containers from the root down to c's parent (at most the limit's number); done those whose
// every descendant was walked.
bool IsWalkable(XContainer* c, uint32_t depth, std::vector<const XContainer*>& path, FinishedSet& done) {
  // A null reference is an ordinary end of a branch. A container with several parents is walked
  // once, which keeps heavily shared graphs from taking exponential time.
  if (!c || done.Contains(c)) return true;
  // The root has depth 0, so depth 256 is still accepted and 257 is not. A container found in path
  // is its own ancestor, which means a cycle.
  if (depth > kMaxGraphDepth || std::find(path.begin(), path.end(), c) != path.end()) return false;
  path.push_back(c);
  XContainerClass* cls = c->GetContainerClass();
  for (uint32_t i = 0; cls && i < cls->GetTotalFieldCount(); ++i) {
    const XFieldDescriptor* d = cls->GetFieldDescriptor(i);
    if (!d || d->GetType() != XCtr::ContainerTypeInfo::Instance()) continue;
    if (d->IsMField()) {
      const XHeldArray elements(static_cast<const XMFDescriptor*>(d)->GetArray(c));
      for (uint32_t k = 0; k < elements.Count(); ++k)
        if (!IsWalkable(elements.Data<XContainer*>()[k], depth + 1, path, done)) return false;
    } else if (!IsWalkable(static_cast<const XSFCtrDescriptor*>(d)->GetValue(c), depth + 1, path, done)) {
      return false;
    }
  }
  // Reached only when everything below c was accepted. A failure returns without this step, as the
  // whole walk is then given up and path is not used again.
  path.pop_back();
  done.Insert(c);
  return true;
}

bool IsWalkable(XContainer* root) {
  std::vector<const XContainer*> path;
  FinishedSet done;
  return IsWalkable(root, 0, path, done);
}

// An object read for a reference field: kept when it is of class T, else dropped and the field
// noted as holding a wrong class.
template <class T>
void KeepReference(IXSerializable* read, ZelPtr<T>& field, const char* name, const char*& bad) {
  // A null read empties the field without counting as bad. With several wrong fields the first
  // name is kept.
  T* object = XrmAs<T>(read);
  if (read && !object && !bad) bad = name;
  field = object;
}
}  // namespace

// The count takes in every descriptor object from construction to destruction, prepared or not.
XMeshDescriptor::XMeshDescriptor() { ++s_LiveDescriptors; }
XMeshDescriptor::~XMeshDescriptor() { --s_LiveDescriptors; }

// Null references are visited too. The same five members are dropped in ClearReferences and
// Unprepare, so a new reference has to be added in all three places.
void XMeshDescriptor::ForEachReference(Visit visit, void* data) {
  visit(m_GraphSet.Get(), data);
  visit(m_GraphRootNode.Get(), data);
  visit(m_AnimInfo.Get(), data);
  visit(m_ExpandedAnimInfo.Get(), data);
  visit(m_PaperClipLibrary.Get(), data);
}

void XMeshDescriptor::ClearReferences() {
  m_GraphSet.Reset();
  m_GraphRootNode.Reset();
  m_AnimInfo.Reset();
  m_ExpandedAnimInfo.Reset();
  m_PaperClipLibrary.Reset();
}

void XMeshDescriptor::SetGraphRootNode(XNode* node) { m_GraphRootNode = node; }
void XMeshDescriptor::SetAnimInfo(XAnimInfo* info) { m_AnimInfo = info; }
void XMeshDescriptor::SetExpandedAnimInfo(XExpandedAnimInfo* info) { m_ExpandedAnimInfo = info; }

// ---- Archive ------------------------------------------------------------------------------

ZelResult XMeshDescriptor::Write(IXObjectOutputStream* out) {
  ZelResult r = XBaseResourceDescriptor::Write(out);
  if (r < 0) return r;
  // Once the cut-out clips are complete the skeletal data is not saved.
  if (m_PaperClipLibrary && m_PaperClipLibrary->GetStatus() == kPaperLib_Complete && GetAnimClipLibrary()) {
    // This changes the descriptor itself and not just the saved data: afterwards the skeletal
    // clips, the root node and the old animation info are gone from memory too. The graph set
    // cannot be null here, since the clip library was found in it.
    m_GraphSet->RemoveGraph(GUID_AnimClipLibrary, 0);
    m_GraphRootNode.Reset();
    m_AnimInfo.Reset();
  }
  // Read takes the fields in this same order. After a failure the remaining writes are skipped and
  // that error is returned.
  r = out->WriteObject(m_GraphSet.Get(), kGraphSetField, false);
  if (r >= 0) r = out->WriteUint16(m_Flags, kFlagsField, false);
  if (r >= 0) r = out->WriteUint8(GetSceneIndex(), kSceneIndexField, false);
  if (r >= 0) r = out->WriteInt32(m_InitCallbackNameIndex, kInitCallbackField, false);
  if (r >= 0) r = out->WriteObject(m_AnimInfo.Get(), kAnimInfoField, false);
  if (r >= 0) r = out->WriteObject(m_ExpandedAnimInfo.Get(), kExpandedAnimInfoField, false);
  if (r >= 0) r = out->WriteObject(m_GraphRootNode.Get(), kGraphRootNodeField, false);
  return r < 0 ? r : ZEL_OK;
}

ZelResult XMeshDescriptor::Read(IXObjectInputStream* in) {
  ZelResult r = XBaseResourceDescriptor::Read(in);
  if (r < 0) return r;
  m_BadReference = nullptr;
  IXSerializable* read = nullptr;
  r = in->ReadObject(&read, kGraphSetField);
  ZelPtr<IXSerializable> held;
  // Attached before the result is tested, so an object handed over along with an error is released
  // as well.
  held.Attach(read);
  if (r < 0) return r;
  m_GraphSet.Reset();
  void* set = nullptr;
  // A graph set of the wrong kind does not fail the read: it is noted in m_BadReference, and
  // Prepare refuses the model later.
  if (read && read->QueryInterface(IID_IXGraphSet, &set) >= 0)
    m_GraphSet.Attach(static_cast<IXGraphSet*>(set));
  else if (read)
    m_BadReference = kGraphSetField;
  uint8_t scene = 0;
  if ((r = in->ReadUint16(&m_Flags, kFlagsField)) < 0) return r;
  if ((r = in->ReadUint8(&scene, kSceneIndexField)) < 0) return r;
  SetSceneIndex(scene);
  if ((r = in->ReadInt32(&m_InitCallbackNameIndex, kInitCallbackField)) < 0) return r;
  const struct {
    const char* name;
    int which;
  } refs[] = {{kAnimInfoField, 0}, {kExpandedAnimInfoField, 1}, {kGraphRootNodeField, 2}};
  // Each pass handles one object from the stream, in the order Write put them there.
  for (const auto& ref : refs) {
    read = nullptr;
    r = in->ReadObject(&read, ref.name);
    ZelPtr<IXSerializable> object;
    object.Attach(read);
    if (r < 0) return r;
    if (ref.which == 0) KeepReference(read, m_AnimInfo, ref.name, m_BadReference);
    if (ref.which == 1) KeepReference(read, m_ExpandedAnimInfo, ref.name, m_BadReference);
    if (ref.which == 2) KeepReference(read, m_GraphRootNode, ref.name, m_BadReference);
  }
  // The cut-out library has no archive field of its own; it is found again inside the graph set.
  ResolvePaperClipLibrary();
  return ZEL_OK;
}

// ---- Resolving ----------------------------------------------------------------------------

void XMeshDescriptor::ResolveAnimInfo() {
  ZelPtr<IXSerializable> expanded = FindGraph(m_GraphSet.Get(), GUID_ExpandedAnimInfo);
  m_ExpandedAnimInfo = XrmAs<XExpandedAnimInfo>(expanded.Get());
  // Tests the graph and not the converted pointer: expanded info of a wrong class still rules out
  // the old info, and both members end up null.
  if (expanded) {
    m_AnimInfo.Reset();
    return;
  }
  ZelPtr<IXSerializable> old = FindGraph(m_GraphSet.Get(), GUID_AnimInfo);
  m_AnimInfo = XrmAs<XAnimInfo>(old.Get());
  ResolvePaperClipLibrary();
}

// Without a graph set the present library stays; with a set that has none the member becomes null.
void XMeshDescriptor::ResolvePaperClipLibrary() {
  if (!m_GraphSet) return;
  ZelPtr<IXSerializable> library = FindGraph(m_GraphSet.Get(), GUID_PaperClipLibrary);
  m_PaperClipLibrary = XrmAs<XPaperClipLibrary>(library.Get());
}

ZelResult XMeshDescriptor::ResolveGraphs() {
  ResolveAnimInfo();
  // Needed again because ResolveAnimInfo returns before this step when the set has expanded info.
  ResolvePaperClipLibrary();
  ZelPtr<IXSerializable> root = FindGraph(m_GraphSet.Get(), GUID_GeometryGraph);
  m_GraphRootNode = XrmAs<XNode>(root.Get());
  // The geometry is the one part a model must have; missing animation info or clips are no
  // failure.
  return m_GraphRootNode ? ZEL_OK : ZEL_E_FAIL;
}

// Answers null when nothing is wrong, otherwise a constant text for the log that the caller must
// not free. Classes are checked before the graphs are walked.
const char* XMeshDescriptor::FindBadReference() const {
  if (m_BadReference) return m_BadReference;  // the field's name: it held another class
  // The graph set's parts are looked up by type and used as their classes.
  ZelPtr<IXSerializable> geometry = FindGraph(m_GraphSet.Get(), GUID_GeometryGraph);
  if (geometry && !XrmAs<XNode>(geometry.Get())) return "the graph set's geometry graph (not a node)";
  ZelPtr<IXSerializable> clips = FindGraph(m_GraphSet.Get(), GUID_AnimClipLibrary);
  if (clips && !AsClipLibrary(clips.Get())) return "the graph set's clip library (not a clip library)";
  if (!IsWalkable(m_GraphRootNode.Get())) return "GraphRootNode (a cycle, or too deep)";
  // The geometry graph is most often GraphRootNode itself, just walked.
  XNode* model = XrmAs<XNode>(geometry.Get());
  // The same pointer means the same graph, so the second walk is made just for a geometry graph
  // that differs from GraphRootNode.
  if (model != m_GraphRootNode.Get() && !IsWalkable(model)) return "the graph set's geometry graph (a cycle, or too deep)";
  return nullptr;
}

// ---- Loading ------------------------------------------------------------------------------

ZelResult XMeshDescriptor::CopyFrom(IXBaseResourceDescriptor* old) {
  if (!old) return ZEL_E_POINTER;
  SetSceneIndex(old->GetSceneIndex());
  // The type is tested first because the cast below does not check it; from another kind of
  // descriptor only the scene index is taken over.
  if (old->GetType() == kResourceTypeMesh) {
    auto* from = static_cast<XMeshDescriptor*>(old);
    m_Carried = from->m_Carried;
    m_InitCallback = from->m_InitCallback;
  }
  // Stays set even if resolving fails below, so a later Prepare on this descriptor is turned down.
  SetPrepared(true);
  const ZelResult r = ResolveGraphs();
  // This path does not pass through FindBadReference, so the root is walked here before anything
  // else uses it.
  if (r >= 0 && !IsWalkable(m_GraphRootNode.Get())) {
    m_Refused = true;
    ZelLogPrint(kZelLogUnit, kZelLogError, "Mesh \"%s\": its geometry graph has a cycle or is too deep\n", GetName());
    m_GraphRootNode.Reset();
    return ZEL_E_FAIL;
  }
  return r;
}

ZelResult XMeshDescriptor::Prepare() {
  if (IsPrepared()) return ZEL_E_FAIL;
  // A refusal from an earlier attempt is forgotten, so a model that has been read again gets a new
  // check.
  m_Refused = false;
  if (const char* bad = FindBadReference()) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "Mesh \"%s\" refused: %s\n", GetName(), bad);
    m_Refused = true;
    return ZEL_E_FAIL;
  }
  XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent();
  // -1 means that the archive names no callback, and a callback already held is then kept. With an
  // index the old one is dropped first, so a failed look-up leaves null and PostLoad calls
  // nothing.
  if (m_InitCallbackNameIndex != -1) {
    m_InitCallback = nullptr;
    XCallbackFunction f = nullptr;
    if (grm && grm->GetCallbackFunction(static_cast<uint32_t>(m_InitCallbackNameIndex), &f) >= 0)
      m_InitCallback = reinterpret_cast<XMeshInitCallback>(f);
  }
  PrepareScene();
  return ZEL_OK;
}

ZelResult XMeshDescriptor::CreateInstance(IXResourceInstance** out, uint8_t scene, uint8_t realtime) {
  // Tested before the pool is touched, so a refused model takes no instance and changes no use
  // count.
  if (m_Refused) return ZEL_E_FAIL;
  return Pool::CreateInstance(this, out, scene, realtime);
}

ZelResult XMeshDescriptor::PostLoad() {
  if (!IsPrepared()) return ZEL_E_FAIL;
  ZelResult r = ZEL_OK;
  if (m_InitCallback) {
    // A failing callback decides the result but does not stop the step after it.
    const ZelResult c = m_InitCallback(m_GraphSet.Get());
    if (c < 0) r = c;
  }
  // The callback was given the graph set and may have changed its contents, so the library is
  // looked up once more.
  ResolvePaperClipLibrary();
  return r;
}

// The init callback and the carried data stay; only the prepared flag and the object references
// go.
ZelResult XMeshDescriptor::Unprepare() {
  SetPrepared(false);
  m_GraphSet.Reset();
  m_GraphRootNode.Reset();
  m_AnimInfo.Reset();
  m_ExpandedAnimInfo.Reset();
  m_PaperClipLibrary.Reset();
  return ZEL_OK;
}

ZelResult XMeshDescriptor::OnLastInstanceReleased() {
  if (m_PaperClipLibrary) {
    // Cut-out instances use the library's shader, so the geometry graph is not walked in this
    // case.
    XrmDropTextureHandle(m_PaperClipLibrary->GetShader());
  } else if (m_GraphRootNode) {
    ZelIUnknown* made = ZelCreateInstance(CLSID_XAction);
    // Without an action object the handles stay where they are, and the release still counts as
    // done.
    if (!made) return ZEL_OK;
    ZelPtr<XAction> action(static_cast<XAction*>(static_cast<IXAction*>(made)));
    // Has to be bound before Apply, which finds the function for each shape through this table.
    action->GetDispatchTable()->AddBinding(XShape::StaticClass(), &DropShapeTextureHandle, 0);
    // The walk goes one call deeper per level, which is why Prepare and CopyFrom refuse a root
    // that leads back to itself.
    action->Apply(m_GraphRootNode.Get(), nullptr, nullptr);
  }
  return ZEL_OK;
}

// Answers the flags after the change, or 0 when expanded info was needed and could not be made.
uint32_t XMeshDescriptor::SetAnimatedTextures(bool on) {
  if (!m_ExpandedAnimInfo) {
    m_ExpandedAnimInfo = XrmMake<XExpandedAnimInfo>();
    if (!m_ExpandedAnimInfo) return 0;
    if (m_AnimInfo) {
      // The alpha and colour flags move over before the old info is dropped, because the queries
      // below stop asking the old info once expanded info exists.
      uint32_t flags = 0;
      if (m_AnimInfo->GetHasAnimatedAlpha()) flags |= kAIHasAnimatedAlpha;
      if (m_AnimInfo->GetHasAnimatedColor()) flags |= kAIHasAnimatedColor;
      m_ExpandedAnimInfo->SetFlags(flags);
      m_AnimInfo.Reset();
    }
  }
  const uint32_t flags = m_ExpandedAnimInfo->GetFlags();
  // Only the placement bit changes; the flags for alpha and colour stay as they were.
  m_ExpandedAnimInfo->SetFlags(on ? (flags | kAIHasAnimatedPlacement) : (flags & ~uint32_t{kAIHasAnimatedPlacement}));
  return m_ExpandedAnimInfo->GetFlags();
}

// ---- Queries ------------------------------------------------------------------------------

ZelPtr<IXAnimClipLibrary> XMeshDescriptor::GetAnimClipLibrary() const {
  // Looked up on each call and not stored, so a library removed from the graph set by Write is no
  // longer found.
  ZelPtr<IXSerializable> graph = FindGraph(m_GraphSet.Get(), GUID_AnimClipLibrary);
  return AsClipLibrary(graph.Get());
}

// The position fits GetAnimName and GetAnimLength while the cut-out library is present. Of several
// clips with one name the first is found; a null or empty name gives -1.
int32_t XMeshDescriptor::FindPaperClip(const char* name) const {
  if (!m_PaperClipLibrary || !name || !*name) return -1;
  for (uint32_t i = 0; i < m_PaperClipLibrary->m_PaperClips.GetCount(); ++i) {
    const XPaperClip* clip = m_PaperClipLibrary->GetClip(i);
    if (clip && clip->GetName() == name) return static_cast<int32_t>(i);
  }
  return -1;
}

// The cut-out library decides even when it is empty; 0 also stands for a model without either
// library.
uint32_t XMeshDescriptor::GetNumAnims() const {
  if (m_PaperClipLibrary) return m_PaperClipLibrary->m_PaperClips.GetCount();
  ZelPtr<IXAnimClipLibrary> clips = GetAnimClipLibrary();
  return clips ? clips->GetInfo().clipCount : 0;
}

ZelResult XMeshDescriptor::GetAnimName(uint32_t index, XString* out) const {
  if (!out) return ZEL_E_POINTER;
  if (m_PaperClipLibrary) {
    const XPaperClip* clip = m_PaperClipLibrary->GetClip(index);
    // An index past the last clip ends here, with *out left as it was.
    if (!clip) return ZEL_E_FAIL;
    *out = clip->GetName();
    return ZEL_OK;
  }
  ZelPtr<IXAnimClipLibrary> clips = GetAnimClipLibrary();
  // info comes out of the library, so clips has to keep its reference until the name is copied.
  const AnimClipInfo* info = clips ? clips->GetClipInfo(index) : nullptr;
  if (!info) return ZEL_E_FAIL;
  *out = info->name;
  return ZEL_OK;
}

// Cut-out clips store no length, so it is worked out: 12 frames of 0.05 each give 0.6. Skeletal
// clips bring their own duration.
ZelResult XMeshDescriptor::GetAnimLength(uint32_t index, float* out) const {
  if (!out) return ZEL_E_POINTER;
  if (m_PaperClipLibrary) {
    const XPaperClip* clip = m_PaperClipLibrary->GetClip(index);
    if (!clip) return ZEL_E_FAIL;
    *out = static_cast<float>(clip->GetNumFrames()) * m_PaperClipLibrary->GetFrameTimeLength();
    return ZEL_OK;
  }
  ZelPtr<IXAnimClipLibrary> clips = GetAnimClipLibrary();
  const AnimClipInfo* info = clips ? clips->GetClipInfo(index) : nullptr;
  if (!info) return ZEL_E_FAIL;
  *out = info->duration;
  return ZEL_OK;
}

// A null name gives ZEL_E_FAIL, and a null out is noticed only once a name matches. With equal
// names the first clip's length is given.
ZelResult XMeshDescriptor::GetAnimLengthByName(const char* name, float* out) const {
  if (!name) return ZEL_E_FAIL;
  const uint32_t n = GetNumAnims();
  for (uint32_t i = 0; i < n; ++i) {
    XString clip;
    if (GetAnimName(i, &clip) >= 0 && clip == name) return GetAnimLength(i, out);
  }
  return ZEL_E_FAIL;
}

// Expanded info alone decides when it exists, even if its flag is off and the old info says
// otherwise.
bool XMeshDescriptor::HasAnimatedAlpha() const {
  if (m_ExpandedAnimInfo) return (m_ExpandedAnimInfo->GetFlags() & kAIHasAnimatedAlpha) != 0;
  return m_AnimInfo && m_AnimInfo->GetHasAnimatedAlpha();
}

bool XMeshDescriptor::HasAnimatedColour() const {
  if (m_ExpandedAnimInfo) return (m_ExpandedAnimInfo->GetFlags() & kAIHasAnimatedColor) != 0;
  return m_AnimInfo && m_AnimInfo->GetHasAnimatedColor();
}

// The old info has no such flag, so without expanded info the answer is false.
bool XMeshDescriptor::HasAnimatedTextures() const {
  return m_ExpandedAnimInfo && (m_ExpandedAnimInfo->GetFlags() & kAIHasAnimatedPlacement) != 0;
}
