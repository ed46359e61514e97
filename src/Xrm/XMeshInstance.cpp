#include "Xrm/XMeshInstance.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "XBase/Zelmo.h"
#include "XCtr/XAction.h"
#include "XCtr/ZelArray.h"
#include "XS/XActionHandlers.h"
#include "XS/XChildSelector.h"
#include "XS/XCloneAction.h"
#include "XS/XConstColorSet.h"
#include "XS/XGatherSceneAction.h"
#include "XS/XGeoSet.h"
#include "XS/XGroup.h"
#include "XS/XImage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XProxy.h"
#include "XS/XScene.h"
#include "XS/XShader.h"
#include "XS/XShape.h"
#include "XS/XSkinShape.h"
#include "XS/XTextureGen.h"
#include "XS/XTransform.h"
#include "XS/XViewPlaneAlignTransform.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XAnimInstance.h"
#include "XSAnim/XAnimScheduler.h"
#include "XSAnim/XPaperClipInstance.h"
#include "XSAnim/XPaperClipLibrary.h"
#include "XSAnim/XPaperNode.h"
#include "Xrm/XBitmapInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XrmContainers.h"

uint32_t XMeshInstance::s_LiveInstances = 0;
uint32_t XMeshInstance::s_Constructed = 0;
XImage* XMeshInstance::s_EmptyImage = nullptr;
IXResourceInstance* XMeshInstance::s_SkinSource = nullptr;
XString XMeshInstance::s_SkinFilter;
std::vector<XMeshInstance::ShaderSkinMap> XMeshInstance::s_SkinMap;
XImage* XMeshInstance::s_SkinImage = nullptr;
XTextureStage* XMeshInstance::s_PassStage = nullptr;

namespace {
constexpr uint32_t kShareableFlag = 0x01000000;
// The instance whose graph a pass of this file runs over (passes do not nest).
XMeshInstance* s_Pass = nullptr;
std::vector<ZelPtr<XGroup>>* s_PassSelectors = nullptr;
// The selector pass, made on first use and kept (one reference) while instances exist: its
// table of handlers is resolved once instead of for every instance built.
XAction* s_SelectorPass = nullptr;

// An action with one handler for one class (and the classes derived from it), or null.
ZelPtr<XAction> MakePass(ZelClass* cls, XActionHandler handler, ZelClass* second = nullptr) {
  ZelIUnknown* made = ZelCreateInstance(CLSID_XAction);
  if (!made) return ZelPtr<XAction>();
  ZelPtr<XAction> action(static_cast<XAction*>(static_cast<IXAction*>(made)));
  action->GetDispatchTable()->AddBinding(cls, handler, 0);
  if (second) action->GetDispatchTable()->AddBinding(second, handler, 0);
  return action;
}

bool IsA(XContainer* node, ZelClass* cls) {
  ZelClass* c = node ? node->GetClass() : nullptr;
  return c && c->IsKindOf(cls);
}
}  // namespace

XMeshInstance::XMeshInstance() {
  if (s_Constructed++ == 0 && !s_EmptyImage) {
    // The model's texture after the last persistent skin is removed: 2 x 2 pixels, all zero.
    if (ZelPtr<XImage> image = XrmMake<XImage>()) {
      image->SetName(XString("EmptyXImage"));
      image->SetWidth(2);
      image->SetHeight(2);
      image->SetMipLevels(1);
      image->AllocateMipLevels();
      const uint32_t bytes = image->m_Data.GetCount();
      if (bytes) std::memset(image->m_Data.Edit(bytes), 0, bytes);
      s_EmptyImage = image.Get();
      s_EmptyImage->AddRef();
    }
  }
}

XMeshInstance::~XMeshInstance() {
  if (--s_Constructed == 0 && s_EmptyImage) {
    s_EmptyImage->Release();
    s_EmptyImage = nullptr;
  }
  if (s_Constructed == 0 && s_SelectorPass) std::exchange(s_SelectorPass, nullptr)->Release();
}

const XString& XMeshInstance::GetResourceName() const {
  static const XString kNone;
  const IXBaseResourceDescriptor* d = GetDescriptor();
  return d ? d->GetResourceId() : kNone;
}

