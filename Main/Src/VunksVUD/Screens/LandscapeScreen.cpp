/*
 * Runs the choice and building of a match's land as a small state machine. Initialize reads the
 * game set-up, makes the hidden buttons and starts the first generation; GenerateLandscape writes
 * the choices and the seed back to the set-up before it starts the generator. CheckGenerationDone,
 * run from Initialize and each normal logic tick, then either opens the buttons for editing or
 * accepts the land. The cycle callbacks change just an index and an icon, and the next generation
 * picks them up. Accepting sets the finished state that IsReady reports.
 */
#include "VunksVUD/Screens/LandscapeScreen.h"

#include <cmath>
#include <cstdio>

#include "Landscape/RandomLandscape.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Data/ThemeList.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontEndGraphics.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/World/BackgroundMan.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace {

using Edges = ScreenEdgeManager;
using Callback = GenericCallback::ZeroParam<Q7_LandscapeScreen>;
using FortCallback = GenericCallback::OneParam<Q7_LandscapeScreen, uint32_t>;

// Front-end graphics the buttons show.
constexpr int32_t kGraphicBlank = 14;
constexpr int32_t kGraphicBack = 15;
constexpr int32_t kGraphicGreenArrow = 147;
constexpr int32_t kGraphicRefresh = 216;
// The icon is this id plus the shape index, so the four ids must stay consecutive: index 3 gives
// 220. Objects (222 to 225) and hazards (226 to 229) work the same way and lie back to back,
// leaving no room for a fifth step of objects.
constexpr int32_t kGraphicShapeFirst = 217;    // kGraphicID_LandscapeSingle, then Double, Cavern, Layered
constexpr int32_t kGraphicObjectsFirst = 222;  // kGraphicID_ObjectsNone ... Three
constexpr int32_t kGraphicHazardsFirst = 226;  // kGraphicID_HazardsNone ... Three

constexpr uint8_t kButtonSceneBin = 29;
constexpr uint32_t kFortsGameType = 1;
constexpr uint32_t kFlowExiting = 7;
constexpr uint32_t kRequestFrontEnd = 1;

const char* const kButtonNames[Q7_LandscapeScreen::kNumButtons] = {"Button0", "Button1", "Button2", "Button3",
                                                                   "Button4", "Button5", "Button6"};

GameData* CurrentGameData() {
  const CommonGameData* common = CommonGameData::GetInstance();
  return common ? common->GetGameData() : nullptr;
}

LandRefData* CurrentLandRef() {
  const GameData* game = CurrentGameData();
  return game ? game->GetLandRef() : nullptr;
}

bool IsRestarting() {
  const CommonGameData* common = CommonGameData::GetInstance();
  return common && common->GetRestartMark();
}

EdgeId Edge(const char* name) { return EdgeId(Edges::FindEdge(name)); }

// The largest index whose table value is at most limit.
uint32_t LargestIndexAtMost(const uint32_t (&table)[4], uint32_t limit) {
  // The test happens before the decrement, so the unsigned counter visits 3, 2, 1, 0 and stops
  // without wrapping. With {0, 3, 8, 13} a limit of 10 gives index 2, and a limit of 0 gives index
  // 0.
  for (uint32_t i = 4; i-- > 0;)
    if (table[i] <= limit) return i;
  return 0;
}

}  // namespace

Q7_LandscapeScreen::Q7_LandscapeScreen() {
  for (ZelPtr<FrontEndCallback>& callback : m_Callbacks) callback.Reset();
  m_Callbacks[kButtonQuit] = Callback::Make(&Q7_LandscapeScreen::OnQuit, this);
  m_Callbacks[kButtonShape] = Callback::Make(&Q7_LandscapeScreen::OnCycleShape, this);
  m_Callbacks[kButtonTheme] = Callback::Make(&Q7_LandscapeScreen::OnCycleTheme, this);
  m_Callbacks[kButtonNewLand] = Callback::Make(&Q7_LandscapeScreen::OnNewLandscape, this);
  m_Callbacks[kButtonHazards] = Callback::Make(&Q7_LandscapeScreen::OnCycleHazards, this);
  m_Callbacks[kButtonObjects] = Callback::Make(&Q7_LandscapeScreen::OnCycleObjects, this);
  m_Callbacks[kButtonAccept] = Callback::Make(&Q7_LandscapeScreen::OnAccept, this);
  s_Instance = this;
}

