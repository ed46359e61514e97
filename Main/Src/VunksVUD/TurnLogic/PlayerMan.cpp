#include "VunksVUD/TurnLogic/PlayerMan.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"

ZEL_CLASS_RECORD(PlayerMan, "PlayerMan", CLSID_PlayerMan, &g_VunksVUDUnit, 0);
XEntityClass PlayerMan::s_Class(&s_PlayerMan_Record, BaseManager::StaticClass(), &ZelFactory<PlayerMan>);

namespace {
PlayerMan* g_PlayerMan = nullptr;

// A sample of the source with the buttons and analogue bytes (the id byte is the caller's).
RawPadRecord MakeSample(uint32_t buttons, const uint8_t* analogue, uint8_t id, uint32_t source) {
  RawPadRecord s;
  s.buttons = buttons;
  if (analogue) std::memcpy(s.analogue, analogue, RawPadRecord::kAnalogueBytes);
  s.playerSlot = id;
  s.inputKind = static_cast<uint8_t>(source);
  return s;
}

ZelPtr<Player> MakePlayer(TaskObject* parent) {
  ZelIUnknown* obj = ZelCreateInstance(CLSID_Player);
  if (!obj) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "PlayerMan: the player class is not available\n");
    return ZelPtr<Player>();
  }
  ZelPtr<Player> player(static_cast<Player*>(static_cast<IXSerializable*>(obj)));
  player->Initialize();
  player->PostInitialize();
  if (TaskMan* man = TaskMan::GetInstance()) man->AddChild(parent, player.Get());
  return player;
}

void LeaveNetworkGroup(Player& p) {
  p.SetSnapshotMask(static_cast<uint8_t>(p.GetSnapshotMask() & ~kSnapshotGroupNetwork));
}
}  // namespace

PlayerMan::PlayerMan() : m_Frame(0), m_RecordedCount(0), m_ActivePad(0) {
  for (tNetDataGramPadState& e : m_Recorded) e = tNetDataGramPadState();
  ResetPlayers();
  g_PlayerMan = this;
}

PlayerMan::~PlayerMan() {
  if (g_PlayerMan == this) g_PlayerMan = nullptr;
}

PlayerMan* PlayerMan::GetInstance() { return g_PlayerMan; }

void PlayerMan::Initialize() {
  for (uint32_t i = 0; i < kPadPlayers; ++i) {
    m_PadPlayers[i] = MakePlayer(this);
    if (Player* p = m_PadPlayers[i].Get()) {
      p->SetKind(Player::kInputLocal);
      p->flags = Player::kFlagPerPad;
      p->id = i;
      p->pad = static_cast<int32_t>(i);
      LeaveNetworkGroup(*p);
    }
  }
  for (uint32_t i = 0; i < kGamePlayers; ++i) {
    m_GamePlayers[i] = MakePlayer(this);
    if (Player* p = m_GamePlayers[i].Get()) {
      p->SetKind(Player::kInputLocal);
      LeaveNetworkGroup(*p);
    }
  }
  ClearRecordedPads();
}

void PlayerMan::CleanUp() {}

void PlayerMan::PreRestoreSnapshot() { m_ClockBeforeRestore = TaskMan::CurrentGameTime(); }

void PlayerMan::PostRestoreSnapshot() {
  // The counter advances once a tick, as the game clock does: going back (or on) as many ticks
  // as the clock did gives it the value it had when the snapshot was taken, so the pads filled
  // on the ticks played again are stamped as they were the first time. The local pads' aim
  // toggle counts the ticks too and moves with it.
  const int64_t ticks = (static_cast<int64_t>(TaskMan::CurrentGameTime()) - m_ClockBeforeRestore) / kGameTickMs;
  m_Frame = static_cast<uint32_t>(m_Frame + ticks);
  RawInputTranslator::MoveAimToggle(ticks);
}

uint32_t PlayerMan::GraphicUpdate(uint32_t timeMs) {
  BaseManager::GraphicUpdate(timeMs);
  return 0;
}

