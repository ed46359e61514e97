// The in-game pause menu (the nested pause it takes lives with the toolkit).
#include "VunksVUD/Ui/PauseScreen.h"

#include <cmath>
#include <string>
#include <vector>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XLog.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "XSound/IXAudioMan.h"

namespace {

using Call = GenericCallback::ZeroParam<PauseScreen>;
using KeyboardPanel = PanelByClassId<CLSID_KeyboardControlsPanel, kPanel_Base>;

constexpr uint32_t kSlideMs = 150;
constexpr int32_t kAdvertGraphic = 234;  // kGraphicID_GameLogoNoIn
constexpr int32_t kBackGraphic = 15;     // kGraphicID_Back
// Colour sets, box styles and scene bins of the controls.
constexpr uint32_t kTextButtonColours = 2, kIconColours = 9, kTitleColours = 16;
constexpr uint32_t kStandardBox = 6, kOnBox = 13, kOffBox = 16, kNoBox = 0;
constexpr uint8_t kBinPage = 28, kBinOptionsTitle = 27, kBinOptions = 29;
// The network game's return screen: the player review.
constexpr uint32_t kReturnToPlayerReview = 7;
constexpr uint32_t kTransitionFrontEnd = 1;
// The turn states in which an asynchronous match may be left on the local team's turn.
constexpr uint32_t kQuitStates[] = {BaseTurnLogic::kStateTeleportIn, BaseTurnLogic::kStatePreTurn,
                                    BaseTurnLogic::kStateHotSeat, BaseTurnLogic::kStateAsyncObserve};
// Hand-over allows quitting in this one sub-state alone, which is why its state is tested apart
// from the list above.
constexpr uint32_t kQuitHandOverSubState = 10;

// The effects toggle uses these two keys as well, despite their names.
const char* const kMusicOn = "FEText.On";
const char* const kMusicOff = "FEText.Off";

int32_t Find(const char* name) { return ScreenEdgeManager::FindEdge(name); }
float P(const char* name) { return ScreenEdgeManager::FindEdgePosition(name); }

// Defines an edge by a fraction of the distance between two others, applied from a base edge.
// Edges are looked up by name at the moment of the call, so one that serves as a base must be
// created first, as AdvertRight is before AdvertLeft. A null "to" passes an empty id.
EdgeId Between(const char* name, const char* base, const char* from, const char* to, float fraction, float multiplier,
               uint32_t axis) {
  return EdgeRelativeOffset::FindOrCreateBetween(name, EdgeId(Find(base)), EdgeId(Find(from)),
                                                 to ? EdgeId(Find(to)) : EdgeId(), fraction, multiplier, axis);
}

void RequestFade(int32_t request) {
  if (ScreenGloomMan* gloom = ScreenGloomMan::GetInstance()) gloom->RequestFade(request);
}

// The hand-over's band of health bars, box and bars together: the pause menu stands alone.
void ShowHealthBars(bool shown) {
  if (Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance()) hotSeat->SetPromptShown(shown);
}

bool IsAsyncMatch() {
  // Without a helper the match counts as an ordinary one, so the restart and quit rules for
  // asynchronous matches do not apply.
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  return helper && helper->IsInAsyncMatch();
}

bool IsNetworkGame() {
  const NetworkMan* net = NetworkMan::GetInstance();
  return net && net->IsFlagSet(NetworkMan::kFlagGameRunning);
}

// Whether a screen of that class can be made (a screen class with a factory).
bool CanCreateScreen(const _ZELGUID& clsid) {
  IZelmo* zelmo = Zelmo::GetInstance();
  const ZelClass* cls = zelmo ? zelmo->FindClass(clsid) : nullptr;
  return cls && cls->IsKindOf(BaseScreen::StaticClass()) && cls->GetFactory();
}

// Both pages share this record and differ in name and horizontal edges alone, so they cover the
// same height and slide at the same speed. The slide edge has to be the one that the page's other
// side is based on, or the page would stretch instead of moving.
BasePanelStruct PageRecord(const char* name, const char* left, const char* right, const char* slide) {
  BasePanelStruct record;
  record.name = name;
  record.topEdge = "GnrcScrnRightPanelTop";
  record.bottomEdge = "GnrcScrnRightPanelBottom";
  record.leftEdge = left;
  record.rightEdge = right;
  record.slideEdge = slide;
  record.transitionMs = kSlideMs;
  record.boxStyle = 0;
  record.fadeColour[0] = record.fadeColour[1] = record.fadeColour[2] = record.fadeColour[3] = 0;
  record.typeCode = kPanel_Base;
  return record;
}

// A text control of a page on the rows named by stem (stem + "Top", stem + "Bottom").
struct TextRow {
  const char* name;
  // RowText is handed the finished names: "GnrcScrnRightButton26" becomes
  // "GnrcScrnRightButton26Top" and "GnrcScrnRightButton26Bottom".
  const char* stem;
  // Null on both sides stands for a row as wide as the page. The options page fills in its own
  // edges for such a row; the main page passes its edges for every row without reading these
  // fields.
  const char* left;
  const char* right;
  const char* text;
  uint32_t colourSet;
  uint32_t boxStyle;
  uint8_t bin;
  bool title;
};

// The text control of a page's row on that panel between the named edges (top and bottom are
// the caller's, which outlive the record); a row other than a title is tilted half as much.
ScreenControlStruct_StaticText RowText(const TextRow& row, int32_t panel, const std::string& top,
                                       const std::string& bottom, const char* left, const char* right) {
  ScreenControlStruct_StaticText text;
  text.name = row.name;
  text.screenIndex = panel;
  text.topEdge = top.c_str();
  text.bottomEdge = bottom.c_str();
  text.leftEdge = left;
  text.rightEdge = right;
  text.textSizeEdge = "MediumFont";
  text.text = row.text;
  text.lookUp = 1;
  text.colourSet = row.colourSet;
  text.boxStyle = row.boxStyle;
  text.sceneBin = row.bin;
  if (!row.title) {
    text.rotationMin *= 0.5f;
    text.rotationMax *= 0.5f;
  }
  return text;
}

}  // namespace

