/*
 * Shows one team as a grid cell: its name, four Vunk previews, and buttons and pictures that
 * appear according to the callbacks and flags in the set-up record. Setup and the setters store
 * data and raise bits in m_ChangeBits; GraphicUpdate answers a team change with RefreshTeam, which
 * chooses the parts and marks the size as changed. OnSizeChanged then computes the m_Parts table
 * and makes, moves or drops the children from it, so ChooseParts has to run before ComputeLayout.
 * Previews are made in LogicUpdate while the cell is visible and removed when it is hidden.
 * Presses on the level, group and previews write into the shared TeamData and then queue the
 * client's callback.
 */
#include "VunksVUD/Screens/Q7_TeamGridItem.h"

#include <algorithm>
#include <cstdio>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(Q7_TeamGridItem, "Q7_TeamGridItem", CLSID_Q7_TeamGridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_TeamGridItem::s_Class(&s_Q7_TeamGridItem_Record, BaseGridItem::StaticClass(),
                                      &ZelFactory<Q7_TeamGridItem>);

namespace {

// Fort and gravestone use the picture layer, the name and buttons the button layer, and the level
// number a layer of its own because it shares its button's square.
constexpr uint8_t kPictureLayer = 29, kButtonLayer = 30, kNumberLayer = 31;
constexpr uint8_t kPreviewLayers[Q7_TeamGridItem::kVunkCount] = {31, 29, 30, 31};
constexpr float kPreviewDepths[Q7_TeamGridItem::kVunkCount] = {5, 10, 15, 20};
constexpr uint32_t kIconColourSet = 9, kTextButtonColourSet = 2;
constexpr int32_t kDeleteFrames[] = {0};    // kGraphicID_WIP: the table's fallback picture
constexpr int32_t kRemoveFrames[] = {53};   // kGraphicID_CloseButton
constexpr int32_t kInfoFrames[] = {51};     // kGraphicID_InfoButton
// kGraphicID_Human, then the computer levels 1 to 5.
constexpr int32_t kLevelFrames[] = {38, 241, 242, 243, 244, 245};
// Red, blue, green and yellow, in the order of the alliance colour sets.
constexpr int32_t kSwatchFrames[] = {34, 35, 37, 36};
// This is the frame count passed with kLevelFrames and the modulus of the press cycle, so it must
// match the table's length. The team's control value indexes the table directly: 3 shows graphic
// 243.
constexpr uint32_t kComputerLevels = 6;  // human and levels 1 to 5
// Previews are made in the first group; the next state or scale change moves them to the resting
// group, or to the pressed one while the cell is held down.
constexpr uint32_t kPreviewAnimationSet = 4, kRestingAnimationSet = 1, kPressedAnimationSet = 5;
constexpr const char* kPreviewNames[Q7_TeamGridItem::kVunkCount] = {"Vunk1", "Vunk2", "Vunk3", "Vunk4"};

// A team's name comes from a save or a peer: the name text parses colour markup, so the name's
// own markup characters are escaped and show as they are.
XString ShownName(const TeamData& team) { return TextMan::EscapeMarkup(team.GetTeamName().c_str()); }

}  // namespace

// The default of four groups matches the four swatch frames, which are indexed by group - 1.
GridItemStruct_Team::GridItemStruct_Team()
    : allianceColours(0), maxAlliedGroups(4), showFort(0), showGravestone(0) {
  colourSet = 2;
  markerCorner = 2;
  typeCode = kGrid_Team;
}

Q7_TeamGridItem::Q7_TeamGridItem() = default;

// The callbacks first, then the team, the model and the children.
Q7_TeamGridItem::~Q7_TeamGridItem() {
  m_DeleteCallback.Reset();
  m_InfoCallback.Reset();
  m_RemoveCallback.Reset();
  m_AlliedGroupCallback.Reset();
  m_VunkCountCallback.Reset();
  m_ComputerLevelCallback.Reset();
  m_Team.Reset();
  m_GravestoneModel.Reset();
  for (ZelPtr<Q7_VunkControl>& preview : m_Previews) preview.Reset();
}

ZelPtr<Q7_TeamGridItem> Q7_TeamGridItem::Create(const BaseGridStruct* desc) {
  // The local pointer keeps the new cell alive until the returned pointer holds it.
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_TeamGridItem, kGrid_Team, desc);
  return ZelPtr<Q7_TeamGridItem>(Cast(cell.Get()));
}

