// Registration of the game data container classes.
#pragma once

// Queues the class object of every game data container for registration at engine start.
void RegisterDataClasses();
