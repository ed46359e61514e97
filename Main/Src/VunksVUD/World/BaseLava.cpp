/*
 * Animates a lava surface and fills two vertex strips, a banded body and a wavy top. GraphicUpdate
 * advances the phases in g_Lava and the object's own scroll, then records one pending update.
 * ShapePendingWaves replays it into heights and strips, and runs before the arrays are read or
 * reshaped. AdvanceWaves and ShapeWaves must step the phases identically, or the drawn waves would
 * drift from the shared state.
 */
#include "VunksVUD/World/BaseLava.h"

#include <algorithm>
#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/GraphicClock.h"
#include "VunksVUD/World/ValueNoise1D.h"
#include "VunksVUD/World/WaterMan.h"

ZEL_CLASS_RECORD(BaseLava, "BaseLava", CLSID_BaseLava, &g_VunksVUDUnit, 0);
XEntityClass BaseLava::s_Class(&s_BaseLava_Record, CustomDraw::StaticClass(), &ZelFactory<BaseLava>);

namespace {

constexpr float kTwoPi = 6.28318531f;

// The lava's motion shared by every lava surface: the noise phase, the wave phase and the
// clock of the graphic updates.
struct LavaState {
  float noisePhase = 0.0f;
  float phase = 0.0f;
  GraphicClock clock;
};
LavaState g_Lava;

// The wave phase one column on: dt seconds at 0.003 a second, kept in [0, 2 pi).
float NextPhase(float phase, float dt) {
  phase += 0.003f * dt;
  // An infinite phase would never leave the loop below, and a NaN would stay for good.
  if (!std::isfinite(phase)) phase = 0.0f;
  while (phase >= kTwoPi) phase -= kTwoPi;
  return phase;
}

}  // namespace

BaseLava::BaseLava() { s_Instance = this; }
BaseLava::~BaseLava() {
  // A newer surface may have taken the pointer since and must keep it.
  if (s_Instance == this) s_Instance = nullptr;
}

uint32_t BaseLava::GetUpdateType() { return 4; }

void BaseLava::Initialize() {
  m_Node = AddCustomDrawNode(this, m_DrawInstance, kSceneBin, kUserId);
  CreateGeometry();
  m_Scroll = 0.0f;
}

void BaseLava::CleanUp() {
  if (m_Node) RemoveCustomDrawNode(this, m_Node);
  m_Node = nullptr;
}

void BaseLava::CreateGeometry() {}

uint32_t BaseLava::GraphicUpdate(uint32_t timeMs) {
  const float dt = g_Lava.clock.Step(timeMs);
  m_Scroll -= 0.02f * dt;
  // For example, -0.02 has floor -1 and becomes 0.98; a tiny negative can round to exactly 1.
  m_Scroll -= std::floor(m_Scroll);  // into [0, 1] by whole units
  // Only the state moves on now; a newer update's shape replaces a waiting one's outright.
  m_PendingStep = AdvanceWaves(dt);
  m_PendingLevel = WaterMan::CurrentLevel();
  m_PendingScroll = m_Scroll;
  m_WavesPending = true;
  return 0;
}

void BaseLava::ShapePendingWaves() {
  if (!m_WavesPending) return;
  m_WavesPending = false;
  // Heights and side offsets come first, as the surface strip reads them.
  ShapeWaves(m_PendingStep);
  BuildSurfaceStripAt(m_PendingLevel, m_PendingScroll);
  BuildBodyStripAt(m_PendingLevel, m_PendingScroll);
}

const float* BaseLava::GetHeights() {
  ShapePendingWaves();
  return m_Heights;
}

const LiquidSurface::StripGeometry& BaseLava::GetBody() {
  ShapePendingWaves();
  return m_Body;
}

const LiquidSurface::StripGeometry& BaseLava::GetSurface() {
  ShapePendingWaves();
  return m_Surface;
}

void BaseLava::UpdateWaves(float dt) {
  ShapePendingWaves();  // the strips keep the waiting update's shape, as they would have
  ShapeWaves(AdvanceWaves(dt));
}

