/*
 * Drives the utility lessons as a chain of step functions, each returning until its condition
 * holds and then naming the next through SetUpdate. A health crate comes first, then four
 * utilities in turn, where picking one up takes the previous one away, and finally the Prod
 * against a creature. UtilityPick and AfterUtilityPick hold what the four utility lessons have in
 * common. The pop-up index in the base runs through the whole chain, so steps cannot be reordered
 * without changing which text appears.
 */
#include "VunksVUD/TurnLogic/Tutorial2.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/WeaponIds.h"

ZEL_CLASS_RECORD(Tutorial2, "Tutorial2", CLSID_Tutorial2, &g_VunksVUDUnit, 0);
XEntityClass Tutorial2::s_Class(&s_Tutorial2_Record, BaseTutorial::StaticClass(), &ZelFactory<Tutorial2>);

namespace {

constexpr const char* kNames[2] = {"Player", "Prod"};
constexpr uint32_t kPinnedCrate = 200, kTargetHealth = 10;

}  // namespace

void Tutorial2::Initialize() {
  InitializeScript(2, kPlaces, kNumPoints, true);
  // Step05 passes this as the crate's contents, in the position where the other drops pass a
  // weapon id.
  m_HealthCrateAmount = kHealthCrateAmount;
  SetUpdate(&Tutorial2::Step01);
}

// A restored game begins again at Step01, whatever step was current when it was saved.
void Tutorial2::PostRestoreSnapshot() {
  BaseTutorial::PostRestoreSnapshot();
  SetUpdate(&Tutorial2::Step01);
}

// Pinning comes before the test, so a crate damaged to 150 is back at 200 on the next update for
// as long as it waits to be picked.
bool Tutorial2::UtilityPick(int32_t utility) {
  PinCrateHealth(kCrateUtilityType, 0, kPinnedCrate);
  return PickStep(utility);
}

// For the Parachute, previous is the Rope: the Rope goes to 0, the Parachute to -1, and nothing
// stays held.
void Tutorial2::AfterUtilityPick(int32_t previous, int32_t utility, uint32_t respawn) {
  HidePrompt();
  FirstPopUp();
  // The sign is tested before the cast: -1 means no earlier utility, and as a uint32_t it would
  // turn into 4294967295.
  if (previous >= 0) SetAmmo(0, static_cast<uint32_t>(previous), 0);
  SetAmmo(0, static_cast<uint32_t>(utility), -1);
  Focus(utility);
  // The first utility joins what is held; each later one replaces the one before.
  if (previous >= 0) SelectWeapon(-1);
  RespawnAt(respawn);
  ShowArrow(false);
  NextPrompt();
  Highlight(kHudPanelButton, true);
}

// --- The opening and the health crate ---------------------------------------------------------------

void Tutorial2::Step01() {
  ResetCounters();
  SetAmmo(0, kWeaponSkipGo, -1);
  SelectWeapon(-1);
  RespawnAt(0);
  // Kept equal to the starting health of 1: Step06 waits for more than 1, and a higher value here
  // would let a mere respawn end the health lesson.
  SetRespawnHealth(1.0f);
  // Creature 1, named in the list, plays no part until Step28 activates it.
  OpenWithPlayer(0, 1, kNames[0], {1});
  SetUpdate(&Tutorial2::Step02);
}

void Tutorial2::Step02() {
  if (!OpeningWait()) return;
  FirstPopUp();
  SetUpdate(&Tutorial2::Step03);
}

void Tutorial2::Step03() {
  if (WaitStep()) SetUpdate(&Tutorial2::Step04);
}

void Tutorial2::Step04() {
  CameraAt(0);
  SetUpdate(&Tutorial2::Step05);
}

void Tutorial2::Step05() {
  if (!DropStep(kCrateHealthType, m_HealthCrateAmount, 2)) return;
  ArrowAt(2);
  NextPrompt();
  SetUpdate(&Tutorial2::Step06);
}

void Tutorial2::Step06() {
  PinCrateHealth(kCrateHealthType, 0, kPinnedCrate);
  // Whatever raised the player's health above its 1 ends the lesson.
  const Vunk* player = GetVunk(0);
  // A missing player keeps the step waiting, just as a health of 1 does.
  if (!player || player->GetHealth() <= 1) return;
  HidePrompt();
  FirstPopUp();
  SetUpdate(&Tutorial2::Step07);
}

void Tutorial2::Step07() {
  if (WaitStep()) SetUpdate(&Tutorial2::Step08);
}

// --- The Ninja Rope ------------------------------------------------------------------------------------

void Tutorial2::Step08() {
  if (!DropStep(kCrateUtilityType, kWeaponRope, 3)) return;
  ArrowTarget(3);
  NextPrompt();
  SetUpdate(&Tutorial2::Step09);
}

void Tutorial2::Step09() {
  if (!UtilityPick(kWeaponRope)) return;
  // The Rope is the first utility, so -1 is passed and there is nothing to take away.
  AfterUtilityPick(-1, kWeaponRope, 3);
  SetUpdate(&Tutorial2::Step10);
}

void Tutorial2::Step10() {
  if (RunToStep(2)) SetUpdate(&Tutorial2::Step11);
}

void Tutorial2::Step11() {
  if (!SelectStep(kWeaponRope)) return;
  ClearFocus();
  FirstPopUp();
  SetUpdate(&Tutorial2::Step12);
}

void Tutorial2::Step12() {
  if (WaitStep()) SetUpdate(&Tutorial2::Step13);
}

