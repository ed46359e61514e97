/*
 * Keeps a bit mask of the HUD elements and turns each change of a bit into calls on the sprites,
 * buttons, touch regions and child screens. ShowElement and HideElement are the way in for most
 * changes, and they call each other, because opening or closing the weapon panel takes down or
 * brings back other elements. While m_Hidden is set, ShowElement records the bit and displays
 * nothing; ShowAll then replays the mask through PostRestoreSnapshot, the same path a restored
 * snapshot takes. LogicUpdate runs the per-tick updates first, then takes the action buttons down
 * when the local side has lost control. Initialize must have created the pieces before elements
 * are shown.
 */
#include "VunksVUD/Hud/HudMan.h"

#include <cstring>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/CardHudMan.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Vunks/FloatingText.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XInput/DisplayMetrics.h"
#include "XSound/IXAudioMan.h"
#include "XSound/SoundInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(HudMan, "HudMan", CLSID_HudMan, &g_VunksVUDUnit, 0);
XEntityClass HudMan::s_Class(&s_HudMan_Record, BaseManager::StaticClass(), &ZelFactory<HudMan>);

namespace {

// Touch regions of the input translator.
constexpr uint32_t kTouchWeapons = 2, kTouchUtility = 3, kTouchFire = 4, kTouchJump = 7, kTouchBackflip = 8,
                   kTouchDonkey = 15, kTouchDpad = 22;
constexpr uint8_t kSceneBin = 20;
constexpr uint32_t kSoundDonkeyBray = 74;
constexpr int32_t kWeaponShotgun = 7;
constexpr int32_t kWeaponRope = 37;
// The network player's flag that gives the local side control.
constexpr uint32_t kNetPlayerInControl = 2;
constexpr float kAimRangeDegrees = 95.0f;

// The text-key stems of the commentary kinds 0-20.
constexpr const char* kCommentaryStems[] = {
    "Com.LandDeath.", "Com.TeamDeath.", "Com.GameDrawn.", "Com.WaterDeath.", "Com.SuddenDeath.", "Com.VunkKill1.",
    "Com.VunkKill2.", "Com.VunkKill3.", "Com.VunkKill4.", "Com.VunkKill5.", "Com.VunkKill6.", "Com.VunkKill7.",
    "Com.VunkKill8.", "Com.VunkKill9.", "Com.3MinsLeft.", "Com.CrateDrop.", "Com.HealthDrop.",
    "Com.ReplayComments.", "Com.DelayOver.", "Com.TurnStart.", "Com.TeamWin."};
// Follows the table, which now has 21 stems, so a stem added at the end widens the range
// ShowCommentary accepts and the keys CollectTextKeys produces.
constexpr uint32_t kCommentaryKinds = sizeof kCommentaryStems / sizeof kCommentaryStems[0];
// The index of "Com.WaterDeath." in the table above; it must change if stems are inserted before
// that entry.
constexpr uint32_t kCommentaryWaterDeath = 3;

// The elements hidden when an overlay pauses the match, in order.
constexpr uint32_t kPausedElements[] = {13, 12, 16, 14, 15, 17, 18, 21, 25, 26, 27, 28};
// The action group, hidden when the local side loses control, in order.
constexpr uint32_t kActionGroup[] = {13, 12, 6, 20, 19, 14, 16, 17, 18, 15, 21};

// Null before the common data exists; IsTutorial and IsEasyScheme then both answer false.
const GameData* CurrentGameData() {
  const CommonGameData* common = CommonGameData::GetInstance();
  return common ? common->GetGameData() : nullptr;
}

bool IsTutorial() {
  const GameData* game = CurrentGameData();
  return game && game->GetLogicType() == kLogicTypeTutorial;
}

// Compares the scheme's name with the text key, not with a translated title. A missing game,
// scheme or name counts as not easy.
bool IsEasyScheme() {
  const GameData* game = CurrentGameData();
  const SchemeData* scheme = game ? game->GetScheme() : nullptr;
  const StringName* name = scheme ? scheme->GetSchemeName() : nullptr;
  return name && std::strcmp(name->GetName().c_str(), "FEText.Easy") == 0;
}

// Answers -1 when there is no turn logic, so LogicUpdate can compare the state without a null
// test.
int32_t TurnState() {
  const BaseTurnLogic* turn = BaseTurnLogic::GetInstance();
  return turn ? static_cast<int32_t>(turn->GetMainState()) : -1;
}

Vunk* CurrentVunk() {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetCurrentVunk() : nullptr;
}

// Whether a network game's local player lacks the flag of control.
bool NetworkPlayerLacksControl() {
  // A missing local player counts as not lacking control, which agrees with IsLocalInControl,
  // whose answer starts as true.
  if (!InNetworkGame()) return false;
  const tNetPlayer* local = NetworkMan::GetInstance()->GetLocalPlayer();
  return local && !local->IsFlagSet(kNetPlayerInControl);
}

// No input method of this program shows the movement arrows (every pad uses method 1).
bool InputMethodShowsMoveArrows() { return false; }

}  // namespace

