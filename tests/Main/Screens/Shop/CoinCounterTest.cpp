// The coin counter and the share button on a plain screen of the front end's harness: counting
// gains into a balance on the game clock, chains, the counters that never count, the live glide
// on an injected millisecond clock, the layouts by type, visibility and the touch zone, layers
// inside a panel, and the share button's reward.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Shop/Q7_CoinControl.h"
#include "VunksVUD/Shop/Q7_ShareButton.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "XBase/ZelTime.h"
#include "XCtr/XContainer.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// The millisecond clock of the live display, set by the cases.
uint64_t g_Now = 50000;
// A plain function, so its address can go to ZelSetClockOverride; it reads g_Now at each call, so
// a case moves time by adding to that variable.
uint64_t Clock() { return g_Now; }

// Counts how often a control's callback runs, so that a test can tell one run from none or two.
// The callback made by Call::Make points at the object, so it has to outlive the frames that may
// run it.
struct Hits {
  void Hit() { ++count; }
  int count = 0;
};
using Call = GenericCallback::ZeroParam<Hits>;

// The set-up of one case: it points the save system, the millisecond clock and the shown balances,
// which outlive a case, at values of its own, and the destructor puts them back. The member order
// matters too: folder is built before the constructor's body uses its path, and is removed after
// the destructor's body has let go of it.
struct Counters {
  explicit Counters(World& world) : w(world), ui(world) {
    // The classes are put under their own ids before the screen opens, because Counter() and
    // Share::Make() add controls by description and then cast the result to the concrete class.
    for (ZelClass* cls : {Q7_CoinControl::StaticClass(), Q7_ShareButton::StaticClass(), SaveGameData::StaticClass()})
      FrontEndTest::ReplaceClass(*cls->GetClassId(), cls);
    // The root has to point at the temporary folder before Load runs, or the load would use
    // whatever root was set before.
    SaveManager::SetSaveRoot(folder.Path().c_str());
    (void)SaveManager::GetInstance()->Load();
    save = ZelPtr<SaveGameData>(
        static_cast<SaveGameData*>(static_cast<XContainer*>(SaveGameData::StaticClass()->CreateInstance())));
    // common is handed the bare pointer while save owns the object. save is declared after common
    // and so is destroyed first, which is why the destructor sets this pointer to null beforehand.
    common.SetSaveGameData(save.Get());
    // The live cases move g_Now forward, and it is a global, so each fixture starts again from
    // 50000 whatever ran before it.
    g_Now = 50000;
    ZelSetClockOverride(&Clock);
    // The last shown balances are static and shared by the counters, so a balance from an earlier
    // case would otherwise be the starting point of this one's glide.
    Q7_CoinControl::ResetLastShownBalances();
    screen = ui.OpenScreen(BaseScreen::StaticClass());
  }
  // The screen is cleaned up first, while the clock, the save data and the save root are still
  // those of the case; the shared settings are reset after it. The members are destroyed after
  // this body, so no global still refers to folder or save by then.
  ~Counters() {
    if (screen) screen->CleanUp();
    Q7_CoinControl::ResetLastShownBalances();
    ZelSetClockOverride(nullptr);
    common.SetSaveGameData(nullptr);
    SaveManager::SetSaveRoot(nullptr);
  }

  // Adds a counter to the screen's root window from a filled-in description. The defaults give a
  // 100 x 50 counter that steps every 30 ms, is not live and has no callback; the layout test's
  // numbers rest on that size. The result can be null if the cast fails, so some tests assert it
  // first.
  Q7_CoinControl* Counter(uint32_t type, int32_t start, uint32_t interval = 30, bool live = false, float w = 100,
                          float h = 50, const ZelPtr<FrontEndCallback>& callback = {}) {
    ScreenControlStruct_CoinControl desc;
    desc.callback = callback;
    desc.name = "Counter";
    desc.width = w;
    desc.height = h;
    desc.counterType = type;
    desc.startValue = start;
    desc.stepInterval = interval;
    desc.live = live ? 1 : 0;
    // Equal bounds of 0 leave no range of angles to choose from, so the layout is the same on each
    // run.
    desc.rotationMin = desc.rotationMax = 0;
    ZelPtr<BaseWindow> made = screen->GetRootWindow()->AddControl(desc, screen.Get());
    // The reference goes into held, which keeps the window alive until the fixture ends; the
    // caller gets a bare pointer and does not have to own it.
    held.push_back(made);
    return Q7_CoinControl::Cast(made.Get());
  }
  // Takes a null counter or one without a text window and answers "(none)", so a missing control
  // fails a comparison with a readable value instead of crashing. An empty text comes back as "",
  // which is a different answer.
  static std::string Text(Q7_CoinControl* c) {
    Q7_StaticText* t = c ? c->GetTextWindow() : nullptr;
    return t ? t->GetText().c_str() : "(none)";
  }

