/*
 * Builds a results screen in code on a net of named screen edges: tabs at the top, command buttons
 * at the bottom, a share column on the right and reward rows on the left. BuildFrame works out the
 * fractions from which the later Build methods place their edges, so it has to run first.
 * Initialize makes the content of the pages up front, and the tab handlers merely show and hide
 * it. Figures and callbacks arrive through SetResults. Smart pointers hold the named controls,
 * plain pointers list the windows of the results page, and CleanUp lets go of both.
 */
#include "VunksVUD/Screens/Results/Q7_NewPostRoundScreen.h"

#include <limits>
#include <memory>

#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Shop/Q7_CoinControl.h"
#include "VunksVUD/Shop/Q7_ShareButton.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

ZEL_CLASS_RECORD(Q7_NewPostRoundScreen, "Q7_NewPostRoundScreen", CLSID_Q7_NewPostRoundScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_NewPostRoundScreen::s_Class(&s_Q7_NewPostRoundScreen_Record, BaseScreen::StaticClass(),
                                            &ZelFactory<Q7_NewPostRoundScreen>);

namespace {

constexpr uint32_t kV = kEdgeAxis_Vertical;
constexpr uint32_t kH = kEdgeAxis_Horizontal;
constexpr uint32_t kColourDefault = 0, kColourTextButton = 2, kColourStandardIcon = 9;
// Front-end graphics.
constexpr int32_t kGraphicWip = 0, kGraphicFacebookIcon = 142, kGraphicTwitterIcon = 301, kGraphicStarOn = 206,
                  kGraphicCloudSaveIcon = 363;
constexpr uint32_t kCloudManual = 1;
constexpr uint32_t kIconAndTextCentred = 5;
constexpr uint32_t kJustifyLeft = 4;

using Call = GenericCallback::ZeroParam<Q7_NewPostRoundScreen>;

void Place(BaseScreenControlStruct& desc, const char* top, const char* bottom, const char* left, const char* right) {
  desc.topEdge = top;
  desc.bottomEdge = bottom;
  desc.leftEdge = left;
  desc.rightEdge = right;
}

// A name that FindEdge does not know gives 0, so two unknown names lie 0 apart; BuildFrame guards
// its divisions against that.
float EdgePosition(const char* name) {
  const int32_t id = ScreenEdgeManager::FindEdge(name);
  return id < 0 ? 0.0f : ScreenEdgeManager::GetEdgePosition(id);
}

// Taken without sign, so the fractions in BuildFrame do not depend on which way an axis runs or
// which edge is named first.
float Distance(float a, float b) { return a > b ? a - b : b - a; }

// Byte 0 is the lowest: of 0x04030201, n = 0 gives 1 and n = 3 gives 4. n has to stay within 0 to
// 3, since shifting a 32-bit value by 32 or more is undefined.
uint8_t ValueByte(uint32_t value, uint32_t n) { return static_cast<uint8_t>(value >> (8 * n)); }

// A tab or command button: a boxed text key under the root window, level, with its callback.
ScreenControlStruct_StaticText ButtonRecord(const char* name, const char* key, const char* top, const char* bottom,
                                            const char* left, const char* right,
                                            const ZelPtr<FrontEndCallback>& callback) {
  ScreenControlStruct_StaticText desc;
  desc.name = name;
  desc.screenIndex = BaseScreen::kRootIndex;
  Place(desc, top, bottom, left, right);
  desc.textSizeEdge = "MediumFont";
  desc.sceneBin = 30;
  desc.text = key;
  // The text is a key here and has to be looked up; BuildTimerRow sets 0 for a text that is
  // already finished.
  desc.lookUp = 1;
  desc.rotationMin = desc.rotationMax = 0;
  desc.textTiltMin = desc.textTiltMax = 0;
  desc.callback = callback;
  desc.colourSet = kColourTextButton;
  desc.justification = 0;
  desc.boxStyle = 6;
  desc.fitMode = 2;
  return desc;
}

}  // namespace

Q7_NewPostRoundScreen::Q7_NewPostRoundScreen() = default;

Q7_NewPostRoundScreen::~Q7_NewPostRoundScreen() {
  // Also here in case the screen goes without its clean-up.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
}

// Figures and callbacks travel with the stack entry; without a FrontendMan nothing is pushed.
void Q7_NewPostRoundScreen::ScreenStackPush(const std::vector<FrontendMan::Stat>& stats,
                                            const ZelPtr<FrontEndCallback>& continueCb,
                                            const ZelPtr<FrontEndCallback>& retry,
                                            const ZelPtr<FrontEndCallback>& quit) {
  if (FrontendMan* man = FrontendMan::GetInstance())
    man->PushResultsEntry(CLSID_Q7_NewPostRoundScreen, stats, continueCb, retry, quit);
}

// Gathers the keys that the controls below look up, so the key of a new button belongs in this
// list as well.
void Q7_NewPostRoundScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {"FEText.MatchStats", "FEText.MatchResults", "FEText.SOCIAL", "FEText.Retry",
                          "FEText.NextMission", "FEText.Quit", "FEText.ShareResult", "FEText.GameOver",
                          "FEText.TutorialComplete"})
    keys.emplace_back(key);
}

