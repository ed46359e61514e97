/*
 * Gathers the choices for a pass-and-play match and hands them to the game's set-up. The line-up
 * is held as indices into the saved teams, with a parallel list of alliance groups and a pool of
 * the groups nobody uses. Initialize picks a style, then feeds the kept teams through the same
 * path as a fresh pick. A change to the line-up ends in RefreshTeamButtons, which writes the
 * groups into the saved teams and then has CanStart read them back for the Go button. StartGame
 * applies that rule once more, sets up the game, logs statistics and asks for the change of game
 * flow.
 */
#include "VunksVUD/Screens/SetupScreens/Q7_HotSeatScreen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStylesPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamOptionPanel.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconToggleButton.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(Q7_HotSeatScreen, "Q7_HotSeatScreen", CLSID_Q7_HotSeatScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_HotSeatScreen::s_Class(&s_Q7_HotSeatScreen_Record, Q7_GenericGameScreen::StaticClass(),
                                       &ZelFactory<Q7_HotSeatScreen>);

namespace {

using Self = Q7_HotSeatScreen;
constexpr const char* kTitleKey = "Menu.Option.Hotseat";
constexpr const char* kTeamHintKey = "FEText.PassPlayTeam";
constexpr const char* kCardsHintKey = "FEText.HotSeatCardsInfo";
constexpr const char* kOkKey = "FEText.Ok";
constexpr const char* kAddTeamKey = Q7_TeamButton::kAddTeamKey;
constexpr const char* kGoName = "HotSeatGoButton";
constexpr const char* kToggleName = "HotSeatPlayCardButton";
constexpr const char* kRightPanel = "GnrcScrnRightPanel";
constexpr const char* kSlider = "GnrcScrnPanelSlider";
constexpr const char* kNotification = "NotificationButton";
constexpr const char* kBack = "BackButton";
constexpr uint32_t kAddTeamColourSet = 2;
constexpr uint32_t kGameFlowStartGame = 2;
constexpr uint32_t kFortsGameType = 1;

CommonGameData* Data() { return CommonGameData::GetInstance(); }

// Null while there is no CommonGameData, so callers test the result before they touch the team
// list or the scheme.
GameData* Game() {
  CommonGameData* data = Data();
  return data ? data->GetGameData() : nullptr;
}

// The index is a position in the save's own scheme list. Style rows use the same number as their
// item id, so it can be passed here straight from m_StyleIndex.
SchemeData* SavedScheme(uint32_t i) {
  const SaveGameData* save = TeamEditor::Save();
  return save ? DataElement<SchemeData>(save->m_Scheme, i) : nullptr;
}

// A missing scheme or name comes back as null, which must be tested before the text reaches
// strcmp.
const char* SchemeText(const SchemeData* scheme) {
  const StringName* name = scheme ? scheme->GetSchemeName() : nullptr;
  return name ? name->GetName().c_str() : nullptr;
}

// The group a team plays in under the scheme: a forts match folds the groups to two sides.
uint32_t PlayedGroup(uint32_t group, const SchemeData* scheme) {
  // Odd groups become side 1 and even ones side 2: 1 gives 2 - 1 = 1, 2 gives 2 - 0 = 2, 3 gives 1
  // and 4 gives 2. Without a scheme the group is returned unchanged.
  return scheme && scheme->GetGameType() == kFortsGameType ? 2 - (group & 1) : group;
}

}  // namespace

Q7_HotSeatScreen::Q7_HotSeatScreen() = default;

Q7_HotSeatScreen::~Q7_HotSeatScreen() {
  for (ZelPtr<Q7_TeamButton>& button : m_TeamButtons) button.Reset();
  m_StyleList.reset();
}

void Q7_HotSeatScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_HotSeatScreen>(CLSID_Q7_HotSeatScreen, "Q7_HotSeatScreen", true);
}

void Q7_HotSeatScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTitleKey, kTeamHintKey, kCardsHintKey, kOkKey, kAddTeamKey, kChooseStyleKey})
    keys.emplace_back(key);
}

