/*
 * Loads one saved team into arrays held by the screen, shows those arrays in the controls, and
 * writes edits back to the save. LoadCurrentTeam is the only way from the save to the screen:
 * before the controls exist it fills just the arrays, which CreateVunkControls then reads, and
 * afterwards it refreshes the controls as well. The control callbacks go the other way, changing
 * the array entry first and then the team through WriteVunkName or WriteVunkClass. Those two edits
 * also set bDirty, which BackPressed reads to decide on an auto-save.
 */
#include "VunksVUD/Screens/TeamEditor/Q7_BaseSettingsScreen.h"

#include <cstdio>

#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

ZEL_CLASS_RECORD(Q7_BaseSettingsScreen, "Q7_BaseSettingsScreen", CLSID_Q7_BaseSettingsScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_BaseSettingsScreen::s_Class(&s_Q7_BaseSettingsScreen_Record, Q7_GenericScreen::StaticClass(),
                                            &ZelFactory<Q7_BaseSettingsScreen>);

namespace {

using namespace TeamEditor;
using Self = Q7_BaseSettingsScreen;

// The numbering must match SetAppearanceOf, and kinds 0 to 3 double as the preview's accessory
// slots, so reordering them would dress the previews wrongly. Kind 7 and anything above it fall to
// the fort, so callers keep kind below kAppearanceKinds.
const XString& Appearance(const TeamData& team, uint32_t kind) {
  switch (kind) {
    case 0: return team.GetHat();
    case 1: return team.GetGlasses();
    case 2: return team.GetMoustache();
    case 3: return team.GetSkinColour();
    case 4: return team.GetsSpeechBank();
    case 5: return team.GetGraveStone();
    case 6: return team.GetVictoryDance();
    default: return team.GetFort();
  }
}

// The mirror of Appearance: a kind added or moved in one switch has to change in the other, or a
// look is saved under one kind and read back as another.
void SetAppearanceOf(TeamData& team, uint32_t kind, const XString& name) {
  switch (kind) {
    case 0: team.SetHat(name); break;
    case 1: team.SetGlasses(name); break;
    case 2: team.SetMoustache(name); break;
    case 3: team.SetSkinColour(name); break;
    case 4: team.SetsSpeechBank(name); break;
    case 5: team.SetGraveStone(name); break;
    case 6: team.SetVictoryDance(name); break;
    default: team.SetFort(name); break;
  }
}

// The longest name built here, "BaseSettingsAvatarButton0Bottom", takes 31 characters, well inside
// the 48. snprintf would cut a longer one short, and cut names could become equal for different
// edges.
std::string Name(const char* format, uint32_t i) {
  char text[48];
  std::snprintf(text, sizeof text, format, i);
  return text;
}

}  // namespace

Q7_BaseSettingsScreen::Q7_BaseSettingsScreen() = default;
Q7_BaseSettingsScreen::~Q7_BaseSettingsScreen() = default;

void Q7_BaseSettingsScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  CreateRightPanel(false, 0, true, 0.115f, 0.5f);
  SetBackCallback(GenericCallback::ZeroParam<Self>::Make(&Self::BackPressed, this));
  // No controls stand yet, so this call fills the arrays only; the null tests in LoadCurrentTeam
  // skip the rest.
  LoadCurrentTeam();
}

uint32_t Q7_BaseSettingsScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  return 20;
}

void Q7_BaseSettingsScreen::CleanUp() { Q7_GenericScreen::CleanUp(); }

