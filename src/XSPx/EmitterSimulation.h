// The particle simulation of a running emitter: starting it (its run-time state, the memory
// budget, its particle set's arrays) and one update per service pass (life, motion, size,
// alpha, colour, frame, rotation, deaths, expiry and births). The emitter entity calls these;
// all particle data lives in the emitter's state and particle set.
#pragma once
#include <cstdint>

class XParticleEmitter;

// Which simulation an emitter runs: the first of the basic, trail and snow classes found on
// its class chain; the other classes get none.
enum EmitterKind : int32_t {
  kEmitterKindNone = 0,
  kEmitterKindBasic = 1,
  kEmitterKindTrail = 2,
  kEmitterKindSnow = 3,
};
EmitterKind GetEmitterKind(XParticleEmitter* emitter);

// All live emitters together are held to this many bytes of estimated particle memory.
inline constexpr uint32_t kParticleMemoryBudget = 0x100000;

// Starts the emitter at t seconds of the service clock as kind (an EmitterKind; a second
// start replaces its state; kind 0 gets none). memoryInUse is the service's running total of
// estimates, or null without a service. An emitter whose estimate does not fit in what is
// left of the budget runs with MaxParticles 0. Creates the particle set when the emitter has
// none; its arrays are sized here once and never grow.
void StartEmitter(XParticleEmitter* emitter, int32_t kind, float t, const uint32_t* memoryInUse);

// One update at timeMs of the service clock. While paused, particles stand still, nothing is
// born or dies, and expiry moves on with the pause. The entity re-centres a world-space
// emitter's bounds before calling this.
void UpdateEmitter(XParticleEmitter* emitter, int32_t kind, uint32_t timeMs, bool paused);

// Whether updates work out the particles' looks: their sizes, alpha, colours and animation
// cells (on by default). A run that draws nothing turns it off, since only drawing reads them;
// each is worked out afresh from the particle's energy by the next update that has it on, so a
// run that turns it on again draws what it would have. Motion, rotation, deaths, births and
// the emitters' random draws are the same either way.
void SetParticleLookUpdates(bool on);
bool AreParticleLookUpdatesOn();

// Whether emitters give birth to particles (on by default). A run that draws nothing turns it
// off, since particles are only ever drawn: its emitters still start, run their emission
// clocks, expire and finish (with no particle left to wait for, at their expiry), but hold no
// particle to move.
void SetParticleBirths(bool on);
bool AreParticleBirthsOn();