IXGraphSet* XMeshInstance::GetGraphSet() const {
  IXBaseResourceDescriptor* d = GetDescriptor();
  return d && d->GetType() == kResourceTypeMesh ? static_cast<XMeshDescriptor*>(d)->GetGraphSet() : nullptr;
}

// ---- Building ------------------------------------------------------------------------------

void XMeshInstance::DropAnimation() {
  m_Scheduler.Reset();
  m_AnimInstance.Reset();
  m_ClipLibrary.Reset();
  m_PaperLibrary.Reset();
  m_PaperInstance.Reset();
  m_PaperPoses.clear();
}

ZelResult XMeshInstance::OnSelectorGroup(XActionBase* action, XContainer* object) {
  auto* group = static_cast<XGroup*>(object);
  const XString& name = group->GetName();
  if (s_PassSelectors && XSCast<XChildSelector>(group->GetCore()) && !(name.GetLength() > 0 && name.c_str()[0] == '$'))
    s_PassSelectors->push_back(ZelPtr<XGroup>(group));
  return XActionHandlers::OnGroup(action, object);
}

void XMeshInstance::CollectSelectors(XContainer* graph) {
  m_Selectors.clear();
  if (!graph) return;
  if (!s_SelectorPass) s_SelectorPass = MakePass(XGroup::StaticClass(), &OnSelectorGroup).Detach();
  if (!s_SelectorPass) return;
  s_PassSelectors = &m_Selectors;
  s_SelectorPass->Apply(graph, nullptr, nullptr);
  s_PassSelectors = nullptr;
}

bool XMeshInstance::CloneFilter(XContainer* node, bool cloneByDefault, void* user) {
  if (cloneByDefault) return true;
  const uint8_t flags = static_cast<XMeshInstance*>(user)->m_MeshFlags;
  const bool shape = IsA(node, XShape::StaticClass());
  if ((flags & kMeshInstanceColour) && (shape || IsA(node, XGeoSet::StaticClass()))) return true;
  if ((flags & (kMeshAnimatedAlpha | kMeshAnimatedColour)) &&
      (shape || IsA(node, XGeoSet::StaticClass()) || IsA(node, XConstColorSet::StaticClass())))
    return true;
  const bool shading = shape || IsA(node, XShader::StaticClass()) || IsA(node, XTextureMap::StaticClass());
  if ((flags & kMeshInstanceShaders) && shading) return true;
  if ((flags & kMeshAnimatedTextures) && (shading || IsA(node, XTextureGen::StaticClass()))) return true;
  return IsA(node, XSkinShape::StaticClass());
}

ZelResult XMeshInstance::OnGeoSet(XActionBase*, XContainer* object) {
  auto* geometry = static_cast<XGeoSet*>(object);
  if (s_Pass) geometry->SetColorSet(s_Pass->m_ColourSet.Get());
  geometry->SetFlagWord(geometry->GetFlagWord() & ~kShareableFlag);
  return ZEL_OK;
}

ZelResult XMeshInstance::Clone(ZelPtr<XContainer>& graph) {
  ZelIUnknown* made = ZelCreateInstance(CLSID_XCloneAction);
  if (!made) return ZEL_E_FAIL;
  ZelPtr<XCloneAction> clone(static_cast<XCloneAction*>(static_cast<IXCloneAction*>(made)));
  clone->SetCloneMode(1);
  clone->SetCloneCallback(&CloneFilter, this);
  clone->Apply(graph.Get(), nullptr, nullptr);
  graph = clone->GetResult();  // held before the action lets go of it
  return graph ? ZEL_OK : ZEL_E_FAIL;
}

ZelResult XMeshInstance::SetUpAnimation(XContainer* graph) {
  m_AnimInstance = XrmCreate<IXAnimInstance>(CLSID_XAnimInstance, IID_IXAnimInstance);
  m_Scheduler = XrmCreate<IXAnimScheduler>(CLSID_XAnimScheduler, IID_IXAnimScheduler);
  if (!m_AnimInstance || !m_Scheduler) return ZEL_E_FAIL;
  m_AnimInstance->SetClipLibrary(m_ClipLibrary.Get());
  // A graph the library does not fit leaves the clips unbound: they play without moving it.
  (void)m_AnimInstance->Bind(XSCast<XNode>(graph));
  m_Scheduler->SetAnimInstance(m_AnimInstance.Get());
  return ZEL_OK;
}

