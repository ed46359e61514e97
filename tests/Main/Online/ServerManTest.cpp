// The online service manager over the scripted connection: the ring of eight operations with
// operations 20 to 23 (the dropped ninth, first in first out one per update while nothing else
// runs, the head index, the cancelled record, the callbacks given back, the whole text), the
// login-state questions, the saved account and the sign-out, push notifications handed over from
// another thread, and the external-accounts facade over a scripted login wrapper.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LinkWithQueue.h"
#include "RequestWorld.h"
#include "ServiceFixture.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Data/AsyncMatch.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/ExternalAccountsMan.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/OnlineClasses.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/RequestAppVersion.h"
#include "VersionAnswers.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksiPhoneZIZ/Server/DDHTTPRequest.h"

namespace {

using namespace RequestTest;
using Pool = OnlineRequestHandler;

constexpr const char* kGuid = "0123abcd-4567-89ef-0123-456789abcdef";
// What the cloud-file requests of these tests get back (the version and the gets: raw).
constexpr const char* kFileReply = "0^savegame^1^2^dev^0^";

void SignIn() {
  ServerAccountRecord& account = GetChannelAccount();
  std::memset(&account, 0, sizeof account);
  account.Valid = 1;
  std::strcpy(account.Guid, kGuid);
  std::strcpy(account.Email, "ann@example.org");
  std::strcpy(account.UserName, "ann");
}

// The manager made by class id and started as the task manager starts it, over the request world.
void WithServer(const std::function<void(World&, ServerMan&)>& body) {
  WithRequests(
      [&](World& w) {
        LinkWithQueue link;
        w.connector.SetDefault(ScriptedReply::Text(kFileReply));
        ZelPtr<ServerMan> server = CreateService<ServerMan>(CLSID_ServerMan);
        ASSERT_TRUE(server);
        ASSERT_EQ(ServerMan::GetInstance(), server.Get());
        ASSERT_EQ(SendBirth(server.Get()), 0);
        body(w, *server);
        FrontEnd::Queue().clear();
        SendDeath(server.Get());
      },
      {&RegisterOnlineClasses});
}

// Pumps the channel until its request has ended (bounded), without dispatching.
void UntilDone(World& w) {
  for (int i = 0; i < 40 && GetChannelState() != kChannelDone; ++i) w.Update();
  ASSERT_EQ(GetChannelState(), kChannelDone);
}

// The "name" a cloud-file request sent, as the web service reads it.
std::string LastName(World& w) { return w.Last().Value("name"); }

// A pool slot whose request never gets its reply: the pool runs while it lives.
bool SendWithheld(DDHTTPRequest* request, uint32_t* handle, int32_t slot) {
  request->SetURL("127.0.0.1:9/duzuz3/x.php", kMethodGet);
  *handle = static_cast<uint32_t>(slot) + 1;
  return request->Send();
}

// ---- The ring ----------------------------------------------------------------------------------

TEST(ServerManRing, NineCallsWhileTheLinkIsBusyLeaveEightRecordsAndTheNinthFailsAtOnce) {
  WithServer([](World& w, ServerMan& server) {
    SignIn();
    FrontEnd::Running() = false;  // the link is not free
    uint8_t buffer[64] = {};
    const uint8_t data[4] = {1, 2, 3, 4};
    std::vector<Counter> counters(9);
    std::vector<bool> answers;
    VunksTest::LogCapture log;
    for (int i = 0; i < 9; ++i) {
      ZelPtr<FrontEndCallback> callback = counters[i].Callback();
      switch (i % 4) {
        case 0: answers.push_back(server.RequestCloudSaveVersion(callback)); break;
        case 1: answers.push_back(server.RequestCloudSave(buffer, sizeof buffer, callback)); break;
        case 2: answers.push_back(server.SendCloudSave(data, sizeof data, callback)); break;
        default: answers.push_back(server.RequestCloudFile("notes", buffer, sizeof buffer, callback)); break;
      }
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, true, true, true, true, false}));
    EXPECT_EQ(server.GetQueuedCount(), 8u);
    EXPECT_EQ(w.connector.AttemptCount(), 0u);
    const int32_t operations[4] = {21, 20, 22, 23};
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(server.GetQueuedRecord(i).operation, operations[i % 4]) << i;
    // The ninth's callback is queued at once, as a failure, and the drop names the operation.
    ASSERT_EQ(FrontEnd::Queue().size(), 1u);
    EXPECT_STREQ(FrontEnd::Queue()[0]->GetSenderName().c_str(), "");
    EXPECT_EQ(FrontEnd::Queue()[0]->GetSenderId(), -1);
    FrontEnd::Run();
    EXPECT_EQ(counters[8].runs, 1);
    EXPECT_EQ(counters[0].runs, 0);
    EXPECT_NE(log.Text().find("operation 21 is dropped"), std::string::npos) << log.Text();
    EXPECT_TRUE(server.IsBusy());
  });
}

