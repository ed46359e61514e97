// The lava surface of a level, for themes whose liquid is lava: an eight-band body from the
// bottom of the world up to the water manager's level and a wavy band on top, with a texture
// that scrolls sideways, across x = -100 to 740 at depth 0. It draws itself through one
// custom-draw node in the water-front scene bin (user id 1); the platform class makes the
// shapes and issues the draws. All motion is cosmetic and kept in a state shared by every lava
// surface for the life of the program; the body follows the level at the next graphic update.
// A graphic update moves the state and the scroll on at once but shapes the heights and both
// strips only when something reads them (a draw, the accessors below, a direct rebuild): a run
// that draws nothing never computes them.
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

  // Moves the waves on by dt seconds and shapes their heights.
  void UpdateWaves(float dt);
  void BuildSurfaceStrip();
  void BuildBodyStrip();

  float GetTextureScroll() const { return m_Scroll; }
  // The heights and strips of the last graphic update (shaped now if still waiting).
  const float* GetHeights();
  const LiquidSurface::StripGeometry& GetBody();
  const LiquidSurface::StripGeometry& GetSurface();
  XCustomDraw* GetNode() const { return m_Node; }

 protected:
  // Shapes the waiting update's heights and strips, if one waits: before any draw.
  void ShapePendingWaves();

  ZelPtr<IXResourceInstance> m_DrawInstance;
  XCustomDraw* m_Node = nullptr;  // held by the instance's group
  float m_Heights[kColumns] = {};
  float m_SideOffsets[kColumns] = {};
  LiquidSurface::StripGeometry m_Body;
  LiquidSurface::StripGeometry m_Surface;
  float m_Scroll = 0.0f;  // texture u, kept in [0, 1]

 private:
  // One update's time step and the lava's phases before its columns.
  struct WaveStep {
    float dt = 0.0f, noisePhase = 0.0f, phase = 0.0f;
  };
  // Moves the shared phases on by dt seconds; the values the heights are shaped from.
  static WaveStep AdvanceWaves(float dt);
  void ShapeWaves(const WaveStep& step);
  void BuildSurfaceStripAt(float level, float scroll);
  void BuildBodyStripAt(float level, float scroll);

  // The last graphic update's step, water level and scroll, while it is not yet shaped.
  bool m_WavesPending = false;
  WaveStep m_PendingStep;
  float m_PendingLevel = 0.0f;
  float m_PendingScroll = 0.0f;

  static inline BaseLava* s_Instance = nullptr;
};
