// The campaign screen's list, locks, selection and start on the set-up screens' world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SetupScreenFixture.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Screens/SetupScreens/Q7_CampaignScreen.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconToggleButton.h"
#include "VunksVUD/Ui/Q7_MultiIconTextGridItem.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

namespace {

using SetupScreenTest::Setup;

struct Statistic {
  std::string category, name, value;
};
std::vector<Statistic>& Statistics() {
  static std::vector<Statistic> seen;
  return seen;
}
std::vector<uint32_t>& Transitions() {
  static std::vector<uint32_t> seen;
  return seen;
}

// The campaign screen's world: the statistics and the game flow's requests recorded.
struct CampaignWorld : Setup {
  CampaignWorld() : Setup(2, 4, 0) {
    Statistics().clear();
    Transitions().clear();
    SetStatisticObserver([](const char* c, const char* n, const char* v) { Statistics().push_back({c, n, v}); });
    previous = GetUiHooks();
    UiHooks hooks = previous;
    hooks.requestGameFlowTransition = [](uint32_t request) { Transitions().push_back(request); };
    SetUiHooks(hooks);
    // The first visit's introduction is a case of its own.
    SaveDictionaryStore::GetInstance()->SetBool(Q7_CampaignScreen::kFirstTimeKey, true, false);
  }
  ~CampaignWorld() {
    SetUiHooks(previous);
    SetStatisticObserver(nullptr);
  }
  Q7_CampaignScreen* OpenCampaign() {
    return dynamic_cast<Q7_CampaignScreen*>(Open(CLSID_Q7_CampaignScreen, "Q7_CampaignScreen"));
  }
  static SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }
  static void SetStars(int32_t entry, int32_t stars) {
    Store().SetInt(("Campaign_" + std::to_string(entry + 1) + "_CompletedStars").c_str(), stars, false);
  }
  static Q7_MultiIconTextGridItem* Cell(Q7_CampaignScreen* s, uint32_t i) {
    GridList* list = s->GetRightPanel();
    return list ? dynamic_cast<Q7_MultiIconTextGridItem*>(list->GetItem(i)) : nullptr;
  }
  static uint32_t Pictures(Q7_MultiIconTextGridItem* cell, const char* name) {
    uint32_t n = 0;
    for (uint32_t p = 0; cell && p < cell->GetPictureCount(); ++p)
      if (cell->GetPicture(p) && cell->GetPicture(p)->GetName() == name) ++n;
    return n;
  }
  UiHooks previous;
};

TEST(CampaignScreen, AFreshProfileListsEveryEntryWithItsLocksAndSelectsTheFirstTutorial) {
  CampaignWorld w;
  Q7_CampaignScreen* s = w.OpenCampaign();
  ASSERT_NE(s, nullptr);
  GridList* list = s->GetRightPanel();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemCount(), 36u);
  for (uint32_t i = 0; i < 36; ++i) {
    SCOPED_TRACE(i);
    Q7_MultiIconTextGridItem* cell = CampaignWorld::Cell(s, i);
    ASSERT_NE(cell, nullptr);
    const std::string text = cell->GetText().c_str();
    EXPECT_EQ(text.rfind(std::to_string(i + 1) + ". ", 0), 0u) << text;
    const bool locked = i >= 4 && i <= 26;
    EXPECT_EQ(cell->HasFlag(BaseWindow::kFlagDisabled, false), locked);
    EXPECT_EQ(CampaignWorld::Pictures(cell, "star"), i >= 3 && !locked ? 3u : 0u);
    EXPECT_EQ(CampaignWorld::Pictures(cell, "start"), i < 3 ? 1u : 0u);
    EXPECT_EQ(CampaignWorld::Pictures(cell, "themeIcon"), 1u);
    EXPECT_EQ(CampaignWorld::Pictures(cell, "goldendonkey"), 0u);
  }
  EXPECT_EQ(CampaignWorld::Store().GetInt(Q7_CampaignScreen::kLastMissionKey), 0);
  EXPECT_EQ(s->GetSelectedEntry(), 0);
  ASSERT_NE(s->GetPlayCardsToggle(), nullptr);
  EXPECT_FALSE(s->GetPlayCardsToggle()->IsVisible()) << "a tutorial plays without cards";
  EXPECT_FALSE(s->GetPlayCardsToggle()->HasFlag(BaseWindow::kFlagDisabled, false));
  ASSERT_NE(s->GetGoButton(), nullptr);
  EXPECT_FALSE(s->GetGoButton()->HasFlag(BaseWindow::kFlagDisabled, true));
  EXPECT_EQ(w.Focus(), s->GetGoButton()->GetName().c_str());
}

