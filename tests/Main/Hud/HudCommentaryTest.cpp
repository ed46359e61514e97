// The HUD's commentary line in the headless match: its text after set-up, one line at a time
// sliding in, resting 2000 ms and sliding out, the ring of four waiting lines, the line offset
// by the rows of team health bars (remembered while they are hidden, into the next match), the
// width fit, the names filled in when a line is shown, and the draws its random lines make.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MatchFixture.h"
#include "ServiceFixture.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Hud/HudCommentary.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/HudTransMan.h"
#include "Main/Network/NetGameFixture.h"
#include "VunksVUD/Network/tNetPlayer.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XTextInstance.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::MatchWorld;

// The test font's glyph of code c is 0.25 x (1 + c mod 4) line heights wide: "C" (67) is one.
std::string Wide(uint32_t glyphs) { return std::string(glyphs, 'C'); }

class HudCommentaryTest : public MatchWorld {
 protected:
  void SetUp() override {
    SetDisplayWidth(480.0f);
    SetDisplayHeight(320.0f);
    // The line's offset is kept across matches: a match on another display before this one
    // would leave its own.
    HudCommentary::ResetLineOffset();
    MatchWorld::SetUp();
    M().hud.SetHighQualityText(true);
    Line().Initialize();
    trans = std::make_unique<HudTransMan>();
  }
  void TearDown() override {
    trans.reset();
    MatchWorld::TearDown();
    SetDisplayWidth(480.0f);
    SetDisplayHeight(320.0f);
  }
  HudCommentary& Line() { return M().hud.GetCommentary(); }
  XTextInstance& Text() { return *Line().GetTextInstance(); }
  std::string Shown() { return Text().GetText().c_str(); }
  // One HUD tick 20 ms on: the HUD's update (which ticks the line), then the animator's.
  void Tick() {
    now += 20;
    M().hud.LogicUpdate(now);
    trans->Tick();
  }
  // Ticks until the line has come to rest at its offset (a slide-in has ended).
  void TickUntilShown() {
    for (int i = 0; i < 200; ++i) {
      Tick();
      if (Line().GetItem().active && !trans->IsSliding(&Line().GetItem())) return;
    }
    ADD_FAILURE() << "the line never came to rest";
  }
  // Ticks until the line is hidden again.
  void TickUntilHidden() {
    for (int i = 0; i < 400; ++i) {
      Tick();
      if (!Line().GetItem().active) return;
    }
    ADD_FAILURE() << "the line never went";
  }
  uint32_t now = 1000;
  std::unique_ptr<HudTransMan> trans;
};

TEST_F(HudCommentaryTest, AfterSetUpTheTextIsHiddenEmptyCentredWhiteAndScaledByTheDisplay) {
  SetDisplayWidth(960.0f);
  SetDisplayHeight(640.0f);
  M().hud.SetHighQualityText(false);
  Line().Initialize();
  ASSERT_NE(Line().GetTextInstance(), nullptr);
  EXPECT_FALSE(Text().IsVisible());
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Text().GetPosition()->x, 480.0f);
  EXPECT_FLOAT_EQ(Text().GetPosition()->y, 576.0f);
  EXPECT_EQ(Text().GetPosition()->z, 0.0f);
  EXPECT_EQ(Text().GetForegroundColour(), 0xFFFFFFFFu);
  EXPECT_EQ(Text().GetScale()->x, 40.0f);
  EXPECT_EQ(Text().GetScale()->z, 40.0f);
  EXPECT_EQ(Text().GetJustification(), XTextInstance::kCentred);
  EXPECT_FALSE(Text().GetShadow());
  EXPECT_EQ(Line().GetCount(), 0u);
  EXPECT_EQ(Line().GetItem().active, 0);
}

TEST_F(HudCommentaryTest, TheHudsTextShadowFlagIsOffOnlyWithLowGraphicsOnALowEndDevice) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  ASSERT_NE(store, nullptr);
  for (const bool low : {true, false}) {
    store->SetBool(SaveDictionaryStore::kSettingsDictionary, "bLowGFX", low, false);
    M().hud.SetHighQualityText(!low);
    M().hud.Initialize();
    EXPECT_EQ(M().hud.HasHighQualityText(), !low || CommonGameData::IsHighEndDevice()) << low;
    if (!M().hud.HasHighQualityText()) {
      EXPECT_FALSE(Text().GetShadow());
    }
  }
  store->SetBool(SaveDictionaryStore::kSettingsDictionary, "bLowGFX", false, false);
}

