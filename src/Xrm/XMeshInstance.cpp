#include "Xrm/XMeshInstance.h"

#include "XBase/Zelmo.h"
#include "XS/XGroup.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XShape.h"
#include "XS/XTransform.h"
#include "Xrm/XMeshDescriptor.h"

namespace {
// A new scene-graph container of class T (one reference held by the result), or null.
template <class T>
ZelPtr<T> NewNode(const _ZELGUID& clsid) {
  ZelIUnknown* obj = ZelCreateInstance(clsid);
  if (!obj) return ZelPtr<T>();
  return ZelPtr<T>(XSCast<T>(static_cast<XContainer*>(static_cast<IXSerializable*>(obj))));
}

void AppendChild(XGroup* group, XContainer* child) {
  ZelAppendMFCtr(group, XSFieldOffset(group, &group->m_Children), child);
}
}  // namespace

XMeshInstance::XMeshInstance() = default;
XMeshInstance::~XMeshInstance() = default;

ZelResult XMeshInstance::Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) {
  if (!descriptor) return ZEL_E_POINTER;
  XGraphBasedInstance::Initialize(descriptor, scene, realtime);
  const XMeshDescriptor* mesh =
      descriptor->GetType() == kResourceTypeMesh ? static_cast<XMeshDescriptor*>(descriptor) : nullptr;
  m_Clips = mesh ? mesh->GetClips() : std::vector<XMeshClip>();
  m_State.assign(m_Clips.size(), ClipState{});
  m_AnimationRequests = 0;
  ZelResult r = BuildGraph(descriptor, true);
  if (r < 0) return r;
  return BuildLocators(mesh ? mesh->GetLocators() : std::vector<XMeshLocator>());
}

ZelResult XMeshInstance::BuildLocators(const std::vector<XMeshLocator>& locators) {
  XGroup* root = GetGraphRoot();
  ZelPtr<XShape> body = NewNode<XShape>(CLSID_XShape);
  if (!root || !body) return ZEL_E_FAIL;
  AppendChild(root, body.Get());
  m_Nodes.clear();
  for (const XMeshLocator& locator : locators) {
    ZelPtr<XGroup> node = NewNode<XGroup>(CLSID_XGroup);
    ZelPtr<XTransform> place = NewNode<XTransform>(CLSID_XTransform);
    if (!node || !place) return ZEL_E_FAIL;
    node->SetName(locator.name);
    place->SetTranslate(&locator.offset);
    node->SetCore(place.Get());
    AppendChild(root, node.Get());
    m_Nodes.push_back(Node{locator, 0xFFFFFFFFu});
  }
  return ZEL_OK;
}

ZelResult XMeshInstance::Cleanup() {
  m_Skin.Reset();
  m_Clips.clear();
  m_State.clear();
  m_Nodes.clear();
  return CleanupToDescriptor();
}

const XString& XMeshInstance::GetResourceName() const {
  static const XString kNone;
  const IXBaseResourceDescriptor* d = GetDescriptor();
  return d ? d->GetResourceId() : kNone;
}

float XMeshInstance::GetClipLength(int32_t clip) const { return IsClip(clip) ? m_Clips[clip].length : 0.0f; }

ZelResult XMeshInstance::GetAnimIndex(const char* name, int32_t* index) const {
  if (index) *index = -1;
  if (!name) return ZEL_E_FAIL;
  for (uint32_t i = 0; i < m_Clips.size(); ++i) {
    if (m_Clips[i].name == name) {
      if (index) *index = static_cast<int32_t>(i);
      return ZEL_OK;
    }
  }
  return ZEL_E_FAIL;
}

ZelResult XMeshInstance::PlayAnimByIndex(int32_t clip, uint32_t* handle, uint32_t, float speed) {
  if (handle) *handle = 0;
  if (!IsClip(clip)) return ZEL_E_FAIL;
  ClipState& s = m_State[clip];
  s.playing = true;
  s.time = 0.0f;
  s.speed = speed;
  s.handle = m_NextHandle++;
  if (handle) *handle = s.handle;
  ++m_AnimationRequests;
  return ZEL_OK;
}

