// The target markers: the stick's dead zones and smoothing, the level's limits, the same result
// on every display, the teleport's
// and the opening placement's valid points, confirming, the strike-direction toggle, the camera
// follow, pointer placements (the opponent's repeated, a non-finite one refused), the missing
// prerequisites and the 93-byte block.
#include <bit>
#include <cmath>

#include "MatchFixture.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/World/Camera.h"
#include "XS/XCamera.h"
#include "Support/ScriptedAsyncGames.h"

namespace MatchTest {
namespace {

constexpr uint32_t kAnalogue = 1u << 13;
constexpr uint32_t kStepping = 1u << 25;
constexpr uint32_t kPointerPlaced = 1u << 26;

class TargetManTest : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    cameras.Initialize();
    marks = TargetMan::GetInstance();
    ASSERT_NE(marks, nullptr);
    vunks->SetCurrentVunk(0);
    first->SetWeapon(kWeaponBazooka);
    ASSERT_TRUE(marks->BeginTargeting());
    marks->SetTargetPos(XVector3{200.0f, floor + 40.0f, 0.0f});
    MiscSounds();
  }
  // A pad with the current and clicked words and analogue values {index, value}.
  static PadState Pad(uint32_t down, uint32_t released = 0,
                      std::initializer_list<std::pair<uint32_t, int8_t>> values = {}) {
    PadState p;
    p.down = down;
    p.released = released;
    for (const auto& [i, v] : values) p.analogue[i] = static_cast<uint8_t>(v);
    return p;
  }
  // A pad carrying the pointer position (x, y) packed as the input translator packs it: the
  // upper 16 bits of each float in analogue values 6/2 and 7/3.
  static PadState PointerPad(uint32_t down, uint32_t released, float x, float y) {
    PadState p = Pad(down, released);
    const uint32_t bx = std::bit_cast<uint32_t>(x), by = std::bit_cast<uint32_t>(y);
    p.analogue[6] = static_cast<uint8_t>(bx >> 24);
    p.analogue[2] = static_cast<uint8_t>(bx >> 16);
    p.analogue[7] = static_cast<uint8_t>(by >> 24);
    p.analogue[3] = static_cast<uint8_t>(by >> 16);
    return p;
  }
  // The view camera of a game screen on the camera: a view of width x height at unit distance,
  // 100 away from the marker's start.
  void GiveCameraAView(float width, float height) {
    engine = ZelPtr<XCamera>(static_cast<XCamera*>(static_cast<IXTypedObject*>(ZelCreateInstance(CLSID_XCamera))));
    ASSERT_TRUE(engine);
    const XCameraFrustum frustum = {-width / 2.0f, width / 2.0f, -height / 2.0f, height / 2.0f, 20.0f, 21000.0f, false};
    engine->SetFrustum(&frustum);
    const XVector3 at{200.0f, floor + 40.0f, 100.0f};
    engine->SetPosition(&at);
    cameras.GetCamera()->SetEngineCamera(engine.Get());
    engine->SetPosition(&at);
  }

  TargetMan* marks = nullptr;
  ZelPtr<XCamera> engine;
};

