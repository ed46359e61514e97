// The results screen on the front end's harness (a 480 x 320 display: TOP 159, BOTTOM -159,
// LEFT -239, RIGHT 239), pushed as a match pushes it, through FrontendMan::ShowResults with a
// chosen list of statistics: the practice match's way out, the buttons of each kind of match,
// the winner's look, a finished tutorial's coins (paid once per pushed entry), the ranked score
// line, the three pages and their rows, the navigation, Retry and Quit, and the share link.
// (The Zozodo Vavozu row asks for cell id 9999, which the grid list reads as "the next free id".)
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "Support/TestFontImp.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CoinRewards.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/Online/LeaderboardsMan.h"
#include "VunksVUD/Screens/Results/Q7_PostRoundScreen.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/BaseTutorial.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_GradeGridItem.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "src/Xrm/XrmBundleWriter.h"
#include "src/Xrm/XrmTemplates.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Stat = FrontendMan::Stat;
using Stats = std::vector<Stat>;
using Screen = Q7_PostRoundScreen;

// The expected coordinates are written to two decimals, so each can be up to 0.005 from the
// computed float; a hundredth covers that and still catches a control that has really moved.
constexpr float kTolerance = 0.01f;

// T has to derive from XContainer: the instance is taken down to that base first and then to T,
// and static_cast checks neither step at run time.
template <class T>
ZelPtr<T> MakeData() {
  return ZelPtr<T>(static_cast<T*>(static_cast<XContainer*>(T::StaticClass()->CreateInstance())));
}

// A turn logic whose Zozodo Vavozu answer the test sets.
class DonkeyTurnLogic : public BaseTurnLogic {
 public:
  bool WasGoldenDonkeyUsed() override { return used; }
  bool used = false;
};

// The rating result, set on the leaderboards service the world makes.
struct Rating {
  // The defaults stand for a service that has not answered yet, which is the state every Results
  // starts from.
  bool ready = false;
  float change = 0, rating = 0;
};
// Changing this alone does nothing; the service sees the new values only when InstallRating copies
// them over.
Rating g_Rating;
// Without a leaderboards service this silently does nothing, so call it while a Results is alive,
// since its constructor creates the service.
void InstallRating() {
  if (LeaderboardsMan* man = LeaderboardsMan::GetInstance())
    man->SetRatingResultForTest(g_Rating.ready, g_Rating.change, g_Rating.rating);
}

// The results screen's world: the screen classes the harness does not register, the resources
// the controls make by name, the game set-up (a turn-based match unless said) and a save.
struct Results {
  // The classes are replaced before any test can push the screen, so that ShowResults builds the
  // real results screen and creature control. Everything installed here by raw pointer is a member
  // of this struct, and the destructor takes it out again.
  explicit Results(World& world) : w(world), ui(world) {
    FrontEndTest::ReplaceClass(CLSID_Q7_PostRoundScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_VunkControl, Q7_VunkControl::StaticClass());
    FrontEndTest::ReplaceClass(*SaveGameData::StaticClass()->GetClassId(), SaveGameData::StaticClass());
    FrontEndTest::ReplaceClass(*GameData::StaticClass()->GetClassId(), GameData::StaticClass());
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
    ZelPtr<XTextDescriptor> font = XrmTest::MakeText("Font");
    // The outcome is kept in a flag because gtest's ASSERT macros return from the function and
    // cannot be used in a constructor; a test asserts it afterwards.
    loaded = XrmTest::LoadDescriptors("ResultsTest", {null.Get(), font.Get()}) == ZEL_OK;
    XFontManager::GetInstance()->SetImplementation(&glyphs);
    save = MakeData<SaveGameData>();
    common.SetSaveGameData(save.Get());
    game = MakeData<GameData>();
    // This is the default for all tests; one that needs another kind of match changes it after
    // construction and before it pushes the screen.
    game->SetLogicType(kLogicTypeTurn);
    common.SetGameData(game.Get());
    // The rating is a global, so a result left by the previous case would otherwise reach this one
    // through the next InstallRating.
    g_Rating = {};
    if (ZelIUnknown* made = LeaderboardsMan::StaticClass()->CreateInstance())
      leaderboards = ZelPtr<LeaderboardsMan>(static_cast<LeaderboardsMan*>(static_cast<IXSerializable*>(made)));
    texts = CreateByClassId<TextMan>(CLSID_TextMan);
    constexpr uint8_t kSection = 79;  // the test's own; the guard takes its texts away
    const struct {
      const char *key, *text;
    } table[] = {{"FEText.CoinsAwarded", "%num% coins"},
                 {"FEText.Score", "Score"},
                 {"FEText.AsyncRankedTwitterPost", "My rating: %num%"},
                 {"FEText.TutorialComplete", "Well done"},
                 {"FEText.TutorialCompleteMessage3", "All three"}};
    for (const auto& t : table)
      textsAdded &= GetDataResourceManager()->AddResource(t.key, t.text, kSection,
                                                          XDataResourceManager::kFlagAllowChange) >= 0;
  }
  // The body runs before any member is destroyed. That lets it clear the pointers that the common
  // data holds to game and save, and the font manager's pointer to glyphs, while those objects
  // still exist.
  ~Results() {
    leaderboards.Reset();
    common.SetGameData(nullptr);
    common.SetSaveGameData(nullptr);
    XFontManager::GetInstance()->SetImplementation(nullptr);
    GrmUnloadBundle("ResultsTest");
  }

