// The in-game weapon screen in the headless match with a front end in its task tree: opening
// and closing it through the turn logic and the HUD, its 48 cells and what each shows, which
// cells can be chosen, the choice and its cancel, the first selection, the weapon help panel
// held open from a cell, its record, and the weapon information screen.
#include "VunksVUD/Hud/WeaponsPanelScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "Support/FrontEndFixture.h"
#include "Support/FrontEndHarness.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/Q7_WeaponHelpPanel.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Hud/WeaponAvailability.h"
#include "VunksVUD/Hud/WeaponGridItem.h"
#include "VunksVUD/Hud/WeaponInfoScreen.h"
#include "VunksVUD/Screens/SetupScreens/WeaponsPanel.h"
#include "VunksVUD/TurnLogic/MatchInputView.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/IWeaponsPanel.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/PanelStruct_PopUp.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XNullDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmFixture.h"
#include "XrmMeshContent.h"

namespace {

using FrontEndHarness::UiWorld;
using MatchTest::Match;

constexpr float kWidth = 1024, kHeight = 768;

// The scene root every screen hangs its windows under (added once).
void AddNullResource() {
  if (XrmTest::Grm()->FindDescriptor("NULL")) return;
  ZelPtr<XNullDescriptor> null = XrmTest::MakeDescriptor<XNullDescriptor>("NULL");
  XBaseResourceDescriptor* all[] = {null.Get()};
  XrmTest::LoadDescriptors("WeaponPanelScreen", std::vector<XBaseResourceDescriptor*>(all, all + 1));
}

class WeaponPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }
  void TearDown() override { Drop(); }

  // A fresh match with the scheme's delays of some weapons, a front end and the dimmer in its
  // tree; every weapon unlimited for both teams, each of which has taken 5 turns.
  void Build(const std::map<int32_t, uint32_t>& delays = {}) {
    Drop();
    AddNullResource();
    match = std::make_unique<Match>(std::map<std::string, std::string>{}, delays);
    M().logic.SetMainState(BaseTurnLogic::kStateInTurn);
    TaskObject* root = M().root.Get();
    world.tasks = M().tasks.Get();
    world.frontEnd = static_cast<FrontendMan*>(TaskMan::CreateChildTask(root, CLSID_FrontendMan, "FrontendMan", "Match"));
    ASSERT_NE(world.frontEnd, nullptr);
    gloom = static_cast<ScreenGloomMan*>(TaskMan::CreateChildTask(root, CLSID_ScreenGloomMan, "ScreenGloomMan", "Match"));
    ui = std::make_unique<UiWorld>(world, kWidth, kHeight);
    OSXMouse::GetInstance()->HideCursor();
  }
  void Drop() {
    WeaponsPanelScreen::Close();
    WeaponsPanelScreen::ClearPreselectedWeapon();
    ui.reset();
    match.reset();
    world = {};
    gloom = nullptr;
    OSXMouse::GetInstance()->HideCursor();
  }

  Match& M() { return *match; }
  WeaponsPanelScreen* Screen() const { return WeaponsPanelScreen::GetInstance(); }
  // The screen opened as the weapons key opens it, and laid out.
  WeaponsPanelScreen& Open() {
    M().logic.OpenWeaponPanel();
    ui->Frames(12);
    EXPECT_NE(Screen(), nullptr);
    return *Screen();
  }
  void Reopen() {
    M().logic.CloseWeaponPanel();
    ui->Frames(2);
    Open();
  }
  IWeaponsPanel& Panel() { return *Screen()->GetWeaponsPanel(); }
  GridList& Grid() { return *Panel().GetGrid(); }
  WeaponGridItem& Cell(int32_t weapon) {
    BaseGridItem* cell = Grid().FindItemById(static_cast<uint32_t>(weapon));
    EXPECT_NE(cell, nullptr) << weapon;
    return *WeaponGridItem::Cast(cell);
  }
  static bool Shown(BaseWindow* child) { return child && child->IsVisible(); }
  static std::string TextOf(BaseWindow* text) {
    const Q7_StaticText* t = Q7_StaticText::Cast(text);
    return t ? t->GetText().c_str() : "(none)";
  }
  std::string Title() {
    BaseWindow* panel = Grid().GetParent();
    return TextOf(panel ? panel->FindChild(IWeaponsPanel::kTitleName) : nullptr);
  }
  static float EdgeAt(const char* name) {
    bool found = false;
    return ScreenEdgeManager::FindEdgePosition(name, &found);
  }
  // A press of the pointer at the window's centre, held for holdMs, then its release.
  void Click(BaseWindow* window, uint32_t holdMs = 0) {
    ASSERT_NE(window, nullptr);
    const XVector3 at = window->GetAbsolutePosition();
    ui->Pad().PointAt(at.x, at.y);
    ui->Frame();
    ui->Pad().Press();
    ui->Frame();
    for (uint32_t t = 0; t < holdMs; t += 20) ui->Frame();
    ui->Pad().Release();
    ui->Frames(2);
  }
  void Back() {
    world.frontEnd->RequestBack();
    ui->Frames(2);
  }
  BasePanel* HelpPanel() { return Screen() ? Screen()->FindPanelByName("WeaponHelp") : nullptr; }

  FrontEndTest::World world;
  std::unique_ptr<Match> match;
  std::unique_ptr<UiWorld> ui;
  ScreenGloomMan* gloom = nullptr;
};

