/*
 * Keeps the users and rooms of a relay in memory and turns each incoming datagram into a list of
 * datagrams to send, leaving sockets and the clock to the caller. Handle first sweeps out silent
 * members when that is due, then checks the datagram, and either answers a request or passes a
 * frame on to the sender's room. A user is tied to the endpoint it was created from, and the first
 * member of a room is its host. Users, endpoints and rooms sit in separate maps that must agree,
 * so members leave through RemoveMember. No lock is taken here, so calls must not overlap.
 */
#include "Relay/RelayCore.h"

#include <sys/random.h>

#include <algorithm>
#include <cstring>

namespace Relay {

namespace {

// Bounded access to a datagram's fields: a field past the end reads as zero and is not written.
uint32_t ReadWord(const uint8_t* data, size_t size, size_t at) { return at + 4 <= size ? P::Get32(data + at) : 0; }
// A write that does not fit is dropped without an error: in a packet of 24 bytes a word at 20 is
// written and one at 24 is lost.
void WriteWord(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  if (at + 4 <= out.size()) P::Put32(out.data() + at, value);
}
// The whole field must lie inside the datagram; one that is cut short reads as an empty string,
// not as its first part.
std::string ReadText(const uint8_t* data, size_t size, size_t at) {
  return at + P::kNameSize <= size ? P::GetText(data + at, P::kNameSize) : std::string();
}
void WriteText(std::vector<uint8_t>& out, size_t at, const std::string& text) {
  if (at + P::kNameSize <= out.size()) P::PutText(out.data() + at, P::kNameSize, text);
}
size_t ReplyBytes(int32_t type) { return P::SizeOfType(type); }
// The size of a request the relay takes (0: no request of the client's).
size_t RequestBytes(int32_t type) {
  // A type missing here is counted as malformed before it reaches the switch in Handle, so a new
  // request needs a case in both. Relayed frames are left out because their size varies; Handle
  // tests them separately.
  switch (type) {
    case P::kCreateUser:
    case P::kHostGame:
    case P::kSearchGame:
    case P::kSearchGameNamed:
    case P::kJoinGame:
    case P::kPingUpdateRoom:
    case P::kLeaveRoom:
    case P::kHideRoom:
    case P::kKickPlayer:
      return P::SizeOfType(type);
    default:
      return 0;
  }
}

}  // namespace

// The offset of the check word a request carries (0: none).
size_t CheckWordOffset(int32_t type) {
  namespace O = P::Offset;
  // Pings and relayed frames have no case, so Handle does not look for a check word in them.
  switch (type) {
    case P::kCreateUser: return O::kCreateUserCheck;
    case P::kHostGame: return O::kHostCheck;
    case P::kSearchGame: return O::kSearchCheck;
    case P::kSearchGameNamed: return O::kSearchNamedCheck;
    case P::kJoinGame: return O::kJoinCheck;
    case P::kLeaveRoom: return O::kLeaveCheck;
    case P::kHideRoom: return O::kHideCheck;
    case P::kKickPlayer: return O::kKickCheck;
    default: return 0;
  }
}

namespace {

// The most users whose removal by the host a room remembers, for the removed-from-room answer.
constexpr size_t kRemovedKept = 16;

// 0 and anything above kRoomPlayers give the largest room, and 1 becomes 2.
uint32_t ClampPlayers(uint32_t wanted) {
  if (wanted == 0 || wanted > P::kRoomPlayers) return P::kRoomPlayers;
  return wanted < 2 ? 2 : wanted;
}

}  // namespace

std::string Endpoint::Text() const {
  return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 255) + "." +
         std::to_string((address >> 8) & 255) + "." + std::to_string(address & 255) + ":" + std::to_string(port);
}

// The later initializers read m_Settings because settings has been moved from. A seed of 0 selects
// system randomness for ids and keys, while the fault generator starts from the fixed seed 1 until
// SetFrameFaults reseeds it.
RelayCore::RelayCore(RelaySettings settings, Log log)
    : m_Settings(std::move(settings)),
      m_Log(std::move(log)),
      m_Ids(m_Settings.seed),
      m_SeededIds(m_Settings.seed != 0),
      m_Faults(1) {
  // Sweep removes whoever has been silent for longer than this, so with a negative limit even a
  // member heard in the same millisecond would be put out.
  if (m_Settings.idleMs < 1) m_Settings.idleMs = 1;
}