void Q7_TeamGridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  const auto* d = dynamic_cast<const GridItemStruct_Team*>(desc);
  // A record of another type leaves the cell with the base set-up only: no team, callbacks or
  // parts are taken from it.
  if (!d) return;
  m_Team = d->team.Get();
  m_ChangeBits |= kTeamChanged;
  m_DeleteCallback = d->deleteCallback;
  m_InfoCallback = d->infoCallback;
  m_RemoveCallback = d->removeCallback;
  m_AlliedGroupCallback = d->alliedGroupCallback;
  m_VunkCountCallback = d->vunkCountCallback;
  m_ComputerLevelCallback = d->computerLevelCallback;
  // The swatch cycles through the groups by a modulo: no fewer than one group.
  m_MaxAlliedGroups = std::max<uint32_t>(d->maxAlliedGroups, 1);
  // These two bits are lasting settings kept beside the pending changes: ChooseParts reads them at
  // each refresh, so clearing them would remove the pictures.
  if (d->showFort) m_ChangeBits |= kShowFort;
  if (d->showGravestone) m_ChangeBits |= kShowGravestone;
  // The colour comes from the team's group, so it needs a team. Groups count from 1 and the colour
  // sets are looked up from 0, hence the - 1.
  if (d->allianceColours && m_Team) {
    m_ChangeBits |= kAllianceColours;
    SetColourSet(static_cast<int32_t>(CommonGameData::GetAllianceColourSet(m_Team->GetAlliedGroup() - 1)));
  }
  // Comes last because it reads the callbacks and show bits stored above.
  if (m_Team) ChooseParts();
}

// ---- Team and callbacks ------------------------------------------------------------------------

void Q7_TeamGridItem::SetTeam(TeamData* team) {
  // The children are not touched here; RefreshTeam brings them up to date at the next
  // GraphicUpdate. With a null team it returns early, and the children already made stay as they
  // are.
  m_Team = team;
  m_ChangeBits |= kTeamChanged;
}

// Stores a callback and shows or hides the part that depends on it. Passing the stored callback
// again costs no refresh. kPartCount as secondPart means there is no second part; only the
// computer level has one, its number. The team bit makes RefreshTeam run the layout again, since a
// part that appears or goes can narrow the name and move the info button.
void Q7_TeamGridItem::ReplaceCallback(ZelPtr<FrontEndCallback>& stored, const ZelPtr<FrontEndCallback>& callback,
                                      uint32_t part, uint32_t secondPart) {
  if (stored.Get() == callback.Get()) return;
  stored = callback;
  m_Parts[part].present = static_cast<bool>(callback);
  if (secondPart < kPartCount) m_Parts[secondPart].present = static_cast<bool>(callback);
  m_ChangeBits |= kTeamChanged;
}

void Q7_TeamGridItem::SetDeleteCallback(const ZelPtr<FrontEndCallback>& callback) {
  ReplaceCallback(m_DeleteCallback, callback, kDelete, kPartCount);
}
void Q7_TeamGridItem::SetInfoCallback(const ZelPtr<FrontEndCallback>& callback) {
  ReplaceCallback(m_InfoCallback, callback, kInfo, kPartCount);
}
void Q7_TeamGridItem::SetRemoveCallback(const ZelPtr<FrontEndCallback>& callback) {
  ReplaceCallback(m_RemoveCallback, callback, kRemove, kPartCount);
}
void Q7_TeamGridItem::SetAlliedGroupCallback(const ZelPtr<FrontEndCallback>& callback) {
  ReplaceCallback(m_AlliedGroupCallback, callback, kAlliedGroup, kPartCount);
}
void Q7_TeamGridItem::SetComputerLevelCallback(const ZelPtr<FrontEndCallback>& callback) {
  ReplaceCallback(m_ComputerLevelCallback, callback, kComputerLevel, kComputerLevelNumber);
}

// Everything starts as present, so the name and the four previews, which have no condition, stay
// on. A button exists only if its callback does, and the level number follows the level button.
// ComputeLayout reads these flags, so they must be current before it runs.
void Q7_TeamGridItem::ChooseParts() {
  for (TeamCellPart& part : m_Parts) part.present = true;
  m_Parts[kComputerLevel].present = m_Parts[kComputerLevelNumber].present = static_cast<bool>(m_ComputerLevelCallback);
  m_Parts[kDelete].present = static_cast<bool>(m_DeleteCallback);
  m_Parts[kRemove].present = static_cast<bool>(m_RemoveCallback);
  m_Parts[kInfo].present = static_cast<bool>(m_InfoCallback);
  m_Parts[kFort].present = (m_ChangeBits & kShowFort) != 0;
  m_Parts[kGravestone].present = (m_ChangeBits & kShowGravestone) != 0;
  m_Parts[kAlliedGroup].present = static_cast<bool>(m_AlliedGroupCallback);
}

// A team from a save or a peer may list fewer classes than previews: the rest are class 0.
uint32_t Q7_TeamGridItem::VunkClass(uint32_t k) const {
  return m_Team && k < m_Team->m_VunkClasses.GetCount() ? m_Team->m_VunkClasses[k] : 0;
}

// ---- Layout ------------------------------------------------------------------------------------