TEST(ServerManRing, RecordsLeaveOnePerUpdateOldestFirstWholeAndOnlyWhileNothingElseRuns) {
  WithServer([](World& w, ServerMan& server) {
    SignIn();
    const uint32_t freeBlocks = CallbackPool::GetInstance()->GetFreeCount();
    uint8_t buffer[64] = {};
    std::vector<Counter> counters(13);
    std::vector<std::string> names;
    for (int i = 0; i < 13; ++i) names.push_back("file" + std::to_string(i));
    names[6] = std::string(300, 'n');  // longer than any fixed field
    size_t next = 0;
    std::vector<std::string> sent;
    std::vector<uint32_t> heads;
    // Queues up to the ring's eight while the front end is down, then sends `count` of them.
    auto queue = [&](size_t upTo) {
      FrontEnd::Running() = false;
      for (; next < upTo; ++next)
        ASSERT_TRUE(server.RequestCloudFile(names[next].c_str(), buffer, sizeof buffer, counters[next].Callback()));
      FrontEnd::Running() = true;
    };
    auto dispatch = [&](int count) {
      for (int k = 0; k < count; ++k) {
        const size_t attempts = w.connector.AttemptCount();
        const uint32_t queued = server.GetQueuedCount();
        server.LogicUpdate(20);
        ASSERT_EQ(server.GetQueuedCount(), queued - 1);
        ASSERT_EQ(w.connector.AttemptCount(), attempts + 1);
        EXPECT_EQ(GetChannelRequestType(), kRequestGetCloudFile);
        sent.push_back(LastName(w));
        heads.push_back(server.GetHeadIndex());
        UntilDone(w);
        // The reply's callback has not run: the link is not free, nothing leaves.
        server.LogicUpdate(20);
        EXPECT_EQ(server.GetQueuedCount(), queued - 1);
        FrontEnd::Run();
      }
    };
    queue(8);
    // A pooled request runs: nothing leaves the ring.
    w.connector.Queue(ScriptedReply::Withheld());
    const int32_t slot = g_pOnlineRequestHandler->Create(0, &SendWithheld, nullptr, true, nullptr, 0.0f, nullptr, 0);
    ASSERT_TRUE(g_pOnlineRequestHandler->Start(slot));
    g_pOnlineRequestHandler->Update();
    ASSERT_TRUE(g_pOnlineRequestHandler->IsBusy());
    for (int k = 0; k < 3; ++k) server.LogicUpdate(20);
    EXPECT_EQ(server.GetQueuedCount(), 8u);
    EXPECT_EQ(w.connector.AttemptCount(), 1u);
    g_pOnlineRequestHandler->CancelAll();

    dispatch(5);
    queue(13);  // five more: the ring wraps round
    EXPECT_EQ(server.GetQueuedCount(), 8u);
    dispatch(8);
    EXPECT_EQ(sent, names);
    EXPECT_EQ(heads, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 0}));
    EXPECT_EQ(server.GetQueuedCount(), 0u);
    EXPECT_EQ(server.GetHeadIndex(), 0u);
    for (const Counter& c : counters) EXPECT_EQ(c.runs, 1);
    EXPECT_FALSE(server.IsBusy());
    // Every record let its callback go: the callback pool is as full as before.
    EXPECT_EQ(CallbackPool::GetInstance()->GetFreeCount(), freeBlocks);
  });
}

