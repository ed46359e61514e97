/*
 * Builds the help manual from constant tables and keeps the page list and the topic options on the
 * same topic. Initialize adds the options, and BuildPageList turns the page table chosen for the
 * active pad into named controls. GraphicUpdate then drives the screen: SettleStep runs until the
 * list has had time to lay out, after which SyncStep takes over. A topic press or the remembered
 * topic only leaves a request in m_RequestedTopic and m_JumpRequested, which SyncStep carries out.
 * The leading number in a control's name is its topic index, so names, table order and option ids
 * must agree.
 */
#include "VunksVUD/Screens/Q7_HowToPlayScreen.h"

#include <cstdio>
#include <cstdlib>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_List.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XBase/ZelTime.h"

ZEL_CLASS_RECORD(Q7_HowToPlayScreen, "Q7_HowToPlayScreen", CLSID_Q7_HowToPlayScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_HowToPlayScreen::s_Class(&s_Q7_HowToPlayScreen_Record, Q7_GenericScreen::StaticClass(),
                                         &ZelFactory<Q7_HowToPlayScreen>);

namespace {

using Page = Q7_HowToPlayScreen::Page;
using Topic = Q7_HowToPlayScreen::Topic;
using Variant = Q7_HowToPlayScreen::Variant;
constexpr uint32_t kPages = Q7_HowToPlayScreen::kPageCount;

// The front-end graphics the topics and pages show.
constexpr int32_t kNoGraphic = -1;
constexpr int32_t kGraphicID_BigCratesCard = 182;
constexpr int32_t kGraphicID_StuckFastCard = 175;
constexpr int32_t kGraphicID_EasyMinesCard = 158;
constexpr int32_t kGraphicID_ScrapTurnCard = 192;
constexpr int32_t kGraphicID_CardsIcon = 151;
constexpr int32_t kGraphicID_HeavyAvatar = 250;
constexpr int32_t kGraphicID_ScoutAvatar = 251;
constexpr int32_t kGraphicID_ScientistAvatar = 252;
constexpr int32_t kGraphicID_SoldierAvatar = 253;
constexpr int32_t kGraphicID_Video = 254;
constexpr int32_t kGraphicID_WeaponBoxIcon = 269;
constexpr int32_t kGraphicID_WelcomeVunk = 271;
constexpr int32_t kGraphicID_RulesIconFE = 278;
constexpr int32_t kGraphicID_HUDIcon = 285;
constexpr int32_t kGraphicID_VunkClasses = 286;
constexpr int32_t kGraphicID_UsedCard = 287;
constexpr int32_t kGraphicID_TutMovementIcon = 292;
constexpr int32_t kGraphicID_WeaponIcon = 294;
constexpr int32_t kGraphicID_FuseIcon = 297;

constexpr uint32_t kColourSetTextButton = 2;
constexpr uint32_t kColourSetStandardIcon = 9;
constexpr uint32_t kColourSetPanelTitle = 18;
constexpr uint32_t kColourSetMultiLine = 19;

// Each row gives the title, the number of pages, the first page and the icon. The page ranges
// follow one another without gaps: the weapons row has 5 pages from 6, so it covers 6 to 10, and
// the HUD row starts at 11. The last row covers 24 to 28, which ends the 29 pages. Adding a page
// in the middle means shifting the first page of the rows after it and the page numbers in the
// change lists below.
constexpr Topic kTopics[Q7_HowToPlayScreen::kTopicCount] = {
    {"FE.Tut.Title.Welcome", 1, 0, kGraphicID_WelcomeVunk},
    {"FE.Tut.Title.Rules2", 1, 1, kGraphicID_RulesIconFE},
    {"FE.Tut.Cont.Camera", 3, 2, kGraphicID_Video},
    {"FE.Tut.Cont.Movement", 1, 5, kGraphicID_TutMovementIcon},
    {"FE.Tut.Cont.Weapons", 5, 6, kGraphicID_WeaponBoxIcon},
    {"FE.Tut.Title.HUD", 1, 11, kGraphicID_HUDIcon},
    {"FE.Tut.Title.PlayingCards", 12, 12, kGraphicID_CardsIcon},
    {"FEText.VunkClasses.Title", 5, 24, kGraphicID_VunkClasses},
};

// The array is wrapped in a struct because a function cannot return a bare array, and Changed has
// to return a whole table by value.
struct PageTable {
  Page pages[kPages];
};

// The keyboard-and-mouse pages; the other variants differ from them on a few camera, movement
// and weapon pages.
constexpr PageTable kDpadPages = {{
    {nullptr, "FEXText.HelpInfo00", nullptr, kNoGraphic},
    {nullptr, "FEXText.HelpInfo01", nullptr, kNoGraphic},
    {"FE.Tut.Title.CamMove", "FE.Tut.Dpad.CamMove", "common:/HowToPlay/Help01Dpad", kNoGraphic},
    {"FE.Tut.Title.CamZoom", "FE.Tut.Dpad.CamZoom", "common:/HowToPlay/Help02", kNoGraphic},
    {nullptr, nullptr, nullptr, kNoGraphic},
    {"FE.Tut.Title.Walk", "FE.Tut.Dpad.Walk", "common:/HowToPlay/Help03Dpad", kNoGraphic},
    {"FE.Tut.Open.Weap", "FE.Tut.Dpad.WeapPanel", "common:/HowToPlay/Help05", kNoGraphic},
    {"FE.Tut.Select.Weap", "FE.Tut.Dpad.WeapPanel2", nullptr, kGraphicID_WeaponIcon},
    {"FE.Tut.Toggle", "FE.Tut.Dpad.Fuse", nullptr, kGraphicID_FuseIcon},
    {"FE.Tut.AimingFiring", "FE.Tut.Dpad.Aim1", "common:/HowToPlay/Help06Dpad", kNoGraphic},
    {nullptr, "FE.Tut.Dpad.AimReticle", "common:/HowToPlay/Help07", kNoGraphic},
    {nullptr, "FE.Tut.New.HUD", "common:/HowToPlay/Help08", kNoGraphic},
    {nullptr, "FE.Tut.PlayingCardsIntro1", nullptr, kNoGraphic},
    {nullptr, "FE.Tut.PlayingCardsIntro2", "common:/HowToPlay/Help09", kNoGraphic},
    {nullptr, "FE.Tut.PlayingCardsIntro3", "common:/HowToPlay/Help10", kNoGraphic},
    {nullptr, "FE.Tut.PlayingCardsIntro4", "common:/HowToPlay/Help11", kNoGraphic},
    {nullptr, "FE.Tut.PlayingCardsPlanning", nullptr, kGraphicID_BigCratesCard},
    {nullptr, "FE.Tut.PlayingCardsAttack", nullptr, kGraphicID_StuckFastCard},
    {nullptr, "FE.Tut.PlayingCardsRule", nullptr, kGraphicID_EasyMinesCard},
    {nullptr, "FE.Tut.PlayingCardsJoker", nullptr, kGraphicID_ScrapTurnCard},
    {nullptr, "FE.Tut.PlayingCardsInfo1", "common:/HowToPlay/Help12", kNoGraphic},
    {nullptr, "FE.Tut.PlayingCardsInfo2", "common:/HowToPlay/Help13", kNoGraphic},
    {nullptr, "FE.Tut.PlayingCardsInfo3", "common:/HowToPlay/Help14", kNoGraphic},
    {nullptr, "FE.Tut.PlayingCardsInfo4", nullptr, kGraphicID_UsedCard},
    {nullptr, "FEText.VunkClasses.Main", nullptr, kGraphicID_VunkClasses},
    {"FEText.VunkClasses.T.Soldier", "FEText.VunkClasses.Soldier", nullptr, kGraphicID_SoldierAvatar},
    {"FEText.VunkClasses.T.Scout", "FEText.VunkClasses.Scout", nullptr, kGraphicID_ScoutAvatar},
    {"FEText.VunkClasses.T.Scientist", "FEText.VunkClasses.Scientist", nullptr, kGraphicID_ScientistAvatar},
    {"FEText.VunkClasses.T.Heavy", "FEText.VunkClasses.Heavy", nullptr, kGraphicID_HeavyAvatar},
}};

// A replacement for one page; the number is an index into the full table of 29, not a position
// within a topic.
struct PageChange {
  uint32_t page;
  Page with;
};

// Copies the keyboard table and overwrites the listed pages whole, so a change must repeat the
// fields it wants to keep. The tables below are constexpr, which makes the compiler reject a page
// number outside the table.
template <size_t N>
constexpr PageTable Changed(const PageChange (&changes)[N]) {
  PageTable table = kDpadPages;
  for (const PageChange& change : changes) table.pages[change.page] = change.with;
  return table;
}

// Page 4 is empty in the keyboard table and filled here, so the camera topic shows three pages on
// touch and two elsewhere. The topic's page count stays 3 in both cases, because BuildPageList
// skips the empty page.
constexpr PageChange kTouchChanges[] = {
    {2, {"FE.Tut.Title.CamMove", "FE.Tut.CamMove", "common:/HowToPlay/Help01Touch", kNoGraphic}},
    {3, {"FE.Tut.Title.CamZoom", "FE.Tut.CamZoom", "common:/HowToPlay/Help02", kNoGraphic}},
    {4, {"FE.Tut.Title.CamCentre", "FE.Tut.Cam.Centre", nullptr, kNoGraphic}},
    {5, {"FE.Tut.Title.Walk", "FE.Tut.Walk", "common:/HowToPlay/Help03Touch", kNoGraphic}},
    {6, {"FE.Tut.Open.Weap", "FE.Tut.WeapPanel", "common:/HowToPlay/Help05", kNoGraphic}},
    {7, {"FE.Tut.Select.Weap", "FE.Tut.WeapPanel2", nullptr, kGraphicID_WeaponIcon}},
    {9, {"FE.Tut.AimingFiring", "FE.Tut.Aim1", "common:/HowToPlay/Help06Touch", kNoGraphic}},
    {10, {nullptr, "FE.Tut.AimReticle", "common:/HowToPlay/Help07", kNoGraphic}},
};

// The pad pages of one family of body keys ("FE.Tut.Con." or "FE.Tut.Con2.").
#define VUNKS_PAD_CHANGES(prefix)                                                                      \
  {                                                                                                    \
    {2, {"FE.Tut.Title.CamMove", prefix "CamMove", "common:/HowToPlay/Help01Joypad", kNoGraphic}},     \
        {3, {"FE.Tut.Title.CamZoom", prefix "CamZoom", "common:/HowToPlay/Help02Joypad", kNoGraphic}}, \
        {5, {"FE.Tut.Title.Walk", prefix "Walk", "common:/HowToPlay/Help03Joypad", kNoGraphic}},       \
        {6, {"FE.Tut.Open.Weap", prefix "WeapPanel", "common:/HowToPlay/Help05", kNoGraphic}},         \
        {7, {"FE.Tut.Select.Weap", prefix "WeapPanel2", nullptr, kGraphicID_WeaponIcon}},              \
        {8, {"FE.Tut.Toggle", prefix "Fuse", "common:/HowToPlay/FuseButton", kNoGraphic}},             \
        {9, {"FE.Tut.AimingFiring", prefix "Aim1", "common:/HowToPlay/Help06Joypad", kNoGraphic}},     \
        {10, {nullptr, prefix "AimReticle", "common:/HowToPlay/Help07", kNoGraphic}},                  \
  }
// The two pad lists share their titles, pictures and graphics; they differ in the prefix of the
// body keys alone.
constexpr PageChange kConnectedPadChanges[] = VUNKS_PAD_CHANGES("FE.Tut.Con2.");
constexpr PageChange kOtherPadChanges[] = VUNKS_PAD_CHANGES("FE.Tut.Con.");
#undef VUNKS_PAD_CHANGES

// The finished tables are constants with static storage, so the pointers GetPages hands out stay
// valid for the whole run.
constexpr PageTable kTouchPages = Changed(kTouchChanges);
constexpr PageTable kConnectedPadPages = Changed(kConnectedPadChanges);
constexpr PageTable kOtherPadPages = Changed(kOtherPadChanges);

// Falls back to pad 0 when there is no game data, so the callers can use the result without a
// check.
uint32_t ActivePad() {
  const CommonGameData* game = CommonGameData::GetInstance();
  return game ? game->GetActivePad() : 0;
}

// A page counts as empty when it lacks a title, a body, a picture path and a graphic; one of the
// four is enough to make it a page. Page 4 outside the touch table is such a gap.
bool IsEmpty(const Page& page) { return !page.titleKey && !page.bodyKey && !page.image && page.graphic == kNoGraphic; }

}  // namespace

// ---- Tables ------------------------------------------------------------------------------------

const Topic* Q7_HowToPlayScreen::GetTopics() { return kTopics; }

// The keyboard case leaves the switch and shares the final return, so a value outside the
// enumeration also gets the keyboard pages instead of no table.
const Page* Q7_HowToPlayScreen::GetPages(Variant variant) {
  switch (variant) {
    case Variant::kTouch: return kTouchPages.pages;
    case Variant::kConnectedPad: return kConnectedPadPages.pages;
    case Variant::kOtherPad: return kOtherPadPages.pages;
    case Variant::kDpad: break;
  }
  return kDpadPages.pages;
}

// Methods 2 to 6 need a second question, whether that controller is connected now. Method 3, for
// example, gives the connected pad's pages if it is and the other pad's pages if not, while 1 and
// 7 both end at the keyboard pages.
Variant Q7_HowToPlayScreen::VariantForInputMethod(uint32_t method) {
  if (method == 0) return Variant::kTouch;
  if (method >= 2 && method <= 6)
    return ExternalPads::GetInstance()->IsConnected(method) ? Variant::kConnectedPad : Variant::kOtherPad;
  return Variant::kDpad;
}

// Pad 1 with a button-driven method gives "HowToPlaySelectedPad1", otherwise
// "HowToPlaySelectedTouch1". The key is worked out anew at each call, so Initialize and CleanUp
// use the same entry as long as the active pad and its kind of input stay the same in between. The
// longest result, 22 letters and 10 digits, fits the buffer.
std::string Q7_HowToPlayScreen::SelectedTopicKey() {
  const uint32_t pad = ActivePad();
  char key[48];
  std::snprintf(key, sizeof key,
                CommonGameData::InputMethodUsesButtons(pad) ? "HowToPlaySelectedPad%u" : "HowToPlaySelectedTouch%u",
                pad);
  return key;
}

// The variants share most of their pages, so many keys are added more than once; the list is not
// made unique here.
void Q7_HowToPlayScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.emplace_back("FEText.Howtoplay");
  for (const Topic& topic : kTopics) keys.emplace_back(topic.titleKey);
  for (Variant variant : {Variant::kTouch, Variant::kDpad, Variant::kConnectedPad, Variant::kOtherPad}) {
    const Page* pages = GetPages(variant);
    for (uint32_t p = 0; p < kPages; ++p) {
      if (pages[p].titleKey) keys.emplace_back(pages[p].titleKey);
      if (pages[p].bodyKey) keys.emplace_back(pages[p].bodyKey);
    }
  }
}

