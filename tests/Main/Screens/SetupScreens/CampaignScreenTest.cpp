// The campaign screen's list, locks, selection and start on the set-up screens' world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SetupScreenFixture.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/TeamData.h"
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
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "ServiceFixture.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Framework/TextMan.h"
#include "XBase/IXStorage.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"

namespace {

using SetupScreenTest::BuiltTexts;
using SetupScreenTest::CollectTexts;
using SetupScreenTest::Setup;

// The observer receives plain pointers; the record copies them into strings so that it can be read
// after the call has returned.
struct Statistic {
  std::string category, name, value;
};
// The observer is a lambda without captures, so it reaches the record through this function. The
// record outlives a single world and is emptied by the next world's constructor.
std::vector<Statistic>& Statistics() {
  static std::vector<Statistic> seen;
  return seen;
}
// The requests are kept in the order they arrived, so a comparison with a one-element list also
// proves that nothing was requested twice.
std::vector<uint32_t>& Transitions() {
  static std::vector<uint32_t> seen;
  return seen;
}

// The campaign screen's world: the statistics and the game flow's requests recorded.
struct CampaignWorld : Setup {
  // The records are emptied before the observer and the hook are installed, so a case sees only
  // what happened in its own world.
  explicit CampaignWorld(uint32_t current = 0) : Setup(2, 4, current) {
    Statistics().clear();
    Transitions().clear();
    SetStatisticObserver([](const char* c, const char* n, const char* v) { Statistics().push_back({c, n, v}); });
    previous = GetUiHooks();
    // The hooks are copied and one entry is replaced, which leaves the others working as before.
    UiHooks hooks = previous;
    hooks.requestGameFlowTransition = [](uint32_t request) { Transitions().push_back(request); };
    SetUiHooks(hooks);
    // The first visit's introduction is a case of its own.
    SaveDictionaryStore::GetInstance()->SetBool(Q7_CampaignScreen::kFirstTimeKey, true, false);
  }
  // This body runs before the Setup base is destroyed, so requests made while the base is torn
  // down no longer reach the recording hook.
  ~CampaignWorld() {
    SetUiHooks(previous);
    SetStatisticObserver(nullptr);
  }
  Q7_CampaignScreen* OpenCampaign() {
    return dynamic_cast<Q7_CampaignScreen*>(Open(CLSID_Q7_CampaignScreen, "Q7_CampaignScreen"));
  }
  static SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }
  // Entries count from 0 but these keys count from 1: entry 3 is stored under
  // "Campaign_4_CompletedStars".
  static void SetStars(int32_t entry, int32_t stars) {
    Store().SetInt(("Campaign_" + std::to_string(entry + 1) + "_CompletedStars").c_str(), stars, false);
  }
  static Q7_MultiIconTextGridItem* Cell(Q7_CampaignScreen* s, uint32_t i) {
    GridList* list = s->GetRightPanel();
    return list ? dynamic_cast<Q7_MultiIconTextGridItem*>(list->GetItem(i)) : nullptr;
  }
  // The name must match exactly, so counting "star" leaves out "start". A null cell counts as 0,
  // so an expectation of 0 says nothing about whether the cell exists.
  static uint32_t Pictures(Q7_MultiIconTextGridItem* cell, const char* name) {
    uint32_t n = 0;
    for (uint32_t p = 0; cell && p < cell->GetPictureCount(); ++p)
      if (cell->GetPicture(p) && cell->GetPicture(p)->GetName() == name) ++n;
    return n;
  }
  // The newest pop-up of the current screen.
  Q7_PopUpPanel* PopUp() const {
    // The counter is one past the number in the newest pop-up's name, so 3 leads to "PopUp2" and 0
    // means there is none to find.
    BaseScreen* s = Current();
    if (!s || frontEnd->GetPopUpCounter() == 0) return nullptr;
    return dynamic_cast<Q7_PopUpPanel*>(s->FindPanelByName(("PopUp" + std::to_string(frontEnd->GetPopUpCounter() - 1)).c_str()));
  }
  UiHooks previous;
};

