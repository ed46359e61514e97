// The HUD's Vunk labels and aim markers in the headless match (no projection installed: display
// pixels are world units, so one unit is one pixel): the health count-down, the damage number's
// colours, life, activity and rise, the arrow's drop, the off-screen pointer, the names' fade,
// the power guide, the crosshair, the label toggle and the indexes outside the match.
#include <gtest/gtest.h>

#include <cmath>

#include "HudControlsFixture.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Weapons/BazookaRound.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XInput/DisplayMetrics.h"

namespace {

using HudTest::HudControlsWorld;
constexpr float kPi = 3.14159265f;

class HudLabelsTest : public HudControlsWorld {
 protected:
  void SetUp() override {
    HudControlsWorld::SetUp();
    Hud().ShowVunkElement(HudMan::kVunkLabel, 0);
    Tick();
  }
  Vunk& Soldier() { return *M().soldier; }
  const HudVunkLabel& Label(uint32_t i = 0) { return Labels().vunks[i]; }
  XTextInstance& Text(const ZelPtr<XTextInstance>& t) { return *t.Get(); }
  std::string Shown(const ZelPtr<XTextInstance>& t) { return t.Get()->GetText().c_str(); }
  // The Vunk's health becomes health with the number of the change shown.
  void Hit(int32_t health) {
    const int32_t amount = Soldier().GetHealth() - health;
    Soldier().m_Health = health;
    Hud().ShowVunkDamage(0, amount);
  }
  uint32_t HealthActivities() {
    const ActivityMan& a = *M().activities;
    uint32_t n = 0;
    for (uint32_t k = 0; k < a.GetActivityCount(); ++k)
      if (a.GetActivity(k).type == 3 && a.GetActivity(k).owner == static_cast<int32_t>(Soldier().GetEntityIdRecord().id))
        ++n;
    return n;
  }
};

TEST_F(HudLabelsTest, TheHealthNumberShowsTheNewHealthWhileTheShownHealthCountsDownToIt) {
  Soldier().m_Health = 100;
  Hud().PostRestoreSnapshot();  // the shown health is the health again
  Hit(60);
  Tick();
  EXPECT_EQ(Shown(Label().health), "60");
  EXPECT_FLOAT_EQ(Label().displayedHealth, 97.2f);
  float before = Label().displayedHealth;
  for (int k = 0; k < 5; ++k) {
    Tick();
    EXPECT_NEAR(Label().displayedHealth, before + (60.0f - before) * 0.07f, 1e-3f);
    before = Label().displayedHealth;
  }
  EXPECT_TRUE(Text(Label().health).IsVisible());
  // A heal jumps; health 0 hides the number only once the shown health has come down to 0.
  for (int k = 0; k < 200 && Label().displayedHealth != 60.0f; ++k) Tick();
  ASSERT_EQ(Label().displayedHealth, 60.0f);
  Hit(80);
  Tick();
  EXPECT_EQ(Label().displayedHealth, 80.0f);
  Hit(0);
  Tick();
  EXPECT_TRUE(Text(Label().health).IsVisible());
  for (int k = 0; k < 400 && Label().displayedHealth >= 1.0f; ++k) Tick();
  EXPECT_FALSE(Text(Label().health).IsVisible());
}

TEST_F(HudLabelsTest, TheDamageNumberIsRedForDamageGreenForHealingAndInvisibleForNothing) {
  const struct {
    int32_t amount;
    const char* text;
    XColor4ub colour;
  } cases[] = {{40, "40", {255, 64, 64, 255}}, {-25, "25", {64, 255, 64, 255}}, {0, "0", {0, 0, 0, 0}}};
  for (const auto& c : cases) {
    Hud().ShowVunkDamage(0, c.amount);
    EXPECT_EQ(Shown(Label().damage), c.text) << c.amount;
    const XColor4ub got = Text(Label().damage).GetTextColour();
    EXPECT_TRUE(got.r == c.colour.r && got.g == c.colour.g && got.b == c.colour.b && got.a == c.colour.a) << c.amount;
    EXPECT_TRUE(Hud().GetDamageMask() & 1u);
  }
}

TEST_F(HudLabelsTest, TheDamageNumberHoldsTheTurnFadesOutAndRisesOnItsFirstSchedule) {
  Hit(Soldier().GetHealth() - 30);
  Tick();
  const uint32_t start = Label().damageStart;
  ASSERT_EQ(start, now);
  EXPECT_EQ(HealthActivities(), 1u);
  const auto rise = [&] { return Labels().items[HudLabels::DamageItem(0, 0)].baseY - Label().screenY; };
  EXPECT_FLOAT_EQ(rise(), 20.0f);
  // A second number half-way replaces the text and keeps the first start.
  while (now - start < 1000) Tick();
  Hit(Soldier().GetHealth() - 5);
  EXPECT_EQ(HealthActivities(), 0u);  // given up by the new number, held again on the next tick
  Tick();
  EXPECT_EQ(Shown(Label().damage), "5");
  EXPECT_EQ(Label().damageStart, start);
  EXPECT_EQ(HealthActivities(), 1u);
  const float e = static_cast<float>(now - start);
  EXPECT_NEAR(rise(), 272.0f * std::pow(e / 2000.0f, 3.0f) + 20.0f, 1e-2f);
  while (now - start < 2000) {
    Tick();
    EXPECT_EQ(Text(Label().damage).GetTextColour().a, 255) << now - start;
  }
  EXPECT_FLOAT_EQ(rise(), 272.0f + 20.0f);
  while (now - start < 2240) {
    Tick();
    EXPECT_EQ(Text(Label().damage).GetTextColour().a, 2255 - (now - start)) << now - start;
    EXPECT_TRUE(Text(Label().damage).IsVisible());
    EXPECT_EQ(HealthActivities(), 1u);
  }
  while (now - start <= 2255) Tick();
  Tick();
  EXPECT_FALSE(Text(Label().damage).IsVisible());
  EXPECT_FALSE(Hud().GetDamageMask() & 1u);
  EXPECT_EQ(HealthActivities(), 0u);
  EXPECT_EQ(Label().damageAmount, 0);
}

TEST_F(HudLabelsTest, ADrawingBetweenTheHitAndTheNextTickDoesNotChangeTheNumbersSchedule) {
  // A heal (and a 1-point hit) settles the shown health at the first drawing; the count still
  // starts on the next tick, and the turn waits its 2255 ms whatever the drawing did.
  for (const int32_t change : {-10, 1}) {
    Hit(Soldier().GetHealth() - change);
    Hud().GraphicUpdate(20);
    EXPECT_EQ(Label().displayedHealth, static_cast<float>(Soldier().GetHealth()));
    Tick(0);
    EXPECT_EQ(Label().damageStart, now) << change;
    uint32_t held = 0;
    while (HealthActivities() > 0 && held < 500) {
      Tick(0);
      ++held;
    }
    EXPECT_EQ(held, 2260u / 20u) << change;
  }
}

TEST_F(HudLabelsTest, ARunThatDrawsNothingHoldsTheTurnForTheDamageNumberButLeavesTheNames) {
  // The graphics walk off, as in a run that draws nothing; on again at the end whatever happens.
  struct WalkOff {
    WalkOff() { TaskMan::SetGraphicsWalk(false); }
    ~WalkOff() { TaskMan::SetGraphicsWalk(true); }
  };
  Text(Label().name).SetVisible(false);
  uint32_t held = 0;
  {
    WalkOff off;
    Hit(Soldier().GetHealth() - 30);
    Tick(0);
    EXPECT_EQ(Label().damageStart, now);
    // The turn waits for the number as long as in a run that draws.
    while (HealthActivities() > 0 && held < 500) {
      Hud().ShowVunkElement(HudMan::kVunkName, 0);
      Tick(0);
      ++held;
    }
    // The name is only drawn: its visibility stays as it was.
    EXPECT_FALSE(Text(Label().name).IsVisible());
  }
  EXPECT_EQ(held, 2260u / 20u);
  // Asked on a tick that draws, it shows.
  Hud().ShowVunkElement(HudMan::kVunkName, 0);
  EXPECT_TRUE(Text(Label().name).IsVisible());
}

TEST_F(HudLabelsTest, TheArrowDropsOntoTheCurrentVunkEachTimeItIsShown) {
  Hud().ShowElement(5);
  BaseMesh* arrow = Labels().arrow.Get();
  ASSERT_NE(arrow, nullptr);
  XMeshInstance* mesh = arrow->GetMeshInstance();
  ASSERT_NE(mesh, nullptr);
  const XVector3 at = Soldier().GetPosition();
  for (int showing = 0; showing < 2; ++showing) {
    const uint64_t shown = s_Clock;
    for (const uint32_t ms : {0u, 500u, 1000u, 1999u, 2000u, 3000u}) {
      s_Clock = shown + ms;
      Tick();
      const float c = ms < 2000 ? static_cast<float>(2000 - ms) / 2000.0f : 0.0f;
      EXPECT_NEAR(mesh->GetPosition()->y, at.y + 30.0f + 272.0f * c * c * c, 1e-2f) << ms;
      EXPECT_TRUE(mesh->IsVisible()) << ms;
    }
    Hud().HideElement(5);
    Tick();
    EXPECT_FALSE(mesh->IsVisible());
    Hud().ShowElement(5);
  }
  for (const uint32_t state : {BaseTurnLogic::kStateTeleportIn, BaseTurnLogic::kStateTurnHandingOver,
                               BaseTurnLogic::kStateAsyncObserve}) {
    Hud().ShowElement(5);
    M().logic.SetMainState(state);
    Tick();
    EXPECT_FALSE(mesh->IsVisible()) << state;
    M().logic.SetMainState(BaseTurnLogic::kStateInTurn);
  }
}

TEST_F(HudLabelsTest, ThePointerStaysInsideTheEdgesAndTurnsTowardsTheVunk) {
  BaseMesh* pointer = Labels().pointer.Get();
  ASSERT_NE(pointer, nullptr);
  XMeshInstance* mesh = pointer->GetMeshInstance();
  ASSERT_NE(mesh, nullptr);
  const float w = GetDisplayWidth(), h = GetDisplayHeight();
  const struct {
    float x, y;
    float px, py, theta;
  } cases[] = {
      {5000.0f, h / 2, w - 0.08f * h, h / 2, kPi / 2},        // right
      {-5000.0f, h / 2, 0.08f * h, h / 2, -kPi / 2},          // left
      {w / 2, 9000.0f, w / 2, h - 0.096f * h, kPi},           // above
      {w / 2, -9000.0f, w / 2, 0.096f * h, 0.0f},             // below
  };
  for (const auto& c : cases) {
    Soldier().SetPosition(true, c.x, c.y);
    Tick();
    EXPECT_TRUE(mesh->IsVisible()) << c.x << " " << c.y;
    EXPECT_NEAR(mesh->GetPosition()->x, c.px, 1e-2f);
    EXPECT_NEAR(mesh->GetPosition()->y, c.py, 1e-2f);
    EXPECT_NEAR(mesh->GetOrientation()->z, c.theta, 1e-5f);
  }
  M().logic.SetMainState(BaseTurnLogic::kStateAsyncObserve);
  Tick();
  EXPECT_FALSE(mesh->IsVisible());
  M().logic.SetMainState(BaseTurnLogic::kStateInTurn);
  Soldier().SetPosition(true, 300.0f, 300.0f);
  Tick();
  EXPECT_FALSE(mesh->IsVisible()) << "on screen: no pointer";
  // A shot off screen is followed only when its weapon asks for the pointer.
  Round* shot = M().weapons->GetBazookaRound();
  ASSERT_NE(shot, nullptr);
  shot->SetPosition(true, 300.0f, -9000.0f);
  M().weapons->SetCurrentRound(shot);
  for (const int32_t weapon : {kWeaponBazooka, kWeaponShotgun}) {
    shot->SetWeapon(weapon);
    Tick();
    EXPECT_EQ(mesh->IsVisible(), weapon == kWeaponBazooka) << weapon;
  }
  M().weapons->SetCurrentRound(nullptr);
}

TEST_F(HudLabelsTest, NamesFadeWithTheCameraFarAndComeBackNear) {
  Camera* camera = M().cameras->GetCamera();
  ASSERT_NE(camera, nullptr);
  const XVector3 target = camera->GetTarget();
  camera->SetTargetPos(XVector3{target.x, target.y, 300.0f});
  Tick();
  EXPECT_EQ(Labels().nameAlpha, 251.0f);
  Tick(3);
  EXPECT_EQ(Labels().nameAlpha, 239.0f);
  EXPECT_EQ(Text(Label().name).GetTextColour().a, 239);
  camera->SetTargetPos(XVector3{target.x, target.y, 230.0f});  // between: it stays
  Tick();
  EXPECT_EQ(Labels().nameAlpha, 239.0f);
  camera->SetTargetPos(XVector3{target.x, target.y, 150.0f});
  Tick(5);
  EXPECT_EQ(Labels().nameAlpha, 255.0f);
  EXPECT_TRUE(Text(Label().name).IsVisible());
}

TEST_F(HudLabelsTest, ThePowerGuideGrowsWithThePowerOnlyWhileTheWeaponCharges) {
  const XSpriteSetInstance* guide = Labels().powerGuide.Get();
  ASSERT_NE(guide, nullptr);
  Weapon& held = M().Hold(kWeaponBazooka, 0.0f, 0.0f, Weapon::kFacingRight, 0.0f);
  Tick();
  EXPECT_FALSE(guide->IsVisible());
  held.SetState(Weapon::kStateCharging);
  const auto iconAt = [&](float power, uint32_t j) {
    held.SetPower(power);
    Tick();
    return guide->GetPositions()[j];
  };
  const XCoord3f full12 = iconAt(1.0f, 12);
  const XCoord3f half25 = iconAt(0.5f, 25);
  EXPECT_TRUE(guide->IsVisible());
  EXPECT_FLOAT_EQ(half25.x, full12.x);
  EXPECT_FLOAT_EQ(half25.y, full12.y);
  // Colours from yellow at the Vunk to red at the tip.
  iconAt(1.0f, 0);
  XSpriteSetInstance* g = const_cast<XSpriteSetInstance*>(guide);
  for (const uint32_t j : {0u, 12u, 25u}) {
    const float k = static_cast<float>(j + 1);
    const XColor4ub c = g->GetColors()[j];
    EXPECT_EQ(c.r, static_cast<uint8_t>(0.8f * 255.0f)) << j;
    EXPECT_EQ(c.g, static_cast<uint8_t>(std::max(0.0f, 0.8f - 0.0307692f * k) * 255.0f)) << j;
    EXPECT_EQ(c.b, static_cast<uint8_t>(std::max(0.0f, 0.2f - 0.0076923f * k) * 255.0f)) << j;
  }
  // The spread follows the camera's zoom: (d - 160) / -176 x 1.7 + 3.3, x 0.95 at level 1 and
  // x 1.05 at level 0; aimed straight ahead to the right the tip lies along x.
  Soldier().SetFacingRight(true);
  Soldier().SetAim(0.0f);
  Camera* camera = M().cameras->GetCamera();
  for (const uint32_t level : {0u, 1u, 2u}) {
    camera->SetZoomLevel(level);
    const float d = camera->GetZoomDistance();
    const float spread = ((d - 160.0f) / -176.0f * 1.7f + 3.3f) * (level == 1 ? 0.95f : level == 0 ? 1.05f : 1.0f);
    const XCoord3f tip = iconAt(1.0f, 25);
    EXPECT_NEAR(tip.x, ScaleToDisplayY(1.0f) * 1.0192307f * 26.0f * spread, 1e-3f) << level;
    EXPECT_NEAR(tip.y, 0.0f, 1e-4f) << level;
  }
  held.SetState(Weapon::kStateAiming);
  Tick();
  EXPECT_FALSE(guide->IsVisible());
}

TEST_F(HudLabelsTest, TheCrosshairStandsOutFromThePivotInTheTeamColour) {
  M().Hold(kWeaponBazooka, 0.0f, 0.0f, Weapon::kFacingRight, 0.0f);
  Soldier().SetFacingRight(true);
  Hud().ShowElement(6);
  Tick();
  const HudScreenItem& crosshair = Labels().items[HudLabels::kCrosshairItem];
  EXPECT_EQ(crosshair.active, 1);
  EXPECT_EQ(crosshair.width, 64.0f);
  const float p = Hud().GetPixelsPerUnit();
  EXPECT_EQ(p, 1.0f);
  const float d = M().cameras->GetCamera()->GetZoomDistance();
  const float r = 50.0f * p - (d < 200.0f ? (200.0f - d) * 0.5f : 0.0f);
  const XVector3 at = Soldier().GetPosition();
  const float a = M().weapons->GetShownAimAngle() * 0.017453292f;
  EXPECT_NEAR(crosshair.baseX, at.x + r * std::cos(a), 1e-3f);
  EXPECT_NEAR(crosshair.baseY, at.y + Soldier().GetWeaponOffset() + r * std::sin(a), 1e-3f);
  EXPECT_EQ(Labels().crosshairX, crosshair.baseX);
  const CommonGameData::Colour team = M().common.GetTeamColour(Soldier().GetTeam());
  EXPECT_TRUE(crosshair.colour.r == team.r && crosshair.colour.g == team.g && crosshair.colour.b == team.b);
}

TEST_F(HudLabelsTest, TheFirstToggleHidesEveryLabelAndTheNextShowsAllButTheCurrentVunks) {
  Hud().ShowVunkElement(HudMan::kVunkLabel, 1);
  Hud().ToggleVunkLabels();
  EXPECT_EQ(Hud().GetLabelMask(), 0u);
  Hud().ToggleVunkLabels();
  EXPECT_EQ(Hud().GetLabelMask(), 1u << 1);
}

TEST_F(HudLabelsTest, IndexesOutsideTheMatchsVunksAreIgnored) {
  const uint32_t labels = Hud().GetLabelMask(), damage = Hud().GetDamageMask();
  for (const int32_t i : {-1, 2, 15, 16, 40}) {
    Hud().ShowVunkElement(HudMan::kVunkLabel, i);
    Hud().ShowVunkElement(HudMan::kVunkDamage, i);
    Hud().ShowVunkDamage(i, 30);
    Hud().HideVunkElement(HudMan::kVunkLabel, i);
    Hud().RefreshVunkLabel(i);
  }
  EXPECT_EQ(Hud().GetLabelMask(), labels);
  EXPECT_EQ(Hud().GetDamageMask(), damage);
  // A Vunk outside the match keeps the names as they are.
  Hud().SetVunkName(nullptr);
  EXPECT_EQ(Shown(Label().name), Soldier().GetName().c_str());
  EXPECT_EQ(HudMan::GetVunkLabelName(Soldier(), 0), Soldier().GetName());
  Tick();
}

}  // namespace
