// Feeds arbitrary replies to the parsers of the player's world requests, each as the request
// channel or the request pool calls it: the player statistics, the leaderboard, a player's
// score, the achievements, the badge, the notification list, the pending data, a push request
// (a message or a deletion), the friends lists, the nudge and the version, one chosen by the
// first byte. The second byte chooses the variant: the friends request (add, remove, get all,
// block, unblock, get all blocked), the push request's operation and id, whether the lists are
// emptied first. The rest is the reply.
//
// After each parse every record stays within its bounds: counts within their rooms, every text
// ending inside its field, a sender GUID either empty or 36 hexadecimal digits and "-", flags 0
// or 1, the kinds those of the key table, and no user in both the friends and the blocked lists.
#include <cctype>
#include <cstdint>
#include <cstring>

#include "OnlineFuzzSetup.h"
#include "ServiceReplyParsers.h"
#include "VunksVUD/Online/FriendsRequests.h"
#include "VunksVUD/Online/NotificationRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Online/StatsRequests.h"

namespace {

using OnlineFuzz::Check;
using OnlineFuzz::Terminated;


using Pooled = bool (*)(const uint8_t*, int32_t, int32_t);
Pooled PooledParser(int32_t which) {
  switch (which) {
    case kScore: return &StatsReplies::PlayerScore;
    case kAchievements: return &StatsReplies::Achievements;
    case kPushRequest: return &NotificationReplies::PushRequest;
    case kFriends: return &FriendsReplies::Friends;
    case kNudge: return &FriendsReplies::Nudge;
    case kVersion: return &FriendsReplies::Version;
    case kAchievementReport: return &StatsReplies::AchievementReport;
    default: return nullptr;
  }
}

bool NoRequest(DDHTTPRequest*, uint32_t*, int32_t) { return false; }

// A slot per pooled parser, reserved once and kept (the pool is the program's one).
int32_t Slot(int32_t which) {
  static int32_t slots[kServiceReplyParserCount];
  static const bool cleared = [] {
    for (int32_t& slot : slots) slot = -1;
    return true;
  }();
  (void)cleared;
  if (slots[which] < 0)
    slots[which] = g_pOnlineRequestHandler->Create(0, &NoRequest, PooledParser(which), false,
                                                   ZelPtr<FrontEndCallback>(), 0.0f, nullptr, 0);
  Check(slots[which] >= 0);
  return slots[which];
}

bool IsGuidOrEmpty(const char* guid, size_t size) {
  const size_t length = strnlen(guid, size);
  if (length == 0) return true;
  if (length != 36) return false;
  for (size_t i = 0; i < length; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(guid[i])) && guid[i] != '-') return false;
  return true;
}

void CheckNotifications() {
  const NotificationList& list = NotificationReplies::EditNotifications();
  Check(list.count >= 0 && list.count <= NotificationList::kMaxEntries);
  for (int32_t i = 0; i < list.count; ++i) {
    const NotificationEntry& e = list.entries[i];
    Check(Terminated(e.text, sizeof e.text));
    Check(Terminated(e.playerGuid, sizeof e.playerGuid));
    Check(Terminated(e.rest, sizeof e.rest));
    Check(IsGuidOrEmpty(e.playerGuid, sizeof e.playerGuid));
    Check(e.kind >= kNotifyOther && e.kind <= kNotifyMessage);
    Check(e.nudgeWord == 0 || e.nudgeWord == kNudgeWord);
    Check(e.recognised == 0 || e.recognised == 1);
    Check(e.flag == 0 || e.flag == 1);
  }
}

void CheckUsers(const UserList& list, const UserList& other) {
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    const UserListEntry* e = list.GetAt(i);
    Check(e != nullptr);
    Check(Terminated(e->guid, sizeof e->guid));
    Check(Terminated(e->name, sizeof e->name));
    Check(other.Find(e->guid) == nullptr || std::strcmp(other.Find(e->guid)->guid, e->guid) != 0);
  }
  Check(list.GetAt(list.GetCount()) == nullptr);
}

// The channel's request of that type, begun as its request function begins it (never sent).
void BeginChannel(int32_t type, const char* endpoint) {
  Check(BeginChannelRequest(type, endpoint, kMethodPostForm, true, true, nullptr) != nullptr);
}