  // The list pushed as the end of a match pushes it, then frames for the layout.
  Screen* Open(const Stats& stats, int frames = 2) {
    // The return value is the screen's own instance after the frames have run, so it is null if
    // the screen has gone by then; callers assert on it.
    w.frontEnd->ShowResults(stats);
    ui.Frames(frames);
    return Screen::GetInstance();
  }
  // The cast gives null when another screen is current, for example the AutoSaveScreen after Quit,
  // and Find and Focus both allow for that.
  Screen* Current() const { return dynamic_cast<Screen*>(w.frontEnd->GetCurrentScreen()); }
  // Each call searches the current screen's window tree again, so the returned info is a snapshot.
  // Call it anew after frames, a click or a page change instead of keeping the old one.
  WindowInfo Find(const char* name) const {
    Screen* s = Current();
    return UiWorld::Find(s ? s->GetRootWindow() : nullptr, name);
  }
  // The "(none)" answer keeps a missing control, or one that is not a static text, apart from a
  // control whose text is empty, which several cases expect.
  std::string Text(const char* name) const {
    const auto* t = Q7_StaticText::Cast(Find(name).window);
    return t ? t->GetText().c_str() : "(none)";
  }
  // Names run from the bottom of the stack to the top, so a screen pushed over the results comes
  // last.
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < w.frontEnd->GetScreenStackDepth(); ++i)
      names.emplace_back(w.frontEnd->GetScreenStackEntry(i)->GetName().c_str());
    return names;
  }
  // The key is only raised here; the frames that follow let the screen read it and move the focus.
  void Key(uint32_t key, int frames = 3) {
    FrontEndHarness::ScriptedPad::RaiseKey(key);
    ui.Frames(frames);
  }
  std::string Focus() const { return Current() ? Current()->GetNavigation().GetSelected().c_str() : ""; }
  // The texts of a grid's cells in order.
  static std::vector<std::string> Rows(const GridList* grid) {
    // A null grid gives an empty list, because the loop condition tests the pointer before asking
    // for the count. A grade cell with two stars and a crate reads "grade 2 crate", and a cell of
    // an unexpected type reads "?" so that the comparison fails visibly instead of skipping it.
    std::vector<std::string> rows;
    for (uint32_t i = 0; grid && i < grid->GetItemCount(); ++i) {
      BaseGridItem* cell = grid->GetItem(i);
      if (auto* text = dynamic_cast<TextButtonGridItem*>(cell))
        rows.emplace_back(text->GetText().c_str());
      else if (auto* grade = Q7_GradeGridItem::Cast(cell))
        rows.push_back("grade " + std::to_string(grade->GetStars()) + (grade->HasCoinCrate() ? " crate" : ""));
      else
        rows.emplace_back("?");
    }
    return rows;
  }

  World& w;
  UiWorld ui;
  // The guard is declared before texts and the other data, so it is constructed before the
  // constructor body adds any text, and destroyed after those members have been released.
  VunksTest::TextStoreGuard store;
  ZelPtr<TextMan> texts;
  ZelPtr<LeaderboardsMan> leaderboards;
  bool textsAdded = true;
  VunksTest::TestFontImp glyphs;
  bool loaded = false;
  CommonGameData common;
  // Declared after common, save and game are released before it; this is why the destructor first
  // sets both of common's pointers to null.
  ZelPtr<SaveGameData> save;
  ZelPtr<GameData> game;
};

void ExpectSpan(const WindowInfo& at, float left, float right) {
  EXPECT_NEAR(at.left, left, kTolerance);
  EXPECT_NEAR(at.right, right, kTolerance);
}

// ---- The practice match --------------------------------------------------------------------

TEST(ResultsScreen, APracticeMatchBuildsNothingAndLeavesThroughTheQuitCallbackAtOnce) {
  WithFrontEnd([](World& world) {
    Results r(world);
    ASSERT_TRUE(r.loaded);
    // The logic type must change before ShowResults, because the choice to build nothing is
    // already visible right after the push, with no frame run.
    r.game->SetLogicType(kLogicTypeFireingRange);
    world.frontEnd->ShowResults({{"FEText.Victory", 0, 3}, {"Row", 0, 1}});
    ASSERT_NE(r.Current(), nullptr);
    EXPECT_EQ(r.Find("quitButton").window, nullptr);
    EXPECT_EQ(r.Find("BackPanel").window, nullptr);
    // Before any frame the screen is current but has no controls, and its exit waits as the single
    // queued callback. The two frames below run the queue, which puts the AutoSaveScreen on top.
    EXPECT_EQ(world.frontEnd->GetCallbackQueue().GetPendingCount(), 1u);
    EXPECT_TRUE(world.frontEnd->IsCallbackQueued(Screen::kPracticeExitSender));
    r.ui.Frames(2);
    EXPECT_EQ(r.Stack(), (std::vector<std::string>{"ResultsScreen", "AutoSaveScreen"}));
  });
}

