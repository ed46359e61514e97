/*
 * Owns the water level, eases it towards a target and runs a pool of splash meshes. RaiseWater
 * only records the start and target and opens an activity; the movement happens in LogicUpdate,
 * which first halts a rise if the match is decided, then steps it, then unloads finished splashes.
 * The activity is closed when the level reaches its target or the rise is halted. AddSplash takes
 * an unloaded mesh from the pool, and the tick frees it by unloading it again. The snapshot
 * carries the rise and the splash flag, but not the splash meshes.
 */
#include "VunksVUD/World/WaterMan.h"

#include <cmath>
#include <cstring>

#include "Landscape/ThemeMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/PhysicsWater.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseWater.h"
#include "VunksVUD/World/BubbleMan.h"
#include "VunksVUD/World/MatchTheme.h"
#include "XBase/XRandom.h"
#include "XBase/XString.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(WaterMan, "WaterMan", CLSID_WaterMan, &g_VunksVUDUnit, 0);
XEntityClass WaterMan::s_Class(&s_WaterMan_Record, BaseManager::StaticClass(), &ZelFactory<WaterMan>);

namespace {

// The re-arm intervals (ms) of the bubble sources, picked by a cosmetic draw.
constexpr int32_t kBubbleIntervals[4][2] = {{2000, 10000}, {5000, 10000}, {1000, 2000}, {5000, 8000}};
constexpr uint32_t kBubbleSources = 8;
constexpr float kBubbleSpread = 840.0f;
// What a task made by the task allocator holds in bytes it never writes; the block carries
// two of them where the fields leave a gap.
constexpr uint8_t kTaskFill = 0xFA;

}  // namespace

WaterMan::WaterMan()
    : m_Level(kStartLevel),
      m_TargetLevel(kStartLevel),
      m_RiseActivity(ActivityMan::kNoActivity),
      m_Active(0),
      m_SplashPlaying(0),
      m_RiseProgress(0.0f),
      m_RiseStartLevel(kStartLevel),
      m_SplashAnim(-1),
      m_SplashNamed(0),
      m_SplashesStarted(0),
      m_SplashRequests(0),
      m_LastSplashRequest{0.0f, 0.0f, 0.0f},
      m_SplashHeight(3.0f) {
  s_Instance = this;
  // The physics gets the address, not a copy, so each change of m_Level is seen there without a
  // further call.
  PhysicsWater::level = &m_Level;
}

WaterMan::~WaterMan() {
  // If a newer manager has taken over the global pointer, destroying this one must leave that
  // pointer and the physics' level alone.
  if (s_Instance != this) return;
  s_Instance = nullptr;
  PhysicsWater::level = nullptr;
}

uint32_t WaterMan::GraphicUpdate(uint32_t) { return 0; }
uint32_t WaterMan::GetUpdateType() { return 6; }
void WaterMan::CleanUp() {}
void WaterMan::CustomSnapshot() {}
void WaterMan::CustomRestore() {}
uint32_t WaterMan::GetDataSize() { return kDataSize; }

BaseMesh* WaterMan::GetSplash(uint32_t i) const { return i < kNumSplashes ? m_Splashes[i].Get() : nullptr; }