// ---- The screen --------------------------------------------------------------------------------

Q7_HowToPlayScreen::Q7_HowToPlayScreen()
    : m_FrameStep(GenericCallback::ZeroParam<Q7_HowToPlayScreen>::Make(&Q7_HowToPlayScreen::SettleStep, this)) {}

// The step callback is bound to this object, so it is let go before the page list that its steps
// use.
Q7_HowToPlayScreen::~Q7_HowToPlayScreen() {
  m_FrameStep.Reset();
  m_PageList.Reset();
}

void Q7_HowToPlayScreen::ScreenStackPush(bool showNow) {
  BaseScreen::ScreenStackPushT<Q7_HowToPlayScreen>(CLSID_Q7_HowToPlayScreen, "Q7_HowToPlayScreen", showNow);
}

// The clock is read before anything is built, so the settling time includes the time spent
// building. The options are added in topic order because SelectOption later looks them up by topic
// number.
void Q7_HowToPlayScreen::Initialize() {
  m_StartTime = ZelGetTimeMs();
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  Q7_GenericScreen::Initialize();
  CreateTitle(false);
  SetTitleText("FEText.Howtoplay", true);
  CreateRightPanel(false, 2, true, 0.135f, 0.5f);
  for (uint32_t t = 0; t < kTopicCount; ++t) {
    const ZelPtr<FrontEndCallback> press =
        GenericCallback::OneParam<Q7_HowToPlayScreen, uint32_t>::Make(&Q7_HowToPlayScreen::OnTopicSelected, this, t);
    AddIconTextOption(kTopics[t].titleKey, kTopics[t].icon, 1, press, true);
  }
  BuildPageList();
  // The remembered topic goes through the same request as a press and waits until the list has
  // settled. CleanUp stores the -1 of no topic as 4294967295; the cast here turns it back into -1,
  // and SyncStep then drops the request.
  if (store) {
    m_RequestedTopic = static_cast<int32_t>(store->GetUInt(SelectedTopicKey().c_str()));
    m_JumpRequested = true;
  }
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
  SetupNavigation();
}

