// The turn logic of a match: the base machine with the match's own states and rules (ammunition,
// the card phases, the replay decision, hand-over and the asynchronous turn).
// Stand-in: the base machine behind its own global pointer, and the team statistic totals.
#pragma once
#include <cstdint>

#include "VunksVUD/TurnLogic/BaseTurnLogic.h"

class TurnLogic : public BaseTurnLogic {
 public:
  TurnLogic() { s_Instance = this; }
  ~TurnLogic() override {
    if (s_Instance == this) s_Instance = nullptr;
  }

  // Null outside a match.
  static TurnLogic* GetInstance() { return s_Instance; }

  // Over the Vunks of team: the summed enemy kills, the summed damage dealt less the damage
  // they did themselves (0 when that is more), the largest kills and the largest damage of one turn. All 0 without
  // a Vunk manager.
  struct TeamStats {
    uint32_t kills = 0;
    uint32_t netDamage = 0;
    uint32_t bestTurnKills = 0;
    uint32_t bestTurnDamage = 0;
  };
  TeamStats GetTeamStats(uint32_t team) const;

 private:
  static inline TurnLogic* s_Instance = nullptr;

  // ---- The turn hand-over, the sending of asynchronous turns and the team placement ----------
  // TurnLogicHandOver.cpp (the machines) and TurnLogicReceivedTurn.cpp (the received turn's check).
 public:
  // Sub-states of TurnHandingOver: 3 entered, 10 done (a local game waits there for its saved
  // files; an asynchronous turn ends there), and the sending of an asynchronous turn: 12 the
  // wait before the send, 11 the send, 13 its status, 14 sent, 15 the sending screen's answer,
  // 16 the results screen of a finished match.
  enum HandOverSubState : uint32_t {
    kHandOverStart = 3,
    kHandOverDone = 10,
    kHandOverSend = 11,
    kHandOverSendWait = 12,
    kHandOverSendStatus = 13,
    kHandOverSent = 14,
    kHandOverSendAnswer = 15,
    kHandOverResults = 16,
  };
  // Sub-states of TeleportIn: the local team being placed, and the positions already settled.
  enum TeleportInSubState : uint32_t { kTeleportPlacing = 8, kTeleportSettled = 9 };
  // Sub-state 12 moves on in its 21st tick, when its count passes this; the send follows in
  // the next tick.
  static constexpr uint32_t kSendWaitTicks = 20;
  static constexpr const char* kAutoSaveScreenName = "AutoSaveScreen";

  // The hand-over machine: a local game goes on to the next turn once the game state is saved
  // for resuming; an asynchronous match sends the turn just played, shows the results of a
  // finished match, or asks the server whose turn it is.
  void UpdateMain_TurnHandingOver(uint32_t timeMs) override;
  // The team placement at the start of an asynchronous match.
  void StartMain_TeleportIn() override;
  void UpdateMain_TeleportIn(uint32_t timeMs) override;
  // Checks the cards of a received turn that has not been checked yet against the game before
  // anything of it is applied; a turn that fails is discarded whole and the reason logged.
  // False when it failed; true when it passed or there was nothing to check.
  bool CheckReceivedTurn();

  // Program-wide values of the asynchronous match, in no snapshot: the turn just played is to
  // be sent, the match is over, and the failed sends of the current turn.
  static bool IsAsyncTurnToSend() { return s_AsyncTurnToSend; }
  static void SetAsyncTurnToSend(bool on) { s_AsyncTurnToSend = on; }
  static bool IsAsyncMatchFinished() { return s_AsyncMatchFinished; }
  static void SetAsyncMatchFinished(bool on) { s_AsyncMatchFinished = on; }
  static uint32_t GetAsyncSendFails() { return s_AsyncSendFails; }
  uint32_t GetSendWaitTicks() const { return m_SendWaitTicks; }

 private:
  void UpdateLocalHandOver();
  void UpdateAsyncHandOver();
  void AskMatchState();
  void ReadSendStatus();
  void AnswerSendingScreen();
  void EndAsyncTurn();
  // PreTurn, or SelectHand for a human team of a card game that has no hand yet.
  void StartTurnOrSelectHand();
  // True once the game state is saved for resuming, or when it never will be (logged).
  bool IsGameStateSaved();
  void PlaceLocalTeamAtRandom();

  static inline bool s_AsyncTurnToSend = false;
  static inline bool s_AsyncMatchFinished = false;
  static inline uint32_t s_AsyncSendFails = 0;
  uint32_t m_SendWaitTicks = 0;
};
