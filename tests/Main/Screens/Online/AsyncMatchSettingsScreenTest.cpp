// The online match settings screen over the real online services on the scripted connection:
// which styles it lists and how, the remembered selection, the play-cards toggle that never
// writes the setting, Go through the version query to the match object (a friendly request, a
// game opened, the version prompt, a refusal and a second try), the usage event, the players'
// buttons and avatars with names shown as they stand, the layout and the keys, and what leaving
// the screen does to the requests still under way.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Main/Screens/SetupScreens/Census.h"
#include "Support/OnlineScreensFixture.h"
#include "Support/ScriptedAsyncGames.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/PlayCardsToggle.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_IconToggleButton.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/IXStorage.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"

namespace OnlineScreensTest {
namespace {

using Screen = Q7_AsyncMatchSettingsScreen;
using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;

// A well-formed GUID of 36 characters in the 8-4-4-4-12 grouping, which the screen accepts as an
// opponent. The cases for bad ids below are made by altering it.
constexpr const char* kBob = "b0b0b0b0-1111-4222-8333-444455556666";
// Low enough that the query finds nothing newer and Go carries on without a prompt.
constexpr const char* kUpToDate = "0.1";
constexpr const char* kNewer = "999.0";
constexpr const char* kNoVersion = "latest";  // no version text: the query fails

OnlineOptions Options(std::vector<Style> styles = NewSaveStyles()) {
  OnlineOptions options;
  options.styles = std::move(styles);
  options.texts = {{"FEText.ChooseOpponent", "Match settings"},
                   {"FEText.Go", "Go"},
                   {"FEText.On", "On"},
                   {"FEText.Off", "Off"},
                   {"FEText.FortsScheme", "Forts"},
                   {"FEText.Yes", "Yes"},
                   {"FEText.TooManyAsyncGames", "Too many games"}};
  return options;
}

// The same store object that the screen uses, so a value set here before Push is what the screen
// finds when it opens.
SaveDictionaryStore& Store() { return *SaveDictionaryStore::GetInstance(); }

// The screen as the game opens it, over the fixture.
struct Settings {
  explicit Settings(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AsyncMatchSettingsScreen, Screen::StaticClass());
  }
  // Pushes the screen for an opponent and runs three frames. The defaults describe a new match
  // against kBob: game -1 means that no listed game is meant, while an id such as 17 opens that
  // game. Returns null if the screen did not become current.
  Screen* Push(const char* name = "bob", const char* id = kBob, uint8_t avatar = 1, int64_t game = -1) {
    Screen::ScreenStackPush(XString(name), XString(id), avatar, 0, 0, game);
    o.ui.Frames(3);
    return Current();
  }
  // Looked up on each call instead of being kept, so it stays right after the screen is left and
  // pushed again. It is null while another screen is current, and the helpers below build on that.
  Screen* Current() const { return dynamic_cast<Screen*>(o.Current()); }
  GridList* Grid() const { return Current() ? Current()->GetStyleGrid() : nullptr; }
  // Null without a grid or when the item is not an icon-and-text cell, so callers can test the
  // result instead of checking the count first.
  Q7_IconTextGridItem* Cell(uint32_t i) const {
    return Grid() ? dynamic_cast<Q7_IconTextGridItem*>(Grid()->GetItem(i)) : nullptr;
  }
  // The ids are the positions of the styles in the save's list, not in the grid, so they have gaps
  // where a style was left out.
  std::vector<int32_t> CellIds() const {
    std::vector<int32_t> ids;
    for (uint32_t i = 0; Grid() && i < Grid()->GetItemCount(); ++i) ids.push_back(Grid()->GetItem(i)->GetId());
    return ids;
  }
  std::vector<int32_t> CellIcons() const {
    std::vector<int32_t> icons;
    // The loop has no count of its own; it ends at the first index for which Cell gives null.
    for (uint32_t i = 0; Cell(i); ++i) icons.push_back(Cell(i)->GetIconGraphicId());
    return icons;
  }
  // The indices of the cells that show the selected look.
  std::vector<uint32_t> Marked() const {
    std::vector<uint32_t> marked;
    for (uint32_t i = 0; Grid() && i < Grid()->GetItemCount(); ++i)
      if (Grid()->GetItem(i)->HasFlag(BaseWindow::kFlagSelected, false)) marked.push_back(i);
    return marked;
  }
  // Also false when there is no screen or no Go button. A check for false therefore means
  // something only after the push itself was asserted.
  bool GoEnabled() const {
    const Q7_IconTextButton* go = Current() ? Current()->GetGoButton() : nullptr;
    return go && !go->HasFlag(BaseWindow::kFlagDisabled, false);
  }
  void PressCell(uint32_t i) {
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_NE(Cell(i), nullptr);
    o.ui.Click(UiWorld::Info(Cell(i)));
  }
  bool PressGo() { return o.Click(Screen::kGoName); }
  // Go pressed and the version query answered.
  void Go(const char* version = kUpToDate) {
    // The press has to come first, because it sends the query that the next line answers. By
    // default the answer is up to date, so the match is started; with a newer version the prompt
    // comes instead.
    ASSERT_TRUE(PressGo());
    ASSERT_TRUE(o.AnswerVersion(version));
  }
  std::string Focus() const { return Current() ? Current()->GetNavigation().GetSelected().c_str() : ""; }