TEST(ServerManRing, ARecordWhoseReceiverWentIsSkippedAndTheNextLeavesAtTheFollowingUpdate) {
  WithServer([](World& w, ServerMan& server) {
    SignIn();
    uint8_t buffer[16] = {};
    Counter gone, stays;
    FrontEnd::Running() = false;
    ASSERT_TRUE(server.RequestCloudFile("gone", buffer, sizeof buffer, gone.Callback()));
    ASSERT_TRUE(server.RequestCloudFile("stays", buffer, sizeof buffer, stays.Callback()));
    server.RemoveCallbacksFor(&gone);
    EXPECT_TRUE(server.GetQueuedRecord(0).cancelled);
    EXPECT_FALSE(server.GetQueuedRecord(1).cancelled);
    FrontEnd::Running() = true;
    server.LogicUpdate(20);
    EXPECT_EQ(w.connector.AttemptCount(), 0u) << "the cancelled record sends nothing";
    EXPECT_EQ(server.GetQueuedCount(), 1u);
    server.LogicUpdate(20);
    ASSERT_EQ(w.connector.AttemptCount(), 1u);
    EXPECT_EQ(LastName(w), "stays");
    UntilDone(w);
    FrontEnd::Run();
    EXPECT_EQ(gone.runs, 0);
    EXPECT_EQ(stays.runs, 1);
  });
}

TEST(ServerManRing, AnOperationGoesAtOnceWhenTheLinkIsFreeAndWaitsWhileSignedOut) {
  WithServer([](World& w, ServerMan& server) {
    uint8_t buffer[16] = {};
    Counter counter;
    // Signed out with a free link: sent at once, nothing queued.
    EXPECT_TRUE(server.RequestCloudSaveVersion(counter.Callback()));
    EXPECT_EQ(server.GetQueuedCount(), 0u);
    EXPECT_EQ(w.connector.AttemptCount(), 1u);
    EXPECT_EQ(w.Last().Value("op"), "get_save_ver2");
    // Queued while the link is busy; while nobody is signed in it stays in the ring.
    EXPECT_TRUE(server.RequestCloudFile("later", buffer, sizeof buffer, counter.Callback()));
    EXPECT_EQ(server.GetQueuedCount(), 1u);
    for (int i = 0; i < 4; ++i) {
      server.LogicUpdate(20);
      FrontEnd::Run();
    }
    EXPECT_EQ(server.GetQueuedCount(), 1u);
    EXPECT_EQ(w.connector.AttemptCount(), 1u);
    SignIn();
    server.LogicUpdate(20);
    EXPECT_EQ(server.GetQueuedCount(), 0u);
    EXPECT_EQ(LastName(w), "later");
  });
}

TEST(ServerManRing, AnOperationWithoutARequestFailsAtOnceInsteadOfWaitingForever) {
  WithServer([](World& w, ServerMan& server) {
    SignIn();
    Counter counter;
    // Number 7 is not used: no request carries it out.
    EXPECT_FALSE(server.SendOrQueue(7, 0, 0, nullptr, counter.Callback()));
    EXPECT_EQ(server.GetQueuedCount(), 0u);
    EXPECT_EQ(w.connector.AttemptCount(), 0u);
    ASSERT_EQ(FrontEnd::Queue().size(), 1u);
    EXPECT_STREQ(FrontEnd::Queue()[0]->GetSenderName().c_str(), "");
    FrontEnd::Run();
    EXPECT_EQ(counter.runs, 1);
  });
}

// ---- Login state, the saved account and the sign-out ---------------------------------------------

TEST(ServerManLogin, LoggedInNeedsStateElevenAndAValidChannelAccount) {
  struct Case {
    int32_t state;
    bool valid;
    bool notLoggedIn;
    bool loggedIn;
  };
  const std::vector<Case> cases = {
      {0, true, true, false},  {10, true, true, false}, {11, true, false, true},
      {11, false, false, false}, {-1, true, true, false},
  };
  WithServer([&](World&, ServerMan& server) {
    for (const Case& c : cases) {
      GetChannelAccount().Valid = c.valid ? 1 : 0;
      server.SetLoginState(c.state);
      EXPECT_EQ(server.IsNotLoggedIn(), c.notLoggedIn) << c.state << " " << c.valid;
      EXPECT_EQ(server.IsLoggedIn(), c.loggedIn) << c.state << " " << c.valid;
    }
  });
}