// Makes the list, its slider and the background, then fills the list topic by topic: a header, and
// for each page its title, its picture or graphic and its body. It must run after the variant's
// input method is known and before SetupNavigation, which links these controls by name.
void Q7_HowToPlayScreen::BuildPageList() {
  // The variant is fixed here for the visit; a pad connected while the screen is open does not
  // change the pages already built.
  m_Variant = VariantForInputMethod(CommonGameData::GetInputMethod(ActivePad()));
  const Page* pages = GetPages(m_Variant);
  // The tables hold picture paths without an ending. "common:/HowToPlay/Help02" becomes
  // "common:/HowToPlay/Help02.tga" with the large bundles and "common:/HowToPlay/Help02Low.tga"
  // without them.
  const char* const suffix = CommonGameData::UseLargeScreenBundles() ? ".tga" : "Low.tga";

  ScreenControlStruct_List list;
  list.name = kListName;
  GetSlotEdges(5, &list);
  list.sceneBin = 27;
  list.colourSet = 0;
  list.rotationMin = list.rotationMax = 0;
  list.orientation = 1;
  list.spacingX = GetMarginWidthRatio();
  list.spacingY = GetMarginHeightRatio();
  // The first page stands one margin below the list's top.
  list.marginX = 0;
  list.marginY = GetMarginHeightRatio();
  // The cast leaves the pointer null if the control was not made, which is why the connection, the
  // filling and the steps test it first.
  m_PageList = ZelPtr<Q7_List>(Q7_List::Cast(AddControl(&list).Get()));

  ScreenControlStruct_SliderControl slider;
  slider.name = "HelpSlider";
  GetSlotEdges(9, &slider);
  slider.referenceEdge = slider.leftEdge;
  slider.sceneBin = 27;
  const ZelPtr<BaseWindow> bar = AddControl(&slider);
  if (auto* connection = dynamic_cast<BaseSliderControl*>(bar.Get()); connection && m_PageList)
    m_PageList->Connect(connection, true);

  ScreenControlStruct_Box background;
  background.name = "HowToPlayListBackground";
  GetSlotEdges(1, &background);
  background.boxStyle = 2;
  background.sceneBin = 26;
  background.rotationMin = -0.02f;
  background.rotationMax = 0.02f;
  AddControl(&background);

  if (m_PageList) {
    // A topic's header is named by its number alone, such as "4", and its pages' items "4.2.0" for
    // the title, "4.2.2" for the picture and "4.2.1" for the body. SyncStep reads the topic back
    // from these names and scrolls to the bare number. The buffer holds exactly two 10-digit
    // numbers, the dots, the last digit and the terminator.
    for (uint32_t t = 0; t < kTopicCount; ++t) {
      char name[24];
      if (kTopics[t].titleKey) {
        std::snprintf(name, sizeof name, "%u", t);
        ScreenControlStruct_StaticText header;
        header.name = name;
        header.text = kTopics[t].titleKey;
        header.lookUp = 1;
        header.textSizeEdge = "MediumFont";
        header.width = 1.0f;
        header.height = 0.2f;
        header.justification = 0;
        header.colourSet = kColourSetPanelTitle;
        header.sceneBin = 28;
        header.shown = 0;
        m_PageList->AddControl(header, this);
      }
      for (uint32_t k = 0; k < kTopics[t].pages; ++k) {
        // The third page of the weapons topic, t = 4 and k = 2, is table page 6 + 2 = 8. Skipping
        // an empty page does not renumber the ones after it, so the names keep matching the table.
        const Page& page = pages[kTopics[t].firstPage + k];
        if (IsEmpty(page)) continue;
        if (page.titleKey) {
          std::snprintf(name, sizeof name, "%u.%u.0", t, k);
          ScreenControlStruct_StaticText title;
          title.name = name;
          title.text = page.titleKey;
          title.lookUp = 1;
          title.textSizeEdge = "SmallFont";
          title.width = 1.0f;
          title.height = 0.15f;
          title.justification = 1;
          title.colourSet = kColourSetTextButton;
          title.sceneBin = 28;
          title.shown = 0;
          m_PageList->AddControl(title, this);
        }
        std::snprintf(name, sizeof name, "%u.%u.2", t, k);
        // A picture path wins over a graphic, and a page with neither, like the touch page on
        // centring the camera, gets just its texts.
        if (page.image) {
          // The joined path needs a named string because the descriptor holds a bare pointer to
          // its characters; a temporary would be gone before AddControl is called.
          const std::string path = std::string(page.image) + suffix;
          ScreenControlStruct_RecyclableGraphic picture;
          picture.name = name;
          picture.imagePath = path.c_str();
          picture.width = 1.0f;
          picture.height = 0.5f;
          picture.fitMode = 1;
          picture.colourSet = kColourSetStandardIcon;
          picture.sceneBin = 28;
          picture.shown = 0;
          m_PageList->AddControl(picture, this);
        } else if (page.graphic != kNoGraphic) {
          const int32_t ids[1] = {page.graphic};
          ScreenControlStruct_StaticGraphic graphic;
          graphic.name = name;
          graphic.graphicIds = ids;
          graphic.graphicCount = 1;
          graphic.startFrame = 0;
          graphic.width = 1.0f;
          graphic.height = 0.3f;
          graphic.fitMode = 3;
          graphic.colourSet = kColourSetStandardIcon;
          graphic.sceneBin = 28;
          graphic.shown = 0;
          m_PageList->AddControl(graphic, this);
        }
        if (page.bodyKey) {
          std::snprintf(name, sizeof name, "%u.%u.1", t, k);
          ScreenControlStruct_MultiLineText body;
          body.name = name;
          body.text = page.bodyKey;
          body.lookUp = 1;
          body.textSizeEdge = "XSmallFont";
          body.width = 1.0f;
          body.height = 0.4f;
          body.colourSet = kColourSetMultiLine;
          body.sceneBin = 28;
          body.justification = 0;
          body.fitToContent = 1;
          body.loop = 1;
          body.shown = 0;
          body.touchScrolling = 0;
          body.autoHeight = 1;
          const ZelPtr<BaseWindow> text = m_PageList->AddControl(body, this);
          // The body's bottom becomes an edge of its own below its top, which the text then
          // moves to the height of its wrapped lines.
          if (text && text->m_Anchor.GetTopEdge() >= 0) {
            // The edge carries the body's own name, so the anchor can find it by that name. The
            // edges are kept in a std::list because its elements stay at the same address as more
            // are added. If no edge could be made, the body keeps the bottom it was given.
            const EdgeId bottom = m_BodyEdges.emplace_back().Create(name, EdgeId(text->m_Anchor.GetTopEdge()),
                                                             kEdgeAxis_Vertical, false, 10.0f, 1.0f);
            if (!bottom.IsNone()) text->m_Anchor.SetBottomEdge(name);
          }
        }
      }
    }
  }

  if (IsGameBeingEnteredOrLeft()) {
    ControlNavigationMap& navigation = GetNavigation();
    navigation.AddEntry("GnrcScrnRightPanel");
    navigation.SetSelected("GnrcScrnRightPanel");
  }
}