// Has to come before Initialize: BuildCommandButtons puts the next-mission and quit callbacks into
// its button records, and a later change of the members would not reach those. The retry callback
// is read only when its button is pressed.
void Q7_NewPostRoundScreen::SetResults(const std::vector<FrontendMan::Stat>& stats,
                                       const ZelPtr<FrontEndCallback>& nextMission,
                                       const ZelPtr<FrontEndCallback>& retry, const ZelPtr<FrontEndCallback>& quit) {
  m_Stats = stats;
  m_ContinueCallback = nextMission;
  m_RetryCallback = retry;
  m_QuitCallback = quit;
}

// The new edge lies off base by the given fraction of the distance between from and to. The layout
// counts on a negative fraction leading down or left and a positive one leading up or right.
// m_InitEdges holds the edge so that later edges and controls can refer to it by name while
// Initialize runs.
void Q7_NewPostRoundScreen::Edge(const char* name, uint32_t axis, const char* base, const char* from, const char* to,
                                 float fraction) {
  m_InitEdges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis));
}

// ---- Initialize, logic and clean-up ---------------------------------------------------------------

void Q7_NewPostRoundScreen::Initialize() {
  SetLayoutId(-1);
  BaseScreen::Initialize();
  // The order matters. BuildFrame sets the fractions and outer edges for the others, and
  // BuildSocialColumn takes the winner's records out of m_Stats before the stat steps run.
  BuildFrame();
  BuildTabs();
  BuildCommandButtons();
  BuildSocialColumn();
  ApplyFirstPlayKeys();
  BuildLeftArea();
  RequestSocialScores();
  BuildStatContent();
  AddTextStatCells();
  AddCardStatCells();
  SetupNavigation();

  // The pages are built whole and only then hidden, so a tab press has nothing to build.
  // m_CurrentTab has to agree with the page left showing, here the results.
  m_CurrentTab = kTabResults;
  Show(m_StatsPageWindow, false);
  Show(m_SocialPageWindow, false);
  Show(m_StatsGrid.Get(), false);
  Show(m_SocialGrid.Get(), false);
  Show(m_VunkPreview.Get(), !m_HideVunkPreview);
  SetResultsWindowsShown(true);

  if (Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance()) hotSeat->EndHandOver();
  // The controls hold the edges they use; the rest go with this Initialize.
  m_InitEdges.clear();
}

uint32_t Q7_NewPostRoundScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  // Asked for again in each update until the state reads kFadedIn, so a manager that appears late
  // or a fade still under way is covered too.
  if (ScreenGloomMan* gloom = ScreenGloomMan::GetInstance(); gloom && gloom->GetState() != ScreenGloomMan::kFadedIn)
    gloom->RequestFade(ScreenGloomMan::kRequestFadeIn);
  return 20;
}

void Q7_NewPostRoundScreen::CleanUp() {
  // The server's callbacks for this screen come off before any of its windows is released.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  // These are plain pointers that own nothing. They are emptied before the base's clean-up, after
  // which they could dangle.
  m_ResultsTabWindows.clear();
  m_StatsPageWindow = m_SocialPageWindow = nullptr;
  // std::addressof gives the address of the smart pointer itself, whatever operator& its class may
  // define. The list takes ZelPtr<BaseWindow> only; the controls held under their own types are
  // reset one by one below it.
  for (ZelPtr<BaseWindow>* w :
       {std::addressof(m_BackPanel), std::addressof(m_TopStrip), std::addressof(m_BottomStrip),
        std::addressof(m_LeftPanel), std::addressof(m_RightPanel), std::addressof(m_StatsTabButton),
        std::addressof(m_ResultsTabButton), std::addressof(m_SocialTabButton), std::addressof(m_RetryButton),
        std::addressof(m_QuitButton), std::addressof(m_NextMissionButton), std::addressof(m_PhotoButton),
        std::addressof(m_TitleText), std::addressof(m_LeftTopPanel), std::addressof(m_ItemBoxes[0]),
        std::addressof(m_ItemBoxes[1]), std::addressof(m_ItemBoxes[2])})
    w->Reset();
  m_FacebookButton.Reset();
  m_TwitterButton.Reset();
  m_GooglePlusButton.Reset();
  m_VunkPreview.Reset();
  m_TotalCoins.Reset();
  m_StatsGrid.Reset();
  m_SocialGrid.Reset();
  BaseScreen::CleanUp();
  // Turns back the fade-in that LogicUpdate kept asking for.
  if (ScreenGloomMan* gloom = ScreenGloomMan::GetInstance()) gloom->RequestFade(ScreenGloomMan::kRequestFadeOut);
}