// With a seed, the same requests in the same order get the same ids and keys. Without one,
// getrandom is repeated until it has filled all four bytes, as it can fail or be interrupted. The
// result may be 0 or already in use, so callers that need an id draw again.
uint32_t RelayCore::Draw() {
  if (m_SeededIds) return static_cast<uint32_t>(m_Ids());
  uint32_t value = 0;
  while (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) {
  }
  return value;
}

// A reason word that means none of the three the client reacts to.
uint32_t RelayCore::OtherReason() const {
  // Counts up past the configured reasons: if they are 0, 1 and 2 the result is 3. Only three
  // values are excluded, so the loop ends at 3 at the latest.
  uint32_t reason = 0;
  while (reason == m_Settings.startOverReason || reason == m_Settings.gameFullReason ||
         reason == m_Settings.removedReason)
    ++reason;
  return reason;
}

// An id counts only together with the endpoint its user was created from. An unknown id and a
// known one sent from elsewhere both give nullptr, and callers answer them alike.
RelayCore::User* RelayCore::SourceUser(uint32_t userId, const Endpoint& source) {
  const auto found = m_Users.find(userId);
  if (found == m_Users.end() || !(found->second.source == source)) return nullptr;
  return &found->second;
}

RelayCore::Room* RelayCore::FindRoom(uint32_t roomId) {
  const auto found = m_Rooms.find(roomId);
  return found == m_Rooms.end() ? nullptr : &found->second;
}

RelayCore::Member* RelayCore::FindMember(Room& room, uint32_t userId) {
  for (Member& member : room.members)
    if (member.userId == userId) return &member;
  return nullptr;
}

// Withholding happens after the request has taken effect, so a client that repeats it meets the
// changed state. Relayed frames go out through Forward and are not withheld.
void RelayCore::Reply(std::vector<Outgoing>& out, const Endpoint& to, std::vector<uint8_t> bytes) {
  if (m_Withhold) {
    ++m_Counters.withheld;
    return;
  }
  ++m_Counters.repliesSent;
  out.push_back(Outgoing{to, std::move(bytes)});
}

// The packet holds the room id at 20, then from 24 one text field for each member with its user id
// in decimal, in joining order and so with the host first. The member count is at 152 and the
// hidden flag at 153.
std::vector<uint8_t> RelayCore::RoomUpdate(uint32_t roomId, const Room& room) const {
  std::vector<uint8_t> update = P::MakePacket(P::kPingUpdateRoomAckSuccess, ReplyBytes(P::kPingUpdateRoomAckSuccess));
  WriteWord(update, 20, roomId);
  for (size_t i = 0; i < room.members.size() && i < P::kRoomPlayers; ++i)
    WriteText(update, 24 + i * P::kNameSize, std::to_string(room.members[i].userId));
  update[152] = static_cast<uint8_t>(room.members.size());
  update[153] = room.hidden ? 1 : 0;
  return update;
}

// The update is built once and copied to each present member, including the one whose request
// caused it. A user who has just been removed gets none.
void RelayCore::UpdateRoom(std::vector<Outgoing>& out, uint32_t roomId, const Room& room) {
  const std::vector<uint8_t> update = RoomUpdate(roomId, room);
  for (const Member& member : room.members) {
    const auto user = m_Users.find(member.userId);
    if (user != m_Users.end()) Reply(out, user->second.source, update);
  }
}

// Clears the user's room and its seat together, so the two do not disagree afterwards. Erasing
// keeps the order of the others: when 7 leaves the members 7, 8 and 9, 8 becomes the host. The
// last one out closes the room, so a caller must not use an older Room pointer unless it knows
// someone stayed. With byHost the id is remembered, and the user's next ping can tell it why it is
// out.
void RelayCore::RemoveMember(std::vector<Outgoing>& out, uint32_t userId, const char* reason, bool byHost) {
  const auto user = m_Users.find(userId);
  if (user == m_Users.end() || user->second.roomId == 0) return;
  const uint32_t roomId = user->second.roomId;
  user->second.roomId = 0;
  Room* room = FindRoom(roomId);
  if (!room) return;
  room->members.erase(std::remove_if(room->members.begin(), room->members.end(),
                                     [userId](const Member& m) { return m.userId == userId; }),
                      room->members.end());
  if (byHost) {
    room->removed.push_back(userId);
    // The oldest entry goes first: the 17th removal pushes out the first, and pings from that user
    // then get the general refusal.
    if (room->removed.size() > kRemovedKept) room->removed.erase(room->removed.begin());
  }
  m_Log("user " + std::to_string(userId) + " left room " + std::to_string(roomId) + " (" + reason + ")");
  if (room->members.empty()) {
    m_Rooms.erase(roomId);
    ++m_Counters.roomsClosed;
    m_Log("room " + std::to_string(roomId) + " closed");
    return;
  }
  UpdateRoom(out, roomId, *room);
}