// Button windows and navigation entries both take their names from here, since the two must match.
// Positions count from 0 and names from 1.
std::string Q7_HotSeatScreen::TeamButtonName(uint32_t position) {
  return "HotSeatTeamButton" + std::to_string(position + 1);
}

// The order matters. SelectInitialStyle searches the rows made by BuildContentList, so these must
// exist by then. The style comes before the team buttons because their refresh evaluates CanStart,
// which reads m_StyleIndex. Navigation comes last, as it names buttons that have to be there
// already.
void Q7_HotSeatScreen::Initialize() {
  Q7_GenericGameScreen::Initialize();
  SetTitleText(kTitleKey, true);
  SelectInitialStyle();
  CreateTeamButtons();
  ShowFirstTimeHint(kFirstTimeKey, kTeamHintKey);
  SetupNavigation();
}

// The base's return value is not passed on: the result is 20 on every call.
uint32_t Q7_HotSeatScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericGameScreen::LogicUpdate(timeMs);
  return 20;
}

void Q7_HotSeatScreen::CleanUp() { Q7_GenericGameScreen::CleanUp(); }

// ---- Styles ------------------------------------------------------------------------------------

void Q7_HotSeatScreen::BuildStyleList() {
  // A new list each time, so building the content again does not double the entries. It outlives
  // the rows' creation because ChooseStyle checks ids and fetches names from it.
  m_StyleList = std::make_unique<TextIdList>();
  Q7_GameStylesPanel::ListUnlockedStyles(*m_StyleList);
}

void Q7_HotSeatScreen::BuildContentList() {
  // Done before the panel is tested, so the list exists for later lookups even when there is no
  // right panel.
  BuildStyleList();
  GridList* list = GetRightPanel();
  if (!list) return;
  // The player's styles first, then the built-in ones, each in the save's order.
  for (uint32_t pass = 0; pass < 2; ++pass) {
    // With listed ids 0 (built-in), 3 (the player's) and 5 (built-in), the first pass makes row 3
    // and the second rows 0 and 5. An id without a saved scheme gets no row in either pass.
    const bool builtIn = pass == 1;
    for (uint32_t k = 0; k < m_StyleList->GetCount(); ++k) {
      const int32_t index = m_StyleList->GetId(k);
      const SchemeData* scheme = SavedScheme(static_cast<uint32_t>(index));
      if (!scheme || scheme->GetReadOnly() != builtIn) continue;
      GridItemStruct_IconText row;
      row.name = m_StyleList->GetText(k);
      row.text = m_StyleList->GetText(k);
      // The text of a built-in style is looked up as a key, while a name given by the player is
      // shown as it stands.
      row.lookUp = builtIn ? 1 : 0;
      // The save's index, not the row's place in the list: the two differ as soon as the passes
      // reorder the styles, and FindItemById and ChooseStyle both work with the save's index.
      row.itemId = static_cast<uint32_t>(index);
      row.boxStyle = builtIn ? kBuiltInStyleLook : kUserStyleLook;
      row.textSizeEdge = "SmallFont";
      row.iconGraphicId = scheme->GetGameType() != 0 ? kFortIcon : kGravestoneIcon;
      row.placement = 1;
      row.justification = 4;
      // The chosen style's row shows the front end's tick, as the style panel's rows do: the
      // row boxes have no selected look of their own.
      row.markerCorner = 2;
      row.markerScale = 0.75f;
      row.tapCallback = GenericCallback::OneParam<Self, unsigned int>::Make(&Self::ChooseStyle, this,
                                                                           static_cast<unsigned int>(index));
      list->CreateItem(&row);
    }
  }
}