TEST_F(HudCommentaryTest, TheFirstUpdateSlidesTheEmptyTextInAndOutTwoSecondsAfterItCameToRest) {
  Tick();
  // The slide from 1.0 towards -10 has begun: the animator moved it a quarter of the way.
  EXPECT_FLOAT_EQ(Line().GetItem().offsetY, 1.0f * 0.75f - 10.0f * 0.25f);
  EXPECT_EQ(Line().GetItem().active, 1);
  TickUntilShown();
  EXPECT_EQ(Line().GetItem().offsetY, -10.0f);
  Tick();  // the first update after coming to rest arms the time
  const uint32_t hide = Line().GetHideTime();
  EXPECT_EQ(hide, now + 2000);
  while (now < hide) Tick();
  // Not yet at the hide time itself; the tick after it starts the slide-out.
  EXPECT_EQ(Line().GetHideTime(), hide);
  EXPECT_EQ(Line().GetItem().offsetY, -10.0f);
  Tick();
  EXPECT_EQ(Line().GetHideTime(), 0u);
  EXPECT_GT(Line().GetItem().offsetY, -10.0f);
  EXPECT_EQ(Line().GetStartOffset(), 25.0f);
  EXPECT_TRUE(Text().IsVisible());
  TickUntilHidden();
  EXPECT_EQ(Line().GetItem().offsetY, 25.0f);
  Tick();  // the text follows in the update after the landing
  EXPECT_FALSE(Text().IsVisible());
  EXPECT_EQ(Text().GetPosition()->y, 288.0f + 25.0f);
}

TEST_F(HudCommentaryTest, ALineQueuedWhileAnotherShowsComesOnlyAfterTheFirstHasSlidOut) {
  Line().ShowText("First", false);
  Tick();
  EXPECT_EQ(Shown(), "First");
  TickUntilShown();
  Line().ShowText("Second", false);
  bool wasHidden = false;
  for (int i = 0; i < 400 && Shown() != "Second"; ++i) {
    wasHidden = Line().GetItem().active == 0;
    Tick();
  }
  EXPECT_EQ(Shown(), "Second");
  EXPECT_TRUE(wasHidden) << "the second line came before the first had gone";
  EXPECT_EQ(Line().GetCount(), 0u);
}

TEST_F(HudCommentaryTest, AFifthWaitingLineDropsTheOldestWaitingOneNeverTheOneShown) {
  Line().ShowText("Shown", false);
  Tick();
  for (const char* l : {"A", "B", "C", "D", "E"}) Line().ShowText(l, false);
  ASSERT_EQ(Line().GetCount(), 4u);
  const char* waiting[] = {"B", "C", "D", "E"};
  for (uint32_t i = 0; i < 4; ++i) EXPECT_STREQ(Line().GetWaitingLine(i).c_str(), waiting[i]);
  EXPECT_EQ(Shown(), "Shown");
  // Clearing empties the queue and slides the line out quickly.
  Line().Clear();
  EXPECT_EQ(Line().GetCount(), 0u);
  Tick();
  EXPECT_GT(Line().GetItem().offsetY, 0.0f);
}

TEST_F(HudCommentaryTest, TheRandomLinesDrawAlsoWhenDisabledAndQueueOnlyWhenEnabled) {
  DrawTrace trace;
  Line().Show("Com.Fuse", false, false);
  Line().ShowDrownedVunk("Spud", false);
  Line().ShowText("Com.Fuse1", false);
  EXPECT_EQ(trace.Count("HudCommentary::Show -- uStrChoice"), 1u);
  EXPECT_EQ(trace.Count("HudCommentary::ShowDrownedVunk -- uStrChoice"), 1u);
  EXPECT_EQ(trace.Tags().size(), 2u);
  EXPECT_EQ(Line().GetCount(), 1u);  // only the text
  Line().Show("Com.Fuse", true, true);
  EXPECT_EQ(Line().GetCount(), 1u);  // cleared first
  const std::string fuse = Line().GetWaitingLine(0).c_str();
  EXPECT_EQ(fuse.rfind("Com.Fuse", 0), 0u) << fuse;
  EXPECT_EQ(fuse.size(), 9u);
  EXPECT_EQ(trace.Count("HudCommentary::Show -- uStrChoice"), 2u);
}

