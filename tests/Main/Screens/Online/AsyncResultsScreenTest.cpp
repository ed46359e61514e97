// The match result pop-up over a hand-built end of match: the outcome from the alliance groups
// left and whose the winner is, its title and sentence with the players' names put in (bounded
// and with their markup escaped), the tick that only sets done, the open-prompt count, the
// figure that alternates a result animation and a breath, and the signed-out pop-up that holds
// the game's pause as long as it exists.
#include <map>
#include <memory>
#include <set>

#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Async/AsyncResultsRecord.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Screens/Online/AsyncAbortScreen.h"
#include "VunksVUD/Screens/Online/AsyncResultsScreen.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksVUD/World/BaseMesh.h"
#include "XBase/XRandom.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "src/Xrm/XrmMeshContent.h"
#include "src/Xrm/XrmTemplates.h"
#include "Support/ScriptedAsyncGames.h"

namespace OnlineScreensTest {
namespace {

using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Record = AsyncResultsRecord;

// The pairs hold bare pointers, so the built strings live in a static vector that outlasts the
// call and is filled only once. The leading number ties a sentence to its key:
// "FEText.AsyncGameWon.3" gives "3: %Winner% beat %Loser%".
std::vector<std::pair<const char*, const char*>> ResultTexts() {
  static std::vector<std::string> held;
  std::vector<std::pair<const char*, const char*>> texts = {
      {"FEText.YouWon", "You won!"}, {"FEText.YouLost", "You lost"}, {"FEText.YouTied", "A draw"},
      {"FEText.AsyncSignedOut", "You were signed out"}, {"Text.Exit", "Exit"}};
  if (held.empty())
    for (int n = 1; n <= 7; ++n) {
      held.push_back("FEText.AsyncGameWon." + std::to_string(n));
      held.push_back(std::to_string(n) + ": %Winner% beat %Loser%");
      held.push_back("FEText.AsyncGameTied." + std::to_string(n));
      held.push_back(std::to_string(n) + ": %Player1Name% and %Player2Name% drew");
    }
  // Keys stand at even places and their texts right after them. The pointers are taken only once
  // the vector is complete, because growing it would move the strings and leave earlier pointers
  // dangling.
  for (size_t i = 0; i < held.size(); i += 2) texts.emplace_back(held[i].c_str(), held[i + 1].c_str());
  return texts;
}

// The figure's mesh with every clip it plays, each of its own length (two to four frames).
struct Soldier {
  // The bundle is unloaded before it is loaded, in case an earlier one of the same name is still
  // there. A failed load is only noted in loaded, which the Results constructor then checks.
  Soldier() {
    FrontEndTest::ReplaceClass(CLSID_BaseMesh, BaseMesh::StaticClass());
    GrmUnloadBundle("ResultsSoldier");
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>("Soldier");
    std::vector<XMeshClip> clips;
    // Each clip is 0.002 longer than the one before, so the thirteen run from 0.04 to 0.064.
    // "Sleep", "Sneeze" and "Bored" belong to neither outcome; they are there so that a wrong pick
    // would really play and be noticed.
    float length = 0.04f;
    for (const char* name : {"Breathe", "Win2", "Win5", "Win6", "Win7", "Win8", "Doh", "ScratchHead", "SadShakeHead",
                             "Quizzical", "Sleep", "Sneeze", "Bored"}) {
      clips.push_back({XString(name), length});
      length += 0.002f;
    }
    XrmTest::SetMeshContent(d.Get(), clips);
    loaded = XrmTest::LoadDescriptors("ResultsSoldier", {d.Get()}) == ZEL_OK;
  }
  ~Soldier() { GrmUnloadBundle("ResultsSoldier"); }
  bool loaded = false;
};

// A finished two-player match: Ann plays team 0 and Bob team 1, the local player is on team 0.
struct Results : OnlineWorld {
  // The base sets up the world and its texts before the members are built, so the mesh is already
  // loaded when this body runs. SetLocalTeams takes 1 for a player on team 0, so the value is a
  // mask with bit 0 set, not a team number.
  explicit Results(World& world) : OnlineWorld(world, ResultTexts()) {
    FrontEndTest::ReplaceClass(CLSID_AsyncResultsScreen, AsyncResultsScreen::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_AsyncAbortScreen, AsyncAbortScreen::StaticClass());
    EXPECT_TRUE(soldier.loaded);
    teams.SetNumTeams(2);
    helperGames.SetMatchRunning(true);
    helperGames.SetLocalTeams(1);
    helperGames.SetPlayerName(0, "Ann");
    helperGames.SetPlayerName(1, "Bob");
  }
  void End(uint32_t livingGroups, int32_t winner) {
    teams.SetLivingGroups(livingGroups);
    teams.SetWinningTeam(winner);
  }
  // The push goes through the record class, while the object that comes up is the registered
  // AsyncResultsScreen.
  AsyncResultsScreen* Open() {
    Record::ScreenStackPush();
    ui.Frames(3);
    return Screen();
  }
  // Null comes back both when no screen is open and when the open one is of another type.
  static AsyncResultsScreen* Screen() { return dynamic_cast<AsyncResultsScreen*>(Record::GetInstance()); }
  static std::string Message(AsyncResultsScreen* s) {
    auto* text = dynamic_cast<StaticText*>(s->GetMessage());
    return text ? text->GetText().c_str() : "";
  }

