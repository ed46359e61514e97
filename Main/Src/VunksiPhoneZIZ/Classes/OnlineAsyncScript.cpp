// The /ONLINE steps that play an asynchronous match as a player does: the request a games
// screen would make, then the game itself, headless, until the front end is back: the opening
// placement by the random placement and its confirm, the local turn with pad 0 from a pad
// script, the turn sent at the hand-over and the pop-ups of the received turn, of the sending,
// of the result and the results screen answered. The step prints the values of the match's check that both devices
// play the same game at every turn's start and end, so that two runs can be compared.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/Async/AsyncResultsRecord.h"
#include "VunksVUD/Async/AsyncSendingRecord.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Online/AsyncResultsScreen.h"
#include "VunksVUD/Screens/Online/AsyncSendingScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncReceiveScreen.h"
#include "VunksVUD/Screens/Results/Q7_PostRoundScreen.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/OnlineScript.h"
#include "XInput/DisplayMetrics.h"

struct AsyncStepPlay {
  enum Phase : uint32_t { kListing, kRequesting, kPlaying };
  Phase phase = kRequesting;
  bool listed = false;        // async-turn's list answered
  int32_t listResult = 0;     // its request's result, read when it answered
  int32_t updates = 0;        // the updates the step has run
  bool inGame = false;        // the game was under way
  uint32_t lastState = 0xFFFFFFFFu;
  bool scriptRunning = false;  // pad 0 plays the local turn's script
  uint32_t scriptTick = 0;
  uint32_t placeTick = 0;
  uint32_t checksSeen = 0;     // the match's check values taken before the step's
  uint32_t desyncsSeen = 0;
  bool sendSeen = false;       // the sending pop-up showed its outcome
  const void* receiveAnswered = nullptr;  // the received turn's pop-up the back key was pressed on
  bool resultSeen = false;
  bool resultsLeft = false;    // the results screen was left
  std::string failure;         // why the step fails ("" while it does not)
  uint32_t refusedBefore = 0;  // the operations the manager had refused before the step
  uint32_t mostQueued = 0;     // the most operations queued at once during the step
};

void AsyncStepPlayDeleter::operator()(AsyncStepPlay* play) const { delete play; }

namespace {

using Callback = GenericCallback::ZeroParam<OnlineScriptRunner>;

// The updates a received turn's pop-up stands before its shot is due (/RECEIVESHOT).
constexpr uint32_t kReceiveShotSettleUpdates = 60;

// Pad bits of the opening placement: place the team at random, confirm.
constexpr uint32_t kPadRandomPlacement = 0x8, kPadConfirmPlacement = 0x80;
// The placement's pads, on ticks of a cycle: the random placement pressed until the team has
// placed, then the confirm.
constexpr uint32_t kPlacementCycle = 40, kPlacementPressTick = 10, kPlacementConfirmTick = 30;
// The service's answer for a request that did not take place (as the other steps print it).
constexpr int32_t kNoCode = -99;

std::string Hex(uint32_t v) {
  char text[12];
  std::snprintf(text, sizeof text, "%08" PRIx32, v);
  return text;
}

// A pointer's place across a display side of size pixels as the input translation writes it
// into the pad: -127 at one edge, 127 at the other.
uint8_t PointerByte(uint32_t pixels, float size) {
  const float x = size > 0.0f ? std::clamp(static_cast<float>(pixels) / size, 0.0f, 1.0f) : 0.5f;
  return static_cast<uint8_t>(static_cast<int8_t>(static_cast<int32_t>((x - 0.5f) * 2.0f * 127.0f)));
}

// Pad 0 as the input translation hands it on at the start of every tick: those buttons,
// analogue values at rest but for the script's pointer, no weapon chosen on the panel.
void SetPad(uint32_t buttons, const PadScriptStep* step = nullptr) {
  RawInputTranslator* input = RawInputTranslator::GetInstance();
  if (!input) return;
  RawPadRecord& pad = input->GetPad(0);
  pad.buttons = buttons;
  for (uint8_t& b : pad.analogue) b = 0;
  if (step && step->pointer) {
    pad.Byte(5) = PointerByte(step->pointerX, GetDisplayWidth());
    pad.Byte(6) = PointerByte(step->pointerY, GetDisplayHeight());
  }
  pad.Byte(18) = 255;
}

bool IsTurnState(uint32_t state) {
  return state >= BaseTurnLogic::kStateHotSeat && state < BaseTurnLogic::kStatePostTurn;
}

// A move-time text of the current-games list: set once that player has moved in the game.
bool HasMoved(const char* text) { return text[0] != '\0' && text[0] != '0'; }

bool SameGuid(const char* a, const char* b) { return a && b && a[0] && std::strncmp(a, b, kGameGuidBytes) == 0; }

// The listed entry of that game, null when the list does not hold it.
const CurrentGameEntry* ListedGame(int32_t game) {
  const ServerMan* server = ServerMan::GetInstance();
  const CurrentGamesList* list = nullptr;
  if (!server || !server->GetCurrentGames(&list) || !list) return nullptr;
  const int32_t n = std::clamp(list->count, 0, kMaxListedGames);
  for (int32_t i = 0; i < n; ++i)
    if (list->entries[i].gameId == game) return &list->entries[i];
  return nullptr;
}

std::string CheckText(const AsyncStateCheck& check) {
  return "state " + Hex(check.state) + " land " + Hex(check.land);
}

}  // namespace