TEST_F(HudCommentaryTest, TheDrowningLineNamesTheCreatureAndTheTokensAreFilledWhenShown) {
  XDataResourceManager* store = TextStore();
  ASSERT_NE(store, nullptr);
  for (int i = 1; i <= 19; ++i)
    store->AddResource(("Com.WaterDeath." + std::to_string(i)).c_str(), "%VunkName% sank", 0, 0);
  store->AddResource("Test.Named", "%VunkName% of %TeamName%", 0, 0);
  auto texts = CreateService<TextMan>(CLSID_TextMan);
  ASSERT_NE(texts, nullptr);
  Line().ShowDrownedVunk("Spud", true);
  EXPECT_STREQ(Line().GetWaitingLine(0).c_str(), "Spud sank");
  Line().Clear();
  // Queued during one creature's turn, shown during the next one's.
  M().vunks->SetCurrentVunk(0);
  Line().ShowText("Test.Named", false);
  M().vunks->SetCurrentVunk(1);
  Tick();
  EXPECT_EQ(Shown(), std::string(M().heavy->GetName().c_str()) + " of " + M().heavy->GetTeamName());
  // Without a current creature both names are empty.
  TickUntilHidden();
  M().vunks->SetCurrentVunk(-1);
  Line().ShowText("Test.Named", false);
  Tick();
  EXPECT_EQ(Shown(), " of ");
}

TEST_F(HudCommentaryTest, InANetworkGameACreatureWhoseOwnerIsGoneIsNamedByItsIndex) {
  NetGameTest::NetGame net({"Ann", "Bob"});
  ASSERT_TRUE(net.Open());
  // Team 0 is Ann's; team 1's player is nobody of the game.
  M().teams.EditTeam(0).playerId = net.IdOf("Ann");
  M().teams.EditTeam(1).playerId = 7;
  ASSERT_EQ(net.Net().FindPlayer(7, true), nullptr);
  // The index is padded to two places.
  M().vunks->SetCurrentVunk(1);
  Line().ShowText("%VunkName%", false);
  Tick();
  EXPECT_EQ(Shown(), "Vunk  1");
  TickUntilHidden();
  M().vunks->SetCurrentVunk(0);
  Line().ShowText("%VunkName%", false);
  Tick();
  EXPECT_EQ(Shown(), M().soldier->GetName().c_str());
}

TEST_F(HudCommentaryTest, AWideLineIsScaledDownToTheWidthButNotBelowHalf) {
  struct Case {
    uint32_t glyphs;  // at scale 20, 20 units each
    float scale;
  };
  // 22 glyphs at scale 20 are 440 wide: the limit at an x scale of 1.
  for (const Case c : {Case{22, 20.0f}, Case{44, 10.0f}, Case{66, 10.0f}, Case{11, 20.0f}}) {
    Line().ShowText(Wide(c.glyphs).c_str(), false);
    Tick();
    EXPECT_EQ(Text().GetScale()->x, c.scale) << c.glyphs;
    EXPECT_EQ(Text().GetScale()->z, c.scale) << c.glyphs;
    EXPECT_TRUE(Text().GetShadow()) << c.glyphs;
    EXPECT_EQ(Text().GetShadowColour().a, 255) << c.glyphs;
    TickUntilHidden();
  }
}