// A star or badge picture's image file (empty for one of the graphic table's).
std::string ImageOf(const Q7_StaticGraphic* picture) {
  auto* image = dynamic_cast<const Q7_RecyclableStaticGraphic*>(picture);
  return image ? image->GetImagePath().c_str() : "";
}
// The pictures of that name in the cell, left to right as they were added.
std::vector<Q7_StaticGraphic*> PicturesNamed(Q7_MultiIconTextGridItem* cell, const char* name) {
  std::vector<Q7_StaticGraphic*> found;
  for (uint32_t p = 0; cell && p < cell->GetPictureCount(); ++p)
    if (cell->GetPicture(p) && cell->GetPicture(p)->GetName() == name) found.push_back(cell->GetPicture(p));
  return found;
}
// Where a window lies, as the harness reports it.
FrontEndHarness::WindowInfo At(BaseWindow* w) {
  return FrontEndHarness::UiWorld::Find(w, w ? w->GetName().c_str() : "");
}
// A picture's left edge as a fraction of its cell's width from the cell's left.
float LeftInCell(Q7_MultiIconTextGridItem* cell, Q7_StaticGraphic* picture) {
  // Dividing by the cell's width makes the result independent of the screen size: a cell from 100
  // to 300 with a picture at 236 gives 0.68. The cell must have a width.
  const FrontEndHarness::WindowInfo c = At(cell), p = At(picture);
  return (p.left - c.left) / (c.right - c.left);
}
const char* const kStarOnImage = "bundles:/Frontend/Streamed Resources/StarOnIphone_DONOTCOMPRESS.tga";
const char* const kStarOffImage = "bundles:/Frontend/Streamed Resources/StarOffIphone_DONOTCOMPRESS.tga";

std::string EntryName(uint32_t i) {
  // The prefix changes at entry 3 but the number runs on, so entry 2 uses "FEText.CampaignGT.3"
  // and entry 3 uses "FEText.CampaignJW.4".
  const std::string key = (i < 3 ? "FEText.CampaignGT." : "FEText.CampaignJW.") + std::to_string(i + 1);
  return Q7_CampaignScreen::LookUp(key.c_str());
}

TEST(CampaignScreen, AFreshProfileListsEveryEntryWithItsLocksAndSelectsTheFirstTutorial) {
  CampaignWorld w;
  Q7_CampaignScreen* s = w.OpenCampaign();
  ASSERT_NE(s, nullptr);
  GridList* list = s->GetRightPanel();
  ASSERT_NE(list, nullptr);
  // The count is a fatal check because the loop below relies on there being 36 cells.
  ASSERT_EQ(list->GetItemCount(), 36u);
  for (uint32_t i = 0; i < 36; ++i) {
    SCOPED_TRACE(i);
    Q7_MultiIconTextGridItem* cell = CampaignWorld::Cell(s, i);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetText().c_str(), std::to_string(i + 1) + ". " + EntryName(i));
    // On a fresh profile entries 0 to 3 and 27 to 35 are open and only the range between them is
    // locked.
    const bool locked = i >= 4 && i <= 26;
    EXPECT_EQ(cell->HasFlag(BaseWindow::kFlagDisabled, false), locked);
    const std::vector<Q7_StaticGraphic*> stars = PicturesNamed(cell, "star");
    // A locked mission shows no stars at all and a tutorial has its own single one, so three stars
    // are expected for entry 3 and for 27 to 35.
    ASSERT_EQ(stars.size(), i >= 3 && !locked ? 3u : 0u);
    for (size_t k = 0; k < stars.size(); ++k) {
      // The three stars start at 0.68, 0.78 and 0.88 of the cell's width. The single star of a
      // tutorial, checked below, lies where the third one would.
      EXPECT_NEAR(LeftInCell(cell, stars[k]), 0.68f + 0.1f * static_cast<float>(k), 0.001f) << k;
      EXPECT_EQ(ImageOf(stars[k]), kStarOffImage);
    }
    const std::vector<Q7_StaticGraphic*> start = PicturesNamed(cell, "start");
    ASSERT_EQ(start.size(), i < 3 ? 1u : 0u);
    if (!start.empty()) {
      EXPECT_NEAR(LeftInCell(cell, start[0]), 0.88f, 0.001f);
      EXPECT_EQ(ImageOf(start[0]), kStarOffImage);
    }
    EXPECT_EQ(CampaignWorld::Pictures(cell, "themeIcon"), 1u);
    // A cell in view shows its pictures.
    for (uint32_t p = 0; cell->IsVisible() && p < cell->GetPictureCount(); ++p)
      EXPECT_TRUE(cell->GetPicture(p)->IsVisible()) << cell->GetPicture(p)->GetName().c_str();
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
  // The tutorial's panel: the box, the name line and the description; none of the mission's.
  using C = Q7_CampaignScreen;
  EXPECT_TRUE(s->GetPanelControl(C::kCampaignBox)->IsVisible());
  EXPECT_TRUE(s->GetPanelControl(C::kCampaignName)->IsVisible());
  EXPECT_TRUE(s->GetTutorialDescription()->IsVisible());
  // The loop relies on the enum's order: the controls that only a mission shows run from
  // kHighScore to the end. A new control that tutorials show as well has to come before
  // kHighScore.
  for (uint32_t c = C::kHighScore; c < C::kPanelControlCount; ++c)
    EXPECT_FALSE(s->GetPanelControl(static_cast<C::PanelControl>(c))->IsVisible()) << c;
}

