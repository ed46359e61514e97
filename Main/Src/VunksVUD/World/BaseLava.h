// The lava surface of a level, for themes whose liquid is lava: an eight-band body from the
// bottom of the world up to the water manager's level and a wavy band on top, with a texture
// that scrolls sideways, across x = -100 to 740 at depth 0. It draws itself through one
// custom-draw node in the water-front scene bin (user id 1); the platform class makes the
// shapes and issues the draws. All motion is cosmetic and kept in a state shared by every lava
// surface for the life of the program; the body follows the level at the next graphic update.
#pragma once
#include <cstdint>

#include "VunksVUD/World/CustomDraw.h"
#include "VunksVUD/World/LiquidSurface.h"
#include "Xrm/XResourceInstance.h"

class BaseLava : public CustomDraw {
  ZEL_DECLARE_CLASS(BaseLava, XEntityClass)

 public:
  static constexpr uint32_t kColumns = 256;
  static constexpr uint32_t kBands = 8;
  static constexpr uint32_t kBandVertices = 66;
  static constexpr uint32_t kBodyVertices = kBands * kBandVertices;  // 528
  static constexpr uint32_t kSurfaceVertices = 514;
  static constexpr float kLeft = -100.0f;
  static constexpr uint8_t kSceneBin = 15;  // "kSceneWaterFront"
  static constexpr uint32_t kUserId = 1;

  BaseLava();
  ~BaseLava() override;

  // Null while there is no lava surface.
  static BaseLava* GetInstance() { return s_Instance; }
  static float GetSideMargin() { return 100.0f; }

  // Time in milliseconds; returns 0.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  void Initialize() override;
  void CleanUp() override;

  virtual void CreateGeometry();

  void UpdateWaves(float dt);
  void BuildSurfaceStrip();
  void BuildBodyStrip();

  float GetTextureScroll() const { return m_Scroll; }
  const float* GetHeights() const { return m_Heights; }
  const LiquidSurface::StripGeometry& GetBody() const { return m_Body; }
  const LiquidSurface::StripGeometry& GetSurface() const { return m_Surface; }
  XCustomDraw* GetNode() const { return m_Node; }

 protected:
  ZelPtr<IXResourceInstance> m_DrawInstance;
  XCustomDraw* m_Node = nullptr;  // held by the instance's group
  float m_Heights[kColumns] = {};
  float m_SideOffsets[kColumns] = {};
  LiquidSurface::StripGeometry m_Body;
  LiquidSurface::StripGeometry m_Surface;
  float m_Scroll = 0.0f;  // texture u, kept in [0, 1]

 private:
  static inline BaseLava* s_Instance = nullptr;
};
