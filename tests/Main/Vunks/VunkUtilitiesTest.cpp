// The creature's flying and placing utilities: the jet pack's fuel, thrust, speed limits,
// braking, start out of land and end; the parachute's drift, fall limit and closing; the rope's
// release and the parachute taken from it; the girder cursor; the lightning strike's hits.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "VunkFixture.h"
#include "VunksVUD/AI/AStarMan.h"
#include "Main/Cards/CardTestSupport.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/ImageSet.h"
#include "VunksVUD/Data/ShapeLand.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Weapons/NinjaRope.h"
#include "VunksVUD/Weapons/SheepRound.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/GravestoneMan.h"

namespace VunkTest {
namespace {

float g_Wind = 0.0f;

// A land in which every girder fits where it is asked for.
class OpenLand : public IShapeLand {
 public:
  bool CanPlaceShape(const ImageSetImage&, float x, float y, float* outX, float* outY) override {
    *outX = x;
    *outY = y;
    return true;
  }
  void DrawShape(const ImageSetImage&, int32_t, uint32_t, bool, bool, float, float) override {}
};

class VunkUtilitiesTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    AddWeapons();
    Floor(240);
    v = Make(kSoldier, 0, 60.0f, 40.0f);  // high above the floor
    vunks->SetCurrentVunk(0);
    CollidableEntity::SetWindHook([] { return g_Wind; });
    g_Wind = 0.0f;
  }
  void TearDown() override {
    CollidableEntity::SetWindHook(nullptr);
    IShapeLand::Install(nullptr);
    VunkWorld::TearDown();
  }
  float Param(uint32_t p) const { return v->GetClassParam(p); }
  void Pad(uint32_t down) { v->GetPad().down = down; }
  // A tick of the parachute in which the body has moved.
  void ParachuteTick() {
    v->m_PreviousPosition = v->m_Position;
    v->m_PreviousPosition.y += 0.1f;
    v->UpdateParachute();
  }

  ArmedTurnLogic turns;
  Vunk* v = nullptr;
};

// ---- The jet pack ----------------------------------------------------------------------------------

TEST_F(VunkUtilitiesTest, FuelIsUnlimitedForANegativeStartAndBurnsEverySecondTick) {
  classes->SetClassParam(VunkClassMan::kJetPackInitialFuel, kSoldier, -1.0f);
  v->ResetJetPackFuel();
  EXPECT_FLOAT_EQ(v->GetJetPackFuel(), 9999.99f);
  Pad(0x4000);
  for (int i = 0; i < 50; ++i) v->UpdateJetPackInput();
  EXPECT_FLOAT_EQ(v->GetJetPackFuel(), 9999.99f);

  classes->SetClassParam(VunkClassMan::kJetPackInitialFuel, kSoldier, 300.0f);
  v->ResetJetPackFuel();
  const float burn = Param(VunkClassMan::kJetPackBurnRate);
  ASSERT_GT(burn, 0.0f);
  v->UpdateJetPackInput();
  v->UpdateJetPackInput();
  EXPECT_FLOAT_EQ(v->GetJetPackFuel(), 300.0f - burn);
  v->UpdateJetPackInput();
  EXPECT_FLOAT_EQ(v->GetJetPackFuel(), 300.0f - 2.0f * burn);
  // The turn logic's override of the start fuel, then the cards of the creature's team.
  turns.SetJetPackFuelOverride(12.0f);
  v->ResetJetPackFuel();
  EXPECT_FLOAT_EQ(v->GetJetPackFuel(), 12.0f);
  struct DoubleFuel : BaseCard {
    explicit DoubleFuel(int32_t t) : team(t) {}
    bool ApplyInitialJetPackFuelMod(float& fuel) override { fuel *= 2.0f; return true; }
    bool IsTeamModReceiver(int32_t t) override { return t == team; }
    int32_t team;
  };
  // The fuel is asked about no particular team: a card refusing that question, and a finished
  // card, change nothing.
  DoubleFuel asked(BaseCard::kAnyTeam), refusing(1), finished(BaseCard::kAnyTeam);
  TestCardsMan cards;
  cards.PlayObject(asked, kCardBioFuel, 0);
  cards.PlayObject(refusing, kCardBioFuel, 1);
  cards.PlayObject(finished, kCardBioFuel, 2, true);
  v->ResetJetPackFuel();
  EXPECT_FLOAT_EQ(v->GetJetPackFuel(), 24.0f);
}