void WaterMan::Initialize() {
  // Start, level and target are equal, so StepRise has nothing to do until a rise is asked for.
  m_Level = m_TargetLevel = m_RiseStartLevel = kStartLevel;
  m_RiseProgress = 0.0f;
  m_Active = 1;

  const ThemeMan::ThemeInfo* theme = FindMatchTheme();
  // A theme that was not found gets water. Lava gets no bubble manager.
  if (theme && theme->lava) {
    TaskMan::CreateChildTask(this, CLSID_PCLava, "PCLava", "WaterMan");
  } else {
    TaskMan::CreateChildTask(this, CLSID_PCWater, "PCWater", "WaterMan");
    auto* bubbles = static_cast<BubbleMan*>(TaskMan::CreateChildTask(this, CLSID_BubbleMan, "BubbleMan", "WaterMan"));
    for (uint32_t i = 0; i < kBubbleSources; ++i) {
      const uint32_t r = ZelLocalRand();
      const float x = ZelLocalRandFloat();
      // The low two bits pick the pair: a draw of 6 gives 2, the interval 1000 to 2000.
      const int32_t* interval = kBubbleIntervals[r & 3u];
      if (bubbles) bubbles->AddBubbleSource(interval[0], interval[1], kBubbleSpread * x, 0.0f);
    }
  }

  m_SplashAnim = -1;
  m_SplashPlaying = 0;
  // The splash is named only after a theme the theme list knows: the theme name of a match
  // may come from a peer or the server, and only a known record's name forms a resource name.
  m_SplashNamed = theme != nullptr;
  m_SplashHeight = theme && std::strcmp(theme->name, "Medieval") == 0 ? 5.5f : 3.0f;
  XString name;
  if (theme) name.Format("Splash_%s", theme->name);
  // The meshes are made even without a theme but stay unnamed; AddSplash then returns before it
  // loads one.
  for (ZelPtr<BaseMesh>& splash : m_Splashes) {
    splash = static_cast<BaseMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseMesh, "Splash", "WaterMan"));
    if (splash && theme) splash->SetMeshName(name.c_str());
  }
}

// --- Rising --------------------------------------------------------------------------------------

void WaterMan::RaiseWater(uint32_t activityType, float amount) {
  // A call in the middle of a rise starts a new curve from the level reached so far, and the
  // amount counts from there too.
  m_RiseStartLevel = m_Level;
  m_TargetLevel = m_Level + amount;
  m_RiseProgress = 0.0f;
  ActivityMan* activities = ActivityMan::GetInstance();
  m_RiseActivity = activities ? activities->AddActivity("Raising water:" __FILE__, activityType, nullptr)
                              : ActivityMan::kRefusedActivity;
  if (WeaponMan* weapons = WeaponMan::GetInstance()) weapons->PlayMiscSound(kRiseSound);
}

bool WaterMan::IsMatchDecided() {
  const VunkMan* vunks = VunkMan::GetInstance();
  if (!vunks || vunks->GetNumVunks() == 0) return true;
  // The creatures are held grouped by team: the changes of team between living creatures
  // count the teams that still live.
  uint32_t team = 999, teams = 0;
  // The count starts from 999, which relies on no team having that number. Living creatures of
  // teams 0, 0, 1 give two changes, so the match goes on. Dead ones are skipped without touching
  // team, so a gap inside a team does not count it twice.
  for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i) {
    const Vunk* v = vunks->GetVunk(i);
    if (!v || v->GetHealth() == 0) continue;
    if (v->GetTeam() != team) ++teams;
    team = v->GetTeam();
  }
  return teams < 2;
}

void WaterMan::HaltIfDecided() {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  // Without turn logic a rise is left to run.
  if (!logic || logic->GetMainState() == kStatePostTurnCards || !IsMatchDecided()) return;
  // Pulling the target to the level makes StepRise return at once, so the water stays where it was
  // halted.
  m_TargetLevel = m_Level;
  if (ActivityMan* activities = ActivityMan::GetInstance()) activities->RemoveActivity(m_RiseActivity);
  m_RiseActivity = ActivityMan::kNoActivity;
}

void WaterMan::StepRise() {
  if (m_Level == m_TargetLevel) return;
  // A rise covers 20 units a second whatever its size, along a smoothstep.
  const double span = std::fabs(static_cast<double>(m_TargetLevel) - m_RiseStartLevel);
  // A rise of 10 units gives 20 / 10 * 0.02 = 0.04 a tick, so it takes 25 ticks.
  const float step = static_cast<float>((20.0 / span) * static_cast<double>(0.02f));
  float t = m_RiseProgress + step;
  // The clamp ends the curve exactly at 1. It also covers a start equal to the target, where the
  // span is 0 and the step infinite: t becomes 1 and the level lands on the target.
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  m_RiseProgress = t;
  // For a rise from 45 to 55, t = 0.25 gives 0.15625 of the way, a level of 46.5625; t = 0.5 gives
  // 50.
  m_Level = (3.0f * t * t - 2.0f * t * t * t) * (m_TargetLevel - m_RiseStartLevel) + m_RiseStartLevel;
  if (std::fabs(m_TargetLevel - m_Level) < 1e-5f) {
    // Set to the exact target, because the test at the top of this method compares for equality
    // and a rounding remainder would keep the rise going.
    m_Level = m_TargetLevel;
    if (ActivityMan* activities = ActivityMan::GetInstance()) activities->RemoveActivity(m_RiseActivity);
    m_RiseActivity = ActivityMan::kNoActivity;
  }
  // The surface's strip follows the level, so it is rebuilt after each step and left alone while
  // the water is still.
  if (BaseWater* surface = BaseWater::GetInstance()) surface->BuildBodyStrip();
}

