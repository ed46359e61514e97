// The state entries the weapon rounds call: the blow torch's digging and the fire punch's
// rise. Stand-ins until the states themselves are built: each entry counts its calls.
#include "VunksVUD/Vunks/Vunk.h"

void Vunk::StartBlowTorch() { ++m_BlowTorchStarts; }

void Vunk::StartFirePunchRise() { ++m_FirePunchRises; }
