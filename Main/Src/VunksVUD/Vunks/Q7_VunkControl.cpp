/*
 * Shows an animated creature in a window and picks the clips it plays. Setters mostly store a
 * value and mark a bit in m_Dirty; LogicUpdate then handles class, accessories and animation, and
 * GraphicUpdate handles placement, size, visibility, facing and layer. Rebuild does both kinds of
 * work at once when the mesh is new or changes class. When no clip is playing, PlayNextAnimation
 * takes the named animation if there is one with repeats left, else a weighted random row of a
 * waiting one-shot group or of the idle group. The clip tables behind that choice are shared by
 * all controls, one per class.
 */
#include "VunksVUD/Vunks/Q7_VunkControl.h"

#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "XBase/XRandom.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(Q7_VunkControl, "Q7_VunkControl", CLSID_Q7_VunkControl, &g_VunksVUDUnit, 0);
XEntityClass Q7_VunkControl::s_Class(&s_Q7_VunkControl_Record, BaseWindowSource::StaticClass(),
                                     &ZelFactory<Q7_VunkControl>);

// An untouched record asks for idle group 1 and the control's own tap reaction, but has shown at
// 0, so its user has to set that for the creature to appear.
void ScreenControlStruct_Vunk::Reset() {
  BaseScreenControlStruct::Reset();
  vunkClass = 0;
  for (const char*& name : accessories) name = nullptr;
  pressCallback.Reset();
  animation = nullptr;
  repeatLimit = 0;
  idleGroup = 1;
  facing = 0;
  shown = 0;
  placement = 0;
  tapReaction = 1;
  typeCode = kControl_Vunk;
}