TEST_F(VunkUtilitiesTest, LeftAndUpOnAPadHalveTheClimbAndItsCap) {
  const float sy = Param(VunkClassMan::kJetPackManoeuverScaleY);
  const float sx = Param(VunkClassMan::kJetPackManoeuverScaleX);
  Pad(0x4000);
  v->UpdateJetPackInput();
  EXPECT_FLOAT_EQ(v->GetJetThrust(1), std::min(4.0f + 1.2f * sy, 12.0f * sy));
  Pad(0x4000 | Vunk::kPadLeft);
  v->UpdateJetPackInput();
  for (int i = 0; i < 40; ++i) v->UpdateJetPackInput();
  EXPECT_FLOAT_EQ(v->GetJetThrust(1), 6.0f * sy);  // half the cap
  EXPECT_FLOAT_EQ(v->GetJetThrust(0), -8.0f * sx);
  // Left alone (no touch input) thrusts up as well.
  Pad(Vunk::kPadLeft);
  v->UpdateJetPackInput();
  EXPECT_GT(v->GetJetThrust(1), 0.0f);
  Pad(0);
  v->UpdateJetPackInput();
  EXPECT_EQ(v->GetJetThrust(0), 0.0f);
  EXPECT_EQ(v->GetJetThrust(1), 0.0f);
}

TEST_F(VunkUtilitiesTest, ThrustStopsAtSeventyAndTheJetPackBrakesWithoutIt) {
  v->SetJetPackFuel(100.0f);
  v->SetState(Vunk::kStateJetPack);
  Pad(0x4000 | Vunk::kPadRight);
  v->UpdateJetPackInput();
  const float tx = v->GetJetThrust(0), ty = v->GetJetThrust(1);
  ASSERT_GT(tx, 0.0f);
  ASSERT_GT(ty, 0.0f);
  // Speeds below the limit grow by the thrust; at it (speed + thrust = 70) they stop.
  struct Case {
    float vx, vy;
    bool grows;
  };
  for (Case c : {Case{60.0f - tx, 60.0f - ty, true}, Case{70.0f - tx, 70.0f - ty, false},
                 Case{-70.0f - tx, 0.0f, false}}) {
    v->SetVelocity(c.vx, c.vy, 0.0f);
    v->UpdateJetPack();
    if (c.vx > 0.0f) {
      EXPECT_FLOAT_EQ(v->GetVelocity().x, c.grows ? c.vx + tx : c.vx * 0.98f) << c.vx;  // no thrust: it brakes
      EXPECT_FLOAT_EQ(v->GetVelocity().y, c.grows ? c.vy + ty : c.vy) << c.vy;
    } else {
      EXPECT_FLOAT_EQ(v->GetVelocity().x, c.vx * 0.98f);  // |vx + tx| = 70: no thrust, so it brakes
    }
  }
  // No horizontal thrust: 2 % of the speed a tick.
  Pad(0);
  v->UpdateJetPackInput();
  v->SetVelocity(10.0f, 0.0f, 0.0f);
  v->UpdateJetPack();
  EXPECT_FLOAT_EQ(v->GetVelocity().x, 9.8f);
}