ZEL_CLASS_RECORD(PauseScreen, "PauseScreen", CLSID_PauseScreen, &g_VunksVUDUnit, 0);
XEntityClass PauseScreen::s_Class(&s_PauseScreen_Record, Q7_GenericScreen::StaticClass(), &ZelFactory<PauseScreen>);

PauseScreen::PauseScreen() {
  // The screen registers no "BackButton" of the base: its back button is a control of its own.
  SetBackButtonAllowed(false);
  s_Instance = this;
  // Cleared for a new instance although an earlier one may have left its pause standing;
  // Initialize sets it again in that case.
  s_GamePaused = false;
}

PauseScreen::~PauseScreen() {
  m_MusicValue.Reset();
  m_SfxValue.Reset();
  m_PauseBackButton.Reset();
  m_Advert.Reset();
  m_AlignEdge.Release();
  // A newer pause screen may have registered itself before this one is destroyed, and its entry
  // must survive.
  if (s_Instance == this) s_Instance = nullptr;
}

void PauseScreen::CollectTextKeys(std::vector<std::string>& keys) {
  // Which of the On and Off texts and which of the three quit questions appears is decided at run
  // time, so every alternative is listed.
  for (const char* key : {"FEText.PAUSED", "FEText.Continue", "FEText.Restart", "FEText.Options", "FEText.Quit",
                          "FEText.OPTIONS", "FEText.Music", "FEText.SFX", "FEText.Controls", "FEText.Howtoplay",
                          "FEText.On", "FEText.Off", "FEText.Yes", "FEText.No", "FEText.LeaveGame", "Prompt.Restart",
                          "Prompt.Quit", "Prompt.AsyncQuit"})
    keys.emplace_back(key);
}

void PauseScreen::ScreenStackPush() { ScreenStackPushT<PauseScreen>(CLSID_PauseScreen, kName, true); }

// ---- Task operations ----------------------------------------------------------------------------

void PauseScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  // The hold outlives the screen object, so a screen made again after how to play does not take
  // the pause a second time. Pauses are counted, and a second one would outlast the single release
  // in ReleaseHeldPause.
  if (!s_HoldsPause) {
    RequestFade(ScreenGloomMan::kRequestFadeIn);
    SetGamePaused(true);
    s_HoldsPause = true;
  } else if (GetUiHooks().getPauseCount() > 0 && !GetUiHooks().isNetworkGame()) {
    // Made again over the pause it still holds (back from how to play): the match stands.
    s_GamePaused = true;
  }
  const float margin = GetMarginWidthRatio();
  const float width = std::fabs(P("RIGHT") - P("LEFT"));
  const float leftPanel = std::fabs(P("GnrcScrnFullLeftPanelRight") - P("GnrcScrnFullLeftPanelLeft"));
  // Keeps the edge ids until the end of the function, by which time the panels and controls that
  // name those edges have been added.
  std::vector<EdgeId> held;

  // The advert area on the left.
  held.push_back(Between("AdvertRight", "GnrcScrnFullLeftPanelLeft", "GnrcScrnFullLeftPanelLeft",
                         "GnrcScrnFullLeftPanelRight", 0.76f, 0.0f, kEdgeAxis_Horizontal));
  // Measured back from AdvertRight, so the area moves as one piece when that edge slides. With a
  // left panel 400 wide, the right side comes to rest at 0.76 * 400 = 304 and the left side 0.65 *
  // 400 = 260 before it, at 44.
  held.push_back(Between("AdvertLeft", "AdvertRight", "GnrcScrnFullLeftPanelLeft", "GnrcScrnFullLeftPanelRight", -0.65f,
                         1.0f, kEdgeAxis_Horizontal));
  // The offset is expressed as a share of the screen width. For a width of 1000, a left panel of
  // 400 and a margin ratio of 0.02 it is 0.86 * 0.4 + 2.5 * 0.02 = 0.394. A zero width gives 0
  // instead of a division by zero.
  const float align = width > 0 ? 0.86f * leftPanel / width + 2.5f * margin : 0.0f;
  // Kept in a member, unlike the ids in held, because the pages are measured against PauseAlign
  // and the options page may be built long after this function has returned.
  m_AlignEdge = Between("PauseAlign", "GnrcScrnFullLeftPanelLeft", "LEFT", "RIGHT", align, 1.0f, kEdgeAxis_Horizontal);
  {
    BasePanelStruct record;
    record.name = "AdvertScreen";
    record.topEdge = "GnrcScrnFullLeftPanelTop";
    record.bottomEdge = "GnrcScrnFullLeftPanelBottom";
    record.leftEdge = "AdvertLeft";
    record.rightEdge = "AdvertRight";
    record.slideEdge = "AdvertRight";
    record.transitionMs = kSlideMs;
    record.boxStyle = 2;
    record.fadeColour[0] = record.fadeColour[1] = record.fadeColour[2] = record.fadeColour[3] = 0;
    record.typeCode = kPanel_Base;
    m_AdvertPanel = AddPanelToScreen<BasePanel>(record);
  }
  // The names with an underscore frame the graphic, those without it frame the panel around it.
  // Mixing them up gives a valid edge in the wrong place.
  held.push_back(Between("Advert_Top", "GnrcScrnFullLeftPanelTop", "GnrcScrnFullLeftPanelBottom",
                         "GnrcScrnFullLeftPanelTop", -0.07f, 1.0f, kEdgeAxis_Vertical));
  held.push_back(Between("Advert_Bottom", "GnrcScrnFullLeftPanelBottom", "GnrcScrnFullLeftPanelBottom",
                         "GnrcScrnFullLeftPanelTop", 0.07f, 1.0f, kEdgeAxis_Vertical));
  held.push_back(Between("Advert_Left", "AdvertLeft", "AdvertRight", "AdvertLeft", 0.05f, 1.0f, kEdgeAxis_Horizontal));
  held.push_back(
      Between("Advert_Right", "AdvertRight", "AdvertRight", "AdvertLeft", -0.05f, 1.0f, kEdgeAxis_Horizontal));
  if (m_AdvertPanel != kNoPanel) {
    static constexpr int32_t kAdvertFrames[1] = {kAdvertGraphic};
    ScreenControlStruct_RecyclableGraphic advert;
    advert.name = "Advert";
    advert.screenIndex = m_AdvertPanel;
    advert.topEdge = "Advert_Top";
    advert.bottomEdge = "Advert_Bottom";
    advert.leftEdge = "Advert_Left";
    advert.rightEdge = "Advert_Right";
    advert.graphicIds = kAdvertFrames;
    advert.graphicCount = 1;
    advert.colourSet = kIconColours;
    advert.sceneBin = kBinPage;
    advert.shown = 1;
    advert.callback = Call::Make(&PauseScreen::OnAdvert, this);
    m_Advert = AddControl(&advert);
    ShowPanel(m_AdvertPanel);
  }

  // The back button, in the left cell of the bottom button row.
  held.push_back(Between("PauseBackRight", "LEFT", "LEFT", "LeftButtonGuideRight", 1.0f, 0.0f, kEdgeAxis_Horizontal));
  held.push_back(Between("PauseBackLeft", "PauseBackRight", "LeftButtonGuideRight", "LeftButtonGuideLeft", -1.0f, 1.0f,
                         kEdgeAxis_Horizontal));
  {
    BasePanelStruct record;
    record.name = "PauseBackPanel";
    record.topEdge = "BottomButtonGuideTop";
    record.bottomEdge = "BottomButtonGuideBottom";
    record.leftEdge = "PauseBackLeft";
    record.rightEdge = "PauseBackRight";
    record.slideEdge = "PauseBackRight";
    record.transitionMs = kSlideMs;
    record.boxStyle = 0;
    record.fadeColour[0] = record.fadeColour[1] = record.fadeColour[2] = record.fadeColour[3] = 0;
    record.typeCode = kPanel_Base;
    // Added but not shown: ShowOptionsPage brings this panel in and ShowMainPage hides it, since
    // going back from the main page means continuing.
    m_BackPanel = AddPanelToScreen<BasePanel>(record);
  }
  if (m_BackPanel != kNoPanel) {
    static constexpr int32_t kBackFrames[1] = {kBackGraphic};
    ScreenControlStruct_StaticGraphic back;
    back.name = "PauseBackButton";
    back.screenIndex = m_BackPanel;
    back.topEdge = "BottomButtonGuideTop";
    back.bottomEdge = "BottomButtonGuideBottom";
    back.leftEdge = "PauseBackLeft";
    back.rightEdge = "PauseBackRight";
    back.graphicIds = kBackFrames;
    back.graphicCount = 1;
    back.alignment = 4;
    back.colourSet = kIconColours;
    back.sceneBin = kBinPage;
    back.shown = 1;
    // Made without a callback, because what the button does depends on the page; ShowOptionsPage
    // sets it and ShowMainPage clears it.
    m_PauseBackButton = AddControl(&back);
    if (BasePanel* panel = GetPanel(m_BackPanel)) panel->GetNavigation().AddEntry("PauseBackButton");
  }

  // Coming back from how to play lands on the options page, where that screen was opened.
  if (s_LastPage == kPageOptions)
    ShowOptionsPage();
  else
    ShowMainPage();
  // OnContinue shows them again.
  ShowHealthBars(false);
}

uint32_t PauseScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  return 20;
}

uint32_t PauseScreen::GraphicUpdate(uint32_t timeMs) { return Q7_GenericScreen::GraphicUpdate(timeMs); }