void Q7_TeamGridItem::ComputeLayout() {
  // Coordinates are relative to the cell's centre with y upwards. Example for a 440 by 176 cell:
  // the margin m is 20, the inner area runs from -200 to 200 and from -68 to 68, and inner is 136.
  const float w = m_Width, h = m_Height;
  const float m = std::min(w, h) / 8.8f;
  const float left = -w / 2 + m, right = w / 2 - m, top = h / 2 - m, bottom = -h / 2 + m;
  const float inner = top - bottom;
  // The button side is at most half the inner height, so two buttons stacked in one column cannot
  // overlap. In the 440 by 176 example it is min(80, 68) = 68, with a gap g of 13.6.
  const float s = std::min((right - left) / 5, inner / 2);
  const float g = 0.2f * s;
  struct Corner {
    float x, y;
  };
  const Corner topLeft{left + s / 2, top - s / 2}, topRight{right - s / 2, top - s / 2},
      bottomRight{right - s / 2, bottom + s / 2}, bottomLeft{left + s / 2, bottom + s / 2};
  // Places a square button in a corner. Callers give a touch margin on the outer edge and 0
  // towards the middle, so a button's touch area does not grow into the one above or below it.
  auto button = [&](uint32_t index, Corner at, float marginTop, float marginBottom) {
    TeamCellPart& p = m_Parts[index];
    p.x = at.x;
    p.y = at.y;
    p.z = 0;
    p.width = p.height = s;
    p.marginTop = marginTop;
    p.marginBottom = marginBottom;
    p.marginLeft = p.marginRight = 0.2f;
    p.alignment = 0;
  };

  TeamCellPart& name = m_Parts[kName];
  // One corner button is enough to narrow the name on both sides, which keeps it centred. In the
  // example it then runs from -118.4 to 118.4 instead of -200 to 200. The level button is not part
  // of the test, as it sits in the bottom corner, below the name.
  const bool narrowed = m_Parts[kRemove].present || m_Parts[kDelete].present || m_Parts[kInfo].present ||
                        m_Parts[kAlliedGroup].present;
  const float from = narrowed ? left + s + g : left, to = narrowed ? right - s - g : right;
  name.width = to - from;
  // The centre is at 0, so a height of top placed at top / 2 fills exactly the upper half of the
  // inner area.
  name.height = top;
  name.x = (from + to) / 2;
  name.y = top / 2;
  name.z = 0;
  name.textSize = h / 2.2f;
  name.alignment = 0;

  button(kRemove, topLeft, 0.2f, 0);
  button(kComputerLevel, bottomLeft, 0, 0.2f);
  // The number takes the same centre and size as the level button, so any change to that button's
  // corner must be made here too.
  TeamCellPart& number = m_Parts[kComputerLevelNumber];
  number.x = bottomLeft.x;
  number.y = bottomLeft.y;
  number.z = 0;
  number.width = number.height = s;
  number.textSize = s;
  number.alignment = 0;
  button(kAlliedGroup, bottomRight, 0, 0.2f);
  button(kDelete, topRight, 0.2f, 0);

  TeamCellPart& fort = m_Parts[kFort];
  fort.x = left;
  fort.y = bottom;
  fort.z = 0;
  fort.width = fort.height = inner;
  fort.alignment = 6;  // its lower left corner on the inner area's

  TeamCellPart& grave = m_Parts[kGravestone];
  // The gravestone is a little smaller than the inner height: 136 / 1.2 is about 113 in the
  // example. Its x is a centre, set so that its right edge meets the inner area's, while its y is
  // the bottom edge.
  const float side = inner / 1.2f;
  grave.width = grave.height = side;
  grave.x = right - side / 2;
  grave.y = bottom;
  grave.z = 1.0f;
  grave.alignment = 10;

  // The previews share the width between the two button columns. In the example x0 is -118.4 and
  // step 59.2, which puts the centres at -74.4, -15.2, 44 and 103.2. Each preview is 88 wide, more
  // than the step, so neighbours overlap and each gets its own depth.
  const float x0 = left + s + g, step = ((right - s - g) - x0) / 4;
  for (uint32_t k = 0; k < kVunkCount; ++k) {
    TeamCellPart& p = m_Parts[kVunk1 + k];
    p.width = p.height = h / 2;
    p.x = x0 + static_cast<float>(k) * step + h / 4;
    // The bottom edge of the preview lies a tenth of the cell's smaller side above the cell's own
    // bottom edge, and h / 4 is half the preview's height.
    p.y = -h / 2 + std::min(w, h) / 10 + h / 4;
    p.z = kPreviewDepths[k];
    p.alignment = 2;  // the Vunk stands on the bottom of its rectangle
  }

  // Info takes the first corner left free.
  TeamCellPart& info = m_Parts[kInfo];
  info.marginLeft = info.marginRight = 0.2f;
  info.width = info.height = s;
  info.z = 0;
  info.alignment = 0;
  if (!m_Parts[kRemove].present) {
    info.x = topLeft.x, info.y = topLeft.y, info.marginTop = 0.2f, info.marginBottom = 0;
  } else if (!m_Parts[kDelete].present) {
    info.x = topRight.x, info.y = topRight.y, info.marginTop = 0.2f, info.marginBottom = 0;
  } else if (!m_Parts[kComputerLevel].present || !m_Parts[kAlliedGroup].present) {
    info.x = bottomRight.x, info.y = bottomRight.y, info.marginTop = 0, info.marginBottom = 0.2f;
  } else {
    info.x = topLeft.x, info.y = topLeft.y;
  }
}