TEST_F(TargetManTest, TheStickMovesOnlyPastItsDeadZonesAndSmoothsTheVelocity) {
  // hx = (value 4 + 127) / 256 - value 11 / 127; hy likewise from values 5 and 12.
  struct Case {
    int8_t x, y;
    bool fast;
    float dx, dy;  // the first call's move
  };
  const Case cases[] = {
      {-127, -127, false, 0.0f, 0.0f},                  // at rest
      {-115, -102, false, 0.0f, 0.0f},                  // 0.0469 and 0.0977: inside both zones
      {-114, -127, false, 0.00439453125f, 0.0f},        // 0.0508: just past the x zone
      {-127, -101, false, 0.0f, 0.0087890625f},         // 0.1016: just past the y zone
      {-114, -101, true, 0.010986328125f, 0.02197265625f},  // bit 30: 28.125 a unit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.x) << " " << int(c.y) << " " << c.fast);
    ASSERT_TRUE(marks->BeginTargeting());
    const XVector3 start{200.0f, floor + 40.0f, 0.0f};
    marks->HandlePad(Pad(kAnalogue, 0, {{4, -127}, {5, -127}}));  // at rest: no velocity
    marks->SetTargetPos(start);
    const PadState pad = Pad(kAnalogue | (c.fast ? 1u << 30 : 0u), 0, {{4, c.x}, {5, c.y}});
    EXPECT_EQ(marks->HandlePad(pad), TargetMan::kPadGoOn);
    EXPECT_NEAR(marks->GetTargetPos().x - start.x, c.dx, 1e-5);
    EXPECT_NEAR(marks->GetTargetPos().y - start.y, c.dy, 1e-5);
    EXPECT_NEAR(marks->GetMoveVelocity().x, c.dx, 1e-6);
    EXPECT_NEAR(marks->GetMoveVelocity().y, c.dy, 1e-6);
    // The smoothing: half the old velocity plus the new push, towards twice the push.
    marks->HandlePad(pad);
    EXPECT_NEAR(marks->GetMoveVelocity().x, 1.5f * c.dx, 1e-6);
    EXPECT_NEAR(marks->GetMoveVelocity().y, 1.5f * c.dy, 1e-6);
    EXPECT_FLOAT_EQ(marks->GetMoveBoost(), c.dx != 0.0f || c.dy != 0.0f ? 1.05f : 1.0f);
  }
}

TEST_F(TargetManTest, StickAndStepsStayInsideTheLevelButAPointerPlacementDoesNot) {
  GiveCameraAView(1.5f, 1.0f);
  const Camera* camera = cameras.GetCamera();
  const XVector3 centre = camera->GetLevelCentre(), half = camera->GetLevelHalf();
  for (int i = 0; i < 200; ++i) marks->HandlePad(Pad(kAnalogue, 0, {{4, 127}, {5, 127}}));
  EXPECT_FLOAT_EQ(marks->GetTargetPos().x, centre.x + half.x);
  EXPECT_FLOAT_EQ(marks->GetTargetPos().y, centre.y + half.y);
  // Steps (bit 25 with a direction bit) to the left and down.
  for (int i = 0; i < 400; ++i)
    marks->HandlePad(Pad(kStepping | (1u << 5) | (1u << 20), 0, {{13, -127}, {14, -127}}));
  EXPECT_FLOAT_EQ(marks->GetTargetPos().x, centre.x - half.x);
  EXPECT_FLOAT_EQ(marks->GetTargetPos().y, centre.y - half.y);
  // A pointer placement (the pointer let go: clicked bit 19) is taken as it is.
  marks->HandlePad(PointerPad(0, 1u << 19, 1000.0f, -500.0f));
  EXPECT_FLOAT_EQ(marks->GetTargetPos().x, 1000.0f);
  EXPECT_FLOAT_EQ(marks->GetTargetPos().y, -500.0f);
  EXPECT_EQ(marks->GetMoveVelocity().x, 0.0f);
  EXPECT_EQ(marks->GetCameraFollowDelay(), 0u);
}