TEST(CampaignScreen, ProgressOpensTheNextMissionAndASkipShowsTheBadge) {
  for (int how = 0; how < 2; ++how) {
    SCOPED_TRACE(how == 0 ? "completed" : "skipped");
    CampaignWorld w;
    if (how == 0)
      CampaignWorld::SetStars(3, 2);
    else
      CampaignWorld::Store().SetBool("Campaign_4_Skipped", true, false);
    Q7_CampaignScreen* s = w.OpenCampaign();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsEntryUnlocked(4));
    EXPECT_FALSE(s->IsEntryUnlocked(5));
    EXPECT_FALSE(CampaignWorld::Cell(s, 4)->HasFlag(BaseWindow::kFlagDisabled, false));
    EXPECT_EQ(CampaignWorld::Pictures(CampaignWorld::Cell(s, 4), "star"), 3u);
    EXPECT_EQ(CampaignWorld::Pictures(CampaignWorld::Cell(s, 3), "goldendonkey"), how == 1 ? 1u : 0u);
    EXPECT_EQ(s->IsEntryCompleted(3), how == 0);
  }
}

TEST(CampaignScreen, AStoredSelectionOutsideTheListOrLockedIsNeverStarted) {
  {
    CampaignWorld w;
    CampaignWorld::Store().SetInt(Q7_CampaignScreen::kLastMissionKey, 40, false);
    Q7_CampaignScreen* s = w.OpenCampaign();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetSelectedEntry(), 0);
    EXPECT_EQ(CampaignWorld::Store().GetInt(Q7_CampaignScreen::kLastMissionKey), 0);
  }
  {
    CampaignWorld w;
    CampaignWorld::Store().SetInt(Q7_CampaignScreen::kLastMissionKey, 10, false);
    Q7_CampaignScreen* s = w.OpenCampaign();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetSelectedEntry(), 10);
    EXPECT_TRUE(s->GetGoButton()->HasFlag(BaseWindow::kFlagDisabled, true));
    s->StartGame();
    EXPECT_TRUE(Transitions().empty());
    EXPECT_TRUE(Statistics().empty());
  }
}