// ---- Children ----------------------------------------------------------------------------------

ZelPtr<Q7_StaticGraphic> Q7_TeamGridItem::MakeGraphic(uint32_t part, const char* name, uint8_t layer,
                                                      const int32_t* frames, uint32_t count, uint32_t frame,
                                                      const ZelPtr<FrontEndCallback>& callback, bool margins) {
  const TeamCellPart& p = m_Parts[part];
  ScreenControlStruct_StaticGraphic desc;
  desc.name = name;
  desc.screenIndex = kScreenIndex_Root;
  desc.x = p.x, desc.y = p.y, desc.z = p.z;
  desc.width = p.width, desc.height = p.height;
  desc.sceneBin = layer;
  desc.colourSet = kIconColourSet;
  desc.rotationMin = desc.rotationMax = 0;
  desc.fitMode = 3;
  desc.graphicIds = frames;
  desc.graphicCount = count;
  desc.startFrame = frame;
  desc.callback = callback;
  desc.alignment = static_cast<uint32_t>(p.alignment);
  // A child made while the cell is hidden must start hidden, because OnVisibilityChanged only
  // reaches children that exist when visibility changes.
  desc.shown = IsVisible() ? 1 : 0;
  ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
  ZelPtr<Q7_StaticGraphic> graphic(Q7_StaticGraphic::Cast(made.Get()));
  if (graphic && margins) graphic->SetTouchMargins(p.marginLeft, p.marginRight, p.marginTop, p.marginBottom);
  return graphic;
}

ZelPtr<Q7_StaticText> Q7_TeamGridItem::MakeText(uint32_t part, const char* name, const char* text, uint8_t layer,
                                                uint32_t colourSet, uint32_t boxStyle, bool shown) {
  const TeamCellPart& p = m_Parts[part];
  ScreenControlStruct_StaticText desc;  // fit mode 2, tilts -0.02 to 0.02 as reset
  desc.name = name;
  desc.screenIndex = kScreenIndex_Root;
  desc.x = p.x, desc.y = p.y, desc.z = p.z;
  desc.width = p.width, desc.height = p.height;
  desc.sceneBin = layer;
  desc.colourSet = colourSet;
  desc.text = text;
  // The text is shown as it stands and not looked up as a key: it is a team's name or a level's
  // digits.
  desc.lookUp = 0;
  desc.justification = static_cast<uint32_t>(p.alignment);
  desc.textSize = p.textSize;
  desc.subTextSize = p.textSize / 2;
  desc.boxStyle = boxStyle;
  desc.shown = shown ? 1 : 0;
  ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
  return ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(made.Get()));
}

void Q7_TeamGridItem::DropChild(ZelPtr<Q7_StaticGraphic>& child) {
  if (!child) return;
  // Both steps are needed: the first takes the child out of the window tree, the second empties
  // the pointer, which is what tells the Update methods to make a new one.
  RemoveChild(child.Get());
  child.Reset();
}

void Q7_TeamGridItem::UpdateName() {
  if (!m_Team) return;
  const TeamCellPart& p = m_Parts[kName];
  // The text is given only when the child is made. Later calls just move and resize it, and
  // RefreshTeam replaces the text when the team changes.
  if (!m_NameText) {
    m_NameText = MakeText(kName, "Team Name", ShownName(*m_Team).c_str(), kButtonLayer,
                          static_cast<uint32_t>(GetColourSet()), 0, IsVisible());
    return;
  }
  m_NameText->SetSubTextSize(p.textSize / 2);
  m_NameText->SetTextSize(p.textSize);
  m_NameText->SetPosition(p.x, p.y, p.z);
  m_NameText->SetSize(p.width, p.height);
}

// Brings one button in line with its part: an absent part drops it, a present part without a
// button makes one, and an existing button is moved. The callback counts only when the button is
// made; RefreshTeam hands later ones over.
void Q7_TeamGridItem::UpdateButton(ZelPtr<Q7_StaticGraphic>& button, uint32_t part, const char* name,
                                   const int32_t* frame, const ZelPtr<FrontEndCallback>& callback) {
  if (!m_Team) return;
  const TeamCellPart& p = m_Parts[part];
  if (!p.present) return DropChild(button);
  if (!button) {
    button = MakeGraphic(part, name, kButtonLayer, frame, 1, 0, callback, true);
    return;
  }
  button->SetPosition(p.x, p.y, p.z);
  button->SetSize(p.width, p.height);
  button->SetTouchMargins(p.marginLeft, p.marginRight, p.marginTop, p.marginBottom);
}

