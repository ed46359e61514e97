// The social network's login and requests through a scripted page loader, a clock of the
// test's own and the view's stored values: the flows of the state machine, where the token
// goes, what ends a dialog, and this platform's own loader, with which nothing is reached.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Support/EngineTest.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "XApp/Message.h"
#include "VunksVUD/Online/ExternalAccountsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksiPhoneZIZ/Classes/MainThreadQueue.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/ResetMessage.h"
#include "VunksiPhoneZIZ/Classes/SocialNetworkViewManager.h"
#include "VunksiPhoneZIZ/Classes/VunksiPhoneZIZAppDelegate.h"
#include "Support/MadeServerMan.h"

namespace {

using Manager = SocialNetworkViewManager;
using json = nlohmann::json;

// The redirect hands out the first token and the token check's reply the second, so a test can
// tell which one was stored or sent. Both hold the same capitalised word, so one search for it
// finds either of them in an address or a log.
constexpr const char* kToken = "TOKEN-0f3c9a-SECRET";
constexpr const char* kLongToken = "LONGTOKEN-77aa-SECRET";
// Time stands still at this value, so expiries can be compared exactly: kNow - 1 has expired, kNow
// + 3600 has an hour left.
constexpr int64_t kNow = 1700000000;
const std::string kRedirect = "https://www.social.test/connect/login_success.html";

int64_t TestClock() { return kNow; }

// Nothing is loaded here. Requests are only recorded, and a page arrives when the test calls
// PageLoaded, so the state machine moves one chosen step at a time and each state between can be
// checked.
struct ScriptedLoader : SocialPageLoader {
  bool reachable = true;
  bool sessionCookie = false;
  std::vector<SocialRequest> loads;
  int empties = 0;
  int cookieDeletes = 0;
  // The expectation sits inside the call, so every test that logs in also checks that the
  // configured reachability domain is the one asked about.
  bool IsReachable(const std::string& domain) override {
    EXPECT_EQ(domain, "social.test");
    return reachable;
  }
  void Load(const SocialRequest& request) override { loads.push_back(request); }
  void LoadEmpty() override { ++empties; }
  bool IsLoading() override { return false; }
  void DeleteCookies(const std::string& part) override {
    EXPECT_EQ(part, "facebook");
    ++cookieDeletes;
  }
  // The cookie's name is ignored. Answering true makes a login end with its session marked as not
  // persistent.
  bool HasSessionOnlyCookie(const std::string&) override { return sessionCookie; }
};

// What the callbacks saw: their runs and the senders they were posted with.
struct Receiver {
  // Filled when a callback is run directly. A callback that is posted instead shows up in
  // g_Posted, so the two lists tell an immediate result from a queued one.
  std::vector<std::string> runs;
  void Success() { runs.push_back("success"); }
  void Failure() { runs.push_back("failure"); }
};
std::vector<std::string> g_Posted;
// Records the sender and does not run the callback, so a posted callback leaves Receiver::runs
// unchanged. Nothing here clears the list: each body runs in its own process and finds it empty.
void RecordPost(FrontEndCallback* callback) { g_Posted.push_back(callback->GetSenderName().c_str()); }

// Each host differs from the others, so the address of a recorded request shows which setting it
// was built from.
SocialNetworkConfig TestConfig() {
  SocialNetworkConfig c;
  c.webHost = "www.social.test";
  c.graphHost = "graph.social.test";
  c.reachabilityDomain = "social.test";
  c.redirectHost = "apps.social.test";
  c.gameServerHost = "game.vunks.test";
  c.appId = "1234";
  return c;
}

// The raw pointers refer to locals of WithView and hold only while the test's body runs.
struct World {
  Manager* view;
  ScriptedLoader* loader;
  Receiver* receiver;
  ZelPtr<FrontEndCallback> success, failure;
  void Login() { SocialNetworkLogin(success, failure); }
  void Tick() { SocialNetworkTick(); }
  // Delivers a page and then runs one frame, so a state read after this call is the one after that
  // frame. Tests that want to see the page's own effect call PageLoaded directly.
  void Page(const std::string& url, const std::string& data = "") {
    view->PageLoaded(url, data);
    Tick();
  }
  SocialLoginValues& Stored() { return view->GetStoredValues(); }
  // The token has accessors of its own beside the named values, so both are asked: either one left
  // behind counts as something stored.
  bool NothingStored() { return !Stored().HasToken() && Stored().All().empty(); }
};

// The view, its scripted loader and a pool for the callbacks, in a process of its own.
void WithView(const std::function<void(World&)>& body) {
  VunksTest::InFreshProcess([&] {
    MainThreadQueue::Get().SetMainThread(std::this_thread::get_id());
    OSXInput::SetWindowCalls({});
    ZelPtr<CallbackPool> pool(static_cast<CallbackPool*>(CallbackPool::StaticClass()->CreateInstance()));
    // The pool has to take its birth message before the callbacks are made further down.
    TaskBirthMessage birth(1);
    ASSERT_EQ(pool->HandleMessage(&birth), 0);
    FrontEndCallback::SetQueueHandler(&RecordPost);
    SetSocialNetworkConfig(TestConfig());
    auto owned = std::make_unique<ScriptedLoader>();
    // The pointer is taken before ownership moves into the manager. It stays valid as long as the
    // view lives, which is the whole of the body.
    ScriptedLoader* loader = owned.get();
    {
      Manager view(std::move(owned), &TestClock);
      Receiver receiver;
      World w{&view, loader, &receiver,
              GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Success, &receiver),
              GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Failure, &receiver)};
      body(w);
      // The callbacks are let go while the receiver they point to and the pool still exist. The
      // drain then runs whatever is still queued before the view is destroyed at the end of this
      // block, as queued work may use the view.
      w.success.Reset();
      w.failure.Reset();
      MainThreadQueue::Get().Drain();
    }
    FrontEndCallback::SetQueueHandler(nullptr);
  });
}