// A member silent for longer than idleMs loses its seat, and a user silent for ten times as long
// is erased: with 5000, after 5 and 50 seconds. The two times are kept apart, because well-formed
// requests refresh the user but, once seated, only pings and frames refresh the member. A client
// that only searches therefore stays a user yet loses its seat.
std::vector<Outgoing> RelayCore::Sweep(int64_t nowMs) {
  m_LastSweepMs = nowMs;
  std::vector<Outgoing> out;
  // The ids are collected first because RemoveMember shrinks member lists and can erase rooms,
  // which would invalidate the loop over them.
  std::vector<uint32_t> idle;
  for (const auto& [roomId, room] : m_Rooms)
    for (const Member& member : room.members)
      if (nowMs - member.heardMs > m_Settings.idleMs) idle.push_back(member.userId);
  for (const uint32_t userId : idle) {
    ++m_Counters.membersIdle;
    RemoveMember(out, userId, "silent", false);
  }
  const int64_t forgetMs = m_Settings.idleMs * 10;
  for (auto it = m_Users.begin(); it != m_Users.end();) {
    if (nowMs - it->second.heardMs > forgetMs) {
      // This must come before the erase, since RemoveMember looks the user up; the endpoint entry
      // is also removed while the user's source can still be read.
      RemoveMember(out, it->first, "forgotten", false);
      m_Log("user " + std::to_string(it->first) + " forgotten");
      ++m_Counters.usersForgotten;
      m_UserBySource.erase(it->second.source);
      it = m_Users.erase(it);
    } else {
      ++it;
    }
  }
  return out;
}

