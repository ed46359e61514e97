// The state entries of a match: each is the base entry with what a match adds (the sync log,
// the level objects, the crate and wind card hooks, the turn-start snapshot, the card phases,
// the replay recording, the hand-over to the next Vunk and the end of the match).
#include <cmath>
#include <cstdio>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Hud/CardHudMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/HandScreens.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/RandomSound.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XRandom.h"
#include "XBase/XLog.h"

namespace {
// Speech for a turn that did no damage: the missed line is an enemy's in ApplyingWeapon, and
// PostTurn picks between oops from the current Vunk and boring from an enemy.
constexpr uint32_t kSpeechBoring = 1, kSpeechMissed = 30, kSpeechOops = 37;
// The statistics counter of the turns a Vunk has ended (VunkStats order).
constexpr uint32_t kStatTurnsTaken = 21;
// The level's mine count that stands for the player's mine setting.
constexpr uint8_t kMinesFromOptions = 255;

// Null while there is no common game data, so callers test the result or fall back to a default.
const GameData* Game() {
  const CommonGameData* common = CommonGameData::GetInstance();
  return common ? common->GetGameData() : nullptr;
}
const SchemeData* Scheme() {
  const GameData* game = Game();
  return game ? game->GetScheme() : nullptr;
}
}  // namespace

// The generator is seeded from the game data before the mines, magnets and guns are placed, so
// random draws made after that point follow from the seed. Without a land reference only the
// tutorial objects are placed.
void TurnLogic::StartMain_MatchStart() {
  BaseTurnLogic::StartMain_MatchStart();
  const GameData* game = Game();
  if (game) ZelRandSeed(game->GetRandomSeed());
  if (WeaponMan* weapons = WeaponMan::GetInstance()) {
    weapons->PlaceTutorialObjects();
    const LandRefData* land = game ? game->GetLandRef() : nullptr;
    if (land) {
      uint32_t mines = land->GetNumMines();
      // A level count of 255 is replaced by the player's option: option 8 gives 8 mines, while a
      // negative option or missing common data gives 0 and places none. Other counts are used as
      // they stand.
      if (mines == kMinesFromOptions) {
        const CommonGameData* common = CommonGameData::GetInstance();
        const int32_t option = common ? common->GetMinesOption() : 0;
        mines = option > 0 ? static_cast<uint32_t>(option) : 0;
      }
      if (mines != 0) weapons->PlaceRandomLandscapeMines(mines);
      if (land->GetNumMagnets() != 0) weapons->PlaceElectromagnets(land->GetNumMagnets());
      if (land->GetNumGuns() != 0) weapons->PlaceSentryGuns(land->GetNumGuns());
    }
  }
  if (game && LogicType() == kLogicTypeChallenge) {
    const CommonGameData* common = CommonGameData::GetInstance();
    const uint32_t level = game->GetCurrentChallenge();
    // The start is logged only while the level's completed stars read -1. The label is the level
    // number less 2, so level 5 is logged as "3".
    if (common && common->GetCampaignCompletedStars(level) == -1) {
      char label[16];
      std::snprintf(label, sizeof label, "%u", level - 2);
      Analytics::GetInstance()->LogEventDetails("Single Player", "Campaign - Started", label, false);
    }
  }
}

