// The online configuration in force for the game: read once, on first use, from the file given
// with /ONLINECONFIG, else from the runtime tree (Contents/Resources/OnlineService.json under the
// bundle path). Every problem the reader reports is logged.
#pragma once
#include <string>

#include "VunksiPhoneZIZ/Server/OnlineServiceConfig.h"

inline constexpr const char* kOnlineServiceFile = "Contents/Resources/OnlineService.json";

const OnlineServiceConfig& GetOnlineServiceConfig();
// The file /ONLINECONFIG names; takes effect at the next read (clears what was read).
void SetOnlineServiceConfigPath(const std::string& path);
// Tests: puts a configuration in force without a file (until the next SetOnlineServiceConfigPath
// or ResetOnlineServiceConfig).
void SetOnlineServiceConfig(const OnlineServiceConfig& config);
// Forgets the file named and what was read: the next read is the runtime tree's file.
void ResetOnlineServiceConfig();
// A reference handed out stays valid for the life of the process, whatever is set later; the
// first read may come from any thread (the network thread's included).