// ---- The frame ---------------------------------------------------------------------------------

void Q7_NewPostRoundScreen::BuildFrame() {
  // Every margin is 2.5 % of the screen height, on both axes.
  Edge("MainArea_top", kV, "TOP", "TOP", "BOTTOM", -0.025f);
  Edge("MainArea_bot", kV, "BOTTOM", "TOP", "BOTTOM", 0.025f);
  Edge("MainArea_left", kH, "LEFT", "TOP", "BOTTOM", 0.025f);
  Edge("MainArea_right", kH, "RIGHT", "TOP", "BOTTOM", -0.025f);

  auto box = [&](const char* name, const char* top, const char* bottom, const char* left, const char* right,
                 uint32_t style, bool shown) {
    ScreenControlStruct_Box desc;
    desc.name = name;
    desc.screenIndex = kRootIndex;
    desc.sceneBin = 26;
    desc.colourSet = kColourDefault;
    desc.rotationMin = -0.02f;
    desc.rotationMax = 0.02f;
    Place(desc, top, bottom, left, right);
    desc.boxStyle = style;
    desc.shown = shown ? 1 : 0;
    return AddControl(&desc);
  };
  // Of the panels made in this method only the left one starts shown.
  m_BackPanel = box("BackPanel", "MainArea_top", "MainArea_bot", "MainArea_left", "MainArea_right", 17, false);

  // The margin g is the unit for all gaps. On a screen 1000 high and 1500 wide, g is 25, h is 950
  // and w is 1450.
  const float g = Distance(EdgePosition("TOP"), EdgePosition("MainArea_top"));
  const float h = Distance(EdgePosition("MainArea_top"), EdgePosition("MainArea_bot"));
  const float w = Distance(EdgePosition("MainArea_left"), EdgePosition("MainArea_right"));
  // The same 25 units are a different fraction on each axis: 25 / 950 = 0.0263 of the height and
  // 25 / 1450 = 0.0172 of the width. A zero extent gives a gap of 0 rather than a division by
  // zero.
  m_RowGapFraction = h > 0 ? g / h : 0.0f;
  m_ColumnGapFraction = w > 0 ? g / w : 0.0f;
  // Six rows and five gaps fill the height exactly: 6 x 137.5 + 5 x 25 = 950. Three columns and
  // two gaps fill the width: 3 x 466.7 + 2 x 25 = 1450.
  m_RowFraction = (1.0f - 5.0f * m_RowGapFraction) / 6.0f;
  m_ThirdFraction = (1.0f - 2.0f * m_ColumnGapFraction) / 3.0f;
  // The gap is taken from the left part, so the right part comes to 0.45 of the width whatever the
  // gap is: 772.5 + 25 + 652.5 = 1450.
  m_LeftAreaFraction = 0.55f - m_ColumnGapFraction;
  m_RightAreaFraction = 1.0f - m_LeftAreaFraction - m_ColumnGapFraction;

  const char *t = "MainArea_top", *b = "MainArea_bot", *l = "MainArea_left", *r = "MainArea_right";
  Edge("TopArea_bot", kV, t, t, b, -m_RowFraction);
  Edge("BottomArea_top", kV, b, t, b, m_RowFraction);
  // One row and one gap stay free above and below, which leaves the middle four rows and three
  // gaps, 625 of the 950 units.
  Edge("LeftArea_top", kV, t, t, b, -(m_RowFraction + m_RowGapFraction));
  Edge("LeftArea_bot", kV, b, t, b, m_RowFraction + m_RowGapFraction);
  Edge("LeftArea_right", kH, l, l, r, m_LeftAreaFraction);
  Edge("RightArea_left", kH, r, l, r, -m_RightAreaFraction);

  m_TopStrip = box("BackPanel", t, "TopArea_bot", l, r, 17, false);
  m_BottomStrip = box("BackPanel", "BottomArea_top", b, l, r, 17, false);
  m_LeftPanel = box("LeftPanel", "LeftArea_top", "LeftArea_bot", l, "LeftArea_right", 3, true);
  m_RightPanel = box("RightPanel", "LeftArea_top", "LeftArea_bot", "RightArea_left", r, 3, false);
}

