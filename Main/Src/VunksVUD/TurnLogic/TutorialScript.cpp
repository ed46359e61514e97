/*
 * Supplies the building blocks of a tutorial script: actions on prompts, pop-ups, the arrow, the
 * camera and the creatures, and step kinds that are polled until they answer true.
 * InitializeScript has to run before the others, since it fills the points and loads the texts
 * they use. The pop-up steps share two counters: m_PopUpIndex names the current entry and moves on
 * only after that pop-up has closed, while m_PopUpRun counts the entries of the present run.
 * Creature 0 is the player's throughout.
 */
#include "VunksVUD/TurnLogic/TutorialScript.h"

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/LandscapeMan.h"

namespace {
// The opening wait, in ticks.
constexpr uint32_t kOpeningTicks = 30;
constexpr float kParkedAt = 9999.0f;
}  // namespace

void TutorialScript::InitializeScript(int32_t tutorial, const Pixel* pixels, uint32_t count, bool closedLand) {
  BaseTutorial::Initialize();
  LandscapeMan* lands = LandscapeMan::GetInstance();
  BaseLandscape* land = lands ? lands->GetLandscape() : nullptr;
  // A non-null land implies a non-null manager, so lands needs no test of its own here.
  if (land && closedLand) {
    land->SetClosed(true);
    lands->SetLevelBorder(true);
  } else if (land) {
    land->SetIndestructible();
  }
  // Entries past kMaxPoints are dropped, and points past count keep their old value. Without a
  // landscape the pixel numbers themselves become the position, so pixel (74, 18) gives (74, 18,
  // 0).
  for (uint32_t i = 0; i < count && i < kMaxPoints; ++i) {
    m_Points[i] = land ? XVector3{land->GetPixelToLandX(pixels[i].x), land->GetPixelToLandY(pixels[i].y), 0.0f}
                       : XVector3{static_cast<float>(pixels[i].x), static_cast<float>(pixels[i].y), 0.0f};
  }
  m_CrateFlags = 0;
  LoadPrompts(tutorial);
  LoadPopUps(tutorial);
}

void TutorialScript::ResetCounters() { m_PromptIndex = m_PopUpIndex = m_PopUpRun = m_WaitTicks = 0; }

// --- Shared actions -----------------------------------------------------------------------------------

void TutorialScript::NextPrompt() { ShowPrompt(m_PromptIndex++); }

// The index stays on the entry shown; the wait and run steps advance it after the dismissal. The
// run starts at 1 even when no entry is left to show.
void TutorialScript::FirstPopUp() {
  if (m_PopUpIndex < GetPopUpCount()) ShowPopUp(m_PopUpIndex);
  m_PopUpRun = 1;
}

// Counts up even past the end of the list, so that a run still reaches its limit there.
void TutorialScript::NextPopUp() {
  if (m_PopUpIndex < GetPopUpCount()) ShowPopUp(m_PopUpIndex);
  ++m_PopUpRun;
}

void TutorialScript::Highlight(uint32_t element, bool on) {
  if (HudMan* hud = HudMan::GetInstance()) hud->SetButtonHighlight(element, on);
}

void TutorialScript::Focus(int32_t weapon) { WeaponsPanelScreen::SetPreselectedWeapon(weapon); }
void TutorialScript::ClearFocus() { WeaponsPanelScreen::ClearPreselectedWeapon(); }

Vunk* TutorialScript::GetVunk(uint32_t vunk) {
  const VunkMan* vunks = VunkMan::GetInstance();
  return vunks ? vunks->GetVunk(vunk) : nullptr;
}

void TutorialScript::TeleportVunkAt(uint32_t vunk, const XVector3& at, int32_t health, const char* name) {
  if (Vunk* v = GetVunk(vunk)) v->TeleportIn(health, at, name);
}

void TutorialScript::TeleportVunk(uint32_t vunk, uint32_t point, int32_t health, const char* name) {
  TeleportVunkAt(vunk, GetPoint(point), health, name);
}

void TutorialScript::ArrowAt(uint32_t point) {
  SetArrowTarget(GetPoint(point));
  ShowArrow(true);
}

void TutorialScript::Park(uint32_t vunk) {
  Vunk* v = GetVunk(vunk);
  if (!v) return;
  v->SetPosition(XVector3{kParkedAt, kParkedAt, 0.0f}, true);
  v->Deactivate();
}

void TutorialScript::Activate(uint32_t vunk) {
  if (Vunk* v = GetVunk(vunk)) v->Activate();
}