TEST(CampaignScreen, TheStarsShowTheCompletedStarsOfEachEntry) {
  CampaignWorld w;
  // The stars are stored before the screen opens, so the cells are built from them.
  CampaignWorld::SetStars(3, 2);
  // Entry 0 has a stored 0 while entry 2 has nothing stored; both must show an unlit star.
  CampaignWorld::SetStars(0, 0);
  CampaignWorld::SetStars(1, 1);
  CampaignWorld::SetStars(27, 9);  // an edited or synced value past three lights three
  Q7_CampaignScreen* s = w.OpenCampaign();
  ASSERT_NE(s, nullptr);
  const struct {
    uint32_t entry;
    const char* name;
    std::vector<std::string> images;
  } cases[] = {
      {3, "star", {kStarOnImage, kStarOnImage, kStarOffImage}},
      {27, "star", {kStarOnImage, kStarOnImage, kStarOnImage}},
      {28, "star", {kStarOffImage, kStarOffImage, kStarOffImage}},
      {0, "start", {kStarOffImage}},
      {1, "start", {kStarOnImage}},
      {2, "start", {kStarOffImage}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    std::vector<std::string> images;
    for (Q7_StaticGraphic* p : PicturesNamed(CampaignWorld::Cell(s, c.entry), c.name)) images.push_back(ImageOf(p));
    // Comparing whole lists checks the number of pictures and their order along with the images.
    EXPECT_EQ(images, c.images);
  }
}

// The campaign in its five chapters (the case's own table in the case's own game data), one
// mission of the Sewer's on a theme of no picture.
TEST(CampaignScreen, EachMissionShowsThePictureOfItsChaptersTheme) {
  CampaignWorld w;
  const char* const chapters[] = {"Beach", "Sewer", "Farm", "Spooky", "Junkyard"};
  CommonGameData::ChallengeTable& table = w.data.EditChallengeInfo();
  // The table holds missions only, so mission m is entry m + 3. The first four chapters take six
  // missions each and the last takes all the rest: entry 15 is mission 12, and 12 / 6 picks
  // "Farm".
  for (uint32_t m = 0; m < CommonGameData::kNumChallenges; ++m) table.entries[m].Theme = chapters[m < 24 ? m / 6 : 4];
  table.entries[9].Theme = "Lava";  // entry 12
  Q7_CampaignScreen* s = w.OpenCampaign();
  ASSERT_NE(s, nullptr);
  for (uint32_t i = 0; i < 36; ++i) {
    SCOPED_TRACE(i);
    // The limits are the chapters' starts moved up by the three tutorials, which show the picture
    // of the first chapter. Entry 15 is not below 15 but is below 21, which gives Farm's 239.
    int32_t expected = i < 9 ? 236 : i < 15 ? 237 : i < 21 ? 239 : i < 27 ? 238 : 341;
    if (i == 12) expected = 0;
    const std::vector<Q7_StaticGraphic*> theme = PicturesNamed(CampaignWorld::Cell(s, i), "themeIcon");
    ASSERT_EQ(theme.size(), 1u);
    ASSERT_EQ(theme[0]->GetFrames().size(), 1u);
    EXPECT_EQ(theme[0]->GetFrames()[0], expected);
  }
}

TEST(CampaignScreen, ProgressOpensTheNextMissionAndASkipShowsTheBadge) {
  // Completing entry 3 and skipping it must both open entry 4 and no more than that. Each pass
  // builds its own world, so the stars of the first cannot open anything in the second.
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
    // A skip opens the next mission without counting as a completion, and only the skipped entry
    // carries the badge.
    EXPECT_EQ(s->IsEntryCompleted(3), how == 0);
  }
}

TEST(CampaignScreen, AStoredSelectionOutsideTheListOrLockedIsNeverStarted) {
  {
    CampaignWorld w;
    // The list ends at 35, so 40 is replaced by the first entry, and the replacement is also
    // written back to the store.
    CampaignWorld::Store().SetInt(Q7_CampaignScreen::kLastMissionKey, 40, false);
    Q7_CampaignScreen* s = w.OpenCampaign();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetSelectedEntry(), 0);
    EXPECT_EQ(CampaignWorld::Store().GetInt(Q7_CampaignScreen::kLastMissionKey), 0);
  }
  {
    CampaignWorld w;
    // Entry 10 is inside the list but locked: unlike a value past the end it stays selected, and
    // Go is disabled instead.
    CampaignWorld::Store().SetInt(Q7_CampaignScreen::kLastMissionKey, 10, false);
    Q7_CampaignScreen* s = w.OpenCampaign();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetSelectedEntry(), 10);
    EXPECT_TRUE(s->GetGoButton()->HasFlag(BaseWindow::kFlagDisabled, true));
    // The start is called directly, past the disabled button, and must neither request a
    // transition nor send a statistic.
    s->StartGame();
    EXPECT_TRUE(Transitions().empty());
    EXPECT_TRUE(Statistics().empty());
  }
}

