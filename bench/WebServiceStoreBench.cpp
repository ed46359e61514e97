// The web service's two busiest requests, a turn sent (4 KiB) and a player's games list, served
// over HTTP on loopback by the service with its store on SQLite (a file in WAL mode) and on
// PostgreSQL (a cluster of the benchmark's own, started with initdb in a scratch folder); beside
// them the reference: cpp-httplib answering the same request bytes with the same reply bytes from
// memory, in the same run. All three go through one plain-HTTP cpp-httplib server and one
// keep-alive client, so the ratio to the reference is the cost of the service and its store.
// A PostgreSQL benchmark is skipped, saying why, on a machine without PostgreSQL's programs.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "Support/PostgresCluster.h"
#include "VunksiPhoneZIZ/Server/OnlineServiceConfig.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"
#include "WebService/WebPasswords.h"
#include "WebService/WebService.h"
#include "WebService/WebStorage.h"

namespace {

using namespace WebService;

constexpr size_t kTurnBytes = 4096;

OnlineServiceConfig BenchConfig() {
  OnlineServiceConfig config;
  config.valid = true;
  config.webServiceHost = "127.0.0.1:0";
  for (size_t i = 0; i < config.requestKey.size(); ++i) config.requestKey[i] = static_cast<uint8_t>(0x37 * i + 5);
  config.challengeAnswer = 0x6fc3fbfe;
  return config;
}

std::string Token(int64_t account) { return std::string(18, 'c') + FixtureGuidText(account).substr(24); }

// The wire form of an account's own request: "guid" first, its sign-in token last.
std::string Wire(int64_t account, std::vector<std::pair<std::string, std::string>> params) {
  params.insert(params.begin(), {"guid", FixtureGuidText(account)});
  params.push_back({"token", Token(account)});
  std::string text;
  for (const auto& [name, value] : params) {
    if (!text.empty()) text += '&';
    text += PercentEncode(name);
    text += '=';
    text += PercentEncode(value);
  }
  const OnlineServiceConfig config = BenchConfig();
  return "s=" + EncipherFrame(text, config.requestKey.data(), config.requestKey.size()) + "&t=FINAL";
}

std::string TurnBlob(int64_t number) {
  std::string blob(kTurnBytes, static_cast<char>('a' + number % 26));
  blob.replace(0, 4, "ALL ");
  for (int i = 0; i < 4; ++i) blob[12 + static_cast<size_t>(i)] = static_cast<char>((kTurnBytes >> (8 * i)) & 0xff);
  return blob;
}

// A plain-HTTP server on a free loopback port whose every POST goes to handle.
class Loopback {
 public:
  explicit Loopback(std::function<HttpReply(const HttpRequest&)> handle) : m_Handle(std::move(handle)) {
    m_Server.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
      const HttpReply reply = m_Handle(HttpRequest("POST", req.target, req.body, req.get_header_value("Content-Type")));
      res.status = reply.status;
      res.set_content(reply.body, reply.contentType);
    });
    // Small replies go at once, not held back for the peer's delayed acknowledgement.
    m_Server.set_tcp_nodelay(true);
    m_Port = m_Server.bind_to_any_port("127.0.0.1");
    m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    while (!m_Server.is_running()) std::this_thread::yield();
    m_Client = std::make_unique<httplib::Client>("127.0.0.1", m_Port);
    m_Client->set_keep_alive(true);
    m_Client->set_tcp_nodelay(true);
  }
  ~Loopback() {
    m_Client.reset();
    m_Server.stop();
    m_Thread.join();
  }
  std::string Post(const std::string& target, const std::string& body) {
    const auto reply = m_Client->Post(target, body, "application/x-www-form-urlencoded");
    return reply && reply->status == 200 ? reply->body : std::string();
  }

 private:
  std::function<HttpReply(const HttpRequest&)> m_Handle;
  httplib::Server m_Server;
  std::unique_ptr<httplib::Client> m_Client;
  std::thread m_Thread;
  int m_Port = 0;
};