  // The order of these members matters: helperGames is built from helper, so helper must be
  // declared before it, and it is then also destroyed after it.
  Soldier soldier;
  CommonGameData data;
  TeamLogic teams;
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
};

TEST(AsyncResultsScreenTest, TheOutcomeComesFromTheGroupsLeftAndWhoseTheWinnerIs) {
  struct Case {
    const char* name;
    uint32_t groups;
    int32_t winner;
    uint32_t outcome;
    const char* title;
    const char* sentenceKind;
    const char* sentence;  // after "n: "
  };
  // A winner counts only when exactly one group is left: the last case names team 0 as winner, yet
  // two groups make it a draw. The title is told from the local player's side, but the sentence is
  // not: when Bob wins, Ann reads "You lost" above "Bob beat Ann".
  const Case cases[] = {
      {"won", 1, 0, AsyncResultsScreen::kWon, "You won!", "FEText.AsyncGameWon.", "Ann beat Bob"},
      {"lost", 1, 1, AsyncResultsScreen::kLost, "You lost", "FEText.AsyncGameWon.", "Bob beat Ann"},
      {"no group left", 0, -1, AsyncResultsScreen::kTied, "A draw", "FEText.AsyncGameTied.", "Ann and Bob drew"},
      {"two groups left", 2, 0, AsyncResultsScreen::kTied, "A draw", "FEText.AsyncGameTied.", "Ann and Bob drew"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithFrontEnd([&](World& w) {
      Results r(w);
      r.End(c.groups, c.winner);
      std::set<std::string> keys;
      for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Reseeding before each opening makes the draw repeatable. Were the seven sentences drawn
        // evenly, forty draws would miss a given one only about twice in a thousand, so forty
        // seeds are enough to expect all seven.
        ZelRandSeed(seed);
        AsyncResultsScreen* s = r.Open();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetOutcome(), c.outcome);
        EXPECT_EQ(Results::Message(s), c.title);
        const std::string key = s->GetSentenceKey().c_str();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It has to stop the round on failure, because the next line cuts off the prefix and
        // std::stoi throws if no number follows.
        ASSERT_EQ(key.rfind(c.sentenceKind, 0), 0u) << key;
        const int n = std::stoi(key.substr(std::string(c.sentenceKind).size()));
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 7);
        EXPECT_EQ(s->GetSentence().c_str(), std::to_string(n) + ": " + c.sentence);
        keys.insert(key);
        // The screen is closed and given a frame so that the next opening builds a new one and
        // draws again.
        Record::CloseIfOpen();
        r.ui.Frames(1);
      }
      EXPECT_EQ(keys.size(), 7u) << "every sentence is drawn";
    });
  }
}

