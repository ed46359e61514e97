/*
 * Keeps a match's creatures in one table of slots and acts on them as a group: making, placing,
 * finding, waking, hurting, healing and teleporting them, and giving them speech. Initialize makes
 * the phantom and its rope, then the teams, while fort games place their creatures on the first
 * LogicUpdate. The creature on turn is an index into the table, and input goes to it. A phantom
 * outside the table can copy a real creature, and while it runs for the one on turn,
 * GetCurrentVunk answers the phantom instead. SnapshotTo and RestoreFrom carry the manager's plain
 * values and must agree on their order.
 */
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/World/GravestoneMan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "Landscape/RandomLandscape.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkNames.h"
#include "VunksVUD/Weapons/NinjaRope.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/VunkToken.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"
#include "XSound/IXAudioMan.h"
#include "XSound/SoundInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XSpriteSetInstance.h"

ZEL_CLASS_RECORD(VunkMan, "VunkMan", CLSID_VunkMan, &g_VunksVUDUnit, 0);
XEntityClass VunkMan::s_Class(&s_VunkMan_Record, BaseManager::StaticClass(), &ZelFactory<VunkMan>);

namespace {

constexpr uint32_t kForts = 1;  // the scheme's game type of fort games
constexpr uint32_t kMineType = 0x80;
constexpr uint32_t kSoundInvisIn = 122;

GameData* CurrentGame() {
  CommonGameData* data = CommonGameData::GetInstance();
  return data ? data->GetGameData() : nullptr;
}

// Answers 0 when there is no game or scheme, which callers treat as a game without forts.
uint32_t SchemeGameType() {
  const GameData* game = CurrentGame();
  const SchemeData* scheme = game ? game->GetScheme() : nullptr;
  return scheme ? scheme->GetGameType() : 0;
}

float DistanceSquared(const XVector3& a, const XVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}


}  // namespace

VunkMan::VunkMan()
    : m_CurrentIndex(-1),
      m_Count(0),
      m_PlacementPending(0),
      m_Spare1(0),
      m_FuelShown(0),
      m_Spare2(0),
      m_FuelValue(0),
      m_FuelPosition{0.0f, 0.0f, 0.0f},
      m_StoredWeapon(-1),
      m_LastSpeechTime(0),
      m_CurrentHurt(0),
      m_Mirrored(nullptr) {
  for (Vunk*& v : m_Nearby) v = nullptr;
  PadState::Clear(m_Pad);
  m_Pad.previousButtons = 0;
  // The manager made last is the one GetInstance users find.
  s_Instance = this;
}

VunkMan::~VunkMan() {
  // Clears the pointer only if it still names this object, so destroying an older manager does not
  // unregister a newer one.
  if (s_Instance == this) s_Instance = nullptr;
}

uint32_t VunkMan::GetUpdateType() { return 6; }
uint32_t VunkMan::GetDataSize() { return kDataSize; }
void VunkMan::CustomSnapshot() {}
void VunkMan::CustomRestore() {}
void VunkMan::PostRestoreSnapshot() {}

// --- Creation ----------------------------------------------------------------------------------

ZelPtr<Vunk> VunkMan::MakeVunk(uint32_t classIndex) {
  // Makes one creature and hangs it under this manager in the task tree, without putting it in the
  // table. On failure the pointer is empty, and callers must test it.
  ZelIUnknown* obj = ZelCreateInstance(CLSID_Vunk);
  if (!obj) {
    ZelLogText(kZelLogUnit, kZelLogError, "VunkMan: the creature class is not available\n");
    return ZelPtr<Vunk>();
  }
  ZelPtr<Vunk> v(static_cast<Vunk*>(static_cast<IXSerializable*>(obj)));
  // The class must be known before Initialize runs on the creature.
  v->SetClassIndex(classIndex);
  v->Initialize();
  v->PostInitialize();
  if (TaskMan* man = TaskMan::GetInstance()) man->AddChild(this, v.Get());
  return v;
}