namespace {

// Packs group numbers into a bit mask: G({1, 4}) is 0x12. A group number has to stay below 32.
constexpr uint32_t G(std::initializer_list<uint32_t> groups) {
  uint32_t mask = 0;
  for (uint32_t g : groups) mask |= 1u << g;
  return mask;
}

// A clip may have several rows, to give it other values in other groups, as "Breathe" has for
// groups 1 and 4, for 3 and for 2. No group occurs in two rows of the same clip, which matters
// because repeats are recognised by clip and not by row. kNumRows has to match the number of rows:
// with too few, the remaining names would be null.
constexpr Q7_VunkControl::AnimationRow kRows[Q7_VunkControl::kNumRows] = {
    {"Attention", G({1, 7, 8, 9, 10}), 1, 1},
    {"Bored", G({2, 4}), 1, 1},
    {"Breathe", G({1, 4}), 20, 15},
    {"Breathe", G({3}), 1, 1},
    {"Breathe", G({2}), 10, 15},
    {"Cheer", G({1}), 3, 2},
    {"Cheer", G({6, 7, 8, 9}), 1, 2},
    {"CleanBrows", G({1, 4}), 1, 1},
    {"Daft", G({1, 6, 7, 8, 9, 10}), 1, 1},
    {"Dance", G({6}), 2, 3},
    {"Doh", G({2, 3}), 1, 1},
    {"EatDirt", G({1, 2, 4}), 1, 1},
    {"EyeThrob", G({7, 8, 9, 10}), 1, 1},
    {"InflateHead", G({1, 4, 7}), 1, 1},
    {"Juggle", G({1, 8, 10}), 1, 1},
    {"LookAround", G({1, 3, 4, 8, 10}), 1, 1},
    {"LookBackDown", G({2, 3, 9, 10}), 1, 1},
    {"LookBackMid", G({2, 3, 8, 10}), 1, 1},
    {"LookBackUp", G({2, 3, 4, 7}), 1, 1},
    {"LookFwdDown", G({2, 4}), 1, 1},
    {"LookFwdUp", G({1, 4, 7, 8}), 1, 1},
    {"LookPlayer", G({1, 2, 3, 4, 7, 8, 9, 10}), 1, 1},
    {"NewWin1", G({5}), 2, 3},
    {"NewWin10", G({5}), 1, 2},
    {"NewWin11", G({1, 5}), 1, 2},
    {"NewWin2", G({5}), 1, 2},
    {"NewWin3", G({5}), 3, 3},
    {"NewWin6", G({5}), 1, 2},
    {"NewWin8", G({5}), 1, 2},
    {"NewWin9", G({5}), 3, 3},
    {"Quizzical", G({2, 7, 8, 9}), 1, 1},
    {"SadShakeHead", G({2, 10}), 3, 2},
    {"SadShakeHead", G({3}), 6, 4},
    {"ScratchHead", G({2, 4, 10}), 1, 1},
    {"Sleep", G({2, 4}), 1, 1},
    {"Sneeze", G({1, 2, 4, 9}), 1, 2},
    {"SoreHead", G({2, 3, 10}), 2, 1},
    {"Taunt", G({10}), 1, 1},
    {"Taunt", G({3}), 3, 2},
    {"Wave", G({1, 6}), 3, 1},
    {"Wave", G({4, 7, 8, 9, 10}), 1, 1},
};

// What one class mesh makes of the table: the clip of each row, the rows' masks (cleared for a
// clip the mesh lacks) and the groups' weight sums over the rows it has.
struct ClassTable {
  bool prepared = false;
  int32_t clip[Q7_VunkControl::kNumRows];
  uint32_t groups[Q7_VunkControl::kNumRows];
  uint32_t sums[Q7_VunkControl::kNumGroups];
  ClassTable() { Forget(); }
  // Leaves every sum at 0, with which PlayNextAnimation starts nothing from the table. The zeroes
  // are also needed because PrepareAnimationTable adds to the sums.
  void Forget() {
    prepared = false;
    for (uint32_t r = 0; r < Q7_VunkControl::kNumRows; ++r) {
      clip[r] = -1;
      groups[r] = kRows[r].groups;
    }
    for (uint32_t& s : sums) s = 0;
  }
};
// Shared by all controls and indexed by class; the first control of a class with a mesh instance
// fills the entry for the others.
ClassTable g_Tables[4];

// Per class: height divisor, width factor, side factor, body factor.
struct ClassPlacement {
  float heightDivisor, widthFactor, sideFactor, bodyFactor;
};
constexpr ClassPlacement kPlacements[4] = {
    {2.4f, 0.45f, 0.28f, 0.58f}, {2.2f, 0.37f, 0.18f, 0.47f}, {2.4f, 0.40f, 0.08f, 0.67f}, {2.4f, 0.80f, 0.04f, 0.87f}};

// Indexed by slot, so the order hat, glasses, mouth, face has to follow the slot numbers.
constexpr uint32_t kSlotBits[Q7_VunkControl::kNumSlots] = {Q7_VunkControl::kHatChanged, Q7_VunkControl::kGlassesChanged,
                                                          Q7_VunkControl::kMouthChanged, Q7_VunkControl::kFaceChanged};
// The face has no reaction, which is why the users of this array first check for a slot below 3.
constexpr uint32_t kReactionGroups[3] = {Q7_VunkControl::kGroupNewHat, Q7_VunkControl::kGroupNewGlasses,
                                         Q7_VunkControl::kGroupNewMouth};
constexpr float kPi = 3.14159265f;

}  // namespace

const Q7_VunkControl::AnimationRow& Q7_VunkControl::GetAnimationRow(uint32_t row) {
  return kRows[row < kNumRows ? row : 0];
}

// Gives 0 for a class or group out of range, and also until the class's table has been prepared.
uint32_t Q7_VunkControl::GetGroupWeightSum(uint32_t vunkClass, uint32_t group) {
  return vunkClass < 4 && group < kNumGroups ? g_Tables[vunkClass].sums[group] : 0;
}

int32_t Q7_VunkControl::GetRowAnimation(uint32_t vunkClass, uint32_t row) {
  return vunkClass < 4 && row < kNumRows ? g_Tables[vunkClass].clip[row] : -1;
}

// Each table is filled again from a mesh the next time a control of that class picks from it.
void Q7_VunkControl::ForgetAnimationTable() {
  for (ClassTable& t : g_Tables) t.Forget();
}

Q7_VunkControl::Q7_VunkControl() = default;

// The mesh is a child task and goes with the tree; the reference lets go of it here.
Q7_VunkControl::~Q7_VunkControl() = default;

