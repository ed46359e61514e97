/*
 * Builds and draws the strips and textured shapes of a liquid surface. A geometry is created once;
 * its owner then calls Begin to fetch the writable arrays and Set for each vertex. To draw, a
 * shape's Apply sends its render state through the action, and DrawGeometry sends the strip
 * through the same action after it. Both kinds of object stay unmade when a part of them cannot be
 * had, and their draw calls then do nothing.
 */
#include "VunksVUD/World/LiquidSurface.h"

#include <cstdio>

#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XCtr/XActionBase.h"
#include "XCtr/ZelArray.h"
#include "XS/XBlendModeGL.h"
#include "XS/XColor4ubSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XDepthTest.h"
#include "XS/XOglTextureMap.h"
#include "XS/XSIds.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTriangleStripSet.h"
#include "XS/XZBufferWriteEnable.h"
#include "Xrm/XBitmapInstance.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace LiquidSurface {

namespace {

// Null when the class cannot be created, so callers test the pointer and not an error code.
template <class T>
ZelPtr<T> New(const _ZELGUID& clsid) {
  ZelIUnknown* obj = ZelCreateInstance(clsid);
  return ZelPtr<T>(obj ? static_cast<T*>(static_cast<IXSerializable*>(obj)) : nullptr);
}

}  // namespace

// --- Strip geometry ------------------------------------------------------------------------------

StripGeometry::StripGeometry() = default;
StripGeometry::~StripGeometry() = default;

// The old geometry goes first, so a failed call leaves none at all. A count below 2 is refused,
// since the strip length is n - 1: with n = 6 the strip draws 5 vertices, which is 3 triangles.
bool StripGeometry::Create(uint32_t n) {
  Release();
  ZelPtr<XTriangleStripSet> set = New<XTriangleStripSet>(CLSID_XTriangleStripSet);
  ZelPtr<XCoord3fSet> coords = New<XCoord3fSet>(CLSID_XCoord3fSet);
  ZelPtr<XColor4ubSet> colours = New<XColor4ubSet>(CLSID_XColor4ubSet);
  ZelPtr<XTexCoord2fSet> uvs = New<XTexCoord2fSet>(CLSID_XTexCoord2fSet);
  if (!set || !coords || !colours || !uvs || n < 2) return false;
  set->SetCoordSet(coords.Get());
  set->SetColorSet(colours.Get());  // empty: the default colour
  set->SetTexCoordSet(uvs.Get());
  set->SetPrimitiveCount(1);
  set->m_StripLength.Edit(1)[0] = static_cast<uint16_t>(n - 1);
  // Count and set must both be stored before Begin, which sizes the arrays by the count and
  // returns early without a set. The loop after it gives every vertex a defined value.
  m_Count = n;
  m_Set = set;
  Begin();
  for (uint32_t i = 0; i < n; ++i) Set(i, 0.0f, 0.0f, 0.0f, 0.0f);
  return true;
}

// The array pointers point into the set's own storage, so they are cleared along with it.
void StripGeometry::Release() {
  m_Set.Reset();
  m_Coords = nullptr;
  m_TexCoords = nullptr;
  m_Count = 0;
}

// Fetches the array pointers again. Set writes through them unchecked, so it needs a made
// geometry, a Begin before it and an index below the count.
void StripGeometry::Begin() {
  if (!m_Set) return;
  // The arrays are this geometry's own after the first edit; editing them again allocates
  // nothing and keeps them so should anything have shared them.
  m_Coords = static_cast<XCoord3fSet*>(m_Set->GetCoordSet())->m_Coord.Edit(m_Count);
  m_TexCoords = static_cast<XTexCoord2fSet*>(m_Set->GetTexCoordSet())->m_TexCoord.Edit(m_Count);
}