Q7_LandscapeScreen::~Q7_LandscapeScreen() {
  // Compared first, because a newer screen may have taken over the pointer and must not lose it
  // when the older one goes.
  if (s_Instance == this) s_Instance = nullptr;
  for (ZelPtr<BaseWindow>& button : m_Buttons) button.Reset();
  for (ZelPtr<FrontEndCallback>& callback : m_Callbacks) callback.Reset();
}

void Q7_LandscapeScreen::ScreenStackPush() {
  ScreenStackPushT<Q7_LandscapeScreen>(CLSID_Q7_LandscapeScreen, "Q7_LandscapeScreen", true);
}

// ---- Task operations ------------------------------------------------------------------------------

void Q7_LandscapeScreen::Initialize() {
  // The order below matters. The theme cursor, the fort callbacks and the hazard and object
  // indices must be settled before CreateButtons, which copies them into the controls, and the
  // buttons must exist before SetUpSeed, which hides them and starts the generator.
  BaseScreen::Initialize();
  LoadBundles();
  m_State = kStateEditing;
  m_Themes.clear();
  m_ThemeCursor = 0;
  const IThemeList* themes = IThemeList::GetInstance();
  const GameData* game = CurrentGameData();
  if (themes) {
    for (uint32_t i = 0; i < themes->GetNumThemes(); ++i) {
      m_Themes.push_back(i);
      // Starts the cursor on the theme the set-up already names; with no match it stays at the
      // first theme.
      if (game && game->GetThemeName() == themes->GetThemeName(i)) m_ThemeCursor = static_cast<uint32_t>(m_Themes.size() - 1);
    }
  }
  if (IsFortsGame()) {
    const uint32_t forts = GetFortCount();
    // The two sides are drawn independently, so both may get the same fort.
    m_uLeftFort = ZelRandRange(forts, "Q7_LandscapeScreen::Initialize -- m_uLeftFort");
    m_uRightFort = ZelRandRange(forts, "Q7_LandscapeScreen::Initialize -- m_uRightFort");
    // A forts game reuses the shape and objects buttons for the two forts. The callbacks are
    // swapped here, before CreateButtons hands them to the controls; the side values 1 and 5 equal
    // those buttons' numbers.
    m_Callbacks[kButtonShape] = FortCallback::Make(&Q7_LandscapeScreen::OnCycleFort, this, kSideLeft);
    m_Callbacks[kButtonObjects] = FortCallback::Make(&Q7_LandscapeScreen::OnCycleFort, this, kSideRight);
  } else {
    m_uLeftFort = m_uRightFort = 0;
  }
  if (const LandRefData* land = CurrentLandRef()) {
    // The set-up may hold a count that is not in the table, so it is rounded down to a step the
    // button can show: 6 objects become step 1, which stands for 3.
    m_ObjectsIndex = LargestIndexAtMost(kObjects, land->GetNumLandscapeObjects());
    m_HazardsIndex = LargestIndexAtMost(kHazards, land->GetNumMines());
  }
  CreateButtons();
  CentreCamera();
  SetUpSeed();
  // The first generation may just have drawn the shape, so the icon set in CreateButtons is
  // brought up to date.
  if (!IsFortsGame()) ShowShapeIcon();
  // A level picture is built as soon as it is started: the match need not wait a tick for it.
  CheckGenerationDone();
}

void Q7_LandscapeScreen::CleanUp() {
  BaseScreen::CleanUp();
  m_Themes.clear();
  UnloadBundles();
  RemoveBackHandler(m_QuitBackHandler);
  RemoveBackHandler(m_GenerationBackHandler);
  // From here GetInstance gives null, even though the object itself may live on until its
  // destructor.
  if (s_Instance == this) s_Instance = nullptr;
}

