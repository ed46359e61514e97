/*
 * Passes TurnBasedMatchHelper's class object to the engine's class registration.
 */
#include "VunksVUD/Async/AsyncClasses.h"

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "XBase/ZelClass.h"

void RegisterAsyncClasses() { ZelRegisterClass(TurnBasedMatchHelper::StaticClass()); }
