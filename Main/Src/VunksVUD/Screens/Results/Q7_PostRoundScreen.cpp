/*
 * Builds and runs the three-page screen shown after a round. SetResults hands over the stat
 * records and exit callbacks; Initialize then takes the special records out of that list, turns
 * them into flags and texts, lays down named edges, and hangs the controls on them before
 * BuildPages and BuildNavigation run. Edges and controls find each other by name, so whatever an
 * edge or control refers to has to be created first. From then on ShowPage switches between
 * statistics, results and cards, with ArrangeTopRow moving the titles to match. The button
 * handlers note the kind of exit and queue the matching callback, while LogicUpdate waits for a
 * rating result to fill in late texts.
 */
#include "VunksVUD/Screens/Results/Q7_PostRoundScreen.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CoinRewards.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/Online/LeaderboardsMan.h"
#include "VunksVUD/TurnLogic/BaseTutorial.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(Q7_PostRoundScreen, "Q7_PostRoundScreen", CLSID_Q7_PostRoundScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_PostRoundScreen::s_Class(&s_Q7_PostRoundScreen_Record, BaseScreen::StaticClass(),
                                         &ZelFactory<Q7_PostRoundScreen>);

namespace {

constexpr uint32_t kV = kEdgeAxis_Vertical;
constexpr uint32_t kH = kEdgeAxis_Horizontal;

// Colour sets.
constexpr uint32_t kColourDefault = 0, kColourTextButton = 2, kColourStandardIcon = 9, kColourMenuTitle = 16,
                   kColourAlertTitle = 17;
// Front-end graphics.
constexpr int32_t kGraphicGoldenDonkey = 19, kGraphicLeftArrow = 107, kGraphicRightArrow = 108,
                  kGraphicFacebookIcon = 142, kGraphicTwitterIcon = 301;

using Call = GenericCallback::ZeroParam<Q7_PostRoundScreen>;

// The screen's static texts: no box of their own, one line, the record's values otherwise.
ScreenControlStruct_StaticText TextRecord(const char* name, const char* text, uint8_t layer, uint32_t colour,
                                          const char* font) {
  // The text arrives as a plain pointer, so callers keep the string behind it in a local or a
  // member until AddControl has returned. With lookUp at 0 the text is already final; a caller
  // that passes a key sets lookUp to 1 afterwards.
  ScreenControlStruct_StaticText desc;
  desc.name = name;
  desc.screenIndex = BaseScreen::kRootIndex;
  desc.text = text;
  desc.lookUp = 0;
  desc.sceneBin = layer;
  desc.colourSet = colour;
  desc.textSizeEdge = font;
  return desc;
}

// Clears the rotation range of the control only. The tilt of a text is a separate pair of fields,
// which callers set to zero themselves.
void NoRotation(BaseScreenControlStruct& desc) { desc.rotationMin = desc.rotationMax = 0.0f; }

// Takes edge names, not positions, so the four edges must already have been created under these
// names when the control is added.
void Place(BaseScreenControlStruct& desc, const char* top, const char* bottom, const char* left, const char* right) {
  desc.topEdge = top;
  desc.bottomEdge = bottom;
  desc.leftEdge = left;
  desc.rightEdge = right;
}

// Erases the first record of that kind; whether there was one.
bool EraseFirst(std::vector<FrontendMan::Stat>& stats, uint32_t kind, FrontendMan::Stat* taken = nullptr) {
  // Returning straight after the erase matters, because erase invalidates the iterator. The record
  // is copied out before it goes, and when nothing matches, the caller's record keeps its old
  // content.
  for (auto it = stats.begin(); it != stats.end(); ++it) {
    if (it->kind != kind) continue;
    if (taken) *taken = *it;
    stats.erase(it);
    return true;
  }
  return false;
}

// Byte 0 is the lowest: for 0x04030201, n = 0 gives 1 and n = 3 gives 4. n must stay within 0 to
// 3, since shifting a 32-bit value by 32 or more is undefined.
uint8_t ValueByte(uint32_t value, uint32_t n) { return static_cast<uint8_t>(value >> (8 * n)); }

}  // namespace

Q7_PostRoundScreen::Q7_PostRoundScreen() { s_Instance = this; }

Q7_PostRoundScreen::~Q7_PostRoundScreen() {
  // A newer screen may have registered itself before this one is destroyed; the test keeps its
  // registration intact.
  if (s_Instance == this) s_Instance = nullptr;
}

void Q7_PostRoundScreen::SetResults(const std::vector<FrontendMan::Stat>& stats,
                                    const ZelPtr<FrontEndCallback>& nextMission, const ZelPtr<FrontEndCallback>& retry,
                                    const ZelPtr<FrontEndCallback>& quit) {
  // Has to be called before Initialize, which reads these members. The list is copied because
  // Initialize erases records from it as it uses them, while the caller's list stays whole.
  m_Stats = stats;
  m_ContinueCallback = nextMission;
  m_RetryCallback = retry;
  m_QuitCallback = quit;
}

void Q7_PostRoundScreen::Edge(const char* name, uint32_t axis, const char* base, const char* from, const char* to,
                              float fraction) {
  // Places the edge at its base plus a fraction of the distance between two other edges.
  // Vertically a positive fraction goes up and a negative one down; horizontally positive goes
  // right. Keeping the result in m_InitEdges holds the edge until the end of Initialize, so that
  // later edges and controls can still find it by name.
  m_InitEdges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis));
}

// ---- Initialize -----------------------------------------------------------------------------------