// Names are put into a template that has tokens of its own, so a percent sign in a name must come
// out as plain text. The last check puts a two-byte character at bytes 31 and 32: the result keeps
// the 30 letters before it and no half of the character.
TEST(AsyncResultsScreenTest, NamesFromTheWebServiceAreBoundedAndTheirMarkupEscaped) {
  WithFrontEnd([](World& w) {
    Results r(w);
    r.End(1, 0);
    // The loser's name holds the winner's token and a colour mark; the winner's is too long.
    r.helperGames.SetPlayerName(1, "%Winner%%c1red");
    const std::string longName(40, 'a');
    r.helperGames.SetPlayerName(0, longName.c_str());
    AsyncResultsScreen* s = r.Open();
    ASSERT_NE(s, nullptr);
    const std::string sentence = s->GetSentence().c_str();
    const std::string shownWinner(AsyncResultsScreen::kMaxNameBytes, 'a');
    // The text up to the first space is the random "n:" and is cut off before comparing. All three
    // percent signs of the loser's name come out doubled, and the %Winner% inside it is not
    // replaced by the winner's name.
    EXPECT_EQ(sentence.substr(sentence.find(' ') + 1), shownWinner + " beat %%Winner%%%%c1red");
    // A character is never cut in two.
    EXPECT_EQ(std::string(AsyncResultsScreen::ShownName(XString((std::string(30, 'a') + "\xc3\xa9x").c_str())).c_str()),
              std::string(30, 'a'));
  });
}

TEST(AsyncResultsScreenTest, TheTickOnlySetsDoneAndTheCountIsGivenBackWhenItCloses) {
  WithFrontEnd([](World& w) {
    Results r(w);
    r.End(1, 0);
    // With one prompt already counted, the screen has to add and take away its own: 1, 2, then 1
    // again. A screen that simply wrote 1 and 0 would fail here.
    g_Flow.prompts = 1;  // another overlay's
    AsyncResultsScreen* s = r.Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(g_Flow.prompts, 2u);
    EXPECT_FALSE(s->IsDone());
    ASSERT_TRUE(r.ui.Click(s->GetRootWindow(), AsyncResultsScreen::kTickName));
    EXPECT_TRUE(s->IsDone());
    // These frames give the screen time to close by itself, which it must not do after the tick.
    r.ui.Frames(10);
    EXPECT_EQ(Results::Screen(), s) << "only the turn logic closes it";
    EXPECT_EQ(r.Shown(), "AsyncResultsScreen");
    Record::CloseIfOpen();
    r.ui.Frames(2);
    EXPECT_EQ(Record::GetInstance(), nullptr);
    EXPECT_EQ(r.Shown(), "TestScreenA");
    EXPECT_EQ(g_Flow.prompts, 1u);
  });
}

