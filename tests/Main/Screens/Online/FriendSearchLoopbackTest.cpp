// The friend search panel's typed search against vunks-webservice on 127.0.0.1: a text holding
// the form's own separators reaches the service's user look-up as one value, as the service's
// list of decoded requests shows it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>

#include "Support/LoopbackWebService.h"
#include "Support/MadeServerMan.h"
#include "Support/OnlineScreensFixture.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchMakingScreen.h"
#include "VunksVUD/Screens/Online/Q7_FriendSearchMan.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Server/OnlineClock.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"

namespace OnlineScreensTest {
namespace {

using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// Frames the service's answer is waited for: far more than loopback needs.
constexpr int kServiceFrames = 200000;

// The body of a plain HTTP GET of path on the loopback port ("" when it could not be read).
std::string HttpGet(int port, const std::string& path) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // Every failure gives an empty result, which the caller's first search for an expected pair then
  // reports.
  if (fd < 0) return "";
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(static_cast<uint16_t>(port));
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string reply;
  if (connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0) {
    // With HTTP/1.0 and Connection: close the server ends the connection after the body, so
    // reading until read returns 0 gets the whole reply without looking at a length.
    const std::string ask = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (write(fd, ask.data(), ask.size()) == static_cast<ssize_t>(ask.size())) {
      char buffer[4096];
      for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) reply.append(buffer, static_cast<size_t>(n));
    }
  }
  close(fd);
  // The first blank line ends the headers, and the body starts four characters after the place
  // found.
  const size_t body = reply.find("\r\n\r\n");
  return body == std::string::npos ? "" : reply.substr(body + 4);
}

struct Loopback : OnlineWorld {
  explicit Loopback(World& world) : OnlineWorld(world) {
    // Set before the clock source: the lambda captures nothing and reaches the fixture through
    // this pointer. For the same reason only one Loopback may be open at a time.
    s_Open = this;
    SetOnlineClockSource([] { return s_Open->ui.Now(); });
    reachability.Report(true);
    ui.SetFrameService(server.Get());
  }
  ~Loopback() {
    // The screens go first, while the server and the clock they may use still exist. The server is
    // then taken off the frames before its requests are cancelled, and s_Open is cleared only
    // after the clock source that reads it is gone.
    w.frontEnd->DestroyCurrentScreen();
    w.frontEnd->ClearScreenStack();
    ui.SetFrameService(nullptr);
    if (server) server->CancelAllRequests();
    ResetOnlineServiceConfig();
    SetOnlineClockSource(nullptr);
    s_Open = nullptr;
  }
  bool StartService() {
    VunksTest::LoopbackWebService::Options options;
    // Both ends must hold the same key: the service gets it as hex text here, the game's
    // configuration as bytes below.
    options.requestKey = VunksTest::LoopbackWebService::Hex(ScriptedOnline::Key().data(), ScriptedOnline::Key().size());
    options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
    // Opens the control port, from which the test reads the list of decoded requests.
    options.control = true;
    if (!service.Start(options)) return false;
    // Built after Start has succeeded, since the address and the authority file belong to the
    // running service.
    OnlineServiceConfig config;
    config.valid = true;
    config.webServiceHost = service.Address();
    config.trustedAuthorities = service.AuthorityFile();
    config.requestKey = ScriptedOnline::Key();
    SetOnlineServiceConfig(config);
    return true;
  }
  // The answer comes from outside this thread, so each frame also yields. The last call of done
  // counts a condition that was met on the final frame.
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < kServiceFrames; ++i) {
      if (done()) return true;
      ui.Frame();
      std::this_thread::yield();
    }
    return done();
  }

  static inline Loopback* s_Open = nullptr;
  VunksTest::LoopbackWebService service{"vunks-friend-search-service"};
  ScriptedReachability reachability;
  ZelPtr<ServerMan> server{VunksTest::NewServerMan()};
  TurnBasedMatchHelper helper;
};

TEST(FriendSearchPanel, ATypedTextWithTheFormsSeparatorsReachesTheServiceAsOneValue) {
  WithFrontEnd([](World& w) {
    Loopback l(w);
    ASSERT_TRUE(l.StartService());
    ScriptedOnline::SignIn(*l.server);
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncMatchMakingScreen, Q7_AsyncMatchMakingScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_FriendSearchMan, Q7_FriendSearchMan::StaticClass());
    Q7_AsyncMatchMakingScreen::ScreenStackPush();
    l.ui.Frames(3);
    auto* screen = dynamic_cast<Q7_AsyncMatchMakingScreen*>(l.Current());
    ASSERT_NE(screen, nullptr);
    const int32_t index = Q7_FriendSearchMan::AddToScreen(*screen);
    ASSERT_NE(index, kScreenIndex_None);
    screen->ShowPanel(index);
    l.ui.Frames(20);
    auto* panel = dynamic_cast<Q7_FriendSearchMan*>(screen->GetPanel(index));
    ASSERT_NE(panel, nullptr);
    Q7_TextEntry* entry = panel->GetTextEntry();
    ASSERT_NE(entry, nullptr);
    entry->BeginEditing();
    l.ui.Frames(20);
    // Put into the form unescaped, this text would end the value at a and add a second field op
    // with the value x.
    OSXKeyboard::GetInstance()->SetText("a&op=x", false);
    l.ui.Frames(3);
    entry->EndEditing();
    l.ui.Frames(20);
    ASSERT_STREQ(panel->GetEnteredText().c_str(), "a&op=x");
    panel->OnAccept();
    // -1 means that no search is under way. Without this check the wait below could end at once,
    // with nothing sent.
    ASSERT_NE(panel->GetSearchRequest(), -1);
    // The service answers; the panel tells the player (nobody of that name is known).
    ASSERT_TRUE(l.Until([&] { return panel->GetSearchRequest() == -1; }));

    const std::string requests = HttpGet(l.service.ControlPort(), "/requests");
    // The raw strings are name and value pairs as the service lists them. The first two show the
    // real op and the typed text in one piece, the third that no op was read out of the text.
    EXPECT_NE(requests.find(R"(["op","get_guid"])"), std::string::npos) << requests;
    EXPECT_NE(requests.find(R"(["CredentialsValue","a&op=x"])"), std::string::npos) << requests;
    EXPECT_EQ(requests.find(R"(["op","x"])"), std::string::npos) << requests;
  });
}

}  // namespace
}  // namespace OnlineScreensTest
