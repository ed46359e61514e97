/*
 * Runs a scripted tutorial on top of the base turn machine. Each logic update lets the base
 * machine advance, revives creature 0 if it is dead at PreTurn, then calls the one stored step,
 * which moves the script on by storing its successor. Prompt calls from a step only raise request
 * flags; the graphics update turns those into slides and keeps the arrow over its target. Texts
 * must be loaded into the prompt and pop-up arrays before anything can be shown, since the show
 * calls take zero-based indices into them and ignore those past the loaded count. The end runs
 * from FinishTutorial through EndRound to an empty step.
 */
#include "VunksVUD/TurnLogic/BaseTutorial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/Q7_TutorialScreen.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/Ui/FrontEndGraphics.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/CardChoice.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/Crate.h"
#include "VunksVUD/World/CrateMan.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(BaseTutorial, "BaseTutorial", CLSID_BaseTutorial, &g_VunksVUDUnit, 0);
XEntityClass BaseTutorial::s_Class(&s_BaseTutorial_Record, BaseTurnLogic::StaticClass(), &ZelFactory<BaseTutorial>);

namespace {

BaseTutorial* g_Tutorial = nullptr;

constexpr float kPi = 3.1415927f;
constexpr uint32_t kSoundCursorSelect = 14;  // "cursorselect" of the "Misc" set
constexpr float kArrowScale = 6.0f;
// The weapons that keep their shots for the next turn: the crate weapons.
constexpr int32_t kLastShotWeapon = 36;

// The format must consume exactly two integers, tutorial first: "TUTPrompt.%d.%d" with 3 and 1
// gives "TUTPrompt.3.1". Anything beyond 63 characters is cut off.
std::string Key(const char* format, uint32_t tutorial, uint32_t n) {
  char key[64];
  std::snprintf(key, sizeof(key), format, tutorial, n);
  return key;
}

// Builds the save key for both the read in AreCoinsGiven and the write in FinishTutorial, so the
// two can't drift apart. Tutorial 2 gives "Tutorial2CoinsGiven".
std::string CoinsKey(uint32_t tutorial) {
  char key[48];
  std::snprintf(key, sizeof(key), "Tutorial%uCoinsGiven", tutorial);
  return key;
}

}  // namespace

// The step starts as NoStep because LogicUpdate calls the pointer without a null check. The most
// recently constructed tutorial becomes the instance.
BaseTutorial::BaseTutorial() : m_UpdateStep(&BaseTutorial::NoStep) { g_Tutorial = this; }

BaseTutorial::~BaseTutorial() {
  // If a newer tutorial has already registered itself, destroying the older one must leave that
  // pointer alone.
  if (g_Tutorial == this) g_Tutorial = nullptr;
}

BaseTutorial* BaseTutorial::GetInstance() { return g_Tutorial; }

// --- Set-up -------------------------------------------------------------------------------------

void BaseTutorial::Initialize() {
  BaseTurnLogic::Initialize();
  VunkMan* vunks = VunkMan::GetInstance();
  // Without the creature manager only the base set-up is done: there is no arrow and no prompt, so
  // later code checks those pointers before use.
  if (!vunks) return;
  CreateArrow();
  CreatePrompt();
  AssignTeams();
  vunks->SetCurrentVunk(0);
  m_CurrentVunk = 0;
  m_PromptShowRequested = m_PromptHideRequested = m_PromptShown = m_PromptSuppressed = 0;
  m_CurrentPrompt = 0;
  m_PromptCount = m_PopUpCount = 0;
  const CommonGameData* common = CommonGameData::GetInstance();
  // The method is remembered so that ReloadTextForInputMethod can tell when the player has
  // switched. Pad 0 stands in when there is no common game data.
  m_InputMethod = CommonGameData::GetInputMethod(common ? common->GetActivePad() : 0);
  if (TextMan* texts = TextMan::GetInstance())
    texts->LoadTutorialText(m_InputMethod, InputMethodControllerConnected(m_InputMethod));
  std::fill(std::begin(m_Ammo), std::end(m_Ammo), 0);
  // An empty list fills every slot of team 0's hand with -1, so no cards carry over into the
  // tutorial.
  SetHand({});
  m_PopUpClosed = 0;
}

