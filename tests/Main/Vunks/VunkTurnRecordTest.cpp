// The creature's turn record: its 356-byte layout, the statistics words it leaves out and
// swaps, a creature written and read back whole, and the refusal of a record with any field
// out of range before the creature changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "VunkFixture.h"
#include "VunkTurnRecordSamples.h"
#include "VunksVUD/Vunks/VunkTurnRecord.h"

namespace VunkTest {
namespace {

// Copies the bytes instead of casting the pointer, so any offset works whatever its alignment; the
// value is read in the host's byte order.
uint32_t U32At(const uint8_t* b, uint32_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b + at, 4);
  return v;
}
float F32At(const uint8_t* b, uint32_t at) {
  float v = 0;
  std::memcpy(&v, b + at, 4);
  return v;
}

class VunkTurnRecordTest : public VunkWorld {
 protected:
  void SetUp() override {
    VunkWorld::SetUp();
    Floor(240);
  }
  // The creature's whole saved block, used to show that a refused record left no byte of it
  // different.
  std::vector<uint8_t> Snapshot(Vunk& v) {
    std::vector<uint8_t> out(Vunk::kDataSize);
    v.SnapshotTo(out.data());
    return out;
  }
};

// Fills a creature with values that can be told apart, checks where each lands in the bytes, then
// decodes them into a second creature of the same class.
TEST_F(VunkTurnRecordTest, TheRecordIs356BytesWithItsFieldsAtTheirOffsets) {
  Vunk* v = Make(kHeavy, 1, 123.5f, 77.25f);
  v->m_Health = 87;
  v->SetState(Vunk::kStateSkipGo);
  // Each word carries its own index, so a misplaced one names itself: 1021 at offset 80 is word
  // 21.
  for (uint32_t i = 0; i < Vunk::kNumStats; ++i) v->SetStat(i, 1000 + i);
  v->BecomeInvisible();
  VunkTurnRecord r;
  v->WriteTurnRecord(r);
  // Four spare bytes filled with 0xEE stand behind the record; ToBytes must leave them as they
  // are.
  uint8_t bytes[VunkTurnRecord::kSize + 4];
  std::memset(bytes, 0xEE, sizeof(bytes));
  r.ToBytes(bytes);
  for (uint32_t i = VunkTurnRecord::kSize; i < sizeof(bytes); ++i) EXPECT_EQ(bytes[i], 0xEE) << "written past the end";
  EXPECT_EQ(U32At(bytes, 52), 87u);
  EXPECT_EQ(U32At(bytes, 88), v->GetFlagsA());
  EXPECT_EQ(U32At(bytes, 96), Vunk::kStateSkipGo);
  EXPECT_FLOAT_EQ(F32At(bytes, 324), 123.5f);
  EXPECT_FLOAT_EQ(F32At(bytes, 328), 77.25f);
  EXPECT_EQ(U32At(bytes, 344), kHeavy);
  EXPECT_EQ(bytes[355], 1);
  // Words 0-12, then 14-19 after the health, then 21 before 20; 13 is not kept.
  EXPECT_EQ(U32At(bytes, 0), 1000u);
  EXPECT_EQ(U32At(bytes, 48), 1012u);
  EXPECT_EQ(U32At(bytes, 56), 1014u);
  EXPECT_EQ(U32At(bytes, 76), 1019u);
  EXPECT_EQ(U32At(bytes, 80), 1021u);
  EXPECT_EQ(U32At(bytes, 84), 1020u);
  // Steps over every aligned word of the record, so 1013 would be found wherever word 13 had been
  // put.
  for (uint32_t at = 0; at < VunkTurnRecord::kSize; at += 4) EXPECT_NE(U32At(bytes, at), 1013u) << at;

  VunkTurnRecord back;
  ASSERT_TRUE(back.FromBytes(bytes, VunkTurnRecord::kSize));
  Vunk* w = Make(kHeavy, 1, 10.0f, 10.0f);
  // A value of its own in word 13 shows that reading leaves that word alone: 555 must survive
  // while the others become 1000 + i.
  w->SetStat(13, 555);
  ASSERT_TRUE(w->ReadTurnRecord(back));
  for (uint32_t i = 0; i < Vunk::kNumStats; ++i) EXPECT_EQ(w->GetStat(i), i == 13 ? 555u : 1000 + i) << i;
  // One byte less than the full size is enough for the decoder to refuse the buffer.
  EXPECT_FALSE(back.FromBytes(bytes, VunkTurnRecord::kSize - 1));

  // The start position the match keeps beside the creature's fields: 0 as the creature writes
  // it, carried at 336 when the match sets it; the creature neither takes nor changes it.
  EXPECT_EQ(U32At(bytes, 336), 0u);
  EXPECT_EQ(U32At(bytes, 340), 0u);
  r.startPosition[0] = -999.0f;
  r.startPosition[1] = 412.5f;
  r.ToBytes(bytes);
  EXPECT_FLOAT_EQ(F32At(bytes, 336), -999.0f);
  EXPECT_FLOAT_EQ(F32At(bytes, 340), 412.5f);
  ASSERT_TRUE(back.FromBytes(bytes, VunkTurnRecord::kSize));
  EXPECT_EQ(back.startPosition[1], 412.5f);
  VunkTurnRecord again;
  ASSERT_TRUE(w->ReadTurnRecord(back));
  w->WriteTurnRecord(again);
  EXPECT_EQ(again.startPosition[0], 0.0f);
}

// Sets fields away from a new creature's values, carries them over in a record without going
// through bytes, and checks them one by one; the samples then make the same trip the other way,
// from record to creature to record.
TEST_F(VunkTurnRecordTest, WritingThenReadingRestoresTheCreature) {
  Vunk* a = Make(kScout, 0, 140.0f, 90.0f);
  a->SetState(Vunk::kStateTeleporting);
  a->SetPhase(5);
  a->SetTeleportTarget({210.0f, 95.0f, 0.0f});
  a->SetUtility(kWeaponTeleport);
  a->SetLastWeapon(kWeaponGrenade);
  a->SetAim(42.0f);
  a->SetVelocity(3.0f, -7.5f, 0.0f);
  a->SetFacingRight(true);
  a->SetRotation(true, 0.0f, 3.14159265f, 0.0f);
  a->SetMarkedForDeath(2);
  a->SetPoisoned();
  a->BecomeInvisible();
  a->SetLookValue(1.5f);
  // Comes after the look value is set, and the 1.5 is still expected below, so clearing the idle
  // values must not touch it.
  a->ClearIdleValues();
  VunkTurnRecord r;
  a->WriteTurnRecord(r);

  // Same class but another place, so a position of 140, 90 can only have come from the record.
  Vunk* b = Make(kScout, 0, 10.0f, 30.0f);
  ASSERT_TRUE(b->ReadTurnRecord(r));
  EXPECT_EQ(b->GetState(), Vunk::kStateTeleporting);
  EXPECT_EQ(b->GetPhase(), 5u);
  EXPECT_FLOAT_EQ(b->GetTeleportTarget().x, 210.0f);
  EXPECT_EQ(b->GetUtility(), kWeaponTeleport);
  EXPECT_EQ(b->GetLastWeapon(), kWeaponGrenade);
  EXPECT_FLOAT_EQ(b->GetAim(), 42.0f);
  EXPECT_FLOAT_EQ(b->GetLookValue(), 1.5f);
  EXPECT_FLOAT_EQ(b->GetPosition().x, 140.0f);
  EXPECT_FLOAT_EQ(b->GetPosition().y, 90.0f);
  EXPECT_FLOAT_EQ(b->GetVelocity().y, -7.5f);
  EXPECT_TRUE(b->IsFacingRight());
  EXPECT_FLOAT_EQ(b->GetRotation().y, 3.14159265f);
  EXPECT_EQ(b->GetMarkedForDeath(), 2u);
  EXPECT_NE(b->GetFlagsB() & Vunk::kFlagBPoisoned, 0u);
  EXPECT_NE(b->GetFlagsB() & Vunk::kFlagBInvisible, 0u);
  EXPECT_EQ(b->GetHealth(), a->GetHealth());
  // The collision record moved with the body.
  ASSERT_NE(b->GetCollisionRecord(), nullptr);
  EXPECT_FLOAT_EQ(b->GetCollisionRecord()->worldPos.x, 140.0f);

  // Every sample record read into a creature of its class is written back as it was.
  for (const VunkTurnRecord& sample : TurnRecordSamples()) {
    Vunk* c = Make(sample.classIndex, 0, 20.0f, 20.0f);
    ASSERT_TRUE(c->ReadTurnRecord(sample));
    VunkTurnRecord again;
    c->WriteTurnRecord(again);
    // Both records are compared as bytes, not as structs, so only what the layout carries counts
    // and a mismatch names its offset.
    uint8_t want[VunkTurnRecord::kSize], got[VunkTurnRecord::kSize];
    sample.ToBytes(want);
    again.ToBytes(got);
    for (uint32_t i = 0; i < VunkTurnRecord::kSize; ++i) EXPECT_EQ(got[i], want[i]) << "class " << sample.classIndex << " byte " << i;
  }
}

// Spoils one field at a time in an otherwise good record and expects both ways in, ReadTurnRecord
// and FromBytes, to refuse it.
TEST_F(VunkTurnRecordTest, ARecordWithAFieldOutOfRangeIsRefusedAndLoggedBeforeAnythingChanges) {
  Vunk* a = Make(kSoldier, 0, 140.0f, 90.0f);
  VunkTurnRecord good;
  a->WriteTurnRecord(good);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    // A plain function pointer takes only lambdas without captures, so the two special floats are
    // handed in as arguments.
    void (*spoil)(VunkTurnRecord&, float nan, float inf);
  };
  // The states cover three ways to be wrong: 0x3 and 0x6 have two bits set, 0x8000000 has one bit
  // but lies past the table, and 0 has none. The float cases use NaN, both infinities and, for the
  // size, a plain 0.
  const Case cases[] = {
      {"state of two bits", [](VunkTurnRecord& r, float, float) { r.state = 0x3; }},
      {"state beyond the table", [](VunkTurnRecord& r, float, float) { r.state = 0x8000000; }},
      {"no state", [](VunkTurnRecord& r, float, float) { r.state = 0; }},
      {"previous state", [](VunkTurnRecord& r, float, float) { r.previousState = 0x6; }},
      {"weapon 48", [](VunkTurnRecord& r, float, float) { r.weapon = 48; }},
      {"utility -2", [](VunkTurnRecord& r, float, float) { r.utility = -2; }},
      {"previous weapon", [](VunkTurnRecord& r, float, float) { r.previousWeapon = 1000; }},
      {"last weapon", [](VunkTurnRecord& r, float, float) { r.lastWeapon = -7; }},
      {"mark 4", [](VunkTurnRecord& r, float, float) { r.markedForDeath = 4; }},
      {"health", [](VunkTurnRecord& r, float, float) { r.health = -1; }},
      {"idle behaviour", [](VunkTurnRecord& r, float, float) { r.idleBehaviour = 10; }},
      {"girder step", [](VunkTurnRecord& r, float, float) { r.girderAngleStep = 8; }},
      {"position", [](VunkTurnRecord& r, float n, float) { r.position[0] = n; }},
      {"velocity", [](VunkTurnRecord& r, float, float i) { r.velocity[1] = i; }},
      {"aim", [](VunkTurnRecord& r, float n, float) { r.aim[2] = n; }},
      {"fuel", [](VunkTurnRecord& r, float, float i) { r.jetPackFuel = -i; }},
      {"size", [](VunkTurnRecord& r, float, float) { r.sizeScale = 0.0f; }},
      {"teleport target", [](VunkTurnRecord& r, float n, float) { std::memcpy(&r.scratch[4], &n, 4); }},
      {"reference", [](VunkTurnRecord& r, float, float i) { std::memcpy(r.reference + 4, &i, 4); }},
  };
  // Differs from the record's creature in position, so a record taken over even in part would show
  // in the snapshot.
  Vunk* b = Make(kSoldier, 0, 10.0f, 30.0f);
  b->SetState(Vunk::kStateIdle);
  // Taken once, before the loop, so a change slipping through in one case would also fail the
  // cases after it.
  const std::vector<uint8_t> before = Snapshot(*b);
  for (const Case& c : cases) {
    // Starts from the good record each time, so the spoiled field is the only reason for a
    // refusal.
    VunkTurnRecord bad = good;
    c.spoil(bad, nan, inf);
    // The refusal is logged to stdout. Each capture has to be ended by GetCapturedStdout before
    // the next one starts, as gtest allows one at a time.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(b->ReadTurnRecord(bad)) << c.what;
    EXPECT_NE(testing::internal::GetCapturedStdout().find("turn record refused"), std::string::npos) << c.what;
    EXPECT_EQ(Snapshot(*b), before) << c.what;
    uint8_t bytes[VunkTurnRecord::kSize];
    // ToBytes writes the bad value without complaint, which lets the same case be put to the
    // decoder.
    bad.ToBytes(bytes);
    VunkTurnRecord decoded;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(decoded.FromBytes(bytes, sizeof(bytes))) << c.what;
    // The text is dropped here, but the call is still needed to end the capture.
    testing::internal::GetCapturedStdout();
  }
  // The unspoiled record is accepted by the same creature, so the refusals above came from the
  // spoiled fields and not from the record they were copied from.
  EXPECT_TRUE(b->ReadTurnRecord(good));
}

}  // namespace
}  // namespace VunkTest