  // Only a reference: the fixture owns the world and has to outlive this object.
  OnlineScreens& o;
};

// What a selection leaves in the store: the value, or "(absent)".
std::string Stored(SaveDictionaryStore& store) {
  // The call with no buffer only asks whether the key exists, which keeps an absent key apart from
  // one that holds an empty string.
  uint32_t length = 0;
  if (!store.GetData(Screen::kSavedSelectionKey, nullptr, 0, &length)) return "(absent)";
  return store.GetDataBuffer(Screen::kSavedSelectionKey).c_str();
}

// ---- Styles ------------------------------------------------------------------------------------

TEST(AsyncMatchSettingsScreen, OnlyUnlockedBuiltInStylesAreListedAndASecondStyleOfANameSelectsTheFirst) {
  // The fields are name, built in, kind and lock flag. Of the six styles, number 1 is locked,
  // number 2 is the player's own and number 3, FEText.MenuWarzone, is left out although it is
  // built in and unlocked.
  OnlineOptions options = Options({{"FEText.FortsScheme", true, 1, 0},
                                   {"FEText.Pro", true, 0, 40},  // locked: flag 40 is not set
                                   {"Mine", false, 0, 0},
                                   {"FEText.MenuWarzone", true, 0, 0},
                                   {"FEText.Easy", true, 0, 0},
                                   {"FEText.FortsScheme", true, 1, 0}});
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Settings s(o);
        ASSERT_NE(s.Push(), nullptr);
        // Cells 0, 1 and 2 carry the ids 0, 4 and 5, the places of the remaining styles in the
        // list above.
        EXPECT_EQ(s.CellIds(), (std::vector<int32_t>{0, 4, 5}));
        // The icon follows the third field of the style: 1 gives the fort, 0 the gravestone.
        EXPECT_EQ(s.CellIcons(), (std::vector<int32_t>{Screen::kFortIcon, Screen::kGravestoneIcon, Screen::kFortIcon}));
        EXPECT_EQ(s.Current()->GetStyleNames(),
                  (std::vector<XString>{"FEText.FortsScheme", "FEText.Easy", "FEText.FortsScheme"}));
        // The name is a text key; one without a text shows the key.
        EXPECT_STREQ(s.Cell(0)->GetText().c_str(), "Forts");
        EXPECT_STREQ(s.Cell(1)->GetText().c_str(), "FEText.Easy");
        // Nothing is stored yet, so no style is chosen and Go has nothing to start.
        EXPECT_FALSE(s.GoEnabled());

        // A choice is kept by name, not by index. Cell 2 has the same name as cell 0, so the mark
        // lands on the first cell with that name.
        s.PressCell(2);
        EXPECT_STREQ(s.Current()->GetChosenStyle().c_str(), "FEText.FortsScheme");
        EXPECT_EQ(s.Marked(), std::vector<uint32_t>{0});
        EXPECT_TRUE(s.GoEnabled());
        EXPECT_EQ(Stored(Store()), "FEText.FortsScheme");
        // A second choice has to move the mark, not add one, and replace the stored name at once.
        s.PressCell(1);
        EXPECT_EQ(s.Marked(), std::vector<uint32_t>{1});
        EXPECT_EQ(Stored(Store()), "FEText.Easy");
      },
      options);
}

// The common storage mapped onto the shipped data, and the parser that reads its files, for as
// long as it lives.
struct ShippedData {
  ShippedData()
      : previous(GetDefaultStorage()),
        parser(static_cast<ParserMan*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_ParserMan)))) {
    // Built in memory from ZelAlloc by placement new, then handed to the ZelPtr that holds it.
    ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
    ZelPtr<XIPhoneStorage> dir = XIPhoneStorage::CreateInstance();
    multi->InsertStorage(dir);
    multi->InsertMappedPath("common", VUNKS_SOURCE_DIR "/Data/common/", nullptr);
    // Changes the default storage for the whole process, which is why the destructor has to put
    // the old one back.
    SetDefaultStorage(multi);
  }
  ~ShippedData() { SetDefaultStorage(previous.Get()); }
  // Filled in the initialiser list, before the constructor's body replaces the default storage, so
  // it holds the storage that was there before.
  ZelPtr<IXStorage> previous;
  // Held as a member so that the parser exists for the whole time the scheme files are read.
  ZelPtr<ParserMan> parser;
};

TEST(AsyncMatchSettingsScreen, ANewSaveOffersDeathmatchAndFortsStyles) {
  WithOnlineScreens([](OnlineScreens& o) {
    {
      // The inner block ends before the screen is opened: the shipped storage is needed for
      // loading the schemes only, and the screen then runs on the fixture's usual one.
      ShippedData shipped;
      // Empties the style list first, so that the count compared below comes from the shipped
      // files alone.
      o.SetStyles({});
      o.data.LoadBuiltInSchemes();
    }
    // Without this check an empty load would pass the comparison of sizes as 0 equal to 0.
    ASSERT_GT(o.save->m_Scheme.GetCount(), 0u);
    o.SignIn();
    Settings s(o);
    ASSERT_NE(s.Push(), nullptr);
    const std::vector<int32_t> icons = s.CellIcons();
    EXPECT_EQ(icons.size(), o.save->m_Scheme.GetCount()) << "a new save unlocks every built-in style";
    EXPECT_NE(std::find(icons.begin(), icons.end(), Screen::kGravestoneIcon), icons.end());
    EXPECT_NE(std::find(icons.begin(), icons.end(), Screen::kFortIcon), icons.end());
  });
}

