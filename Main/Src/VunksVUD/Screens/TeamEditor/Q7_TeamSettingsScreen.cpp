/*
 * Shows the current saved team with its Vunks and a set of options, and opens a panel for each
 * thing that can be changed. Initialize loads the team and builds the controls, which
 * RefreshTeamControls then fits to that team. Panels report back through callbacks: a picker's
 * confirmation passes the chosen item's name to SetAppearance, while choosing, creating, renaming
 * or deleting a team ends in TeamsChanged, which loads and refreshes again. Tables of options and
 * pickers are tied to callbacks and panel ids by position alone, so their orders must agree.
 */
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSettingsScreen.h"

#include <cstring>

#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Q7_MainMenuScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_DeleteTeamPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamCreationPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamOptionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamStatsPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_VunkCustomizationPanel.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XRandom.h"
#include "XSound/SoundInstance.h"

ZEL_CLASS_RECORD(Q7_TeamSettingsScreen, "Q7_TeamSettingsScreen", CLSID_Q7_TeamSettingsScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_TeamSettingsScreen::s_Class(&s_Q7_TeamSettingsScreen_Record, Q7_BaseSettingsScreen::StaticClass(),
                                            &ZelFactory<Q7_TeamSettingsScreen>);

namespace {

using namespace TeamEditor;
using Self = Q7_TeamSettingsScreen;

// Style index 1 of the option rows.
constexpr uint32_t kOptionStyle = 1;
constexpr uint8_t kBlack[4] = {0, 0, 0, 255};
// This edge is not made here but looked up by name, so each use has to allow for its being absent.
constexpr const char* kNetButtonEdge = "NetButtonGuideRight";

struct Option {
  const char* key;
  int32_t icon;
};
// A row's position selects its callback in CreateOptions: row 0 goes with pHatPressed and row 6
// with pTeamStatsPressed. A new row needs a callback at the same place there.
constexpr Option kOptionRows[Q7_TeamSettingsScreen::kOptions] = {
    {"FEText.TOutfitHat", 198},        {"FEText.TOutfitGlasses", 197},    {"FEText.TOutfitMoustache", 199},
    {"FEText.TExtrasSpeechBank", 212}, {"FEText.TExtrasGravestone", 211}, {"FEText.TExtrasDance", 213},
    {"FEText.TSettingsTeamStats", 214},
};

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return GenericCallback::ZeroParam<Self>::Make(fn, screen); }

// Sets the fields that most panels of this screen share. Call it on a fresh record, before the
// fields in which a panel differs.
void PanelLook(BasePanelStruct& record, const char* name) {
  record.name = name;
  record.modal = 1;
  std::memcpy(record.fadeColour, kBlack, sizeof kBlack);
  record.removeWhenHidden = 1;
}

// Compares only as many characters as the prefix has, so whatever follows it in the id does not
// matter; an id shorter than the prefix does not match.
bool IsBuiltInId(const XString& id) {
  return std::strncmp(id.c_str(), Q7_TeamSettingsScreen::kBuiltInIdPrefix,
                      std::strlen(Q7_TeamSettingsScreen::kBuiltInIdPrefix)) == 0;
}

}  // namespace

// The callbacks are made here so that they exist before Initialize runs: SetupTitle, CreateOptions
// and RefreshTeamControls hand these members on to the controls. Several are used more than once,
// such as pCreatePressed, which serves both the title's icon and the question in TeamsChanged.
Q7_TeamSettingsScreen::Q7_TeamSettingsScreen() {
  m_ShowNetworkIcon = false;
  pHatPressed = On(&Self::OnHatPressed, this);
  pGlassesPressed = On(&Self::OnGlassesPressed, this);
  pMoustachePressed = On(&Self::OnMoustachePressed, this);
  pSpeechBankPressed = On(&Self::OnSpeechBankPressed, this);
  pGravestonePressed = On(&Self::OnGravestonePressed, this);
  pVictoryDancePressed = On(&Self::OnVictoryDancePressed, this);
  pTeamStatsPressed = On(&Self::OnStatsPressed, this);
  pTeamSelectPressed = On(&Self::OnTeamSelectPressed, this);
  pRenamePressed = On(&Self::OnRenamePressed, this);
  pCreatePressed = On(&Self::OnCreatePressed, this);
  pDeletePressed = On(&Self::OnDeletePressed, this);
  pDefaultTeamDeletePressed = On(&Self::DefaultTeamDeletePressed, this);
}

