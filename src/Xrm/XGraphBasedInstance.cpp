/*
 * Keeps a resource instance's piece of the scene graph: a root group with a transform, placed in
 * the bin of its scene. Position, orientation and scale are stored as components; they go straight
 * to the transform for an instance without parent and children, and are otherwise composed into a
 * matrix that is also handed down to the children. m_Attachments runs parallel to the child list
 * and holds the proxy through which a child follows a node inside the graph. In a sorted scene a
 * hidden instance has its root replaced in the bin by a selector, so the bin methods look for
 * either of the two. The graph has to be built before nodes can be searched or visibility changed.
 */
#include "Xrm/XGraphBasedInstance.h"

#include <cmath>
#include <cstdio>

#include "XBase/Zelmo.h"
#include "XCtr/ZelArray.h"
#include "XMath/XMatrix3.h"
#include "XS/XBinSelector.h"
#include "XS/XGatherSceneAction.h"
#include "XS/XGroup.h"
#include "XS/XProxy.h"
#include "XS/XSFieldRecords.h"
#include "XS/XScene.h"
#include "XS/XSearchAction.h"
#include "XS/XTransform.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmContainers.h"
#include "XBase/XLog.h"

// Number of living instances; the shared gather action is released when it falls back to 0.
uint32_t XGraphBasedInstance::s_Constructed = 0;
XGatherSceneAction* XGraphBasedInstance::s_Gather = nullptr;

namespace {
enum Part { kPosition, kOrientation, kScale };

uint32_t ChildrenOffset(XInteriorNode* node) { return XSFieldOffset(node, &node->m_Children); }

// The position of element in the node's children, or -1.
int32_t IndexIn(XInteriorNode* node, const XContainer* element) {
  // A null node, a null element and an element that is not among the children all give -1, so
  // callers test one value.
  uint32_t index = 0;
  if (!node || !element || ZelMFCtrIndexOf(node->m_Children.GetArray(), element, &index) < 0) return -1;
  return static_cast<int32_t>(index);
}

void Remove(XInteriorNode* node, int32_t index) { ZelRemoveMFCtr(node, ChildrenOffset(node), static_cast<uint32_t>(index), 1); }
void Append(XInteriorNode* node, XContainer* child) { ZelAppendMFCtr(node, ChildrenOffset(node), child); }

// The rotation and scale fill the first three rows and the translation the fourth, the layout that
// m41 to m43 are read from elsewhere.
XMatrix43 FromRows(const XMatrix3& r, const XVector3& t) {
  return {r.m11, r.m12, r.m13, r.m21, r.m22, r.m23, r.m31, r.m32, r.m33, t.x, t.y, t.z};
}

// The search action over the graph, or null when nothing is found.
XNode* Search(XGroup* root, const char* path) {
  if (!root || !path) return nullptr;
  ZelIUnknown* made = ZelCreateInstance(CLSID_XSearchAction);
  if (!made) return nullptr;
  ZelPtr<XSearchAction> search(static_cast<XSearchAction*>(static_cast<IXSearchAction*>(made)));
  search->SetSearchPath(path);
  if (search->Apply(root, nullptr, nullptr) < 0) return nullptr;
  // A plain pointer: the action is released on return, so the caller depends on the graph to keep
  // the node alive.
  return search->GetFoundNode();
}
}  // namespace

XGraphBasedInstance::XGraphBasedInstance() {
  // The count is raised before the call, because GetSharedGatherAction makes nothing while
  // s_Constructed is 0.
  if (s_Constructed++ == 0) GetSharedGatherAction();
}

XGraphBasedInstance::~XGraphBasedInstance() {
  if (--s_Constructed == 0 && s_Gather) {
    s_Gather->Release();
    s_Gather = nullptr;
  }
}

XGatherSceneAction* XGraphBasedInstance::GetSharedGatherAction() {
  // Made by the first instance, or later when the classes were not ready then.
  if (!s_Gather && s_Constructed > 0) {
    if (ZelIUnknown* made = ZelCreateInstance(CLSID_XGatherSceneAction)) {
      s_Gather = static_cast<XGatherSceneAction*>(static_cast<IXGatherSceneAction*>(made));
      // The static is a raw pointer, so it takes a reference of its own, which the last destructor
      // gives back.
      s_Gather->AddRef();
    }
  }
  return s_Gather;
}