// Finds the style of the current game by name, then settles on a row that is really in the list.
// Index 0 is the first guess when the game has no scheme or its name matches nothing.
void Q7_HotSeatScreen::SelectInitialStyle() {
  m_StyleIndex = 0;
  const GameData* game = Game();
  const char* current = SchemeText(game ? game->GetScheme() : nullptr);
  const SaveGameData* save = TeamEditor::Save();
  // The loop does not stop at a match, so the later of two saved styles with the same name is
  // taken.
  for (uint32_t i = 0; current && save && i < save->m_Scheme.GetCount(); ++i) {
    const char* text = SchemeText(SavedScheme(i));
    if (text && std::strcmp(text, current) == 0) {
      m_StyleName = text;
      m_StyleIndex = static_cast<int32_t>(i);
    }
  }
  GridList* list = GetRightPanel();
  BaseGridItem* row = list ? list->FindItemById(static_cast<uint32_t>(m_StyleIndex)) : nullptr;
  if (!row && list) {
    // A locked style has no row: the first row stands in for it.
    row = list->GetItem(0);
    // The index is read back from the row because the first row need not be style 0: with rows 3,
    // 0, 5 it becomes 3.
    m_StyleIndex = row ? row->GetId() : kNoStyle;
  }
  // Without any unlocked style there is nothing to choose, and Go stays disabled.
  if (!row) {
    // Also reached when there is no list at all. m_StyleIndex then still holds the index found by
    // name, and clearing it makes CanStart refuse.
    m_StyleIndex = kNoStyle;
    return;
  }
  row->SetSelected(true);
  // The name follows the row chosen, so that the start names the style it plays.
  if (const char* text = m_StyleList ? m_StyleList->FindTextById(m_StyleIndex) : nullptr) m_StyleName = text;
  list->SelectItemById(static_cast<uint32_t>(m_StyleIndex));
}

void Q7_HotSeatScreen::ChooseStyle(unsigned int scheme) {
  const char* text = m_StyleList ? m_StyleList->FindTextById(static_cast<int32_t>(scheme)) : nullptr;
  // Only a listed style can be chosen.
  if (!text) return;
  if (GridList* list = GetRightPanel()) {
    // The old row loses its mark before the new one gets it. In the other order, tapping the style
    // that is already chosen would leave its row unmarked. m_StyleIndex must keep the old value
    // until this is done.
    if (m_StyleIndex != kNoStyle)
      if (BaseGridItem* before = list->FindItemById(static_cast<uint32_t>(m_StyleIndex))) before->SetSelected(false);
    if (BaseGridItem* row = list->FindItemById(scheme)) row->SetSelected(true);
  }
  m_StyleName = text;
  m_StyleIndex = static_cast<int32_t>(scheme);
  // A style alone can change the answer: teams in groups 1 and 3 are two sides in an ordinary
  // match but one side under a forts style. Go's flag is updated before the focus below is set, so
  // the focus meets the current state.
  UpdateGoButton();
  const std::string focus = std::string(kGoName) + "," + TeamButtonName(1) + "," + TeamButtonName(0);
  GetNavigation().SetSelected(focus.c_str());
}

// ---- The line-up -------------------------------------------------------------------------------