Q7_TeamSettingsScreen::~Q7_TeamSettingsScreen() = default;

void Q7_TeamSettingsScreen::ScreenStackPush(bool showNow) {
  BaseScreen::ScreenStackPushT<Q7_TeamSettingsScreen>(CLSID_Q7_TeamSettingsScreen, "Q7_TeamSettingsScreen", showNow);
}

// The team is loaded first, because everything built afterwards shows it. CreateOptions already
// refreshes the controls once, but at that point there are no Vunks to show or hide, hence the
// second refresh after SetupVunks. Navigation comes last, when the controls it names have been
// made.
void Q7_TeamSettingsScreen::Initialize() {
  Q7_BaseSettingsScreen::Initialize();
  LoadCurrentTeam();
  SetupTitle();
  CreateOptions();
  SetupVunks();
  // The Vunks exist only now: shown or hidden as the team allows.
  RefreshTeamControls();
  // Starts the choice at the team being edited, so uChosenTeam holds a defined value before the
  // selection panel first writes to it.
  uChosenTeam = uCurrentTeam;
  if (TakeTeamCreationRequest()) OnCreatePressed();
  // The room of the network button collapses while the editor is open; the edge outlives the
  // screen and others lay out from it, so CleanUp gives back what was found here.
  if (const int32_t net = ScreenEdgeManager::FindEdge(kNetButtonEdge); net >= 0) {
    // The old multiplier has to be read before it is set to 0, and the flag records that there is
    // a value to give back.
    m_NetButtonMultiplier = ScreenEdgeManager::GetEdgeMultiplier(net);
    m_NetButtonCollapsed = true;
    ScreenEdgeManager::SetEdgeMultiplier(net, 0.0f);
  }
  SetupNavigation();
}

// The base does its update, but its return value is dropped in favour of a fixed 20.
uint32_t Q7_TeamSettingsScreen::LogicUpdate(uint32_t timeMs) {
  Q7_BaseSettingsScreen::LogicUpdate(timeMs);
  return 20;
}

void Q7_TeamSettingsScreen::CleanUp() {
  // The flag keeps the multiplier from being written back when Initialize never took it, and
  // clearing it below makes a second CleanUp leave the edge alone. The edge is looked up by name
  // again, so nothing is written if it has gone in the meantime.
  if (m_NetButtonCollapsed)
    if (const int32_t net = ScreenEdgeManager::FindEdge(kNetButtonEdge); net >= 0)
      ScreenEdgeManager::SetEdgeMultiplier(net, m_NetButtonMultiplier);
  m_NetButtonCollapsed = false;
  pSpeechPreview.Reset();
  Q7_BaseSettingsScreen::CleanUp();
}

// CreateTitle has to come first, since the calls after it fill in what it makes. The text set here
// stands only until RefreshTeamControls puts the team's name in its place.
void Q7_TeamSettingsScreen::SetupTitle() {
  CreateTitle(true, 0, pTeamSelectPressed, 0, pRenamePressed, 0, pCreatePressed);
  SetTitleText("Menu.Option.Kit", true);
  SetTitleSecondaryText("...", false);
  SetTitleIcon("", kAddTeamIcon, false);
}

void Q7_TeamSettingsScreen::CreateOptions() {
  // Pointers to members, in the order of kOptionRows, let one loop give each row its own callback.
  ZelPtr<FrontEndCallback> Self::*const callbacks[kOptions] = {
      &Self::pHatPressed,        &Self::pGlassesPressed,      &Self::pMoustachePressed, &Self::pSpeechBankPressed,
      &Self::pGravestonePressed, &Self::pVictoryDancePressed, &Self::pTeamStatsPressed};
  for (uint32_t i = 0; i < kOptions; ++i)
    pOptionCells[i] = AddIconTextOption(kOptionRows[i].key, kOptionRows[i].icon, kOptionStyle, this->*callbacks[i], true);

  ScreenControlStruct_IconTextButton button;
  button.name = kDeleteName;
  GetSlotEdges(18, &button);
  // The delete button spans two slots: it takes its edges from slot 18 and then its right edge
  // from slot 19. This second record serves only to read that edge and is never added as a
  // control.
  ScreenControlStruct_IconTextButton right;
  GetSlotEdges(19, &right);
  button.rightEdge = right.rightEdge;
  button.text = "FEText.Delete";
  button.lookUp = 1;
  button.textSizeEdge = "SmallFont";
  button.iconGraphicId = kBlankIcon;
  button.iconRotation = -0.26f;
  button.iconPlacement = 5;
  button.boxStyle = 14;
  button.callback = pDeletePressed;
  pDeleteButton = ZelPtr<Q7_IconTextButton>(Q7_IconTextButton::Cast(AddControl(&button).Get()));
  RefreshTeamControls();
}