void Q7_TeamGridItem::UpdateDeleteButton() {
  UpdateButton(m_DeleteButton, kDelete, "Delete", kDeleteFrames, m_DeleteCallback);
}
void Q7_TeamGridItem::UpdateRemoveButton() {
  UpdateButton(m_RemoveButton, kRemove, "Remove", kRemoveFrames, m_RemoveCallback);
}
void Q7_TeamGridItem::UpdateInfoButton() { UpdateButton(m_InfoButton, kInfo, "Info", kInfoFrames, m_InfoCallback); }

void Q7_TeamGridItem::UpdateFort() {
  if (!m_Team) return;
  const TeamCellPart& p = m_Parts[kFort];
  if (!p.present) return DropChild(m_FortPicture);
  if (!m_FortPicture) {
    // A fort the catalogue does not know gets no picture.
    m_FortGraphicId = GetFortGraphicId(static_cast<uint32_t>(FindFortIndex(m_Team->GetFort())));
    if (m_FortGraphicId == -1) return;
    // The graphic's id is passed by address, so it is held in a member that lives as long as the
    // cell, not in a local variable.
    m_FortPicture = MakeGraphic(kFort, "Fort", kPictureLayer, &m_FortGraphicId, 1, 0, ZelPtr<FrontEndCallback>(), false);
    return;
  }
  m_FortPicture->SetPosition(p.x, p.y, p.z);
  m_FortPicture->SetSize(p.width, p.height);
}

void Q7_TeamGridItem::UpdateComputerLevel() {
  // Cleared before the team test, so a cell without a team does not repeat this every frame.
  // RefreshTeam raises the bit again once there is a team.
  m_ChangeBits &= ~kComputerLevelChanged;
  if (!m_Team) return;
  const TeamCellPart& p = m_Parts[kComputerLevel];
  const uint32_t level = m_Team->GetControl();
  if (!p.present) {
    DropChild(m_ComputerLevelButton);
  } else if (!m_ComputerLevelButton) {
    using Press = GenericCallback::ZeroParam<Q7_TeamGridItem>;
    // The button is bound to the cell's own handler, which reads the client's callback at the time
    // of the press. Replacing that callback therefore needs no change to the button.
    m_ComputerLevelButton = MakeGraphic(kComputerLevel, "CPU", kButtonLayer, kLevelFrames, kComputerLevels, level,
                                        Press::Make(&Q7_TeamGridItem::OnComputerLevelPressed, this), true);
  } else {
    m_ComputerLevelButton->SetPosition(p.x, p.y, p.z);
    m_ComputerLevelButton->SetSize(p.width, p.height);
    m_ComputerLevelButton->SetFrame(level);
    m_ComputerLevelButton->SetTouchMargins(p.marginLeft, p.marginRight, p.marginTop, p.marginBottom);
  }
  // The number stands over the button for the computer levels only.
  const TeamCellPart& n = m_Parts[kComputerLevelNumber];
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(level));
  // Level 0 is a human player and has no number. Cycling from 5 to 0 removes the text, and the
  // next press, to 1, makes it again.
  if (!p.present || level == 0) {
    if (m_ComputerLevelNumber) {
      RemoveChild(m_ComputerLevelNumber.Get());
      m_ComputerLevelNumber.Reset();
    }
  } else if (!m_ComputerLevelNumber) {
    m_ComputerLevelNumber = MakeText(kComputerLevelNumber, "CPULEVEL", digits, kNumberLayer, kTextButtonColourSet, 6,
                                     IsVisible());
  } else {
    m_ComputerLevelNumber->SetPosition(n.x, n.y, n.z);
    m_ComputerLevelNumber->SetSize(n.width, n.height);
    m_ComputerLevelNumber->SetTextSize(n.textSize);
    m_ComputerLevelNumber->SetText(digits, false);
  }
}

void Q7_TeamGridItem::UpdateAlliedGroup() {
  m_ChangeBits &= ~kAlliedGroupChanged;
  if (!m_Team) return;
  const TeamCellPart& p = m_Parts[kAlliedGroup];
  if (!p.present) return DropChild(m_AlliedGroupSwatch);
  // Groups count from 1 and frames from 0: group 3 gives frame 2, graphic 37.
  const uint32_t frame = m_Team->GetAlliedGroup() - 1;
  if (!m_AlliedGroupSwatch) {
    using Press = GenericCallback::ZeroParam<Q7_TeamGridItem>;
    m_AlliedGroupSwatch = MakeGraphic(kAlliedGroup, "Allied group", kButtonLayer, kSwatchFrames, 4, frame,
                                      Press::Make(&Q7_TeamGridItem::OnAlliedGroupPressed, this), true);
    return;
  }
  m_AlliedGroupSwatch->SetFrame(frame);
  m_AlliedGroupSwatch->SetPosition(p.x, p.y, p.z);
  m_AlliedGroupSwatch->SetSize(p.width, p.height);
  m_AlliedGroupSwatch->SetTouchMargins(p.marginLeft, p.marginRight, p.marginTop, p.marginBottom);
}

