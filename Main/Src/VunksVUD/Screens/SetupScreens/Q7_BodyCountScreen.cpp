/*
 * Lets the player pick a survival level from the theme list, shows that level's stored results in
 * a side panel and starts a survival game on it. Initialize builds the panel hidden, selects the
 * level kept in the save, then shows a one-time introduction. Both that stored choice and the taps
 * on the list cells go through SelectLevel, which marks the cell, stores the choice, refills the
 * panel and enables Go. A level is a plain index into the theme list, shared by m_LevelKeys, the
 * cell ids, the save keys and SetupSurvivalGame, so reordering the themes changes which results
 * belong to which level.
 */
#include "VunksVUD/Screens/SetupScreens/Q7_BodyCountScreen.h"

#include <cstdio>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"

ZEL_CLASS_RECORD(Q7_BodyCountScreen, "Q7_BodyCountScreen", CLSID_Q7_BodyCountScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_BodyCountScreen::s_Class(&s_Q7_BodyCountScreen_Record, Q7_GenericGameScreen::StaticClass(),
                                         &ZelFactory<Q7_BodyCountScreen>);

namespace {

using Self = Q7_BodyCountScreen;
constexpr const char* kTitleKey = "FEText.Survival";
constexpr const char* kIntroKey = "FEText.BodycountIntro";
constexpr const char* kOkKey = "FEText.Ok";
constexpr const char* kHighScoreLabel = "FEText.BodyCountHighScore";
constexpr const char* kKilledLabel = "FEText.BodyCountKilled";
constexpr const char* kSurvivedLabel = "FEText.BodyCountSurvived";
// Starting texts of the four result rows, in the order kTexts uses them. ShowLevelResults replaces
// them with a label and a number as soon as a level is selected.
constexpr const char* kRowKeys[] = {"FEText.Highscore", "FEText.Themehighscore", "FEText.Turnssurvived",
                                    "FEText.Enemieskilled"};
constexpr uint32_t kGameFlowStartGame = 2;

struct LevelGraphics {
  const char* key;
  int32_t icon, picture;
};
// Rows are found by key, so their order is free. The key must equal "Text." plus the theme's name,
// in the same case, because that is how BuildLevelKeys spells it.
constexpr LevelGraphics kLevelGraphics[] = {
    {"Text.Beach", Self::kBeachPolaroid, Self::kBeachPicture},
    {"Text.Sewer", Self::kSewerPolaroid, Self::kSewerPicture},
    {"Text.Farm", Self::kFarmPolaroid, Self::kFarmPicture},
    {"Text.Spooky", Self::kSpookyPolaroid, Self::kSpookyPicture},
    {"Text.Junkyard", Self::kJunkyardPolaroid, Self::kJunkyardPicture},
};
// Returns null for a null key or a theme without a row; LevelIcon and LevelPicture turn that into
// graphic id 0.
const LevelGraphics* FindGraphics(const char* key) {
  if (!key) return nullptr;
  for (const LevelGraphics& row : kLevelGraphics)
    if (std::strcmp(row.key, key) == 0) return &row;
  return nullptr;
}

// The edges of the theme panel, on the four edges of its box (layout slot 2).
constexpr uint32_t H = kEdgeAxis_Horizontal, V = kEdgeAxis_Vertical;
constexpr const char *kBoxTop = Self::kSlotTop, *kBoxBottom = Self::kSlotBottom, *kBoxLeft = Self::kSlotLeft,
                      *kBoxRight = Self::kSlotRight;
constexpr const char* kRowsTop = "BcScreen_HighScoreTop";
// Order matters: an edge may only name box edges or edges that stand above it here. The last three
// entries use the same -0.25 factor over one span, from kRowsTop to EdgePanelContentsBottom, so
// three row bottoms plus the contents bottom give the four result rows equal heights.
constexpr Self::NamedEdge kEdges[] = {
    {"EdgePanelContentsTop", V, kBoxTop, "MarginHeight", nullptr, -0.5f},
    {"EdgePanelContentsBottom", V, kBoxBottom, "MarginHeight", nullptr, 1.0f},
    {"EdgePanelContentsLeft", H, kBoxLeft, "MarginHeight", nullptr, 1.25f},
    {"EdgePanelContentsRight", H, kBoxRight, "MarginHeight", nullptr, -1.0f},
    {"EdgePanelContentsInnerRight", H, kBoxRight, kBoxRight, kBoxLeft, -0.3f},
    {"BcScreen_ThemeNameBottom", V, "EdgePanelContentsTop", kBoxTop, kBoxBottom, -0.2f},
    {kRowsTop, V, "BcScreen_ThemeNameBottom", "MarginHeight", nullptr, -0.5f},
    {"BcScreen_HighScoreBottom", V, kRowsTop, kRowsTop, "EdgePanelContentsBottom", -0.25f},
    {"BcScreen_tHighScoreBottom", V, "BcScreen_HighScoreBottom", kRowsTop, "EdgePanelContentsBottom", -0.25f},
    {"BcScreen_TurnsBottom", V, "BcScreen_tHighScoreBottom", kRowsTop, "EdgePanelContentsBottom", -0.25f},
};
// How many edges stand before each control after the box (the rest come later).
constexpr uint32_t kEdgesBefore[Self::kPanelControlCount] = {0, 6, 8, 9, 10, 10, 10};

// With lookUp set, text is a text key to be translated; otherwise it is shown as it stands, as
// with the "Theme Name" placeholder.
struct PanelText {
  const char* name;
  const char *top, *bottom, *left, *right;
  const char* font;
  const char* text;
  bool lookUp;
  uint32_t justification;
};
// The name and the four result rows, in the order they are made.
constexpr PanelText kTexts[] = {
    {"ThemeName", "EdgePanelContentsTop", "BcScreen_ThemeNameBottom", "EdgePanelContentsLeft",
     "EdgePanelContentsRight", "MediumFont", "Theme Name", false, 0},
    {"HighScore", kRowsTop, "BcScreen_HighScoreBottom", "EdgePanelContentsLeft", "EdgePanelContentsInnerRight",
     "SSmallFont", kRowKeys[0], true, 4},
    {"ThemeHighScore", "BcScreen_HighScoreBottom", "BcScreen_tHighScoreBottom", "EdgePanelContentsLeft",
     "EdgePanelContentsInnerRight", "SSmallFont", kRowKeys[1], true, 4},
    {"ThemeHighScore", "BcScreen_tHighScoreBottom", "BcScreen_TurnsBottom", "EdgePanelContentsLeft",
     "EdgePanelContentsInnerRight", "SSmallFont", kRowKeys[2], true, 4},
    {"Enemies", "BcScreen_TurnsBottom", "EdgePanelContentsBottom", "EdgePanelContentsLeft",
     "EdgePanelContentsInnerRight", "SSmallFont", kRowKeys[3], true, 4},
};

// A label's text, the key itself when the text is empty.
std::string Label(const char* key) {
  std::string text = Self::LookUp(key);
  return text.empty() ? std::string(key) : text;
}

// The cast gives null for an empty slot or a control of another type, and the call then does
// nothing, so callers need not check the panel's controls first.
void SetText(BaseWindow* window, const char* text) {
  if (auto* t = dynamic_cast<Q7_StaticText*>(window)) t->SetText(text, false);
}

// A stored result of the selected level: written as 0 when absent, then read.
uint32_t StoredResult(SaveDictionaryStore* store, const char* format, uint32_t level) {
  if (!store) return 0;
  char key[64];
  // The level number goes into the key: "Survival%dBestScore" with level 3 gives
  // "Survival3BestScore". The longest format used here, with any int, stays well within 64 bytes.
  std::snprintf(key, sizeof key, format, static_cast<int>(level));
  store->SetUInt(key, 0, true);
  return store->GetUInt(key);
}

}  // namespace

Q7_BodyCountScreen::Q7_BodyCountScreen() = default;
Q7_BodyCountScreen::~Q7_BodyCountScreen() = default;

void Q7_BodyCountScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_BodyCountScreen>(CLSID_Q7_BodyCountScreen, "Q7_BodyCountScreen", true);
}