// The Vunk slots share one callback that does nothing, so a change of class on this screen
// triggers no extra work here.
void Q7_TeamSettingsScreen::SetupVunks() {
  CreateVunkControls();
  m_ClassChanged = On(&Self::NoOp, this);
  for (ZelPtr<FrontEndCallback>& callback : pClassChangedCallbacks) callback = m_ClassChanged;
}

// Brings title, options, Vunks and delete button into line with the current team, and has to run
// after each change of team. Without a team of the player's own the options are disabled, the
// Vunks hidden and the title falls back to its general text, leaving the icon that creates a team
// as the way on.
void Q7_TeamSettingsScreen::RefreshTeamControls() {
  const TeamData* team = CountUserTeams() > 0 ? GetCurrentTeam() : nullptr;
  for (const ZelPtr<BaseGridItem>& cell : pOptionCells)
    if (cell) team ? cell->Enable() : cell->Disable();
  if (team) {
    // A name from a save is shown as it stands, its "%" no colour.
    SetTitleText(TextMan::EscapeMarkup(team->GetTeamName().c_str()).c_str(), false);
    EnableTitleSecondary(true);
    // The title opens the team selection, which leaves out the current team, so it is of use only
    // from two teams up. With four built-in teams and one of the player's own, deleting is
    // possible but the title stays disabled.
    EnableTitle(CountUserTeams() >= 2);
    ShowVunks(true);
  } else {
    SetTitleText("Menu.Option.Kit", true);
    EnableTitle(false);
    EnableTitleSecondary(false);
    EnableTitleIcon(true);
    ShowVunks(false);
  }
  // Deleting needs a team of the player's own being edited, and more than the four built-in
  // ones saved; the button's action is chosen afresh from that team every time.
  const bool deletable = team && TeamCount() != 4;
  if (!pDeleteButton) return;
  if (deletable) {
    // A team with a built-in id keeps an enabled button, but with the lock icon and an action that
    // only explains why it cannot be deleted. Callback, icon and placement are set in both cases,
    // because the button may still carry the values of the team shown before.
    const bool locked = IsBuiltInId(team->GetTeamNameId());
    pDeleteButton->SetCallback(locked ? pDefaultTeamDeletePressed : pDeletePressed);
    pDeleteButton->SetIconGraphicId(locked ? kLockedIcon : kBlankIcon);
    pDeleteButton->SetIconPlacement(locked ? 1 : 5);
  }
  pDeleteButton->SetFlag(BaseWindow::kFlagDisabled, !deletable);
}

// The id is taken by reference on purpose: build stores the new panel's id in the very member it
// refers to, so the test afterwards sees the new value. Passed by value, it would still hold the
// one from before the build.
void Q7_TeamSettingsScreen::ShowBuilt(void (Q7_TeamSettingsScreen::*build)(), const uint32_t& id) {
  (this->*build)();
  if (id != kNoPanel) ShowPanel(static_cast<int32_t>(id));
}

void Q7_TeamSettingsScreen::CreateTeamStatsPanel() {
  PanelStruct_TeamStats record;
  PanelLook(record, "TSStats");
  record.teamIndex = uCurrentTeam;
  uTeamStatsPanel = static_cast<uint32_t>(AddPanelToScreen<Q7_TeamStatsPanel>(record));
}

