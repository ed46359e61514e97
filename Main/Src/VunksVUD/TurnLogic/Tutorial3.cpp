/*
 * Drives the card lessons as a chain of step functions: four rounds against creatures 1 to 4, each
 * with a hand of cards for the player. A step returns until its condition holds, then does its
 * work once and sets the next through SetUpdate. Two switches run alongside the chain and are
 * turned in different steps: the card phases, on while a round needs its hand, and the card
 * choice, off in the first three rounds from the card play until the round's weapon is picked. A
 * step that turns one off relies on a later one to turn it on again.
 */
#include "VunksVUD/TurnLogic/Tutorial3.h"

#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/CrateMan.h"

ZEL_CLASS_RECORD(Tutorial3, "Tutorial3", CLSID_Tutorial3, &g_VunksVUDUnit, 0);
XEntityClass Tutorial3::s_Class(&s_Tutorial3_Record, BaseTutorial::StaticClass(), &ZelFactory<Tutorial3>);

namespace {

constexpr const char* kNames[5] = {"Player", "Scout", "Scientist", "Soldier", "Heavy"};
constexpr uint32_t kPinnedCrate = 200, kTargetHealth = 10;

}  // namespace

void Tutorial3::Initialize() {
  InitializeScript(3, kPlaces, kNumPoints, false);
  SetUpdate(&Tutorial3::Step01);
}

// The rounds start over at Step01 after a restore; progress within the chain is not resumed.
void Tutorial3::PostRestoreSnapshot() {
  BaseTutorial::PostRestoreSnapshot();
  SetUpdate(&Tutorial3::Step01);
}

// The prompt goes as soon as the creature is dead, without waiting for KillStep to be satisfied.
// It may be hidden on several updates in a row until then.
bool Tutorial3::TargetKill(uint32_t vunk) {
  if (IsDead(vunk)) HidePrompt();
  return KillStep(vunk);
}

// One number serves as creature, place and name: 3 activates creature 3 and puts it at place 3
// with 10 health as "Soldier". Places 1 to 4 must therefore stay the targets' and kNames must keep
// the creatures' order.
void Tutorial3::BringInTarget(uint32_t vunk, std::initializer_list<int32_t> hand) {
  Activate(vunk);
  TeleportVunk(vunk, vunk, kTargetHealth, kNames[vunk]);
  SetHand(hand);
}

// --- The Scout: Low Gravity and the Baseball Bat ------------------------------------------------------

void Tutorial3::Step01() {
  ResetCounters();
  SetAmmo(0, kWeaponSkipGo, -1);
  SelectWeapon(-1);
  RespawnAt(0);
  // The same 2 health that the player opens with in the call below.
  SetRespawnHealth(2.0f);
  OpenWithPlayer(0, 2, kNames[0], {1, 2, 3, 4});
  SetUpdate(&Tutorial3::Step02);
}

void Tutorial3::Step02() {
  if (!OpeningWait()) return;
  FirstPopUp();
  SetUpdate(&Tutorial3::Step03);
}

void Tutorial3::Step03() {
  if (RunToStep(2)) SetUpdate(&Tutorial3::Step04);
}

void Tutorial3::Step04() {
  CameraAt(0);
  SetUpdate(&Tutorial3::Step05);
}

void Tutorial3::Step05() {
  if (!DropStep(kCrateWeaponType, kWeaponBaseballBat, 5)) return;
  // The hand has to be set before the turn starts again, as it is what the card phase will offer.
  BringInTarget(1, {kLowGravityCard});
  // The turn starts again so that its card phase offers the hand at once.
  StartMain_PreTurn();
  EnableCardPhases();
  ArrowAt(5);
  NextPrompt();
  SetUpdate(&Tutorial3::Step06);
}

