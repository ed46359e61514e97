// Writes the seed inputs of RelayServerFuzz into the folder given on the command line: a host
// and a joiner meeting in a room, searching, pinging, sending frames, hiding, kicking and
// leaving; the caps reached by a crowd; members falling silent; a datagram of another version.
// The seeds are made by playing a relay of the target's settings, so they carry the ids and
// keys the target hands out; each datagram goes behind its source, clock and length bytes.
#include <string>
#include <vector>

#include "RelayFuzzSettings.h"
#include "SeedFiles.h"

namespace {

namespace P = RelayProtocol;

class Script {
 public:
  // Sends the datagram to the relay of the seeds and records it; the relay's answers to the
  // sender in order.
  std::vector<std::vector<uint8_t>> Send(int source, int steps, const std::vector<uint8_t>& datagram) {
    m_NowMs += steps * RelayFuzz::kStepMs;
    m_Bytes += std::string{char(source), char(steps), char(datagram.size() & 255), char(datagram.size() >> 8)};
    m_Bytes.append(datagram.begin(), datagram.end());
    const Relay::Endpoint from{RelayFuzz::kAddress, static_cast<uint16_t>(RelayFuzz::kFirstPort + source)};
    std::vector<std::vector<uint8_t>> answers;
    for (const Relay::Outgoing& o : m_Core.Handle(datagram.data(), datagram.size(), from, m_NowMs))
      if (o.to == from) answers.push_back(o.bytes);
    return answers;
  }
  struct User {
    uint32_t id = 0, key = 0, room = 0, leaveKey = 0;
  };
  User CreateUser(int source) {
    User user;
    for (const auto& answer : Send(source, 1, P::BuildCreateUser(11))) {
      P::CreateUserAck ack;
      if (P::ReadCreateUserAck(answer.data(), answer.size(), ack)) user = User{ack.userId, ack.enterKey, 0, 0};
    }
    return user;
  }
  void Host(int source, User& user, const std::string& name, uint32_t maxPlayers) {
    for (const auto& answer : Send(source, 1, P::BuildHostGame(user.id, maxPlayers, 0, user.key, name, false, 14))) {
      P::CreateJoinGameAck ack;
      if (P::ReadCreateJoinGameAck(answer.data(), answer.size(), ack)) {
        user.room = ack.gameId;
        user.leaveKey = ack.leaveKey;
      }
    }
  }
  void Join(int source, User& user, uint32_t room) {
    for (const auto& answer : Send(source, 1, P::BuildJoinGame(user.id, room, user.key, 0, 23))) {
      P::JoinGameAck ack;
      if (P::ReadJoinGameAck(answer.data(), answer.size(), ack)) {
        user.room = room;
        user.leaveKey = ack.leaveKey;
      }
    }
  }
  const std::string& Bytes() const { return m_Bytes; }

 private:
  Relay::RelayCore m_Core{RelayFuzz::Settings(), [](const std::string&) {}};
  int64_t m_NowMs = 0;
  std::string m_Bytes;
};

std::string Meeting(bool silent) {
  Script s;
  Script::User host = s.CreateUser(0), bob = s.CreateUser(1), cat = s.CreateUser(2);
  s.Host(0, host, "room", 3);
  s.Send(1, 1, P::BuildSearchGame(0, 0, 6, 17));
  s.Send(1, 1, P::BuildSearchGameNamed("room", 20));
  s.Join(1, bob, host.room);
  s.Join(2, cat, host.room);
  const uint8_t payload[] = {1, 2, 3, 4, 5, 6, 7, 8};
  s.Send(1, 1, P::BuildRelayed(3, host.id, host.room, payload, sizeof payload));
  s.Send(0, 1, P::BuildPing(host.id, host.room));
  s.Send(0, 1, P::BuildHideRoom(host.id, host.room, 32));
  s.Send(0, 1, P::BuildRelayed(2, host.id, host.room, payload, sizeof payload));
  if (silent) {
    s.Send(0, 50, P::BuildPing(host.id, host.room));
    s.Send(0, 30, P::BuildPing(host.id, host.room));
    s.Send(3, 255, P::BuildCreateUser(11));
    return s.Bytes();
  }
  s.Send(0, 1, P::BuildKickPlayer(cat.id, host.room, 35));
  s.Send(2, 1, P::BuildPing(cat.id, host.room));
  s.Send(0, 1, P::BuildLeaveRoom(host.id, host.room, host.leaveKey, 29));
  s.Send(1, 1, P::BuildHideRoom(bob.id, host.room, 32));
  return s.Bytes();
}

std::string Crowd() {
  Script s;
  for (int i = 0; i < RelayFuzz::kSources; ++i) {
    Script::User user = s.CreateUser(i);
    s.Host(i, user, "crowd", 4);
  }
  return s.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  std::vector<uint8_t> oldVersion = P::BuildCreateUser(11);
  oldVersion[8] = 0x15;
  Script old;
  old.Send(3, 0, oldVersion);
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {{"meeting", Meeting(false)}, {"silent", Meeting(true)}, {"crowd", Crowd()}, {"old-version", old.Bytes()}};
  for (const auto& seed : seeds)
    if (!FuzzSeeds::Save(folder, seed.name, seed.bytes)) return 1;
  return 0;
}