void Q7_TeamSettingsScreen::CreateTeamSelectPanel() {
  PanelStruct_TeamSelection record;
  PanelLook(record, "TeamSettingsSelect");
  // 0x183 is 0x100 + 0x80 + 0x02 + 0x01: no default teams, gravestones on the cells, and teams
  // both in and out of the match. The delete and info bits are not set, so the cells carry neither
  // button.
  record.optionBits = 0x183;
  // The panel writes straight into this member, and TeamChosen reads it when the queued callback
  // runs.
  record.chosenIndex = &uChosenTeam;
  record.excluded[0] = static_cast<int32_t>(uCurrentTeam);
  record.title = "FEText.TSettingsTeamSelect";
  record.titleIsKey = 1;
  record.closeButton = 1;
  record.secondFlag = 0;
  record.chosenCallback = On(&Self::TeamChosen, this);
  uTeamSelectPanel = static_cast<uint32_t>(AddPanelToScreen<Q7_TeamSelectionPanel>(record));
}

// Renaming uses the same panel class as creating; the rename field and the current name make the
// difference. Without a team there is nothing to rename and no panel is built.
void Q7_TeamSettingsScreen::CreateRenamePanel() {
  const TeamData* team = GetCurrentTeam();
  if (!team) return;
  PanelStruct_TeamCreation record;
  PanelLook(record, "TSettingsTeamCreate");
  record.rename = 1;
  record.teamName = team->GetTeamName().c_str();
  record.finishedCallback = On(&Self::TeamsChanged, this);
  uRenamePanel = static_cast<uint32_t>(AddPanelToScreen<Q7_TeamCreationPanel>(record));
}

void Q7_TeamSettingsScreen::CreateTeamCreationPanel() {
  // The limit is checked before the panel is built, so the player hears of it at once and not
  // after typing a name. At the limit a notice and the reject sound take the panel's place.
  if (TeamSlots() >= kMaxTeams) {
    ZelPtr<FrontEndCallback> none;
    FrontendMan::PopUpNotification(this, nullptr, "FEText.CreateMaxTeams", "FEText.Ok", none, nullptr, none, nullptr,
                                   "SSmallFont", nullptr, true);
    if (FrontendMan* man = FrontendMan::GetInstance()) man->PlayRejectSound();
    return;
  }
  PanelStruct_TeamCreation record;
  PanelLook(record, "TSettingsTeamCreate");
  record.rename = 0;
  record.finishedCallback = On(&Self::TeamsChanged, this);
  record.closedCallback = On(&Self::TeamCreationClosed, this);
  uCreatePanel = static_cast<uint32_t>(AddPanelToScreen<Q7_TeamCreationPanel>(record));
}

// PanelLook is not used here, so the modal and removeWhenHidden fields keep the values the
// record's own constructor gave them.
void Q7_TeamSettingsScreen::CreateDeleteTeamPanel() {
  PanelStruct_DeleteTeam record;
  record.name = "TSettingsTeamDelete";
  std::memcpy(record.fadeColour, kBlack, sizeof kBlack);
  record.teamIndex = static_cast<int32_t>(uCurrentTeam);
  record.finishedCallback = On(&Self::TeamsChanged, this);
  uDeletePanel = static_cast<uint32_t>(AddPanelToScreen<Q7_DeleteTeamPanel>(record));
}

// Takes the place of the delete action for a team with a built-in id: it shows a notice with a
// single button and leaves the saved teams as they are.
void Q7_TeamSettingsScreen::DefaultTeamDeletePressed() {
  ZelPtr<FrontEndCallback> none;
  FrontendMan::PopUpNotification(this, nullptr, "FEText.TSettingsDefTeamNoDel", "FEText.Accept", none, nullptr, none,
                                 nullptr, nullptr, nullptr, true);
  if (FrontendMan* man = FrontendMan::GetInstance()) man->PlayNegativeSound();
}

