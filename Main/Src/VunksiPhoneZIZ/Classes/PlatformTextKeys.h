// The front-end text keys the platform layer shows: the alerts' title, the contact picker's
// access error with its button, and the invitation sent to a friend.
#pragma once
#include <string>
#include <vector>

inline void CollectPlatformTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {"FEText.AppTitle", "FEText.AddressBookAccessError", "FEText.Ok", "FEText.FBInviteMessage"})
    keys.emplace_back(key);
}