void Q7_PostRoundScreen::Initialize() {
  SetLayoutId(-1);
  BaseScreen::Initialize();
  // A practice match leaves through the auto-save screen at once.
  const CommonGameData* common = CommonGameData::GetInstance();
  // This way out comes before any of the controls below is created, so their members stay unset
  // and LogicUpdate returns at its first test.
  if (common && common->GetGameMode() == static_cast<int32_t>(kLogicTypeFireingRange)) {
    if (m_QuitCallback) m_QuitCallback->Queue(kPracticeExitSender, -1);
    m_EntryRecord = nullptr;
    return;
  }

  // Placeholder title, kept when the list holds no victory text record.
  m_VictoryTitleText = "Error";
  FrontendMan::Stat taken;
  // Takes the first victory record only; a further one would stay in m_Stats.
  const bool victoryGiven = EraseFirst(m_Stats, kStatVictoryText, &taken);
  if (victoryGiven) m_VictoryTitleText = taken.text;
  // Has to run before the test that follows, because a kStatShareNoNextMission record sets
  // m_HideVictoryText, which a given victory text must be able to clear again.
  ReadFlagRecords();
  // Every local match's lines start with a type-18 record beside their headline: the headline
  // stands. The record hides only the placeholder of a list that gave no victory text.
  if (victoryGiven) m_HideVictoryText = false;
  // Read by CreateButtons and CreateIcons, so it must be settled before either runs.
  m_NextMissionAvailable = EraseFirst(m_Stats, kStatNextMission);

  // In an asynchronous match the back action quits, and no back button is drawn.
  if (const TurnBasedMatchHelper* async = TurnBasedMatchHelper::GetInstance(); async && async->IsInAsyncMatch()) {
    SetBackCallback(m_QuitCallback);
    DisableBackButton();
  }

  // The order of these calls follows the edge names. The frame gives top, bot, left and right to
  // everything after it; CreateButtons gives btnTop to CreateWinner; CreateTopRow gives
  // topRowBottom to CreateVictoryText; CreateWinner gives vunkRight to CreateAreaEdges; and the
  // tutorial texts need vicBot and gridLeft. Moving a call up makes it look for edges that do not
  // exist yet.
  CreateFrameEdges();
  CreateButtons();
  CreateTopRow();
  CreateWinner();
  CreateVictoryText();
  CreateAreaEdges();
  CreateTutorialCompletion();
  Edge("textLeft", kH, "left", "top", "bot", 0.4f);
  Edge("textRight", kH, "right", "top", "bot", -0.3f);
  CreateIcons();
  Edge("timeTop", kV, "vicBot", "left", "right", -0.01f);
  Edge("timeBot", kV, "timeTop", "top", "bot", -0.07692308f);
  BuildPages();

  // Navigation entries come first because ShowPage sets options on them. ShowPage also reveals the
  // winner and the victory text, which were created hidden.
  BuildNavigation();
  ShowPage(kPageResults);

  if (Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance()) hotSeat->EndHandOver();
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->ShowCursor();
  // The controls hold the edges they use; the rest go with this Initialize.
  m_InitEdges.clear();
  // The entry's record matters only while the controls are being built, so the pointer is not kept
  // beyond this call.
  m_EntryRecord = nullptr;
}

void Q7_PostRoundScreen::ReadFlagRecords() {
  // Each of these records changes the buttons or the share text; the walk starts again from
  // the first record after each one taken.
  for (bool again = true; again;) {
    again = false;
    for (auto it = m_Stats.begin(); it != m_Stats.end(); ++it) {
      const uint32_t kind = it->kind;
      // Only the lowest byte of the value counts as the flag: 0x0100 reads as not set.
      const bool shareFlag = (it->value & 0xFF) != 0;
      switch (kind) {
        case kStatNoNextMission: m_NoNextMission = true; break;
        case kStatShare:
          m_ShareText = it->text;
          if (shareFlag) m_ShareEnabled = true;
          break;
        // Switches sharing off, but only as far as the records read up to here: a later share
        // record whose flag is set switches it on again. The share text likewise comes from the
        // last such record.
        case kStatShareNoNextMission:
          m_ShareText = it->text;
          m_ShareEnabled = false;
          m_NoNextMission = true;
          m_HideVictoryText = true;
          break;
        case kStatShareQuitOnly:
          m_ShareText = it->text;
          if (shareFlag) m_ShareEnabled = true;
          m_QuitOnly = true;
          break;
        case kStatShareBodyCount:
          m_ShareText = it->text;
          if (shareFlag) m_ShareEnabled = true;
          m_NoNextMission = true;
          break;
        default: continue;
      }
      // Reached only after a record was taken, since the default case continues the inner loop.
      // The erase invalidates the iterator, hence the break and the fresh walk. The outer loop
      // ends because every extra pass has removed one record.
      m_Stats.erase(it);
      again = true;
      break;
    }
  }
}

void Q7_PostRoundScreen::CreateFrameEdges() {
  // All four margins are 0.055 of the height between TOP and BOTTOM. Left and right use that
  // vertical span too, which makes the side margins as large as those above and below.
  Edge("top", kV, "TOP", "TOP", "BOTTOM", -0.055f);
  Edge("bot", kV, "BOTTOM", "TOP", "BOTTOM", 0.055f);
  Edge("left", kH, "LEFT", "TOP", "BOTTOM", 0.055f);
  Edge("right", kH, "RIGHT", "TOP", "BOTTOM", -0.055f);
  ScreenControlStruct_Box panel;
  panel.name = "BackPanel";
  panel.screenIndex = kRootIndex;
  panel.sceneBin = 26;
  panel.colourSet = kColourDefault;
  Place(panel, "top", "bot", "left", "right");
  panel.boxStyle = 17;
  panel.shown = 1;
  panel.skew = -0.09f;
  panel.borderScale = 0.49f;
  panel.skewWidens = 0;
  panel.margin = 0;
  panel.uprightWhenLarge = 1;
  // The root window keeps the panel.
  (void)AddControl(&panel);
}

