// The water surface of a level: the body of water from the bottom of the world up to the water
// manager's level and a wavy band on top, across the fixed range x = -100 to 740 at depth 0.
// It draws itself through one custom-draw node in the water-front scene bin (user id 0); the
// platform class makes the shapes and issues the draws. The waves are cosmetic: no game-state
// draws, no snapshot data, moved in the graphic update only, from a wave state shared by every
// water surface for the life of the program. A graphic update moves the wave state on at once
// but shapes the heights and the surface band only when something reads them (a draw, the
// accessors below, a direct rebuild): a run that draws nothing never computes them.
#pragma once
#include <cstdint>

#include "VunksVUD/World/CustomDraw.h"
#include "VunksVUD/World/LiquidSurface.h"
#include "Xrm/XResourceInstance.h"

class BaseWater : public CustomDraw {
  ZEL_DECLARE_CLASS(BaseWater, XEntityClass)

 public:
  static constexpr uint32_t kColumns = 64;
  static constexpr uint32_t kBodyVertices = 12;
  static constexpr uint32_t kSurfaceVertices = 130;
  static constexpr float kLeft = -100.0f;
  static constexpr float kRight = 740.0f;
  static constexpr uint8_t kSceneBin = 15;  // "kSceneWaterFront"
  static constexpr uint32_t kUserId = 0;
  // The wind the waves follow is at least this strong, so that calm water still moves.
  static constexpr float kLeastWind = 0.4f;

  BaseWater();
  ~BaseWater() override;

  // Null while there is no water surface.
  static BaseWater* GetInstance() { return s_Instance; }
  // The margin the camera keeps beside each side of the level when there is a liquid.
  static float GetSideMargin() { return 100.0f; }

  // Time in milliseconds; returns 0.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  void Initialize() override;
  void CleanUp() override;
  // A restored level is drawn at once.
  void PostRestoreSnapshot() override;
  // The front rendering for a node of user id 0, the back rendering otherwise.
  void Draw(XActionBase* action, XCustomDraw* node) override;

  virtual void UpdateGodrayGeometry(float dt);
  virtual void RenderWaterFront(XActionBase* action);
  virtual void RenderWaterBack(XActionBase* action);
  virtual void CreateGeometry();

  // Moves the waves on by dt seconds and shapes their heights.
  void UpdateWaves(float dt);
  // The body for the water manager's current level (it calls this whenever the level moves).
  void BuildBodyStrip();
  void BuildSurfaceStrip();

  // The heights and the surface band of the last graphic update (shaped now if still waiting).
  const float* GetHeights();
  const float* GetSideOffsets();
  const LiquidSurface::StripGeometry& GetBody() const { return m_Body; }
  const LiquidSurface::StripGeometry& GetSurface();
  XCustomDraw* GetNode() const { return m_Node; }
  // The wind the waves drift by, smoothed over the updates.
  static float GetSmoothedWind();

 protected:
  ZelPtr<IXResourceInstance> m_DrawInstance;
  XCustomDraw* m_Node = nullptr;  // held by the instance's group
  float m_Heights[kColumns] = {};
  float m_SideOffsets[kColumns] = {};
  LiquidSurface::StripGeometry m_Body;
  LiquidSurface::StripGeometry m_Surface;

 private:
  // One update's wave values before its columns: what shaping its heights starts from.
  struct WaveStep {
    float k = 0.0f, amplitude = 0.0f, noisePhase = 0.0f, phase1 = 0.0f, phase2 = 0.0f;
  };
  // Moves the shared wave state on by dt seconds; the values the heights are shaped from.
  static WaveStep AdvanceWaves(float dt);
  void ShapeWaves(const WaveStep& step);
  void BuildSurfaceStripAt(float level);
  // Shapes the waiting update's heights and band, if one waits.
  void ShapePendingWaves();

  // The last graphic update's step and water level, while its heights are not yet shaped.
  bool m_WavesPending = false;
  WaveStep m_PendingStep;
  float m_PendingLevel = 0.0f;

  static inline BaseWater* s_Instance = nullptr;
};