void VunkMan::Initialize() {
  PadState::Clear(m_Pad);
  const GameData* game = CurrentGame();
  m_Count = 0;
  // Leaves fort placement to the first LogicUpdate, once all teams have been made.
  m_PlacementPending = 1;
  m_Spare1 = 0;
  m_StoredWeapon = -1;
  m_CurrentHurt = 0;
  const uint32_t logic = game ? static_cast<uint32_t>(game->GetLogicType()) : 0;
  // Challenges and war zones place their creatures without the warm-up draws.
  if (logic != kLogicTypeChallenge && logic != kLogicTypeWarZone) {
    // The game host keeps no round counter across matches: it counts 0 in a new match.
    const uint32_t n = game ? game->GetCurrentTeam() : 0;
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "\n*\n*\n*\nRandomVunkPlacementModer %d\n", static_cast<int32_t>(n));
    ZelLogPrint(kZelLogUnit, kZelLogInfo, "now RandomVunkPlacementModer %d\n", static_cast<int32_t>(n % 97));
    // The results are thrown away; the draws move the random sequence on, so the placements that
    // follow differ from match to match. A value of 3 makes three draws, and so does 100, the
    // remainder of 97 being taken.
    for (uint32_t i = 0; i < n % 97; ++i) ZelRandFloat("VunkMan::Initialize -- RandomVunkPlacementModer, result Not used");
  }

  CreatePhantom();

  IXResourceInstance* preview = nullptr;
  // An instance of the wrong type is released here, because the code below casts it to a sprite
  // set.
  if (GrmCreateInstance("Girder", &preview, BaseMesh::kDefaultSceneBin, 0) >= 0 && preview &&
      preview->GetType() != kResourceTypeSpriteSet) {
    preview->Release();
    preview = nullptr;
  }
  if (preview) {
    // The instance is handed over to m_GirderPreview and so is not released in this method.
    m_GirderPreview.Attach(static_cast<XSpriteSetInstance*>(preview));
    XSpriteSetInstance* set = m_GirderPreview.Get();
    set->SetNumSprites(8);
    set->SetNumFrames(8);
    XCoord2f* coords = set->EditFrameCoords();
    XVector2f* sizes = set->EditFrameSizes();
    for (uint32_t k = 0; k < 8; ++k) {
      // The eight frames are rows of one eighth of the texture's height, counted down from 0.875:
      // frame 0 starts at 0.875, frame 1 at 0.75 and frame 7 at 0.
      coords[k] = XCoord2f{0.0f, 0.875f - 0.125f * static_cast<float>(k)};
      sizes[k] = XVector2f{1.0f, 0.125f};
    }
    // Only the first sprite is the preview, hidden until shown; the others stay off.
    uint8_t* enables = set->EditEnables();
    for (uint32_t k = 0; k < 8; ++k) enables[k] = 0;
    set->EditSizes()[0] = XVector2f{15.5f, 15.5f};
  }
  // The readout's text instance comes with the HUD's fonts; its values are kept meanwhile.
  m_FuelShown = 0;
  m_FuelValue = 0;
  m_FuelPosition = XVector3{0.0f, 0.0f, 0.0f};

  const struct {
    ZelPtr<BaseMesh>* mesh;
    const char* name;
  } meshes[] = {{std::addressof(m_ThinkBubble), "ThinkBubble"},
                {std::addressof(m_Thoughts), "Thoughts1"},
                {std::addressof(m_DeathPlunger), "DeathPlunger"}};
  for (const auto& m : meshes) {
    if (TaskObject* task = TaskMan::CreateChildTask(this, CLSID_BaseMesh, m.name, "VunkMan")) {
      *m.mesh = static_cast<BaseMesh*>(task);
      (*m.mesh)->SetMeshName(m.name);
    }
  }
  m_LastSpeechTime = 0;
  CreateTeams();
}

const TeamData* VunkMan::GetTeamData(uint32_t team) {
  const GameData* game = CurrentGame();
  return game ? DataElement<TeamData>(game->m_Team, team) : nullptr;
}

void VunkMan::CreateTeams() {
  const GameData* game = CurrentGame();
  // The first free slot. CreateTeam moves it on, so teams fill the table one after another in team
  // order.
  uint32_t next = 0;
  if (game) {
    for (uint32_t t = 0; t < game->m_Team.GetCount(); ++t)
      if (const TeamData* team = DataElement<TeamData>(game->m_Team, t)) CreateTeam(t, team, next);
  }
  // The number of slots given out is what counts from here on; a different count in the set-up is
  // merely logged.
  m_Count = next;
  if (game && game->GetNumVunks() != next)
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "VunkMan: the set-up counts %u creatures; %u are in the match\n",
                game->GetNumVunks(), next);

  IXResourceInstance* soldier = nullptr;
  // Sized to the number of dances and filled with -1, so a missing mesh or clip leaves a valid
  // table.
  m_DanceAnims.assign(GetVictoryDanceCount(), -1);
  // A mesh instance made just to look up clip numbers by name, and released at the end.
  if (GrmCreateInstance("Soldier", &soldier, BaseMesh::kDefaultSceneBin, 0) >= 0 && soldier) {
    if (soldier->GetType() == kResourceTypeMesh) {
      const XMeshInstance* mesh = static_cast<XMeshInstance*>(soldier);
      // A dance the mesh lacks stays -1 (the look-up answers 0 for it).
      for (uint32_t i = 0; i < m_DanceAnims.size(); ++i) {
        int32_t clip = -1;
        if (mesh->GetAnimIndex(GetVictoryDanceName(i).c_str(), &clip) >= 0) m_DanceAnims[i] = clip;
      }
    }
    soldier->Release();
  }
}

