#pragma once

// Queues the classes of the turn logic folder for registration.
void RegisterTurnLogicClasses();