// ---- The buttons ---------------------------------------------------------------------------

TEST(ResultsScreen, TheRecordsChooseTheButtonsTheirPlacesAndTheVictoryText) {
  struct Button {
    const char* name;
    float left, right;
  };
  // A Stat is written as text, value, kind. The third number decides what the record does; the
  // first two are its data.
  struct Case {
    const char* what;
    Stats stats;
    std::vector<Button> buttons;
    bool nextMissionEnabled;
    std::string victory;
    std::string share;
  };
  // Each button is about 141.77 wide and each row is centred on 0. Three buttons stand 4.43 apart
  // (75.31 - 70.88), two stand 53.16 apart (26.58 + 26.58), and a lone Quit takes the middle place
  // of the three.
  const Button kRetry3{"retryButton", -217.08f, -75.31f}, kQuit3{"quitButton", -70.88f, 70.88f},
      kNext3{"NextMissionButton", 75.31f, 217.08f};
  const Button kRetry2{"retryButton", -168.35f, -26.58f}, kQuit2{"quitButton", 26.58f, 168.35f};
  // Kind 3 is the headline, and the first one wins: "Won!" shows and "Lost" does not. Kind 12
  // enables the next-mission button, kind 13 removes it, and kind 19 alone leaves only Quit. Kinds
  // 18 and 19 both set the share text, where the last record wins. With a kind 18 record and no
  // headline the victory text is empty instead of "Error".
  const Case cases[] = {
      {"no records", {}, {kRetry3, kQuit3, kNext3}, false, "Error", ""},
      {"a campaign win", {{"Won!", 0, 3}, {"Lost", 0, 3}, {"", 0, 12}}, {kRetry3, kQuit3, kNext3}, true, "Won!", ""},
      {"the last mission", {{"", 0, 13}}, {kRetry2, kQuit2}, false, "Error", ""},
      {"an online match", {{"Friendly", 1, 19}}, {kQuit3}, false, "Error", "Friendly"},
      {"18 and 19 together", {{"Body", 0, 18}, {"Online", 1, 19}}, {kRetry2, kQuit2}, false, "", "Online"},
      {"19 and 18 together", {{"Online", 1, 19}, {"Body", 0, 18}}, {kRetry2, kQuit2}, false, "", "Body"},
      // A local match's lines: the type-18 record first, then the headline, which shows.
      {"a local match won", {{"", 0, 18}, {"Victory!", 0x00FF0000, 3}, {"Red team", 0x00FF0000, 4}},
       {kRetry2, kQuit2}, false, "Victory!", ""},
  };
  // Every case gets a fresh world, so no button, text or save value carries over from the case
  // before.
  for (const Case& c : cases) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(c.what);
      Results r(world);
      Screen* screen = r.Open(c.stats);
      ASSERT_NE(screen, nullptr);
      // All three names are checked, not just the expected ones, so that a button which should be
      // absent fails the case too.
      for (const char* name : {"retryButton", "quitButton", "NextMissionButton"}) {
        bool expected = false;
        for (const Button& b : c.buttons) expected |= std::string(b.name) == name;
        EXPECT_EQ(r.Find(name).window != nullptr, expected) << name;
      }
      for (const Button& b : c.buttons) {
        SCOPED_TRACE(b.name);
        const WindowInfo at = r.Find(b.name);
        ExpectSpan(at, b.left, b.right);
        // The y axis points up, so top is the larger number. The row's height and position are the
        // same however many buttons it holds.
        EXPECT_NEAR(at.top, -92.78f, kTolerance);
        EXPECT_NEAR(at.bottom, -132.65f, kTolerance);
      }
      if (r.Find("NextMissionButton").window) {
        EXPECT_EQ(r.Find("NextMissionButton").disabled, !c.nextMissionEnabled);
      }
      EXPECT_EQ(r.Text("victoryText"), c.victory);
      if (!c.victory.empty()) {
        EXPECT_TRUE(r.Find("victoryText").visible);
      }
      EXPECT_EQ(screen->GetShareText().c_str(), c.share);
      // Sharing is never offered on this screen, whatever the records' share flags.
      EXPECT_FALSE(screen->IsShareEnabled());
      EXPECT_FALSE(r.Find("twitterGraphic").visible);
      EXPECT_FALSE(r.Find("facebookicon").visible);
    });
  }
}

// ---- The winner ------------------------------------------------------------------------------