uint32_t Q7_LandscapeScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  const UiHooks& hooks = GetUiHooks();
  // When the game flow is leaving, the quit hold is released and the tick ends early, so a land
  // finished at that moment is no longer opened or accepted.
  if (hooks.getGameFlowState() == kFlowExiting) {
    hooks.setGameFlowQuitHold(false);
    return 1;
  }
  CheckGenerationDone();
  return 20;
}

// Acts once per generation, because both branches leave the generating state. That lets Initialize
// and LogicUpdate both call it without opening or accepting the land twice.
void Q7_LandscapeScreen::CheckGenerationDone() {
  const RandomLandscape* generator = RandomLandscape::GetInstance();
  if (m_State != kStateGenerating || !generator || generator->GetState() != RandomLandscape::kFinished) return;
  if (m_Editable) {
    m_State = kStateEditing;
    EnableEditing();
  } else {
    OnAccept();
  }
}

bool Q7_LandscapeScreen::IsReady() const {
  // Accepting is not enough in an asynchronous match: while the server is busy the answer stays
  // false, even in the finished state.
  if (IsAsyncMatchRunning()) {
    const ServerMan* server = ServerMan::GetInstance();
    if (server && server->IsBusy()) return false;
  }
  return m_State == kStateFinished;
}

// ---- Bundles --------------------------------------------------------------------------------------

void Q7_LandscapeScreen::LoadBundles() {
  if (m_BundlesLoaded) return;
  GrmLoadBundle(CommonGameData::UseLargeScreenBundles() ? kLargeBundle : kBundle);
  GrmLoadBundle(kCommonBundle);
  m_BundlesLoaded = 1;
}

void Q7_LandscapeScreen::UnloadBundles() {
  if (!m_BundlesLoaded) return;
  // Asks the same question as LoadBundles, so the answer must not change while the bundles are
  // loaded, or the other bundle would be unloaded.
  GrmUnloadBundle(CommonGameData::UseLargeScreenBundles() ? kLargeBundle : kBundle);
  GrmUnloadBundle(kCommonBundle);
  m_BundlesLoaded = 0;
}

// ---- Buttons --------------------------------------------------------------------------------------

