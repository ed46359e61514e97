// The particle service's custom-resource builders: an atlas material over a bitmap's image and
// the group with one particle shape that every instance of the resource shows.
#include "XBase/XLog.h"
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
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmContainers.h"

namespace {

// The material of n x n cells over the image: cell k = r * n + c has its origin at
// (c / n, (n - 1 - r) / n), so that cell 0 is the top-left one with v growing upwards.
ZelPtr<XTexFont> BuildParticleMaterial(XImage* image, uint32_t n, bool additive) {
  // Each part is made through its factory and held in a ZelPtr, so leaving early releases whatever
  // was already made.
  ZelPtr<XOglTextureMap> map = XrmMake<XOglTextureMap>();
  ZelPtr<XTexFont> font = XrmMake<XTexFont>();
  ZelPtr<XBlendModeGL> blend = XrmMake<XBlendModeGL>();
  ZelPtr<XCullFace> cull = XrmMake<XCullFace>();
  ZelPtr<XZBufferWriteEnable> write = XrmMake<XZBufferWriteEnable>();
  ZelPtr<XDepthTest> depth = XrmMake<XDepthTest>();
  // One failed part gives a null material, which CreateCustomResource turns into ZEL_E_FAIL before
  // it changes the descriptor.
  if (!map || !font || !blend || !cull || !write || !depth) return {};
  map->SetTexture(image);
  map->SetEnable(true);
  // Modulate multiplies the texel by the incoming colour, so a particle's own colour and alpha
  // tint the bitmap.
  map->SetBlend(kOglBlendModulate);
  font->SetTextureStage(map.Get());
  blend->SetSourceFactor(kBlendFactorSrcAlpha);
  // Both modes weight the particle by its alpha. Additive keeps the whole destination, so
  // overlapping particles brighten; the normal mode takes away the share the particle covers.
  blend->SetDestFactor(additive ? kBlendFactorOne : kBlendFactorOneMinusSrcAlpha);
  cull->SetCullMode(kCullModeOff);
  // Depth is tested but not written: nearer geometry hides particles, while a particle cannot cut
  // holes into others drawn after it.
  write->SetEnable(false);
  depth->SetEnable(true);
  for (XAttribute* a : {static_cast<XAttribute*>(blend.Get()), static_cast<XAttribute*>(cull.Get()),
                        static_cast<XAttribute*>(write.Get()), static_cast<XAttribute*>(depth.Get())})
    font->SetAttribute(a);
  // Both arrays share the cell index and hold n * n entries. n must be at least 1, since step
  // divides by it; the builders below pass 1, 2 or 4.
  XCoord2f* coords = font->m_CharCoords.Edit(n * n);
  XVector2f* sizes = font->m_CharSizes.Edit(n * n);
  const float step = 1.0f / static_cast<float>(n);
  for (uint32_t r = 0; r < n; ++r)
    for (uint32_t c = 0; c < n; ++c) {
      // With n = 4, cell 7 is r = 1, c = 3: its origin is (0.75, 0.5) and its size 0.25 each way.
      coords[r * n + c] = XCoord2f{static_cast<float>(c) * step, static_cast<float>(n - 1 - r) * step};
      sizes[r * n + c] = XVector2f{step, step};
    }
  // Applied last, once attributes and cells are set. Without an optimiser the material is returned
  // as built, which is no error.
  if (XOptimizeAttributesAction* optimiser = ParticleService::GetAttributeOptimiser())
    optimiser->Apply(font.Get(), nullptr, nullptr);
  return font;
}

// The type check guards the downcast. Null and descriptors of another type both become null, which
// CreateCustomResource answers with ZEL_E_FAIL, so the builders need no checks of their own.
XCustomDescriptor* AsCustom(IXBaseResourceDescriptor* descriptor) {
  return descriptor && descriptor->GetType() == kResourceTypeCustom ? static_cast<XCustomDescriptor*>(descriptor)
                                                                     : nullptr;
}

}  // namespace