void Q7_PostRoundScreen::CreateButtons() {
  Edge("btnTop", kV, "bot", "left", "right", 0.14f);
  Edge("realBtnTop", kV, "bot", "left", "right", 0.11f);
  Edge("centreEdge", kH, "left", "left", "right", 0.5f);
  Edge("btnBottom", kV, "bot", "left", "right", 0.02f);
  // The gap centres the buttons. With 0.01 the three take 0.01 to 0.33, 0.34 to 0.66 and 0.67 to
  // 0.99 of the width. With 0.12 only two are shown, at 0.12 to 0.44 and 0.56 to 0.88, leaving
  // 0.12 free on either side; the edges for the third are still made but no button uses them.
  const float gap = m_NoNextMission ? 0.12f : 0.01f;
  Edge("LbtnL", kH, "left", "left", "right", gap);
  Edge("LbtnR", kH, "LbtnL", "left", "right", 0.32f);
  Edge("MbtnL", kH, "LbtnR", "left", "right", gap);
  Edge("MbtnR", kH, "MbtnL", "left", "right", 0.32f);
  Edge("RbtnL", kH, "MbtnR", "left", "right", 0.01f);
  Edge("RbtnR", kH, "RbtnL", "left", "right", 0.32f);

  auto button = [&](const char* name, const char* key, const char* left, const char* right,
                    const ZelPtr<FrontEndCallback>& callback, bool rotate) {
    // Without a text manager the key itself is displayed. The local string must outlive
    // AddControl, because the description is given only its c_str().
    const XString text = TextMan::GetInstance() ? TextMan::GetInstance()->GetText(key) : XString(key);
    ScreenControlStruct_StaticText desc = TextRecord(name, text.c_str(), 30, kColourTextButton, "MediumFont");
    desc.boxStyle = 6;
    if (!rotate) NoRotation(desc);
    desc.textTiltMin = desc.textTiltMax = 0.0f;
    Place(desc, "realBtnTop", "btnBottom", left, right);
    desc.callback = callback;
    return AddControl(&desc);
  };
  const ZelPtr<FrontEndCallback> retry = Call::Make(&Q7_PostRoundScreen::OnRetry, this);
  const ZelPtr<FrontEndCallback> quit = Call::Make(&Q7_PostRoundScreen::OnQuit, this);
  // m_NoNextMission is tested first, so when both flags are set the player still gets Retry next
  // to Quit. Buttons that a layout leaves out stay null, which SetDisabled accepts.
  if (m_NoNextMission) {
    m_RetryButton = button("retryButton", "FEText.Retry", "LbtnL", "LbtnR", retry, false);
    m_QuitButton = button("quitButton", "FEText.Quit", "MbtnL", "MbtnR", quit, false);
  } else if (m_QuitOnly) {
    // The lone button keeps the text controls' default tilt.
    m_QuitButton = button("quitButton", "FEText.Quit", "MbtnL", "MbtnR", quit, true);
  } else {
    m_RetryButton = button("retryButton", "FEText.Retry", "LbtnL", "LbtnR", retry, false);
    m_QuitButton = button("quitButton", "FEText.Quit", "MbtnL", "MbtnR", quit, false);
    m_NextMissionButton = button("NextMissionButton", "FEText.NextMission", "RbtnL", "RbtnR",
                                 Call::Make(&Q7_PostRoundScreen::OnNextMission, this), false);
    // Stays visible but disabled when the list had no next-mission record.
    // CreateTutorialCompletion may enable it afterwards.
    SetDisabled(m_NextMissionButton.Get(), !m_NextMissionAvailable);
  }
}