  World& w;
  UiWorld ui;
  VunksTest::TempFolder folder{"vunks-coins"};
  CommonGameData common;
  ZelPtr<SaveGameData> save;
  ZelPtr<BaseScreen> screen;
  std::vector<ZelPtr<BaseWindow>> held;
};

// ---- Counting -------------------------------------------------------------------------------

TEST(CoinCounter, AGainCountsIntoItsPartnerOneStepPerIntervalOnTheLogicTicks) {
  // With 20 ms ticks a 30 ms interval steps every second tick.
  for (const auto& [interval, spacing] : {std::pair{30u, 40u}, std::pair{20u, 20u}}) {
    // The two names are copied by init captures because C++17 does not let a lambda capture
    // structured bindings directly.
    WithFrontEnd([&, interval = interval, spacing = spacing](World& world) {
      SCOPED_TRACE(interval);
      Counters t(world);
      Q7_CoinControl* gain = t.Counter(Q7_CoinControl::kModeGive, 3, interval);
      Q7_CoinControl* total = t.Counter(Q7_CoinControl::kModeTotal, 10, interval);
      ASSERT_TRUE(gain && total);
      // One frame runs before the texts are read, and the start values are checked before the
      // count begins.
      t.ui.Frame();
      EXPECT_EQ(Counters::Text(gain), "+3!");
      EXPECT_EQ(Counters::Text(total), "10");
      gain->StartCounting(total, nullptr);
      // The partner's goal moves to 10 + 3 = 13 at once, while its shown amount follows one step
      // at a time.
      EXPECT_EQ(total->GetGoal(), 13);
      std::vector<std::string> seen;
      std::vector<uint32_t> times;
      // Taken after StartCounting, so the loop records changes only; the first entry is the step
      // to +2!, not the starting +3!.
      std::string last = Counters::Text(gain);
      // Three steps need at most every second frame, so twenty frames leave plenty to spare, and a
      // step too many would turn up as a fourth entry.
      for (int i = 0; i < 20; ++i) {
        t.ui.Frame();
        if (Counters::Text(gain) != last) {
          last = Counters::Text(gain);
          seen.push_back(last + " " + Counters::Text(total));
          times.push_back(t.ui.Now());
        }
      }
      // The partner's text is read in the same frame in which the gain's changes, so the pairs
      // also prove that both move together: 2 left with 11, 1 with 12, 0 with 13, a sum of 13 each
      // time.
      EXPECT_EQ(seen, (std::vector<std::string>{"+2! 11", "+1! 12", "+0! 13"}));
      ASSERT_EQ(times.size(), 3u);
      // Only the distances between steps are compared, so the wait before the first step is left
      // open.
      EXPECT_EQ(times[1] - times[0], spacing);
      EXPECT_EQ(times[2] - times[1], spacing);
      EXPECT_FALSE(gain->IsCounting());
      EXPECT_FALSE(total->IsCounting());
      EXPECT_EQ(total->GetAmount(), 13);
    });
  }
}