void Q7_TeamGridItem::UpdateGravestone() {
  if (!m_Team) return;
  const TeamCellPart& p = m_Parts[kGravestone];
  IXResourceInstance* node = pResource();
  if (!p.present) {
    if (m_GravestoneModel) {
      // The model is a resource attached to the cell's node, not a child window, so it has to be
      // detached by hand and DropChild cannot serve it.
      if (node) node->DetachChild(m_GravestoneModel.Get());
      m_GravestoneModel.Reset();
    }
    return;
  }
  const int32_t index = FindGravestoneIndex(m_Team->GetGraveStone());
  // A gravestone the catalogue does not know makes no model and leaves an existing one untouched.
  if (index == -1) return;
  const float size = GetGravestoneScale(static_cast<uint32_t>(index)) * p.height;
  const uint8_t bin = ResolveSceneBin(kPictureLayer);
  // The depth is the resolved scene bin; the part's own z is not used for the model.
  const XVector3 at{p.x, p.y, static_cast<float>(bin)};
  if (!m_GravestoneModel) {
    IXResourceInstance* made = nullptr;
    if (GrmCreateInstance(GetGravestoneName(static_cast<uint32_t>(index)).c_str(), &made, bin, 0) < 0 || !made) return;
    m_GravestoneModel.Attach(made);
    m_GravestoneModel->SetPosition(at, false);
    m_GravestoneModel->SetScale(XVector3{size, size, size}, false);
    m_GravestoneModel->SetVisibility(IsVisible());
    // The type must be checked before the cast, as only a mesh instance has animations to play.
    if (made->GetType() == kResourceTypeMesh)
      static_cast<XMeshInstance*>(made)->PlayAnimByIndex(0, nullptr, true, false, 1.0f);
    if (node) node->AttachChild(m_GravestoneModel.Get());
    return;
  }
  m_GravestoneModel->SetPosition(at, false);
  m_GravestoneModel->SetScale(XVector3{size, size, size}, false);
}

// ---- Previews ----------------------------------------------------------------------------------

void Q7_TeamGridItem::CreateVunks() {
  // Returning here leaves kCreateVunks set, so LogicUpdate keeps asking until there is a team and
  // the cell is visible.
  if (!m_Team || !IsVisible()) return;
  if (HasPreviews()) {
    m_ChangeBits &= ~kCreateVunks;
    return;
  }
  const XString* accessories[4] = {&m_Team->GetHat(), &m_Team->GetGlasses(), &m_Team->GetMoustache(),
                                   &m_Team->GetSkinColour()};
  for (uint32_t k = 0; k < kVunkCount; ++k) {
    const TeamCellPart& p = m_Parts[kVunk1 + k];
    ScreenControlStruct_Vunk desc;
    desc.name = kPreviewNames[k];
    desc.screenIndex = kScreenIndex_Root;
    desc.x = p.x, desc.y = p.y, desc.z = p.z;
    desc.width = p.width, desc.height = p.height;
    desc.sceneBin = kPreviewLayers[k];
    desc.colourSet = 0;
    desc.vunkClass = VunkClass(k);
    for (uint32_t a = 0; a < 4; ++a) desc.accessories[a] = accessories[a]->IsEmpty() ? nullptr : accessories[a]->c_str();
    desc.animation = nullptr;
    desc.idleGroup = kPreviewAnimationSet;
    desc.facing = 0;
    desc.placement = static_cast<uint32_t>(p.alignment);
    // Always shown, because a hidden cell has already returned at the top.
    desc.shown = 1;
    desc.tapReaction = 0;
    // The bound number is the count the press selects: the third preview sets three Vunks. Without
    // a count callback no press is bound and the previews are for display only.
    if (m_VunkCountCallback) desc.pressCallback = FE::Bind1P(&Q7_TeamGridItem::OnVunkPressed, this, k + 1);
    ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
    m_Previews[k] = ZelPtr<Q7_VunkControl>(dynamic_cast<Q7_VunkControl*>(made.Get()));
  }
  if (!HasPreviews()) return;  // the class could not be made: try again at the next update
  // Dimming stands for the chosen count, so it is used only where the count can be changed;
  // elsewhere all the previews are left untinted.
  if (m_VunkCountCallback) {
    TintVunks(m_Team->GetNumVunks());
  } else {
    for (ZelPtr<Q7_VunkControl>& preview : m_Previews)
      if (preview) preview->SetFaceTint(false, kUntinted);
  }
  m_ChangeBits &= ~kCreateVunks;
}