XTransform* XGraphBasedInstance::GetTransform() const {
  // Null without a root or when the core is not an XTransform. The Apply methods then change
  // nothing and still return ZEL_OK.
  return m_Root ? XSCast<XTransform>(m_Root->GetCore()) : nullptr;
}

uint32_t XGraphBasedInstance::RotateOrder() const {
  const XTransform* t = GetTransform();
  return t ? t->GetRotateOrder() : kRotateOrderXYZ;
}

XInteriorNode* XGraphBasedInstance::SceneBinNode() const {
  return XGraphicalResourceManager::GetSceneBinNode(GetSceneIndex());
}

ZelResult XGraphBasedInstance::Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) {
  XResourceInstance::Initialize(descriptor, scene, realtime);
  // From here the stored components describe the transform, which lets SetComponent skip equal
  // values; SetLocalMatrix takes this back.
  m_ComponentsValid = 1;
  return ZEL_OK;
}

ZelResult XGraphBasedInstance::BuildRoot(const XString* name, XTransform* core) {
  ZelPtr<XGroup> root = XrmMake<XGroup>();
  // A transform passed in is used itself, not as a template: its scale, translation and rotation
  // are overwritten with those of the instance.
  ZelPtr<XTransform> transform(core);
  if (!transform) transform = XrmMake<XTransform>();
  if (!root || !transform) return ZEL_E_FAIL;
  if (name) root->SetName(*name);
  transform->SetScale(GetScale());
  transform->SetTranslate(GetPosition());
  transform->SetRotate(GetOrientation());
  transform->SetChanged(true);  // the matrix is rebuilt from the components
  root->SetCore(transform);
  m_Root = root;
  return ZEL_OK;
}

ZelResult XGraphBasedInstance::BuildGraph(IXBaseResourceDescriptor* descriptor, bool named, XContainer* content) {
  if (!descriptor) return ZEL_E_POINTER;
  SetDescriptor(descriptor);
  // Built in a string of its own: a name of any length fits.
  XString name("Instance-");
  // A resource id "Lamp" gives "Instance-Lamp"; the name is used when named is set, and otherwise
  // the root stays without one.
  name.Append(descriptor->GetResourceId().c_str());
  ZelResult r = BuildRoot(named ? &name : nullptr);
  if (r < 0) return r;
  if (content) Append(m_Root.Get(), content);
  if ((r = PlaceInSceneBin()) < 0) return r;
  SetVisibleBit(true);
  SetParent(nullptr);
  return ZEL_OK;
}

ZelResult XGraphBasedInstance::PlaceInSceneBin() {
  XInteriorNode* bin = SceneBinNode();
  if (!bin) return ZEL_E_INVALIDARG;
  if (m_Root) Append(bin, m_Root.Get());
  return ZEL_OK;
}

// ---- Transforms ---------------------------------------------------------------------------

ZelResult XGraphBasedInstance::SetComponent(int part, const XVector3& value, bool force) {
  const XVector3& stored = part == kPosition ? *GetPosition() : part == kOrientation ? *GetOrientation() : *GetScale();
  // An equal value is skipped only while the components are valid. After SetLocalMatrix the
  // transform no longer follows them, so even an unchanged value has to be applied again.
  if (m_ComponentsValid == 1 && !force && XSameBits(stored, value)) return ZEL_OK;
  if (part == kPosition)
    StorePosition(value);
  else if (part == kOrientation)
    StoreOrientation(value);
  else
    StoreScale(value);
  // A lone instance can leave the matrix to the transform, so the one component is enough. With a
  // parent or children the full matrix is needed, both to include the parent and to hand it on.
  if (!GetParent() && GetNumChildren() == 0) {
    return part == kPosition ? ApplyPosition(value) : part == kOrientation ? ApplyOrientation(value) : ApplyScale(value);
  }
  return RecomputeTransform();
}

ZelResult XGraphBasedInstance::SetPosition(const XVector3& position, bool force) {
  return SetComponent(kPosition, position, force);
}

ZelResult XGraphBasedInstance::SetOrientation(const XVector3& angles, bool force) {
  return SetComponent(kOrientation, angles, force);
}

ZelResult XGraphBasedInstance::SetScale(const XVector3& scale, bool force) {
  if (scale.z == 0.0f) std::printf("ERROR: XGraphBasedInstance::SetScale - Z scale must NOT be zero\n");
  return SetComponent(kScale, scale, force);
}

