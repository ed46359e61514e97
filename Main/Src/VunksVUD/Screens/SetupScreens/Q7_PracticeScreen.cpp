#include "VunksVUD/Screens/SetupScreens/Q7_PracticeScreen.h"

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XBase/XRandom.h"

ZEL_CLASS_RECORD(Q7_PracticeScreen, "Q7_PracticeScreen", CLSID_Q7_PracticeScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_PracticeScreen::s_Class(&s_Q7_PracticeScreen_Record, Q7_GenericGameScreen::StaticClass(),
                                        &ZelFactory<Q7_PracticeScreen>);

namespace {

using Self = Q7_PracticeScreen;
constexpr const char* kTitleKey = "FEText.FiringRange";
constexpr uint32_t kGameFlowStartGame = 2;

uint32_t ThemeCount() {
  const IThemeList* themes = IThemeList::GetInstance();
  return themes ? themes->GetNumThemes() : 0;
}

const char* ThemeName(uint32_t theme) {
  const IThemeList* themes = IThemeList::GetInstance();
  const char* name = themes && theme < themes->GetNumThemes() ? themes->GetThemeName(theme) : nullptr;
  return name ? name : "";
}

}  // namespace

Q7_PracticeScreen::Q7_PracticeScreen() = default;
Q7_PracticeScreen::~Q7_PracticeScreen() = default;

void Q7_PracticeScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_PracticeScreen>(CLSID_Q7_PracticeScreen, "Q7_PracticeScreen", true);
}

void Q7_PracticeScreen::CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kTitleKey); }

void Q7_PracticeScreen::Initialize() {
  Q7_GenericGameScreen::Initialize();
  SetTitleText(kTitleKey, true);
  ReloadCurrentTeam();
  // Go is enabled by a theme pick alone, so the list is offered at once.
  OpenContentPanel();
}

uint32_t Q7_PracticeScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericGameScreen::LogicUpdate(timeMs);
  return 20;
}

void Q7_PracticeScreen::CleanUp() { Q7_GenericGameScreen::CleanUp(); }

void Q7_PracticeScreen::BuildContentList() {
  GridList* list = GetRightPanel();
  if (!list) return;
  GridItemStruct_Text row;
  row.name = kSelectRowName;
  row.text = kSelectThemeText;
  row.lookUp = 0;
  row.itemId = 0;
  row.textSizeEdge = "SmallFont";
  row.boxStyle = 2;
  row.textTiltMin = row.textTiltMax = 0;
  row.tapCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OpenThemeList, this);
  m_SelectRow = ZelPtr<TextButtonGridItem>(TextButtonGridItem::Cast(list->CreateItem(&row).Get()));
}

void Q7_PracticeScreen::FillContentPanel() { BuildThemeList(); }

void Q7_PracticeScreen::BuildThemeList() {
  if (Q7_StaticText* title = GetContentTitle()) title->SetText(kSelectThemeText, false);
  GridList* grid = GetContentGrid();
  if (!grid) return;
  const uint32_t count = ThemeCount();
  auto addCell = [&](const char* text, uint32_t id, uint32_t theme) {
    GridItemStruct_Text cell;
    cell.name = kThemeCellName;
    cell.text = text;
    cell.lookUp = 0;
    cell.itemId = id;
    // The names stand straight: a tilt drawn when a cell's text is first laid out would depend
    // on whatever else drew presentation numbers by then.
    cell.textTiltMin = cell.textTiltMax = 0;
    cell.tapCallback = GenericCallback::OneParam<Self, unsigned int>::Make(&Self::OnThemeChosen, this, theme);
    grid->CreateItem(&cell);
  };
  for (uint32_t i = 0; i < count; ++i) addCell(ThemeName(i), i, i);
  // "Random" picks a theme drawn once, now, from the presentation generator: the game-state one
  // belongs to the match's set-up. With no theme there is nothing to draw from, and no cell.
  if (count > 0) addCell(kRandomText, count, ZelLocalRand() % count);
}

void Q7_PracticeScreen::OpenThemeList() {
  const BasePanel* open = FindPanelByName("ContentPanel");
  if (open && open->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing | BasePanel::kShowRequested |
                                 BasePanel::kWaitingToShow) &&
      !open->HasPanelFlag(BasePanel::kHiding | BasePanel::kHideRequested | BasePanel::kPendingRemoval))
    return;
  OpenContentPanel();
}

void Q7_PracticeScreen::OnThemeChosen(unsigned int theme) {
  HideContentPanel();
  if (theme >= ThemeCount()) return;
  m_ChosenTheme = theme;
  m_ThemeChosen = true;
  if (m_SelectRow) m_SelectRow->SetText(ThemeName(theme));
  SetGoEnabled(true);
  Q7_IconTextButton* go = GetGoButton();
  if (go && !go->HasFlag(BaseWindow::kFlagDisabled, true)) GetNavigation().SetSelected(go->GetName().c_str());
}

void Q7_PracticeScreen::StartGame() {
  CommonGameData* data = CommonGameData::GetInstance();
  // Nothing starts before a theme is picked.
  if (!data || !m_ThemeChosen) return;
  // The game's current team indexes the game's own four teams, of which the player's is first.
  data->SetUpFireingRangeGame(0, m_ChosenTheme);
  data->SetUIReturnScreen(kWarZone);
  GetUiHooks().requestGameFlowTransition(kGameFlowStartGame);
}