void Q7_NewPostRoundScreen::BuildTabs() {
  const char *l = "MainArea_left", *r = "MainArea_right";
  // Each edge is set off from the one before it, so these calls cannot change places. On a main
  // area 1450 wide the tabs span 0 to 466.7, 491.7 to 958.3 and 983.3 to 1450.
  Edge("MatchButton_Right", kH, l, l, r, m_ThirdFraction);
  Edge("ResultsButton_Left", kH, "MatchButton_Right", l, r, m_ColumnGapFraction);
  Edge("ResultsButton_Right", kH, "ResultsButton_Left", l, r, m_ThirdFraction);
  Edge("CardsButton_Left", kH, "ResultsButton_Right", l, r, m_ColumnGapFraction);
  Edge("CardsButton_Right", kH, "CardsButton_Left", l, r, m_ThirdFraction);
  auto tab = [&](const char* name, const char* left, const char* right, const char* key, void (Q7_NewPostRoundScreen::*fn)()) {
    ScreenControlStruct_StaticText desc =
        ButtonRecord(name, key, "MainArea_top", "TopArea_bot", left, right, Call::Make(fn, this));
    return AddControl(&desc);
  };
  m_StatsTabButton = tab("roundText", l, "MatchButton_Right", "FEText.MatchStats", &Q7_NewPostRoundScreen::ShowStatsTab);
  m_ResultsTabButton = tab("roundText2", "ResultsButton_Left", "ResultsButton_Right", "FEText.MatchResults",
                           &Q7_NewPostRoundScreen::ShowResultsTab);
  // The CardsButton edges carry the social tab.
  m_SocialTabButton = tab("socialText", "CardsButton_Left", "CardsButton_Right", "FEText.SOCIAL",
                          &Q7_NewPostRoundScreen::ShowSocialTab);
}

void Q7_NewPostRoundScreen::BuildCommandButtons() {
  const char *l = "MainArea_left", *r = "MainArea_right";
  // The same thirds as in BuildTabs under names of their own, so each command button lines up with
  // the tab above it. The ContinueButton edges carry the next-mission button.
  Edge("RetryButton_right", kH, l, l, r, m_ThirdFraction);
  Edge("ContinueButton_left", kH, "RetryButton_right", l, r, m_ColumnGapFraction);
  Edge("ContinueButton_right", kH, "ContinueButton_left", l, r, m_ThirdFraction);
  Edge("QuitButton_left", kH, "ContinueButton_right", l, r, m_ColumnGapFraction);
  Edge("QuitButton_right", kH, "QuitButton_left", l, r, m_ThirdFraction);
  auto button = [&](const char* name, const char* left, const char* right, const char* key,
                    const ZelPtr<FrontEndCallback>& callback) {
    ScreenControlStruct_StaticText desc =
        ButtonRecord(name, key, "BottomArea_top", "MainArea_bot", left, right, callback);
    return AddControl(&desc);
  };
  // Retry goes through OnRetry, which has to empty the screen stack before the callback is queued;
  // the other two buttons get the callbacks of SetResults directly.
  m_RetryButton = button("retryButton", l, "RetryButton_right", "FEText.Retry", Call::Make(&Q7_NewPostRoundScreen::OnRetry, this));
  m_NextMissionButton =
      button("NextMissionButton", "ContinueButton_left", "ContinueButton_right", "FEText.NextMission", m_ContinueCallback);
  if (m_NextMissionButton) {
    m_NextMissionButton->SetShown(true);
    // The button stays in view but is enabled only if the figures hold a kStatNextMission record.
    // The |= keeps a hit, wherever in the list it was found.
    bool available = false;
    for (const FrontendMan::Stat& s : m_Stats) available |= s.kind == kStatNextMission;
    SetDisabled(m_NextMissionButton.Get(), !available);
  }
  m_QuitButton = button("quitButton", "QuitButton_left", "QuitButton_right", "FEText.Quit", m_QuitCallback);
}

