/*
 * Builds and runs a menu screen of text rows and icon buttons over the front-end backdrop.
 * Initialize prepares the backdrop and demo mode, then calls BuildMenu, which creates named screen
 * edges first and afterwards the controls that refer to them by name. On ties each row or icon to
 * a press handler, and the handlers push another screen or open a page. The first LogicUpdate
 * after each Initialize sets the advert location, and CleanUp switches demo mode off and lets the
 * list box go.
 */
#include "VunksVUD/Screens/Older/StartScreen.h"

#include <cstdio>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Screens/Online/PlayClashvalesScreen.h"
#include "VunksVUD/Screens/Q7_MainMenuScreen.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"
#include "XInput/DisplayMetrics.h"

// The class object that follows takes the address of this record, so the two keep this order; it
// adds the parent class and the factory that makes instances.
ZEL_CLASS_RECORD(StartScreen, "StartScreen", CLSID_StartScreen, &g_VunksVUDUnit, 0);
XEntityClass StartScreen::s_Class(&s_StartScreen_Record, BaseScreen::StaticClass(), &ZelFactory<StartScreen>);

namespace {

constexpr uint32_t kColourSet_StandardIcon = 9;
constexpr uint32_t kColourSet_MenuTitle = 16;
constexpr uint8_t kBin = 27;

constexpr const char* kPlayKey = "FEXText.Play";
constexpr const char* kCustomisation = "CUSTOMISATION";  // shown as written
constexpr const char* kPlayClashvalesKey = "FEText.PlayClashvales";

// Joins a handler without parameters to the screen it is called on, in the callback form that both
// menu rows and graphics take.
ZelPtr<FrontEndCallback> On(void (StartScreen::*fn)(), StartScreen* screen) {
  return GenericCallback::ZeroParam<StartScreen>::Make(fn, screen);
}

// The look-up happens at the call, so an edge must be created before the line that names it.
// BuildMenu is ordered by this: the gift's middle edge, for one, comes before its two sides.
EdgeId Named(const char* name) { return EdgeId(ScreenEdgeManager::FindEdge(name)); }

}  // namespace

StartScreen::StartScreen() {
  SetLayoutId(kLayoutText);
  DisableBackButton();
}

StartScreen::~StartScreen() = default;

void StartScreen::ScreenStackPush() { BaseScreen::ScreenStackPushT<StartScreen>(CLSID_StartScreen, "StartScreen", true); }

// Lists the two keys the menu rows look up. The customisation row is shown as written and the coin
// count is made of digits, so neither has a key here.
void StartScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.emplace_back(kPlayKey);
  keys.emplace_back(kPlayClashvalesKey);
}

void StartScreen::Initialize() {
  BaseScreen::Initialize();
  if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) {
    backdrop->Show();
    backdrop->ShowPromoLogo();
  }
  // Demo mode is on from here until CleanUp switches it off; the two calls belong together.
  if (CommonGameData* data = CommonGameData::GetInstance()) data->SetDemoMode(true);
  Q7_MainMenuScreen::DiscardSuspendedMatchOncePerVersion();
  // The root window never becomes the cursor window: the cursor search looks at its children.
  BuildMenu();
  if (NetworkMan* net = NetworkMan::GetInstance()) net->RequestCleanUp();
  // Cleared on each Initialize, so that the next LogicUpdate sets the advert location again when
  // the screen comes back.
  m_AdvertRequested = false;
}