// Reads through GetData instead of Edit, so looking at the vertices asks for no writable array.
const XCoord3f* StripGeometry::GetCoords() const {
  return m_Set ? static_cast<XCoord3fSet*>(m_Set->GetCoordSet())->m_Coord.GetData() : nullptr;
}
const XCoord2f* StripGeometry::GetTexCoords() const {
  return m_Set ? static_cast<XTexCoord2fSet*>(m_Set->GetTexCoordSet())->m_TexCoord.GetData() : nullptr;
}

void DrawGeometry(XActionBase* action, const StripGeometry& geometry) {
  if (action && geometry.Get()) (void)action->CallHandler(geometry.Get());
}

// --- Shapes --------------------------------------------------------------------------------------

SurfaceShape::SurfaceShape() = default;
SurfaceShape::~SurfaceShape() = default;

// The members are filled only at the very end, so a return at any earlier step leaves the shape
// unmade. The name is the exception: it is stored first and can be read even after a failure.
void SurfaceShape::Create(const char* prefix, const char* name, BlendFactor source, BlendFactor dest,
                          AddressMode address) {
  Release();
  // Names longer than 23 characters are cut to fit the member; the resource lookup below uses the
  // full name.
  std::snprintf(m_Name, sizeof m_Name, "%s", name);
  char resource[96];
  std::snprintf(resource, sizeof resource, "%s%s", prefix, name);
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance(resource, &made, 255, 0) < 0 || !made) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "LiquidSurface: the bitmap \"%s\" is missing; its part is not drawn\n",
                resource);
    return;
  }
  ZelPtr<IXResourceInstance> bitmap;
  // Takes over the reference from the creation call, so each return below gives the bitmap back by
  // itself.
  bitmap.Attach(made);
  // The type is checked before the cast, because a resource of that name may be of another kind.
  auto* image = made->GetType() == kResourceTypeBitmap ? static_cast<XBitmapInstance*>(made) : nullptr;
  if (!image) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "LiquidSurface: \"%s\" is not a bitmap; its part is not drawn\n", resource);
    return;
  }
  // The bitmap lends its image only; its own sprite is not shown.
  image->SetVisible(false);

  ZelPtr<XShape> shape = New<XShape>(CLSID_XShape);
  ZelPtr<XSimpleShader> shader = New<XSimpleShader>(CLSID_XSimpleShader);
  ZelPtr<XOglTextureMap> texture = New<XOglTextureMap>(CLSID_XOglTextureMap);
  ZelPtr<XBlendModeGL> blend = New<XBlendModeGL>(CLSID_XBlendModeGL);
  ZelPtr<XZBufferWriteEnable> depthWrite = New<XZBufferWriteEnable>(CLSID_XZBufferWriteEnable);
  ZelPtr<XDepthTest> depthTest = New<XDepthTest>(CLSID_XDepthTest);
  if (!shape || !shader || !texture || !blend || !depthWrite || !depthTest) return;
  texture->SetTexture(image->GetImage());
  // A stage is made switched off; this one samples the bitmap.
  texture->SetEnable(true);
  texture->SetAddressModeS(address);
  texture->SetAddressModeT(address);
  shader->SetTextureStage(texture.Get());
  blend->SetSourceFactor(source);
  blend->SetDestFactor(dest);
  // The strips lie flat at z 0, so what covers what is decided by the order of the draw calls and
  // not by depth.
  depthWrite->SetEnable(false);
  depthTest->SetEnable(false);
  shader->SetAttribute(blend.Get());
  shader->SetAttribute(depthWrite.Get());
  shader->SetAttribute(depthTest.Get());
  shape->SetShader(shader.Get());
  m_Bitmap = bitmap;
  m_Shape = shape;
}

void SurfaceShape::Release() {
  m_Shape.Reset();
  m_Bitmap.Reset();
}

// The result tells whether the shape is made, not whether anything was sent: a null action still
// gives true.
bool SurfaceShape::Apply(XActionBase* action) const {
  if (!m_Shape) return false;
  if (action) (void)action->CallHandler(m_Shape.Get());
  return true;
}

}  // namespace LiquidSurface