// ---- The saved selection -----------------------------------------------------------------------

TEST(AsyncMatchSettingsScreen, TheSavedSelectionIsRestoredOnlyWhileItsStyleIsListed) {
  std::vector<Style> twelve;
  // Only Style10, the eleventh, depends on a lock flag, number 40; the others have 0, which locks
  // nothing.
  for (int i = 0; i < 12; ++i) twelve.push_back({"Style" + std::to_string(i), true, 0, i == 10 ? 40u : 0u});
  const std::string marker = Screen::kNoSelectionMarker;
  struct Case {
    const char* what;
    std::string stored;  // "(absent)" for no value
    bool locked;         // flag 40 cleared: the eleventh style is locked again
    int32_t selected;    // the cell index, -1 none
    std::string after;
  };
  // With nothing stored the screen writes the marker. A stored name that is not listed selects
  // nothing but stays in the store unchanged, so the choice is not lost while its style is locked;
  // the value of 2048 bytes is left alone in the same way.
  const Case cases[] = {
      {"nothing stored", "(absent)", false, -1, marker},
      {"the marker", marker, false, -1, marker},
      {"a listed name", "Style10", false, 10, "Style10"},
      {"a name no longer listed", "Style10", true, -1, "Style10"},
      {"a value of 2048 bytes", std::string(2048, 'S'), false, -1, std::string(2048, 'S')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnlineOptions options = Options(twelve);
    // The flags are packed 32 to a word: 40 = 1 * 32 + 8, so flag 40 is bit 8 of word 1.
    options.lockFlags[1] = c.locked ? 0u : 1u << 8;
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          o.SignIn();
          // Set in memory only: a value on disk afterwards was saved by the screen.
          if (c.stored != "(absent)") Store().SetString(Screen::kSavedSelectionKey, c.stored.c_str(), false);
          Settings s(o);
          ASSERT_NE(s.Push(), nullptr);
          EXPECT_EQ(s.Grid()->GetItemCount(), c.locked ? 11u : 12u);
          EXPECT_EQ(Stored(Store()), c.after);
          // Go follows the restored selection, with no press needed.
          EXPECT_EQ(s.GoEnabled(), c.selected >= 0);
          if (c.selected < 0) {
            EXPECT_TRUE(s.Marked().empty());
            EXPECT_TRUE(s.Current()->GetChosenStyle().IsEmpty());
            // Leaves the lambda for this case only; the checks below need a selected cell.
            return;
          }
          // With all twelve styles listed, the cell index equals the number in the style's name,
          // so Style10 is cell 10.
          const uint32_t index = static_cast<uint32_t>(c.selected);
          EXPECT_EQ(s.Marked(), std::vector<uint32_t>{index});
          EXPECT_EQ(s.Grid()->GetSelectedIndex(), index);
          EXPECT_EQ(s.Focus(), "GnrcScrnRightPanel");
          EXPECT_TRUE(s.Cell(index)->IsFocused());
          // Scrolled into view: the cell lies within the list.
          o.ui.Frames(30);
          // Vertical positions grow upwards, so a cell inside the list has a top no higher than
          // the list's and a bottom no lower, with half a unit allowed for rounding.
          const WindowInfo grid = UiWorld::Info(s.Grid()), cell = UiWorld::Info(s.Cell(index));
          // An offset above zero shows that the list really moved; a list tall enough for all the
          // cells would pass the other two checks without scrolling.
          EXPECT_GT(s.Grid()->GetScrollOffset(), 0.0f);
          EXPECT_LE(cell.top, grid.top + 0.5f);
          EXPECT_GE(cell.bottom, grid.bottom - 0.5f);
          // A second store object shares no memory with the one the screen uses, so what it finds
          // was read from disk.
          SaveDictionaryStore fromDisk;
          EXPECT_EQ(Stored(fromDisk), c.after) << "written and saved again";
        },
        options);
  }
}

// ---- Cards -------------------------------------------------------------------------------------

