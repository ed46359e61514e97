// The players and their pads: which players a sample reaches, the players' snapshot blocks,
// the tick's input pass, the pad datagrams of a network game and the record of an
// asynchronous turn.
#include <cstring>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "Main/Network/NetGameFixture.h"
#include "VunksVUD/Network/tNetThrottle.h"
#include <memory>
#include <string>
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "Support/ScriptedAsyncGames.h"

namespace MatchTest {
namespace {

constexpr size_t kAtMain = 0;

RawPadRecord Sample(uint32_t buttons, uint32_t source, uint8_t analogue0 = 0) {
  RawPadRecord s;
  s.buttons = buttons;
  s.analogue[0] = analogue0;
  s.inputKind = static_cast<uint8_t>(source);
  return s;
}

// The root of a test's task tree, counting the input passes it is given.
class CountingRoot : public BaseManager {
 public:
  void InputUpdate(uint32_t, uint32_t, uint32_t) override { ++passes; }
  uint32_t passes = 0;
};

uint32_t g_Overlays = 0;
uint32_t Overlays() { return g_Overlays; }

class PlayersTest : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    g_Overlays = 0;
    PlayerMan::SetOverlayCountHook(&Overlays);
  }
  void TearDown() override {
    PlayerMan::SetOverlayCountHook(nullptr);
    TeamLogic::SetNetworkIdHook(nullptr);
    MatchWorld::TearDown();
  }
  Player& Game(uint32_t i) { return *players->GetGamePlayer(i); }
  Player& PerPad(uint32_t i) { return *players->GetPadPlayer(i); }
  // Which game and per-pad players hold the buttons now.
  std::vector<bool> Holding(uint32_t buttons) {
    std::vector<bool> v;
    for (uint32_t i = 0; i < 4; ++i) v.push_back(Game(i).input.buttons == buttons);
    for (uint32_t i = 0; i < 4; ++i) v.push_back(PerPad(i).input.buttons == buttons);
    return v;
  }
};

// The players a match leaves over take the ids of the program's counter, which wraps after 253:
// when the counter's ids come round to the match's own, the left-over players take others, so
// that making a player current makes it alone current.
TEST_F(PlayersTest, PlayersLeftOverNeverShareAnIdWithTheMatchsPlayers) {
  const uint32_t ids[2] = {0, 1}, kinds[2] = {0, 0};
  // The counter brought to 252: the reset of the four game players would give the last two 0
  // and 1.
  Player scratch;
  for (uint32_t i = 0; i <= Player::kMaxCounterId + 1 && scratch.id != 251; ++i) scratch.Reset();
  ASSERT_EQ(scratch.id, 251u);
  players->SetUpGamePlayers(2, ids, kinds);
  EXPECT_EQ(Game(0).id, 0u);
  EXPECT_EQ(Game(1).id, 1u);
  for (uint32_t i = 2; i < PlayerMan::kGamePlayers; ++i) {
    EXPECT_NE(Game(i).id, 0u) << i;
    EXPECT_NE(Game(i).id, 1u) << i;
    EXPECT_EQ(Game(i).inputKind, Player::kInputLocal) << i;
  }
  players->SetCurrentPlayer(1);
  for (uint32_t i = 0; i < PlayerMan::kGamePlayers; ++i) EXPECT_EQ(Game(i).IsCurrent(), i == 1) << i;
}

