#include "XBase/XLog.h"

// The log channels are not built yet: start-up and shut-down have nothing to open or close.
void ZelOpenLogStreams() {}
void ZelCloseLogStreams() {}