TEST(AsyncMatchSettingsScreen, TheCardsToggleStartsAtTheSettingAndNeverWritesIt) {
  struct Case {
    const char* what;
    int stored;  // -1 absent
  };
  for (const Case& c : {Case{"absent", -1}, Case{"off", 0}, Case{"on", 1}}) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          o.SignIn();
          // For -1 the key is left unset, which has to behave like a stored "off" everywhere
          // except in the last check of the case.
          if (c.stored >= 0) Store().SetBool(PlayCardsToggle::kSettingKey, c.stored == 1, false);
          Settings s(o);
          ASSERT_NE(s.Push(), nullptr);
          Q7_IconToggleButton* toggle = s.Current()->GetPlayCardsToggle();
          ASSERT_NE(toggle, nullptr);
          const bool stored = c.stored == 1;
          EXPECT_EQ(toggle->GetState(), stored ? 1 : 0);
          EXPECT_EQ(s.Current()->GetCardsChoice(), stored);
          // Three presses in all: two show that the toggle goes there and back, and the third
          // leaves it different from the setting, so that writing it on the way out would be
          // noticed.
          ASSERT_TRUE(o.Click(Screen::kCardsName));
          EXPECT_EQ(s.Current()->GetCardsChoice(), !stored);
          EXPECT_EQ(toggle->GetState(), stored ? 0 : 1);
          ASSERT_TRUE(o.Click(Screen::kCardsName));
          EXPECT_EQ(s.Current()->GetCardsChoice(), stored);
          ASSERT_TRUE(o.Click(Screen::kCardsName));  // left flipped

          o.Back();
          EXPECT_EQ(o.Shown(), "TestScreenA");
          EXPECT_EQ(Store().GetBool(PlayCardsToggle::kSettingKey), stored);
          // A new screen starts from the setting again, not from the choice made on the one just
          // left.
          ASSERT_NE(s.Push(), nullptr);
          EXPECT_EQ(s.Current()->GetPlayCardsToggle()->GetState(), stored ? 1 : 0);
          o.Back();
          // Still absent when it was: a value stored only if absent takes.
          Store().SetBool(PlayCardsToggle::kSettingKey, !stored, true);
          // Absent: true is stored and read back. Off: the false already there stays, although
          // true was offered. On: the true stays, although false was offered.
          EXPECT_EQ(Store().GetBool(PlayCardsToggle::kSettingKey), c.stored < 0 ? !stored : stored);
        },
        Options());
  }
}

// ---- Go ----------------------------------------------------------------------------------------

TEST(AsyncMatchSettingsScreen, GoAsksForTheVersionOnceThenForTheMatchThePushNamed) {
  // Each case presses Go twice, answers the single version query and then checks which of three
  // things followed: a friendly request, the opening of a listed game or the version prompt.
  struct Case {
    const char* what;
    int64_t game;
    const char* version;
    bool friendly, open, prompt;
  };
  // The ids -1 and 0 both mean a new match and lead to startGame.php, while 17 is looked for in
  // the list from getGames.php. A failed version query does not block play; a newer version does,
  // and then neither request is sent.
  const Case cases[] = {
      {"new match, up to date", -1, kUpToDate, true, false, false},
      {"game id 0, the query failed", 0, kNoVersion, true, false, false},
      {"a listed game", 17, kUpToDate, false, true, false},
      {"a newer version", -1, kNewer, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          o.SignIn();
          // Stored beforehand so that the screen opens with a style chosen and Go enabled.
          Store().SetString(Screen::kSavedSelectionKey, "FEText.BnG", false);
          Settings s(o);
          ASSERT_NE(s.Push("bob", kBob, 1, c.game), nullptr);
          ASSERT_TRUE(s.GoEnabled());
          ASSERT_TRUE(o.Click(Screen::kCardsName));  // cards on
          // The prompt is detected by this counter going up, so it has to be read before the first
          // press.
          const uint32_t popUps = o.w.frontEnd->GetPopUpCounter();
          ASSERT_TRUE(s.PressGo());
          // The second press arrives while the query is still unanswered and must not send
          // another.
          ASSERT_TRUE(s.PressGo());
          EXPECT_EQ(o.Sent("version_osx").size(), 1u) << "one query for two presses";
          ASSERT_TRUE(o.AnswerVersion(c.version));
          o.ui.Frames(3);
          // Counted again after the answer, since the answer must start the match and not another
          // query.
          EXPECT_EQ(o.Sent("version_osx").size(), 1u);
          EXPECT_EQ(o.Sent("startGame.php").size(), c.friendly ? 1u : 0u);
          if (c.friendly) {
            EXPECT_EQ(o.Sent("startGame.php")[0].Param("type"), "friendly");
            // The opponent's id goes out exactly as it was given to the push.
            EXPECT_EQ(o.Sent("startGame.php")[0].Param("p2"), kBob);
          }
          // Opening a listed game keeps the match object busy too, because it has to fetch the
          // list first.
          EXPECT_EQ(o.match.IsRequestPending(), c.friendly || c.open);
          if (c.open) {
            EXPECT_EQ(o.match.GetMatchId(), 17);
            EXPECT_EQ(o.Sent("getGames.php").size(), 1u);
          }
          EXPECT_EQ(o.w.frontEnd->GetPopUpCounter() > popUps, c.prompt);
          if (c.prompt) {
            EXPECT_TRUE(s.GoEnabled()) << "nothing was started";
            return;
          }
          // The style and the cards choice reach the match through these globals. The toggle
          // started at off, as the setting is absent, so the single press gives 1.
          EXPECT_STREQ(asyncStyleName.c_str(), "FEText.BnG");
          EXPECT_EQ(asyncCardsOn, 1);
          // Once the request is under way, Go, the grid and the back button are all disabled, so
          // neither the choice nor the screen can be changed by pressing them.
          EXPECT_FALSE(s.GoEnabled());
          EXPECT_TRUE(s.Grid()->HasFlag(BaseWindow::kFlagDisabled, false));
          EXPECT_FALSE(s.Current()->IsBackButtonEnabled());
        },
        Options());
  }
}

