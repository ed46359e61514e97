// The XLandscape unit: the landscape's unit record and classes.
#pragma once
#include "XBase/XUnit.h"

extern XUnit g_XLandscapeUnit;

void RegisterXLandscapeUnit();
void RegisterXLandscapeClasses();