TEST_F(PlayersTest, ASampleReachesThePlayersOfItsSourceAndPad) {
  const uint32_t ids[3] = {0, 1, 2}, kinds[3] = {0, 2, 0};
  players->SetUpGamePlayers(3, ids, kinds);  // humans 0 and 2 on the active pad, a computer 1
  Game(3).id = 3;
  using H = std::vector<bool>;
  const struct Case {
    int32_t pad;
    uint32_t source, buttons;
    bool replayMarkers;
    H holding;
    uint8_t id;
  } cases[] = {
      {0, PadSource::kInputLocal, 0x10, false, H{1, 0, 1, 0, 1, 0, 0, 0}, 3},
      {1, PadSource::kInputLocal, 0x20, false, H{0, 0, 0, 0, 0, 1, 0, 0}, 3},
      {PlayerMan::kAnyPad, PadSource::kInputComputer, 0x40, false, H{0, 1, 0, 0, 0, 0, 0, 0}, 1},
      {0x1FF, PadSource::kInputComputer, 0x41, false, H{0, 1, 0, 0, 0, 0, 0, 0}, 1},  // low byte 255: any pad
      {0, PadSource::kInputLocal, 0x80, true, H{0, 0, 0, 0, 1, 0, 0, 0}, 3},
      {PlayerMan::kAnyPad, PadSource::kInputReplay, 0x100, true, H{1, 1, 1, 1, 0, 0, 0, 0}, 3},
      {PlayerMan::kAnyPad, PadSource::kInputUnassigned, 0x200, false, H{0, 0, 0, 0, 0, 0, 0, 0}, 99},
  };
  for (const Case& c : cases) {
    for (uint32_t i = 0; i < 4; ++i) {
      const uint32_t markers = Player::kFlagRecordedInput;
      Game(i).flags = c.replayMarkers ? (Game(i).flags | markers) : (Game(i).flags & ~markers);
    }
    RawPadRecord s = Sample(c.buttons, c.source);
    s.playerSlot = 99;
    players->InputPad(c.pad, s);
    EXPECT_EQ(Holding(c.buttons), c.holding) << c.buttons;
    EXPECT_EQ(s.playerSlot, c.id) << c.buttons;  // the id of the last player of the source
  }
  players->SetCurrentPlayer(2);
  EXPECT_TRUE(Game(2).IsCurrent());
  EXPECT_FALSE(Game(0).IsCurrent() || Game(1).IsCurrent());
  EXPECT_EQ(players->FindGamePlayer(1), &Game(1));
  EXPECT_EQ(players->FindGamePlayer(77), nullptr);
}

// The tick's local pads handed over at once reach each player as the four pads handed over one
// slot at a time do: the same samples, in the same order, with the same ids written in.
TEST_F(PlayersTest, TheFourLocalPadsAtOnceAreTheFourPadsInTurn) {
  const uint32_t ids[4] = {5, 6, 7, 8}, kinds[4] = {0, 2, 0, 0};
  players->SetUpGamePlayers(4, ids, kinds);
  RawPadRecord pads[4];
  for (uint32_t i = 0; i < 4; ++i) {
    pads[i] = Sample(0x100u << i, PadSource::kInputUnassigned, static_cast<uint8_t>(10 + i));
    pads[i].playerSlot = 99;
  }
  const uint32_t recorded = Player::kFlagRecordedInput, network = Player::kFlagPassesOverlay;
  const struct Case {
    const char* what;
    int32_t gamePads[4], perPads[4];
    uint32_t gameFlags[4];
  } cases[] = {
      {"each on its own slot", {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 0, 0, 0}},
      {"several on one slot, none and out of range", {2, 2, -1, 4}, {3, 3, 0, 0x1FF}, {0, 0, 0, 0}},
      {"markers take players off local input", {0, 1, 2, 3}, {1, 0, 3, 2}, {recorded, network, 0, recorded | network}},
  };
  for (const Case& c : cases) {
    for (uint32_t i = 0; i < 4; ++i) {
      Game(i).pad = c.gamePads[i];
      Game(i).flags = (Game(i).flags & ~(recorded | network)) | c.gameFlags[i];
      PerPad(i).pad = c.perPads[i];
    }
    std::vector<Player*> all;
    for (uint32_t i = 0; i < 4; ++i) all.push_back(&Game(i));
    for (uint32_t i = 0; i < 4; ++i) all.push_back(&PerPad(i));
    std::vector<std::vector<uint8_t>> before, inTurn, atOnce;
    for (Player* p : all) before.push_back(BlockOf(*p));
    for (uint32_t pad = 0; pad < 4; ++pad) {
      RawPadRecord sample = pads[pad];
      sample.inputKind = PadSource::kInputLocal;
      players->InputPad(static_cast<int32_t>(pad), sample);
    }
    for (Player* p : all) inTurn.push_back(BlockOf(*p));
    for (size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i]->RestoreFrom(before[i].data()), Player::kDataSize);
    players->InputLocalPads(pads, 4);
    for (Player* p : all) atOnce.push_back(BlockOf(*p));
    EXPECT_EQ(atOnce, inTurn) << c.what;
    EXPECT_NE(inTurn, before) << c.what;  // some player took a sample
  }
}

