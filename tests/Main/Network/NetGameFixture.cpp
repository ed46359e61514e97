/*
 * Runs a whole network game in one process on an in-memory bus and a clock that the test moves.
 * One machine is the real NetworkMan, while the others are Peer objects that drive the same
 * network classes by hand. Each step updates the manager, then the peers, then adds 20 ms. The
 * helpers step until a condition holds or a limit runs out, and they build on each other: open the
 * game, publish the set-up, start the rounds, play turns.
 */
#include "NetGameFixture.h"

#include <algorithm>
#include <cstring>

#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Network/tNetRandom.h"
#include "VunksVUD/Network/tNetThrottle.h"
#include "VunksVUD/TurnLogic/DataSnapshot.h"
#include "XApp/Message.h"
#include "XBase/ZelTime.h"

namespace NetGameTest {
namespace {

// Milliseconds. Time stands still between steps, so results do not depend on how fast the test
// runs.
uint64_t g_Now = 200000;
uint64_t Clock() { return g_Now; }

// The live players of the set that have joined and play at another machine, from the end of
// the list, at most four: the machines the game's objects talk to.
uint32_t RemoteAddresses(const tNetPlayerSet& set, tNetAddress (&out)[4]) {
  uint32_t count = 0;
  for (uint32_t i = set.GetNumPlayers(); i-- > 0 && count < 4;) {
    const tNetPlayer* p = set.GetPlayer(i);
    if (!p->IsFlagSet(tNetPlayer::kFlagJoined) || p->IsFlagSet(tNetPlayer::kFlagLocal)) continue;
    bool known = false;
    // Two players at one machine share an address, which is listed once.
    for (uint32_t k = 0; k < count && !known; ++k) known = out[k] == p->GetAddress();
    if (!known && !p->GetAddress().IsUnset()) out[count++] = p->GetAddress();
  }
  return count;
}

}  // namespace

// The bytes are copied as they are and the snapshot is complete at once, so no tick of a task tree
// is needed. The checksums are taken from the same bytes and match them.
void EchoSource::Take(DataSnapshot& snapshot, uint8_t flags) {
  (void)flags;
  snapshot.GetLandData() = land;
  snapshot.GetTreeData() = tree;
  snapshot.SetLandCrc(DataSnapshot::Crc32(land.data(), land.size()));
  snapshot.SetSnapCrc(DataSnapshot::Crc32(tree.data(), tree.size()));
  snapshot.SetComplete(true);
}

// Adopts the snapshot's bytes, so a test can compare them with those of the machine that sent
// them.
bool EchoSource::Restore(DataSnapshot& snapshot, uint8_t flags) {
  (void)flags;
  land = snapshot.GetLandData();
  tree = snapshot.GetTreeData();
  snapshot.SetComplete(true);
  return true;
}

// ---- Another machine -------------------------------------------------------------------------

Peer::Peer(NetBus& bus, uint64_t peerId, const char* playerName) : wire(bus, peerId), session(&wire), name(playerName) {
  const char* names[1] = {name.c_str()};
  set.AddLocalPlayers(1, names);
}

Peer::~Peer() = default;

void Peer::Host() {
  host = true;
  session.Host("Bus game");
  // Hosting takes a few session updates. The loop ends as soon as the flag is up and gives up
  // after eight without reporting it.
  for (int i = 0; i < 8 && !session.IsFlagSet(tNetSession::kFlagHosted); ++i) session.Update();
  set.SetHostPlayer(set.GetPlayer(0));
  set.SetAccepting(true);
  set.Open(&session);
}

void Peer::Join(uint64_t hostId) {
  session.Search();
  // Gives the session time to get its search going before it joins. The id is then passed in
  // decimal, the form in which the bus names its hosts. Success is not checked here but shows
  // later in the state of the player set.
  for (int i = 0; i < 6; ++i) session.Update();
  session.Join(std::to_string(hostId).c_str());
  set.Open(&session);
}

void Peer::Pump() {
  uint8_t buffer[kNetMaxFrameBytes];
  // Empties the queue in one go, handing each frame to the object its channel byte names.
  for (;;) {
    // Reset on each round, because the transport leaves the length alone when no frame is waiting.
    uint32_t length = 0;
    tNetAddress from;
    session.Recv(buffer, sizeof buffer, length, from);
    if (length == 0) return;
    // Two bytes of header, channel and kind, precede the payload. A frame with nothing behind them
    // is skipped.
    if (length <= 2) continue;
    const uint32_t payload = length - 2;
    switch (buffer[0]) {
      case kNetChannelMirror:
        // Frames for the game's objects are dropped until those are open. Session and player set
        // frames are taken from the start, since joining depends on them.
        if (opened) setup.ProcessPacket(buffer, from, payload);
        break;
      case kNetChannelSession: session.ProcessPacket(buffer, from, payload); break;
      case kNetChannelPlayerSet: set.ProcessPacket(buffer, from, payload); break;
      case kNetChannelSequencer:
        if (opened) sequencer.ProcessPacket(buffer, from, payload);
        break;
      case kNetChannelDataPipe:
        if (opened) pipe.ProcessPacket(buffer, from, payload);
        break;
      case kNetChannelResyncher:
        if (!opened) break;
        // Another machine's summary of a pass this one has not begun: it begins it too.
        if (buffer[1] == tNetResyncher::kSyn && payload == tNetResyncher::kSynPayload &&
            !resyncher.IsFlagSet(tNetResyncher::kFlagBusy)) {
          uint8_t previous = 0, current = 0, next = 0;
          resyncher.GetSequence(previous, current, next);
          // The sequence byte is read only after the payload size was checked. It must equal the
          // next number expected here, so a late summary of an earlier pass starts nothing.
          if (buffer[2 + 5] == next) {
            resyncher.Snapshot();
            resyncher.Synchronise(false, false);
            ++passes;
          }
        }
        // Runs after a pass was begun above, so the summary that started the pass is processed by
        // it as well.
        resyncher.ProcessPacket(buffer, from, payload);
        break;
      default:
        if (buffer[0] >= kNetChannelFirstPlayer && buffer[0] <= kNetChannelLastPlayer)
          set.ProcessPacket(buffer, from, payload);
        break;
    }
  }
}

// The flag lets Pump pass frames to these objects from now on. The mirror gets its name, channel
// and session before it is opened.
void Peer::OpenObjects() {
  opened = true;
  setup.SetName("network manager");
  setup.SetChannel(kNetChannelMirror);
  setup.SetSession(&session);
  setup.Open(host);
  sequencer.Open(&session);
  pipe.Open(&session);
  resyncher.Open(&session);
}

void Peer::Follow() {
  // A barrier another machine has passed: this one steps to it as well.
  if (sequencer.IsFlagSet(tNetSequencer::kFlagOpen) && sequencer.IsComplete(false)) sequencer.Next();
}

void Peer::Update() {
  // A paused machine reads nothing, so its frames pile up in the wire's queue and are handled once
  // it goes on.
  if (paused) return;
  session.Update();
  Pump();
  if (host)
    if (tNetPlayer* p = set.GetPendingJoiner()) set.AssignId(p);
  set.Update();
  // The game's objects wait until the player set runs and this machine's own player has joined.
  if (!opened && set.IsFlagSet(tNetPlayerSet::kFlagRunning) && Player() &&
      Player()->IsFlagSet(tNetPlayer::kFlagJoined))
    OpenObjects();
  if (!opened) return;
  // The addresses are gathered anew on each update, so the objects follow machines that come and
  // go.
  tNetAddress peers[4];
  const uint32_t count = RemoteAddresses(set, peers);
  setup.SetPeers(peers, count);
  sequencer.SetPeers(peers, count);
  resyncher.UpdateSynchs(peers, count);
  setup.Update();
  sequencer.Update();
  Follow();
  pipe.Update();
  resyncher.Update();
}

void Peer::BeginSending(uint32_t gameTime) {
  const tNetPlayer* p = Player();
  // This machine's player becomes the pipe's owner, with the pipe set to send. The begin datagram
  // must come first, and timeMark then holds the time that later writes count from.
  pipe.Reset(p ? p->GetId() : tNetDataPipe::kNoOwner, true);
  tNetDataGramBegin begin;
  begin.SetTime(gameTime);
  pipe.Write(begin.GetBytes());
  timeMark = gameTime;
}

void Peer::Write(uint32_t gameTime, const uint8_t* datagram) {
  while (gameTime > timeMark) {
    // An advance carries its time in one byte, so a longer gap is split: 600 becomes 255, 255 and
    // 90. A time at or before the mark writes no advance.
    const uint32_t step = std::min<uint32_t>(gameTime - timeMark, 255);
    tNetDataGramAdvance advance;
    advance.SetTime(static_cast<uint8_t>(step));
    pipe.Write(advance.GetBytes());
    timeMark += step;
  }
  if (datagram) pipe.Write(datagram);
}

void Peer::EndSending(uint32_t gameTime) {
  // Brings the stream's time up to the end of the turn before the end datagram is written.
  Write(gameTime, nullptr);
  tNetDataGramEnd end;
  end.SetTime(gameTime);
  pipe.Write(end.GetBytes());
}

bool Peer::Publish(const uint8_t* block, uint16_t length) {
  tNetPlayer* p = Player();
  return p && p->SetData(block, length);
}

// ---- The game --------------------------------------------------------------------------------

uint64_t NetGame::Now() { return g_Now; }
void NetGame::SetNow(uint64_t ms) { g_Now = ms; }

NetGame::NetGame(std::vector<std::string> names, uint32_t local, NetBus::Faults faults)
    : m_Names(std::move(names)), m_Local(local), m_Bus(11, faults) {
  // Clock, random stir and refusal are shared by the whole process, so they are set back before
  // any machine is made; an earlier test would otherwise leak into this one.
  g_Now = 200000;
  ZelSetClockOverride(&Clock);
  tNetRandom::ResetStir();
  tNetPlayerSet::ClearRefusal();
  for (uint32_t i = 0; i < m_Names.size(); ++i) {
    if (i == m_Local) {
      // The local machine gets only a wire, as the manager brings its own session. It has no entry
      // in m_Peers: with local = 1, m_Peers[1] is the machine of m_Names[2]. Peer ids still follow
      // the place in m_Names.
      m_Wire = std::make_unique<NetBusTransport>(m_Bus, kFirstPeerId + i);
      continue;
    }
    m_Peers.push_back(std::make_unique<Peer>(m_Bus, kFirstPeerId + i, m_Names[i].c_str()));
  }
  m_Net = std::make_unique<NetworkMan>();
  // Transport and snapshot source are in place before the birth message starts the manager.
  m_Net->SetTransport(m_Wire.get());
  m_Net->SetSnapshotSource(&m_Source);
  // Started as the task tree starts a service: it takes the throttle.
  const TaskBirthMessage birth(1);
  m_Net->HandleMessage(&birth);
}

NetGame::~NetGame() {
  // The manager goes first, as it holds a plain pointer to the wire. The real clock returns only
  // after all machines are gone.
  m_Net.reset();
  // The process's one throttle runs freely again, as before the game.
  tNetThrottle::GetInstance()->SetTarget(tNetThrottle::kTargetFree);
  tNetThrottle::GetInstance()->ApplySpeed(1.0f);
  m_Peers.clear();
  m_Wire.reset();
  tNetPlayerSet::ClearRefusal();
  ZelSetClockOverride(nullptr);
  tNetRandom::ResetStir();
}

void NetGame::Step() {
  m_Net->LogicUpdate(static_cast<uint32_t>(g_Now));
  // This machine hosting accepts every machine that asks, as its lobby screen would.
  if (acceptJoiners && m_Net->IsFlagSet(NetworkMan::kFlagHosting))
    if (tNetPlayer* p = m_Net->GetPendingJoiner()) m_Net->AcceptPlayer(p->GetSlotNumber());
  for (auto& p : m_Peers) p->Update();
  g_Now += 20;
}

void NetGame::Run(uint32_t ms) {
  // The time is rounded up to whole steps: Run(50) makes three of them and moves the clock by 60
  // ms.
  for (uint32_t t = 0; t < ms; t += 20) Step();
}

bool NetGame::RunUntil(const std::function<bool()>& done, uint32_t limitMs) {
  for (uint32_t t = 0; t < limitMs; t += 20) {
    // Tested before each step, so a condition that already holds costs no time. The last test
    // after the loop counts the effect of the final step.
    if (done()) return true;
    Step();
  }
  return done();
}

bool NetGame::Open(uint32_t limitMs) {
  const char* names[1] = {m_Names[m_Local].c_str()};
  m_Net->CreatePlayers(1, names);
  // The first name always hosts: through the manager if it is the local machine, otherwise as a
  // peer that the manager finds by searching.
  if (m_Local == 0) {
    m_Net->Host(m_Names[0].c_str());
    // The others join once the lobby is open.
    if (!RunUntil([&] { return m_Net->IsFlagSet(NetworkMan::kFlagLobby); }, limitMs)) return false;
    for (auto& p : m_Peers) p->Join(kFirstPeerId);
  } else {
    Other(0).Host();
    for (auto& p : m_Peers)
      if (!p->host) p->Join(kFirstPeerId);
    m_Net->Search();
    // The game is joined from the search's results, once the search runs.
    if (!RunUntil([&] { return m_Net->IsFlagSet(NetworkMan::kFlagSearchResults) && m_Net->GetNumSearchResults() > 0; },
                  limitMs))
      return false;
    m_Net->Join(std::to_string(kFirstPeerId).c_str());
  }
  return RunUntil(
      [&] {
        if (!m_Net->IsFlagSet(7)) return false;
        // Both sides must agree: the manager sees each name as joined, and each peer is in the
        // game with the full number of players.
        for (uint32_t i = 0; i < m_Names.size(); ++i) {
          const tNetPlayer* p = Player(m_Names[i]);
          if (!p || !p->IsFlagSet(tNetPlayer::kFlagJoined)) return false;
        }
        for (auto& p : m_Peers)
          if (!p->InGame() || p->set.GetNumPlayers() != m_Names.size()) return false;
        return true;
      },
      limitMs);
}

namespace {
// A data container made by its class, as the data layer's factory makes it (registered or not).
template <class T>
ZelPtr<T> Made(const _ZELGUID&) {
  return ZelPtr<T>(static_cast<T*>(static_cast<IXSerializable*>(ZelFactory<T>(T::StaticClass()))));
}
}  // namespace

bool GiveRanks(TeamData& team) {
  using Get = RankData* (TeamData::*)() const;
  using Set = void (TeamData::*)(RankData*);
  const std::pair<Get, Set> ranks[] = {{&TeamData::GetDeathMatchRank, &TeamData::SetDeathMatchRank},
                                       {&TeamData::GetTotalMatchRank, &TeamData::SetTotalMatchRank},
                                       {&TeamData::GetNetworkRank, &TeamData::SetNetworkRank},
                                       {&TeamData::GetNetworkFriendlyRank, &TeamData::SetNetworkFriendlyRank}};
  // Ranks a team already has are kept. On failure the ranks given so far stay set.
  for (const auto& [get, set] : ranks) {
    if ((team.*get)()) continue;
    ZelPtr<RankData> rank = Made<RankData>(CLSID_RankData);
    if (!rank) return false;
    (team.*set)(rank.Get());
  }
  return true;
}

bool NetGame::PublishGameSetup(GameData& game) {
  XContainer* copy = game.Clone();
  if (!copy) return false;
  // Held from here on, so the early returns below release the clone.
  ZelPtr<GameData> setup(static_cast<GameData*>(copy));
  if (SchemeData* scheme = setup->GetScheme(); scheme && !scheme->GetSchemeName()) {
    ZelPtr<StringName> name = Made<StringName>(CLSID_StringName);
    if (!name) return false;
    name->SetName(XString("Scheme"));
    scheme->SetSchemeName(name.Get());
  }
  // The container stream cannot write a set-up whose references are empty, so a land, titles and
  // ranks are added where they are missing. The title is checked after the land, so a land made
  // here gets one too.
  if (!setup->GetLandRef()) {
    ZelPtr<LandRefData> land = Made<LandRefData>(CLSID_LandRefData);
    if (!land) return false;
    setup->SetLandRef(land.Get());
  }
  if (!setup->GetLandRef()->GetTitle()) {
    ZelPtr<StringName> title = Made<StringName>(CLSID_StringName);
    if (!title) return false;
    title->SetName(XString("Land"));
    setup->GetLandRef()->SetTitle(title.Get());
  }
  for (uint32_t i = 0; i < setup->m_Team.GetCount(); ++i)
    if (auto* team = static_cast<TeamData*>(setup->m_Team[i]); team && !GiveRanks(*team)) return false;
  // The set-up is read back only if the manager accepted the container.
  return m_Net->SetGameSetupContainer(setup.Get()) && m_Net->ReadGameSetup();
}

bool NetGame::StartLoading(uint32_t limitMs) {
  m_Net->StartGame();
  if (!RunUntil([&] { return NetworkMan::StateName(m_Net->GetState()) == std::string("UpdateLobby3"); }, limitMs))
    return false;
  // Called only in this lobby state. Loading has begun once the lobby flag drops.
  m_Net->GameReady();
  return RunUntil([&] { return !m_Net->IsFlagSet(NetworkMan::kFlagLobby); }, limitMs);
}

bool NetGame::StartRounds(uint32_t limitMs) {
  if (!StartLoading(limitMs)) return false;
  if (!RunUntil([&] { return NetworkMan::StateName(m_Net->GetState()) == std::string("UpdateLoading5"); }, limitMs))
    return false;
  // Reported only when the manager has reached the state that waits for it, after which the rounds
  // begin in the turn wait.
  m_Net->LevelLoaded();
  return RunUntil([&] { return NetworkMan::StateName(m_Net->GetState()) == std::string("UpdateTurnWait"); }, limitMs);
}

bool NetGame::PlayTurn(const std::string& player, uint32_t limitMs) {
  const uint8_t id = IdOf(player);
  // Stays null when the turn belongs to the local machine, and all peers then receive.
  Peer* sender = nullptr;
  for (auto& p : m_Peers)
    if (p->name == player) sender = p.get();
  // A turn that was ended is left first, as the turn logic's ticks between turns let it.
  if (!RunUntil([&] { return m_Net->GetState() == &NetworkMan::UpdateTurnWait; }, limitMs)) return false;
  m_Net->BeginTurn(id);
  // Makes sure the peers are switched over once, though the condition runs before every step.
  bool begun = false;
  return RunUntil(
      [&] {
        const tNetDataPipe* pipe = m_Net->GetDataPipe();
        // The pipe must belong to this player and the manager must have left both the turn wait
        // and a resynch. Resetting the peers' pipes sooner would put them ahead of the barrier.
        if (!begun && pipe && pipe->GetOwnerId() == id && m_Net->GetState() != &NetworkMan::UpdateTurnWait &&
            m_Net->GetState() != &NetworkMan::UpdateResynch) {
          // The barrier is passed here: every other machine takes up the turn as well.
          begun = true;
          for (auto& p : m_Peers)
            if (p.get() == sender)
              p->BeginSending(tNetThrottle::GetGameTime());
            else
              p->pipe.Reset(id, false);
        }
        return begun && m_Net->IsInTurn();
      },
      limitMs);
}

std::vector<std::vector<uint8_t>> NetGame::Received(Peer& peer, uint8_t kind) {
  std::vector<std::vector<uint8_t>> out;
  // Drains the pipe completely. Datagrams of other kinds are discarded, so a second call for
  // another kind finds only what arrived since.
  while (peer.pipe.PeekKind() >= 0) {
    const uint8_t* d = peer.pipe.Read();
    if (!d) break;
    if (d[0] == kind) out.emplace_back(d, d + tNetDataGramLength(kind));
  }
  return out;
}

Peer& NetGame::AddMachine(const std::string& name) {
  m_Names.push_back(name);
  // The name is already in the list, so the new id follows the last one: a fourth machine gets
  // kFirstPeerId + 3. The join is only started here, and the caller must run steps for it to
  // finish.
  m_Peers.push_back(std::make_unique<Peer>(m_Bus, kFirstPeerId + m_Names.size() - 1, name.c_str()));
  m_Peers.back()->Join(kFirstPeerId + m_Local);
  return *m_Peers.back();
}

// The first player with this name wins; null if there is none.
tNetPlayer* NetGame::Player(const std::string& name) const {
  for (uint32_t i = 0; i < m_Net->GetNumPlayers(); ++i)
    if (tNetPlayer* p = m_Net->GetPlayer(i); p && name == p->GetName()) return p;
  return nullptr;
}

uint8_t NetGame::IdOf(const std::string& name) const {
  const tNetPlayer* p = Player(name);
  return p ? p->GetId() : tNetPlayer::kNoId;
}

}  // namespace NetGameTest
