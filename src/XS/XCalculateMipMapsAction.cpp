/*
 * Walks a graph through shapes, shaders and texture maps to its images and fills in their mip
 * levels. OnImage hands each image and the action's force setting to BuildChain, which allocates
 * the full chain and scales each level from the one before it.
 */
#include "XS/XCalculateMipMapsAction.h"

#include <algorithm>
#include <bit>

#include "XS/XActionHandlers.h"
#include "XS/XImage.h"
#include "XS/XImageScale.h"
#include "XS/XSUnit.h"
#include "XS/XShader.h"
#include "XS/XShape.h"

ZEL_CLASS_RECORD(XCalculateMipMapsAction, "XCalculateMipMapsAction", CLSID_XCalculateMipMapsAction, &g_XSUnit,
                 0);
XActionClass XCalculateMipMapsAction::s_Class(&s_XCalculateMipMapsAction_Record, XAction::StaticClass(),
                                              &ZelFactory<XCalculateMipMapsAction>);

ZEL_BEGIN_INTERFACE_MAP(XCalculateMipMapsAction)
ZEL_INTERFACE_ENTRY(IXCalculateMipMapsAction)
ZEL_INTERFACE_ENTRY(IXGraphFilterAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XCalculateMipMapsAction::XCalculateMipMapsAction() = default;
XCalculateMipMapsAction::~XCalculateMipMapsAction() = default;

ZelResult XCalculateMipMapsAction::SetForce(bool force) {
  m_Force = force;
  return ZEL_OK;
}

uint32_t XCalculateMipMapsAction::LevelCount(uint32_t width, uint32_t height) {
  // The bit width is one more than the number of halvings down to 1: 300 x 64 gives 9 levels (300,
  // 150, 75, 37, 18, 9, 4, 2, 1 on the larger side). A size of 0 x 0 gives 0.
  return static_cast<uint32_t>(std::bit_width(std::max(width, height)));
}

void XCalculateMipMapsAction::BuildChain(XImage* image, bool force) {
  const uint32_t levels = LevelCount(image->GetWidth(), image->GetHeight());
  // An image without a level 0 has no pixels to build the chain from (an archive may give one
  // of any size with no levels and no bytes).
  if (levels == 0 || image->GetMipLevels() == 0 || !image->CheckLayout()) return;
  if (!force && image->GetMipLevels() == levels) return;
  const uint16_t before = image->GetMipLevels();
  image->SetMipLevels(static_cast<uint16_t>(levels));
  // Level 0 keeps its pixels: it stays at offset 0 with its stride.
  if (image->AllocateMipLevels() < 0) {
    // Puts the old count back, so the image does not claim levels that were not allocated.
    image->SetMipLevels(before);
    return;
  }
  // Fetched after the allocation, so the pointer belongs to the storage that holds the new levels.
  uint8_t* data = image->EditLevel(0);
  // Has to come before the loop, which passes the alpha mode to the scaler.
  image->UpdateAlphaMode();
  uint32_t w = image->GetWidth(), h = image->GetHeight();
  for (uint32_t k = 1; k < levels; ++k) {
    // The shorter side stops at 1 while the longer goes on halving: 8 x 2 gives 4 x 1, 2 x 1 and 1
    // x 1.
    const uint32_t nw = std::max(1u, w / 2), nh = std::max(1u, h / 2);
    ScaleImageLevel(data + image->m_Offsets[k - 1], image->m_Strides[k - 1], w, h, data + image->m_Offsets[k],
                    image->m_Strides[k], nw, nh, image->GetFormat(), image->GetAlphaMode());
    w = nw;
    h = nh;
  }
}

// The shape's shader only: its geometry holds no images.
ZelResult XCalculateMipMapsAction::OnShape(XActionBase* action, XContainer* object) {
  return XActionHandlers::Dispatch(action, static_cast<XShape*>(object)->GetShader());
}

ZelResult XCalculateMipMapsAction::OnImage(XActionBase* action, XContainer* object) {
  BuildChain(static_cast<XImage*>(object), static_cast<XCalculateMipMapsAction*>(action)->m_Force);
  // Reports success even when the image was left alone, so one such image does not end the walk.
  return ZEL_OK;
}

XComponentData* XCalculateMipMapsAction::MethodsRecord() {
  static const XActionBindingRecordEntry kEntries[] = {
      {&CLSID_XCore, &XActionHandlers::OnCore, 1, 0},
      {&CLSID_XSimpleShader, &XActionHandlers::OnSimpleShader, 1, 0},
      {&CLSID_XTextureMap, &XActionHandlers::OnTextureMap, 1, 0},
      {&CLSID_XShape, &OnShape, 1, 0},
      {&CLSID_XImage, &OnImage, 1, 0},
      {nullptr, nullptr, 0, 0}};
  static XComponentData record =
      XS_METHODS_RECORD("XCalculateMipMapsAction_Methods", CLSID_XCalculateMipMapsAction, kEntries);
  return &record;
}
