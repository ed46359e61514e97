// Registration of the game-logic classes (the host of a running game and the activity list).
#pragma once

void RegisterGameLogicClasses();