void Q7_HotSeatScreen::CreateTeamButtons() {
  // The base screen's single team button gives way to the four made here.
  if (Q7_TeamButton* single = Q7_GenericGameScreen::GetTeamButton()) single->RemoveFromParent();
  // With kFirstTeamSlot 42 and a step of 4, the buttons take slots 42, 46, 50 and 54. At first
  // just the first is enabled; RefreshTeamButtons decides the rest.
  for (uint32_t p = 0; p < kTeamButtons; ++p) {
    m_TeamButtons[p] = ZelPtr<Q7_TeamButton>(Q7_TeamButton::Cast(
        AddTeamButton({}, kFirstTeamSlot + kTeamSlotStep * p, 1,
                      GenericCallback::ZeroParam<Self>::Make(&Self::OnAddTeamPressed, this), 1)
            .Get()));
    if (m_TeamButtons[p] && p > 0) m_TeamButtons[p]->SetFlag(BaseWindow::kFlagDisabled, true);
  }

  // The line-up kept in the game's team list, by name among the saved teams.
  std::vector<uint32_t> found;
  bool complete = false;
  if (GameData* game = Game()) {
    const uint32_t count = game->m_Team.GetCount();
    // An empty list does not count as a line-up to restore.
    complete = count > 0;
    for (uint32_t i = 0; i < count; ++i) {
      const int32_t index = FindSavedTeamIndex(DataElement<TeamData>(game->m_Team, i));
      // One team that is no longer saved drops the whole line-up: for a kept list A, B with B
      // deleted the screen opens with no teams. A repeat is milder, as A, A, B still restores A
      // and B.
      if (index < 0) {
        complete = false;
        continue;
      }
      // One saved team found twice (an edited or synced list) is taken once.
      if (std::find(found.begin(), found.end(), static_cast<uint32_t>(index)) == found.end())
        found.push_back(static_cast<uint32_t>(index));
    }
  }
  // The list can be emptied now because its teams have been reduced to saved indices in found.
  // OnTeamChosen appends them again one by one, so clearing after the restore would lose them.
  if (CommonGameData* data = Data()) data->ClearGameTeams();
  if (complete) {
    for (uint32_t index : found) {
      if (m_LineUp.size() >= kTeamButtons) break;
      // OnTeamChosen takes its input from m_PickedTeam, so the restore sets that member just as a
      // pick in the selection panel does. Groups are dealt anew from the free ones, whatever group
      // a team carried before.
      m_PickedTeam = index;
      OnTeamChosen();
    }
    // Each accepted team has already refreshed the buttons, so the refresh below is needed just
    // for an empty line-up.
    if (!m_LineUp.empty()) return;
  }
  RefreshTeamButtons();
}

// The search reports a miss with its own unsigned value. It is turned into -1 here so that the
// caller can test the sign.
int32_t Q7_HotSeatScreen::FindSavedTeamIndex(const TeamData* team) {
  if (!team) return -1;
  const uint32_t index = TeamEditor::FindTeamByName(team->GetTeamName().c_str());
  return index == TeamEditor::kNoTeam ? -1 : static_cast<int32_t>(index);
}

void Q7_HotSeatScreen::AddTeamToGame(uint32_t savedIndex) {
  GameData* game = Game();
  TeamData* team = TeamEditor::TeamAt(savedIndex);
  if (!game || !team) return;
  // Compared by name id, not by the name shown: two teams that share a shown name but differ in id
  // can both be in the game.
  for (uint32_t i = 0; i < game->m_Team.GetCount(); ++i)
    if (const TeamData* there = DataElement<TeamData>(game->m_Team, i);
        there && std::strcmp(there->GetTeamNameId().c_str(), team->GetTeamNameId().c_str()) == 0)
      return;
  ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), team);
}

void Q7_HotSeatScreen::OnAddTeamPressed() {
  // Four teams fill the four buttons and groups: no fifth is asked for.
  if (m_LineUp.size() >= kTeamButtons) return;
  // This call stores the panel's index in m_TeamSelectionSlot, which the next line reads.
  OpenTeamSelection();
  ShowPanel(static_cast<int32_t>(m_TeamSelectionSlot));
}

// Opens the choice of a further team with the present line-up excluded. Unused places hold -1, so
// a line-up of teams 4 and 7 gives 4, 7, -1 and so on.
void Q7_HotSeatScreen::OpenTeamSelection() {
  PanelStruct_TeamSelection record;
  FillTeamSelectionRecord(record);
  for (uint32_t i = 0; i < PanelStruct_TeamSelection::kExcluded; ++i)
    record.excluded[i] = i < m_LineUp.size() ? static_cast<int32_t>(m_LineUp[i]) : -1;
  // The pick comes back through this pointer to the screen's member and not as a callback
  // parameter, so the screen must outlive the panel.
  record.chosenIndex = &m_PickedTeam;
  record.chosenCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OnTeamChosen, this);
  m_TeamSelectionSlot = static_cast<uint32_t>(AddPanelToScreen<Q7_TeamSelectionPanel>(record));
}

