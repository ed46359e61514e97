// ServerMan's sign-in against the loopback web service (vunks-webservice on 127.0.0.1 on a free
// port, a fresh database, certificates made at test time): alice's pending daily bonus, coins and
// card pack come as three messages, the coins first, and the sign-in ends once the last is
// dismissed; signing in again brings nothing. Replies are waited for with a bounded guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackClient.h"
#include "ServiceFixture.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Online/NotificationRequests.h"
#include "VunksVUD/Online/OnlineClasses.h"
#include "VunksVUD/Online/ServerMan.h"

namespace {

using namespace RequestTest;

const LoopbackSetUp kSetUp{
    R"({"accounts": [{"guid": 1, "name": "alice", "email": "alice@example.org", "password": "alice-password"}],
        "pending": [{"owner": 1, "type": 1, "text": "coin=20", "number": 3},
                    {"owner": 1, "type": 0, "text": "Coins", "number": 25},
                    {"owner": 1, "type": 4, "text": "pack=starter", "number": 1}]})",
    ""};

// The messages shown, over a screen that is always up.
std::vector<ServerMan::ServerMessage>& Shown() {
  static std::vector<ServerMan::ServerMessage> shown;
  return shown;
}

// Updates the manager, runs the front end's queue and the message queue, and dismisses what is
// shown, until the login state is 11 (bounded by the guard); false when it never was.
bool SignInToTheEnd(ServerMan& server) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoopbackGuardMs);
  while (server.GetLoginState() != ServerMan::kLoginStateSignedIn) {
    server.LogicUpdate(20);
    FrontEnd::Run();
    const size_t before = Shown().size();
    server.ShowQueuedPopup();
    if (Shown().size() != before) server.OnMessageButton(0);
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(LoopbackSignIn, AlicesPendingDataComesAsThreeMessagesCoinsFirstAndOnlyOnce) {
  WithLoopback(
      kSetUp,
      [](LoopbackService&, const std::string&) {
        SaveData::RegisterContainerClasses();
        ResetNotificationRequests();
        Shown().clear();
        ServerMan::SignInFrontEnd frontEnd;
        frontEnd.hasCurrentScreen = [] { return true; };
        frontEnd.showMessage = [](const ServerMan::ServerMessage& m) {
          Shown().push_back(m);
          return true;
        };
        ServerMan::SetSignInFrontEnd(frontEnd);
        CommonGameData common;
        common.ResetSaveData();
        common.ReadSaveGameData()->SetCoins(100);
        ZelPtr<ServerMan> server = CreateService<ServerMan>(CLSID_ServerMan);
        ASSERT_TRUE(server);
        ASSERT_EQ(SendBirth(server.Get()), 0);
        server->SetAccountRecord(Record("alice@example.org", "", "alice-password"));
        ASSERT_TRUE(server->SignIn());
        ASSERT_TRUE(SignInToTheEnd(*server));
        std::vector<int32_t> types;
        for (const ServerMan::ServerMessage& m : Shown()) types.push_back(m.type);
        EXPECT_EQ(types, (std::vector<int32_t>{ServerMan::kMessageCoins, ServerMan::kMessageDailyBonus,
                                               ServerMan::kMessageCardBonusPack}));
        ASSERT_EQ(Shown().size(), 3u);
        EXPECT_EQ(Shown()[0].token, "25");
        EXPECT_EQ(Shown()[1].value, 3);
        EXPECT_EQ(common.GetCoins(), 145u);
        uint32_t record = 0;
        EXPECT_TRUE(SaveDictionaryStore::GetInstance()->TryGetUInt(SaveDictionaryStore::kSettingsDictionary,
                                                                   "DailyBonusRecord", &record));
        EXPECT_EQ(record, 3u);

        // Signing in again: the service has handed everything out, nothing is shown.
        server->SetAccountRecord(Record("alice@example.org", "", "alice-password"));
        ASSERT_TRUE(server->SignIn());
        ASSERT_TRUE(SignInToTheEnd(*server));
        EXPECT_EQ(Shown().size(), 3u);
        EXPECT_EQ(common.GetCoins(), 145u);

        FrontEnd::Queue().clear();
        SendDeath(server.Get());
        ServerMan::SetSignInFrontEnd({});
        ResetNotificationRequests();
      },
      {&RegisterOnlineClasses, &RegisterDataClasses});
}

}  // namespace