std::vector<Outgoing> RelayCore::Handle(const uint8_t* data, size_t size, const Endpoint& source, int64_t nowMs) {
  // Liveness is looked at every few milliseconds of the clock, not for every datagram.
  std::vector<Outgoing> out;
  // The sweep comes before this datagram refreshes anything, so a ping after too long a silence
  // can find its seat already gone. Room updates from the sweep stand ahead of the answer in the
  // list.
  if (nowMs - m_LastSweepMs >= kSweepEveryMs) out = Sweep(nowMs);
  ++m_Counters.datagrams;
  if (!data || size < P::kHeaderSize) {
    ++m_Counters.malformed;
    return out;
  }
  // A foreign tag and a different version get the same answer and share a counter. Datagrams that
  // fail the checks after this one are dropped without an answer.
  if (std::memcmp(data, P::kTag, sizeof P::kTag) != 0 || ReadWord(data, size, 8) != P::kVersion) {
    ++m_Counters.versionOld;
    Reply(out, source, P::MakePacket(P::kClientVersionOld, P::kHeaderSize));
    return out;
  }
  const int32_t type = static_cast<int32_t>(ReadWord(data, size, 16));
  const bool frame = type == P::kRelayedHidden || type == P::kRelayedVisible;
  const size_t wanted = RequestBytes(type);
  // A request must have exactly the size of its type, and one byte more or less is malformed. A
  // frame needs only its header here; Frame limits the payload.
  if (ReadWord(data, size, 12) != P::kMarker || (!frame && (wanted == 0 || size != wanted)) ||
      (frame && size < P::kRelayedHeaderSize)) {
    ++m_Counters.malformed;
    return out;
  }
  if (const size_t at = CheckWordOffset(type); at != 0) {
    const auto word = m_Settings.checkWords.find(type);
    // A type with no configured word must carry 0 to pass.
    if (ReadWord(data, size, at) != (word == m_Settings.checkWords.end() ? 0 : word->second)) {
      ++m_Counters.badCheckWord;
      return out;
    }
  }
  ++m_Counters.requests[type];
  // Frames leave before the refresh and the scripted answers below; Frame does its own refresh
  // once the sender proves to be a member.
  if (frame) {
    Frame(out, source, data, size, type, nowMs);
    return out;
  }
  // Any well-formed request keeps its source's user alive.
  if (const auto bound = m_UserBySource.find(source); bound != m_UserBySource.end())
    m_Users[bound->second].heardMs = nowMs;

  // A scripted answer stands in for the whole request: apart from the refresh above, no user or
  // room changes. It is used up by one request, even if Reply withholds it.
  if (const auto scripted = m_Scripted.find(type); scripted != m_Scripted.end()) {
    std::vector<uint8_t> reply = P::MakePacket(scripted->second.replyType, ReplyBytes(scripted->second.replyType));
    WriteWord(reply, 20, scripted->second.reason);
    m_Log("request " + std::to_string(type) + " from " + source.Text() + " answered as scripted with " +
          std::to_string(scripted->second.replyType));
    m_Scripted.erase(scripted);
    Reply(out, source, std::move(reply));
    return out;
  }

  switch (type) {
    case P::kCreateUser: {
      // There is one user for each endpoint, so a client that missed its answer and asks again
      // gets the same id and key. Testing this ahead of the limit lets it do so even when no new
      // users are taken.
      if (const auto bound = m_UserBySource.find(source); bound != m_UserBySource.end()) {
        const User& user = m_Users[bound->second];
        std::vector<uint8_t> reply = P::MakePacket(P::kCreateUserAckSuccess, ReplyBytes(P::kCreateUserAckSuccess));
        WriteWord(reply, 20, bound->second);
        WriteWord(reply, 24, user.enterKey);
        Reply(out, source, std::move(reply));
        break;
      }
      if (m_Users.size() >= m_Settings.maxUsers) {
        ++m_Counters.usersRefused;
        m_Log("user refused for " + source.Text() + " (" + std::to_string(m_Users.size()) + " users live)");
        Reply(out, source, P::MakePacket(P::kCreateUserAckFail, ReplyBytes(P::kCreateUserAckFail)));
        break;
      }
      // 0 is not given out as an id because UserOf returns it for an endpoint without a user.
      uint32_t userId = 0;
      while (userId == 0 || m_Users.count(userId)) userId = Draw();
      User& user = m_Users[userId];
      user.source = source;
      user.enterKey = Draw();
      user.heardMs = nowMs;
      m_UserBySource[source] = userId;
      ++m_Counters.usersCreated;
      m_Log("user " + std::to_string(userId) + " created for " + source.Text());
      std::vector<uint8_t> reply = P::MakePacket(P::kCreateUserAckSuccess, ReplyBytes(P::kCreateUserAckSuccess));
      WriteWord(reply, 20, userId);
      WriteWord(reply, 24, user.enterKey);
      Reply(out, source, std::move(reply));
      break;
    }
    case P::kHostGame: {
      const uint32_t userId = ReadWord(data, size, 20);
      User* user = SourceUser(userId, source);
      // An unknown id, another endpoint and a wrong enter key get the same reason, as does a user
      // that Sweep has forgotten.
      if (!user || user->enterKey != ReadWord(data, size, 32)) {
        std::vector<uint8_t> reply = P::MakePacket(P::kCreateJoinGameAckFail, ReplyBytes(P::kCreateJoinGameAckFail));
        WriteWord(reply, 20, m_Settings.startOverReason);
        Reply(out, source, std::move(reply));
        break;
      }
      if (user->roomId != 0) {
        Room* room = FindRoom(user->roomId);
        // A host asking again gets its present room and leave key, and the settings in the new
        // request are ignored. A member who is not the host gives up its seat first, since a user
        // has one room at a time.
        if (room && !room->members.empty() && room->members.front().userId == userId) {
          std::vector<uint8_t> reply = P::MakePacket(P::kCreateJoinGameAckSuccess, ReplyBytes(P::kCreateJoinGameAckSuccess));
          WriteWord(reply, 20, user->roomId);
          WriteWord(reply, 24, room->members.front().leaveKey);
          Reply(out, source, std::move(reply));
          break;
        }
        RemoveMember(out, userId, "hosting another room", false);
      }
      if (m_Rooms.size() >= m_Settings.maxRooms) {
        ++m_Counters.roomsRefused;
        m_Log("room refused for user " + std::to_string(userId) + " (" + std::to_string(m_Rooms.size()) +
              " rooms live)");
        std::vector<uint8_t> reply = P::MakePacket(P::kCreateJoinGameAckFail, ReplyBytes(P::kCreateJoinGameAckFail));
        WriteWord(reply, 20, OtherReason());
        Reply(out, source, std::move(reply));
        break;
      }
      // 0 means "in no room" in a user's roomId, so it cannot be the id of a room.
      uint32_t roomId = 0;
      while (roomId == 0 || m_Rooms.count(roomId)) roomId = Draw();
      Room& room = m_Rooms[roomId];
      // Ids are random and say nothing about age; the serial lets Search list rooms in the order
      // they were made.
      room.serial = m_NextSerial++;
      room.maxPlayers = ClampPlayers(ReadWord(data, size, 24));
      room.style = ReadWord(data, size, 28);
      room.name = ReadText(data, size, 36);
      room.schemeName = ReadText(data, size, 68);
      room.isPrivate = data[100] != 0;
      // Being first in the list is what makes the creator the host; no other mark is kept.
      room.members.push_back(Member{userId, Draw(), nowMs, nowMs, 0});
      user->roomId = roomId;
      ++m_Counters.roomsCreated;
      m_Log("room " + std::to_string(roomId) + " hosted by user " + std::to_string(userId) + " for " +
            std::to_string(room.maxPlayers) + " players");
      std::vector<uint8_t> reply = P::MakePacket(P::kCreateJoinGameAckSuccess, ReplyBytes(P::kCreateJoinGameAckSuccess));
      WriteWord(reply, 20, roomId);
      WriteWord(reply, 24, room.members.front().leaveKey);
      Reply(out, source, std::move(reply));
      break;
    }
    case P::kSearchGame:
    case P::kSearchGameNamed:
      Search(out, source, data, size, type == P::kSearchGameNamed);
      break;
    case P::kJoinGame: {
      const uint32_t userId = ReadWord(data, size, 20);
      const uint32_t roomId = ReadWord(data, size, 24);
      User* user = SourceUser(userId, source);
      Room* room = FindRoom(roomId);
      // This is tested ahead of the hidden and full checks, so a member can repeat its join even
      // after the room has stopped taking others.
      Member* already = user && user->enterKey == ReadWord(data, size, 28) && room && user->roomId == roomId
                            ? FindMember(*room, userId)
                            : nullptr;
      if (already) {
        // A repeat from a member: the same answer, no second membership.
        std::vector<uint8_t> reply = P::MakePacket(P::kJoinGameAckSuccess, ReplyBytes(P::kJoinGameAckSuccess));
        WriteWord(reply, 20, already->leaveKey);
        WriteWord(reply, 24, static_cast<uint32_t>(room->members.size()));
        for (size_t i = 0; i < room->members.size() && i < P::kRoomPlayers; ++i)
          WriteText(reply, 28 + i * P::kNameSize, std::to_string(room->members[i].userId));
        Reply(out, source, std::move(reply));
        break;
      }
      uint32_t reason = 0;
      bool refused = true;
      // The order decides the reason: a room that is both hidden and full gives the general one,
      // not gameFullReason.
      if (!user || user->enterKey != ReadWord(data, size, 28) || !room || room->hidden)
        reason = OtherReason();
      else if (room->members.size() >= room->maxPlayers)
        reason = m_Settings.gameFullReason;
      else
        refused = false;
      if (refused) {
        std::vector<uint8_t> reply = P::MakePacket(P::kJoinGameAckFail, ReplyBytes(P::kJoinGameAckFail));
        WriteWord(reply, 20, reason);
        Reply(out, source, std::move(reply));
        break;
      }
      // The old room is left only after the new one has accepted the user, so a refused join does
      // not cost it its seat.
      if (user->roomId != 0) RemoveMember(out, userId, "joining another room", false);
      room = FindRoom(roomId);  // still there: the user was not its only member
      room->members.push_back(Member{userId, Draw(), nowMs, nowMs, 0});
      // Someone the host removed may come back; dropping the mark keeps a later ping, after an
      // ordinary leave, from being answered with removedReason.
      room->removed.erase(std::remove(room->removed.begin(), room->removed.end(), userId), room->removed.end());
      user->roomId = roomId;
      m_Log("user " + std::to_string(userId) + " joined room " + std::to_string(roomId));
      std::vector<uint8_t> reply = P::MakePacket(P::kJoinGameAckSuccess, ReplyBytes(P::kJoinGameAckSuccess));
      WriteWord(reply, 20, room->members.back().leaveKey);
      WriteWord(reply, 24, static_cast<uint32_t>(room->members.size()));
      for (size_t i = 0; i < room->members.size() && i < P::kRoomPlayers; ++i)
        WriteText(reply, 28 + i * P::kNameSize, std::to_string(room->members[i].userId));
      Reply(out, source, std::move(reply));
      // The joiner has its own answer first and then receives this update like the other members.
      UpdateRoom(out, roomId, *room);
      break;
    }
    case P::kPingUpdateRoom: {
      const uint32_t userId = ReadWord(data, size, 20);
      const uint32_t roomId = ReadWord(data, size, 24);
      User* user = SourceUser(userId, source);
      Room* room = FindRoom(roomId);
      Member* member = user && room && user->roomId == roomId ? FindMember(*room, userId) : nullptr;
      if (member) {
        member->heardMs = nowMs;
        Reply(out, source, RoomUpdate(roomId, *room));
        break;
      }
      // Only a removal by the host that the room still remembers gives removedReason. A closed
      // room, or a seat lost through silence, gives the general reason.
      const bool removed = user && room && std::count(room->removed.begin(), room->removed.end(), userId) > 0;
      std::vector<uint8_t> reply = P::MakePacket(P::kPingUpdateRoomAckFail, ReplyBytes(P::kPingUpdateRoomAckFail));
      WriteWord(reply, 20, removed ? m_Settings.removedReason : OtherReason());
      Reply(out, source, std::move(reply));
      break;
    }
    case P::kHideRoom: {
      const uint32_t userId = ReadWord(data, size, 20);
      const uint32_t roomId = ReadWord(data, size, 24);
      User* user = SourceUser(userId, source);
      Room* room = FindRoom(roomId);
      if (!user || !room || room->members.empty() || room->members.front().userId != userId) {
        Reply(out, source, P::MakePacket(P::kHideRoomAckFail, ReplyBytes(P::kHideRoomAckFail)));
        break;
      }
      Reply(out, source, P::MakePacket(P::kHideRoomAckSuccess, ReplyBytes(P::kHideRoomAckSuccess)));
      // A repeat is answered with success but causes no second round of updates. Once hidden, a
      // room refuses new joins, is left out of searches and has its frames sent on as
      // kRelayedHidden.
      if (!room->hidden) {
        room->hidden = true;
        m_Log("room " + std::to_string(roomId) + " hidden");
        UpdateRoom(out, roomId, *room);
      }
      break;
    }
    case P::kLeaveRoom: {
      const uint32_t userId = ReadWord(data, size, 20);
      const uint32_t roomId = ReadWord(data, size, 24);
      User* user = SourceUser(userId, source);
      if (!user) break;  // nobody's to answer: a source that is not the user's
      Room* room = user->roomId == roomId ? FindRoom(roomId) : nullptr;
      Member* member = room ? FindMember(*room, userId) : nullptr;
      // A wrong leave key leaves the seat untouched and gets no answer, unlike a leave for a room
      // the user is not in, which succeeds.
      if (member && member->leaveKey != ReadWord(data, size, 28)) {
        ++m_Counters.malformed;
        break;
      }
      if (member) RemoveMember(out, userId, "left", false);
      // Not (or no longer) a member: the leave is done, and a lost answer is answered again.
      Reply(out, source, P::MakePacket(P::kLeaveRoomAckSuccess, ReplyBytes(P::kLeaveRoomAckSuccess)));
      break;
    }
    case P::kKickPlayer: {
      const uint32_t targetId = ReadWord(data, size, 20);
      const uint32_t roomId = ReadWord(data, size, 24);
      const auto bound = m_UserBySource.find(source);
      Room* room = FindRoom(roomId);
      const bool fromHost = bound != m_UserBySource.end() && room && !room->members.empty() &&
                            room->members.front().userId == bound->second;
      // A repeated kick succeeds without a second removal for as long as the room remembers the
      // first. A target who has joined again is a member, so it is removed anew.
      const bool alreadyRemoved =
          fromHost && std::count(room->removed.begin(), room->removed.end(), targetId) > 0 && !FindMember(*room, targetId);
      // bound->second is read only once fromHost holds, which guarantees that the endpoint has a
      // user. The host cannot remove itself, so the room still has a member after the removal.
      if (!fromHost || targetId == bound->second || (!FindMember(*room, targetId) && !alreadyRemoved)) {
        Reply(out, source, P::MakePacket(P::kKickPlayerAckFail, ReplyBytes(P::kKickPlayerAckFail)));
        break;
      }
      if (!alreadyRemoved) RemoveMember(out, targetId, "removed by the host", true);
      std::vector<uint8_t> reply = P::MakePacket(P::kKickPlayerAckSuccess, ReplyBytes(P::kKickPlayerAckSuccess));
      WriteWord(reply, 20, targetId);
      Reply(out, source, std::move(reply));
      break;
    }
    default:
      break;
  }
  return out;
}

