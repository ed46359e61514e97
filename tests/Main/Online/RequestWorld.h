// The world of the account and cloud-file request tests: the engine with the callback pool, a
// front end of the test's own, the save area in a scratch folder, a configuration with a known
// request key, the reachability reported, and every attempt answered by the scripted
// connection. What a request sent is read back as the web service reads it: deciphered,
// parameter by parameter.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksiPhoneZIZ/Server/HTTPConnection.h"
#include "VunksiPhoneZIZ/Server/ScriptedHTTPConnection.h"
#include "XBase/ZelPtr.h"

namespace RequestTest {

// The request key of the test's configuration (bytes 1 to 32).
const uint8_t* Key();
constexpr size_t kKeyBytes = 32;

// What the front end holds: the callbacks queued, in order, and whether it runs.
struct FrontEnd {
  static std::vector<ZelPtr<FrontEndCallback>>& Queue();
  static bool& Running();
  // Runs what is queued, in order, as the front end's update does.
  static void Run();
};

// A request as the web service reads it.
struct SentRequest {
  std::string verb;
  std::string path;                 // the endpoint, "/duzuz3/..."
  bool queryInUrl = false;          // the URL holds a query
  bool enciphered = false;          // the parameters came as "s"
  std::vector<std::pair<std::string, std::string>> parameters;  // in order, without "t"
  std::string rawBody;              // method 5 only
  std::string url;

  std::vector<std::string> Names() const;
  // The first value of name ("(absent)" when there is none).
  std::string Value(const std::string& name) const;
  bool Has(const std::string& name) const;
};
SentRequest Decode(const PreparedHTTPRequest& prepared);

// A reply as the web service enciphers it.
std::string Enciphered(const std::string& payload);

// The whole world, made in a child process of the game services.
struct World {
  ScriptedHTTPConnector& connector;
  std::string saveFolder;

  // One update of the channel and the pool, the online clock then past any retry's wait.
  void Update(int times = 1);
  // The online clock past any retry's wait, without an update.
  static void Tick();
  // Updates until a callback is queued (bounded), then runs the front end's queue.
  void UntilCallback();
  // The attempts so far, decoded.
  SentRequest Last() const;
  std::vector<SentRequest> All() const;
  // "guid2" of the save folder, deciphered ("" when missing).
  std::string SavedAccountBytes() const;
};

// The client alone, for a web service of its own: the same engine, front end, save area and
// account slots, the configuration pointing at host with the given authorities, the clock and
// the connection the real ones. body gets the save folder.
struct ClientOptions {
  std::string host = "127.0.0.1:9";
  std::string authorities;
  bool testClock = true;
};
void WithClient(const ClientOptions& options, const std::function<void(const std::string& saveFolder)>& body,
                std::initializer_list<void (*)()> more = {});
// The same with the options made by setUp in the test's child process, before anything else
// there: a server started by setUp belongs to the child (a process forked while a server's
// reader thread runs could inherit a lock that thread held).
void WithClient(const std::function<ClientOptions()>& setUp,
                const std::function<void(const std::string& saveFolder)>& body,
                std::initializer_list<void (*)()> more = {});

// more: registrations queued before the engine starts (as WithGameServices takes them).
// "guid2" of a save folder, deciphered ("" when missing).
std::string SavedAccountBytesIn(const std::string& saveFolder);

void WithRequests(const std::function<void(World&)>& body, std::initializer_list<void (*)()> more = {});

// A callback that counts its runs.
struct Counter {
  int runs = 0;
  void Done() { ++runs; }
  ZelPtr<FrontEndCallback> Callback();
};

}  // namespace RequestTest