// Composes the instance's own matrix with the parent's, puts the result in force and then updates
// the children, which carry the change down to their own children in the same way.
ZelResult XGraphBasedInstance::RecomputeTransform() {
  const uint32_t order = RotateOrder();
  const XMatrix43 world = WithParent(OwnMatrix(order));
  const ZelResult result = ApplyMatrix(world);
  const XMatrix43 handed = ChildTransform(world, order);
  // Both bounds are checked because the index reads two parallel lists.
  for (size_t i = 0; i < m_Attachments.size() && i < GetNumChildren(); ++i) {
    IXResourceInstance* child = GetChild(static_cast<uint32_t>(i));
    child->SetParentTransform(m_Attachments[i].proxy ? AttachedTransform(i) : handed);
    // The scale does not change; force gets it past the equality test, and since the child has a
    // parent the call ends in its RecomputeTransform. Without it the new parent transform would be
    // stored but not applied.
    child->SetScale(*child->GetScale(), true);
  }
  return result;
}

XMatrix43 XGraphBasedInstance::AttachedTransform(size_t i) const {
  XMatrix43 m;
  // Without a matrix for the attach point the child is placed as if its parent transform were the
  // identity.
  if (!GetAttachPointMatrix(i, &m)) return XMatrix43::Identity;
  const uint8_t flags = GetInheritFlags();
  if (!(flags & 0x1)) m.m41 = m.m42 = m.m43 = 0.0f;
  // The whole 3x3 part is replaced, so the scale goes together with the rotation, and the step for
  // 0x4 then finds rows of length 1.
  if (!(flags & 0x2)) {
    m.m11 = 1.0f, m.m12 = 0.0f, m.m13 = 0.0f;
    m.m21 = 0.0f, m.m22 = 1.0f, m.m23 = 0.0f;
    m.m31 = 0.0f, m.m32 = 0.0f, m.m33 = 1.0f;
  }
  // Dividing each row by its length removes the scale and keeps the direction: (0, 3, 4) has
  // length 5 and becomes (0, 0.6, 0.8).
  if (!(flags & 0x4)) {
    float* rows[3] = {&m.m11, &m.m21, &m.m31};
    for (float* r : rows) {
      const float length = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
      if (length == 0.0f) continue;  // a collapsed row has no direction to keep
      const float k = 1.0f / length;
      r[0] *= k;
      r[1] *= k;
      r[2] *= k;
    }
  }
  return m;
}

bool XGraphBasedInstance::GetAttachPointMatrix(size_t i, XMatrix43* out) const {
  if (i >= m_Attachments.size() || !m_Attachments[i].proxy || !out) return false;
  const Attachment& a = m_Attachments[i];
  XMatrix43* found = nullptr;
  // The attachment's scene is asked for the proxy's transform with the address of the root group
  // as the key.
  const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(m_Root.Get()));
  if (!a.scene || a.scene->GetProxyTransform(a.proxy.Get(), key, &found) < 0 || !found) return false;
  *out = *found;
  // The matrix is copied out, so the caller keeps no pointer into the scene.
  return true;
}

// Computes what one child inherits and makes it apply. A child on a proxy follows its attach
// point; another child gets this instance's matrix, filtered by the inherit flags.
void XGraphBasedInstance::UpdateChildTransform(size_t i) {
  IXResourceInstance* child = GetChild(static_cast<uint32_t>(i));
  if (!child) return;
  if (i < m_Attachments.size() && m_Attachments[i].proxy) {
    child->SetParentTransform(AttachedTransform(i));
  } else {
    const uint32_t order = RotateOrder();
    XMatrix43 m;
    // With a parent, the transform already holds the composed matrix, and WithParent below would
    // apply the parent a second time; so the own matrix is rebuilt from the components. Without a
    // parent the transform's matrix is taken, which also respects one given to SetLocalMatrix.
    if (GetParent())
      m = OwnMatrix(order);
    else
      GetLocalMatrix(&m);
    const uint8_t flags = GetInheritFlags();
    // With some parts left out, the matrix is put together again from those that are inherited.
    // Flags 0x5 with scale (2, 2, 2) give the rows (2, 0, 0), (0, 2, 0), (0, 0, 2) and the
    // unchanged translation.
    if (flags != kInheritAll) {
      XMatrix3 r;
      if (flags & 0x2)
        MakeRotationFromEuler(GetOrientation(), static_cast<::RotateOrder>(order), &r.m11);
      else
        r.SetIdentity();
      if (flags & 0x4) r.ScaleRows(GetScale()->x, GetScale()->y, GetScale()->z);
      const XVector3 t = (flags & 0x1) ? XVector3{m.m41, m.m42, m.m43} : XVector3{0.0f, 0.0f, 0.0f};
      m = FromRows(r, t);
    }
    child->SetParentTransform(WithParent(m));
  }
  // The position stays the same; the forced call makes the child recompute its matrix from the
  // parent transform just set.
  child->SetPosition(*child->GetPosition(), true);
}