TEST(AsyncMatchSettingsScreen, ARefusalBringsGoAndBackBackWithTheGridStillDisabledAndGoAsksAgain) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Settings s(o);
        ASSERT_NE(s.Push(), nullptr);
        // Cell 4 is the forts style in the default list. That matters below, where a press on cell
        // 1 has to leave FEText.FortsScheme chosen.
        s.PressCell(4);
        ASSERT_TRUE(s.GoEnabled());
        s.Go();
        ASSERT_TRUE(o.Until([&] { return o.Sent("startGame.php").size() == 1; }, 10));
        ASSERT_FALSE(s.GoEnabled());
        // Thirty running games: the match object shows the refusal and goes idle.
        ASSERT_TRUE(o.online.connector.AnswerOldest(ScriptedReply::Text(ScriptedOnline::Enciphered("-2^0^0"))));
        int frames = 0;
        // Steps one frame at a time, at most 20, to stop in the very frame in which the request
        // ends. The screen is then allowed a single frame more to enable its buttons.
        while (o.match.IsRequestPending() && frames < 20) {
          o.ui.Frame();
          ++frames;
        }
        ASSERT_FALSE(o.match.IsRequestPending());
        if (!s.GoEnabled()) o.ui.Frame();  // the screen's update may come in the next frame
        EXPECT_TRUE(s.GoEnabled());
        EXPECT_TRUE(s.Current()->IsBackButtonEnabled());
        // Go and back return after a refusal but the grid does not, so a second try uses the same
        // style.
        EXPECT_TRUE(s.Grid()->HasFlag(BaseWindow::kFlagDisabled, false));
        EXPECT_STREQ(o.match.GetLastRequestMessage(), TurnBasedMatchHelper::kTooManyGamesTextKey);

        // Dismissed, then Go again: the same request once more.
        ASSERT_NE(o.PopUp(), nullptr);
        EXPECT_EQ(o.PopUpMessage(), "Too many games");
        // The panel has to be fully shown before its button is clicked, and gone again before the
        // screen underneath can take a press.
        ASSERT_TRUE(o.Until([&] { return s.Current()->IsAnyPanelShown(); }, 30));
        o.ui.Click(UiWorld::Info(o.PopUp()->GetButton(0)));
        ASSERT_TRUE(o.Until([&] { return !s.Current()->IsAnyPanelActive(); }, 30));
        s.PressCell(1);
        EXPECT_STREQ(s.Current()->GetChosenStyle().c_str(), "FEText.FortsScheme") << "the grid takes no press";
        s.Go();
        ASSERT_TRUE(o.Until([&] { return o.Sent("startGame.php").size() == 2; }, 10));
        const std::vector<ScriptedOnline::Request> starts = o.Sent("startGame.php");
        // Equal parameters show that nothing from the first try, neither the type nor the
        // opponent, was lost or changed by the refusal.
        EXPECT_EQ(starts[1].params, starts[0].params);
      },
      Options());
}

TEST(AsyncMatchSettingsScreen, TheUsageEventNamesABuiltInStyleAndHidesAPlayersOwn) {
  struct Case {
    const char* what;
    std::vector<Style> styles;
    const char* label;
  };
  // In the second case the grid lists the built-in style alone, but the label is found by name and
  // the player's own style of the same name comes first in the save. The event then says "User
  // Created" and does not give the name.
  const Case cases[] = {
      {"built in", {{"FEText.Pro", true, 0, 0}}, "FEText.Pro"},
      {"the player's own first", {{"FEText.Pro", false, 0, 0}, {"FEText.Pro", true, 0, 0}}, "User Created"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          o.SignIn();
          Settings s(o);
          ASSERT_NE(s.Push(), nullptr);
          s.PressCell(0);
          s.Go();
          // An event is recorded as category, action and label joined by bars.
          const std::vector<std::string> events = o.analytics.Events("Async");
          EXPECT_NE(std::find(events.begin(), events.end(), std::string("Async|Friendly Game Style|") + c.label),
                    events.end());
          // Counts by the start of the text, whatever the label is, so a second event with another
          // label would be caught as well.
          EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                  [](const std::string& e) { return e.rfind("Async|Friendly Game Style|", 0) == 0; }),
                    1);
        },
        Options(c.styles));
  }
}

// ---- What Go refuses to start ------------------------------------------------------------------

TEST(AsyncMatchSettingsScreen, GoStaysDisabledForAnOpponentIdThatIsNoGuidOrAGameIdBeyond32Bits) {
  struct Case {
    const char* what;
    std::string id;
    int64_t game;
    bool valid;
  };
  // A game id from 1 to INT32_MAX is enough by itself, so "bob" passes with 17. For -1 and 0 the
  // opponent's id has to be a GUID of 36 characters, in either case of hex; the altered ids have
  // 35 or 37 characters, or one wrong character.
  const Case cases[] = {
      {"a GUID", kBob, -1, true},
      {"upper-case hex", "B0B0B0B0-1111-4222-8333-444455556666", -1, true},
      {"empty: anyone", "", -1, false},
      {"one character short", std::string(kBob).substr(1), -1, false},
      {"one character more", std::string(kBob) + "0", 0, false},
      {"not hex", "g0b0b0b0-1111-4222-8333-444455556666", -1, false},
      {"a separator of the service", "b0b0b0b0^1111-4222-8333-444455556666", -1, false},
      {"no GUID but a listed game", "bob", 17, true},
      {"a game id past 32 bits", kBob, int64_t{1} << 32, false},
      {"the largest game id", "bob", INT32_MAX, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          o.SignIn();
          Store().SetString(Screen::kSavedSelectionKey, "FEText.Pro", false);
          Settings s(o);
          ASSERT_NE(s.Push("bob", c.id.c_str(), 1, c.game), nullptr);
          EXPECT_EQ(s.Current()->HasValidTarget(), c.valid);
          // The style is restored in every case, so where Go is disabled the target is the reason
          // and not a missing choice.
          EXPECT_STREQ(s.Current()->GetChosenStyle().c_str(), "FEText.Pro");
          EXPECT_EQ(s.GoEnabled(), c.valid);
          // Not even the handlers start anything.
          s.Current()->OnGo();
          // Goes straight to the start, past the version query that OnGo sends, so this handler
          // has to check the target for itself.
          s.Current()->StartMatch();
          o.ui.Frames(3);
          EXPECT_EQ(o.match.IsRequestPending(), c.valid);
          if (!c.valid) {
            // Nothing may go out at all, which also rules out a version query from OnGo.
            EXPECT_TRUE(o.Sent().empty());
          }
        },
        Options());
  }
}