namespace {

// The six pickers by position: the closed id, the place of the panel identifier and the
// picker's confirmation all follow this order.
struct Picker {
  const char* panel;
  const char* title;
  uint32_t kind;
  float across;
  float aspect;
  const char* label;
};
// The voices are listed one cell across with a low aspect, as rows of text; the other five use
// four square cells across.
constexpr Picker kPickerRows[Q7_TeamSettingsScreen::kPickers] = {
    {"HatSelect", "FEText.TOutfitSelHat", kCustomisationHats, 4.0f, 1.0f, "Hat"},
    {"GlassesSelect", "FEText.TOutfitSelGlasses", kCustomisationGlasses, 4.0f, 1.0f, "Glasses"},
    {"MoustacheSelect", "FEText.TOutfitSelMoustache", kCustomisationMoustaches, 4.0f, 1.0f, "Moustache"},
    {"SpeechBankSelect", "FEText.TExtrasSelSpeechBank", kCustomisationSpeechBanks, 1.0f, 0.1f, "SpeechBank"},
    {"GravestoneSelect", "FEText.TExtrasSelGravestone", kCustomisationGravestones, 4.0f, 1.0f, "Gravestone"},
    {"VictoryDanceSelect", "FEText.TExtrasSelDance", kCustomisationVictoryDances, 4.0f, 1.0f, "VictoryDance"},
};
// The voice picker's position in the table. It has its own name because its confirmation, unlike
// the others, does not go through AppearanceSelected.
constexpr uint32_t kSpeechPicker = 3;

// The speech lines a voice is previewed with, by the sound layer's speech index.
constexpr uint32_t kPreviewSamples[20] = {0, 1, 3, 5, 6, 9, 12, 13, 14, 15, 23, 27, 31, 33, 34, 38, 45, 50, 52, 55};
constexpr const char* kSampleTag = "Q7_TeamSettingsScreen::SpeechBankSelected -- uSound";

// Turns the name stored for the team into a row of the matching table; ItemName below goes the
// other way. A new kind has to be added to both, or its picker opens with no row found and
// confirms an empty name.
int32_t FindItem(uint32_t kind, const XString& name) {
  switch (kind) {
    case kCustomisationHats: return FindHatIndex(name);
    case kCustomisationGlasses: return FindGlassesIndex(name);
    case kCustomisationMoustaches: return FindMoustacheIndex(name);
    case kCustomisationSpeechBanks: return FindSpeechBankIndex(name);
    case kCustomisationGravestones: return FindGravestoneIndex(name);
    case kCustomisationVictoryDances: return FindVictoryDanceIndex(name);
    default: return -1;
  }
}

XString ItemName(uint32_t kind, int32_t row) {
  const auto index = static_cast<uint32_t>(row);  // -1 is out of every table
  switch (kind) {
    case kCustomisationHats: return GetHatName(index);
    case kCustomisationGlasses: return GetGlassesName(index);
    case kCustomisationMoustaches: return GetMoustacheName(index);
    case kCustomisationSpeechBanks: return GetSpeechBankName(index);
    case kCustomisationGravestones: return GetGravestoneName(index);
    case kCustomisationVictoryDances: return GetVictoryDanceName(index);
    default: return XString();
  }
}

void LogChoice(const char* label, const XString& name) {
  if (Analytics* analytics = Analytics::GetInstance()) analytics->LogEventDetails("Customise", label, name.c_str(), false);
}

}  // namespace

// Gives the address of the member that holds a picker's panel id, so the same code can read, store
// and clear it for all six. The order is that of kPickerRows, and a number past the end gives
// null, which the callers test.
uint32_t* Q7_TeamSettingsScreen::PickerSlot(uint32_t closedId) {
  uint32_t* slots[kPickers] = {&uHatPanel,        &uGlassesPanel,    &uMoustachePanel,
                               &uSpeechBankPanel, &uGravestonePanel, &uVictoryDancePanel};
  return closedId < kPickers ? slots[closedId] : nullptr;
}

// The const_cast only lets the const method share PickerSlot; the member is read and not changed.
uint32_t Q7_TeamSettingsScreen::GetPickerPanel(uint32_t closedId) const {
  const uint32_t* slot = const_cast<Q7_TeamSettingsScreen*>(this)->PickerSlot(closedId);
  return slot ? *slot : kNoPanel;
}

