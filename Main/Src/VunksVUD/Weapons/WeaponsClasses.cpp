#include "VunksVUD/Weapons/WeaponsClasses.h"

void RegisterWeaponsClasses() {}
