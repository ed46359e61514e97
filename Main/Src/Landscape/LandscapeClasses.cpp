/*
 * Hands RandomLandscape's class object to ZelRegisterClass, the one registration made here.
 */
#include "Landscape/LandscapeClasses.h"

#include "Landscape/RandomLandscape.h"
#include "XBase/ZelClass.h"

void RegisterLandscapeClasses() { ZelRegisterClass(RandomLandscape::StaticClass()); }
