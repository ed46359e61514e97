// The creature on turn with its weapon: choosing weapons and utilities, the body's animations
// for them, the fire button, the aim and the held weapon's aim and place, and the surrender
// flag of the player's country.
#include <gtest/gtest.h>

#include "VunkFixture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseSound.h"
#include "Support/ScriptedAsyncGames.h"

namespace VunkTest {
namespace {

class VunkWeaponsTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    AddWeapons();
    Floor(200);
    v = Make(kSoldier, 0, 40.0f, Land().GetPixelToLandY(200) + 1.001f * PixelHeight());
    v->SetState(Vunk::kStateIdle);
    EXPECT_TRUE(v->SnapToGround(false, false, true));
    v->SetFlagsA(v->GetFlagsA() | Vunk::kFlagStanding);
    vunks->SetCurrentVunk(0);
  }
  // The pad of the next input pass: fire held or not.
  void Fire(bool down) {
    v->GetPad().down = down ? Vunk::kPadFire : 0;
    v->HandleInput();
  }

  // The weapon manager's held weapon.
  Weapon& Held() { return *weapons->GetCurrentWeapon(); }
  // What the held weapon's fire button was before its last fire input (its snapshot block
  // keeps it at byte 33).
  uint8_t PreviousFireButton() {
    uint8_t block[Weapon::kDataSize] = {};
    Held().SnapshotTo(block);
    return block[33];
  }
  bool Charging() { return Held().GetChargeSound() && Held().GetChargeSound()->IsPlaying(); }

  ArmedTurnLogic logic;
  Vunk* v = nullptr;
};

TEST_F(VunkWeaponsTest, ChoosingNothingClearsTheLastWeaponAndIsNotTaken) {
  ASSERT_TRUE(v->SelectWeapon(kWeaponBazooka));
  EXPECT_EQ(v->GetLastWeapon(), kWeaponBazooka);
  EXPECT_FALSE(v->SelectWeapon(kWeaponNone));
  EXPECT_EQ(v->GetLastWeapon(), kWeaponNone);
  EXPECT_EQ(v->GetWeapon(), kWeaponNone);
  EXPECT_EQ(v->GetPreviousWeapon(), kWeaponBazooka);
}

TEST_F(VunkWeaponsTest, TheSameWeaponKeepsItsFuseAnotherStartsAtThree) {
  ASSERT_TRUE(v->SelectWeapon(kWeaponGrenade));
  EXPECT_EQ(v->GetFuseSetting(), 3u);
  v->SetFuseSetting(5);
  weapons->SetFuseAndOption(5, 0);
  ASSERT_TRUE(v->SelectWeapon(kWeaponGrenade));
  EXPECT_EQ(v->GetFuseSetting(), 5u);
  EXPECT_EQ(weapons->GetPlayerFuse(), 5);
  ASSERT_TRUE(v->SelectWeapon(kWeaponClusterBomb));
  EXPECT_EQ(v->GetFuseSetting(), 3u);
  EXPECT_EQ(weapons->GetPlayerFuse(), 3);
  EXPECT_EQ(v->GetPreviousWeapon(), kWeaponGrenade);
  EXPECT_EQ(Held().GetId(), kWeaponClusterBomb);  // the weapon manager holds it for the class
  EXPECT_EQ(Held().GetClassIndex(), static_cast<int32_t>(kSoldier));
}

TEST_F(VunkWeaponsTest, TheKamikazeAimsInSteps45Degrees) {
  const struct {
    float aim, snapped;
  } cases[] = {{30.0f, 45.0f}, {-70.0f, -90.0f}, {22.5f, 45.0f}, {-22.5f, -45.0f}, {22.0f, 0.0f}, {80.0f, 90.0f}};
  for (const auto& c : cases) {
    v->SetAim(c.aim);
    ASSERT_TRUE(v->SelectWeapon(kWeaponKamikaze));
    EXPECT_EQ(v->GetAim(), c.snapped) << c.aim;
  }
}

TEST_F(VunkWeaponsTest, AChoiceWhileFlyingAUtilityKeepsTheUtility) {
  // On the rope: the weapon is carried on it.
  v->SetState(Vunk::kStateNinjaRope);
  v->SetUtility(kWeaponRope);
  ASSERT_TRUE(v->SelectWeapon(kWeaponBazooka));
  EXPECT_EQ(v->GetState(), Vunk::kStateNinjaRope);
  EXPECT_EQ(v->GetUtility(), kWeaponRope);
  EXPECT_EQ(v->GetWeapon(), kWeaponBazooka);
  EXPECT_EQ(v->GetLastWeapon(), kWeaponRope);
  // A weapon the rope cannot carry is refused and changes nothing.
  EXPECT_FALSE(v->SelectWeapon(kWeaponAirStrike));
  EXPECT_EQ(v->GetWeapon(), kWeaponBazooka);

  // The parachute chosen on the jet pack: opened later from the jet pack's fire input.
  v->SetState(Vunk::kStateJetPack);
  v->SetUtility(kWeaponJetPack);
  ASSERT_TRUE(v->SelectWeapon(kWeaponParachute));
  EXPECT_EQ(v->GetState(), Vunk::kStateJetPack);
  EXPECT_EQ(v->GetUtility(), kWeaponJetPack);
  EXPECT_EQ(v->GetLastWeapon(), kWeaponParachute);
  EXPECT_EQ(v->GetWeapon(), kWeaponNone);
}