// The newest instance becomes the one GetInstance returns. The activity ids are filled here
// because the array has no initializer in the class, and SnapshotTo writes all 16 of them.
HudMan::HudMan() {
  for (int32_t& id : m_LabelActivities) id = -1;
  s_Instance = this;
  IHudInputView::Install(this);
}

// CleanUp may already have destroyed the floating texts; the list is empty then and the second
// call does nothing. The buttons and the timer are released here, not in CleanUp.
HudMan::~HudMan() {
  IHudInputView::Remove(this);
  DestroyFloatingTexts();
  DestroyTimer();
  ReleaseButtons();
  // Cleared only if it still points here, so destroying an older instance doesn't unregister a
  // newer one.
  if (s_Instance == this) s_Instance = nullptr;
}

uint32_t HudMan::GetUpdateType() { return 6; }

// ---- Control ------------------------------------------------------------------------------------

bool HudMan::IsAsyncOffTurn() const {
  // Unlike IsLocalInControl, this doesn't ask whether the turn is live, so ShowElement refuses
  // elements during the opening placement too whenever it isn't the local team's turn.
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  return helper && helper->IsInAsyncMatch() && !helper->IsLocalTeamTurn();
}

bool HudMan::IsLocalInControl() const {
  // Stays true outside network and asynchronous matches. Each test below can only take control
  // away, so a match that is both kinds needs both conditions.
  bool control = true;
  if (InNetworkGame())
    if (const tNetPlayer* local = NetworkMan::GetInstance()->GetLocalPlayer())
      control = local->IsFlagSet(kNetPlayerInControl);
  // In the opening placement each side places its own team: no turn is live yet.
  if (const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
      helper && helper->IsInAsyncMatch() && helper->IsTurnLive())
    control = control && helper->IsLocalTeamTurn();
  return control;
}

bool HudMan::IsRefusedOffTurn(uint32_t element) {
  // Leaves 1, 2 and 8 to 11 allowed: the turn timer, for instance, can still be shown during the
  // opponent's turn.
  return element == 0 || (element >= 3 && element <= 7) || (element >= 12 && element < kNumElements);
}

void HudMan::SetTouchRegion(uint32_t id, bool on) {
  if (RawInputTranslator* input = RawInputTranslator::GetInstance()) input->SetZoneEnabled(id, on);
}

// ---- Elements -----------------------------------------------------------------------------------

