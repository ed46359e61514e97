/*
 * Builds four small menu screens on one shared helper, AddOlderMenuBox. Each Initialize makes a
 * box, puts rows in the box's ScrolledMenu, makes that menu the active one and sets what Back
 * does; the rows act through callbacks bound to the screen or to the front end manager. Each
 * CleanUp lets go of the box before the base class cleans up. SettingsScreen and
 * DownloadContentScreen also hold the nested pause from Initialize to CleanUp, while
 * SaveLoadScreen and MoviesSelect never touch it.
 */
#include "VunksVUD/Screens/Older/OlderTextMenus.h"

#include <string>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XInput/DisplayMetrics.h"

ZEL_CLASS_RECORD(SettingsScreen, "SettingsScreen", CLSID_SettingsScreen, &g_VunksVUDUnit, 0);
XEntityClass SettingsScreen::s_Class(&s_SettingsScreen_Record, BaseScreen::StaticClass(), &ZelFactory<SettingsScreen>);
ZEL_CLASS_RECORD(SaveLoadScreen, "SaveLoadScreen", CLSID_SaveLoadScreen, &g_VunksVUDUnit, 0);
XEntityClass SaveLoadScreen::s_Class(&s_SaveLoadScreen_Record, BaseScreen::StaticClass(), &ZelFactory<SaveLoadScreen>);
ZEL_CLASS_RECORD(MoviesSelect, "MoviesSelect", CLSID_MoviesSelect, &g_VunksVUDUnit, 0);
XEntityClass MoviesSelect::s_Class(&s_MoviesSelect_Record, BaseScreen::StaticClass(), &ZelFactory<MoviesSelect>);
ZEL_CLASS_RECORD(DownloadContentScreen, "DownloadContentScreen", CLSID_DownloadContentScreen, &g_VunksVUDUnit, 0);
XEntityClass DownloadContentScreen::s_Class(&s_DownloadContentScreen_Record, BaseScreen::StaticClass(),
                                            &ZelFactory<DownloadContentScreen>);

namespace {
constexpr uint32_t kGreen = LegacyColour(0, 255, 0, 255);
constexpr uint32_t kBlue = LegacyColour(50, 156, 253, 255);

// Bound to the base class's method, so one helper serves screens of different types.
ZelPtr<FrontEndCallback> BackToPrevious(BaseScreen* screen) {
  return GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, screen);
}

// Numbers start at 1, so MovieKey(1) gives "FEText.Movie1".
std::string MovieKey(uint32_t n) { return "FEText.Movie" + std::to_string(n); }
}  // namespace

// Returns null when the window made is not a ListBox, so callers check before use. The local
// handle ends with this function: the pointer returned does not keep the box alive, the window
// tree does.
ListBox* AddOlderMenuBox(BaseScreen& screen, const char* name, float width, float height, uint32_t colour,
                         bool fixedHeight) {
  ZelPtr<BaseWindow> made = screen.AddTitledListBox(BaseScreen::kRootIndex, name, XVector3{0, 0, 0}, width, height);
  auto* box = dynamic_cast<ListBox*>(made.Get());
  if (!box) return nullptr;
  box->SetColour(colour);
  box->SetFixedHeight(fixedHeight);
  return box;
}

// ---- SettingsScreen ----------------------------------------------------------------------------

void SettingsScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<SettingsScreen>(CLSID_SettingsScreen, "SettingsScreen", true);
}

void SettingsScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {kTitleKey, "FEText.ManageSchemes", "FEText.ManageTeams"});
}

void SettingsScreen::Initialize() {
  BaseScreen::Initialize();
  ListBox* box = AddOlderMenuBox(*this, kBoxName, 150, 40, kGreen, true);
  m_Box = box;
  ScrolledMenu* menu = box ? box->GetMenu() : nullptr;
  if (box) box->SetTitle(kTitleKey);
  FrontendMan* man = FrontendMan::GetInstance();
  // While a game is being entered or left the two rows are not added and m_Schemes and m_Teams
  // stay unset. The box, its title and the Back action are there all the same.
  if (menu && man && !IsGameBeingEnteredOrLeft()) {
    using ToFrontEnd = GenericCallback::ZeroParam<FrontendMan>;
    m_Schemes = menu->AddTextItem("ManageSchemes", "FEText.ManageSchemes",
                                  ToFrontEnd::Make(&FrontendMan::ShowGameStyles, man), kItemHeight);
    m_Teams = menu->AddTextItem("ManageTeams", "FEText.ManageTeams",
                                ToFrontEnd::Make(&FrontendMan::ShowTeamSettings, man), kItemHeight);
  }
  SetActiveMenu(menu);
  if (menu) menu->SetSelectedIndex(0);
  SetBackCallback(BackToPrevious(this));
  // Taken whether or not the box could be made, because CleanUp releases it without a check.
  PauseScreen::SetGamePaused(true);
}

uint32_t SettingsScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

uint32_t SettingsScreen::GraphicUpdate(uint32_t timeMs) {
  BaseScreen::GraphicUpdate(timeMs);
  return 0;
}

void SettingsScreen::CleanUp() {
  PauseScreen::SetGamePaused(false);
  // The row handles and the box handle are dropped before the base class cleans up, so this screen
  // does not keep those windows alive past it.
  m_Schemes.Reset();
  m_Teams.Reset();
  m_Box.Reset();
  BaseScreen::CleanUp();
}

// ---- SaveLoadScreen ----------------------------------------------------------------------------

void SaveLoadScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {"FEText.Load", "FEText.Save"});
}