TEST_F(VunkUtilitiesTest, AStartInsideLandClimbsOneUnitAtATimeUntilTheBoxIsClear) {
  Block(100, 160, 150);  // earth from row 150 down in these columns
  const float inside = Land().GetPixelToLandY(170);
  Vunk* buried = Make(kSoldier, 0, Land().GetPixelToLandX(130), inside);
  const CollisionRecord* record = buried->GetCollisionRecord();
  ASSERT_NE(record, nullptr);
  buried->StartJetPack();
  const XVector3 p = buried->GetPosition();
  EXPECT_EQ(buried->GetState(), Vunk::kStateJetPack);
  const float climbed = p.y - inside;
  EXPECT_GT(climbed, 0.0f);
  EXPECT_FLOAT_EQ(climbed, std::round(climbed));
  EXPECT_TRUE(Land().IsAreaClear(p.x, p.y + record->offset.y, record->halfWidth, record->halfHeight));
  EXPECT_FALSE(Land().IsAreaClear(p.x, p.y - 1.0f + record->offset.y, record->halfWidth, record->halfHeight));
  EXPECT_EQ(turns.GetAmmoUsed(0, kWeaponJetPack), 1);

  // A closed land full of earth: no clear box below the top, so the creature stays.
  Land().SetClosed(true);
  Block(0, 512, 0);
  Vunk* walled = Make(kSoldier, 0, 30.0f, 20.0f);
  walled->StartJetPack();
  EXPECT_EQ(walled->GetPosition().y, 20.0f);
}

TEST_F(VunkUtilitiesTest, TheEndLeavesTheCreatureAirborneInItsFallingPose) {
  v->SetJetPackFuel(50.0f);
  v->StartJetPack();
  ASSERT_EQ(v->GetState(), Vunk::kStateJetPack);
  EXPECT_TRUE(hud.IsElementShown(16));
  v->SetJetPackFuel(0.0f);
  v->UpdateJetPack();  // out of fuel
  EXPECT_EQ(v->GetState(), Vunk::kStateAirborne);
  EXPECT_NE(v->GetFlagsA() & Vunk::kFlagHeldPose, 0u);
  EXPECT_EQ(v->GetBodyMesh()->GetCurrentAnimation(), v->GetAnimIndex(Vunk::kAnimFall3));
  EXPECT_FALSE(hud.IsElementShown(16));
  EXPECT_FALSE(hud.IsElementShown(20));
  EXPECT_EQ(v->m_GravityFactor, 1.0f);
  EXPECT_EQ(v->GetFallStartHeight(), 0.0f);
}

TEST_F(VunkUtilitiesTest, TheComputerPlayerFliesToEachPointOfItsRoute) {
  TeamLogic teams;
  teams.SetNumTeams(1);
  teams.EditTeam(0).computer = 1;
  // The route's nodes: the chunk to the right of the Vunk's, then the one up and to the left of
  // its own; the Vunk stands at its chunk's centre.
  AStarMan* planner = AStarMan::GetInstance();
  // A search towards the far left corner sets the grid up; its goal is none of these nodes.
  planner->BeginSearch(v->GetPosition().x, v->GetPosition().y, 0.0f, 0.0f);
  const BaseLandscape* land = LandscapeMan::GetInstance()->GetLandscape();
  const int32_t c = static_cast<int32_t>(land->GetLandToChunkX(v->GetPosition().x));
  const int32_t r = static_cast<int32_t>(land->GetLandToChunkY(v->GetPosition().y));
  ASSERT_GE(c, 2);
  ASSERT_GE(r, 1);
  float x = 0.0f, y = 0.0f;
  planner->GetNodePosition(planner->NodeIndex(c, r), &x, &y);
  v->SetPosition(true, x, y);
  planner->GetPath().Clear();
  planner->GetPath().Push(static_cast<int32_t>(planner->NodeIndex(c - 1, r - 1)), "ChunkId");  // second
  planner->GetPath().Push(static_cast<int32_t>(planner->NodeIndex(c + 1, r)), "ChunkId");      // first
  v->SetJetPackFuel(50.0f);
  v->SetState(Vunk::kStateJetPack);
  v->UpdateJetPack();
  EXPECT_EQ(v->GetVelocity().x, 30.0f);
  EXPECT_EQ(v->GetVelocity().y, 0.0f);
  EXPECT_TRUE(v->IsFacingRight());
  float fx = 0.0f, fy = 0.0f;
  planner->GetNodePosition(planner->NodeIndex(c + 1, r), &fx, &fy);
  v->SetPosition(true, fx, fy);
  v->UpdateJetPack();  // the first point is reached and popped; on to the second
  EXPECT_EQ(planner->GetCommandCount(), 1u);
  EXPECT_EQ(v->GetVelocity().x, -30.0f);  // back two chunks to the left and one up
  EXPECT_EQ(v->GetVelocity().y, 30.0f);
  EXPECT_FALSE(v->IsFacingRight());
  planner->Reset();
  v->UpdateJetPack();
  EXPECT_EQ(v->m_GravityFactor, 1.0f);
}

