/*
 * Draws one team's health as a row of bar meshes with a coloured frame, next to a box with the
 * team's name and flag. BuildBars makes the meshes and hangs them as a chain, the first bar from
 * the frame and each further one from the bar before it, so the row closes up when a bar shrinks.
 * QueueHealthChange and StepHealthChanges move the lengths gradually; RemoveVunkBar takes a bar
 * out of the chain and ReviveVunkBar puts it back. The lengths, the frame's length and the chain
 * positions are shared by these methods and have to change together.
 */
#include "VunksVUD/Hud/Q7_TeamHealthControl.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/Q7_HotSeatTextBox.h"
#include "VunksVUD/Hud/Q7_TeamHealthsControl.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/XLog.h"
#include "XS/XGroup.h"
#include "XS/XSFieldRecords.h"
#include "XS/XTransform.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XResourceInstance.h"

ZEL_CLASS_RECORD(Q7_TeamHealthControl, "Q7_TeamHealthControl", CLSID_Q7_TeamHealthControl, &g_VunksVUDUnit, 0);
XEntityClass Q7_TeamHealthControl::s_Class(&s_Q7_TeamHealthControl_Record, BaseWindowSource::StaticClass(),
                                           &ZelFactory<Q7_TeamHealthControl>);

namespace {
constexpr const char* kSegmentMesh = "HealthBar";
constexpr const char* kSegmentClip = "HealthBarTime";
constexpr const char* kFrameClip = "HealthFade";
// The frame carries the first bar at "locator1"; a bar carries the next one at its own "locator2".
constexpr const char* kFrameLocator = "locator1";
constexpr const char* kNextLocator = "locator2";
constexpr uint32_t kJustifyLeft = 4;

ZelPtr<IXResourceInstance> MakeMesh(const char* name, uint8_t layer) {
  IXResourceInstance* made = nullptr;
  ZelPtr<IXResourceInstance> held;
  if (GrmCreateInstance(name, &made, layer, 0) >= 0 && made) {
    // The creation call hands over a reference and the pointer takes its own, so the first is
    // released to leave the pointer as the holder. A failed creation returns an empty pointer,
    // which Hang, Unhang and ShowMesh accept.
    held = made;
    made->Release();
  }
  return held;
}

void Hang(IXResourceInstance* child, IXResourceInstance* parent, const char* locator) {
  if (child && parent) parent->AttachChild(child, locator);
}

// Asks the mesh for its parent, so the caller need not know where in the chain it hung. A mesh
// that hangs nowhere is left as it is.
void Unhang(IXResourceInstance* child) {
  if (!child) return;
  if (IXResourceInstance* parent = child->GetParent()) parent->DetachChild(child);
}

void ShowMesh(IXResourceInstance* instance, bool shown) {
  if (instance) instance->SetVisibility(shown);
}

// How far a cut-out mesh's clip has carried one of its locators from where its graph holds it,
// in the mesh's own units. The graph's locator groups stand where the base frame puts them (a
// segment's "locator2" at the end of a full-length bar); only the posed clip moves the locator
// to the end of the segment's length.
XVector3 PosedLocatorShift(IXResourceInstance* instance, const char* locator) {
  // Each early return gives a zero shift, which leaves the child at the locator's resting place.
  if (!instance || instance->GetType() != kResourceTypeMesh) return {0, 0, 0};
  auto* mesh = static_cast<XMeshInstance*>(instance);
  if (!mesh->HasPaperClips()) return {0, 0, 0};  // a skeletal mesh's locators follow its clips
  const int32_t node = mesh->FindPaperClipNode(locator);
  XMatrix43 posed;
  if (node < 0 || mesh->GetPaperClipNodeFrame(static_cast<uint8_t>(node), &posed) < 0) return {0, 0, 0};
  XGroup* group = XSCast<XGroup>(mesh->FindNode(locator));
  const XTransform* place = group ? XSCast<XTransform>(group->GetCore()) : nullptr;
  if (!place) return {0, 0, 0};
  const XVector3& rest = *place->GetTranslate();
  // The child already stands at the locator's resting place, so only the difference is returned: a
  // rest x of 100 and a posed x of 40 give -60, which brings the child back to 40, the end of the
  // shortened bar.
  return {posed.m41 - rest.x, posed.m42 - rest.y, 0};
}
}  // namespace

Q7_TeamHealthControl::Q7_TeamHealthControl() = default;