void HudMan::ShowElement(uint32_t element) {
  if (element >= kNumElements) return;
  // Refused before the bit is set, so the request is forgotten and must be made again once the
  // local turn comes.
  if (IsRefusedOffTurn(element) && IsAsyncOffTurn()) return;
  const uint32_t bit = 1u << element;
  // Repeated requests stop here, which lets callers ask on every tick. Element 16 goes on because
  // its button depends on the Vunk's present state, which may have changed since the bit was set.
  if ((m_ElementMask & bit) && element != 16) return;
  m_ElementMask |= bit;
  // The bit is already recorded at this point. For elements 0 to 7, ShowAll does the display later
  // by replaying the mask.
  if (m_Hidden) return;
  switch (element) {
    case 0: {
      WeaponsPanelScreen::Open();
      // Without control the panel is opened, but the other elements and m_WeaponPanelOpen stay as
      // they are.
      if (!IsLocalInControl()) return;
      if (m_ElementMask & (1u << 13)) {
        m_ElementMask &= ~(1u << 13);
        SetButtonShown(kFireButton, false);
        SetTouchRegion(kTouchFire, false);
      }
      HideElement(14);
      HideElement(12);
      // Bits 3 and 4 go together, as the prompt belongs to the band. The flag tested here still
      // has its value from before this opening, because it is set only at the end of the case.
      if (m_ElementMask & (1u << 3)) {
        m_ElementMask &= ~((1u << 3) | (1u << 4));
        if (!m_WeaponPanelOpen)
          if (Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance()) hotSeat->EndHandOver();
      }
      // Only the sprites go down here. Bits 17 and 15 stay set so that HideElement(0) knows to
      // bring these buttons back when the panel closes.
      if (m_ElementMask & (1u << 17)) SetButtonShown(kGirderButton, false);
      if (m_ElementMask & (1u << 15)) {
        SetButtonShown(kMagnetAttractButton, false);
        SetButtonShown(kMagnetRepelButton, false);
      }
      m_WeaponPanelOpen = 1;
      break;
    }
    case 2:
      SetTimerShown(true);
      break;
    case 3:
      // With the weapon panel up the band doesn't slide in; only its bit is recorded.
      if (!(m_ElementMask & 1u))
        if (Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance()) hotSeat->RequestSlideIn();
      break;
    case 4:
      if (Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance()) hotSeat->BeginHandOver();
      // The prompt implies the band, so bit 3 is set directly, without a slide-in request. A later
      // HideElement(3) then finds the bit and ends the hand-over.
      m_ElementMask |= 1u << 3;
      break;
    case 5:
      SetArrowShown(true);
      break;
    case 6: {
      if (!IsLocalInControl()) return;
      // Remembered even when the crosshair can't come up now: closing the weapon panel reads this
      // flag and asks for element 6 again.
      m_CrosshairRequested = 1;
      if (m_WeaponPanelOpen || GetFrameworkHooks().getPauseCount() > 0) {
        // The bit is dropped again because nothing was displayed. If it stayed set, the next
        // request would stop at the early return and the crosshair would not appear.
        m_ElementMask &= ~bit;
      } else {
        SetCrosshairShown(true);
        ShowElement(12);
        ShowElement(21);
      }
      const Vunk* vunk = CurrentVunk();
      if (vunk && vunk->GetCurrentWeapon() == kWeaponShotgun && (IsTutorial() || IsEasyScheme())) SetDotsShown(true);
      break;
    }
    case 16: {
      if (!IsLocalInControl()) return;
      const Vunk* vunk = CurrentVunk();
      const uint32_t usingUtility =
          Vunk::kStateJetPack | Vunk::kStateNinjaRope | Vunk::kStateUtilityFall | Vunk::kStateParachute;
      // The button and its touch region follow the Vunk's state: up while one of these four states
      // is on, down otherwise or when there is no current Vunk.
      const bool up = vunk && (vunk->GetState() & usingUtility) != 0;
      SetButtonShown(kDropItemButton, up);
      SetTouchRegion(kTouchUtility, up);
      break;
    }
    case 19:
    case 20:
      if (IsLocalInControl() && !m_HudDisabled && InputMethodShowsMoveArrows()) {
        if (element == 19)
          SetRopeArrowsShown(true);
        else
          SetJetpackArrowsShown(true);
      }
      break;
    default:
      break;  // only the bit
  }
}

// Leaves the crosshair, the dots and the request alone at the limits and beyond: an aim of 94
// hides them, 95 or -95 doesn't. With no current Vunk the aim counts as 0 and they are hidden.
void HudMan::HideAimWithinRange() {
  const Vunk* vunk = CurrentVunk();
  const float aim = vunk ? vunk->GetAim() : 0.0f;
  if (aim <= -kAimRangeDegrees || aim >= kAimRangeDegrees) return;
  m_CrosshairRequested = 0;
  SetCrosshairShown(false);
  SetDotsShown(false);
}