// ---- The parachute ---------------------------------------------------------------------------------

TEST_F(VunkUtilitiesTest, AParachuteDriftsWithTheWindWithinTwelveOfIt) {
  g_Wind = 0.5f;
  v->OpenParachute();
  ASSERT_EQ(v->GetState(), Vunk::kStateParachute);
  EXPECT_EQ(turns.GetAmmoUsed(0, kWeaponParachute), 1);
  v->SetVelocity(0.0f, -1.0f, 0.0f);
  for (int i = 0; i < 400; ++i) ParachuteTick();
  EXPECT_NEAR(v->GetVelocity().x, 7.5f, 1e-3f);
  for (float vx : {40.0f, -30.0f}) {
    v->SetVelocity(vx, -1.0f, 0.0f);
    ParachuteTick();
    EXPECT_GE(v->GetVelocity().x, -4.5f);
    EXPECT_LE(v->GetVelocity().x, 19.5f);
  }
}

TEST_F(VunkUtilitiesTest, SteeringDownDoublesTheFallLimit) {
  const float scale = Param(VunkClassMan::kParachuteFallScale);
  struct Case {
    uint32_t pad;
    float factor;
  };
  for (Case c : {Case{0, 3.0f}, Case{0x20000000, 6.0f}}) {
    v->OpenParachute();
    Pad(c.pad);
    v->UpdateParachuteInput();
    v->SetVelocity(0.0f, -100.0f, 0.0f);
    ParachuteTick();
    const float limit = scale * c.factor;
    const float steered = -100.0f + (c.pad ? -0.3f : 0.0f);  // the steering's impulse comes first
    EXPECT_NEAR(v->GetVelocity().y, steered + (-steered - limit) * 0.04f, 1e-4f) << c.factor;
  }
}

TEST_F(VunkUtilitiesTest, AStuckParachuteClosesAndAHandClosedOneDoesNotReopen) {
  v->OpenParachute();
  v->m_PreviousPosition = v->m_Position;
  v->UpdateParachute();  // not moved: closes as on landing
  EXPECT_NE(v->GetFlagsA() & Vunk::kFlagParachuteClosing, 0u);

  v->OpenParachute();
  Pad(Vunk::kPadFire);
  EXPECT_TRUE(v->ActivateParachute());
  EXPECT_NE(v->GetFlagsA() & Vunk::kFlagParachuteClosed, 0u);
  // Closed, falling far: the parachute held stays closed until the creature lands.
  v->SetUtility(kWeaponParachute);
  v->SetState(Vunk::kStateAirborne);
  v->SetFallStartHeight(v->GetPosition().y + 100.0f);
  v->UpdateAirborne();
  EXPECT_EQ(v->GetState(), Vunk::kStateAirborne);
}

// ---- The rope ---------------------------------------------------------------------------------------