bool Q7_VunkControl::Create(ZelPtr<Q7_VunkControl>& out, ScreenControlStruct_Vunk& desc) {
  return CreateControlOfClass(out, desc, kControl_Vunk, CLSID_Q7_VunkControl);
}

void Q7_VunkControl::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  const auto* d = dynamic_cast<const ScreenControlStruct_Vunk*>(&desc);
  if (!d) return;
  ZelPtr<FrontEndCallback> callback = d->pressCallback;
  // A callback in the record takes the place of the control's own reaction to taps. With neither,
  // the touch zone is still added, with a null callback.
  if (!callback && d->tapReaction) {
    callback = GenericCallback::ZeroParam<Q7_VunkControl>::Make(&Q7_VunkControl::OnTapped, this);
    if (callback) callback->SetSender("NOT_SET", -1);
  }
  const XVector2f& size = GetSize();
  AddFingerPoints(kZoneMain, false, callback, 0, 0, size.x, size.y);
  for (uint32_t slot = 0; slot < kNumSlots; ++slot) m_Accessories[slot] = d->accessories[slot] ? d->accessories[slot] : "";
  // A class out of range becomes 0 here, whereas SetVunkClass ignores it and keeps the old class.
  m_Class = d->vunkClass < 4 ? d->vunkClass : 0;
  m_IdleGroup = d->idleGroup;
  m_AnimationName = d->animation ? d->animation : "";
  m_RepeatLimit = d->repeatLimit;
  m_RenderLayer = ResolveSceneBin(d->sceneBin);
  m_Facing = d->facing;
  m_ShownFlag = d->shown ? 1 : 0;
  SetShown(d->shown != 0);
  m_Placement = d->placement;
  // What the first logic and graphic updates apply once the preview is parented.
  m_Dirty |= kClassChanged | kPlacementChanged | kSizeChanged | kLayerChanged | kFacingChanged | kVisibilityChanged |
             kFaceChanged;
  if (!m_AnimationName.IsEmpty()) m_Dirty |= kAnimationChanged;
}

void Q7_VunkControl::Initialize() {
  BaseWindowSource::Initialize();
  // Initialize runs the build of the class (which takes the class bit): the preview keeps its
  // marks so that the first logic update builds it again at its resolved size.
  const uint32_t marks = m_Dirty & (kClassChanged | kPlacementChanged | kSizeChanged | kLayerChanged | kFacingChanged |
                                    kVisibilityChanged | kFaceChanged);
  Rebuild();
  m_Dirty |= marks;
}

// Disabling does not hide the creature; it switches the touch zone off, which is done in
// ApplyVisibility.
void Q7_VunkControl::OnFlagsChanged(uint32_t changed) {
  BaseWindowSource::OnFlagsChanged(changed);
  if (changed & kFlagDisabled) m_Dirty |= kVisibilityChanged;
}

bool Q7_VunkControl::HasInstance() const { return m_Mesh && m_Mesh->GetMeshInstance(); }

// Brings the mesh to m_Class, making it on the first call and reusing the same mesh object
// afterwards. On reuse the old instance is detached and the accessories are removed before
// SetClass, then everything is applied anew to the instance that the mesh has after it.
void Q7_VunkControl::Rebuild() {
  if (m_Mesh) {
    if (XMeshInstance* instance = m_Mesh->GetMeshInstance())
      if (IXResourceInstance* parent = instance->GetParent()) parent->DetachChild(instance);
    for (uint32_t slot : {kSlotHat, kSlotMouth, kSlotGlasses}) m_Mesh->RemoveAccessory(slot);
  } else {
    m_Mesh = CreateByClassId<BaseVunkMesh>(CLSID_BaseVunkMesh);
    if (m_Mesh) {
      m_Mesh->SetSnapshotMask(0);  // a part of the window, which stays out of the game's snapshots
      m_Mesh->Initialize();
      if (TaskMan* tasks = TaskMan::GetInstance()) {
        tasks->AddChild(this, m_Mesh.Get());
        tasks->SetTreeChanged();
      }
    }
  }
  m_Dirty &= ~kClassChanged;
  // A new class mesh plays its own clips: the last pick's index means nothing there, and a
  // named clip is looked up in it again.
  m_CurrentAnim = -1;
  m_PlayCount = 0;
  m_PosedClip = -1;
  if (!m_AnimationName.IsEmpty()) m_Dirty |= kAnimationChanged;
  if (!m_Mesh) return;
  // The class is set together with the layer, so the layer mark can be dropped below without a
  // separate SetSceneIndex.
  m_Mesh->SetClass(m_Class, m_RenderLayer);
  if (IXResourceInstance* node = pResource())
    if (XMeshInstance* instance = m_Mesh->GetMeshInstance()) node->AttachChild(instance);
  m_Dirty &= ~kLayerChanged;
  ApplyPlacement();
  ApplySize();
  ApplyVisibility();
  ApplyFacing();
  // Forced, because the accessories were removed above or the mesh is new, whether or not their
  // bits are set.
  for (uint32_t slot : {kSlotHat, kSlotMouth, kSlotGlasses, kSlotFace}) ApplyAccessory(slot, true);
}