TEST(CampaignScreen, GoStartsTheMissionOrTheTutorialAndComesBackToTheCampaign) {
  {
    CampaignWorld w;
    CampaignWorld::SetStars(5, 1);  // entry 6 opens
    Q7_CampaignScreen* s = w.OpenCampaign();
    ASSERT_NE(s, nullptr);
    s->SelectEntry(6);
    EXPECT_EQ(CampaignWorld::Store().GetInt(Q7_CampaignScreen::kLastMissionKey), 6);
    EXPECT_TRUE(s->GetPlayCardsToggle()->IsVisible());
    testing::internal::CaptureStdout();
    s->StartGame();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Campaign selected = 6\n"), std::string::npos);
    ASSERT_EQ(Statistics().size(), 1u);
    EXPECT_EQ(Statistics()[0].category, "Single Player");
    EXPECT_EQ(Statistics()[0].name, "Challenge = 7");
    EXPECT_EQ(Statistics()[0].value, "Played");
    EXPECT_EQ(Transitions(), std::vector<uint32_t>{2});
    ASSERT_NE(CommonGameData::GetInstance(), nullptr);
    EXPECT_EQ(CommonGameData::GetInstance()->GetUIReturnScreen(), static_cast<uint32_t>(kChallenge));
  }
  {
    CampaignWorld w;
    CampaignWorld::SetStars(0, 1);
    Q7_CampaignScreen* s = w.OpenCampaign();
    ASSERT_NE(s, nullptr);
    testing::internal::CaptureStdout();
    s->StartGame();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(Statistics().size(), 1u);
    EXPECT_EQ(Statistics()[0].name, "Challenge = 1");
    EXPECT_EQ(Statistics()[0].value, "Completed");
    EXPECT_EQ(Transitions(), std::vector<uint32_t>{2});
    EXPECT_EQ(CommonGameData::GetInstance()->GetUIReturnScreen(), static_cast<uint32_t>(kChallenge));
  }
}

TEST(CampaignScreen, TheFirstVisitShowsTheIntroductionOnceAndStoresThat) {
  CampaignWorld w;
  CampaignWorld::Store().SetBool(Q7_CampaignScreen::kFirstTimeKey, false, false);
  ASSERT_NE(w.OpenCampaign(), nullptr);
  EXPECT_TRUE(CampaignWorld::Store().GetBool(Q7_CampaignScreen::kFirstTimeKey));
}

TEST(CampaignScreen, ALongNameIsCutToTheLabelAtACharacterBoundary) {
  std::string name;
  while (name.size() < 300) name += "\xC3\xA9";  // two bytes a character
  const std::string label = Q7_CampaignScreen::FormatLabel("%d. %s", 7, name.c_str());
  EXPECT_LT(label.size(), static_cast<size_t>(Q7_CampaignScreen::kLabelBytes));
  EXPECT_EQ(label.rfind("7. ", 0), 0u);
  // Every character whole: the text after "7. " is an even number of bytes of é.
  EXPECT_EQ((label.size() - 3) % 2, 0u);
  EXPECT_EQ(Q7_CampaignScreen::FormatLabel("%d. %s", 12, "Short"), "12. Short");
}

std::string TextOf(BaseWindow* w) {
  auto* t = dynamic_cast<Q7_StaticText*>(w);
  return t ? t->GetText().c_str() : "<none>";
}
int32_t GraphicOf(BaseWindow* w) {
  auto* g = dynamic_cast<Q7_StaticGraphic*>(w);
  return g && !g->GetFrames().empty() ? g->GetFrames()[0] : -1;
}

