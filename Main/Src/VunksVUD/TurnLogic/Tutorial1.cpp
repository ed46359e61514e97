/*
 * Drives the weapon lessons as a chain of step functions. One step is current at a time; it
 * returns early while its condition fails, to be tried again on the next update, or does its exit
 * work once and names its successor through SetUpdate. Five of the six lessons share a shape: a
 * crate is dropped and a target brought in, then the script waits for the pick, the selection and
 * the kill. The Bazooka has no crate and is simply handed over. The pop-up index in the base
 * carries over from step to step, so adding or removing a pop-up shifts those after it.
 */
#include "VunksVUD/TurnLogic/Tutorial1.h"

#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"

ZEL_CLASS_RECORD(Tutorial1, "Tutorial1", CLSID_Tutorial1, &g_VunksVUDUnit, 0);
XEntityClass Tutorial1::s_Class(&s_Tutorial1_Record, BaseTutorial::StaticClass(), &ZelFactory<Tutorial1>);

namespace {

// Index 0 is the player's name, 1 to 6 follow the order of the lessons. The two Shotgun targets
// share kNames[3].
constexpr const char* kNames[7] = {"Player", "Bazooka", "Fire Punch", "Shotgun", "Mine", "Grenade", "Air Strike"};
// The lesson's crate health: named apart from the turn logic's crate kind kCrateHealth, which
// a member function would otherwise find first.
constexpr uint32_t kTargetHealth = 10, kLessonCrateHealth = 100;

}  // namespace

// The steps name places by their index in kPlaces, so the table is handed over before Step01 can
// run.
void Tutorial1::Initialize() {
  InitializeScript(1, kPlaces, kNumPoints, false);
  SetUpdate(&Tutorial1::Step01);
}

// A restored game starts the lessons over at Step01 and does not resume the step it was saved in.
// Step01 therefore has to set up whatever it relies on by itself.
void Tutorial1::PostRestoreSnapshot() {
  BaseTutorial::PostRestoreSnapshot();
  SetUpdate(&Tutorial1::Step01);
}

// Meant to be called on every update of a waiting step: a target hurt from 10 to 4 is back at 10
// the next time round. Creature 2 is pinned only on request, as it takes part in the Shotgun
// lesson alone.
void Tutorial1::PinTargets(bool both, bool crate) {
  SetVunkHealth(1, kTargetHealth);
  if (both) SetVunkHealth(2, kTargetHealth);
  if (crate) PinCrateHealth(kCrateWeaponType, 0, kLessonCrateHealth);
}

// The pins come before the test, so they also hold on the updates where the weapon is not picked
// yet.
bool Tutorial1::LessonPick(int32_t weapon, bool both) {
  PinTargets(both, true);
  return PickStep(weapon);
}

// Both respawn and target are indices into kPlaces, not creature numbers. The Shotgun passes 9 and
// 3: the player now comes back at the crate's place, and the arrow goes to the place of the first
// target.
void Tutorial1::AfterLessonPick(int32_t weapon, uint32_t respawn, uint32_t target) {
  HidePrompt();
  FirstPopUp();
  SetAmmo(0, static_cast<uint32_t>(weapon), -1);
  Focus(weapon);
  RespawnAt(respawn);
  ArrowTarget(target);
}

// --- The Bazooka ---------------------------------------------------------------------------------

void Tutorial1::Step01() {
  // Counters are cleared first because this step is also the entry point after a restored
  // snapshot.
  ResetCounters();
  SelectWeapon(-1);
  RespawnAt(0);
  SetRespawnHealth(100.0f);
  TeleportVunk(0, 0, 100, kNames[0]);
  TeleportVunk(1, 1, kTargetHealth, kNames[1]);
  // Creature 2 has no part until Step18 teleports it in and activates it; Step25 deactivates it
  // again.
  Park(2);
  SetUpdate(&Tutorial1::Step02);
}

void Tutorial1::Step02() {
  if (!OpeningWait()) return;
  FirstPopUp();
  SetUpdate(&Tutorial1::Step03);
}

void Tutorial1::Step03() {
  if (!RunToStep(1)) return;
  Highlight(kHudPanelButton, true);
  ArrowAt(1);
  SetUpdate(&Tutorial1::Step04);
}

void Tutorial1::Step04() {
  CameraAt(0);
  NextPrompt();
  SetUpdate(&Tutorial1::Step05);
}

void Tutorial1::Step05() {
  // Ammunition and focus stand ahead of the test, so they are renewed on each update until the
  // weapon panel is open. No crate brings the Bazooka, which is why it is given here.
  SetAmmo(0, kWeaponBazooka, -1);
  Focus(kWeaponBazooka);
  if (!IsWeaponPanelOpen()) return;
  FirstPopUp();
  Highlight(kHudPanelButton, false);
  SetUpdate(&Tutorial1::Step06);
}