// The topic is written after the base has cleaned up, from m_CurrentTopic, which this screen keeps
// itself. It is the topic last shown, whether reached by a press or by scrolling.
void Q7_HowToPlayScreen::CleanUp() {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  Q7_GenericScreen::CleanUp();
  if (store) {
    store->SetUInt(SelectedTopicKey().c_str(), static_cast<uint32_t>(m_CurrentTopic), false);
    store->Save();
  }
}

// The step runs after the base's update. Normally the held callback decides which step that is; if
// none is held, m_Settled picks between the same two steps.
uint32_t Q7_HowToPlayScreen::GraphicUpdate(uint32_t timeMs) {
  const uint32_t next = Q7_GenericScreen::GraphicUpdate(timeMs);
  if (m_FrameStep) {
    m_FrameStep->execute();
  } else if (m_Settled) {
    SyncStep();
  } else {
    SettleStep();
  }
  return next;
}

// Nothing scrolls here. A press while the list is still settling replaces the remembered topic's
// request and is carried out once SyncStep runs.
void Q7_HowToPlayScreen::OnTopicSelected(uint32_t topic) {
  m_RequestedTopic = static_cast<int32_t>(topic);
  m_JumpRequested = true;
}

// With a start time of 1000, frames up to 1249 return at once and the first one at 1250 or later
// switches the callback to SyncStep. That frame puts the list at its top but makes no jump; a
// waiting request is handled from the next frame on.
void Q7_HowToPlayScreen::SettleStep() {
  if (ZelGetTimeMs() - m_StartTime < kSettleMs) return;
  m_Settled = true;
  m_FrameStep = GenericCallback::ZeroParam<Q7_HowToPlayScreen>::Make(&Q7_HowToPlayScreen::SyncStep, this);
  if (m_PageList) m_PageList->RecieveRemoteValue(SliderConnection::kValuePosition, 0.0f);
}

