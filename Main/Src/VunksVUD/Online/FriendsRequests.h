// The signed-in player's friends and blocked players on the web service, the nudge of an
// asynchronous game's opponent, and the query of the latest version of the program: all slots
// of the request pool. The two lists live for the whole program and change only through the
// friends replies; a user is never in both.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Online/UserList.h"
#include "XBase/ZelPtr.h"

// The high byte of a friends slot's value.
enum FriendsOperation : int32_t {
  kFriendsAdd = 0,
  kFriendsRemove = 1,
  kFriendsGetAll = 2,
  kBlockedAdd = 3,
  kBlockedRemove = 4,
  kBlockedGetAll = 5,
};

// Pooled requests: the slot, or -1 when the pool is full (the callback then never runs).
int32_t AddFriend(const char* guid, const ZelPtr<FrontEndCallback>& callback);
int32_t RemoveFriend(const char* guid, const ZelPtr<FrontEndCallback>& callback);
// Clears the friends list first.
int32_t RequestFriendList(const ZelPtr<FrontEndCallback>& callback);
int32_t BlockUser(const char* guid, const ZelPtr<FrontEndCallback>& callback);
int32_t UnblockUser(const char* guid, const ZelPtr<FrontEndCallback>& callback);
// Clears the blocked list first.
int32_t RequestBlockedList(const ZelPtr<FrontEndCallback>& callback);
const UserListEntry* GetFriend(uint32_t index);
const UserListEntry* GetBlockedUser(uint32_t index);
UserList& GetFriendsList();
UserList& GetBlockedList();

// The slot's value is the game id, then the reply's second number. A negative code fails;
// code 0 and positive codes succeed.
int32_t SendNudge(int32_t gameId, const ZelPtr<FrontEndCallback>& callback);

// Platform 3 "version_osx", 2 "version_android", 1 "version_ios"; neither enciphered nor
// deciphered. The slot's value is the version as a real number; an empty or unreadable version
// fails. The slot's text is the first field itself, at most 31 bytes (the version compare reads
// its components).
int32_t RequestLatestVersion(int32_t platform, const ZelPtr<FrontEndCallback>& callback);

// Back to the start (program exit and tests): both lists empty.
void ResetFriendsRequests();

// The parsers (exposed for the tests and the fuzz target), as the pool calls them.
namespace FriendsReplies {
bool Friends(const uint8_t* text, int32_t length, int32_t slot);
bool Nudge(const uint8_t* text, int32_t length, int32_t slot);
bool Version(const uint8_t* text, int32_t length, int32_t slot);
}  // namespace FriendsReplies
