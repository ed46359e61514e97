// The water surface of this platform: four shapes over the theme's water bitmaps, the front
// drawn as the body and the surface band, with blending switched off on a landscape made from
// an image file.
#pragma once
#include "VunksVUD/World/BaseWater.h"

class PCWater : public BaseWater {
  ZEL_DECLARE_CLASS(PCWater, XEntityClass)

 public:
  enum Shape : uint32_t { kWaterFront, kWaterBack, kWaterTop1, kWaterMultiply, kNumShapes };

  PCWater();
  ~PCWater() override;

  void RenderWaterFront(XActionBase* action) override;
  void RenderWaterBack(XActionBase* action) override;
  void CreateGeometry() override;

  const LiquidSurface::SurfaceShape& GetShape(Shape shape) const { return m_Shapes[shape]; }

 private:
  LiquidSurface::SurfaceShape m_Shapes[kNumShapes];
};