TEST(ResultsScreen, TheLastWinnersLookDressesTheCreatureAndEveryLookIsTaken) {
  struct Case {
    Stats stats;
    uint32_t vunkClass;
    std::string hat, glasses, moustache, face;
  };
  // The value packs four numbers, one per byte: class, moustache, glasses, hat, from the top byte
  // down. So 0x02030405 is class 2, moustache 3, glasses 4 and hat 5, and 0x03000102 is class 3,
  // no moustache, glasses 1 and hat 2. The record's text names the face. In the second case the
  // earlier look is overridden completely.
  const Case cases[] = {
      {{{"Skin004", 0x02030405, 9}}, 2, "Hat005", "Glasses004", "Moustache003", "Skin004"},
      {{{"Skin001", 0x01010101, 9}, {"Row", 0, 1}, {"Skin002", 0x03000102, 9}},
       3, GetHatName(2).c_str(), GetGlassesName(1).c_str(), "", "Skin002"},
      // Without a look: class 0 and row 0 of each table, which is no item.
      {{}, 0, "", "", "", ""},
  };
  for (const Case& c : cases) {
    WithFrontEnd([&](World& world) {
      Results r(world);
      Screen* screen = r.Open(c.stats);
      ASSERT_NE(screen, nullptr);
      auto* vunk = dynamic_cast<Q7_VunkControl*>(r.Find("Vunk1").window);
      ASSERT_NE(vunk, nullptr);
      EXPECT_EQ(vunk->GetVunkClass(), c.vunkClass);
      EXPECT_EQ(vunk->GetAccessory(0).c_str(), c.hat);
      EXPECT_EQ(vunk->GetAccessory(1).c_str(), c.glasses);
      EXPECT_EQ(vunk->GetAccessory(2).c_str(), c.moustache);
      EXPECT_EQ(vunk->GetAccessory(3).c_str(), c.face);
      EXPECT_TRUE(r.Find("Vunk1").visible) << "the results page shows the winner";
      // Overridden looks must go as well, not only the one that was used; a leftover kind 9 record
      // would stay among the screen's unused records.
      for (const Stat& s : screen->GetStats()) EXPECT_NE(s.kind, 9u);
    });
  }
}

// ---- Tutorials -------------------------------------------------------------------------------

TEST(ResultsScreen, AFinishedTutorialPaysItsCoinsOncePerPushedEntry) {
  struct Case {
    uint32_t index;
    bool alreadyGiven;
    uint32_t coins;
  };
  // Index 2 pays 50 and indexes 0 and 1 pay 25 each. Index 3 lies past the paying tutorials and
  // pays nothing, as does any tutorial whose coins were given before.
  const Case cases[] = {{2, false, 50}, {0, false, 25}, {1, false, 25}, {2, true, 0}, {3, false, 0}};
  for (const Case& c : cases) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE("tutorial " + std::to_string(c.index) + (c.alreadyGiven ? " again" : ""));
      Results r(world);
      // The flag has to be stored before FinishTutorial, and the assertion below confirms that the
      // tutorial picked it up. The key stays the same for every case; c.index travels only in the
      // kind 21 record.
      SaveDictionaryStore::GetInstance()->SetBool(SaveDictionaryStore::kSettingsDictionary, "Tutorial0CoinsGiven",
                                                  c.alreadyGiven, false);
      BaseTutorial tutorial;
      tutorial.FinishTutorial();
      ASSERT_EQ(tutorial.GetCoinsAlreadyGiven(), c.alreadyGiven);
      // Coins are compared as a difference, so the test does not depend on what the fresh save
      // starts with.
      const uint32_t before = r.common.GetCoins();
      Screen* screen = r.Open({{"", c.index, 21}, {"", 0, 12}});
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(r.common.GetCoins() - before, c.coins);
      EXPECT_EQ(screen->GetTutorialCoins(), c.coins);
      EXPECT_EQ(r.Text("tutorialCoinText"), std::to_string(c.coins) + " coins");
      EXPECT_EQ(r.Text("victoryText"), "Well done");
      // The message is a key the text control looks up: the key itself where the table has none.
      EXPECT_EQ(r.Text("tutorialMessage"),
                c.index == 2 ? "All three" : "FEText.TutorialCompleteMessage" + std::to_string(c.index + 1));
      for (const char* name : {"leftArrow", "rightArrow", "roundText", "missionText"})
        EXPECT_TRUE(r.Find(name).disabled) << name;
      EXPECT_FALSE(r.Find("NextMissionButton").disabled);

      // A pause screen closed over the entry: the screen is made again from it and pays nothing.
      const uint32_t made = world.frontEnd->GetScreensCreated();
      world.frontEnd->ShowTopScreen();
      r.ui.Frames(2);
      ASSERT_NE(r.Current(), nullptr);
      EXPECT_EQ(world.frontEnd->GetScreensCreated(), made + 1) << "made again";
      EXPECT_EQ(r.common.GetCoins() - before, c.coins);
      EXPECT_EQ(r.Current()->GetTutorialCoins(), c.coins);
      EXPECT_EQ(r.Text("tutorialCoinText"), std::to_string(c.coins) + " coins");
    });
  }
  // Without the common game data no tutorial pays.
  EXPECT_EQ(CommonGameData::GetInstance(), nullptr);
  // Index 0 pays 25 in the cases above, so the zero here comes from the absent common data and not
  // from the index.
  EXPECT_EQ(CoinRewards::AwardTutorialCoins(0), 0u);
}