// Works out the offset from the window's centre. For class 0 and a height of 240: the bottom
// placement gives y = -240 / 2.4 = -100, the spare height e is 240 - 139.2 = 100.8, so top gives
// 0.8 and neither flag gives -49.6. Sideways, c = 108 and the shift is 30.24, negative when
// m_Facing is 1. If both flags of a pair are set, top wins over bottom and left over right.
void Q7_VunkControl::ApplyPlacement() {
  m_Dirty &= ~kPlacementChanged;
  XMeshInstance* instance = m_Mesh ? m_Mesh->GetMeshInstance() : nullptr;
  if (!instance) return;
  const XVector2f& size = GetSize();
  const float w = size.x, h = size.y;
  const ClassPlacement& k = kPlacements[m_Class < 4 ? m_Class : 0];
  const float c = k.widthFactor * h;
  float y = -h / k.heightDivisor;
  float x = m_Facing == 1 ? -k.sideFactor * c : k.sideFactor * c;
  const float e = h - k.bodyFactor * h;
  if (m_Placement & kPlaceTop)
    y = e - h / k.heightDivisor;
  else if (!(m_Placement & kPlaceBottom))
    y = e / 2 - h / k.heightDivisor;
  if (m_Placement & kPlaceLeft)
    x = x - w / 2 + c / 2;
  else if (m_Placement & kPlaceRight)
    x = x + w / 2 - c / 2;
  instance->SetPosition(x, y, static_cast<float>(m_RenderLayer), false);
}

void Q7_VunkControl::ApplySize() {
  m_Dirty &= ~kSizeChanged;
  XMeshInstance* instance = m_Mesh ? m_Mesh->GetMeshInstance() : nullptr;
  if (!instance) return;
  const XVector2f& size = GetSize();
  SetFingerPointsWidth(kZoneMain, size.x);
  SetFingerPointsHeight(kZoneMain, size.y);
  // Both scales come from the width, so the creature keeps its proportions: 80 wide gives 10 by
  // 10. The height affects only the touch zone here.
  instance->SetScale(0.125f * size.x, 0.125f * size.x, 1.0f, false);
}

void Q7_VunkControl::ApplyVisibility() {
  m_Dirty &= ~kVisibilityChanged;
  XMeshInstance* instance = m_Mesh ? m_Mesh->GetMeshInstance() : nullptr;
  if (!instance) return;
  instance->SetVisible(m_ShownFlag != 0);
  // A hidden or disabled creature must not take taps, so the zone needs both conditions.
  EnableFingerPoints(kZoneMain, m_ShownFlag && !HasFlag(kFlagDisabled, true));
}

void Q7_VunkControl::ApplyFacing() {
  m_Dirty &= ~kFacingChanged;
  XMeshInstance* instance = m_Mesh ? m_Mesh->GetMeshInstance() : nullptr;
  if (!instance) return;
  // Facing 1 is the mesh unturned and 0 is half a turn about the y axis; another value leaves the
  // orientation as it is.
  if (m_Facing == 1)
    instance->SetOrientation(0.0f, 0.0f, 0.0f, false);
  else if (m_Facing == 0)
    instance->SetOrientation(0.0f, kPi, 0.0f, false);
}