// Builds any of the six pickers from its table row and stores the panel's id in the matching
// member. One number selects the row, the member and the confirmation, so those three orders must
// stay the same.
void Q7_TeamSettingsScreen::CreatePicker(uint32_t closedId) {
  uint32_t* slot = PickerSlot(closedId);
  if (!slot) return;
  const Picker& picker = kPickerRows[closedId];
  // The pickers' rectangle, slid in from the left on its right edge.
  if (m_PickerEdges.empty()) {
    // Made at the first picker and used by all of them, since each record names the same edges. On
    // a screen 1000 wide the right edge comes to rest at 850 and the left edge, 0.7 of the width
    // before it, at 150, which centres the picker.
    m_PickerEdges.push_back(Relative("TSettingsPopTop", "TOP", "TOP", "BOTTOM", -0.15f, kVertical));
    m_PickerEdges.push_back(Relative("TSettingsPopBottom", "BOTTOM", "TOP", "BOTTOM", 0.15f, kVertical));
    m_PickerEdges.push_back(Relative("TSettingsPopRight", "LEFT", "LEFT", "RIGHT", 0.85f, kHorizontal, 0.0f));
    m_PickerEdges.push_back(Relative("TSettingsPopLeft", "TSettingsPopRight", "LEFT", "RIGHT", -0.7f, kHorizontal));
  }
  void (Self::*const confirmations[kPickers])() = {&Self::HatSelected,        &Self::GlassesSelected,
                                                   &Self::MoustacheSelected,  &Self::SpeechBankSelected,
                                                   &Self::GravestoneSelected, &Self::VictoryDanceSelected};
  PanelStruct_VunkCustomization record;
  PanelLook(record, picker.panel);
  record.boxStyle = 1;
  record.SetSides("TSettingsPopTop", "TSettingsPopBottom", "TSettingsPopLeft", "TSettingsPopRight",
                  "TSettingsPopRight");
  record.title = picker.title;
  record.kind = static_cast<int32_t>(picker.kind);
  record.filter = PanelStruct_VunkCustomization::kAllRows;
  record.cellsAcross = picker.across;
  record.cellAspect = picker.aspect;
  record.horizontal = false;
  record.margin = 0.04f;
  record.titleGap = 0.025f;
  record.spacing = 0.027f;
  record.titleHeight = 0.1f;
  // The row of the item the team has now, so the picker opens on it. A result of -1 becomes
  // 4294967295 in the unsigned field.
  record.initialSelection = static_cast<uint32_t>(FindItem(picker.kind, GetAppearance(picker.kind)));
  // closedId is bound into the callback, which lets one PickerClosed serve all six pickers.
  // Choosing an item reports separately, through the confirmation set on the next line.
  record.selectionCallback = GenericCallback::OneParam<Self, uint32_t>::Make(&Self::PickerClosed, this, closedId);
  record.itemChosenCallback = On(confirmations[closedId], this);
  *slot = static_cast<uint32_t>(AddPanelToScreen<Q7_VunkCustomizationPanel>(record));
}

void Q7_TeamSettingsScreen::CreateHatPanel() { CreatePicker(0); }
void Q7_TeamSettingsScreen::CreateGlassesPanel() { CreatePicker(1); }
void Q7_TeamSettingsScreen::CreateMoustachePanel() { CreatePicker(2); }
void Q7_TeamSettingsScreen::CreateSpeechBankPanel() { CreatePicker(kSpeechPicker); }
void Q7_TeamSettingsScreen::CreateGravestonePanel() { CreatePicker(4); }
void Q7_TeamSettingsScreen::CreateVictoryDancePanel() { CreatePicker(5); }

// Confirms any picker but the one for voices. The selected row is read from the open panel, turned
// into a name and stored, and only then is the panel closed, since the selection comes from it.
// The team keeps the item's name, not its row.
void Q7_TeamSettingsScreen::AppearanceSelected(uint32_t closedId) {
  uint32_t* slot = PickerSlot(closedId);
  if (!slot) return;
  const Picker& picker = kPickerRows[closedId];
  if (auto* panel = dynamic_cast<Q7_VunkCustomizationPanel*>(GetPanel(static_cast<int32_t>(*slot)))) {
    const XString name = ItemName(picker.kind, panel->GetSelectedIndex());
    SetAppearance(picker.kind, name.c_str());
    LogChoice(picker.label, name);
    panel->Close(true, true);
  }
  *slot = kNoPanel;
  bDirty = true;
}

void Q7_TeamSettingsScreen::HatSelected() { AppearanceSelected(0); }
void Q7_TeamSettingsScreen::GlassesSelected() { AppearanceSelected(1); }
void Q7_TeamSettingsScreen::MoustacheSelected() { AppearanceSelected(2); }
void Q7_TeamSettingsScreen::GravestoneSelected() { AppearanceSelected(4); }
void Q7_TeamSettingsScreen::VictoryDanceSelected() { AppearanceSelected(5); }