// ---- The ranked score line -------------------------------------------------------------------

TEST(ResultsScreen, TheRankedRowShowsTheRoundedRatingChangeOnceTheResultIsReady) {
  struct Case {
    float change, rating;
    std::string line;
    std::string share;
  };
  // The change rounds halves away from zero, so -2.5 gives -3 and 2.5 gives +3, and a zero change
  // still gets a plus sign. The rating in the share text is rounded separately: 1200.4 becomes
  // 1200 and 1200.5 becomes 1201.
  const Case cases[] = {
      {-2.5f, 1200.4f, "Score -3", "My rating: 1200"},
      {2.5f, 1200.5f, "Score +3", "My rating: 1201"},
      {0.0f, 999.0f, "Score +0", "My rating: 999"},
  };
  for (const Case& c : cases) {
    WithFrontEnd([&](World& world) {
      Results r(world);
      // Run before the screen opens, this installs the not-ready state that the constructor has
      // just put into g_Rating.
      InstallRating();
      Screen* screen = r.Open({{"FEText.ContactingServer", 0, 15}, {"", 1, 12}});
      ASSERT_NE(screen, nullptr);
      auto* cell = dynamic_cast<TextButtonGridItem*>(screen->GetScoreCell());
      ASSERT_NE(cell, nullptr);
      EXPECT_TRUE(screen->IsRankTextPending());
      // Several frames without a result must leave the row alone; the text may change only once
      // the service reports ready.
      r.ui.Frames(3);
      EXPECT_STREQ(cell->GetText().c_str(), "FEText.ContactingServer") << "not ready yet";
      screen->OnRightArrow();  // a result arriving while another page shows still fills the row
      g_Rating = {true, c.change, c.rating};
      InstallRating();
      // One frame is enough, because the screen asks the service again on each update while the
      // rank text is pending.
      r.ui.Frames(1);
      EXPECT_EQ(cell->GetText().c_str(), c.line);
      EXPECT_EQ(screen->GetShareText().c_str(), c.share);
      EXPECT_FALSE(screen->IsRankTextPending());
      EXPECT_FALSE(r.Find("twitterGraphic").disabled);
      // Written once: a later result changes nothing.
      g_Rating.change = 40;
      // If the screen still read the service, the row would now say "Score +40".
      InstallRating();
      r.ui.Frames(2);
      EXPECT_EQ(cell->GetText().c_str(), c.line);
    });
  }
  // Without a result the row keeps its contacting text.
  WithFrontEnd([](World& world) {
    Results r(world);
    Screen* screen = r.Open({{"FEText.ContactingServer", 0, 15}, {"", 1, 12}});
    ASSERT_NE(screen, nullptr);
    r.ui.Frames(5);
    auto* cell = dynamic_cast<TextButtonGridItem*>(screen->GetScoreCell());
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->GetText().c_str(), "FEText.ContactingServer");
    EXPECT_TRUE(screen->IsRankTextPending());
  });
}