void Q7_NewPostRoundScreen::OnRetry() {
  // Without its callback the button does nothing: emptying the stack would leave no screen.
  if (!m_RetryCallback) return;
  // Closing a pause screen may take this screen with it: both stay held until the end.
  const ZelPtr<Q7_NewPostRoundScreen> self(this);
  const ZelPtr<FrontEndCallback> retry = m_RetryCallback;
  if (FrontendMan* man = FrontendMan::GetInstance()) {
    if (PauseScreen::GetInstance()) man->ClosePauseScreen();
    man->ClearScreenStack();
  }
  // Queued last, after the stack is empty, and also when there is no FrontendMan. The local copy
  // is used because the member may have gone with the screen.
  retry->Queue(kRetrySender, -1);
}

void Q7_NewPostRoundScreen::BuildSocialColumn() {
  const char *t = "MainArea_top", *b = "MainArea_bot";
  // A step is a row and a gap, so the four parts start 0, 1, 2 and 3 steps below LeftArea_top.
  // With rows of 137.5 and gaps of 25 the last one ends at 3 x 162.5 + 137.5 = 625, exactly the
  // height of the middle area.
  const float row = m_RowFraction, step = m_RowGapFraction + m_RowFraction;
  Edge("FButton_bot", kV, "LeftArea_top", t, b, -row);
  Edge("TButton_top", kV, "LeftArea_top", t, b, -step);
  Edge("TButton_bot", kV, "TButton_top", t, b, -row);
  Edge("GButton_top", kV, "LeftArea_top", t, b, -2.0f * step);
  Edge("GButton_bot", kV, "GButton_top", t, b, -row);
  Edge("LowerButtons_top", kV, "LeftArea_top", t, b, -3.0f * step);
  Edge("LowerButtons_bot", kV, "LowerButtons_top", t, b, -row);

  auto share = [&](const char* name, const char* top, const char* bottom, int32_t graphic, uint8_t layer,
                   void (Q7_NewPostRoundScreen::*fn)()) {
    ScreenControlStruct_ShareButton desc;
    desc.name = name;
    desc.screenIndex = kRootIndex;
    Place(desc, top, bottom, "RightArea_left", "MainArea_right");
    desc.textSizeEdge = "SmallFont";
    desc.text = "FEText.ShareResult";
    desc.lookUp = 1;
    desc.coinReward = kShareReward;
    desc.boxStyle = 6;
    desc.shown = 1;
    desc.rotationMin = desc.rotationMax = 0;
    desc.colourSet = kColourTextButton;
    desc.iconGraphicId = graphic;
    desc.sceneBin = layer;
    desc.callback = Call::Make(fn, this);
    // The cast pointer goes into a ZelPtr within the same statement, before the temporary that
    // AddControl returned is destroyed. A failed cast leaves the button null, which Show and
    // SetDisabled accept.
    return ZelPtr<Q7_ShareButton>(Q7_ShareButton::Cast(AddControl(&desc).Get()));
  };
  m_FacebookButton = share("FacebookShareButton", "LeftArea_top", "FButton_bot", kGraphicFacebookIcon, 28,
                           &Q7_NewPostRoundScreen::OnShareFacebook);
  m_TwitterButton = share("TwitterShareButton", "TButton_top", "TButton_bot", kGraphicTwitterIcon, 28,
                          &Q7_NewPostRoundScreen::OnShareTwitter);
  // The third service's button shows the placeholder graphic.
  m_GooglePlusButton = share("GoogleShareButton", "GButton_top", "GButton_bot", kGraphicWip, 27,
                             &Q7_NewPostRoundScreen::OnShareGooglePlus);

  const char *l = "RightArea_left", *r = "MainArea_right";
  // The fractions of the main area are used again on the narrower right area. Three thirds and two
  // gaps still add up to 1, but the gaps shrink with the width: 0.0172 of 652.5 is about 11 units
  // instead of 25.
  Edge("PhotoButton_right", kH, l, l, r, m_ThirdFraction);
  Edge("Vunk7_left", kH, l, l, r, m_ThirdFraction + m_ColumnGapFraction);
  Edge("Vunk7_right", kH, "Vunk7_left", l, r, m_ThirdFraction);
  Edge("Cloud_left", kH, l, l, r, 2.0f * (m_ThirdFraction + m_ColumnGapFraction));
  Edge("Cloud_right", kH, "Cloud_left", l, r, m_ThirdFraction);

  auto iconButton = [&](const char* name, const char* left, const char* right, int32_t graphic) {
    ScreenControlStruct_IconTextButton desc;
    desc.name = name;
    desc.screenIndex = kRootIndex;
    Place(desc, "LowerButtons_top", "LowerButtons_bot", left, right);
    desc.textSizeEdge = "SmallFont";
    desc.text = "";
    desc.lookUp = 1;
    desc.iconGraphicId = graphic;
    desc.iconPlacement = kIconAndTextCentred;
    desc.sceneBin = 27;
    desc.colourSet = kColourTextButton;
    desc.markerCorner = 2;
    desc.rotationMin = desc.rotationMax = 0;
    desc.shown = 1;
    return AddControl(&desc);
  };
  // The photo button carries the third share button's name, as that button does.
  m_PhotoButton = iconButton("GoogleShareButton", l, "PhotoButton_right", kGraphicWip);

  // The winning team's look: every record is taken, the last one counts.
  FrontendMan::Stat look;
  // erase returns the record after the erased one, so the iterator is advanced only past records
  // that stay. The look is copied before its record goes. With no such record it stays as
  // constructed.
  for (auto it = m_Stats.begin(); it != m_Stats.end();) {
    if (it->kind != kStatWinnerLook) {
      ++it;
      continue;
    }
    look = *it;
    it = m_Stats.erase(it);
  }
  // The value packs four bytes, from the lowest up: hat, glasses, moustache and Vunk class.
  // 0x02030105 means hat 5, glasses 1, moustache 3 and class 2. The names are kept in local
  // strings because the record is given their c_str() pointers, which must hold until AddControl
  // has run.
  const XString hat(GetHatName(ValueByte(look.value, 0))), glasses(GetGlassesName(ValueByte(look.value, 1))),
      moustache(GetMoustacheName(ValueByte(look.value, 2)));
  ScreenControlStruct_Vunk vunk;
  vunk.name = "Vunk1";
  vunk.screenIndex = kRootIndex;
  Place(vunk, "LowerButtons_top", "LowerButtons_bot", "Vunk7_left", "Vunk7_right");
  vunk.sceneBin = 29;
  vunk.shown = 1;
  vunk.vunkClass = ValueByte(look.value, 3);
  vunk.accessories[0] = hat.c_str();
  vunk.accessories[1] = glasses.c_str();
  vunk.accessories[2] = moustache.c_str();
  // The fourth accessory has no byte in the value; it comes from the record's text.
  vunk.accessories[3] = look.text.c_str();
  m_VunkPreview = ZelPtr<Q7_VunkControl>(dynamic_cast<Q7_VunkControl*>(AddControl(&vunk).Get()));

  // The third place of the lower row stays empty unless the save data is synchronised by hand; a
  // missing CloudFileMan counts as not by hand.
  const CloudFileMan* cloud = CloudFileMan::GetInstance();
  if (cloud && cloud->GetSyncMode() == kCloudManual)
    (void)iconButton("CloudSaveButton", "Cloud_left", "Cloud_right", kGraphicCloudSaveIcon);
}

