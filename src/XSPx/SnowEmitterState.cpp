#include "XSPx/SnowEmitterState.h"

// The own arrays go first, then the base state's.
SnowEmitterState::~SnowEmitterState() = default;
