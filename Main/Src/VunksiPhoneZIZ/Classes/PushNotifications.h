// Push notifications: the reader of a push payload, kept so that a push channel can be added
// (no push service reaches this program, so nothing calls it yet), and the application badge.
//
// The payload's texts come from the server: its arguments go into the "%@" places of the
// localised text as plain text, and every text is logged as an argument, never as a format.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct PushNotification {
  int32_t type = 0;      // the payload's "type", 0 when absent
  std::string message;   // the localised text with its arguments, UTF-8, at most 255 bytes
  std::string argument;  // the argument text, UTF-8, at most 255 bytes
};

// The bytes each text may take (they travel in 256-byte buffers with their terminator).
constexpr size_t kPushTextBytes = 255;

// Looks a "loc-key" up in the program's localised strings; a missing key gives the key.
using LocalizedStringLookup = std::string (*)(const std::string& key);

// Each argument in turn into the next "%@" after the previous one, as plain text: an argument
// that itself holds "%@" (or "%s") is never filled in again nor read as a format.
std::string FillPushArguments(std::string text, const std::vector<std::string>& arguments);

// Reads aps.alert's "loc-key" and "loc-args", "acme2" and "type". Nothing (logged) when
// "alert" is not a dictionary. Without a lookup every key stands for itself.
std::optional<PushNotification> ReadPushPayload(const nlohmann::json& payload,
                                                LocalizedStringLookup lookup = nullptr);

// The server accepted a new badge count: there is no badge on this platform, so the count is
// only kept (for the log and the tests).
void SetApplicationBadgeCount(int32_t count);
// The count last given to SetApplicationBadgeCount, -1 before the first.
int32_t GetApplicationBadgeCount();