void Q7_PostRoundScreen::CreateTopRow() {
  // The six edges of the top row live as long as the screen: the titles move between them.
  struct TopEdge {
    const char* name;
    uint32_t axis;
    const char *base, *from, *to;
    float fraction;
  };
  // Order matters here. The first two entries rest on the frame alone, while topRowMaxLeft and
  // topRowMaxRight start from the arrow edges and can be made only after those exist.
  static constexpr TopEdge kTopRow[6] = {
      {"topRowBottom", kV, "top", "top", "bot", -0.18181819f},
      {"topRowMid", kV, "topRowBottom", "top", "topRowBottom", 0.5f},
      {"topRowMaxLeft", kH, "leftArrowRight", "left", "right", 0.025f},
      {"topRowMaxRight", kH, "rightArrowLeft", "left", "right", -0.025f},
      {"topRowLeft", kH, "left", "left", "right", 0.35f},
      {"topRowRight", kH, "right", "left", "right", -0.35f},
  };
  auto topEdge = [&](uint32_t i) {
    const TopEdge& e = kTopRow[i];
    const EdgeId b(ScreenEdgeManager::FindEdge(e.base)), f(ScreenEdgeManager::FindEdge(e.from)),
        t(ScreenEdgeManager::FindEdge(e.to));
    (void)m_TopRowEdges[i].CreateBetween(e.name, b, f, t, e.fraction, 1.0f, e.axis, false);
  };
  // Made ahead of the arrow edges; the remaining four entries follow once the arrows have theirs.
  // None of the six goes into m_InitEdges, so they are still there when ArrangeTopRow refers to
  // them by name on a page change.
  topEdge(0);
  topEdge(1);
  Edge("leftArrowLeft", kH, "left", "left", "right", 0.015f);
  Edge("leftArrowRight", kH, "leftArrowLeft", "left", "right", 0.0325f);
  Edge("rightArrowRight", kH, "right", "left", "right", -0.015f);
  Edge("rightArrowLeft", kH, "rightArrowRight", "left", "right", -0.0325f);
  for (uint32_t i = 2; i < 6; ++i) topEdge(i);

  TextMan* texts = TextMan::GetInstance();
  auto title = [&](const char* name, const char* key, const char* left, const char* right, bool boxed) {
    const XString text = texts ? texts->GetText(key) : XString(key);
    ScreenControlStruct_StaticText desc = TextRecord(name, text.c_str(), 30, kColourTextButton, "MediumFont");
    desc.textTiltMin = desc.textTiltMax = 0.0f;
    if (boxed) desc.boxStyle = 11;
    Place(desc, "top", "topRowBottom", left, right);
    return AddControl(&desc);
  };
  // These places are provisional: ShowPage, at the end of Initialize, moves the titles to suit the
  // first page.
  m_RoundText = title("roundText", "FEText.MatchStats", "topRowMaxLeft", "topRowLeft", false);
  m_RoundText2 = title("roundText2", "FEText.MatchResults", "leftArrowRight", "rightArrowLeft", false);
  m_MissionText = title("missionText", "FEText.CARDS", "topRowRight", "topRowMaxRight", true);

  auto arrow = [&](const char* name, const int32_t* graphic, const char* left, const char* right,
                   void (Q7_PostRoundScreen::*fn)()) {
    ScreenControlStruct_StaticGraphic desc;
    FillGraphic(desc, name, graphic, 30, "top", "topRowBottom", left, right);
    desc.colourSet = kColourStandardIcon;
    desc.callback = Call::Make(fn, this);
    return AddControl(&desc);
  };
  // Static because the description receives a pointer to the ids, not a copy of them.
  static constexpr int32_t kLeft[] = {kGraphicLeftArrow}, kRight[] = {kGraphicRightArrow};
  m_LeftArrow = arrow("leftArrow", kLeft, "leftArrowLeft", "leftArrowRight", &Q7_PostRoundScreen::OnLeftArrow);
  m_RightArrow = arrow("rightArrow", kRight, "rightArrowLeft", "rightArrowRight", &Q7_PostRoundScreen::OnRightArrow);
}

void Q7_PostRoundScreen::CreateWinner() {
  // A fraction of 0 makes vunkBot coincide with the top of the button area, so the figure stands
  // right above the buttons.
  Edge("vunkBot", kV, "btnTop", "top", "bot", 0.0f);
  Edge("vunkTop", kV, "vunkBot", "top", "bot", 0.45454544f);
  Edge("vunkLeft", kH, "left", "top", "bot", 0.015f);
  Edge("vunkRight", kH, "vunkLeft", "left", "right", 0.17857143f);
  // The winner's look: the last record found wins; every one is taken.
  FrontendMan::Stat look;
  bool found = false;
  for (FrontendMan::Stat record; EraseFirst(m_Stats, kStatWinnerLook, &record);) {
    look = record;
    found = true;
  }
  // The value packs four bytes, from the lowest up: hat, glasses, moustache and class. For example
  // 0x02050301 means hat 1, glasses 3, moustache 5 and class 2. Without a record all four are 0
  // and the names for index 0 are looked up.
  const uint32_t value = found ? look.value : 0;
  const XString hat(GetHatName(ValueByte(value, 0))), glasses(GetGlassesName(ValueByte(value, 1))),
      moustache(GetMoustacheName(ValueByte(value, 2)));
  ScreenControlStruct_Vunk desc;
  desc.name = "Vunk1";
  desc.screenIndex = kRootIndex;
  desc.sceneBin = 29;
  desc.colourSet = kColourDefault;
  Place(desc, "vunkTop", "vunkBot", "vunkLeft", "vunkRight");
  desc.vunkClass = ValueByte(value, 3);
  // These are pointers into the local strings and into look.text, so those objects have to stay
  // alive until AddControl returns.
  desc.accessories[0] = hat.c_str();
  desc.accessories[1] = glasses.c_str();
  desc.accessories[2] = moustache.c_str();
  desc.accessories[3] = look.text.c_str();
  desc.shown = 0;
  m_Vunk = AddControl(&desc);
}

void Q7_PostRoundScreen::CreateVictoryText() {
  Edge("vicTop", kV, "topRowBottom", "top", "bot", -0.05f);
  Edge("vicBot", kV, "vicTop", "top", "bot", -0.125f);
  Edge("vicLeft", kH, "left", "top", "bot", 0.2f);
  Edge("vicRight", kH, "right", "top", "bot", -0.2f);
  ScreenControlStruct_StaticText desc =
      TextRecord("victoryText", m_VictoryTitleText.c_str(), 30, kColourAlertTitle, "MediumFont");
  NoRotation(desc);
  desc.textTiltMin = desc.textTiltMax = 0.0f;
  Place(desc, "vicTop", "vicBot", "vicLeft", "vicRight");
  desc.shown = 0;
  m_VictoryText = AddControl(&desc);
}