// The texts are copied for the same reason as in the statistic's record: the pointers belong to
// the caller.
struct UsageEvent {
  std::string category, action, label;
  bool timed;
};
// The world's constructor does not empty this record, so a case that uses it has to do so itself.
std::vector<UsageEvent>& UsageEvents() {
  static std::vector<UsageEvent> seen;
  return seen;
}

// What Go leaves behind: the line on standard output, the statistic, the game set up for the
// entry with the team and the cards shown, the usage event of a tutorial, the return screen, the
// transition and the advert's location; and the front end built again after the match comes back
// to the campaign on the same entry.
TEST(CampaignScreen, GoStartsTheMissionOrTheTutorialAndComesBackToTheCampaign) {
  UsageEvents().clear();
  Analytics::SetObserver([](const char* c, const char* a, const char* l, bool timed) {
    // The label may be null, and a string must not be built from a null pointer, so it is recorded
    // as empty.
    UsageEvents().push_back({c, a, l ? l : "", timed});
  });
  JovAdServerClient* adverts = JovAdServerClient::GetInstance();
  {
    // The world is given 1 instead of the default 0 for its current value, so the team check below
    // does not rest on the default. The block ends this world before the next one is built.
    CampaignWorld w(1);
    CampaignWorld::SetStars(5, 1);  // entry 6 opens
    Q7_CampaignScreen* s = w.OpenCampaign();
    ASSERT_NE(s, nullptr);
    // Entry 6 has no stars of its own and is open only through the one stored for entry 5.
    s->SelectEntry(6);
    EXPECT_EQ(CampaignWorld::Store().GetInt(Q7_CampaignScreen::kLastMissionKey), 6);
    EXPECT_TRUE(s->GetPlayCardsToggle()->IsVisible());
    s->TogglePlayCards();
    ASSERT_TRUE(s->GetPlayCards());
    ASSERT_NE(s->GetCurrentTeam(), nullptr);
    // The name is kept as a string of its own, to be compared after the start with the team in the
    // game data.
    const std::string team = s->GetCurrentTeam()->GetTeamName().c_str();
    // Only one capture of standard output may be active at a time, so it begins right before the
    // start and is ended right after it.
    testing::internal::CaptureStdout();
    s->StartGame();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Campaign selected = 6\n"), std::string::npos);
    ASSERT_EQ(Statistics().size(), 1u);
    EXPECT_EQ(Statistics()[0].category, "Single Player");
    // The statistic counts from 1 while the printed line counts from 0, so entry 6 appears as 7
    // here and as 6 in the output.
    EXPECT_EQ(Statistics()[0].name, "Challenge = 7");
    EXPECT_EQ(Statistics()[0].value, "Played");
    EXPECT_TRUE(UsageEvents().empty()) << "a mission sends no usage event";
    EXPECT_EQ(Transitions(), std::vector<uint32_t>{2});
    EXPECT_EQ(adverts->GetRequestLocation(), 4);
    GameData* game = w.data.GetGameData();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetCurrentChallenge(), 6u);
    EXPECT_EQ(game->GetLogicType(), kLogicTypeChallenge);
    EXPECT_EQ(game->GetCardsGameType(), kCardsGameType_PlayerCards);
    ASSERT_GE(game->m_Team.GetCount(), 1u);
    EXPECT_EQ(DataElement<TeamData>(game->m_Team, 0)->GetTeamName().c_str(), team);
    EXPECT_EQ(w.data.GetUIReturnScreen(), static_cast<uint32_t>(kChallenge));

    // After the match: the front end built again from the game's return screen.
    w.data.CopyReturnScreenToFeedback();
    w.frontEnd->DestroyCurrentScreen();
    w.frontEnd->ClearScreenStack();
    w.frontEnd->OpenFrontEndScreens();
    w.Frames(15);
    EXPECT_EQ(w.StackNames(), (std::vector<std::string>{"Q7_MainMenuScreen", "Q7_CampaignScreen"}));
    // The screen behind s was destroyed with the old front end, so the checks go on with the newly
    // built one.
    auto* again = dynamic_cast<Q7_CampaignScreen*>(w.Current());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetSelectedEntry(), 6);
    EXPECT_TRUE(again->GetPlayCardsToggle()->IsVisible());
  }
  // The advert client is a single shared object; without this reset the location left by the first
  // start would satisfy the check in the second block.
  adverts->SetRequestLocation(JovAdServerClient::kNoLocation);
  {
    CampaignWorld w;
    // The selected tutorial already has a star, and its statistic reads "Completed", where entry 6
    // without stars read "Played".
    CampaignWorld::SetStars(0, 1);
    Q7_CampaignScreen* s = w.OpenCampaign();
    ASSERT_NE(s, nullptr);
    testing::internal::CaptureStdout();
    s->StartGame();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Campaign selected = 0\n"), std::string::npos);
    ASSERT_EQ(Statistics().size(), 1u);
    EXPECT_EQ(Statistics()[0].name, "Challenge = 1");
    EXPECT_EQ(Statistics()[0].value, "Completed");
    ASSERT_EQ(UsageEvents().size(), 1u);
    EXPECT_EQ(UsageEvents()[0].category, "Single Player");
    EXPECT_EQ(UsageEvents()[0].action, "Tutorials");
    EXPECT_EQ(UsageEvents()[0].label, "Challenge = 1");
    // Only a tutorial sends a usage event, and it is sent as a timed one.
    EXPECT_TRUE(UsageEvents()[0].timed);
    EXPECT_EQ(Transitions(), std::vector<uint32_t>{2});
    EXPECT_EQ(adverts->GetRequestLocation(), 4);
    GameData* game = w.data.GetGameData();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetCurrentChallenge(), 0u);
    EXPECT_EQ(game->GetLogicType(), kLogicTypeTutorial);
    ASSERT_GE(game->m_Team.GetCount(), 1u);
    EXPECT_EQ(DataElement<TeamData>(game->m_Team, 0)->GetTeamName().c_str(),
              std::string(s->GetCurrentTeam()->GetTeamName().c_str()));
    EXPECT_EQ(w.data.GetUIReturnScreen(), static_cast<uint32_t>(kChallenge));
  }
  adverts->SetRequestLocation(JovAdServerClient::kNoLocation);
  // The observer is not tied to a world's lifetime, so it is removed here; otherwise later cases
  // would go on filling the record.
  Analytics::SetObserver(nullptr);
}

