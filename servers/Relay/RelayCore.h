// The relay's matchmaking and forwarding, with no socket of its own: one datagram in (its bytes,
// its source address and port, the server's clock), the datagrams to send out. Users are bound
// to the source that created them, so a key seen on the wire is of no use from elsewhere; kick
// and hide are taken only from the room's host at the host's own source; relayed frames are
// taken only from a member at its own source, stamped with the member's real user id and sent
// to every other member. Members silent for idleMs of the server's clock leave their room, and
// users silent for ten times that are forgotten. Not thread-safe: the server holds one lock.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Server/RelayProtocol.h"

namespace Relay {

namespace P = RelayProtocol;

// An IPv4 address and port, in host order.
struct Endpoint {
  uint32_t address = 0;
  uint16_t port = 0;
  bool operator==(const Endpoint& other) const { return address == other.address && port == other.port; }
  bool operator<(const Endpoint& other) const {
    return address != other.address ? address < other.address : port < other.port;
  }
  // "a.b.c.d:port".
  std::string Text() const;
};

struct Outgoing {
  Endpoint to;
  std::vector<uint8_t> bytes;
};

struct RelaySettings {
  uint32_t maxUsers = 1024;
  uint32_t maxRooms = 256;
  int64_t idleMs = 30000;
  // The check word each request type must carry (a type absent here carries none).
  std::map<int32_t, uint32_t> checkWords;
  uint32_t startOverReason = 1;
  uint32_t gameFullReason = 2;
  uint32_t removedReason = 3;
  uint32_t framesPerSecond = 500;  // the most relayed frames a member may send in a second
  // 0: ids and keys are drawn from the system's random source; otherwise from a generator
  // seeded with it (the fuzz target and the tests, for repeatable runs).
  uint64_t seed = 0;
};

struct RelayCounters {
  uint64_t datagrams = 0;
  uint64_t malformed = 0;     // too short, a bad marker, an unknown type, a wrong length
  uint64_t badCheckWord = 0;  // a known request whose check word is not the configured one
  uint64_t versionOld = 0;    // answered with type 1
  std::map<int32_t, uint64_t> requests;  // well-formed requests by type, frames included
  uint64_t framesForwarded = 0;          // one per copy sent
  uint64_t framesRefused = 0;            // from a non-member, another source or another room
  uint64_t framesOversize = 0;
  uint64_t framesOverRate = 0;
  uint64_t framesDroppedByControl = 0;
  uint64_t framesDuplicatedByControl = 0;
  uint64_t framesReorderedByControl = 0;
  uint64_t repliesSent = 0;
  uint64_t withheld = 0;
  uint64_t usersCreated = 0;
  uint64_t usersRefused = 0;
  uint64_t usersForgotten = 0;
  uint64_t roomsCreated = 0;
  uint64_t roomsRefused = 0;
  uint64_t roomsClosed = 0;
  uint64_t membersIdle = 0;
  uint64_t usersLive = 0;
  uint64_t roomsLive = 0;
};

// The offset of the check word a request type carries (0: none).
size_t CheckWordOffset(int32_t type);

class RelayCore {
 public:
  using Log = std::function<void(const std::string&)>;
  RelayCore(RelaySettings settings, Log log);

  // One datagram from source at the server's clock nowMs (which never goes back); the
  // datagrams to send, in order.
  std::vector<Outgoing> Handle(const uint8_t* data, size_t size, const Endpoint& source, int64_t nowMs);
  // Removes idle members and forgets silent users; the room updates that follow.
  std::vector<Outgoing> Sweep(int64_t nowMs);

  // What the control listener sets. Probabilities are 0 to 1 and draw from a generator seeded
  // with seed; a reordered frame is held back and sent after the next frame to the same member.
  void SetFrameFaults(double drop, double duplicate, double reorder, uint64_t seed);
  void SetWithhold(bool withhold) { m_Withhold = withhold; }
  // The next request of requestType (well-formed, its check word right) gets a packet of
  // replyType, of that type's size, with reason at offset 20 where the type has room for it,
  // in place of its answer.
  void ScriptReply(int32_t requestType, int32_t replyType, uint32_t reason);

  RelayCounters Counters() const;
  const RelaySettings& Settings() const { return m_Settings; }
  // The user bound to a source (0: none); a room's members in order, the host first.
  uint32_t UserOf(const Endpoint& source) const;
  std::vector<uint32_t> MembersOf(uint32_t roomId) const;
  bool IsHidden(uint32_t roomId) const;

 private:
  struct User {
    Endpoint source;
    uint32_t enterKey = 0;
    int64_t heardMs = 0;
    uint32_t roomId = 0;  // the room it is a member of, 0 for none
  };
  struct Member {
    uint32_t userId = 0;
    uint32_t leaveKey = 0;
    int64_t heardMs = 0;
    int64_t frameWindowMs = 0;
    uint32_t framesInWindow = 0;
  };
  struct Room {
    uint64_t serial = 0;  // creation order, for the search lists
    std::string name;
    std::string schemeName;
    uint32_t maxPlayers = 4;
    uint32_t style = 0;
    bool isPrivate = false;
    bool hidden = false;
    std::vector<Member> members;   // the host first, then by time of joining
    std::vector<uint32_t> removed;  // users the host removed (the latest few)
  };
  struct Scripted {
    int32_t replyType = 0;
    uint32_t reason = 0;
  };

  uint32_t Draw();
  uint32_t OtherReason() const;
  User* SourceUser(uint32_t userId, const Endpoint& source);
  Room* FindRoom(uint32_t roomId);
  Member* FindMember(Room& room, uint32_t userId);
  void Reply(std::vector<Outgoing>& out, const Endpoint& to, std::vector<uint8_t> bytes);
  std::vector<uint8_t> RoomUpdate(uint32_t roomId, const Room& room) const;
  void UpdateRoom(std::vector<Outgoing>& out, uint32_t roomId, const Room& room);
  // Takes userId out of its room (reason for the log); the room closes when empty, else the
  // rest get a room update.
  void RemoveMember(std::vector<Outgoing>& out, uint32_t userId, const char* reason, bool byHost);
  void Search(std::vector<Outgoing>& out, const Endpoint& source, const uint8_t* data, size_t size, bool named);
  void Frame(std::vector<Outgoing>& out, const Endpoint& source, const uint8_t* data, size_t size, int32_t type,
             int64_t nowMs);
  void Forward(std::vector<Outgoing>& out, const Endpoint& to, const std::vector<uint8_t>& bytes);

  RelaySettings m_Settings;
  Log m_Log;
  RelayCounters m_Counters;
  std::map<uint32_t, User> m_Users;
  std::map<Endpoint, uint32_t> m_UserBySource;
  std::map<uint32_t, Room> m_Rooms;
  uint64_t m_NextSerial = 1;
  static constexpr int64_t kSweepEveryMs = 50;
  int64_t m_LastSweepMs = INT64_MIN / 2;
  std::mt19937_64 m_Ids;
  bool m_SeededIds = false;
  std::map<int32_t, Scripted> m_Scripted;
  bool m_Withhold = false;
  double m_Drop = 0, m_Duplicate = 0, m_Reorder = 0;
  std::mt19937_64 m_Faults;
  std::map<Endpoint, std::vector<uint8_t>> m_HeldBack;  // a reordered frame per destination
};

}  // namespace Relay
