// A creature playing through its moves headless: a scripted pad drives it through the whole
// logic tick of a small task tree (activities, collisions, the creature manager and its
// creature) on a test land. The runs repeat byte for byte, and a run restored from a snapshot
// taken in mid-jump goes on as the first did.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "VunkFixture.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/EntityIdTable.h"
#include "XBase/XRandom.h"

namespace VunkTest {
namespace {

using Bytes = std::vector<uint8_t>;

// The pad: held buttons and the four swipe bytes (touch start x, y; current x, y) per tick.
struct PadStep {
  uint32_t ticks;
  uint32_t held;
  int8_t swipe[4];
};

class PadScript {
 public:
  void Add(uint32_t ticks, uint32_t held, std::initializer_list<int8_t> swipe = {0, 0, 0, 0}) {
    PadStep s{ticks, held, {0, 0, 0, 0}};
    std::copy(swipe.begin(), swipe.end(), s.swipe);
    m_Steps.push_back(s);
  }
  const PadStep* At(uint32_t tick) const {
    for (const PadStep& s : m_Steps) {
      if (tick < s.ticks) return &s;
      tick -= s.ticks;
    }
    return nullptr;
  }
  uint32_t Length() const {
    uint32_t n = 0;
    for (const PadStep& s : m_Steps) n += s.ticks;
    return n;
  }

 private:
  std::vector<PadStep> m_Steps;
};

const PadScript* g_Script = nullptr;
uint32_t g_Tick = 0;

uint32_t ScriptedPad(PadState& r, uint32_t, uint32_t, uint32_t) {
  PadState::Clear(r);
  const PadStep* now = g_Script ? g_Script->At(g_Tick) : nullptr;
  const PadStep* before = g_Script && g_Tick > 0 ? g_Script->At(g_Tick - 1) : nullptr;
  const uint32_t held = now ? now->held : 0, previous = before ? before->held : 0;
  r.previousButtons = previous;
  r.down = r.held = held;
  r.pressed = held & ~previous;
  r.released = previous & ~held;
  if (now) {
    // Bytes 28, 29 (touch start) and 33, 34 (current touch) of the record.
    r.analogue[4] = static_cast<uint8_t>(now->swipe[0]);
    r.analogue[5] = static_cast<uint8_t>(now->swipe[1]);
    r.analogue[9] = static_cast<uint8_t>(now->swipe[2]);
    r.analogue[10] = static_cast<uint8_t>(now->swipe[3]);
  }
  return 0;
}

class VunkSceneTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    Vunk::SetPadSourceHook(&ScriptedPad);
  }
  void TearDown() override {
    EndRun();
    Vunk::SetPadSourceHook(nullptr);
    g_Script = nullptr;
    VunkWorld::TearDown();
  }

  // A fresh tree for one run, its ids and generator from the start: the activities at the
  // root, then the collisions and the creature manager with one creature of the class,
  // current, standing on the floor at x facing left.
  Vunk* BeginRun(uint32_t classIndex, float x, float floorY) {
    EndRun();
    EntityIdTable::Reset();
    ZelRandSeed(1234);
    SetTime(1000);
    g_Tick = 0;
    collisions->Initialize();
    activities = New<ActivityMan>(CLSID_ActivityMan);
    tasks->SetRootTask(activities.Get());
    tasks->AddChild(activities.Get(), collisions.Get());
    vunks = New<VunkMan>(CLSID_VunkMan);
    tasks->AddChild(activities.Get(), vunks.Get());
    ZelPtr<Vunk> v = New<Vunk>(CLSID_Vunk);
    v->SetClassIndex(classIndex);
    v->Initialize();
    v->PostInitialize();
    tasks->AddChild(vunks.Get(), v.Get());
    v->SetTeam(0);
    v->SetPosition(true, x, floorY + 1.001f * PixelHeight());
    v->SetInPlay(true);
    vunks->AddVunk(v.Get());
    vunks->SetCurrentVunk(0);
    v->SetState(Vunk::kStateIdle);
    v->SnapToGround(false, false, true);
    return v.Get();
  }
  void EndRun() {
    if (!activities) return;
    tasks->KillTree();
    vunks.Reset();
    activities.Reset();
  }
  // One logic tick: the input pass of the current creature, then the tree.
  void Tick() {
    vunks->InputUpdate(0, 0, 0);
    tasks->LogicUpdate(0);
    ++g_Tick;
  }
  // The script from its start; the creature's block after every tick.
  std::vector<Bytes> Play(Vunk* v, const PadScript& script) {
    g_Script = &script;
    std::vector<Bytes> blocks;
    for (uint32_t i = script.Length(); i > 0; --i) {
      Tick();
      blocks.push_back(WorldTest::Snapshot(*v));
    }
    return blocks;
  }
  float Floor() { return Land().GetPixelToLandY(200); }
  using VunkWorld::Floor;