TEST_F(PlayersTest, APlayersBlockIsItsTwoSamplesAndTheTreeOfTheNetworkGroupHasNone) {
  Player& p = Game(0);
  RawPadRecord earlier = Sample(0x11223344, 0, 9), later = Sample(0x0A0B0C0D, 0, 5);
  players->InputPad(0, earlier);
  players->InputPad(0, later);
  EXPECT_EQ(p.GetDataSize(), 49u);
  const std::vector<uint8_t> b = BlockOf(p);
  EXPECT_EQ(U32At(b, 0), 0x0A0B0C0Du);
  EXPECT_EQ(b[4], 5);
  EXPECT_EQ(b[22], 0);  // the id byte as the player took it: its own
  EXPECT_EQ(b[23], 0);
  EXPECT_EQ(U32At(b, 24), 0x11223344u);
  EXPECT_EQ(b[28], 9);
  EXPECT_EQ(b[48], 0);
  p.input = Sample(0, 0);
  ASSERT_EQ(p.RestoreFrom(b.data()), 49u);
  EXPECT_EQ(BlockOf(p), b);

  // In a task tree: the players take part in turn snapshots, not in network ones.
  ZelPtr<CountingRoot> root(new CountingRoot);
  tasks->SetRootTask(root.Get());
  tasks->AddChild(root.Get(), players.Get());
  EXPECT_EQ(tasks->GetSnapshotSize(kSnapshotGroupNetwork), kSnapshotHeaderSize + 1 + 1);
  EXPECT_EQ(tasks->GetSnapshotSize(kSnapshotGroupTurn), kSnapshotHeaderSize + 1 + 1 + 8 * 49);
  // Each tick the player manager runs the tree's input pass once, then counts the frame.
  const uint32_t frame = players->GetFrameCounter();
  tasks->LogicUpdate(0);
  tasks->LogicUpdate(0);
  EXPECT_EQ(root->passes, 2u);
  EXPECT_EQ(players->GetFrameCounter(), frame + 2);
}

// The frame counter is in no snapshot, but the pads stamped with it are: a restore takes it
// back (or on) by the ticks it takes the game clock, so the ticks played again count as before.
TEST_F(PlayersTest, ARestoreMovesTheFrameCounterWithTheGameClock) {
  ZelPtr<CountingRoot> root(new CountingRoot);
  tasks->SetRootTask(root.Get());
  tasks->AddChild(root.Get(), players.Get());
  for (int i = 0; i < 3; ++i) tasks->LogicUpdate(0);
  const uint32_t size = tasks->GetSnapshotSize(kSnapshotGroupTurn);
  std::vector<uint8_t> early(size), late(size);
  ASSERT_EQ(tasks->RequestSnapshot(kSnapshotGroupTurn, early.data(), size, nullptr, nullptr), kRequestSnapshot);
  tasks->LogicUpdate(0);  // the snapshot is taken at the end of this tick
  const uint32_t atEarly = players->GetFrameCounter();
  for (int i = 0; i < 7; ++i) tasks->LogicUpdate(0);
  tasks->RequestSnapshot(kSnapshotGroupTurn, late.data(), size, nullptr, nullptr);
  tasks->LogicUpdate(0);
  const uint32_t atLate = players->GetFrameCounter();
  ASSERT_EQ(atLate, atEarly + 8);
  for (int i = 0; i < 5; ++i) tasks->LogicUpdate(0);
  tasks->RequestRestore(kSnapshotGroupTurn, early.data(), size, nullptr, nullptr);
  tasks->LogicUpdate(0);  // restored at the end of this tick: back 14 ticks
  EXPECT_EQ(players->GetFrameCounter(), atEarly);
  tasks->RequestRestore(kSnapshotGroupTurn, late.data(), size, nullptr, nullptr);
  tasks->LogicUpdate(0);  // and on again to the later snapshot
  EXPECT_EQ(players->GetFrameCounter(), atLate);
}