void VunkMan::CreateTeam(uint32_t t, const TeamData* team, uint32_t& next) {
  // Team counts come from files, campaign entries and records of peers: at most four of a
  // team and sixteen in all are made.
  const uint32_t asked = team->GetNumVunks();
  // With 14 slots taken and four asked for, two are made. The subtraction can't wrap, since next
  // grows by no more than the room left.
  const uint32_t n = std::min({asked, kMaxPerTeam, kMaxVunks - next});
  if (n != asked)
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "VunkMan: team %u asks for %u creatures; %u are made\n", t, asked, n);
  const bool forts = SchemeGameType() == kForts;
  for (uint32_t j = 0; j < n; ++j) {
    uint32_t classIndex = 0;
    // Both the length of the list and the value are checked before the class is used; otherwise
    // class 0 is taken.
    if (j < team->m_VunkClasses.GetCount() && team->m_VunkClasses[j] < VunkClassMan::kNumClasses) {
      classIndex = team->m_VunkClasses[j];
    } else {
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "VunkMan: team %u member %u has no class 0-3; it is a %s\n", t, j,
                  VunkClassMan::GetClassName(0));
    }
    XString name;
    if (j < team->m_VunkNames.GetCount() && !team->m_VunkNames[j].IsEmpty()) {
      name = team->m_VunkNames[j];
    } else {
      name = GetRandomVunkName();
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "VunkMan: team %u member %u has no name; it is %s\n", t, j, name.c_str());
    }
    ZelPtr<Vunk> v = MakeVunk(classIndex);
    // The team's remaining slots stay empty, yet next still moves on by n below. Loops up to
    // m_Count must therefore test each pointer.
    if (!v) break;
    v->m_Name = name;
    m_Vunks[next + j] = v;
    if (forts) {
      // A temporary position; PlaceVunks gives fort creatures their real one.
      v->SetPosition(true, 0.0f, 0.0f);
    } else {
      XVector3 spot;
      if (FindRandomSpot(spot))
        v->SetPosition(true, spot.x, spot.y);
      else
        ZelLogText(kZelLogUnit, kZelLogWarning, "didn't place vunk\n");
    }
    v->SetTeam(t);
    v->SetSpeechBank(team->GetsSpeechBank().c_str(), "");
    v->RefreshFace();
    v->ApplyAccessories(team->GetHat().c_str(), team->GetGlasses().c_str(), team->GetMoustache().c_str());
    v->SetAtRest(true);
    v->SetInPlay(true);
    // In an asynchronous match each creature also gets a token, kept under the same index as the
    // creature.
    if (IsAsyncMatchRunning()) {
      if (TaskObject* token = TaskMan::CreateChildTask(this, CLSID_VunkToken, "VunkToken", "VunkMan")) {
        m_Tokens[next + j] = static_cast<VunkToken*>(token);
        m_Tokens[next + j]->Setup(classIndex, j, t);
      }
    }
  }
  next += n;
}

void VunkMan::CleanUp() { m_DanceAnims.clear(); }

// Takes the first empty slot and answers false when the table is full. Filling a gap below m_Count
// leaves the count as it is: slot 2 of 8 keeps it at 8, whereas slot 8 raises it to 9.
bool VunkMan::AddVunk(Vunk* vunk) {
  if (!vunk) return false;
  for (uint32_t i = 0; i < kMaxVunks; ++i) {
    if (m_Vunks[i]) continue;
    m_Vunks[i] = vunk;
    m_Count = std::max(m_Count, i + 1);
    return true;
  }
  return false;
}

void VunkMan::SetRopes(NinjaRope* rope, NinjaRope* phantomRope) {
  m_Rope = rope;
  m_PhantomRope = phantomRope;
}

// --- Ticks and snapshot ------------------------------------------------------------------------

uint32_t VunkMan::LogicUpdate(uint32_t) {
  if (m_PlacementPending) {
    // Runs once, on the first tick after Initialize; the flag is part of the snapshot, so a
    // restored match does not place its creatures again.
    PlaceVunks();
    m_PlacementPending = 0;
  }
  RefreshFuelReadout();
  return 20;
}

void VunkMan::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
  // Emptied first, so that without a creature on turn no old buttons remain in the pad.
  PadState::Clear(m_Pad);
  if (Vunk* current = GetCurrentVunk()) {
    current->InputUpdate(timeMs, flags, player);
    m_Pad = current->GetPad();
  }
}

void VunkMan::RefreshFuelReadout() {
  if (m_FuelReadout) m_FuelReadout->SetVisible(m_FuelShown != 0);
}

// The order and width of these writes are the format: RestoreFrom reads them back in the same
// sequence. Pointers such as m_Mirrored are not written.
uint32_t VunkMan::SnapshotTo(uint8_t* out) {
  SnapshotWriter w(out);
  w.I32(m_CurrentIndex);
  w.U32(m_Count);
  w.U8(m_PlacementPending);
  w.U8(m_Spare1);
  w.U8(m_FuelShown);
  w.U8(m_Spare2);
  w.I32(m_FuelValue);
  w.F32(m_FuelPosition.x);
  w.F32(m_FuelPosition.y);
  w.F32(m_FuelPosition.z);
  w.I32(m_StoredWeapon);
  w.U32(m_LastSpeechTime);
  w.U8(m_CurrentHurt);
  // The fields take 37 bytes and these zeros round them up to 40. RestoreFrom steps on by
  // kBlockSize, so the two must stay equal.
  w.Zeros(3);
  return w.Size() + BaseManager::SnapshotTo(w.Cursor());
}