void BaseTutorial::CreateArrow() {
  m_Arrow = ZelPtr<BaseMesh>(
      static_cast<BaseMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseMesh, kArrowMeshName, "BaseTutorial")));
  if (!m_Arrow) return;
  // Neither asynchronous nor resynchronisation snapshots carry the arrow.
  m_Arrow->SetSnapshotMask(static_cast<uint8_t>(m_Arrow->GetSnapshotMask() & ~kSnapshotGroupNetwork));
  m_Arrow->SetMeshName(kArrowMeshName);
  m_Arrow->LoadMesh(kArrowSceneBin);
  m_Arrow->PlayAnimation(m_Arrow->FindAnimation(kArrowClipName), true, 1.0f, 0.0f);
  if (XMeshInstance* arrow = m_Arrow->GetMeshInstance()) {
    // The scale goes through the display conversion, so the arrow's size follows the display
    // rather than being a fixed 6 units.
    const float s = ScaleToDisplayY(kArrowScale);
    arrow->SetScale(XVector3{s, s, s}, true);
    arrow->SetOrientation(0.0f, 0.0f, 0.0f, true);
    arrow->SetColour(0.0f, 1.0f, 0.0f, 1.0f);
    // Stays hidden until a script calls ShowArrow; UpdateArrow skips a hidden arrow altogether.
    arrow->SetVisible(false);
  }
}

void BaseTutorial::CreatePrompt() {
  // The edges come first because the text and the box below are laid out against them by name.
  ReplayMan::CreatePromptEdges(m_PromptEdges, kPromptEdgeLeft, kPromptEdgeRight, kPromptEdgeTop, kPromptEdgeBottom,
                               0.33f, kPromptHidden);
  ScreenControlStruct_MultiLineText text;
  text.name = "BaseTutPrompt";
  text.topEdge = kPromptEdgeTop;
  text.bottomEdge = kPromptEdgeBottom;
  text.leftEdge = kPromptEdgeLeft;
  text.rightEdge = kPromptEdgeRight;
  text.textSizeEdge = "TinyFont";
  text.text = " ";  // a single space until the first prompt
  if (Q7_MultiLineText::Create(m_PromptText, text)) ReplayMan::AppendPromptControl(this, m_PromptText.Get());
  ScreenControlStruct_Box box;
  box.name = "BaseTutPromptBg";
  box.topEdge = text.topEdge;
  box.bottomEdge = text.bottomEdge;
  box.leftEdge = text.leftEdge;
  box.rightEdge = text.rightEdge;
  if (Q7_Box::Create(m_PromptBox, box)) ReplayMan::AppendPromptControl(this, m_PromptBox.Get());
  // Only the bottom edge is animated. Text and box both hang on it, so they move together, between
  // -0.15 (hidden) and 1.0 (shown) in 350 ms.
  m_PromptAnimator.SetEdge(EdgeId(m_PromptEdges.bottom));
  m_PromptAnimator.SetRange(kPromptHidden, kPromptShown);
  m_PromptAnimator.SetDuration(kPromptSlideMs);
}

void BaseTutorial::AssignTeams() {
  const CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  VunkMan* vunks = VunkMan::GetInstance();
  if (!game || !vunks) return;
  // Creatures are numbered straight through all teams: with two in team 0 and three in team 1,
  // indices 0 and 1 go to team 0 and 2 to 4 to team 1. A missing creature still uses up its index,
  // so those after it keep their team.
  uint32_t index = 0;
  for (uint32_t t = 0; t < game->m_Team.GetCount(); ++t) {
    const TeamData* team = DataElement<TeamData>(game->m_Team, t);
    if (!team) continue;
    for (uint32_t i = 0; i < team->GetNumVunks(); ++i, ++index) {
      Vunk* v = vunks->GetVunk(index);
      if (!v) continue;
      v->SetTeam(t);
      v->SetSpeechBank(team->GetsSpeechBank().c_str(), team->GetsSpeechBankPackage().c_str());
    }
  }
}

bool BaseTutorial::InputMethodControllerConnected(uint32_t method) {
  // This build reports the keyboard and mouse only: no external controller is connected.
  (void)method;
  return false;
}

void BaseTutorial::CleanUp() {
  if (TextMan* texts = TextMan::GetInstance()) texts->UnloadTutorialText();
  // The pop-up's button calls this tutorial: the pop-up goes with it.
  Q7_TutorialScreen::HidePopUp();
  // Released only after the pop-up that uses them has been hidden.
  Q7_TutorialScreen::ReleasePopUpEdges();
  BaseTurnLogic::CleanUp();
}

