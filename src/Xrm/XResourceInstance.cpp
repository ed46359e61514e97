/*
 * Keeps an instance's transform, its packed state word and its place in the parent and child tree,
 * and pushes changes out through the type's Apply methods. Position, orientation and scale all
 * pass through SetPart, which applies the result and then calls the children's own setters, so a
 * change runs down the subtree. AttachChild and SetFlags reuse that path by setting the unchanged
 * position with force. The recursion ends only because the tree has no cycles, and since its links
 * are not counted, Cleanup has to undo them in both directions.
 */
#include "Xrm/XResourceInstance.h"

#include <cstdio>
#include <cstring>

#include "XMath/XMatrix3.h"
#include "XS/XTransform.h"

bool XSameBits(const XVector3& a, const XVector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

XResourceInstance::~XResourceInstance() = default;

ZelResult XResourceInstance::QueryInterface(const _ZELGUID&, void** out) {
  if (out) *out = nullptr;
  return ZEL_E_NOINTERFACE;
}

uint32_t XResourceInstance::AddRef() {
  // The sum is masked so that a carry cannot spill into the realtime bit: 0x3FFF plus 1 gives 0.
  const uint16_t count = static_cast<uint16_t>(((m_State & kCountMask) + 1) & kCountMask);
  m_State = static_cast<uint16_t>((m_State & ~kCountMask) | count);
  return count;
}

uint32_t XResourceInstance::Release() {
  const uint16_t count = m_State & kCountMask;
  if (count == 0) return 0;  // a free instance: nothing to release
  // The zero count is stored before Cleanup runs, so a nested Release during it returns at the
  // test above instead of cleaning up twice.
  m_State = static_cast<uint16_t>((m_State & ~kCountMask) | (count - 1));
  if (count == 1) Cleanup();
  return count - 1u;
}

ZelResult XResourceInstance::SetParent(IXResourceInstance* parent) {
  m_Parent = parent;
  return ZEL_OK;
}

ZelResult XResourceInstance::Initialize(IXBaseResourceDescriptor*, uint8_t scene, bool realtime) {
  m_SceneIndex = scene;
  // Only the realtime bit changes; the reference count and the visible bit in the same word
  // survive.
  m_State = realtime ? (m_State | kRealtimeBit) : (m_State & ~kRealtimeBit);
  // Returned even though the values above were stored, so a caller cannot read it as nothing
  // having been done.
  return ZEL_E_NOTIMPL;
}

uint8_t XResourceInstance::GetSectionId() { return m_Descriptor ? m_Descriptor->GetSectionId() : 0; }

ZelResult XResourceInstance::SetInstanceIndex(uint16_t index) {
  m_InstanceIndex = index;
  return ZEL_OK;
}

XMatrix43 XResourceInstance::OwnMatrix(uint32_t rotateOrder) const {
  XMatrix3 r;
  MakeRotationFromEuler(&m_Orientation, static_cast<RotateOrder>(rotateOrder), &r.m11);
  // Scaling the rows applies the scale before the rotation: a Z scale of 2 doubles m31, m32 and
  // m33 and leaves the translation alone.
  r.ScaleRows(m_Scale.x, m_Scale.y, m_Scale.z);
  return {r.m11, r.m12, r.m13, r.m21, r.m22, r.m23, r.m31, r.m32, r.m33, m_Position.x, m_Position.y, m_Position.z};
}

XMatrix43 XResourceInstance::WithParent(const XMatrix43& m) const {
  // Without a parent the stored parent transform is ignored, so the matrix left over from an
  // earlier parent has no effect.
  if (!m_Parent) return m;
  XMatrix43 w;
  w.Multiply(m, m_ParentTransform);
  return w;
}

XMatrix43 XResourceInstance::ChildTransform(const XMatrix43& world, uint32_t rotateOrder) const {
  // With all three parts inherited, world is already the answer. Otherwise the matrix is rebuilt
  // from the chosen parts: flags of 1 pass on the position with no rotation and unit scale. The
  // parent's transform is still combined in, even with flags of 0.
  if (m_InheritFlags == kInheritAll) return world;
  XMatrix3 r;
  if (m_InheritFlags & 0x2)
    MakeRotationFromEuler(&m_Orientation, static_cast<RotateOrder>(rotateOrder), &r.m11);
  else
    r.SetIdentity();
  if (m_InheritFlags & 0x4) r.ScaleRows(m_Scale.x, m_Scale.y, m_Scale.z);
  const XVector3 t = (m_InheritFlags & 0x1) ? m_Position : XVector3{0.0f, 0.0f, 0.0f};
  return WithParent({r.m11, r.m12, r.m13, r.m21, r.m22, r.m23, r.m31, r.m32, r.m33, t.x, t.y, t.z});
}

ZelResult XResourceInstance::SetPart(Part part, const XVector3& value, bool force) {
  XVector3& stored = part == Part::kPosition ? m_Position : part == Part::kOrientation ? m_Orientation : m_Scale;
  if (!force && XSameBits(stored, value)) return ZEL_OK;
  stored = value;
  // With no parent and no children nothing needs combining, so just the changed part is pushed. In
  // the other case the full matrix is applied, whichever part changed.
  if (!m_Parent && m_Children.empty()) {
    return part == Part::kPosition      ? ApplyPosition(stored)
           : part == Part::kOrientation ? ApplyOrientation(stored)
                                        : ApplyScale(stored);
  }
  const XMatrix43 world = WithParent(OwnMatrix(kRotateOrderXYZ));
  const ZelResult result = ApplyMatrix(world);
  const XMatrix43 handed = ChildTransform(world, kRotateOrderXYZ);
  // The list may change under a child's setter: it is walked by position.
  for (size_t i = 0; i < m_Children.size(); ++i) {
    IXResourceInstance* child = m_Children[i];
    // The new transform must be in place before the setter runs, because the setter combines it
    // into the child's matrix. Force is needed since the child's own value has not changed, and
    // one setter is enough because a child with a parent applies its full matrix.
    child->SetParentTransform(handed);
    if (part == Part::kPosition)
      child->SetPosition(*child->GetPosition(), true);
    else if (part == Part::kOrientation)
      child->SetOrientation(*child->GetOrientation(), true);
    else
      child->SetScale(*child->GetScale(), true);
  }
  // Reports this instance's own ApplyMatrix; the results of the children's setters are not passed
  // on.
  return result;
}

ZelResult XResourceInstance::SetPosition(const XVector3& position, bool force) {
  return SetPart(Part::kPosition, position, force);
}

ZelResult XResourceInstance::SetOrientation(const XVector3& angles, bool force) {
  return SetPart(Part::kOrientation, angles, force);
}

ZelResult XResourceInstance::SetScale(const XVector3& scale, bool force) {
  if (scale.z == 0.0f) std::printf("ERROR: XResourceInstance::SetScale - Z scale must NOT be zero\n");
  return SetPart(Part::kScale, scale, force);
}

ZelResult XResourceInstance::SetFlags(uint8_t inheritFlags) {
  if (inheritFlags == m_InheritFlags) return ZEL_OK;
  m_InheritFlags = inheritFlags;
  // Force gets past the unchanged value, so the children receive a transform made with the new
  // flags.
  SetPosition(m_Position, true);
  return ZEL_OK;
}

ZelResult XResourceInstance::SetVisibility(bool visible) {
  if (visible == GetVisibility()) return ZEL_OK;
  // The bit is stored first and stays changed even if ApplyVisibility fails.
  SetVisibleBit(visible);
  return ApplyVisibility(visible);
}

int32_t XResourceInstance::FindChild(const IXResourceInstance* child) const {
  for (size_t i = 0; i < m_Children.size(); ++i)
    if (m_Children[i] == child) return static_cast<int32_t>(i);
  return -1;
}

ZelResult XResourceInstance::AttachChild(IXResourceInstance* child, const char*) {
  if (!child) return ZEL_E_POINTER;
  // A child with a parent already, or one that would become its own ancestor, is refused:
  // either would leave a list entry behind or make the transform setters recurse for ever.
  if (child->GetParent()) return ZEL_E_FAIL;
  // The walk starts at this instance, so attaching it to itself is refused too. If B is a child of
  // A, attaching A to B meets A on the second step.
  for (const IXResourceInstance* up = this; up; up = up->GetParent())
    if (up == child) return ZEL_E_INVALIDARG;
  m_Children.push_back(child);
  child->SetParent(this);
  // Hands the transform to the new child, and again to its siblings.
  SetPosition(m_Position, true);
  return ZEL_OK;
}

ZelResult XResourceInstance::DetachChild(IXResourceInstance* child) {
  const int32_t at = FindChild(child);
  if (at < 0) return ZEL_E_FAIL;
  m_Children.erase(m_Children.begin() + at);
  child->SetParent(nullptr);
  return ZEL_OK;
}

ZelResult XResourceInstance::GetWorldMatrix(XMatrix43* out) {
  if (!out) return ZEL_E_POINTER;
  *out = WithParent(OwnMatrix(kRotateOrderXYZ));
  return ZEL_OK;
}

ZelResult XResourceInstance::SetParentTransform(const XMatrix43& transform) {
  m_ParentTransform = transform;
  return ZEL_OK;
}

// Changes the stored values only; nothing is pushed to the type's representation.
void XResourceInstance::ResetTransform() {
  m_Position = XVector3{0.0f, 0.0f, 0.0f};
  m_Orientation = XVector3{0.0f, 0.0f, 0.0f};
  m_Scale = XVector3{1.0f, 1.0f, 1.0f};
}

ZelResult XResourceInstance::Cleanup() {
  ZelResult kept = ZEL_OK;
  // The parent's DetachChild normally clears m_Parent through SetParent; clearing it here as well
  // covers a detach that fails, whose error is kept while the rest of the cleanup goes on. Each
  // child is then detached from the front, which shortens the list until it is empty; the children
  // are not released.
  if (m_Parent) {
    const ZelResult r = m_Parent->DetachChild(this);
    if (r < 0) kept = r;
    m_Parent = nullptr;
  }
  while (!m_Children.empty()) DetachChild(m_Children.front());
  ResetTransform();
  return kept;
}