ZelResult XMeshInstance::Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) {
  if (!descriptor) return ZEL_E_POINTER;
  ZelResult r = XGraphBasedInstance::Initialize(descriptor, scene, realtime);
  m_MeshFlags &= static_cast<uint8_t>(~0x7Fu);
  m_HasPaperClips = false;
  m_Paused = false;
  if (r < 0) return r;
  DropAnimation();
  m_ColourSet.Reset();
  m_Selectors.clear();
  if (descriptor->GetType() != kResourceTypeMesh) return ZEL_E_FAIL;
  auto* d = static_cast<XMeshDescriptor*>(descriptor);

  // The root group over a transform that faces the view plane when the mesh asks for it.
  ZelPtr<XTransform> core;
  if (d->GetFlags() & XMeshDescriptor::kFlagViewPlaneAlign) core = XrmMake<XViewPlaneAlignTransform>().Get();
  ResetTransform();
  XString name("Instance-");
  name.Append(d->GetResourceId().c_str());
  if ((r = BuildRoot(&name, core.Get())) < 0) return r;
  SetDescriptor(descriptor);
  ZelPtr<XContainer> graph(d->GetGraphRootNode());
  CollectSelectors(graph.Get());

  m_ClipLibrary = d->GetAnimClipLibrary();
  m_PaperLibrary = d->GetPaperClipLibrary();

  if (d->GetFlags() & XMeshDescriptor::kFlagInstanceColour) m_MeshFlags |= kMeshInstanceColour;
  if (d->GetFlags() & XMeshDescriptor::kFlagInstanceShaders) m_MeshFlags |= kMeshInstanceShaders;
  if (d->HasAnimatedAlpha()) m_MeshFlags |= kMeshAnimatedAlpha;
  if (d->HasAnimatedColour()) m_MeshFlags |= kMeshAnimatedColour;
  if (d->HasAnimatedTextures()) m_MeshFlags |= kMeshAnimatedTextures;

  if (graph && (m_ClipLibrary || (m_MeshFlags & (kMeshInstanceColour | kMeshInstanceShaders)) || !m_Selectors.empty())) {
    if ((r = Clone(graph)) < 0) return r;
    if (m_MeshFlags & kMeshInstanceColour) {
      m_ColourSet = XrmMake<XConstColorSet>();
      ZelPtr<XAction> pass = MakePass(XGeoSet::StaticClass(), &OnGeoSet);
      if (!m_ColourSet || !pass) return ZEL_E_FAIL;
      s_Pass = this;
      pass->Apply(graph.Get(), nullptr, nullptr);
      s_Pass = nullptr;
    }
    if (m_ClipLibrary && (r = SetUpAnimation(graph.Get())) < 0) return r;
    CollectSelectors(graph.Get());
    m_MeshFlags |= kMeshCloned;
  } else {
    m_MeshFlags &= static_cast<uint8_t>(~kMeshCloned);
  }

  XGroup* root = GetGraphRoot();
  if (graph) ZelAppendMFCtr(root, XSFieldOffset(root, &root->m_Children), graph.Get());
  // The cut-out nodes' shape goes after the model graph, so that they draw over the graph's own
  // shapes (a still backing the nodes stand on).
  if (m_PaperLibrary && m_PaperLibrary->GetStatus() == kPaperLib_Complete) {
    ZelPtr<IXPaperClipInstance> paper =
        XrmCreate<IXPaperClipInstance>(CLSID_XPaperClipInstance, IID_IXPaperClipInstance);
    m_PaperInstance = static_cast<XPaperClipInstance*>(paper.Get());
    // A library whose clips cannot be played leaves the mesh without cut-out clips.
    if (m_PaperInstance && m_PaperInstance->Init(m_PaperLibrary.Get(), root) >= 0)
      m_HasPaperClips = true;
    else
      m_PaperInstance.Reset();
  }
  if ((r = PlaceInSceneBin()) < 0) return r;
  SetVisibleBit(true);
  SetParent(nullptr);
  m_MeshFlags &= static_cast<uint8_t>(~kMeshRegistered);
  m_AnimTime = 0.0f;
  ++s_LiveInstances;
  return ZEL_OK;
}