void BaseTutorial::PostRestoreSnapshot() {
  BaseTurnLogic::PostRestoreSnapshot();
  // Unlimited entries (-1) drop to 0 as well, so ammunition has to be handed out again after a
  // restore.
  std::fill(std::begin(m_Ammo), std::end(m_Ammo), 0);
  HidePrompt();
}

// --- The tick ---------------------------------------------------------------------------------------

uint32_t BaseTutorial::LogicUpdate(uint32_t timeMs) {
  // The base machine goes first, so the revival check and the step see the state it has just moved
  // to. Its delay is returned unchanged.
  const uint32_t delay = BaseTurnLogic::LogicUpdate(timeMs);
  if (VunkMan::GetInstance() && m_MainState == kStatePreTurn) ReviveAtPreTurn();
  (this->*m_UpdateStep)();
  return delay;
}

// Runs on every tick spent in PreTurn, not just on entry, so it must do nothing more once the
// creature is alive. The caller has already checked that VunkMan exists.
void BaseTutorial::ReviveAtPreTurn() {
  Vunk* v = VunkMan::GetInstance()->GetVunk(0);
  if (!v) return;
  int32_t weapon = v->GetCurrentWeapon();
  // A targeted weapon is put away even when the creature is alive, because this comes before the
  // health check. A revived creature then gets -1 back instead of that weapon.
  if (WeaponHasFlag(weapon, kWeaponFlagTargeted)) {
    v->SetWeapon(-1);
    weapon = -1;
  }
  if (v->GetHealth() != 0) return;
  const XString name = v->GetName();
  v->TeleportIn(static_cast<int32_t>(m_RespawnHealth), m_RespawnPosition, name.c_str());
  // Given again after the teleport, using the weapon held before it or -1 if that one was dropped
  // above.
  v->SetWeapon(weapon);
  // Nothing to draw for no weapon or the skip-go; any other weapon is drawn by SetWeapon.
  if (weapon == -1 || weapon == kWeaponSkipGo) v->HolsterUtility();
  // ResetShots receives true for ids 0 to 36 and false for the rest, such as the skip-go at 42.
  if (WeaponMan* weapons = WeaponMan::GetInstance())
    if (Weapon* held = weapons->GetCurrentWeapon())
      held->ResetShots(held->GetId() >= 0 && held->GetId() <= kLastShotWeapon);
  FocusCameraOnCurrentVunk(false);
}

uint32_t BaseTutorial::GraphicUpdate(uint32_t timeMs) {
  const uint32_t result = BaseTurnLogic::GraphicUpdate(timeMs);
  UpdateArrow();
  // Comes before the animation so that a prompt hidden because the panel opened starts sliding
  // away in the same frame.
  UpdatePromptSuppression();
  // The game's time as the graphics pass has it: it moves on every frame (the logic tick's
  // game time can stand still over two frames, which would end a slide at once).
  UpdatePromptAnimation(timeMs);
  return result;
}

// --- Prompts ------------------------------------------------------------------------------------------

XString BaseTutorial::LookUp(const char* key, bool* present) {
  TextMan* texts = TextMan::GetInstance();
  const bool has = texts && texts->HasText(key);
  if (present) *present = has;
  if (!has) return XString();
  XString text = texts->GetTextOrEmpty(key);
  if (text.IsEmpty()) text.AssignText(key);
  return text;
}

// Keys count from 1 and the array from 0, so "TUTPrompt.2.1" lands in m_Prompts[0]. Loading stops
// at the first gap: with keys 1, 2 and 4 present, only two prompts are loaded.
void BaseTutorial::LoadPrompts(int32_t tutorial) {
  m_PromptCount = 0;
  while (m_PromptCount < kMaxPrompts) {
    bool present = false;
    const std::string key = Key("TUTPrompt.%d.%d", static_cast<uint32_t>(tutorial), m_PromptCount + 1);
    XString text = LookUp(key.c_str(), &present);
    if (!present) break;
    m_Prompts[m_PromptCount++] = text;
  }
}