uint32_t VunkMan::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kBlockSize);
  const int32_t current = r.I32();
  const uint32_t count = r.U32();
  // Checked before any member is written, so a refused snapshot leaves the manager as it was and
  // answers 0. The index may be -1 for no creature; the count may equal the size of the table.
  if (!r.Ok() || current < -1 || current >= static_cast<int32_t>(kMaxVunks) || count > kMaxVunks) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "VunkMan: snapshot refused: current %d, count %u\n", current, count);
    return 0;
  }
  // Set directly, without SetCurrentVunk, so the creatures' own marks of being current are not
  // touched here.
  m_CurrentIndex = current;
  m_Count = count;
  m_PlacementPending = r.U8();
  m_Spare1 = r.U8();
  m_FuelShown = r.U8();
  m_Spare2 = r.U8();
  m_FuelValue = r.I32();
  m_FuelPosition.x = r.F32();
  m_FuelPosition.y = r.F32();
  m_FuelPosition.z = r.F32();
  m_StoredWeapon = r.I32();
  m_LastSpeechTime = r.U32();
  m_CurrentHurt = r.U8();
  return kBlockSize + BaseManager::RestoreFrom(in + kBlockSize);
}

// --- The current creature --------------------------------------------------------------------------

bool VunkMan::IsPhantomRunning() const {
  // The phantom has to be unpaused and must copy the very creature that is on turn. Once the turn
  // passes to another, a phantom still loaded no longer counts.
  const Vunk* real = GetCurrentVunkNoPhantom();
  return m_Phantom && !m_Phantom->IsPaused() && real && m_Mirrored == real;
}

void VunkMan::ShowGirderPreview(const XVector3& at, uint32_t frame) {
  XSpriteSetInstance* set = m_GirderPreview.Get();
  if (!set || set->GetNumSprites() == 0) return;
  // Just sprite 0 is shown, the others having been switched off in Initialize. The frame selects
  // one of the eight rows set up there.
  set->EditEnables()[0] = 1;
  set->EditFrameNumbers()[0] = static_cast<uint8_t>(frame);
  set->EditColors()[0] = XColor4ub{0xFF, 0xFF, 0xFF, 0xFF};
  set->EditPositions()[0] = XCoord3f{at.x, at.y, at.z};
}

// Callers that need the real creature while a simulation runs must use GetCurrentVunkNoPhantom.
Vunk* VunkMan::GetCurrentVunk() const { return IsPhantomRunning() ? m_Phantom.Get() : GetCurrentVunkNoPhantom(); }

Vunk* VunkMan::GetCurrentVunkNoPhantom() const {
  // The range test also covers -1, the index for nobody on turn.
  return m_CurrentIndex >= 0 && m_CurrentIndex < static_cast<int32_t>(kMaxVunks) ? m_Vunks[m_CurrentIndex].Get()
                                                                                   : nullptr;
}

bool VunkMan::IsCurrentVunk(const Vunk* vunk) const {
  const Vunk* real = GetCurrentVunkNoPhantom();
  if (!vunk || !real) return false;
  // While it runs, both the phantom and the creature it copies count as current.
  return vunk == real || (vunk == m_Phantom.Get() && IsPhantomRunning());
}

void VunkMan::SetCurrentVunk(int32_t index) {
  if (index < -1 || index >= static_cast<int32_t>(kMaxVunks)) return;
  // The old creature is found through m_CurrentIndex, so it must lose its mark before the index
  // changes. An index of -1 leaves nobody current, and one out of range changes nothing.
  if (Vunk* old = GetCurrentVunkNoPhantom()) old->SetCurrent(false);
  m_CurrentIndex = index;
  if (Vunk* now = GetCurrentVunkNoPhantom()) now->SetCurrent(true);
}

bool VunkMan::ReselectCurrentWeapon() {
  Vunk* v = GetCurrentVunk();
  if (!v) return false;
  // The mark is set or cleared before SelectWeapon is called, and with no stored weapon it is
  // cleared.
  if (m_StoredWeapon == kWeaponNone)
    v->ClearWeaponReselect();
  else
    v->SetWeaponReselect();
  return v->SelectWeapon(m_StoredWeapon);
}

void VunkMan::ResetIdleLooks() {
  for (const ZelPtr<Vunk>& v : m_Vunks)
    if (v) v->ClearIdleValues();
}

void VunkMan::ClearCurrentVunk() {
  if (Vunk* old = GetCurrentVunkNoPhantom()) old->SetCurrent(false);
  m_CurrentIndex = -1;
}

int32_t VunkMan::GetCurrentVunkHeldItem() const {
  const Vunk* v = GetCurrentVunk();
  return v ? v->GetUtility() : -1;
}

int32_t VunkMan::GetCurrentVunkWeapon() const {
  const Vunk* v = GetCurrentVunk();
  if (!v) return -1;
  // A utility in hand hides the selected weapon; GetCurrentVunkSelectedWeapon answers the weapon
  // regardless.
  return v->GetUtility() >= 0 ? v->GetUtility() : v->GetWeapon();
}

int32_t VunkMan::GetCurrentVunkSelectedWeapon() const {
  const Vunk* v = GetCurrentVunk();
  return v ? v->GetWeapon() : -1;
}

int32_t VunkMan::GetCurrentVunkLastWeapon() const {
  const Vunk* v = GetCurrentVunk();
  return v ? v->GetLastWeapon() : -1;
}

uint32_t VunkMan::GetCurrentVunkStatus() const {
  const Vunk* v = GetCurrentVunk();
  // With nobody on turn the answer is the same as for a creature that is out of play or has ended
  // its turn.
  if (!v) return 1;
  if (v->IsPhantom()) return 0;
  const uint32_t a = v->GetFlagsA();
  // A set of bits, so several can hold together: 1 for out of play or turn ended, 2 for
  // surrendered, 4 for placement done. A creature that surrendered and ended its turn gives 3.
  uint32_t status = 0;
  if (!(a & Vunk::kFlagInPlay) || (a & Vunk::kFlagEndTurn)) status |= 1;
  if (a & Vunk::kFlagSurrendered) status |= 2;
  if (a & Vunk::kFlagPlacementDone) status |= 4;
  return status;
}