  ZelPtr<ActivityMan> activities;
};

// The moves of the script: walk right (turning first), jump, back-flip by double tap and by
// swipe, and walk off a ledge onto the lower ground.
PadScript Moves() {
  PadScript s;
  s.Add(10, 0);
  s.Add(40, Vunk::kPadRight);
  s.Add(10, 0);
  s.Add(25, Vunk::kPadJump);
  s.Add(60, 0);
  s.Add(2, Vunk::kPadJump);  // a double tap
  s.Add(3, 0);
  s.Add(2, Vunk::kPadJump);
  s.Add(60, 0);
  s.Add(25, Vunk::kPadJump, {0, 0, 127, 63});  // a swipe back (facing right)
  s.Add(60, 0);
  s.Add(110, Vunk::kPadRight);
  s.Add(60, 0);
  return s;
}

TEST_F(VunkSceneTest, AScriptedPadWalksTurnsJumpsBackflipsAndFallsTheCreature) {
  Block(0, 400, 200);  // the ledge at column 400, lower ground from row 240
  Block(400, 512, 240);
  Vunk* v = BeginRun(kSoldier, 30.0f, Floor());
  const float floorY = v->GetPosition().y;
  PadScript s = Moves();
  g_Script = &s;
  const auto run = [&](uint32_t ticks) {
    for (uint32_t i = 0; i < ticks; ++i) Tick();
  };
  run(10);
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  run(40);  // turns round, then walks right
  EXPECT_TRUE(v->IsFacingRight());
  EXPECT_GT(v->GetPosition().x, 40.0f);
  EXPECT_FLOAT_EQ(v->GetPosition().y, floorY);
  run(10);
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);

  // A jump forwards; the activity holds the turn up until the creature is idle again.
  float x = v->GetPosition().x;
  bool busy = false;
  for (uint32_t i = 0; i < 85; ++i) {
    Tick();
    if (v->GetState() == Vunk::kStateJumping && v->GetPhase() == 6) busy = activities->GetActivityCount() == 1;
  }
  EXPECT_TRUE(busy);
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_EQ(activities->GetActivityCount(), 0u);
  EXPECT_GT(v->GetPosition().x, x + 15.0f);
  EXPECT_NEAR(v->GetPosition().y, floorY, 0.01f);

  // Back-flips go backwards: by a double tap, then by a swipe.
  for (uint32_t ticks : {67u, 85u}) {
    x = v->GetPosition().x;
    bool flipped = false;
    for (uint32_t i = 0; i < ticks; ++i) {
      Tick();
      flipped |= (v->GetFlagsB() & Vunk::kFlagBBackflip) != 0;
    }
    EXPECT_TRUE(flipped) << ticks;
    EXPECT_EQ(v->GetState(), Vunk::kStateIdle) << ticks;
    EXPECT_LT(v->GetPosition().x, x - 4.0f) << ticks;
    EXPECT_NEAR(v->GetPosition().y, floorY, 0.01f) << ticks;
    EXPECT_TRUE(v->IsFacingRight()) << ticks;
  }

  // Off the ledge: airborne, then idle on the lower ground, unhurt.
  bool fell = false;
  for (uint32_t i = 0; i < 170; ++i) {
    Tick();
    fell |= v->GetState() == Vunk::kStateAirborne;
  }
  EXPECT_TRUE(fell);
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_NEAR(v->GetPosition().y, Land().GetPixelToLandY(240) + 1.001f * PixelHeight(), 0.01f);
  EXPECT_EQ(v->GetPendingDamage(), 0);
  EXPECT_EQ(g_Tick, s.Length());
}