void Q7_PostRoundScreen::CreateAreaEdges() {
  Edge("donkeyTop", kV, "topRowBottom", "top", "bot", -0.01f);
  // The donkey's width and height are both 0.2 of the span from top to bot, which keeps the icon
  // square whatever the screen's proportions. Its left side then limits how far gridFloatingRight
  // can reach.
  Edge("donkeyBot", kV, "donkeyTop", "top", "bot", -0.2f);
  Edge("donkeyRight", kH, "right", "top", "bot", -0.065f);
  Edge("donkeyLeft", kH, "donkeyRight", "top", "bot", -0.2f);
  Edge("gridFloatingRight", kH, "donkeyLeft", "left", "right", -0.05f);
  Edge("gridLeft", kH, "vunkRight", "left", "right", 0.085f);
  Edge("griditemLeft", kH, "left", "left", "right", 0.08f);
  Edge("gridItemRightEdge", kH, "right", "left", "right", -0.08f);
  Edge("gridItemFloatingEdge", kH, "donkeyLeft", "left", "right", -0.05f);
}

void Q7_PostRoundScreen::CreateTutorialCompletion() {
  FrontendMan::Stat done;
  // Finds the first tutorial record but leaves it in the list. Everything below depends on it, and
  // without one the method changes nothing.
  const bool finished = [&] {
    for (const FrontendMan::Stat& s : m_Stats)
      if (s.kind == kStatTutorialDone) {
        done = s;
        return true;
      }
    return false;
  }();
  if (!finished) return;
  const uint32_t index = ValueByte(done.value, 0);
  TextMan* texts = TextMan::GetInstance();
  m_VictoryTitleText = texts ? texts->GetText("FEText.TutorialComplete") : XString("FEText.TutorialComplete");
  // The victory control already exists by now, so changing the member alone would not alter what
  // is displayed.
  if (Q7_StaticText* victory = Q7_StaticText::Cast(m_VictoryText.Get())) victory->SetText(m_VictoryTitleText.c_str(), false);
  // Finishing a tutorial opens the next mission even if the list had no record for it. In layouts
  // without that button the pointer is null and nothing happens.
  SetDisabled(m_NextMissionButton.Get(), false);
  Edge("tutorialMessageBot", kV, "btnTop", "top", "bot", 0.125f);

  char key[64];
  // The index counts from 0 and the text keys from 1, so index 0 gives
  // FEText.TutorialCompleteMessage1. The index is a single byte, so the number has at most three
  // digits and the buffer is large enough.
  std::snprintf(key, sizeof key, "FEText.TutorialCompleteMessage%u", index + 1);
  ScreenControlStruct_StaticText message = TextRecord("tutorialMessage", key, 30, kColourTextButton, "MediumFont");
  // The record carries the key instead of the finished text, so the control has to look it up.
  message.lookUp = 1;
  NoRotation(message);
  message.textTiltMin = message.textTiltMax = 0.0f;
  Place(message, "vicBot", "tutorialMessageBot", "gridLeft", "gridFloatingRight");
  (void)AddControl(&message);
  // With the arrows disabled, they no longer lead away from the results page. Its own title,
  // m_RoundText2, is left out of the list on purpose because that page stays in view.
  for (BaseWindow* w : {m_LeftArrow.Get(), m_RightArrow.Get(), m_RoundText.Get(), m_MissionText.Get()})
    SetDisabled(w, true);

  // The coins are paid once per pushed entry: a screen made again from the same entry (after
  // a pause screen closed over it, say) shows the amount paid the first time and pays nothing.
  ResultsEntryRecord* record = m_EntryRecord ? m_EntryRecord : &m_OwnRecord;
  if (!record->tutorialCoinsPaid) {
    const BaseTutorial* tutorial = BaseTutorial::GetInstance();
    // If the tutorial reports its coins as already given, 0 is stored and shown. Where there is no
    // tutorial object, the award is made.
    record->tutorialCoins = tutorial && tutorial->GetCoinsAlreadyGiven() ? 0 : CoinRewards::AwardTutorialCoins(index);
    record->tutorialCoinsPaid = true;
  }
  m_TutorialCoins = record->tutorialCoins;
  char amount[16];
  std::snprintf(amount, sizeof amount, "%u", m_TutorialCoins);
  // The temporary string lives until the whole expression ends, so its c_str() stays valid during
  // the call. The finished line is kept in a local for the record below.
  const XString awarded = TextMan::ReplaceToken(
      (texts ? texts->GetText("FEText.CoinsAwarded") : XString("FEText.CoinsAwarded")).c_str(), "num", amount);
  ScreenControlStruct_StaticText coins =
      TextRecord("tutorialCoinText", awarded.c_str(), 30, kColourTextButton, "MediumFont");
  NoRotation(coins);
  coins.textTiltMin = coins.textTiltMax = 0.0f;
  Place(coins, "tutorialMessageBot", "btnTop", "gridLeft", "gridFloatingRight");
  (void)AddControl(&coins);
  // Removes the record read above, after its last use and before BuildPages goes through the list.
  EraseFirst(m_Stats, kStatTutorialDone);
}

