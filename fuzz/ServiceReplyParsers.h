// The first byte of a ServiceReplyFuzz input: which reply parser reads the rest (taken modulo
// the count). The fuzz target and its seed program share it.
#pragma once
#include <cstdint>

enum ServiceReplyParser : uint8_t {
  kStats,
  kLeaderboard,
  kScore,
  kAchievements,
  kBadge,
  kNotifications,
  kPendingData,
  kPushRequest,
  kFriends,
  kNudge,
  kVersion,
  kAchievementReport,
  kServiceReplyParserCount,
};