TEST(ServerManLogin, TheSavedAccountLoadsIntoTheManagerAndTheSignOutClearsItAndTheToken) {
  WithServer([](World& w, ServerMan& server) {
    SignIn();
    std::strcpy(GetChannelAccount().Password, "0123456789abcdef0123456789abcd");
    std::strcpy(GetChannelAccount().ExternalId, "fb-7");
    ASSERT_TRUE(SaveAccountRecord());
    std::memset(&GetChannelAccount(), 0, sizeof(ServerAccountRecord));

    EXPECT_FALSE(server.IsSavedAccountLoaded());
    server.LoadSavedAccount();
    EXPECT_TRUE(server.IsSavedAccountLoaded());
    EXPECT_TRUE(server.HasSavedAccount());
    EXPECT_STREQ(server.GetUserGuid(), kGuid);
    EXPECT_TRUE(server.IsLocalGuid(kGuid));
    EXPECT_FALSE(server.IsLocalGuid("ffffffff-4567-89ef-0123-456789abcdef"));
    EXPECT_TRUE(server.GetServerId().empty());
    ServerMan::AccountRecord copy;
    ASSERT_TRUE(server.GetAccountRecord(copy));
    EXPECT_STREQ(copy.Email, "ann@example.org");
    EXPECT_EQ(copy.ExternalType, 1);

    // A connected social account is disconnected by the sign-out.
    int disconnects = 0;
    static int* s_Disconnects = nullptr;
    s_Disconnects = &disconnects;
    VunksOSXFacebookWrapper::PlatformCalls calls;
    calls.disconnect = [] { ++*s_Disconnects; };
    VunksOSXFacebookWrapper::SetPlatformCalls(calls);
    VunksOSXFacebookWrapper* facebook = VunksOSXFacebookWrapper::GetInstance();
    facebook->ResetForTests();
    facebook->Connect();
    facebook->OnLoggedIn();
    server.SetLoginState(11);
    // A game on the user's turn sets the new-turn flag; the sign-out forgets it and the game.
    CurrentGamesList onTurn;
    onTurn.count = 1;
    onTurn.entries[0].gameId = 9;
    std::strcpy(onTurn.entries[0].turnGuid, kGuid);
    GamesReplies::DetectNewTurn(onTurn);
    ASSERT_TRUE(HasNewTurnInGamesList());
    server.SignOut();
    EXPECT_FALSE(HasNewTurnInGamesList());
    EXPECT_EQ(GetKnownGames().ids[0], 0);
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(facebook->GetState(), VunksOSXFacebookWrapper::kLoggingOut);
    EXPECT_EQ(server.GetLoginState(), 0u);
    EXPECT_FALSE(server.HasSavedAccount());
    EXPECT_FALSE(server.GetAccountRecord(copy));
    EXPECT_EQ(copy.Password[0], '\0');
    EXPECT_STREQ(copy.Email, "ann@example.org");
    const std::string saved = w.SavedAccountBytes();
    ASSERT_EQ(saved.size(), 604u);
    EXPECT_EQ(saved.find("0123456789abcdef0123456789abcd"), std::string::npos);
    EXPECT_EQ(saved[0], '\0');

    server.ClearExternalAccount();
    ASSERT_FALSE(server.GetAccountRecord(copy));
    EXPECT_EQ(copy.ExternalType, 0);
    EXPECT_EQ(std::string(copy.ExternalId, sizeof copy.ExternalId), std::string(sizeof copy.ExternalId, '\0'));
    VunksOSXFacebookWrapper::SetPlatformCalls({});
    facebook->ResetForTests();
  });
}

// The version query's answers against the bundle's version "1.0": the newer-version callback
// for a newer text (kept as the latest version), the up-to-date one for an equal or older
// text, the failed one for a failed request or an empty text; each posted once.
TEST(ServerManLogin, TheVersionQueryPostsTheCallbackOfItsAnswerOnce) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    const char* posted;
    float latest;  // the latest version kept; 0: none
  };
  const std::vector<Case> cases = {
      {"a newer version", ScriptedReply::Text("1.01"), "newer", 1.01f},
      {"newer by components", ScriptedReply::Text("1.0.1"), "newer", 1.0f},
      {"the same version", ScriptedReply::Text("1.0"), "up to date", 1.0f},
      {"an older version", ScriptedReply::Text("0.9"), "up to date", 0.9f},
      {"a failed request", ScriptedReply::Failure(), "failed", 0},
      {"an empty version", ScriptedReply::Text(""), "failed", 0},
  };
  ASSERT_STREQ(GetBundleVersion(), "1.0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithServer([&](World& w, ServerMan&) {
      w.connector.SetDefault(c.reply);
      CommonGameData* data = CommonGameData::GetInstance();
      if (data) data->SetLatestAppVersion(0);
      VersionAnswers answers;
      RequestAppVersionHelper query;
      query.Request(answers.Make(&VersionAnswers::UpToDate), answers.Make(&VersionAnswers::Newer),
                    answers.Make(&VersionAnswers::Failed));
      EXPECT_TRUE(query.IsPending());
      // A second request while one runs is ignored: its callbacks are never posted.
      VersionAnswers ignored;
      query.Request(ignored.Make(&VersionAnswers::UpToDate), ignored.Make(&VersionAnswers::Newer),
                    ignored.Make(&VersionAnswers::Failed));
      w.UntilCallback();
      FrontEnd::Run();
      EXPECT_FALSE(query.IsPending());
      EXPECT_EQ(answers.got, std::vector<std::string>{c.posted});
      EXPECT_TRUE(ignored.got.empty());
      EXPECT_EQ(w.Last().path, "/duzuz3/version_osx");
      if (data) {
        EXPECT_FLOAT_EQ(data->GetLatestAppVersion(), c.latest);
      }
    });
  }
}