// ---- The screen --------------------------------------------------------------------------------

TEST(AsyncMatchSettingsScreen, ThePlayersShowTheirAvatarsAndTheirNamesAsTheyStand) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        // Without an account: no local player.
        Settings s(o);
        // The loop below counts up to the first avatar id that has no picture, so the test does
        // not depend on which ids exist.
        uint8_t missing = 0;
        while (FindAvatarIndex(missing) >= 0) ++missing;
        // The name looks like colour markup. If it were drawn unescaped, the player would read a
        // red "Eve" in place of the name as it is.
        ASSERT_NE(s.Push("%COL(255,0,0)%Eve", kBob, missing), nullptr);
        EXPECT_EQ(s.Current()->GetLocalButton(), nullptr);
        EXPECT_EQ(o.Find(Screen::kLocalAvatarName).window, nullptr);
        auto* hostile = dynamic_cast<Q7_AvatarIcon*>(o.Find(Screen::kOpponentAvatarName).window);
        ASSERT_NE(hostile, nullptr);
        // An unknown avatar shows graphic 203 in all three layers, unaligned and at scale 1.
        for (uint32_t layer = 0; layer < 3; ++layer) {
          EXPECT_EQ(hostile->GetLayerGraphic(layer), 203) << layer;
          EXPECT_EQ(hostile->GetLayerAlignment(layer), 0u) << layer;
          EXPECT_EQ(hostile->GetLayerScale(layer), 1.0f) << layer;
        }
        EXPECT_FLOAT_EQ(hostile->GetPictureRotation(), Screen::kPlayerTilt);
        EXPECT_EQ(hostile->GetBoxStyle(), 0);
        // Runs the button's text through the markup parser to get what the player reads. The raw
        // text has its percent signs doubled, so comparing that would not show what appears on the
        // display.
        auto shown = [](BaseWindow* button) {
          const Q7_IconTextButton* b = Q7_IconTextButton::Cast(button);
          if (!b) return std::string("(none)");
          TextColourRun runs[16];
          uint32_t count = 16;
          return std::string(TextMan::ParseColourMarkup(b->GetText().c_str(), 0, runs, count, false).c_str());
        };
        EXPECT_EQ(shown(s.Current()->GetOpponentButton()), "%COL(255,0,0)%Eve");
        // The player buttons are labels: they stay disabled and take no press.
        EXPECT_TRUE(s.Current()->GetOpponentButton()->HasFlag(BaseWindow::kFlagDisabled, false));
        o.Back();

        // Signed in: both players; a name that is a text key shows as it stands.
        o.SignIn("FEText.Yes", ScriptedOnline::kTestGuid, GetAvatarId(3));
        // FEText.Yes has the text "Yes" in the options, so a name looked up as a key would come
        // out as "Yes".
        ASSERT_NE(s.Push("FEText.Yes", kBob, GetAvatarId(5)), nullptr);
        EXPECT_EQ(shown(s.Current()->GetLocalButton()), "FEText.Yes");
        EXPECT_EQ(shown(s.Current()->GetOpponentButton()), "FEText.Yes");
        // The two players have the avatars at index 3 and index 5, so pictures that changed places
        // would be noticed.
        auto* local = dynamic_cast<Q7_AvatarIcon*>(o.Find(Screen::kLocalAvatarName).window);
        hostile = dynamic_cast<Q7_AvatarIcon*>(o.Find(Screen::kOpponentAvatarName).window);
        ASSERT_NE(local, nullptr);
        ASSERT_NE(hostile, nullptr);
        for (uint32_t layer = 0; layer < 3; ++layer) {
          EXPECT_EQ(local->GetLayerGraphic(layer), GetAvatarLayerGraphic(3, layer));
          EXPECT_EQ(hostile->GetLayerGraphic(layer), GetAvatarLayerGraphic(5, layer));
          EXPECT_EQ(hostile->GetLayerScale(layer), GetAvatarLayerScale(5, layer));
        }
        EXPECT_TRUE(s.Current()->GetLocalButton()->HasFlag(BaseWindow::kFlagDisabled, false));
        EXPECT_FALSE(o.Find("NotificationButton").visible);
      },
      Options());
}