// Creates the list box, its rows, the icons and the coin count, in that order. Without a list box
// or its menu the rows, cog, gift and coins are all left out, while the emblem at the end is still
// added.
void StartScreen::BuildMenu() {
  // The box between the button guides, moved 33 up: its edges are the guides' moved alike (an
  // edge-bound window stands where its edges put it).
  m_MenuTop.Create("StartMenuTop", Named("TopButtonGuideBottom"), kEdgeAxis_Vertical, false, kMenuRaise, 1.0f);
  m_MenuBottom.Create("StartMenuBottom", Named("BottomButtonGuideTop"), kEdgeAxis_Vertical, false, kMenuRaise, 1.0f);
  ScreenControlStruct_ListBox record;
  record.name = kMenuName;
  record.topEdge = "StartMenuTop";
  record.bottomEdge = "StartMenuBottom";
  record.leftEdge = "LeftButtonGuideRight";
  record.rightEdge = "RightButtonGuideLeft";
  // AddControl gives a general window; the cast turns anything but a list box into null, which the
  // menu test further down allows for.
  m_MenuBox = ZelPtr<ListBox>(dynamic_cast<ListBox*>(AddControl(&record).Get()));

  // Text sizes measured by the display's height (its full height, 0.15 of it, set to 0.075).
  const EdgeId itemSize = m_ItemSize.CreateLength("tempEdgeItemSize", Named("TOP"), Named("BOTTOM"), false, 0.15f, 1.0f);
  ScreenEdgeManager::SetEdgeValue(itemSize, 0.075f);
  const EdgeId padSize = m_PadSize.CreateLength("tempEdgePadSize", Named("TOP"), Named("BOTTOM"), false, 0.15f, 1.0f);
  // The spacer's size keeps the proportion of the row heights given below: 0.075 x 10 / 24 =
  // 0.03125.
  ScreenEdgeManager::SetEdgeValue(padSize, 0.03125f);

  ScrolledMenu* menu = m_MenuBox ? m_MenuBox->GetMenu() : nullptr;
  if (menu) {
    // Emptied first, so that the rows below are the whole menu.
    menu->Clear();
    menu->SetScaleToDisplay(false);
    // A null press marks a spacer: the loop then calls AddBlankItem with the name and height
    // alone, and the null text is not passed on.
    struct Row {
      const char* name;
      const char* text;
      float height;
      const char* sizeEdge;
      void (StartScreen::*press)();
    };
    const Row rows[] = {
        {"Play", kPlayKey, 24, "tempEdgeItemSize", &StartScreen::OnPlay},
        {"Customisation", kCustomisation, 24, "tempEdgeItemSize", &StartScreen::OnCustomisation},
        {"Pad", nullptr, 10, "tempEdgePadSize", nullptr},
        {"PlayClashvales", kPlayClashvalesKey, 24, "tempEdgeItemSize", &StartScreen::OnPlayClashvales},
    };
    for (const Row& row : rows) {
      BaseMenuItem* item = row.press ? menu->AddTextItem(row.name, row.text, On(row.press, this), row.height)
                                     : menu->AddBlankItem(row.name, row.height);
      // The size edge is given by name, so both size edges have to exist before this loop runs.
      if (item) item->m_Anchor.SetTextSizeEdge(row.sizeEdge);
    }
    // The icons stand on one side (or the middle) of their row; their other sides lie a row's
    // height away, so that each is as wide as its row is high.
    m_CogRight.CreateBetween("tempEdgeCogRight", Named("LeftButtonGuideLeft"), Named("BottomButtonGuideTop"),
                             Named("BottomButtonGuideBottom"), 1.0f, 1.0f, kEdgeAxis_Horizontal, false);
    AddGraphic("OptionsButton", "BottomButtonGuideTop", "BottomButtonGuideBottom", "LeftButtonGuideLeft",
               "tempEdgeCogRight", 4, kGraphicID_Cog, &StartScreen::OnOptions);
    // The gift's middle lies a quarter of the space between the guides away from the left one. Its
    // sides lie half a row's height to either side of that, 0.5 + 0.5 = one row's height in all.
    m_GiftEdge.CreateBetween("tempEdgeGift", Named("LeftButtonGuideRight"), Named("RightButtonGuideLeft"),
                             Named("LeftButtonGuideRight"), 0.25f, 1.0f, kEdgeAxis_Horizontal, false);
    m_GiftLeft.CreateBetween("tempEdgeGiftLeft", Named("tempEdgeGift"), Named("BottomButtonGuideTop"),
                             Named("BottomButtonGuideBottom"), -0.5f, 1.0f, kEdgeAxis_Horizontal, false);
    m_GiftRight.CreateBetween("tempEdgeGiftRight", Named("tempEdgeGift"), Named("BottomButtonGuideTop"),
                              Named("BottomButtonGuideBottom"), 0.5f, 1.0f, kEdgeAxis_Horizontal, false);
    AddGraphic("GiftButton", "BottomButtonGuideTop", "BottomButtonGuideBottom", "tempEdgeGiftLeft",
               "tempEdgeGiftRight", 0, kGraphicID_Gift, &StartScreen::OnGift);
    const CommonGameData* data = CommonGameData::GetInstance();
    const uint32_t coins = data ? data->GetCoins() : 0;
    // No game data counts as 0 coins, and at 0 there is no label. The edge is created inside this
    // branch because the label alone uses it, and before AddCoinsLabel, which names it.
    if (coins != 0) {
      m_GoldTextEdge.CreateBetween("tempEdgeGoldText", Named("RightButtonGuideLeft"), Named("BOTTOM"), Named("TOP"),
                                   -0.15f, 1.0f, kEdgeAxis_Horizontal, false);
      AddCoinsLabel(coins);
    }
    SetActiveMenu(m_MenuBox.Get());
  }
  // Without the text manager the emblem is the one for language 0.
  const TextMan* texts = TextMan::GetInstance();
  // The emblem is half as wide again as it is high.
  m_IconLeft.CreateBetween("tempEdgeDevIconLeft", Named("RightButtonGuideRight"), Named("TopButtonGuideTop"),
                           Named("TopButtonGuideBottom"), -1.5f, 1.0f, kEdgeAxis_Horizontal, false);
  AddGraphic("DeveloperIcon", "TopButtonGuideTop", "TopButtonGuideBottom", "tempEdgeDevIconLeft",
             "RightButtonGuideRight", 8, Q7_MainMenuScreen::MoreGamesGraphicFor(texts ? texts->GetLanguage() : 0),
             &StartScreen::OnMoreGames);
}