ZelResult XGraphBasedInstance::ApplyPosition(const XVector3& position) {
  if (XTransform* t = GetTransform()) t->SetTranslate(&position);
  return ZEL_OK;
}

ZelResult XGraphBasedInstance::ApplyOrientation(const XVector3& angles) {
  if (XTransform* t = GetTransform()) t->SetRotate(&angles);
  return ZEL_OK;
}

ZelResult XGraphBasedInstance::ApplyScale(const XVector3& scale) {
  if (XTransform* t = GetTransform()) t->SetScale(&scale);
  return ZEL_OK;
}

ZelResult XGraphBasedInstance::ApplyMatrix(const XMatrix43& matrix) {
  if (XTransform* t = GetTransform()) {
    t->SetMatrix(&matrix);
    t->SetChanged(false);  // the matrix is the one in force, not rebuilt from the components
  }
  return ZEL_OK;
}

ZelResult XGraphBasedInstance::GetLocalMatrix(XMatrix43* out) {
  if (!out) return ZEL_E_POINTER;
  XTransform* t = GetTransform();
  if (!t) {
    *out = XMatrix43::Identity;
    return ZEL_OK;
  }
  // Components may have been set since the matrix was last built, so it is brought up to date
  // before it is copied.
  t->UpdateMatrixIfModified();
  *out = *t->GetMatrix();
  return ZEL_OK;
}

ZelResult XGraphBasedInstance::SetLocalMatrix(const XMatrix43& m) {
  m_ComponentsValid = 0;
  // The matrix must be in place before the children are updated, since UpdateChildTransform reads
  // it back through GetLocalMatrix when there is no parent.
  const ZelResult result = ApplyMatrix(m);
  for (size_t i = 0; i < GetNumChildren(); ++i) UpdateChildTransform(i);
  return result;
}

// ---- Children -----------------------------------------------------------------------------

ZelResult XGraphBasedInstance::AttachChild(IXResourceInstance* child, const char* path) {
  if (!child) return ZEL_E_POINTER;
  if (child->GetParent()) return ZEL_E_FAIL;
  // The walk starts at this instance, so it refuses a child that is the instance itself or one of
  // its ancestors; either would close a loop that RecomputeTransform could not leave.
  for (const IXResourceInstance* up = this; up; up = up->GetParent())
    if (up == child) return ZEL_E_INVALIDARG;
  Attachment attachment;
  if (path && *path) {
    XNode* found = Search(m_Root.Get(), path);
    XInteriorNode* at = found ? XSCast<XInteriorNode>(found) : nullptr;
    XGatherSceneAction* gather = GetSharedGatherAction();
    if (!at || !gather) return ZEL_E_FAIL;
    ZelIUnknown* made = ZelCreateInstance(CLSID_XScene);
    attachment.scene = made ? static_cast<XScene*>(static_cast<IXScene*>(made)) : nullptr;
    attachment.proxy = XrmMake<XProxy>();
    // Everything that can fail has been tested by now, so a refused attach leaves the graph and
    // both lists unchanged.
    if (!attachment.scene || !attachment.proxy) return ZEL_E_FAIL;
    attachment.node = at;
    Append(at, attachment.proxy.Get());
    // The gather action is shared by the instances, so the attachment's scene is its client for
    // this one pass and is taken off again afterwards.
    gather->SetClient(attachment.scene);
    gather->Apply(m_Root.Get(), nullptr, nullptr);
    gather->SetClient(nullptr);
  }
  // Pushed even when it is empty, for a child without a path, because both lists are read with the
  // same index.
  m_Attachments.push_back(std::move(attachment));
  Children().push_back(child);
  // The parent is set before the update: the child's forced SetPosition goes through
  // RecomputeTransform because GetParent is no longer null.
  child->SetParent(this);
  UpdateChildTransform(Children().size() - 1);
  return ZEL_OK;
}