// Unlike the other confirmations this one leaves the picker open, so the player can try one voice
// after another; each pick is stored at once and played as a sample. The panel id therefore stays
// in uSpeechBankPanel until PickerClosed clears it.
void Q7_TeamSettingsScreen::SpeechBankSelected() {
  if (auto* panel = dynamic_cast<Q7_VunkCustomizationPanel*>(GetPanel(static_cast<int32_t>(uSpeechBankPanel)))) {
    const uint32_t sample = ZelRandRange(20, kSampleTag);
    const int32_t row = panel->GetSelectedIndex();
    const XString name = ItemName(kCustomisationSpeechBanks, row);
    SetAppearance(kCustomisationSpeechBanks, name.c_str());
    // One sample at a time: the one still speaking stops before the next starts.
    if (pSpeechPreview && pSpeechPreview->IsPlaying()) pSpeechPreview->Stop();
    pSpeechPreview = BaseSound::StartSound(row, kPreviewSamples[sample < 20 ? sample : 0]);
    LogChoice(kPickerRows[kSpeechPicker].label, name);
  }
  bDirty = true;
}

// Forgets the id once the picker is gone, so that GetPickerPanel does not go on reporting a closed
// panel.
void Q7_TeamSettingsScreen::PickerClosed(uint32_t closedId) {
  if (uint32_t* slot = PickerSlot(closedId)) *slot = kNoPanel;
}

void Q7_TeamSettingsScreen::TeamChosen() {
  // A pick whose team is gone (-1) changes nothing.
  if (uChosenTeam == kNoTeam) return;
  // The selection has to change first, because TeamsChanged loads whichever team is current; the
  // other way round the screen would go on showing the old one.
  SelectTeam(uChosenTeam);
  TeamsChanged();
}

// The common end of choosing, renaming, creating and deleting a team. The team is loaded before
// the refresh, which reads it.
void Q7_TeamSettingsScreen::TeamsChanged() {
  LoadCurrentTeam();
  RefreshTeamControls();
  // Four saved teams means that only the built-in ones are left and there is nothing to edit. The
  // player is asked to create a team now; declining leads back to the main menu.
  if (TeamCount() == 4) {
    ZelPtr<FrontEndCallback> yes = pCreatePressed;
    ZelPtr<FrontEndCallback> no = On(&Self::ReturnToMainMenu, this);
    FrontendMan::PopUpNotification(this, nullptr, "FEText.CreateUserTeamNow", "FEText.Yes", yes, "FEText.No", no,
                                   nullptr, nullptr, nullptr, true);
  }
}

// Closing the creation panel while only the built-in teams exist would leave an empty editor, so
// the screen goes back to the main menu. With five or more teams it stays.
void Q7_TeamSettingsScreen::TeamCreationClosed() {
  if (TeamCount() == 4) ReturnToMainMenu();
}

void Q7_TeamSettingsScreen::ReturnToMainMenu() { Q7_MainMenuScreen::ScreenStackPush(); }