// The order matters: the base entry first, then the crates, then the wind, and the turn-start
// snapshot once these are settled. Cards get their say on the crates before any drop and on the
// wind before it is set.
void TurnLogic::StartMain_PreTurn() {
  StartSyncLog("PreTurn");
  if (LandscapeMan* lands = LandscapeMan::GetInstance()) lands->GetLandscape()->ClearStoredFlags();
  if (IsAsyncMatchRunning()) SyncAsyncTurnStart();
  BaseTurnLogic::StartMain_PreTurn();

  bool crates = true;
  if (LogicType() == kLogicTypeSurvival) {
    const TeamLogic* teams = TeamLogic::GetInstance();
    // In a survival match, dead Vunks of team 1 put the machine in sub-state 2 and hold back the
    // crates. Sub-state 2 lasts only while crates stays false, because the end of this entry
    // writes 1 whenever crates is true.
    const uint32_t dead = teams ? teams->GetNumDeadVunks(1) : 0;
    if (dead > 0) {
      ZelLogDebugLine("\nNum Dead AI = %d", static_cast<int>(dead));
      m_SubState = 2;
      crates = false;
    }
  }
  CardsMan* cards = CardsMan::GetInstance();
  if (cards)
    cards->ForEachInPlay([&](BaseCard& card) {
      if (card.IsTeamModReceiver(-1)) card.ApplyCanDropCratesMod(crates);
    });
  // With crates false the drop is not even tried, and without a scheme 0 crates are asked for. HUD
  // element 3 is hidden only when at least one crate came down.
  const SchemeData* scheme = Scheme();
  if (crates && DropCrates(scheme ? scheme->GetCratesPerTurn() : 0) > 0) HideHudElements({3});

  // The match decides the wind again, after its crates, and lets the cards change it.
  const CommonGameData* common = CommonGameData::GetInstance();
  // An option strictly between -1 and 1 is the wind itself. Anything else, including the -10 used
  // without common data, draws one at random: a draw of 0.75 gives 2 * 0.75 - 1 = 0.5, and 0.25
  // gives -0.5. A fixed option takes no number from the generator here.
  const float option = common ? common->GetWindOption() : -10.0f;
  float wind = option > -1.0f && option < 1.0f ? option
                                               : 2.0f * ZelRandFloat("TurnLogic::StartMain_PreTurn -- fWindSpeed") - 1.0f;
  if (cards)
    cards->ForEachInPlay([&](BaseCard& card) {
      if (card.IsTeamModReceiver(-1)) card.ApplyWindSpeedMod(wind);
    });
  SetWindSpeed(wind);

  if (crates) m_SubState = 1;
  HideHudElements({2});
  // Taken after the crates, the wind and the sub-state are decided; moved further up, the snapshot
  // would predate those decisions.
  m_TurnStartSnapshot.Take(DataSnapshot::kTurnGroup);
  m_TurnRestarted = false;
}

void TurnLogic::StartMain_HotSeat() {
  StartSyncLog("HotSeat");
  BaseTurnLogic::StartMain_HotSeat();
  if (AIMan* ai = AIMan::GetInstance(); ai && CurrentVunk() && CurrentVunk()->IsCPUControlled()) ai->StartTurn();
  const bool async = IsAsyncMatchRunning();
  // Only a match without cards is put to rest here; the SelectHand entry does the same for an
  // asynchronous match while a hand is chosen.
  if (async && !IsCardGame()) SuspendWorld();
  if (IsCardGame()) {
    if (CardsMan* cards = CardsMan::GetInstance()) cards->StartTurn();
    // Replaces the sub-state the base entry left. The card HUD shown next stays off for a computer
    // team, and StartMain_PostTurn hides it again.
    m_SubState = 18;
    if (CardHudMan* cardHud = CardHudMan::GetInstance(); cardHud && !IsCurrentTeamComputer()) cardHud->SetVisible(true);
  }
  if (IsCurrentTeamLocal()) ShowHudElements({4});
  FocusCameraOnCurrentVunk(true);
}

void TurnLogic::StartMain_InTurn() {
  StartSyncLog("InTurn");
  if (IsAsyncMatchRunning()) SyncAsyncTurnStart();
  BaseTurnLogic::StartMain_InTurn();
  HideHudElements({3});
}

void TurnLogic::StartMain_WeaponFired() {
  StartSyncLog("m_pSnapshotTag");
  // The held weapon is read before the base entry runs. A shotgun with 2 shots left takes a new
  // snapshot and starts recording; with 1 left this block is skipped, so the snapshot and
  // recording of the first shot are not replaced.
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Weapon* held = weapons ? weapons->GetCurrentWeapon() : nullptr;
  // A shotgun's second barrel keeps the replay of its first.
  if (!(held && held->GetId() == kWeaponShotgun && held->GetShotsLeft() < 2)) {
    if (ReplayMan* replay = ReplayMan::GetInstance()) {
      replay->TakeSnapshot(1);
      replay->StartRecording();
    }
    m_Flags.Set(kFlagRecordingShot);
  }
  BaseTurnLogic::StartMain_WeaponFired();
}