// The friends slot values: operation x 256 + kind.
constexpr float kFriendsValues[] = {5.0f, 261.0f, 512.0f, 773.0f, 1029.0f, 1280.0f};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  OnlineFuzz::SetUp();
  const int32_t which = data[0] % kServiceReplyParserCount;
  const uint8_t variant = data[1];
  OnlineFuzz::ReplyCopy reply(data + 2, size - 2);

  // Signed in, so that a parser that acknowledges what it read can begin its request.
  ServerAccountRecord& account = GetChannelAccount();
  account.Valid = 1;
  std::strcpy(account.Guid, "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
  if (variant & 0x80) {
    ResetStatsRequests();
    ResetNotificationRequests();
    ResetFriendsRequests();
  }

  OnlineRequestHandler& pool = *g_pOnlineRequestHandler;
  switch (which) {
    case kStats: {
      BeginChannel(kRequestPlayerStats, "/duzuz3/getPlayerStats.php");
      StatsReplies::PlayerStats(reply.Bytes(), reply.Length());
      const PlayerStatsReply& r = StatsReplies::EditPlayerStats();
      Check(Terminated(r.name, sizeof r.name) && std::strlen(r.name) <= PlayerStatsReply::kMaxNameLength);
      if (reply.Length() == 0) Check(r.resultCode == -99);
      break;
    }
    case kLeaderboard: {
      BeginChannel(kRequestLeaderboard, "/duzuz3/leaderboards.php");
      StatsReplies::Leaderboard(reply.Bytes(), reply.Length());
      const LeaderboardReply& r = StatsReplies::EditLeaderboard();
      Check(r.entryCount >= 0 && r.entryCount <= LeaderboardReply::kMaxEntries);
      Check(r.incomplete == 0 || r.incomplete == 1);
      if (r.entryCount == 0) Check(r.incomplete == 1);
      for (const LeaderboardEntry& e : r.entries) Check(Terminated(e.name, sizeof e.name));
      break;
    }
    case kBadge:
      BeginChannel(variant & 1 ? kRequestSetBadge : kRequestGetBadge, "/duzuz3/push_notifications.php");
      NotificationReplies::Badge(reply.Bytes(), reply.Length());
      if (reply.Length() == 0) Check(GetBadgeNumber() == -1);
      break;
    case kNotifications:
      BeginChannel(kRequestNotifications, "/duzuz3/notifications.php");
      NotificationReplies::Notifications(reply.Bytes(), reply.Length());
      CheckNotifications();
      break;
    case kPendingData: {
      BeginChannel(kRequestPendingData, "/duzuz3/getPendingData.php");
      NotificationReplies::PendingData(reply.Bytes(), reply.Length());
      const PendingDataList& list = NotificationReplies::EditPendingData();
      Check(list.count >= 0 && list.count <= PendingDataList::kMaxEntries);
      for (int32_t i = 0; i < list.count; ++i) Check(Terminated(list.entries[i].text, sizeof list.entries[i].text));
      if (reply.Length() == 0) Check(list.count == 0);
      break;
    }
    default: {
      const int32_t slot = Slot(which);
      pool.SetReplyCode(slot, OnlineRequestHandler::kNoReplyCode);
      pool.SetText(slot, nullptr, 0);
      pool.SetValue(slot, 0.0f);
      if (which == kFriends) pool.SetValue(slot, kFriendsValues[(variant & 0x7F) % 6]);
      if (which == kNudge) pool.SetValue(slot, static_cast<float>(variant));
      if (which == kPushRequest) {
        // A deletion of one of three listed notifications (or of none), or a message.
        NotificationList& list = NotificationReplies::EditNotifications();
        list.count = 3;
        for (int32_t i = 0; i < 3; ++i) list.entries[i].id = i;
        PushRequestRecord record;
        record.operation = variant & 1 ? 2 : 0;
        record.id = (variant >> 1) & 3;
        std::strcpy(record.recipient, "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
        std::strcpy(record.message, "Good game!");
        pool.SetText(slot, &record, static_cast<int32_t>(sizeof record));
      }
      PooledParser(which)(reply.Bytes(), reply.Length(), slot);
      Check(std::memchr(pool.GetText(slot), 0, OnlineRequestHandler::kTextSize) != nullptr);
      if (which == kVersion) {
        Check(std::strlen(pool.GetText(slot)) <= 31);
        if (reply.Length() == 0) Check(pool.GetResult(slot) != 1);
      }
      if (which == kPushRequest) CheckNotifications();
      if (which == kFriends) {
        CheckUsers(GetFriendsList(), GetBlockedList());
        CheckUsers(GetBlockedList(), GetFriendsList());
      }
      break;
    }
  }
  ResetRequestChannel();
  return 0;
}