void Tutorial3::Step06() {
  if (!CardStep({kLowGravityCard})) return;
  // The choice stays off while the player goes for the crate; Step07 turns it on again once the
  // bat is picked.
  DisableCardChoice();
  NextPrompt();
  Highlight(kHudJumpButton, true);
  SetUpdate(&Tutorial3::Step07);
}

void Tutorial3::Step07() {
  PinCrateHealth(kCrateWeaponType, 0, kPinnedCrate);
  if (Clicked(kClickJump)) Highlight(kHudJumpButton, false);
  if (!PickStep(kWeaponBaseballBat)) return;
  SetAmmo(0, kWeaponBaseballBat, -1);
  EnableCardChoice();
  Focus(kWeaponBaseballBat);
  Highlight(kHudPanelButton, true);
  // Put out here as well, for a player who got to the crate without a jump click.
  Highlight(kHudJumpButton, false);
  RespawnAt(5);
  ArrowTarget(1);
  NextPrompt();
  SetUpdate(&Tutorial3::Step08);
}

void Tutorial3::Step08() {
  if (!SelectStep(kWeaponBaseballBat)) return;
  ClearFocus();
  Highlight(kHudFireButton, true);
  NextPrompt();
  SetUpdate(&Tutorial3::Step09);
}

void Tutorial3::Step09() {
  if (TargetKill(1)) SetUpdate(&Tutorial3::Step10);
}

// --- The Scientist: Adrenaline Boost and the Old Woman ----------------------------------------------------

void Tutorial3::Step10() {
  if (!DropStep(kCrateWeaponType, kWeaponOldWoman, 6)) return;
  // No restart of the turn and no EnableCardPhases in this round: the phases are still on from
  // Step05, since Step09 leaves them alone.
  BringInTarget(2, {kAdrenalineBoostCard});
  // The bat is taken only after the new crate is down, so the exit of the drop swaps the weapons
  // in one go.
  SetAmmo(0, kWeaponBaseballBat, 0);
  SelectWeapon(-1);
  FirstPopUp();
  ArrowAt(6);
  SetUpdate(&Tutorial3::Step11);
}

void Tutorial3::Step11() {
  if (!RunToStep(1)) return;
  NextPrompt();
  SetUpdate(&Tutorial3::Step12);
}

void Tutorial3::Step12() {
  if (!CardStep({kAdrenalineBoostCard})) return;
  DisableCardChoice();
  NextPrompt();
  SetUpdate(&Tutorial3::Step13);
}

void Tutorial3::Step13() {
  PinCrateHealth(kCrateWeaponType, 0, kPinnedCrate);
  if (!PickStep(kWeaponOldWoman)) return;
  HidePrompt();
  FirstPopUp();
  SetAmmo(0, kWeaponOldWoman, -1);
  EnableCardChoice();
  Focus(kWeaponOldWoman);
  Highlight(kHudPanelButton, true);
  RespawnAt(6);
  ArrowTarget(2);
  SetUpdate(&Tutorial3::Step14);
}

void Tutorial3::Step14() {
  if (!RunToStep(1)) return;
  NextPrompt();
  SetUpdate(&Tutorial3::Step15);
}

void Tutorial3::Step15() {
  if (!SelectStep(kWeaponOldWoman)) return;
  ClearFocus();
  Highlight(kHudFireButton, true);
  NextPrompt();
  SetUpdate(&Tutorial3::Step16);
}

void Tutorial3::Step16() {
  if (!TargetKill(2)) return;
  // Off while Step17 and Step18 drop two crates; Step19 turns the phases on again once the
  // Soldier's introduction has run.
  DisableCardPhases();
  SetUpdate(&Tutorial3::Step17);
}

// --- The Soldier: Slippy Mode, Bio Fuel, the Jet Pack and Nora's Virus --------------------------------------

void Tutorial3::Step17() {
  if (!DropStep(kCrateUtilityType, kWeaponJetPack, 7)) return;
  ArrowAt(7);
  SetUpdate(&Tutorial3::Step18);
}

