// The classes of the weapons folder (weapons and rounds), registered in order.
#pragma once

// Queues every class of the folder for registration at engine start: the weapon manager, the
// held weapon, the rounds, and the stand-ins of the pooled entities not written yet. The weapon
// table and the parameter records are plain data.
void RegisterWeaponsClasses();