Q7_TeamHealthControl::~Q7_TeamHealthControl() {
  for (ZelPtr<IXResourceInstance>& segment : m_Segments) ControlParts::DropMesh(segment);
  ControlParts::DropMesh(m_Frame);
}

bool Q7_TeamHealthControl::Create(ZelPtr<Q7_TeamHealthControl>& out, ScreenControlStruct_Healthbar& desc) {
  return CreateControlOfClass(out, desc, kControl_Healthbar, CLSID_Q7_TeamHealthControl);
}

// Null names become empty strings. The edge names are kept because BuildBars needs them later for
// the name box. A descriptor of another type still sets the layer and edges but leaves the team's
// slot, name and flag untouched.
void Q7_TeamHealthControl::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  m_Layer = ResolveSceneBin(desc.sceneBin);
  m_TopEdge = desc.topEdge ? desc.topEdge : "";
  m_BottomEdge = desc.bottomEdge ? desc.bottomEdge : "";
  const auto* d = dynamic_cast<const ScreenControlStruct_Healthbar*>(&desc);
  if (!d) return;
  m_TeamSlot = d->teamSlot;
  m_TeamName = d->teamName ? d->teamName : "";
  m_FlagId = d->flagId;
}

// The boxes are made only if missing, so a second run adds no duplicates. The frame and bars are
// not made here, as they depend on the team's colour and number of creatures; CreateMeshes does
// that.
void Q7_TeamHealthControl::Initialize() {
  BaseWindowSource::Initialize();
  m_FrameLength = 0;
  std::fill(std::begin(m_Lengths), std::end(m_Lengths), 0.0f);
  if (!m_Box) m_Box = ControlParts::MakeBox(*this, kBoxStyle, m_Layer, true);
  if (!m_NameBox) {
    m_NameBox = CreateByClassId<Q7_HotSeatTextBox>(CLSID_Q7_HotSeatTextBox);
    if (m_NameBox) {
      m_NameBox->SetName("TeamName");
      m_NameBox->SetParentScreen(GetParentScreen());
      AddChild(m_NameBox.Get());
    }
  }
}

void Q7_TeamHealthControl::CleanUp() {
  if (m_NameBox) m_NameBox->CleanUp();
  if (m_Box) m_Box->CleanUp();
  BaseWindowSource::CleanUp();
}

uint32_t Q7_TeamHealthControl::LogicUpdate(uint32_t timeMs) {
  const uint32_t result = BaseWindowSource::LogicUpdate(timeMs);
  IdleUntilDrawn();
  return result;
}

uint32_t Q7_TeamHealthControl::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  const XVector2f size = GetSize();
  const XVector3 position = GetPosition();
  const bool resized = size.x != m_PlacedSize.x || size.y != m_PlacedSize.y;
  // A negative placed width means nothing has been laid out yet. The first pass then counts as a
  // move even if the control stands exactly at the stored position.
  const bool moved = resized && m_PlacedSize.x < 0 ? true
                                                    : position.x != m_PlacedPosition.x ||
                                                          position.y != m_PlacedPosition.y ||
                                                          position.z != m_PlacedPosition.z;
  m_PlacedSize = size;
  m_PlacedPosition = position;
  if (resized) {
    if (m_Box) m_Box->SetSize(size.x, size.y);
    // The scale follows the width alone: a control 200 wide gives 0.0425 * 200 = 8.5 in both
    // directions.
    if (m_Frame) m_Frame->SetScale({0.0425f * size.x, 0.0425f * size.x, 1}, false);
  }
  if (moved) {
    // The box stands at the control's centre in its node; the frame at its left.
    if (m_Box) m_Box->SetPosition(0, 0, 0);
    if (m_Frame) m_Frame->SetPosition({0, size.y / 2 - 5, 1}, false);
  }
  PlaceHungSegments();
  if (m_Box) m_Box->Update();
  return 0;
}

// Runs at every graphic update, because a change in one bar's length moves the end from which the
// next bar starts. The position is written only when it differs.
void Q7_TeamHealthControl::PlaceHungSegments() {
  for (ZelPtr<IXResourceInstance>& segment : m_Segments) {
    IXResourceInstance* s = segment.Get();
    IXResourceInstance* parent = s ? s->GetParent() : nullptr;
    if (!parent) continue;
    // The first segment of the chain lies just before the frame; each further one starts
    // where the segment it hangs from ends, at that segment's posed "locator2".
    XVector3 at{0, 0, 0.5f};
    if (parent != m_Frame.Get()) at = PosedLocatorShift(parent, kNextLocator);
    const XVector3& now = *s->GetPosition();
    if (now.x != at.x || now.y != at.y || now.z != at.z) s->SetPosition(at, false);
  }
}