TEST(CampaignScreen, TheFirstVisitShowsTheIntroductionOnceAndStoresThat) {
  CampaignWorld w;
  // A fresh profile: nothing stored at all.
  CampaignWorld::Store().DeleteFiles();
  // Counting from this value keeps the case independent of pop-ups made earlier.
  const uint32_t before = w.frontEnd->GetPopUpCounter();
  ASSERT_NE(w.OpenCampaign(), nullptr);
  ASSERT_EQ(w.frontEnd->GetPopUpCounter(), before + 1);
  Q7_PopUpPanel* popUp = w.PopUp();
  ASSERT_NE(popUp, nullptr);
  ASSERT_NE(popUp->GetMessage(), nullptr);
  EXPECT_STREQ(popUp->GetMessage()->GetText().c_str(), "FEText.Campaign.Intro1");
  // This reads the flag from memory. The same check after the load below reads it from disk, so
  // the two together show that it was both set and saved.
  EXPECT_TRUE(CampaignWorld::Store().GetBool(Q7_CampaignScreen::kFirstTimeKey));
  // Written to disk when it was shown: the files read back hold it, and the first selection.
  ASSERT_EQ(CampaignWorld::Store().Load(), ZEL_OK);
  EXPECT_TRUE(CampaignWorld::Store().GetBool(Q7_CampaignScreen::kFirstTimeKey));
  EXPECT_EQ(CampaignWorld::Store().GetInt(Q7_CampaignScreen::kLastMissionKey), 0);

  // The next visit shows none.
  ASSERT_NE(w.OpenCampaign(), nullptr);
  EXPECT_EQ(w.frontEnd->GetPopUpCounter(), before + 1);
}

TEST(CampaignScreen, ALongNameIsCutToTheLabelAtACharacterBoundary) {
  // The loop builds 150 characters of two bytes each, so a cut at an arbitrary byte could split
  // one.
  std::string name;
  while (name.size() < 300) name += "\xC3\xA9";  // two bytes a character
  const std::string label = Q7_CampaignScreen::FormatLabel("%d. %s", 7, name.c_str());
  // The length stays strictly below the size of the label, which leaves room for the terminating
  // zero.
  EXPECT_LT(label.size(), static_cast<size_t>(Q7_CampaignScreen::kLabelBytes));
  EXPECT_EQ(label.rfind("7. ", 0), 0u);
  // Every character whole: the text after "7. " is an even number of bytes of é.
  EXPECT_EQ((label.size() - 3) % 2, 0u);
  // A name that fits comes back unchanged.
  EXPECT_EQ(Q7_CampaignScreen::FormatLabel("%d. %s", 12, "Short"), "12. Short");
}