// The old prompt is dropped before the range check, so an index past the end simply hides the
// current one.
void BaseTutorial::ShowPrompt(uint32_t index) {
  HidePrompt();
  if (index >= m_PromptCount) return;
  m_CurrentPrompt = index;
  // Raising both requests makes the graphics pass slide the old line out first and bring in the
  // new one afterwards.
  m_PromptShowRequested = m_PromptHideRequested = m_PromptShown = 1;
}

void BaseTutorial::HidePrompt() {
  if (!m_PromptShown) return;
  m_PromptHideRequested = 1;
  // Clearing the show request also cancels a prompt that was asked for but has not slid in yet.
  m_PromptShowRequested = m_PromptShown = 0;
}

// Closing the panel does not by itself bring back the prompt that opening it hid: HidePrompt
// cleared m_PromptShown, so m_PromptSuppressed stays set until ShowPrompt is called again.
void BaseTutorial::UpdatePromptSuppression() {
  if (IsWeaponPanelOpen()) {
    // The hiding is done once per suppression; without this return every frame with the panel open
    // would hide the prompt again.
    if (m_PromptSuppressed) return;
    HidePrompt();
    m_PromptSuppressed = 1;
  } else if (m_PromptSuppressed && m_PromptShown) {
    // A prompt shown while the panel was open comes in once it closes.
    HidePrompt();
    if (m_CurrentPrompt < m_PromptCount) m_PromptShowRequested = m_PromptHideRequested = m_PromptShown = 1;
    m_PromptSuppressed = 0;
  }
}

// Does one thing per call, with hiding first. After ShowPrompt, the first frame starts the slide
// out, the following frames advance it, and only when the animator has stopped is the text swapped
// and the slide in started. That order keeps the new text from appearing on the line while it is
// still leaving.
void BaseTutorial::UpdatePromptAnimation(uint32_t nowMs) {
  if (m_PromptHideRequested) {
    // AnimateIn is the hiding direction here and AnimateOut the showing one. A hide does not wait
    // for a running slide, whereas a show does.
    m_PromptAnimator.AnimateIn();
    m_PromptHideRequested = 0;
  } else if (!m_PromptShowRequested || m_PromptAnimator.IsRunning()) {
    m_PromptAnimator.Update(nowMs);
  } else {
    // The prompts were looked up as they were loaded.
    if (m_PromptText) m_PromptText->SetText(m_Prompts[m_CurrentPrompt].c_str(), false, false);
    m_PromptAnimator.AnimateOut();
    m_PromptShowRequested = 0;
  }
}

// --- Pop-ups ---------------------------------------------------------------------------------------------

void BaseTutorial::LoadPopUps(int32_t tutorial) {
  // Kept for more than the pop-ups: ReloadTextForInputMethod reloads by this number and the coins
  // key is built from it. LoadPopUps therefore has to run before FinishTutorial, or the key is
  // made with whatever number was there, initially 0.
  m_TutorialNumber = static_cast<uint32_t>(tutorial);
  m_PopUpCount = 0;
  const uint32_t t = m_TutorialNumber;
  for (uint32_t n = 1; n <= kMaxPopUps; ++n) {
    // In tutorial 1, pop-ups 1 and 12 can have a text that depends on the input method; number 12
    // is then read from "TUTPopUpTextBACKFLIP1.12". Title, button and icon keep their usual keys.
    const bool backflip = t == 1 && (n == 1 || n == 12) && CommonGameData::InputMethodAffectsTutorialText(0);
    XString title = LookUp(Key("TUTPopUpTitle.%d.%d", t, n).c_str());
    XString text =
        LookUp(backflip ? Key("TUTPopUpTextBACKFLIP%d.%d", 1, n).c_str() : Key("TUTPopUpText.%d.%d", t, n).c_str());
    XString button = LookUp(Key("TUTPopUpButton.%d.%d", t, n).c_str());
    bool iconPresent = false;
    const std::string iconKey = Key("TUTPopUpIcon.%d.%d", t, n);
    TextMan* texts = TextMan::GetInstance();
    // LookUp is not used for the icon because it would return the key for an empty text, and the
    // icon string is later looked up as a graphic name. An empty entry gets the kWipIcon graphic
    // instead.
    iconPresent = texts && texts->HasText(iconKey.c_str());
    XString icon = iconPresent ? texts->GetTextOrEmpty(iconKey.c_str()) : XString();
    if (iconPresent && icon.IsEmpty()) icon.AssignText(kWipIcon);
    // Ends the list at the first number with none of the four entries. It has to come before the
    // placeholders are filled in, since after them no string is empty and the loop would always
    // run to 40.
    if (title.IsEmpty() && text.IsEmpty() && button.IsEmpty() && icon.IsEmpty()) break;
    if (title.IsEmpty()) title.AssignText(" ");
    if (text.IsEmpty()) text.AssignText(" ");
    if (button.IsEmpty()) button.AssignText(" ");
    if (icon.IsEmpty()) icon.AssignText(kWipIcon);
    m_PopUpTitles[m_PopUpCount] = title;
    m_PopUpTexts[m_PopUpCount] = text;
    m_PopUpButtons[m_PopUpCount] = button;
    m_PopUpIcons[m_PopUpCount] = icon;
    ++m_PopUpCount;
  }
}

