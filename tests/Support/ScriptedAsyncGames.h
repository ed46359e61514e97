// Sets an asynchronous match up as the web service would report it: a current-games entry or a
// start-game reply, as reply texts read by the games parsers as they read the service's.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Online/GamesRequests.h"

namespace VunksTest {

struct ScriptedGame {
  int32_t id = 1;
  std::string player1;  // team 0
  std::string player2;  // team 1
  std::string mover;    // the player to move
};

// The 25 fields of one current-games entry.
inline std::string CurrentGameText(const ScriptedGame& g) {
  const std::string zero(1, '\0');
  return std::to_string(g.id) + "^1^1^0^" + g.player1 + "^" + g.player2 + "^3^" + g.mover + "^game^p1^p2^" +
         g.player1 + "^alice" + zero + "bob" + zero + "600^1^2^3^4^5^6^7^8^4^ABCD^";
}

// The current-games list of these games, as the parser fills it.
template <class Games>
inline const CurrentGamesList* ScriptCurrentGameList(const Games& games) {
  std::string reply;
  for (const ScriptedGame& g : games) reply += CurrentGameText(g);
  GamesReplies::CurrentGames(reinterpret_cast<const uint8_t*>(reply.data()), static_cast<int32_t>(reply.size()));
  return &GamesReplies::EditCurrentGames();
}
inline const CurrentGamesList* ScriptCurrentGames(std::initializer_list<ScriptedGame> games) {
  return ScriptCurrentGameList(games);
}
inline const CurrentGamesList* ScriptCurrentGames(const std::vector<ScriptedGame>& games) {
  return ScriptCurrentGameList(games);
}

// The start-game reply naming that game.
inline const StartGameRecord* ScriptStartGame(int32_t gameId) {
  const std::string reply = std::to_string(gameId) + "^0^0^";
  GamesReplies::StartGame(reinterpret_cast<const uint8_t*>(reply.data()), static_cast<int32_t>(reply.size()));
  return &GamesReplies::EditStartGame();
}

}  // namespace VunksTest
