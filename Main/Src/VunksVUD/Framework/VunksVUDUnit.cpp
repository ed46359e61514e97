/*
 * Defines the game's unit record, which TextMan's class record points to, and registers it.
 */
#include "VunksVUD/Framework/VunksVUDUnit.h"

#include "XBase/XBaseIds.h"

XUnit g_VunksVUDUnit = {"VunksVUD", nullptr, nullptr, &GUID_VunksVUD, 0, 0, false};

void RegisterVunksVUDUnit() { ZelRegisterUnit(&g_VunksVUDUnit); }