// Adds this screen's controls to the base's map and links them by hand. The names must match those
// the controls were created with.
void Q7_TeamSettingsScreen::SetupNavigation() {
  Q7_BaseSettingsScreen::SetupNavigation();
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {"NotificationButton", "GnrcScrnTitleSecondary", "GnrcScrnTitleIcon", "GnrcScrnRightPanel",
                           "GnrcScrnPanelSlider", "GnrcScrnTitleButton", kDeleteName})
    nav.AddEntry(name);
  // The entries follow kVunks, but the links below name slots 0 to 3 one by one, so another number
  // of Vunks needs its links written out as well.
  for (uint32_t i = 0; i < kVunks; ++i) {
    nav.AddEntry(("VunkBackground" + std::to_string(i)).c_str());
    nav.AddEntry(("VunkName" + std::to_string(i)).c_str());
  }
  // The letters pair up with the targets in order, so each string needs as many letters as there
  // are names after it. Here four R lead to the secondary title, the title button, the title icon
  // and the right panel, and the D to the back button. The Vunk links describe two rows of two: 1
  // lies right of 0, and 2 below it, past the name.
  nav.SetLinks("NotificationButton", "RRRRD", "GnrcScrnTitleSecondary", "GnrcScrnTitleButton", "GnrcScrnTitleIcon",
               "GnrcScrnRightPanel", "BackButton");
  nav.SetLinks("GnrcScrnTitleButton", "LLRDD", "GnrcScrnTitleSecondary", "NotificationButton", "GnrcScrnTitleIcon",
               "VunkBackground1", "GnrcScrnRightPanel");
  nav.SetLinks("GnrcScrnTitleSecondary", "LRRDDD", "NotificationButton", "GnrcScrnTitleButton", "GnrcScrnTitleIcon",
               "VunkBackground0", "VunkBackground2", "BackButton");
  nav.SetLinks("GnrcScrnTitleIcon", "LLLDD", "GnrcScrnTitleButton", "GnrcScrnTitleSecondary", "NotificationButton",
               "GnrcScrnRightPanel", kDeleteName);
  nav.SetLinks("GnrcScrnRightPanel", "RLLLUUUD", "GnrcScrnPanelSlider", "VunkBackground1", "VunkBackground3",
               "BackButton", "GnrcScrnTitleButton", "GnrcScrnTitleIcon", "GnrcScrnTitleSecondary", kDeleteName);
  nav.SetLinks("GnrcScrnPanelSlider", "LUUD", "GnrcScrnRightPanel", "GnrcScrnTitleButton", "GnrcScrnTitleIcon",
               kDeleteName);
  nav.SetLinks(kDeleteName, "LUU", "BackButton", "GnrcScrnRightPanel", "GnrcScrnTitleIcon");
  nav.SetLinks("VunkBackground0", "UURRDD", "GnrcScrnTitleSecondary", "NotificationButton", "VunkBackground1",
               "GnrcScrnRightPanel", "VunkName0", "BackButton");
  nav.SetLinks("VunkBackground1", "UUULRDD", "GnrcScrnTitleButton", "GnrcScrnTitleSecondary", "NotificationButton",
               "VunkBackground0", "GnrcScrnRightPanel", "VunkName1", "BackButton");
  nav.SetLinks("VunkBackground2", "UUURRD", "VunkName0", "GnrcScrnTitleSecondary", "NotificationButton",
               "VunkBackground3", "GnrcScrnRightPanel", "VunkName2");
  nav.SetLinks("VunkBackground3", "UUULRD", "VunkName1", "GnrcScrnTitleSecondary", "NotificationButton",
               "VunkBackground2", "GnrcScrnRightPanel", "VunkName3");
  nav.SetLinks("VunkName0", "URD", "VunkBackground0", "VunkName1", "VunkBackground2");
  nav.SetLinks("VunkName1", "ULRD", "VunkBackground1", "VunkName0", "GnrcScrnRightPanel", "VunkBackground3");
  nav.SetLinks("VunkName2", "URD", "VunkBackground2", "VunkName3", "BackButton");
  nav.SetLinks("VunkName3", "ULRD", "VunkBackground3", "VunkName2", "GnrcScrnRightPanel", "BackButton");
  nav.SetLinks("BackButton", "UUUUR", "VunkName2", "VunkBackground0", "GnrcScrnTitleSecondary", "NotificationButton",
               kDeleteName);
  nav.SetSelected("GnrcScrnRightPanel");
  nav.SetShortcutButton("BackButton", 2);
}

// Gathers the text keys used by this screen and its panels. Keys in the option and picker tables
// are picked up by the loops, while one written directly into a method has to be added to the list
// by hand. A key can occur twice: FEText.TSettingsTeamSelect comes from here and from
// Q7_TeamOptionPanel.
void Q7_TeamSettingsScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const Option& option : kOptionRows) keys.emplace_back(option.key);
  for (const Picker& picker : kPickerRows) keys.emplace_back(picker.title);
  keys.insert(keys.end(), {"Menu.Option.Kit", "FEText.Delete", "FEText.CreateMaxTeams", "FEText.TSettingsDefTeamNoDel",
                           "FEText.TSettingsTeamSelect", "FEText.CreateUserTeamNow", "FEText.Ok", "FEText.Accept",
                           "FEText.Yes", "FEText.No"});
  Q7_BaseSettingsScreen::CollectTextKeys(keys);
  Q7_TeamCreationPanel::CollectTextKeys(keys);
  Q7_DeleteTeamPanel::CollectTextKeys(keys);
  Q7_TeamStatsPanel::CollectTextKeys(keys);
  Q7_TeamOptionPanel::CollectTextKeys(keys);
}