TEST_F(VunkWeaponsTest, EachChoiceLeavesTheCreatureInItsState) {
  const struct {
    int32_t id;
    uint32_t state;
    uint32_t phase;
  } cases[] = {
      {kWeaponBazooka, Vunk::kStateIdle, 0},         {kWeaponHomingMissile, Vunk::kStateChoosingTarget, 0},
      {kWeaponAirStrike, Vunk::kStateChoosingTarget, 0}, {kWeaponRope, Vunk::kStateIdle, 0},
      {kWeaponTeleport, Vunk::kStateTeleporting, 1}, {kWeaponSkipGo, Vunk::kStateSkipGo, 0},
      {kWeaponSurrender, Vunk::kStateSurrendering, 0}, {kWeaponPneumaticDrill, Vunk::kStateDrilling, 1},
      {kWeaponLightningStrike, Vunk::kStateLightningStrike, 1}, {kWeaponJetPack, Vunk::kStateIdle, 0},
      {kWeaponParachute, Vunk::kStateIdle, 0},
  };
  for (const auto& c : cases) {
    v->SetState(Vunk::kStateIdle);
    ASSERT_TRUE(v->SelectWeapon(c.id)) << c.id;
    EXPECT_EQ(v->GetState(), c.state) << c.id;
    EXPECT_EQ(v->GetPhase(), c.phase) << c.id;
    EXPECT_EQ(v->GetCurrentWeapon(), c.id) << c.id;
    // Air strikes and teleports are never remembered.
    if (c.id == kWeaponAirStrike || c.id == kWeaponTeleport) {
      EXPECT_NE(v->GetLastWeapon(), c.id);
    }
  }
}

TEST_F(VunkWeaponsTest, AChosenWeaponGivesTheBodyItsDrawAndAimAnimations) {
  ASSERT_TRUE(v->SelectWeapon(kWeaponHomingMissile));  // draw "Draw", aim "Aim", no hold
  EXPECT_EQ(v->GetWeaponAnim(Vunk::kWeaponAnimDraw), v->GetBodyMesh()->FindAnimation("Draw"));
  EXPECT_EQ(v->GetWeaponAnim(Vunk::kWeaponAnimAim), v->GetBodyMesh()->FindAnimation("Aim"));
  EXPECT_EQ(v->GetWeaponAnim(Vunk::kWeaponAnimHold), -1);
  EXPECT_EQ(v->GetBodyMesh()->GetCurrentAnimation(), v->GetBodyMesh()->FindAnimation("Draw"));
  ASSERT_TRUE(v->SelectWeapon(kWeaponKamikaze));  // a hold animation: no aim one is looked up
  EXPECT_EQ(v->GetWeaponAnim(Vunk::kWeaponAnimHold), v->GetBodyMesh()->FindAnimation("HoldKamikaze"));
  EXPECT_EQ(v->GetWeaponAnim(Vunk::kWeaponAnimAim), -1);
}

TEST_F(VunkWeaponsTest, TheFireButtonActsOnChangesAndHandsTheReleaseToTheWeapon) {
  ASSERT_TRUE(v->SelectWeapon(kWeaponBazooka));
  Fire(true);
  EXPECT_EQ(v->GetState(), Vunk::kStateUsingWeapon);
  EXPECT_TRUE(Held().IsFireButtonDown());
  EXPECT_EQ(PreviousFireButton(), 0u);
  EXPECT_TRUE(Charging());  // the bazooka's power-up has begun
  EXPECT_TRUE(v->GetFlagsA() & Vunk::kFlagActed);
  Fire(true);  // still held: nothing new reaches the weapon
  EXPECT_TRUE(Held().IsFireButtonDown());
  EXPECT_EQ(PreviousFireButton(), 0u);
  Fire(false);  // the release, handed on once
  EXPECT_FALSE(Held().IsFireButtonDown());
  EXPECT_EQ(PreviousFireButton(), 1u);
  EXPECT_FALSE(Charging());
  EXPECT_FALSE(v->GetFlagsA() & Vunk::kFlagFireHeld);
}

TEST_F(VunkWeaponsTest, InMidJumpOnlyAJumpWeaponTakesAPressAndFiresAtOnce) {
  const struct {
    int32_t id;
    bool fires;
  } cases[] = {{kWeaponBazooka, false}, {kWeaponDragonBall, true}};
  for (const auto& c : cases) {
    ASSERT_TRUE(v->SelectWeapon(c.id)) << c.id;
    v->SetState(Vunk::kStateJumping);
    v->SetPhase(3);
    Fire(true);
    uint8_t block[Weapon::kDataSize] = {};
    Held().SnapshotTo(block);
    EXPECT_EQ(Held().IsFireButtonDown(), c.fires) << c.id;
    EXPECT_EQ(block[37], c.fires ? 1u : 0u) << c.id;  // fire at once
    Fire(false);
    v->SetState(Vunk::kStateIdle);
  }
}