void Q7_PostRoundScreen::CreateIcons() {
  // Taking the description by its base type lets one helper serve both plain and recyclable
  // graphics. Colour, callback and shown are set by the caller beforehand and survive, since
  // FillGraphic does not touch them.
  auto icon = [&](ScreenControlStruct_StaticGraphic& desc, const char* name, const int32_t* graphic, uint8_t layer,
                  const char* top, const char* bottom, const char* left, const char* right) {
    FillGraphic(desc, name, graphic, layer, top, bottom, left, right);
    NoRotation(desc);
    return AddControl(&desc);
  };
  static constexpr int32_t kDonkey[] = {kGraphicGoldenDonkey}, kFacebook[] = {kGraphicFacebookIcon},
                           kTwitter[] = {kGraphicTwitterIcon};
  ScreenControlStruct_StaticGraphic donkey;
  donkey.colourSet = kColourStandardIcon;
  m_DonkeyIcon = icon(donkey, "donkeyIcon", kDonkey, 30, "donkeyTop", "donkeyBot", "donkeyLeft", "donkeyRight");
  Edge("fbTop", kV, "donkeyBot", "top", "bot", -0.2f);
  // Although vertical, this edge is measured on the horizontal span from gridFloatingRight to
  // right. Height and width are thus both 0.425 of the same length and the icons come out square.
  // Side by side they take 0.05 to 0.475 and 0.5 to 0.925 of that span.
  Edge("fbBot", kV, "fbTop", "gridFloatingRight", "right", -0.425f);
  Edge("fbLeft", kH, "gridFloatingRight", "gridFloatingRight", "right", 0.05f);
  Edge("fbRight", kH, "fbLeft", "gridFloatingRight", "right", 0.425f);
  Edge("twitterIconLeft", kH, "fbRight", "gridFloatingRight", "right", 0.025f);
  Edge("twitterIconRight", kH, "twitterIconLeft", "gridFloatingRight", "right", 0.425f);
  ScreenControlStruct_RecyclableGraphic facebook;
  facebook.imagePath = nullptr;
  facebook.colourSet = kColourStandardIcon;
  facebook.shown = 0;
  m_FacebookIcon = icon(facebook, "facebookicon", kFacebook, 31, "fbTop", "fbBot", "fbLeft", "fbRight");
  ScreenControlStruct_RecyclableGraphic twitter;
  twitter.imagePath = nullptr;
  twitter.callback = Call::Make(&Q7_PostRoundScreen::OnShareTwitter, this);
  // Holds only until Initialize calls ShowPage; from then on ArrangeTopRow decides visibility from
  // the page and m_ShareEnabled.
  twitter.shown = m_NextMissionAvailable ? 1 : 0;
  m_TwitterGraphic = icon(twitter, "twitterGraphic", kTwitter, 31, "fbTop", "fbBot", "twitterIconLeft", "twitterIconRight");
  // Sharing is not offered on this screen, whatever the records asked.
  m_ShareEnabled = false;
}

// ---- Pages, top row and navigation -----------------------------------------------------------------

void Q7_PostRoundScreen::FillGraphic(ScreenControlStruct_StaticGraphic& desc, const char* name, const int32_t* graphic,
                                     uint8_t layer, const char* top, const char* bottom, const char* left,
                                     const char* right) {
  desc.name = name;
  desc.screenIndex = kRootIndex;
  // Stores the caller's pointer with a count of one, so the id must remain valid for as long as
  // the description is in use.
  desc.graphicIds = graphic;
  desc.graphicCount = 1;
  desc.sceneBin = layer;
  desc.rotation = 0.0f;
  Place(desc, top, bottom, left, right);
}

void Q7_PostRoundScreen::Show(BaseWindow* window, bool shown) {
  // Null is accepted because a page may lack a grid or slider, and ShowPage passes its members on
  // unchecked.
  if (!window) return;
  // The winner's figure has its own visibility call, so it must be recognised before the general
  // SetShown is used.
  if (auto* vunk = dynamic_cast<Q7_VunkControl*>(window))
    (void)vunk->SetVisible(shown);
  else
    window->SetShown(shown);
}

void Q7_PostRoundScreen::SetDisabled(BaseWindow* window, bool disabled) {
  if (window) window->SetFlag(BaseWindow::kFlagDisabled, disabled);
}

BaseWindow* Q7_PostRoundScreen::PageGrid(int32_t page) const {
  switch (page) {
    case kPageStatistics: return m_StatsGrid.Get();
    case kPageResults: return m_ResultsGrid.Get();
    case kPageCards: return m_CardsGrid.Get();
    default: return nullptr;
  }
}

BaseWindow* Q7_PostRoundScreen::PageTitle(int32_t page) const {
  switch (page) {
    case kPageStatistics: return m_RoundText.Get();
    case kPageResults: return m_RoundText2.Get();
    case kPageCards: return m_MissionText.Get();
    default: return nullptr;
  }
}

void Q7_PostRoundScreen::ShowPage(int32_t page) {
  // A page number out of range is ignored and the current page stays as it was.
  if (page < 0 || page >= kPageCount) return;
  m_CurrentPage = page;
  const bool results = page == kPageResults;
  Show(m_StatsGrid.Get(), page == kPageStatistics);
  Show(m_StatsSlider, page == kPageStatistics);
  Show(m_CardsGrid.Get(), page == kPageCards);
  Show(m_CardsSlider, page == kPageCards);
  Show(m_ResultsGrid.Get(), results);
  Show(m_ResultsSlider, results);
  Show(m_Vunk.Get(), results);
  Show(m_VictoryText.Get(), results);
  ControlNavigationMap& nav = GetNavigation();
  // The entry names do not follow the page names: cardmissionStats belongs to the cards page,
  // missionStats to results and statsScreen to statistics. Just one of them gets 1, the one whose
  // grid is in view, and the other two get -1.
  nav.SetEntryOption("cardmissionStats", page == kPageCards ? 1 : -1);
  nav.SetEntryOption("missionStats", results ? 1 : -1);
  nav.SetEntryOption("statsScreen", page == kPageStatistics ? 1 : -1);
  // Must come after m_CurrentPage is set, because the titles and icons are arranged from it.
  ArrangeTopRow();
}

