// The custom resources particles are drawn with: a group holding one shape whose material is
// an n x n atlas of the descriptor's source bitmap. Every emitter entity built on one plugs its
// particle set into its instance's shape.
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XCtr/ZelArray.h"
#include "XS/XBlendModeGL.h"
#include "XS/XCullFace.h"
#include "XS/XDepthTest.h"
#include "XS/XGroup.h"
#include "XS/XOglTextureMap.h"
#include "XS/XOptimizeAttributesAction.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XTexFont.h"
#include "XS/XZBufferWriteEnable.h"
#include "XSPx/ParticleService.h"
#include "Xrm/XBitmapInstance.h"
#include "Xrm/XBundleStringTables.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace {

template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(T::StaticClass()->CreateInstance()));
}

// The attribute optimiser every particle material goes through: made on first use and kept
// for the rest of the run (never freed, so no shutdown order can leave it dangling).
XOptimizeAttributesAction* Optimiser() {
  static XOptimizeAttributesAction* s_Optimiser = [] {
    ZelIUnknown* made = ZelCreateInstance(CLSID_XOptimizeAttributesAction);
    auto* action = made ? static_cast<XOptimizeAttributesAction*>(static_cast<IXOptimizeAttributesAction*>(made))
                        : nullptr;
    if (action) {
      action->AddRef();
      action->SetMarkShareable(1);
    }
    return action;
  }();
  return s_Optimiser;
}

// The name of the bitmap whose image the descriptor's particles use: the text of its entry in
// the bundle string tables' custom data. Null without one.
const char* SourceName(const XCustomDescriptor* descriptor) {
  const XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent();
  const XBundleStringTables* tables = grm ? grm->GetBundleStringTables() : nullptr;
  const int32_t index = descriptor->GetCustomDataIndex();
  if (!tables || index < 0 || static_cast<uint32_t>(index) >= tables->m_CustomData.GetCount()) return nullptr;
  return tables->m_CustomData[static_cast<uint32_t>(index)].c_str();
}

ZelPtr<XTexFont> BuildParticleMaterial(XImage* image, uint32_t n, bool additive) {
  ZelPtr<XOglTextureMap> map = Make<XOglTextureMap>();
  ZelPtr<XTexFont> material = Make<XTexFont>();
  ZelPtr<XBlendModeGL> blend = Make<XBlendModeGL>();
  ZelPtr<XCullFace> cull = Make<XCullFace>();
  ZelPtr<XZBufferWriteEnable> depthWrite = Make<XZBufferWriteEnable>();
  ZelPtr<XDepthTest> depthTest = Make<XDepthTest>();
  if (!map || !material || !blend || !cull || !depthWrite || !depthTest) return ZelPtr<XTexFont>();
  map->SetTexture(image);
  map->SetEnable(true);
  map->SetBlend(kOglBlendModulate);
  material->SetTextureStage(map);

  blend->SetSourceFactor(kBlendFactorSrcAlpha);
  blend->SetDestFactor(additive ? kBlendFactorOne : kBlendFactorOneMinusSrcAlpha);
  cull->SetCullMode(kCullModeOff);
  depthWrite->SetEnable(false);
  depthTest->SetEnable(true);
  for (XContainer* a : {static_cast<XContainer*>(blend.Get()), static_cast<XContainer*>(cull.Get()),
                        static_cast<XContainer*>(depthWrite.Get()), static_cast<XContainer*>(depthTest.Get())})
    ZelAppendMFCtr(material, XSFieldOffset(material.Get(), &material->m_Attributes), a);

  // Cell k = r * n + c; v grows upwards, so row 0 (cell 0) is the top of the bitmap.
  const uint32_t cells = n * n;
  XCoord2f* coords = material->m_CharCoords.Edit(cells);
  XVector2f* sizes = material->m_CharSizes.Edit(cells);
  const float step = 1.0f / static_cast<float>(n);
  for (uint32_t r = 0; r < n; ++r)
    for (uint32_t c = 0; c < n; ++c) {
      const uint32_t k = r * n + c;
      coords[k] = XCoord2f{static_cast<float>(c) * step, static_cast<float>(n - 1 - r) * step};
      sizes[k] = XVector2f{step, step};
    }
  if (XOptimizeAttributesAction* optimise = Optimiser()) optimise->Apply(material.Get(), nullptr, nullptr);
  return material;
}

ZelResult Build(IXBaseResourceDescriptor* descriptor, uint32_t n, bool additive) {
  if (!descriptor || descriptor->GetType() != kResourceTypeCustom) return ZEL_E_FAIL;
  return ParticleService::CreateCustomResource(static_cast<XCustomDescriptor*>(descriptor), n, additive);
}

}  // namespace

ZelResult ParticleService::CreateCustomResource(XCustomDescriptor* descriptor, uint32_t n, bool additive) {
  if (!descriptor || n == 0) return ZEL_E_FAIL;
  const char* source = SourceName(descriptor);
  ZelPtr<IXResourceInstance> bitmap;
  IXResourceInstance* made = nullptr;
  if (source && GrmCreateInstance(source, &made, 255, 0) >= 0) bitmap.Attach(made);
  if (!bitmap || bitmap->GetType() != kResourceTypeBitmap) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleService: %s has no bitmap %s to draw particles with\n",
                descriptor->GetName(), source ? source : "(none)");
    return ZEL_E_FAIL;
  }
  ZelPtr<XTexFont> material =
      BuildParticleMaterial(static_cast<XBitmapInstance*>(bitmap.Get())->GetImage(), n, additive);
  ZelPtr<XShape> shape = Make<XShape>();
  ZelPtr<XGroup> group = Make<XGroup>();
  if (!material || !shape || !group) return ZEL_E_FAIL;
  shape->SetShader(material);
  shape->SetFlags(2);
  const XBoundSphere everywhere{0.0f, 0.0f, 0.0f, 1000000000.0f};
  shape->SetBounds(&everywhere);
  shape->SetBoundMode(kUpdateModeStatic);
  ZelAppendMFCtr(group, XSFieldOffset(group.Get(), &group->m_Children), shape);
  // Every instance gets a copy of the group and shape of its own (the material stays shared):
  // each entity plugs its own particle set into its instance's shape.
  descriptor->SetFlags(descriptor->GetFlags() | XCustomDescriptor::kFlagPrivateCopy);
  descriptor->SetCustomData(group);
  return ZEL_OK;
}

ZelResult ParticleService::Create1x1CustomResource(IXBaseResourceDescriptor* d) { return Build(d, 1, false); }
ZelResult ParticleService::Create1x1AdditiveCustomResource(IXBaseResourceDescriptor* d) { return Build(d, 1, true); }
ZelResult ParticleService::Create2x2CustomResource(IXBaseResourceDescriptor* d) { return Build(d, 2, false); }
ZelResult ParticleService::Create2x2AdditiveCustomResource(IXBaseResourceDescriptor* d) { return Build(d, 2, true); }
ZelResult ParticleService::Create4x4CustomResource(IXBaseResourceDescriptor* d) { return Build(d, 4, false); }
ZelResult ParticleService::Create4x4AdditiveCustomResource(IXBaseResourceDescriptor* d) { return Build(d, 4, true); }