// ---- Building and re-reading ---------------------------------------------------------------

void Q7_TeamHealthControl::CreateMeshes(const TeamHealth& team, uint32_t count) {
  if (!m_Frame) {
    if (const char* colour = TeamHealth::ColourName(team.colourIndex)) {
      XString name;
      name.Format("HealthFade%s", colour);
      m_Frame = MakeMesh(name.c_str(), m_Layer);
      m_FrameClip = ControlParts::MeshClipIndex(m_Frame.Get(), kFrameClip);
    } else {
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "Q7_TeamHealthControl: %s: colour %u has no frame\n",
                  m_TeamName.c_str(), team.colourIndex);
    }
  }
  for (uint32_t j = 0; j < count; ++j) {
    if (m_Segments[j]) continue;
    m_Segments[j] = MakeMesh(kSegmentMesh, m_Layer);
    // One lookup serves all the bars, since they are instances of the same mesh.
    if (j == 0) m_SegmentClip = ControlParts::MeshClipIndex(m_Segments[j].Get(), kSegmentClip);
  }
}

// The length is also the point in the clip at which the mesh is posed, so m_Lengths and the
// picture stay in step as long as both are set here or in StepHealthChanges.
void Q7_TeamHealthControl::SetSegment(uint32_t j, float length, bool shown) {
  m_Lengths[j] = length;
  ControlParts::PoseMeshClip(m_Segments[j].Get(), m_SegmentClip, length);
  ShowMesh(m_Segments[j].Get(), shown);
}

void Q7_TeamHealthControl::ApplyFrameLength() {
  ControlParts::PoseMeshClip(m_Frame.Get(), m_FrameClip, m_FrameLength);
}

// Sets all lengths afresh from the team's health, less the offset. The frame's length is the sum
// of each counted bar plus a gap, less a trim: bars of 20 and 30 give 50 + 2 * kGap - kFrameTrim.
void Q7_TeamHealthControl::SetSegments(const TeamHealth& team, float offset, DeadEntries dead) {
  const uint32_t count = team.HeldVunkCount();
  m_FrameLength = 0;
  std::fill(std::begin(m_Lengths), std::end(m_Lengths), 0.0f);
  for (uint32_t j = 0; j < count; ++j) {
    // kShown treats the dead like the living. kHidden poses a dead entry's bar but hides it and
    // leaves it out of the frame's length. kSkipped does not touch the mesh, and the entry's
    // length stays 0.
    const bool off = dead != DeadEntries::kShown && team.vunks[j].dead != 0;
    if (off && dead == DeadEntries::kSkipped) continue;
    SetSegment(j, LengthOf(team.vunks[j].health - offset), !off);
    if (!off) m_FrameLength += m_Lengths[j] + kGap;
  }
  m_FrameLength -= kFrameTrim;
  ApplyFrameLength();
}

void Q7_TeamHealthControl::ShowNameBox(const TeamHealth& team) {
  if (!m_NameBox) return;
  m_NameBox->SetText(team.teamName.c_str(), team.flagId);
  m_NameBox->Show();
}

void Q7_TeamHealthControl::DetachSegments() {
  for (ZelPtr<IXResourceInstance>& segment : m_Segments) Unhang(segment.Get());
}

// Links by index, so bar 2 hangs from bar 1 whatever their lengths. It expects the bars to be
// unhung, which is why ResetBars calls DetachSegments first.
void Q7_TeamHealthControl::ChainSegments(uint32_t count) {
  for (uint32_t j = 0; j < count; ++j)
    Hang(m_Segments[j].Get(), j == 0 ? m_Frame.Get() : m_Segments[j - 1].Get(), j == 0 ? kFrameLocator : kNextLocator);
}

