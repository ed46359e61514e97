// What screens pushed with arguments take before they initialise. A screen class implements
// the interface of its arguments; the stack entry that creates it hands them over.
#pragma once
#include <vector>

#include "VunksVUD/Ui/FrontendMan.h"

// The player hub: the name of the screen-stack entry it returns to.
class PlayerHubArguments {
 public:
  virtual ~PlayerHubArguments() = default;
  virtual void SetCameFrom(const char* name) = 0;
};

// Pushes the player hub's entry, which hands the hub the name of the entry to return to (empty
// for none) and arms the notification bell's chime again as the hub is shown; then shows it.
void PushPlayerHubScreen(const char* cameFrom);

// The asynchronous-games screen opened on one game: its game id.
class AsyncScreenArguments {
 public:
  virtual ~AsyncScreenArguments() = default;
  virtual void SetGameId(uint32_t gameId) = 0;
};

// What a results entry remembers across the screens made from it: the screen is made afresh
// whenever its entry comes to the top again, but a finished tutorial's coins are paid once per
// pushed entry; a screen made again shows the amount paid the first time.
struct ResultsEntryRecord {
  bool tutorialCoinsPaid = false;
  uint32_t tutorialCoins = 0;
};

// The results screen after a match: the statistics to show, and the callbacks of its buttons
// (next mission, retry, quit), which it keeps; and its entry's record, which it may use only
// while it initialises (the entry can go before the screen does).
class ResultsScreenArguments {
 public:
  virtual ~ResultsScreenArguments() = default;
  virtual void SetResults(const std::vector<FrontendMan::Stat>& stats, const ZelPtr<FrontEndCallback>& nextMission,
                          const ZelPtr<FrontEndCallback>& retry, const ZelPtr<FrontEndCallback>& quit) = 0;
  virtual void SetEntryRecord(ResultsEntryRecord* record) { (void)record; }
};