TEST_F(PlayersTest, TheReplayRecordsThePlayersOfTheTurn) {
  ReplayMan replay;
  replay.Initialize();
  players->SetCurrentPlayer(1);
  RawPadRecord s = Sample(0x30, 0);
  players->InputPad(0, s);
  players->RecordReplayPads(500);
  EXPECT_EQ(replay.GetFrameCount(), 0u);  // not recording
  replay.StartRecording();
  players->RecordReplayPads(520);
  ASSERT_EQ(replay.GetFrameCount(), 1u);
  EXPECT_EQ(replay.GetFrame(0)->samplesInTick, 1u);
  EXPECT_EQ(replay.GetFrame(0)->sample.buttons, 0x30u);
  EXPECT_EQ(replay.GetFrame(0)->sample.inputKind, PadSource::kInputReplay);
  replay.CleanUp();
}

// A network game on the bus that this machine hosts: Ann's team (0) plays here, Bob's (1) and
// Cid's (2) at the other machines; the rounds are in play.
uint8_t g_NetIds[3] = {255, 255, 255};

class NetworkPadsTest : public PlayersTest {
 protected:
  void SetUp() override {
    PlayersTest::SetUp();
    const uint32_t ids[3] = {0, 1, 2}, kinds[3] = {0, 0, 0};
    players->SetUpGamePlayers(3, ids, kinds);
    Game(1).SetKind(PadSource::kInputNetwork);  // the teams of the other machines
    Game(2).SetKind(PadSource::kInputNetwork);
    net = std::make_unique<NetGameTest::NetGame>(std::vector<std::string>{"Ann", "Bob", "Cid"});
    ASSERT_TRUE(net->Open());
    ASSERT_TRUE(net->StartRounds());
    for (uint32_t i = 0; i < 3; ++i) g_NetIds[i] = net->IdOf(net->Name(i));
    TeamLogic::SetNetworkIdHook([](uint32_t team, uint32_t* id) {
      if (team >= 3) return false;
      *id = g_NetIds[team];
      return true;
    });
  }
  void TearDown() override {
    net.reset();
    PlayersTest::TearDown();
  }
  static std::vector<uint8_t> Wire(uint32_t buttons) {
    tNetDataGramPadState d;
    d.SetButtons(buttons);
    uint8_t bytes[tNetDataGramPadState::kWireSize];
    d.ToWire(bytes);
    return std::vector<uint8_t>(bytes, bytes + sizeof(bytes));
  }
  // The pad datagrams Bob's machine has received of this machine's turn so far.
  const std::vector<std::vector<uint8_t>>& SentToBob() {
    net->Run(600);  // the pipe sends every 500 ms
    for (auto& d : NetGameTest::NetGame::Received(net->Other(1), tNetDataGramPadState::kKind)) sent.push_back(d);
    return sent;
  }
  // The machine of the turn's player writes the pad at the game time `at` after the turn began;
  // it reaches this machine, and the game time runs there.
  // As the machine playing the turn does, it has gone on 42 ms by the time the pipe sends.
  void Arrives(uint32_t machine, uint32_t at, uint32_t buttons) {
    const std::vector<uint8_t> d = Wire(buttons);
    net->Other(machine).Write(turnStart + at, d.data());
    net->Other(machine).Write(turnStart + at + 42, nullptr);
    net->Run(600);
    tasks->SetGameTime(turnStart + at);
  }
  void Turn(const char* name) {
    ASSERT_TRUE(net->PlayTurn(name));
    turnStart = tasks->GetGameTime();
  }

