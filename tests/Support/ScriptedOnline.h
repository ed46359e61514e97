// The online services of a test without a network: a configuration in force (a host no test
// reaches and a request key of the test's own), the online clock injected, the web service's
// reachability scripted, and every HTTPS attempt answered by the scripted connector. Also the
// parameters a request carried, deciphered as the web service reads them, and replies
// enciphered as it sends them, so that a test scripts a reply text per request and the real
// request builders and reply parsers run.
//
// Ending it abandons whatever is still in flight and resets the request channel, so nothing of
// it reaches the next test.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksiPhoneZIZ/Server/OnlineClock.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/OnlineServiceConfig.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"
#include "VunksiPhoneZIZ/Server/ScriptedHTTPConnection.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"

namespace ScriptedOnline {

// The tests' online clock: each read moves it 10,001 ms on, past any retry's wait, so that no
// request waits on the wall clock.
inline uint32_t& ClockNow() {
  static uint32_t now = 1000;
  return now;
}
inline uint32_t Clock() { return ClockNow() += 10001; }

inline const std::array<uint8_t, 32>& Key() {
  static const std::array<uint8_t, 32> key = [] {
    std::array<uint8_t, 32> k{};
    for (size_t i = 0; i < k.size(); ++i) k[i] = static_cast<uint8_t>(0x5a ^ (i * 7));
    return k;
  }();
  return key;
}

// One request as it reached the connection.
struct Request {
  std::string verb;
  std::string endpoint;  // the path's last part: "GetUser.php"
  bool form = false;     // the parameters came in a form body
  bool enciphered = false;
  std::map<std::string, std::string> params;  // without the closing "t"
  std::string body;                           // the raw body of a data POST
  std::string url;                            // as it was sent

  bool Has(const std::string& name) const { return params.count(name) != 0; }
  std::string Param(const std::string& name) const {
    const auto it = params.find(name);
    return it == params.end() ? std::string("(none)") : it->second;
  }
};

inline bool SplitParams(std::string_view text, std::map<std::string, std::string>& out) {
  size_t at = 0;
  while (at <= text.size()) {
    const size_t end = std::min(text.find('&', at), text.size());
    const std::string_view piece = text.substr(at, end - at);
    if (!piece.empty()) {
      const size_t eq = piece.find('=');
      if (eq == std::string_view::npos) return false;
      std::string name, value;
      if (!PercentDecode(piece.substr(0, eq), name) || !PercentDecode(piece.substr(eq + 1), value)) return false;
      out[name] = value;
    }
    at = end + 1;
  }
  return true;
}

// The request's parameters from the query or the form body, "s" deciphered under the tests'
// key, every name and value percent-decoded.
inline Request Decode(const PreparedHTTPRequest& prepared) {
  Request r;
  r.verb = prepared.verb;
  r.url = prepared.url;
  const size_t q = prepared.url.find('?');
  const std::string path = prepared.url.substr(0, q);
  r.endpoint = path.substr(path.rfind('/') + 1);
  std::string_view text;
  if (q != std::string::npos) {
    text = std::string_view(prepared.url).substr(q + 1);
    r.body = prepared.body;
  } else {
    r.form = prepared.hasBody;
    text = prepared.body;
  }
  SplitParams(text, r.params);
  r.params.erase("t");
  if (r.params.size() == 1 && r.Has("s")) {
    std::string plain;
    const std::string cipher = r.params["s"];
    r.params.clear();
    if (DecipherFrame(cipher, Key().data(), Key().size(), plain)) {
      r.enciphered = true;
      SplitParams(plain, r.params);
    }
  }
  return r;
}

// A reply payload enciphered as the web service sends it.
inline std::string Enciphered(std::string_view payload) {
  return EncipherFrame(payload, Key().data(), Key().size()) + "\n";
}

// A GUID of the service's form for the tests' accounts.
constexpr const char* kTestGuid = "0123abcd-4567-89ab-cdef-0123456789ab";

// Signed in as a sign-in leaves the game: the request channel's account valid with that record
// (the manager's copy too) and the login state 11.
inline void SignIn(ServerMan& server, ServerAccountRecord record) {
  record.Valid = 1;
  if (record.Guid[0] == 0) std::snprintf(record.Guid, sizeof record.Guid, "%s", kTestGuid);
  GetChannelAccount() = record;
  server.SetAccountRecord(record);
  server.SetLoginState(ServerMan::kLoginStateSignedIn);
}
inline void SignIn(ServerMan& server) { SignIn(server, ServerAccountRecord{}); }

// The reply of a cloud-file request as the web service sends it: the result code, the file's
// name, the second number, the save version, the device text and the length, then (for the
// gets) the bytes.
inline std::string CloudFileReplyText(int32_t code, uint32_t number = 0, uint32_t version = 0,
                                      const std::string& device = "", const std::string& data = "") {
  if (code < 0) return std::to_string(code) + "^";
  return std::to_string(code) + "^savegame^" + std::to_string(number) + "^" + std::to_string(version) + "^" + device +
         "^" + std::to_string(data.size()) + "^" + data;
}

// The configuration, the clock, the reachability (reported reachable unless told otherwise) and
// the connector: each attempt is answered by the reply queued for it, else withheld until the
// test answers; with deliverAtOnce the answer comes as the attempt starts.
class World {
 public:
  explicit World(bool deliverAtOnce = false, bool reachable = true) : connector(deliverAtOnce) {
    OnlineServiceConfig config;
    config.valid = true;
    config.webServiceHost = "127.0.0.1:9";
    config.requestKey = Key();
    SetOnlineServiceConfig(config);
    SetOnlineClockSource(&Clock);
    connector.SetDefault(ScriptedReply::Withheld());
    reachability.Report(reachable);
  }
  ~World() {
    CancelAllRequests();
    if (g_pOnlineRequestHandler)
      for (int32_t i = 0; i < OnlineRequestHandler::kSlotCount; ++i) g_pOnlineRequestHandler->SetCallback(i, nullptr);
    ResetRequestChannel();
    SetOnlineClockSource(nullptr);
    ResetOnlineServiceConfig();
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Every request started, deciphered, in order.
  std::vector<Request> Sent() const {
    std::vector<Request> out;
    for (const PreparedHTTPRequest& p : connector.Attempts()) out.push_back(Decode(p));
    return out;
  }
  // The last one (an empty one when none was sent).
  Request Last() const {
    const std::vector<PreparedHTTPRequest> attempts = connector.Attempts();
    return attempts.empty() ? Request{} : Decode(attempts.back());
  }

  // Makes the manager busy the way the game does: a pooled look-up in flight, its reply
  // withheld. It stays in flight until EndHeldRequests (or the world's end).
  static int32_t StartHeldRequest(ServerMan& server) { return server.FindUserGuidAny("someone", {}); }
  static void EndHeldRequests(ServerMan& server) { server.CancelAllRequests(); }

  ScriptedReachability reachability;
  ScriptedHTTPConnector connector;
};

}  // namespace ScriptedOnline