// Moves the highlight from one option to the other; a negative number stands for no option. The
// old option is deselected first, so if the new one cannot be found, none is left highlighted.
void Q7_HowToPlayScreen::SelectOption(int32_t previous, int32_t next) {
  GridList* grid = GetRightPanel();
  if (!grid) return;
  if (previous >= 0)
    if (BaseGridItem* item = grid->FindItemById(static_cast<uint32_t>(previous))) item->SetSelected(false);
  if (next < 0) return;
  BaseGridItem* item = grid->FindItemById(static_cast<uint32_t>(next));
  if (!item) return;
  item->SetSelected(true);
  grid->SelectItemById(static_cast<uint32_t>(next));
}

void Q7_HowToPlayScreen::SyncStep() {
  if (!m_PageList) return;
  // The list shows and hides its pages from where they stood in the frame before, so the first
  // page showing is looked at for a few frames after the pages last moved.
  const int32_t scrollEdge = m_PageList->GetFloatingEdge();
  // A requested jump cancels the following of hand scrolling, so the pages still on view cannot
  // move the highlight back before the jump is made. Otherwise the count is set back to 3 in each
  // frame in which the list's edge moved; that frame and the next two still frames are looked at.
  if (m_JumpRequested)
    m_SyncFrames = 0;
  else if (scrollEdge >= 0 && ScreenEdgeManager::HasEdgeMoved(scrollEdge))
    m_SyncFrames = kSyncFrames;
  if (m_SyncFrames > 0 && !m_JumpRequested) {
    --m_SyncFrames;
    for (uint32_t i = 0; i < m_PageList->NumChildren(); ++i) {
      BaseWindow* child = m_PageList->GetChild(i);
      if (!child || !child->IsVisible()) continue;
      // Every item's name starts with its topic.
      char* end = nullptr;
      const char* name = child->GetName().c_str();
      // Parsing stops at the first dot, so "6.3.1" gives topic 6. A name without a leading number
      // leaves end at the start and is ignored. Either way the search ends at this child, since
      // the first visible one alone decides the topic.
      const unsigned long topic = std::strtoul(name, &end, 10);
      if (end != name && topic < kTopicCount && static_cast<int32_t>(topic) != m_CurrentTopic) {
        SelectOption(m_CurrentTopic, static_cast<int32_t>(topic));
        m_CurrentTopic = static_cast<int32_t>(topic);
      }
      break;
    }
  }
  if (!m_JumpRequested) return;
  // Only a topic is jumped to: anything else (the -1 of no topic, a stored value from outside
  // the topics) ends the request.
  if (static_cast<uint32_t>(m_RequestedTopic) >= kTopicCount) {
    m_JumpRequested = false;
    m_RequestedTopic = -1;
    return;
  }
  // The highlight moves only for a different topic, but the scroll below is made in any case, so
  // pressing the current topic again returns to its header.
  if (m_RequestedTopic != m_CurrentTopic) SelectOption(m_CurrentTopic, m_RequestedTopic);
  char header[16];
  std::snprintf(header, sizeof header, "%d", m_RequestedTopic);
  m_PageList->SetScrollTarget(header);
  m_CurrentTopic = m_RequestedTopic;
  // The request flag stays set on purpose of the next call: that call finds -1, clears the flag
  // and returns. For that one frame the movement caused by the jump is not taken for hand
  // scrolling.
  m_RequestedTopic = -1;
}