  std::unique_ptr<NetGameTest::NetGame> net;
  std::vector<std::vector<uint8_t>> sent;
  uint32_t turnStart = 0;
};

TEST_F(NetworkPadsTest, TheTurnOwnersMachineSendsItsPadWhenItChanges) {
  Turn("Ann");
  players->UpdateNetworkPads();
  EXPECT_TRUE(SentToBob().empty());  // a neutral pad is what the others have
  RawPadRecord s = Sample(0x01020304, 0, 0);
  players->InputPad(0, s);
  players->UpdateNetworkPads();
  ASSERT_EQ(SentToBob().size(), 1u);
  const std::vector<uint8_t> d = sent[0];
  ASSERT_EQ(d.size(), 23u);
  EXPECT_EQ(d[0], 5);
  EXPECT_EQ((std::vector<uint8_t>(d.begin() + 1, d.begin() + 5)), (std::vector<uint8_t>{4, 3, 2, 1}));
  for (size_t i = 5; i < 23; ++i) EXPECT_EQ(d[i], 0) << i;
  players->UpdateNetworkPads();  // unchanged: nothing
  EXPECT_EQ(SentToBob().size(), 1u);
  s = Sample(0x01020304, 0, 1);  // one analogue step
  players->InputPad(0, s);
  players->UpdateNetworkPads();
  players->UpdateNetworkPads();
  ASSERT_EQ(SentToBob().size(), 2u);
  EXPECT_EQ(sent[1][5], 1);
  // Behind an overlay nothing is sent; between turns neither.
  g_Overlays = 1;
  s = Sample(0x7, 0);
  players->InputPad(0, s);
  players->UpdateNetworkPads();
  EXPECT_EQ(SentToBob().size(), 2u);
  g_Overlays = 0;
  net->Net().EndTurn();
  players->UpdateNetworkPads();
  EXPECT_EQ(SentToBob().size(), 2u);
  EXPECT_EQ(players->GetNetworkTurnPlayer(), -1);
}

TEST_F(NetworkPadsTest, OnlyTheTurnOwnersDatagramsDriveItsTeam) {
  Turn("Bob");
  Arrives(1, 20, 0xFF);
  players->UpdateNetworkPads();
  EXPECT_EQ(Game(1).input.buttons, 0xFFu);
  EXPECT_EQ(Game(1).input.inputKind, PadSource::kInputNetwork);
  // The turn passes to Cid's team: both are released first, then the owner's datagram of the
  // same tick is applied (to every network player: only the turn's team acts on it).
  net->Net().EndTurn();
  Turn("Cid");
  Arrives(2, 20, 0x22);
  players->UpdateNetworkPads();
  EXPECT_EQ(Game(1).GetPreviousInput().buttons, 0u);
  EXPECT_EQ(Game(1).GetPreviousInput().inputKind, PadSource::kInputNetwork);
  EXPECT_EQ(Game(2).GetPreviousInput().buttons, 0u);
  EXPECT_EQ(Game(2).GetPreviousInput().inputKind, PadSource::kInputNetwork);
  EXPECT_EQ(Game(2).input.buttons, 0x22u);
  // Two datagrams of one game time: at most one a tick.
  const std::vector<uint8_t> first = Wire(0x23), second = Wire(0x24);
  net->Other(2).Write(turnStart + 62, first.data());
  net->Other(2).Write(turnStart + 62, second.data());
  net->Other(2).Write(turnStart + 104, nullptr);
  net->Run(600);
  tasks->SetGameTime(turnStart + 62);
  players->UpdateNetworkPads();
  EXPECT_EQ(Game(2).input.buttons, 0x23u);
  players->UpdateNetworkPads();
  EXPECT_EQ(Game(2).input.buttons, 0x24u);
  // A datagram not yet due is not read.
  const std::vector<uint8_t> later = Wire(0x26);
  net->Other(2).Write(turnStart + 146, later.data());
  net->Other(2).Write(turnStart + 188, nullptr);
  net->Run(600);
  tasks->SetGameTime(turnStart + 104);
  players->UpdateNetworkPads();
  EXPECT_EQ(Game(2).input.buttons, 0x24u);
  // A replaying player reads nothing; between turns nothing is read.
  tasks->SetGameTime(turnStart + 146);
  Game(2).flags |= Player::kFlagRecordedInput;
  players->UpdateNetworkPads();
  EXPECT_EQ(Game(2).input.buttons, 0x24u);
  Game(2).flags &= ~Player::kFlagRecordedInput;
  net->Net().EndTurn();
  players->UpdateNetworkPads();
  EXPECT_EQ(Game(2).input.buttons, 0u);  // released when the turn ended
}