// Machines with other displays play the same pads: what the marker decides (the point handed
// to the weapon, the opening placement's first point) is the same whatever each view shows,
// while each view moves to keep the marker in sight.
TEST_F(TargetManTest, TheMarkerDecidesTheSameWhateverTheDisplayShows) {
  struct View {
    float width, height;  // at unit distance
  };
  const View views[] = {{1.5f, 1.0f}, {1.6f, 1.0f}, {0.8f, 0.6f}};
  // Right and up with the stick, then left with steps, then confirm.
  std::vector<PadState> pads = {Pad(kAnalogue, 0, {{4, -127}, {5, -127}})};  // at rest: no velocity
  for (int i = 0; i < 12; ++i) pads.push_back(Pad(kAnalogue, 0, {{4, 127}, {5, 60}}));
  for (int i = 0; i < 30; ++i) pads.push_back(Pad(kStepping | (1u << 5), 0, {{13, -127}}));
  pads.push_back(Pad(0, 1u << 4));
  std::vector<XVector3> targets, placements;
  XVector3 start{};
  for (const View& v : views) {
    SCOPED_TRACE(testing::Message() << v.width << " x " << v.height);
    GiveCameraAView(v.width, v.height);
    ASSERT_TRUE(marks->BeginTargeting());
    start = marks->GetTargetPos();
    weapons->ClearTarget();
    for (size_t i = 0; i < pads.size(); ++i) {
      marks->HandlePad(pads[i]);
      if (i == 0) continue;  // the view follows the marker once it moves
      float cx = 0, cy = 0, hw = 0, hh = 0;
      ASSERT_TRUE(cameras.GetCamera()->GetVisibleRect(cx, cy, hw, hh));
      const XVector3 at = marks->GetTargetPos();
      EXPECT_LE(std::fabs(at.x - cx), hw + 1e-3f);
      EXPECT_LE(std::fabs(at.y - cy), hh + 1e-3f);
    }
    ASSERT_TRUE(weapons->IsTargetSet());
    targets.push_back(weapons->GetTarget());
    ASSERT_TRUE(marks->BeginAtViewCentre());
    placements.push_back(marks->GetTargetPos());
  }
  for (size_t i = 1; i < targets.size(); ++i) {
    EXPECT_EQ(targets[i].x, targets[0].x) << i;
    EXPECT_EQ(targets[i].y, targets[0].y) << i;
    EXPECT_EQ(placements[i].x, placements[0].x) << i;
    EXPECT_EQ(placements[i].y, placements[0].y) << i;
  }
  // The marker went further from its start than the smallest view reaches from its centre.
  EXPECT_GT(targets[0].x - start.x, 0.4f * 100.0f);
  EXPECT_GT(targets[0].y - start.y, 0.3f * 100.0f);
}

TEST_F(TargetManTest, ATeleportPointNeedsClearGroundAndTheSoundsMarkEachChange) {
  first->SetUtility(kWeaponTeleport);
  const float clearY = floor + 30.0f;
  // In the land: invalid (no change from the start's invalid state, so no sound).
  marks->SetTargetPos(XVector3{50.0f, floor - 5.0f, 0.0f});
  marks->HandlePad(Pad(0));
  EXPECT_EQ(marks->GetMarkerFlags() & TargetMan::kFlagValid, 0u);
  EXPECT_TRUE(MiscSounds().empty());
  // Confirming an invalid point refuses it.
  EXPECT_EQ(marks->HandlePad(Pad(0, 1u << 4)), TargetMan::kPadGoOn);
  EXPECT_EQ(MiscSounds(), (std::vector<std::string>{"fenegative"}));
  EXPECT_TRUE(marks->IsActive());
  // Clear ground: the change is heard once.
  marks->SetTargetPos(XVector3{50.0f, clearY, 0.0f});
  marks->HandlePad(Pad(0));
  EXPECT_EQ(MiscSounds(), (std::vector<std::string>{"fetoggle"}));
  marks->SetTargetPos(XVector3{60.0f, clearY, 0.0f});
  marks->HandlePad(Pad(0));
  EXPECT_TRUE(MiscSounds().empty());
  EXPECT_NE(marks->GetMarkerFlags() & TargetMan::kFlagValid, 0u);
  // A Vunk within 3.0 (and clear of the land) makes the point invalid again.
  marks->SetTargetPos(XVector3{first->GetPosition().x + 1.0f, first->GetPosition().y + 3.5f, 0.0f});
  marks->HandlePad(Pad(0));
  EXPECT_EQ(MiscSounds(), (std::vector<std::string>{"fenegative"}));
}