void PauseScreen::CleanUp() {
  SaveDictionaryStore* settings = SaveDictionaryStore::GetInstance();
  // Removed while the screen is still whole. After one of the ways out this finds nothing left to
  // remove and does nothing.
  RemovePauseBackHandler();
  Q7_GenericScreen::CleanUp();
  if (CommonGameData* common = CommonGameData::GetInstance()) {
    common->BuildProgressSummary(true);
    // The toggles write to the save data alone, so this is where a changed choice reaches the
    // settings store. If either of the two stores is absent, nothing is written.
    if (const SaveGameData* save = common->ReadSaveGameData(); save && settings) {
      settings->SetBool("bMusic", save->GetbMusic(), false);
      settings->SetBool("bSfx", save->GetbSFX(), false);
      settings->Save();
    }
  }
  // Gone under its pause without continue, restart or quit (the match torn down under it):
  // the pause goes with it. The how-to-play push keeps it for the screen made again.
  if (!m_KeepPauseForHowToPlay) ReleaseHeldPause();
  // The pointer refers to an index of a panel that belonged to the screen just cleaned up.
  m_CurrentPage = nullptr;
}

// ---- Pages --------------------------------------------------------------------------------------

void PauseScreen::HideCurrentPage() {
  // m_CurrentPage points at m_MainPanel or m_OptionsPanel itself rather than holding a copy of the
  // index, so a page can be marked as gone through it. No pointer and a pointer to kNoPanel both
  // mean that there is nothing to hide.
  if (!m_CurrentPage || *m_CurrentPage == kNoPanel) return;
  HidePanel(*m_CurrentPage);
  m_CurrentPage = nullptr;
}

void PauseScreen::ReplaceBackHandler(const ZelPtr<FrontEndCallback>& callback) {
  // The old handler goes first, so moving between the pages leaves one handler of this screen on
  // the back stack however often it happens.
  RemovePauseBackHandler();
  if (FrontendMan* man = FrontendMan::GetInstance()) m_PauseBackHandler = man->PushBackHandler(callback);
}

void PauseScreen::RemovePauseBackHandler() {
  // A negative value means that no handler is registered. It is restored below, which makes a
  // second call harmless: the ways out call this and CleanUp calls it again.
  if (m_PauseBackHandler < 0) return;
  if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveBackHandler(static_cast<uint32_t>(m_PauseBackHandler));
  m_PauseBackHandler = -1;
}

void PauseScreen::ShowMainPage() {
  HideCurrentPage();
  s_LastPage = kPageMain;
  // The page is built on its first showing; later visits reuse the panel, its rows and their
  // disabled flags.
  if (m_MainPanel == kNoPanel) {
    std::vector<EdgeId> held;
    // Starts with a multiplier of 0, which leaves the edge at the right side of the screen, the
    // closed position. It is the page's slide edge, and PauseMainRight is based on it and follows.
    held.push_back(Between("PauseMainLeft", "RIGHT", "RIGHT", "PauseAlign", -1.0f, 0.0f, kEdgeAxis_Horizontal));
    held.push_back(Between("PauseMainRight", "PauseMainLeft", "GnrcScrnRightPanelRight", "PauseAlign", 1.0f, 1.0f,
                           kEdgeAxis_Horizontal));
    BasePanelStruct record = PageRecord("PauseMain", "PauseMainLeft", "PauseMainRight", "PauseMainLeft");
    m_MainPanel = AddPanelToScreen<BasePanel>(record);
    if (m_MainPanel == kNoPanel) return;
    const TextRow rows[] = {
        {"PauseTitle", "GnrcScrnTextTitle", nullptr, nullptr, "FEText.PAUSED", kTitleColours, kStandardBox, kBinPage,
         true},
        {"PauseContinue", "GnrcScrnRightButton26", nullptr, nullptr, "FEText.Continue", kTextButtonColours,
         kStandardBox, kBinPage, false},
        {"PauseRestart", "GnrcScrnRightButton30", nullptr, nullptr, "FEText.Restart", kTextButtonColours, kStandardBox,
         kBinPage, false},
        {"PauseOptions", "GnrcScrnRightButton34", nullptr, nullptr, "FEText.Options", kTextButtonColours, kStandardBox,
         kBinPage, false},
        {"PauseQuit", "GnrcScrnRightButton38", nullptr, nullptr, "FEText.Quit", kTextButtonColours, kStandardBox,
         kBinPage, false},
    };
    // Runs parallel to the rows above: entry i is the action of row i, and the title has none. The
    // indices matter further down as well, where 2 is restart and 4 is quit, so a row inserted
    // above them shifts all of these.
    void (PauseScreen::*const presses[])() = {nullptr, &PauseScreen::OnContinue, &PauseScreen::OnRestart,
                                              &PauseScreen::ShowOptionsPage, &PauseScreen::OnQuit};
    ZelPtr<BaseWindow> made[5];
    for (uint32_t i = 0; i < 5; ++i) {
      const TextRow& row = rows[i];
      const std::string top = std::string(row.stem) + "Top", bottom = std::string(row.stem) + "Bottom";
      ScreenControlStruct_StaticText text = RowText(row, m_MainPanel, top, bottom, "PauseMainLeft", "PauseMainRight");
      if (presses[i]) text.callback = Call::Make(presses[i], this);
      made[i] = AddControl(&text);
    }
    // Restart only in a running local match with no snapshot or restore pending.
    const TaskMan* tasks = TaskMan::GetInstance();
    // Either request is enough to block a restart. Without a task manager nothing is pending.
    const bool snapshotPending = tasks && (tasks->GetRequestFlags() & (kRequestSnapshot | kRequestRestore)) != 0;
    const bool restartable = GetUiHooks().isGameLogicRunning() && !snapshotPending && !IsAsyncMatch();
    if (made[2]) made[2]->SetFlag(BaseWindow::kFlagDisabled, !restartable);
    // An asynchronous match is left on the local team's turn only from a few turn states.
    bool quittable = true;
    const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
    const BaseTurnLogic* turns = BaseTurnLogic::GetInstance();
    // Outside an asynchronous match, on another team's turn or without turn logic, this block is
    // skipped and quitting stays allowed.
    if (helper && helper->IsInAsyncMatch() && helper->IsLocalTeamTurn() && turns) {
      const uint32_t state = turns->GetMainState();
      quittable = state == BaseTurnLogic::kStateTurnHandingOver && turns->GetSubState() == kQuitHandOverSubState;
      // Adds the listed states to the hand-over case. In kStatePreTurn the first test gives false
      // and the loop turns it true; in the hand-over at sub-state 3 neither matches and quit is
      // disabled, while sub-state 10 has already passed.
      for (uint32_t s : kQuitStates) quittable = quittable || state == s;
    }
    if (made[4]) made[4]->SetFlag(BaseWindow::kFlagDisabled, !quittable);
  }
  // Back on the main page continues the match.
  ReplaceBackHandler(Call::Make(&PauseScreen::OnContinue, this));
  if (m_BackPanel != kNoPanel) HidePanel(m_BackPanel);
  // The panel slides out rather than vanishing, so the button loses its action at once and a late
  // press does not show this page again.
  if (m_PauseBackButton) m_PauseBackButton->SetCallback({});
  m_CurrentPage = &m_MainPanel;
  ShowPanel(m_MainPanel);
  if (IsGameBeingEnteredOrLeft()) SetMainNavigation();
}

