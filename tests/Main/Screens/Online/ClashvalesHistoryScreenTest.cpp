// The list of finished matches over the real online services on the scripted connection: the
// lines built from the previous-games reply (title, one line per game or the empty line, their
// places and texts), a failed request and a negative count, a value past 32 bits, going back,
// and a reply that arrives after the screen has gone.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "Support/OnlineScreensFixture.h"
#include "Support/ScriptedGamesList.h"
#include "Support/SdlKeyboardEvents.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Screens/Online/ClashvalesHistoryScreen.h"
#include "VunksVUD/Screens/Online/PlayClashvalesScreen.h"
#include "VunksVUD/Ui/StaticText.h"
#include "XInput/DisplayMetrics.h"

namespace OnlineScreensTest {
namespace {

using Screen = ClashvalesHistoryScreen;
using VunksTest::FinishedGame;

struct History {
  explicit History(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_ClashvalesHistoryScreen, Screen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_PlayClashvalesScreen, PlayClashvalesScreen::StaticClass());
    o.SignIn();
  }
  Screen* Open() {
    Screen::ScreenStackPush();
    o.ui.Frames(3);
    return Current();
  }
  Screen* Current() const { return dynamic_cast<Screen*>(o.Current()); }
  // The previous-games request answered with those games.
  bool Reply(const std::vector<FinishedGame>& games) {
    const std::vector<ScriptedOnline::Request> sent = o.Sent("getGames.php");
    if (sent.empty() || sent.back().Param("type") != "previous") return false;
    return o.AnswerEnciphered(VunksTest::PreviousGamesPayload(games));
  }

  // The legacy text lines under the screen's root, in the order they were made: name, text, y.
  struct Line {
    std::string name, text;
    float y;
    bool operator==(const Line& other) const {
      return name == other.name && text == other.text && std::abs(y - other.y) < 0.01f;
    }
  };
  std::vector<Line> Lines() const {
    std::vector<Line> lines;
    Screen* s = Current();
    if (!s) return lines;
    BaseWindow* root = s->GetRootWindow();
    for (uint32_t i = 0; i < root->GetChildCount(); ++i)
      if (auto* text = dynamic_cast<StaticText*>(root->GetChild(i)))
        lines.push_back({text->GetName().c_str(), text->GetText().c_str(), text->GetPosition().y});
    return lines;
  }
  static Line At(const char* name, const char* text, float y) { return {name, text, ScaleToDisplayX(y)}; }

  OnlineScreens& o;
};

void PrintTo(const History::Line& l, std::ostream* os) { *os << l.name << " \"" << l.text << "\" @" << l.y; }

// Escape pressed and let go through SDL's queue; the keyboard's back request runs as the game's
// flow runs it, as the front end's back.
void Escape(OnlineScreens& o) {
  VunksTest::PushKey(SDL_SCANCODE_ESCAPE);
  VunksTest::SdlKeyboardEvents::Pump();
  OSXKeyboard::RunBackAction();
  o.ui.Frames(6);
}

FinishedGame Finished(int32_t id, int32_t turns, int64_t endTime) {
  FinishedGame g;
  g.id = id;
  g.turns = turns;
  g.endTime = endTime;
  return g;
}

TEST(ClashvalesHistoryScreen, TheRepliedListGivesTheTitleAndOneLinePerGameOrTheEmptyLine) {
  struct Case {
    const char* label;
    std::vector<FinishedGame> games;
    std::vector<History::Line> lines;
  };
  const std::vector<Case> cases = {
      {"three games, the last past 32 bits",
       {Finished(7, 12, 1735689600), Finished(8, 3, 0), Finished(9, 40, 6000000000LL)},
       {History::At("Title", "Previous Games", 100), History::At("Game1", "Game 7: 12 turns, 1735689600", 50),
        History::At("Game2", "Game 8: 3 turns, 0", 25), History::At("Game3", "Game 9: 40 turns, 6000000000", 0)}},
      {"no game", {}, {History::At("Title", "Previous Games", 100), History::At("Game0", "No previous game history", 50)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WithOnlineScreens([&](OnlineScreens& o) {
      History h(o);
      ASSERT_NE(h.Open(), nullptr);
      EXPECT_TRUE(h.Lines().empty()) << "nothing before the reply";
      ASSERT_TRUE(h.Reply(c.games));
      EXPECT_EQ(h.Lines(), c.lines);
      for (const History::Line& line : h.Lines()) {
        const auto* text = dynamic_cast<StaticText*>(o.Find(line.name.c_str()).window);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetJustification(), 0u) << "centred";
        EXPECT_FLOAT_EQ(text->GetMaxWidth(), ScaleToDisplayX(Screen::kLineWidth));
      }
    });
  }
}

TEST(ClashvalesHistoryScreen, AFailedRequestShowsNoLineAndBackStillReturns) {
  WithOnlineScreens([](OnlineScreens& o) {
    History h(o);
    PlayClashvalesScreen::ScreenStackPush();
    o.ui.Frames(3);
    ASSERT_NE(h.Open(), nullptr);
    // The service tries a failed request again a few times before it gives up.
    ASSERT_TRUE(o.Answer(ScriptedReply::Failure()));
    for (int i = 0; i < 8 && o.Answer(ScriptedReply::Failure());) ++i;
    EXPECT_TRUE(h.Lines().empty());
    VunksTest::SdlKeyboardEvents events;
    OSXKeyboard::SetBackAction([] { FrontendMan::GetInstance()->RequestBack(); });
    Escape(o);
    EXPECT_EQ(o.Shown(), "PlayClashvalesScreen");
  });
}

TEST(ClashvalesHistoryScreen, ANegativeCountShowsOnlyTheTitle) {
  WithOnlineScreens([](OnlineScreens& o) {
    History h(o);
    Screen* screen = h.Open();
    ASSERT_NE(screen, nullptr);
    // The parser never gives a negative count: the reply is read without its callback, the
    // count changed, and the builder run on it.
    o.server->RemoveCallbacksFor(screen);
    ASSERT_TRUE(h.Reply({Finished(1, 2, 3)}));
    GamesReplies::EditPreviousGames().count = -1;
    screen->OnPreviousGamesReceived();
    EXPECT_EQ(h.Lines(), (std::vector<History::Line>{History::At("Title", "Previous Games", 100)}));
  });
}

TEST(ClashvalesHistoryScreen, TheModeMenuOpensItAndAReplyAfterLeavingReachesNothing) {
  WithOnlineScreens([](OnlineScreens& o) {
    History h(o);
    PlayClashvalesScreen::ScreenStackPush();
    o.ui.Frames(3);
    ASSERT_TRUE(o.Click("History"));
    ASSERT_NE(h.Current(), nullptr);
    EXPECT_EQ(o.Stack().back(), "ClashvalesHistoryScreen");
    // Gone before the reply: the late reply calls nobody (the sanitizer build sees a call into
    // the destroyed screen).
    o.Back(6);
    EXPECT_EQ(o.Shown(), "PlayClashvalesScreen");
    ASSERT_TRUE(h.Reply({Finished(1, 2, 3)}));
    o.ui.Frames(3);
    EXPECT_EQ(o.Shown(), "PlayClashvalesScreen");
    EXPECT_FALSE(o.Find("Title").window && o.Find("Game1").window);
  });
}

}  // namespace
}  // namespace OnlineScreensTest
