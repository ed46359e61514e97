// The game's own unit record.
#pragma once
#include "XBase/XUnit.h"

extern XUnit g_VunksVUDUnit;

void RegisterVunksVUDUnit();