// A search by name finds private and full rooms too, while an open search skips both and treats 0
// as "any" for players and style. Hidden rooms appear in neither. Finding nothing is still a
// success, with a count of 0.
void RelayCore::Search(std::vector<Outgoing>& out, const Endpoint& source, const uint8_t* data, size_t size,
                       bool named) {
  std::vector<std::pair<uint64_t, uint32_t>> found;
  const std::string name = named ? ReadText(data, size, 20) : std::string();
  const uint32_t maxPlayers = named ? 0 : ReadWord(data, size, 20);
  const uint32_t style = named ? 0 : ReadWord(data, size, 24);
  for (const auto& [roomId, room] : m_Rooms) {
    if (room.hidden) continue;
    const bool match = named ? room.name == name
                             : !room.isPrivate && room.members.size() < room.maxPlayers &&
                                   (maxPlayers == 0 || maxPlayers == room.maxPlayers) &&
                                   (style == 0 || style == room.style);
    if (match) found.emplace_back(room.serial, roomId);
  }
  // The pairs compare by serial first, so when more rooms match than the reply holds, the oldest
  // are the ones listed.
  std::sort(found.begin(), found.end());
  const int32_t replyType = named ? P::kSearchGameNamedAckSuccess : P::kSearchGameAckSuccess;
  std::vector<uint8_t> reply = P::MakePacket(replyType, ReplyBytes(replyType));
  const size_t count = std::min(found.size(), P::kSearchEntries);
  WriteWord(reply, 20, static_cast<uint32_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const Room& room = m_Rooms[found[i].second];
    // Entries are 80 bytes apart: the second starts at 104, with its name at 108, scheme name at
    // 140, player limit at 176 and member count at 180.
    const size_t at = 24 + i * 80;
    WriteWord(reply, at, found[i].second);
    WriteText(reply, at + 4, room.name);
    WriteText(reply, at + 36, room.schemeName);
    WriteWord(reply, at + 72, room.maxPlayers);
    WriteWord(reply, at + 76, static_cast<uint32_t>(room.members.size()));
  }
  Reply(out, source, std::move(reply));
}