// --- Look-up ---------------------------------------------------------------------------------------

XVector3 VunkMan::GetVunkPosition(uint32_t index) const {
  const Vunk* v = GetVunk(index);
  return v ? v->GetPosition() : XVector3{0.0f, 0.0f, 0.0f};
}

bool VunkMan::IsVunkTeamCPU(uint32_t index) const {
  const Vunk* v = GetVunk(index);
  return v && v->IsCPUControlled();
}

int32_t VunkMan::FindVunkIndex(const Vunk* vunk) const {
  // Searches the slots in use; GetVunkSlot searches the whole table. Both answer -1 for a null
  // pointer.
  for (uint32_t i = 0; i < m_Count && i < kMaxVunks; ++i)
    if (vunk && m_Vunks[i].Get() == vunk) return static_cast<int32_t>(i);
  return -1;
}

int32_t VunkMan::GetVunkSlot(const Vunk* vunk) const {
  for (uint32_t i = 0; i < kMaxVunks; ++i)
    if (vunk && m_Vunks[i].Get() == vunk) return static_cast<int32_t>(i);
  return -1;
}

Vunk* VunkMan::FindByDistance(const XVector3& point, bool farthest) const {
  Vunk* best = nullptr;
  float bestD = 0.0f;
  for (uint32_t i = 0; i < m_Count && i < kMaxVunks; ++i) {
    Vunk* v = m_Vunks[i].Get();
    // Creatures out of play are passed over, so the answer is null when none is in play.
    if (!v || !v->IsInPlay()) continue;
    const float d = DistanceSquared(v->GetPosition(), point);
    // Ties keep the lower index.
    if (!best || (farthest ? d > bestD : d < bestD)) {
      best = v;
      bestD = d;
    }
  }
  return best;
}

bool VunkMan::IsReadyForGoldenDonkey() const {
  for (const ZelPtr<Vunk>& v : m_Vunks)
    if (v && (v->GetState() & Vunk::kStateTeleportedOut)) return false;
  return true;
}

Vunk* VunkMan::GetNearestVunk(const XVector3& point) const { return FindByDistance(point, false); }
Vunk* VunkMan::GetFarthestVunk(const XVector3& point) const { return FindByDistance(point, true); }

Vunk** VunkMan::GetVunksInRadius(float radius, const XVector3& point, const Vunk* excluded, uint32_t& count) {
  count = 0;
  for (uint32_t i = 0; i < kMaxVunks; ++i) {
    Vunk* v = m_Vunks[i].Get();
    if (!v || v == excluded || !v->IsInPlay()) continue;
    // The result is the manager's own array, overwritten by the next call, so callers should use
    // it before asking again. When nobody is in reach they get null and a count of 0.
    if (DistanceSquared(v->GetPosition(), point) <= radius * radius) m_Nearby[count++] = v;
  }
  return count ? m_Nearby : nullptr;
}

void VunkMan::WakeVunksNear(float radius, const XVector3& point, const Vunk* excluded, bool skipCurrent) {
  const Vunk* current = GetCurrentVunk();
  for (uint32_t i = 0; i < kMaxVunks; ++i) {
    Vunk* v = m_Vunks[i].Get();
    if (!v || !v->IsInPlay() || !v->IsAtRest() || v == excluded) continue;
    // Creatures in flight or thrown by a blast are skipped, whatever their rest flag says.
    if (v->GetState() & (Vunk::kStateAirborne | Vunk::kStateBlasted)) continue;
    if (skipCurrent && v == current) continue;
    const CollisionRecord* r = v->GetCollisionRecord();
    const XVector3 centre = r ? r->worldPos : v->GetPosition();
    // The body's radius is added, so touching the edge is enough: a radius of 10 and a body of 3
    // wake a creature whose centre is 13 away. Without a collision record, its position alone is
    // used.
    const float reach = radius + (r ? r->radius : 0.0f);
    if (DistanceSquared(centre, point) <= reach * reach) v->SetAtRest(false);
  }
}

void VunkMan::WakeGravestonesNear(float radius, const XVector3& point) {
  const GravestoneMan* graves = GravestoneMan::GetInstance();
  if (!graves) return;
  for (uint32_t i = 0; i < GravestoneMan::kNumGravestones; ++i) {
    Gravestone* stone = graves->GetGravestone(i);
    // Stones without a loaded mesh, already moving or without a collision record give null here
    // and are skipped.
    const CollisionRecord* r = stone && stone->IsMeshLoaded() && stone->IsAtRest() ? stone->GetCollisionRecord() : nullptr;
    if (!r) continue;
    const float reach = radius + r->radius;
    if (DistanceSquared(r->worldPos, point) <= reach * reach) stone->SetAtRest(false);
  }
}

bool VunkMan::AllTeleportedOut() const {
  for (const ZelPtr<Vunk>& v : m_Vunks)
    if (v && v->GetState() == Vunk::kStateTeleportedOut) return false;
  return true;
}

