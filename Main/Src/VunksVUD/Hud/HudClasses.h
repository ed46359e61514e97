// The class objects of the match HUD, registered in order.
#pragma once

void RegisterHudClasses();