TEST(CoinCounter, StartingChainsAndCountersThatNeverCount) {
  // One chain to run against a total that starts at 10. goalAtStart is the total's goal right
  // after StartCounting, and total is where it ends: for gains of 2 and 3 that is 12 at first and
  // 15 at the end, for 0 and 4 it is 14 both times.
  struct Case {
    const char* what;
    int32_t first, second;  // INT32_MIN: no second gain
    bool chained;
    int32_t goalAtStart, total;
  };
  const Case cases[] = {
      // A gain of 0 hands on to its next one at once, with the same partner.
      {"nothing to count, a next gain", 0, 4, true, 14, 14},
      {"nothing to count, no next", 0, INT32_MIN, false, 10, 10},
      // The partner's target grows by the second amount only when the first is done.
      {"two gains chained", 2, 3, true, 12, 15},
      // A negative gain counts as 0.
      {"a negative gain", -5, INT32_MIN, false, 10, 10},
  };
  for (const Case& c : cases) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(c.what);
      Counters t(world);
      Q7_CoinControl* first = t.Counter(Q7_CoinControl::kModeGive, c.first);
      // The second gain is made in another giving mode, so the chain is also shown to pass between
      // the two modes.
      Q7_CoinControl* second = c.second == INT32_MIN ? nullptr : t.Counter(Q7_CoinControl::kModeGiveCrate, c.second);
      Q7_CoinControl* total = t.Counter(Q7_CoinControl::kModeTotal, 10);
      t.ui.Frame();
      first->StartCounting(total, second);
      EXPECT_EQ(total->GetGoal(), c.goalAtStart);
      // With a first gain of 0 the second amount is already in the goal, so waiting can be checked
      // only when the first has something to count. A gain of 2 is not finished after one frame,
      // so the goal must still be 12.
      if (c.first > 0 && second) {
        t.ui.Frame();
        EXPECT_EQ(total->GetGoal(), c.goalAtStart) << "the second amount waits for the first";
      }
      // The longest case has 2 + 3 = 5 steps at every second tick, well inside thirty frames.
      t.ui.Frames(30);
      EXPECT_EQ(total->GetAmount(), c.total);
      EXPECT_EQ(Counters::Text(total), std::to_string(c.total));
      EXPECT_FALSE(total->IsCounting());
      EXPECT_EQ(Counters::Text(first), "+0!");
      if (second) {
        EXPECT_EQ(Counters::Text(second), "+0!");
      }
    });
  }
}

TEST(CoinCounter, ABalanceAtItsTargetAndTheFixedLabelsNeverChange) {
  WithFrontEnd([](World& world) {
    Counters t(world);
    Q7_CoinControl* balance = t.Counter(Q7_CoinControl::kModeTotal, 10);
    Q7_CoinControl* three = t.Counter(Q7_CoinControl::kModeShow, 7);
    Q7_CoinControl* four = t.Counter(Q7_CoinControl::kModeShowAlt, 8);
    Q7_CoinControl* five = t.Counter(Q7_CoinControl::kModeIconOnly, 9);
    t.ui.Frame();
    // Started with neither a partner nor a next gain, so this also shows that both arguments may
    // be null.
    for (Q7_CoinControl* c : {balance, three, four, five}) c->StartCounting(nullptr, nullptr);
    Q7_CoinControl* partner = t.Counter(Q7_CoinControl::kModeTotal, 4);
    // The label gives its 7 to the partner, 4 + 7 = 11, yet keeps showing +7! itself; a gain in
    // the same place would have counted down to +0!.
    three->StartCounting(partner, nullptr);
    t.ui.Frames(20);
    EXPECT_FALSE(balance->IsCounting()) << "already at its target";
    EXPECT_EQ(Counters::Text(balance), "10");
    EXPECT_EQ(Counters::Text(three), "+7!");
    EXPECT_EQ(Counters::Text(four), "+8!");
    // The text is empty rather than "(none)", so this counter does have a text window and merely
    // shows nothing in it, while its amount of 9 is kept.
    EXPECT_EQ(Counters::Text(five), "");
    EXPECT_EQ(five->GetAmount(), 9);
    // The label's value reaches its partner, which counts up to it and stops there.
    EXPECT_EQ(Counters::Text(partner), "11");
    EXPECT_FALSE(partner->IsCounting());
  });
}

// ---- Live display -----------------------------------------------------------------------------

