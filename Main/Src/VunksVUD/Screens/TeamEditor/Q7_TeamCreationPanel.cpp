/*
 * Asks for a team's name, either to add a team to the save or to rename an existing one. Create
 * makes the panel's edges and the panel, Setup copies the callbacks, the old name and the mode,
 * and CreateControls lays out title, name entry and two buttons. While the player types,
 * OnNameChanged marks the entry valid or not; when editing ends, OnNameEditFinished stores the
 * text and turns Accept on or off. HandleAccept works from that stored text, and both it and
 * OnCancel queue their own callback before concluding the panel.
 */
#include "VunksVUD/Screens/TeamEditor/Q7_TeamCreationPanel.h"

#include <cstdio>
#include <cstring>

#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/TeamEditor/Q7_BaseSettingsScreen.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XRandom.h"

ZEL_CLASS_RECORD(Q7_TeamCreationPanel, "Q7_TeamCreationPanel", CLSID_Q7_TeamCreationPanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_TeamCreationPanel::s_Class(&s_Q7_TeamCreationPanel_Record, BasePanel::StaticClass(),
                                           &ZelFactory<Q7_TeamCreationPanel>);

namespace {

using namespace TeamEditor;
using Self = Q7_TeamCreationPanel;

// These names are fixed rather than built from the panel's name, so two such panels would refer to
// the same edges.
constexpr const char* kPanelTop = "TSAddTeamPanelTop";
constexpr const char* kPanelBottom = "TSAddTeamPanelBottom";
constexpr const char* kPanelLeft = "TSAddTeamPanelLeft";
constexpr const char* kPanelRight = "TSAddTeamPanelRight";

// IsOfType is the record's own answer and typeCode a stored field; both must name this kind,
// because Setup relies on it for an unchecked static_cast.
bool IsCreationRecord(const BasePanelStruct& record) {
  return record.IsOfType(kPanel_TeamCreation) && record.typeCode == kPanel_TeamCreation;
}

// Compares exactly, including upper and lower case, and passes over slots without a team.
bool HasTeamNameId(const char* id) {
  for (uint32_t i = 0; i < TeamSlots(); ++i)
    if (const TeamData* team = TeamAt(i); team && std::strcmp(team->GetTeamNameId().c_str(), id) == 0) return true;
  return false;
}

}  // namespace

// The base goes first so that the values set here are the ones that remain. With rename at 0 a
// fresh record asks for a new team.
void PanelStruct_TeamCreation::Reset() {
  BasePanelStruct::Reset();
  typeCode = kPanel_TeamCreation;
  screenIndex = kScreenIndex_None;
  transitionMs = 150;
  boxStyle = 0;
  modal = 0;
  removeWhenHidden = 0;
  finishedCallback.Reset();
  closedCallback.Reset();
  teamName = nullptr;
  rename = 0;
}

Q7_TeamCreationPanel::Q7_TeamCreationPanel() = default;
Q7_TeamCreationPanel::~Q7_TeamCreationPanel() = default;

ZelPtr<Q7_TeamCreationPanel> Q7_TeamCreationPanel::Create(BasePanelStruct& record) {
  if (!IsCreationRecord(record) || !record.parent) return {};
  // The panel's four edges must exist before the panel is created, since the layout measures from
  // them by name.
  std::vector<EdgeId> edges = LeftSlidingPanel(record, kPanelTop, kPanelBottom, kPanelLeft, kPanelRight);
  // Written into the caller's own record, so the value 0 from Reset, or whatever the owner had
  // set, is replaced.
  record.boxStyle = 1;
  ZelPtr<Self> panel = BasePanel::Create<Self>(CLSID_Q7_TeamCreationPanel, kPanel_TeamCreation, record);
  if (panel) panel->m_Edges = std::move(edges);
  return panel;
}

ZelResult Q7_TeamCreationPanel::Setup(const BasePanelStruct& record) {
  if (!IsCreationRecord(record)) return ZEL_E_FAIL;
  const auto& r = static_cast<const PanelStruct_TeamCreation&>(record);
  m_FinishedCallback = r.finishedCallback;
  m_ClosedCallback = r.closedCallback;
  // Held as a string of the panel's own, since later checks and the rename still need the old
  // name. A null name becomes an empty one.
  m_TeamName = XString(r.teamName ? r.teamName : "");
  m_Rename = r.rename != 0;
  return BasePanel::Setup(record);
}

void Q7_TeamCreationPanel::CreateControls() {
  BasePanel::CreateControls();
  // Without a screen no controls are made, yet the navigation entries below are still registered
  // by name.
  if (GetParentScreen()) BuildLayout();
  ControlNavigationMap& nav = GetNavigation();
  nav.AddEntry(kEntryName);
  nav.AddEntry(kAcceptName);
  nav.AddEntry(kCancelName);
  // Down is listed twice, with Accept before Cancel; Accept starts out disabled.
  nav.SetLinks(kEntryName, "DD", kAcceptName, kCancelName);
  nav.SetLinks(kAcceptName, "UL", kEntryName, kCancelName);
  nav.SetLinks(kCancelName, "UR", kEntryName, kAcceptName);
  nav.SetSelected(kEntryName);
  nav.SetShortcutButton(kCancelName, 2);
}

void Q7_TeamCreationPanel::BuildLayout() {
  BaseScreen* screen = GetParentScreen();
  float m = 0, b = 0;
  // Supplies m, the distance of the buttons from the panel's sides, and b, their width, both used
  // below as shares of the panel's width.
  ButtonRow(kPanelTop, kPanelBottom, kPanelLeft, kPanelRight, m, b);
  auto keep = [this](EdgeId id) { m_Edges.push_back(id); };
  // An edge must be made before another one names it as its reference. Downwards, in shares of the
  // panel's height, the title runs from 0.04 to 0.19 and the name entry from 0.39 to 0.59.
  keep(Relative("TSAddTeamTitleTop", kPanelTop, kPanelTop, kPanelBottom, -0.04f, kVertical));
  keep(Relative("TSAddTeamTitleBottom", "TSAddTeamTitleTop", kPanelTop, kPanelBottom, -0.15f, kVertical));
  keep(Relative("TSAddTeamTitleLeft", kPanelLeft, kPanelLeft, kPanelRight, 0.04f, kHorizontal));
  keep(Relative("TSAddTeamTitleRight", kPanelRight, kPanelLeft, kPanelRight, -0.04f, kHorizontal));
  keep(Relative("TSAddTeamNameTop", "TSAddTeamTitleBottom", kPanelTop, kPanelBottom, -0.2f, kVertical));
  keep(Relative("TSAddTeamNameBottom", "TSAddTeamNameTop", kPanelTop, kPanelBottom, -0.2f, kVertical));
  keep(Relative("TSAddTeamNameLeft", kPanelLeft, kPanelLeft, kPanelRight, 0.2f, kHorizontal));
  keep(Relative("TSAddTeamNameRight", kPanelRight, kPanelLeft, kPanelRight, -0.2f, kHorizontal));
  // The button row straddles the panel's bottom edge: it starts 0.125 above it and, being 0.25
  // high, ends 0.125 below it. Accept and Cancel share these two edges.
  keep(Relative("TSAddTeamCancelTop", kPanelBottom, kPanelTop, kPanelBottom, 0.125f, kVertical));
  keep(Relative("TSAddTeamCancelBottom", "TSAddTeamCancelTop", kPanelTop, kPanelBottom, -0.25f, kVertical));
  // The 0.01 moves both buttons left by the same amount. If m were 0.1 and b 0.35, Cancel would
  // span 0.09 to 0.44 of the width and Accept 0.54 to 0.89.
  keep(Relative("TSAddTeamAcceptRight", kPanelRight, kPanelLeft, kPanelRight, -(0.01f + m), kHorizontal));
  keep(Relative("TSAddTeamAcceptLeft", "TSAddTeamAcceptRight", kPanelLeft, kPanelRight, -b, kHorizontal));
  keep(Relative("TSAddTeamCancelLeft", kPanelLeft, kPanelLeft, kPanelRight, m - 0.01f, kHorizontal));
  keep(Relative("TSAddTeamCancelRight", "TSAddTeamCancelLeft", kPanelLeft, kPanelRight, b, kHorizontal));

  ScreenControlStruct_StaticText title;
  title.name = "TSAddTeamTitle";
  title.screenIndex = GetScreenIndex();
  title.topEdge = "TSAddTeamTitleTop";
  title.bottomEdge = "TSAddTeamTitleBottom";
  title.leftEdge = "TSAddTeamTitleLeft";
  title.rightEdge = "TSAddTeamTitleRight";
  title.text = m_Rename ? "FEText.RenameTeam" : "FEText.CreateTeam";
  title.lookUp = 1;
  title.textSizeEdge = "LargeFont";
  title.colourSet = 18;
  title.sceneBin = 27;
  screen->AddControl(&title);

  ScreenControlStruct_TextEntry entry;
  entry.name = kEntryName;
  entry.screenIndex = GetScreenIndex();
  entry.topEdge = "TSAddTeamNameTop";
  entry.bottomEdge = "TSAddTeamNameBottom";
  entry.leftEdge = "TSAddTeamNameLeft";
  entry.rightEdge = "TSAddTeamNameRight";
  entry.textSizeEdge = "MediumFont";
  entry.sceneBin = 27;
  // A rename starts from the old name; a new team starts with no text and has the placeholder key
  // instead.
  entry.initialText = m_Rename ? m_TeamName.c_str() : nullptr;
  entry.placeholder = "FEText.EnterTeamName";
  entry.placeholderIsKey = 1;
  // The limits come from the settings screen's constants, so a change there also changes what can
  // be entered here.
  entry.disallowed = Q7_BaseSettingsScreen::kRefusedCharacters;
  entry.options = Q7_BaseSettingsScreen::kNameOptions;
  entry.minLength = 1;
  entry.maxLength = Q7_BaseSettingsScreen::kNameMaxLength;
  entry.countWide = 1;
  entry.maxWidth = Q7_BaseSettingsScreen::kNameMaxWidth;
  entry.changeCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OnNameChanged, this);
  entry.doneCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OnNameEditFinished, this);
  m_NameEntry = screen->AddControl(&entry);

  ScreenControlStruct_StaticText accept;
  accept.name = kAcceptName;
  accept.screenIndex = GetScreenIndex();
  accept.topEdge = "TSAddTeamCancelTop";
  accept.bottomEdge = "TSAddTeamCancelBottom";
  accept.leftEdge = "TSAddTeamAcceptLeft";
  accept.rightEdge = "TSAddTeamAcceptRight";
  accept.text = "FEText.Accept";
  accept.lookUp = 1;
  accept.textSizeEdge = "SmallFont";
  accept.boxStyle = 11;
  accept.sceneBin = 27;
  accept.callback = GenericCallback::ZeroParam<Self>::Make(&Self::HandleAccept, this);
  m_AcceptButton = screen->AddControl(&accept);
  // Disabled in both modes, even when a rename already shows a name; OnNameEditFinished is what
  // enables it.
  if (m_AcceptButton) m_AcceptButton->SetFlag(BaseWindow::kFlagDisabled, true);

  // Copied once accept is fully filled in, so the row edges, font and layer carry over. The
  // disabled flag was set on the control, not on this struct, so Cancel does not inherit it.
  ScreenControlStruct_StaticText cancel = accept;
  cancel.name = kCancelName;
  cancel.leftEdge = "TSAddTeamCancelLeft";
  cancel.rightEdge = "TSAddTeamCancelRight";
  cancel.text = "Menu.Option.Cancel";
  cancel.boxStyle = 14;
  cancel.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnCancel, this);
  screen->AddControl(&cancel);
}