void Q7_HotSeatScreen::OnTeamChosen() {
  // A fifth team, an index naming no saved team or a team already in the line-up is refused.
  if (m_LineUp.size() >= kTeamButtons || !TeamEditor::TeamAt(m_PickedTeam)) return;
  if (std::find(m_LineUp.begin(), m_LineUp.end(), m_PickedTeam) != m_LineUp.end()) return;
  // m_LineUp and m_TeamGroups are parallel: position p in one belongs to position p in the other.
  // Each team pushed here therefore needs the group pushed below.
  m_LineUp.push_back(m_PickedTeam);
  AddTeamToGame(m_PickedTeam);
  char line[32];
  std::snprintf(line, sizeof line, "Teams NUM : %d\n", static_cast<int>(m_LineUp.size()));
  ZelLogText(kZelLogUnit, kZelLogInfo, line);
  // With fewer than four teams one group is always free.
  for (int32_t& group : m_FreeGroups)
    if (group >= 0) {
      // The lowest free group is taken and its place marked -1. The first team turns {1, 2, 3, 4}
      // into {-1, 2, 3, 4}; if that team is removed later, group 1 returns to its place and goes
      // to the next team added.
      m_TeamGroups.push_back(static_cast<uint32_t>(group));
      group = -1;
      break;
    }
  RefreshTeamButtons();
}

// Brings the four buttons into line with the line-up. With two teams, buttons 0 and 1 show them,
// button 2 offers to add a team and button 3 is disabled; with four teams there is no add button.
void Q7_HotSeatScreen::RefreshTeamButtons() {
  const uint32_t n = static_cast<uint32_t>(m_LineUp.size());
  for (uint32_t p = 0; p < n && p < kTeamButtons; ++p) {
    const ZelPtr<TeamData> team(TeamEditor::TeamAt(m_LineUp[p]));
    Q7_TeamButton* button = m_TeamButtons[p].Get();
    if (!team || !button) continue;
    // Groups count from 1 and the colour lookup below takes group - 1, so the fallback is 1: a 0
    // would wrap round in unsigned arithmetic.
    const uint32_t group = p < m_TeamGroups.size() ? m_TeamGroups[p] : 1;
    // Written into the saved team itself, because CanStart asks the teams for their groups and not
    // m_TeamGroups. This has to happen before UpdateGoButton at the end.
    team->SetAlliedGroup(group);
    button->SetTeam(team.Get());
    button->SetPreviewVisible(true);
    button->SetIconVisible(true);
    button->SetTeamIcon(team.Get(), p);
    button->SetText(team->GetTeamName().c_str(), false);
    button->SetColourSet(static_cast<int32_t>(CommonGameData::GetAllianceColourSet(group - 1)));
    button->SetFlag(BaseWindow::kFlagDisabled, false);
    // The window's own callback as well as the click zone's: the keyboard and the pad run the
    // window's, so both must open the team's options.
    const ZelPtr<FrontEndCallback> press = GenericCallback::TwoParam<Self, TeamData*, unsigned int>::Make(
        &Self::OnTeamButtonPressed, this, team.Get(), p);
    // The press is bound afresh at each refresh because it carries the position, and removing a
    // team moves the later ones down by one.
    button->AddFingerPoints(BaseWindow::kZoneMain, false, press, 0, 0, button->GetSize().x, button->GetSize().y);
    button->SetCallback(press);
  }
  const std::string addTeam = LookUp(kAddTeamKey);
  for (uint32_t p = n; p < kTeamButtons; ++p) {
    Q7_TeamButton* button = m_TeamButtons[p].Get();
    if (!button) continue;
    button->SetIconVisible(false);
    button->SetText(addTeam.c_str(), false);
    button->SetColourSet(static_cast<int32_t>(kAddTeamColourSet));
    // Just the first place after the teams can add one, which keeps the line-up free of gaps.
    if (p == n) {
      button->SetFlag(BaseWindow::kFlagDisabled, false);
      const ZelPtr<FrontEndCallback> press = GenericCallback::ZeroParam<Self>::Make(&Self::OnAddTeamPressed, this);
      button->AddFingerPoints(BaseWindow::kZoneMain, false, press, 0, 0, button->GetSize().x, button->GetSize().y);
      button->SetCallback(press);
      button->SetPreviewVisible(false);
    } else {
      button->SetFlag(BaseWindow::kFlagDisabled, true);
    }
  }
  UpdateGoButton();
}