// Removes what the slot holds and attaches the stored name, so an empty name simply clears the
// slot. The bit is dropped even when there is no mesh, since Rebuild forces all slots once it has
// made one.
void Q7_VunkControl::ApplyAccessory(uint32_t slot, bool forced) {
  const uint32_t bit = kSlotBits[slot];
  if (!forced && !(m_Dirty & bit)) return;
  m_Dirty &= ~bit;
  // kFaceTintOn is a lasting state kept among the change bits, so it is read here and not cleared.
  if (slot == kSlotFace && m_Mesh) m_Mesh->SetSkinOverride((m_Dirty & kFaceTintOn) != 0, m_FaceTint);
  if (!m_Mesh) return;
  m_Mesh->RemoveAccessory(slot);
  if (!m_Accessories[slot].IsEmpty()) m_Mesh->AttachAccessory(slot, m_Accessories[slot].c_str());
}

uint32_t Q7_VunkControl::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  // Comes first because a rebuild may mark kAnimationChanged, which is then handled in this same
  // update. PlayNextAnimation comes last, so that it sees the new class, group and clip index.
  if (m_Dirty & kClassChanged) Rebuild();
  // A changed idle group alone stops nothing: the clip that plays runs out and the next pick uses
  // the new group.
  if (m_Dirty & kGroupChanged) {
    m_Dirty &= ~kGroupChanged;
    // A waiting reaction interrupts the clip that plays, so that it is picked at once.
    if (m_Mesh && m_OneShotGroup != 0) m_Mesh->StopAnimation(false);
  }
  if (m_Dirty & kAnimationChanged) {
    m_Dirty &= ~kAnimationChanged;
    if (m_Mesh) {
      m_CurrentAnim = m_Mesh->FindAnimation(m_AnimationName.c_str());
      m_PlayCount = 0;
    }
  }
  for (uint32_t slot : {kSlotHat, kSlotMouth, kSlotGlasses, kSlotFace}) ApplyAccessory(slot, false);
  PlayNextAnimation();
  return 20;
}

uint32_t Q7_VunkControl::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  const bool visible = IsVisible();
  if (visible != (m_ShownFlag != 0)) {
    m_ShownFlag = visible ? 1 : 0;
    m_Dirty |= kVisibilityChanged;
  }
  // Taken in two separate statements: inside the || below, a move would skip the second call and
  // leave the size mark untaken.
  const bool moved = m_Anchor.TakePositionChange();
  const bool resized = m_Anchor.TakeSizeChange();
  if (moved || resized) m_Dirty |= kPlacementChanged | kSizeChanged;
  if (m_Dirty & kPlacementChanged) ApplyPlacement();
  if (m_Dirty & kSizeChanged) ApplySize();
  if (m_Dirty & kVisibilityChanged) ApplyVisibility();
  if (m_Dirty & kFacingChanged) ApplyFacing();
  if (m_Dirty & kLayerChanged) {
    m_Dirty &= ~kLayerChanged;
    if (XMeshInstance* instance = m_Mesh ? m_Mesh->GetMeshInstance() : nullptr) instance->SetSceneIndex(m_RenderLayer);
  }
  return 0;
}

// ---- The idle table ----------------------------------------------------------------------------

void Q7_VunkControl::PrepareAnimationTable() {
  ClassTable& table = g_Tables[m_Class < 4 ? m_Class : 0];
  // The sums are added up once per class; running on for a prepared table would double them.
  // Without an instance the table stays unprepared, and a later update tries again.
  if (table.prepared || !HasInstance()) return;
  const XMeshInstance* instance = m_Mesh->GetMeshInstance();
  for (uint32_t r = 0; r < kNumRows; ++r) {
    // A clip the class lacks is no fault of the mesh: it only drops the row for this class.
    table.clip[r] = instance->FindOptionalAnim(kRows[r].name);
    table.groups[r] = table.clip[r] < 0 ? 0 : kRows[r].groups;
    for (uint32_t g = 0; g < kNumGroups; ++g)
      if (table.groups[r] & (1u << g)) table.sums[g] += kRows[r].weight;
  }
  table.prepared = true;
}

