// The Zozodo Vavozu's first-use picture in a whole headless match: the third campaign mission,
// whose human team's turns are played from a pad script that gives the ready click and then
// presses and lets go of the Zozodo Vavozu's button. The first selection opens the picture over
// the paused, dimmed match, whose clock stands while the picture's own update runs at every
// tick; the back key closes it through the front end's close and the match
// runs on with nothing in its place; the seen flag is saved, so the same selection in the human
// team's next turn opens nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MatchChild.h"
#include "VunksVUD/App/BackAction.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Shop/GoldenDonkeyUseScreen.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"

namespace {

using MatchTest::LinesStartingWith;
using MatchTest::RunMatchInChild;
using Strings = std::vector<std::string>;

// The ticks the picture stands before the back key, well past its box's intro, and the ticks
// the match is watched after it has gone.
constexpr uint32_t kShownTicks = 100, kAfterTicks = 10;

struct Box {
  float left = 0, right = 0, bottom = 0, top = 0;
};

Box BoxOf(BaseWindow* w) {
  const XVector3 at = w->GetAbsolutePosition();
  const XVector2f size = w->GetSize();
  return {at.x - size.x / 2, at.x + size.x / 2, at.y - size.y / 2, at.y + size.y / 2};
}

// "in" once the dimmer was asked to fade in (pending, or applied and fading or faded in), "out"
// for a fade out, "none" otherwise.
std::string Dimmer() {
  const ScreenGloomMan* gloom = ScreenGloomMan::GetInstance();
  if (!gloom) return "none";
  const int32_t pending = gloom->GetPendingRequest();
  if (pending == ScreenGloomMan::kRequestFadeIn) return "in";
  if (pending == ScreenGloomMan::kRequestFadeOut) return "out";
  switch (gloom->GetState()) {
    case ScreenGloomMan::kFadingIn:
    case ScreenGloomMan::kFadedIn:
      return "in";
    default:
      return "out";
  }
}

int32_t PauseCount() {
  const GameFlow* flow = GameFlow::GetInstance();
  return flow ? flow->GetPauseCount() : -1;
}

TEST(UsageOverlayMatch, TheFirstSelectionOpensThePictureOnceAndTheBackKeyLetsTheMatchRunOn) {
  MatchSetUp s;
  s.mission = 3;
  s.turns = 4;
  // The ready click, then the Zozodo Vavozu's button pressed and let go.
  s.pads = {{0, 0}, {5, 2}, {8, 0}, {20, 0x8000}, {22, 0}};
  const MatchTest::ChildRun run = RunMatchInChild(s, [](MatchRunner& runner, const MatchTest::Note& note) {
    struct Watch {
      bool open = false;
      int32_t pausesBefore = -1;
      uint32_t openTicks = 0, clockAtOpen = 0, closedTicks = 0, clockAtClose = 0;
      uint32_t updatesAtOpen = 0;  // the picture's own logic updates by the tick it opened in
      bool selected = false, closing = false;
      bool seenBefore = false;  // the seen flag in the update before the picture opened
      uint32_t turn = 0;
    };
    auto w = std::make_shared<Watch>();
    runner.SetTickObserver([w, note] {
      FrontendMan* frontEnd = FrontendMan::GetInstance();
      TurnLogic* logic = TurnLogic::GetInstance();
      if (!frontEnd || !logic) return;
      const uint32_t turn = logic->GetTurnNumber();
      const HudMan* hud = HudMan::GetInstance();
      const TeamLogic* teams = TeamLogic::GetInstance();
      const uint32_t team = teams ? teams->GetCurrentTeam() : 0;
      // Each selection of the Zozodo Vavozu, with the turn it came in.
      const bool selected = logic->IsGoldenDonkeySelected();
      if (selected && !w->selected)
        note("selected in turn " + std::to_string(turn) + " team " + std::to_string(team));
      w->selected = selected;
      if (turn != w->turn && logic->GetMainState() == BaseTurnLogic::kStateInTurn) {
        w->turn = turn;
        if (hud)
          note("turn " + std::to_string(turn) + " hud " + std::to_string(hud->GetElementMask()) +
               (hud->IsHidden() ? " hidden" : " shown"));
      }
      const bool onStack = frontEnd->IsScreenOnStack(GoldenDonkeyUseScreen::kName);
      if (!w->open && !onStack && !w->closing) {
        w->pausesBefore = PauseCount();
        SaveDictionaryStore* settings = SaveDictionaryStore::GetInstance();
        w->seenBefore = settings && settings->GetBool(TurnLogic::kSeenDonkeyDPadKey);
      }
      if (onStack && !w->open) {
        w->open = true;
        w->openTicks = 0;
        w->clockAtOpen = TaskMan::CurrentGameTime();
        const auto* opened = dynamic_cast<const GoldenDonkeyUseScreen*>(frontEnd->GetCurrentScreen());
        w->updatesAtOpen = opened ? opened->GetLogicUpdateCount() : 0;
        note("opened in turn " + std::to_string(turn) + (w->seenBefore ? " seen" : " unseen") + " pauses +" +
             std::to_string(PauseCount() - w->pausesBefore) + " dimmer " + Dimmer());
        return;
      }
      if (w->open && onStack) {
        // The back key once; the front end closes the picture in a later update.
        if (w->closing || ++w->openTicks < kShownTicks) return;
        auto* screen = dynamic_cast<GoldenDonkeyUseScreen*>(frontEnd->GetCurrentScreen());
        note(std::string("current ") + (screen ? "the picture" : "another screen") + " clock still " +
             (TaskMan::CurrentGameTime() == w->clockAtOpen ? "yes" : "no"));
        // The match's clock stands, but the picture's own update runs at every tick it stands.
        if (screen)
          note("picture updates +" + std::to_string(screen->GetLogicUpdateCount() - w->updatesAtOpen) + " in " +
               std::to_string(w->openTicks) + " ticks");
        if (screen && screen->GetBox() && screen->GetPicture()) {
          const Box box = BoxOf(screen->GetBox()), picture = BoxOf(screen->GetPicture());
          const float inset = 0.1f * std::fabs(box.top - box.bottom);
          const bool inside = inset > 0 && std::fabs(box.top - picture.top - inset) < 0.01f &&
                              std::fabs(picture.bottom - box.bottom - inset) < 0.01f &&
                              std::fabs(picture.left - box.left - inset) < 0.01f &&
                              std::fabs(box.right - picture.right - inset) < 0.01f;
          const auto* graphic = Q7_StaticGraphic::Cast(screen->GetPicture());
          const std::vector<int32_t> frames = graphic ? graphic->GetFrames() : std::vector<int32_t>{};
          note("picture " + (frames.size() == 1 ? std::to_string(frames[0]) : std::string("?")) +
               (inside ? " inset by a tenth" : " not inset"));
        }
        w->closing = true;
        // What the window's back key (Escape) runs.
        RunFrontEndBackAction();
        return;
      }
      if (w->open && !onStack) {
        w->open = false;
        w->clockAtClose = TaskMan::CurrentGameTime();
        w->closedTicks = 0;
        SaveDictionaryStore* settings = SaveDictionaryStore::GetInstance();
        note(std::string("closed: current ") + (frontEnd->GetCurrentScreen() ? "a screen" : "none") + " pauses +" +
             std::to_string(PauseCount() - w->pausesBefore) + " dimmer " + Dimmer() + " seen " +
             (settings && settings->GetBool(TurnLogic::kSeenDonkeyDPadKey) ? "yes" : "no"));
        return;
      }
      if (w->closing && ++w->closedTicks == kAfterTicks) {
        w->closing = false;
        note(std::string("after: clock runs ") + (TaskMan::CurrentGameTime() > w->clockAtClose ? "yes" : "no") +
             " hud" + (hud && hud->IsHidden() ? " hidden" : " shown"));
      }
    });
  });
  ASSERT_TRUE(run.finished);
  const Strings notes = LinesStartingWith(run.lines, "note ");
  EXPECT_EQ(LinesStartingWith(run.lines, "result ").back(), "result stopped after 4 turns");
  // The picture over the paused, dimmed match, then closed with nothing in its place, the
  // match's clock standing still under it and running on after it.
  const std::string shown = std::to_string(kShownTicks);
  const Strings overlay = {"note opened in turn 1 unseen pauses +1 dimmer in", "note current the picture clock still yes",
                           "note picture updates +" + shown + " in " + shown + " ticks",
                           "note picture 272 inset by a tenth",
                           "note closed: current none pauses +0 dimmer out seen yes",
                           "note after: clock runs yes hud shown"};
  Strings seen;
  for (const std::string& n : notes)
    if (n.rfind("note opened", 0) == 0 || n.rfind("note current", 0) == 0 || n.rfind("note picture", 0) == 0 ||
        n.rfind("note closed", 0) == 0 || n.rfind("note after", 0) == 0)
      seen.push_back(n);
  EXPECT_EQ(seen, overlay);
  // The human team selected it in both of its turns; only the first opened the picture.
  EXPECT_EQ(LinesStartingWith(run.lines, "note selected"),
            (Strings{"note selected in turn 1 team 0", "note selected in turn 3 team 0"}));
  // The human team's next turn shows the HUD its first turn showed.
  const Strings huds = LinesStartingWith(run.lines, "note turn ");
  ASSERT_EQ(huds.size(), 4u);
  EXPECT_EQ(huds[0].substr(huds[0].find(" hud ")), huds[2].substr(huds[2].find(" hud "))) << huds[0] << " / " << huds[2];
  EXPECT_NE(huds[0].find(" shown"), std::string::npos) << huds[0];
}

}  // namespace