bool OnlineScriptRunner::IsAsyncStep(OnlineStep::Kind kind) {
  return kind == OnlineStep::kAsyncRanked || kind == OnlineStep::kAsyncFriendly || kind == OnlineStep::kAsyncOpen ||
         kind == OnlineStep::kAsyncTurn;
}

void OnlineScriptRunner::PrintStepLine(const std::string& text) const {
  std::printf("online %zu %s\n", m_Next, text.c_str());
  std::fflush(stdout);
}

void OnlineScriptRunner::StartAsyncStep(const OnlineStep& step) {
  ServerMan& server = *ServerMan::GetInstance();
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (!helper) {
    Finish(OnlineRequestHandler::kResultFailed, kNoCode, " (no asynchronous match)");
    return;
  }
  if (!GetChannelAccount().Valid) {
    Finish(OnlineRequestHandler::kResultFailed, kNoCode, " (not signed in)");
    return;
  }
  m_Async.reset(new AsyncStepPlay);
  m_Async->checksSeen = helper->GetChecksTaken();
  m_Async->desyncsSeen = helper->GetDesyncCount();
  m_Async->refusedBefore = server.GetRefusedOperationCount();
  switch (step.kind) {
    case OnlineStep::kAsyncRanked:
    case OnlineStep::kAsyncFriendly:
      // As the match-making screen sets them: the style chosen (the default one without), and
      // a match without cards, whose hands no script chooses.
      asyncStyleName.AssignText(step.style.c_str());
      asyncCardsOn = 0;
      if (step.kind == OnlineStep::kAsyncRanked)
        helper->RequestRankedMatch();
      else
        helper->RequestFriendlyMatch(step.guid.empty() ? nullptr : step.guid.c_str());
      return;
    case OnlineStep::kAsyncOpen:
      helper->OpenMatch(step.number);
      return;
    default:
      m_Async->phase = AsyncStepPlay::kListing;
      if (!server.RequestCurrentGames(Callback::Make(&OnlineScriptRunner::OnAsyncGamesListed, this))) {
        m_Async.reset();
        Finish(OnlineRequestHandler::kResultFailed, kNoCode, " (the games list was not asked for)");
      }
      return;
  }
}

void OnlineScriptRunner::OnAsyncGamesListed() {
  // The result is read now: by the next update another request (the match's own refresh of the
  // list, after a sign-in or a notification) may be under way on the channel.
  if (m_Running && !m_Detached && m_Async) {
    m_Async->listed = true;
    m_Async->listResult = GetLastRequestResult();
  }
}