TEST(CoinCounter, ALiveCounterGlidesToANewBalanceOverThreeSeconds) {
  WithFrontEnd([](World& world) {
    Counters t(world);
    // The balance is set before the counter is made, because making a live counter records the
    // balance of that moment as the last shown one.
    t.save->SetCoins(100);
    Q7_CoinControl* live = t.Counter(Q7_CoinControl::kModeTotal, 5, 30, true);
    ASSERT_TRUE(live);
    EXPECT_EQ(Q7_CoinControl::GetLastShownBalance(0), 100);
    t.ui.Frames(3);
    // A live counter keeps showing its start value until its balance changes; the 100 coins do not
    // replace the 5 by themselves.
    EXPECT_EQ(Counters::Text(live), "5") << "no change yet";
    EXPECT_EQ(live->GetGraphicId(), Q7_CoinControl::kCoinGraphic);
    // The balance goes from 100 to 400. The clock has not moved by the next frame, so the glide
    // stands at its beginning and shows the old 100.
    t.common.AddCoins(300);
    t.ui.Frame();
    EXPECT_EQ(Counters::Text(live), "100");
    // Half of the 3000 ms have passed: 100 + 300 * 1500 / 3000 = 250.
    g_Now += 1500;
    t.ui.Frame();
    EXPECT_EQ(Counters::Text(live), "250");
    // At 2999 ms the value is 100 + 300 * 2999 / 3000 = 399.9 and the text says 399, so fractions
    // are cut off and the full balance appears only at the last millisecond.
    g_Now += 1499;
    t.ui.Frame();
    EXPECT_EQ(Counters::Text(live), "399");
    g_Now += 1;
    t.ui.Frame();
    EXPECT_EQ(Counters::Text(live), "400");
    // Long after the end the text must neither run past 400 nor fall back to the start value.
    g_Now += 5000;
    t.ui.Frames(2);
    EXPECT_EQ(Counters::Text(live), "400");
    EXPECT_EQ(Q7_CoinControl::GetLastShownBalance(0), 400);
    EXPECT_EQ(live->GetAmount(), 5) << "the stored value stays";
  });
}

TEST(CoinCounter, AChangeOverASecondOldStartsNoGlide) {
  WithFrontEnd([](World& world) {
    Counters t(world);
    t.save->SetCoins(100);
    Q7_CoinControl* live = t.Counter(Q7_CoinControl::kModeTotal, 5, 30, true);
    t.common.AddCoins(300);
    // No frame runs between the change and this step, so the counter first sees the change when it
    // is exactly 1000 ms old. That is already too late for a glide: the text stays at the start
    // value 5 and jumps to neither 100 nor 400.
    g_Now += 1000;
    t.ui.Frames(3);
    EXPECT_EQ(Counters::Text(live), "5");
  });
}

TEST(CoinCounter, EveryLiveCounterEndsOnItsOwnCurrencysBalance) {
  WithFrontEnd([](World& world) {
    Counters t(world);
    t.save->SetCoins(100);
    // The premium balance comes from the settings dictionary, so it has to be there before the
    // premium counter is made and records it.
    SaveDictionaryStore::GetInstance()->SetUInt(SaveDictionaryStore::kSettingsDictionary, "PremiumCurrency", 77,
                                                false);
    // Two counters of the same currency share one last shown balance. Both have to reach 400, so
    // neither may use up the change for the other.
    Q7_CoinControl* a = t.Counter(Q7_CoinControl::kModeTotal, 0, 30, true);
    Q7_CoinControl* b = t.Counter(Q7_CoinControl::kModeTotal, 0, 30, true);
    // The live argument is left at false here; the premium mode turns the counter live by itself.
    Q7_CoinControl* premium = t.Counter(Q7_CoinControl::kModePremium, 0);
    ASSERT_TRUE(premium);
    EXPECT_TRUE(premium->IsLive());
    EXPECT_EQ(premium->GetCurrency(), 1u);
    EXPECT_EQ(Q7_CoinControl::GetLastShownBalance(1), 77) << "read from the settings";
    t.ui.Frame();
    t.common.AddCoins(300);
    t.ui.Frame();
    // The premium balance changes half-way through the coins' glide.
    g_Now += 1500;
    // The premium goes from 77 to 100 while the coins are 1500 ms into their glide, so each
    // currency needs a start time of its own.
    t.common.AddPremium(23);
    t.ui.Frame();
    g_Now += 1500;
    t.ui.Frame();
    EXPECT_EQ(Counters::Text(a), "400");
    EXPECT_EQ(Counters::Text(b), "400");
    // The coins have had their full 3000 ms, the premium half of it: 77 + 23 / 2 = 88.5, cut to
    // 88. It reaches 100 another 1500 ms later.
    EXPECT_EQ(Counters::Text(premium), "88");
    g_Now += 1500;
    t.ui.Frames(2);
    EXPECT_EQ(Counters::Text(a), "400");
    EXPECT_EQ(Counters::Text(b), "400");
    EXPECT_EQ(Counters::Text(premium), "100");
  });
}

// ---- Layout ------------------------------------------------------------------------------------

