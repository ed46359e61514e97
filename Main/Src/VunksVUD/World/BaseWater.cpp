/*
 * Moves a wind-driven wave band and shapes it only when someone needs it. GraphicUpdate advances
 * the shared wave state and stores the step and the water level; the heights, side offsets and
 * surface strip are worked out from these when Draw or a getter first asks. Whatever reads the
 * shape must therefore go through ShapePendingWaves first. The body below the band is a separate
 * strip that depends on the level alone. Geometry creation and both render passes are empty here.
 */
#include "VunksVUD/World/BaseWater.h"

#include <algorithm>
#include <cmath>

#include "VunksVUD/Data/XCustomDraw.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/GraphicClock.h"
#include "VunksVUD/World/MatchWind.h"
#include "VunksVUD/World/ValueNoise1D.h"
#include "VunksVUD/World/WaterMan.h"

ZEL_CLASS_RECORD(BaseWater, "BaseWater", CLSID_BaseWater, &g_VunksVUDUnit, 0);
XEntityClass BaseWater::s_Class(&s_BaseWater_Record, CustomDraw::StaticClass(), &ZelFactory<BaseWater>);

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kColumnWidth = 840.0f / 64.0f;  // 13.125

// The wave state every water surface shares for the life of the program: the smoothed wind,
// the noise phase, the two wave phases and the clock of the graphic updates.
struct WaveState {
  float wind = 0.0f;
  float noisePhase = 0.0f;
  float phase1 = 0.0f;
  float phase2 = 0.0f;
  GraphicClock clock;
};
WaveState g_Waves;

// Into [0, 2 pi] by whole turns.
float WrapPhase(float phase) {
  // An infinite phase would never leave the loops below, and NaN would pass through them and stay
  // in the shared state.
  if (!std::isfinite(phase)) return 0.0f;
  while (phase > kTwoPi) phase -= kTwoPi;
  while (phase < 0.0f) phase += kTwoPi;
  return phase;
}

}  // namespace

BaseWater::BaseWater() { s_Instance = this; }
BaseWater::~BaseWater() {
  // A newer water may have taken the place since; destroying the older one must not clear it.
  if (s_Instance == this) s_Instance = nullptr;
}

float BaseWater::GetSmoothedWind() { return g_Waves.wind; }

uint32_t BaseWater::GetUpdateType() { return 4; }

void BaseWater::Initialize() {
  m_Node = AddCustomDrawNode(this, m_DrawInstance, kSceneBin, kUserId);
  CreateGeometry();
}

void BaseWater::CleanUp() {
  if (m_Node) RemoveCustomDrawNode(this, m_Node);
  m_Node = nullptr;
}

void BaseWater::PostRestoreSnapshot() { BuildBodyStrip(); }

void BaseWater::Draw(XActionBase* action, XCustomDraw* node) {
  ShapePendingWaves();
  // Initialize registers its node under kUserId, so that node draws the front; another node, or
  // none, draws the back.
  if (node && node->GetUserId() == kUserId)
    RenderWaterFront(action);
  else
    RenderWaterBack(action);
}

void BaseWater::UpdateGodrayGeometry(float) {}
void BaseWater::RenderWaterFront(XActionBase*) {}
void BaseWater::RenderWaterBack(XActionBase*) {}
void BaseWater::CreateGeometry() {}

uint32_t BaseWater::GraphicUpdate(uint32_t timeMs) {
  const float dt = g_Waves.clock.Step(timeMs);
  // Only the state moves on now; a newer update's heights replace a waiting one's outright.
  m_PendingStep = AdvanceWaves(dt);
  // The level is kept with the step, so a strip built later still shows the level of this update.
  m_PendingLevel = WaterMan::CurrentLevel();
  m_WavesPending = true;
  UpdateGodrayGeometry(dt);
  return 0;
}

void BaseWater::ShapePendingWaves() {
  if (!m_WavesPending) return;
  m_WavesPending = false;
  ShapeWaves(m_PendingStep);
  BuildSurfaceStripAt(m_PendingLevel);
}

const float* BaseWater::GetHeights() {
  ShapePendingWaves();
  return m_Heights;
}

const float* BaseWater::GetSideOffsets() {
  ShapePendingWaves();
  return m_SideOffsets;
}

const LiquidSurface::StripGeometry& BaseWater::GetSurface() {
  ShapePendingWaves();
  return m_Surface;
}

void BaseWater::UpdateWaves(float dt) {
  ShapePendingWaves();  // the band keeps the waiting update's shape, as it would have
  // Only the heights and offsets change here; the strip keeps its old shape until it is built
  // again.
  ShapeWaves(AdvanceWaves(dt));
}

