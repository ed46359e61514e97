// The class table: the file's form (keys in any order, four lines each, slopes in degrees),
// missing values, the accessors' ranges, and the project's own VunkClass.txt, whose classes
// must be what their names say and walk the slopes a match's land has.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VunkFixture.h"

namespace VunkTest {
namespace {

// The file gives these two rows in degrees and the table holds them as tangents, so tests have to
// treat them apart from the rows stored as read.
bool IsSlopeRow(uint32_t p) { return p == VunkClassMan::kMaxWalkableSlope || p == VunkClassMan::kMaxSlideableSlope; }

// A table in which row p of class c is 10p + c (slopes 45 degrees); skip leaves a key out and
// short gives a key only its first two lines. The keys come last first, and each key's four
// lines are spread over the file among the others'.
std::string TableText(const char* skip = nullptr, const char* shortKey = nullptr) {
  std::string text = "// a table in no particular order\n";
  // No line names its class, so a key's first occurrence belongs to class 0, its second to class 1
  // and so on. With the classes in the outer loop, a key's four lines lie a whole set of keys
  // apart.
  for (uint32_t c = 0; c < VunkClassMan::kNumClasses; ++c) {
    // Testing before the decrement lets an unsigned index count down from the last row to 0 and
    // stop there.
    for (uint32_t p = VunkClassMan::kNumParams; p-- > 0;) {
      const std::string key = VunkClassMan::GetParamKey(p);
      if (skip && key == skip) continue;
      // Leaves out the third and fourth occurrence, so classes 0 and 1 have a value and classes 2
      // and 3 have none.
      if (shortKey && key == shortKey && c >= 2) continue;
      // With only four classes the numbers never meet: row 11 of class 1 is 111, so a value that
      // lands in the wrong row or column shows up as a wrong number.
      const float v = IsSlopeRow(p) ? 45.0f : static_cast<float>(10 * p + c);
      // These lines end in CR LF and the comment line above them in LF alone, so the loader has to
      // cope with both.
      text += key + " = " + std::to_string(v) + "\r\n";
    }
  }
  return text;
}

class VunkClassManTest : public VunkWorld {};

TEST_F(VunkClassManTest, KeysInAnyOrderFillTheColumnsInFileOrderAndSlopesBecomeTangents) {
  const std::string text = TableText();
  // The loader reports missing values on standard output under its own name, so finding no such
  // name there means it found every key for every class.
  testing::internal::CaptureStdout();
  classes->Load(text.c_str(), static_cast<uint32_t>(text.size()));
  EXPECT_EQ(testing::internal::GetCapturedStdout().find("VunkClassMan"), std::string::npos);
  for (uint32_t p = 0; p < VunkClassMan::kNumParams; ++p) {
    for (uint32_t c = 0; c < VunkClassMan::kNumClasses; ++c) {
      // The tangent of 45 degrees is 1 only up to rounding and needs a tolerance; the other values
      // are small whole numbers, which a float holds exactly.
      if (IsSlopeRow(p))
        EXPECT_NEAR(classes->GetClassParam(p, c), 1.0f, 1e-6f) << p;
      else
        EXPECT_EQ(classes->GetClassParam(p, c), static_cast<float>(10 * p + c)) << p << " " << c;
    }
  }
  // The vectors repeat four rows of the table and have to agree with them; z has no row and stays
  // 0.
  for (uint32_t c = 0; c < VunkClassMan::kNumClasses; ++c) {
    const XVector3& jump = classes->GetJump(c);
    const XVector3& flip = classes->GetBackflip(c);
    EXPECT_EQ(jump.x, classes->GetClassParam(VunkClassMan::kJumpX, c));
    EXPECT_EQ(jump.y, classes->GetClassParam(VunkClassMan::kJumpY, c));
    EXPECT_EQ(flip.x, classes->GetClassParam(VunkClassMan::kBackflipX, c));
    EXPECT_EQ(flip.y, classes->GetClassParam(VunkClassMan::kBackflipY, c));
    EXPECT_EQ(jump.z, 0.0f);
    EXPECT_EQ(flip.z, 0.0f);
  }
}

TEST_F(VunkClassManTest, AMissingKeyOrClassIsZeroAndNamed) {
  // Covers two kinds of gap: "WalkSpeed" is missing altogether, while "JumpX" is there for the
  // first two classes only.
  const std::string text = TableText("WalkSpeed", "JumpX");
  testing::internal::CaptureStdout();
  classes->Load(text.c_str(), static_cast<uint32_t>(text.size()));
  const std::string log = testing::internal::GetCapturedStdout();
  for (uint32_t c = 0; c < 4; ++c) EXPECT_EQ(classes->GetClassParam(VunkClassMan::kWalkSpeed, c), 0.0f);
  // Row 11, class 1: 10 * 11 + 1. The values present survive although the later ones are missing.
  EXPECT_EQ(classes->GetClassParam(VunkClassMan::kJumpX, 1), 111.0f);
  EXPECT_EQ(classes->GetClassParam(VunkClassMan::kJumpX, 2), 0.0f);
  EXPECT_EQ(classes->GetClassParam(VunkClassMan::kJumpX, 3), 0.0f);
  // The jump vector has to follow the row down to 0 and not keep what an earlier load left in it.
  EXPECT_EQ(classes->GetJump(3).x, 0.0f);
  EXPECT_NE(log.find("no \"WalkSpeed\" in VunkClass.txt"), std::string::npos) << log;
  EXPECT_NE(log.find("no \"JumpX\" for the Scientist"), std::string::npos) << log;
  EXPECT_NE(log.find("no \"JumpX\" for the Heavy"), std::string::npos) << log;
  // The Scout has its "JumpX", and a key missing for everybody gets one message for the key, not
  // one for each class.
  EXPECT_EQ(log.find("for the Scout"), std::string::npos) << log;

  // Without the data file every value is 0, not the fill of a new task.
  ZelPtr<VunkClassMan> empty = New<VunkClassMan>(CLSID_VunkClassMan);
  testing::internal::CaptureStdout();
  empty->Initialize();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("VunkClass.txt is not loaded"), std::string::npos);
  for (uint32_t p = 0; p < VunkClassMan::kNumParams; ++p) EXPECT_EQ(empty->GetClassParam(p, 1), 0.0f) << p;
}

TEST_F(VunkClassManTest, ClassesOutsideTheTableReadTheSoldierAndTheCurrentCreaturesClassIsRead) {
  const float soldier = classes->GetClassParam(VunkClassMan::kWalkSpeed, kSoldier);
  // The first number past the table, one well outside, and the largest, which is what -1 becomes
  // when unsigned.
  for (uint32_t outside : {4u, 57u, 0xFFFFFFFFu})
    EXPECT_EQ(classes->GetClassParam(VunkClassMan::kWalkSpeed, outside), soldier) << outside;
  EXPECT_EQ(classes->GetClassParam(VunkClassMan::kNumParams, kSoldier), 0.0f);
  EXPECT_EQ(classes->GetJump(9).x, classes->GetJump(kSoldier).x);

  EXPECT_EQ(VunkClassMan::GetCurrentVunkClassParam(VunkClassMan::kWalkSpeed), 0.0f);  // nobody's turn
  Make(kHeavy, 1, 20.0f, 20.0f);
  // Making a creature does not give it the turn, so the value stays 0 until one is made current.
  EXPECT_EQ(VunkClassMan::GetCurrentVunkClassParam(VunkClassMan::kWalkSpeed), 0.0f);
  // Index 0 is the Heavy just made, the only creature here, so its class is the one read.
  vunks->SetCurrentVunk(0);
  EXPECT_EQ(VunkClassMan::GetCurrentVunkClassParam(VunkClassMan::kWalkSpeed),
            classes->GetClassParam(VunkClassMan::kWalkSpeed, kHeavy));
  EXPECT_EQ(classes->LogicUpdate(0), 20u);
  EXPECT_EQ(classes->GetUpdateType(), 6u);
  EXPECT_EQ(classes->GetDataSize(), 1u);
}

// --- The project's class file ------------------------------------------------------------------

TEST_F(VunkClassManTest, TheBuiltDataHoldsTheClassFileWithEveryKeyFourTimes) {
  // Binary mode keeps the line ends as they are; the sizes compared below count every byte.
  std::ifstream in(std::string(VUNKS_DATA_DIR) + "/common/AllTxtFiles.bin", std::ios::binary);
  ASSERT_TRUE(in.good());
  const std::string packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(parser->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()),
                                         static_cast<uint32_t>(packed.size())),
            ZEL_OK);
  EXPECT_STREQ(ParserMan::GetFileName(VunkClassMan::kClassFile), "VunkClass.txt");
  EXPECT_EQ(parser->GetFileSize(VunkClassMan::kClassFile), ReadClassFile().size());
  // A second table, filled from the packed data alone, is compared value by value with the
  // fixture's, so a stale or damaged pack is noticed.
  ZelPtr<VunkClassMan> built = New<VunkClassMan>(CLSID_VunkClassMan);
  testing::internal::CaptureStdout();
  built->Initialize();
  EXPECT_EQ(testing::internal::GetCapturedStdout().find("VunkClassMan"), std::string::npos);
  for (uint32_t p = 0; p < VunkClassMan::kNumParams; ++p)
    for (uint32_t c = 0; c < 4; ++c) EXPECT_EQ(built->GetClassParam(p, c), classes->GetClassParam(p, c)) << p;
}