TEST_F(NetworkPadsTest, TheSetUpsHumanPlayerOfAnotherMachinesTeamTakesItsDatagramsAndNoLocalPad) {
  // As the match set-up leaves them: every team human, every game player one of this machine's pads.
  const uint32_t ids[3] = {0, 1, 2}, kinds[3] = {0, 0, 0};
  players->SetUpGamePlayers(3, ids, kinds);
  Turn("Bob");
  Arrives(1, 20, 0xFF);
  players->UpdateNetworkPads();
  EXPECT_EQ(Game(1).input.buttons, 0xFFu);
  EXPECT_EQ(Game(1).GetExpectedSource(), PadSource::kInputNetwork);
  // This machine's pad drives its own team alone.
  RawPadRecord local = Sample(0x30, PadSource::kInputLocal);
  players->InputPad(0, local);
  EXPECT_EQ(Game(0).input.buttons, 0x30u);
  EXPECT_EQ(Game(1).input.buttons, 0xFFu);
  RawPadRecord pads[4] = {Sample(0x31, PadSource::kInputLocal)};
  players->InputLocalPads(pads, 4);
  EXPECT_EQ(Game(0).input.buttons, 0x31u);
  EXPECT_EQ(Game(1).input.buttons, 0xFFu);
  // Ann's own turn leaves her team's player on this machine's pads.
  net->Net().EndTurn();
  Turn("Ann");
  players->UpdateNetworkPads();
  EXPECT_EQ(Game(0).GetExpectedSource(), PadSource::kInputLocal);
}

class AsyncRecordTest : public PlayersTest {
 protected:
  void SetUp() override {
    PlayersTest::SetUp();
    helperGames.SetMatchRunning(true);
    teams.SetNumTeams(2);  // team 0's turn: game player 0
    SetBlockWord(kAtMain, BaseTurnLogic::kStateInTurn);
  }
  void Hold(uint32_t buttons, uint32_t ticks) {
    for (uint32_t i = 0; i < ticks; ++i) {
      RawPadRecord s = Sample(buttons, 0);
      players->InputPad(0, s);
      players->UpdateRecordedPads();
    }
  }
  std::vector<std::pair<uint32_t, uint16_t>> Record() {
    uint32_t n = 0;
    const tNetDataGramPadState* e = players->GetRecordedPads(n);
    std::vector<std::pair<uint32_t, uint16_t>> out;
    for (uint32_t i = 0; i < n; ++i) out.push_back({e[i].GetButtons(), e[i].GetRunLength()});
    return out;
  }
  using R = std::vector<std::pair<uint32_t, uint16_t>>;

  TurnBasedMatchHelper helper;

  VunksTest::ScriptedAsyncGames helperGames{helper};
  TeamLogic teams;
};