void Tutorial3::Step18() {
  // The second crate has a step of its own, so its drop begins only after the first has finished.
  if (!DropStep(kCrateWeaponType, kWeaponNorasVirus, 8)) return;
  BringInTarget(3, {kSlippyModeCard, kBioFuelCard});
  SetAmmo(0, kWeaponOldWoman, 0);
  SelectWeapon(-1);
  FirstPopUp();
  SetUpdate(&Tutorial3::Step19);
}

void Tutorial3::Step19() {
  if (!RunToStep(2)) return;
  NextPrompt();
  // The hand was set back in Step18, so the restarted turn already has both cards to offer.
  StartMain_PreTurn();
  EnableCardPhases();
  SetUpdate(&Tutorial3::Step20);
}

void Tutorial3::Step20() {
  if (!CardStep({kSlippyModeCard, kBioFuelCard})) return;
  DisableCardChoice();
  NextPrompt();
  SetUpdate(&Tutorial3::Step21);
}

void Tutorial3::Step21() {
  // Two crates of different kinds stand at once, each pinned through its own kind. The weapon
  // crate goes on being pinned in Step22 and Step23, since the player collects it last.
  PinCrateHealth(kCrateUtilityType, 0, kPinnedCrate);
  PinCrateHealth(kCrateWeaponType, 0, kPinnedCrate);
  if (!PickStep(kWeaponJetPack)) return;
  SetAmmo(0, kWeaponJetPack, -1);
  Focus(kWeaponJetPack);
  Highlight(kHudPanelButton, true);
  RespawnAt(7);
  // Points at the place of the second crate, not at the Soldier: the Jet Pack is the means of
  // getting there.
  ArrowTarget(8);
  NextPrompt();
  SetUpdate(&Tutorial3::Step22);
}

void Tutorial3::Step22() {
  PinCrateHealth(kCrateWeaponType, 0, kPinnedCrate);
  if (!SelectStep(kWeaponJetPack)) return;
  ClearFocus();
  Highlight(kHudFireButton, true);
  NextPrompt();
  SetUpdate(&Tutorial3::Step23);
}

void Tutorial3::Step23() {
  PinCrateHealth(kCrateWeaponType, 0, kPinnedCrate);
  if (!PickStep(kWeaponNorasVirus)) return;
  // The Jet Pack goes as soon as the virus is picked, whereas the weapons of the earlier rounds
  // stay until the next target comes in.
  SetAmmo(0, kWeaponJetPack, 0);
  SetAmmo(0, kWeaponNorasVirus, -1);
  // Turned on only now and not at the Jet Pack's pick, because the virus is this round's weapon.
  EnableCardChoice();
  Focus(kWeaponNorasVirus);
  Highlight(kHudPanelButton, true);
  // Left lit by Step22; Step24 lights it again when the virus is selected.
  Highlight(kHudFireButton, false);
  RespawnAt(8);
  ArrowTarget(3);
  NextPrompt();
  SetUpdate(&Tutorial3::Step24);
}

void Tutorial3::Step24() {
  if (!SelectStep(kWeaponNorasVirus)) return;
  ClearFocus();
  Highlight(kHudFireButton, true);
  HidePrompt();
  FirstPopUp();
  SetUpdate(&Tutorial3::Step25);
}

void Tutorial3::Step25() {
  if (!RunToStep(1)) return;
  NextPrompt();
  SetUpdate(&Tutorial3::Step26);
}

void Tutorial3::Step26() {
  if (!TargetKill(3)) return;
  DisableCardPhases();
  SetUpdate(&Tutorial3::Step27);
}

// --- The Heavy: the Teleport, the coin crate and the Solar Flare ---------------------------------------------

void Tutorial3::Step27() {
  if (!DropStep(kCrateUtilityType, kWeaponTeleport, 9)) return;
  ArrowAt(9);
  SetUpdate(&Tutorial3::Step28);
}