// The level names come from the fixed graphics table rather than from m_LevelKeys, so the keys can
// be collected before the theme list has been read. A theme outside that table does not get its
// name collected here.
void Q7_BodyCountScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTitleKey, kIntroKey, kOkKey, kHighScoreLabel, kKilledLabel, kSurvivedLabel})
    keys.emplace_back(key);
  for (const char* key : kRowKeys) keys.emplace_back(key);
  for (const LevelGraphics& row : kLevelGraphics) keys.emplace_back(row.key);
}

int32_t Q7_BodyCountScreen::LevelIcon(const char* levelKey) {
  const LevelGraphics* row = FindGraphics(levelKey);
  return row ? row->icon : 0;
}

int32_t Q7_BodyCountScreen::LevelPicture(const char* levelKey) {
  const LevelGraphics* row = FindGraphics(levelKey);
  return row ? row->picture : 0;
}

// The panel must be built before the stored level is selected: SelectLevel writes into the panel's
// controls and makes them visible, while BuildThemePanel ends by hiding them. In the opposite
// order the texts would find no controls and the panel would end up hidden.
void Q7_BodyCountScreen::Initialize() {
  Q7_GenericGameScreen::Initialize();
  SetTitleText(kTitleKey, true);
  ReloadCurrentTeam();
  BuildThemePanel();
  SelectStoredLevel();
  if (Q7_TeamButton* team = GetTeamButton())
    team->SetColourSet(static_cast<int32_t>(CommonGameData::GetAllianceColourSet(0)));
  ShowFirstVisitIntro();
}