void BaseTutorial::ShowPopUp(uint32_t index) {
  if (IsPopUpOpen() || index >= m_PopUpCount) return;
  // This can reload the pop-ups for another input method and change their count, which is why the
  // index is checked a second time.
  ReloadTextForInputMethod();
  if (index >= m_PopUpCount) return;
  // On the weapon screen or the card-choosing screen when one is open (the front end's current
  // screen then), else on the tutorial's own host screen, pushed for it; also when the open one
  // stands on no screen of the front end's.
  BaseScreen* host = nullptr;
  const FrontendMan* frontEnd = FrontendMan::GetInstance();
  if (frontEnd && (WeaponsPanelScreen::GetInstance() || CardChoice::GetInstance()))
    host = frontEnd->GetCurrentScreen();
  if (!host) {
    if (!Q7_TutorialScreen::GetInstance()) Q7_TutorialScreen::ScreenStackPush();
    host = Q7_TutorialScreen::GetInstance();
  }
  if (!host) return;
  Q7_TutorialScreen::ShowPopUp(m_PopUpTitles[index].c_str(), m_PopUpTexts[index].c_str(),
                               FindFrontEndGraphicId(m_PopUpIcons[index].c_str()), m_PopUpButtons[index].c_str(), host,
                               GenericCallback::ZeroParam<BaseTutorial>::Make(&BaseTutorial::OnPopUpButton, this));
  // Makes the next ClosePopUp hide the pop-up again. It is reached only when a host screen was
  // found.
  m_PopUpClosed = 0;
}

bool BaseTutorial::IsPopUpOpen() const { return Q7_TutorialScreen::IsPopUpShown(); }
bool BaseTutorial::IsPopUpDismissed() const { return Q7_TutorialScreen::IsPopUpDismissed(); }

void BaseTutorial::ClosePopUp() {
  // m_PopUpClosed lets a script call this repeatedly while hiding the pop-up just once. The
  // tutorial's own screen is closed only if it exists, as the pop-up may have stood on the weapon
  // or card screen.
  if (IsPopUpOpen() && !m_PopUpClosed) Q7_TutorialScreen::HidePopUp();
  m_PopUpClosed = 1;
  if (Q7_TutorialScreen::GetInstance()) Q7_TutorialScreen::CloseScreen();
}

void BaseTutorial::OnPopUpButton() {
  PlayMiscSound(kSoundCursorSelect);
  // ClosePopUp is not called from here; a script can learn of the press through IsPopUpDismissed.
  Q7_TutorialScreen::OnPopUpDismissed();
}

// Only the pop-ups are read again after a switch. Prompts already loaded keep their text until
// LoadPrompts is called.
void BaseTutorial::ReloadTextForInputMethod() {
  const CommonGameData* common = CommonGameData::GetInstance();
  const uint32_t method = CommonGameData::GetInputMethod(common ? common->GetActivePad() : 0);
  if (method == m_InputMethod) return;
  m_InputMethod = method;
  if (TextMan* texts = TextMan::GetInstance()) {
    texts->UnloadTutorialText();
    texts->LoadTutorialText(method, InputMethodControllerConnected(method));
  }
  LoadPopUps(static_cast<int32_t>(m_TutorialNumber));
}

// --- The arrow -------------------------------------------------------------------------------------------

