// The bridge to the platform's achievement and leaderboard service over a scripted service: the
// pending score reported before the achievements, one report at a time at least 8000 ms apart,
// an achievement the service holds complete marked at once, a failed report kept, a completion
// from another thread; and this desktop's service, which is not there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RequestWorld.h"
#include "Support/LogCapture.h"
#include "Support/ScriptedGameCenter.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Online/GameCenterMan.h"
#include "VunksiPhoneZIZ/Classes/GameCenterManager.h"

namespace {

using namespace RequestTest;
using VunksTest::ScriptedGameCenter;
using Report = ScriptedGameCenter::Report;

uint32_t g_Clock = 0;
uint32_t Clock() { return g_Clock; }

SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }
uint32_t Stored(const char* key) { return Store().GetUInt(key); }
void Preset(const char* key, uint32_t value) { Store().SetUInt(key, value, false); }

struct Alerts {
  static inline int shown = 0;
  static void Show(const char*, const char*, const char*) { ++shown; }
};

// The settings store of a fresh world, the bridge over service (null: this desktop's), the
// clock the test's.
void WithBridge(const std::shared_ptr<ScriptedGameCenter>& service, const std::function<void()>& body) {
  WithRequests([&](World&) {
    Store().DeleteFiles();
    g_Clock = 0;
    Alerts::shown = 0;
    GameCenterMan::Reset();
    GameCenterMan::SetClock(&Clock);
    GameCenterMan::SetAlertFunction(&Alerts::Show);
    GameCenterManager::SetService(service);
    GameCenterMan::Initialise(nullptr);
    body();
    GameCenterMan::SetAlertFunction(nullptr);
    GameCenterMan::SetClock(nullptr);
    GameCenterManager::SetService(nullptr);
    GameCenterMan::Reset();
  });
}

// Updates at the clock's time.
void UpdateAt(uint32_t ms, int times = 3) {
  g_Clock = ms;
  for (int i = 0; i < times; ++i) GameCenterMan::Update();
}

TEST(GameCenterMan, ThePendingScoreGoesFirstThenOneAchievementPerReportAtLeast8000MsApart) {
  const auto service = std::make_shared<ScriptedGameCenter>();
  WithBridge(service, [&] {
    Preset("GCleaderboard_3_score", 700);
    Preset("GCAchievementId_2", 1);
    Preset("GCAchievementId_5", 1);
    Preset("GCAchievementId_6", 2);  // reported already
    UpdateAt(1000);
    ASSERT_EQ(service->Reports(), (std::vector<Report>{{"score", "sewerbodycountOSX", 700}}));
    EXPECT_TRUE(GameCenterMan::IsReportInFlight());
    UpdateAt(9500);
    EXPECT_EQ(service->Reports().size(), 1u) << "one report at a time";
    ASSERT_TRUE(service->Answer(true));
    EXPECT_FALSE(GameCenterMan::IsReportInFlight());
    EXPECT_EQ(Stored("GCleaderboard_3_score"), 0u);
    // The next report waits for 8000 ms after the last one started.
    UpdateAt(9500);
    ASSERT_EQ(service->Reports().size(), 2u);
    EXPECT_EQ(service->Reports()[1], (Report{"achievement", "LastVunkScoutOSX", 100}));
    ASSERT_TRUE(service->Answer(true));
    EXPECT_EQ(Stored("GCAchievementId_2"), 2u);
    UpdateAt(17400);
    EXPECT_EQ(service->Reports().size(), 2u);
    UpdateAt(17500);
    ASSERT_EQ(service->Reports().size(), 3u);
    EXPECT_EQ(service->Reports()[2], (Report{"achievement", "LifesabeachOSX", 100}));
    ASSERT_TRUE(service->Answer(true));
    UpdateAt(40000);
    EXPECT_EQ(service->Reports().size(), 3u) << "nothing more waits";
    EXPECT_EQ(service->loads, 1) << "the earned achievements are loaded once";
  });
}

TEST(GameCenterMan, AnAchievementCompleteOnTheServiceIsMarkedWithoutBeingSent) {
  const auto service = std::make_shared<ScriptedGameCenter>();
  service->earned = {{"HeavyDutyOSX", 100}, {"abigstinkOSX", 40}};
  WithBridge(service, [&] {
    Preset("GCAchievementId_1", 1);
    Preset("GCAchievementId_7", 1);
    UpdateAt(0);
    EXPECT_TRUE(service->Reports().empty());
    EXPECT_EQ(Stored("GCAchievementId_1"), 2u);
    EXPECT_FALSE(GameCenterMan::IsReportInFlight());
    // Partly done on the service: reported as complete.
    UpdateAt(8000);
    EXPECT_EQ(service->Reports(), (std::vector<Report>{{"achievement", "abigstinkOSX", 100}}));
  });
}