void TurnLogic::StartMain_RetreatTime() {
  StartSyncLog("RetreatTime");
  const SchemeData* scheme = Scheme();
  if (StatsMan* stats = StatsMan::GetInstance(); stats && scheme) {
    // Adding 0.5 before the floor rounds to the nearest second. With a turn time of 45, a retreat
    // time of 5 and 20.3 from GetTurnTimeSeconds, 45 + 5 + 1 - 20.3 + 0.5 = 31.2 is stored as 31.
    // A negative or non-finite result is stored as 0, since converting it to an unsigned integer
    // would be undefined.
    const float seconds =
        std::floor(scheme->GetTurnTime() + scheme->GetRetreatTime() + 1.0f - GetTurnTimeSeconds() + 0.5f);
    stats->GetTurnStats().turnSeconds = std::isfinite(seconds) && seconds > 0.0f ? static_cast<uint32_t>(seconds) : 0;
  }
  // The base entry is not called: the state is set here, so that the cards can change the retreat
  // time before BeginRetreat gets it.
  SetState(kStateRetreatTime, 0);
  float retreat = RetreatSeconds();
  if (CardsMan* cards = CardsMan::GetInstance())
    cards->ForEachInPlay([&](BaseCard& card) {
      if (card.IsTeamModReceiver(-1)) card.ApplyRetreatTimeMod(retreat);
    });
  BeginRetreat(retreat);
}

void TurnLogic::StartMain_ApplyingWeapon() {
  StartSyncLog("ApplyingWeapon");
  BaseTurnLogic::StartMain_ApplyingWeapon();
  // Damage in either total keeps the enemy silent. The totals are left as they are, because
  // StartMain_PostTurn tests them again before clearing them.
  if (m_TurnDamageA != 0 || m_TurnDamageB != 0) return;
  const TeamLogic* teams = TeamLogic::GetInstance();
  if (Vunk* enemy = teams ? teams->FindEnemyVunk(CurrentVunk()) : nullptr) enemy->PlaySpeech(kSpeechMissed, -1, false);
}

void TurnLogic::StartMain_EndingTurn() {
  StartSyncLog("EndingTurn");
  if (NetworkMan* net = NetworkMan::GetInstance()) net->EndTurn();
  BaseTurnLogic::StartMain_EndingTurn();
  // The base entry ended the Vunk's turn.
  if (Vunk* v = CurrentVunk()) {
    // Only a computer Vunk ends a turn with the AI manager, but the count of turns taken goes up
    // for human and computer Vunks alike.
    if (AIMan* ai = AIMan::GetInstance(); ai && v->IsCPUControlled()) ai->EndTurn();
    v->SetStat(kStatTurnsTaken, v->GetStat(kStatTurnsTaken) + 1);
  }
  HideMovementControls();
}

void TurnLogic::StartMain_Replay() {
  StartSyncLog("Replay");
  // Only the main state is written, so the sub-state keeps the value it had on entry.
  m_MainState = kStateReplay;
}

void TurnLogic::StartMain_PostTurnCards() {
  StartSyncLog("PostTurnCards");
  SetState(kStatePostTurnCards, 18);
  if (CardsMan* cards = CardsMan::GetInstance()) cards->SetPhaseAfterTurn();
  HideMovementControls();
  HideHudElements({13, 12, 14, 15, 17, 18});
  // When the match is decided the card phase is skipped: StartMain_PostTurn runs at once and
  // replaces the state set above.
  if (!IsMatchContinuing()) StartMain_PostTurn();
}

void TurnLogic::StartMain_PostTurn() {
  StartSyncLog("PostTurn");
  if (IsCardGame())
    if (CardHudMan* cardHud = CardHudMan::GetInstance()) cardHud->SetVisible(false);
  HideMovementControls();
  HideHudElements({13, 12});
  SetState(kStatePostTurn, 0);
  if (StatsMan* stats = StatsMan::GetInstance()) stats->EndTurn();
  Vunk* v = CurrentVunk();
  // This must come before the totals are cleared below, or each turn would count as a miss. The
  // random draw is made only when the match goes on, no damage was done and there is a current
  // Vunk, so other turns take no number from the generator here.
  if (IsMatchContinuing() && m_TurnDamageA == 0 && m_TurnDamageB == 0 && v) {
    if (ZelRandRange(2, "TurnLogic::StartMain_PostTurn -- EnemyVunk speech") != 0) {
      v->PlaySpeech(kSpeechOops, -1, false);
    } else {
      const TeamLogic* teams = TeamLogic::GetInstance();
      if (Vunk* enemy = teams ? teams->FindEnemyVunk(v) : nullptr) enemy->PlaySpeech(kSpeechBoring, -1, false);
    }
  }
  m_TurnDamageA = m_TurnDamageB = 0;
  const VunkMan* vunks = VunkMan::GetInstance();
  if (HudMan* hud = HudMan::GetInstance(); hud && vunks && vunks->GetCurrentVunk())
    hud->ShowVunkElement(9, vunks->GetVunkSlot(vunks->GetCurrentVunk()));
}