// Without a save everything stays as it was. When no team can be edited uCurrentTeam becomes
// kNoTeam, which GetCurrentTeam turns into null, while the names, classes and looks of the
// previous load remain in the arrays.
void Q7_BaseSettingsScreen::LoadCurrentTeam() {
  SaveGameData* save = Save();
  if (!save) return;
  uTeamCount = TeamSlots();
  if (uTeamCount == 0) {
    uCurrentTeam = kNoTeam;
    return;
  }
  uint32_t index = save->GetCurrentTeamIndex();
  const TeamData* chosen = TeamAt(index);
  // Default teams are not edited. With default teams at 0 and 1, the player's own at 2 and a saved
  // index of 0, the search below settles on 2.
  if (!chosen || chosen->GetDefaultTeam()) {
    // The first team of the player's own instead; the save's current index stays as it is.
    index = kNoTeam;
    // The condition on index ends the loop at the first match, so the lowest suitable index wins.
    for (uint32_t i = 0; i < uTeamCount && index == kNoTeam; ++i)
      if (const TeamData* team = TeamAt(i); team && !team->GetDefaultTeam()) index = i;
    if (index == kNoTeam) {
      uCurrentTeam = kNoTeam;
      return;
    }
  }
  uCurrentTeam = index;
  // The dereference relies on the steps above: index either passed the null test on chosen or was
  // found by the loop.
  const TeamData& team = *TeamAt(index);
  for (uint32_t kind = 0; kind < kAppearanceKinds; ++kind) sAppearance[kind] = Appearance(team, kind);
  for (uint32_t j = 0; j < kVunks; ++j) {
    // Entries the team lacks show as an empty name and a soldier; a class the game does not
    // know is shown as a soldier too, and the save keeps it until the player changes it.
    sVunkNames[j] = j < team.m_VunkNames.GetCount() ? team.m_VunkNames[j] : XString();
    const uint32_t saved = j < team.m_VunkClasses.GetCount() ? team.m_VunkClasses[j] : kSoldier;
    // eVunkClasses therefore holds only classes up to kHeavy after a load, which the wrap in
    // VunkPressed counts on.
    eVunkClasses[j] = static_cast<int32_t>(saved <= kHeavy ? saved : kSoldier);
    if (pNameEntries[j]) pNameEntries[j]->SetText(sVunkNames[j].c_str());
    if (Q7_VunkControl* preview = pVunkControls[j].Get()) {
      preview->SetVunkClass(static_cast<uint32_t>(eVunkClasses[j]));
      // Each slot is either set or cleared, never skipped, so that an accessory of the previously
      // shown team does not stay on the preview.
      for (uint32_t slot = 0; slot < kAccessorySlots; ++slot) {
        if (sAppearance[slot].IsEmpty())
          preview->ClearAccessory(slot, true);
        else
          preview->SetAccessory(slot, sAppearance[slot].c_str(), true);
      }
    }
  }
}