// In SetLinks each letter of the direction string belongs to the name at the same place after it.
// "DLLR" for the right panel thus means down to BackButton, left to HelpSlider or BackButton, and
// right to GnrcScrnPanelSlider. A letter added without its name, or the other way round, breaks
// the pairing.
void Q7_HowToPlayScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& navigation = GetNavigation();
  for (const char* name :
       {"NotificationButton", "BackButton", "GnrcScrnRightPanel", "GnrcScrnPanelSlider", "HelpSlider", kListName})
    navigation.AddEntry(name);
  navigation.SetShortcutButton("BackButton", 2);
  navigation.SetEntryOption(kListName, 1);
  navigation.SetLinks("NotificationButton", "DR", "BackButton", "GnrcScrnRightPanel");
  navigation.SetLinks("GnrcScrnRightPanel", "DLLR", "BackButton", "HelpSlider", "BackButton", "GnrcScrnPanelSlider");
  navigation.SetLinks("GnrcScrnPanelSlider", "L", "GnrcScrnRightPanel");
  navigation.SetLinks("HelpSlider", "DLR", "BackButton", "BackButton", "GnrcScrnRightPanel");
  navigation.SetLinks("BackButton", "UURR", "HelpSlider", "NotificationButton", "HelpSlider", "GnrcScrnRightPanel");
  navigation.SetSelected("GnrcScrnRightPanel");
}
