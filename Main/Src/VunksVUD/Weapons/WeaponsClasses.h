// The classes of the weapons folder (weapons and rounds), registered in order.
#pragma once

// Queues every class of the folder for registration at engine start. The weapon table and the
// parameter records are plain data; the weapon manager and the rounds join the list here.
void RegisterWeaponsClasses();