void Q7_TeamCreationPanel::CleanUp() {
  m_Back.Remove();
  BasePanel::CleanUp();
}

// Leaving by the back entry is the same as pressing Cancel.
void Q7_TeamCreationPanel::OnShowing() { m_Back.Replace(GenericCallback::ZeroParam<Self>::Make(&Self::OnCancel, this)); }

void Q7_TeamCreationPanel::OnNameChanged() {
  Q7_TextEntry* entry = GetNameEntry();
  if (!entry) return;
  const char* text = entry->GetText().c_str();
  // In a rename the team's own old name is allowed, although the search would find it. Renaming
  // Reds, the text Reds passes, Blues fails if another team has it, and an unused name passes.
  const bool unique = (m_Rename && std::strcmp(text, m_TeamName.c_str()) == 0) || FindTeamByName(text) == kNoTeam;
  entry->SetValid(unique);
}

void Q7_TeamCreationPanel::OnNameEditFinished() {
  Q7_TextEntry* entry = GetNameEntry();
  if (!entry) return;
  // HandleAccept uses this stored text and not the entry's, so later typing counts only once
  // editing has finished again.
  m_EnteredName = entry->GetText();
  if (m_AcceptButton)
    m_AcceptButton->SetFlag(BaseWindow::kFlagDisabled, entry->HasInvalidLook() || m_EnteredName.IsEmpty());
}