TEST_F(VunkUtilitiesTest, ReleasingTheRopeFallsFromTheReleasePoint) {
  ZelPtr<NinjaRope> ropes[2] = {ZelPtr<NinjaRope>(new NinjaRope()), ZelPtr<NinjaRope>(new NinjaRope())};
  ropes[1]->SetPaused(true);  // the trial copy's rope is not in use
  vunks->SetRopes(ropes[0].Get(), ropes[1].Get());
  NinjaRope& rope = *ropes[0];
  rope.SetState(NinjaRope::kStateHooked);
  v->SetState(Vunk::kStateNinjaRope);
  v->SetVelocity(-5.0f, 2.0f, 0.0f);
  v->ReleaseRope();
  EXPECT_EQ(v->GetState(), Vunk::kStateUtilityFall);
  EXPECT_EQ(v->GetFallStartHeight(), v->GetPosition().y);
  EXPECT_FALSE(v->IsFacingRight());
  EXPECT_EQ(rope.GetState(), NinjaRope::kStateNone);

  // The parachute chosen on the rope opens with the utility fire, in the same tick.
  v->SetState(Vunk::kStateNinjaRope);
  rope.SetState(NinjaRope::kStateHooked);
  v->SetLastWeapon(kWeaponParachute);
  Pad(Vunk::kPadUtilityFire);
  v->UpdateRopeInput();
  EXPECT_EQ(v->GetState(), Vunk::kStateParachute);
  EXPECT_EQ(rope.GetState(), NinjaRope::kStateNone);
  vunks->SetRopes(nullptr, nullptr);
}

// ---- Weapons used from a utility ---------------------------------------------------------------------

TEST_F(VunkUtilitiesTest, UtilityFireShootsTheCarriedWeaponWhereItsContextAllowsIt) {
  Weapon& held = *weapons->GetCurrentWeapon();
  struct Case {
    uint32_t state;
    int32_t weapon;
    bool shot;
  };
  for (Case c : {Case{Vunk::kStateJetPack, kWeaponDynamite, true}, Case{Vunk::kStateNinjaRope, kWeaponMine, true},
                 Case{Vunk::kStateParachute, kWeaponBazooka, true},
                 Case{Vunk::kStateJetPack, kWeaponHomingMissile, false},
                 Case{Vunk::kStateNinjaRope, kWeaponParachute, true},  // allowed on the rope,
                 Case{Vunk::kStateParachute, kWeaponParachute, false}}) {  // not from a parachute
    v->SetState(c.state);
    v->SetLastWeapon(c.weapon == kWeaponParachute ? kWeaponNone : c.weapon);
    held.SetWeapon(c.weapon, 0);
    Pad(0);
    v->UseWeaponFromUtility(c.state == Vunk::kStateParachute);  // releases the latch
    uint8_t before[Weapon::kDataSize] = {}, after[Weapon::kDataSize] = {};
    held.SnapshotTo(before);
    Pad(Vunk::kPadUtilityFire);
    v->UseWeaponFromUtility(c.state == Vunk::kStateParachute);
    held.SnapshotTo(after);
    EXPECT_EQ(held.HasUtilityShot(), c.shot) << c.weapon;
    EXPECT_EQ(weapons->HasCurrentWeaponFiredFromUtility(), c.shot) << c.weapon;
    if (c.shot) {
      EXPECT_TRUE(held.IsFireButtonDown()) << c.weapon;
      EXPECT_EQ(after[36], 1) << c.weapon;  // the drop byte: the round is let fall
      EXPECT_EQ(held.GetAimAngle(), 0.0f) << c.weapon;
    } else {
      EXPECT_EQ(std::memcmp(before, after, sizeof before), 0) << c.weapon;  // the press is ignored
    }
  }
}

TEST_F(VunkUtilitiesTest, ARunningSheepTakesTheUtilityPressAndTheCarriedSheepKeepsTheButton) {
  SheepRound* sheep = weapons->GetSheepRound();
  ASSERT_NE(sheep, nullptr);
  // A super sheep takes off on the first press and ends its flight on the second.
  sheep->SetSuper(true);
  sheep->SetActive(true);
  v->SetJetPackFuel(50.0f);
  Pad(Vunk::kPadFire);
  EXPECT_TRUE(v->ActivateJetPack());
  EXPECT_EQ(sheep->GetState(), SheepRound::kStateFlying);
  EXPECT_TRUE(v->ActivateParachute());
  EXPECT_EQ(sheep->GetState(), SheepRound::kStateFalling);
  sheep->SetSuper(false);
  EXPECT_NE(v->GetState(), Vunk::kStateJetPack);
  EXPECT_NE(v->GetState(), Vunk::kStateParachute);
  EXPECT_EQ(turns.GetAmmoUsed(0, kWeaponJetPack), 0);
  sheep->SetActive(false);

  // Fired from the jet pack, the carried sheep leaves the utility button shown until it stands.
  Weapon& held = *weapons->GetCurrentWeapon();
  v->SetState(Vunk::kStateJetPack);
  v->SetLastWeapon(kWeaponSheep);
  for (bool onGround : {false, true}) {
    held.SetWeapon(kWeaponSheep, 0);
    sheep->SetOnGround(onGround);
    hud.ShowElement(16);
    Pad(0);
    v->UseWeaponFromUtility(false);
    Pad(Vunk::kPadUtilityFire);
    v->UseWeaponFromUtility(false);
    EXPECT_EQ(hud.IsElementShown(16), !onGround);
    EXPECT_TRUE(held.HasUtilityShot());
  }
}