void HudMan::HideElement(uint32_t element) {
  if (element >= kNumElements) return;
  const uint32_t bit = 1u << element;
  // An element whose bit is clear is left untouched, including its sprite and touch region. Code
  // that must force something down either sets the bit first, as Initialize does, or calls the
  // setters directly, as SetMoveControlsShown does.
  if (!(m_ElementMask & bit)) return;
  m_ElementMask &= ~bit;
  switch (element) {
    case 0:
      WeaponsPanelScreen::Close();
      // Must come before ShowElement(6), which refuses the crosshair while this flag is set.
      m_WeaponPanelOpen = 0;
      if (m_CrosshairRequested) ShowElement(6);
      // Opening the panel hid these buttons but kept their bits, so the bits tell which ones to
      // bring back.
      if (m_ElementMask & (1u << 17)) SetButtonShown(kGirderButton, true);
      if (m_ElementMask & (1u << 15)) {
        SetButtonShown(kMagnetAttractButton, true);
        UpdateButtons();
      }
      ShowElement(12);
      break;
    case 2:
      SetTimerShown(false);
      break;
    case 3:
      // Hiding the band also drops the prompt. The hand-over is ended only with the panel closed,
      // since opening the panel has already ended it.
      m_ElementMask &= ~(1u << 4);
      if (!m_WeaponPanelOpen)
        if (Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance()) hotSeat->EndHandOver();
      break;
    case 5:
      SetArrowShown(false);
      break;
    case 6:
      HideAimWithinRange();
      break;
    case 12:
      SetButtonShown(kWeaponsButton, false);
      SetTouchRegion(kTouchWeapons, false);
      break;
    case 13:
      SetButtonShown(kFireButton, false);
      SetTouchRegion(kTouchFire, false);
      break;
    case 14:
      SetButtonShown(kFuseButton, false);
      // Elements 14 to 18 and 28 share this touch region, so hiding one of them switches it off
      // for the whole group. The pairs 12 and 26, 13 and 25, and 23 and 27 share regions in the
      // same way. When swapping two of them, hide the old one before showing the new one.
      SetTouchRegion(kTouchUtility, false);
      break;
    case 15:
      SetButtonShown(kMagnetAttractButton, false);
      SetButtonShown(kMagnetRepelButton, false);
      SetTouchRegion(kTouchUtility, false);
      break;
    case 16:
      SetButtonShown(kDropItemButton, false);
      SetTouchRegion(kTouchUtility, false);
      break;
    case 17:
      SetButtonShown(kGirderButton, false);
      SetTouchRegion(kTouchUtility, false);
      break;
    case 18:
      SetButtonShown(kStrikeLeftButton, false);
      SetButtonShown(kStrikeRightButton, false);
      SetTouchRegion(kTouchUtility, false);
      break;
    case 19:
      SetRopeArrowsShown(false);
      break;
    case 20:
      SetJetpackArrowsShown(false);
      break;
    case 21:
      if (XMeshInstance* gauge = m_DonkeyGauge.Get()) gauge->SetVisible(false);
      SetTouchRegion(kTouchDonkey, false);
      break;
    case 22:
      SetDpadShown(false);
      SetTouchRegion(kTouchDpad, false);
      break;
    case 23:
      SetButtonShown(kJumpButton, false);
      SetTouchRegion(kTouchJump, false);
      break;
    case 24:
      SetButtonShown(kBackflipButton, false);
      SetTouchRegion(kTouchBackflip, false);
      break;
    case 25:
      SetButtonShown(kPlaceVunkButton, false);
      SetTouchRegion(kTouchFire, false);
      break;
    case 26:
      SetButtonShown(kUndoButton, false);
      SetTouchRegion(kTouchWeapons, false);
      break;
    case 27:
      SetButtonShown(kConfirmButton, false);
      SetTouchRegion(kTouchJump, false);
      break;
    case 28:
      SetButtonShown(kRandomPlaceButton, false);
      SetTouchRegion(kTouchUtility, false);
      break;
    default:
      break;  // 1, 4, 7-11: only the bit
  }
}

void HudMan::SetMoveControlsShown(bool pad, bool jumps) {
  if (pad) {
    ShowElement(22);
  } else {
    // Written out instead of calling HideElement, so the pad and its touch region go off even if
    // the bit was already clear. The jump and backflip buttons below are handled the same way.
    m_ElementMask &= ~(1u << 22);
    SetDpadShown(false);
    SetTouchRegion(kTouchDpad, false);
  }
  if (jumps) {
    ShowElement(23);
    ShowElement(24);
  } else {
    m_ElementMask &= ~((1u << 23) | (1u << 24));
    SetButtonShown(kJumpButton, false);
    SetButtonShown(kBackflipButton, false);
    SetTouchRegion(kTouchJump, false);
    SetTouchRegion(kTouchBackflip, false);
  }
}

