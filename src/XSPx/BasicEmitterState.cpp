#include "XSPx/BasicEmitterState.h"

// The own arrays go first, then the base state's.
BasicEmitterState::~BasicEmitterState() = default;