// ---- The girder ---------------------------------------------------------------------------------------

TEST_F(VunkUtilitiesTest, GirderCursorStepsReachAndPointer) {
  ImageSet& girders = common.EditGirderShapes();
  girders.images.resize(8);
  for (ImageSetImage& image : girders.images) {
    image.width = image.height = 2;
    image.alpha.reset(new uint8_t[4]{255, 255, 255, 255});
  }
  girders.complete = true;
  OpenLand land;
  IShapeLand::Install(&land);
  v->SetState(Vunk::kStateIdle);  // girders are not placed from the air

  ASSERT_TRUE(v->SelectWeapon(kWeaponGirder));
  EXPECT_EQ(v->GetState(), Vunk::kStatePlacingGirder);
  EXPECT_EQ(v->GetGirderKind(), 1u);
  EXPECT_TRUE(hud.IsElementShown(17));
  const XVector3 start = v->GetGirderCursor();
  EXPECT_FLOAT_EQ(start.y, v->GetPosition().y + 10.0f);
  Pad(0);
  v->UpdateGirderCursor();
  EXPECT_TRUE(v->IsPlacementValid());

  // A tap of utility fire turns the girder one step; 7 wraps to 0.
  for (uint32_t expect : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 0u}) {
    Pad(Vunk::kPadUtilityFire);
    v->UpdateGirderCursor();
    Pad(0);
    v->UpdateGirderCursor();
    EXPECT_EQ(v->GetGirderAngleStep(), expect);
  }

  // The pointer's release puts the cursor where the pad's bytes say; bytes that make no
  // number leave it.
  const auto pointAt = [&](uint8_t x30, uint8_t x26, uint8_t y31, uint8_t y27) {
    PadState& pad = v->GetPad();
    pad.down = 0;
    pad.released = 0x80000;
    pad.analogue[30 - 24] = x30;
    pad.analogue[26 - 24] = x26;
    pad.analogue[31 - 24] = y31;
    pad.analogue[27 - 24] = y27;
    v->UpdateGirderCursor();
    pad.released = 0;
  };
  pointAt(0x42, 0x60, 0x42, 0x20);  // 56, 40
  EXPECT_FLOAT_EQ(v->GetGirderCursor().x, 56.0f);
  EXPECT_FLOAT_EQ(v->GetGirderCursor().y, 40.0f);
  EXPECT_TRUE(v->IsPlacementValid());
  for (auto bytes : {std::array<uint8_t, 4>{0x7F, 0xC0, 0x42, 0x20}, std::array<uint8_t, 4>{0x42, 0x60, 0x7F, 0x80},
                     std::array<uint8_t, 4>{0xFF, 0x80, 0x42, 0x20}}) {
    pointAt(bytes[0], bytes[1], bytes[2], bytes[3]);
    EXPECT_FLOAT_EQ(v->GetGirderCursor().x, 56.0f);
    EXPECT_FLOAT_EQ(v->GetGirderCursor().y, 40.0f);
  }
  // Exactly 80 units from the creature is valid; farther is never.
  const XVector3 p = v->GetPosition();
  ASSERT_EQ(p.y, 40.0f);
  for (auto [dx, valid] : {std::pair<float, bool>{80.0f, true}, std::pair<float, bool>{90.0f, false}}) {
    const uint32_t bits = std::bit_cast<uint32_t>(p.x + dx);
    ASSERT_EQ(bits & 0xFFFFu, 0u);  // a value the pad's two bytes carry exactly
    pointAt(static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 16), 0x42, 0x20);
    EXPECT_FLOAT_EQ(v->GetGirderCursor().x, p.x + dx);
    EXPECT_EQ(v->IsPlacementValid(), valid) << dx;
  }

  ASSERT_TRUE(v->SelectWeapon(kWeaponBridgeKit));
  EXPECT_EQ(v->GetGirderKind(), 5u);
}