TEST(CampaignScreen, TheMissionPanelShowsTheBestTimeTheLimitsTheBigStarsAndTheCrate) {
  CampaignWorld w;
  Q7_CampaignScreen* s = w.OpenCampaign();
  ASSERT_NE(s, nullptr);
  using C = Q7_CampaignScreen;
  // A tutorial: the name and the description only.
  EXPECT_TRUE(s->GetTutorialDescription()->IsVisible());
  EXPECT_FALSE(s->GetPanelControl(C::kTime)->IsVisible());
  EXPECT_EQ(TextOf(s->GetPanelControl(C::kCampaignName)).rfind("  1. ", 0), 0u);

  // Entry 3 never completed: no time, no big star; its limits shown as minutes and seconds.
  s->SelectEntry(3);
  EXPECT_FALSE(s->GetTutorialDescription()->IsVisible());
  for (uint32_t c = 0; c < C::kPanelControlCount; ++c)
    EXPECT_TRUE(s->GetPanelControl(static_cast<C::PanelControl>(c))->IsVisible()) << c;
  EXPECT_NE(TextOf(s->GetPanelControl(C::kTime)).find(" --:--"), std::string::npos);
  for (uint32_t k = 0; k < 3; ++k)
    EXPECT_EQ(GraphicOf(s->GetPanelControl(static_cast<C::PanelControl>(C::kBigStar1 + k))), C::kStarOff);
  EXPECT_EQ(GraphicOf(s->GetPanelControl(C::kCrateIcon)), C::kCoinCrateOff);

  // Completed, 125 s.
  CampaignWorld::SetStars(5, 1);
  CampaignWorld::Store().SetUInt("Challange5BestTime", 125, false);
  s->SelectEntry(5);
  EXPECT_EQ(TextOf(s->GetPanelControl(C::kCampaignName)).rfind("  6. ", 0), 0u);
  const std::string time = TextOf(s->GetPanelControl(C::kTime));
  EXPECT_EQ(time.substr(time.size() - 6), " 02:05") << time;
  EXPECT_GE(s->StarsForTime(5, 125), 1u) << "completed: at least one big star";

  // Back to a tutorial: the mission's controls go.
  s->SelectEntry(1);
  EXPECT_FALSE(s->GetPanelControl(C::kHighScore)->IsVisible());
  EXPECT_FALSE(s->GetPanelControl(C::kCrateIcon)->IsVisible());
  EXPECT_TRUE(s->GetPanelControl(C::kCampaignBox)->IsVisible());
  EXPECT_TRUE(s->GetTutorialDescription()->IsVisible());
}

TEST(CampaignScreen, ClockTextsKeepEveryDigitOfATimeOfAnySize) {
  EXPECT_EQ(Q7_CampaignScreen::FormatClock(": %01llu:%02llu", 90), ": 1:30");
  EXPECT_EQ(Q7_CampaignScreen::FormatClock(": %01llu:%02llu", 600), ": 10:00");
  EXPECT_EQ(Q7_CampaignScreen::FormatClock("%02llu:%02llu", 125), "02:05");
  EXPECT_EQ(Q7_CampaignScreen::FormatClock("%02llu:%02llu", 4294967295ull), "71582788:15");
}

TEST(CampaignScreen, OpeningAndLeavingItAgainAndAgainLeavesNothingBehind) {
  CampaignWorld w;
  auto cycle = [&] {
    Q7_CampaignScreen* s = w.OpenCampaign();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->GetTeamButton(), nullptr);
    s->ShowTeamOptions(s->GetCurrentTeam());
    w.Frames(10);
    if (s->GetTeamOptionPanelId() != Q7_GenericGameScreen::kNoPanel)
      s->HidePanel(static_cast<int32_t>(s->GetTeamOptionPanelId()));
    w.Frames(15);
    w.frontEnd->RequestBack();
    w.Frames(6);
    ASSERT_EQ(w.StackNames(), std::vector<std::string>{"Before"});
  };
  cycle();  // the first visit makes what every later one shares
  const uint32_t edges = ScreenEdgeManager::GetLiveEdgeCount();
  const uint32_t blocks = CallbackPool::GetInstance()->GetFreeCount();
  const uint32_t screens = Q7_CampaignScreen::StaticClass()->GetInstanceCount();
  for (int i = 0; i < 20; ++i) cycle();
  EXPECT_EQ(ScreenEdgeManager::GetLiveEdgeCount(), edges);
  EXPECT_EQ(CallbackPool::GetInstance()->GetFreeCount(), blocks);
  EXPECT_EQ(Q7_CampaignScreen::StaticClass()->GetInstanceCount(), screens);
}

TEST(CampaignScreen, EachThemeNameHasItsPictureAndAnyOtherNone) {
  const struct {
    const char* theme;
    int32_t graphic;
  } cases[] = {{"Beach", 236}, {"Sewer", 237}, {"Spooky", 238}, {"Farm", 239}, {"Junkyard", 341},
               {"Lava", 0},    {"beach", 0},   {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(Q7_CampaignScreen::ThemeGraphic(c.theme), c.graphic) << c.theme;
}

}  // namespace