void HudMan::HideAll() {
  if (m_Hidden) return;
  // Set before the loop, because HideElement(0) may call ShowElement for 6 and 12; with the flag
  // set those calls only record bits. Bit 6 is cleared again when the loop reaches it.
  m_Hidden = 1;
  // This clears the bits themselves, so ShowAll brings back only what was requested after the
  // hiding. If ShowElement(2) is called while hidden, for example, the timer appears at ShowAll.
  for (uint32_t e = 0; e <= 7; ++e) HideElement(e);
  const VunkMan* vunks = VunkMan::GetInstance();
  const uint32_t n = vunks ? vunks->GetNumVunks() : 0;
  for (uint32_t i = 0; i < n && i < kMaxVunks; ++i) {
    HideVunkElement(kVunkLabel, static_cast<int32_t>(i));
    HideVunkElement(kVunkDamage, static_cast<int32_t>(i));
  }
}

void HudMan::ShowAll() {
  if (!m_Hidden) return;
  // Must be cleared first: the replay goes through ShowElement, which displays nothing while the
  // flag is set.
  m_Hidden = 0;
  PostRestoreSnapshot();
}

void HudMan::SetPaused(bool paused) {
  if (!paused) return;
  // The bits are cleared along with the display, so these elements return only when something asks
  // for them again after the pause.
  for (uint32_t e : kPausedElements) HideElement(e);
  SetMoveControlsShown(false, false);
}

void HudMan::OnGamePaused(bool paused) {
  if (paused) DrawChangedItems();
}

// ---- Weapon panel -----------------------------------------------------------------------------

void HudMan::EnterWeaponPanelMode() {
  ShowElement(0);
  m_ElementMask &= ~(1u << 1);
  SetMoveControlsShown(false, false);
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->ShowCursor();
  if (CardHudMan* cards = CardHudMan::GetInstance()) cards->SetVisible(false);
  // In control and with the HUD visible, ShowElement(0) has already cleared bit 3 and this does
  // nothing. It matters when ShowElement(0) returned early and left the band up.
  HideElement(3);
}

void HudMan::LeaveWeaponPanelMode() {
  // Does nothing if the panel's bit is already clear, but the steps below still run and restore
  // the movement controls, cursor and cards.
  HideElement(0);
  ShowElement(1);
  ShowElement(22);
  ShowElement(23);
  ShowElement(24);
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->HideCursor();
  if (CardHudMan* cards = CardHudMan::GetInstance()) cards->SetVisible(true);
}

int32_t HudMan::TakeWeaponPanelChoice() {
  WeaponsPanelScreen* panel = WeaponsPanelScreen::GetInstance();
  return panel ? panel->TakeChosenWeapon() : WeaponsPanelScreen::kNoChoice;
}

// ---- Commentary -------------------------------------------------------------------------------

bool HudMan::CommentaryEnabled() const { return !IsTutorial() && !m_Hidden; }

void HudMan::ShowCommentary(uint32_t kind, bool clear) {
  // Guards the table index; 21 and above are ignored, and no line is drawn for them.
  if (kind >= kCommentaryKinds) return;
  m_Commentary.Show(kCommentaryStems[kind], clear, CommentaryEnabled());
}

void HudMan::CollectTextKeys(std::vector<std::string>& keys) {
  // Appends five keys per kind, "Com.LandDeath.1" to "Com.LandDeath.5" for kind 0. With kind 3
  // skipped that makes 20 times 5, or 100 keys, added after whatever the vector already holds.
  for (uint32_t kind = 0; kind < kCommentaryKinds; ++kind) {
    if (kind == kCommentaryWaterDeath) continue;
    for (int n = 1; n <= 5; ++n) keys.push_back(kCommentaryStems[kind] + std::to_string(n));
  }
}

void HudMan::ShowDrownedCommentary(const char* name) { m_Commentary.ShowDrownedVunk(name, CommentaryEnabled()); }

void HudMan::ShowCommentaryText(const char* text, bool clear) {
  if (CommentaryEnabled()) m_Commentary.ShowText(text, clear);
}

void HudMan::QueueCommentaryText(const char* text, bool clear) { m_Commentary.ShowText(text, clear); }

