/*
 * Keeps one set of render-state attributes alive while a count of descriptors is above zero, and
 * puts them into shaders on request. AddDescriptor builds the set on the step from 0 to 1 and
 * RemoveDescriptor releases it on the step back to 0, so the two calls have to be paired. The
 * setters pick an attribute through the on/off getters and pass that same object to each shader,
 * so changing an attribute in place would show in every shader that holds it. DropTextureHandle
 * stands apart: it uses no member state and works on the shader alone.
 */
#include "Xrm/XResourceRenderStates.h"

#include "XBase/Zelmo.h"
#include "XS/XAlphaTest.h"
#include "XS/XBlendModeGL.h"
#include "XS/XCullFace.h"
#include "XS/XDepthTest.h"
#include "XS/XInitTransparencyAction.h"
#include "XS/XLightingEnable.h"
#include "XS/XOglTextureMap.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSimpleShader.h"
#include "XS/XUpdateTransparencyAction.h"
#include "XS/XZBufferWriteEnable.h"

namespace {
// A new attribute of class T (one reference), its fields set by set, marked changed and shared.
template <class T, class Set>
T* MakeShared(Set set) {
  ZelIUnknown* made = T::StaticClass()->CreateInstance();
  if (!made) return nullptr;
  // The cast steps through IXSerializable, so it relies on the class handing out the ZelIUnknown
  // of that base; another base's would give a wrong address.
  T* a = static_cast<T*>(static_cast<IXSerializable*>(made));
  a->AddRef();
  set(a);
  // The bits are or-ed in after set has run, so bits already there stay: a flag word of 0 becomes
  // 0x03000000.
  a->SetFlagWord(a->GetFlagWord() | XResourceRenderStates::kChangedFlag | XResourceRenderStates::kSharedFlag);
  return a;
}

template <class T>
void Drop(T*& p) {
  if (!p) return;
  // The member is cleared before Release, so nothing run by the release can reach the object
  // through it, and a second Drop does nothing.
  T* held = p;
  p = nullptr;
  held->Release();
}

template <class I, class T>
T* MakeAction(const _ZELGUID& clsid) {
  ZelIUnknown* made = ZelCreateInstance(clsid);
  if (!made) return nullptr;
  T* a = static_cast<T*>(static_cast<I*>(made));
  a->AddRef();
  return a;
}
}  // namespace

void XResourceRenderStates::AddDescriptor() {
  // An attribute that could not be made stays null; later descriptors do not retry, as Create runs
  // again only after the count has been back to 0.
  if (m_Descriptors++ == 0) Create();
}

void XResourceRenderStates::RemoveDescriptor() {
  // A surplus call is ignored; the unsigned count would otherwise wrap from 0 to 4294967295.
  if (m_Descriptors == 0) return;
  if (--m_Descriptors == 0) ReleaseAll();
}

