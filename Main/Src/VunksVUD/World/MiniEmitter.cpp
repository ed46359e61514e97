/*
 * Runs one particle emitter of the backdrop. Configure copies a theme entry, Start makes the
 * sprites and records, and Update then emits what is owed, moves every live particle and writes it
 * to the sprite of the same index. Live particles fill the front of the array without gaps, so
 * sprites from the count on stay hidden. The smoothed wind is one value for all emitters.
 */
#include "VunksVUD/World/MiniEmitter.h"

#include <algorithm>
#include <cmath>

#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/MatchTheme.h"
#include "VunksVUD/World/MatchWind.h"
#include "VunksVUD/World/WaterMan.h"
#include "XApp/BaseTask.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetInstance.h"

namespace {

constexpr float kTwoPi = 6.28318531f;
// The view's left and right edges in world x at depth 0; Update widens or narrows them for other
// depths.
constexpr float kViewLeft = -100.0f, kViewRight = 740.0f;
// Lava sinks its particles this much lower than the liquid line.
constexpr float kLavaDrop = 100.0f;
// Each emitter's Update moves this one step towards the match's wind, so it settles faster the
// more emitters run.
float g_Wind = 0.0f;

// t must lie in 0 to 1 to keep the result within a byte; the fraction is cut off, so 0 to 255 at
// 0.5 gives 127.
uint8_t Mix(uint8_t from, uint8_t to, float t) {
  return static_cast<uint8_t>(static_cast<float>(from) * (1.0f - t) + static_cast<float>(to) * t);
}

}  // namespace

MiniEmitter::MiniEmitter() = default;
MiniEmitter::~MiniEmitter() = default;

float MiniEmitter::GetSmoothedWind() { return g_Wind; }

void MiniEmitter::Configure(const ThemeMan::EmitterInfo& e, const XVector3& offset) {
  // A head start is paid out in the first Update: 2 seconds at a period of 0.1 owe about 20
  // particles at once.
  emitClock = e.stoke;
  resourceName = XString(e.resourceName);
  speed = e.speed;
  accelerationMin = e.acceleration[0];
  accelerationMax = e.acceleration[1];
  emitPeriod = e.emitRate;
  // Written as a negated comparison so that a NaN period is caught as well as one that is too
  // short.
  if (!(emitPeriod >= kMinEmitPeriod)) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning,
                "MiniEmitter: the emit period %g of \"%s\" is below %g s; %g s is used\n",
                static_cast<double>(e.emitRate), resourceName.c_str(), static_cast<double>(kMinEmitPeriod),
                static_cast<double>(kMinEmitPeriod));
    emitPeriod = kMinEmitPeriod;
  }
  halfSize = e.halfSize;
  sceneBin = static_cast<uint8_t>(e.scene);
  zMin = e.initialZ[0] + offset.z;
  zMax = e.initialZ[1] + offset.z;
  xMin = e.initialX[0] + offset.x;
  xMax = e.initialX[1] + offset.x;
  startHeight = e.initialY + offset.y;
  top = e.maxY;
  // From degrees to radians. It is the full width of the cone: 90 degrees lets particles leave up
  // to 45 to either side of straight up.
  scatter = e.scatter * 3.14159265f / 180.0f;
  rotationSpeedMin = e.rotationSpeed[0];
  rotationSpeedMax = e.rotationSpeed[1];
  colourSpeed = e.colourSpeed;
  alphaSpeed = e.alphaSpeed;
  initialColour = XColor4ub{e.initialColour[0], e.initialColour[1], e.initialColour[2], e.initialColour[3]};
  finalColour = XColor4ub{e.finalColour[0], e.finalColour[1], e.finalColour[2], e.finalColour[3]};
  gravity = e.gravity;
  sizeSpeed = e.sizeSpeed;
  windSpeed = e.windSpeed;
}