ZelResult XMeshInstance::Cleanup() {
  const bool live = GetGraphRoot() != nullptr;
  auto* d = GetDescriptor() && GetDescriptor()->GetType() == kResourceTypeMesh
                ? static_cast<XMeshDescriptor*>(GetDescriptor())
                : nullptr;
  // Skin removal: the last instance with a persistent skin leaves the model on the empty image.
  if (d && d->m_SkinUseCount > 1) {
    --d->m_SkinUseCount;
  } else if (d && d->m_SkinUseCount == 1) {
    s_SkinFilter = d->m_SkinShapeName;
    SkinShapes(s_EmptyImage);
    s_SkinFilter = XString();
    d->m_SkinShapeName = XString();
    --d->m_SkinUseCount;
  }
  Unregister();
  const ZelResult r = CleanupToDescriptor();
  DropAnimation();
  m_ColourSet.Reset();
  m_Selectors.clear();
  if (live && s_LiveInstances) --s_LiveInstances;
  return r;
}

// ---- Colour, skins and textures ------------------------------------------------------------

ZelResult XMeshInstance::SetColour(float r, float g, float b, float a) {
  if (!m_ColourSet) return ZEL_OK;
  // The cut-out nodes draw from vertex colours of their own: they take the colour as a tint.
  if (m_PaperInstance) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    m_PaperInstance->SetTint(byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24);
  }
  const XColor4f colour{r, g, b, a};
  m_ColourSet->SetColor(&colour);
  return ZEL_OK;
}

const float* XMeshInstance::GetColour() const { return m_ColourSet ? &m_ColourSet->GetColor()->r : nullptr; }

ZelResult XMeshInstance::OnSkinShape(XActionBase*, XContainer* object) {
  auto* shape = static_cast<XShape*>(object);
  if (s_SkinFilter.GetLength() > 0 && shape->GetName() != s_SkinFilter) return ZEL_OK;
  auto* original = XSCast<XSimpleShader>(shape->GetShader());
  if (!original) return ZEL_OK;
  for (const ShaderSkinMap& pair : s_SkinMap) {
    if (pair.replaced == original && pair.replacement) {
      shape->SetShader(pair.replacement.Get());
      return ZEL_OK;
    }
  }
  // A shader without a first texture stage has nothing to re-texture.
  auto* stage = original->m_TextureStages.GetCount() ? XSCast<XTextureStage>(original->m_TextureStages[0]) : nullptr;
  if (!stage) return ZEL_OK;
  ZelPtr<XSimpleShader> replacement = XrmMake<XSimpleShader>();
  ZelPtr<XOglTextureMap> map = XrmMake<XOglTextureMap>();
  if (!replacement || !map) return ZEL_OK;
  XContainer::CopyFields(replacement.Get(), original);
  map->SetTextureGen(stage->GetTextureGen());
  map->SetEnable(stage->GetEnable());
  map->SetAddressModeS(stage->GetAddressModeS());
  map->SetAddressModeT(stage->GetAddressModeT());
  map->SetMipFilter(stage->GetMipFilter());
  map->SetTexture(s_SkinImage);
  replacement->SetTextureStage(map.Get());
  s_SkinMap.push_back({original, replacement});
  shape->SetShader(replacement.Get());
  return ZEL_OK;
}

void XMeshInstance::SkinShapes(XImage* texture) {
  ZelPtr<XAction> pass = MakePass(XShape::StaticClass(), &OnSkinShape);
  s_SkinMap.clear();
  s_SkinImage = texture;
  if (pass && GetGraphRoot()) pass->Apply(GetGraphRoot(), nullptr, nullptr);
  s_SkinMap.clear();
  s_SkinImage = nullptr;
}