void Q7_NewPostRoundScreen::OnShareFacebook() {
  // The reward goes to the counter that BuildStarRow stores in m_TotalCoins, which is null if that
  // row was not built. The button is disabled straight afterwards so that one reward is given, not
  // one for each press. The other two share handlers work the same way.
  if (m_FacebookButton) m_FacebookButton->GiveRewardTo(m_TotalCoins.Get());
  SetDisabled(m_FacebookButton.Get(), true);
}

void Q7_NewPostRoundScreen::OnShareTwitter() {
  if (m_TwitterButton) m_TwitterButton->GiveRewardTo(m_TotalCoins.Get());
  SetDisabled(m_TwitterButton.Get(), true);
}

void Q7_NewPostRoundScreen::OnShareGooglePlus() {
  if (m_GooglePlusButton) m_GooglePlusButton->GiveRewardTo(m_TotalCoins.Get());
  SetDisabled(m_GooglePlusButton.Get(), true);
}

// ---- Tabs ----------------------------------------------------------------------------------------

void Q7_NewPostRoundScreen::Show(BaseWindow* window, bool shown) {
  // Callers pass the pointers of controls that may not have been made, so null is simply skipped.
  if (!window) return;
  // A Vunk control is switched through its own SetVisible, so the pages should go through this
  // method rather than call SetShown themselves.
  if (auto* vunk = dynamic_cast<Q7_VunkControl*>(window))
    (void)vunk->SetVisible(shown);
  else
    window->SetShown(shown);
}

void Q7_NewPostRoundScreen::SetDisabled(BaseWindow* window, bool disabled) {
  if (window) window->SetFlag(BaseWindow::kFlagDisabled, disabled);
}