TEST_F(VunkClassManTest, TheClassesAreWhatTheirNamesSay) {
  const auto at = [&](uint32_t p, uint32_t c) { return classes->GetClassParam(p, c); };
  const auto others = [](uint32_t c) {
    std::vector<uint32_t> o;
    for (uint32_t k = 0; k < 4; ++k)
      if (k != c) o.push_back(k);
    return o;
  };
  // How far a jump carries on flat land under gravity 200.
  const auto range = [&](uint32_t c) { return 2.0f * at(VunkClassMan::kJumpX, c) * at(VunkClassMan::kJumpY, c) / 200.0f; };
  // Strict comparisons: a tie with any other class fails, so the Scout must be the narrowest,
  // lowest, lightest, fastest and farthest jumping. The range is the sideways speed times the
  // flight time 2 * y / 200, so a jump of (40, 100) carries 40.
  for (uint32_t o : others(kScout)) {
    EXPECT_LT(at(VunkClassMan::kCollisionWidth, kScout), at(VunkClassMan::kCollisionWidth, o));
    EXPECT_LT(at(VunkClassMan::kCollisionHeight, kScout), at(VunkClassMan::kCollisionHeight, o));
    EXPECT_LT(at(VunkClassMan::kVunkMass, kScout), at(VunkClassMan::kVunkMass, o));
    EXPECT_GT(at(VunkClassMan::kWalkSpeed, kScout), at(VunkClassMan::kWalkSpeed, o));
    EXPECT_GT(range(kScout), range(o));
  }
  for (uint32_t o : others(kHeavy)) {
    EXPECT_GT(at(VunkClassMan::kCollisionWidth, kHeavy), at(VunkClassMan::kCollisionWidth, o));
    EXPECT_GT(at(VunkClassMan::kCollisionHeight, kHeavy), at(VunkClassMan::kCollisionHeight, o));
    EXPECT_GT(at(VunkClassMan::kVunkMass, kHeavy), at(VunkClassMan::kVunkMass, o));
    EXPECT_LT(at(VunkClassMan::kWalkSpeed, kHeavy), at(VunkClassMan::kWalkSpeed, o));
    EXPECT_LT(range(kHeavy), range(o));
    EXPECT_LT(at(VunkClassMan::kWeaponPushScalar, kHeavy), at(VunkClassMan::kWeaponPushScalar, o));
    EXPECT_GT(at(VunkClassMan::kMinFallDamageHeight, kHeavy), at(VunkClassMan::kMinFallDamageHeight, o));
    // The upper end of the fall damage may tie with another class, unlike the height at which
    // damage begins, which must be greater for the Heavy.
    EXPECT_GE(at(VunkClassMan::kMaxFallDamageHeight, kHeavy), at(VunkClassMan::kMaxFallDamageHeight, o));
    EXPECT_LE(at(VunkClassMan::kMaxFallDamageAmount, kHeavy), at(VunkClassMan::kMaxFallDamageAmount, o));
  }
  EXPECT_LT(at(VunkClassMan::kWeaponPushScalar, kHeavy), 1.0f);
  for (uint32_t c = 0; c < 4; ++c) {
    // Compares two truth values, so it fails both when the Scientist gains no health and when some
    // other class does.
    EXPECT_EQ(at(VunkClassMan::kHealthIncreasePerTurn, c) > 0.0f, c == kScientist) << c;
    // The Scientist can't exceed its own scales, so it is left out of the comparisons below.
    if (c == kScientist) continue;
    EXPECT_GT(at(VunkClassMan::kElectromagnetHealthScale, kScientist), at(VunkClassMan::kElectromagnetHealthScale, c));
    EXPECT_GT(at(VunkClassMan::kSentryGunHealthScale, kScientist), at(VunkClassMan::kSentryGunHealthScale, c));
  }
  // The Soldier lies between the Scout and the Heavy in everything that sets them apart.
  for (uint32_t p : {VunkClassMan::kCollisionWidth, VunkClassMan::kCollisionHeight, VunkClassMan::kVunkMass}) {
    EXPECT_GT(at(p, kSoldier), at(p, kScout)) << p;
    EXPECT_LT(at(p, kSoldier), at(p, kHeavy)) << p;
  }
  EXPECT_LT(at(VunkClassMan::kWalkSpeed, kSoldier), at(VunkClassMan::kWalkSpeed, kScout));
  EXPECT_GT(at(VunkClassMan::kWalkSpeed, kSoldier), at(VunkClassMan::kWalkSpeed, kHeavy));
  EXPECT_LT(range(kSoldier), range(kScout));
  EXPECT_GT(range(kSoldier), range(kHeavy));
}

