// What the water and lava surfaces draw with: one-strip triangle geometry rewritten in place,
// and textured shapes over a themed bitmap that set the blend factors and switch depth writes
// and depth testing off. Both are drawn through the draw action the custom-draw node passes.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "Xrm/XResourceInstance.h"
#include "XMath/XValueTypes.h"
#include "XS/XSEnums.h"

class IXResourceInstance;
class XActionBase;
class XShape;
class XTriangleStripSet;

namespace LiquidSurface {

// One triangle strip of n vertices (coordinates, an empty colour set, texture coordinates)
// drawn from its first n - 1: the last vertex written repeats the one before and is not drawn.
class StripGeometry {
 public:
  StripGeometry();
  ~StripGeometry();
  StripGeometry(const StripGeometry&) = delete;
  StripGeometry& operator=(const StripGeometry&) = delete;

  // False (and no geometry) when the scene classes cannot be made.
  bool Create(uint32_t n);
  void Release();
  // The writable arrays for a rewrite (null without geometry); no allocation once made.
  void Begin();
  void Set(uint32_t i, float x, float y, float u, float v) {
    m_Coords[i] = XCoord3f{x, y, 0.0f};
    m_TexCoords[i] = XCoord2f{u, v};
  }
  bool IsMade() const { return m_Set.Get() != nullptr; }
  uint32_t GetCount() const { return m_Count; }
  XTriangleStripSet* Get() const { return m_Set.Get(); }
  const XCoord3f* GetCoords() const;
  const XCoord2f* GetTexCoords() const;

 private:
  ZelPtr<XTriangleStripSet> m_Set;
  XCoord3f* m_Coords = nullptr;
  XCoord2f* m_TexCoords = nullptr;
  uint32_t m_Count = 0;
};

// A shape over the bitmap prefix + name (made in the bitmap's own scene bin and kept hidden:
// only its image is used) with the blend factors and the texture address mode.
class SurfaceShape {
 public:
  SurfaceShape();
  ~SurfaceShape();
  SurfaceShape(const SurfaceShape&) = delete;
  SurfaceShape& operator=(const SurfaceShape&) = delete;

  // A missing bitmap is logged and leaves the shape unmade: what it would draw is left out.
  void Create(const char* prefix, const char* name, BlendFactor source, BlendFactor dest, AddressMode address);
  void Release();
  bool IsMade() const { return m_Shape.Get() != nullptr; }
  XShape* Get() const { return m_Shape.Get(); }
  const char* GetName() const { return m_Name; }

  // Applies the shape's state through the action; false (nothing applied) when it is unmade.
  bool Apply(XActionBase* action) const;

 private:
  ZelPtr<IXResourceInstance> m_Bitmap;
  ZelPtr<XShape> m_Shape;
  char m_Name[24] = {};
};

// Draws the geometry through the action.
void DrawGeometry(XActionBase* action, const StripGeometry& geometry);

}  // namespace LiquidSurface