uint32_t PlayerMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  UpdateNetworkPads();
  RecordReplayPads(timeMs);
  UpdateRecordedPads();
  // The tree's input pass: the turn logic fills its pad, the Vunks read theirs.
  if (TaskMan* man = TaskMan::GetInstance())
    if (TaskObject* root = man->GetRoot()) root->InputUpdate(timeMs, 0, 0);
  ++m_Frame;
  return 20;
}

// --- Input --------------------------------------------------------------------------------------

void PlayerMan::InputPad(int32_t padSlot, RawPadRecord& sample) {
  if (sample.inputKind == PadSource::kInputUnassigned) return;
  const bool anyPad = (static_cast<uint32_t>(padSlot) & 0xFFu) == 0xFFu;
  for (const ZelPtr<Player>* set : {m_GamePlayers, m_PadPlayers}) {
    for (uint32_t i = 0; i < kGamePlayers; ++i) {
      Player* p = set[i].Get();
      if (!p || p->GetExpectedSource() != sample.inputKind) continue;
      sample.playerSlot = static_cast<uint8_t>(p->id);
      if (anyPad || padSlot == p->pad) p->ApplyPad(sample);
    }
  }
}

void PlayerMan::InputLocalPads(const RawPadRecord* pads, uint32_t count) {
  // A player takes the sample of its own slot alone, with its id written in: each player is
  // looked at once rather than once for every slot. A player takes its samples in the same
  // order as from InputPad, and no player's taking changes what another takes.
  for (const ZelPtr<Player>* set : {m_GamePlayers, m_PadPlayers}) {
    for (uint32_t i = 0; i < kGamePlayers; ++i) {
      Player* p = set[i].Get();
      if (!p || p->GetExpectedSource() != PadSource::kInputLocal) continue;
      if (p->pad < 0 || static_cast<uint32_t>(p->pad) >= count) continue;
      RawPadRecord sample = pads[p->pad];
      sample.inputKind = PadSource::kInputLocal;
      sample.playerSlot = static_cast<uint8_t>(p->id);
      p->ApplyPad(sample);
    }
  }
}

Player* PlayerMan::FindGamePlayer(uint32_t id) const {
  for (const ZelPtr<Player>& p : m_GamePlayers)
    if (p && p->id == id) return p.Get();
  return nullptr;
}

uint32_t PlayerMan::UpdatePadState(const Player* player, PadState& record, uint32_t options) {
  record.UpdateFrom(player, options, m_Frame);
  return m_Frame;
}

uint32_t PlayerMan::FillPadStateForPlayer(PadState& record, uint32_t options, uint32_t playerId) {
  return UpdatePadState(FindGamePlayer(playerId), record, options);
}

uint32_t PlayerMan::FillPadStateForPad(PadState& record, uint32_t options, uint32_t padId) {
  const Player* found = nullptr;
  for (const ZelPtr<Player>& p : m_PadPlayers)
    if (p && p->id == padId) found = found ? found : p.Get();
  return UpdatePadState(found, record, options);
}

void PlayerMan::SetCurrentPlayer(uint32_t id) {
  for (const ZelPtr<Player>& p : m_GamePlayers)
    if (p) p->SetCurrent(p->id == id);
}

uint32_t PlayerMan::GetCurrentPlayerId() const {
  for (const ZelPtr<Player>& p : m_GamePlayers)
    if (p && p->IsCurrent()) return p->id;
  return 0;
}

void PlayerMan::ResetPlayers() {
  m_NetworkTurnPlayer = -1;
  m_Frame = 0;
  m_LastSentButtons = 0;
  std::memset(m_LastSentAnalogue, 0, sizeof(m_LastSentAnalogue));
  for (const ZelPtr<Player>& p : m_GamePlayers) {
    if (!p) continue;
    p->Reset();
    p->SetKind(Player::kInputLocal);
    LeaveNetworkGroup(*p);
  }
}