// The defaults describe a session that a login accepts as it stands: kept by the player and an
// hour from its expiry. Changing either argument alone is enough to make a login discard it.
void StoreValidSession(SocialLoginValues& s, bool persistent = true, int64_t expiry = kNow + 3600) {
  s.SetToken(kToken);
  s.Set("FacebookAccessTokenExpiration", expiry);
  s.Set("FacebookEmail", "ann@example.org");
  s.Set("FacebookName", "Ann");
  s.Set("FacebookID", "42");
  s.Set("FacebookPermissions", json::array({"email"}));
  s.Set("FacebookPersistantSession", persistent);
}

// The whole success path up to the profile's reply; tweak changes one reply before it is
// given (by its step: "redirect", "check", "permissions", "profile").
void RunLogin(World& w, const std::function<void(const std::string&, std::string&)>& tweak = nullptr,
              bool start = true) {
  // The redirect carries its answer in the address after the # and has no body, so there the tweak
  // is handed the address; at the other steps it is handed the reply's text.
  auto give = [&](const char* step, std::string url, std::string data) {
    std::string reply = data;
    if (tweak) tweak(step, step == std::string("redirect") ? url : reply);
    w.Page(url, reply);
  };
  // With start false the login has already been begun by something else, such as an operation that
  // lacks a permission, and is only carried on from its first page.
  if (start) w.Login();
  ASSERT_EQ(w.view->GetState(), Manager::kLoginRequested);
  w.Page("https://www.social.test/dialog/oauth?client_id=1234", "<html>login</html>");
  ASSERT_EQ(w.view->GetState(), Manager::kDialogShown);
  give("redirect", kRedirect + "#access_token=" + kToken + "&expires_in=5183999", "");
  if (w.view->GetState() == Manager::kRedirectReceived) w.Tick();  // the redirect's checks, a frame later
  // A tweaked reply may end the login at any step, so each step goes on only from the state it
  // expects and otherwise returns quietly. The caller must check the final state itself.
  if (w.view->GetState() != Manager::kTokenCheckRequested) return;
  // This reply replaces both things the redirect gave: the token becomes the long one, and the
  // lifetime becomes 5000 seconds instead of 5183999.
  give("check", "https://game.vunks.test/duzuz3/facebookTokenCheck.php",
       R"({"data":{"app_id":"1234","user_id":"42"},"access_token":")" + std::string(kLongToken) +
           R"(","expires":5000})");
  if (w.view->GetState() != Manager::kPermissionsRequested) return;
  give("permissions", "https://graph.social.test/me/permissions", R"({"data":[{"email":1,"public_profile":1}]})");
  if (w.view->GetState() != Manager::kProfileRequested) return;
  give("profile", "https://graph.social.test/me?fields=id%2Cname%2Cemail",
       R"({"id":"42","name":"Ann Example","email":"ann@example.org"})");
}

}  // namespace

TEST(SocialLoginTest, AStoredPersistentSessionCompletesAtTheNextFrameWithoutAPage) {
  WithView([](World& w) {
    StoreValidSession(w.Stored());
    w.Login();
    // The login is decided inside the call, but its callback is posted only by the next tick,
    // which also returns the state to idle.
    EXPECT_EQ(w.view->GetState(), Manager::kLoginCompleted);
    w.Tick();
    EXPECT_EQ(w.view->GetState(), Manager::kIdle);
    EXPECT_TRUE(w.loader->loads.empty()) << "no page";
    EXPECT_EQ(g_Posted, std::vector<std::string>{"facebookLoginCompleted"});
    EXPECT_EQ(w.Stored().Get("FacebookEmail"), "ann@example.org");
    EXPECT_EQ(w.Stored().Get("FacebookName"), "Ann");
    EXPECT_EQ(w.Stored().Get("FacebookID"), "42");
  });
}

