// The weapon manager's flames: the fan of flames an explosion or a burning weapon starts, and
// their stop and resumption around a turn.
// Stand-in until the flames exist: the request is kept and the turn calls are counted; no flame
// is lit and nothing is drawn.
#include "VunksVUD/Weapons/WeaponMan.h"

void WeaponMan::SpawnFlames(uint32_t count, const XVector3& position, const XVector3& velocity, uint32_t kind) {
  m_LastFlames = FlameRequest{count, position, velocity, kind};
  ++m_FlameRequests;
}

void WeaponMan::StopBurningFlames() { ++m_FlameStops; }

void WeaponMan::ResumeBurningFlames() { ++m_FlameResumes; }