void Q7_LandscapeScreen::CreateButtons() {
  // Seven equal buttons with eight equal gaps of the margin across the display.
  const EdgeId margin = Edge("MarginHeight"), left = Edge("LEFT"), right = Edge("RIGHT"), none;
  const float m = margin.IsNone() ? 0.0f : std::fabs(Edges::GetEdgePosition(margin));
  const float w = left.IsNone() || right.IsNone()
                      ? 0.0f
                      : std::fabs(Edges::GetEdgePosition(right) - Edges::GetEdgePosition(left));
  // The share of the width each button takes once eight margins are removed. With a width of 780
  // and a margin of 10, (1 - 80 / 780) / 7 is 100 / 780, so each button is 100 wide. Without a
  // known width the share is 0, which also avoids the division.
  const float f = w > 0.0f ? (1.0f - 8.0f * m / w) / 7.0f : 0.0f;
  for (uint32_t i = 0; i < kNumButtons; ++i) {
    char leftName[24], rightName[24];
    std::snprintf(leftName, sizeof leftName, "Button%uLeft", i);
    std::snprintf(rightName, sizeof rightName, "Button%uRight", i);
    // Each button starts from the right edge of the one before, so the loop has to run from left
    // to right.
    const EdgeId base = i == 0 ? left : m_Edges[2 * i - 1];
    m_Edges[2 * i] = EdgeRelativeOffset::FindOrCreateBetween(leftName, base, margin, none, margin.IsNone() ? 0.0f : 1.0f,
                                                             1.0f, kEdgeAxis_Horizontal);
    m_Edges[2 * i + 1] =
        EdgeRelativeOffset::FindOrCreateBetween(rightName, m_Edges[2 * i], left, right, f, 1.0f, kEdgeAxis_Horizontal);

    ScreenControlStruct_IconTextButton record;
    record.name = kButtonNames[i];
    record.topEdge = "BottomButtonGuideTop";
    record.bottomEdge = "BottomButtonGuideBottom";
    record.leftEdge = leftName;
    record.rightEdge = rightName;
    record.callback = m_Callbacks[i];
    record.sceneBin = kButtonSceneBin;
    record.iconGraphicId = kGraphicBlank;
    record.iconPlacement = Q7_IconTextButton::kCentred;
    record.rotationMin = record.rotationMax = 0.0f;
    // Buttons start hidden; EnableEditing shows them once an editable land is built, and for other
    // lands they stay hidden.
    record.shown = 0;
    // One intro length for all seven: a spread would draw from the cosmetic random sequence,
    // moving every later cosmetic choice of the match.
    record.introMaxMs = record.introMinMs;
    m_Buttons[i] = AddControl(&record);
  }
  SetButtonIcon(kButtonQuit, kGraphicBack);
  // The back handler shares the quit button's callback, so going back opens the same prompt. The
  // id is kept for OnAccept and CleanUp to remove.
  if (FrontendMan* man = FrontendMan::GetInstance()) m_QuitBackHandler = man->PushBackHandler(m_Callbacks[kButtonQuit]);
  SetButtonIcon(kButtonAccept, kGraphicGreenArrow);
  SetButtonIcon(kButtonTheme, m_Themes.empty() ? 0 : ThemeIconFor(m_Themes[m_ThemeCursor]));
  SetButtonIcon(kButtonNewLand, kGraphicRefresh);
  SetButtonIcon(kButtonHazards, kGraphicHazardsFirst + static_cast<int32_t>(m_HazardsIndex));
  if (IsFortsGame()) {
    ShowFortIcons();
  } else {
    ShowShapeIcon();
    SetButtonIcon(kButtonObjects, kGraphicObjectsFirst + static_cast<int32_t>(m_ObjectsIndex));
  }

  ControlNavigationMap& navigation = GetNavigation();
  for (const char* name : kButtonNames) navigation.AddEntry(name);
  // The end buttons get a link on one side only, so moving along the row does not wrap around.
  navigation.SetLinks(kButtonNames[0], "R", kButtonNames[1]);
  for (uint32_t i = 1; i + 1 < kNumButtons; ++i)
    navigation.SetLinks(kButtonNames[i], "LR", kButtonNames[i - 1], kButtonNames[i + 1]);
  navigation.SetLinks(kButtonNames[kNumButtons - 1], "L", kButtonNames[kNumButtons - 2]);
  navigation.SetSelected("Button6,Button5,Button4,Button3,Button2,Button1,Button0");
}

void Q7_LandscapeScreen::SetButtonIcon(uint32_t button, int32_t graphic) {
  if (Q7_IconTextButton* b = Q7_IconTextButton::Cast(GetButton(button))) b->SetIconGraphicId(graphic);
}

void Q7_LandscapeScreen::ShowShapeIcon() {
  if (m_uMaskCurrentIndex < kNumShapes)
    SetButtonIcon(kButtonShape, kGraphicShapeFirst + static_cast<int32_t>(m_uMaskCurrentIndex));
  else if (m_uMaskCurrentIndex != kMaskForts)
    // The shape is still to be drawn (or kept): the first shape's icon until it is.
    SetButtonIcon(kButtonShape, kGraphicShapeFirst);
}

void Q7_LandscapeScreen::ShowFortIcons() {
  SetButtonIcon(kButtonShape, GetFortGraphicId(m_uLeftFort));
  // The right fort uses the mirrored graphic, unlike the left one.
  SetButtonIcon(kButtonObjects, GetFortMirroredGraphicId(m_uRightFort));
}

void Q7_LandscapeScreen::ShowButtons(bool shown) {
  for (ZelPtr<BaseWindow>& button : m_Buttons)
    if (button) button->SetShown(shown);
}