void BaseTutorial::ShowArrow(bool on) {
  // A call made before the mesh has loaded is dropped, not remembered.
  XMeshInstance* arrow = m_Arrow && m_Arrow->IsLoaded() ? m_Arrow->GetMeshInstance() : nullptr;
  if (arrow) arrow->SetVisible(on);
}

void BaseTutorial::PlaceArrow(const float* target, const float* offsetTarget, float width, float height,
                              XVector3& position, XVector3& rotation) {
  const float x = target[0], y = target[1], z = target[2];
  // The target itself decides whether the arrow is pinned, borders included, while the offset
  // point only gives the position. An arrow whose offset point leaves the screen is therefore not
  // pinned as long as its target is visible.
  if (x >= 0.0f && x <= width && y >= 0.0f && y <= height) {
    position = XVector3{offsetTarget[0], offsetTarget[1], offsetTarget[2]};
    rotation = XVector3{0.0f, 0.0f, 0.0f};
    return;
  }
  const float dx = x - width * 0.5f, dy = y - height * 0.5f;
  // Depth counts towards the length, so a large z makes nx and ny smaller and changes the angle
  // computed from nx.
  const float length = std::sqrt(dx * dx + dy * dy + z * z);
  const float k = length > 0.0f ? 1.0f / length : 0.0f;
  // A screen narrower than both margins keeps the arrow at the first margin.
  position = XVector3{std::max(kArrowEdgeX, std::min(x, width - kArrowEdgeX)),
                      std::max(kArrowEdgeY, std::min(y, height - kArrowEdgeY)), 0.0f};
  const float nx = dx * k, ny = dy * k;
  // nx is scaled linearly to a quarter turn and the sign of ny picks the half. With depth 0, a
  // direction (nx, ny) of (0, -1) gives 0, (1, 0) gives pi/2, (0, 1) gives pi and (-1, 0) gives
  // -pi/2. For example, on a width of 800 and height of 600, a target at (1000, 300) is pinned at
  // (775, 300) with dx 600 and nx 1, so the roll is pi/2.
  float angle = nx > 0.0f ? nx * (-kPi / 2.0f) + kPi : nx * kPi / 2.0f;
  if ((nx > 0.0f && ny < 0.0f) || (nx <= 0.0f && ny > 0.0f)) angle = kPi - angle;
  rotation = XVector3{0.0f, 0.0f, angle};
}

void BaseTutorial::UpdateArrow() {
  XMeshInstance* arrow = m_Arrow && m_Arrow->IsLoaded() ? m_Arrow->GetMeshInstance() : nullptr;
  // The target is a world position, so it is projected afresh every frame to follow the camera.
  // Without the projection hook the arrow stays where it is.
  if (!arrow || !arrow->IsVisible() || !s_Project) return;
  const float world[3] = {m_ArrowTarget.x, m_ArrowTarget.y, m_ArrowTarget.z};
  const float offset[3] = {m_ArrowTarget.x + m_ArrowOffset.x, m_ArrowTarget.y + m_ArrowOffset.y,
                           m_ArrowTarget.z + m_ArrowOffset.z};
  float screen[3] = {}, screenOffset[3] = {};
  // If either point cannot be projected, the arrow keeps its last position and roll.
  if (!s_Project(world, screen) || !s_Project(offset, screenOffset)) return;
  XVector3 position, rotation;
  PlaceArrow(screen, screenOffset, GetDisplayWidth(), GetDisplayHeight(), position, rotation);
  arrow->SetPosition(position, true);
  arrow->SetOrientation(rotation, true);
}

// --- Creatures, crates and weapons -------------------------------------------------------------------------

void BaseTutorial::SetVunkHealth(uint32_t vunk, uint32_t health) {
  VunkMan* vunks = VunkMan::GetInstance();
  Vunk* v = vunks ? vunks->GetVunk(vunk) : nullptr;
  if (!v) return;
  // Health is set through the difference, as damage: from 100 to 30 queues 70, and from 100 to 150
  // queues -50.
  v->AddPendingDamage(v->GetHealth() - static_cast<int32_t>(health));
  vunks->ApplyAllPendingDamage();
}

void BaseTutorial::PinCrateHealth(uint32_t type, uint32_t index, uint32_t health) {
  const CrateMan* crates = CrateMan::GetInstance();
  Crate* crate = crates ? crates->GetCrate(type, index) : nullptr;
  // Queued the same way as for creatures, but not applied here.
  if (crate) crate->AddPendingDamage(crate->GetHealth() - static_cast<int32_t>(health));
}

