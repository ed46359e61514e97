// The classes of the creatures' folder, registered in order.
#pragma once

// Queues every class of the folder for registration at engine start.
void RegisterVunksClasses();