BaseLava::WaveStep BaseLava::AdvanceWaves(float dt) {
  LavaState& s = g_Lava;
  // Copied before the loop, because ShapeWaves starts from the phases ahead of column 0.
  const WaveStep step{dt, s.noisePhase, s.phase};
  // The phases move column by column, as the shaping below moves them.
  for (uint32_t i = 0; i < kColumns; ++i) {
    // Repeated small steps, not one product, keep the float rounding of ShapeWaves; at dt 0.02
    // they total about -0.041.
    s.noisePhase -= 0.008f * dt;
    s.phase = NextPhase(s.phase, dt);
  }
  return step;
}

void BaseLava::ShapeWaves(const WaveStep& step) {
  constexpr float kStep = 840.0f / 256.0f;
  const float dt = step.dt;
  float noisePhase = step.noisePhase, phase = step.phase;
  for (uint32_t i = 0; i < kColumns; ++i) {
    noisePhase -= 0.008f * dt;
    const float x = std::fabs(static_cast<float>(i) + noisePhase);
    float h = ValueNoise1D(0.2f * x) + 0.5f * ValueNoise1D(0.4f * x);
    phase = NextPhase(phase, dt);
    // Each column adds about 0.164 radians, so the 256 columns hold some 6.7 waves.
    const float angle = static_cast<float>(i) * kStep * 0.05f + phase;
    h += std::cos(angle);
    m_Heights[i] = h;
    // Paired with the cosine, this moves a point round a circle: at angle 0 it is 1 up and
    // unshifted, a quarter turn on it is shifted 1 left.
    m_SideOffsets[i] = -std::sin(angle);
  }
}

void BaseLava::BuildSurfaceStrip() {
  ShapePendingWaves();
  BuildSurfaceStripAt(WaterMan::CurrentLevel(), m_Scroll);
}

void BaseLava::BuildBodyStrip() {
  ShapePendingWaves();
  BuildBodyStripAt(WaterMan::CurrentLevel(), m_Scroll);
}

void BaseLava::BuildSurfaceStripAt(float level, float scroll) {
  if (!m_Surface.IsMade()) return;
  const float u0 = scroll;
  m_Surface.Begin();
  m_Surface.Set(0, kLeft, level, u0, 0.0f);
  m_Surface.Set(1, kLeft, level, u0, 0.0f);
  m_Surface.Set(2, kLeft, level + 4.0f + m_Heights[0], u0, 1.0f);
  // Column 0 took three vertices and no side offset, which pins the left edge; 255 pairs and a
  // closing vertex make 514.
  uint32_t v = 3;
  for (uint32_t k = 1; k < kColumns; ++k) {
    const float x = kLeft + 3.2941177f * static_cast<float>(k) + m_SideOffsets[k];
    const float u = u0 + static_cast<float>(k) / 127.5f;
    m_Surface.Set(v++, x, level, u, 0.0f);
    m_Surface.Set(v++, x, level + 4.0f + m_Heights[k], u, 1.0f);
  }
  m_Surface.Set(v, m_Surface.GetCoords()[v - 1].x, m_Surface.GetCoords()[v - 1].y, m_Surface.GetTexCoords()[v - 1].x,
                1.0f);
}

void BaseLava::BuildBodyStripAt(float level, float scroll) {
  if (!m_Body.IsMade()) return;
  const float u0 = scroll;
  m_Body.Begin();
  uint32_t v = 0;
  for (uint32_t j = 0; j < kBands; ++j) {
    // At level 400, band 2 runs from 100 to 150, with texture v from 0.25 to 0.375.
    const float bottom = static_cast<float>(j) * level / 8.0f, top = static_cast<float>(j + 1) * level / 8.0f;
    const float vb = static_cast<float>(j) / 8.0f, vt = static_cast<float>(j + 1) / 8.0f;
    m_Body.Set(v++, kLeft, bottom, u0, vb);
    // The doubled first and last vertices give triangles without area where the strip jumps from
    // one band's right end to the next one's left; 3 + 31 * 2 + 1 makes 66 per band.
    m_Body.Set(v++, kLeft, bottom, u0, vb);
    m_Body.Set(v++, kLeft, top, u0, vt);
    float x = kLeft, u = u0;
    for (uint32_t k = 1; k < 32; ++k) {
      x = kLeft + 27.096775f * static_cast<float>(k);
      u = u0 + static_cast<float>(k) * 0.06451613f;
      m_Body.Set(v++, x, bottom, u, vb);
      m_Body.Set(v++, x, top, u, vt);
    }
    m_Body.Set(v++, x, top, u, vt);  // the last top vertex again
  }
}