void OnlineScriptRunner::UpdateAsyncStep(const OnlineStep& step) {
  AsyncStepPlay& play = *m_Async;
  ServerMan* server = ServerMan::GetInstance();
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  GameFlow* flow = GameFlow::GetInstance();
  const auto end = [&](std::string failure) {
    const int32_t game = helper ? helper->GetMatchId() : -1;
    // The operation ring of the step: the operations it dropped, and the most it held.
    const std::string ring = " ring " + std::to_string(server ? server->GetRefusedOperationCount() - play.refusedBefore : 0) +
                             " " + std::to_string(play.mostQueued);
    SetPad(0);
    m_Async.reset();
    if (failure.empty())
      Finish(OnlineRequestHandler::kResultSucceeded, game, ring);
    else
      Finish(OnlineRequestHandler::kResultFailed, game, ring + " (" + failure + ")");
  };
  if (!server || !helper || !flow) {
    end("the game's managers are gone");
    return;
  }
  play.mostQueued = std::max(play.mostQueued, server->GetQueuedCount());
  if (++play.updates > kMaxAsyncStepUpdates) {
    end("the match did not come back to the front end");
    return;
  }

  if (play.phase == AsyncStepPlay::kListing) {
    if (!play.listed) return;
    const CurrentGamesList* list = nullptr;
    if (play.listResult != OnlineRequestHandler::kResultSucceeded || !server->GetCurrentGames(&list) || !list) {
      end("the games list could not be fetched");
      return;
    }
    // The first game in which the user is to move; a game in its final turn lists the player
    // who is to see that turn as the one to move.
    const char* me = server->GetUserGuid();
    const int32_t n = std::clamp(list->count, 0, kMaxListedGames);
    int32_t game = -1;
    for (int32_t i = 0; i < n && game < 0; ++i) {
      const CurrentGameEntry& e = list->entries[i];
      if ((SameGuid(e.player1Guid, me) || SameGuid(e.player2Guid, me)) && SameGuid(e.turnGuid, me)) game = e.gameId;
    }
    if (game < 0) {
      end("no game to play");
      return;
    }
    play.phase = AsyncStepPlay::kRequesting;
    helper->OpenMatch(game);
    return;
  }

  if (play.phase == AsyncStepPlay::kRequesting) {
    const bool starting = flow->GetRequest() == GameFlow::kRequestGame || flow->GetState() == GameFlow::kStateWaitGame ||
                          flow->GetState() == GameFlow::kStateInGame;
    if (!starting) {
      if (helper->GetPendingOp() != TurnBasedMatchHelper::kPendingNone) return;
      // The request chain ended without a game: a turn that was not taken, a refusal shown, or a
      // request that failed.
      const char* read = helper->GetLastReadMessage();
      const char* refused = helper->GetLastRequestMessage();
      end(read       ? std::string("the turn was refused: ") + read
          : refused ? std::string("no match was started: ") + refused
                    : std::string("no match was started"));
      return;
    }
    // How the match began: from the start reply for a new request, from the listed game (as its
    // opening reads it) for an opened one.
    const int32_t game = helper->GetMatchId();
    const CurrentGameEntry* entry = ListedGame(game);
    const char* began = "new";
    if (step.kind == OnlineStep::kAsyncRanked || step.kind == OnlineStep::kAsyncFriendly) {
      const StartGameRecord* reply = nullptr;
      if (server->GetStartedGame(&reply) && reply && reply->flag == 1) began = "joined";
    } else if (entry) {
      const char* me = server->GetUserGuid();
      const char* moved = SameGuid(entry->player1Guid, me) ? entry->player1Text : entry->player2Text;
      began = HasMoved(moved) ? "resumed" : entry->numberD == 0 ? "new" : "joined";
    }
    PrintStepLine("match " + std::to_string(game) + " " + began + " turn " +
                  std::to_string(entry ? entry->numberD + 1 : 1));
    play.phase = AsyncStepPlay::kPlaying;
    return;
  }

  // ---- The game -----------------------------------------------------------------------------
  if (flow->GetState() == GameFlow::kStateInGame) play.inGame = true;
  if (play.inGame && flow->GetState() == GameFlow::kStateFrontEnd) {
    end(play.failure);
    return;
  }

  // The pop-ups of the hand-over and the end, answered once they show their outcome.
  if (AsyncSendingRecord* sending = AsyncSendingRecord::GetInstance()) {
    auto* screen = dynamic_cast<AsyncSendingScreen*>(sending);
    if (sending->GetState() != AsyncSendingRecord::kStateSending && screen && screen->IsResultShown() &&
        !play.sendSeen) {
      play.sendSeen = true;
      // The number the turn was sent with, from the record the send filled.
      const uint32_t result = helper->GetSendResult();
      PrintStepLine("sent turn " + std::to_string(helper->GetSendTurnNumber()) + " result " + std::to_string(result));
      if (result != TurnBasedMatchHelper::kSendDone && play.failure.empty()) play.failure = "the turn was not sent";
      screen->OnExit();
    }
  }
  // The received turn's pop-up, answered as a player would: one press of the back key, which is
  // its OK.
  // (Forgotten once closed: the next pop-up may take the same address.)
  if (!Q7_AsyncReceiveScreen::GetOpen()) play.receiveAnswered = nullptr;
  // With its shot wanted, the answer waits while the pop-up settles and until the frame is saved.
  const auto holding = [&] {
    if (!m_ReceiveShotWanted.load()) return false;
    if (!m_ReceiveShotDue.load() && ++m_ReceiveShotWait >= kReceiveShotSettleUpdates) m_ReceiveShotDue.store(true);
    return true;
  };
  if (Q7_AsyncReceiveScreen* receive = Q7_AsyncReceiveScreen::GetOpen();
      receive && !receive->IsDismissed() && play.receiveAnswered != receive && !holding()) {
    if (FrontendMan* man = FrontendMan::GetInstance()) {
      play.receiveAnswered = receive;
      PrintStepLine(std::string("front end screen ") + Q7_AsyncReceiveScreen::kName);
      man->RequestBack();
    }
  }
  if (AsyncResultsRecord* results = AsyncResultsRecord::GetInstance(); results && !results->IsDone())
    if (auto* screen = dynamic_cast<AsyncResultsScreen*>(results)) screen->OnTick();
  if (Q7_PostRoundScreen* post = Q7_PostRoundScreen::GetInstance(); post && !play.resultsLeft) {
    play.resultsLeft = true;
    post->OnQuit();
  }

  // The values of the match's check: taken by the game at the hand-over that ends a turn.
  if (helper->GetChecksTaken() != play.checksSeen) {
    play.checksSeen = helper->GetChecksTaken();
    PrintStepLine("turn " + std::to_string(helper->GetLastCheckedTurn()) + " end " +
                  CheckText(helper->GetLastTakenCheck()));
  }
  if (helper->GetDesyncCount() != play.desyncsSeen) {
    play.desyncsSeen = helper->GetDesyncCount();
    PrintStepLine("desync after turn " + std::to_string(helper->GetLastCheckedTurn()) + " " +
                  CheckText(helper->GetLastTakenCheck()) + " sent " +
                  CheckText(helper->GetReceivedRecord().stateCheck));
    if (play.failure.empty()) play.failure = "the match's check differs";
  }

  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  if (!logic) return;
  const uint32_t state = logic->GetMainState();
  const bool entered = state != play.lastState;
  play.lastState = state;

  if ((state == BaseTurnLogic::kStateRoundOver || state == BaseTurnLogic::kStateMatchOver) && !play.resultSeen) {
    play.resultSeen = true;
    const TeamLogic* teams = TeamLogic::GetInstance();
    const int32_t winning = teams && teams->GetLivingGroups() == 1 ? teams->GetWinningTeam() : -1;
    char guid[TurnBasedMatchHelper::kGuidBytes] = {};
    if (winning == 0 || winning == 1) {
      helper->GetPlayerGuid(helper->GetMatchId(), static_cast<uint32_t>(winning), guid);
      // A match no longer listed names its players by the record's.
      if (guid[0] == 0)
        std::snprintf(guid, sizeof guid, "%.36s", helper->GetReceivedRecord().playerGuids[winning]);
    }
    PrintStepLine(guid[0] ? std::string("winner ") + guid : std::string("draw"));
  }

  // The opening placement of the local team.
  if (state == BaseTurnLogic::kStateTeleportIn && logic->GetSubState() == TurnLogic::kTeleportPlacing) {
    if (entered) play.placeTick = 0;
    const uint32_t t = play.placeTick++ % kPlacementCycle;
    const bool placed = helper->HasLocalTeamPlaced();
    SetPad(t == kPlacementPressTick && !placed ? kPadRandomPlacement
           : t == kPlacementConfirmTick && placed  ? kPadConfirmPlacement
                                                   : 0);
    return;
  }

  // Every turn's start, and the local turn played from its HotSeat entry.
  if (entered && state == BaseTurnLogic::kStateHotSeat) {
    PrintStepLine("turn " + std::to_string(logic->GetTurnNumber()) + " start " + CheckText(helper->TakeStateCheck()));
    play.scriptRunning = helper->IsLocalTeamTurn();
    play.scriptTick = 0;
  }
  if (play.scriptRunning && !IsTurnState(state)) {
    play.scriptRunning = false;
    SetPad(0);
  }
  if (play.scriptRunning) {
    // The step in force at this script tick: the last change at or before it.
    const PadScriptStep* now = nullptr;
    for (const PadScriptStep& s : step.pads) {
      if (s.tick > play.scriptTick) break;
      now = &s;
    }
    SetPad(now ? now->buttons : 0, now);
    ++play.scriptTick;
  }
}