// The saving, loading or checking of the game comes before NextVunk and StartNextTurn, so it deals
// with the game between turns and not with the next one. One branch at most runs: asynchronous
// match, resumed game, or local game; another network game does none of this.
void TurnLogic::StartMain_TurnHandingOver() {
  StartSyncLog("TurnHandingOver");
  SetState(kStateTurnHandingOver, 3);
  CommonGameData* common = CommonGameData::GetInstance();
  if (IsAsyncMatchRunning()) {
    // Before anything is recorded or applied here: the check that both devices still play the
    // same game, taken by the one that played the turn and compared by the one that replayed it.
    if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance())
      helper->CheckTurnState(GetTurnNumber(), s_AsyncTurnToSend, common && common->GetResumeFlag() == 1);
    StartAsyncHandOver();
  } else if (common && common->GetResumeFlag() == 1) {
    if (!SaveData::LoadAsyncGameState(nullptr)) ZelLogDebugLine("TurnLogic: the saved game could not be restored\n");
    // Cleared even when the load failed, so a later hand-over of a local game takes a snapshot
    // instead of loading again.
    common->SetResumeFlag(0);
  } else if (!IsNetworkGame()) {
    // The game as it stands between turns, for a later continue; the hand-over writes it.
    SaveData::TakeAsyncSnapshot(nullptr, true);
  }
  HideHudElements({14, 15, 18});
  TeamLogic* teams = TeamLogic::GetInstance();
  // Without a team logic the index is -1, stored as the largest unsigned value. It has to be set
  // before StartNextTurn, which sets up the turn of this Vunk.
  m_CurrentVunk = static_cast<uint32_t>(teams ? teams->NextVunk(true) : -1);
  const int32_t player = teams ? teams->GetCurrentTeamPlayer() : -1;
  // A team without a player, given as a negative number, falls back to pad player 0.
  m_PadPlayer = player >= 0 ? static_cast<uint32_t>(player) : 0;
  if (PlayerMan* players = PlayerMan::GetInstance()) players->SetCurrentPlayer(m_PadPlayer);
  StartNextTurn();
}

void TurnLogic::StartMain_RoundOver() {
  BaseTurnLogic::StartMain_RoundOver();
  // The results are recorded before the network manager is told that the round has ended.
  RecordRoundResults();
  if (NetworkMan* net = NetworkMan::GetInstance()) net->EndRound();
}

void TurnLogic::StartMain_MatchOver() {
  // Sets the state itself instead of calling the base entry, and starts again from sub-state 0.
  SetState(kStateMatchOver, 0);
  if (StatsMan* stats = StatsMan::GetInstance()) stats->ShowResults();
  if (m_Crowd) m_Crowd->Play(false);
}

void TurnLogic::StartMain_SelectHand() {
  StartSyncLog("SelectHand");
  BaseTurnLogic::StartMain_SelectHand();
  HideHudElements({3});
  // Only a team playing at this machine gets a screen: its own choice of cards or the random hand,
  // by the kind of card game. Other kinds push none.
  if (IsCurrentTeamLocal()) {
    const GameData* game = Game();
    const uint32_t kind = game ? static_cast<uint32_t>(game->GetCardsGameType()) : 0;
    if (kind == kCardsGameType_PlayerCards) HandScreen::PushSelectHand();
    if (kind == kCardsGameType_Random) HandScreen::PushRandomHand();
  }
  if (IsAsyncMatchRunning()) SuspendWorld();
}

void TurnLogic::StartMain_AsyncObserve() {
  StartSyncLog("AsyncObserve");
  BaseTurnLogic::StartMain_AsyncObserve();
}