TEST_F(VunkWeaponsTest, WithTheTurnOverAPressCountsAsActingAndDoesNothingMore) {
  ASSERT_TRUE(v->SelectWeapon(kWeaponBazooka));
  v->SetFlagsA((v->GetFlagsA() | Vunk::kFlagEndTurn) & ~Vunk::kFlagActed);
  Fire(true);
  EXPECT_TRUE(v->GetFlagsA() & Vunk::kFlagActed);
  EXPECT_FALSE(Held().IsFireButtonDown());
  EXPECT_FALSE(Charging());
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
}

TEST_F(VunkWeaponsTest, TheAimStepsAndTheKamikazeCatchesUpFirst) {
  ASSERT_TRUE(v->SelectWeapon(kWeaponBazooka));
  v->SetAim(10.0f);
  v->GetPad().down = Vunk::kPadAimUp;
  v->UpdateAim();
  EXPECT_FLOAT_EQ(v->GetAim(), 12.775f);
  EXPECT_FLOAT_EQ(v->GetAimTarget(), 12.775f);
  v->GetPad().down = Vunk::kPadAimDown;
  v->UpdateAim();
  v->UpdateAim();
  EXPECT_FLOAT_EQ(v->GetAim(), 10.0f - 2.775f);
  // The analogue stick: byte 38 of 127 is one full step; the aim stays within 90 degrees.
  v->GetPad().down = Vunk::kPadAnalogueAim;
  v->GetPad().analogue[14] = 127;
  v->SetAim(89.0f);
  v->UpdateAim();
  EXPECT_FLOAT_EQ(v->GetAim(), 90.0f);
  EXPECT_FLOAT_EQ(v->GetAimTarget(), 91.775f);
  // In the air the buttons do not aim.
  v->SetFlagsA(v->GetFlagsA() & ~Vunk::kFlagStanding);
  v->GetPad().down = Vunk::kPadAimUp;
  v->SetAim(0.0f);
  v->UpdateAim();
  EXPECT_EQ(v->GetAim(), 0.0f);

  v->SetFlagsA(v->GetFlagsA() | Vunk::kFlagStanding);
  ASSERT_TRUE(v->SelectWeapon(kWeaponKamikaze));  // aim 0, shown at 0
  v->UpdateAim();
  EXPECT_EQ(v->GetAim(), 45.0f);
  for (int i = 0; i < 16; ++i) {  // 45 / 2.775: the shown aim catches up, the aim waits
    v->UpdateAim();
    EXPECT_EQ(v->GetAim(), 45.0f) << i;
  }
  v->UpdateAim();
  EXPECT_EQ(v->GetAim(), 90.0f);
}

TEST_F(VunkWeaponsTest, TheHeldWeaponTakesThePlaceFacingAndLimitOfTheAim) {
  ASSERT_TRUE(v->SelectWeapon(kWeaponBazooka));  // aimed from the hand
  v->SetFacingRight(true);
  v->SetAim(150.0f);
  v->UpdateWeaponAim();
  const float limit = weapons->GetWeaponParams(kWeaponBazooka, kSoldier)->fMaxAimAngle;  // the record's
  EXPECT_LT(limit, 150.0f);
  EXPECT_EQ(v->GetAim(), limit);
  EXPECT_EQ(Held().GetFacing(), Weapon::kFacingRight);
  EXPECT_FLOAT_EQ(Held().GetPosition().y, v->GetPosition().y + v->GetWeaponOffset());
  ASSERT_TRUE(v->SelectWeapon(kWeaponDynamite));  // dropped at the feet
  v->UpdateWeaponAim();
  EXPECT_FLOAT_EQ(Held().GetPosition().y, v->GetPosition().y);
  // No weapon held: nothing.
  weapons->ClearHeldWeapon();
  v->SetAim(120.0f);
  v->UpdateWeaponAim();
  EXPECT_EQ(v->GetAim(), 120.0f);
}

TEST_F(VunkWeaponsTest, TheSurrenderFlagIsTheCountrysUpTo20) {
  EXPECT_STREQ(v->GetSurrenderMeshName(), "SurrenderHeld");  // the player has no country
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
  helperGames.SetMatchRunning(true);
  TeamData* team = DataElement<TeamData>(game->m_Team, 0);
  const struct {
    uint8_t affiliation;
    const char* mesh;
  } cases[] = {{0, "SurrenderHeld"},     {1, "SurrenderBritish"}, {20, "SurrenderChinese"},
               {21, "SurrenderHeld"},    {255, "SurrenderHeld"}};
  for (const auto& c : cases) {
    team->SetAffiliation(c.affiliation);
    EXPECT_STREQ(v->GetSurrenderMeshName(), c.mesh) << int(c.affiliation);
  }
  v->SetTeam(3);  // no record in the set-up
  EXPECT_STREQ(v->GetSurrenderMeshName(), "SurrenderHeld");
}

}  // namespace
}  // namespace VunkTest