void PauseScreen::SetMainNavigation() {
  BasePanel* panel = GetPanel(m_MainPanel);
  if (!panel) return;
  // Made afresh each time the page is shown, so the links never pile up.
  ControlNavigationMap& map = panel->GetNavigation();
  map.Clear();
  map.AddWindow(panel);
  for (const char* name : {"PauseContinue", "PauseRestart", "PauseOptions", "PauseQuit"}) map.AddEntry(name);
  // Letters and targets pair up by position: down leads to PauseRestart, with PauseOptions as the
  // second choice because restart may be disabled. PauseOptions has the matching pair upwards,
  // restart first and then continue.
  map.SetLinks("PauseContinue", "DD", "PauseRestart", "PauseOptions");
  map.SetLinks("PauseRestart", "UD", "PauseContinue", "PauseOptions");
  map.SetLinks("PauseOptions", "UUD", "PauseRestart", "PauseContinue", "PauseQuit");
  map.SetLinks("PauseQuit", "U", "PauseOptions");
  map.SetSelected("PauseContinue");
}

void PauseScreen::ShowOptionsPage() {
  HideCurrentPage();
  s_LastPage = kPageOptions;
  // Built on the first visit, as the main page is. The two value cells change later through
  // ShowToggle, without a rebuild.
  if (m_OptionsPanel == kNoPanel) {
    std::vector<EdgeId> held;
    // Made with a multiplier of 1, unlike PauseMainLeft, so that the page has its open width when
    // it is measured just below.
    held.push_back(Between("PauseOptionsLeft", "RIGHT", "RIGHT", "PauseAlign", -1.0f, 1.0f, kEdgeAxis_Horizontal));
    held.push_back(Between("PauseOptionsRight", "PauseOptionsLeft", "GnrcScrnRightPanelRight", "PauseAlign", 1.0f, 1.0f,
                           kEdgeAxis_Horizontal));
    // The half widths are measured while the page stands where it is shown.
    const float width = std::fabs(P("RIGHT") - P("LEFT"));
    const float pageWidth = std::fabs(P("PauseOptionsRight") - P("PauseOptionsLeft"));
    const float margin = GetMarginWidthRatio();
    // Back to the closed position now that the width is known, so that the page slides in when it
    // is shown.
    ScreenEdgeManager::SetEdgeMultiplier(Find("PauseOptionsLeft"), 0.0f);
    BasePanelStruct record = PageRecord("PauseOptions", "PauseOptionsLeft", "PauseOptionsRight", "PauseOptionsLeft");
    m_OptionsPanel = AddPanelToScreen<BasePanel>(record);
    // Splits the page into two equal columns with a margin between them, as shares of the screen
    // width. For a screen of 1000, a page of 520 and a margin ratio of 0.02 it is 0.5 * (0.52 -
    // 0.02) = 0.25: columns of 250 with a gap of 20.
    const float half = width > 0 ? 0.5f * (pageWidth / width - margin) : 0.0f;
    held.push_back(Between("PauseOptionsLeftHalfRight", "PauseOptionsLeft", "LEFT", "RIGHT", half, 1.0f,
                           kEdgeAxis_Horizontal));
    held.push_back(Between("PauseOptionsRightHalfLeft", "PauseOptionsLeftHalfRight", "LEFT", "RIGHT", margin, 1.0f,
                           kEdgeAxis_Horizontal));
    if (m_OptionsPanel == kNoPanel) return;
    const SaveGameData* save = CommonGameData::GetInstance() ? CommonGameData::GetInstance()->ReadSaveGameData() : nullptr;
    // Without save data both settings are displayed as on.
    const bool music = !save || save->GetbMusic(), sfx = !save || save->GetbSFX();
    const TextRow rows[] = {
        {"PauseOptionsTitle", "GnrcScrnTextTitle", nullptr, nullptr, "FEText.OPTIONS", kTitleColours, kNoBox,
         kBinOptionsTitle, true},
        {"PauseOptionsMusicText", "GnrcScrnRightHalfButton27", "PauseOptionsLeft", "PauseOptionsLeftHalfRight",
         "FEText.Music", kTextButtonColours, kNoBox, kBinOptions, false},
        {"PauseOptionsMusicValue", "GnrcScrnRightHalfButton29", "PauseOptionsRightHalfLeft", "PauseOptionsRight",
         music ? kMusicOn : kMusicOff, kTextButtonColours, music ? kOnBox : kOffBox, kBinOptions, false},
        {"PauseOptionsSFXText", "GnrcScrnRightHalfButton31", "PauseOptionsLeft", "PauseOptionsLeftHalfRight",
         "FEText.SFX", kTextButtonColours, kStandardBox, kBinOptions, false},
        {"PauseOptionsSFXValue", "GnrcScrnRightHalfButton33", "PauseOptionsRightHalfLeft", "PauseOptionsRight",
         sfx ? kMusicOn : kMusicOff, kTextButtonColours, sfx ? kOnBox : kOffBox, kBinOptions, false},
        {"PauseOptionsControls", "GnrcScrnRightButton34", nullptr, nullptr, "FEText.Controls", kTextButtonColours,
         kStandardBox, kBinOptions, false},
        {"PauseOptionsHowToPlay", "GnrcScrnRightButton38", nullptr, nullptr, "FEText.Howtoplay", kTextButtonColours,
         kStandardBox, kBinOptions, false},
    };
    // Parallel to the rows again. The toggles belong to the value cells at 2 and 4; the labels
    // beside them take no press.
    void (PauseScreen::*const presses[])() = {nullptr,
                                              nullptr,
                                              &PauseScreen::OnToggleMusic,
                                              nullptr,
                                              &PauseScreen::OnToggleSfx,
                                              &PauseScreen::ShowKeyboardControls,
                                              &PauseScreen::OnHowToPlay};
    // The two labels stand in front of boxes of their own rows and edges.
    const char* const boxes[] = {nullptr, "PauseOptionsMusicBack", nullptr, "PauseOptionsSFXBack", nullptr, nullptr,
                                 nullptr};
    ZelPtr<BaseWindow> made[7];
    for (uint32_t i = 0; i < 7; ++i) {
      const TextRow& row = rows[i];
      const std::string top = std::string(row.stem) + "Top", bottom = std::string(row.stem) + "Bottom";
      const char* left = row.left ? row.left : "PauseOptionsLeft";
      const char* right = row.right ? row.right : "PauseOptionsRight";
      if (boxes[i]) {
        ScreenControlStruct_Box box;
        box.name = boxes[i];
        box.screenIndex = m_OptionsPanel;
        box.topEdge = top.c_str();
        box.bottomEdge = bottom.c_str();
        box.leftEdge = left;
        box.rightEdge = right;
        box.boxStyle = kStandardBox;
        box.sceneBin = kBinPage;
        box.rotationMin *= 0.5f;
        box.rotationMax *= 0.5f;
        // Added ahead of its label and in bin 28, where the label has 29. The box reads top and
        // bottom through c_str, so those strings must live until this call is done.
        AddControl(&box);
      }
      ScreenControlStruct_StaticText text = RowText(row, m_OptionsPanel, top, bottom, left, right);
      if (presses[i]) text.callback = Call::Make(presses[i], this);
      made[i] = AddControl(&text);
    }
    // Kept so that OnToggleMusic and OnToggleSfx can redraw their cell without searching for it.
    // The indices follow the order of the rows.
    m_MusicValue = made[2];
    m_SfxValue = made[4];
  }
  // The back handler and the button on the screen share this callback, so both lead to the main
  // page.
  ZelPtr<FrontEndCallback> back = Call::Make(&PauseScreen::ShowMainPage, this);
  ReplaceBackHandler(back);
  if (m_BackPanel != kNoPanel) ShowPanel(m_BackPanel);
  if (m_PauseBackButton) m_PauseBackButton->SetCallback(back);
  m_CurrentPage = &m_OptionsPanel;
  ShowPanel(m_OptionsPanel);
  if (IsGameBeingEnteredOrLeft()) SetOptionsNavigation();
}