TEST(SocialLoginTest, AnExpiredOrPassingSessionIsClearedAndTheDialogLoads) {
  for (const bool persistent : {true, false}) {
    WithView([persistent](World& w) {
      // Each run breaks one condition only: the persistent session expired a second ago, and the
      // one with an hour left is not persistent. Either is enough to lose the stored values and
      // bring up the dialog.
      StoreValidSession(w.Stored(), persistent, persistent ? kNow - 1 : kNow + 3600);
      w.Login();
      EXPECT_EQ(w.view->GetState(), Manager::kLoginRequested);
      EXPECT_TRUE(w.NothingStored());
      EXPECT_GE(w.loader->cookieDeletes, 1);
      ASSERT_EQ(w.loader->loads.size(), 1u);
      // The redirect target is itself a parameter, so its colon and slashes are escaped; the plain
      // scope is email.
      EXPECT_EQ(w.loader->loads[0].url,
                "https://www.social.test/dialog/oauth?client_id=1234&response_type=token&redirect_uri="
                "https%3A%2F%2Fwww.social.test%2Fconnect%2Flogin_success.html&scope=email");
    });
  }
  // The network unreachable: the failure runs at once, the state stays idle.
  WithView([](World& w) {
    w.loader->reachable = false;
    w.Login();
    // The failure is in runs, not in g_Posted: with no network the callback is called within Login
    // itself, before any tick.
    EXPECT_EQ(w.receiver->runs, std::vector<std::string>{"failure"});
    EXPECT_EQ(w.view->GetState(), Manager::kIdle);
    EXPECT_TRUE(w.loader->loads.empty());
  });
}

TEST(SocialLoginTest, TheSuccessPathStoresTheAccountAndKeepsTheTokenOutOfAddressesAndLogs) {
  // The two runs differ only in the cookie, and with it only the stored persistence flag may
  // differ.
  for (const bool sessionCookie : {false, true}) {
    WithView([sessionCookie](World& w) {
      w.loader->sessionCookie = sessionCookie;
      VunksTest::LogCapture log;
      // Standard output is captured as well as the log, so that a token printed past the log is
      // noticed too.
      testing::internal::CaptureStdout();
      RunLogin(w);
      EXPECT_EQ(w.view->GetState(), Manager::kLoginCompleted);
      w.Tick();
      const std::string out = testing::internal::GetCapturedStdout();
      EXPECT_EQ(w.view->GetState(), Manager::kIdle);
      EXPECT_EQ(g_Posted, std::vector<std::string>{"facebookLoginCompleted"});
      SocialLoginValues& s = w.Stored();
      EXPECT_EQ(s.GetToken(), kLongToken);
      // The expiry counts from the check's reply, 1700000000 + 5000, not from the lifetime in the
      // redirect.
      EXPECT_EQ(s.Get("FacebookAccessTokenExpiration"), kNow + 5000);
      // The reply is an object with a 1 beside each granted permission; what is stored is the list
      // of its names.
      EXPECT_EQ(s.Get("FacebookPermissions"), json::array({"email", "public_profile"}));
      EXPECT_EQ(s.Get("FacebookEmail"), "ann@example.org");
      EXPECT_EQ(s.Get("FacebookName"), "Ann Example");
      EXPECT_EQ(s.Get("FacebookID"), "42");
      EXPECT_EQ(s.Get("FacebookPersistantSession"), !sessionCookie);
      EXPECT_FALSE(s.Has("TokenFacebookID"));

      // The token check: a form body; the API: a header. No address holds a token.
      ASSERT_EQ(w.loader->loads.size(), 4u);
      // The loads are, in order, the dialog, the token check, the permissions and the profile. The
      // check sends the redirect's token, and the two requests after it use the long one from the
      // check's reply.
      const SocialRequest& check = w.loader->loads[1];
      EXPECT_EQ(check.method, "POST");
      EXPECT_EQ(check.url, "https://game.vunks.test/duzuz3/facebookTokenCheck.php");
      EXPECT_EQ(check.body, std::string("app_name=duzuz3&input_token=") + kToken);
      for (size_t i : {2u, 3u}) {
        ASSERT_EQ(w.loader->loads[i].headers.size(), 1u);
        EXPECT_EQ(w.loader->loads[i].headers[0].second, std::string("Bearer ") + kLongToken);
      }
      EXPECT_EQ(w.loader->loads[2].url, "https://graph.social.test/me/permissions");
      EXPECT_EQ(w.loader->loads[3].url, "https://graph.social.test/me?fields=id%2Cname%2Cemail");
      for (const SocialRequest& r : w.loader->loads) {
        // The search is case-sensitive, so the word in facebookTokenCheck.php does not match; only
        // the tokens themselves do.
        EXPECT_EQ(r.url.find("TOKEN"), std::string::npos) << r.url;
      }
      EXPECT_EQ(log.Text().find("TOKEN"), std::string::npos);
      EXPECT_EQ(out.find("TOKEN"), std::string::npos);
    });
  }
}