BaseWater::WaveStep BaseWater::AdvanceWaves(float dt) {
  float w = GetMatchWind();
  // Holds the wind to at least kLeastWind in strength and keeps its sign, with 0 counted as
  // positive, so the waves do not die down in a calm.
  if (std::fabs(w) < kLeastWind) w = w >= 0.0f ? kLeastWind : -kLeastWind;
  WaveState& s = g_Waves;
  // Once per update, so the smoothing follows the frame rate.
  s.wind = 0.995f * s.wind + 0.005f * w;
  WaveStep step;
  step.k = -0.5f * dt * s.wind;
  step.amplitude = std::fabs(s.wind);
  // The phases are copied before the loop moves them, so ShapeWaves can walk the same columns from
  // the same start.
  step.noisePhase = s.noisePhase;
  step.phase1 = s.phase1;
  step.phase2 = s.phase2;
  // The phases move column by column, as the shaping below moves them.
  for (uint32_t i = 0; i < kColumns; ++i) {
    // Adding up column by column gives the same rounding as ShapeWaves, so the next step starts
    // exactly where this one's shaping ends; one multiplication by kColumns could drift from it.
    s.noisePhase += 0.1f * step.k;
    s.phase1 = WrapPhase(s.phase1 + 0.05f * step.k);
    s.phase2 = WrapPhase(s.phase2 + 0.02f * step.k);
  }
  return step;
}

void BaseWater::ShapeWaves(const WaveStep& step) {
  const float k = step.k, a = step.amplitude;
  float noisePhase = step.noisePhase, phase1 = step.phase1, phase2 = step.phase2;
  for (uint32_t i = 0; i < kColumns; ++i) {
    noisePhase += 0.1f * k;
    const float x = std::fabs(static_cast<float>(i) + noisePhase);
    float h = 0.8f * a * ValueNoise1D(0.3f * x) + 0.4f * a * ValueNoise1D(0.6f * x);
    const float column = kColumnWidth * static_cast<float>(i);
    phase1 = WrapPhase(phase1 + 0.05f * k);
    // Height follows the cosine and side shift the negative sine of the same angle, so a point
    // moves in a circle: at angle 0 it is at height a with no shift, a quarter turn on at height 0
    // and shifted by -a.
    h += a * std::cos(column * 0.1f + phase1);
    float side = -a * std::sin(column * 0.1f + phase1);
    phase2 = WrapPhase(phase2 + 0.02f * k);
    h += a * std::cos(column * 0.14f + phase2);
    side += -a * std::sin(column * 0.14f + phase2);
    m_Heights[i] = h;
    m_SideOffsets[i] = side;
  }
}

void BaseWater::BuildSurfaceStrip() {
  ShapePendingWaves();
  BuildSurfaceStripAt(WaterMan::CurrentLevel());
}

void BaseWater::BuildSurfaceStripAt(float level) {
  if (!m_Surface.IsMade()) return;
  m_Surface.Begin();
  // The lower v makes the texture cover 0.125 per unit of band height instead of stretching: at
  // height 0 the band is 4 high and uses v 0.5 to 1, at height 2 it is 6 high and uses 0.25 to 1.
  m_Surface.Set(0, kLeft, level, 0.0f, 0.5f - 0.125f * m_Heights[0]);
  m_Surface.Set(1, kLeft, level, 0.0f, 0.5f - 0.125f * m_Heights[0]);
  m_Surface.Set(2, kLeft, level + 4.0f + m_Heights[0], 0.0f, 1.0f);
  uint32_t v = 3;
  float u = 0.0f;
  for (uint32_t c = 1; c < kColumns; ++c) {
    u += 0.015873017f;  // 1 / 63, accumulated
    // Only columns from 1 on are shifted sideways; column 0 stays at kLeft, so the left edge does
    // not move.
    const float x = kLeft + 13.333333f * static_cast<float>(c) + m_SideOffsets[c];
    m_Surface.Set(v++, x, level, u, 0.5f - 0.125f * m_Heights[c]);
    m_Surface.Set(v++, x, level + 4.0f + m_Heights[c], u, 1.0f);
  }
  const XCoord3f* coords = m_Surface.GetCoords();
  const XCoord2f* uvs = m_Surface.GetTexCoords();
  // Repeats the last vertex, as the first was doubled, which makes 2 * kColumns + 2 vertices in
  // all.
  m_Surface.Set(v, coords[v - 1].x, coords[v - 1].y, uvs[v - 1].x, uvs[v - 1].y);
}

void BaseWater::BuildBodyStrip() {
  if (!m_Body.IsMade()) return;
  const float level = WaterMan::CurrentLevel(), half = level / 2.0f;
  struct Vertex {
    float x, y, v;
  };
  // Two stacked quads, from 0 to half the level and from there to the level: for a level of 100
  // they meet at 50 with v 0.5. The repeated vertices form triangles without area, which join the
  // quads in one strip.
  const Vertex vertices[kBodyVertices] = {{kLeft, 0.0f, 0.0f},   {kLeft, 0.0f, 0.0f},   {kLeft, half, 0.5f},
                                          {kRight, 0.0f, 0.0f},  {kRight, half, 0.5f},  {kRight, half, 0.5f},
                                          {kLeft, half, 0.5f},   {kLeft, half, 0.5f},   {kLeft, level, 1.0f},
                                          {kRight, half, 0.5f},  {kRight, level, 1.0f}, {kRight, level, 1.0f}};
  m_Body.Begin();
  for (uint32_t i = 0; i < kBodyVertices; ++i)
    m_Body.Set(i, vertices[i].x, vertices[i].y, vertices[i].x == kLeft ? 0.0f : 1.0f, vertices[i].v);
}