TEST(CoinCounter, TheLayoutPutsTheIconUnderOrBesideTheText) {
  WithFrontEnd([](World& world) {
    Counters t(world);
    Q7_CoinControl* gain = t.Counter(Q7_CoinControl::kModeGive, 1);
    Q7_CoinControl* balance = t.Counter(Q7_CoinControl::kModeTotal, 1);
    t.ui.Frames(2);
    Q7_StaticGraphic* icon = gain->GetIcon();
    Q7_StaticText* text = gain->GetTextWindow();
    ASSERT_TRUE(icon && text);
    EXPECT_EQ(std::string(icon->GetName().c_str()), "IconGFX");
    EXPECT_EQ(std::string(text->GetName().c_str()), "Text");
    EXPECT_EQ(icon->GetAlignment(), 3u);
    EXPECT_EQ(text->GetJustification(), 0u);
    // The coin, not the missing-picture placeholder, on a gain and on a balance that is not live.
    EXPECT_EQ(icon->GetFrames(), std::vector<int32_t>{153});
    ASSERT_TRUE(balance->GetIcon());
    EXPECT_EQ(balance->GetIcon()->GetFrames(), std::vector<int32_t>{153});
    // The gain stacks its children within its 50 of height: 32.5 for the icon and 17.5 for the
    // text. Read as centres measured from the middle, -8.75 puts the icon from -25 to 7.5 and
    // 16.25 puts the text from 7.5 to 25, so they meet without a gap.
    EXPECT_FLOAT_EQ(icon->GetSize().x, 95);
    EXPECT_FLOAT_EQ(icon->GetSize().y, 32.5f);
    EXPECT_FLOAT_EQ(icon->GetPosition().y, -8.75f);
    EXPECT_FLOAT_EQ(text->GetSize().x, 95);
    EXPECT_FLOAT_EQ(text->GetSize().y, 17.5f);
    EXPECT_FLOAT_EQ(text->GetPosition().y, 16.25f);
    // The balance sets them side by side: the icon runs from -50 to -2.5 and the text from 0 to
    // 47.5, each 2.5 short of its half of the 100.
    EXPECT_FLOAT_EQ(balance->GetIcon()->GetSize().x, 47.5f);
    EXPECT_FLOAT_EQ(balance->GetIcon()->GetPosition().x, -26.25f);
    EXPECT_FLOAT_EQ(balance->GetTextWindow()->GetSize().x, 47.5f);
    EXPECT_FLOAT_EQ(balance->GetTextWindow()->GetPosition().x, 23.75f);
    // A larger icon scale widens the balance's icon and text alike.
    balance->SetIconScale(1.5f);
    t.ui.Frame();
    // 50 * 1.5 - 2.5 = 72.5: the scale acts before the margin is taken off, as scaling the
    // finished 47.5 would give 71.25.
    EXPECT_FLOAT_EQ(balance->GetIcon()->GetSize().x, 72.5f);
  });
}

TEST(CoinCounter, AHiddenCounterHidesItsChildrenAndTurnsItsTouchZoneOff) {
  WithFrontEnd([](World& world) {
    Counters t(world);
    Hits hits;
    Q7_CoinControl* c = t.Counter(Q7_CoinControl::kModeGive, 1, 30, false, 100, 50, Call::Make(&Hits::Hit, &hits));
    t.ui.Frames(2);
    EXPECT_TRUE(c->IsFingerPointsEnabled(BaseWindow::kZoneMain));
    c->SetShown(false);
    // The touch zone and the children are checked after a frame, here and below, as the counter
    // passes its state on while it updates.
    t.ui.Frame();
    EXPECT_FALSE(c->IsFingerPointsEnabled(BaseWindow::kZoneMain));
    EXPECT_FALSE(c->GetIcon()->IsShown());
    EXPECT_FALSE(c->GetTextWindow()->IsShown());
    c->SetShown(true);
    t.ui.Frame();
    EXPECT_TRUE(c->IsFingerPointsEnabled(BaseWindow::kZoneMain));
    EXPECT_TRUE(c->GetIcon()->IsShown());
    EXPECT_TRUE(c->GetTextWindow()->IsShown());
    // Activate is followed by two frames before the count is read, so a callback that is queued
    // has time to run, and a second run would show as 2.
    c->Activate();
    t.ui.Frames(2);
    EXPECT_EQ(hits.count, 1);
    // The counter is shown again by now, so it is the disabled flag alone that turns the zone off
    // here.
    c->SetFlag(BaseWindow::kFlagDisabled, true);
    t.ui.Frame();
    EXPECT_FALSE(c->IsFingerPointsEnabled(BaseWindow::kZoneMain));
  });
}