void Q7_NewPostRoundScreen::SetResultsWindowsShown(bool shown) {
  for (BaseWindow* w : m_ResultsTabWindows) Show(w, shown);
}

void Q7_NewPostRoundScreen::SetShareButtonsShown(bool shown) {
  // The casts give the braced list a single element type; the photo button is already held as a
  // BaseWindow.
  for (BaseWindow* w : {static_cast<BaseWindow*>(m_FacebookButton.Get()), static_cast<BaseWindow*>(m_TwitterButton.Get()),
                        static_cast<BaseWindow*>(m_GooglePlusButton.Get()), m_PhotoButton.Get()})
    Show(w, shown);
}

void Q7_NewPostRoundScreen::ShowStatsPage() {
  // Each page method sets the windows of all three pages, not just its own, so it works from
  // whichever page was showing before.
  Show(m_StatsPageWindow, true);
  Show(m_StatsGrid.Get(), true);
  Show(m_SocialPageWindow, false);
  Show(m_SocialGrid.Get(), false);
  SetResultsWindowsShown(false);
}

void Q7_NewPostRoundScreen::ShowResultsPage() {
  Show(m_StatsPageWindow, false);
  Show(m_StatsGrid.Get(), false);
  Show(m_SocialPageWindow, false);
  Show(m_SocialGrid.Get(), false);
  SetResultsWindowsShown(true);
  // Comes after the list so that m_HideVunkPreview has the last word on the preview.
  Show(m_VunkPreview.Get(), !m_HideVunkPreview);
}

void Q7_NewPostRoundScreen::ShowSocialPage() {
  Show(m_StatsPageWindow, false);
  Show(m_StatsGrid.Get(), false);
  Show(m_SocialPageWindow, true);
  Show(m_SocialGrid.Get(), true);
  SetResultsWindowsShown(false);
}

void Q7_NewPostRoundScreen::ShowStatsTab() {
  // The page method only switches windows; the tab handler around it also records the tab, and the
  // two have to stay in step.
  ShowStatsPage();
  m_CurrentTab = kTabStatistics;
}

void Q7_NewPostRoundScreen::ShowResultsTab() {
  ShowResultsPage();
  m_CurrentTab = kTabResults;
}

void Q7_NewPostRoundScreen::ShowSocialTab() {
  ShowSocialPage();
  m_CurrentTab = kTabSocial;
}

// ---- The reward rows ---------------------------------------------------------------------------

void Q7_NewPostRoundScreen::AddXpBar(const char* top, const char* bottom, const char* left, const char* right) {
  ScreenControlStruct_XPbar bar;
  bar.name = "XPbar";
  bar.screenIndex = kRootIndex;
  Place(bar, top, bottom, left, right);
  bar.textSizeEdge = "SmallFont";
  bar.title = nullptr;
  bar.maxPoints = kXpMax;
  bar.startPoints = kXpStart;
  bar.gainedPoints = kXpGain;
  bar.iconSizeFactor = 1.0f;
  bar.sceneBin = 28;
  bar.colourSet = kColourTextButton;
  bar.rotationMin = bar.rotationMax = 0;
  bar.shown = 1;
  // The list keeps a plain pointer and relies on the screen to hold the control; a bar that could
  // not be made is left out, so no null gets in.
  if (ZelPtr<BaseWindow> made = AddControl(&bar)) m_ResultsTabWindows.push_back(made.Get());
}

void Q7_NewPostRoundScreen::BuildStarRow(int32_t coinsWon, int32_t coinTotal) {
  const char *pt = "LeftTopArea_top", *pb = "LeftTopArea_bot";
  // Gaps of 5 % and parts of 45 % fill the area exactly. In an area 400 high the star spans 20 to
  // 200 and the bar 220 to 400, counted from the top.
  Edge("Star_top", kV, pt, pt, pb, -0.05f);
  Edge("Star_bot", kV, "Star_top", pt, pb, -0.45f);
  // Static, because the record is given a pointer to it; graphicCount has to match its length.
  static constexpr int32_t kStar[] = {kGraphicStarOn};
  ScreenControlStruct_StaticGraphic star;
  star.name = "Star";
  star.screenIndex = kRootIndex;
  Place(star, "Star_top", "Star_bot", "LeftTopArea_left", "LeftTopArea_right");
  star.graphicIds = kStar;
  star.graphicCount = 1;
  star.colourSet = kColourStandardIcon;
  star.sceneBin = 28;
  star.rotation = 0;
  (void)AddControl(&star);

  Edge("PlayerXp_top", kV, "Star_bot", pt, pb, -0.05f);
  Edge("PlayerXp_bot", kV, "PlayerXp_top", pt, pb, -0.45f);
  AddXpBar("PlayerXp_top", "PlayerXp_bot", "LeftTopArea_left", "LeftTopArea_right");

  const ZelPtr<Q7_CoinControl> reward = AddCoinCounter("CoinReward", 0, coinsWon, Q7_CoinControl::kModeGive);
  // Made before the counting starts, because the reward's counter is handed this one as its
  // target. It is kept as a member since the share buttons pay into it later.
  m_TotalCoins = AddCoinCounter("TotalCoins", 2, coinTotal, Q7_CoinControl::kModeTotal);
  if (reward) reward->StartCounting(m_TotalCoins.Get(), nullptr);
}

