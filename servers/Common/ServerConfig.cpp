/*
 * Loads the online configuration into the caller's object and prints each problem found, but the
 * valid flag alone decides success, so a usable configuration may still print some.
 */
#include "Common/ServerConfig.h"

#include <iostream>
#include <vector>

namespace Servers {

bool LoadServerConfig(const char* program, const std::string& file, OnlineServiceConfig& out) {
  std::vector<std::string> problems;
  out = LoadOnlineServiceConfig(file, OnlineDataFolder(), problems);
  for (const std::string& problem : problems) std::cerr << program << ": " << file << ": " << problem << "\n";
  if (!out.valid) {
    std::cerr << program << ": no usable configuration in " << file << "\n";
    return false;
  }
  return true;
}

}  // namespace Servers
