// What the achievement reports read of the match, answered from the running match: the
// asynchronous match helper, the team logic, the Vunks, the cards and the current game set-up.
#pragma once

// Installs the answers (at start-up, once).
void InstallMatchAchievements();
