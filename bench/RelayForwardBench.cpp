// The relay's handling of one relayed frame of 566 bytes in a room of four: the member look-up,
// the stamp, and the three forwards sent to loopback sockets with sendto, as the server does;
// beside it the reference, plain sendto of the same bytes to the same three sockets. The
// receiving sockets are never read: a full one drops on loopback, in both benchmarks alike.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Relay/RelayCore.h"

namespace {

namespace P = RelayProtocol;

constexpr size_t kPayload = 566;

struct Socket {
  Socket() {
    fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
    socklen_t length = sizeof at;
    getsockname(fd, reinterpret_cast<sockaddr*>(&at), &length);
    port = ntohs(at.sin_port);
  }
  ~Socket() { close(fd); }
  int fd = -1;
  uint16_t port = 0;
};

void SendTo(int fd, const std::vector<uint8_t>& bytes, const Relay::Endpoint& to) {
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(to.address);
  at.sin_port = htons(to.port);
  sendto(fd, bytes.data(), bytes.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&at), sizeof at);
}

// A relay with one room of four: the sender's socket and three receivers on loopback.
struct Room {
  Room() : core(Settings(), [](const std::string&) {}) {
    uint32_t room = 0;
    for (int i = 0; i < 4; ++i) {
      const Relay::Endpoint at{INADDR_LOOPBACK, sockets[i].port};
      const std::vector<uint8_t> create = P::BuildCreateUser(0);
      const std::vector<uint8_t> ack = core.Handle(create.data(), create.size(), at, 0).at(0).bytes;
      const uint32_t user = P::Get32(ack.data() + 20), key = P::Get32(ack.data() + 24);
      if (i == 0) {
        sender = user;
        const std::vector<uint8_t> host = P::BuildHostGame(user, 4, 0, key, "bench", false, 0);
        room = P::Get32(core.Handle(host.data(), host.size(), at, 0).at(0).bytes.data() + 20);
      } else {
        const std::vector<uint8_t> join = P::BuildJoinGame(user, room, key, 4, 0);
        core.Handle(join.data(), join.size(), at, 0);
      }
    }
    const std::vector<uint8_t> payload(kPayload, 0x5A);
    frame = P::BuildRelayed(P::kRelayedVisible, sender, room, payload.data(), payload.size());
    from = Relay::Endpoint{INADDR_LOOPBACK, sockets[0].port};
  }
  static Relay::RelaySettings Settings() {
    Relay::RelaySettings settings;
    settings.framesPerSecond = UINT32_MAX;  // no cap on the benchmark's stream
    settings.seed = 3;
    return settings;
  }
  Socket sockets[4];
  Socket relaySocket;
  Relay::RelayCore core;
  uint32_t sender = 0;
  Relay::Endpoint from;
  std::vector<uint8_t> frame;
};

void BM_RelayForwardFrame(benchmark::State& state) {
  Room room;
  for (auto _ : state) {
    const std::vector<Relay::Outgoing> out = room.core.Handle(room.frame.data(), room.frame.size(), room.from, 0);
    for (const Relay::Outgoing& o : out) SendTo(room.relaySocket.fd, o.bytes, o.to);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RelayForwardFrame);

// The reference: the same bytes to the same three sockets, nothing looked up or stamped.
void BM_PlainSendtoThree(benchmark::State& state) {
  Room room;
  const Relay::Endpoint to[3] = {{INADDR_LOOPBACK, room.sockets[1].port},
                                 {INADDR_LOOPBACK, room.sockets[2].port},
                                 {INADDR_LOOPBACK, room.sockets[3].port}};
  for (auto _ : state) {
    for (const Relay::Endpoint& e : to) SendTo(room.relaySocket.fd, room.frame, e);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainSendtoThree);

}  // namespace

BENCHMARK_MAIN();