// A token check's lifetime of any whole number gives an expiry within the clock's range: one
// that would pass its end is held to it.
TEST(SocialLoginTest, ATokensLifetimeBeyondTheClocksRangeIsHeldToIt) {
  // The first two lifetimes pass the end of the range once kNow is added: the second is only 807
  // short of INT64_MAX, while kNow is 1700000000. The third is the smallest possible number, and
  // adding a positive kNow to it stays in range, so its sum is exact and not held.
  const struct {
    const char* expires;
    int64_t expiry;
  } cases[] = {{"9223372036854775807", INT64_MAX}, {"9223372036854775000", INT64_MAX},
               {"-9223372036854775808", kNow + INT64_MIN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expires);
    WithView([&c](World& w) {
      RunLogin(w, [&c](const std::string& step, std::string& reply) {
        // The first 5000 in the check's reply is its lifetime, so only that number is exchanged
        // and the rest of the reply stays valid.
        if (step == "check") reply.replace(reply.find("5000"), 4, c.expires);
      });
      EXPECT_EQ(w.view->GetState(), Manager::kLoginCompleted);
      EXPECT_EQ(w.Stored().Get("FacebookAccessTokenExpiration"), c.expiry);
    });
  }
}

TEST(SocialLoginTest, EachFailedCheckEndsTheLoginWithNothingStored) {
  struct Case {
    const char* what;
    const char* step;
    std::function<void(std::string&)> change;
  };
  // Each case spoils one reply and leaves the steps before it good. The other application is 1235
  // against the configured 1234, the other user's profile is 43 against the check's 42, and the
  // short profile lacks its email. Later cases therefore also prove that values stored by earlier
  // steps are removed again.
  const Case cases[] = {
      {"the player refused", "redirect", [](std::string& url) { url = kRedirect + "#error=access_denied"; }},
      {"expiry not decimal", "redirect",
       [](std::string& url) { url = kRedirect + "#access_token=" + kToken + "&expires_in=12a"; }},
      {"an empty token", "redirect", [](std::string& url) { url = kRedirect + "#access_token=&expires_in=5"; }},
      {"no expiry", "redirect", [](std::string& url) { url = kRedirect + "#access_token=abc"; }},
      {"another application", "check",
       [](std::string& r) { r = R"({"data":{"app_id":1235,"user_id":"42"},"access_token":"x","expires":5})"; }},
      {"the check's reply short of a field", "check",
       [](std::string& r) { r = R"({"data":{"app_id":"1234","user_id":"42"},"expires":5})"; }},
      {"no permission record", "permissions", [](std::string& r) { r = R"({"data":[]})"; }},
      {"another user's profile", "profile", [](std::string& r) { r = R"({"id":"43","name":"Eve","email":"e@x"})"; }},
      {"a profile short of a field", "profile", [](std::string& r) { r = R"({"id":"42","name":"Ann"})"; }},
  };
  for (const Case& c : cases) {
    WithView([&c](World& w) {
      // Without this flag a login that failed before the intended step would satisfy the checks
      // below and hide that the case was never tried.
      bool seen = false;
      RunLogin(w, [&](const std::string& step, std::string& text) {
        if (step == c.step) {
          c.change(text);
          seen = true;
        }
      });
      ASSERT_TRUE(seen) << c.what;
      // The frame run by Page may leave the login in its failed state, with the callback still to
      // be posted; one more tick posts it and returns to idle.
      if (w.view->GetState() == Manager::kLoginFailed) w.Tick();
      EXPECT_EQ(w.view->GetState(), Manager::kIdle) << c.what;
      EXPECT_EQ(g_Posted, std::vector<std::string>{"facebookLoginFailed"}) << c.what;
      EXPECT_TRUE(w.NothingStored()) << c.what;
    });
  }
}

TEST(SocialLoginTest, TheLoginsRedirectCountsOnlyFromTheRedirectPageItself) {
  WithView([](World& w) {
    w.Login();
    w.Page("https://www.social.test/dialog/oauth", "<html/>");
    // Each address is wrong in one way: another host, the right host with more added to its end,
    // http in place of https, and another path. None may end the dialog, whether it carries a
    // token or an error.
    for (const std::string& url :
         {std::string("https://evil.test/connect/login_success.html#access_token=x&expires_in=5"),
          std::string("https://www.social.test/connect/login_success.html.evil.test/#access_token=x&expires_in=5"),
          std::string("http://www.social.test/connect/login_success.html#access_token=x&expires_in=5"),
          std::string("https://www.social.test/other#error=x")}) {
      w.Page(url, "");
      EXPECT_EQ(w.view->GetState(), Manager::kDialogShown) << url;
    }
    // The scheme and host match whatever their case, so this one is accepted.
    w.Page("HTTPS://WWW.social.test/connect/login_success.html#access_token=abc&expires_in=60");
    // The redirect is received in one frame and its contents are checked in the next, hence the
    // extra tick.
    w.Tick();
    EXPECT_EQ(w.view->GetState(), Manager::kTokenCheckRequested);
  });
}