// Overwrites the members without releasing them, so it may run only while they are null, which the
// 0-to-1 step ensures.
void XResourceRenderStates::Create() {
  m_DepthOn = MakeShared<XDepthTest>([](XDepthTest* a) {
    a->SetCompareFunction(kCompareFunctionLessEqual);
    a->SetEnable(true);
  });
  // "Off" is an enabled test that always passes. In OpenGL a disabled depth test also stops depth
  // writes, so this form leaves depth write a separate choice.
  m_DepthOff = MakeShared<XDepthTest>([](XDepthTest* a) {
    a->SetCompareFunction(kCompareFunctionAlways);
    a->SetEnable(true);
  });
  m_Lighting = MakeShared<XLightingEnable>([](XLightingEnable* a) { a->SetEnable(false); });
  m_AlphaTest = MakeShared<XAlphaTest>([](XAlphaTest* a) {
    a->SetCompareFunction(kCompareFunctionGreater);
    a->SetEnable(true);
    // With "greater than 0", a pixel of alpha 0 is rejected and one of 1/255 still passes.
    a->SetRefValue(0.0f);
  });
  m_Normal = MakeShared<XBlendModeGL>([](XBlendModeGL* a) {
    a->SetSourceFactor(kBlendFactorSrcAlpha);
    a->SetDestFactor(kBlendFactorOneMinusSrcAlpha);
  });
  // At source alpha 0.5 the normal blend gives half source plus half destination; this one gives
  // half source plus the whole destination, so it can only brighten.
  m_Additive = MakeShared<XBlendModeGL>([](XBlendModeGL* a) {
    a->SetSourceFactor(kBlendFactorSrcAlpha);
    a->SetDestFactor(kBlendFactorOne);
  });
  m_CullFace = MakeShared<XCullFace>([](XCullFace* a) { a->SetCullMode(kCullModeOff); });
  m_WriteOff = MakeShared<XZBufferWriteEnable>([](XZBufferWriteEnable* a) { a->SetEnable(false); });
  m_WriteOn = MakeShared<XZBufferWriteEnable>([](XZBufferWriteEnable* a) { a->SetEnable(true); });
  m_Update = MakeAction<IXUpdateTransparencyAction, XUpdateTransparencyAction>(CLSID_XUpdateTransparencyAction);
  m_Init = MakeAction<IXInitTransparencyAction, XInitTransparencyAction>(CLSID_XInitTransparencyAction);
}

void XResourceRenderStates::ReleaseAll() {
  Drop(m_DepthOn);
  Drop(m_DepthOff);
  Drop(m_WriteOn);
  Drop(m_WriteOff);
  Drop(m_Normal);
  Drop(m_Additive);
  Drop(m_Lighting);
  Drop(m_AlphaTest);
  Drop(m_CullFace);
  Drop(m_Update);
  Drop(m_Init);
}

void XResourceRenderStates::SetDepthWrite(XSimpleShader* shader, bool on) const {
  if (shader) shader->SetAttribute(GetDepthWrite(on));
}

void XResourceRenderStates::SetDepthCheck(XSimpleShader* shader, bool on) const {
  if (shader) shader->SetAttribute(GetDepthCheck(on));
}

void XResourceRenderStates::SetAdditive(XSimpleShader* shader, bool on) const {
  if (shader) shader->SetAttribute(GetBlend(on));
}

void XResourceRenderStates::SetFixedStates(XSimpleShader* shader) const {
  if (!shader) return;
  shader->SetAttribute(m_Lighting);
  shader->SetAttribute(m_AlphaTest);
  shader->SetAttribute(m_CullFace);
}

void XResourceRenderStates::PrepareTransparency(XContainer* shape) const {
  if (!shape) return;
  // Either action may be null, when it could not be made or the set is released; the other still
  // runs.
  if (m_Update) m_Update->Apply(shape, nullptr, nullptr);
  if (m_Init) m_Init->Apply(shape, nullptr, nullptr);
}

XTextureStage* XResourceRenderStates::FirstStage(XSimpleShader* shader) {
  if (!shader || shader->m_TextureStages.GetCount() == 0) return nullptr;
  return XSCast<XTextureStage>(shader->m_TextureStages[0]);
}

bool XResourceRenderStates::DropTextureHandle(XSimpleShader* shader) {
  XTextureStage* stage = FirstStage(shader);
  // FirstStage gives null for a null shader, so past this test the shader can be used without one
  // of its own.
  if (!stage || stage->GetApiHandle() == 0) return false;
  ZelIUnknown* made = XOglTextureMap::StaticClass()->CreateInstance();
  if (!made) return false;
  ZelPtr<XOglTextureMap> fresh(static_cast<XOglTextureMap*>(static_cast<IXSerializable*>(made)));
  XContainer::CopyFields(fresh.Get(), stage);
  // Cleared after the copy, so a handle copied from the stage cannot survive. The old stage itself
  // is not changed, so another shader sharing it keeps its handle.
  fresh->SetApiHandle(0);
  shader->SetTextureStage(fresh.Get());
  return true;
}