TEST(AsyncMatchSettingsScreen, ANameIsCutTo124CharactersOnACharacterBoundary) {
  // ASCII letters take one byte each, so here the limit in characters and in bytes would look the
  // same; the next case tells them apart.
  EXPECT_EQ(Screen::ShownName(std::string(130, 'a').c_str()).GetCharCount(), 124u);
  std::string wide;
  for (int i = 0; i < 130; ++i) wide += "\xc3\xa9";  // é
  const XString cut = Screen::ShownName(wide.c_str());
  EXPECT_EQ(cut.GetCharCount(), 124u);
  // 124 characters of two bytes each make 248 bytes. A limit counted in bytes would have left 62.
  EXPECT_EQ(cut.GetLength(), 248u);
  // A byte that starts no character is replaced, not counted as half of one.
  const XString bad = Screen::ShownName("Eve\xff");
  // The three bytes are U+FFFD, the replacement character, in UTF-8.
  EXPECT_EQ(std::string(bad.c_str()), "Eve\xef\xbf\xbd");
  // A percent sign starts markup, so it is doubled in the text and shown as one.
  EXPECT_STREQ(Screen::ShownName("50%").c_str(), "50%%");
  EXPECT_STREQ(Screen::ShownName(nullptr).c_str(), "");
}

TEST(AsyncMatchSettingsScreen, TheAvatarsAndTheToggleLieWhereTheirEdgesPutThem) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Settings s(o);
        ASSERT_NE(s.Push(), nullptr);
        o.ui.Frames(5);
        constexpr float kSlack = 0.6f;
        // Both avatars follow the same rule: the picture sits at the left end of its player's
        // button, takes the button's full height and is square.
        for (const auto& [button, avatar] : {std::pair{s.Current()->GetLocalButton(), Screen::kLocalAvatarName},
                                             std::pair{s.Current()->GetOpponentButton(), Screen::kOpponentAvatarName}}) {
          SCOPED_TRACE(avatar);
          const WindowInfo b = UiWorld::Info(button), a = o.Find(avatar);
          ASSERT_NE(a.window, nullptr);
          EXPECT_NEAR(a.top, b.top, kSlack);
          EXPECT_NEAR(a.bottom, b.bottom, kSlack);
          EXPECT_NEAR(a.left, b.left, kSlack);
          EXPECT_NEAR(a.right - a.left, a.top - a.bottom, kSlack);
          // A window of no size would pass the square check, so a minimum height is asked for too.
          EXPECT_GT(a.top - a.bottom, 10.0f);
        }
        const Q7_GenericScreen::Slot& slot = s.Current()->GetSlot(PlayCardsToggle::kSlot);
        const float left = ScreenEdgeManager::GetEdgePosition(slot.left), right = ScreenEdgeManager::GetEdgePosition(slot.right);
        const float top = ScreenEdgeManager::GetEdgePosition(slot.top), bottom = ScreenEdgeManager::GetEdgePosition(slot.bottom);
        const WindowInfo toggle = o.Find(Screen::kCardsName);
        ASSERT_NE(toggle.window, nullptr);
        // The toggle reaches nine tenths of a slot's width past the slot's left edge. For a slot
        // from 200 to 300 it runs from 110 to 300, 1.9 times the width.
        EXPECT_NEAR(toggle.left, left - 0.9f * (right - left), kSlack);
        EXPECT_NEAR(toggle.right, right, kSlack);
        // Inset by a hundredth of the slot's height at the top and at the bottom, which leaves 98
        // percent of it.
        EXPECT_NEAR(toggle.top, top - 0.01f * (top - bottom), kSlack);
        EXPECT_NEAR(toggle.bottom, bottom + 0.01f * (top - bottom), kSlack);
      },
      Options());
}

TEST(AsyncMatchSettingsScreen, EachKeyReachesTheFirstListedNeighbourThatTakesTheFocus) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        // A chosen style is what enables Go, and a disabled Go could not take the focus in the
        // steps below.
        Store().SetString(Screen::kSavedSelectionKey, "FEText.Pro", false);
        Settings s(o);
        ASSERT_NE(s.Push(), nullptr);
        EXPECT_EQ(s.Focus(), "GnrcScrnRightPanel") << "the first focus";
        const std::string list = "GnrcScrnRightPanel", go = Screen::kGoName, cards = Screen::kCardsName,
                          back = "BackButton";
        struct Step {
          std::string from;
          uint32_t key;
          std::string to;
          bool cardsDisabled = false;
        };
        // Steps that differ only in the last field show the fallback: left from the list goes to
        // the cards toggle, or to the back button when the toggle is disabled. In the last step Go
        // has no neighbour below it, so the focus stays.
        const Step steps[] = {
            {list, kKeyDown, go},
            {list, kKeyLeft, cards},
            {list, kKeyLeft, back, true},
            {go, kKeyUp, list},
            {go, kKeyLeft, cards},
            {go, kKeyLeft, back, true},
            {cards, kKeyUp, list},
            {cards, kKeyLeft, back},
            {cards, kKeyRight, go},
            {back, kKeyUp, list},
            {back, kKeyRight, cards},
            {back, kKeyRight, go, true},
            {go, kKeyDown, go},
        };
        for (const Step& step : steps) {
          SCOPED_TRACE(step.from + " -> " + step.to);
          // Set in each step, on or off, so a step that disabled the toggle does not affect the
          // next one.
          s.Current()->GetPlayCardsToggle()->SetFlag(BaseWindow::kFlagDisabled, step.cardsDisabled);
          // The list moves its own selection until its last cell.
          s.Grid()->SetSelectedIndex(s.Grid()->GetItemCount() - 1);
          // Each step places the focus itself and does not continue from where the one before it
          // ended, so their order does not matter.
          s.Current()->GetNavigation().SetSelected(step.from.c_str());
          o.ui.Frames(1);
          o.Key(step.key);
          EXPECT_EQ(s.Focus(), step.to);
        }
      },
      Options());
}

