// Connects the libraries below the top of the game to what stands above them: the framework's
// settings, set-up, screen and game-flow queries; the match as the input translator sees it;
// the settings store behind the platform's key mapper ("SaveData2.xml", one value per action
// under the action's name); the set-up object's audio and match queries; the physics' wind and
// the prompt screen's overlay count; the set-up's players and team colours; and what the match
// asks of the game host and the game flow (a team's session player, the overlay count, whether
// a point is on screen, the return to the front end). Installed once at start-up, before the
// services that use them are created; installing again is harmless.
#pragma once

void InstallGameHooks();