void WaterMan::RetireSplashes() {
  if (!m_SplashPlaying) return;
  bool allDone = true;
  for (ZelPtr<BaseMesh>& splash : m_Splashes) {
    if (!splash || !splash->IsLoaded()) continue;
    if (splash->GetCurrentAnimation() == BaseMesh::kNoClip)
      splash->UnloadMesh();
    else
      allDone = false;
  }
  // The flag stays up while any loaded splash still plays. A flag restored as 1 with no splash
  // loaded drops back to 0 here on the next tick.
  m_SplashPlaying = allDone ? 0 : 1;
}

uint32_t WaterMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  // Halting comes before the step, so a decided match does not move the water one step further.
  HaltIfDecided();
  StepRise();
  RetireSplashes();
  return 20;
}

// --- Splashes ------------------------------------------------------------------------------------

void WaterMan::AddSplash(const XVector3& point) {
  // Counted and recorded before any reason to show nothing, so requests can outnumber splashes
  // started.
  ++m_SplashRequests;
  m_LastSplashRequest = point;
  if (!m_SplashNamed) return;
  // The height of the point is ignored: at level 45 the splash stands at 48, or at 50.5 with the
  // "Medieval" theme.
  const float y = m_Level + m_SplashHeight;
  for (ZelPtr<BaseMesh>& splash : m_Splashes) {
    // A loaded mesh counts as busy until RetireSplashes unloads it.
    if (!splash || splash->IsLoaded()) continue;
    splash->LoadMesh(kSplashSceneBin);
    if (XMeshInstance* mesh = splash->GetMeshInstance()) {
      mesh->SetPosition(point.x, y, point.z, false);
      mesh->SetScale(kSplashScale, kSplashScale, kSplashScale, false);
    }
    // Looked up once and kept for the whole pool, since the meshes share one name; while it is
    // negative the next splash looks again.
    if (m_SplashAnim < 0) m_SplashAnim = splash->FindAnimation("Go");
    splash->PlayAnimation(m_SplashAnim, false, 1.0f, 0.0f);
    m_SplashPlaying = 1;
    ++m_SplashesStarted;
    return;
  }
}

// --- Snapshot ------------------------------------------------------------------------------------

uint32_t WaterMan::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.F32(m_Level);
  w.F32(m_TargetLevel);
  w.I32(m_RiseActivity);
  w.U8(m_Active);
  w.U8(m_SplashPlaying);
  w.U8(kTaskFill);
  w.U8(kTaskFill);
  w.F32(m_RiseProgress);
  w.F32(m_RiseStartLevel);
  // The fields above add up to 4 + 4 + 4 + 1 + 1 + 2 + 4 + 4 = 24 bytes, which must stay equal to
  // kBlockSize: RestoreFrom finds the task's part by that constant.
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t WaterMan::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kDataSize);
  m_Level = r.F32();
  m_TargetLevel = r.F32();
  m_RiseActivity = r.I32();
  m_Active = r.U8();
  m_SplashPlaying = r.U8();
  r.Skip(2);
  // Progress and start level together let a rise go on from the middle of its curve after a
  // restore.
  m_RiseProgress = r.F32();
  m_RiseStartLevel = r.F32();
  return kBlockSize + TaskObject::RestoreFrom(in + kBlockSize);
}