// Needs two teams, a style, a human and two different sides. Teams in groups 1 and 3 pass under an
// ordinary style but fail under a forts style, where both count as side 1.
bool Q7_HotSeatScreen::CanStart() const {
  // The test for kNoStyle must precede the cast below, which would turn -1 into a huge index.
  if (m_LineUp.size() < 2 || m_StyleIndex == kNoStyle) return false;
  const SchemeData* scheme = SavedScheme(static_cast<uint32_t>(m_StyleIndex));
  if (!scheme) return false;
  bool human = false;
  std::vector<uint32_t> groups;
  for (uint32_t index : m_LineUp) {
    const TeamData* team = TeamEditor::TeamAt(index);
    if (!team) continue;
    // A control value of 0 counts as human, and one such team is enough. A team the save no longer
    // holds was skipped above and adds neither a human nor a group.
    human = human || team->GetControl() == 0;
    // Counted as the set-up will make them: a forts style folds them to two sides.
    const uint32_t group = PlayedGroup(team->GetAlliedGroup(), scheme);
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
  }
  return human && groups.size() >= 2;
}

// Must run after any change to the style, the line-up or a group, since the flag is not worked out
// anywhere else.
void Q7_HotSeatScreen::UpdateGoButton() {
  if (Q7_IconTextButton* go = GetGoButton()) go->SetFlag(BaseWindow::kFlagDisabled, !CanStart());
}

void Q7_HotSeatScreen::OnTeamButtonPressed(TeamData* team, unsigned int position) {
  // The press names the team the button showed at its last refresh: a save replaced since (a
  // synced one) no longer holds it there, and nothing opens.
  if (!team || position >= m_LineUp.size() || TeamEditor::TeamAt(m_LineUp[position]) != team) return;
  PanelStruct_TeamOption record;
  record.name = "TeamOption";
  record.modal = 1;
  record.removeWhenHidden = 1;
  record.boxStyle = 2;
  record.mode = PanelStruct_TeamOption::kStandard;
  record.team = ZelPtr<TeamData>(team);
  record.teamSlots = m_LineUp;
  record.pad = static_cast<int32_t>(position);
  record.hiddenCallback = GenericCallback::TwoParam<Self, TeamData*, unsigned int>::Make(
      &Self::OnTeamOptionsChanged, this, team, position);
  record.onRemoved = GenericCallback::OneParam<Self, unsigned int>::Make(&Self::OnRemoveTeam, this, position);
  const int32_t id = AddPanelToScreen<Q7_TeamOptionPanel>(record);
  // The panel could not be added, so there is nothing to show.
  if (id == static_cast<int32_t>(kNoPanel)) return;
  ShowPanel(id);
}

