// A client of the account load test: the game's own account and cloud-file requests over the
// real libcurl connection, for a number of accounts one after the other. Each account registers
// (StartNewUser), signs in again with its password (StartLogIn), stores a cloud save of its own
// bytes (SendCloudSave) and fetches it back (RequestCloudSaveGame), which must give the same
// bytes. Prints "account <i> guid <GUID>" for each account that came through every step (or what
// went wrong), and a last line "done: N of M accounts"; the exit code is 0 when every account
// came through.
//
//   AccountLoadClient --config FILE [--config2 FILE] --accounts N --tag NAME --bytes N
//
// With --config2 (a second web service on the same database) the requests alternate between the
// two services: each request goes to the other one than the last.
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/CloudFileRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksiPhoneZIZ/Server/NetworkThread.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"

namespace {

constexpr int32_t kCapacity = 131072;

// The two services' configurations when the requests alternate between them.
std::vector<OnlineServiceConfig> g_Services;
size_t g_NextService = 0;

// The logic thread's loop: the channel and the pool pumped until done() holds; the replies come
// in on the network thread.
template <class Done>
void PumpUntil(Done done) {
  // The request started since the last call is sent from within the pump: to the next service.
  if (!g_Services.empty()) SetOnlineServiceConfig(g_Services[g_NextService++ % g_Services.size()]);
  while (!done()) {
    UpdateServerRequests();
    sched_yield();
  }
}

// The sign-in slot's request to its end; the account's result code.
int32_t SignIn(bool newUser, const std::string& email, const std::string& name, const std::string& password) {
  ServerAccountRecord record;
  std::memset(&record, 0, sizeof record);
  std::snprintf(record.Email, sizeof record.Email, "%s", email.c_str());
  std::snprintf(record.UserName, sizeof record.UserName, "%s", name.c_str());
  std::snprintf(record.Password, sizeof record.Password, "%s", password.c_str());
  const bool started = newUser ? StartNewUser(record, ZelPtr<FrontEndCallback>())
                               : StartLogIn(record, ZelPtr<FrontEndCallback>());
  if (!started) return kNoAccountResult;
  const int32_t slot = GetSignInSlot();
  PumpUntil([slot] { return g_pOnlineRequestHandler->GetState(slot) == OnlineRequestHandler::kStateIdle; });
  if (g_pOnlineRequestHandler->GetResult(slot) != OnlineRequestHandler::kResultSucceeded) return kNoAccountResult;
  return GetChannelAccount().Valid ? GetChannelAccount().ResultCode : kNoAccountResult;
}

// The channel's cloud-file request to its end; true when it succeeded with a file.
bool CloudRequestSucceeded() {
  PumpUntil([] { return GetChannelState() == kChannelDone; });
  const CloudFileReply* reply = nullptr;
  return GetChannelStatusWords().cloudFileResult == kChannelSucceeded && GetCloudFileReply(&reply) && reply &&
         reply->resultCode == 0;
}

// The save of account i: bytes of its own (the tag and index at the start, then a pattern).
std::vector<uint8_t> SaveBytes(const std::string& tag, int account, size_t size) {
  std::vector<uint8_t> bytes(size);
  const std::string head = tag + "-" + std::to_string(account) + ":";
  for (size_t i = 0; i < size; ++i)
    bytes[i] = i < head.size() ? static_cast<uint8_t>(head[i]) : static_cast<uint8_t>((i * 131 + account * 7) >> 3);
  return bytes;
}

int Usage() {
  std::fprintf(stderr, "usage: AccountLoadClient --config FILE [--config2 FILE] --accounts N --tag NAME --bytes N\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string config, config2, tag;
  int accounts = 0;
  long bytes = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    if (option == "--config")
      config = argv[i + 1];
    else if (option == "--config2")
      config2 = argv[i + 1];
    else if (option == "--accounts")
      accounts = std::atoi(argv[i + 1]);
    else if (option == "--tag")
      tag = argv[i + 1];
    else if (option == "--bytes")
      bytes = std::atol(argv[i + 1]);
    else
      return Usage();
  }
  if (config.empty() || tag.empty() || accounts < 1 || bytes < 1 || bytes > kCapacity || argc % 2 == 0) return Usage();
  SetOnlineServiceConfigPath(config);
  if (!GetOnlineServiceConfig().valid) {
    std::fprintf(stderr, "AccountLoadClient: no usable configuration in %s\n", config.c_str());
    return 1;
  }
  if (!config2.empty()) {
    g_Services.push_back(GetOnlineServiceConfig());
    SetOnlineServiceConfigPath(config2);
    if (!GetOnlineServiceConfig().valid) {
      std::fprintf(stderr, "AccountLoadClient: no usable configuration in %s\n", config2.c_str());
      return 1;
    }
    g_Services.push_back(GetOnlineServiceConfig());
  }
  // The account file goes to the save folder of the client's own $XDG_DATA_HOME.
  SaveManager::SetGameDataHooks(nullptr, nullptr);
  if (SaveManager::GetInstance()->Load() < 0) return 1;
  InitAccountRequests();
  // The game's own monitor; the requests wait for its first report.
  StartReachabilityMonitor();

  std::vector<uint8_t> fetched(kCapacity);
  int good = 0;
  for (int i = 0; i < accounts; ++i) {
    const std::string name = tag + "-" + std::to_string(i);
    const std::string email = name + "@example.invalid";
    const std::string password = "pw-" + name + "-load";
    const char* failed = nullptr;
    std::string guid;
    const std::vector<uint8_t> save = SaveBytes(tag, i, static_cast<size_t>(bytes));
    if (SignIn(true, email, name, password) != 0) {
      failed = "registration";
    } else {
      guid = GetChannelAccount().Guid;
      if (SignIn(false, email, std::string(), password) != 0 || guid != GetChannelAccount().Guid) {
        failed = "sign-in";
      } else {
        SendCloudSave(save.data(), static_cast<int32_t>(save.size()), ZelPtr<FrontEndCallback>());
        if (!CloudRequestSucceeded()) {
          failed = "upload";
        } else {
          std::fill(fetched.begin(), fetched.end(), 0);
          RequestCloudSaveGame(fetched.data(), kCapacity, ZelPtr<FrontEndCallback>());
          const CloudFileReply* reply = nullptr;
          if (!CloudRequestSucceeded() || !GetCloudSaveGameReply(&reply) || !reply ||
              reply->length != static_cast<int32_t>(save.size()) ||
              std::memcmp(fetched.data(), save.data(), save.size()) != 0)
            failed = "download";
        }
      }
    }
    if (failed) {
      std::printf("account %d: the %s failed (code %d)\n", i, failed, GetChannelAccount().ResultCode);
    } else {
      ++good;
      std::printf("account %d guid %s\n", i, guid.c_str());
    }
    std::fflush(stdout);
  }
  std::printf("done: %d of %d accounts\n", good, accounts);
  std::fflush(stdout);
  // Nothing left running at the exit: the requests closed, the monitor and the network thread
  // (with libcurl's connections) stopped.
  CancelAllRequests();
  StopReachabilityMonitor();
  StopNetworkThread();
  return good == accounts ? 0 : 1;
}