void PauseScreen::SetOptionsNavigation() {
  BasePanel* options = GetPanel(m_OptionsPanel);
  BasePanel* back = GetPanel(m_BackPanel);
  if (!options) return;
  ControlNavigationMap& map = options->GetNavigation();
  map.Clear();
  map.AddWindow(options);
  // The back button stands in a panel of its own, so the map must take in both windows before it
  // can link the two. The back panel's map is emptied of the entry Initialize gave it and receives
  // the same two windows.
  if (back) {
    back->GetNavigation().Clear();
    back->GetNavigation().AddWindow(options);
    back->GetNavigation().AddWindow(back);
    map.AddWindow(back);
  }
  for (const char* name : {"PauseBackButton", "PauseOptionsMusicValue", "PauseOptionsSFXValue", "PauseOptionsControls",
                           "PauseOptionsHowToPlay"})
    map.AddEntry(name);
  // The links form one column from music through effects, controls and how to play to the back
  // button. It does not wrap: music has no way up and the back button none down.
  map.SetLinks("PauseOptionsMusicValue", "D", "PauseOptionsSFXValue");
  map.SetLinks("PauseOptionsSFXValue", "UD", "PauseOptionsMusicValue", "PauseOptionsControls");
  map.SetLinks("PauseOptionsControls", "UD", "PauseOptionsSFXValue", "PauseOptionsHowToPlay");
  map.SetLinks("PauseOptionsHowToPlay", "UD", "PauseOptionsControls", "PauseBackButton");
  map.SetLinks("PauseBackButton", "U", "PauseOptionsHowToPlay");
  map.SetSelected("PauseOptionsMusicValue");
}