// Adds a one-frame icon button. The callers choose the place, alignment, graphic and handler; the
// scene bin and colour set are the same for each icon.
void StartScreen::AddGraphic(const char* name, const char* top, const char* bottom, const char* left,
                             const char* right, uint32_t alignment, int32_t graphic, void (StartScreen::*press)()) {
  const int32_t ids[1] = {graphic};
  ScreenControlStruct_StaticGraphic record;
  record.name = name;
  record.topEdge = top;
  record.bottomEdge = bottom;
  record.leftEdge = left;
  record.rightEdge = right;
  record.alignment = alignment;
  record.graphicIds = ids;
  record.graphicCount = 1;
  record.startFrame = 0;
  record.sceneBin = kBin;
  record.colourSet = kColourSet_StandardIcon;
  record.callback = On(press, this);
  AddControl(&record);
}

void StartScreen::AddCoinsLabel(uint32_t coins) {
  char text[16];
  // A 32-bit number takes at most 11 characters and the terminator, so 16 bytes hold it whole.
  std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(coins));
  ScreenControlStruct_StaticText record;
  record.name = "CoinsLabel";
  record.topEdge = "BottomButtonGuideTop";
  record.bottomEdge = "BottomButtonGuideBottom";
  record.leftEdge = "LeftButtonGuideRight";
  record.rightEdge = "tempEdgeGoldText";
  record.textSizeEdge = "MediumFont";
  record.textSize = 26;
  // Both offsets go through the horizontal scale, so they grow and shrink in step.
  record.x = ScaleToDisplayX(158);
  record.y = ScaleToDisplayX(-100);
  record.text = text;
  // The text is shown as given: it is a number and not a key to look up.
  record.lookUp = 0;
  record.justification = 8;
  record.sceneBin = kBin;
  record.colourSet = kColourSet_MenuTitle;
  AddControl(&record);
}

// Returns 20 whatever the base class returns; the base update still has to run.
uint32_t StartScreen::LogicUpdate(uint32_t timeMs) {
  if (!m_AdvertRequested) {
    JovAdServerClient::GetInstance()->SetRequestLocation(kAdvertLocation);
    m_AdvertRequested = true;
  }
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

uint32_t StartScreen::GraphicUpdate(uint32_t timeMs) {
  BaseScreen::GraphicUpdate(timeMs);
  return 0;
}

void StartScreen::CleanUp() {
  if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) {
    backdrop->SlidePromoLogoOut();
    backdrop->HideStars();
  }
  if (CommonGameData* data = CommonGameData::GetInstance()) data->SetDemoMode(false);
  // The screen's own reference to the list box is dropped before the base class cleans up.
  m_MenuBox.Reset();
  BaseScreen::CleanUp();
}

// The advert screen is pushed after the play screen, so it lies above it on the stack and the play
// screen is there beneath it.
void StartScreen::OnPlay() {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  man->PushAndShowScreen("PlayScreen", CLSID_PlayScreen);
  if (JovAdServerClient::GetInstance()->IsAdvertDue()) man->PushAndShowScreen("JovAdScreen", CLSID_JovAdScreen);
}

// The customisation screen opens whether or not analytics is there.
void StartScreen::OnCustomisation() {
  Analytics* analytics = Analytics::GetInstance();
  if (analytics) analytics->LogEventDetails("Frontend", "Custom", "GameStyle", true);
  if (FrontendMan* man = FrontendMan::GetInstance()) man->PushAndShowScreen("Q7_GameStyles_Main", CLSID_Q7_GameStyles_Main);
  if (analytics) analytics->LogEventDetails("Frontend", "Custom", "GameStyle", true);
}

void StartScreen::OnPlayClashvales() {
  PlayClashvalesScreen::ScreenStackPush();
}

void StartScreen::OnOptions() {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->ShowLegacyOptions();
}

// The press is logged before the page is opened, and the page opens without analytics too.
void StartScreen::OnGift() {
  if (Analytics* analytics = Analytics::GetInstance()) analytics->LogEvent("Gift Button Pressed", false);
  OpenGiftPage();
}

// Keeps the same order as OnGift: log first, then open the page.
void StartScreen::OnMoreGames() {
  if (Analytics* analytics = Analytics::GetInstance()) analytics->LogEvent("More Games Button Pressed", false);
  OpenStorePage();
}
