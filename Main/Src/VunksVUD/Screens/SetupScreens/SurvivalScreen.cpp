/*
 * Fills two text lists, one of teams and one of themes, and gives them to option items that write
 * the player's choice straight into m_TeamSelection and m_ThemeSelection. LogicUpdate compares
 * both with the values last seen and calls the change handlers, which store the team in the save
 * and the theme in the settings dictionary and rebuild the score rows. OnStart turns the chosen
 * theme into a level and requests the game. The lists must be built before the option items, and
 * the stored theme must be read before the scores are shown.
 */
#include "VunksVUD/Screens/SetupScreens/SurvivalScreen.h"

#include <cstdio>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/EditMenuItem.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

ZEL_CLASS_RECORD(SurvivalScreen, "SurvivalScreen", CLSID_SurvivalScreen, &g_VunksVUDUnit, 0);
XEntityClass SurvivalScreen::s_Class(&s_SurvivalScreen_Record, BaseScreen::StaticClass(), &ZelFactory<SurvivalScreen>);

namespace {

using Self = SurvivalScreen;
using TeamEditor::Save;
using TeamEditor::TeamAt;

// Compared with TeamData::GetControl(); teams with another value are left out of the team list.
constexpr uint32_t kUserControl = 0;
constexpr uint32_t kGameFlowStartGame = 2;

// Colours with red in the low byte.
constexpr uint32_t Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }
// With red lowest, this packs to 0xFF84450C: 12 is 0x0C, 69 is 0x45, 132 is 0x84 and the alpha is
// 0xFF.
constexpr uint32_t kBoxColour = Rgba(12, 69, 132, 255);
constexpr uint32_t kDetailColour = Rgba(7, 42, 79, 255);
// Stored with the boxes, not drawn.
constexpr uint32_t kWhite = Rgba(255, 255, 255, 255);

// Adding or moving an entry shifts the ids, and with them the saved theme setting, the score keys
// and the level passed on at the start.
struct Theme {
  const char* key;
  const char* statistic;  // null: the start logs nothing
};
// By theme id; the id is the position.
constexpr Theme kThemes[SurvivalScreen::kThemeCount] = {
    {"FEText.ThemeManhattan", "Manhattan"}, {"FEText.ThemeMedieval", "Medieval"},
    {"FEText.ThemeSport", "Sport"},         {"FEText.ThemeConstruction", nullptr},
    {"FEText.ThemeCheese", nullptr},        {"FEText.Warzone", nullptr},
    {"FEText.MineRandom", "Random"},
};
constexpr const char* kOtherKeys[] = {"FEText.Team",   "FEText.Location", "FEText.Scores",
                                      "FEText.Today",  "FEText.Ever",     "FEText.StartGame"};

SaveDictionaryStore* Store() { return SaveDictionaryStore::GetInstance(); }

ListBox* AsListBox(const ZelPtr<BaseWindow>& window) { return dynamic_cast<ListBox*>(window.Get()); }

// Rows are 15 units narrower than their box, so a width of 450 gives 435; without a box the width
// is 0.
float RowWidth(const ListBox* box) { return box ? box->GetSize().x - 15.0f : 0.0f; }

// The unsigned setting of that key, written as 0 first when absent.
uint32_t ScoreSetting(const char* format, int32_t id) {
  // Theme 3 with the format "Survival%dBestScore" reads the key "Survival3BestScore". Without a
  // store the score counts as 0.
  SaveDictionaryStore* store = Store();
  if (!store) return 0;
  char key[40];
  std::snprintf(key, sizeof key, format, id);
  store->SetInt(key, 0, true);
  return store->GetUInt(key);
}

}  // namespace

SurvivalScreen::SurvivalScreen() = default;

SurvivalScreen::~SurvivalScreen() { m_CurrentTeam.Reset(); }

void SurvivalScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<SurvivalScreen>(CLSID_SurvivalScreen, "SurvivalScreen", true);
}

// Appends to what the vector already holds: seven theme names, then six other labels.
void SurvivalScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const Theme& theme : kThemes) keys.emplace_back(theme.key);
  for (const char* key : kOtherKeys) keys.emplace_back(key);
}

uint32_t SurvivalScreen::LevelOfTheme(int32_t id) {
  // Medieval starts the level Manhattan does.
  if (id == 1) return 0;
  // The remaining ids are their own level, so 6 gives 6; an id out of range, such as -1 or 7,
  // falls back to level 0.
  return id >= 0 && id < static_cast<int32_t>(kThemeCount) ? static_cast<uint32_t>(id) : 0;
}