void Q7_PostRoundScreen::ArrangeTopRow() {
  // Adding the count before the modulo keeps the result from going negative: with three pages,
  // page 0 gives (0 + 3 - 1) % 3 = 2. The titles therefore wrap round exactly as the arrows do.
  const int32_t previous = (m_CurrentPage + kPageCount - 1) % kPageCount;
  const int32_t next = (m_CurrentPage + 1) % kPageCount;
  auto place = [](BaseWindow* title, const char* left, const char* right, uint32_t colour) {
    if (!title) return;
    title->m_Anchor.SetTopEdge("top");
    title->m_Anchor.SetBottomEdge("topRowBottom");
    title->m_Anchor.SetLeftEdge(left);
    title->m_Anchor.SetRightEdge(right);
    title->SetColourSet(static_cast<int32_t>(colour));
  };
  // The current title goes to the middle in the menu title colour, and its neighbours go beside
  // the arrow that leads to them.
  place(PageTitle(m_CurrentPage), "topRowLeft", "topRowRight", kColourMenuTitle);
  place(PageTitle(previous), "topRowMaxLeft", "topRowLeft", kColourTextButton);
  place(PageTitle(next), "topRowRight", "topRowMaxRight", kColourTextButton);
  const bool results = m_CurrentPage == kPageResults;
  // Being on the results page is not enough: the donkey also needs m_GoldenDonkeyUsed and the
  // share icons need m_ShareEnabled.
  Show(m_DonkeyIcon.Get(), results && m_GoldenDonkeyUsed);
  Show(m_TwitterGraphic.Get(), results && m_ShareEnabled);
  Show(m_FacebookIcon.Get(), results && m_ShareEnabled);
}

void Q7_PostRoundScreen::OnRightArrow() { ShowPage((m_CurrentPage + 1) % kPageCount); }

void Q7_PostRoundScreen::OnLeftArrow() { ShowPage((m_CurrentPage + kPageCount - 1) % kPageCount); }

void Q7_PostRoundScreen::BuildNavigation() {
  ControlNavigationMap& nav = GetNavigation();
  // All names are registered whatever the layout, including buttons that CreateButtons may have
  // left out.
  for (const char* name : {"retryButton", "quitButton", "NextMissionButton", "leftArrow", "rightArrow",
                           "missionStatsSlider", "statsSlider", "cardStatsSlider", "cardmissionStats", "missionStats",
                           "statsScreen"})
    nav.AddEntry(name);
  // Each letter of the second argument pairs with the name at the same position after it: here R
  // leads to quitButton and U to leftArrow. Letters and names must agree in number and order. A
  // repeated letter lists several targets for one direction, such as the three sliders, which
  // belong to different pages.
  nav.SetLinks("retryButton", "RU", "quitButton", "leftArrow");
  // With only two buttons Quit is the right-hand one, so its last upward target is the right arrow
  // instead of the left.
  nav.SetLinks("quitButton", "LRUUUU", "retryButton", "NextMissionButton", "missionStatsSlider", "statsSlider",
               "cardStatsSlider", m_NoNextMission ? "rightArrow" : "leftArrow");
  nav.SetLinks("NextMissionButton", "LUUUU", "quitButton", "missionStatsSlider", "statsSlider", "cardStatsSlider",
               "rightArrow");
  nav.SetLinks("leftArrow", "DDR", "retryButton", "quitButton", "rightArrow");
  nav.SetLinks("rightArrow", "DDDDDL", "missionStatsSlider", "statsSlider", "cardStatsSlider", "NextMissionButton",
               "quitButton", "leftArrow");
  // The quit button exists in all three button layouts, which makes it a start selection that does
  // not depend on the flags.
  nav.SetSelected("quitButton");
  for (const char* slider : {"missionStatsSlider", "statsSlider", "cardStatsSlider"})
    nav.SetLinks(slider, "LRUDD", "leftArrow", "rightArrow", "rightArrow", "NextMissionButton", "quitButton");
}

// ---- Buttons, share, logic and clean-up ------------------------------------------------------------

void Q7_PostRoundScreen::OnQuit() {
  // Recorded before the callback is queued, and even when there is none, so that whatever runs
  // next can tell how the screen was left.
  s_LastExit = kExitQuit;
  if (m_QuitCallback) m_QuitCallback->Queue("quitButton", -1);
}

void Q7_PostRoundScreen::OnNextMission() {
  s_LastExit = kExitNextMission;
  if (m_ContinueCallback) m_ContinueCallback->Queue("NextMissionButton", -1);
}

void Q7_PostRoundScreen::OnRetry() {
  s_LastExit = kExitRetry;
  // Closing a pause screen may take this screen with it: both stay held until the end.
  const ZelPtr<Q7_PostRoundScreen> self(this);
  const ZelPtr<FrontEndCallback> retry = m_RetryCallback;
  // The pause screen is closed first, then the whole stack is cleared, and only after that is the
  // retry queued. Without a front-end manager the retry is queued all the same.
  if (FrontendMan* man = FrontendMan::GetInstance()) {
    if (PauseScreen::GetInstance()) man->ClosePauseScreen();
    man->ClearScreenStack();
  }
  if (retry) retry->Queue(kRetrySender, -1);
}

