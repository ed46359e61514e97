/*
 * Fills a table of floats, one row per parameter and one column per class, and answers lookups
 * into it. Load fills every cell with a marker, lets the parser write over it, turns what is still
 * marked into 0 with a log line, and last derives the slope tangents and launch vectors. That
 * order matters, because the derived values are computed from the cleaned table. The constructor
 * publishes the instance through a global pointer, which the static current-creature lookup goes
 * through.
 */
#include "VunksVUD/Vunks/VunkClassMan.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(VunkClassMan, "VunkClassMan", CLSID_VunkClassMan, &g_VunksVUDUnit, 0);
XEntityClass VunkClassMan::s_Class(&s_VunkClassMan_Record, BaseManager::StaticClass(), &ZelFactory<VunkClassMan>);

namespace {

VunkClassMan* g_Instance = nullptr;

// Load binds kKeys[p] to row p, so the order here must match the Param enum. The spelling,
// "Tourch" included, is what the parser is given to look for.
constexpr const char* kKeys[VunkClassMan::kNumParams] = {
    "CollisionWidth", "CollisionHeight", "CollisionOffsetY", "BlowTourchCutOutRadius", "BlowTourchDuration",
    "PneumaticDrillHoleRadius", "VunkMass", "VunkScale", "VunkWeaponOffset", "VunkUtilityOffset", "WalkSpeed",
    "JumpX", "JumpY", "BackflipX", "BackflipY", "AftertouchX", "AftertouchCapX", "BackflipAftertouchX",
    "BackflipAftertouchCapX", "MinFallDamageHeight", "MaxFallDamageHeight", "MaxFallDamageAmount",
    "MaxWalkableSlope", "SlideDeceleration", "UphillSlideDeceleration", "MaxSlideableSlope", "VunkRestitution",
    "VunkJumpingRestitution", "SlideBlastedRange", "SlideBlastedSpeedCoef", "SlideSlidingRange",
    "SlideSlidingSpeedCoef", "SlideFallingRange", "SlideFallingSpeedCoef", "SlideHitVunkCoef",
    "SlideVertAngleImmunity", "BackFlipHorizontalCoef", "FallingBounceCoef", "GraveMass", "GraveRestitution",
    "FallTestX", "FallTestY", "BlastToSlideAngle", "VunkCushionMineCoef", "ActionTimeConsumption",
    "JetPackInitialFuel", "JetPackBurnRate", "JetPackManoeuverScaleX", "JetPackManoeuverScaleY",
    "ParachuteMoveScale", "ParachuteFallScale", "DamageScale", "HealthIncreasePerTurn",
    "ElectromagnetHealthScale", "SentryGunHealthScale", "WeaponPushScalar"};

constexpr const char* kClassNames[VunkClassMan::kNumClasses] = {"Soldier", "Scout", "Scientist", "Heavy"};

// What a value the file did not give holds until the load looks: a NaN no number in the
// file reads as.
constexpr uint32_t kUnsetBits = 0x7FC0F1E5u;
// Compares bits because a NaN is unequal even to itself under ==.
bool IsUnset(float v) { return std::bit_cast<uint32_t>(v) == kUnsetBits; }

// Degrees to the tangent, with pi/180 in single precision widened to double.
float SlopeTangent(float degrees) {
  return static_cast<float>(std::tan(static_cast<double>(degrees) * static_cast<double>(0.017453292f)));
}

}  // namespace

VunkClassMan::VunkClassMan() {
  std::memset(m_Params, 0, sizeof(m_Params));
  for (uint32_t c = 0; c < kNumClasses; ++c) m_Jump[c] = m_Backflip[c] = XVector3{0.0f, 0.0f, 0.0f};
  g_Instance = this;
}

VunkClassMan::~VunkClassMan() {
  // An older instance destroyed after a newer one was made leaves the newer one's pointer in
  // place.
  if (g_Instance == this) g_Instance = nullptr;
}

VunkClassMan* VunkClassMan::GetInstance() { return g_Instance; }

const char* VunkClassMan::GetParamKey(uint32_t param) { return param < kNumParams ? kKeys[param] : ""; }