// ---- Floating texts -----------------------------------------------------------------------------

void HudMan::SetProjectionHook(ProjectFn fn) { s_Project = fn; }

XVector3 HudMan::Project(const XVector3& world) {
  const float w[3] = {world.x, world.y, world.z};
  float screen[3] = {world.x, world.y, world.z};
  // Whatever a failing hook wrote to the screen array is discarded, and the world point is
  // returned.
  if (!s_Project || !s_Project(w, screen)) return world;
  return XVector3{screen[0], screen[1], screen[2]};
}

void HudMan::AddFloatingText(const char* text, const XVector3& world, const XVector3& velocity, uint32_t colour) {
  constexpr float kScale = 40.0f;
  // The position is projected once, here, so the text doesn't follow later camera movement. The
  // list owns the object until LogicUpdate or DestroyFloatingTexts deletes it.
  m_FloatingTexts.push_back(new FloatingText(text, Project(world), velocity, colour, 0u, kScale));
}

void HudMan::DestroyFloatingTexts() {
  for (FloatingText* text : m_FloatingTexts) delete text;
  m_FloatingTexts.clear();
}

// ---- Zozodo Vavozu gauge ------------------------------------------------------------------------

void HudMan::CreateDonkeyGauge() {
  const CommonGameData* common = CommonGameData::GetInstance();
  // The gauge pointer then stays null, which UpdateDonkeyGauge and HideElement(21) both test for.
  if (!common || !common->IsGoldenDonkeyAvailable()) return;
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance("HudGoldenDonkey", &made, kSceneBin, 0) < 0 || !made) return;
  // The type is checked before the cast. The member has to hold a reference of its own, because
  // the one from creation is released on the next line and the gauge is used after that.
  if (made->GetType() == kResourceTypeMesh) m_DonkeyGauge = static_cast<XMeshInstance*>(made);
  made->Release();
  XMeshInstance* gauge = m_DonkeyGauge.Get();
  if (!gauge) return;
  const float w = GetDisplayWidth(), h = GetDisplayHeight();
  // Placed 1.5% of the width in from the right edge and 76% of the way up: on a 1000 by 500
  // display that is (985, 380).
  gauge->SetPosition(w - 0.015f * w, 0.76f * h, 0.0f, false);
  const float s = ScaleToDisplayX(0.6f);
  gauge->SetScale(s, s, s, false);
  gauge->SetVisible(false);
  // A clip with a negative index is skipped by UpdateDonkeyGauge, so the model may lack any of the
  // three.
  m_CountDownClip = gauge->FindOptionalAnim("CountDown");
  m_PulseClip = gauge->FindOptionalAnim("Pulse");
  m_BlueGoldClip = gauge->FindOptionalAnim("BlueGold");
}

void HudMan::UpdateDonkeyGauge() {
  XMeshInstance* gauge = m_DonkeyGauge.Get();
  BaseTurnLogic* turn = BaseTurnLogic::GetInstance();
  if (!gauge || !turn) return;
  double charge = 0.0;
  const bool ready = turn->IsGoldenDonkeyCharged(&charge);
  if (m_CountDownClip >= 0) {
    const uint32_t clip = static_cast<uint32_t>(m_CountDownClip);
    // The clip is set to a position instead of being played: with a length of 2.0 and a charge of
    // 0.25 it stands at 0.5.
    gauge->SetAnimTime(clip, gauge->GetAnimLength(clip) * static_cast<float>(charge), 1.0f);
  }
  // Fires only on the change from not ready to ready. m_DonkeyWasReady starts at 1, so a donkey
  // already charged on the first tick causes neither pulse nor sound.
  if (ready && !m_DonkeyWasReady) {
    if (m_PulseClip >= 0) gauge->PlayAnimByIndex(static_cast<uint32_t>(m_PulseClip), nullptr, false);
    IXAudioMan* audio = SoundBankMan::GetAudioManager();
    SoundInstance* sound = nullptr;
    if (audio && audio->CreateSound(audio->FindBank("Misc"), BaseSound::GetMiscSoundName(kSoundDonkeyBray), &sound) >= 0 &&
        sound) {
      m_Bray.Attach(sound);
      sound->Play();
    }
  }
  m_DonkeyWasReady = ready ? 1 : 0;
  if (m_BlueGoldClip >= 0) {
    const uint32_t clip = static_cast<uint32_t>(m_BlueGoldClip);
    // Held at its last frame while the donkey is selected and at its first frame otherwise.
    gauge->SetAnimTime(clip, turn->IsGoldenDonkeySelected() ? gauge->GetAnimLength(clip) : 0.0f, 1.0f);
  }
}