// Undoes what GenerateLandscape did for the wait: the hidden buttons, the disabled accept button
// and the handler that ignores going back.
void Q7_LandscapeScreen::EnableEditing() {
  ShowButtons(true);
  GetNavigation().RefreshFocus();
  if (BaseWindow* accept = GetButton(kButtonAccept)) accept->SetFlag(BaseWindow::kFlagDisabled, false);
  RemoveBackHandler(m_GenerationBackHandler);
}

int32_t Q7_LandscapeScreen::ThemeIconFor(uint32_t index) {
  const IThemeList* themes = IThemeList::GetInstance();
  if (!themes || index >= themes->GetNumThemes()) return 0;
  char name[96];
  std::snprintf(name, sizeof name, "kGraphicID_%sIcon", themes->GetThemeName(index));
  return FindFrontEndGraphicId(name);
}

void Q7_LandscapeScreen::RemoveBackHandler(int32_t& id) {
  // A negative id means no handler is held. The id is passed by reference and reset, so OnAccept
  // and CleanUp can both ask for the same removal and the second call does nothing.
  if (id < 0) return;
  if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveBackHandler(static_cast<uint32_t>(id));
  id = -1;
}

bool Q7_LandscapeScreen::IsFortsGame() const {
  const GameData* game = CurrentGameData();
  const SchemeData* scheme = game ? game->GetScheme() : nullptr;
  return scheme && scheme->GetGameType() == kFortsGameType;
}

// ---- Camera ---------------------------------------------------------------------------------------

void Q7_LandscapeScreen::CentreCamera() {
  CameraMan* cameras = CameraMan::GetInstance();
  Camera* camera = cameras ? cameras->GetCamera() : nullptr;
  LandscapeMan* lands = LandscapeMan::GetInstance();
  if (!camera || !lands) return;
  const iPhoneLandscape& land = lands->GetLand();
  // Entering the overview moves the target to the level's centre and keeps the old target as a
  // pan: the land's own centre is set after it, unpanned.
  camera->SetMode(Camera::kModeOverview);
  camera->StopPanning();
  // Half the land's size in each direction is its centre: a land of 1000 by 400 puts the target at
  // 500, 200.
  camera->SetTargetPos(XVector3{land.GetWorldWidth() * 0.5f, land.GetWorldHeight() * 0.5f, 300.0f});
  camera->SetZoomLevel(2);
  camera->SetSnap(true);
}

// ---- Seed and generation --------------------------------------------------------------------------

uint32_t Q7_LandscapeScreen::NormaliseSeed(uint32_t seed) {
  // A seed under the limit passes unchanged, so folding it again makes no difference. For example,
  // 1,000,000,100 leaves a remainder of 101 and becomes 93.
  return seed >= kSeedLimit ? seed % 999999999u - 8u : seed;
}

void Q7_LandscapeScreen::SetUpSeed() {
  const GameData* game = CurrentGameData();
  const LandRefData* land = CurrentLandRef();
  // With no land reference the screen falls back to the picture case: nothing to edit and seed 0.
  const LandRefType type = land ? land->GetLandscapeType() : kLandRefType_ImageFile;
  switch (type) {
    case kLandRefType_ElectRand:
      m_Editable = 1;
      m_Seed = ZelGetTimeMs();
      break;
    case kLandRefType_QuickRand:
    case kLandRefType_Fortified:
      m_Editable = 0;
      m_Seed = ZelGetTimeMs();
      break;
    case kLandRefType_FixedRand:
      m_Editable = 0;
      m_Seed = game ? game->GetRandLandSeed() : 0;
      // Index 5 keeps the stored seed whole; FoldInRandomMask would otherwise replace its low bits
      // and give another land.
      m_uMaskCurrentIndex = kMaskFixed;
      break;
    default:  // the level pictures
      m_Editable = 0;
      m_Seed = 0;
      break;
  }
  const bool restarting = IsRestarting();
  // Overrides what the land type chose above: a forts game outside an asynchronous match can be
  // edited whatever its land type. The low three bits become 5, the forts' mask type 6 less one.
  if (IsFortsGame() && !IsAsyncMatchRunning()) {
    m_Editable = 1;
    m_uMaskCurrentIndex = kMaskForts;
    if (!restarting) m_Seed = (NormaliseSeed(m_Seed) & ~7u) | (kMaskTypes[kMaskForts] - 1);
  }
  // Comes last so that it wins over both choices above: a restarted match rebuilds its land and
  // offers no editing.
  if (restarting) m_Editable = 0;
  GenerateLandscape();
}