ZelResult XGraphBasedInstance::DetachChild(IXResourceInstance* child) {
  const int32_t at = FindChild(child);
  if (at < 0) return ZEL_E_FAIL;
  if (static_cast<size_t>(at) < m_Attachments.size()) {
    Attachment& a = m_Attachments[at];
    if (a.node && a.proxy) {
      XInteriorNode* node = XSCast<XInteriorNode>(a.node.Get());
      // The proxy is looked up anew, since its place among the node's children may have shifted
      // after it was appended.
      const int32_t proxy = IndexIn(node, a.proxy.Get());
      if (proxy >= 0) Remove(node, proxy);
    }
    m_Attachments.erase(m_Attachments.begin() + at);
  }
  Children().erase(Children().begin() + at);
  child->SetParent(nullptr);
  // Once the last child is gone and there is no parent, the components drive the transform again.
  // ApplyMatrix had marked the matrix as not to be rebuilt, so they are written back and the
  // change mark is set.
  if (!GetParent() && GetNumChildren() == 0) {
    if (XTransform* t = GetTransform()) {
      t->SetTranslate(GetPosition());
      t->SetRotate(GetOrientation());
      t->SetScale(GetScale());
      t->SetChanged(true);
    }
  }
  return ZEL_OK;
}

XNode* XGraphBasedInstance::FindNode(const char* path) { return Search(m_Root.Get(), path); }

// ---- The scene bin ------------------------------------------------------------------------

int32_t XGraphBasedInstance::FindInBin(XInteriorNode* bin, bool root, bool selector) const {
  if (!bin) return -1;
  for (uint32_t i = 0; i < bin->m_Children.GetCount(); ++i) {
    const XContainer* c = bin->m_Children[i];
    if (!c) continue;
    // root and selector choose which occupant counts: the root group, the selector that stands in
    // for it, or either. Empty slots were skipped above, so a null m_Hidden matches nothing.
    if ((root && c == m_Root.Get()) || (selector && c == m_Hidden.Get())) return static_cast<int32_t>(i);
  }
  return -1;
}

ZelResult XGraphBasedInstance::ApplyVisibility(bool visible) {
  XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent();
  // The selector is made on the first call and kept for later ones; both of its bins are the
  // hidden bin.
  if (!m_Hidden) {
    m_Hidden = XrmMake<XBinSelector>();
    if (!m_Hidden) return ZEL_E_FAIL;
    m_Hidden->SetOpaqueBin(XGraphicalResourceManager::kHiddenBin);
    m_Hidden->SetTransparentBin(XGraphicalResourceManager::kHiddenBin);
  }
  if (!m_Root) return ZEL_E_FAIL;
  if (grm && !grm->IsSceneSorted(GetSceneIndex())) {
    // An unsorted scene draws in traversal order: the root group stays and is flagged.
    const uint32_t flags = m_Root->GetFlagWord();
    m_Root->SetFlagWord(visible ? (flags & ~kHiddenFlag) : (flags | kHiddenFlag));
    return ZEL_E_FAIL;
  }
  XInteriorNode* bin = SceneBinNode();
  if (visible) {
    const int32_t at = FindInBin(bin, false, true);
    if (at < 0) return ZEL_E_FAIL;
    // Replacing in place keeps the drawing order: a root hidden at index 3 leaves the selector at
    // 3 and comes back to 3, as long as the bin is not rearranged in between.
    ZelSetMFCtr(bin, ChildrenOffset(bin), m_Root.Get(), static_cast<uint32_t>(at));
    m_Hidden->SetChain(nullptr);
    return ZEL_OK;
  }
  const int32_t at = FindInBin(bin, true, false);
  if (at < 0) return ZEL_E_FAIL;
  ZelSetMFCtr(bin, ChildrenOffset(bin), m_Hidden.Get(), static_cast<uint32_t>(at));
  // The selector holds the root while it is out of the bin; Cleanup tells from this child which of
  // the two to remove.
  m_Hidden->SetChain(m_Root.Get());
  return ZEL_OK;
}