std::string TextOf(BaseWindow* w) {
  auto* t = dynamic_cast<Q7_StaticText*>(w);
  return t ? t->GetText().c_str() : "<none>";
}
// The value -1 keeps a missing graphic apart from graphic 0.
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
  // A search from position 0 backwards can match only at the start, so this checks the prefix. The
  // panel's name line has two leading spaces that the list's cell does not have.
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
  // This key counts from 0, unlike the key for the stars: entry 5 has its time under
  // "Challange5BestTime" and its stars under "Campaign_6_CompletedStars". The spelling is part of
  // the key and has to stay as it is.
  CampaignWorld::Store().SetUInt("Challange5BestTime", 125, false);
  s->SelectEntry(5);
  EXPECT_EQ(TextOf(s->GetPanelControl(C::kCampaignName)).rfind("  6. ", 0), 0u);
  const std::string time = TextOf(s->GetPanelControl(C::kTime));
  // 125 seconds are 2 minutes and 5 seconds. The six characters include the space before the time,
  // so a further digit in front would be noticed.
  EXPECT_EQ(time.substr(time.size() - 6), " 02:05") << time;
  EXPECT_GE(s->StarsForTime(5, 125), 1u) << "completed: at least one big star";

  // Back to a tutorial: the mission's controls go.
  s->SelectEntry(1);
  // Going back to a tutorial must hide what the mission showed; a fresh screen alone would not
  // prove that.
  EXPECT_FALSE(s->GetPanelControl(C::kHighScore)->IsVisible());
  EXPECT_FALSE(s->GetPanelControl(C::kCrateIcon)->IsVisible());
  EXPECT_TRUE(s->GetPanelControl(C::kCampaignBox)->IsVisible());
  EXPECT_TRUE(s->GetTutorialDescription()->IsVisible());
}

// The star time limits of an entry as the texts give them (one star, two, three).
void SetLimits(uint32_t entry, const char* one, const char* two, const char* three) {
  const char* limits[3] = {one, two, three};
  // The limits are stored as texts holding seconds, numbered 1 to 3 in their keys, so the array
  // index is one lower.
  for (uint32_t n = 1; n <= 3; ++n) AddText(CommonGameData::GetCampaignStarTimeKey(entry, n).c_str(), limits[n - 1]);
}

TEST(CampaignScreen, TheLimitsAndTheBestTimeLightTheBigStarsAndTheCrateShowsWhetherItWasTaken) {
  // SetLimits writes into the shared text store. Being declared before the world, the guard is
  // destroyed after it, when no screen reads the texts any more.
  VunksTest::TextStoreGuard texts;
  CampaignWorld w;
  SetLimits(3, "600", "90", "45");
  SetLimits(4, "180", "120", "60");
  CampaignWorld::SetStars(3, 1);
  CampaignWorld::SetStars(4, 2);
  // Only entry 4 has its crate taken, so entry 3 must show it as off and entry 4 as on.
  w.data.SetCoinCrateCollected(4, 1);
  Q7_CampaignScreen* s = w.OpenCampaign();
  ASSERT_NE(s, nullptr);
  using C = Q7_CampaignScreen;
  s->SelectEntry(3);
  // The limits of 600, 90 and 45 seconds show that minutes take as many digits as they need while
  // seconds keep two.
  EXPECT_EQ(TextOf(s->GetPanelControl(C::kTime0)), ": 10:00");
  EXPECT_EQ(TextOf(s->GetPanelControl(C::kTime1)), ": 1:30");
  EXPECT_EQ(TextOf(s->GetPanelControl(C::kTime2)), ": 0:45");
  EXPECT_EQ(GraphicOf(s->GetPanelControl(C::kCrateIcon)), C::kCoinCrateOff);

  // A time equal to a limit still earns its stars: 60 gives three and 61 gives two, 120 two and
  // 121 one. Past the last limit of 180 one star stays lit, because the entry counts as completed.
  const struct {
    uint32_t seconds;
    uint32_t lit;
  } times[] = {{0, 3}, {60, 3}, {61, 2}, {120, 2}, {121, 1}, {180, 1}, {181, 1}, {4294967295u, 1}};
  for (const auto& t : times) {
    SCOPED_TRACE(t.seconds);
    CampaignWorld::Store().SetUInt("Challange4BestTime", t.seconds, false);
    // The entry is already selected after the first round; selecting it again must still read the
    // stored time anew.
    s->SelectEntry(4);
    for (uint32_t k = 0; k < 3; ++k)
      EXPECT_EQ(GraphicOf(s->GetPanelControl(static_cast<C::PanelControl>(C::kBigStar1 + k))),
                k < t.lit ? C::kStarOn : C::kStarOff)
          << k;
  }
  EXPECT_EQ(GraphicOf(s->GetPanelControl(C::kCrateIcon)), C::kCoinCrateOn);
  EXPECT_EQ(TextOf(s->GetPanelControl(C::kTime0)), ": 3:00");
  // Never completed, with the same limits: no big star.
  CampaignWorld::Store().SetInt("Campaign_5_CompletedStars", -1, false);
  // The last best time is still stored, so the unlit stars and the dashes show that the panel goes
  // by completion and not by whether a time exists.
  s->SelectEntry(4);
  for (uint32_t k = 0; k < 3; ++k)
    EXPECT_EQ(GraphicOf(s->GetPanelControl(static_cast<C::PanelControl>(C::kBigStar1 + k))), C::kStarOff) << k;
  EXPECT_NE(TextOf(s->GetPanelControl(C::kTime)).find(" --:--"), std::string::npos);
}