// Uses m_Mesh untested: PlayNextAnimation, its caller, has already checked HasInstance.
void Q7_VunkControl::Play(int32_t clip) {
  // A clip that ended (or was stopped) before this one started keeps its last frame posed on
  // the instance unless it is taken out: the new clip would be drawn composed with it.
  if (m_PosedClip >= 0 && m_PosedClip != clip)
    if (XMeshInstance* instance = m_Mesh->GetMeshInstance()) instance->SetAnimWeight(static_cast<uint32_t>(m_PosedClip), 0.0f);
  m_PosedClip = clip;
  m_Mesh->PlayAnimation(clip, false, 1.0f, 0.0f);
}

void Q7_VunkControl::PlayNextAnimation() {
  // Any value other than -1 means that a clip is still running, so a new one starts only after it
  // has ended or been stopped.
  if (!HasInstance() || m_Mesh->GetCurrentAnimation() != -1) return;
  // A limit of 0 repeats the named clip without end, and a limit of 3 plays it three times before
  // the groups take over. A name the mesh lacks still counts its turns, so with a limit the
  // control moves on to the groups, and without one it starts nothing.
  if (!m_AnimationName.IsEmpty() && (m_RepeatLimit == 0 || m_PlayCount < m_RepeatLimit)) {
    if (m_CurrentAnim != -1) Play(m_CurrentAnim);
    ++m_PlayCount;
    return;
  }
  PrepareAnimationTable();
  const ClassTable& table = g_Tables[m_Class < 4 ? m_Class : 0];
  uint32_t group = m_IdleGroup;
  // A one-shot group is used up by this pick, even if the class has no clip for it; the idle group
  // is then back at the next pick.
  if (m_OneShotGroup != 0) {
    group = m_OneShotGroup;
    m_OneShotGroup = 0;
  }
  // Also keeps the modulo below from dividing by 0.
  if (group >= kNumGroups || table.sums[group] == 0) return;
  uint32_t r = ZelLocalRand() % table.sums[group];
  // One pass finds the first row of the group; one more pass at most goes past rows that
  // cannot be chosen, then nothing starts in this update.
  bool seen = false;
  for (uint32_t step = 0; step < 2 * kNumRows; ++step) {
    if (step == kNumRows && !seen) return;
    const uint32_t row = step % kNumRows;
    if (!(table.groups[row] & (1u << group))) continue;
    seen = true;
    const uint32_t weight = kRows[row].weight;
    // Walks the weights until r falls inside one. With weights 2, 1 and 3 the sum is 6, and r = 4
    // becomes 2, then 1, which is below 3 and picks the third row.
    if (r >= weight) {
      r -= weight;
      continue;
    }
    const int32_t clip = table.clip[row];
    if (clip != m_CurrentAnim) {
      m_CurrentAnim = clip;
      m_PlayCount = 1;
      Play(clip);
      return;
    }
    // The picked clip is the one played last, so it may run again only below its row's limit: a
    // limit of 3 allows three plays in a row. At the limit the walk goes on to the group's later
    // rows and wraps round to the start.
    if (m_PlayCount < kRows[row].maxRepeats) {
      ++m_PlayCount;
      Play(clip);
      return;
    }
  }
}

// Each tap asks for the tapped reaction, replacing another waiting one, and may turn the idle
// group to annoyed. With m_Patience at 4 the chance is 1 in 4, then 1 in 3, 1 in 2, and certain at
// 1, so the fourth tap is the latest. The test for 0 guards the modulo. Annoyance lasts until
// SetAnimationGroup chooses another idle group.
void Q7_VunkControl::OnTapped() {
  if (m_OneShotGroup != kGroupTapped) {
    m_OneShotGroup = kGroupTapped;
    m_Dirty |= kGroupChanged;
  }
  if (m_IdleGroup == kGroupAnnoyed) return;
  const uint32_t v = ZelLocalRand();
  if (m_Patience > 0 && v % m_Patience != 0) {
    --m_Patience;
    return;
  }
  m_IdleGroup = kGroupAnnoyed;
  m_Dirty |= kGroupChanged;
}

// ---- Setters -----------------------------------------------------------------------------------

void Q7_VunkControl::SetVunkClass(uint32_t vunkClass) {
  if (vunkClass >= 4 || vunkClass == m_Class) return;
  m_Class = vunkClass;
  m_Dirty |= kClassChanged;
}

