// Two devices of an asynchronous match replaying each other's turns exactly, on the match
// runner's headless game: each turn is played on the device whose turn it is, from a pad
// script, and sent; the blob taken from the connection goes to a fresh game on the other device,
// which replays it and must stand where the sender stood at the hand-over that ends it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "AsyncTurnRun.h"
#include "LevelStateDiff.h"
#include "MatchChild.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Async/TurnRecord.h"

namespace {

using AsyncTurns::DeviceRun;
using AsyncTurns::RunDevice;
using MatchTest::LinesStartingWith;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// A run's lines, for the message of a failed check.
std::string Shown(const Strings& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

// The lines of a run that start with prefix, without it.
Strings Values(const Strings& lines, const std::string& prefix) {
  Strings out;
  for (const std::string& line : LinesStartingWith(lines, prefix)) out.push_back(line.substr(prefix.size()));
  return out;
}

std::unique_ptr<AsyncLevelState> ReadState(const std::string& path) {
  auto state = std::make_unique<AsyncLevelState>();
  const std::string bytes = AsyncTurns::ReadFile(path);
  if (bytes.size() != sizeof *state) return nullptr;
  std::memcpy(state.get(), bytes.data(), sizeof *state);
  return state;
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  return !ec;
}

// The turns the match's builds share (beside the build folders, outside every player's saves):
// a folder per build, with each sent turn's blob, the number it was sent with and the world
// its sender captured at the hand-over that ended it.
std::string ShareFolder(const std::string& build) { return std::string(VUNKS_ASYNC_TURN_SHARE) + "/" + build; }
std::string TurnFile(const std::string& folder, uint32_t turn, const char* kind) {
  return folder + "/turn-" + std::to_string(turn) + "." + kind;
}

// The world its sender had at the hand-over that ended a turn, and the land it had when it
// recorded the turn's start.
struct SenderView {
  std::unique_ptr<AsyncLevelState> end;
  std::string endLand;
  std::string startLand;
};

// The other device replays a sent turn in a fresh game: it must stand at the hand-over that
// ends it where the sender stood, field by field and in the land, its desync check silent; and
// a fresh game that applies the turn's received start state must capture that state right
// after, on the land the sender recorded it on.
void ReplayTurn(uint32_t device, const std::vector<uint8_t>& blob, uint32_t listedTurn, const SenderView& sender,
                const std::string& folder) {
  fs::create_directories(folder);
  DeviceRun b;
  b.device = device;
  b.receivedBlob = blob;
  b.listedTurn = listedTurn;
  b.resumed = true;
  b.folder = folder;
  {
    const AsyncTurns::DeviceResult replay = RunDevice(b);
    SCOPED_TRACE("game B's lines:\n" + Shown(replay.lines));
    ASSERT_TRUE(replay.finished);
    EXPECT_EQ(LinesStartingWith(replay.lines, "error"), Strings{});
    EXPECT_EQ(LinesStartingWith(replay.lines, "desync"), Strings{});
    EXPECT_EQ(Values(replay.lines, "received check "), Strings{"present"});
    EXPECT_EQ(Values(replay.lines, "received end land "), Strings{sender.endLand});
    const std::unique_ptr<AsyncLevelState> end = ReadState(folder + "/" + AsyncTurns::kReceivedEndFile);
    ASSERT_TRUE(end) << "the replay captured no end of the turn";
    // Each device's placement fields are its own (copied from the placement turn it received).
    ClearPlacementFields(*end);
    const std::unique_ptr<AsyncLevelState> sent = std::make_unique<AsyncLevelState>(*sender.end);
    ClearPlacementFields(*sent);
    EXPECT_EQ(AsyncTurns::FirstDifference(*end, *sent), "");
  }
  b.applyCheck = true;
  const AsyncTurns::DeviceResult applied = RunDevice(b);
  SCOPED_TRACE("game B's lines, applying the start state:\n" + Shown(applied.lines));
  ASSERT_TRUE(applied.finished);
  EXPECT_EQ(LinesStartingWith(applied.lines, "error"), Strings{});
  EXPECT_EQ(Values(applied.lines, "applied "), (Strings{"same", "land " + sender.startLand}));
}

// The folder of scratch the device that sends turn plays in.
std::string SentFolder(VunksTest::TempFolder& scratch, uint32_t turn) {
  return scratch.File("a" + std::to_string(turn));
}

// The device that sends turn k + 1 of the plans, after the turn blob (listed as listed), in its
// sent folder of scratch.
AsyncTurns::DeviceResult PlaySentTurn(const std::vector<AsyncTurns::TurnPlan>& plans, uint32_t k,
                                      const std::vector<uint8_t>& blob, uint32_t listed,
                                      VunksTest::TempFolder& scratch) {
  DeviceRun a;
  a.device = k % 2 + 1;
  a.receivedBlob = blob;
  a.listedTurn = listed;
  a.plan = &plans[k];
  a.resumed = k >= 2;
  a.folder = SentFolder(scratch, k + 1);
  fs::create_directories(a.folder);
  return RunDevice(a);
}

// The land a run had when it recorded its local turn's start: after the hand-over that ended the
// received turn, or after the one that opened the match when it replayed none.
std::string RecordedLand(const Strings& lines) {
  const Strings received = Values(lines, "handover received land ");
  return received.empty() ? Values(lines, "handover start land ").at(0) : received.back();
}

// Game A plays the match's turns, each on the device whose turn it is (a fresh game that fetches
// the turn before and replays it first, as the device would), and each turn it sends is
// replayed by a fresh game B of the other device; the blobs, their numbers and A's captures
// are kept for the other build, whose blobs this build replays in turn when it finds them.
TEST(AsyncTurnMatchTest, EachSentTurnReplaysOnTheOtherDeviceToTheWorldItsSenderHadAtTheHandOver) {
  const std::vector<AsyncTurns::TurnPlan> plans = AsyncTurns::MatchPlans();
  VunksTest::TempFolder scratch("vunks-async-turns");
  ASSERT_TRUE(scratch.IsMade());
  const std::string share = ShareFolder(VUNKS_BUILD_FLAVOUR);
  std::error_code ec;
  fs::remove_all(share, ec);
  fs::create_directories(share, ec);
  ASSERT_FALSE(ec) << share;
  std::vector<uint8_t> blob;
  uint32_t listed = 0;
  for (uint32_t k = 0; k < plans.size(); ++k) {
    const uint32_t turn = k + 1;
    SCOPED_TRACE("sent turn " + std::to_string(turn) + " (" + plans[k].name + ")");
    const AsyncTurns::DeviceResult played = PlaySentTurn(plans, k, blob, listed, scratch);
    const std::string sentFolder = SentFolder(scratch, turn);
    SCOPED_TRACE("game A's lines:\n" + Shown(played.lines));
    ASSERT_TRUE(played.finished);
    ASSERT_EQ(LinesStartingWith(played.lines, "error"), Strings{});
    EXPECT_EQ(LinesStartingWith(played.lines, "desync"), Strings{});
    EXPECT_EQ(Values(played.lines, "action "), Strings{std::string(plans[k].name) + " seen"});
    const Strings sent = Values(played.lines, "sent ");
    ASSERT_EQ(sent.size(), 1u);
    listed = static_cast<uint32_t>(std::stoul(sent[0]));
    const std::string bytes = AsyncTurns::ReadFile(sentFolder + "/" + AsyncTurns::kSentBlobFile);
    ASSERT_FALSE(bytes.empty());
    blob.assign(bytes.begin(), bytes.end());
    ASSERT_TRUE(CopyFile(sentFolder + "/" + AsyncTurns::kSentBlobFile, TurnFile(share, turn, "blob")));
    std::ofstream(TurnFile(share, turn, "number")) << listed << "\n";
    // The placement turns hold each device's own placement fields: they are not compared.
    if (k < 2) continue;
    SenderView sender;
    const Strings land = Values(played.lines, "local end land ");
    ASSERT_EQ(land.size(), 1u);
    sender.endLand = land[0];
    ASSERT_EQ(Values(played.lines, "handover start land ").size(), 1u);
    sender.startLand = RecordedLand(played.lines);
    std::ofstream(TurnFile(share, turn, "lands")) << sender.endLand << " " << sender.startLand << "\n";
    sender.end = ReadState(sentFolder + "/" + AsyncTurns::kLocalEndFile);
    ASSERT_TRUE(sender.end) << "game A captured no end of its turn";
    ASSERT_TRUE(CopyFile(sentFolder + "/" + AsyncTurns::kLocalEndFile, TurnFile(share, turn, "state")));
    ReplayTurn(k % 2 == 0 ? 2 : 1, blob, listed, sender, scratch.File("b" + std::to_string(turn)));
  }

  // The turns another build sent, replayed by this one.
  for (const fs::directory_entry& other : fs::directory_iterator(VUNKS_ASYNC_TURN_SHARE, ec)) {
    if (!other.is_directory() || other.path().filename() == VUNKS_BUILD_FLAVOUR) continue;
    const std::string folder = other.path().string();
    for (uint32_t turn = 3; turn <= plans.size(); ++turn) {
      SCOPED_TRACE(folder + ": turn " + std::to_string(turn));
      const std::string bytes = AsyncTurns::ReadFile(TurnFile(folder, turn, "blob"));
      SenderView sender;
      sender.end = ReadState(TurnFile(folder, turn, "state"));
      std::string number;
      std::ifstream(TurnFile(folder, turn, "number")) >> number;
      std::ifstream(TurnFile(folder, turn, "lands")) >> sender.endLand >> sender.startLand;
      if (bytes.empty() || !sender.end || number.empty() || sender.startLand.empty()) continue;
      ReplayTurn(turn % 2 == 1 ? 2 : 1, std::vector<uint8_t>(bytes.begin(), bytes.end()),
                 static_cast<uint32_t>(std::stoul(number)), sender,
                 scratch.File("other-" + other.path().filename().string() + "-" + std::to_string(turn)));
    }
  }
}

// However long the player takes to press OK on the pop-up of the turn played back, the replay
// ends as it does where no pop-up holds the hand-over (as on the device that sent the turn):
// the same received turn, in a fresh game of the other device each time, without the pop-up and
// then with it held open for a number of ticks before the back key, must begin the hot seat
// with the same task tree (every task's state, the generator and the clock) and end the turn in
// the same world, the same land and the same order of the collision records.
TEST(AsyncTurnMatchTest, AReceivedTurnReplaysTheSameHoweverLongItsPopUpStaysOpen) {
  const std::vector<AsyncTurns::TurnPlan> plans = AsyncTurns::MatchPlans();
  VunksTest::TempFolder scratch("vunks-async-hold");
  ASSERT_TRUE(scratch.IsMade());
  constexpr uint32_t kHolds[] = {1, 7, 60, 300};
  // The turns replayed: those after the mine's, when a mine (then a sentry gun, then flames)
  // lies in the land to be put to rest with the Vunks; the turns before are played to get there.
  constexpr uint32_t kFirstReplayed = 6;
  std::vector<uint8_t> blob;
  uint32_t listed = 0;
  for (uint32_t k = 0; k < plans.size(); ++k) {
    const uint32_t turn = k + 1;
    SCOPED_TRACE("sent turn " + std::to_string(turn) + " (" + plans[k].name + ")");
    const AsyncTurns::DeviceResult played = PlaySentTurn(plans, k, blob, listed, scratch);
    const std::string sentFolder = SentFolder(scratch, turn);
    ASSERT_TRUE(played.finished) << Shown(played.lines);
    const Strings sent = Values(played.lines, "sent ");
    ASSERT_EQ(sent.size(), 1u) << Shown(played.lines);
    listed = static_cast<uint32_t>(std::stoul(sent[0]));
    const std::string bytes = AsyncTurns::ReadFile(sentFolder + "/" + AsyncTurns::kSentBlobFile);
    ASSERT_FALSE(bytes.empty());
    blob.assign(bytes.begin(), bytes.end());
    if (turn < kFirstReplayed) continue;

    DeviceRun b;
    b.device = k % 2 == 0 ? 2 : 1;
    b.receivedBlob = blob;
    b.listedTurn = listed;
    b.resumed = true;
    b.noReceivePopUp = true;
    b.folder = scratch.File("b" + std::to_string(turn) + "-none");
    fs::create_directories(b.folder);
    const AsyncTurns::DeviceResult plain = RunDevice(b);
    ASSERT_TRUE(plain.finished) << Shown(plain.lines);
    ASSERT_EQ(Values(plain.lines, "popup "), Strings{}) << Shown(plain.lines);
    const std::unique_ptr<AsyncLevelState> first = ReadState(b.folder + "/" + AsyncTurns::kReceivedEndFile);
    ASSERT_TRUE(first) << Shown(plain.lines);
    b.noReceivePopUp = false;
    b.compareHotSeat = b.folder + "/" + AsyncTurns::kReceivedHotSeatFile;
    for (const uint32_t hold : kHolds) {
      SCOPED_TRACE("the pop-up held " + std::to_string(hold) + " ticks");
      b.receiveHoldTicks = hold;
      b.folder = scratch.File("b" + std::to_string(turn) + "-" + std::to_string(hold));
      fs::create_directories(b.folder);
      const AsyncTurns::DeviceResult held = RunDevice(b);
      SCOPED_TRACE("game B's lines:\n" + Shown(held.lines) + "without the pop-up:\n" + Shown(plain.lines));
      ASSERT_TRUE(held.finished);
      // The world as its hot seat begins, pop-up or not.
      EXPECT_EQ(Values(held.lines, "hotseat "), Strings{"same"});
      EXPECT_EQ(LinesStartingWith(held.lines, "error"), Strings{});
      EXPECT_EQ(LinesStartingWith(held.lines, "desync"), Strings{});
      // The turn played back opened its pop-up once.
      EXPECT_EQ(Values(held.lines, "popup ").size(), 1u);
      EXPECT_EQ(Values(held.lines, "received end land "), Values(plain.lines, "received end land "));
      EXPECT_EQ(Values(held.lines, "received order "), Values(plain.lines, "received order "));
      const std::unique_ptr<AsyncLevelState> end = ReadState(b.folder + "/" + AsyncTurns::kReceivedEndFile);
      ASSERT_TRUE(end) << "the replay captured no end of the turn";
      EXPECT_EQ(AsyncTurns::FirstDifference(*end, *first), "");
    }
  }
}

}  // namespace