void Q7_HotSeatScreen::OnTeamOptionsChanged(TeamData* team, unsigned int position) {
  // Read only while the save still holds the team (it is the removed one after a removal).
  bool saved = false;
  // Just the pointer values are compared. The team is not read until the save has been found to
  // hold it.
  for (uint32_t i = 0; team && !saved && i < TeamEditor::TeamSlots(); ++i) saved = TeamEditor::TeamAt(i) == team;
  if (saved && position < m_TeamGroups.size()) {
    const uint32_t before = m_TeamGroups[position];
    const uint32_t after = team->GetAlliedGroup();
    // The panel steps a group within 1 to 4; any other value changes nothing here.
    if (after != before && after >= 1 && after <= kGroups) {
      // Stored before the search below, which must not find this team's own old entry. With groups
      // {1, 2} and the first team moved to 2, the list becomes {2, 2} and group 1 is free again.
      // If that team then moves to 3, group 2 stays taken because the other team still uses it.
      m_TeamGroups[position] = after;
      if (before >= 1 && before <= kGroups &&
          std::find(m_TeamGroups.begin(), m_TeamGroups.end(), before) == m_TeamGroups.end())
        m_FreeGroups[before - 1] = static_cast<int32_t>(before);
      m_FreeGroups[after - 1] = -1;
    }
  }
  RefreshTeamButtons();
  UpdateGoButton();
}

void Q7_HotSeatScreen::OnRemoveTeam(unsigned int position) {
  RemoveTeam(position);
  RefreshTeamButtons();
  UpdateGoButton();
}

// Takes one position out of both parallel lists. Removing position 1 from groups {1, 2, 3} leaves
// {1, 3} and frees group 2; the third team moves to position 1 and keeps group 3.
void Q7_HotSeatScreen::RemoveTeam(unsigned int position) {
  if (position >= m_LineUp.size() || position >= m_TeamGroups.size()) return;
  const uint32_t group = m_TeamGroups[position];
  // Erased before the search, so a match there means that another team still uses the group and it
  // must not be freed.
  m_TeamGroups.erase(m_TeamGroups.begin() + position);
  if (group >= 1 && group <= kGroups &&
      std::find(m_TeamGroups.begin(), m_TeamGroups.end(), group) == m_TeamGroups.end())
    m_FreeGroups[group - 1] = static_cast<int32_t>(group);
  m_LineUp.erase(m_LineUp.begin() + position);
  // AddTeamToGame can just append, so a removal reaches the game by setting it up again from the
  // shortened line-up.
  SetUpGame();
}

// The fallback serves RemoveTeam, which sets up the game even when no style is chosen. StartGame
// gets past CanStart with a style in hand.
uint32_t Q7_HotSeatScreen::SchemeForSetup() const {
  if (m_StyleIndex != kNoStyle) return static_cast<uint32_t>(m_StyleIndex);
  const SaveGameData* save = TeamEditor::Save();
  const uint32_t current = save ? save->GetCurrentSchemeIndex() : 0;
  return SavedScheme(current) ? current : 0;
}

// Passes the line-up as a pointer and a count. After the last team is removed the count is 0 and
// the pointer must not be read. The play-cards toggle is read at this moment, so a later change
// needs another set-up.
void Q7_HotSeatScreen::SetUpGame() const {
  if (CommonGameData* data = Data())
    data->SetupCustomGame(SchemeForSetup(), m_LineUp.data(), static_cast<uint32_t>(m_LineUp.size()),
                          GetPlayCards() ? kCardsGameType_Random : kCardsGameType_None);
}

// ---- Hints and the start -----------------------------------------------------------------------

void Q7_HotSeatScreen::ShowFirstTimeHint(const char* key, const char* messageKey) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return;
  // Gives the key a first value of false. A flag stored as true has to survive this call, or the
  // test on the next line could not end the method on later visits.
  store->SetBool(key, false, true);
  if (store->GetBool(key)) return;
  // Set together with showing the hint and written out by Save below, so the hint does not return
  // on the next visit.
  store->SetBool(key, true, false);
  ZelPtr<FrontEndCallback> none, second;
  FrontendMan::PopUpNotification(this, nullptr, messageKey, kOkKey, none, nullptr, second, nullptr, nullptr, nullptr,
                                 true);
  store->Save();
}

// Has a key of its own, so the hint about the cards appears whether or not the screen's first hint
// was shown before.
void Q7_HotSeatScreen::PlayCardsHasChanged() { ShowFirstTimeHint(kFirstTimeCardsKey, kCardsHintKey); }