// A walker of each class on flat land at row 200 towards a ramp rising to the right from
// column 150 at the angle: how far it gets in 300 steps.
class SlopeTest : public VunkClassManTest {
 protected:
  XVector3 WalkInto(uint32_t classIndex, float degrees) {
    // Wipes the ramp of the walker before, as one test sends all four classes over the same land.
    Land().ClearImage();
    const float flat = Floor(200);
    const float rise = std::tan(degrees * 3.14159265f / 180.0f);
    // Rows count downwards, so a higher ramp has a smaller top row. At 30 degrees column 250
    // starts at row 200 - 57 = 143; at 75 degrees the ramp reaches row 0 at column 204, and the
    // clamp keeps it there.
    for (int32_t x = 150; x < 512; ++x) Block(x, x + 1, std::max(0, 200 - static_cast<int32_t>((x - 150) * rise)));
    // Starts 50 columns before the ramp and just over a pixel above the floor; the snap below then
    // sets the creature on the ground.
    Vunk* v = Make(classIndex, 0, 100.0f * Land().GetWorldPerPixelX(), flat + 1.001f * PixelHeight());
    v->SetState(Vunk::kStateWalking);
    v->SetFacingRight(true);
    // Each class walks at its own speed, so in the same 300 steps a slower one covers less ground.
    v->SetGroundSpeed(v->GetWalkSpeed());
    EXPECT_TRUE(v->SnapToGround(false, false, true));
    for (int i = 0; i < 300; ++i) v->StepAlongGround();
    v->CleanUp();  // out of the next walker's way
    // The position is read after the clean-up and relies on CleanUp leaving it where the walk
    // ended.
    return v->GetPosition();
  }
  // Has to name the same column at which WalkInto begins its ramp, or the distances in the tests
  // lose their meaning.
  float RampFoot() { return 150.0f * Land().GetWorldPerPixelX(); }
};

TEST_F(SlopeTest, EveryClassWalksUpThirtyDegrees) {
  const float flat = Land().GetPixelToLandY(200);
  for (uint32_t c = 0; c < 4; ++c) {
    const XVector3 end = WalkInto(c, 30.0f);
    // Distance alone would also pass for a creature that went through the ramp on the level, so
    // the height gained is checked as well.
    EXPECT_GT(end.x, RampFoot() + 20.0f) << VunkClassMan::GetClassName(c);
    EXPECT_GT(end.y, flat + 10.0f) << VunkClassMan::GetClassName(c);
  }
}

TEST_F(SlopeTest, SeventyFiveDegreesStopsEveryClass) {
  const float flat = Land().GetPixelToLandY(200);
  for (uint32_t c = 0; c < 4; ++c) {
    const XVector3 end = WalkInto(c, 75.0f);
    // The small allowances let a creature press against the foot of the ramp; the height limit
    // also catches one that is lifted up the face without getting far along.
    EXPECT_LT(end.x, RampFoot() + 2.0f) << VunkClassMan::GetClassName(c);
    EXPECT_LT(end.y, flat + 6.2f) << VunkClassMan::GetClassName(c);
  }
}

}  // namespace
}  // namespace VunkTest