// ---- The asynchronous match -----------------------------------------------------------------------

// A recording double of the asynchronous match, as the application's factory would make it.
struct RecordingMatch final : IAsyncMatch {
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  RecordingMatch() { Log().push_back("made"); }
  ~RecordingMatch() override { Log().push_back("destroyed"); }
  void Initialise() override { Log().push_back("initialise"); }
  void CleanUp() override { Log().push_back("clean up"); }
  void RefreshGames() override { Log().push_back("refresh"); }
  void SetSentBlobSize(uint32_t) override {}
  static IAsyncMatch::Owner Make() { return IAsyncMatch::Owner(new RecordingMatch()); }
};

TEST(ServerManAsyncMatch, TheInstalledMatchLivesAndStartsWithTheManagerAndNoneRunsWithout) {
  WithRequests(
      [](World&) {
        {
          ZelPtr<ServerMan> alone = CreateService<ServerMan>(CLSID_ServerMan);
          ASSERT_TRUE(alone);
          EXPECT_EQ(alone->GetAsyncMatch(), nullptr);
          EXPECT_EQ(SendBirth(alone.Get()), 0);
          EXPECT_EQ(alone->LogicUpdate(20), 20u);
          SendDeath(alone.Get());
        }
        IAsyncMatch::SetFactory(&RecordingMatch::Make);
        {
          ZelPtr<ServerMan> server = CreateService<ServerMan>(CLSID_ServerMan);
          ASSERT_TRUE(server);
          EXPECT_NE(server->GetAsyncMatch(), nullptr);
          EXPECT_EQ(SendBirth(server.Get()), 0);
          EXPECT_EQ(SendDeath(server.Get()), 0);
        }
        IAsyncMatch::SetFactory(nullptr);
        EXPECT_EQ(RecordingMatch::Log(), (std::vector<std::string>{"made", "initialise", "clean up", "destroyed"}));
        EXPECT_EQ(ServerMan::GetInstance(), nullptr);
      },
      {&RegisterOnlineClasses});
}

// ---- Push notifications --------------------------------------------------------------------------

TEST(ServerManNotifications, ANotificationFromAnotherThreadReachesTheLogicThreadAtItsNextUpdate) {
  WithServer([](World&, ServerMan& server) {
    SignIn();
    std::thread platform([&server] { server.OnPushNotification(7, "Ann invites you", "Ann,3"); });
    platform.join();
    EXPECT_FALSE(server.WasNotificationReceived()) << "nothing is stored off the logic thread";
    server.LogicUpdate(20);
    EXPECT_TRUE(server.WasNotificationReceived());
    EXPECT_EQ(server.GetNotificationType(), 7);
    EXPECT_STREQ(server.GetNotificationText().c_str(), "Ann invites you");
    // It stays received until the manager's next update, for the front end's tasks to see.
    server.LogicUpdate(20);
    EXPECT_FALSE(server.WasNotificationReceived());

    // Posted while the logic thread runs its updates: each is taken whole, the newest shown.
    std::thread busy([&server] {
      for (int i = 0; i < 200; ++i) server.OnPushNotification(i, ("text " + std::to_string(i)).c_str(), "");
    });
    for (int i = 0; i < 200; ++i) server.LogicUpdate(20);
    busy.join();
    server.LogicUpdate(20);
    server.LogicUpdate(20);
    server.OnPushNotification(1, "last", "");
    server.LogicUpdate(20);
    EXPECT_TRUE(server.WasNotificationReceived());
    EXPECT_EQ(server.GetNotificationType(), 1);
    EXPECT_STREQ(server.GetNotificationText().c_str(), "last");
  });
}

// ---- The external-accounts facade ---------------------------------------------------------------

struct WrapperCalls {
  static int& Connects() {
    static int n = 0;
    return n;
  }
  static int& Disconnects() {
    static int n = 0;
    return n;
  }
};