ZelResult XGraphBasedInstance::SetSceneIndex(uint8_t scene) {
  XInteriorNode* to = XGraphicalResourceManager::GetSceneBinNode(scene);
  // The target is checked before anything is removed, so an unknown scene leaves the instance
  // where it is.
  if (!to) return ZEL_E_INVALIDARG;
  XInteriorNode* bin = SceneBinNode();
  const int32_t at = FindInBin(bin, true, true);
  if (at < 0) return ZEL_E_FAIL;
  // Fetched before the removal, after which the index no longer refers to it, and held until it is
  // in the new bin. It may be the root or the selector, so a hidden instance moves and stays
  // hidden.
  ZelPtr<XContainer> moving(bin->m_Children[static_cast<uint32_t>(at)]);
  Remove(bin, at);
  Append(to, moving.Get());
  // Set last, because SceneBinNode finds the old bin through this value.
  SetSceneIndexValue(scene);
  return ZEL_OK;
}

void XGraphBasedInstance::SetSceneOrder(uint32_t position) {
  XInteriorNode* bin = SceneBinNode();
  if (!bin || position >= bin->m_Children.GetCount()) return;
  const XContainer* there = bin->m_Children[position];
  if (there == m_Root.Get() || (m_Hidden && there == m_Hidden.Get())) return;
  const int32_t at = FindInBin(bin, true, true);
  if (at < 0 || bin->m_Children[static_cast<uint32_t>(at)] != m_Root.Get()) return;  // hidden first: no move
  Remove(bin, at);
  XContainer* root = m_Root.Get();
  // The position counts in the list without the root: moving R from 1 to 3 in A, R, B, C leaves A,
  // B, C, and inserting at 3 gives A, B, C, R.
  ZelInsertMFCtr(bin, ChildrenOffset(bin), &root, position, 1);
}

uint32_t XGraphBasedInstance::GetSceneOrder() {
  const int32_t at = FindInBin(SceneBinNode(), true, true);
  // An instance that is not in the bin answers 0, the same as one in first place.
  return at < 0 ? 0 : static_cast<uint32_t>(at);
}

void XGraphBasedInstance::SetSceneLast() {
  XInteriorNode* bin = SceneBinNode();
  const int32_t at = FindInBin(bin, true, true);
  if (at < 0) return;
  if (bin->m_Children[static_cast<uint32_t>(at)] != m_Root.Get()) {
    ZelLogDebugLine("SetSceneLast - Exit due to invis\n");
    return;
  }
  // An entry was found, so the bin exists and holds at least one child; last cannot be negative.
  const int32_t last = static_cast<int32_t>(bin->m_Children.GetCount()) - 1;
  if (at == last) {
    ZelLogDebugLine("SetSceneLast - Already is the last\n");
    return;
  }
  Remove(bin, at);
  Append(bin, m_Root.Get());
  ZelLogDebugLine("SetSceneLast - Moved from %d to %d\n", at, last);
}

ZelResult XGraphBasedInstance::Cleanup() {
  const ZelResult result = XResourceInstance::Cleanup();
  XInteriorNode* bin = SceneBinNode();
  // A selector with a child is standing in the bin for the root, so it is the one to look for and
  // remove.
  const bool hiddenHolds = m_Hidden && m_Hidden->m_Children.GetCount() > 0;
  const int32_t at = IndexIn(bin, hiddenHolds ? static_cast<XContainer*>(m_Hidden.Get()) : m_Root.Get());
  // Also the way out of a second call: both pointers are null by then, and IndexIn gives -1 for a
  // null element.
  if (at < 0) return ZEL_E_FAIL;
  Remove(bin, at);
  if (m_Hidden) m_Hidden->SetChain(nullptr);
  m_Root.Reset();
  m_Hidden.Reset();
  return result;
}

ZelResult XGraphBasedInstance::CleanupToDescriptor() {
  // The qualified name runs this class's Cleanup even when a derived class overrides it.
  const ZelResult r = XGraphBasedInstance::Cleanup();
  // Comes last, with the result already in a local, so that no member is read once the descriptor
  // has been told to release the instance.
  if (IXBaseResourceDescriptor* d = GetDescriptor()) d->ReleaseInstance(this);
  return r;
}