// The facing is set before the creature teleports in. The others are parked and the turn is handed
// to creature 0 even if the player's creature is absent.
void TutorialScript::OpenWithPlayer(uint32_t point, int32_t health, const char* name,
                                    std::initializer_list<uint32_t> parked) {
  if (Vunk* v = GetVunk(0)) {
    v->SetFacing(1, true);
    v->TeleportIn(health, GetPoint(point), name);
  }
  for (uint32_t p : parked) Park(p);
  SetCurrentVunk(0, true);
}

void TutorialScript::CameraAt(uint32_t point) {
  const CameraMan* cameras = CameraMan::GetInstance();
  if (Camera* camera = cameras ? cameras->GetCamera() : nullptr) camera->SetTargetPos(GetPoint(point));
}

// Not the opposite of IsDead: a living creature that is in another state than idle gets false from
// both.
bool TutorialScript::IsAliveAndIdle(uint32_t vunk) {
  const Vunk* v = GetVunk(vunk);
  return v && v->GetHealth() > 0 && v->GetState() == Vunk::kStateIdle;
}

bool TutorialScript::IsDead(uint32_t vunk) {
  const Vunk* v = GetVunk(vunk);
  return v && v->GetHealth() == 0;
}

// --- Step kinds --------------------------------------------------------------------------------------------

bool TutorialScript::OpeningWait() { return ++m_WaitTicks > kOpeningTicks; }

// The call that closes the pop-up still answers false. The index advances in a later call that
// finds none open, so calling this with no pop-up up skips an entry.
bool TutorialScript::WaitStep() {
  if (IsPopUpOpen()) {
    if (IsPopUpDismissed()) ClosePopUp();
    return false;
  }
  ++m_PopUpIndex;
  return true;
}

// Shows run + 1 pop-ups in all, counting the one from FirstPopUp. With run 2 the counter is 1 at
// the first dismissal and 2 at the second, each showing another; at the third it is 3, which is
// above 2, and the step ends.
bool TutorialScript::RunToStep(uint32_t run, bool coinChoice) {
  if (IsPopUpOpen()) {
    if (IsPopUpDismissed()) ClosePopUp();
    return false;
  }
  ++m_PopUpIndex;
  if (m_PopUpRun > run) return true;
  // With 8 entries the choice falls at index 6: if the coins were given before, the index moves to
  // 7 and the last text is shown.
  if (coinChoice && GetPopUpCount() >= 2 && m_PopUpIndex == GetPopUpCount() - 2 && AreCoinsGiven()) ++m_PopUpIndex;
  NextPopUp();
  return false;
}

// Unlike WaitStep, this closes the pop-up and ends the tutorial in the same call.
void TutorialScript::FinishStep() {
  if (IsPopUpOpen()) {
    if (!IsPopUpDismissed()) return;
    ClosePopUp();
  }
  FinishTutorial();
}

bool TutorialScript::DropStep(uint32_t type, uint32_t contents, uint32_t point) {
  const XVector3 site = GetPoint(point);
  const uint8_t flags = m_CrateFlags;
  return AddCratesOfTypes(1, &type, &contents, &site, &flags) > 0;
}

// The panel highlight goes as soon as the panel is open, but the step ends only on the weapon
// held. A weapon already in hand ends it without the panel.
bool TutorialScript::SelectStep(int32_t weapon) {
  if (IsWeaponPanelOpen()) Highlight(kHudPanelButton, false);
  return GetCurrentWeapon() == weapon;
}

// IsAliveAndIdle has already proved the creature exists, so its position can be read directly. The
// arrow is hidden while the target moves or lies dead.
bool TutorialScript::KillStep(uint32_t vunk, bool fireHighlight) {
  if (IsAliveAndIdle(vunk)) {
    SetArrowTarget(GetVunk(vunk)->GetPosition());
    ShowArrow(true);
  } else {
    ShowArrow(false);
  }
  if (fireHighlight && Clicked(kClickFire)) Highlight(kHudFireButton, false);
  // Death alone is not enough: the step holds until the turn logic is back in PreTurn, so the next
  // lesson does not start in the middle of a turn.
  return m_MainState == kStatePreTurn && IsDead(vunk);
}

void TutorialScript::StopPlayerAction() {
  Vunk* v = GetVunk(0);
  if (v && v->IsUtilityActive()) v->EndUtilityToIdle();
}

// Closing is blocked again on each call and released only once every listed card has been played,
// so the player cannot leave the screen early. The step then waits for the screen to be closed.
bool TutorialScript::CardStep(std::initializer_list<int32_t> cards) {
  DisableCardScreenClose();
  const CardsMan* man = CardsMan::GetInstance();
  for (int32_t card : cards)
    if (!man || !man->IsCardPlayed(static_cast<uint32_t>(card), 0)) return false;
  EnableCardScreenClose();
  return IsCardScreenClosed();
}