TEST_F(AsyncRecordTest, HeldPadsAreOneEntryAPressMakesThree) {
  Hold(0x10, 300);
  EXPECT_EQ(Record(), (R{{0x10, 300}}));
  players->ClearRecordedPads();
  Hold(0x10, 100);
  Hold(0x18, 1);
  Hold(0x10, 100);
  EXPECT_EQ(Record(), (R{{0x10, 100}, {0x18, 1}, {0x10, 100}}));
  uint32_t n = 0;
  EXPECT_EQ(players->GetRecordedPads(n)[0].GetKind(), 0);
  // Bit 27 is never recorded.
  players->ClearRecordedPads();
  Hold(0x08000010, 2);
  Hold(0x10, 1);
  EXPECT_EQ(Record(), (R{{0x10, 3}}));
}

TEST_F(AsyncRecordTest, OnlyTheLocalTurnsStatesOutsideOverlaysAreRecorded) {
  const struct {
    uint32_t state, overlays;
    size_t entries;
  } cases[] = {{BaseTurnLogic::kStatePreTurn, 0, 0},     {BaseTurnLogic::kStateHotSeat, 0, 0},
               {BaseTurnLogic::kStateInTurn, 0, 1},      {BaseTurnLogic::kStateEndingTurn, 0, 1},
               {BaseTurnLogic::kStateReplay, 0, 0},      {BaseTurnLogic::kStateInTurn, 1, 0}};
  for (const auto& c : cases) {
    players->ClearRecordedPads();
    SetBlockWord(kAtMain, c.state);
    g_Overlays = c.overlays;
    Hold(0x1, 3);
    EXPECT_EQ(Record().size(), c.entries) << c.state << " " << c.overlays;
  }
}

TEST_F(AsyncRecordTest, AFullRecordHoldsThePadAtItsLastEntryAndALongRunIsSplit) {
  for (uint32_t i = 0; i < PlayerMan::kMaxRecordedPads; ++i) Hold(i & 1 ? 0x2 : 0x4, 1);
  ASSERT_EQ(Record().size(), 2500u);
  testing::internal::CaptureStdout();
  Hold(0x40, 2);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Async pad buffer full\nAsync pad buffer full\n");
  EXPECT_EQ(Game(0).input.buttons, 0x2u);  // what the record says, not what the pad says
  EXPECT_EQ(Record().size(), 2500u);

  // A run of the largest count goes on in a new entry, so playback never skips it.
  players->ClearRecordedPads();
  Hold(0x10, 65535 + 2);
  EXPECT_EQ(Record(), (R{{0x10, 65535}, {0x10, 2}}));
}

TEST_F(AsyncRecordTest, TheOpponentsRecordIsPlayedBackATickAtATime) {
  helperGames.SetLocalTeamTurn(false);
  const auto entry = [](uint32_t buttons, uint16_t run) {
    tNetDataGramPadState e;
    e.SetKind(0);
    e.SetButtons(buttons);
    e.SetRunLength(run);
    return e;
  };
  helperGames.SetReceivedPads({entry(0x1, 2), entry(0x2, 0), entry(0x3, 1)});
  std::vector<uint32_t> played;
  for (int i = 0; i < 5; ++i) {
    players->UpdateRecordedPads();
    played.push_back(Game(0).input.buttons);
  }
  EXPECT_EQ(played, (std::vector<uint32_t>{0x1, 0x1, 0x3, 0x3, 0x3}));
  EXPECT_EQ(Record().size(), 0u);  // nothing recorded meanwhile
  // A replaying player takes nothing; an empty record plays its first entry, a pad at rest.
  helperGames.SetReceivedPads({entry(0x9, 3)});
  Game(0).flags |= Player::kFlagRecordedInput;
  players->UpdateRecordedPads();
  EXPECT_EQ(Game(0).input.buttons, 0x3u);
  Game(0).flags &= ~Player::kFlagRecordedInput;
  helperGames.SetReceivedPads({});
  players->UpdateRecordedPads();
  EXPECT_EQ(Game(0).input.buttons, 0x0u);
}

}  // namespace
}  // namespace MatchTest
