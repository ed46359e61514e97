// A game set-up as the network stream carries it: a scheme, a land with its title and two
// teams with every field set (the data tests' graphs).
#pragma once
#include "DataGraphs.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"

namespace NetTest {

inline ZelPtr<GameData> MakeGame() {
  using namespace DataTest;
  auto game = Make<GameData>();
  game->SetNumVunks(8);
  game->SetRandomSeed(0xC0FFEE);
  game->SetScheme(MakeScheme(1));
  auto land = Make<LandRefData>();
  auto title = Make<StringName>();
  title->SetName(XString("Land.Title"));
  land->SetTitle(title);
  land->SetLandscapeSeed(99);
  game->SetLandRef(land);
  for (uint32_t n = 0; n < 2; ++n) Append(game, game->m_Team, MakeTeam(n));
  return game;
}

}  // namespace NetTest
