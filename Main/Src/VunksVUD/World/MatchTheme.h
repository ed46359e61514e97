// The theme record of the match: the one the theme list holds under the match's theme name.
// The name can come from a peer or the server, so only a record the list found names
// resources, music or anything else.
#pragma once

#include "Landscape/ThemeMan.h"

// Null without a game set-up, a theme list or a record of that name.
const ThemeMan::ThemeInfo* FindMatchTheme();
// The match's theme is one of lava.
bool IsMatchThemeLava();
