#include "XSPx/MissileTrailEmitterState.h"

// The own arrays go first, then the base state's.
MissileTrailEmitterState::~MissileTrailEmitterState() = default;