TEST(CampaignScreen, TheMissionPanelFillsLayoutSlotTwoWithSquareStarsClockAndCrate) {
  CampaignWorld w;
  Q7_CampaignScreen* s = w.OpenCampaign();
  ASSERT_NE(s, nullptr);
  // A mission is selected because a tutorial hides most of the controls measured here; two frames
  // then let the layout settle.
  s->SelectEntry(3);
  w.Frames(2);
  using C = Q7_CampaignScreen;
  const FrontEndHarness::WindowInfo box = At(s->GetPanelControl(C::kCampaignBox));
  EXPECT_NEAR(box.top, 72.69f, 0.01f);
  EXPECT_NEAR(box.bottom, -103.35f, 0.01f);
  auto edge = [](const char* name) {
    bool found = false;
    const float at = ScreenEdgeManager::FindEdgePosition(name, &found);
    EXPECT_TRUE(found) << name;
    return at;
  };
  EXPECT_NEAR(edge("CScreen_CampaignNameTop"), 67.06f, 0.01f);
  EXPECT_NEAR(edge("CScreen_SmallStars_Top"), -15.33f, 0.01f);
  EXPECT_NEAR(edge("CScreen_BigStarsBottom"), -81.32f, 0.01f);
  // Width and height are compared in the same units, so each picture must be square on the screen.
  // The lower bound on the width keeps a window of no size from passing.
  for (uint32_t c : {C::kSmallStar00, C::kSmallStar10, C::kSmallStar11, C::kSmallStar20, C::kSmallStar21,
                     C::kSmallStar22, C::kClockIcon, C::kCrateIcon}) {
    SCOPED_TRACE(c);
    const FrontEndHarness::WindowInfo at = At(s->GetPanelControl(static_cast<C::PanelControl>(c)));
    ASSERT_NE(at.window, nullptr);
    EXPECT_GT(at.right - at.left, 1.0f);
    EXPECT_NEAR(at.right - at.left, at.top - at.bottom, 0.01f);
  }
  // Every control of the panel lies inside its box.
  for (uint32_t c = C::kCampaignName; c < C::kPanelControlCount; ++c) {
    SCOPED_TRACE(c);
    const FrontEndHarness::WindowInfo at = At(s->GetPanelControl(static_cast<C::PanelControl>(c)));
    EXPECT_GE(at.left, box.left - 0.01f);
    EXPECT_LE(at.right, box.right + 0.01f);
    EXPECT_LE(at.top, box.top + 0.01f);
    EXPECT_GE(at.bottom, box.bottom - 0.01f);
  }
}