void Q7_TeamGridItem::TintVunks(uint32_t shown) {
  for (uint32_t k = 0; k < kVunkCount; ++k) {
    if (!m_Previews[k]) continue;
    // The first preview is never dimmed. With a count of 2, the second passes (2 < 2 is false),
    // while the third and fourth are dimmed.
    const bool dimmed = k > 0 && shown < k + 1;
    m_Previews[k]->SetFaceTint(dimmed, dimmed ? kDimmed : kUntinted);
  }
}

void Q7_TeamGridItem::PlaceVunks() {
  // The bit is cleared only once the previews can really be moved; until then the request stays
  // pending.
  if (!m_Team || !IsVisible() || !HasPreviews()) return;
  m_ChangeBits &= ~kPlaceVunks;
  for (uint32_t k = 0; k < kVunkCount; ++k) {
    if (!m_Previews[k]) continue;
    const TeamCellPart& p = m_Parts[kVunk1 + k];
    m_Previews[k]->SetPosition(p.x, p.y, p.z);
    m_Previews[k]->SetSize(p.width, p.height);
  }
}

void Q7_TeamGridItem::RemoveVunks() {
  for (uint32_t k = 0; k < kVunkCount; ++k) {
    if (!m_Previews[k]) continue;
    // Removal goes by the name given in CreateVunks, so these names must differ from those of the
    // cell's other children.
    RemoveChildByName(kPreviewNames[k]);
    m_Previews[k].Reset();
  }
}

// ---- Updates -----------------------------------------------------------------------------------

void Q7_TeamGridItem::Initialize() {
  BaseGridItem::Initialize();
  // Only the rectangles are prepared here. OnSizeChanged makes the children, and the previews wait
  // for LogicUpdate.
  ComputeLayout();
}

uint32_t Q7_TeamGridItem::LogicUpdate(uint32_t timeMs) {
  const uint32_t next = BaseGridItem::LogicUpdate(timeMs);
  if (m_ChangeBits & kCreateVunks) CreateVunks();
  return next;
}

uint32_t Q7_TeamGridItem::GraphicUpdate(uint32_t timeMs) {
  // This must come first: RefreshTeam raises the level and group bits tested below and marks the
  // changes that the base update, called last, passes to the handlers. In another order they would
  // wait for the next frame.
  if (m_ChangeBits & kTeamChanged) RefreshTeam();
  if (m_ChangeBits & kPlaceVunks) PlaceVunks();
  if (m_ChangeBits & kComputerLevelChanged) UpdateComputerLevel();
  if (m_ChangeBits & kAlliedGroupChanged) UpdateAlliedGroup();
  return BaseGridItem::GraphicUpdate(timeMs);
}

void Q7_TeamGridItem::RefreshTeam() {
  m_ChangeBits &= ~kTeamChanged;
  if (!m_Team) return;
  ChooseParts();
  if (m_NameText) m_NameText->SetText(ShownName(*m_Team).c_str(), false);
  if (HasPreviews()) {
    const XString* accessories[4] = {&m_Team->GetHat(), &m_Team->GetGlasses(), &m_Team->GetMoustache(),
                                     &m_Team->GetSkinColour()};
    for (uint32_t k = 0; k < kVunkCount; ++k) {
      if (!m_Previews[k]) continue;
      for (uint32_t a = 0; a < 4; ++a) m_Previews[k]->SetAccessory(a, accessories[a]->c_str(), true);
      m_Previews[k]->SetVunkClass(VunkClass(k));
    }
  }
  const uint32_t level = m_Team->GetControl();
  if (m_ComputerLevelNumber) {
    char digits[16] = "";
    // Level 0 leaves the text empty; UpdateComputerLevel then removes the number when it handles
    // the bit raised at the end of this method.
    if (level != 0) std::snprintf(digits, sizeof digits, "%d", static_cast<int>(level));
    m_ComputerLevelNumber->SetText(digits, false);
  }
  if (m_ComputerLevelButton) m_ComputerLevelButton->SetFrame(level);
  // These three buttons hold the client's callback itself, so a replaced one must be handed to
  // them. The level and group buttons call the cell's own handlers and need only a new frame.
  if (m_DeleteButton) m_DeleteButton->SetCallback(m_DeleteCallback);
  if (m_RemoveButton) m_RemoveButton->SetCallback(m_RemoveCallback);
  if (m_InfoButton) m_InfoButton->SetCallback(m_InfoCallback);
  if (m_AlliedGroupSwatch) m_AlliedGroupSwatch->SetFrame(m_Team->GetAlliedGroup() - 1);
  if (m_FortPicture) {
    // An unknown fort shows the table's fallback picture.
    m_FortGraphicId = GetFortGraphicId(static_cast<uint32_t>(FindFortIndex(m_Team->GetFort())));
    m_FortPicture->SetFrameIds(&m_FortGraphicId, 1);
  }
  // The same frame lays every part out and applies it again.
  MarkChanged(kSizeChanged | kVisibilityChanged | kLookChanged | kScaleChanged | kTextSizeChanged);
  m_ChangeBits |= kComputerLevelChanged | kAlliedGroupChanged;
}