// The sender is found from the endpoint, and only the room id is taken from the frame. The sender
// must have a seat in that room, or the frame is counted as refused and goes nowhere.
void RelayCore::Frame(std::vector<Outgoing>& out, const Endpoint& source, const uint8_t* data, size_t size,
                      int32_t type, int64_t nowMs) {
  (void)type;
  const auto bound = m_UserBySource.find(source);
  Room* room = bound == m_UserBySource.end() ? nullptr : FindRoom(ReadWord(data, size, 24));
  Member* member = room ? FindMember(*room, bound->second) : nullptr;
  if (!member) {
    ++m_Counters.framesRefused;
    return;
  }
  const uint32_t userId = bound->second;
  m_Users[userId].heardMs = nowMs;
  // This comes before the size and rate limits, so a member whose frames are being dropped still
  // counts as present.
  member->heardMs = nowMs;
  // The subtraction cannot wrap, because Handle has already turned away frames shorter than the
  // header.
  if (size - P::kRelayedHeaderSize > P::kMaxRelayedPayload) {
    ++m_Counters.framesOversize;
    return;
  }
  // The rate is counted in windows of at least a second, each opened by the first frame after the
  // last ran out. With framesPerSecond at 30, the 31st frame in a window is dropped, and dropped
  // frames do not add to the count.
  if (nowMs - member->frameWindowMs >= 1000) {
    member->frameWindowMs = nowMs;
    member->framesInWindow = 0;
  }
  if (member->framesInWindow >= m_Settings.framesPerSecond) {
    ++m_Counters.framesOverRate;
    return;
  }
  ++member->framesInWindow;
  std::vector<uint8_t> forwarded(data, data + size);
  // Type and sender are overwritten with what the relay knows, so receivers see the room's present
  // state and the real user id whatever the sender wrote there.
  WriteWord(forwarded, 16, static_cast<uint32_t>(room->hidden ? P::kRelayedHidden : P::kRelayedVisible));
  WriteWord(forwarded, 20, userId);
  for (const Member& other : room->members) {
    if (other.userId == userId) continue;
    const auto user = m_Users.find(other.userId);
    if (user != m_Users.end()) Forward(out, user->second.source, forwarded);
  }
}

