// The friend list the pictures of the social friend picker show, as the social network's friend
// reply gives it (its "data" records, in no particular order): more names under "A" and more
// first letters than the panel's two grids show at once, so that both sliders stand beside them.
#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace VunksTest {

inline nlohmann::json SocialFriendList() {
  static const char* const kNames[] = {"Bob",  "Anna", "Eve",   "Ava",  "adam", "Chloe", "Aaron", "Dmitri",
                                       "Abby", "Ada",  "Bea",   "Zoe",  "Aiden", "Alex", "Amir",  "Arjun",
                                       "Farah", "Gus"};
  nlohmann::json data = nlohmann::json::array();
  unsigned id = 1000;
  for (const char* name : kNames) data.push_back({{"name", name}, {"id", std::to_string(id++)}});
  return data;
}

}  // namespace VunksTest