void XMeshInstance::ApplySkin(IXResourceInstance* source, const XString& name, bool temporary) {
  IXBaseResourceDescriptor* descriptor = GetDescriptor();
  if (!descriptor || descriptor->GetType() != kResourceTypeMesh || !source) return;
  // Only a bitmap instance lends an image.
  if (source->GetType() != kResourceTypeBitmap) return;
  auto* d = static_cast<XMeshDescriptor*>(descriptor);
  // The caller holds the source through the pass: taking and dropping a reference here would
  // clean up a source that nobody counts.
  s_SkinSource = source;
  s_SkinFilter = name;
  SkinShapes(static_cast<XBitmapInstance*>(source)->GetImage());
  s_SkinFilter = XString();
  s_SkinSource = nullptr;
  // A temporary swap leaves the persistent skin's name and count to whoever applied it.
  if (!temporary) {
    d->m_SkinShapeName = name;
    ++d->m_SkinUseCount;
  }
}

ZelResult XMeshInstance::OnTextureShader(XActionBase*, XContainer* object) {
  if (s_PassStage) static_cast<XSimpleShader*>(object)->SetTextureStage(s_PassStage);
  return ZEL_OK;
}

ZelResult XMeshInstance::SetTextureFromResource(const char* name) {
  XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent();
  if (!grm) return ZEL_E_FAIL;
  IXResourceInstance* made = nullptr;
  const ZelResult r = grm->CreateInstance(name, &made, 255, 0);
  if (r < 0) return r;
  ZelPtr<IXResourceInstance> instance;
  instance.Attach(made);
  if (!made || made->GetType() != kResourceTypeBitmap) return ZEL_E_FAIL;
  XTextureStage* stage = static_cast<XBitmapInstance*>(made)->GetTextureStage();
  ZelPtr<XAction> pass = MakePass(XSimpleShader::StaticClass(), &OnTextureShader);
  if (!stage || !pass || !GetGraphRoot()) return ZEL_E_FAIL;
  s_PassStage = stage;
  const ZelResult applied = pass->Apply(GetGraphRoot(), nullptr, nullptr);
  s_PassStage = nullptr;
  return applied < 0 ? applied : ZEL_OK;
}

// ---- Selectors and nodes ------------------------------------------------------------------

const char* XMeshInstance::GetSelectorName(uint32_t index) const {
  return index < m_Selectors.size() ? m_Selectors[index]->GetName().c_str() : "";
}

uint32_t XMeshInstance::GetSelectorChildCount(uint32_t index) const {
  return index < m_Selectors.size() ? m_Selectors[index]->m_Children.GetCount() : 0;
}

void XMeshInstance::SetSelectorChild(uint32_t index, uint32_t child) {
  if (index >= m_Selectors.size()) return;
  if (auto* selector = XSCast<XChildSelector>(m_Selectors[index]->GetCore())) selector->SetSelectedChild(child);
}

ZelResult XMeshInstance::GetSelectedChild(const char* path, uint32_t* out) {
  if (!path || !out) return ZEL_E_FAIL;
  auto* group = XSCast<XGroup>(FindNode(path));
  auto* selector = group ? XSCast<XChildSelector>(group->GetCore()) : nullptr;
  if (!selector) {
    NoteFailedLookup("node", path);
    return ZEL_E_FAIL;
  }
  *out = selector->GetSelectedChild();
  return ZEL_OK;
}

ZelResult XMeshInstance::GetNodeWorldMatrix(const char* path, XMatrix43* out) {
  if (!path || !out) return ZEL_E_FAIL;
  XGroup* root = GetGraphRoot();
  auto* found = XSCast<XInteriorNode>(FindNode(path));
  if (!found) NoteFailedLookup("node", path);
  XGatherSceneAction* gather = GetSharedGatherAction();
  if (!root || !found || !gather) return ZEL_E_FAIL;
  ZelPtr<IXScene> scene = XrmCreate<IXScene>(CLSID_XScene, IID_IXScene);
  ZelPtr<XProxy> proxy = XrmMake<XProxy>();
  if (!scene || !proxy) return ZEL_E_FAIL;
  const uint32_t children = XSFieldOffset(found, &found->m_Children);
  ZelAppendMFCtr(found, children, proxy.Get());
  gather->SetClient(scene.Get());
  gather->Apply(root, nullptr, nullptr);
  gather->SetClient(nullptr);
  XMatrix43* world = nullptr;
  const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(root));
  const bool placed = scene->GetProxyTransform(proxy.Get(), key, &world) >= 0 && world;
  if (placed) *out = *world;
  uint32_t at = 0;
  if (ZelMFCtrIndexOf(found->m_Children.GetArray(), proxy.Get(), &at) < 0) return ZEL_E_FAIL;
  ZelRemoveMFCtr(found, children, at, 1);
  return placed ? ZEL_OK : ZEL_E_FAIL;
}