// Appends a random number to the name and draws again until no team in the save has that
// identifier. A null name gives just the number.
XString Q7_TeamCreationPanel::MakeTeamIdentifier(const char* name) {
  char id[96];
  do {
    std::snprintf(id, sizeof id, "%s%3u", name ? name : "", ZelRandRange(1000, kIdTag));
  } while (HasTeamNameId(id));
  return XString(id);
}

void Q7_TeamCreationPanel::HandleAccept() {
  CommonGameData* data = CommonGameData::GetInstance();
  SaveGameData* save = Save();
  // Accept is enabled only for a valid unique name; a press that reaches here otherwise (or
  // without a save) changes nothing.
  if (!data || !save || m_EnteredName.IsEmpty()) return;
  uint32_t result = kNoTeam;
  if (m_Rename) {
    // The team is looked up by its old name, so the search has to come before the new name is set.
    result = FindTeamByName(m_TeamName.c_str());
    if (TeamData* team = TeamAt(result)) team->SetTeamName(m_EnteredName);
  } else {
    const XString id = MakeTeamIdentifier(m_EnteredName.c_str());
    // The count before the call shows whether a team was really added. With 3 slots before, there
    // must be more than 3 after; otherwise the returned index is not used and result goes back to
    // kNoTeam.
    const uint32_t slots = TeamSlots();
    result = data->AddNewTeam(false);
    TeamData* team = TeamSlots() > slots ? TeamAt(result) : nullptr;
    if (team) {
      team->SetTeamName(m_EnteredName);
      team->SetTeamNameId(id);
      team->SetControl(0);
      // From here on m_TeamName holds the new team's identifier, not the name that was typed.
      m_TeamName = id;
    } else {
      result = kNoTeam;
    }
  }
  // A rename of a name no saved team has changes nothing and still closes the panel.
  if (result != kNoTeam) {
    // The current team is set before the autosave is requested, so the new index is already in the
    // save data by then.
    save->SetCurrentTeamIndex(result);
    if (AutoSaveMan::GetInstance()) AutoSaveMan::RequestAutoSave();
  }
  // Queued even when no team was added or renamed, so the receiver cannot take it as proof of a
  // change.
  QueueFrom(m_FinishedCallback, this);
  Conclude(*this, m_Back, true);
}

void Q7_TeamCreationPanel::OnCancel() {
  // Cancel queues only the closed callback and leaves the save alone; the finished callback
  // belongs to HandleAccept.
  QueueFrom(m_ClosedCallback, this);
  Conclude(*this, m_Back, false);
}

Q7_TextEntry* Q7_TeamCreationPanel::GetNameEntry() const { return Q7_TextEntry::Cast(m_NameEntry.Get()); }
Q7_StaticText* Q7_TeamCreationPanel::GetAcceptButton() const { return Q7_StaticText::Cast(m_AcceptButton.Get()); }

// Appends to the list without clearing it. The keys are those BuildLayout puts into its controls,
// so a text changed there must be changed here too.
void Q7_TeamCreationPanel::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {"FEText.RenameTeam", "FEText.CreateTeam", "FEText.EnterTeamName", "FEText.Accept",
                           "Menu.Option.Cancel"});
}