// Run after LoadCurrentTeam, because the names, classes and looks given to the new controls come
// from the arrays it fills.
void Q7_BaseSettingsScreen::CreateVunkControls() {
  const float wd = Distance("LEFT", "RIGHT"), ht = Distance("TOP", "BOTTOM");
  const float m = GetMarginWidthRatio(), n = GetMarginHeightRatio();
  ScreenControlStruct_StaticText slotEdges;
  GetSlotEdges(1, &slotEdges);
  const float slotWidth = Distance(slotEdges.leftEdge, slotEdges.rightEdge);
  const float slotHeight = Distance(slotEdges.topEdge, slotEdges.bottomEdge);
  // w and h are one cell's size as fractions of the LEFT-RIGHT and TOP-BOTTOM spans: half of the
  // slot once the margins are taken off. A slot half the span wide with m = 0.01 gives w = (0.5 -
  // 0.1) * 0.5 = 0.2. A span of zero gives 0 instead of a division by zero.
  const float w = wd > 0 ? (slotWidth / wd - 10.0f * m) * 0.5f : 0.0f;
  const float h = ht > 0 ? (slotHeight / ht - 4.0f * n) * 0.5f : 0.0f;

  for (uint32_t i = 0; i < kVunks; ++i) {
    // Cells 0 and 1 form the upper row, 2 and 3 the lower one; even cells are on the left.
    const bool left = i % 2 == 0, upper = i < 2;
    const std::string right = Name("BaseSettingsAvatarButton%uRight", i), leftEdge = Name("BaseSettingsAvatarButton%uLeft", i);
    const std::string top = Name("BaseSettingsAvatarButton%uTop", i), bottom = Name("BaseSettingsAvatarButton%uBottom", i);
    const std::string vunkBottom = Name("BaseSettingsVunk%uBottom", i), vunkTop = Name("BaseSettingsAvatarVunk%uTop", i);
    const std::string vunkLeft = Name("BaseSettingsVunk%uLeft", i), vunkRight = Name("BaseSettingsVunk%uRight", i);
    auto keep = [this](EdgeId id) { m_VunkEdges.push_back(id); };
    // The right edge is placed first and the left edge is measured back from it by w. In the left
    // column with m = 0.01 and w = 0.2 the right edge lies 0.24 of the span from LEFT and the left
    // edge 0.04, which is the margin of 4 m.
    keep(Relative(right.c_str(), left ? "LEFT" : "GnrcScrnMiddle", "LEFT", "RIGHT", left ? 4.0f * m + w : -3.5f * m,
                  kHorizontal));
    keep(Relative(leftEdge.c_str(), right.c_str(), "LEFT", "RIGHT", -w, kHorizontal));
    // Positive vertical ratios go up. The upper row fixes the bottom of its name box and derives
    // the top, while the lower row fixes the top so that its bottom lands exactly on
    // GnrcScrnButtonTop.
    if (upper) {
      keep(Relative(bottom.c_str(), "GnrcScrnTitleHeight", "TOP", "BOTTOM", -4.0f * n - h, kVertical));
      keep(Relative(top.c_str(), bottom.c_str(), "TOP", "BOTTOM", 0.36f * h, kVertical));
    } else {
      keep(Relative(top.c_str(), "GnrcScrnButtonTop", "TOP", "BOTTOM", 0.36f * h, kVertical));
      keep(Relative(bottom.c_str(), top.c_str(), "TOP", "BOTTOM", -0.36f * h, kVertical));
    }
    // The preview reaches 0.17 h down over the name box and 0.64 h above it. With the box's own
    // 0.36 h the cell is h high in all, so these factors must change together.
    keep(Relative(vunkBottom.c_str(), top.c_str(), "TOP", "BOTTOM", -0.17f * h, kVertical));
    keep(Relative(vunkTop.c_str(), vunkBottom.c_str(), "TOP", "BOTTOM", 0.64f * h + 0.17f * h, kVertical));
    keep(Relative(vunkLeft.c_str(), leftEdge.c_str(), "LEFT", "RIGHT", 0.0f, kHorizontal));
    keep(Relative(vunkRight.c_str(), right.c_str(), "LEFT", "RIGHT", 0.0f, kHorizontal));

    const std::string entryName = Name("VunkName%u", i);
    ScreenControlStruct_TextEntry entry;
    entry.name = entryName.c_str();
    entry.topEdge = top.c_str();
    entry.bottomEdge = bottom.c_str();
    entry.leftEdge = leftEdge.c_str();
    entry.rightEdge = right.c_str();
    entry.sceneBin = 30;
    entry.textSizeEdge = "MediumFont";
    entry.initialText = sVunkNames[i].c_str();
    entry.placeholder = kNewVunkNameKey;
    entry.placeholderIsKey = 1;
    entry.disallowed = kRefusedCharacters;
    entry.options = kNameOptions;
    entry.maxWidth = kNameMaxWidth;
    entry.maxLength = kNameMaxLength;
    entry.minLength = 1;
    entry.countWide = 1;
    entry.boxStyle = 0;
    // The index i is bound into each callback, so one method serves all four entries. The change
    // callback only resets the entry's mark; a name is stored by the done callback.
    entry.changeCallback = GenericCallback::OneParam<Self, uint32_t>::Make(&Self::VunkNameChanged, this, i);
    entry.doneCallback = GenericCallback::OneParam<Self, uint32_t>::Make(&Self::VunkNameEntered, this, i);
    // A result that is not a text entry leaves the pointer null, which is why the other methods
    // test it before use.
    pNameEntries[i] = ZelPtr<Q7_TextEntry>(Q7_TextEntry::Cast(AddControl(&entry).Get()));

    const std::string previewName = Name("Vunk%u", i);
    ScreenControlStruct_Vunk preview;
    preview.name = previewName.c_str();
    preview.topEdge = vunkTop.c_str();
    preview.bottomEdge = vunkBottom.c_str();
    preview.leftEdge = vunkLeft.c_str();
    preview.rightEdge = vunkRight.c_str();
    // The bins rise from the background (28) through the preview (29) to the name entry (30),
    // which matters because preview and name box overlap.
    preview.sceneBin = 29;
    preview.vunkClass = static_cast<uint32_t>(eVunkClasses[i]);
    for (uint32_t slot = 0; slot < kAccessorySlots; ++slot)
      preview.accessories[slot] = sAppearance[slot].IsEmpty() ? nullptr : sAppearance[slot].c_str();
    preview.facing = 1;
    preview.shown = 1;
    preview.placement = 2;
    preview.tapReaction = 0;
    pVunkControls[i] = ZelPtr<Q7_VunkControl>(Q7_VunkControl::Cast(AddControl(&preview).Get()));

    const std::string backgroundName = Name("VunkBackground%u", i);
    ScreenControlStruct_StaticText background;
    background.name = backgroundName.c_str();
    background.topEdge = vunkTop.c_str();
    background.bottomEdge = vunkBottom.c_str();
    background.leftEdge = vunkLeft.c_str();
    background.rightEdge = vunkRight.c_str();
    background.sceneBin = 28;
    background.text = "";
    background.lookUp = 0;
    background.boxStyle = 3;
    // The press belongs to the background; the preview record is given no callback.
    background.callback = GenericCallback::OneParam<Self, uint32_t>::Make(&Self::VunkPressed, this, i);
    pVunkBackgrounds[i] = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(&background).Get()));
  }
}