void MiniEmitter::Start() {
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance(resourceName.c_str(), &made, sceneBin, 0) >= 0 && made) {
    if (made->GetType() == kResourceTypeSpriteSet)
      m_Sprites.Attach(static_cast<XSpriteSetInstance*>(made));
    else
      made->Release();
  }
  if (m_Sprites) {
    m_Sprites->SetNumSprites(kMaxParticles);
    XVector2f* sizes = m_Sprites->EditSizes();
    uint8_t* enables = m_Sprites->EditEnables();
    for (uint32_t i = 0; i < kMaxParticles; ++i) {
      if (sizes) sizes[i] = XVector2f{halfSize, halfSize};
      if (enables) enables[i] = 0;
    }
  } else {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "MiniEmitter: the sprite set \"%s\" is missing\n", resourceName.c_str());
  }
  m_Particles = std::make_unique<Particle[]>(kMaxParticles);
  m_Count = 0;
  // Starts the clock at the present, or the first Update would take all the time since zero as one
  // step.
  previousTime = static_cast<float>(BaseTask::GetTime()) / 1000.0f;
}

// The sinking line lies 4 above the liquid level, or 100 lower for lava: level 50 gives 54, or -46
// with lava. A camera at z 0 counts as none, because the callers divide by its z.
void MiniEmitter::ReadView(float& level, float& bottom, XVector3& camera, bool& hasCamera) const {
  level = WaterMan::CurrentLevel();
  bottom = level + 4.0f - (IsMatchThemeLava() ? kLavaDrop : 0.0f);
  const CameraMan* cameras = CameraMan::GetInstance();
  XCamera* engine = cameras ? cameras->GetEngineCamera() : nullptr;
  hasCamera = engine && engine->GetPosition()->z != 0.0f;
  camera = hasCamera ? *engine->GetPosition() : XVector3{0.0f, 0.0f, 1.0f};
}

void MiniEmitter::EmitParticle() {
  if (!m_Particles || m_Count >= kMaxParticles) return;
  Particle& p = m_Particles[m_Count];
  const float theta = scatter * (ZelLocalRandFloat() - 0.5f);  // 0 is straight up
  const float s = std::sin(theta), c = std::cos(theta);
  const float a = accelerationMin + ZelLocalRandFloat() * (accelerationMax - accelerationMin);
  // Acceleration and start velocity share one direction, so without gravity a particle keeps to a
  // straight line.
  p.ax = s * a;
  p.ay = c * a;
  p.vx = speed * s;
  p.vy = speed * c;
  p.x = xMin + ZelLocalRandFloat() * (xMax - xMin);
  p.z = zMin + ZelLocalRandFloat() * (zMax - zMin);
  if (startHeight > 0.0f) {
    p.y = startHeight;
  } else {
    // Where the line from the camera through the water line meets the particle's depth.
    float level = 0.0f, bottom = 0.0f;
    XVector3 cam;
    bool hasCamera = false;
    ReadView(level, bottom, cam, hasCamera);
    const float line = level + 4.0f;
    // With the camera at y 300 and z 1000 and the line at 50, a particle at z -200 starts at 250 /
    // 1000 * -200 + 50 = 0, less its half size. Without a camera it starts at the line itself,
    // whatever its depth.
    p.y = (hasCamera ? (cam.y - line) / cam.z * p.z : 0.0f) + line - halfSize;
  }
  p.angle = 0.0f;
  p.rotationSpeed = rotationSpeedMin + ZelLocalRandFloat() * (rotationSpeedMax - rotationSpeedMin);
  p.colourFade = p.alphaFade = 0.0f;
  p.size = halfSize;
  ++m_Count;
}

