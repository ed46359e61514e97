/*
 * Looks up the match's theme by name, giving null when any link from the game data to the theme
 * list is missing.
 */
#include "VunksVUD/World/MatchTheme.h"

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"

const ThemeMan::ThemeInfo* FindMatchTheme() {
  const CommonGameData* data = CommonGameData::GetInstance();
  const GameData* game = data ? data->GetGameData() : nullptr;
  const ThemeMan* themes = ThemeMan::GetInstance();
  return game && themes ? themes->FindThemeByName(game->GetThemeName().c_str()) : nullptr;
}

// Without a theme record the match counts as not lava.
bool IsMatchThemeLava() {
  const ThemeMan::ThemeInfo* theme = FindMatchTheme();
  return theme && theme->lava;
}