// Sends a frame to one receiver, with the faults set by SetFrameFaults. Each receiver has its own
// draws, so one may lose a frame that another gets. A fault set to 0 takes no random number, so
// the sequence for a given seed also depends on which faults are on.
void RelayCore::Forward(std::vector<Outgoing>& out, const Endpoint& to, const std::vector<uint8_t>& bytes) {
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  if (m_Drop > 0 && chance(m_Faults) < m_Drop) {
    ++m_Counters.framesDroppedByControl;
    return;
  }
  const bool duplicate = m_Duplicate > 0 && chance(m_Faults) < m_Duplicate;
  const auto held = m_HeldBack.find(to);
  // Only one frame is held for each receiver, so there is no draw while one is waiting. A held
  // frame is not duplicated, even if that was drawn, and counts as forwarded only when it is
  // released.
  if (held == m_HeldBack.end() && m_Reorder > 0 && chance(m_Faults) < m_Reorder) {
    ++m_Counters.framesReorderedByControl;
    m_HeldBack[to] = bytes;
    return;
  }
  out.push_back(Outgoing{to, bytes});
  ++m_Counters.framesForwarded;
  if (duplicate) {
    ++m_Counters.framesDuplicatedByControl;
    ++m_Counters.framesForwarded;
    out.push_back(Outgoing{to, bytes});
  }
  // The held frame follows the next one that gets through: frames 1 and 2 arrive as 2, 1. If frame
  // 2 is dropped, frame 1 goes on waiting.
  if (held != m_HeldBack.end()) {
    out.push_back(Outgoing{to, std::move(held->second)});
    ++m_Counters.framesForwarded;
    m_HeldBack.erase(held);
  }
}