void PlayerMan::SetUpGamePlayers(uint32_t count, const uint32_t* ids, const uint32_t* kinds) {
  ResetPlayers();
  for (uint32_t i = 0; i < count && i < kGamePlayers; ++i) {
    Player* p = m_GamePlayers[i].Get();
    if (!p) continue;
    p->id = ids[i];
    p->SetKind(kinds[i] != 0 ? Player::kInputComputer : Player::kInputLocal);
    if (p->inputKind == Player::kInputLocal && !(p->flags & (Player::kFlagRecordedInput | Player::kFlagPassesOverlay)))
      p->pad = static_cast<int32_t>(m_ActivePad);
  }
  // The players left over keep ids of the global counter, which wraps: one that came to equal a
  // given id would be made current with that player, its pad recorded and played twice. It
  // takes the counter's next id instead.
  for (uint32_t i = count; i < kGamePlayers; ++i) {
    Player* p = m_GamePlayers[i].Get();
    if (!p) continue;
    for (uint32_t tries = 0; tries <= count && std::find(ids, ids + count, p->id) != ids + count; ++tries) {
      p->Reset();
      p->SetKind(Player::kInputLocal);
      LeaveNetworkGroup(*p);
    }
  }
}

// --- Network pads ----------------------------------------------------------------------------------

int32_t PlayerMan::FindNetworkGamePlayer(uint8_t netId) const {
  for (uint32_t i = 0; i < kGamePlayers; ++i) {
    const Player* p = m_GamePlayers[i].Get();
    if (!p) continue;
    uint32_t id = p->id;
    (void)TeamLogic::FindNetworkId(i, &id);
    if ((id & 0xFFu) == netId) return static_cast<int32_t>(i);
  }
  return -1;
}

void PlayerMan::ApplyNeutralNetworkSample(int32_t index) {
  const Player* p = GetGamePlayer(static_cast<uint32_t>(index));
  RawPadRecord neutral = MakeSample(0, nullptr, static_cast<uint8_t>(p ? p->id : 0), PadSource::kInputNetwork);
  InputPad(kAnyPad, neutral);
}

void PlayerMan::MarkNetworkPlayer(int32_t index) {
  Player* p = GetGamePlayer(static_cast<uint32_t>(index));
  if (!p || (p->flags & Player::kFlagPassesOverlay)) return;
  p->inputKind = Player::kInputNetwork;
  p->flags |= Player::kFlagPassesOverlay;
}

void PlayerMan::UpdateNetworkPads() {
  NetworkMan* net = NetworkMan::GetInstance();
  if (!net || !net->IsFlagSet(NetworkMan::kFlagGameRunning)) return;
  const tNetPlayer* owner = net->GetTurnPlayer();
  const int32_t index = owner ? FindNetworkGamePlayer(owner->GetId()) : -1;
  if (index != m_NetworkTurnPlayer) {
    // The old owner's buttons are let go, and the new owner starts from a neutral pad.
    if (m_NetworkTurnPlayer != -1) ApplyNeutralNetworkSample(m_NetworkTurnPlayer);
    m_NetworkTurnPlayer = index;
    // The match set-up makes every human team's player a player of this machine's pads: one
    // whose team is played at another machine takes the turn's datagrams instead, and no pad
    // of this machine reaches it.
    if (index != -1 && !owner->IsFlagSet(tNetPlayer::kFlagLocal)) MarkNetworkPlayer(index);
    if (index != -1) ApplyNeutralNetworkSample(index);
  }
  if (m_NetworkTurnPlayer == -1) return;
  Player* player = GetGamePlayer(static_cast<uint32_t>(m_NetworkTurnPlayer));
  if (!player) return;
  if (owner->IsFlagSet(tNetPlayer::kFlagLocal)) {
    if (OverlayCount() != 0) return;
    const RawPadRecord& now = player->input;
    if (now.buttons != m_LastSentButtons || std::memcmp(now.analogue, m_LastSentAnalogue, sizeof(m_LastSentAnalogue)) != 0) {
      tNetDataGramPadState datagram;
      datagram.SetButtons(now.buttons);
      datagram.SetAnalogueBytes(now.analogue);
      net->Send(datagram.GetBytes());
    }
    m_LastSentButtons = now.buttons;
    std::memcpy(m_LastSentAnalogue, now.analogue, sizeof(m_LastSentAnalogue));
    return;
  }
  // The data pipe of the turn carries the turn player's datagrams only.
  if ((player->flags & Player::kFlagRecordedInput) || net->PeekRecv() != tNetDataGramPadState::kKind) return;
  tNetDataGramPadState pad;
  const uint8_t* bytes = net->Recv();
  if (!bytes || !pad.FromWire(bytes, tNetDataGramPadState::kWireSize)) {
    ZelLogDebugLine("wtf? tNetDataGramPadState == NULL\n");
    return;
  }
  RawPadRecord sample = MakeSample(pad.GetButtons(), pad.GetAnalogueBytes(), static_cast<uint8_t>(player->id),
                                   PadSource::kInputNetwork);
  InputPad(kAnyPad, sample);
}