TEST(ExternalAccounts, OnlyTheSocialNetworkConnectsAndEveryOtherTypeIsSignedOut) {
  WithServer([](World&, ServerMan& server) {
    ZelPtr<TextMan> texts = CreateService<TextMan>(CLSID_TextMan);
    AddText("FEText.NewSignIn.FailGP", "The other service could not sign you in");
    AddText("FEText.ErrorConnectingToFB", "Could not connect");
    VunksOSXFacebookWrapper::PlatformCalls calls;
    calls.connect = [] { ++WrapperCalls::Connects(); };
    calls.disconnect = [] { ++WrapperCalls::Disconnects(); };
    VunksOSXFacebookWrapper::SetPlatformCalls(calls);
    VunksOSXFacebookWrapper* facebook = VunksOSXFacebookWrapper::GetInstance();
    facebook->ResetForTests();
    ExternalAccountsMan& accounts = server.GetExternalAccounts();
    EXPECT_EQ(ExternalAccountsMan::GetInstance(), &accounts);
    EXPECT_EQ(accounts.LogicUpdate(20), 20u);

    // Type 2 is known only by its error text: no connection, nothing changed.
    EXPECT_FALSE(accounts.Connect(2));
    EXPECT_EQ(WrapperCalls::Connects(), 0);
    EXPECT_EQ(facebook->GetState(), VunksOSXFacebookWrapper::kLoggedOut);
    EXPECT_STREQ(accounts.GetErrorText(2).c_str(), "The other service could not sign you in");
    EXPECT_STREQ(accounts.GetErrorText(1).c_str(), "Could not connect");
    EXPECT_STREQ(accounts.GetErrorText(3).c_str(), "");

    // Type 1: connecting, where a disconnection does nothing.
    EXPECT_TRUE(accounts.Connect(1));
    EXPECT_EQ(WrapperCalls::Connects(), 1);
    EXPECT_EQ(accounts.GetState(1), ExternalAccountsMan::kConnecting);
    accounts.Disconnect(1);
    EXPECT_EQ(WrapperCalls::Disconnects(), 0);
    EXPECT_EQ(accounts.GetState(1), ExternalAccountsMan::kConnecting);

    // Signed out in states 0 and 4 only; every other type always.
    struct StateCase {
      std::function<void()> reach;
      int32_t state;
      bool signedOut;
    };
    const std::vector<StateCase> states = {
        {[] {}, ExternalAccountsMan::kConnecting, false},
        {[facebook] { facebook->OnLoggedIn(); }, ExternalAccountsMan::kConnected, false},
        {[facebook] { facebook->Disconnect(); }, ExternalAccountsMan::kDisconnecting, false},
        {[facebook] { facebook->OnLoggedOut(); }, ExternalAccountsMan::kSignedOut, true},
        {[facebook] { facebook->OnLoginFailed(); }, ExternalAccountsMan::kFailed, true},
    };
    for (const StateCase& c : states) {
      c.reach();
      EXPECT_EQ(accounts.GetState(1), c.state);
      EXPECT_EQ(accounts.IsSignedOut(1), c.signedOut) << c.state;
      EXPECT_EQ(accounts.IsConnected(1), c.state == ExternalAccountsMan::kConnected) << c.state;
      for (int32_t other : {0, 2, 3, -1}) {
        EXPECT_TRUE(accounts.IsSignedOut(other)) << other << " in " << c.state;
        EXPECT_FALSE(accounts.IsConnected(other)) << other;
        EXPECT_EQ(accounts.GetState(other), 0) << other;
      }
    }

    // The details live in the wrapper's records, for type 1 alone.
    accounts.SetUserDetails(1, 0, XString("ann@example.org"), XString("Ann"), XString("42"));
    accounts.SetUserDetails(2, 0, XString("x@example.org"), XString("X"), XString("9"));
    EXPECT_STREQ(accounts.GetUserEmail(1, 0).c_str(), "ann@example.org");
    EXPECT_STREQ(accounts.GetUserName(1, 0).c_str(), "Ann");
    EXPECT_STREQ(accounts.GetUserID(1, 0).c_str(), "42");
    EXPECT_STREQ(accounts.GetUserName(2, 0).c_str(), "");
    EXPECT_STREQ(facebook->GetUserName(0).c_str(), "Ann");

    VunksOSXFacebookWrapper::SetPlatformCalls({});
    facebook->ResetForTests();
  });
}

}  // namespace