void BaseTutorial::SelectWeapon(int32_t weapon) {
  VunkMan* vunks = VunkMan::GetInstance();
  if (!vunks || !WeaponMan::GetInstance()) return;
  // Stored first because ReselectCurrentWeapon takes no weapon of its own.
  vunks->SetStoredWeapon(weapon);
  vunks->ReselectCurrentWeapon();
}

// --- Ammunition ---------------------------------------------------------------------------------------------

void BaseTutorial::SetAmmo(uint32_t, uint32_t weapon, int32_t count) {
  if (weapon < kNumAmmo) m_Ammo[weapon] = count;
}

void BaseTutorial::AddAmmo(uint32_t, uint32_t weapon, int32_t count) {
  // An unlimited entry must stay at -1; adding 1 to it would turn it into 0, meaning none left.
  if (weapon < kNumAmmo && m_Ammo[weapon] != -1) m_Ammo[weapon] += count;
}

// Using 3 with 2 left gives 0, not -1.
void BaseTutorial::UseAmmo(uint32_t, uint32_t weapon, int32_t count) {
  // Never below 0: -1 would mean unlimited.
  if (weapon < kNumAmmo && m_Ammo[weapon] != -1) m_Ammo[weapon] = std::max(0, m_Ammo[weapon] - count);
}

int32_t BaseTutorial::GetAmmo(uint32_t, uint32_t weapon) {
  // This is -1 seen as unsigned, the id for no weapon, and it reports unlimited. Other ids from 48
  // up report 0.
  if (weapon == 0xFFFFFFFFu) return -1;
  return weapon < kNumAmmo ? m_Ammo[weapon] : 0;
}

// --- Cards --------------------------------------------------------------------------------------------------

void BaseTutorial::DisableCardScreenClose() {
  if (CardChoice* screen = CardChoice::GetInstance()) screen->DisableDismissBox();
}

void BaseTutorial::EnableCardScreenClose() {
  if (CardChoice* screen = CardChoice::GetInstance()) screen->EnableDismissBox();
}

bool BaseTutorial::IsCardScreenClosed() const {
  const CardChoice* screen = CardChoice::GetInstance();
  // No card screen at all also counts as closed, so this is true before one has been opened too.
  return !screen || screen->IsDismissed();
}

void BaseTutorial::SetHand(std::initializer_list<int32_t> cards) {
  CardsMan* man = CardsMan::GetInstance();
  if (!man) return;
  int32_t hand[CardsMan::kHandSize];
  // Unfilled slots hold -1 and cards beyond the hand size are ignored: {3, 5} gives 3, 5 and then
  // -1 throughout.
  std::fill(std::begin(hand), std::end(hand), -1);
  uint32_t i = 0;
  for (int32_t card : cards)
    if (i < CardsMan::kHandSize) hand[i++] = card;
  man->SetHand(0, hand);
}

// --- The end -----------------------------------------------------------------------------------------------

bool BaseTutorial::AreCoinsGiven() const {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  // Without a store the coins count as given, so nothing is handed out that could not be recorded.
  return !store || store->GetBool(SaveDictionaryStore::kSettingsDictionary, CoinsKey(m_TutorialNumber).c_str());
}

void BaseTutorial::FinishTutorial() {
  CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  if (common && game) common->SetCampaignCompletedStars(game->GetCurrentChallenge(), 3, false);
  // Read before the flag is written below, so it tells whether an earlier run had earned the
  // coins. On a first completion it stays 0 even though the store then says true.
  m_CoinsAlreadyGiven = AreCoinsGiven() ? 1 : 0;
  if (!m_CoinsAlreadyGiven) {
    if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) {
      store->SetBool(SaveDictionaryStore::kSettingsDictionary, CoinsKey(m_TutorialNumber).c_str(), true, false);
      store->Save();
    }
  }
  // EndRound is left to the next logic update rather than called here.
  SetUpdate(&BaseTutorial::EndRound);
}

void BaseTutorial::EndRound() {
  AutoSaveMan::RequestAutoSave();
  StartMain_RoundOver();
  // Makes this a one-time step; otherwise every tick would request another save and start
  // RoundOver again.
  SetUpdate(&BaseTutorial::NoStep);
}