// The base does its update, but its return value is dropped and 20 is returned instead.
uint32_t Q7_BodyCountScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericGameScreen::LogicUpdate(timeMs);
  return 20;
}

void Q7_BodyCountScreen::CleanUp() { Q7_GenericGameScreen::CleanUp(); }

// A theme named "Beach" becomes "Text.Beach", which serves both as text key and as key into
// kLevelGraphics. A null name leaves just "Text.", keeping later indices in step with the theme
// list; without a theme list there are no levels.
void Q7_BodyCountScreen::BuildLevelKeys() {
  const IThemeList* themes = IThemeList::GetInstance();
  const uint32_t count = themes ? themes->GetNumThemes() : 0;
  m_LevelKeys.resize(count);
  for (uint32_t n = 0; n < count; ++n) {
    const char* name = themes->GetThemeName(n);
    m_LevelKeys[n] = XString((std::string("Text.") + (name ? name : "")).c_str());
  }
}

void Q7_BodyCountScreen::BuildContentList() {
  // Done before the panel check, so the level keys exist even when there is no list to fill. The
  // vector does not grow during the loop below, so the key pointers put into each description stay
  // valid while its cell is created.
  BuildLevelKeys();
  GridList* list = GetRightPanel();
  if (!list) return;
  for (uint32_t n = 0; n < m_LevelKeys.size(); ++n) {
    const char* key = m_LevelKeys[n].c_str();
    GridItemStruct_IconText desc;
    desc.name = key;
    desc.text = key;
    desc.lookUp = 1;
    // The cell id is the level index. SelectStoredLevel finds the cell by it, and the tap callback
    // below passes the same n to SelectLevel.
    desc.itemId = n;
    desc.textSizeEdge = "SmallFont";
    desc.justification = 4;
    desc.iconGraphicId = LevelIcon(key);
    desc.placement = 0;
    desc.iconScale = 1.0f;
    desc.iconRotation = -0.2f;
    desc.sponsorGraphicId = -1;
    desc.boxStyle = 2;
    desc.holdMs = 2000;
    desc.rotationMin = -0.02f;
    desc.rotationMax = 0.02f;
    // The selected level's cell shows the front end's tick, as the set-up screens' icon-text
    // rows do: box look 2 has no selected look of its own.
    desc.markerCorner = 2;
    desc.markerScale = 0.75f;
    desc.tapCallback = GenericCallback::OneParam<Self, unsigned int>::Make(&Self::SelectLevel, this, n);
    list->CreateItem(&desc);
  }
}

