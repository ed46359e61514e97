// The online configuration a server program is started with.
#pragma once
#include <string>

#include "VunksiPhoneZIZ/Server/OnlineServiceConfig.h"

namespace Servers {

// Reads file (relative paths in it resolve against the online data folder), printing each
// problem on standard error as "<program>: <file>: <problem>". False, with a line saying so,
// when the configuration is not usable.
bool LoadServerConfig(const char* program, const std::string& file, OnlineServiceConfig& out);

}  // namespace Servers