TEST(ResultsScreen, RatingValuesFromTheServiceAreRoundedSafely) {
  struct Case {
    float value;
    bool awayFromZero;
    int32_t expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // With awayFromZero set, halves move away from zero (-2.5 to -3); without it they move up (-2.5
  // to -2, 1200.5 to 1201). NaN and both infinities become 0. Finite values outside the int32
  // range, such as 3e9, are clamped to the nearest limit, since converting such a float directly
  // is undefined behaviour in C++.
  const Case cases[] = {
      {-2.5f, true, -3},   {2.5f, true, 3},     {0.0f, true, 0},     {-0.4f, true, 0},
      {1200.5f, false, 1201}, {1200.4f, false, 1200}, {-2.5f, false, -2},
      {std::nanf(""), true, 0}, {inf, true, 0},    {-inf, false, 0},
      {1e20f, true, std::numeric_limits<int32_t>::max()}, {-1e20f, true, std::numeric_limits<int32_t>::min()},
      {3e9f, false, std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Screen::RoundRating(c.value, c.awayFromZero), c.expected) << c.value << " " << c.awayFromZero;
}

// ---- Pages, top row and navigation -----------------------------------------------------------

TEST(ResultsScreen, TheArrowsCycleThePagesAndTheTopRowFollows) {
  WithFrontEnd([](World& world) {
    Results r(world);
    // The logic is never handed to the screen; it only has to exist, with its answer set, before
    // the screen is opened.
    DonkeyTurnLogic logic;
    logic.used = true;
    Screen* screen = r.Open({{"Card", 0, 6}, {"Row", 0, 1}});
    ASSERT_NE(screen, nullptr);
    // An option of 1 means the grid takes part in the navigation and -1 means it is skipped. The
    // three values follow the order of the grids array in check, not the order of the pages.
    struct Page {
      int32_t page;
      const char* centre;
      const char* left;
      const char* right;
      std::vector<const char*> shown, hidden;
      int32_t options[3];  // cards, results, statistics
    };
    const std::vector<const char*> all = {"statsScreen", "statsSlider", "cardmissionStats", "cardStatsSlider",
                                          "missionStats", "missionStatsSlider", "Vunk1", "victoryText"};
    // The index is the page number: 0 is statistics, 1 results and 2 cards. The same three titles
    // rotate through the centre, left and right places, so each title is the centre of exactly one
    // page.
    const Page pages[3] = {
        {0, "roundText", "missionText", "roundText2", {"statsScreen", "statsSlider"}, {}, {-1, -1, 1}},
        {1, "roundText2", "roundText", "missionText", {"missionStats", "missionStatsSlider", "Vunk1", "victoryText"},
         {}, {-1, 1, -1}},
        {2, "missionText", "roundText2", "roundText", {"cardmissionStats", "cardStatsSlider"}, {}, {1, -1, -1}},
    };
    auto check = [&](const Page& p) {
      SCOPED_TRACE("page " + std::to_string(p.page));
      EXPECT_EQ(screen->GetCurrentPage(), p.page);
      for (const char* name : all) {
        // A name that is not listed as shown must be hidden, so a control left over from the
        // previous page fails the check.
        bool shown = false;
        for (const char* s : p.shown) shown |= std::string(s) == name;
        EXPECT_EQ(r.Find(name).visible, shown) << name;
      }
      const WindowInfo centre = r.Find(p.centre), left = r.Find(p.left), right = r.Find(p.right);
      // Neighbouring titles may touch but not overlap; the tolerance only absorbs rounding where
      // two edges meet.
      EXPECT_LT(left.right, centre.left + kTolerance);
      EXPECT_LT(centre.right, right.left + kTolerance);
      EXPECT_EQ(centre.window->GetColourSet(), 16);
      EXPECT_EQ(left.window->GetColourSet(), 2);
      EXPECT_EQ(right.window->GetColourSet(), 2);
      ControlNavigationMap& nav = screen->GetNavigation();
      const char* grids[3] = {"cardmissionStats", "missionStats", "statsScreen"};
      for (int i = 0; i < 3; ++i) EXPECT_EQ(nav.GetEntry(nav.FindEntry(grids[i]))->option, p.options[i]) << grids[i];
      // The icon depends on the page as well as on the logic's answer, so it has to disappear on
      // pages 0 and 2 although used stays true.
      EXPECT_EQ(r.Find("donkeyIcon").visible, p.page == 1);
    };
    check(pages[1]);
    // The screen opens on page 1, and the right arrow counts up and wraps: 1, 2, 0, 1. The left
    // arrow goes the other way: 1, 0, 2, 1. Each loop ends where it began, so the second one
    // starts from page 1 again.
    for (int32_t expected : {2, 0, 1}) {
      EXPECT_TRUE(r.ui.Click(screen->GetRootWindow(), "rightArrow"));
      check(pages[expected]);
    }
    for (int32_t expected : {0, 2, 1}) {
      EXPECT_TRUE(r.ui.Click(screen->GetRootWindow(), "leftArrow"));
      check(pages[expected]);
    }
  });
  // Without the Zozodo Vavozu its icon stays hidden on the results page too.
  WithFrontEnd([](World& world) {
    Results r(world);
    DonkeyTurnLogic logic;
    ASSERT_NE(r.Open({}), nullptr);
    EXPECT_FALSE(r.Find("donkeyIcon").visible);
  });
}

TEST(ResultsScreen, TheFocusStartsOnQuitAndTheLinksSkipHiddenControls) {
  WithFrontEnd([](World& world) {
    Results r(world);
    // Pages with more rows than they show, so that their sliders can take the focus (a slider
    // with nothing to scroll is skipped).
    Stats stats = {{"", 0, 12}, {"Ranked", 0, 15}, {"", 1, 5}};
    // Together with the kind 15 and kind 5 records these four make six rows on the results page;
    // the ten kind 1 records go to the statistics page.
    for (int i = 0; i < 4; ++i) stats.push_back({"Result", 0, 4});
    for (int i = 0; i < 10; ++i) stats.push_back({"Line", 0, 1});
    Screen* screen = r.Open(stats, 4);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(r.Focus(), "quitButton");
    // Up and down on a slider scroll it: the walk leaves the sliders sideways.
    const std::pair<uint32_t, const char*> walk[] = {
        {ControlNavigationMap::kKeyUp, "missionStatsSlider"}, {ControlNavigationMap::kKeyLeft, "leftArrow"},
        {ControlNavigationMap::kKeyDown, "retryButton"},      {ControlNavigationMap::kKeyRight, "quitButton"},
        {ControlNavigationMap::kKeyRight, "NextMissionButton"}, {ControlNavigationMap::kKeyLeft, "quitButton"},
    };
    for (const auto& [key, focus] : walk) {
      r.Key(key);
      EXPECT_EQ(r.Focus(), focus);
    }
    screen->OnLeftArrow();  // the statistics page: its slider is the one shown
    r.ui.Frames(2);
    // The walk ended on Quit, from where Up led to missionStatsSlider on the results page. The
    // same key must now reach the slider of the page that is showing.
    r.Key(ControlNavigationMap::kKeyUp);
    EXPECT_EQ(r.Focus(), "statsSlider");
  });
}

TEST(ResultsScreen, ReturnOnQuitAndAClickOnQuitPushTheAutoSaveScreen) {
  // The key path never names the button: it relies on the focus starting on Quit, so it would also
  // fail if the initial focus changed.
  for (bool click : {false, true}) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(click ? "click" : "Return");
      Results r(world);
      Screen* screen = r.Open({});
      ASSERT_NE(screen, nullptr);
      EXPECT_TRUE(OSXMouse::GetInstance()->IsCursorVisible());
      if (click)
        EXPECT_TRUE(r.ui.Click(screen->GetRootWindow(), "quitButton"));
      else
        r.Key(ControlNavigationMap::kKeySelect);
      EXPECT_EQ(r.Stack(), (std::vector<std::string>{"ResultsScreen", "AutoSaveScreen"}));
      // The stack still lists the ResultsScreen entry, but the screen object itself is gone once
      // another screen is pushed over it.
      EXPECT_EQ(Screen::GetInstance(), nullptr);
      EXPECT_FALSE(OSXMouse::GetInstance()->IsCursorVisible()) << "the clean-up hides the cursor";
    });
  }
}