void SurvivalScreen::Initialize() {
  BaseScreen::Initialize();
  m_ThemeBox = AsListBox(
      AddTitledListBox(kRootIndex, "SelectChallenge", {0, 8, 0}, 450, 154, kBoxColour, kBoxColour, kWhite, true, -1));
  SaveGameData* save = Save();
  if (save) {
    m_TeamIndex = save->GetCurrentTeamIndex();
    const uint32_t teams = save->m_Team.GetCount();
    // A saved index past the last team is pulled back and written to the save: with three teams, 5
    // becomes 2. With no teams there is nothing to clamp to, so the index stays.
    if (teams > 0 && m_TeamIndex >= teams) {
      m_TeamIndex = teams - 1;
      save->SetCurrentTeamIndex(m_TeamIndex);
    }
  }
  m_TeamBox = AsListBox(
      AddTitledListBox(kRootIndex, "SelectTeam", {0, 120, 0}, 450, 35, kBoxColour, kBoxColour, kWhite, true, -1));
  m_DetailBox = AsListBox(
      AddTitledListBox(kRootIndex, "Detail", {0, -7, 0}, 430, 105, kDetailColour, kDetailColour, kWhite, true, -1));
  if (m_DetailBox) m_DetailBox->SetBorder(false);
  m_CurrentTeam = ZelPtr<TeamData>(TeamAt(m_TeamIndex));

  // The order matters: BuildOptionItems reads both lists and settles the selections, and
  // ShowScores looks up its theme by the settled selection.
  BuildTeamList();
  BuildThemeList();
  BuildOptionItems();
  ShowScores();
  SetActiveMenu(m_ThemeBox);
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));

  ZelPtr<StaticText> start = StaticText::CreateFullWidth("Start", "FEText.StartGame", {215, -110, 0}, true,
                                                         StaticText::kJustifyRight, 25, 0, m_ThemeBox, 28, true);
  m_StartLabel = start.Get();
  if (m_StartLabel) m_StartLabel->SetCallback(GenericCallback::ZeroParam<Self>::Make(&Self::OnStart, this));
  // Taken after the selections are settled, so the first update doesn't mistake the restored
  // choices for changes made by the player.
  m_SeenTheme = m_ThemeSelection;
  m_SeenTeam = m_TeamSelection;
}

uint32_t SurvivalScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  // The option items step the selections in place and report nothing: the changes are seen here.
  if (m_TeamSelection != m_SeenTeam) {
    // Remembered before the handler runs. Should ResolveTeam then clamp the selection, the next
    // update sees one more difference and resolves the same team again.
    m_SeenTeam = m_TeamSelection;
    OnTeamChanged();
  }
  if (m_ThemeSelection != m_SeenTheme) {
    m_SeenTheme = m_ThemeSelection;
    OnThemeChanged();
  }
  return 20;
}

void SurvivalScreen::CleanUp() {
  BaseScreen::CleanUp();
  // The option items were given these lists' text arrays, so the lists are released only after the
  // base has cleaned up.
  m_ThemeList.reset();
  m_TeamList.reset();
}

void SurvivalScreen::BuildTeamList() {
  m_TeamList.reset();
  const SaveGameData* save = Save();
  m_TeamIndex = save ? save->GetCurrentTeamIndex() : 0;
  m_CurrentTeam = ZelPtr<TeamData>(TeamAt(m_TeamIndex));
  m_TeamList = std::make_unique<TextIdList>();
  for (uint32_t i = 0; save && i < save->m_Team.GetCount(); ++i) {
    const TeamData* team = DataElement<TeamData>(save->m_Team, i);
    if (!team) continue;
    // The list's length before the team is added is the position it will take. With a human team,
    // a computer team and the current human team, the selection becomes 1 although the save index
    // is 2. If the current team isn't human-controlled, the selection falls on the next listed
    // team, and ResolveTeam clamps it when none follows.
    if (m_CurrentTeam && team->GetTeamName() == m_CurrentTeam->GetTeamName())
      m_TeamSelection = static_cast<int32_t>(m_TeamList->GetCount());
    if (team->GetControl() == kUserControl) m_TeamList->Add(team->GetTeamName().c_str(), 0);
  }
}

void SurvivalScreen::BuildThemeList() {
  m_ThemeList = std::make_unique<TextIdList>();
  // Ids are added in ascending order from 0, so a theme's list position equals its id.
  for (uint32_t id = 0; id < kThemeCount; ++id) m_ThemeList->Add(kThemes[id].key, static_cast<int32_t>(id));
}

void SurvivalScreen::ResolveTeam() {
  const uint32_t count = m_TeamList ? m_TeamList->GetCount() : 0;
  SaveGameData* save = Save();
  if (count == 0 || !save) return;
  // The unsigned comparison also catches negative selections. With three listed teams, a selection
  // of 3 becomes 2.
  if (static_cast<uint32_t>(m_TeamSelection) >= count) m_TeamSelection = static_cast<int32_t>(count) - 1;
  const char* name = m_TeamList->GetText(static_cast<uint32_t>(m_TeamSelection));
  // List positions skip teams that aren't human-controlled, so they can't serve as save indices;
  // the team is found again by its name.
  for (uint32_t i = 0; name && i < save->m_Team.GetCount(); ++i) {
    const TeamData* team = DataElement<TeamData>(save->m_Team, i);
    if (team && std::strcmp(team->GetTeamName().c_str(), name) == 0) {
      m_TeamIndex = i;
      save->SetCurrentTeamIndex(i);
      m_CurrentTeam = ZelPtr<TeamData>(TeamAt(i));
      return;
    }
  }
}

