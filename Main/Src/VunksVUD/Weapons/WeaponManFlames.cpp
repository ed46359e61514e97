// The weapon manager's flames: the fan of flames an explosion or a burning weapon starts.
// Stand-in until the flames exist: the request is kept, no flame is lit and nothing is drawn.
#include "VunksVUD/Weapons/WeaponMan.h"

void WeaponMan::SpawnFlames(uint32_t count, const XVector3& position, const XVector3& velocity, uint32_t kind) {
  m_LastFlames = FlameRequest{count, position, velocity, kind};
  ++m_FlameRequests;
}