void PauseScreen::ShowKeyboardControls() {
  // An initialiser list is evaluated from left to right, so KeyboardPanelRight exists when
  // KeyboardPanelLeft is based on it. The panel reaches 0.8 of the screen width and is 0.6 wide,
  // which leaves 0.2 on either side. The array lives until the panel has been added.
  EdgeId held[] = {
      Between("KeyboardPanelRight", "LEFT", "RIGHT", "LEFT", 0.8f, 0.0f, kEdgeAxis_Horizontal),
      Between("KeyboardPanelLeft", "KeyboardPanelRight", "RIGHT", "LEFT", -0.6f, 1.0f, kEdgeAxis_Horizontal),
      Between("KeyboardPanelTop", "TOP", "BOTTOM", "TOP", -0.1f, 1.0f, kEdgeAxis_Vertical),
      Between("KeyboardPanelBottom", "BOTTOM", "BOTTOM", "TOP", 0.15f, 1.0f, kEdgeAxis_Vertical)};
  (void)held;
  BasePanelStruct record;
  record.name = "KeyboardChangePanel";
  record.topEdge = "KeyboardPanelTop";
  record.bottomEdge = "KeyboardPanelBottom";
  record.leftEdge = "KeyboardPanelLeft";
  record.rightEdge = "KeyboardPanelRight";
  record.slideEdge = "KeyboardPanelRight";
  record.transitionMs = kSlideMs;
  record.boxStyle = 1;
  record.fadeColour[0] = record.fadeColour[1] = record.fadeColour[2] = 0;
  record.fadeColour[3] = 230;
  record.modal = 1;
  // The panel goes away once hidden, so its index is not stored and the next press builds a new
  // one.
  record.removeWhenHidden = 1;
  record.typeCode = kPanel_Base;
  // Nothing is added while the key-binding panel cannot be made.
  const int32_t panel = AddPanelToScreen<KeyboardPanel>(record);
  if (panel != kNoPanel) ShowPanel(panel);
}

// ---- Leaving ------------------------------------------------------------------------------------

void PauseScreen::ReleaseHeldPause() {
  // Makes the release happen once for the one pause taken. Continue, for example, releases it here
  // and then closes the screen, whose CleanUp calls this again and finds nothing held; a second
  // release could undo a pause that belongs to something else.
  if (!s_HoldsPause) return;
  s_HoldsPause = false;
  SetGamePaused(false);
  RequestFade(ScreenGloomMan::kRequestFadeOut);
}

// Each way out takes what it needs before the pause screen is closed: the close destroys the
// screen the callback runs on.
void PauseScreen::OnContinue() {
  // Marks the page as gone through the pointer, so a later HideCurrentPage has nothing to hide.
  // This is also the back handler of the main page.
  if (m_CurrentPage) *m_CurrentPage = kNoPanel;
  m_CurrentPage = nullptr;
  ReleaseHeldPause();
  ShowHealthBars(true);
  RemovePauseBackHandler();
  if (FrontendMan* man = FrontendMan::GetInstance()) man->ClosePauseScreen();
}

void PauseScreen::OnRestart() {
  // Declares two callbacks and fills in the first. The second stays empty, so answering no runs
  // nothing of this screen.
  ZelPtr<FrontEndCallback> yes = Call::Make(&PauseScreen::OnRestartConfirmed, this), no;
  FrontendMan::PopUpNotification(this, nullptr, "Prompt.Restart", "FEText.Yes", yes, "FEText.No", no, nullptr, nullptr,
                                 nullptr, true);
}

