/*
 * Runs a RelayCore behind a UDP socket, with an optional HTTP listener that steers it. Start opens
 * the socket, the wake-up pipe and the control listener before it starts the serving thread, which
 * sweeps, reads a batch of datagrams, and sends what the core returned. HTTP requests reach the
 * same core through Control on other threads, so calls into the core are made under m_CoreLock,
 * while sending happens after it is released. Stop ends both threads before it closes the
 * descriptors they use.
 */
#include "Relay/RelayServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "Common/UdpSocket.h"

namespace Relay {

namespace {

using Json = nlohmann::json;

// The steady clock is unaffected by changes to the system's time of day, so idle times measured
// with it do not jump.
int64_t MonotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The most datagrams taken in one go before the clock is read again.
constexpr int kBatch = 256;

// Requires the argument: an absent name is refused just like a malformed one, so callers with an
// optional argument test args.count first. Eighteen digits always fit in int64_t, which keeps
// std::stoll from throwing.
bool ParseNumber(const std::map<std::string, std::string>& args, const std::string& name, int64_t low, int64_t high,
                 int64_t& out) {
  const auto found = args.find(name);
  if (found == args.end() || found->second.empty() || found->second.size() > 18 ||
      found->second.find_first_not_of("0123456789") != std::string::npos)
    return false;
  out = std::stoll(found->second);
  return out >= low && out <= high;
}

// Unlike ParseNumber, takes an absent argument as 0. The character filter keeps out signs,
// exponents, "nan" and "inf", which strtod would accept; the test of end then refuses text it read
// only in part, such as "0.5.1", where it stops at the second point.
bool ParseChance(const std::map<std::string, std::string>& args, const std::string& name, double& out) {
  const auto found = args.find(name);
  if (found == args.end()) {
    out = 0;
    return true;
  }
  if (found->second.empty() || found->second.size() > 12 ||
      found->second.find_first_not_of("0123456789.") != std::string::npos)
    return false;
  char* end = nullptr;
  out = std::strtod(found->second.c_str(), &end);
  return end && *end == 0 && out >= 0 && out <= 1;
}

ControlReply Error(const std::string& what) { return ControlReply{400, Json{{"error", what}}.dump() + "\n"}; }
ControlReply Reply(const Json& json) { return ControlReply{200, json.dump() + "\n"}; }

Json CountersJson(const RelayCounters& c) {
  // Made an object explicitly so that it prints as {} and not null before the first request. JSON
  // keys are strings, hence to_string on the packet type.
  Json requests = Json::object();
  for (const auto& [type, n] : c.requests) requests[std::to_string(type)] = n;
  return Json{{"datagrams", c.datagrams},
              {"malformed", c.malformed},
              {"badCheckWord", c.badCheckWord},
              {"versionOld", c.versionOld},
              {"requests", requests},
              {"framesForwarded", c.framesForwarded},
              {"framesRefused", c.framesRefused},
              {"framesOversize", c.framesOversize},
              {"framesOverRate", c.framesOverRate},
              {"framesDroppedByControl", c.framesDroppedByControl},
              {"framesDuplicatedByControl", c.framesDuplicatedByControl},
              {"framesReorderedByControl", c.framesReorderedByControl},
              {"repliesSent", c.repliesSent},
              {"withheld", c.withheld},
              {"usersCreated", c.usersCreated},
              {"usersRefused", c.usersRefused},
              {"usersForgotten", c.usersForgotten},
              {"roomsCreated", c.roomsCreated},
              {"roomsRefused", c.roomsRefused},
              {"roomsClosed", c.roomsClosed},
              {"membersIdle", c.membersIdle},
              {"usersLive", c.usersLive},
              {"roomsLive", c.roomsLive}};
}

}  // namespace

// Defined here and only declared in the header, so that files including RelayServer.h do not pull
// in httplib.
struct RelayServer::ControlListener {
  httplib::Server server;
  std::thread thread;
};

// Members are initialized in the order of their declaration, m_Core before m_Log, so the core gets
// a copy of log before the original is moved away.
RelayServer::RelayServer(RelaySettings settings, RelayServerOptions options, RelayCore::Log log)
    : m_Core(std::move(settings), log), m_Options(std::move(options)), m_Log(std::move(log)) {}

RelayServer::~RelayServer() { Stop(); }

// With 5000 ms elapsed since Start and 30000 ms added through /clock, this returns 35000. The
// added part only grows, so the clock never goes back.
int64_t RelayServer::NowMs() const { return MonotonicMs() - m_StartMs + m_AdvancedMs.load(); }

bool RelayServer::Start(std::string& error) {
  m_StartMs = MonotonicMs();  // before any thread reads the clock
  // Checked here too, since a RelayServer can be built from options that did not come through
  // ParseRelayOptions.
  if (m_Options.control && !Servers::IsLoopbackAddress(m_Options.controlListen.host)) {
    error = "the control listener takes loopback addresses only";
    return false;
  }
  in_addr address{};
  // inet_pton reads only dotted numbers, so the one accepted name is translated first.
  const std::string host = m_Options.listen.host == "localhost" ? "127.0.0.1" : m_Options.listen.host;
  if (inet_pton(AF_INET, host.c_str(), &address) != 1) {
    error = "the relay listens on IPv4 addresses only, not " + m_Options.listen.host;
    return false;
  }
  m_Socket = Servers::OpenUdpSocket(address, m_Options.listen, m_Port, error);
  if (m_Socket < 0) return false;
  // Lets Stop end the poll in Serve at once. On this and later failures the descriptors already
  // open stay in the members, and Stop, which the destructor calls, closes them.
  if (pipe2(m_Wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = "cannot make the wake-up pipe";
    return false;
  }
  if (m_Options.control) {
    m_Control = std::make_unique<ControlListener>();
    httplib::Server& control = m_Control->server;
    control.new_task_queue = [] { return new httplib::ThreadPool(2); };
    control.set_payload_max_length(4096);
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
      std::map<std::string, std::string> args;
      // A name given twice in the query keeps its last value.
      for (const auto& [name, value] : request.params) args[name] = value;
      const ControlReply reply = Control(request.method, request.path, args);
      response.status = reply.status;
      response.set_content(reply.body, "application/json");
    };
    control.Get(".*", handler);
    control.Post(".*", handler);
    const Servers::ListenAddress& c = m_Options.controlListen;
    // Binding is separate from listening so that a refused address is reported by Start, and the
    // port chosen for port 0 is known, before the listener's thread exists.
    m_ControlPort = c.port == 0 ? control.bind_to_any_port(c.host) : (control.bind_to_port(c.host, c.port) ? c.port : -1);
    if (m_ControlPort <= 0) {
      error = "cannot listen on " + c.host + ":" + std::to_string(c.port) + " for control";
      m_Control.reset();
      return false;
    }
    m_Control->thread = std::thread([this] { m_Control->server.listen_after_bind(); });
  }
  m_Thread = std::thread([this] { Serve(); });
  return true;
}

// Can be called again, or after a failed Start: threads are joined only if joinable, and closed
// descriptors are set to -1. The flag is set before the pipe is written, so the woken loop sees
// it. The control listener must end before the sockets close, because a /clock request sends
// through m_Socket.
void RelayServer::Stop() {
  m_Stopping = true;
  if (m_Wake[1] >= 0) {
    const char byte = 0;
    (void)!write(m_Wake[1], &byte, 1);
  }
  if (m_Thread.joinable()) m_Thread.join();
  if (m_Control) {
    m_Control->server.stop();
    if (m_Control->thread.joinable()) m_Control->thread.join();
    m_Control.reset();
  }
  for (int* fd : {&m_Socket, &m_Wake[0], &m_Wake[1]}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

// Called without m_CoreLock, from the serving thread and from /clock requests. Endpoint holds host
// order, so address and port are converted to network order here.
void RelayServer::SendAll(const std::vector<Outgoing>& out) {
  for (const Outgoing& o : out) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(o.to.address);
    to.sin_port = htons(o.to.port);
    // A full send buffer drops the datagram, as the network may: UDP promises nothing more.
    sendto(m_Socket, o.bytes.data(), o.bytes.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
}

void RelayServer::Serve() {
  // Larger than any UDP payload over IPv4, so a datagram is never cut short.
  std::vector<uint8_t> buffer(65536);
  while (!m_Stopping) {
    pollfd fds[2] = {{m_Socket, POLLIN, 0}, {m_Wake[0], POLLIN, 0}};
    // The timeout makes Sweep run about every 50 ms even when nothing arrives.
    poll(fds, 2, 50);
    if (m_Stopping) break;
    std::vector<Outgoing> out;
    {
      std::lock_guard<std::mutex> lock(m_CoreLock);
      // Read after the lock is taken: a time read earlier could be older than one a /clock request
      // had meanwhile passed to the core. The whole batch shares this reading.
      const int64_t now = NowMs();
      out = m_Core.Sweep(now);
      // The limit lets the answers go out and the lock be released under steady traffic. Datagrams
      // left over stay in the socket, and the next poll returns at once.
      for (int i = 0; i < kBatch; ++i) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n = recvfrom(m_Socket, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&from), &length);
        // Usually means the socket is drained. An empty datagram gives 0, not a negative number,
        // and goes on to Handle.
        if (n < 0) break;
        if (from.sin_family != AF_INET) continue;
        const Endpoint source{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
        std::vector<Outgoing> answers = m_Core.Handle(buffer.data(), static_cast<size_t>(n), source, now);
        out.insert(out.end(), std::make_move_iterator(answers.begin()), std::make_move_iterator(answers.end()));
      }
    }
    SendAll(out);
  }
}

ControlReply RelayServer::Control(const std::string& verb, const std::string& path,
                                  const std::map<std::string, std::string>& args) {
  // Any verb other than POST counts as a read. A path used with the wrong verb, such as POST
  // /counters, falls through to the 404 at the end.
  const bool post = verb == "POST";
  if (!post && path == "/counters") {
    std::lock_guard<std::mutex> lock(m_CoreLock);
    return Reply(CountersJson(m_Core.Counters()));
  }
  if (path == "/clock") {
    if (!post) return Reply(Json{{"nowMs", NowMs()}});
    int64_t ms = 0;
    // One call can add at most 2^40 ms, about 34 years.
    if (!ParseNumber(args, "advanceMs", 0, int64_t{1} << 40, ms)) return Error("a bad advanceMs");
    // Atomic, since NowMs is also read without the lock. Sweep is then called here, so the effect
    // of the new time does not wait for the next pass of Serve.
    m_AdvancedMs += ms;
    std::vector<Outgoing> out;
    {
      std::lock_guard<std::mutex> lock(m_CoreLock);
      out = m_Core.Sweep(NowMs());
    }
    SendAll(out);
    m_Log("clock advanced by " + std::to_string(ms) + " ms");
    return Reply(Json{{"nowMs", NowMs()}});
  }
  if (post && path == "/frames") {
    double drop = 0, duplicate = 0, reorder = 0;
    int64_t seed = 1;
    // Each call replaces all three chances: "drop=0.1" alone sets duplicate and reorder back to 0.
    // Without a seed, 1 is used, so the draws start over in the same way.
    if (!ParseChance(args, "drop", drop) || !ParseChance(args, "duplicate", duplicate) ||
        !ParseChance(args, "reorder", reorder))
      return Error("a chance is 0 to 1");
    if (args.count("seed") && !ParseNumber(args, "seed", 0, INT64_MAX, seed)) return Error("a bad seed");
    std::lock_guard<std::mutex> lock(m_CoreLock);
    m_Core.SetFrameFaults(drop, duplicate, reorder, static_cast<uint64_t>(seed));
    m_Log("frame faults: drop " + std::to_string(drop) + ", duplicate " + std::to_string(duplicate) + ", reorder " +
          std::to_string(reorder));
    return Reply(Json{{"drop", drop}, {"duplicate", duplicate}, {"reorder", reorder}});
  }
  if (post && path == "/withhold") {
    int64_t on = 0;
    if (!ParseNumber(args, "on", 0, 1, on)) return Error("on is 0 or 1");
    std::lock_guard<std::mutex> lock(m_CoreLock);
    m_Core.SetWithhold(on == 1);
    m_Log(on ? "answers withheld" : "answers sent again");
    return Reply(Json{{"withhold", on == 1}});
  }
  if (post && path == "/script") {
    int64_t request = 0, reply = 0, reason = 0;
    if (!ParseNumber(args, "request", 1, 127, request) || !ParseNumber(args, "reply", 1, 127, reply))
      return Error("request and reply are packet types 1 to 127");
    // Optional, and 0 when absent; the upper limit makes the cast to uint32_t below lossless.
    if (args.count("reason") && !ParseNumber(args, "reason", 0, UINT32_MAX, reason)) return Error("a bad reason");
    std::lock_guard<std::mutex> lock(m_CoreLock);
    m_Core.ScriptReply(static_cast<int32_t>(request), static_cast<int32_t>(reply), static_cast<uint32_t>(reason));
    return Reply(Json{{"request", request}, {"reply", reply}, {"reason", reason}});
  }
  return ControlReply{404, Json{{"error", "no such control path"}}.dump() + "\n"};
}

}  // namespace Relay