TEST(SocialLoginTest, BackDuringTheDialogFailsOnceAndALogoutClearsTheSession) {
  WithView([](World& w) {
    w.Login();
    w.Page("https://www.social.test/dialog/oauth", "<html/>");
    // Cancelling calls the failure callback directly, but closing the dialog is left to the main
    // thread's queue.
    SocialNetworkCancel(0);
    EXPECT_EQ(w.receiver->runs, std::vector<std::string>{"failure"});
    // The count is taken after the cancel and before the drain, so the increase below belongs to
    // the queued work alone.
    const int empties = w.loader->empties;
    MainThreadQueue::Get().Drain();
    EXPECT_EQ(w.view->GetState(), Manager::kIdle);
    EXPECT_EQ(w.loader->empties, empties + 1) << "an empty page";
    // A later frame must not report the same cancel a second time, neither by a call nor by a
    // post.
    w.Tick();
    EXPECT_EQ(w.receiver->runs.size(), 1u);
    EXPECT_TRUE(g_Posted.empty());
  });
  WithView([](World& w) {
    StoreValidSession(w.Stored());
    // A logout goes through the same state as a failed login, so its callback is posted a frame
    // later under the failed login's sender name.
    SocialNetworkLogout(w.failure);
    EXPECT_EQ(w.view->GetState(), Manager::kLoginFailed);
    w.Tick();
    EXPECT_EQ(w.view->GetState(), Manager::kIdle);
    EXPECT_TRUE(w.NothingStored());
    EXPECT_EQ(g_Posted, std::vector<std::string>{"facebookLoginFailed"});
  });
}

TEST(SocialLoginTest, RequestsAndDialogs) {
  // A request of the API: the view hidden, done at its first page; the reply decides the sender.
  for (const bool error : {false, true}) {
    WithView([error](World& w) {
      // The stored session is enough for this request, so the only load is the request itself,
      // with no login before it.
      StoreValidSession(w.Stored());
      SocialNetworkPerformOperation("me/friends?limit=100000", "GET", json::object(), w.success, w.failure);
      EXPECT_EQ(w.view->GetState(), Manager::kOperationRunning);
      EXPECT_FALSE(w.view->IsShown());
      ASSERT_EQ(w.loader->loads.size(), 1u);
      EXPECT_EQ(w.loader->loads[0].url, "https://graph.social.test/me/friends?limit=100000");
      w.Page("https://graph.social.test/me/friends?limit=100000", error ? R"({"error":{"code":1}})" : R"({"data":[]})");
      EXPECT_EQ(w.view->GetState(), Manager::kIdle);
      // What counts is the reply's content: a page that arrives with an error member is a failure
      // even though it loaded.
      EXPECT_EQ(g_Posted, std::vector<std::string>{error ? "facebookOperationFailure" : "facebookOperationSuccess"});
      const json* last = SocialNetworkGetLastResponse();
      ASSERT_NE(last, nullptr);
      EXPECT_TRUE((*last)["ResponseJSON"].contains(error ? "error" : "data"));
      // The reply stays readable after the operation has ended and the state is idle, until it is
      // released; from then on the getter gives null.
      SocialNetworkReleaseLastResponse();
      EXPECT_EQ(SocialNetworkGetLastResponse(), nullptr);
    });
  }
  // A dialog stays shown until the network redirects to the redirect target itself.
  WithView([](World& w) {
    StoreValidSession(w.Stored());
    // A path under dialog goes to the web host and is shown, unlike the hidden API request above.
    // The ampersand in the name becomes %26, so it cannot start another parameter.
    SocialNetworkPerformOperation("dialog/feed", "GET", json{{"name", "Vunks & friends"}}, w.success, w.failure);
    EXPECT_TRUE(w.view->IsShown());
    ASSERT_EQ(w.loader->loads.size(), 1u);
    EXPECT_EQ(w.loader->loads[0].url,
              "https://www.social.test/dialog/feed?app_id=1234&display=page&redirect_uri="
              "https%3A%2F%2Fapps.social.test%2Ftemp&name=Vunks%20%26%20friends");
    // These pages must not close the dialog: one of its own pages, a path that merely begins with
    // temp, and a host that merely begins with the redirect host.
    w.Page("https://www.social.test/dialog/feed?x=1", "<html/>");
    w.Page("https://apps.social.test/temporary?post_id=1", "<html/>");
    w.Page("https://apps.social.test.evil.test/temp?post_id=1", "<html/>");
    EXPECT_EQ(w.view->GetState(), Manager::kOperationRunning);
    EXPECT_TRUE(w.view->IsShown());
    w.Page("https://apps.social.test/temp?post_id=1", "");
    EXPECT_EQ(w.view->GetState(), Manager::kIdle);
    EXPECT_FALSE(w.view->IsShown());
    EXPECT_EQ(g_Posted, std::vector<std::string>{"facebookOperationSuccess"});
  });
  // A post without "publish_actions" logs in for it first, then runs with its callbacks.
  WithView([](World& w) {
    // No session is stored, so the operation has to wait for a login. The method is given in small
    // letters and sent as POST.
    SocialNetworkPerformOperation("me/feed", "post", json{{"message", "hi"}}, w.success, w.failure);
    EXPECT_EQ(w.view->GetState(), Manager::kLoginRequested);
    ASSERT_EQ(w.loader->loads.size(), 1u);
    EXPECT_NE(w.loader->loads[0].url.find("&scope=publish_actions"), std::string::npos);
    // The operation has already begun the login, so start is false. The permission reply now
    // grants publish_actions, which the waiting post needs.
    RunLogin(
        w,
        [](const std::string& step, std::string& r) {
          if (step == "permissions") r = R"({"data":[{"email":1,"publish_actions":1}]})";
        },
        false);
    // This frame ends the login and at once starts the waiting post.
    w.Tick();
    EXPECT_EQ(w.view->GetState(), Manager::kOperationRunning);
    ASSERT_EQ(w.loader->loads.size(), 5u);
    // The first four loads belong to the login, so the post is the fifth. Its parameters travel in
    // the body and its address has none.
    const SocialRequest& post = w.loader->loads[4];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.url, "https://graph.social.test/me/feed");
    EXPECT_EQ(post.body, "message=hi");
    EXPECT_TRUE(g_Posted.empty()) << "the login's own completion is not posted";
    // An error given as plain text counts as a failure just like an error object.
    w.Page("https://graph.social.test/me/feed", R"({"error":"denied"})");
    EXPECT_EQ(g_Posted, std::vector<std::string>{"facebookOperationFailure"});
  });
}