TEST_F(TargetManTest, ConfirmingAStrikeHandsThePointOverInTheTeamsColour) {
  first->SetWeapon(kWeaponAirStrike);
  ASSERT_TRUE(marks->BeginTargeting());
  const XVector3 point{220.0f, floor + 30.0f, 0.0f};
  marks->SetTargetPos(point);
  MiscSounds();
  EXPECT_EQ(marks->HandlePad(Pad(0, 1u << 4)), TargetMan::kPadConfirmed);
  EXPECT_FALSE(marks->IsActive());
  EXPECT_TRUE(weapons->IsTargetSet());
  EXPECT_EQ(weapons->GetTarget().x, point.x);
  EXPECT_EQ(weapons->GetTarget().y, point.y);
  EXPECT_EQ(MiscSounds(), (std::vector<std::string>{"fetoggle", "Target"}));
  const CommonGameData::Colour team = common.GetTeamColour(0);
  EXPECT_FLOAT_EQ(marks->GetReticleColour()[0], team.r * 0.003921569f);
  EXPECT_FLOAT_EQ(marks->GetReticleColour()[2], team.b * 0.003921569f);
  EXPECT_EQ(marks->GetLastResult(), TargetMan::kPadConfirmed);
}

TEST_F(TargetManTest, WithoutACurrentVunkTheConfirmedReticleIsWhite) {
  marks->SetReticleColour(0.0f, 0.0f, 0.0f, 0.0f);
  vunks->ClearCurrentVunk();
  EXPECT_EQ(marks->HandlePad(Pad(0, 1u << 4)), TargetMan::kPadConfirmed);
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(marks->GetReticleColour()[i], 1.0f) << i;
}

TEST_F(TargetManTest, TheDirectionToggleFlipsOnlyWhenArmed) {
  const bool before = weapons->IsStrikeFromRight();
  marks->HandlePad(Pad(0, 1u << 3));  // not yet armed: arms
  EXPECT_EQ(weapons->IsStrikeFromRight(), before);
  MiscSounds();
  marks->HandlePad(Pad(0, 1u << 3));  // armed, another weapon selected: still flips
  EXPECT_NE(weapons->IsStrikeFromRight(), before);
  EXPECT_EQ(MiscSounds(), (std::vector<std::string>{"fehighlight"}));
  // A stick move while button 3 is held disarms it; its release then flips nothing.
  marks->HandlePad(Pad(kAnalogue | (1u << 3), 0, {{4, 127}, {5, -127}}));
  EXPECT_EQ(marks->GetMarkerFlags() & TargetMan::kFlagToggleArmed, 0u);
  marks->HandlePad(Pad(0, 1u << 3));
  EXPECT_NE(weapons->IsStrikeFromRight(), before);
  EXPECT_TRUE(MiscSounds().empty());
  EXPECT_NE(marks->GetMarkerFlags() & TargetMan::kFlagToggleArmed, 0u);  // armed again
}

TEST_F(TargetManTest, CancelChangesNothingButTheResult) {
  const XVector3 at = marks->GetTargetPos();
  EXPECT_EQ(marks->HandlePad(Pad(kAnalogue | (1u << 4), (1u << 2) | (1u << 4), {{4, 127}})), TargetMan::kPadCancel);
  EXPECT_EQ(marks->GetTargetPos().x, at.x);
  EXPECT_TRUE(marks->IsActive());
  EXPECT_FALSE(weapons->IsTargetSet());
  EXPECT_EQ(marks->GetLastResult(), TargetMan::kPadCancel);
}

TEST_F(TargetManTest, TheCameraFollowsTheMarkerAndNeverGetsAZeroCoordinate) {
  struct Case {
    float x, y, cameraX, cameraY;
  };
  for (const Case& c : {Case{0, 0, 0, 0.01f}, Case{0, 5, 0.01f, 5}, Case{7, 0, 7, 0.01f}, Case{7, 5, 7, 5}}) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
    marks->SetCameraDelay(0);
    marks->SetTargetPos(XVector3{c.x, c.y, 0.0f});
    now += 20;
    marks->LogicUpdate(now);
    EXPECT_EQ(cameras.GetCamera()->GetMainTarget().x, c.cameraX);
    EXPECT_EQ(cameras.GetCamera()->GetMainTarget().y, c.cameraY);
    EXPECT_EQ(marks->GetCameraFollowDelay(), TargetMan::kCameraFollowDelay);
  }
  // Standing still, the camera waits 5000 ms before it follows again.
  marks->SetTargetPos(XVector3{40.0f, 50.0f, 0.0f});
  marks->LogicUpdate(now + 5000);
  EXPECT_EQ(cameras.GetCamera()->GetMainTarget().x, 7.0f);
  marks->LogicUpdate(now + 5001);
  EXPECT_EQ(cameras.GetCamera()->GetMainTarget().x, 40.0f);
}