// ---- Change handlers ---------------------------------------------------------------------------

void Q7_TeamGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  // Runs even without a team, so the rectangles match the current size when one is set. It must
  // precede the Update calls, which copy their positions from m_Parts.
  ComputeLayout();
  if (!m_Team) return;
  UpdateName();
  if (IsVisible()) {
    if (HasPreviews()) {
      m_ChangeBits |= kPlaceVunks;
      PlaceVunks();
    } else {
      m_ChangeBits |= kCreateVunks;
    }
  }
  UpdateDeleteButton();
  UpdateRemoveButton();
  UpdateInfoButton();
  UpdateComputerLevel();
  UpdateFort();
  UpdateGravestone();
  UpdateAlliedGroup();
}

void Q7_TeamGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  // A press changes the state and not the scale, so the handler that picks the pressed or resting
  // animation is called from here as well.
  OnScaleChanged();
}

void Q7_TeamGridItem::OnScaleChanged() {
  BaseGridItem::OnScaleChanged();
  // The name takes the cell's colour set here, which is why a change of alliance colour marks the
  // scale as changed.
  if (m_NameText) m_NameText->SetColourSet(GetColourSet());
  if (!HasPreviews()) return;
  const uint32_t set = HasFlag(kFlagPressed, true) ? kPressedAnimationSet : kRestingAnimationSet;
  for (ZelPtr<Q7_VunkControl>& preview : m_Previews)
    if (preview) preview->SetAnimationGroup(set);
}

void Q7_TeamGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  if (!m_Team) return;
  const bool visible = IsVisible();
  for (Q7_StaticGraphic* child : {m_ComputerLevelButton.Get(), m_DeleteButton.Get(), m_RemoveButton.Get(),
                                  m_InfoButton.Get(), m_FortPicture.Get(), m_AlliedGroupSwatch.Get()})
    if (child) child->SetShown(visible);
  if (m_NameText) m_NameText->SetShown(visible);
  // Becoming visible must not bring up a number for a human player, whose level is 0.
  if (m_ComputerLevelNumber) m_ComputerLevelNumber->SetShown(visible && m_Team->GetControl() != 0);
  if (m_GravestoneModel) m_GravestoneModel->SetVisibility(visible);
  // Previews are removed on hiding, not just hidden, and requested again on showing; LogicUpdate
  // then makes them from the team's current data.
  if (!visible)
    RemoveVunks();
  else if (!HasPreviews())
    m_ChangeBits |= kCreateVunks;
}

// ---- Presses -----------------------------------------------------------------------------------

void Q7_TeamGridItem::OnVunkPressed(uint32_t number) {
  if (!m_Team || number > 16 || !m_VunkCountCallback) return;
  // The team is changed before the callback is queued, so whoever receives it finds the new count.
  // The cell's name tells the receiver which cell was pressed.
  m_Team->SetNumVunks(number);
  m_ChangeBits |= kPlaceVunks;
  m_VunkCountCallback->Queue(GetName().c_str(), -1);
  TintVunks(number);
}

void Q7_TeamGridItem::OnComputerLevelPressed() {
  if (!m_Team) return;
  // Steps through human and the five levels and wraps round: 0 to 1, and 5 back to 0.
  m_Team->SetControl((m_Team->GetControl() + 1) % kComputerLevels);
  m_ChangeBits |= kComputerLevelChanged;
  if (m_ComputerLevelCallback) m_ComputerLevelCallback->Queue(GetName().c_str(), -1);
}

void Q7_TeamGridItem::OnAlliedGroupPressed() {
  if (!m_Team) return;
  // The modulo comes before the + 1 because groups count from 1. With four groups, 3 goes to 4 and
  // 4 goes to 1; with a single group, 1 stays 1.
  m_Team->SetAlliedGroup(m_Team->GetAlliedGroup() % m_MaxAlliedGroups + 1);
  m_ChangeBits |= kAlliedGroupChanged;
  if (m_ChangeBits & kAllianceColours) {
    SetColourSet(static_cast<int32_t>(CommonGameData::GetAllianceColourSet(m_Team->GetAlliedGroup() - 1)));
    // Makes OnScaleChanged run, which passes the new colour set on to the name.
    MarkChanged(kScaleChanged);
  }
  if (m_AlliedGroupCallback) m_AlliedGroupCallback->Queue(GetName().c_str(), -1);
}