void Tutorial1::Step06() {
  if (WaitStep()) SetUpdate(&Tutorial1::Step07);
}

void Tutorial1::Step07() {
  if (GetCurrentWeapon() != kWeaponBazooka) return;
  ClearFocus();
  NextPopUp();
  SetUpdate(&Tutorial1::Step08);
}

void Tutorial1::Step08() {
  if (!WaitStep()) return;
  Highlight(kHudFireButton, true);
  NextPrompt();
  SetUpdate(&Tutorial1::Step09);
}

void Tutorial1::Step09() {
  if (!KillStep(1)) return;
  HidePrompt();
  NextPopUp();
  SetUpdate(&Tutorial1::Step10);
}

void Tutorial1::Step10() {
  if (RunToStep(3)) SetUpdate(&Tutorial1::Step11);
}

// --- The Fire Punch -----------------------------------------------------------------------------

void Tutorial1::Step11() {
  // Until the drop is done nothing below runs, so the old weapon is taken and the target moved
  // just once.
  if (!DropStep(kCrateWeaponType, kWeaponFirePunch, 8)) return;
  // Zero ammunition takes the Bazooka from the player, and selecting -1 leaves nothing held.
  SetAmmo(0, kWeaponBazooka, 0);
  SelectWeapon(-1);
  ArrowAt(8);
  XVector3 at = GetPoint(2);
  if (const Vunk* player = GetVunk(0)) {
    const XVector3& p = player->GetPosition();
    // Closeness on one axis is enough: a player 5 to the side and 300 below the place still raises
    // the target by 40. The comparison is strict, so a distance of exactly 20 on both axes leaves
    // it where it was.
    if (std::fabs(p.x - at.x) < kFirePunchNear || std::fabs(p.y - at.y) < kFirePunchNear) at.y += kFirePunchRaise;
  }
  // The position is passed instead of place index 2, which would lose the raise.
  TeleportVunkAt(1, at, kTargetHealth, kNames[2]);
  Highlight(kHudJumpButton, true);
  NextPrompt();
  SetUpdate(&Tutorial1::Step12);
}

void Tutorial1::Step12() {
  // The result is kept and tested after the click, so the jump highlight goes out at the first
  // jump even though the crate is still waiting.
  const bool picked = LessonPick(kWeaponFirePunch, false);
  if (Clicked(kClickJump)) Highlight(kHudJumpButton, false);
  if (!picked) return;
  AfterLessonPick(kWeaponFirePunch, 8, 2);
  // Cleared again for a player who reached the crate without a jump click.
  Highlight(kHudJumpButton, false);
  Highlight(kHudPanelButton, true);
  SetUpdate(&Tutorial1::Step13);
}

void Tutorial1::Step13() {
  if (!WaitStep()) return;
  NextPrompt();
  SetUpdate(&Tutorial1::Step14);
}

void Tutorial1::Step14() {
  // The crate is gone by now, so only the target is pinned, until the Fire Punch is in hand.
  PinTargets(false, false);
  if (!SelectStep(kWeaponFirePunch)) return;
  HidePrompt();
  ClearFocus();
  NextPopUp();
  SetUpdate(&Tutorial1::Step15);
}

void Tutorial1::Step15() {
  if (!WaitStep()) return;
  Highlight(kHudFireButton, true);
  NextPrompt();
  SetUpdate(&Tutorial1::Step16);
}

void Tutorial1::Step16() {
  // No pins in a step that waits for a kill: putting health back to 10 on each update would undo a
  // hit that did not kill outright.
  if (!KillStep(1)) return;
  HidePrompt();
  NextPopUp();
  SetUpdate(&Tutorial1::Step17);
}

void Tutorial1::Step17() {
  if (RunToStep(2)) SetUpdate(&Tutorial1::Step18);
}

// --- The Shotgun ----------------------------------------------------------------------------------

void Tutorial1::Step18() {
  if (!DropStep(kCrateWeaponType, kWeaponShotgun, 9)) return;
  SetAmmo(0, kWeaponFirePunch, 0);
  SelectWeapon(-1);
  ArrowAt(9);
  // Two targets use up places 3 and 4. From here on place and name indices are no longer one
  // apart: the Mine target stands at place 5 under kNames[4].
  TeleportVunk(1, 3, kTargetHealth, kNames[3]);
  TeleportVunk(2, 4, kTargetHealth, kNames[3]);
  Activate(2);
  NextPrompt();
  SetUpdate(&Tutorial1::Step19);
}

void Tutorial1::Step19() {
  // Both targets are pinned here and in Step21, so neither is worn down before the Shotgun is
  // selected.
  if (!LessonPick(kWeaponShotgun, true)) return;
  AfterLessonPick(kWeaponShotgun, 9, 3);
  Highlight(kHudPanelButton, true);
  SetUpdate(&Tutorial1::Step20);
}

