// A client of the load test: the game's pool of web-request slots over the real connection,
// keeping all 32 slots busy with the web service's echo endpoint for a number of rounds. Each
// request carries a nonce of its own; a slot succeeds only when the deciphered reply echoes
// exactly that nonce. Prints one line per round and a last line "done: N of M echoed"; the exit
// code is 0 when every request of every round succeeded.
//
//   OnlineLoadClient --config FILE --rounds N --tag NAME
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"
#include "VunksiPhoneZIZ/Server/NetworkThread.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"

namespace {

constexpr const char* kEchoed = "echoed";

// The slot's text is its nonce until the reply is parsed.
bool SendNonce(DDHTTPRequest* request, uint32_t*, int32_t slot) {
  const std::string url = GetOnlineServiceConfig().BaseURL("/duzuz3/echo.php");
  request->SetURL(url.c_str(), 0);
  request->SetCrypt(true, true);
  request->AddProperty("slot", slot);
  request->AddProperty("nonce", g_pOnlineRequestHandler->GetText(slot));
  return request->Send();
}

// The echo answers the parameters as they travelled, "name=value" joined by "&": the reply must
// hold this slot's nonce as its "nonce" parameter.
bool CheckEcho(const uint8_t* bytes, int32_t length, int32_t slot) {
  if (!bytes || length < 1) return false;
  const std::string_view reply(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
  const std::string expected = std::string("nonce=") + g_pOnlineRequestHandler->GetText(slot);
  bool found = false;
  for (size_t start = 0; start <= reply.size();) {
    size_t end = reply.find('&', start);
    if (end == std::string_view::npos) end = reply.size();
    if (reply.substr(start, end - start) == expected) found = true;
    start = end + 1;
  }
  if (found) g_pOnlineRequestHandler->SetText(slot, kEchoed, static_cast<int32_t>(std::strlen(kEchoed)));
  return found;
}

int Usage() {
  std::fprintf(stderr, "usage: OnlineLoadClient --config FILE --rounds N --tag NAME\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string config, tag;
  int rounds = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    if (option == "--config")
      config = argv[i + 1];
    else if (option == "--rounds")
      rounds = std::atoi(argv[i + 1]);
    else if (option == "--tag")
      tag = argv[i + 1];
    else
      return Usage();
  }
  if (config.empty() || tag.empty() || rounds < 1 || argc % 2 == 0) return Usage();
  SetOnlineServiceConfigPath(config);
  if (!GetOnlineServiceConfig().valid) {
    std::fprintf(stderr, "OnlineLoadClient: no usable configuration in %s\n", config.c_str());
    return 1;
  }

  OnlineRequestHandler& pool = *g_pOnlineRequestHandler;
  int32_t slots[OnlineRequestHandler::kSlotCount];
  for (int32_t& slot : slots) {
    // Persistent slots without callbacks: the client reads each result itself.
    slot = pool.Create(0, &SendNonce, &CheckEcho, false, nullptr, 0.0f, nullptr, 0);
    if (slot < 0) return 1;
  }
  // The game's own monitor; the slots wait for its first report.
  StartReachabilityMonitor();

  std::random_device entropy;
  std::mt19937_64 draw((static_cast<uint64_t>(entropy()) << 32) ^ entropy());
  int echoed = 0;
  for (int round = 0; round < rounds; ++round) {
    for (int32_t slot : slots) {
      char nonce[96];
      const int n = std::snprintf(nonce, sizeof nonce, "%s-%d-%d-%016llx", tag.c_str(), round, slot,
                                  static_cast<unsigned long long>(draw()));
      pool.SetText(slot, nonce, n);
      pool.Start(slot);
    }
    // The logic thread's loop: update the pool until every slot has its result; the replies
    // come in on the network thread.
    do {
      pool.Update();
      sched_yield();
    } while (pool.IsBusy());
    pool.Update();  // the finished slots to state 0
    int ok = 0;
    for (int32_t slot : slots) {
      const bool good = pool.GetResult(slot) == OnlineRequestHandler::kResultSucceeded &&
                        std::strcmp(pool.GetText(slot), kEchoed) == 0;
      if (good) ++ok;
      else
        std::printf("round %d slot %d: result %d\n", round, slot, pool.GetResult(slot));
    }
    echoed += ok;
    std::printf("round %d: %d of %d echoed\n", round, ok, OnlineRequestHandler::kSlotCount);
    std::fflush(stdout);
  }
  const int total = rounds * OnlineRequestHandler::kSlotCount;
  std::printf("done: %d of %d echoed\n", echoed, total);
  std::fflush(stdout);
  // Nothing left running at the exit: the requests closed, the monitor and the network thread
  // (with libcurl's connections) stopped.
  pool.CancelAll();
  StopReachabilityMonitor();
  StopNetworkThread();
  return echoed == total ? 0 : 1;
}