// The low three bits hold the mask type less one. For shape 3, type 5, a seed of 1003 is cleared
// to 1000 and becomes 1004. The seed limit is a multiple of 8, so changing these bits cannot lift
// a seed from below the limit to it. A random index is replaced by the drawn shape, so later
// generations keep that shape until the player cycles it.
void Q7_LandscapeScreen::FoldInRandomMask() {
  if (IsRestarting()) return;
  if (m_uMaskCurrentIndex == kMaskRandom)
    m_uMaskCurrentIndex = ZelRandRange(kNumShapes, "Q7_LandscapeScreen::FoldInRandomMask -- m_uMaskCurrentIndex");
  m_Seed = NormaliseSeed(m_Seed);
  // A kept seed (index 5) has no mask type to fold in.
  if (m_uMaskCurrentIndex <= kMaskForts) m_Seed = (m_Seed & ~7u) | (kMaskTypes[m_uMaskCurrentIndex] - 1);
}

void Q7_LandscapeScreen::GenerateLandscape() {
  ShowButtons(false);
  if (BaseWindow* accept = GetButton(kButtonAccept)) accept->SetFlag(BaseWindow::kFlagDisabled, true);
  // Drops the handler of an earlier generation first, so that its id is not overwritten and left
  // behind. The new one calls OnBackIgnored, which does nothing while the land is being built.
  RemoveBackHandler(m_GenerationBackHandler);
  if (FrontendMan* man = FrontendMan::GetInstance())
    m_GenerationBackHandler = man->PushBackHandler(Callback::Make(&Q7_LandscapeScreen::OnBackIgnored, this));
  m_State = kStateGenerating;

  GameData* game = CurrentGameData();
  const IThemeList* themes = IThemeList::GetInstance();
  // Without themes the set-up keeps the theme it has.
  if (game && themes && !m_Themes.empty()) game->SetThemeName(XString(themes->GetThemeName(m_Themes[m_ThemeCursor])));
  if (BackgroundMan* background = BackgroundMan::GetInstance()) background->Refresh();

  RandomLandscape* generator = RandomLandscape::GetInstance();
  LandRefData* land = CurrentLandRef();
  if (!generator || !game || !land) return;
  // Only an editable land writes the player's choices back. Any other land keeps the mines,
  // barrels, objects and forts already in the set-up.
  if (m_Editable) {
    // The first team gets the right fort, the first team of another alliance group the left.
    TeamData* first = nullptr;
    // With alliance groups 2, 2, 5, 5 the first team gets the right fort and the third the left;
    // the others are left as they are, and the loop stops there. Outside a forts game both fort
    // indices are 0.
    for (uint32_t i = 0; i < game->m_Team.GetCount(); ++i) {
      auto* team = static_cast<TeamData*>(game->m_Team[i]);
      if (!team) continue;
      if (!first) {
        first = team;
        team->SetFort(GetFortName(m_uRightFort));
      } else if (team->GetAlliedGroup() != first->GetAlliedGroup()) {
        team->SetFort(GetFortName(m_uLeftFort));
        break;
      }
    }
    land->SetNumMines(static_cast<uint8_t>(kHazards[m_HazardsIndex]));
    land->SetNumBarrels(static_cast<uint8_t>(kHazards[m_HazardsIndex]));
    land->SetNumLandscapeObjects(static_cast<uint8_t>(kObjects[m_ObjectsIndex]));
    FoldInRandomMask();
  }
  // A restart reuses the remembered seed in place of the one SetUpSeed chose, so the same land
  // comes back. Zero counts as nothing remembered; then, as in a fresh match, the current seed is
  // stored for a later restart.
  if (IsRestarting() && s_RememberedSeed != 0)
    m_Seed = s_RememberedSeed;
  else
    s_RememberedSeed = m_Seed;
  // The seed goes to both the game set-up and the land reference, and both must have it before the
  // generator starts.
  game->SetRandLandSeed(m_Seed);
  land->SetLandscapeSeed(m_Seed);
  generator->StartGeneration(land, true);
}