TEST(SocialLoginTest, ParametersAreEscapedAndAPageThatIsNotJsonIsLogged) {
  const std::pair<std::string, std::string> cases[] = {
      {"!*'();:@&+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%2B%24%2C%2F%3F%25%23%5B%5D"},
      {"a \"b\"", "a%20%22b%22"},
      {"Caf\xC3\xA9", "Caf%C3%A9"},
      {"plain-text_1.2~", "plain-text_1.2~"},
      {"line\nnext", "line%0Anext"},
  };
  // Letters, digits and the marks - _ . ~ stay as they are; every other byte becomes % and two
  // capital hex digits. Escaping works on bytes, so the accented letter of two UTF-8 bytes gives
  // %C3%A9.
  for (const auto& [in, out] : cases) EXPECT_EQ(SocialNetworkEscape(in), out) << in;
  // Keys are escaped as well as values, and a number is written as its digits. The pairs come in
  // the order of the keys, as nlohmann::json keeps its objects sorted.
  EXPECT_EQ(SocialNetworkParameterPairs(json{{"a b", "c&d"}, {"n", 5}}), "a%20b=c%26d&n=5");
  WithView([](World& w) {
    VunksTest::LogCapture log;
    // PageLoaded is called without a tick, as the parsing and the session data are its own work
    // and need no frame.
    w.view->PageLoaded("https://www.social.test/x", "<html>not json</html>");
    EXPECT_EQ(log.Count("Error parsing JSON at Social Network Manager, error was: "), 1u);
    EXPECT_FALSE(w.view->GetSessionData().contains("ResponseJSON"));
    EXPECT_EQ(w.view->GetSessionData()["ResponseHTML"], "<html>not json</html>");
    // A number beyond a double's range is refused by the parser as out of range: the page is
    // taken as one that is not JSON.
    w.view->PageLoaded("https://www.social.test/x", R"({"data":{"app_id":99999e99000}})");
    // The count covers the whole capture, so 2 means one more error from this page.
    EXPECT_EQ(log.Count("Error parsing JSON at Social Network Manager, error was: "), 2u);
    EXPECT_FALSE(w.view->GetSessionData().contains("ResponseJSON"));
  });
}

TEST(SocialLoginTest, ASessionNotKeptIsClearedAtTheEnd) {
  WithView([](World& w) {
    SaveDictionaryStore::GetInstance()->SetBool("bFacebook", true, false);
    StoreValidSession(w.Stored(), false);
    VunksTest::LogCapture log;
    // The stored session has not expired; being marked as not persistent is enough to drop it. The
    // second half differs only in that mark and keeps its token.
    SocialNetworkLogOutUnlessPersistent();
    EXPECT_TRUE(w.NothingStored());
    EXPECT_EQ(log.Count("Logging out of Facebook..."), 1u);
    StoreValidSession(w.Stored(), true);
    SocialNetworkLogOutUnlessPersistent();
    EXPECT_TRUE(w.Stored().HasToken()) << "kept by the player";
  });
}