void Tutorial1::Step20() {
  if (!WaitStep()) return;
  Highlight(kHudPanelButton, true);
  NextPrompt();
  SetUpdate(&Tutorial1::Step21);
}

void Tutorial1::Step21() {
  PinTargets(true, false);
  if (!SelectStep(kWeaponShotgun)) return;
  HidePrompt();
  ClearFocus();
  NextPopUp();
  SetUpdate(&Tutorial1::Step22);
}

void Tutorial1::Step22() {
  if (!WaitStep()) return;
  Highlight(kHudFireButton, true);
  NextPrompt();
  SetUpdate(&Tutorial1::Step23);
}

void Tutorial1::Step23() {
  // Both targets: the arrow on whichever stands; when neither does and the shot's aftermath is
  // over with a shot still left, the turn ends (both fell to the first shot).
  if (IsAliveAndIdle(1) || IsAliveAndIdle(2)) {
    // Creature 1 has precedence; once it no longer stands and 2 does, the arrow moves over to 2.
    SetArrowTarget(GetVunk(IsAliveAndIdle(1) ? 1 : 2)->GetPosition());
    ShowArrow(true);
  } else {
    ShowArrow(false);
    const WeaponMan* weapons = WeaponMan::GetInstance();
    const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
    // A turn with a shot left would otherwise go on with nothing to aim at, and the test for the
    // pre-turn state below would keep waiting. Asking for kStateInTurn keeps the ending from being
    // started again once the state has moved on.
    if (weapons && IsActivityIdle() && m_MainState == kStateInTurn && held && held->GetShotsLeft() > 0)
      StartMain_EndingTurn();
  }
  if (Clicked(kClickFire)) Highlight(kHudFireButton, false);
  // A creature that no longer exists counts as gone too, so its removal cannot hold up the lesson.
  const auto gone = [](uint32_t vunk) { return !GetVunk(vunk) || IsDead(vunk); };
  if (m_MainState != kStatePreTurn || !gone(1) || !gone(2)) return;
  HidePrompt();
  NextPopUp();
  SetUpdate(&Tutorial1::Step24);
}

void Tutorial1::Step24() {
  if (RunToStep(2)) SetUpdate(&Tutorial1::Step25);
}

// --- The Mine ----------------------------------------------------------------------------------------

void Tutorial1::Step25() {
  if (!DropStep(kCrateWeaponType, kWeaponMine, 10)) return;
  SetAmmo(0, kWeaponShotgun, 0);
  SelectWeapon(-1);
  // A Shotgun that is still the current weapon with a shot spent, 1 left of 2 for instance, gets
  // its shots reset; with 2 left it is not touched.
  if (WeaponMan* weapons = WeaponMan::GetInstance())
    if (Weapon* held = weapons->GetCurrentWeapon();
        held && held->GetId() == kWeaponShotgun && held->GetShotsLeft() != 2)
      held->ResetShots(true);
  ArrowAt(10);
  TeleportVunk(1, 5, kTargetHealth, kNames[4]);
  if (Vunk* second = GetVunk(2)) second->Deactivate();
  NextPrompt();
  SetUpdate(&Tutorial1::Step26);
}

void Tutorial1::Step26() {
  if (!LessonPick(kWeaponMine, false)) return;
  AfterLessonPick(kWeaponMine, 10, 5);
  // The prompt follows the pop-up at once here and in the two lessons after; the Fire Punch and
  // the Shotgun bring theirs a step later, after a wait.
  NextPrompt();
  Highlight(kHudPanelButton, true);
  SetUpdate(&Tutorial1::Step27);
}

void Tutorial1::Step27() {
  if (WaitStep()) SetUpdate(&Tutorial1::Step28);
}

void Tutorial1::Step28() {
  PinTargets(false, false);
  if (!SelectStep(kWeaponMine)) return;
  ClearFocus();
  NextPopUp();
  SetUpdate(&Tutorial1::Step29);
}

void Tutorial1::Step29() {
  if (!WaitStep()) return;
  Highlight(kHudFireButton, true);
  NextPrompt();
  SetUpdate(&Tutorial1::Step30);
}

void Tutorial1::Step30() {
  if (!KillStep(1)) return;
  HidePrompt();
  NextPopUp();
  SetUpdate(&Tutorial1::Step31);
}

void Tutorial1::Step31() {
  if (RunToStep(2)) SetUpdate(&Tutorial1::Step32);
}

// --- The Grenade ---------------------------------------------------------------------------------------

void Tutorial1::Step32() {
  if (!DropStep(kCrateWeaponType, kWeaponGrenade, 11)) return;
  SetAmmo(0, kWeaponMine, 0);
  SelectWeapon(-1);
  ArrowAt(11);
  TeleportVunk(1, 6, kTargetHealth, kNames[5]);
  NextPrompt();
  SetUpdate(&Tutorial1::Step33);
}