// --- The Parachute ------------------------------------------------------------------------------------------

void Tutorial2::Step13() {
  // Place 5 follows place 3 directly, as no step uses place 4.
  if (!DropStep(kCrateUtilityType, kWeaponParachute, 5)) return;
  ArrowAt(5);
  NextPrompt();
  SetUpdate(&Tutorial2::Step14);
}

void Tutorial2::Step14() {
  if (!UtilityPick(kWeaponParachute)) return;
  // The player may arrive at the crate still using the Rope, so the action under way is stopped
  // before the Rope is taken.
  StopPlayerAction();
  // Shows this pick's own pop-up, so it has to run before the index is moved on below.
  AfterUtilityPick(kWeaponRope, kWeaponParachute, 5);
  // Pop-ups 8 to 10 belong to a lesson this script leaves out.
  m_PopUpIndex += 3;
  SetUpdate(&Tutorial2::Step15);
}

void Tutorial2::Step15() {
  if (RunToStep(1)) SetUpdate(&Tutorial2::Step16);
}

void Tutorial2::Step16() {
  if (!SelectStep(kWeaponParachute)) return;
  ClearFocus();
  FirstPopUp();
  SetUpdate(&Tutorial2::Step17);
}

void Tutorial2::Step17() {
  if (WaitStep()) SetUpdate(&Tutorial2::Step18);
}

// --- The Jet Pack ----------------------------------------------------------------------------------------------

void Tutorial2::Step18() {
  if (!DropStep(kCrateUtilityType, kWeaponJetPack, 6)) return;
  ArrowAt(6);
  NextPrompt();
  SetUpdate(&Tutorial2::Step19);
}

void Tutorial2::Step19() {
  if (!UtilityPick(kWeaponJetPack)) return;
  AfterUtilityPick(kWeaponParachute, kWeaponJetPack, 6);
  SetUpdate(&Tutorial2::Step20);
}

void Tutorial2::Step20() {
  if (RunToStep(1)) SetUpdate(&Tutorial2::Step21);
}

void Tutorial2::Step21() {
  if (!SelectStep(kWeaponJetPack)) return;
  ClearFocus();
  FirstPopUp();
  SetUpdate(&Tutorial2::Step22);
}

void Tutorial2::Step22() {
  if (WaitStep()) SetUpdate(&Tutorial2::Step23);
}

// --- The Teleport ---------------------------------------------------------------------------------------------

void Tutorial2::Step23() {
  if (!DropStep(kCrateUtilityType, kWeaponTeleport, 7)) return;
  ArrowAt(7);
  NextPrompt();
  SetUpdate(&Tutorial2::Step24);
}

void Tutorial2::Step24() {
  if (!UtilityPick(kWeaponTeleport)) return;
  // Same reason as in Step14, this time for a player who arrives by Jet Pack.
  StopPlayerAction();
  AfterUtilityPick(kWeaponJetPack, kWeaponTeleport, 7);
  SetUpdate(&Tutorial2::Step25);
}

void Tutorial2::Step25() {
  if (RunToStep(1)) SetUpdate(&Tutorial2::Step26);
}

void Tutorial2::Step26() {
  if (!SelectStep(kWeaponTeleport)) return;
  ClearFocus();
  FirstPopUp();
  SetUpdate(&Tutorial2::Step27);
}

void Tutorial2::Step27() {
  if (WaitStep()) SetUpdate(&Tutorial2::Step28);
}

// --- The Prod and the end ----------------------------------------------------------------------------------------

void Tutorial2::Step28() {
  // The Prod comes in a weapon crate, so Step29 pins that kind itself and cannot go through
  // UtilityPick.
  if (!DropStep(kCrateWeaponType, kWeaponProd, 8)) return;
  Activate(1);
  TeleportVunk(1, 1, kTargetHealth, kNames[1]);
  ArrowAt(8);
  NextPrompt();
  SetUpdate(&Tutorial2::Step29);
}

void Tutorial2::Step29() {
  PinCrateHealth(kCrateWeaponType, 0, kPinnedCrate);
  // Not while an explosion or a falling crate is still going.
  if (!PickStep(kWeaponProd) || !IsActivityIdle()) return;
  // Written out instead of calling AfterUtilityPick: the arrow turns to the target's place rather
  // than going away, and the Teleport's ammunition is left as it is.
  HidePrompt();
  FirstPopUp();
  SetAmmo(0, kWeaponProd, -1);
  Focus(kWeaponProd);
  SelectWeapon(-1);
  RespawnAt(8);
  ArrowTarget(1);
  NextPrompt();
  Highlight(kHudPanelButton, true);
  SetUpdate(&Tutorial2::Step30);
}

void Tutorial2::Step30() {
  if (!RunToStep(1)) return;
  NextPrompt();
  SetUpdate(&Tutorial2::Step31);
}

void Tutorial2::Step31() {
  if (!SelectStep(kWeaponProd)) return;
  ClearFocus();
  NextPrompt();
  SetUpdate(&Tutorial2::Step32);
}

void Tutorial2::Step32() {
  if (!KillStep(1, false)) return;
  // Skips one pop-up when AreCoinsGiven holds, so the closing text differs.
  if (AreCoinsGiven()) ++m_PopUpIndex;
  FirstPopUp();
  SetUpdate(&Tutorial2::Step33);
}

void Tutorial2::Step33() {
  // Last step: it ends the tutorial and sets no successor.
  if (WaitStep()) FinishTutorial();
}