// This platform's loader reaches nothing: the facade's login fails by its own path at once and
// leaves nothing of the network behind.
TEST(SocialLoginTest, OnThisPlatformTheLoginFailsAtOnceAndStoresNothing) {
  VunksTest::InFreshProcess([] {
    MainThreadQueue::Get().SetMainThread(std::this_thread::get_id());
    OSXInput::SetWindowCalls({});
    ZelPtr<CallbackPool> pool(static_cast<CallbackPool*>(CallbackPool::StaticClass()->CreateInstance()));
    TaskBirthMessage birth(1);
    ASSERT_EQ(pool->HandleMessage(&birth), 0);
    // Set to true beforehand, so that the false found at the end shows the failed login has
    // cleared it.
    SaveDictionaryStore::GetInstance()->SetBool("bFacebook", true, false);
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    // WithView is not used here because the account is to be installed with the platform's own
    // loader and not the scripted one.
    VunksiPhoneZIZAppDelegate::InstallSocialAccount();
    EXPECT_FALSE(SocialNetworkIsReachable());
    VunksOSXFacebookWrapper* facebook = VunksOSXFacebookWrapper::GetInstance();
    facebook->Connect();
    EXPECT_EQ(facebook->GetState(), VunksOSXFacebookWrapper::kConnecting);
    // Right after Connect the account is still connecting. The failure is there only after the
    // queue has been drained, a frame run, and the queue drained again for what that frame posted.
    MainThreadQueue::Get().Drain();
    SocialNetworkTick();
    MainThreadQueue::Get().Drain();
    EXPECT_EQ(facebook->GetState(), VunksOSXFacebookWrapper::kLoginFailed);
    EXPECT_FALSE(SaveDictionaryStore::GetInstance()->GetBool("bFacebook"));
    EXPECT_FALSE(SocialNetworkIsViewVisible());
    EXPECT_FALSE(OSXInput::GetInstance()->IsMouseReleased());
    // Nothing of the network in the save and settings folders.
    for (const char* variable : {"HOME", "XDG_DATA_HOME"}) {
      const char* folder = std::getenv(variable);
      // A variable that is unset, or a folder that was never made, has nothing to search and is
      // skipped.
      if (!folder || !std::filesystem::exists(folder)) continue;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // These are names under which values are kept or sent, searched for in the raw bytes of
        // each file, whatever its format.
        for (const char* word : {"FacebookAccessToken", "FacebookEmail", "TokenFacebookID", "access_token"})
          EXPECT_EQ(text.str().find(word), std::string::npos) << entry.path() << " holds " << word;
      }
    }
    // The view and the platform calls are taken down while the server and the pool still exist, as
    // both are destroyed only when this body returns.
    SocialNetworkViewManager::DestroyInstance();
    VunksOSXFacebookWrapper::SetPlatformCalls({});
  });
}

// The online services reach the social network through the external-accounts facade: on this
// platform its sign-in ends in the wrapper's failed state, which counts as signed out.
TEST(SocialLoginTest, TheFacadesSocialSignInEndsFailedAndSignedOut) {
  VunksTest::InFreshProcess([] {
    MainThreadQueue::Get().SetMainThread(std::this_thread::get_id());
    OSXInput::SetWindowCalls({});
    ZelPtr<CallbackPool> pool(static_cast<CallbackPool*>(CallbackPool::StaticClass()->CreateInstance()));
    TaskBirthMessage birth(1);
    ASSERT_EQ(pool->HandleMessage(&birth), 0);
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    VunksiPhoneZIZAppDelegate::InstallSocialAccount();
    ExternalAccountsMan& accounts = server->GetExternalAccounts();
    EXPECT_TRUE(accounts.IsSignedOut(ExternalAccountsMan::kTypeSocialNetwork));
    // True says that the sign-in was started, not that it succeeded; the outcome is read from the
    // state later.
    EXPECT_TRUE(accounts.Connect(ExternalAccountsMan::kTypeSocialNetwork));
    EXPECT_EQ(accounts.GetState(ExternalAccountsMan::kTypeSocialNetwork), ExternalAccountsMan::kConnecting);
    // An account that is connecting is neither signed out nor connected, so callers cannot treat
    // the two as opposites.
    EXPECT_FALSE(accounts.IsSignedOut(ExternalAccountsMan::kTypeSocialNetwork));
    MainThreadQueue::Get().Drain();
    SocialNetworkTick();
    MainThreadQueue::Get().Drain();
    EXPECT_EQ(accounts.GetState(ExternalAccountsMan::kTypeSocialNetwork), ExternalAccountsMan::kFailed);
    EXPECT_EQ(VunksOSXFacebookWrapper::GetInstance()->GetState(), VunksOSXFacebookWrapper::kLoginFailed);
    EXPECT_TRUE(accounts.IsSignedOut(ExternalAccountsMan::kTypeSocialNetwork));
    EXPECT_FALSE(accounts.IsConnected(ExternalAccountsMan::kTypeSocialNetwork));
    SocialNetworkViewManager::DestroyInstance();
    VunksOSXFacebookWrapper::SetPlatformCalls({});
  });
}