// ---- Callbacks ------------------------------------------------------------------------------------

void Q7_LandscapeScreen::OnQuit() {
  // The second pointer stays null, so answering no runs no callback of this screen, and the back
  // handler for quitting remains in place.
  ZelPtr<FrontEndCallback> yes = Callback::Make(&Q7_LandscapeScreen::OnQuitConfirmed, this), no;
  FrontendMan::PopUpNotification(this, nullptr, kQuitPromptKey, "FEText.Yes", yes, "FEText.No", no, nullptr, nullptr,
                                 nullptr, true);
}

void Q7_LandscapeScreen::OnQuitConfirmed() { GetUiHooks().requestGameFlowTransition(kRequestFrontEnd); }

void Q7_LandscapeScreen::OnCycleShape() {
  // Cycles through 0 to 3 only. An index still marked random goes from 6 to 7 and so to 0, which
  // fits the first shape's icon shown until then.
  if (++m_uMaskCurrentIndex >= kNumShapes) m_uMaskCurrentIndex = 0;
  ShowShapeIcon();
}

void Q7_LandscapeScreen::OnCycleTheme() {
  if (m_Themes.empty()) return;
  if (++m_ThemeCursor >= m_Themes.size()) m_ThemeCursor = 0;
  SetButtonIcon(kButtonTheme, ThemeIconFor(m_Themes[m_ThemeCursor]));
}

void Q7_LandscapeScreen::OnCycleHazards() {
  // Only the index and the icon change here; the mine and barrel counts reach the land with the
  // next GenerateLandscape.
  if (++m_HazardsIndex > 3) m_HazardsIndex = 0;
  SetButtonIcon(kButtonHazards, kGraphicHazardsFirst + static_cast<int32_t>(m_HazardsIndex));
}

void Q7_LandscapeScreen::OnCycleObjects() {
  if (++m_ObjectsIndex > 3) m_ObjectsIndex = 0;
  SetButtonIcon(kButtonObjects, kGraphicObjectsFirst + static_cast<int32_t>(m_ObjectsIndex));
}

void Q7_LandscapeScreen::OnCycleFort(uint32_t side) {
  // A reference, so the step below changes the chosen side's own index. Any side other than
  // kSideLeft counts as the right one.
  uint32_t& fort = side == kSideLeft ? m_uLeftFort : m_uRightFort;
  // Without forts the index stays 0.
  if (++fort >= static_cast<uint32_t>(GetFortCount())) fort = 0;
  ShowFortIcons();
}

void Q7_LandscapeScreen::OnNewLandscape() {
  if (RandomLandscape* generator = RandomLandscape::GetInstance()) {
    // The two draws are separate statements to fix their order; inside one expression the compiler
    // could take them either way round and give another seed. They form the upper and lower 16
    // bits: 1 and 2 give 65,538.
    const uint32_t high = generator->NextRandom() & 0xFFFFu;
    const uint32_t low = generator->NextRandom() & 0xFFFFu;
    m_Seed = high * 65536u + low;
  }
  // GenerateLandscape folds again for an editable land. The second pass changes nothing, as the
  // shape is already drawn, the seed is below the limit and its low bits are set.
  FoldInRandomMask();
  GenerateLandscape();
}

// Used by the accept button and, for a land that cannot be edited, by CheckGenerationDone. It
// builds nothing, so the land stays as last generated. In the second case the handler that ignores
// going back remains until CleanUp.
void Q7_LandscapeScreen::OnAccept() {
  RemoveBackHandler(m_QuitBackHandler);
  ShowButtons(false);
  m_State = kStateFinished;
}