// --- Replay and asynchronous turns --------------------------------------------------------------

void PlayerMan::RecordReplayPads(uint32_t timeMs) {
  ReplayMan* replay = ReplayMan::GetInstance();
  if (!replay || !replay->IsRecording()) return;
  for (const ZelPtr<Player>& p : m_GamePlayers)
    if (p && p->IsCurrent()) replay->RecordPad(timeMs, p->input);
}

void PlayerMan::ClearRecordedPads() {
  for (tNetDataGramPadState& e : m_Recorded) {
    e.SetKind(0);
    e.SetButtons(0);
    const uint8_t zeros[RawPadRecord::kAnalogueBytes] = {};
    e.SetAnalogueBytes(zeros);
    e.SetRunLength(0);
  }
  m_RecordedCount = 0;
}

void PlayerMan::RecordPad(Player& player) {
  tNetDataGramPadState entry;
  entry.SetKind(0);
  entry.SetButtons(player.input.buttons & ~kUnrecordedButtons);
  entry.SetAnalogueBytes(player.input.analogue);
  if (m_RecordedCount >= kMaxRecordedPads) {
    // Play goes on exactly as recorded: the pad is held at the last entry.
    ZelLogDebugLine("Async pad buffer full\n");
    const tNetDataGramPadState& last = m_Recorded[kMaxRecordedPads - 1];
    player.input.buttons = last.GetButtons();
    std::memcpy(player.input.analogue, last.GetAnalogueBytes(), RawPadRecord::kAnalogueBytes);
    return;
  }
  if (m_RecordedCount > 0) {
    tNetDataGramPadState& last = m_Recorded[m_RecordedCount - 1];
    entry.SetRunLength(last.GetRunLength());
    // A run that reached the largest count goes on in a new entry.
    if (entry == last && last.GetRunLength() < kMaxRunLength) {
      last.IncreaseRunLength();
      return;
    }
  }
  entry.SetRunLength(1);
  m_Recorded[m_RecordedCount++] = entry;
}

void PlayerMan::UpdateRecordedPads() {
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (!helper || !helper->IsInAsyncMatch()) return;
  const TeamLogic* teams = TeamLogic::GetInstance();
  if (!teams) return;
  const int32_t id = teams->GetCurrentTeamPlayer();
  Player* player = id >= 0 ? FindGamePlayer(static_cast<uint32_t>(id)) : nullptr;
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  if (!player || !logic) return;
  const uint32_t state = logic->GetMainState();
  if (state < BaseTurnLogic::kStateInTurn || state > BaseTurnLogic::kStateEndingTurn) return;
  if (helper->IsLocalTeamTurn()) {
    if (OverlayCount() == 0) RecordPad(*player);
    return;
  }
  if ((player->flags & Player::kFlagRecordedInput) || OverlayCount() != 0) return;
  const tNetDataGramPadState* entry = helper->GetNextReceivedPad();
  if (!entry) return;
  RawPadRecord sample = MakeSample(entry->GetButtons(), entry->GetAnalogueBytes(), static_cast<uint8_t>(player->id),
                                   PadSource::kInputLocal);
  InputPad(kAnyPad, sample);
}