void Tutorial3::Step28() {
  if (!DropStep(kCrateCoinType, kCoinCrateContents, 10)) return;
  // Placed after the drop's early return, so a single barrel is added rather than one per update.
  // Without a CrateMan the round goes on with no barrel.
  if (CrateMan* crates = CrateMan::GetInstance()) crates->AddBarrel(GetPoint(11).x, GetPoint(11).y);
  BringInTarget(4, {kSolarFlareCard});
  SetAmmo(0, kWeaponNorasVirus, 0);
  SelectWeapon(-1);
  FirstPopUp();
  SetUpdate(&Tutorial3::Step29);
}

void Tutorial3::Step29() {
  if (!RunToStep(0)) return;
  NextPrompt();
  SetUpdate(&Tutorial3::Step30);
}

void Tutorial3::Step30() {
  PinCrateHealth(kCrateUtilityType, 0, kPinnedCrate);
  PinCrateHealth(kCrateCoinType, 0, kPinnedCrate);
  if (!PickStep(kWeaponTeleport)) return;
  SetAmmo(0, kWeaponTeleport, -1);
  Focus(kWeaponTeleport);
  Highlight(kHudPanelButton, true);
  RespawnAt(9);
  // The arrow leads to the coin crate at place 10, which has to be collected before the Heavy
  // becomes the goal.
  ArrowTarget(10);
  NextPrompt();
  SetUpdate(&Tutorial3::Step31);
}

void Tutorial3::Step31() {
  PinCrateHealth(kCrateCoinType, 0, kPinnedCrate);
  if (!SelectStep(kWeaponTeleport)) return;
  ClearFocus();
  Highlight(kHudFireButton, true);
  NextPrompt();
  SetUpdate(&Tutorial3::Step32);
}

void Tutorial3::Step32() {
  PinCrateHealth(kCrateCoinType, 0, kPinnedCrate);
  if (Clicked(kClickFire)) Highlight(kHudFireButton, false);
  // Whoever collected the coin crate.
  const CommonGameData* common = CommonGameData::GetInstance();
  // Missing game data counts as not taken yet, so the step keeps waiting.
  if (!common || !common->IsCoinCrateTaken()) return;
  HidePrompt();
  FirstPopUp();
  // The Solar Flare was put in the hand in Step28, but the phases stay off until the coin crate is
  // taken.
  EnableCardPhases();
  const CameraMan* cameras = CameraMan::GetInstance();
  Camera* camera = cameras ? cameras->GetCamera() : nullptr;
  // Only the camera move depends on these pointers; without them the respawn place, the arrow and
  // the next step are still set.
  if (const Vunk* heavy = GetVunk(4); heavy && camera) {
    camera->SetTargetPosition(heavy->GetPosition(), false);
    camera->TrackMainTarget(true);
  }
  RespawnAt(10);
  ArrowTarget(4);
  SetUpdate(&Tutorial3::Step33);
}

void Tutorial3::Step33() {
  if (!RunToStep(1)) return;
  NextPrompt();
  SetUpdate(&Tutorial3::Step34);
}

void Tutorial3::Step34() {
  const CardsMan* cards = CardsMan::GetInstance();
  // Checked apart from CardStep, so the prompt can go as soon as the card counts as played, even
  // if CardStep is not yet satisfied.
  if (cards && cards->IsCardPlayed(kSolarFlareCard, 0)) HidePrompt();
  if (CardStep({kSolarFlareCard})) SetUpdate(&Tutorial3::Step35);
}

void Tutorial3::Step35() {
  // Calls KillStep directly instead of TargetKill, as Step34 already hides the prompt when the
  // card is played.
  if (!KillStep(4, false)) return;
  FirstPopUp();
  SetUpdate(&Tutorial3::Step36);
}

void Tutorial3::Step36() {
  // Ends the tutorial; no further step is set.
  if (RunToStep(2, true)) FinishTutorial();
}