void Q7_BaseSettingsScreen::ShowVunks(bool shown) {
  for (uint32_t i = 0; i < kVunks; ++i) {
    if (pVunkControls[i]) pVunkControls[i]->SetVisible(shown);
    if (pNameEntries[i]) pNameEntries[i]->SetShown(shown);
  }
}

// The index is stored unchecked. If it names no team or a default one, LoadCurrentTeam edits the
// player's first own team instead, so GetCurrentTeamIndex may differ from the index passed in.
void Q7_BaseSettingsScreen::SelectTeam(uint32_t index) {
  if (SaveGameData* save = Save()) save->SetCurrentTeamIndex(index);
  LoadCurrentTeam();
}

// Looked up afresh on each call, so the screen holds no TeamData pointer that a change to the list
// could leave stale. The range test also rejects kNoTeam.
TeamData* Q7_BaseSettingsScreen::GetCurrentTeam() const {
  return uCurrentTeam < uTeamCount ? TeamAt(uCurrentTeam) : nullptr;
}

// A null name is replaced by "" before it reaches the setters. The reload at the end runs even for
// a kind out of range or with no team, and it is what puts the new look on all four previews.
void Q7_BaseSettingsScreen::SetAppearance(uint32_t kind, const char* name) {
  if (kind < kAppearanceKinds)
    if (TeamData* team = GetCurrentTeam()) {
      const XString value(name ? name : "");
      SetAppearanceOf(*team, kind, value);
      sAppearance[kind] = value;
    }
  LoadCurrentTeam();
}

// Counts over the live slots, not uTeamCount, so the result does not depend on an earlier load.
uint32_t Q7_BaseSettingsScreen::CountUserTeams() const {
  uint32_t n = 0;
  for (uint32_t i = 0; i < TeamSlots(); ++i)
    if (const TeamData* team = TeamAt(i); team && !team->GetDefaultTeam()) ++n;
  return n;
}

void Q7_BaseSettingsScreen::BackPressed() {
  if (bDirty && AutoSaveMan::GetInstance()) AutoSaveMan::RequestAutoSave();
  ReturnToPreviousScreen();
}