void SaveLoadScreen::Initialize() {
  BaseScreen::Initialize();
  // The one box in this file made without a fixed height.
  m_Box = AddOlderMenuBox(*this, kBoxName, 100, 100, kBlue, false);
  ScrolledMenu* menu = m_Box ? m_Box->GetMenu() : nullptr;
  if (menu) {
    using Own = GenericCallback::ZeroParam<SaveLoadScreen>;
    menu->AddTextItem("Load", "FEText.Load", Own::Make(&SaveLoadScreen::OnLoad, this), kItemHeight);
    menu->AddTextItem("Save", "FEText.Save", Own::Make(&SaveLoadScreen::OnSave, this), kItemHeight);
  }
  // Back goes on to the older options menu, above this screen's own entry.
  if (FrontendMan* man = FrontendMan::GetInstance())
    SetBackCallback(GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::ShowLegacyOptions, man));
  SetActiveMenu(menu);
}

// Neither update calls the base class's, unlike those of the other screens here.
uint32_t SaveLoadScreen::LogicUpdate(uint32_t) { return 20; }

uint32_t SaveLoadScreen::GraphicUpdate(uint32_t) { return 0; }

void SaveLoadScreen::CleanUp() {
  m_Box = nullptr;
  BaseScreen::CleanUp();
}

// Done runs even when there is no game data, so choosing the row closes the menu either way.
void SaveLoadScreen::OnLoad() {
  if (CommonGameData* data = CommonGameData::GetInstance()) data->LoadSavedGame(false);
  Done();
}

void SaveLoadScreen::OnSave() {
  if (CommonGameData* data = CommonGameData::GetInstance()) data->BuildProgressSummary(false);
  Done();
}

// Hides the root window and leaves the next step to the front end manager; the screen does not
// return to the previous one by itself.
void SaveLoadScreen::Done() {
  if (RootWindow* root = GetRootWindow()) root->SetShown(false);
  if (FrontendMan* man = FrontendMan::GetInstance()) man->OnSaveLoadDone();
}

// ---- MoviesSelect ------------------------------------------------------------------------------

void MoviesSelect::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<MoviesSelect>(CLSID_MoviesSelect, "MoviesSelect", true);
}

void MoviesSelect::CollectTextKeys(std::vector<std::string>& keys) {
  // Uses the same helper and the same range as the rows in Initialize, so the keys collected are
  // exactly the keys shown.
  for (uint32_t n = 1; n <= kMovieCount; ++n) keys.push_back(MovieKey(n));
}

void MoviesSelect::Initialize() {
  BaseScreen::Initialize();
  m_Box = AddOlderMenuBox(*this, kBoxName, 110, 150, kGreen, true);
  SetBackCallback(BackToPrevious(this));
  ScrolledMenu* menu = m_Box ? m_Box->GetMenu() : nullptr;
  // A null menu ends the loop before its first row. The rows all share the name "Id", so only the
  // callback's number tells them apart: it counts from 0, and the row for "FEText.Movie1" passes
  // 0.
  for (uint32_t n = 1; menu && n <= kMovieCount; ++n)
    menu->AddTextItem("Id", MovieKey(n).c_str(),
                      GenericCallback::OneParam<MoviesSelect, uint32_t>::Make(&MoviesSelect::Movie, this, n - 1),
                      kItemHeight);
  SetActiveMenu(menu);
}

uint32_t MoviesSelect::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void MoviesSelect::CleanUp() {
  m_Box = nullptr;
  BaseScreen::CleanUp();
}

void MoviesSelect::Movie(uint32_t) {}

// ---- DownloadContentScreen ---------------------------------------------------------------------

void DownloadContentScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<DownloadContentScreen>(CLSID_DownloadContentScreen, "DownloadContentScreen", true);
}

// Gives null before Initialize, after CleanUp and when the box could not be made, so each use
// checks the result.
ListBox* DownloadContentScreen::GetBox() const { return dynamic_cast<ListBox*>(m_Box.Get()); }

void DownloadContentScreen::Initialize() {
  BaseScreen::Initialize();
  m_Box = AddOlderMenuBox(*this, kBoxName, kBoxSize, kBoxSize, kGreen, true);
  SetBackCallback(BackToPrevious(this));
  if (ListBox* box = GetBox()) {
    ClearList();
    if (ScrolledMenu* menu = box->GetMenu()) {
      // The menu is left holding a single blank row, which is hidden at once, so the list looks
      // empty.
      if (BaseMenuItem* blank = menu->AddBlankItem(nullptr, 0))
        blank->SetShown(false);
      SetActiveMenu(menu);
    }
    // Both sides are scaled by the horizontal factor, which keeps the box square whatever the
    // display's proportions.
    box->SetSize(ScaleToDisplayX(kBoxSize), ScaleToDisplayX(kBoxSize));
  }
  PauseScreen::SetGamePaused(true);
}

uint32_t DownloadContentScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

uint32_t DownloadContentScreen::GraphicUpdate(uint32_t timeMs) {
  BaseScreen::GraphicUpdate(timeMs);
  return 0;
}

void DownloadContentScreen::CleanUp() {
  m_Box.Reset();
  BaseScreen::CleanUp();
  // Released after the base class has cleaned up, whereas SettingsScreen releases its pause first.
  // Either way there is one release for the one pause taken in Initialize.
  PauseScreen::SetGamePaused(false);
}

// Does nothing without a box or a menu, so it can be called at any time in the screen's life.
void DownloadContentScreen::ClearList() {
  if (ListBox* box = GetBox())
    if (ScrolledMenu* menu = box->GetMenu()) menu->Clear();
}