// Chances are limited to 0 through 1. The draws are below 1, so 1 hits each time and 0 switches
// the fault off. Reseeding makes a run repeatable for the same traffic.
void RelayCore::SetFrameFaults(double drop, double duplicate, double reorder, uint64_t seed) {
  auto clamp = [](double p) { return p < 0 ? 0.0 : (p > 1 ? 1.0 : p); };
  m_Drop = clamp(drop);
  m_Duplicate = clamp(duplicate);
  m_Reorder = clamp(reorder);
  m_Faults.seed(seed);
}

// One answer is kept for each request type, so a second call before the request arrives replaces
// the first.
void RelayCore::ScriptReply(int32_t requestType, int32_t replyType, uint32_t reason) {
  m_Scripted[requestType] = Scripted{replyType, reason};
}

// The live figures are taken from the maps at the moment of the call; the rest are running totals.
RelayCounters RelayCore::Counters() const {
  RelayCounters counters = m_Counters;
  counters.usersLive = m_Users.size();
  counters.roomsLive = m_Rooms.size();
  return counters;
}

uint32_t RelayCore::UserOf(const Endpoint& source) const {
  const auto found = m_UserBySource.find(source);
  return found == m_UserBySource.end() ? 0 : found->second;
}

// The ids come in joining order, the host first; an unknown room gives an empty list.
std::vector<uint32_t> RelayCore::MembersOf(uint32_t roomId) const {
  std::vector<uint32_t> ids;
  const auto room = m_Rooms.find(roomId);
  if (room != m_Rooms.end())
    for (const Member& member : room->second.members) ids.push_back(member.userId);
  return ids;
}

bool RelayCore::IsHidden(uint32_t roomId) const {
  const auto room = m_Rooms.find(roomId);
  return room != m_Rooms.end() && room->second.hidden;
}

}  // namespace Relay
