/*
 * Runs request tests against the client's own request code, with a hand-moved clock and a static
 * callback queue around it. WithRequests builds on WithClient, which sets up the services,
 * configuration and handlers, runs the body, then takes them down again. Inside the body a test
 * steps the work with Update or UntilCallback, which also drains the queue, and reads what went
 * out through Last or All, both of which use Decode. The configuration, Decode, Enciphered and
 * SavedAccountBytesIn share one Key, so both ends of an exchange agree.
 */
#include "RequestWorld.h"

#include <fstream>
#include <iterator>

#include "ServiceFixture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksiPhoneZIZ/Server/OnlineClock.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"
#include "VunksiPhoneZIZ/Server/WebEncoding.h"

namespace RequestTest {

namespace {

uint32_t& ClockNow() {
  static uint32_t now = 0;
  return now;
}
uint32_t TestClock() { return ClockNow(); }

void Take(FrontEndCallback* callback) { FrontEnd::Queue().push_back(callback); }
bool IsRunning() { return FrontEnd::Running(); }

// "a=b&c=d" split and percent-decoded; the closing "t" dropped.
std::vector<std::pair<std::string, std::string>> Split(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t at = 0;
  // "a=1&b" gives "a=1" from 0 to 3, then "b" from 4 to 5, and at becomes 6, which ends the loop.
  // A piece without "=" is a name with an empty value, empty pieces are skipped, and an empty text
  // gives no parameters.
  while (at <= text.size()) {
    size_t end = text.find('&', at);
    if (end == std::string::npos) end = text.size();
    const std::string piece = text.substr(at, end - at);
    if (!piece.empty()) {
      const size_t eq = piece.find('=');
      std::string name, value;
      EXPECT_TRUE(PercentDecode(piece.substr(0, eq), name));
      if (eq != std::string::npos) {
        EXPECT_TRUE(PercentDecode(piece.substr(eq + 1), value));
      }
      if (name != "t") out.emplace_back(name, value);
    }
    at = end + 1;
  }
  return out;
}

}  // namespace

const uint8_t* Key() {
  static const uint8_t key[kKeyBytes] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                         17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
  return key;
}

std::vector<ZelPtr<FrontEndCallback>>& FrontEnd::Queue() {
  static std::vector<ZelPtr<FrontEndCallback>> queue;
  return queue;
}
bool& FrontEnd::Running() {
  static bool running = true;
  return running;
}
void FrontEnd::Run() {
  // The queue is emptied before anything executes, so a callback that queues another neither
  // disturbs this loop nor runs the new one now; that one waits for the next Run.
  std::vector<ZelPtr<FrontEndCallback>> taken = std::move(Queue());
  Queue().clear();
  for (ZelPtr<FrontEndCallback>& callback : taken) callback->execute();
}

std::vector<std::string> SentRequest::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, value] : parameters) names.push_back(name);
  return names;
}
std::string SentRequest::Value(const std::string& name) const {
  // A parameter sent as "name=" yields an empty string, which Has still counts as present.
  for (const auto& [n, value] : parameters)
    if (n == name) return value;
  return "(absent)";
}
bool SentRequest::Has(const std::string& name) const { return Value(name) != "(absent)"; }

SentRequest Decode(const PreparedHTTPRequest& prepared) {
  SentRequest out;
  out.verb = prepared.verb;
  out.url = prepared.url;
  const std::string scheme = "https://";
  std::string rest = prepared.url.rfind(scheme, 0) == 0 ? prepared.url.substr(scheme.size()) : prepared.url;
  const size_t question = rest.find('?');
  std::string query;
  if (question != std::string::npos) {
    out.queryInUrl = true;
    query = rest.substr(question + 1);
    rest = rest.substr(0, question);
  }
  const size_t slash = rest.find('/');
  out.path = slash == std::string::npos ? std::string() : rest.substr(slash);
  std::string text = query;
  // Without a query the body holds the parameters. With one, the body is kept byte for byte, since
  // it may be binary and must not be split at "&".
  if (!out.queryInUrl) text = prepared.body;
  else if (prepared.hasBody) out.rawBody = prepared.body;
  auto parameters = Split(text);
  // Split has already dropped "t", so an enciphered request is down to its single "s" here. Its
  // payload is parameter text again and goes through Split a second time.
  if (parameters.size() == 1 && parameters[0].first == "s") {
    std::string payload;
    EXPECT_TRUE(DecipherFrame(parameters[0].second, Key(), kKeyBytes, payload)) << "the request's frame";
    out.enciphered = true;
    parameters = Split(payload);
  }
  out.parameters = std::move(parameters);
  return out;
}

std::string Enciphered(const std::string& payload) { return EncipherFrame(payload, Key(), kKeyBytes); }