void Q7_NewPostRoundScreen::BuildTimerRow(const XString& timeText, int32_t grade, int32_t gradeFlag) {
  m_TimerGrade = grade;
  m_TimerGradeFlag = gradeFlag;
  const char *pt = "LeftTopArea_top", *pb = "LeftTopArea_bot", *pl = "LeftTopArea_left", *pr = "LeftTopArea_right";
  // Takes the same upper 45 % as the star in BuildStarRow. The left half holds the icon and the
  // time, the right half the grade.
  Edge("Raw1_top", kV, pt, pt, pb, -0.05f);
  Edge("Raw1_bot", kV, "Raw1_top", pt, pb, -0.45f);
  Edge("centreEdge", kH, pl, pl, pr, 0.5f);
  // The icon's cell is square: as wide as the row is high.
  Edge("TimeIcon_right", kH, pl, "Raw1_bot", "Raw1_top", 1.0f);

  static constexpr int32_t kTimer[] = {kGraphicWip};
  ScreenControlStruct_StaticGraphic icon;
  icon.name = "timerIcon";
  icon.screenIndex = kRootIndex;
  Place(icon, "Raw1_top", "Raw1_bot", pl, "TimeIcon_right");
  icon.graphicIds = kTimer;
  icon.graphicCount = 1;
  icon.colourSet = kColourStandardIcon;
  icon.sceneBin = 28;
  icon.rotation = 0;
  if (ZelPtr<BaseWindow> made = AddControl(&icon)) m_ResultsTabWindows.push_back(made.Get());

  ScreenControlStruct_StaticText text;
  text.name = "timerText";
  text.screenIndex = kRootIndex;
  // The caller's string is only borrowed, which is enough as the control is made before this
  // method returns.
  text.text = timeText.c_str();
  text.lookUp = 0;
  text.justification = kJustifyLeft;
  text.textSizeEdge = "SmallFont";
  Place(text, "Raw1_top", "Raw1_bot", "TimeIcon_right", "centreEdge");
  text.sceneBin = 28;
  text.colourSet = kColourTextButton;
  text.rotationMin = text.rotationMax = 0;
  text.textTiltMin = -0.02f;
  text.textTiltMax = 0.02f;
  if (ZelPtr<BaseWindow> made = AddControl(&text)) m_ResultsTabWindows.push_back(made.Get());

  ScreenControlStruct_GridBox grid;
  grid.name = "GridStar";
  grid.screenIndex = kRootIndex;
  Place(grid, "Raw1_top", "Raw1_bot", "centreEdge", pr);
  grid.sceneBin = 27;
  // The grid has to exist before its cell can be appended; if it was not made, the grade is left
  // out and the rest of the row stays.
  ZelPtr<GridList> stars(GridList::Cast(AddControl(&grid).Get()));
  if (stars) {
    GridItemStruct_Grade cell;
    cell.name = "GradeGridItem";
    cell.textSizeEdge = "SmallFont";
    // Only the low eight bits are kept, so the grade has to lie within 0 to 255; 300 would arrive
    // as 44. Any flag other than 0 becomes 1.
    cell.stars = static_cast<uint8_t>(grade);
    cell.coinCrate = gradeFlag != 0 ? 1 : 0;
    (void)stars->CreateItem(&cell, GridList::kAppend);
    m_ResultsTabWindows.push_back(stars.Get());
  }

  // Raw1_bot lies halfway down the area, as Star_bot does, so the bar takes the same place under
  // either row: from 55 % down to the bottom.
  Edge("PlayerXp_top", kV, "Raw1_bot", pt, pb, -0.05f);
  Edge("PlayerXp_bot", kV, "PlayerXp_top", pt, pb, -0.45f);
  AddXpBar("PlayerXp_top", "PlayerXp_bot", pl, pr);
}