// ---- Lifetime ----------------------------------------------------------------------------------

TEST(AsyncMatchSettingsScreen, LeavingDropsTheVersionAnswerButLeavesAFriendlyRequestToTheMatch) {
  // Both answers would have an effect on an open screen: the first would start a match, the second
  // would show the prompt. After leaving, neither may happen.
  for (const char* version : {kUpToDate, kNewer}) {
    SCOPED_TRACE(version);
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          o.SignIn();
          Store().SetString(Screen::kSavedSelectionKey, "FEText.Pro", false);
          Settings s(o);
          ASSERT_NE(s.Push(), nullptr);
          ASSERT_TRUE(s.PressGo());
          ASSERT_TRUE(s.Current()->IsVersionQueryPending());
          // Read before going back, so a prompt raised at any point from here on would be counted.
          const uint32_t popUps = o.w.frontEnd->GetPopUpCounter();
          o.Back();
          ASSERT_EQ(o.Shown(), "TestScreenA");
          o.AnswerVersion(version);
          o.ui.Frames(5);
          EXPECT_EQ(o.w.frontEnd->GetPopUpCounter(), popUps);
          EXPECT_FALSE(o.match.IsRequestPending());
          EXPECT_TRUE(o.Sent("startGame.php").empty());
        },
        Options());
  }

  // The opposite rule holds for a match request: the version query belongs to the screen and goes
  // with it, but the friendly request belongs to the match object and carries on.
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Store().SetString(Screen::kSavedSelectionKey, "FEText.Pro", false);
        Settings s(o);
        ASSERT_NE(s.Push(), nullptr);
        s.Go();
        ASSERT_TRUE(o.Until([&] { return o.Sent("startGame.php").size() == 1; }, 10));
        // The back key still leaves while the request runs.
        s.Current()->ReturnToPreviousScreen();
        o.ui.Frames(3);
        ASSERT_EQ(o.Shown(), "TestScreenA");
        EXPECT_TRUE(o.match.IsRequestPending()) << "the request is the match object's";
        // The service makes the game; the match object fetches the list and starts it.
        VunksTest::SaveLoadedScope loaded;
        // The first field is the id of the new game, 123. The list sent below has to contain that
        // same id for the match object to find the game.
        ASSERT_TRUE(o.AnswerEnciphered("123^0^0"));
        ASSERT_TRUE(o.Until([&] { return o.Waiting() > 0; }, 10));
        EXPECT_EQ(o.Endpoints().back(), "getGames.php");
        ASSERT_TRUE(o.AnswerEnciphered(
            VunksTest::CurrentGameText({123, ScriptedOnline::kTestGuid, kBob, ScriptedOnline::kTestGuid})));
        o.ui.Frames(5);
        EXPECT_EQ(o.match.GetMatchId(), 123);
        EXPECT_TRUE(o.match.IsInAsyncMatch()) << "the match started";
        // The style handed over by Go is still set when the match starts, although the screen that
        // chose it is gone.
        EXPECT_STREQ(asyncStyleName.c_str(), "FEText.Pro");
        EXPECT_EQ(o.Shown(), "TestScreenA");
      },
      Options());
}

TEST(AsyncMatchSettingsScreen, OpeningAndLeavingWithGoAndARefusalLeaksNothing) {
  WithOnlineScreens(
      [](OnlineScreens& o) {
        o.SignIn();
        Store().SetString(Screen::kSavedSelectionKey, "FEText.Pro", false);
        Settings s(o);
        // One full round: open, Go, refusal, back. An ASSERT that fails in here returns from the
        // lambda only, which is why the loop below checks for fatal failures itself.
        auto cycle = [&] {
          ASSERT_NE(s.Push(), nullptr);
          s.Go();
          ASSERT_TRUE(o.Until([&] { return o.Waiting() > 0; }, 10));
          ASSERT_TRUE(o.online.connector.AnswerOldest(ScriptedReply::Text(ScriptedOnline::Enciphered("-2^0^0"))));
          // Waits for the request to end and for the screen to enable Go again, so each round is
          // left in the same settled state.
          ASSERT_TRUE(o.Until([&] { return !o.match.IsRequestPending() && s.GoEnabled(); }, 20));
          s.Current()->ReturnToPreviousScreen();
          o.ui.Frames(3);
          ASSERT_EQ(o.Shown(), "TestScreenA");
        };
        // One round before the first census, so that whatever is set up once and then kept does
        // not count as a leak.
        cycle();
        const SetupScreensTest::Census before = SetupScreensTest::Census::Take();
        for (int i = 0; i < 20; ++i) {
          SCOPED_TRACE(i);
          cycle();
          if (::testing::Test::HasFatalFailure()) return;
        }
        SetupScreensTest::ExpectSame(before, SetupScreensTest::Census::Take());
        // One round before the census and twenty after it. The exact number shows that every round
        // really sent its request.
        EXPECT_EQ(o.Sent("startGame.php").size(), 21u);
      },
      Options());
}

}  // namespace
}  // namespace OnlineScreensTest