// The service on a store: accounts 1 and 2 signed in, a running friendly game between them
// with ten games more of each in its lists.
struct Service {
  explicit Service(std::unique_ptr<WebStorage> store) : storage(std::move(store)) {
    core = std::make_unique<WebServiceCore>(BenchConfig(), *storage, false, [](const std::string&) {});
    WebFixtures fixtures;
    std::string error;
    ParseWebFixtures(R"({"accounts": [{"guid": 1, "name": "Ann"}, {"guid": 2, "name": "Bo"}]})", fixtures, error);
    storage->LoadFixtures(fixtures, error);
    for (int64_t a = 1; a <= 2; ++a) storage->AddToken(a, HashSecret(Token(a)), 0);
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    for (int i = 0; i < 11; ++i) {
      GameRow row;
      row.type = GameType::kFriendly;
      row.state = GameState::kRunning;
      row.players = {1, 2};
      row.confirmed = true;
      row.startedMs = now;
      storage->CreateGame(row);
      game = row.id;
    }
    server = std::make_unique<Loopback>([this](const HttpRequest& r) { return core->Handle(r); });
  }
  std::unique_ptr<WebStorage> storage;
  std::unique_ptr<WebServiceCore> core;
  std::unique_ptr<Loopback> server;
  int64_t game = 0;
  int64_t turns = 0;
};

std::string SendTarget(int64_t account, int64_t game, int64_t number) {
  return "/duzuz3/turnData.php?" + Wire(account, {{"game", std::to_string(game)}, {"type", "send"}, {"version", "20"},
                                                  {"winning", "-1"}, {"turnno", std::to_string(number)}});
}
const char kListTarget[] = "/duzuz3/getGames.php";
std::string ListBody() { return Wire(1, {{"type", "current"}, {"version", "20"}}); }

std::filesystem::path g_Scratch;

std::unique_ptr<WebStorage> Open(bool postgres, std::string& error) {
  if (!postgres) {
    if (g_Scratch.empty()) {
      char pattern[] = "/tmp/vunks-storebench-XXXXXX";
      if (!mkdtemp(pattern)) return nullptr;
      g_Scratch = pattern;
    }
    static int n = 0;
    return OpenSqliteStorage((g_Scratch / ("store" + std::to_string(++n) + ".db")).string(), error);
  }
  VunksTest::PostgresCluster* cluster = VunksTest::PostgresCluster::Shared(error);
  if (!cluster) return nullptr;
  auto storage = OpenPostgresStorage(cluster->Uri(), cluster->Password(), error);
  if (storage && !EmptyPostgresStorage(*storage, error)) return nullptr;
  return storage;
}

void BM_TurnSend(benchmark::State& state) {
  std::string error;
  auto store = Open(state.range(0) == 1, error);
  if (!store) return state.SkipWithError(error.c_str());
  Service service(std::move(store));
  for (auto _ : state) {
    const int64_t number = ++service.turns;
    const std::string reply = service.server->Post(SendTarget(number % 2 == 1 ? 1 : 2, service.game, number),
                                                   TurnBlob(number));
    if (reply.empty()) return state.SkipWithError("a turn was refused");
    benchmark::DoNotOptimize(reply.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(state.range(0) == 1 ? "PostgreSQL" : "SQLite");
}
BENCHMARK(BM_TurnSend)->Arg(0)->Arg(1)->UseRealTime();

void BM_GamesList(benchmark::State& state) {
  std::string error;
  auto store = Open(state.range(0) == 1, error);
  if (!store) return state.SkipWithError(error.c_str());
  Service service(std::move(store));
  const std::string body = ListBody();
  for (auto _ : state) {
    const std::string reply = service.server->Post(kListTarget, body);
    if (reply.empty()) return state.SkipWithError("the list was refused");
    benchmark::DoNotOptimize(reply.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(state.range(0) == 1 ? "PostgreSQL" : "SQLite");
}
BENCHMARK(BM_GamesList)->Arg(0)->Arg(1)->UseRealTime();

// The reference: the same requests answered with the service's own reply bytes, from memory.
void BM_HttplibFromMemory(benchmark::State& state) {
  const bool turn = state.range(0) == 0;
  std::string error;
  auto store = Open(false, error);
  if (!store) return state.SkipWithError(error.c_str());
  Service service(std::move(store));
  const std::string target = turn ? SendTarget(1, service.game, 1) : std::string(kListTarget);
  const std::string body = turn ? TurnBlob(1) : ListBody();
  const HttpReply recorded = service.core->Handle(HttpRequest("POST", target, body, "application/x-www-form-urlencoded"));
  Loopback memory([&recorded](const HttpRequest&) { return recorded; });
  for (auto _ : state) {
    const std::string reply = memory.Post(target, body);
    benchmark::DoNotOptimize(reply.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(turn ? "turn send's bytes" : "games list's bytes");
}
BENCHMARK(BM_HttplibFromMemory)->Arg(0)->Arg(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  if (!g_Scratch.empty()) std::filesystem::remove_all(g_Scratch, ignored);
  return 0;
}