void World::Update(int times) {
  for (int i = 0; i < times; ++i) {
    // The requests are updated before the clock moves, so a wait that begins in this update is
    // over by the next one.
    UpdateServerRequests();
    ClockNow() += 10001;
  }
}

void World::Tick() { ClockNow() += 10001; }

void World::UntilCallback() {
  // Stops at the first update that leaves a callback queued. After 60 without one the assertion
  // fails and returns from this function only, not from the calling test.
  for (int i = 0; i < 60 && FrontEnd::Queue().empty(); ++i) Update();
  ASSERT_FALSE(FrontEnd::Queue().empty()) << "no callback was queued";
  FrontEnd::Run();
}

SentRequest World::Last() const {
  const std::vector<PreparedHTTPRequest> attempts = connector.Attempts();
  if (attempts.empty()) {
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and the caller goes on with an empty request.
    ADD_FAILURE() << "nothing was sent";
    return {};
  }
  return Decode(attempts.back());
}

std::vector<SentRequest> World::All() const {
  std::vector<SentRequest> out;
  for (const PreparedHTTPRequest& prepared : connector.Attempts()) out.push_back(Decode(prepared));
  return out;
}

std::string World::SavedAccountBytes() const { return SavedAccountBytesIn(saveFolder); }

std::string SavedAccountBytesIn(const std::string& saveFolder) {
  std::ifstream in(saveFolder + "/guid2", std::ios::binary);
  if (!in) return {};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // RC4 is its own inverse, so the same call with the same key deciphers the bytes in place.
  RC4(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), Key(), kKeyBytes);
  return bytes;
}

void WithClient(const ClientOptions& options, const std::function<void(const std::string& saveFolder)>& body,
                std::initializer_list<void (*)()> more) {
  WithClient([&] { return options; }, body, more);
}

void WithClient(const std::function<ClientOptions()>& setUp,
                const std::function<void(const std::string& saveFolder)>& body,
                std::initializer_list<void (*)()> more) {
  WithGameServices(
      [&] {
        const ClientOptions options = setUp();
        // A fatal assertion inside setUp returns only from setUp, so it is checked here before the
        // options are used.
        if (::testing::Test::HasFatalFailure()) return;
        ZelPtr<CallbackPool> callbacks = CreateService<CallbackPool>(CLSID_CallbackPool);
        ASSERT_TRUE(callbacks);
        ASSERT_EQ(SendBirth(callbacks.Get()), 0);
        VunksTest::TempFolder folder("vunks-requests");
        ASSERT_TRUE(folder.IsMade());
        SaveManager::SetSaveRoot(folder.Path().c_str());
        ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
        ClockNow() = 1000;
        if (options.testClock) SetOnlineClockSource(&TestClock);
        OnlineServiceConfig config;
        config.valid = true;
        config.webServiceHost = options.host;
        config.trustedAuthorities = options.authorities;
        std::copy(Key(), Key() + kKeyBytes, config.requestKey.begin());
        SetOnlineServiceConfig(config);
        FrontEndCallback::SetQueueHandler(&Take);
        OnlineFrontEnd::SetRunningQuery(&IsRunning);
        {
          ScriptedReachability reachability;
          reachability.Report(true);
          ResetRequestChannel();
          InitAccountRequests();
          body(SaveManager::GetInstance()->GetSavePath());
          CancelAllRequests();
          // Slots and the static queue can still hold callbacks after the cancelling. They are
          // released here, while the pool pointer above is still held and the handlers are still
          // in place.
          for (int32_t i = 0; i < OnlineRequestHandler::kSlotCount; ++i)
            g_pOnlineRequestHandler->SetCallback(i, nullptr);
          FrontEnd::Queue().clear();
          ResetRequestChannel();
        }
        FrontEndCallback::SetQueueHandler(nullptr);
        OnlineFrontEnd::SetRunningQuery(nullptr);
        ResetOnlineServiceConfig();
        SetOnlineClockSource(nullptr);
        SaveManager::SetSaveRoot(nullptr);
      },
      more);
}

void WithRequests(const std::function<void(World&)>& body, std::initializer_list<void (*)()> more) {
  WithClient(
      ClientOptions(),
      [&](const std::string& saveFolder) {
        ScriptedHTTPConnector connector;
        // World keeps a reference to the connector, so a test must not hold on to it after the
        // body returns.
        World world{connector, saveFolder};
        body(world);
        // The requests go before the connector that answers them.
        CancelAllRequests();
      },
      more);
}

// The callback is bound to this Counter, which therefore has to stay alive until the callback has
// run or been dropped.
ZelPtr<FrontEndCallback> Counter::Callback() { return GenericCallback::ZeroParam<Counter>::Make(&Counter::Done, this); }

}  // namespace RequestTest