void MiniEmitter::Update(uint32_t timeMs) {
  const float now = static_cast<float>(timeMs) / 1000.0f;
  // A clock that steps back counts as no time passed.
  const float dt = std::max(0.0f, now - previousTime);
  previousTime = now;
  float level = 0.0f, bottom = 0.0f;
  XVector3 cam;
  bool hasCamera = false;
  ReadView(level, bottom, cam, hasCamera);
  // A fifth of the gap is closed per second: a step of 0.05 s moves the wind by 0.01 of the
  // difference. The cap stops a long step from overshooting.
  const float m = std::min(1.0f, 0.2f * dt);
  g_Wind = (1.0f - m) * g_Wind + m * GetMatchWind();

  // At most a full set of particles an update, whatever the time owed.
  emitClock += dt;
  for (uint32_t n = 0; emitClock > emitPeriod; ++n) {
    if (n == kMaxParticles) {
      // Drops the whole periods still owed and keeps the remainder, so a long pause causes no
      // burst in later updates.
      emitClock = std::fmod(emitClock, emitPeriod);
      break;
    }
    // With all records in use the period is still paid off, so no debt builds up while the emitter
    // is full.
    if (m_Count < kMaxParticles) EmitParticle();
    emitClock -= emitPeriod;
  }
  if (!m_Particles) return;

  XCoord3f* positions = m_Sprites ? m_Sprites->EditPositions() : nullptr;
  XVector2f* sizes = m_Sprites ? m_Sprites->EditSizes() : nullptr;
  float* rotations = m_Sprites ? m_Sprites->EditRotations() : nullptr;
  XColor4ub* colours = m_Sprites ? m_Sprites->EditColors() : nullptr;
  uint8_t* enables = m_Sprites ? m_Sprites->EditEnables() : nullptr;
  // Drawing needs all five arrays; without them the particles still move and die.
  const bool show = positions && sizes && rotations && colours && enables;
  if (enables)
    for (uint32_t i = 0; i < kMaxParticles; ++i) enables[i] = 0;
  // The view's edges and the sinking line as the camera sees them at a particle's depth.
  const float kL = hasCamera ? (cam.x - kViewLeft) / cam.z : 0.0f;
  // With the camera at x 320 and z 1000 the slopes are 0.42 and -0.42, so at depth -200 the view
  // runs from -184 to 824 instead of -100 to 740.
  const float kR = hasCamera ? (cam.x - kViewRight) / cam.z : 0.0f;
  const float kB = hasCamera ? (cam.y - bottom) / cam.z : 0.0f;
  for (uint32_t i = 0; i < m_Count;) {
    Particle& p = m_Particles[i];
    p.vx += p.ax * dt;
    p.vy += p.ay * dt;
    p.vy -= gravity * dt;
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    // Not scaled by the time step, and it leaves the velocity alone. The wrap below goes by the
    // particle's own velocity, so one with no sideways speed is not wrapped however far the wind
    // carries it.
    p.x += 4.0f * g_Wind * windSpeed;  // a push per update
    if (p.vx < 0.0f && p.x < kL * p.z + kViewLeft)
      p.x = kR * p.z + kViewRight;
    else if (p.vx > 0.0f && p.x > kR * p.z + kViewRight)
      p.x = kL * p.z + kViewLeft;
    p.angle -= p.rotationSpeed * dt;
    if (!std::isfinite(p.angle)) p.angle = 0.0f;
    // Adds as many full turns as needed in one go: -7 gets two turns and becomes about 5.57.
    if (p.angle < 0.0f) p.angle += kTwoPi * std::ceil(-p.angle / kTwoPi);
    p.size += sizeSpeed * dt;
    // Both fades advance with vertical distance travelled, not with time: speed 0.01 at 50 units a
    // second for 0.1 s adds 0.05. A particle that hangs still does not fade.
    p.colourFade = std::min(1.0f, p.colourFade + colourSpeed * dt * std::fabs(p.vy));
    p.alphaFade += alphaSpeed * dt * std::fabs(p.vy);
    // The lower line counts only while falling and the top only while rising, so a particle that
    // starts below the line can still rise out of it.
    const bool dead = p.alphaFade > 1.0f || (p.vy < 0.0f && p.y < kB * p.z + bottom) ||
                      (p.vy > 0.0f && p.y > top) || p.x < -200.0f || p.x > 1040.0f;
    if (dead) {
      // The last live particle fills the gap and the index stays put, so the moved one gets its
      // own step in this same pass.
      m_Particles[i] = m_Particles[--m_Count];
      continue;
    }
    if (show) {
      enables[i] = 1;
      positions[i] = XCoord3f{p.x, p.y, p.z};
      rotations[i] = p.angle;
      sizes[i] = XVector2f{p.size, p.size};
      const float f = p.colourFade, af = std::min(1.0f, p.alphaFade);
      colours[i] = XColor4ub{Mix(initialColour.r, finalColour.r, f), Mix(initialColour.g, finalColour.g, f),
                             Mix(initialColour.b, finalColour.b, f), Mix(initialColour.a, finalColour.a, af)};
    }
    ++i;
  }
}
