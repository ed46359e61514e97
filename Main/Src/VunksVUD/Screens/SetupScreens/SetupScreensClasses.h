// The classes of the game-mode set-up screens, their panels and cells.
#pragma once

void RegisterSetupScreenClasses();