// The lengths must be set before RelinkSlots, which numbers the chain by them, and the meshes must
// exist before either.
void Q7_TeamHealthControl::BuildBars(const TeamHealth& team) {
  const uint32_t count = team.HeldVunkCount();
  CreateMeshes(team, count);
  SetSegments(team, 0, DeadEntries::kShown);
  const XVector2f size = GetSize();
  if (m_Frame) {
    m_Frame->SetVisibility(true);
    // A first placement: for a width of 200 the scale is 17. GraphicUpdate puts in its own scale
    // when it next sees a resize.
    m_Frame->SetScale({0.085f * size.x, 0.085f * size.x, 1}, false);
    m_Frame->SetPosition({3 - size.x / 2, size.y / 2 - 15, 1}, false);
  }
  ChainSegments(count);
  if (m_Segments[0]) m_Segments[0]->SetPosition({0, 0, 0.5f}, false);
  if (m_Frame && m_Box) m_Box->AttachChild(m_Frame.Get());
  RelinkSlots();

  if (!m_NameBox) return;
  m_NameBox->m_Anchor.SetTopEdge(m_TopEdge.c_str());
  m_NameBox->m_Anchor.SetBottomEdge(m_BottomEdge.c_str());
  m_NameBox->m_Anchor.SetRightEdge("TeamNameRightEdge");
  m_NameBox->m_Anchor.SetLeftEdge("TeamNameLeftEdge");
  ShowNameBox(team);
  // Comes after ShowNameBox, whose SetText makes the text control if there is none yet.
  if (Q7_StaticText* text = m_NameBox->GetText()) text->SetJustification(kJustifyLeft);
  m_NameBox->SetLayer(static_cast<uint8_t>(m_Layer + 1));
}

// Starts the row over for a team that was already built. Queued changes go first, since their
// targets were worked out from the old lengths. Bars may have been relinked past removed ones, so
// all are unhung and chained again in index order.
void Q7_TeamHealthControl::ResetBars(const TeamHealth& team) {
  const uint32_t count = team.HeldVunkCount();
  CreateMeshes(team, count);
  m_Pending.clear();
  SetSegments(team, 0, DeadEntries::kShown);
  DetachSegments();
  ShowNameBox(team);
  ShowMesh(m_Frame.Get(), true);
  ChainSegments(count);
  RelinkSlots();
}

// Jumps to the team's present health without steps. Links between the bars stay as they are; a
// team with no health left loses its frame and name.
void Q7_TeamHealthControl::SetBarsInstantly(const TeamHealth& team) {
  m_Pending.clear();
  SetSegments(team, 0, DeadEntries::kHidden);
  const bool shown = team.totalHealth > 0;
  if (m_NameBox) shown ? m_NameBox->Show() : m_NameBox->Hide();
  ShowMesh(m_Frame.Get(), shown);
}

// Shows health lowered by the offset without changing the team: 100 with an offset of 30 is drawn
// as 70.
void Q7_TeamHealthControl::ApplyDisplayOffset(const TeamHealth& team, float offset) {
  SetSegments(team, offset, DeadEntries::kSkipped);
}

// ---- Changes -------------------------------------------------------------------------------

void Q7_TeamHealthControl::QueueHealthChange(int32_t entry, float fraction, float direction) {
  if (entry < 0 || entry >= static_cast<int32_t>(kSegments)) return;
  std::erase_if(m_Pending, [entry](const Anim_t& a) { return a.entry == entry; });
  const float target = std::clamp(m_Lengths[entry] - fraction * kFullLength, 0.0f, kLongest);
  m_Pending.push_back({target, entry, direction});
}