TEST_F(TargetManTest, TheOpponentsRecordedPlacementsAreRepeatedUnlessNotFinite) {
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
  helperGames.SetMatchRunning(true);
  helperGames.SetLocalTeamTurn(false);
  marks->HandlePad(PointerPad(kPointerPlaced, 0, 150.0f, 60.25f));  // exact in 16 bits
  EXPECT_EQ(marks->GetTargetPos().x, 150.0f);
  EXPECT_EQ(marks->GetTargetPos().y, 60.25f);
  // The opponent's own pointer click is not taken on this side: only the recorded bit 26.
  marks->HandlePad(PointerPad(0, 1u << 19, 10.0f, 10.0f));
  EXPECT_EQ(marks->GetTargetPos().x, 150.0f);
  // Bytes that make no finite float leave the marker where it is.
  VunksTest::LogCapture log;
  for (const float bad : {std::nanf(""), INFINITY, -INFINITY}) {
    marks->HandlePad(PointerPad(kPointerPlaced, 0, bad, 20.0f));
    marks->HandlePad(PointerPad(kPointerPlaced, 0, 20.0f, bad));
  }
  EXPECT_EQ(marks->GetTargetPos().x, 150.0f);
  EXPECT_EQ(marks->GetTargetPos().y, 60.25f);
  EXPECT_EQ(log.Count("not finite"), 6u) << log.Text();
}

TEST_F(TargetManTest, TheOpeningPlacementKeepsEachSideToItsHalf) {
  logic->SetState(BaseTurnLogic::kStateTeleportIn, 0);
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
  const float left = 30.0f, right = 90.0f, y = floor + 20.0f;  // either side of 61.44
  struct Case {
    int32_t gameType;
    bool async;
    int32_t side;
    bool leftValid, rightValid;
  };
  const Case cases[] = {
      {1, true, 0, true, false}, {1, true, 1, false, true}, {1, true, -1, false, false},
      {0, true, 0, true, true},  {1, false, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gameType << " " << c.async << " " << c.side);
    scheme->SetGameType(static_cast<uint32_t>(c.gameType));
    helperGames.SetMatchRunning(c.async);
    // The user's team of the match's entry; no entry (-1): the match is not found.
    helperGames.SetTurnOwner(c.side < 0 ? 0 : 1);
    helperGames.SetLocalTeams(c.side == 1 ? 2u : 1u);
    for (const auto& [x, valid] : {std::pair{left, c.leftValid}, std::pair{right, c.rightValid}}) {
      marks->SetTargetPos(XVector3{x, y, 0.0f});
      marks->HandlePad(Pad(0));
      EXPECT_EQ((marks->GetMarkerFlags() & TargetMan::kFlagValid) != 0, valid) << x;
    }
  }
  // Over the water with no land below: invalid on every side.
  scheme->SetGameType(0);
  Land().ClearMask();
  marks->SetTargetPos(XVector3{left, y, 0.0f});
  marks->HandlePad(Pad(0));
  EXPECT_EQ(marks->GetMarkerFlags() & TargetMan::kFlagValid, 0u);
}

TEST_F(TargetManTest, WithoutAPrerequisiteEveryOperationReturnsAtOnce) {
  const XVector3 at = marks->GetTargetPos();
  TargetMan::SetProjectionHook(nullptr);  // no application
  EXPECT_EQ(marks->LogicUpdate(now), 1u);
  EXPECT_EQ(marks->HandlePad(Pad(0, 1u << 4)), TargetMan::kPadMissing);
  EXPECT_FALSE(marks->BeginTargeting());
  EXPECT_FALSE(marks->BeginAtViewCentre());
  EXPECT_EQ(marks->GetTargetPos().x, at.x);
  EXPECT_TRUE(marks->IsActive());
  EXPECT_FALSE(weapons->IsTargetSet());
}

