// The class objects of game classes whose code is not written yet (see PendingClasses.cpp).
#pragma once
#include <cstdint>

// Queues every pending class object for registration at engine start.
void RegisterPendingClasses();
uint32_t GetPendingClassCount();