// ---- Life cycle ---------------------------------------------------------------------------------

void HudMan::Initialize() {
  // 1. The children; the card HUD only in a card game.
  TaskMan::CreateChildTask(this, CLSID_HudTransMan, "HudTransMan", "HudMan");
  TaskMan::CreateChildTask(this, CLSID_Q7_CrateHudMan, "Q7_CrateHudMan", "HudMan");
  const GameData* game = CurrentGameData();
  if (game && game->GetCardsGameType() != kCardsGameType_None)
    TaskMan::CreateChildTask(this, CLSID_CardHudMan, "CardHudMan", "HudMan");
  WeaponsPanelScreen::ClearPreselectedWeapon();

  // 2. The settings.
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  const bool low = store && store->GetBool(SaveDictionaryStore::kSettingsDictionary, "bLowGFX");
  // Low graphics alone doesn't turn this off: on a high-end device the value stays 1 even with the
  // setting on. A missing settings store counts as not low.
  m_HighQualityText = (!low || CommonGameData::IsHighEndDevice()) ? 1 : 0;
  const CommonGameData* common = CommonGameData::GetInstance();
  const SaveGameData* save = common ? common->ReadSaveGameData() : nullptr;
  // With no save data the HUD counts as enabled.
  m_HudDisabled = (save && !save->GetbHudEnabled()) ? 1 : 0;
  m_Commentary.Initialize();

  // 3, 4. The pieces.
  CreateDonkeyGauge();
  CreateButtons();
  CreateLabels();
  CreateTimer();

  // 5. Everything hidden again: the match starts with the HUD hidden.
  ShowElement(7);
  // Shown first so that their bits are set; HideElement ignores a clear bit and would otherwise
  // leave the timer and the arrow as they were created.
  ShowElement(2);
  ShowElement(5);
  for (uint32_t e : {0u, 1u, 2u, 3u, 5u, 6u, 7u, 8u}) HideElement(e);
  for (int32_t i = 0; i < static_cast<int32_t>(kMaxVunks); ++i) {
    HideVunkElement(kVunkLabel, i);
    HideVunkElement(kVunkDamage, i);
  }
  HideAll();
}

void HudMan::CleanUp() {
  ReleaseLabels();
  DestroyFloatingTexts();
}