TEST(ResultsScreen, RetryEmptiesTheStackAndQueuesTheRetryCallback) {
  WithFrontEnd([](World& world) {
    Results r(world);
    uint32_t restarts = 0;
    // The hook's lambda captures nothing, so it reaches the local counter through this static
    // pointer, which is set again on each run.
    static uint32_t* s_Restarts = nullptr;
    s_Restarts = &restarts;
    // The current hooks are copied and one is replaced, so the others keep working while the
    // screen is open.
    UiHooks hooks = GetUiHooks();
    hooks.restartGameFresh = [] { ++*s_Restarts; };
    SetUiHooks(hooks);
    // The manager must exist before the screen opens, because the opening itself requests the
    // slide-out, as the check before OnRetry shows.
    Q7_HotSeatManager hotSeat;
    Screen* screen = r.Open({});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(hotSeat.IsSlideOutRequested()) << "the hand-over is ended";
    screen->OnRetry();
    // The stack is emptied at once, but the restart is only queued; it is counted after the frames
    // have run the callback.
    EXPECT_EQ(world.frontEnd->GetScreenStackDepth(), 0u);
    EXPECT_TRUE(world.frontEnd->IsCallbackQueued(Screen::kRetrySender));
    r.ui.Frames(2);
    EXPECT_EQ(restarts, 1u);
    // The hook points at a counter that is about to go out of scope, so it must not stay installed
    // after this test.
    SetUiHooks({});
  });
}

// ---- The pages' rows -------------------------------------------------------------------------