TEST(CoinCounter, InsideAPanelTheChildrensLayersAreRaisedOnce) {
  WithFrontEnd([](World& world) {
    Counters t(world);
    Q7_CoinControl* c = t.Counter(Q7_CoinControl::kModeGive, 1);
    c->SetInPanel(true);
    // Two frames, so that a raise added anew in each frame would show: the icon belongs at 27 + 1
    // + 32 = 60, and a second raise would put it at 92.
    t.ui.Frames(2);
    EXPECT_EQ(c->GetIcon()->GetLayer(), 27 + 1 + 32);
    EXPECT_EQ(c->GetTextWindow()->GetRenderLayer(), 27 + 2 + 32);
    // A new layer replaces the 27 while the panel's 32 stays in place, so the icon moves to 53 and
    // the text to 54.
    c->SetLayer(20);
    t.ui.Frame();
    EXPECT_EQ(c->GetIcon()->GetLayer(), 20 + 1 + 32);
    EXPECT_EQ(c->GetTextWindow()->GetRenderLayer(), 20 + 2 + 32);
  });
}

// ---- Share button ------------------------------------------------------------------------------

struct Share {
  // Builds a 300 x 60 share button on the fixture's screen and keeps it alive in t.held, as
  // Counter() does. The default text is a key that has no entry, so the button shows the key
  // itself.
  static Q7_ShareButton* Make(Counters& t, int32_t reward, const char* text = "FEText.NoSuchKey",
                              const ZelPtr<FrontEndCallback>& callback = {}) {
    ScreenControlStruct_ShareButton desc;
    desc.name = "ShareButton";
    desc.width = 300;
    desc.height = 60;
    desc.text = text;
    desc.lookUp = 1;
    desc.coinReward = reward;
    desc.iconGraphicId = 142;
    desc.callback = callback;
    desc.rotationMin = desc.rotationMax = 0;
    ZelPtr<BaseWindow> made = t.screen->GetRootWindow()->AddControl(desc, t.screen.Get());
    t.held.push_back(made);
    return Q7_ShareButton::Cast(made.Get());
  }
};

TEST(ShareButton, TheIconAndTheRewardAreSquaresAtTheEndsAndTheTextBetween) {
  WithFrontEnd([](World& world) {
    Counters t(world);
    Q7_ShareButton* b = Share::Make(t, 50);
    ASSERT_TRUE(b);
    t.ui.Frames(2);
    ASSERT_TRUE(b->GetIcon() && b->GetTextWindow() && b->GetCounter() && b->GetBox());
    EXPECT_EQ(std::string(b->GetTextWindow()->GetText().c_str()), "FEText.NoSuchKey") << "a key without a text";
    // The squares take 0.85 of the height, 60 * 0.85 = 51. Their centres at 124.5 either side put
    // the outer edges at 124.5 + 25.5 = 150, flush with the ends of the 300 wide button. That
    // leaves 300 - 2 * 51 = 198 between them, of which the text takes 189.
    EXPECT_FLOAT_EQ(b->GetIcon()->GetSize().x, 51);
    EXPECT_FLOAT_EQ(b->GetIcon()->GetSize().y, 51);
    EXPECT_FLOAT_EQ(b->GetIcon()->GetPosition().x, -124.5f);
    EXPECT_FLOAT_EQ(b->GetCounter()->GetSize().x, 51);
    EXPECT_FLOAT_EQ(b->GetCounter()->GetSize().y, 51);
    EXPECT_FLOAT_EQ(b->GetCounter()->GetPosition().x, 124.5f);
    EXPECT_FLOAT_EQ(b->GetTextWindow()->GetSize().x, 189);
    EXPECT_FLOAT_EQ(b->GetTextWindow()->GetSize().y, 51);
    EXPECT_EQ(std::string(b->GetCounter()->GetName().c_str()), "CoinReward");
    EXPECT_EQ(Counters::Text(b->GetCounter()), "+50!");
    EXPECT_EQ(b->GetIcon()->GetFrames(), std::vector<int32_t>{142});
  });
}