uint32_t HudMan::LogicUpdate(uint32_t timeMs) {
  // 1.
  BaseManager::LogicUpdate(timeMs);
  m_LastUpdateTime = timeMs;
  // A run that draws nothing (the graphics walk is off) skips the steps that only place and
  // fill the HUD's pieces, each set afresh from the match on every tick that draws: nothing of
  // the match reads them. The damage counters (their activities hold the turn), the timer and
  // the gauge (their sounds) go on.
  const bool drawn = TaskMan::IsGraphicsWalkOn();
  // 2.
  if (drawn) UpdatePowerGuide();
  UpdateLabelCounters(timeMs);
  if (drawn) UpdateButtons();
  TickTimer(timeMs);
  // 3.
  if (drawn) {
    PlaceDots();
    PlaceDpad();
  }
  UpdateDonkeyGauge();
  // 4.
  m_Commentary.Update(timeMs);
  // 5. Loss of control.
  const int32_t state = TurnState();
  if (state == BaseTurnLogic::kStateHotSeat) SetMoveControlsShown(false, false);
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  // The helper is used without a null test because IsAsyncOffTurn, evaluated first, is true only
  // when it exists.
  if (IsAsyncOffTurn() && helper->IsTurnLive()) {
    m_ElementMask &= ~(1u << 1);
    HideActionGroup();
  } else if (state == BaseTurnLogic::kStateHotSeat || NetworkPlayerLacksControl()) {
    HideActionGroup();
  }
  // 6. Floating texts.
  for (size_t i = 0; i < m_FloatingTexts.size();) {
    if (m_FloatingTexts[i]->Update(timeMs)) {
      delete m_FloatingTexts[i];
      // The index doesn't advance after an erase, since the next text has moved into this slot:
      // when text 1 of three ends, the old text 2 is now at index 1.
      m_FloatingTexts.erase(m_FloatingTexts.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // 7.
  if (state == BaseTurnLogic::kStateInTurn) {
    const VunkMan* vunks = VunkMan::GetInstance();
    // Asked on every tick of the turn. While bit 6 is set the call returns at once; if the open
    // panel or a pause refused the crosshair, this retries until it can come up.
    if (vunks && vunks->GetCurrentVunkHeldItem() == kWeaponRope) ShowElement(6);
  }
  return 20;
}

void HudMan::HideActionGroup() {
  // Runs on every tick without control, so an element shown in between goes down again at the next
  // tick. Bits are cleared too, so regaining control doesn't bring the group back by itself.
  for (uint32_t e : kActionGroup) {
    if (!IsElementShown(e)) continue;
    HideElement(e);
  }
}

uint32_t HudMan::GraphicUpdate(uint32_t timeMs) {
  TaskObject::GraphicUpdate(timeMs);
  UpdateLabels(timeMs);
  UpdatePointer();
  DrawChangedItems();
  UpdateArrow();
  return 0;
}

// ---- Snapshot -----------------------------------------------------------------------------------

uint32_t HudMan::SnapshotTo(uint8_t* out) {
  // Four 32-bit values and 16 ids make 16 + 64 = 80 bytes, which must equal kSnapshotBytes.
  // RestoreFrom reads in the same order and finds the base task's data at that offset, so a new
  // field needs a change in all three places.
  SnapshotWriter w(out);
  w.U32(m_ElementMask);
  w.U32(m_LabelMask);
  w.U32(m_DamageMask);
  w.U32(m_LastUpdateTime);
  for (int32_t id : m_LabelActivities) w.I32(id);
  return w.Size() + TaskObject::SnapshotTo(w.Cursor());
}

uint32_t HudMan::RestoreFrom(const uint8_t* in) {
  SnapshotReader r(in, kSnapshotBytes);
  // Only the fields are filled here; the display still shows the old state until
  // PostRestoreSnapshot runs.
  m_ElementMask = r.U32();
  m_LabelMask = r.U32();
  m_DamageMask = r.U32();
  m_LastUpdateTime = r.U32();
  for (int32_t& id : m_LabelActivities) id = r.I32();
  return kSnapshotBytes + TaskObject::RestoreFrom(in + kSnapshotBytes);
}

uint32_t HudMan::GetDataSize() { return kSnapshotBytes + TaskObject::GetDataSize(); }
void HudMan::CustomSnapshot() {}
void HudMan::CustomRestore() {}

void HudMan::PostRestoreSnapshot() {
  // 1.
  ResetItems();
  m_Commentary.SetVisible(false);
  RestoreTimer();
  // 2.
  ResetButtons();
  // 3. The panel-open flag is not in the block: it follows the restored bit 0 (a flag left
  // over from before the restore would refuse the crosshair for the rest of the match).
  const uint32_t elements = m_ElementMask;
  // Cleared because ShowElement returns early for most bits already set. Only elements 0 to 7 are
  // replayed, so the buttons, pad and gauge from 12 upwards must be requested again.
  m_ElementMask = 0;
  m_WeaponPanelOpen = 0;
  // The panel goes first so that the later elements see it open. With bits 0 and 6 set and the
  // local side in control, the panel opens, the crosshair is refused but remembered, and it
  // appears when the panel closes.
  if (elements & 1u) ShowElement(0);
  for (uint32_t e = 1; e <= 7; ++e)
    if (elements & (1u << e)) ShowElement(e);
  // 4.
  const uint32_t labels = m_LabelMask;
  // Starts from zero so that each label is shown afresh; bits beyond the match's number of Vunks
  // are dropped.
  m_LabelMask = 0;
  ResetDisplayedHealth();
  const VunkMan* vunks = VunkMan::GetInstance();
  const uint32_t n = vunks ? vunks->GetNumVunks() : 0;
  for (uint32_t i = 0; i < n && i < kMaxVunks; ++i)
    if (labels & (1u << i)) ShowVunkElement(kVunkLabel, static_cast<int32_t>(i));
}