ZelResult XMeshInstance::SetAnimTime(int32_t clip, float time, float speed) {
  if (!IsClip(clip)) return ZEL_E_FAIL;
  ClipState& s = m_State[clip];
  if (!s.playing) s.handle = m_NextHandle++;
  s.playing = true;
  s.time = time;
  s.speed = speed;
  ++m_AnimationRequests;
  return ZEL_OK;
}

ZelResult XMeshInstance::StopAnimByIndex(int32_t clip) {
  if (!IsClip(clip)) return ZEL_E_FAIL;
  m_State[clip].playing = false;
  ++m_AnimationRequests;
  return ZEL_OK;
}

bool XMeshInstance::IsClipFinished(uint32_t handle) const {
  for (const ClipState& s : m_State)
    if (s.playing && s.handle == handle) return false;
  return true;
}

ZelResult XMeshInstance::GetLocatorTransform(const char* name, XMatrix43* out) const {
  if (!name || !out || !GetGraphRoot()) return ZEL_E_FAIL;
  const XMField<XContainer*>& children = GetGraphRoot()->m_Children;
  for (uint32_t i = 0; i < children.GetCount(); ++i) {
    XGroup* node = XSCast<XGroup>(children[i]);
    if (!node || node->GetName() != name) continue;
    XVector3 offset{0.0f, 0.0f, 0.0f};
    if (auto* place = XSCast<XTransform>(node->GetCore())) offset = *place->GetTranslate();
    *out = XMatrix43::Identity;
    out->m41 = GetPosition()->x + offset.x * GetScale()->x;
    out->m42 = GetPosition()->y + offset.y * GetScale()->y;
    out->m43 = GetPosition()->z + offset.z * GetScale()->z;
    return ZEL_OK;
  }
  return ZEL_E_FAIL;
}

bool XMeshInstance::IsClipPlaying(int32_t clip) const { return IsClip(clip) && m_State[clip].playing; }
float XMeshInstance::GetClipTime(int32_t clip) const { return IsClip(clip) ? m_State[clip].time : 0.0f; }
float XMeshInstance::GetClipSpeed(int32_t clip) const { return IsClip(clip) ? m_State[clip].speed : 0.0f; }

int32_t XMeshInstance::FindPaperClipNode(const char* name) const {
  if (!name) return -1;
  for (uint32_t i = 0; i < m_Nodes.size(); ++i)
    if (m_Nodes[i].locator.name == name) return static_cast<int32_t>(i);
  return -1;
}

bool XMeshInstance::GetPaperClipTransform(int32_t node, float matrix[4], float translation[2]) const {
  if (!IsNode(node)) return false;
  const XMeshLocator& l = m_Nodes[node].locator;
  for (int i = 0; i < 4; ++i) matrix[i] = l.matrix[i];
  translation[0] = l.offset.x;
  translation[1] = l.offset.y;
  return true;
}

void XMeshInstance::SetPaperClipTransform(int32_t node, const float matrix[4], const float translation[2]) {
  if (!IsNode(node)) return;
  XMeshLocator& l = m_Nodes[node].locator;
  for (int i = 0; i < 4; ++i) l.matrix[i] = matrix[i];
  l.offset.x = translation[0];
  l.offset.y = translation[1];
}

void XMeshInstance::SetNodeColour(int32_t node, uint32_t rgba) {
  if (IsNode(node)) m_Nodes[node].colour = rgba;
}

uint32_t XMeshInstance::GetNodeColour(int32_t node) const { return IsNode(node) ? m_Nodes[node].colour : 0xFFFFFFFFu; }

ZelResult XMeshInstance::ApplySkin(IXResourceInstance* texture) {
  m_Skin = texture;
  return ZEL_OK;
}
