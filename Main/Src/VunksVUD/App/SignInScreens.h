// What the screens do for ServerMan's sign-in: its server messages shown as the front end's
// pop-ups over the current screen, the banner of a sign-in, the current games refreshed once the
// sign-in has ended, the user-name screen of a new external account. Installed at start-up
// with the other hooks.
#pragma once

void InstallSignInScreens();