TEST(ShareButton, GivingTheRewardCountsItIntoTheCounter) {
  for (const int32_t reward : {0, 50}) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(reward);
      Counters t(world);
      Q7_ShareButton* b = Share::Make(t, reward);
      Q7_CoinControl* total = t.Counter(Q7_CoinControl::kModeTotal, 10);
      t.ui.Frames(2);
      b->GiveRewardTo(total);
      // The goal holds the whole reward at once; with a reward of 0 it stays at 10 and the
      // button's counter does not start.
      EXPECT_EQ(total->GetGoal(), 10 + reward);
      EXPECT_EQ(b->GetCounter()->IsCounting(), reward != 0);
      // A reward of 50 takes fifty single steps, so the wait is far longer than in the other
      // cases.
      t.ui.Frames(120);
      EXPECT_EQ(Counters::Text(b->GetCounter()), "+0!");
      EXPECT_EQ(total->GetAmount(), 10 + reward);
      EXPECT_FALSE(b->HasFlag(BaseWindow::kFlagDisabled, false)) << "the button itself does not change";
    });
  }
}

TEST(ShareButton, APressRunsTheCallbackAndAHiddenOrDisabledButtonTakesNoTouch) {
  WithFrontEnd([](World& world) {
    Counters t(world);
    Hits hits;
    Q7_ShareButton* b = Share::Make(t, 50, "Share", Call::Make(&Hits::Hit, &hits));
    t.ui.Frames(2);
    EXPECT_EQ(std::string(b->GetTextWindow()->GetText().c_str()), "Share");
    b->Activate();
    t.ui.Frames(2);
    EXPECT_EQ(hits.count, 1);
    EXPECT_TRUE(b->IsFingerPointsEnabled(BaseWindow::kZoneMain));
    // The box's flags are noted before the button is disabled, to be compared after the frame that
    // turns the touch zone off.
    const uint32_t looks = b->GetBox()->GetFlags();
    b->SetFlag(BaseWindow::kFlagDisabled, true);
    t.ui.Frame();
    EXPECT_FALSE(b->IsFingerPointsEnabled(BaseWindow::kZoneMain));
    EXPECT_EQ(b->GetBox()->GetFlags(), looks) << "the box keeps its looks as built";
    EXPECT_TRUE(b->GetIcon()->IsShown());
    // Enabled again before it is hidden, so the zone that is off below is the work of hiding and
    // not left over from the disabled flag.
    b->SetFlag(BaseWindow::kFlagDisabled, false);
    b->SetShown(false);
    t.ui.Frame();
    EXPECT_FALSE(b->IsFingerPointsEnabled(BaseWindow::kZoneMain));
    EXPECT_FALSE(b->GetIcon()->IsShown());
    EXPECT_FALSE(b->GetTextWindow()->IsShown());
    EXPECT_FALSE(b->GetCounter()->IsShown());
  });
}

TEST(ShareButton, InsideAPanelTheRewardsTextIsRaisedOnce) {
  WithFrontEnd([](World& world) {
    Counters t(world);
    Q7_ShareButton* b = Share::Make(t, 50);
    b->SetInPanel(true);
    t.ui.Frames(3);
    EXPECT_EQ(b->GetBox()->GetLayer(), 27 + 32);
    EXPECT_EQ(b->GetIcon()->GetLayer(), 27 + 1 + 32);
    EXPECT_EQ(b->GetTextWindow()->GetRenderLayer(), 27 + 2 + 32);
    Q7_CoinControl* reward = b->GetCounter();
    // The reward's text two layers above the box, as the button's own.
    EXPECT_EQ(reward->GetLayer(), 27);
    EXPECT_EQ(reward->GetTextWindow()->GetRenderLayer(), 27 + 2 + 32);
    // The button hands a new layer on to its reward counter, which then places its own text from
    // it: 20 + 2 + 32 = 54.
    b->SetLayer(20);
    t.ui.Frames(2);
    EXPECT_EQ(b->GetIcon()->GetLayer(), 20 + 1 + 32);
    EXPECT_EQ(b->GetTextWindow()->GetRenderLayer(), 20 + 2 + 32);
    EXPECT_EQ(reward->GetLayer(), 20);
    EXPECT_EQ(reward->GetTextWindow()->GetRenderLayer(), 20 + 2 + 32);
  });
}

}  // namespace