// ---- Opening and closing ----------------------------------------------------------------------------

TEST_F(WeaponPanelTest, TheWeaponsKeyOpensTheScreenThroughTheHudAndClosingTakesItAway) {
  M().logic.OpenWeaponPanel();
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(world.frontEnd->GetCurrentScreen(), Screen());
  EXPECT_STREQ(world.frontEnd->GetTopScreenName(), "WeaponsPanelScreen");
  EXPECT_TRUE(M().hud.IsElementShown(0));
  EXPECT_TRUE(M().hud.IsWeaponPanelOpen());
  EXPECT_TRUE(OSXMouse::GetInstance()->IsCursorVisible());
  EXPECT_EQ(gloom->GetPendingRequest(), ScreenGloomMan::kRequestFadeIn);
  EXPECT_GE(Screen()->GetCancelHandlerId(), 0);
  // The 48 cells in display order.
  ui->Frames(12);
  uint32_t count = 0;
  const int32_t* order = GetWeaponDisplayOrder(count);
  ASSERT_EQ(count, 48u);
  ASSERT_EQ(Grid().GetItemCount(), 48u);
  const std::vector<int32_t> expected = {0,  2,  3,  26, 1,  23, 31, 30, 4,  39, 37, 41, 9,  10, 24, 11,
                                         15, 13, 5,  21, 18, 12, 44, 38, 7,  8,  19, 32, 22, 33, 35, 34,
                                         28, 40, 36, 46, 6,  29, 17, 20, 45, 14, 25, 27, 16, 47, 42, 43};
  for (uint32_t i = 0; i < count; ++i) {
    EXPECT_EQ(order[i], expected[i]) << i;
    EXPECT_EQ(Grid().GetItem(i)->GetId(), expected[i]) << i;
  }
  // Twelve cells a row, (within the grid's rounding of the rows that fit: four rows stretched a
  // little into the panel's grid height) square.
  EXPECT_FLOAT_EQ(Grid().GetColumns(), 12.0f);
  EXPECT_NEAR(Grid().GetCellWidth(), Grid().GetCellHeight(), 0.03f * Grid().GetCellWidth());
  // A dimmer that stands faded out (as this fixture's, whose fade is not played) is asked to fade
  // in again at the screen's next tick, whatever was asked of it meanwhile.
  ASSERT_EQ(gloom->GetState(), ScreenGloomMan::kFadedOut);
  gloom->RequestFade(ScreenGloomMan::kRequestFadeOut);
  ui->Frame();
  EXPECT_EQ(gloom->GetPendingRequest(), ScreenGloomMan::kRequestFadeIn);
  // A second open only shows the cursor again.
  WeaponsPanelScreen* first = Screen();
  OSXMouse::GetInstance()->HideCursor();
  WeaponsPanelScreen::Open();
  EXPECT_EQ(Screen(), first);
  EXPECT_TRUE(OSXMouse::GetInstance()->IsCursorVisible());

  M().logic.CloseWeaponPanel();
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_FALSE(M().hud.IsElementShown(0));
  EXPECT_FALSE(M().hud.IsWeaponPanelOpen());
  EXPECT_FALSE(OSXMouse::GetInstance()->IsCursorVisible());
  EXPECT_EQ(gloom->GetPendingRequest(), ScreenGloomMan::kRequestFadeOut);
  EXPECT_EQ(world.frontEnd->GetBackStackDepth(), 0u);
}

