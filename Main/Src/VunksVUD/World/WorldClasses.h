// The classes of the world folder (world entities and effects), registered in order.
#pragma once

// Queues every class of the folder for registration at engine start.
void RegisterWorldClasses();
