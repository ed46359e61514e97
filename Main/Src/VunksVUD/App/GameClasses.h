// Registration of every class the program creates by class id: the engine units' classes in
// their fixed order, the landscape image classes, then the game's own classes.
#pragma once

// Queues every class object for registration at engine start (before ZelInitialize).
void RegisterAllClasses();
// Queues every game class: the framework's, the start-up service and the game flow, the
// game data containers, the weapons and world folders of the match, and the class objects
// of the subsystems still to come.
void RegisterGameClasses();