// The game server's external sign-in over this platform's wrapper takes the same failure path
// as a failed connection anywhere: message 8 with the connection's error text and its OK,
// login state 2, nothing sent to the web service; its OK abandons the sign-in.
TEST(SocialLoginTest, TheServersExternalSignInFailsWithItsMessageAndStateTwo) {
  VunksTest::InFreshProcess([] {
    MainThreadQueue::Get().SetMainThread(std::this_thread::get_id());
    OSXInput::SetWindowCalls({});
    ZelPtr<CallbackPool> pool(static_cast<CallbackPool*>(CallbackPool::StaticClass()->CreateInstance()));
    TaskBirthMessage birth(1);
    ASSERT_EQ(pool->HandleMessage(&birth), 0);
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    VunksiPhoneZIZAppDelegate::InstallSocialAccount();
    server->BeginExternalSignIn(ExternalAccountsMan::kTypeSocialNetwork);
    EXPECT_EQ(server->GetLoginState(), static_cast<uint32_t>(ServerMan::kLoginStateExternalPending));
    // Five frames are more than the failure needs. The extra updates show that the server queues
    // its message once and not again on each frame. The queue is drained on both sides of the
    // tick, so work posted by the tick is done before the server looks.
    for (int frame = 0; frame < 5; ++frame) {
      MainThreadQueue::Get().Drain();
      SocialNetworkTick();
      MainThreadQueue::Get().Drain();
      server->LogicUpdate(static_cast<uint32_t>(frame) * 20u);
    }
    EXPECT_EQ(server->GetLoginState(), static_cast<uint32_t>(ServerMan::kLoginStateExternalFailed));
    ASSERT_EQ(server->GetQueuedMessages().size(), 1u);
    const ServerMan::ServerMessage& message = server->GetQueuedMessages()[0];
    EXPECT_EQ(message.type, ServerMan::kMessageExternalFailed);
    EXPECT_EQ(message.text, "FEText.ErrorConnectingToFB") << "the key stands for its text without a text table";
    EXPECT_EQ(message.secondText, "FEText.Ok");
    EXPECT_EQ(server->GetQueuedCount(), 0u) << "nothing goes to the web service";
    // The failed state lasts until the message is answered; this button press is what brings the
    // server back to signed out.
    server->OnMessageButton(0, ServerMan::kMessageExternalFailed);
    EXPECT_EQ(server->GetLoginState(), static_cast<uint32_t>(ServerMan::kLoginStateSignedOut));
    SocialNetworkViewManager::DestroyInstance();
    VunksOSXFacebookWrapper::SetPlatformCalls({});
  });
}

// The account sign-in screen's silent sign-in shows no page: with no session the game server
// lets the external account go (its id and type cleared), abandons the sign-in (login state 0)
// and is to open the sign-in screen; a page's script alert names its host.
TEST(SocialLoginTest, TheSilentSignInShowsNoPageAndScriptAlertsNameTheirHost) {
  WithView([](World& w) {
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    ServerMan::AccountRecord record{};
    std::snprintf(record.ExternalId, sizeof record.ExternalId, "%s", "1000234");
    record.ExternalType = 1;
    server->SetAccountRecord(record);
    // A state other than 0 is set first, so the 0 found below can only come from the abandoned
    // sign-in. The filled external id and type serve the same purpose.
    server->SetLoginState(3);
    server->SetSilentSocialLogin(true);
    w.Login();
    // The view still moves to the requested state although no page was loaded for it, so the state
    // alone does not tell whether a dialog is on its way.
    EXPECT_EQ(w.view->GetState(), Manager::kLoginRequested);
    EXPECT_TRUE(w.loader->loads.empty());
    ServerMan::AccountRecord after{};
    server->GetAccountRecord(after);
    EXPECT_STREQ(after.ExternalId, "");
    EXPECT_EQ(after.ExternalType, 0);
    EXPECT_EQ(server->GetLoginState(), 0u);
    EXPECT_TRUE(server->IsSignInPending());

    // Static, because the alert function below captures nothing and could not reach an ordinary
    // local.
    static std::vector<std::string> titles;
    SetAlertFunction([](const char* title, const char*, const char*) { titles.push_back(title); });
    w.view->ScriptAlert("https://www.social.test/dialog/oauth?x=1", "Your session has ended");
    SetAlertFunction(nullptr);
    // Only the host goes into the title; the path and the query of the page's address are left
    // out.
    EXPECT_EQ(titles, std::vector<std::string>{"Page at www.social.test"});
  });
}