NinjaRope* VunkMan::GetActiveRope() const {
  // The phantom's rope is answered while it is unpaused, so a simulated swing does not move the
  // real rope.
  return m_PhantomRope && !m_PhantomRope->IsPaused() ? m_PhantomRope.Get() : m_Rope.Get();
}

int32_t VunkMan::GetVictoryDanceAnim(uint32_t dance) const {
  const bool known = dance < static_cast<uint32_t>(GetVictoryDanceCount()) && dance < m_DanceAnims.size();
  // Answers -1 for an unknown dance, for one the mesh lacks, and after CleanUp has emptied the
  // table.
  return known ? m_DanceAnims[dance] : -1;
}

// --- Group operations ----------------------------------------------------------------------------

void VunkMan::ApplyAllPendingDamage() {
  for (uint32_t i = 0; i < m_Count && i < kMaxVunks; ++i)
    if (m_Vunks[i]) m_Vunks[i]->ApplyPendingDamage();
}

int32_t VunkMan::GetNextDyingVunk() const {
  for (uint32_t i = 0; i < m_Count && i < kMaxVunks; ++i) {
    const Vunk* v = m_Vunks[i].Get();
    // Creatures already dying or drowning are left out, so repeated calls move on to the next as
    // each one starts to die. The lowest index goes first.
    if (v && v->IsInPlay() && v->GetHealth() == 0 && v->GetState() != Vunk::kStateDying &&
        v->GetState() != Vunk::kStateDrowning)
      return static_cast<int32_t>(i);
  }
  return -1;
}

void VunkMan::ApplyPoison() {
  for (const ZelPtr<Vunk>& v : m_Vunks) {
    if (!v || !(v->GetFlagsB() & Vunk::kFlagBPoisoned)) continue;
    // Poison leaves at least 1 health after the damage already pending. Health 20 with 12 pending
    // leaves 7, so 5 is added; health 4 with none pending adds 3; health 1 adds nothing.
    const int32_t d = v->GetHealth() - v->GetPendingDamage() - 1;
    if (d > 0) v->AddPendingDamage(std::min(d, 5), false, true);
  }
}

void VunkMan::ApplyHealthIncrease() {
  const Vunk* c = GetCurrentVunk();
  if (!c || c->IsPhantom()) return;
  const int32_t a = static_cast<int32_t>(c->GetClassParam(VunkClassMan::kHealthIncreasePerTurn));
  if (a == 0) return;
  const TeamLogic* teams = TeamLogic::GetInstance();
  for (uint32_t i = 0; i < m_Count && i < kMaxVunks; ++i) {
    Vunk* v = m_Vunks[i].Get();
    if (!v || !v->IsInPlay() || v->GetHealth() <= 0) continue;
    // Healing is negative pending damage. The creature itself and those not its enemies get it,
    // and without TeamLogic nobody counts as an enemy.
    if (v == c || !(teams && teams->AreTeamsEnemies(c->GetTeam(), v->GetTeam()))) v->AddPendingDamage(-a, false, false);
  }
  for (const ZelPtr<Vunk>& v : m_Vunks)
    if (v) v->ApplyPendingDamage();
}

void VunkMan::UpdateMarks() {
  for (const ZelPtr<Vunk>& v : m_Vunks) {
    if (!v) continue;
    // A mark moves one step per call: 1 becomes 2, and 3 is cleared. A mark of 2 is left alone
    // here, and the else keeps one creature from taking two steps.
    if (v->GetMarkedForDeath() == 3)
      v->SetMarkedForDeath(0);
    else if (v->GetMarkedForDeath() == 1)
      v->SetMarkedForDeath(2);
  }
}

void VunkMan::SetAllHealthToOne() {
  for (uint32_t i = 0; i < m_Count && i < kMaxVunks; ++i) {
    Vunk* v = m_Vunks[i].Get();
    // Written straight to the health, without pending damage. Creatures at 0 are left out, so none
    // is brought back to life.
    if (v && v->IsInPlay() && v->GetHealth() != 0) v->m_Health = 1;
  }
}

void VunkMan::TeleportTeam(uint32_t team) {
  LandscapeMan* land = LandscapeMan::GetInstance();
  if (!land) return;
  for (const ZelPtr<Vunk>& v : m_Vunks) {
    if (!v || v->GetTeam() != team || !v->IsInPlay() || v->GetHealth() == 0) continue;
    bool found = false;
    const XVector3 spot = land->GetRandomPlacement(true, 100, &found, 0, 4.0f, 0);
    // Without a free spot the creature stays where it is, and the rest of the team is still tried.
    if (!found) continue;
    v->SetTeleportTarget(spot);
    v->StartEmergencyTeleport();
  }
}

void VunkMan::MakeTeamInvisible(uint32_t team) {
  m_OneShot = BaseSound::StartSound(0, kSoundInvisIn);  // a sound of the "Misc" set, not a line of speech
  for (const ZelPtr<Vunk>& v : m_Vunks)
    if (v && v->GetTeam() == team && v->IsInPlay() && v->GetHealth() > 0) v->BecomeInvisible();
}