void Q7_BodyCountScreen::BuildThemePanel() {
  // The edges before the controls that stand on them; they live as long as the screen.
  m_PanelEdges.clear();
  uint32_t made = 0;
  // Makes only the edges still lacking. The counts 6, 8, 9, 10, 10 for the five texts therefore
  // add 6, 2, 1, 1 and 0 edges, and by the time the icon is added all ten exist.
  auto makeEdgesUpTo = [&](uint32_t count) {
    for (; made < count; ++made) m_PanelEdges.push_back(MakeSlotEdge(2, kEdges[made]));
  };

  ScreenControlStruct_Box frame;
  GetSlotEdges(2, &frame);
  frame.name = "ThemeBox";
  frame.sceneBin = 26;
  frame.boxStyle = 2;
  m_PanelControls[kThemeBox] = AddControl(&frame);

  // The slots are filled by counting up from kThemeName, so the rows of kTexts, the entries of
  // kEdgesBefore and the control slots must keep the same order. Adding a row means changing all
  // three.
  uint32_t slot = kThemeName;
  for (const PanelText& item : kTexts) {
    makeEdgesUpTo(kEdgesBefore[slot]);
    ScreenControlStruct_StaticText desc;
    desc.name = item.name;
    desc.topEdge = item.top;
    desc.bottomEdge = item.bottom;
    desc.leftEdge = item.left;
    desc.rightEdge = item.right;
    desc.textSizeEdge = item.font;
    desc.sceneBin = 28;
    desc.text = item.text;
    desc.lookUp = item.lookUp ? 1 : 0;
    desc.justification = item.justification;
    m_PanelControls[slot++] = AddControl(&desc);
  }

  // Static, so the address handed over in graphicIds stays valid after this method returns. The
  // blank picture stands in until ShowLevelResults sets the level's own.
  static constexpr int32_t kBlank[] = {kBlankGraphic};
  ScreenControlStruct_RecyclableGraphic icon;
  icon.name = "ThemeIcon";
  icon.topEdge = kRowsTop;
  icon.bottomEdge = "EdgePanelContentsBottom";
  icon.leftEdge = "EdgePanelContentsInnerRight";
  icon.rightEdge = "EdgePanelContentsRight";
  icon.sceneBin = 28;
  icon.graphicIds = kBlank;
  icon.graphicCount = 1;
  icon.alignment = 2;
  m_PanelControls[kThemeIcon] = AddControl(&icon);
  // Hidden until SelectLevel has real results to show; with no levels it stays hidden.
  SetPanelVisible(false);
}

void Q7_BodyCountScreen::SetPanelVisible(bool shown) {
  for (ZelPtr<BaseWindow>& control : m_PanelControls)
    if (control) control->SetShown(shown);
}

void Q7_BodyCountScreen::SelectStoredLevel() {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  uint32_t level = 0;
  if (store) {
    // With true as last argument the value is only a default and leaves a stored level alone; the
    // calls with false overwrite. On a first visit the level is therefore 0.
    store->SetInt(kLevelKey, 0, true);
    level = store->GetUInt(kLevelKey);
    // An edited or synced setting, or a shorter theme list, may name no level at all.
    if (level >= GetLevelCount()) {
      // With five levels a stored 7 falls back to 0, and the corrected value is written back.
      level = 0;
      store->SetUInt(kLevelKey, 0, false);
    }
  }
  // Without a level there is nothing to select, and Go stays disabled.
  if (GetLevelCount() == 0) return;
  SelectLevel(level);
  if (GridList* list = GetRightPanel()) list->SelectItemById(level);
}

// An index out of range changes nothing, neither the selection nor the save.
void Q7_BodyCountScreen::SelectLevel(unsigned int level) {
  if (level >= GetLevelCount()) return;
  if (GridList* list = GetRightPanel()) {
    // The old cell is cleared before the new one is set. When the same level is tapped again, both
    // are one cell, and this order leaves it selected.
    if (BaseGridItem* before = list->GetItem(m_SelectedLevel)) before->SetSelected(false);
    if (BaseGridItem* cell = list->GetItem(level)) cell->SetSelected(true);
  }
  // Must be set before ShowLevelResults, which reads the level's own rows through m_SelectedLevel
  // rather than through its argument.
  m_SelectedLevel = level;
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) store->SetUInt(kLevelKey, level, false);
  ShowLevelResults(level);
  SetPanelVisible(true);
  SetGoEnabled(true);
  Q7_IconTextButton* go = GetGoButton();
  // Navigation moves to Go only when the button exists and is not still flagged as disabled after
  // SetGoEnabled.
  if (go && !go->HasFlag(BaseWindow::kFlagDisabled, true)) GetNavigation().SetSelected(go->GetName().c_str());
}