// Made on the first call and cached in s_Optimiser. A failed creation leaves the cache null, so
// the next call tries again. Callers get the cached pointer without a reference added for them.
XOptimizeAttributesAction* ParticleService::GetAttributeOptimiser() {
  if (!s_Optimiser) {
    ZelIUnknown* made = ZelCreateInstance(CLSID_XOptimizeAttributesAction);
    if (!made) return nullptr;
    s_Optimiser = static_cast<XOptimizeAttributesAction*>(static_cast<IXOptimizeAttributesAction*>(made));
    s_Optimiser->AddRef();
    s_Optimiser->SetMarkShareable(1);
  }
  return s_Optimiser;
}

// Everything that can fail comes before the descriptor is changed, so after ZEL_E_FAIL it still
// has the custom data and flags it came with.
ZelResult ParticleService::CreateCustomResource(XCustomDescriptor* descriptor, uint32_t cells, bool additive) {
  if (!descriptor) return ZEL_E_FAIL;
  const XString& source = descriptor->GetSourceName();
  IXResourceInstance* made = nullptr;
  // The empty name is tested first, so no instance is requested without a name.
  if (source.IsEmpty() || GrmCreateInstance(source.c_str(), &made, 255, 0) < 0 || !made) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleService: no bitmap \"%s\" for the particle resource\n",
                source.c_str());
    return ZEL_E_FAIL;
  }
  ZelPtr<IXResourceInstance> bitmap;
  // Attach takes over the reference received in made, so each return below releases the instance.
  bitmap.Attach(made);
  // Only a bitmap instance may be cast; another resource type gives a null image and ends in the
  // warning below.
  XImage* image = bitmap->GetType() == kResourceTypeBitmap ? static_cast<XBitmapInstance*>(bitmap.Get())->GetImage()
                                                            : nullptr;
  if (!image) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleService: \"%s\" is not a bitmap with an image\n", source.c_str());
    return ZEL_E_FAIL;
  }
  ZelPtr<XTexFont> material = BuildParticleMaterial(image, cells, additive);
  ZelPtr<XShape> shape = XrmMake<XShape>();
  ZelPtr<XGroup> group = XrmMake<XGroup>();
  if (!material || !shape || !group) return ZEL_E_FAIL;
  shape->SetShader(material.Get());
  shape->SetFlags(2);
  // Particles move at each update, so the shape gets a fixed sphere of radius 1e9 about the origin
  // instead of bounds fitted to them; the static mode set below goes with it.
  const XBoundSphere everywhere = {0.0f, 0.0f, 0.0f, 1000000000.0f};
  shape->SetBounds(&everywhere);
  shape->SetBoundMode(kUpdateModeStatic);
  ZelAppendMFCtr(group.Get(), XSFieldOffset(group.Get(), &group->m_Children), shape.Get());
  descriptor->SetCustomData(group.Get());
  // Each instance gets a graph of its own (sharing the material), so that every emitter plugs
  // its particle set into a shape of its own rather than into one all instances share.
  descriptor->SetFlags(descriptor->GetFlags() | XCustomDescriptor::kFlagPrivateCopy);
  return ZEL_OK;
}

// One cell: step is 1 and the origin (0, 0), so each particle shows the whole bitmap.
ZelResult ParticleService::Create1x1CustomResource(IXBaseResourceDescriptor* d) {
  return CreateCustomResource(AsCustom(d), 1, false);
}
ZelResult ParticleService::Create1x1AdditiveCustomResource(IXBaseResourceDescriptor* d) {
  return CreateCustomResource(AsCustom(d), 1, true);
}
// Four cells of half the bitmap each way: cell 0 starts at (0, 0.5), cell 3 at (0.5, 0).
ZelResult ParticleService::Create2x2CustomResource(IXBaseResourceDescriptor* d) {
  return CreateCustomResource(AsCustom(d), 2, false);
}
ZelResult ParticleService::Create2x2AdditiveCustomResource(IXBaseResourceDescriptor* d) {
  return CreateCustomResource(AsCustom(d), 2, true);
}
// Sixteen cells of a quarter each way: cell 0 starts at (0, 0.75), cell 15 at (0.75, 0).
ZelResult ParticleService::Create4x4CustomResource(IXBaseResourceDescriptor* d) {
  return CreateCustomResource(AsCustom(d), 4, false);
}
ZelResult ParticleService::Create4x4AdditiveCustomResource(IXBaseResourceDescriptor* d) {
  return CreateCustomResource(AsCustom(d), 4, true);
}