TEST(CampaignScreen, EveryTextItShowsIsInTheBuiltTables) {
  CampaignWorld w;
  // The built tables are loaded before any key is looked up; the check that follows stops the case
  // at once if they are not there.
  BuiltTexts english;
  ASSERT_TRUE(TextMan::GetInstance()->HasText("FEText.Campaign"));
  std::vector<std::string> keys;
  Q7_CampaignScreen::CollectTextKeys(keys);
  Q7_GenericGameScreen::CollectTextKeys(keys);
  for (const std::string& key : keys) EXPECT_TRUE(TextMan::GetInstance()->HasText(key.c_str())) << key;
  // The world's constructor marked the introduction as seen. Clearing the flag makes the screen
  // open with it, as on a first visit.
  CampaignWorld::Store().SetBool(Q7_CampaignScreen::kFirstTimeKey, false, false);
  Q7_CampaignScreen* s = w.OpenCampaign();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(CampaignWorld::Cell(s, 3)->GetText().c_str(), "4. " + EntryName(3));
  EXPECT_EQ(EntryName(3).find("Missing"), std::string::npos);
  // The choice covers the three tutorials, the first mission, one from the range that starts out
  // locked, and the last entry.
  for (int32_t entry : {0, 1, 2, 3, 20, 35}) {
    SCOPED_TRACE(entry);
    // The star is stored before the selection, because the panel is filled when an entry is
    // selected.
    CampaignWorld::SetStars(entry, 1);
    s->SelectEntry(entry);
    std::vector<std::string> texts;
    CollectTexts(s->GetRootWindow(), texts);
    CollectTexts(s->GetPanelParentWindow(), texts);
    // The minimum keeps the search for "Missing" from passing on an empty or half-built screen.
    EXPECT_GT(texts.size(), 40u);
    for (const std::string& text : texts) EXPECT_EQ(text.find("Missing"), std::string::npos) << text;
    // The limits come from the tables, not from a missing text's stand-in value.
    for (uint32_t n = 1; entry >= 3 && n <= 3; ++n)
      EXPECT_LT(CommonGameData::GetCampaignStarTime(static_cast<uint32_t>(entry), n), 997u) << n;
  }
}

TEST(CampaignScreen, ClockTextsKeepEveryDigitOfATimeOfAnySize) {
  // The first format pads minutes to one digit and the second to two, but neither cuts a longer
  // number.
  EXPECT_EQ(Q7_CampaignScreen::FormatClock(": %01llu:%02llu", 90), ": 1:30");
  EXPECT_EQ(Q7_CampaignScreen::FormatClock(": %01llu:%02llu", 600), ": 10:00");
  EXPECT_EQ(Q7_CampaignScreen::FormatClock("%02llu:%02llu", 125), "02:05");
  // 4294967295 seconds are 71582788 full minutes, which make 4294967280, and 15 seconds more.
  EXPECT_EQ(Q7_CampaignScreen::FormatClock("%02llu:%02llu", 4294967295ull), "71582788:15");
}

TEST(CampaignScreen, OpeningAndLeavingItAgainAndAgainLeavesNothingBehind) {
  CampaignWorld w;
  // A round also opens the team options and closes them before leaving, so whatever that panel
  // creates is covered by the counts below. The frames in between let opening and closing finish.
  auto cycle = [&] {
    Q7_CampaignScreen* s = w.OpenCampaign();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->GetTeamButton(), nullptr);
    s->ShowTeamOptions(s->GetCurrentTeam());
    w.Frames(10);
    // Hiding is done only when the panel exists, since kNoPanel is no valid number to hide.
    if (s->GetTeamOptionPanelId() != Q7_GenericGameScreen::kNoPanel)
      s->HidePanel(static_cast<int32_t>(s->GetTeamOptionPanelId()));
    w.Frames(15);
    w.frontEnd->RequestBack();
    w.Frames(6);
    ASSERT_EQ(w.StackNames(), std::vector<std::string>{"Before"});
  };
  cycle();  // the first visit makes what every later one shares
  // The three counts are taken after the first round, so things made once and kept for later
  // visits do not look like leftovers.
  const uint32_t edges = ScreenEdgeManager::GetLiveEdgeCount();
  const uint32_t blocks = CallbackPool::GetInstance()->GetFreeCount();
  const uint32_t screens = Q7_CampaignScreen::StaticClass()->GetInstanceCount();
  // Twenty rounds let even a single leftover per visit show up as a clear difference.
  for (int i = 0; i < 20; ++i) cycle();
  EXPECT_EQ(ScreenEdgeManager::GetLiveEdgeCount(), edges);
  // This counts free blocks, so a callback that is never released would make the number fall
  // instead of rise.
  EXPECT_EQ(CallbackPool::GetInstance()->GetFreeCount(), blocks);
  EXPECT_EQ(Q7_CampaignScreen::StaticClass()->GetInstanceCount(), screens);
}

TEST(CampaignScreen, EachThemeNameHasItsPictureAndAnyOtherNone) {
  // Names are matched by exact case: "Beach" has a picture and "beach" has none, which is reported
  // as 0.
  const struct {
    const char* theme;
    int32_t graphic;
  } cases[] = {{"Beach", 236}, {"Sewer", 237}, {"Spooky", 238}, {"Farm", 239}, {"Junkyard", 341},
               {"Lava", 0},    {"beach", 0},   {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(Q7_CampaignScreen::ThemeGraphic(c.theme), c.graphic) << c.theme;
}

}  // namespace