void Q7_BodyCountScreen::ShowLevelResults(unsigned int level) {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  const char* levelKey = level < m_LevelKeys.size() ? m_LevelKeys[level].c_str() : "";
  const std::string theme = LookUp(levelKey);
  SetText(m_PanelControls[kThemeName].Get(), theme.c_str());

  // The first row is the best score over all levels: scores of 120, 340 and 90 show 340. Without a
  // store the loop is skipped and the row shows 0.
  uint32_t best = 0;
  for (uint32_t i = 0; store && i < GetLevelCount(); ++i) {
    char key[64];
    std::snprintf(key, sizeof key, "Survival%dBestScore", static_cast<int>(i));
    const uint32_t score = store->GetUInt(key);
    if (score > best) best = score;
  }
  const std::string label = Label(kHighScoreLabel);
  char line[512];
  std::snprintf(line, sizeof line, "%s: %u", label.c_str(), best);
  SetText(m_PanelControls[kHighScore].Get(), line);

  // The stored results of the selected level, which SelectLevel has set.
  const uint32_t levelBest = StoredResult(store, "Survival%dBestScore", m_SelectedLevel);
  // Puts the theme's name before the same label, so this row reads as the selected level's own
  // best. A line longer than the buffer is cut, not overrun.
  std::snprintf(line, sizeof line, "%s %s: %u", theme.c_str(), label.c_str(), levelBest);
  SetText(m_PanelControls[kThemeHighScore].Get(), line);
  const uint32_t killed = StoredResult(store, "Survival%dVunksKilled", m_SelectedLevel);
  // The temporary string from Label lives until the end of this statement, long enough for
  // snprintf to read its c_str().
  std::snprintf(line, sizeof line, "%s: %u", Label(kKilledLabel).c_str(), killed);
  SetText(m_PanelControls[kEnemies].Get(), line);
  const uint32_t turns = StoredResult(store, "Survival%dTurnsSurvived", m_SelectedLevel);
  std::snprintf(line, sizeof line, "%s: %u", Label(kSurvivedLabel).c_str(), turns);
  SetText(m_PanelControls[kTurns].Get(), line);

  if (auto* picture = dynamic_cast<Q7_StaticGraphic*>(m_PanelControls[kThemeIcon].Get())) {
    // A level without a row in kLevelGraphics gives id 0, which replaces the previous level's
    // picture.
    const int32_t id = LevelPicture(levelKey);
    picture->SetFrameIds(&id, 1);
    picture->RestartIntroAnimation();
  }
}

void Q7_BodyCountScreen::ShowFirstVisitIntro() {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (!store) return;
  // The flag holds true once the introduction has been shown, despite its name. Absent counts as
  // false, so the first visit passes the check below; without a store the introduction is not
  // shown at all.
  store->SetBool(kFirstTimeKey, false, true);
  if (store->GetBool(kFirstTimeKey)) return;
  ZelPtr<FrontEndCallback> none, second;
  FrontendMan::PopUpNotification(this, nullptr, kIntroKey, kOkKey, none, nullptr, second, nullptr, "SSmallFont",
                                 nullptr, true);
  // Set and saved as soon as the pop-up has been requested, without waiting for the player to
  // close it, so later visits skip it.
  store->SetBool(kFirstTimeKey, true, false);
  store->Save();
}

void Q7_BodyCountScreen::StartGame() {
  CommonGameData* data = CommonGameData::GetInstance();
  // Nothing starts without a level.
  if (!data || m_SelectedLevel >= GetLevelCount()) return;
  // The game data is set up with the level and the card choice before the transition is requested,
  // so the game flow does not start on the data of an earlier set-up.
  data->SetupSurvivalGame(m_SelectedLevel, GetPlayCards());
  GetUiHooks().requestGameFlowTransition(kGameFlowStartGame);
}