void Tutorial1::Step33() {
  if (!LessonPick(kWeaponGrenade, false)) return;
  AfterLessonPick(kWeaponGrenade, 11, 6);
  NextPrompt();
  Highlight(kHudPanelButton, true);
  SetUpdate(&Tutorial1::Step34);
}

void Tutorial1::Step34() {
  if (WaitStep()) SetUpdate(&Tutorial1::Step35);
}

void Tutorial1::Step35() {
  PinTargets(false, false);
  if (!SelectStep(kWeaponGrenade)) return;
  ClearFocus();
  NextPopUp();
  SetUpdate(&Tutorial1::Step36);
}

void Tutorial1::Step36() {
  if (!WaitStep()) return;
  Highlight(kHudFireButton, true);
  Highlight(kHudFuseButton, true);
  NextPrompt();
  SetUpdate(&Tutorial1::Step37);
}

void Tutorial1::Step37() {
  // Tested last, so clicks are handled while the target still stands. Fire puts out both
  // highlights, the weapon option only the one on the fuse button.
  const bool killed = KillStep(1, false);
  if (Clicked(kClickFire)) {
    Highlight(kHudFireButton, false);
    Highlight(kHudFuseButton, false);
  }
  if (Clicked(kClickWeaponOption)) Highlight(kHudFuseButton, false);
  if (!killed) return;
  HidePrompt();
  NextPopUp();
  // The Grenade is taken here already, which is why Step39 removes no weapon when the next crate
  // has come down.
  SetAmmo(0, kWeaponGrenade, 0);
  // The Bazooka held for a moment puts the Grenade away, then nothing is held.
  SetAmmo(0, kWeaponBazooka, 1);
  SelectWeapon(kWeaponBazooka);
  // The single Bazooka round was lent for the swap only and is taken back before the next lesson.
  SetAmmo(0, kWeaponBazooka, 0);
  SelectWeapon(-1);
  SetUpdate(&Tutorial1::Step38);
}

void Tutorial1::Step38() {
  if (RunToStep(2)) SetUpdate(&Tutorial1::Step39);
}

// --- The Air Strike and the end --------------------------------------------------------------------------

void Tutorial1::Step39() {
  if (!DropStep(kCrateWeaponType, kWeaponAirStrike, 12)) return;
  ArrowAt(12);
  TeleportVunk(1, 7, kTargetHealth, kNames[6]);
  NextPrompt();
  SetUpdate(&Tutorial1::Step40);
}

void Tutorial1::Step40() {
  if (!LessonPick(kWeaponAirStrike, false)) return;
  AfterLessonPick(kWeaponAirStrike, 12, 7);
  NextPrompt();
  Highlight(kHudPanelButton, true);
  SetUpdate(&Tutorial1::Step41);
}

void Tutorial1::Step41() {
  if (WaitStep()) SetUpdate(&Tutorial1::Step42);
}

void Tutorial1::Step42() {
  PinTargets(false, false);
  if (!SelectStep(kWeaponAirStrike)) return;
  ClearFocus();
  NextPopUp();
  Highlight(kHudPanelButton, false);
  SetUpdate(&Tutorial1::Step43);
}

void Tutorial1::Step43() {
  if (!WaitStep()) return;
  Highlight(kHudFireButton, true);
  Highlight(kHudStrikeButton, true);
  NextPrompt();
  SetUpdate(&Tutorial1::Step44);
}

void Tutorial1::Step44() {
  // While the target is not standing (the strike has begun) the camera keeps to it.
  if (IsAliveAndIdle(1)) {
    SetArrowTarget(GetVunk(1)->GetPosition());
    ShowArrow(true);
  } else {
    SetCurrentVunk(1, false);
  }
  if (Clicked(kClickFire)) {
    Highlight(kHudFireButton, false);
    Highlight(kHudStrikeButton, false);
  }
  if (Clicked(kClickWeaponOption)) Highlight(kHudStrikeButton, false);
  // The pop-up waits for the next pre-turn state as well as the death, so it does not come up in
  // the middle of the strike's turn.
  if (m_MainState != kStatePreTurn || !IsDead(1)) return;
  HidePrompt();
  NextPopUp();
  SetUpdate(&Tutorial1::Step45);
}

void Tutorial1::Step45() {
  if (RunToStep(2)) SetUpdate(&Tutorial1::Step46);
}

void Tutorial1::Step46() {
  // When AreCoinsGiven holds, one pop-up is skipped, so the lesson closes with a different text.
  if (AreCoinsGiven()) ++m_PopUpIndex;
  FirstPopUp();
  SetUpdate(&Tutorial1::Step47);
}

// The chain ends here: no further step is set.
void Tutorial1::Step47() { FinishStep(); }
