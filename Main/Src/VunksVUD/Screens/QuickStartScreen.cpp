/*
 * Fills the list box of a layout text with three difficulty rows and turns a press into a quick
 * game. The rows, their key navigation and the On... handlers all draw on kChoices, so one index
 * ties a row's text, its log label and its difficulty together. A press runs its handler, which
 * goes through the static Choose: log the choice, prepare the game data, ask for the game flow
 * transition.
 */
#include "VunksVUD/Screens/QuickStartScreen.h"

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

ZEL_CLASS_RECORD(QuickStartScreen, "QuickStartScreen", CLSID_QuickStartScreen, &g_VunksVUDUnit, 0);
XEntityClass QuickStartScreen::s_Class(&s_QuickStartScreen_Record, BaseScreen::StaticClass(),
                                       &ZelFactory<QuickStartScreen>);

namespace {
constexpr uint32_t kGameFlowStartGame = 2;
constexpr const char* kCategory = "Single Player";
constexpr const char* kAction = "quickgame";
}  // namespace

// The difficulty runs against the row order: row 0 passes on 2 and row 2 passes on 0, so a row's
// index cannot stand in for its difficulty.
const QuickStartScreen::Choice QuickStartScreen::kChoices[3] = {
    {"Beginner", "FEText.Easy", "easy", 2},
    {"Intermediate", "Text.Scheme.Intermediate", "normal", 1},
    {"Professional", "FEText.Hard", "hard", 0},
};

QuickStartScreen::QuickStartScreen() { SetLayoutId(kLayoutText); }

void QuickStartScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<QuickStartScreen>(CLSID_QuickStartScreen, "QuickStartScreen", true);
}

void QuickStartScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const Choice& c : kChoices) keys.emplace_back(c.textKey);
}

void QuickStartScreen::Initialize() {
  BaseScreen::Initialize();
  RootWindow* root = GetRootWindow();
  auto* box = root ? dynamic_cast<ListBox*>(root->FindChild(kMenuBoxName)) : nullptr;
  ScrolledMenu* menu = box ? box->GetMenu() : nullptr;
  // The menu comes only from the box, so past this test the box is known to exist too.
  if (!menu) return;
  const XVector3 at = box->GetPosition();
  box->SetPosition(at.x, at.y + kRaise, at.z);
  using Callback = GenericCallback::ZeroParam<QuickStartScreen>;
  menu->AddTextItem(kChoices[0].item, kChoices[0].textKey, Callback::Make(&QuickStartScreen::OnBeginner, this),
                    kItemHeight);
  menu->AddBlankItem("Pad", kPadHeight);
  menu->AddTextItem(kChoices[1].item, kChoices[1].textKey, Callback::Make(&QuickStartScreen::OnIntermediate, this),
                    kItemHeight);
  menu->AddBlankItem("Pad", kPadHeight);
  menu->AddTextItem(kChoices[2].item, kChoices[2].textKey, Callback::Make(&QuickStartScreen::OnProfessional, this),
                    kItemHeight);
  // The keys move between the three choices and choose one.
  ControlNavigationMap& navigation = GetNavigation();
  // The item names double as the navigation's names, so they have to match those given to
  // AddTextItem.
  for (const Choice& c : kChoices) navigation.AddEntry(c.item);
  // Each letter takes the target at its place: "UD" on the middle row leads up to row 0 and down
  // to row 2. The outer rows get one letter each, so no link wraps round.
  navigation.SetLinks(kChoices[0].item, "D", kChoices[1].item);
  navigation.SetLinks(kChoices[1].item, "UD", kChoices[0].item, kChoices[2].item);
  navigation.SetLinks(kChoices[2].item, "U", kChoices[1].item);
  navigation.SetSelected(kChoices[0].item);
  SetActiveMenu(box);
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
}

uint32_t QuickStartScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void QuickStartScreen::CleanUp() { BaseScreen::CleanUp(); }

void QuickStartScreen::Choose(const Choice& choice) {
  LogStatistic(kCategory, kAction, choice.label);
  if (Analytics* analytics = Analytics::GetInstance()) analytics->LogEventDetails(kCategory, kAction, choice.label, true);
  if (CommonGameData* data = CommonGameData::GetInstance()) data->SetupQuickGame(choice.difficulty, kSchemeIndex);
  // Comes last, so that the match is set up before the game is asked for. A missing Analytics or
  // CommonGameData skips only its own step.
  GetUiHooks().requestGameFlowTransition(kGameFlowStartGame);
}
