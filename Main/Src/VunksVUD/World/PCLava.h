// The lava surface of this platform: two shapes over the theme's lava bitmaps, the body and
// the surface band drawn without blending; nothing is drawn on a high-end device while the
// landscape generator is still at work.
#pragma once
#include "VunksVUD/World/BaseLava.h"

class PCLava : public BaseLava {
  ZEL_DECLARE_CLASS(PCLava, XEntityClass)

 public:
  enum Shape : uint32_t { kLavaBase, kLavaGradientTop, kNumShapes };

  PCLava();
  ~PCLava() override;

  void Draw(XActionBase* action, XCustomDraw* node) override;
  void CreateGeometry() override;

  const LiquidSurface::SurfaceShape& GetShape(Shape shape) const { return m_Shapes[shape]; }

 private:
  LiquidSurface::SurfaceShape m_Shapes[kNumShapes];
};
