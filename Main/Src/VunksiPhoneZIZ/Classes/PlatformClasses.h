// The platform layer's classes that the engine creates by class id.
#pragma once

// Queues every platform class for registration at engine start.
void RegisterPlatformClasses();
