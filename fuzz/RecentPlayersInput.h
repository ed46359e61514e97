// The input of RecentPlayersFuzz: a previous-games list as the parser can leave it, written over
// the list the online services hold, and the texts of a message shown in the viewer.
//   count (32-bit, any value), flags, the cell chosen, then 30 entries of fixed width (end time,
//   winner GUID, opponent GUID, name, three avatar ids: their fields' bytes exactly, with or
//   without a terminator), then the sender GUID, the sender's name and the message, separated
//   by zero bytes.
// An input shorter than that leaves the rest zero.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "InputParts.h"
#include "VunksVUD/Online/GamesRequests.h"

namespace RecentPlayersInput {

constexpr uint8_t kAddFriend = 1, kBlock = 2, kInvite = 4, kFriendsFail = 8, kShowViewer = 16, kTwice = 32;

struct Entry {
  int64_t endTime = 0;
  char winner[kGameGuidBytes] = {};
  char opponent[kGameGuidBytes] = {};
  char name[kGameUserNameBytes] = {};
  uint8_t avatar[3] = {};
};
constexpr size_t kEntryBytes = sizeof(int64_t) + 2 * kGameGuidBytes + kGameUserNameBytes + 3;
constexpr size_t kHeadBytes = 4 + 1 + 1;

struct Input {
  int32_t count = 0;
  uint8_t flags = 0;
  uint8_t cell = 0;
  Entry entries[kMaxListedGames];
  std::string sender, senderName, message;
};

inline Input Read(const uint8_t* bytes, size_t size) {
  Input in;
  std::vector<uint8_t> fixed(kHeadBytes + kMaxListedGames * kEntryBytes, 0);
  const size_t taken = size < fixed.size() ? size : fixed.size();
  if (taken) std::memcpy(fixed.data(), bytes, taken);
  const uint8_t* at = fixed.data();
  std::memcpy(&in.count, at, 4);
  in.flags = at[4];
  in.cell = at[5];
  at += kHeadBytes;
  for (Entry& e : in.entries) {
    std::memcpy(&e.endTime, at, sizeof e.endTime);
    at += sizeof e.endTime;
    std::memcpy(e.winner, at, sizeof e.winner);
    at += sizeof e.winner;
    std::memcpy(e.opponent, at, sizeof e.opponent);
    at += sizeof e.opponent;
    std::memcpy(e.name, at, sizeof e.name);
    at += sizeof e.name;
    std::memcpy(e.avatar, at, sizeof e.avatar);
    at += sizeof e.avatar;
  }
  const std::vector<std::string> texts =
      size > fixed.size() ? SplitAtZeroBytes(bytes + fixed.size(), size - fixed.size(), 3)
                          : std::vector<std::string>(3);
  in.sender = texts[0];
  in.senderName = texts[1];
  in.message = texts[2];
  return in;
}

inline std::string Write(const Input& in) {
  std::string out(kHeadBytes, '\0');
  std::memcpy(&out[0], &in.count, 4);
  out[4] = static_cast<char>(in.flags);
  out[5] = static_cast<char>(in.cell);
  for (const Entry& e : in.entries) {
    out.append(reinterpret_cast<const char*>(&e.endTime), sizeof e.endTime);
    out.append(e.winner, sizeof e.winner);
    out.append(e.opponent, sizeof e.opponent);
    out.append(e.name, sizeof e.name);
    out.append(reinterpret_cast<const char*>(e.avatar), sizeof e.avatar);
  }
  return out + in.sender + std::string(1, '\0') + in.senderName + std::string(1, '\0') + in.message;
}

}  // namespace RecentPlayersInput