void VunkMan::TeleportAlliesOut() {
  Vunk* c = GetCurrentVunk();
  if (!c) return;
  const TeamLogic* teams = TeamLogic::GetInstance();
  for (const ZelPtr<Vunk>& v : m_Vunks) {
    if (!v) continue;
    // The creature on turn always goes; others must be in play with health left and not be its
    // enemies.
    const bool ally = v.Get() == c || (v->IsInPlay() && v->GetHealth() > 0 &&
                                       !(teams && teams->AreTeamsEnemies(c->GetTeam(), v->GetTeam())));
    if (ally) v->StartTeleportOut();
  }
}

void VunkMan::ScatterTeam() {
  const GameData* game = CurrentGame();
  const TeamData* team = game ? DataElement<TeamData>(game->m_Team, game->GetCurrentTeam()) : nullptr;
  const uint32_t n = team ? std::min(team->GetNumVunks(), kMaxVunks) : 0;
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  // The team's placements so far are taken back, and each new spot is placed as the player's.
  for (uint32_t i = 0; helper && i < n; ++i) helper->UndoLastPlacement();
  for (uint32_t i = 0; i < n; ++i) {
    Vunk* v = m_Vunks[i].Get();
    XVector3 spot;
    if (!v || !FindRandomSpot(spot)) continue;
    v->SetPosition(true, spot.x, spot.y);
    if (helper) helper->PlaceNextVunk(spot.x, spot.y);
  }
}

// --- Placement ------------------------------------------------------------------------------------

bool VunkMan::FindRandomSpot(XVector3& spot) {
  // Failure leaves -1, -1 in the spot, so callers must go by the return value.
  spot = XVector3{-1.0f, -1.0f, 0.0f};
  LandscapeMan* land = LandscapeMan::GetInstance();
  if (!land) return false;
  const float distance = CommonGameData::kVunkPlacementDistance;
  float d = 1.5f * distance;
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  // A side is imposed just in asynchronous fort games: team 0 must land left of the land's centre,
  // any other at or right of it. Elsewhere -1 switches the test off.
  const int32_t side = IsAsyncMatchRunning() && SchemeGameType() == kForts ? helper->GetLocalTeamIndex() : -1;
  // The search halves its square a fixed number of times, so a full land ends it.
  for (uint32_t attempt = 0; attempt <= kMaxPlacementHalvings; ++attempt) {
    bool found = false;
    const XVector3 p = land->GetRandomPlacement(true, kPlacementTries, &found, 0, d, 0);
    // Halved before the tests below, so a spot refused for its side or for a mine also loosens the
    // next try. The spacing goes 1.5, 0.75, 0.375 times the placement distance.
    d *= 0.5f;
    if (!found) continue;
    if (side == 0 && !(p.x < land->GetCentreX())) continue;
    if (side > 0 && !(p.x >= land->GetCentreX())) continue;
    if (CollisionMan* collisions = CollisionMan::GetInstance()) {
      uint32_t mines = 0;
      // The mask is the complement of the mine type, so that mines alone are counted. This radius
      // stays at 1.5 times the distance and does not shrink with d.
      collisions->FindEntitiesInRadius(p, nullptr, mines, ~kMineType, 1.5f * distance);
      if (mines > 0) continue;
    }
    spot = p;
    return true;
  }
  return false;
}

void VunkMan::PlaceVunks() {
  if (SchemeGameType() != kForts) return;
  LandscapeMan* land = LandscapeMan::GetInstance();
  if (!land) return;
  // The column limits below are doubled on a high-definition land.
  const uint32_t h = CommonGameData::IsHighDefinition() ? 2 : 1;
  const TeamData* first = GetTeamData(0);
  const uint32_t reference = first ? first->GetAlliedGroup() : 0;
  const RandomLandscape* generator = RandomLandscape::GetInstance();
  const bool swapped = generator && (generator->GetOptionFlags() & RandomLandscape::kOptionFortSideSwapped);
  for (uint32_t i = 0; i < m_Count && i < kMaxVunks; ++i) {
    Vunk* v = m_Vunks[i].Get();
    if (!v) continue;
    const TeamData* team = GetTeamData(v->GetTeam());
    // Sides go by allied group: whoever shares the first team's group stands with it, and all
    // others stand opposite.
    const bool left = (team ? team->GetAlliedGroup() : 0) == reference;
    const bool inLeftColumns = swapped ? !left : left;
    // Left columns run from 64 to 512 and right ones from 752 to 1201. In high definition that
    // becomes 128 to 1024 and 1504 to 2402.
    const uint32_t lo = inLeftColumns ? 64 * h : 752 * h, hi = inLeftColumns ? 512 * h : 1201 * h;
    float d = CommonGameData::kVunkPlacementDistance;
    for (uint32_t attempt = 0; attempt <= kMaxPlacementHalvings; ++attempt) {
      bool found = false;
      const XVector3 p = land->GetRandomPlacement(true, kPlacementTries, &found, lo, d, hi);
      if (found) {
        v->SetPosition(true, p.x, p.y);
        break;
      }
      ZelLogText(kZelLogUnit, kZelLogWarning, "didn't place vunk\n");
      // Each failed try halves the spacing. If all fail, the creature keeps the position it had.
      d *= 0.5f;
    }
  }
  // Creature placement steps of a tutorial come with the tutorials' scripts.
}

// --- Speech ---------------------------------------------------------------------------------------