// Returns the visibility from before the call. The touch zone and the mesh follow at the next
// graphic update.
bool Q7_VunkControl::SetVisible(bool shown) {
  const bool old = m_ShownFlag != 0;
  if (shown != old) {
    m_ShownFlag = shown ? 1 : 0;
    m_Dirty |= kVisibilityChanged;
    SetShown(shown);
  }
  return old;
}

void Q7_VunkControl::SetFacing(uint32_t facing) {
  if (facing == m_Facing) return;
  m_Facing = facing;
  m_Dirty |= kFacingChanged;
}

void Q7_VunkControl::SetPlacement(uint32_t flags) {
  if (flags == m_Placement) return;
  m_Placement = flags;
  m_Dirty |= kPlacementChanged;
}

void Q7_VunkControl::SetOneShotGroup(uint32_t group) {
  if (group == m_OneShotGroup) return;
  m_OneShotGroup = group;
  m_Dirty |= kGroupChanged;
}

// Groups 1 to 5 become the idle group and refill the patience, even when the group is unchanged; 7
// to 10 are played once. Other numbers, 6 included, are ignored.
void Q7_VunkControl::SetAnimationGroup(uint32_t group) {
  if (group >= 1 && group <= 5) {
    m_Patience = kStartPatience;
    if (group != m_IdleGroup) {
      m_IdleGroup = group;
      m_Dirty |= kGroupChanged;
    }
  } else if (group >= 7 && group <= 10) {
    SetOneShotGroup(group);
  }
}

void Q7_VunkControl::SetAccessory(uint32_t slot, const char* name, bool react) {
  if (slot >= kNumSlots) return;
  const char* given = name ? name : "";
  // Giving the same name again neither attaches it anew nor plays a reaction.
  if (m_Accessories[slot] == given) return;
  m_Accessories[slot] = given;
  // Without an instance no mark is needed, as Rebuild attaches the stored names of all slots.
  if (HasInstance()) m_Dirty |= kSlotBits[slot];
  if (react && slot < 3) SetOneShotGroup(kReactionGroups[slot]);
}

// An empty slot returns early, so a reaction is played only when something is really taken off.
void Q7_VunkControl::ClearAccessory(uint32_t slot, bool react) {
  if (slot >= kNumSlots || m_Accessories[slot].IsEmpty()) return;
  SetAccessory(slot, "", react);
}

// kFaceTintOn holds whether the tint is on, and kFaceChanged asks for it to be applied. A new
// colour while the tint is off and stays off is ignored.
void Q7_VunkControl::SetFaceTint(bool on, uint32_t colour) {
  const bool wasOn = (m_Dirty & kFaceTintOn) != 0;
  if (on != wasOn) {
    m_Dirty ^= kFaceTintOn;
    m_FaceTint = colour;
    m_Dirty |= kFaceChanged;
  } else if (on && colour != m_FaceTint) {
    m_FaceTint = colour;
    m_Dirty |= kFaceChanged;
  }
}

void Q7_VunkControl::SetRenderLayer(uint8_t layer) {
  // Compared after mapping, because m_RenderLayer holds the resolved bin: two layers that map to
  // the same bin cause no work.
  const uint8_t mapped = ResolveSceneBin(layer);
  if (mapped == m_RenderLayer) return;
  m_RenderLayer = mapped;
  m_Dirty |= kLayerChanged;
}

void Q7_VunkControl::SetAnimation(const char* name, uint32_t repeatLimit) {
  const char* given = name ? name : "";
  if (!(m_AnimationName == given)) {
    m_AnimationName = given;
    m_Dirty |= kAnimationChanged;
  }
  // The limit counts at once, even for an unchanged name, while a new name waits for the next
  // logic update, which also sets the play count to 0.
  m_RepeatLimit = repeatLimit;
}

void Q7_VunkControl::PlayAccessoryReaction(uint32_t slot) {
  if (HasInstance() && slot < 3) SetOneShotGroup(kReactionGroups[slot]);
}

// The choice is passed to the mesh and not stored here, so a call before there is an instance has
// no effect.
void Q7_VunkControl::SetAccessoryShown(uint32_t slot, bool shown) {
  if (HasInstance() && slot < 3) m_Mesh->SetAccessoryShown(slot, shown);
}