TEST(ResultsScreen, EachRecordGoesToItsPageInOrderAndOnlyUnusedRecordsStay) {
  WithFrontEnd([](World& world) {
    Results r(world);
    // Kinds 15, 4 and 5 go to the results page in list order. On the statistics page the kind 1
    // rows come before the kind 2 teams, though Team A is first in the list. A colour keeps red in
    // its low byte, so 0x0000FF gives (255,0,0), and 0 adds no prefix. The grade 0x0102 has 2
    // stars in the low byte and a crate in the next. Only the unknown kind 99 remains.
    const Stats stats = {{"Team A", 0x0000FF, 2}, {"Ranked", 0, 15}, {"Plain 1", 0, 1},  {"Best", 0x00FF00, 4},
                         {"", 0x0102, 5},        {"Card 1", 0, 6},  {"Team B", 0, 2},   {"Plain 2", 0, 1},
                         {"Odd", 7, 99},         {"Flags", 0x01000000, 16}, {"Card 2", 0, 6}, {"Second", 0, 4}};
    Screen* screen = r.Open(stats);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Results::Rows(screen->GetResultsGrid()),
              (std::vector<std::string>{"Ranked", "%COL(0,255,0)%Best", "grade 2 crate", "Second"}));
    EXPECT_EQ(Results::Rows(screen->GetStatisticsGrid()),
              (std::vector<std::string>{"Plain 1", "Plain 2", "%COL(255,0,0)%Team A", "Team B"}));
    EXPECT_EQ(Results::Rows(screen->GetCardsGrid()), (std::vector<std::string>{"Card 1", "Card 2"}));
    ASSERT_EQ(screen->GetStats().size(), 1u);
    EXPECT_EQ(screen->GetStats()[0].kind, 99u);
    EXPECT_EQ(screen->GetResultsRowCount(), 4u);
    EXPECT_NEAR(screen->GetResultsGrid()->GetRows(), 4.0f, 1e-6f);
    // The big first flag between the big-flag edges, the victory text moved left-justified.
    const WindowInfo first = r.Find("Country1"), second = r.Find("Country2"), victory = r.Find("victoryText");
    ASSERT_NE(first.window, nullptr);
    ASSERT_NE(second.window, nullptr);
    // The top byte of the kind 16 value picks the flag layout: 1 makes the first flag larger than
    // the second, while 2, used below, gives both the same width.
    EXPECT_GT(first.right - first.left, second.right - second.left);
    EXPECT_EQ(Q7_StaticText::Cast(victory.window)->GetJustification(), 4u);
    EXPECT_NEAR(victory.left, UiWorld::Find(screen->GetRootWindow(), "missionStats").left, kTolerance);
  });
  // Six result rows give six rows' worth; the small first flag; a type-18 record lifts the grid.
  WithFrontEnd([](World& world) {
    Results r(world);
    Stats stats;
    for (int i = 0; i < 6; ++i) stats.push_back({"Line", 0, 4});
    stats.push_back({"Flags", 0x02000000, 16});
    // The kind 18 record is what leaves the victory text empty, and the grid then starts at the
    // height where that text's top edge is.
    stats.push_back({"Share", 0, 18});
    Screen* screen = r.Open(stats);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetResultsRowCount(), 6u);
    const WindowInfo first = r.Find("Country1"), second = r.Find("Country2");
    EXPECT_NEAR(first.right - first.left, second.right - second.left, kTolerance);
    EXPECT_EQ(r.Text("victoryText"), "");
    EXPECT_NEAR(r.Find("missionStats").top, r.Find("victoryText").top, kTolerance) << "the grid's top is vicTop";
  });
}

TEST(ResultsScreen, WithTheZozodoVavozuUsedTheResultsPageHoldsOnlyItsRow) {
  WithFrontEnd([](World& world) {
    Results r(world);
    DonkeyTurnLogic logic;
    logic.used = true;
    Screen* screen = r.Open({{"Ranked", 0, 15}, {"", 1, 5}, {"Best", 0, 4}, {"Best", 0, 4}});
    ASSERT_NE(screen, nullptr);
    GridList* grid = screen->GetResultsGrid();
    ASSERT_EQ(grid->GetItemCount(), 1u);
    EXPECT_STREQ(grid->GetItem(0)->GetName().c_str(), "GoldenDonkeyMultiText");
    EXPECT_NEAR(grid->GetRows(), 1.0f, 1e-6f);
    // All four records stay in the list because none of them was turned into a row. For the same
    // reason there is no score cell, although a kind 15 record is present.
    EXPECT_EQ(screen->GetStats().size(), 4u);
    EXPECT_TRUE(screen->IsGoldenDonkeyUsed());
    EXPECT_EQ(screen->GetScoreCell(), nullptr);
  });
}

// ---- The share link and its encoding ---------------------------------------------------------

TEST(ResultsScreen, TheShareLinkEncodesTheTextAndDropsTheHashtagOfALongText) {
  LinkConfiguration links;
  links.shareService = "https://share.example";
  links.sharePage = "https://game.example/";
  links.shareHashtag = "Tag";
  // The configuration is shared by the whole program, so the test puts the empty one back when it
  // is done.
  SetLinkConfiguration(links);
  struct Case {
    std::string text;
    std::string link;
  };
  // The two lengths sit on either side of the limit: 115 characters keep the hashtag, while 116
  // drop it together with the encoded line break before it.
  const std::string a115(115, 'a'), a116(116, 'a');
  // Only the text is percent-encoded: the space becomes %20, the exclamation mark %21 and the
  // added line break %0A, while the page address goes in as it is. The single byte 0xE9 is encoded
  // on its own as %E9; it is negative where char is signed, so it has to be handled as an unsigned
  // value.
  const Case cases[] = {
      {"Hi you!", "https://share.example/intent/tweet?text=Hi%20you%21%0A&url=https://game.example/%0A&hashtags=Tag"},
      {a115, "https://share.example/intent/tweet?text=" + a115 + "%0A&url=https://game.example/%0A&hashtags=Tag"},
      {a116, "https://share.example/intent/tweet?text=" + a116 + "%0A&url=https://game.example/"},
      {"\xE9", "https://share.example/intent/tweet?text=%E9%0A&url=https://game.example/%0A&hashtags=Tag"},
  };
  for (const Case& c : cases) EXPECT_EQ(Screen::BuildShareLink(c.text.c_str()), c.link);
  SetLinkConfiguration({});
}

}  // namespace
