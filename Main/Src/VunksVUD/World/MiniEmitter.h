// One small particle system of a level's backdrop (dust, snow, leaves, sparks, mist): up to 256
// sprites of one sprite set, emitted at a fixed period inside a box of the world, moved by their
// own velocity and acceleration, gravity and the match's wind, wrapped around the sides of the
// view with perspective and faded between two colours. Owned by the background emitter
// manager; cosmetic (local random draws, nothing snapshotted).
#pragma once
#include <cstdint>
#include <memory>

#include "Landscape/ThemeMan.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class XSpriteSetInstance;

class MiniEmitter {
 public:
  static constexpr uint32_t kMaxParticles = 256;
  // The shortest emit period a theme entry may give (seconds): a period of 0 or less would
  // keep the emission loop from ever ending.
  static constexpr float kMinEmitPeriod = 0.001f;

  struct Particle {
    float x, y, z;
    float vx, vy;
    float ax, ay;
    float angle;
    float rotationSpeed;
    float size;
    float colourFade;  // 0 to 1
    float alphaFade;
  };

  MiniEmitter();
  ~MiniEmitter();
  MiniEmitter(const MiniEmitter&) = delete;
  MiniEmitter& operator=(const MiniEmitter&) = delete;

  // The fields from a theme's emitter entry, with the locator's offset added to the x and z
  // ranges and the start height. A period below the least one is raised to it (logged).
  void Configure(const ThemeMan::EmitterInfo& entry, const XVector3& offset);
  // The sprite set of the resource name in the emitter's scene bin, sized to 256 hidden sprites
  // of the half size, and the particle records; the clock starts at the engine's time. Without
  // the sprite set the emitter still moves its particles.
  void Start();
  // One frame at timeMs (ms).
  void Update(uint32_t timeMs);
  void EmitParticle();

  // The smoothed wind every emitter shares.
  static float GetSmoothedWind();

  uint32_t GetCount() const { return m_Count; }
  // Null before Start.
  const Particle* GetParticles() const { return m_Particles.get(); }
  Particle* EditParticles() { return m_Particles.get(); }
  XSpriteSetInstance* GetSprites() const { return m_Sprites.Get(); }

  // The configuration, as the theme sets it.
  float emitClock = 0.0f;  // seconds of emission owed ("Stoke" gives a head start)
  float previousTime = 0.0f;
  XString resourceName;
  float speed = 0.0f;
  float accelerationMin = 0.0f, accelerationMax = 0.0f;
  float emitPeriod = 0.1f;
  float halfSize = 2.0f;
  uint8_t sceneBin = 2;
  float zMin = 0.0f, zMax = 0.0f;
  float xMin = 0.0f, xMax = 640.0f;
  float startHeight = 0.0f;  // used when above 0, else the water line as the camera sees it
  float top = 600.0f;
  float scatter = 0.0f;  // radians
  float rotationSpeedMin = 0.0f, rotationSpeedMax = 0.0f;
  float colourSpeed = 0.0f;
  float alphaSpeed = 0.0f;
  XColor4ub initialColour{255, 255, 255, 255};
  XColor4ub finalColour{255, 255, 255, 255};
  float gravity = 0.0f;
  float sizeSpeed = 0.0f;
  float windSpeed = 0.0f;

 private:
  void ReadView(float& level, float& bottom, XVector3& camera, bool& hasCamera) const;

  std::unique_ptr<Particle[]> m_Particles;
  uint32_t m_Count = 0;
  ZelPtr<XSpriteSetInstance> m_Sprites;
};