ZelResult XMeshInstance::SetRotateOrder(uint32_t order) {
  if (XTransform* t = GetTransform()) {
    t->SetRotateOrder(static_cast<::RotateOrder>(order));
    t->SetChanged(true);
  }
  return ZEL_OK;
}

void XMeshInstance::ClearTransformChanged() {
  ClearComponentsValid();
  if (XTransform* t = GetTransform()) t->SetChanged(false);
}

void XMeshInstance::UpdateAttachments() {
  for (uint32_t i = 0; i < GetNumChildren(); ++i) {
    IXResourceInstance* child = GetChild(i);
    XMatrix43 m;
    if (!GetAttachPointMatrix(i, &m)) GetLocalMatrix(&m);
    child->SetParentTransform(m);
    child->SetPosition(*child->GetPosition(), true);
  }
}

// ---- What the creature code asks of cut-out nodes -----------------------------------------

bool XMeshInstance::IsPaperNode(int32_t node) const {
  return m_HasPaperClips && node >= 0 && static_cast<uint32_t>(node) < m_PaperLibrary->m_PaperNodes.GetCount();
}

bool XMeshInstance::GetPaperClipTransform(int32_t node, float matrix[4], float translation[2]) const {
  if (!IsPaperNode(node)) return false;
  if (static_cast<size_t>(node) < m_PaperPoses.size() && m_PaperPoses[node].placed) {
    const PaperNodePose& p = m_PaperPoses[node];
    std::memcpy(matrix, p.matrix, sizeof p.matrix);
    std::memcpy(translation, p.translation, sizeof p.translation);
    return true;
  }
  XMatrix43 m;
  if (GetPaperClipNodeFrame(static_cast<uint8_t>(node), &m) < 0) return false;
  const bool yz = m_PaperLibrary->GetAxis() == kPaperAxis_X;
  matrix[0] = yz ? m.m22 : m.m11;
  matrix[1] = yz ? m.m32 : m.m21;
  matrix[2] = yz ? m.m23 : m.m12;
  matrix[3] = yz ? m.m33 : m.m22;
  translation[0] = m.m41;
  translation[1] = m.m42;
  return true;
}

void XMeshInstance::SetPaperClipTransform(int32_t node, const float matrix[4], const float translation[2]) {
  if (!IsPaperNode(node)) return;
  if (m_PaperPoses.size() <= static_cast<size_t>(node)) m_PaperPoses.resize(static_cast<size_t>(node) + 1);
  PaperNodePose& p = m_PaperPoses[node];
  p.placed = true;
  std::memcpy(p.matrix, matrix, sizeof p.matrix);
  std::memcpy(p.translation, translation, sizeof p.translation);
}

void XMeshInstance::SetNodeColour(int32_t node, uint32_t rgba) {
  if (!IsPaperNode(node)) return;
  if (m_PaperPoses.size() <= static_cast<size_t>(node)) m_PaperPoses.resize(static_cast<size_t>(node) + 1);
  PaperNodePose& p = m_PaperPoses[node];
  p.coloured = true;
  p.colour = rgba;
  // The draw data holds a colour entry per coloured node, in the order they were first coloured.
  uint32_t slot = 0;
  for (int32_t n = 0; n < node; ++n)
    if (m_PaperPoses[n].coloured) ++slot;
  if (m_PaperInstance) m_PaperInstance->SetNodeOverride(node, slot, rgba, kPaperOverrideColor, 0.0f, 0.0f, 0.0f);
}

uint32_t XMeshInstance::GetPaperNodeCount() const { return m_PaperLibrary ? m_PaperLibrary->GetNumNodes() : 0; }

uint32_t XMeshInstance::GetNodeColour(int32_t node) const {
  if (!IsPaperNode(node) || static_cast<size_t>(node) >= m_PaperPoses.size()) return 0xFFFFFFFFu;
  return m_PaperPoses[node].colour;
}