// Moves each pending bar by one step per call. The target is tested before the step, so a bar can
// end less than one step past it, and the change is dropped at the following call.
void Q7_TeamHealthControl::StepHealthChanges() {
  bool grew = false;
  for (size_t i = 0; i < m_Pending.size();) {
    const Anim_t change = m_Pending[i];
    float& b = m_Lengths[change.entry];
    const float a = change.direction;
    if ((b <= change.target && a > 0) || (b >= change.target && a < 0)) {
      m_Pending.erase(m_Pending.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    b -= a * kStep;
    ControlParts::PoseMeshClip(m_Segments[change.entry].Get(), m_SegmentClip, b);
    // The frame moves by the same amount as the bar, so it keeps fitting the row during the
    // change.
    m_FrameLength -= a * kStep;
    ApplyFrameLength();
    if (a < 0) grew = true;
    ++i;
  }
  // One refit after the loop serves all the bars that grew; shrinking bars do not ask for one.
  if (grew && m_Panel) m_Panel->FitToLargestTeam();
}

// ---- The chain -----------------------------------------------------------------------------

void Q7_TeamHealthControl::RelinkSlots() {
  int32_t next = 0, last = -1;
  for (uint32_t j = 0; j < kSegments; ++j) {
    m_Chain[j] = m_Lengths[j] > 0 ? next++ : -1;
    if (m_Chain[j] >= 0) last = static_cast<int32_t>(j);
  }
  if (m_Chain[3] >= 0) m_Chain[3] = 3;
  else if (last > 0) m_Chain[last] = 3;
  std::string chain;
  for (int32_t position : m_Chain) chain += "-->> " + std::to_string(position) + " ";
  ZelLogDebugLine("%s", chain.c_str());
}

void Q7_TeamHealthControl::RemoveVunkBar(int32_t entry) {
  if (entry < 0 || entry >= static_cast<int32_t>(kSegments)) return;
  IXResourceInstance* segment = m_Segments[entry].Get();
  // Must come before SetSegment, which sets the length being subtracted to 0.
  m_FrameLength -= m_Lengths[entry] + kGap;
  ApplyFrameLength();
  SetSegment(static_cast<uint32_t>(entry), 0, false);
  // The position dates from the last RelinkSlots. A bar that StepHealthChanges has since drained
  // to nothing therefore still has its place here, and its neighbours can be joined.
  const int32_t p = m_Chain[entry];
  m_Chain[entry] = -1;
  if (p == -1) return;
  // The segment hanging from this one, if any: the next one still in the chain.
  IXResourceInstance* child = nullptr;
  for (int32_t k = entry + 1; k < static_cast<int32_t>(kSegments) && !child; ++k)
    if (m_Chain[k] >= 0) child = m_Segments[k].Get();
  if (p == 1 || p == 2) {
    // Read before the bar is unhung, as the link to its parent is gone afterwards. In a chain 0,
    // 1, 2, taking out the middle bar hangs bar 2 from bar 0.
    IXResourceInstance* parent = segment ? segment->GetParent() : nullptr;
    Unhang(child);
    Unhang(segment);
    Hang(child, parent, kNextLocator);
  } else if (p == 3) {
    Unhang(segment);
  } else if (p == 0) {
    Unhang(child);
    Unhang(segment);
    Hang(child, m_Frame.Get(), kFrameLocator);
  }
  RelinkSlots();
}

void Q7_TeamHealthControl::ReviveVunkBar(int32_t entry, float health) {
  if (entry < 0 || entry >= static_cast<int32_t>(kSegments)) return;
  // Brings the positions up to date with the lengths first, so the search for neighbours does not
  // stop at a bar that has been drained since.
  RelinkSlots();
  int32_t prev = -1, next = static_cast<int32_t>(kSegments);
  for (int32_t k = entry - 1; k >= 0 && prev < 0; --k)
    if (m_Chain[k] >= 0) prev = k;
  for (int32_t k = entry + 1; k < static_cast<int32_t>(kSegments) && next == static_cast<int32_t>(kSegments); ++k)
    if (m_Chain[k] >= 0) next = k;
  IXResourceInstance* segment = m_Segments[entry].Get();
  IXResourceInstance* following = next < static_cast<int32_t>(kSegments) ? m_Segments[next].Get() : nullptr;
  Unhang(segment);
  // With no bar before it, the revived one takes the place at the frame and the former first bar
  // moves to its end. Otherwise it goes in after the previous bar, ahead of any that follows.
  if (prev < 0) {
    Unhang(following);
    Hang(segment, m_Frame.Get(), kFrameLocator);
    Hang(following, segment, kNextLocator);
  } else if (!following) {
    Hang(segment, m_Segments[prev].Get(), kNextLocator);
  } else {
    Unhang(following);
    Hang(following, segment, kNextLocator);
    Hang(segment, m_Segments[prev].Get(), kNextLocator);
  }
  SetSegment(static_cast<uint32_t>(entry), LengthOf(health), true);
  // Uses the length that SetSegment has just stored. The second RelinkSlots below also needs that
  // length, or the revived bar would get -1.
  m_FrameLength += m_Lengths[entry] + kGap;
  ApplyFrameLength();
  RelinkSlots();
  if (m_Panel) {
    m_Panel->FitToLargestTeam();
    m_Panel->SortByHealth();
  }
}

// Changes visibility only; the lengths, the links and any queued changes remain.
void Q7_TeamHealthControl::HideAll() {
  if (m_Box) m_Box->SetVisible(false);
  ShowMesh(m_Frame.Get(), false);
  if (m_NameBox) m_NameBox->Hide();
  for (ZelPtr<IXResourceInstance>& segment : m_Segments) ShowMesh(segment.Get(), false);
}

void Q7_TeamHealthControl::SetHighlightColourSet(int32_t colourSet) {
  if (m_NameBox && m_NameBox->GetText()) m_NameBox->GetText()->SetColourSet(colourSet);
}