void VunkMan::PlaySpeech(int32_t bank, uint32_t line, bool force) {
  uint32_t interval = kSpeechInterval;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  if (weapons && weapons->GetCurrentWeapon() && weapons->GetCurrentWeapon()->GetId() == kWeaponUzi) {
    interval = kUziSpeechInterval;
    // With the Uzi in hand, even a forced line has to wait out that weapon's own interval.
    force = false;
  }
  const uint32_t now = TaskMan::CurrentGameTime();
  // A line that comes too soon is dropped, not queued.
  if (!(now > m_LastSpeechTime + interval) && !force) return;
  m_LastSpeechTime = now;
  m_Speech = BaseSound::StartSound(bank, line);
}

void VunkMan::StopSpeech() {
  if (m_Speech && m_Speech->IsPlaying()) m_Speech->Stop();
  // Makes IsSpeechPlaying answer false at once, and the interval no longer counts from the line
  // that was stopped.
  m_LastSpeechTime = 0;
}

// Measured on the game clock from the line's start, never asked of the audio: whether a sound
// still plays depends on the machine (no device, a full sound table, the audio thread's timing),
// and the Vunks' speech choices that follow from it must be the same in a restored turn, a
// replay and on every peer.
bool VunkMan::IsSpeechPlaying() const {
  return m_LastSpeechTime != 0 && TaskMan::CurrentGameTime() < m_LastSpeechTime + kSpeechLineTime;
}

// --- The phantom ----------------------------------------------------------------------------------

void VunkMan::CreatePhantom() {
  // Class 0 is provisional; LoadPhantom copies the class of the creature it mirrors. The phantom
  // is kept outside m_Vunks, so the loops over the table do not meet it.
  m_Phantom = MakeVunk(0);
  if (Vunk* p = m_Phantom.Get()) {
    p->m_FlagsA |= Vunk::kFlagPhantom;
    p->SetCollisionType(CollisionRecord::kTypePhantomVunk);
    p->SetPosition(true, 0.0f, 0.0f);
    p->SetAtRest(true);
    p->m_PhysicsFlags &= ~(CollidableEntity::kFlagDynamic | CollidableEntity::kFlagBubbles);
    p->SetInPlay(false);
    p->m_Name = "Phantom vunk(AI)";
    p->Deactivate();
    p->GraphicUpdate(0);
  }
  m_Mirrored = nullptr;

  if (TaskObject* rope = TaskMan::CreateChildTask(this, CLSID_NinjaRope, "NinjaRope", "VunkMan"))
    m_Rope = static_cast<NinjaRope*>(rope);
  if (TaskObject* rope = TaskMan::CreateChildTask(this, CLSID_NinjaRope, "NinjaRope", "VunkMan")) {
    m_PhantomRope = static_cast<NinjaRope*>(rope);
    // The simulation rope has no graphics: made again without them.
    m_PhantomRope->SetNoGraphics(true);
    m_PhantomRope->Initialize();
    m_PhantomRope->SetPaused(true);
  }
}

void VunkMan::BeginPhantom() {
  // The real creature and its copy change places: one is deactivated as the other is activated,
  // and EndPhantom reverses it.
  if (m_Mirrored) m_Mirrored->Deactivate();
  if (m_Phantom) m_Phantom->Activate();
}

void VunkMan::EndPhantom() {
  if (m_Mirrored) m_Mirrored->Activate();
  if (m_Phantom) m_Phantom->Deactivate();
}

void VunkMan::LoadPhantom(Vunk* real, bool keepCollision) {
  Vunk* p = m_Phantom.Get();
  if (!p || !real) return;
  // Must be set before BeginPhantom, which deactivates the creature named here.
  m_Mirrored = real;
  BeginPhantom();
  p->SetInPlay(true);
  p->SetCurrent(true);
  p->SetTeam(real->GetTeam());
  p->RefreshFace();
  p->m_Health = real->GetHealth();
  // The phantom moves, lands and is hit as the creature it copies does: with its class and size
  // and the body that goes with them. A class-0 copy of a Scout or a Heavy jumps another way, so
  // the places it found and the shots planned from them would not be where that creature gets.
  p->m_Class = real->m_Class;
  p->m_SizeScale = real->m_SizeScale;
  // Follows the class and size, because the body is fitted from them.
  p->FitBodyToClass();
  if (keepCollision)
    p->AddCollisionFlags(0x84);
  else
    p->RemoveCollisionFlags(0x84);
  // Loading leaves the real creature active again; a simulation starts with its own call to
  // BeginPhantom.
  EndPhantom();
}

// --- Skin colours ---------------------------------------------------------------------------------

int32_t VunkMan::GetSkinColourIndex(const Vunk* vunk) const {
  const GameData* game = CurrentGame();
  if (!vunk || !game) return 0;
  const TeamData* team = DataElement<TeamData>(game->m_Team, vunk->GetTeam());
  if (!team) return 0;
  return FindSkinIndex(team->GetSkinColour());
}

uint32_t VunkMan::GetSkinColour(int32_t index, bool poisoned) {
  // Poison overrides the team's colour, whatever the index.
  if (poisoned) return kPoisonedColour;
  // A negative index is outside the catalogue: white.
  return ::GetSkinColour(static_cast<uint32_t>(index));
}