TEST(GameCenterMan, AFailedReportKeepsItsItemAndItIsReportedAgainUntilTaken) {
  const auto service = std::make_shared<ScriptedGameCenter>();
  WithBridge(service, [&] {
    Preset("GCleaderboard_8_score", 1016);
    UpdateAt(0);
    ASSERT_TRUE(service->Answer(false));
    EXPECT_FALSE(GameCenterMan::IsReportInFlight());
    EXPECT_EQ(Stored("GCleaderboard_8_score"), 1016u);
    UpdateAt(8000);
    ASSERT_EQ(service->Reports().size(), 2u);
    // A new rating stored while the report is out stays waiting after its success.
    Preset("GCleaderboard_8_score", 1032);
    ASSERT_TRUE(service->Answer(true));
    EXPECT_EQ(Stored("GCleaderboard_8_score"), 1032u);
    UpdateAt(16000);
    ASSERT_EQ(service->Reports().size(), 3u);
    EXPECT_EQ(service->Reports()[2], (Report{"score", "rankyrankOSX", 1032}));
    ASSERT_TRUE(service->Answer(true));
    EXPECT_EQ(Stored("GCleaderboard_8_score"), 0u);
    // An achievement whose report fails is sent again: it is not taken for complete.
    Preset("GCAchievementId_21", 1);
    UpdateAt(24000);
    ASSERT_TRUE(service->Answer(false));
    EXPECT_EQ(Stored("GCAchievementId_21"), 1u);
    UpdateAt(32000);
    ASSERT_EQ(service->Reports().size(), 5u);
    EXPECT_EQ(service->Reports()[4], (Report{"achievement", "abouttimeOSX", 100}));
    ASSERT_TRUE(service->Answer(true));
    EXPECT_EQ(Stored("GCAchievementId_21"), 2u);
    // Signed out: nothing is reported.
    service->signedIn = false;
    Preset("GCAchievementId_4", 1);
    UpdateAt(48000);
    EXPECT_EQ(service->Reports().size(), 5u);
  });
}

TEST(GameCenterMan, ACompletionOnAnotherThreadClearsTheFlagWhileTheLogicThreadUpdates) {
  const auto service = std::make_shared<ScriptedGameCenter>();
  WithBridge(service, [&] {
    Preset("GCleaderboard_0_score", 50);
    Preset("GCAchievementId_3", 1);
    UpdateAt(0, 1);
    ASSERT_TRUE(GameCenterMan::IsReportInFlight());
    std::thread completion = service->AnswerOnThread(true);
    // The logic thread goes on updating, reading the flag, while the answer comes.
    g_Clock = 100;
    for (int i = 0; i < 2000; ++i) GameCenterMan::Update();
    completion.join();
    EXPECT_FALSE(GameCenterMan::IsReportInFlight());
    EXPECT_EQ(Stored("GCleaderboard_0_score"), 0u);
    // The achievement's report, answered on another thread too.
    UpdateAt(8000, 1);
    ASSERT_EQ(service->Reports().size(), 2u);
    std::thread second = service->AnswerOnThread(true);
    for (int i = 0; i < 2000; ++i) GameCenterMan::Update();
    second.join();
    EXPECT_FALSE(GameCenterMan::IsReportInFlight());
    EXPECT_EQ(Stored("GCAchievementId_3"), 2u);
  });
}

TEST(GameCenterMan, OnThisDesktopTheServiceIsNotThereAndNothingIsReportedOrShown) {
  WithBridge(nullptr, [&] {
    VunksTest::LogCapture log;
    GameCenterMan::Reset();
    GameCenterMan::Initialise(nullptr);
    EXPECT_EQ(log.Count("Game Center is NOT available on this hardware device"), 1u);
    EXPECT_FALSE(GameCenterMan::IsAvailable());
    EXPECT_FALSE(GameCenterMan::IsPlayerAuthenticated());
    Preset("GCleaderboard_4_score", 300);
    Preset("GCAchievementId_9", 1);
    GameCenterMan::Authenticate();
    UpdateAt(0);
    UpdateAt(8000);
    EXPECT_FALSE(GameCenterMan::IsReportInFlight());
    EXPECT_EQ(Stored("GCleaderboard_4_score"), 300u) << "it stays waiting";
    EXPECT_EQ(Stored("GCAchievementId_9"), 1u);
    GameCenterMan::ShowLeaderboards();
    GameCenterMan::ShowAchievements();
    EXPECT_EQ(Alerts::shown, 0) << "no view and no alert";
  });
}

}  // namespace