void Q7_HotSeatScreen::StartGame() {
  // Nothing starts while the rule of Go fails.
  if (!CanStart()) return;
  // The game must be complete before the transition at the end is requested.
  SetUpGame();

  const SaveGameData* save = TeamEditor::Save();
  Analytics* analytics = Analytics::GetInstance();
  // Finds the chosen style again by name to learn whether it is built in. The name of a style made
  // by the player is not logged; "User Created" goes out in its place.
  for (uint32_t i = 0; save && i < save->m_Scheme.GetCount(); ++i) {
    const SchemeData* scheme = SavedScheme(i);
    const char* text = SchemeText(scheme);
    if (!text || std::strcmp(text, m_StyleName.c_str()) != 0) continue;
    if (analytics)
      analytics->LogEventDetails("Multi Player", "Pass'n'Play Game Style",
                                 scheme->GetReadOnly() ? m_StyleName.c_str() : "User Created", false);
    break;
  }
  LogStatistic("multiplayer", "localgame", "localgame");

  int humans = 0;
  for (uint32_t index : m_LineUp)
    if (const TeamData* team = TeamEditor::TeamAt(index); team && team->GetControl() == 0) ++humans;
  char players[32];
  // Counts human teams alone: two human teams and a computer team give "2 Player(s)".
  std::snprintf(players, sizeof players, "%d Player(s)", humans);
  if (analytics) analytics->LogEventDetails("Multi Player", "Pass'n'Play", players, true);

  GetUiHooks().requestGameFlowTransition(kGameFlowStartGame);
}

// ---- Navigation --------------------------------------------------------------------------------

void Q7_HotSeatScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  // The windows must carry the very names used as entries and link targets below.
  for (uint32_t p = 0; p < kTeamButtons; ++p)
    if (Q7_TeamButton* button = m_TeamButtons[p].Get()) button->SetName(TeamButtonName(p).c_str());
  if (Q7_IconToggleButton* toggle = GetPlayCardsToggle()) toggle->SetName(kToggleName);
  if (Q7_IconTextButton* go = GetGoButton()) go->SetName(kGoName);

  const std::string b1 = TeamButtonName(0), b2 = TeamButtonName(1), b3 = TeamButtonName(2), b4 = TeamButtonName(3);
  const char *t1 = b1.c_str(), *t2 = b2.c_str(), *t3 = b3.c_str(), *t4 = b4.c_str();
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {t1, t2, t3, t4, kRightPanel, kSlider, kNotification, kToggleName, kGoName, kBack})
    nav.AddEntry(name);
  // Each letter is a direction (U, D, L, R) and pairs with the target at the same place in the
  // list. Here down leads to the first team button and right to the style list. A repeated letter,
  // as in "UDDR", names a further target for the same direction, so letters and targets must stay
  // equal in number.
  nav.SetLinks(kNotification, "DR", t1, kRightPanel);
  nav.SetLinks(t1, "UDDR", kNotification, t2, kBack, kRightPanel);
  nav.SetLinks(t2, "UDDR", t1, t3, kBack, kRightPanel);
  nav.SetLinks(t3, "UDDR", t2, t4, kBack, kRightPanel);
  nav.SetLinks(t4, "UDR", t3, kBack, kRightPanel);
  nav.SetLinks(kBack, "UUUURRR", t4, t3, t2, t1, kToggleName, kGoName, kRightPanel);
  nav.SetLinks(kToggleName, "UUUULRR", t4, t3, t2, t1, kBack, kGoName, kRightPanel);
  nav.SetLinks(kGoName, "ULL", kRightPanel, kToggleName, kBack);
  nav.SetLinks(kRightPanel, "RLDDD", kSlider, t1, kGoName, kToggleName, kBack);
  nav.SetLinks(kSlider, "L", kRightPanel);
  const std::string first = b1 + "," + kBack;
  nav.SetSelected(first.c_str());
  nav.SetShortcutButton(kBack, 2);
}