TEST_F(VunkSceneTest, TwoRunsGiveTheSameBytesAtEveryTickAndARestoreGoesOnByteForByte) {
  Block(0, 400, 200);
  Block(400, 512, 240);
  const PadScript s = Moves();
  const std::vector<Bytes> first = Play(BeginRun(kScout, 30.0f, Floor()), s);
  const std::vector<Bytes> second = Play(BeginRun(kScout, 30.0f, Floor()), s);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "tick " << i;

  // Snapshot the whole tree in the air after the first jump's launch, play on, then go back
  // to it and play the same ticks again.
  Vunk* v = BeginRun(kScout, 30.0f, Floor());
  g_Script = &s;
  uint32_t taken = 0;
  Bytes tree;
  std::vector<Bytes> after;
  while (g_Tick < s.Length()) {
    Tick();
    if (!taken && v->GetState() == Vunk::kStateJumping && v->GetPhase() == 6 && v->GetVelocity().y < 0.0f) {
      taken = g_Tick;
      tree.assign(tasks->GetSnapshotSize(0xFF), 0);
      tasks->RequestSnapshot(0xFF, tree.data(), static_cast<uint32_t>(tree.size()), nullptr, nullptr);
      ASSERT_GT(tasks->TakeSnapshotNow(), 0u);
    } else if (taken && g_Tick <= taken + 80) {
      after.push_back(WorldTest::Snapshot(*v));
    }
  }
  ASSERT_GT(taken, 0u);
  tasks->RequestRestore(0xFF, tree.data(), static_cast<uint32_t>(tree.size()), nullptr, nullptr);
  ASSERT_GT(tasks->RestoreSnapshotNow(), 0u);
  g_Tick = taken;
  for (size_t i = 0; i < after.size(); ++i) {
    Tick();
    ASSERT_EQ(WorldTest::Snapshot(*v), after[i]) << "tick " << taken + i;
    ASSERT_EQ(WorldTest::Snapshot(*v), first[taken + i]) << "tick " << taken + i;
  }
}

// Every class's jump and back-flip from flat ground, with the project's class table: each lands
// back on the ground, and how far it went.
TEST_F(VunkSceneTest, EveryClassLandsItsJumpAndBackflipTheScoutFarthestTheHeavyShortest) {
  Floor(200);
  float jump[4], flip[4];
  for (uint32_t c = 0; c < 4; ++c) {
    for (bool backflip : {false, true}) {
      Vunk* v = BeginRun(c, 60.0f, Floor());
      v->SetFacingRight(true);
      const float x = v->GetPosition().x, y = v->GetPosition().y;
      PadScript s;
      s.Add(1, backflip ? Vunk::kPadBackflip : Vunk::kPadJump);
      s.Add(25, backflip ? 0 : Vunk::kPadJump);
      s.Add(120, 0);
      g_Script = &s;
      for (uint32_t i = 0; i < s.Length(); ++i) Tick();
      EXPECT_EQ(v->GetState(), Vunk::kStateIdle) << c << backflip;
      EXPECT_NEAR(v->GetPosition().y, y, 0.01f) << c << backflip;
      EXPECT_EQ(v->GetPendingDamage(), 0) << c << backflip;
      (backflip ? flip : jump)[c] = v->GetPosition().x - x;
    }
    EXPECT_GT(jump[c], 5.0f) << c;
    EXPECT_LT(flip[c], -2.0f) << c;  // backwards
  }
  for (uint32_t c : {kSoldier, kScientist, kHeavy}) {
    EXPECT_GT(jump[kScout], jump[c]);
    EXPECT_LT(flip[kScout], flip[c]);
  }
  for (uint32_t c : {kSoldier, kScout, kScientist}) {
    EXPECT_LT(jump[kHeavy], jump[c]);
    EXPECT_GT(flip[kHeavy], flip[c]);
  }
}

TEST_F(VunkSceneTest, ABlastedCreatureHoldsItsActivityUntilItIsIdleAgain) {
  Floor(200);
  Vunk* v = BeginRun(kSoldier, 60.0f, Floor());
  PadScript s;
  s.Add(400, 0);
  g_Script = &s;
  Tick();
  v->Blast(XVector3{30.0f, 60.0f, 0.0f}, true);
  EXPECT_EQ(activities->GetActivityCount(), 1u);
  uint32_t ticks = 0;
  while (v->GetState() != Vunk::kStateIdle && ticks < 399) {
    EXPECT_EQ(activities->GetActivityCount(), 1u) << ticks;
    Tick();
    ++ticks;
  }
  Tick();  // the idle state gives the activity back
  EXPECT_EQ(v->GetState(), Vunk::kStateIdle);
  EXPECT_EQ(activities->GetActivityCount(), 0u);
  EXPECT_GT(ticks, 10u);
}

}  // namespace
}  // namespace VunkTest
