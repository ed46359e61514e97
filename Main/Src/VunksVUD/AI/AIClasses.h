// The computer player's class registration.
#pragma once

// The computer player's classes, in order (AIMan).
void RegisterAIClasses();