// ---- The lightning strike --------------------------------------------------------------------------------

TEST_F(VunkUtilitiesTest, TheLightningHealsCreaturesAndHitsCratesAndBarrels) {
  Vunk* other = Make(kHeavy, 1, 120.0f, 40.0f);
  const int32_t pending = other->GetPendingDamage();
  v->StrikeEntity(other);
  EXPECT_EQ(other->GetPendingDamage(), pending - 30);
  v->StrikeEntity(nullptr);  // nothing hit
  for (uint32_t type : {CollisionRecord::kTypeCrate, CollisionRecord::kTypeBarrel, CollisionRecord::kTypeMine}) {
    ZelPtr<CollidableEntity> body(static_cast<CollidableEntity*>(
        static_cast<IXSerializable*>(ZelFactory<CollidableEntity>(CollidableEntity::StaticClass()))));
    body->Initialize();
    CollisionRecord record;
    record.type = type;
    record.halfWidth = record.halfHeight = 1.0f;
    body->RegisterCollision(record);
    v->StrikeEntity(body.Get());
    EXPECT_EQ(body->GetPendingDamage(), type == CollisionRecord::kTypeMine ? 0 : 100) << type;
    body->CleanUp();
  }
}

TEST_F(VunkUtilitiesTest, TheLightningOnAGraveBringsItsCreatureBackWhileItsTeamLives) {
  ZelPtr<GravestoneMan> graves = New<GravestoneMan>(CLSID_GravestoneMan);
  graves->Initialize();
  Vunk* ally = Make(kHeavy, 1, 150.0f, 40.0f);
  Vunk* dead = Make(kScout, 1, 100.0f, 40.0f);
  dead->SetInPlay(false);
  Gravestone* grave = dead->GetGravestone();
  ASSERT_NE(grave, nullptr);
  grave->SetPosition(false, 100.0f, 30.0f);
  ZelPtr<CollidableEntity> stone(static_cast<CollidableEntity*>(
      static_cast<IXSerializable*>(ZelFactory<CollidableEntity>(CollidableEntity::StaticClass()))));
  stone->Initialize();
  CollisionRecord record;
  record.type = CollisionRecord::kTypeGravestone;
  record.halfWidth = record.halfHeight = 1.0f;
  stone->RegisterCollision(record);
  stone->SetPosition(true, 100.0f, 30.0f);

  // A team with no health left gets no one back.
  const int32_t allyHealth = ally->m_Health;
  ally->m_Health = 0;
  v->StrikeEntity(stone.Get());
  EXPECT_FALSE(dead->IsInPlay());
  ally->m_Health = allyHealth;
  ASSERT_GT(allyHealth, 0);
  v->StrikeEntity(stone.Get());
  EXPECT_TRUE(dead->IsInPlay());
  EXPECT_EQ(dead->GetHealth(), 0);
  EXPECT_EQ(dead->GetPendingDamage(), -30);  // 30 health once applied
  EXPECT_EQ(dead->GetState(), Vunk::kStateIdle);
  EXPECT_FLOAT_EQ(dead->GetPosition().x, 100.0f);
  EXPECT_FALSE(grave->IsMeshLoaded());
  stone->CleanUp();
  tasks->KillChildren(graves.Get());
}

}  // namespace
}  // namespace VunkTest