TEST(AsyncResultsScreenTest, TheFigureAlternatesAResultAnimationOfItsOutcomeAndABreath) {
  struct Case {
    int32_t winner;
    std::set<std::string> results;
  };
  const Case cases[] = {
      {0, {"Win2", "Win5", "Win6", "Win7", "Win8"}},
      {1, {"Doh", "ScratchHead", "SadShakeHead", "Quizzical"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.winner);
    WithFrontEnd([&](World& w) {
      Results r(w);
      r.End(1, c.winner);
      // A fixed seed makes the sequence of animations, and so the counts checked at the end, the
      // same on every run.
      ZelRandSeed(7);
      AsyncResultsScreen* s = r.Open();
      ASSERT_NE(s, nullptr);
      const AsyncResultsScreen::AsyncResultsVunk* figure = s->GetFigure();
      ASSERT_NE(figure, nullptr);
      ASSERT_NE(figure->mesh.Get(), nullptr);
      // Clip numbers are turned back into names. A number that is not in the map gives an empty
      // name, which is neither a breath nor a result and so fails the checks below.
      std::map<int32_t, std::string> names;
      for (const char* name : {"Breathe", "Win2", "Win5", "Win6", "Win7", "Win8", "Doh", "ScratchHead",
                               "SadShakeHead", "Quizzical", "Sleep", "Sneeze", "Bored"})
        names[figure->mesh->FindAnimation(name)] = name;
      // The animations in the order they start, after the mesh's own idle clip of its loading.
      std::vector<std::string> played;
      int32_t last = figure->mesh->GetCurrentAnimation();
      // The frame limit ends the loop if the figure stops changing clips. The target is 401 rather
      // than 400 because a leading breath may be dropped afterwards.
      for (int frame = 0; frame < 2000 && played.size() < 401; ++frame) {
        r.ui.Frame();
        const int32_t now = figure->mesh->GetCurrentAnimation();
        // A start is seen as a change of clip between two frames, so a clip restarted at once
        // would be missed. That does not matter while a breath separates the results, even when
        // the same result is drawn twice running.
        if (now != last && now != BaseMesh::kNoClip) played.push_back(names[now]);
        last = now;
      }
      ASSERT_GE(played.size(), 400u);
      // The opening frames may have seen a result animation out already.
      if (played.front() == "Breathe") played.erase(played.begin());
      std::map<std::string, int> counts;
      for (size_t i = 0; i < played.size(); ++i) {
        // With any leading breath removed, results stand at even places and breaths at odd ones.
        // Two results in a row, or two breaths, would shift everything after them and fail.
        if (i % 2 == 1) {
          EXPECT_EQ(played[i], "Breathe") << i;
          continue;
        }
        EXPECT_TRUE(c.results.count(played[i])) << played[i];
        ++counts[played[i]];
      }
      // About 400 starts hold some 200 results. Two draws in five make 80 for "Doh", and the
      // limits leave 20 on either side; an even choice among four names would give only about 50.
      if (c.winner == 1) {
        // "Doh" stands twice among the five: about two draws in five.
        EXPECT_GT(counts["Doh"], 60);
        EXPECT_LT(counts["Doh"], 100);
      } else {
        // Five names share the 200 or so results, about 40 each, so more than 20 shows that none
        // is neglected.
        for (const std::string& name : c.results) EXPECT_GT(counts[name], 20) << name;
      }
    });
  }
}

// The same fixture serves here because it also registers AsyncAbortScreen; no end of match is set,
// as this pop-up does not need one.
TEST(AsyncAbortScreenTest, TheGameStaysPausedWhileItExistsAndExitOnlyRecordsThePress) {
  WithFrontEnd([](World& w) {
    Results r(w);
    EXPECT_FALSE(PauseScreen::IsGamePaused());
    AsyncAbortScreen::ScreenStackPush();
    r.ui.Frames(3);
    AsyncAbortScreen* s = AsyncAbortScreen::GetInstance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(r.Shown(), "AsyncAbortScreen");
    EXPECT_TRUE(PauseScreen::IsGamePaused());
    EXPECT_EQ(g_Flow.pauseCount, 1u);
    EXPECT_FALSE(s->IsExitPressed());
    EXPECT_GT(s->GetTextBlock().GetTotalLines(), 0u);
    EXPECT_EQ(s->GetTextBlock().GetLineText(0), "You were signed out");
    // The second press shows that the button still works after the first, and that pressing again
    // neither closes the screen nor releases the pause.
    for (int press = 0; press < 2; ++press) {
      ASSERT_TRUE(r.ui.Click(s->GetRootWindow(), "Exit"));
      r.ui.Frames(5);
      EXPECT_TRUE(s->IsExitPressed());
      EXPECT_EQ(AsyncAbortScreen::GetInstance(), s) << "it does not close itself";
      EXPECT_TRUE(PauseScreen::IsGamePaused());
    }
    // The caller does the closing, and s is not used afterwards; the instance is asked for again
    // instead. The pause must go with the screen, bringing the count back to 0.
    s->CloseAndShowPreviousScreen();
    r.ui.Frames(2);
    EXPECT_EQ(AsyncAbortScreen::GetInstance(), nullptr);
    EXPECT_EQ(r.Shown(), "TestScreenA");
    EXPECT_FALSE(PauseScreen::IsGamePaused());
    EXPECT_EQ(g_Flow.pauseCount, 0u);
  });
}

}  // namespace
}  // namespace OnlineScreensTest
