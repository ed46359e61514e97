// One device's part of an asynchronous match on the match runner's headless game, in a child
// process of its own (a fresh program, as a device that opens the match): signed in as that
// device's player, its requests answered by the scripted connection as the web service answers
// them, the received turn fetched and read, the game set up from the turn record and played;
// the turns it sends are taken from the connection. What it finds comes back as lines and, for
// the blocks and blobs, as files in the run's folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/App/MatchRunner.h"

namespace AsyncTurns {

// What the local turn does, for the test to check in the game that played it.
enum class Action : uint32_t { kPlacement, kCrater, kMine, kSentryGun, kFire, kGirder, kCrate };

// Where the script's pointer lines point in the level (the pad carries the place, as the input
// translation writes it for a click in the level): nowhere, the crate nearest to the Vunk, or a
// little above the Vunk.
enum class Point : uint32_t { kNone, kNearestCrate, kAboveVunk };

// A local turn: its pad script, the weapon the test chooses on the weapon panel once the script
// has opened it (-1: none), and where its pointer lines point (and, with a crate to take, where
// the target marker of its teleport is stepped to).
struct TurnPlan {
  const char* name = "";
  Action action = Action::kPlacement;
  std::vector<PadScriptStep> pads;
  int32_t weapon = -1;
  Point point = Point::kNone;
};

// The plans of the match: both placement turns, then the six turns of the test.
std::vector<TurnPlan> MatchPlans();

struct DeviceRun {
  uint32_t device = 1;  // 1 plays team 0, 2 plays team 1
  // The turn the service holds for the match (its blob, as sent), empty for a new match, and
  // the turn number it was sent with.
  std::vector<uint8_t> receivedBlob;
  uint32_t listedTurn = 0;
  // The local turn played once the received one has been replayed; null: the run ends at the
  // hand-over that ends the received turn.
  const TurnPlan* plan = nullptr;
  // A match that is opened again (the device played in it before), rather than started or
  // joined here.
  bool resumed = false;
  // The run ends on the game's first tick: the received start state is applied to the game just
  // built (as the hand-over that opens the match applies it) and the world captured right after.
  bool applyCheck = false;
  // The ticks the received turn's pop-up stays open before the back key dismisses it (0: the
  // tick it opens), as a player who takes longer to press OK.
  uint32_t receiveHoldTicks = 0;
  // No pop-up for the received turn: the game's hook for it taken away, so that its hand-over
  // goes on at once as a game without the screen does.
  bool noReceivePopUp = false;
  // A hot-seat snapshot file of another run of the same received turn to compare this run's
  // with ("": none).
  std::string compareHotSeat;
  std::string folder;  // the run's files: see the kFile names
};

// The files a run leaves in its folder.
inline constexpr const char* kSentBlobFile = "sent.blob";
// The world captured on the last tick before the hand-over that ends the received turn, and
// the one that ends the local turn (raw level state blocks).
inline constexpr const char* kReceivedEndFile = "received-end.state";
inline constexpr const char* kLocalEndFile = "local-end.state";
// The task tree's turn snapshot taken as the received turn's hot seat begins (once its pop-up,
// if any, is gone).
inline constexpr const char* kReceivedHotSeatFile = "received-hotseat.snapshot";

// The run's lines: "sent <turn number>" for the turn sent; "handover start|received|local land
// <crc>" after each hand-over's entry (what ended before it: nothing yet, the received turn or
// the local one) and "received|local end land <crc>" for the land the entry found; "applied
// <difference>" (the capture right after the received start state was applied against that
// start state, "same" when equal, the placement fields left out) with "applied land <crc>";
// "action <name> seen|missing" for the local turn's action; "desync ..." for any line and count
// of the match's desync check, "received check present|absent" for the values the received
// turn carried for it, and "popup state <state> turn <turn> <local|remote>" where the received
// turn's pop-up opened; "received order <slots>" for the collision records' owners, record by
// record, at the hand-over that ends the received turn (the order the next turn's collisions
// are met in); "hotseat same|<difference>" for the received turn's hot-seat snapshot against
// the one to compare with.
struct DeviceResult {
  bool finished = false;
  std::vector<std::string> lines;
};
DeviceResult RunDevice(const DeviceRun& run);

// A file's bytes ("" when it cannot be read).
std::string ReadFile(const std::string& path);

}  // namespace AsyncTurns