void Q7_BaseSettingsScreen::VunkNameChanged(uint32_t vunk) {
  if (vunk < kVunks && pNameEntries[vunk]) pNameEntries[vunk]->SetValid(true);
}

// Refused text is replaced by sVunkNames, the last accepted name. An accepted one goes into that
// array first and so becomes the fallback for the next refusal. With no current team the name
// stays in the screen alone.
void Q7_BaseSettingsScreen::VunkNameEntered(uint32_t vunk) {
  if (vunk >= kVunks) return;
  Q7_TextEntry* entry = pNameEntries[vunk].Get();
  if (!entry) return;
  if (entry->HasInvalidLook() || entry->GetText().IsEmpty()) {
    // An empty or invalid name never reaches the save.
    entry->SetText(sVunkNames[vunk].c_str());
    return;
  }
  sVunkNames[vunk] = entry->GetText();
  if (pNameChangedCallbacks[vunk]) pNameChangedCallbacks[vunk]->Queue("BSSAvatarButton", -1);
  if (TeamData* team = GetCurrentTeam()) WriteVunkName(team, vunk, sVunkNames[vunk]);
  bDirty = true;
}

void Q7_BaseSettingsScreen::VunkPressed(uint32_t vunk) {
  if (vunk >= kVunks) return;
  int32_t next = eVunkClasses[vunk] + 1;
  // Pressing on kHeavy starts again at kSoldier. A saved class the game does not know was loaded
  // as kSoldier, so the first press writes the class after kSoldier over it.
  if (next > static_cast<int32_t>(kHeavy)) next = kSoldier;
  eVunkClasses[vunk] = next;
  if (pVunkControls[vunk]) pVunkControls[vunk]->SetVunkClass(static_cast<uint32_t>(next));
  if (pClassChangedCallbacks[vunk]) pClassChangedCallbacks[vunk]->Queue("BSSAvatar", -1);
  if (TeamData* team = GetCurrentTeam()) WriteVunkClass(team, vunk, static_cast<uint32_t>(next));
  bDirty = true;
}

// Callers must pass a team that is not null and a vunk below kVunks; neither is tested here.
void Q7_BaseSettingsScreen::WriteVunkName(TeamData* team, uint32_t vunk, const XString& name) {
  // The old count has to be read before Edit makes the list four long, since it marks where the
  // new entries begin. With two names saved and vunk 3 written, entries 2 and 3 are blanked and
  // then 3 gets the name.
  const uint32_t had = team->m_VunkNames.GetCount();
  XString* names = team->m_VunkNames.Edit(kVunks);
  if (!names) return;
  for (uint32_t j = had; j < kVunks; ++j) names[j] = XString();
  names[vunk] = name;
}

void Q7_BaseSettingsScreen::WriteVunkClass(TeamData* team, uint32_t vunk, uint32_t vunkClass) {
  const uint32_t had = team->m_VunkClasses.GetCount();
  uint32_t* classes = team->m_VunkClasses.Edit(kVunks);
  if (!classes) return;
  // The filler is the class LoadCurrentTeam shows for an absent entry, so writing one Vunk does
  // not alter how the others look.
  for (uint32_t j = had; j < kVunks; ++j) classes[j] = kSoldier;
  classes[vunk] = vunkClass;
}

Q7_VunkControl* Q7_BaseSettingsScreen::GetVunkControl(uint32_t vunk) const {
  return vunk < kVunks ? pVunkControls[vunk].Get() : nullptr;
}
Q7_TextEntry* Q7_BaseSettingsScreen::GetNameEntry(uint32_t vunk) const {
  return vunk < kVunks ? pNameEntries[vunk].Get() : nullptr;
}
Q7_StaticText* Q7_BaseSettingsScreen::GetVunkBackground(uint32_t vunk) const {
  return vunk < kVunks ? pVunkBackgrounds[vunk].Get() : nullptr;
}

void Q7_BaseSettingsScreen::CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kNewVunkNameKey); }