const char* VunkClassMan::GetClassName(uint32_t classIndex) {
  return classIndex < kNumClasses ? kClassNames[classIndex] : "";
}

void VunkClassMan::Initialize() { Load(nullptr, 0); }

uint32_t VunkClassMan::LogicUpdate(uint32_t) { return 20; }
uint32_t VunkClassMan::GetUpdateType() { return 6; }
void VunkClassMan::CleanUp() {}

void VunkClassMan::Load(const char* text, uint32_t size) {
  const float unset = std::bit_cast<float>(kUnsetBits);
  // Marking every cell first lets a 0 written in the file be told apart from a value that was not
  // given.
  for (auto& row : m_Params)
    for (float& v : row) v = unset;
  ParserMan* parser = ParserMan::GetInstance();
  if (parser) {
    // The parser gets the address of each row before parsing starts and writes the values straight
    // into the table.
    for (uint32_t p = 0; p < kNumParams; ++p) parser->AddFloat(kKeys[p], m_Params[p], kNumClasses);
    if (text)
      parser->ParseBuffer(text, size);
    else if (!parser->ParseFile(kClassFile))
      ZelLogText(kZelLogUnit, kZelLogError, "VunkClassMan: VunkClass.txt is not loaded; every class value is 0\n");
  } else {
    ZelLogText(kZelLogUnit, kZelLogError, "VunkClassMan: no data-file parser; every class value is 0\n");
  }
  // A value the file did not give is 0 rather than the fill of a new task, and is named.
  for (uint32_t p = 0; p < kNumParams; ++p) {
    uint32_t missing = 0;
    for (uint32_t c = 0; c < kNumClasses; ++c) {
      if (!IsUnset(m_Params[p][c])) continue;
      m_Params[p][c] = 0.0f;
      ++missing;
    }
    if (missing == kNumClasses) {
      // Without a parser the single message above already covers every key.
      if (parser) ZelLogPrint(kZelLogUnit, kZelLogError, "VunkClassMan: no \"%s\" in VunkClass.txt; it is 0\n", kKeys[p]);
      continue;
    }
    // Values fill a row from the left, so the gaps are its last columns: with two lines given,
    // missing is 2 and classes 2 and 3 are named.
    for (uint32_t c = kNumClasses - missing; c < kNumClasses; ++c)
      ZelLogPrint(kZelLogUnit, kZelLogError, "VunkClassMan: no \"%s\" for the %s in VunkClass.txt; it is 0\n",
                  kKeys[p], kClassNames[c]);
  }
  // Runs after the markers became 0, so a missing slope gives tangent 0 and no NaN gets into the
  // vectors. A slope of 45 degrees becomes about 1.
  for (uint32_t c = 0; c < kNumClasses; ++c) {
    m_Params[kMaxWalkableSlope][c] = SlopeTangent(m_Params[kMaxWalkableSlope][c]);
    m_Params[kMaxSlideableSlope][c] = SlopeTangent(m_Params[kMaxSlideableSlope][c]);
    m_Jump[c] = XVector3{m_Params[kJumpX][c], m_Params[kJumpY][c], 0.0f};
    m_Backflip[c] = XVector3{m_Params[kBackflipX][c], m_Params[kBackflipY][c], 0.0f};
  }
}

float VunkClassMan::GetClassParam(uint32_t param, uint32_t classIndex) const {
  return param < kNumParams ? m_Params[param][Column(classIndex)] : 0.0f;
}

float VunkClassMan::GetCurrentVunkClassParam(uint32_t param) {
  const VunkClassMan* classes = GetInstance();
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* current = vunks ? vunks->GetCurrentVunk() : nullptr;
  // The class index is passed on unchecked, since GetClassParam maps one outside the table to
  // column 0.
  return classes && current ? classes->GetClassParam(param, current->GetClassIndex()) : 0.0f;
}

void VunkClassMan::SetClassParam(uint32_t param, uint32_t classIndex, float value) {
  // Unlike the getter, a class outside the table is ignored, not mapped to column 0. The value is
  // stored as given: slopes must be passed as tangents, and a new jump or back-flip value does not
  // reach the launch vectors, which Load builds.
  if (param < kNumParams && classIndex < kNumClasses) m_Params[param][classIndex] = value;
}
