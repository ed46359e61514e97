// The classes of the HUD folder (the match's HUD and its in-game overlays), registered in order.
#pragma once

// Queues every class of the folder for registration at engine start.
void RegisterHudClasses();
