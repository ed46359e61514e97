#include "VunksVUD/Hud/HudClasses.h"

#include "VunksVUD/Hud/HudMan.h"

void RegisterHudClasses() {
  ZelRegisterClass(HudMan::StaticClass());
}