TEST_F(HudCommentaryTest, TheLineOffsetFollowsTheRowsOfHealthBarsAndIsRememberedWhileTheyAreHidden) {
  NetGameTest::NetGame net({"Ann", "Bob"});
  M().hud.ShowElement(HudCommentary::kHealthBarsElement);
  EXPECT_EQ(HudCommentary::GetLineOffset(), -10.0f);  // two teams in slots 0 and 1
  ASSERT_TRUE(net.Open());
  // The game logic gives each player its team's slot: Bob's team the third.
  net.Player("Ann")->m_Slot = 0;
  net.Player("Bob")->m_Slot = 2;
  M().teams.EditTeam(0).playerId = net.IdOf("Ann");
  M().teams.EditTeam(1).playerId = net.IdOf("Bob");
  EXPECT_EQ(HudCommentary::GetLineOffset(), -20.0f);  // the second team's bar in slot 2
  // The network game is left: the slots are the team indices again.
  net.Net().RequestCleanUp();
  ASSERT_TRUE(net.RunUntil([&] { return net.Net().IsFlagSet(NetworkMan::kFlagIdle); }));
  EXPECT_EQ(HudCommentary::GetLineOffset(), -10.0f);
  ZelIUnknown* made = ZelCreateInstance(CLSID_TeamData);
  ASSERT_NE(made, nullptr);
  ZelPtr<TeamData> third(static_cast<TeamData*>(static_cast<IXSerializable*>(made)));
  ZelAppendMFCtr(M().game.Get(), DataFieldOffset(M().game.Get(), &M().game->m_Team), third.Get());
  EXPECT_EQ(HudCommentary::GetLineOffset(), -20.0f);  // three teams
  // Hidden bars: the remembered offset, though the next match has two teams again.
  M().hud.HideElement(HudCommentary::kHealthBarsElement);
  match = std::make_unique<MatchTest::Match>();
  EXPECT_EQ(HudCommentary::GetLineOffset(), -20.0f);
  M().hud.GetCommentary().Initialize();
  Tick();
  EXPECT_FLOAT_EQ(M().hud.GetCommentary().GetStartOffset(), -20.0f);
  M().hud.ShowElement(HudCommentary::kHealthBarsElement);
  EXPECT_EQ(HudCommentary::GetLineOffset(), -10.0f);
}

TEST_F(HudCommentaryTest, AfterARestoreOnlyTheTextIsHiddenUntilTheLineMovesAgain) {
  Tick();
  Tick();  // the first slide-in under way
  ASSERT_TRUE(Text().IsVisible());
  M().hud.PostRestoreSnapshot();
  EXPECT_FALSE(Text().IsVisible());
  EXPECT_EQ(Line().GetItem().active, 1);
  EXPECT_EQ(Line().GetHideTime(), now + 2000);
  Tick();
  EXPECT_TRUE(Text().IsVisible());
}

TEST_F(HudCommentaryTest, WithoutTheFontTheQueueAndItsSlidesStillRun) {
  HudCommentary bare;
  // A line never initialised has no text instance; every text step is skipped.
  bare.ShowText("Line", false);
  bare.Update(20);
  trans->Tick();
  EXPECT_EQ(bare.GetCount(), 0u);
  EXPECT_EQ(bare.GetTextInstance(), nullptr);
  EXPECT_EQ(bare.GetItem().active, 1);
}

}  // namespace

// A network player who has gone is named in the commentary line as written on its machine:
// colour markup and tokens in the name are shown as text, never read.
TEST_F(HudCommentaryTest, ADepartedNetworkPlayerIsNamedAsPlainText) {
  XDataResourceManager* store = TextStore();
  ASSERT_NE(store, nullptr);
  store->AddResource(tNetPlayer::kGoneTextKey, "%s has dropped out of the game.", 0, 0);
  auto texts = CreateService<TextMan>(CLSID_TextMan);
  ASSERT_NE(texts, nullptr);
  tNetPlayer player;
  ASSERT_TRUE(player.Open(nullptr, "%VunkName% 100%s", 4, false));
  player.Update();
  player.Remove(false);
  for (int i = 0; i < 8 && !player.tNetStateObject::IsFlagSet(tNetPlayer::kFlagIdle); ++i) player.Update();
  ASSERT_TRUE(player.tNetStateObject::IsFlagSet(tNetPlayer::kFlagIdle));
  EXPECT_STREQ(Line().GetWaitingLine(0).c_str(), "%%VunkName%% 100%%s has dropped out of the game.");
  // Shown, the tokens are not filled in: the markup's "%%" draws one "%".
  M().vunks->SetCurrentVunk(0);
  TickUntilShown();
  EXPECT_EQ(Shown(), "%%VunkName%% 100%%s has dropped out of the game.");
}
