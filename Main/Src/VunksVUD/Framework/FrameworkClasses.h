// The game framework's classes.
#pragma once

// Queues the framework's task classes and TaskMan for registration at engine start.
void RegisterFrameworkClasses();
