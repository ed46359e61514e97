// ServerMan's operations and pooled requests of the player's world: see ServerMan.h.
#include "VunksVUD/Online/ServerMan.h"

void ServerMan::FillStatsOperations(SendFunction* table) { (void)table; }