TEST_F(TargetManTest, TheBlockIs93BytesInItsLayoutAndRestores) {
  marks->SetTargetPos(XVector3{1.5f, 2.5f, 3.5f});
  const float speedsA[2] = {0.1f, 0.2f}, speedsB[2] = {0.3f, 0.4f};
  marks->StartOrbit(speedsA, speedsB, 5.0f, 6.0f);
  marks->HandlePad(Pad(kAnalogue, 0, {{4, 127}}));  // a velocity, a boost, a result
  ASSERT_EQ(marks->GetDataSize(), 93u);
  const std::vector<uint8_t> b = BlockOf(*marks);
  ASSERT_EQ(b.size(), 93u);
  EXPECT_EQ(F32At(b, 0), marks->GetTargetPos().x);
  EXPECT_EQ(F32At(b, 4), marks->GetTargetPos().y);
  EXPECT_EQ(F32At(b, 8), 3.5f);
  EXPECT_EQ(F32At(b, 12), marks->GetMoveVelocity().x);
  EXPECT_EQ(U32At(b, 20), 0u);
  EXPECT_FLOAT_EQ(F32At(b, 24), 1.025f);
  EXPECT_EQ(U32At(b, 28), TargetMan::kPadGoOn);
  EXPECT_EQ(static_cast<int32_t>(U32At(b, 32)), -1);  // no "RetTarget" without the mesh
  EXPECT_EQ(F32At(b, 48), 0.0f);
  EXPECT_EQ(F32At(b, 52), 1.5707964f);
  EXPECT_EQ(F32At(b, 56), 3.1415927f);
  EXPECT_EQ(F32At(b, 60), 4.712389f);
  EXPECT_EQ(F32At(b, 64), 0.1f);
  EXPECT_EQ(F32At(b, 76), 0.4f);
  EXPECT_EQ(F32At(b, 80), 5.0f);
  EXPECT_EQ(F32At(b, 84), 6.0f);
  EXPECT_EQ(U32At(b, 88), marks->GetMarkerFlags());
  EXPECT_NE(U32At(b, 88) & TargetMan::kFlagOrbit, 0u);
  // One orbit step moves the shown point only.
  marks->LogicUpdate(now);
  EXPECT_FLOAT_EQ(marks->GetOrbitOffset().x, static_cast<float>(std::cos(0.1) * 5.0 + std::cos(3.1415927 + 0.3) * 6.0));
  EXPECT_EQ(marks->GetTargetPos().z, 3.5f);
  // Restored, the block comes back as written.
  std::vector<uint8_t> copy = b;
  EXPECT_EQ(marks->RestoreFrom(copy.data()), 93u);
  EXPECT_EQ(BlockOf(*marks), b);
}

// A block with a position, velocity, boost or orbit value that is not a finite number is
// refused whole and changes nothing; the whole words take any value.
TEST_F(TargetManTest, ABlockWithANonFiniteFloatIsRefusedWhole) {
  marks->SetTargetPos(XVector3{1.5f, 2.5f, 3.5f});
  const float speedsA[2] = {0.1f, 0.2f}, speedsB[2] = {0.3f, 0.4f};
  marks->StartOrbit(speedsA, speedsB, 5.0f, 6.0f);
  const std::vector<uint8_t> b = BlockOf(*marks);
  const uint32_t nan = 0x7FC00000u, inf = 0x7F800000u, minusInf = 0xFF800000u;
  for (uint32_t offset : {0u, 4u, 8u, 12u, 16u, 24u, 36u, 44u, 48u, 60u, 64u, 76u, 80u, 84u}) {
    for (uint32_t bits : {nan, inf, minusInf}) {
      std::vector<uint8_t> bad = b;
      std::memcpy(bad.data() + offset, &bits, 4);
      EXPECT_EQ(marks->RestoreFrom(bad.data()), 0u) << offset << " " << bits;
      EXPECT_EQ(BlockOf(*marks), b) << offset;
    }
  }
  std::vector<uint8_t> whole = b;
  std::memcpy(whole.data() + 28, &nan, 4);  // the last result is a whole word
  EXPECT_EQ(marks->RestoreFrom(whole.data()), 93u);
}

}  // namespace
}  // namespace MatchTest