// With the dimmer's own overlay, whose clips run: a fade-out started under the open screen (as an
// overlay closing over it asks for) is turned round at the screen's next tick, and the dimmer ends
// faded in, its overlay shown, with the screen still open.
TEST_F(WeaponPanelTest, AFadeOutStillRunningUnderTheOpenScreenIsTurnedBackIntoAFadeIn) {
  constexpr const char* kFaderBundle = "WeaponPanelGloom";
  constexpr float kClipSeconds = 0.3f;
  ZelPtr<XMeshDescriptor> fader = XrmTest::MakeDescriptor<XMeshDescriptor>("GloomFader");
  XrmTest::SetMeshContent(fader.Get(), {{XString("In"), kClipSeconds}, {XString("Out"), kClipSeconds}},
                          {{XString("quad"), {0.0f, 0.0f, 0.0f}}});
  ASSERT_EQ(XrmTest::LoadDescriptors(kFaderBundle, {fader.Get()}), ZEL_OK);
  // Unloaded however the case ends, so that the next one's dimmer has no overlay again.
  struct Unload {
    std::function<void()> run;
    ~Unload() { run(); }
  } unload{[&] {
    Drop();
    XrmTest::Grm()->UnloadBundle(kFaderBundle);
  }};
  Build();  // the dimmer made again, now with its overlay
  XMeshInstance* overlay = gloom->GetOverlay();
  ASSERT_NE(overlay, nullptr);
  // The clip's time, as the frames of the program advance it.
  const auto run = [&](float seconds) {
    overlay->Update(seconds);
    overlay->Update(0.0f);
  };
  Open();
  run(kClipSeconds + 0.1f);
  ui->Frame();
  ASSERT_EQ(gloom->GetState(), ScreenGloomMan::kFadedIn);

  gloom->RequestFade(ScreenGloomMan::kRequestFadeOut);
  gloom->GraphicUpdate(0);
  run(kClipSeconds / 3);
  ASSERT_EQ(gloom->GetState(), ScreenGloomMan::kFadingOut);
  ASSERT_TRUE(overlay->IsAnimPlaying(0));
  ui->Frame();
  EXPECT_EQ(gloom->GetState(), ScreenGloomMan::kFadingIn);
  EXPECT_TRUE(overlay->IsVisible());
  run(kClipSeconds + 0.1f);
  ui->Frames(2);
  EXPECT_EQ(gloom->GetState(), ScreenGloomMan::kFadedIn);
  EXPECT_TRUE(overlay->IsVisible());
  EXPECT_NE(Screen(), nullptr);
}

// ---- The Zozodo Vavozu's button -------------------------------------------------------------------------

// Only challenges and war zones offer it; its look is fixed when the screen builds the panel:
// ready, a pulsing icon and a press that asks the translation for it and closes the turn's panel;
// cooling down, the time left and no action.
TEST_F(WeaponPanelTest, TheVavozuButtonStandsBelowThePanelInTheGamesThatOfferItReadyOrCooling) {
  RawInputTranslator input;
  const auto donkey = [&]() -> Q7_IconTextButton* {
    const WeaponsPanel* panel = dynamic_cast<WeaponsPanel*>(Screen()->GetWeaponsPanel());
    return panel ? panel->GetDonkeyButton() : nullptr;
  };
  // A plain match: none, and the grid's link to it leads nowhere.
  Open();
  EXPECT_EQ(donkey(), nullptr);
  EXPECT_EQ(Grid().GetParent()->FindChild(IWeaponsPanel::kDonkeyButtonName), nullptr);
  M().logic.CloseWeaponPanel();

  // A challenge with the Vavozu cooling down, half its default hour gone.
  M().game->SetLogicType(kLogicTypeChallenge);
  M().logic.goldenFraction = 0.5;
  Open();
  ASSERT_NE(donkey(), nullptr);
  EXPECT_STREQ(donkey()->GetText().c_str(), "30:00");
  EXPECT_EQ(donkey()->GetIconGraphicId(), WeaponsPanel::kDonkeyGraphic);
  ASSERT_NE(donkey()->GetIcon(), nullptr);
  EXPECT_EQ(donkey()->GetIcon()->GetColourSet(), static_cast<int32_t>(WeaponsPanel::kCoolingIconColourSet));
  // Below the panel's bottom, at its right.
  const XVector3 at = donkey()->GetAbsolutePosition();
  EXPECT_LT(at.y, EdgeAt(IWeaponsPanel::kBottomEdge));
  EXPECT_GT(at.x, 0.0f);
  M().logic.goldenFraction = 0.75;
  ui->Frames(2);
  EXPECT_STREQ(donkey()->GetText().c_str(), "15:00");
  Click(donkey());
  EXPECT_NE(Screen(), nullptr);
  EXPECT_EQ(input.RequestGoldenDonkey(0), 0u);
  // Charged meanwhile: its look stays that of its building, without an action.
  M().logic.goldenCharged = true;
  ui->Frames(2);
  Click(donkey());
  EXPECT_NE(Screen(), nullptr);
  EXPECT_EQ(input.RequestGoldenDonkey(0), 0u);
  M().logic.CloseWeaponPanel();

  // Ready when the screen is built again: the icon pulses and a press asks for the Vavozu and
  // closes the panel.
  Open();
  ASSERT_NE(donkey(), nullptr);
  EXPECT_TRUE(donkey()->GetText().IsEmpty());
  ASSERT_NE(donkey()->GetIcon(), nullptr);
  EXPECT_EQ(donkey()->GetIcon()->GetColourSet(), static_cast<int32_t>(WeaponsPanel::kReadyIconColourSet));
  ASSERT_TRUE(M().logic.IsWeaponPanelOpen());
  Click(donkey());
  EXPECT_EQ(input.RequestGoldenDonkey(0), 1u);
  EXPECT_FALSE(M().logic.IsWeaponPanelOpen());
  EXPECT_EQ(Screen(), nullptr);
}

