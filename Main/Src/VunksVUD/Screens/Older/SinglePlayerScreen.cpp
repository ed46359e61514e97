/*
 * Offers four game modes in one box, each row calling the front-end manager. The rows come from
 * one table, which also supplies the text keys; Initialize pairs it by position with a list of
 * callbacks, so the two must keep the same order and length. The box is tied to the edges of the
 * button guides around it.
 */
#include "VunksVUD/Screens/Older/SinglePlayerScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"

ZEL_CLASS_RECORD(SinglePlayerScreen, "SinglePlayerScreen", CLSID_SinglePlayerScreen, &g_VunksVUDUnit, 0);
XEntityClass SinglePlayerScreen::s_Class(&s_SinglePlayerScreen_Record, BaseScreen::StaticClass(),
                                         &ZelFactory<SinglePlayerScreen>);

namespace {

constexpr uint32_t kFill = 0xBEFD9C32;   // (50, 156, 253, 190)
constexpr uint32_t kWhite = 0xFFFFFFFF;  // (255, 255, 255, 255)
constexpr uint32_t kBlack = 0xFF000000;  // (0, 0, 0, 255)

// The menu's rows from the top: a blank row has no text.
struct Row {
  const char* name;
  const char* textKey;
  float height;
};
// Position matters: row i takes callbacks[i] in Initialize, so a row added, moved or removed here
// needs the same change there. The heights add up to 117, of which the four text rows take 96.
constexpr Row kRows[] = {
    {"Pad", nullptr, 7},  {"Quick Game", "FEText.QuickGame", 24}, {"Pad", nullptr, 4},
    {"Tutorials", "FEText.FiringRange", 24}, {"Pad", nullptr, 4},  {"Survival", "FEText.Survival", 24},
    {"Pad", nullptr, 4},  {"Campaign", "FEText.Campaign", 24},     {"Pad", nullptr, 2},
};

}  // namespace

SinglePlayerScreen::SinglePlayerScreen() = default;

// CleanUp leaves m_Box alone; the handle is let go here.
SinglePlayerScreen::~SinglePlayerScreen() { m_Box.Reset(); }

void SinglePlayerScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<SinglePlayerScreen>(CLSID_SinglePlayerScreen, "SinglePlayerScreen", true);
}

void SinglePlayerScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const Row& row : kRows)
    if (row.textKey) keys.emplace_back(row.textKey);
}

void SinglePlayerScreen::Initialize() {
  BaseScreen::Initialize();
  m_Box = ZelPtr<ListBox>(dynamic_cast<ListBox*>(
      AddTitledListBox(kRootIndex, kBoxName, {0, 32, 0}, 500, 200, kFill, kWhite, kBlack, false, -1).Get()));
  if (!m_Box) return;
  // Each side of the box is tied to the facing side of the guide next to it, the box's top to the
  // top guide's bottom and so on, which keeps it in the space between them.
  m_Box->m_Anchor.SetTopEdge("TopButtonGuideBottom");
  m_Box->m_Anchor.SetBottomEdge("BottomButtonGuideTop");
  m_Box->m_Anchor.SetRightEdge("RightButtonGuideLeft");
  m_Box->m_Anchor.SetLeftEdge("LeftButtonGuideRight");
  FrontendMan* man = FrontendMan::GetInstance();
  ScrolledMenu* menu = m_Box->GetMenu();
  if (menu && man) {
    using Zero = GenericCallback::ZeroParam<FrontendMan>;
    using Mode = GenericCallback::TwoParam<FrontendMan, uint32_t, BaseScreen*>;
    // Blank rows hold an empty entry to keep the positions in step: Survival is row 5 and finds
    // its callback at index 5, Campaign both at 7. The two mode rows also pass this screen along
    // with the mode.
    const ZelPtr<FrontEndCallback> callbacks[] = {
        {},
        Zero::Make(&FrontendMan::ShowQuickStart, man),
        {},
        Zero::Make(&FrontendMan::ShowPracticeScreen, man),
        {},
        Mode::Make(&FrontendMan::SelectSinglePlayerGame, man, FrontendMan::kSelectSurvival, this),
        {},
        Mode::Make(&FrontendMan::SelectSinglePlayerGame, man, FrontendMan::kSelectCampaign, this),
        {},
    };
    for (uint32_t i = 0; i < sizeof(kRows) / sizeof(kRows[0]); ++i) {
      const Row& row = kRows[i];
      // The text key alone decides the kind of row; a blank row's callback is never looked at.
      if (row.textKey)
        menu->AddTextItemWithWidth(row.name, row.textKey, callbacks[i], row.height, kItemWidth);
      else
        menu->AddBlankItem(row.name, row.height);
    }
  }
  // Set even when the menu or the manager was missing, so a box without rows can still be left.
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
}

uint32_t SinglePlayerScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void SinglePlayerScreen::CleanUp() {
  if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) backdrop->HideStars();
  BaseScreen::CleanUp();
}
