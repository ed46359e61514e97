// Registration of the game data container classes.
#pragma once

// Queues the class object of every game data container for registration at engine start.
void RegisterDataClasses();
// The save services of the data library (the auto-save, the cloud sync), created by the
// start-up among its services.
void RegisterSaveServiceClasses();
