/*
 * Registers AIMan's static class object through ZelRegisterClass.
 */
#include "VunksVUD/AI/AIClasses.h"

#include "VunksVUD/AI/AIMan.h"

void RegisterAIClasses() { ZelRegisterClass(AIMan::StaticClass()); }