std::string Q7_PostRoundScreen::BuildShareLink(const char* shareText) {
  const LinkConfiguration& links = GetLinkConfiguration();
  // A null text counts as empty, so the length test below has a valid string to measure.
  const char* text = shareText ? shareText : "";
  // Only the share text is URL-encoded; the configured parts are inserted as they stand and must
  // already be fit for a link.
  std::string link = links.shareService + "/intent/tweet?text=" + XString::UrlEncode(text).c_str() + "%0A&url=" +
                     links.sharePage;
  // The limit applies to the raw bytes before encoding, so an accented UTF-8 letter counts as two
  // or more. A text of exactly the limit still gets the hashtags.
  if (std::char_traits<char>::length(text) <= kMaxHashtagShareBytes) link += "%0A&hashtags=" + links.shareHashtag;
  return link;
}

void Q7_PostRoundScreen::OnShareTwitter() {
  // Handed to nothing: no icon that asks for it is ever shown. A later opener goes through
  // OpenURL, which opens configured https hosts only.
  m_LastShareLink = BuildShareLink(m_ShareText.c_str());
}

XString Q7_PostRoundScreen::ColouredRowText(const XString& text, uint32_t colour) {
  // Colour 0 stands for no colour of its own, so the text goes back without a prefix.
  if (colour == 0) return text;
  XString row;
  // Red, green and blue are bytes 0 to 2, so 0x000080FF gives the prefix %COL(255,128,0)%. The
  // percent signs are passed as arguments to keep them out of the format string, and the row text
  // is appended afterwards so that any percent sign in it is not read as a format.
  row.Format("%sCOL(%d,%d,%d)%s", "%", ValueByte(colour, 0), ValueByte(colour, 1), ValueByte(colour, 2), "%");
  row.Append(text.c_str());
  return row;
}

int32_t Q7_PostRoundScreen::RoundRating(float value, bool awayFromZero) {
  // Converting a NaN or an infinity to an integer is undefined, so such values are logged and
  // count as 0.
  if (!std::isfinite(value)) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Q7_PostRoundScreen: a rating value that is no number counts as 0\n");
    return 0;
  }
  constexpr double kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  // The work is done in double because it holds both int32 limits exactly, whereas float would
  // round 2147483647 up to 2147483648. The flag decides what happens to negative halves: -2.5
  // becomes -3 with it and -2 without, while 2.5 becomes 3 either way.
  double v = value < kMin ? kMin : value > kMax ? kMax : static_cast<double>(value);
  v = std::trunc(v + (awayFromZero && v < 0 ? -0.5 : 0.5));
  return static_cast<int32_t>(v < kMin ? kMin : v > kMax ? kMax : v);
}

uint32_t Q7_PostRoundScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  // Returns early until the score cell and the icon exist, a rank text is pending and the rating
  // has arrived. Clearing m_RankTextPending further down makes the rest run once per pending text.
  if (!m_ScoreCell || !m_TwitterGraphic || !m_RankTextPending || !LeaderboardsMan::HasRatingResult()) return 20;
  const int32_t change = RoundRating(LeaderboardsMan::GetRatingChange(), true);
  TextMan* texts = TextMan::GetInstance();
  XString line;
  // The plus in the format prints the sign for gains too, so a change of 12 reads +12 and no
  // change reads +0.
  line.Format("%s %+d", (texts ? texts->GetText("FEText.Score") : XString("FEText.Score")).c_str(), change);
  if (auto* cell = dynamic_cast<TextButtonGridItem*>(m_ScoreCell.Get())) cell->SetText(line.c_str());
  char rating[16];
  std::snprintf(rating, sizeof rating, "%d", RoundRating(LeaderboardsMan::GetNewRating(), false));
  const XString post =
      texts ? texts->GetText("FEText.AsyncRankedTwitterPost") : XString("FEText.AsyncRankedTwitterPost");
  // Replaces whatever share text the records supplied with the post that names the new rating.
  m_ShareText = TextMan::ReplaceToken(post.c_str(), "num", rating);
  // Lifts the disabled flag only; whether the icon is visible remains up to ArrangeTopRow.
  SetDisabled(m_TwitterGraphic.Get(), false);
  m_RankTextPending = false;
  return 20;
}

void Q7_PostRoundScreen::CleanUp() {
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->HideCursor();
  // std::addressof gives the address of the smart pointer itself even if its class overloads the &
  // operator.
  for (ZelPtr<BaseWindow>* w :
       {std::addressof(m_RoundText), std::addressof(m_RoundText2), std::addressof(m_MissionText),
        std::addressof(m_RetryButton), std::addressof(m_QuitButton), std::addressof(m_NextMissionButton),
        std::addressof(m_DonkeyIcon), std::addressof(m_FacebookIcon), std::addressof(m_TwitterGraphic),
        std::addressof(m_LeftArrow), std::addressof(m_RightArrow), std::addressof(m_ScoreCell),
        std::addressof(m_Vunk), std::addressof(m_VictoryText)})
    w->Reset();
  m_ResultsGrid.Reset();
  m_StatsGrid.Reset();
  m_CardsGrid.Reset();
  // The sliders are plain pointers, so they are cleared by hand together with the grids. All of
  // this comes before the base class cleans up, leaving no member of this list pointing at a
  // control by then.
  m_ResultsSlider = m_StatsSlider = m_CardsSlider = nullptr;
  BaseScreen::CleanUp();
}