void PauseScreen::OnRestartConfirmed() {
  if (IXAudioMan* audio = SoundBankMan::GetAudioManager()) {
    // Done while the pause still holds, so the old match's paused sounds are forgotten before
    // ReleaseHeldPause ends it. Pitch and playback speed go back to 1, the normal rate, for the
    // new match.
    audio->ForgetPausedSounds();
    audio->SetGlobalPitchAdjust(1.0f);
  }
  ReplayMan::SetPlaybackSpeed(1.0f, 1.0f);
  ReleaseHeldPause();
  if (BaseTurnLogic* turns = BaseTurnLogic::GetInstance(); turns && turns->IsWeaponPanelOpen())
    turns->CloseWeaponPanel();
  // No handler of a screen about to go stays on the back stack.
  RemovePauseBackHandler();
  if (FrontendMan* man = FrontendMan::GetInstance()) {
    man->ClosePauseScreen();
    man->ClearScreenStack();
  }
  // Comes last and goes through the hooks without touching a member, because the screen has been
  // closed by now. The match restarts with the pause released and the screen stack empty.
  GetUiHooks().restartGame();
}

void PauseScreen::OnQuit() {
  // The network question wins if both tests hold; the asynchronous one is tried next, and a local
  // match gets the plain prompt.
  const char* message = IsNetworkGame() ? "FEText.LeaveGame" : IsAsyncMatch() ? "Prompt.AsyncQuit" : "Prompt.Quit";
  ZelPtr<FrontEndCallback> yes = Call::Make(&PauseScreen::OnQuitConfirmed, this), no;
  FrontendMan::PopUpNotification(this, nullptr, message, "FEText.Yes", yes, "FEText.No", no, nullptr, nullptr, nullptr,
                                 true);
}

void PauseScreen::OnQuitConfirmed() {
  RemovePauseBackHandler();
  CommonGameData* common = CommonGameData::GetInstance();
  if (common) common->SetFeedbackShowChallengeMessage(false);
  // Read into a local before anything is closed: it decides on the return screen further down, and
  // the last line asks the network to clean up.
  const bool network = IsNetworkGame();
  if (FrontendMan* man = FrontendMan::GetInstance()) man->ClosePauseScreen();
  ReleaseHeldPause();
  if (network && common) {
    // The return screen must be in place before the transition to the front end is requested
    // below. A game that is not a network game leaves it unchanged.
    common->SetUIReturnScreen(kReturnToPlayerReview);
    common->CopyReturnScreenToFeedback();
  }
  GetUiHooks().requestGameFlowTransition(kTransitionFrontEnd);
  if (NetworkMan* net = NetworkMan::GetInstance()) net->RequestCleanUp();
}

// ---- Options ------------------------------------------------------------------------------------

namespace {
void ShowToggle(BaseWindow* value, bool on) {
  // A value that is not a static text is left alone. Text and box change together, so the cell
  // cannot say on while it wears the off box.
  if (Q7_StaticText* text = Q7_StaticText::Cast(value)) {
    text->SetText(on ? kMusicOn : kMusicOff, true);
    text->SetBoxStyle(on ? kOnBox : kOffBox);
  }
}
}  // namespace

void PauseScreen::OnToggleMusic() {
  CommonGameData* common = CommonGameData::GetInstance();
  SaveGameData* save = common ? common->ReadSaveGameData() : nullptr;
  // Without save data there is nowhere to keep the choice, so sound and label stay as they are
  // too.
  if (!save) return;
  save->SetbMusic(!save->GetbMusic());
  // Audio and label both take the value read back after the flip. Going from on to off, the save
  // holds false, the player is told false, and the cell shows FEText.Off in box style 16.
  if (IXAudioMan* audio = SoundBankMan::GetAudioManager()) audio->SetOpenALSoundPlayerMusicEnabled(save->GetbMusic());
  ShowToggle(m_MusicValue.Get(), save->GetbMusic());
}

void PauseScreen::OnToggleSfx() {
  CommonGameData* common = CommonGameData::GetInstance();
  SaveGameData* save = common ? common->ReadSaveGameData() : nullptr;
  if (!save) return;
  // Follows the same order as the music toggle: the save first, then the audio player, then the
  // cell.
  save->SetbSFX(!save->GetbSFX());
  if (IXAudioMan* audio = SoundBankMan::GetAudioManager()) audio->SetOpenALSoundPlayerSfxEnabled(save->GetbSFX());
  ShowToggle(m_SfxValue.Get(), save->GetbSFX());
}

void PauseScreen::OnHowToPlay() {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  // Without a how-to-play screen the push would leave the match paused with no screen at all.
  if (!CanCreateScreen(CLSID_Q7_HowToPlayScreen)) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "PauseScreen: no how-to-play screen can be made\n");
    return;
  }
  // The handler is bound to this screen, which the next screen replaces, so it must not stay on
  // the back stack.
  RemovePauseBackHandler();
  // Set before the push, because CleanUp reads it to decide whether the pause ends with the
  // screen. Set any later, the match could start running behind the how-to-play screen.
  m_KeepPauseForHowToPlay = true;
  man->ShowHowToPlay();
}

void PauseScreen::OnAdvert() { Analytics::GetInstance()->LogEventDetails("Advert", "PauseScreen", "Placeholder", false); }