void SurvivalScreen::BuildOptionItems() {
  // Without a human-controlled team there is no team row, and the current team stays.
  ScrolledMenu* teamMenu = m_TeamBox ? m_TeamBox->GetMenu() : nullptr;
  const uint32_t teams = m_TeamList ? m_TeamList->GetCount() : 0;
  if (teamMenu && teams > 0) {
    m_TeamItem = teamMenu->AddOptionItem("Team", "FEText.Team", m_TeamList->GetTexts(), teams, &m_TeamSelection,
                                         RowWidth(m_TeamBox), 20, 0.44f, 0.55f, 1.0f, {}, 0, false);
    if (m_TeamItem) {
      // Team names are what players typed: shown as they stand.
      m_TeamItem->SetLiteralValues(true);
      m_TeamItem->RefreshValueText();
    }
    ResolveTeam();
  }

  if (SaveDictionaryStore* store = Store()) {
    // Writes 0 only when the setting is absent, so an earlier choice survives and the read below
    // has a value.
    store->SetInt(kThemeSetting, 0, true);
    m_ThemeSelection = static_cast<int32_t>(store->GetUInt(kThemeSetting));
  }
  // A stored number beyond the list, such as 9, selects the first theme instead of indexing
  // outside it.
  if (static_cast<uint32_t>(m_ThemeSelection) >= m_ThemeList->GetCount()) m_ThemeSelection = 0;
  if (ScrolledMenu* themeMenu = m_ThemeBox ? m_ThemeBox->GetMenu() : nullptr)
    m_ThemeItem = themeMenu->AddOptionItem("Survival", "FEText.Location", m_ThemeList->GetTexts(),
                                           m_ThemeList->GetCount(), &m_ThemeSelection, RowWidth(m_ThemeBox), 20,
                                           0.44f, 0.55f, 1.0f, {}, 0, false);
}

void SurvivalScreen::ShowScores() {
  ScrolledMenu* menu = m_DetailBox ? m_DetailBox->GetMenu() : nullptr;
  if (!menu || !m_ThemeList) return;
  // Runs again at each theme change, so the old rows go first.
  menu->Clear();
  menu->AddBlankItem("Padding", 5);
  menu->AddTextItem("ScoreTitle", "FEText.Scores", {}, 26);
  const int32_t id = m_ThemeList->GetId(static_cast<uint32_t>(m_ThemeSelection));
  m_Today.Format(" %u", ScoreSetting("Survival%dCurrentScore", id));
  menu->AddBlankItem("Padding", 10);
  const float width = RowWidth(m_DetailBox);
  if (EditMenuItem* today = menu->AddEditItem("TodaysScore", "FEText.Today", m_Today.c_str(), {}, width, 25)) {
    today->SetJustification(TextMenuItem::kJustifyRight);
    today->SetValueJustification(TextMenuItem::kJustifyLeft);
  }
  m_Best.Format(" %u", ScoreSetting("Survival%dBestScore", id));
  menu->AddBlankItem("Padding", 5);
  if (EditMenuItem* best = menu->AddEditItem("BestScore", "FEText.Ever", m_Best.c_str(), {}, width, 25)) {
    best->SetJustification(TextMenuItem::kJustifyRight);
    best->SetValueJustification(TextMenuItem::kJustifyLeft);
  }
}

void SurvivalScreen::OnTeamChanged() { ResolveTeam(); }

void SurvivalScreen::OnThemeChanged() {
  ShowScores();
  // The false makes this write replace the stored theme, unlike the true in BuildOptionItems,
  // which fills in a missing one.
  if (SaveDictionaryStore* store = Store())
    store->SetUInt(kThemeSetting, static_cast<uint32_t>(m_ThemeList->GetId(static_cast<uint32_t>(m_ThemeSelection))),
                   false);
}

void SurvivalScreen::OnStart() {
  CommonGameData* data = CommonGameData::GetInstance();
  if (data) data->SetUIReturnScreen(kSurvival);
  const int32_t id = m_ThemeList ? m_ThemeList->GetId(static_cast<uint32_t>(m_ThemeSelection)) : -1;
  if (id >= 0 && id < static_cast<int32_t>(kThemeCount)) {
    // The logged name follows the theme while the level may not: Medieval logs "Medieval" but
    // starts level 0. Cheese logs nothing and starts level 4.
    if (kThemes[id].statistic) LogStatistic("Single Player", "Body Count", kThemes[id].statistic);
    if (data) data->SetupSurvivalGame(LevelOfTheme(id), false);
  }
  GetUiHooks().requestGameFlowTransition(kGameFlowStartGame);
}