TEST(WeaponsPanelCooldownTest, TheTimeLeftIsMinutesAndTwoDigitSeconds) {
  struct Case {
    double cooldown, fraction;
    const char* text;
  };
  for (const Case& c : {Case{3600, 0, "60:00"}, Case{330, 0, "5:30"}, Case{67, 0, "1:07"}, Case{3600, 0.5, "30:00"},
                        Case{60, 0.99, "0:00"}, Case{3600, 1, "0:00"}, Case{-60, 0, "0:00"}})
    EXPECT_STREQ(WeaponsPanel::FormatCooldown(c.cooldown, c.fraction).c_str(), c.text) << c.cooldown << " " << c.fraction;
}

// ---- The cells ------------------------------------------------------------------------------------------

TEST_F(WeaponPanelTest, ACellShowsItsIconCountAndDelayByAmmunitionDelayAndLevel) {
  struct Case {
    const char* name;
    int32_t weapon, ammo;
    uint32_t delay, turnsTaken;
    bool closed;
    bool icon, count, delayIcon, enabled;
    const char* countText;
  };
  const Case cases[] = {
      {"three", kWeaponGrenade, 3, 0, 5, false, true, true, false, true, "x3"},
      {"unlimited", kWeaponBazooka, -1, 0, 5, false, true, false, false, true, nullptr},
      {"none", kWeaponBazooka, 0, 0, 5, false, false, false, false, false, nullptr},
      {"delay 2 at 1 turn", kWeaponBazooka, -1, 2, 1, false, true, false, true, false, nullptr},
      {"delay 2 at 3 turns", kWeaponBazooka, -1, 2, 3, false, true, false, false, true, nullptr},
      {"closed level", kWeaponAirStrike, 2, 0, 5, true, false, false, false, false, nullptr},
      {"open level", kWeaponAirStrike, 2, 0, 5, false, true, true, false, true, "x2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build({{c.weapon, c.delay}});
    M().logic.ammo[0][c.weapon] = c.ammo;
    M().teams.SetNumTurnsTaken(0, c.turnsTaken);
    M().Land().SetClosed(c.closed);
    Open();
    WeaponGridItem& cell = Cell(c.weapon);
    EXPECT_TRUE(Shown(cell.GetBackdrop()));
    EXPECT_EQ(Shown(cell.GetIcon()), c.icon);
    EXPECT_EQ(Shown(cell.GetAmmoText()), c.count);
    EXPECT_EQ(Shown(cell.GetDelayIcon()), c.delayIcon);
    EXPECT_EQ(Shown(cell.GetDelayText()), c.delayIcon);
    EXPECT_EQ(!cell.HasFlag(BaseWindow::kFlagDisabled, true), c.enabled);
    if (c.countText) {
      EXPECT_EQ(TextOf(cell.GetAmmoText()), c.countText);
    }
    if (c.delayIcon) {
      EXPECT_EQ(TextOf(cell.GetDelayText()), "2");
    }
    EXPECT_EQ(cell.GetIcon()->GetFrames(), std::vector<int32_t>{static_cast<int32_t>(GetWeaponIconId(c.weapon))});
  }
}

TEST_F(WeaponPanelTest, UtilitiesStandOnTheirOwnBackdropAndTheHeldWeaponIsHighlighted) {
  M().soldier->SetWeapon(kWeaponGrenade);
  Open();
  EXPECT_EQ(Cell(kWeaponBazooka).GetBackdrop()->GetFrames(), (std::vector<int32_t>{54, 56}));
  EXPECT_EQ(Cell(kWeaponRope).GetBackdrop()->GetFrames(), (std::vector<int32_t>{55, 56}));
  EXPECT_EQ(Cell(kWeaponGrenade).GetBackdrop()->GetFrame(), 1u);
  EXPECT_EQ(Cell(kWeaponBazooka).GetBackdrop()->GetFrame(), 0u);
  EXPECT_EQ(static_cast<int32_t>(Panel().GetSelectedWeapon()), kWeaponGrenade);
  EXPECT_EQ(Title(), ControlParts::ResolveText("Text.Grenade", true).c_str());
  EXPECT_EQ(TextOf(Screen()->GetHelpLine()), ControlParts::ResolveText(WeaponsPanelScreen::kHelpKey, true).c_str());
}

TEST_F(WeaponPanelTest, InAClosedLevelExactlyTheSevenStrikesFromAboveAreBarred) {
  M().Land().SetClosed(true);
  std::vector<int32_t> blocked;
  for (int32_t w = 0; w < static_cast<int32_t>(kNumWeaponIds); ++w)
    if (IsWeaponBlockedInClosedLevel(w)) blocked.push_back(w);
  EXPECT_EQ(blocked, (std::vector<int32_t>{kWeaponAirStrike, kWeaponConcreteDonkey, kWeaponBunkerBuster,
                                           kWeaponGasStrike, kWeaponArmageddon, kWeaponNapalmStrike,
                                           kWeaponLightningStrike}));
  M().Land().SetClosed(false);
  for (int32_t w = 0; w < static_cast<int32_t>(kNumWeaponIds); ++w) EXPECT_FALSE(IsWeaponBlockedInClosedLevel(w)) << w;
}

TEST_F(WeaponPanelTest, AWeaponTheVunkCannotUseOnTheRopeKeepsItsLookButIsDisabledAndUntitled) {
  M().logic.ammo[0][kWeaponShotgun] = 2;
  M().soldier->SetWeapon(kWeaponShotgun);
  Open();
  EXPECT_EQ(static_cast<int32_t>(Panel().GetSelectedWeapon()), kWeaponShotgun);
  EXPECT_NE(Title(), "");
  M().soldier->SetState(Vunk::kStateNinjaRope);
  ui->Frames(2);
  WeaponGridItem& cell = Cell(kWeaponShotgun);
  EXPECT_TRUE(Shown(cell.GetIcon()));
  EXPECT_EQ(TextOf(cell.GetAmmoText()), "x2");
  EXPECT_TRUE(Shown(cell.GetAmmoText()));
  EXPECT_TRUE(cell.HasFlag(BaseWindow::kFlagDisabled, true));
  EXPECT_EQ(Title(), "");
  // One that may be fired from the rope stays enabled.
  EXPECT_FALSE(Cell(kWeaponBazooka).HasFlag(BaseWindow::kFlagDisabled, true));
}

// ---- The choice -----------------------------------------------------------------------------------------

TEST_F(WeaponPanelTest, APressRecordsOneChoiceWhichTheHudTakesOnceAndTheExitKeepsIt) {
  WeaponsPanelScreen& screen = Open();
  Click(&Cell(kWeaponGrenade));
  EXPECT_EQ(screen.GetChosenWeapon(), kWeaponGrenade);
  Click(&Cell(kWeaponBazooka));  // a second press before the first is taken
  EXPECT_EQ(screen.GetChosenWeapon(), kWeaponGrenade);
  Click(screen.GetExitButton());  // exit after a press
  EXPECT_EQ(screen.GetChosenWeapon(), kWeaponGrenade);
  EXPECT_EQ(M().hud.TakeWeaponPanelChoice(), kWeaponGrenade);
  EXPECT_EQ(M().hud.TakeWeaponPanelChoice(), -1);
  // After the choice was taken (and, say, refused) the next press records a new one.
  Click(&Cell(kWeaponBazooka));
  EXPECT_EQ(M().hud.TakeWeaponPanelChoice(), kWeaponBazooka);
  // A disabled cell records nothing.
  M().logic.ammo[0][kWeaponUzi] = 0;
  Reopen();
  Click(&Cell(kWeaponUzi));
  EXPECT_EQ(Screen()->GetChosenWeapon(), -1);
}

TEST_F(WeaponPanelTest, TheExitButtonAndTheBackKeyWithNothingPendingRecordTheCloseValue) {
  WeaponsPanelScreen& screen = Open();
  Click(screen.GetExitButton());
  EXPECT_EQ(M().hud.TakeWeaponPanelChoice(), WeaponsPanelScreen::kCloseChoice);
  Back();
  EXPECT_EQ(M().hud.TakeWeaponPanelChoice(), WeaponsPanelScreen::kCloseChoice);
  EXPECT_EQ(M().hud.TakeWeaponPanelChoice(), -1);
}

TEST_F(WeaponPanelTest, TheChoiceTravelsAsPadInputAndTheTurnLogicClosesTheScreenOnlyWhenItTakesTheWeapon) {
  // The players and the raw input translator of a match: pad 0 plays team 0.
  auto* players = static_cast<PlayerMan*>(TaskMan::CreateChildTask(M().root.Get(), CLSID_PlayerMan, "PlayerMan", "Match"));
  ASSERT_NE(players, nullptr);
  const uint32_t ids[2] = {0, 1}, kinds[2] = {0, 0};
  players->SetUpGamePlayers(2, ids, kinds);
  // The translator's view of the match, for the case only.
  struct InputViewScope {
    InputViewScope() { MatchInputView::Install(); }
    ~InputViewScope() { IMatchInputView::Install(nullptr); }
  } view;
  RawInputTranslator input;
  // Three input updates of the match, each the translator's pass (the choice taken into analogue
  // byte 17, handed to the players at its next pass), then the turn logic's.
  const auto inputUpdate = [&] {
    for (int i = 0; i < 3; ++i) {
      input.Update();
      M().logic.InputUpdate(ui->Now(), 0, 0);
    }
    ui->Frames(2);
  };
  M().logic.ammo[0][kWeaponShotgun] = 2;
  // A press the turn logic takes: the weapon in the Vunk's hands and the screen closed.
  Open();
  Click(&Cell(kWeaponGrenade));
  ASSERT_EQ(Screen()->GetChosenWeapon(), kWeaponGrenade);
  inputUpdate();
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_FALSE(M().logic.IsWeaponPanelOpen());
  EXPECT_EQ(M().soldier->GetCurrentWeapon(), kWeaponGrenade);
  EXPECT_FALSE(OSXMouse::GetInstance()->IsCursorVisible());
  EXPECT_EQ(gloom->GetPendingRequest(), ScreenGloomMan::kRequestFadeOut);
  EXPECT_EQ(world.frontEnd->GetBackStackDepth(), 0u);
  // A weapon the team no longer has when the turn logic applies it: refused, the screen stays
  // open and takes another press.
  WeaponsPanelScreen& screen = Open();
  Click(&Cell(kWeaponShotgun));
  ASSERT_EQ(screen.GetChosenWeapon(), kWeaponShotgun);
  M().logic.ammo[0][kWeaponShotgun] = 0;  // the last Shotgun gone meanwhile
  M().TakeSounds();
  inputUpdate();
  ASSERT_EQ(Screen(), &screen) << "a refused weapon leaves the screen open";
  EXPECT_TRUE(M().Played("twang3"));
  EXPECT_EQ(screen.GetChosenWeapon(), -1) << "taken";
  Click(&Cell(kWeaponBazooka));
  EXPECT_EQ(screen.GetChosenWeapon(), kWeaponBazooka);
  screen.TakeChosenWeapon();
  // The close value closes the screen without a change.
  Back();
  inputUpdate();
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_EQ(M().soldier->GetCurrentWeapon(), kWeaponGrenade);
}

// ---- The first selection --------------------------------------------------------------------------------

TEST_F(WeaponPanelTest, TheFirstSelectionTakesThePreselectedTheHeldOrTheFirstArmedWeapon) {
  struct Case {
    const char* name;
    int32_t preselected, held;
    bool noAmmoBelowSix;
    int32_t blocked;  // a weapon without ammunition
    int32_t focused, highlighted;
  };
  const Case cases[] = {
      {"the tutorial's wins over the held one", kWeaponGrenade, kWeaponBazooka, false, -1, kWeaponGrenade, kWeaponGrenade},
      {"the held one", -1, kWeaponShotgun, false, -1, kWeaponShotgun, kWeaponShotgun},
      {"none held: the first by id with ammunition", -1, -1, true, -1, kWeaponAirStrike, -1},
      {"a preselected weapon without ammunition is neither", kWeaponSheep, kWeaponBazooka, false, kWeaponSheep,
       kWeaponBazooka, -1},
      {"a held weapon without ammunition is neither", -1, kWeaponSheep, false, kWeaponSheep, kWeaponBazooka, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    if (c.noAmmoBelowSix)
      for (int32_t w = 0; w < 6; ++w) M().logic.ammo[0][w] = 0;
    if (c.blocked >= 0) M().logic.ammo[0][c.blocked] = 0;
    M().soldier->SetWeapon(c.held);
    M().soldier->SetUtility(-1);
    if (c.preselected >= 0) WeaponsPanelScreen::SetPreselectedWeapon(c.preselected);
    Open();
    // Without a choice of its own the grid keeps its first cell, the Bazooka.
    EXPECT_EQ(static_cast<int32_t>(Panel().GetSelectedWeapon()), c.focused);
    for (int32_t w = 0; w < static_cast<int32_t>(kNumWeaponIds); ++w)
      EXPECT_EQ(Cell(w).GetBackdrop()->GetFrame(), w == c.highlighted ? 1u : 0u) << w;
  }
}

// ---- Help -----------------------------------------------------------------------------------------------

TEST_F(WeaponPanelTest, HoldingACellOpensItsHelpWhichTheBackKeyClosesBeforeTheScreen) {
  WeaponsPanelScreen& screen = Open();
  Click(&Cell(kWeaponBazooka), 600);
  EXPECT_EQ(screen.GetChosenWeapon(), -1) << "the hold replaces the tap";
  ui->Frames(12);  // the slide of 150 ms
  auto* help = dynamic_cast<Q7_WeaponHelpPanel*>(HelpPanel());
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->GetWeapon(), kWeaponBazooka);
  EXPECT_TRUE(help->HasPanelFlag(BasePanel::kShown));
  EXPECT_EQ(help->GetTransitionTime(), 150u);
  const WeaponHelpContent& content = help->GetContent();
  EXPECT_EQ(TextOf(content.title.Get()), ControlParts::ResolveText("Text.Bazooka", true).c_str());
  EXPECT_EQ(TextOf(content.description.Get()), ControlParts::ResolveText("Dpad.Weapon.Bazooka", true).c_str());
  const std::vector<int32_t> icon = {static_cast<int32_t>(GetWeaponIconId(kWeaponBazooka))};
  for (BaseWindow* corner : {content.leftIcon.Get(), content.rightIcon.Get()})
    EXPECT_EQ(Q7_StaticGraphic::Cast(corner)->GetFrames(), icon);
  EXPECT_LT(content.leftIcon->GetAbsolutePosition().x, 0.0f);
  EXPECT_GT(content.rightIcon->GetAbsolutePosition().x, 0.0f);
  // 0.8 of the display high, 0.7 wide, centred.
  const XVector3 at = help->GetAbsolutePosition();
  const XVector2f size = help->GetSize();
  const float h = EdgeAt("TOP") - EdgeAt("BOTTOM"), w = EdgeAt("RIGHT") - EdgeAt("LEFT");
  EXPECT_NEAR(size.y, 0.8f * h, 1.0f);
  EXPECT_NEAR(size.x, 0.7f * w, 1.0f);
  EXPECT_NEAR(at.x, 0.0f, 1.0f);
  // The description's text size lies between its two bounds.
  const float box = content.description->GetSize().y;
  EXPECT_GE(content.description->GetTextSize(), 0.0832f * box);
  EXPECT_LE(content.description->GetTextSize(), 0.1999f * box);

  // The back key closes the panel alone, then cancels the screen.
  Back();
  ui->Frames(12);
  EXPECT_EQ(HelpPanel(), nullptr) << "removed once hidden";
  EXPECT_EQ(screen.GetChosenWeapon(), -1);
  // The grid, put aside while the help was up, slides back.
  ui->Frames(12);
  EXPECT_TRUE(screen.GetPanel(screen.GetWeaponsPanelIndex())->HasPanelFlag(BasePanel::kShown));
  // Another weapon's help once the first has gone.
  Click(&Cell(kWeaponGrenade), 600);
  ui->Frames(12);
  auto* second = dynamic_cast<Q7_WeaponHelpPanel*>(HelpPanel());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(TextOf(second->GetContent().title.Get()), ControlParts::ResolveText("Text.Grenade", true).c_str());
  Click(second->GetContent().exitButton.Get());
  ui->Frames(12);
  EXPECT_EQ(HelpPanel(), nullptr);
  Back();
  EXPECT_EQ(screen.GetChosenWeapon(), WeaponsPanelScreen::kCloseChoice);
}

// The in-game screen's cells open the help after half a second's hold (the set-up grids' cells
// wait 2000 ms): a shorter hold is a press that chooses the weapon.
TEST_F(WeaponPanelTest, TheHelpWaitsForHalfASecondsHoldAndAShorterOneChoosesTheWeapon) {
  WeaponsPanelScreen& screen = Open();
  for (int32_t w = 0; w < static_cast<int32_t>(kNumWeaponIds); ++w) EXPECT_EQ(Cell(w).GetPressDelay(), 500u) << w;
  Click(&Cell(kWeaponGrenade), 400);
  ui->Frames(12);
  EXPECT_EQ(HelpPanel(), nullptr);
  EXPECT_EQ(screen.GetChosenWeapon(), kWeaponGrenade);
}

TEST_F(WeaponPanelTest, TheHelpRecordsDefaultsTypesAndRefusals) {
  PanelStruct_WeaponHelp record;
  EXPECT_EQ(record.transitionMs, 150u);
  EXPECT_EQ(record.screenIndex, 99999);
  EXPECT_EQ(std::vector<int>(record.fadeColour, record.fadeColour + 4), (std::vector<int>{0, 0, 0, 230}));
  EXPECT_EQ(record.weapon, 0);
  EXPECT_EQ(record.removeWhenHidden, 1);
  EXPECT_EQ(record.modal, 1);
  EXPECT_EQ(record.boxStyle, 1u);
  EXPECT_EQ(record.typeCode, 18u);
  EXPECT_FALSE(record.shownCallback || record.hiddenCallback || record.killedCallback);
  EXPECT_TRUE(record.IsOfType(0));
  EXPECT_TRUE(record.IsOfType(18));
  EXPECT_FALSE(record.IsOfType(3));

  Open();
  // A record of another type makes no panel; the set-up refuses a foreign or missing record.
  PanelStruct_PopUp popUp;
  popUp.name = "NotHelp";
  EXPECT_EQ(Screen()->AddPanelToScreen<Q7_WeaponHelpPanel>(popUp), 99999);
  Q7_WeaponHelpPanel panel;
  BasePanelStruct plain;
  plain.typeCode = 18;
  EXPECT_EQ(panel.Setup(plain), ZEL_E_FAIL);
  // With every slot taken the help gets none and nothing is shown.
  for (int32_t i = 0; i < 9; ++i) {
    BasePanelStruct filler;
    filler.name = "Filler";
    filler.topEdge = "TOP";
    filler.bottomEdge = "BOTTOM";
    filler.leftEdge = "LEFT";
    filler.rightEdge = "RIGHT";
    filler.slideEdge = "TOP";
    EXPECT_NE(Screen()->AddPanelToScreen<BasePanel>(filler), 99999) << i;
  }
  EXPECT_EQ(Screen()->GetFirstFreePanelIndex(), 99999);
  Screen()->ShowWeaponHelp(kWeaponBazooka);
  ui->Frames(2);
  EXPECT_EQ(HelpPanel(), nullptr);
}

TEST_F(WeaponPanelTest, TheInformationScreenShowsTheHelpOnItsOwnPanelAndReturnsToTheWeapons) {
  Open();
  WeaponInfoScreen::ScreenStackPush(kWeaponBazooka);
  ui->Frames(12);
  WeaponInfoScreen* info = WeaponInfoScreen::GetInstance();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(world.frontEnd->GetCurrentScreen(), info);
  EXPECT_EQ(info->GetWeapon(), kWeaponBazooka);
  EXPECT_EQ(gloom->GetPendingRequest(), ScreenGloomMan::kRequestFadeIn);
  BasePanel* panel = info->FindPanelByName(WeaponInfoScreen::kPanelName);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kShown));
  EXPECT_EQ(TextOf(info->GetContent().title.Get()), ControlParts::ResolveText("Text.Bazooka", true).c_str());
  EXPECT_EQ(TextOf(info->GetContent().description.Get()), ControlParts::ResolveText("Dpad.Weapon.Bazooka", true).c_str());
  // Its exit returns to the weapon screen.
  Click(info->GetContent().exitButton.Get());
  EXPECT_EQ(WeaponInfoScreen::GetInstance(), nullptr);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(world.frontEnd->GetCurrentScreen(), Screen());
  // Closing the weapon screen over an information screen takes both away.
  WeaponInfoScreen::ScreenStackPush(kWeaponGrenade);
  ui->Frames(2);
  ASSERT_NE(WeaponInfoScreen::GetInstance(), nullptr);
  M().logic.CloseWeaponPanel();
  EXPECT_EQ(WeaponInfoScreen::GetInstance(), nullptr);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_EQ(world.frontEnd->GetScreenStackDepth(), 0u);
}

}  // namespace
