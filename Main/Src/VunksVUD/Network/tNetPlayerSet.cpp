/*
 * Keeps the live players of one network game and exchanges the datagrams that let the machines
 * agree on them. Update runs the players, drops those that have closed, then runs the set's own
 * state: a host waits for its local players, a joining machine repeats its request until a player
 * list arrives, and both then send ready lists until they leave. ProcessPacket checks a datagram
 * before an On method reads the fixed offsets that the matching Send method wrote, so the two must
 * change together. Player lists bring ids and names; ready lists bring addresses and keep players
 * from timing out.
 */
#include "VunksVUD/Network/tNetPlayerSet.h"

#include <strings.h>

#include <cstring>
#include <new>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Network/tNetMirror.h"
#include "VunksVUD/Network/tNetSearchResult.h"
#include "VunksVUD/Network/tNetSession.h"
#include "XBase/ZelTime.h"

namespace {
// Compares through the signed difference, so a timer set shortly before the clock wraps still
// works: time 4294967290 and now 4 differ by 10 and count as reached.
bool Reached(uint32_t now, uint32_t time) { return static_cast<int32_t>(now - time) >= 0; }

// A name field is valid when its last byte ends it.
bool NameEnds(const uint8_t* field) { return field[tNetPlayer::kNameBytes - 1] == 0; }
const char* NameAt(const uint8_t* field) { return reinterpret_cast<const char*>(field); }

void PutName(uint8_t* field, const char* name) {
  // The whole field is cleared first, so no stray bytes are sent after a short name and the last
  // byte is zero, as NameEnds demands.
  std::memset(field, 0, tNetPlayer::kNameBytes);
  // At most 127 bytes, so that the field's last byte ends the name.
  if (name) std::memcpy(field, name, strnlen(name, tNetPlayer::kNameBytes - 1));
}

// Upper and lower case count as the same, so "Bob" is found as "BOB".
bool SameName(const char* a, const char* b) { return strncasecmp(a, b, tNetPlayer::kNameBytes) == 0; }

// Players who finish while the game runs are kept; in the lobby they are deleted at once.
bool IsInLobby() {
  const NetworkMan* net = NetworkMan::GetInstance();
  return net && net->IsFlagSet(NetworkMan::kFlagLobby);
}

// Runs a player's updates until it has closed (its mirror takes a few).
void RunUntilClosed(tNetPlayer& player) {
  // The bound of 64 updates keeps the game from hanging here on a mirror that does not finish.
  for (int i = 0; i < 64 && !player.tNetStateObject::IsFlagSet(tNetPlayer::kFlagIdle); ++i) player.Update();
}
}  // namespace

// The generator seeded here gives local players their unique ids in AddPlayer.
tNetPlayerSet::tNetPlayerSet() : tNetStateObject(&tNetPlayerSet::UpdateIdle) { m_Random.Seed(); }

tNetPlayerSet::~tNetPlayerSet() = default;

// The set is busy while a live player is, and a player in turn reports its mirror's busy flag. The
// other bits are the set's own.
bool tNetPlayerSet::IsFlagSet(uint32_t bit) const {
  if (bit == kFlagBusy)
    for (uint32_t i = 0; i < m_LiveCount; ++i)
      if (m_Live[i]->IsFlagSet(tNetPlayer::kFlagBusy)) return true;
  return tNetStateObject::IsFlagSet(bit);
}

bool tNetPlayerSet::IsHosted() const { return m_Session && m_Session->IsFlagSet(tNetSession::kFlagHosted); }

bool tNetPlayerSet::IsLocalHost() const {
  // Needs one live player with both the host and the local flag. Remove clears both, so this turns
  // false as soon as the local host player is asked to go.
  const tNetPlayer* host = GetHostPlayer();
  return host && host->IsFlagSet(tNetPlayer::kFlagLocal);
}

bool tNetPlayerSet::AllLocalJoined() const {
  // With no local players at all the answer is true.
  for (uint32_t i = 0; i < m_LiveCount; ++i)
    if (m_Live[i]->IsFlagSet(tNetPlayer::kFlagLocal) && !m_Live[i]->IsFlagSet(tNetPlayer::kFlagJoined)) return false;
  return true;
}

uint32_t tNetPlayerSet::IndexOf(const tNetPlayer* player) const {
  for (uint32_t i = 0; i < m_LiveCount; ++i)
    if (m_Live[i].get() == player) return i;
  // One past the highest possible index, which tells the caller that the player is not live.
  return kMaxPlayers;
}

// The failed flag outlasts the leave states: UpdateLeave3 puts it back when the set becomes idle.
void tNetPlayerSet::Fail() {
  SetFlags(true, kFlagBusy, kFlagFailed, kFlagEnd);
  SetState(&tNetPlayerSet::UpdateLeave1);
}

void tNetPlayerSet::ArmPlayerList() {
  // A timer already running is left alone, so several changes within the delay lead to one player
  // list and cannot keep pushing it back.
  if (m_PlayerListTimer == kTimerOff) m_PlayerListTimer = ZelGetTimeMs() + kPlayerListDelayMs;
}

// ---- Players -------------------------------------------------------------------------------------

bool tNetPlayerSet::AddLocalPlayers(uint32_t count, const char* const* names) {
  tNetDebugMethod method(m_Section, "AddLocalPlayers");
  tNetPlayer* added[kMaxPlayers] = {};
  uint32_t addedCount = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // AddPlayer may return a player that was already there. Comparing the count tells a new one
    // apart, so that a later failure takes back only what this call has added.
    const uint32_t before = m_LiveCount;
    tNetPlayer* player = names ? AddPlayer(names[i], tNetAddress(), true, 0) : nullptr;
    if (!player) {
      for (uint32_t k = 0; k < addedCount; ++k) added[k]->Remove(false);
      Fail();
      return method.RetFail(false, "local player %u could not be added\n", i);
    }
    player->SetPlatform(CommonGameData::GetDeviceType());
    if (m_LiveCount > before && addedCount < kMaxPlayers) added[addedCount++] = player;
  }
  // Stays set until the set reaches its running state, or is cleared on the way out.
  SetFlags(true, kFlagBusy, kFlagEnd);
  return true;
}

// Returns the matching live player or makes a new one; null means that the player or its mirror
// could not be made. A local player is matched by its exact name, another by unique id and name
// without regard to case. That second search also finds local players, which is how OnPlayerList
// reaches this machine's own entries.
tNetPlayer* tNetPlayerSet::AddPlayer(const char* name, const tNetAddress& address, bool local, uint32_t uniqueId) {
  if (!name) name = "";
  for (uint32_t i = 0; i < m_LiveCount; ++i) {
    tNetPlayer* p = m_Live[i].get();
    const bool found = local ? p->IsFlagSet(tNetPlayer::kFlagLocal) && std::strncmp(p->GetName(), name, kNameBytes) == 0
                             : p->GetUniqueId() == uniqueId && SameName(p->GetName(), name);
    if (found) {
      if (!address.IsUnset()) p->SetAddress(address);
      return p;
    }
  }
  // The next slot number that no live player holds.
  uint16_t slot = m_NextSlot;
  // One pass over the slot numbers: 4 to 255 makes 252 tries. After 255 the search goes on at
  // kFirstSlot. Counting on from the last number given, rather than from the lowest free one,
  // delays the reuse of a departed player's number.
  for (uint32_t tries = 0; tries < 252; ++tries) {
    slot = m_NextSlot;
    m_NextSlot = m_NextSlot >= 255 ? kFirstSlot : static_cast<uint16_t>(m_NextSlot + 1);
    if (!FindBySlot(slot)) break;
  }
  if (m_LiveCount >= kMaxPlayers) {
    // Full: the last player makes room.
    tNetPlayer* last = m_Live[m_LiveCount - 1].get();
    // This player goes straight out of the list, without passing through the departed players or
    // their names.
    last->Remove(false);
    RunUntilClosed(*last);
    RemovePlayerNow(m_LiveCount - 1);
  }
  std::unique_ptr<tNetPlayer> player(new (std::nothrow) tNetPlayer());
  if (!player) return nullptr;
  if (!player->Open(this, name, slot, local)) return nullptr;
  if (local) {
    uint8_t bytes[4];
    // A local player draws a random unique id; a player of another machine keeps the one its own
    // machine drew, so that both sides can match it.
    m_Random.Fill(bytes, 4);
    player->SetUniqueId(tNetDataGramGetU32(bytes));
  } else {
    player->SetUniqueId(uniqueId);
  }
  if (!address.IsUnset()) player->SetAddress(address);
  m_PlayerChangeCounts[m_LiveCount] = 0;
  m_Live[m_LiveCount++] = std::move(player);
  ++m_ChangeCount;
  // The list holds pointers, so a player's address stays the same when it moves to another index,
  // until the player is deleted.
  return m_Live[m_LiveCount - 1].get();
}

// Out of the live list at once (the last live player takes its place) and deleted.
void tNetPlayerSet::RemovePlayerNow(uint32_t index) {
  if (index >= m_LiveCount) return;
  --m_LiveCount;
  m_Live[index] = std::move(m_Live[m_LiveCount]);
  // The change count moves with its player; otherwise Update would compare the player with another
  // one's count. With four live players and index 1, entry 3 and its count move to 1.
  m_PlayerChangeCounts[index] = m_PlayerChangeCounts[m_LiveCount];
  m_PlayerChangeCounts[m_LiveCount] = 0;
  ++m_ChangeCount;
}

void tNetPlayerSet::PushDepartedName(const char* name) {
  // The newest name goes in front and the oldest falls off the end. The two ranges overlap, hence
  // memmove.
  std::memmove(m_DepartedNames[1], m_DepartedNames[0], (kDepartedNames - 1) * kNameBytes);
  tNetCopyName(m_DepartedNames[0], kNameBytes, name);
}

bool tNetPlayerSet::IsDepartedName(const char* name) const {
  // Unused entries are skipped, so an empty name is not taken for a departed one.
  for (uint32_t i = 0; i < kDepartedNames; ++i)
    if (m_DepartedNames[i][0] != 0 && SameName(m_DepartedNames[i], name)) return true;
  return false;
}

tNetPlayer* tNetPlayerSet::FindById(uint8_t id, bool alsoDeparted) const {
  // Live players come first because a departed player keeps its id while AssignId may give the
  // same id to a new one.
  for (uint32_t i = 0; i < m_LiveCount; ++i)
    if (m_Live[i]->GetId() == id) return m_Live[i].get();
  if (alsoDeparted)
    for (uint32_t i = 0; i < m_DepartedCount; ++i)
      if (m_Departed[i]->GetId() == id) return m_Departed[i].get();
  return nullptr;
}

tNetPlayer* tNetPlayerSet::FindBySlot(uint16_t slot) const {
  for (uint32_t i = 0; i < m_LiveCount; ++i)
    if (m_Live[i]->GetSlotNumber() == slot) return m_Live[i].get();
  return nullptr;
}

tNetPlayer* tNetPlayerSet::FindByName(const char* name) const {
  if (!name) return nullptr;
  for (uint32_t i = 0; i < m_LiveCount; ++i)
    if (SameName(m_Live[i]->GetName(), name)) return m_Live[i].get();
  return nullptr;
}

tNetPlayer* tNetPlayerSet::GetHostPlayer() const {
  for (uint32_t i = 0; i < m_LiveCount; ++i)
    if (m_Live[i]->IsFlagSet(tNetPlayer::kFlagHostPlayer)) return m_Live[i].get();
  return nullptr;
}

void tNetPlayerSet::SetHostPlayer(tNetPlayer* player) {
  // Clears the flag on the others, so the live list has at most one host player; null leaves it
  // with none.
  for (uint32_t i = 0; i < m_LiveCount; ++i) m_Live[i]->SetHostPlayer(m_Live[i].get() == player);
}

tNetPlayer* tNetPlayerSet::GetPendingJoiner() const {
  // Only the machine of the host player has joiners to deal with.
  if (!IsLocalHost()) return nullptr;
  tNetPlayer* pending = nullptr;
  uint32_t joined = 0;
  for (uint32_t i = 0; i < m_LiveCount; ++i) {
    if (m_Live[i]->IsFlagSet(tNetPlayer::kFlagRemote)) pending = m_Live[i].get();
    if (m_Live[i]->IsFlagSet(tNetPlayer::kFlagJoined)) ++joined;
  }
  // Once kEntries players have joined there is no room in the lists for another, so nobody is
  // pending.
  return joined != kEntries ? pending : nullptr;
}

void tNetPlayerSet::AssignId(tNetPlayer* player) {
  // An id once given stays; UpdateStart therefore resets it to kNoId before it asks for a new one.
  if (!player || player->GetId() != tNetPlayer::kNoId) return;
  // One pass over the ids from kFirstId to kLastId, checked against the live players only. If all
  // are taken the player keeps kNoId and cannot leave its joining state for the joined one.
  for (uint32_t tries = 0; tries <= kLastId - kFirstId; ++tries) {
    const uint8_t id = m_NextId;
    m_NextId = m_NextId >= kLastId ? kFirstId : static_cast<uint8_t>(m_NextId + 1);
    if (!FindById(id, false)) {
      player->SetId(id);
      return;
    }
  }
}

void tNetPlayerSet::RemoveByAddress(const tNetPlayer* player) {
  // Several players can share one machine, and all of them go. They go with notice, so their names
  // are kept and OnJoinRequest refuses them later.
  if (!player || player->GetAddress().IsUnset()) return;
  const tNetAddress address = player->GetAddress();
  for (uint32_t i = 0; i < m_LiveCount; ++i)
    if (m_Live[i]->GetAddress() == address) m_Live[i]->Remove(true);
}

// ---- The set's own requests -------------------------------------------------------------------------

void tNetPlayerSet::Open(tNetSession* session) {
  // The session must stay valid until UpdateLeave3 lets go of it, after the last player has gone.
  m_Session = session;
  SetFlags(false, kFlagIdle, kFlagEnd);
  SetRequest(kRequestOpen);
}

// Only files the request; the states act on it in later updates, so Update must go on until the
// set is idle.
void tNetPlayerSet::Kill() { SetRequest(kRequestLeave); }

void tNetPlayerSet::Update() {
  // Runs backwards because a closed player's place is filled by the last one. Of four players,
  // when number 1 closes, number 3 moves to index 1; it has had its update already and is neither
  // skipped nor run twice.
  for (uint32_t i = m_LiveCount; i-- > 0;) {
    tNetPlayer* p = m_Live[i].get();
    p->Update();
    if (p->GetChangeCount() != m_PlayerChangeCounts[i]) {
      m_PlayerChangeCounts[i] = p->GetChangeCount();
      ++m_ChangeCount;
    }
    if (!p->tNetStateObject::IsFlagSet(tNetPlayer::kFlagIdle)) continue;
    // The player has closed: out of the live list.
    if (p->tNetStateObject::IsFlagSet(tNetPlayer::kFlagLeftWithNotice)) PushDepartedName(p->GetName());
    // Undoes the AddPeer of UpdateJoining, so that the remaining mirrors stop dealing with that
    // machine.
    if (!p->GetAddress().IsUnset())
      for (uint32_t k = 0; k < m_LiveCount; ++k)
        if (k != i && m_Live[k]->GetMirror()) m_Live[k]->GetMirror()->RemovePeer(p->GetAddress());
    // Taken out before the last entry moves in, so the player survives to the end of this pass
    // even when it is the last entry itself.
    std::unique_ptr<tNetPlayer> gone = std::move(m_Live[i]);
    m_Live[i] = std::move(m_Live[m_LiveCount - 1]);
    m_PlayerChangeCounts[i] = m_PlayerChangeCounts[m_LiveCount - 1];
    m_PlayerChangeCounts[m_LiveCount - 1] = 0;
    --m_LiveCount;
    ++m_ChangeCount;
    if (IsInLobby()) continue;  // deleted with `gone`
    // Kept while the game runs; when eight are kept the oldest makes room.
    if (m_DepartedCount >= kMaxDeparted) {
      // Moving onto the first entry deletes the oldest player and keeps the rest in order of
      // departure.
      for (uint32_t k = 1; k < m_DepartedCount; ++k) m_Departed[k - 1] = std::move(m_Departed[k]);
      --m_DepartedCount;
    }
    gone->SetDepartedIndex(i);
    gone->m_Departed = true;
    m_Departed[m_DepartedCount++] = std::move(gone);
  }
  // Comes after the players, so the states see the list as it is now; UpdateLeave3 waits for it to
  // be empty.
  RunState();
}

// ---- States --------------------------------------------------------------------------------------

void tNetPlayerSet::UpdateIdle() {
  // Leaving from idle takes the same path as leaving a running game, so players added before Open
  // are closed as well.
  if (GetRequest() == kRequestLeave) {
    SetRequest(0);
    SetFlags(false, kFlagEnd);
    SetFlags(true, kFlagBusy, kFlagEnd);
    SetState(&tNetPlayerSet::UpdateLeave1);
  } else if (GetRequest() == kRequestOpen) {
    SetRequest(0);
    SetState(&tNetPlayerSet::UpdateStart);
  }
}

void tNetPlayerSet::UpdateStart() {
  ClearRefusal();
  // The host's machine is unknown again until a player list names it.
  m_HostAddress.Clear();
  if (GetRequest() == kRequestLeave) return SetState(&tNetPlayerSet::UpdateLeave1);
  const bool hosted = IsHosted();
  for (uint32_t i = 0; i < m_LiveCount; ++i) {
    tNetPlayer* p = m_Live[i].get();
    const bool local = p->IsFlagSet(tNetPlayer::kFlagLocal);
    // Local players carry over into the new game, and on a joining machine so does a host player
    // already known; the rest belong to an earlier game.
    if (local || (!hosted && p->IsFlagSet(tNetPlayer::kFlagHostPlayer))) {
      p->SetId(tNetPlayer::kNoId);
      // On a joining machine the ids stay at kNoId until the host's player list brings them.
      if (hosted) AssignId(p);
    } else {
      p->Remove(false);
    }
  }
  if (hosted) return SetState(&tNetPlayerSet::UpdateHostOpen);
  m_SendTimer = 0;
  m_Countdown = kJoinRequests;
  SetState(&tNetPlayerSet::UpdateJoinRequest);
}

void tNetPlayerSet::UpdateHostOpen() {
  if (GetRequest() == kRequestLeave) return SetState(&tNetPlayerSet::UpdateLeave1);
  // Local players join in their own updates, once they have the id given in UpdateStart and a
  // session.
  if (!AllLocalJoined()) return;
  m_ReadyListTimer = 0;
  m_PlayerListTimer = kTimerOff;
  SetFlags(false, kFlagBusy, kFlagEnd);
  SetFlags(true, kFlagRunning, kFlagEnd);
  SetState(&tNetPlayerSet::UpdateRunning);
}

void tNetPlayerSet::UpdateJoinRequest() {
  if (GetRequest() == kRequestLeave) return SetState(&tNetPlayerSet::UpdateLeave1);
  // Both follow from the host's player list: it gives the local players the ids they need to join
  // and names the host player.
  if (AllLocalJoined() && GetHostPlayer()) {
    m_ReadyListTimer = 0;
    m_PlayerListTimer = kTimerOff;
    SetFlags(false, kFlagBusy, kFlagEnd);
    SetFlags(true, kFlagRunning, kFlagEnd);
    return SetState(&tNetPlayerSet::UpdateRunning);
  }
  const uint32_t now = ZelGetTimeMs();
  if (!Reached(now, m_SendTimer)) return;
  m_SendTimer = now + kJoinRequestMs;
  // Counted down before sending, so the last step fails instead of asking again: a count of 3
  // would give two requests and then, one interval later, the failure.
  if (m_Countdown > 0) --m_Countdown;
  if (m_Countdown > 0) {
    SendJoinRequest();
    return;
  }
  tNetDebugMethod(m_Section, "UpdateJoinRequest").Warn("no answer from the host\n");
  Fail();
}

void tNetPlayerSet::UpdateRunning() {
  if (GetRequest() == kRequestLeave) return SetState(&tNetPlayerSet::UpdateLeave1);
  const uint32_t now = ZelGetTimeMs();
  if (m_PlayerListTimer != kTimerOff && Reached(now, m_PlayerListTimer)) {
    // Switched off before sending, which makes it a single shot that the next change can arm
    // again.
    m_PlayerListTimer = kTimerOff;
    // Only the host speaks for the game's players.
    if (IsHosted()) SendPlayerList();
  }
  if (Reached(now, m_ReadyListTimer)) {
    // These repeats refresh the players' deadlines on the other machines. The interval must stay
    // well below kJoinTimeoutMs, or players there time out between two lists.
    m_ReadyListTimer = now + kReadyListMs;
    SendReadyList();
  }
}

void tNetPlayerSet::UpdateLeave1() {
  // Its own state, so that the count and timer are set once and not at each update of
  // UpdateLeave2.
  m_SendTimer = 0;
  m_Countdown = kLeaveNotices;
  SetState(&tNetPlayerSet::UpdateLeave2);
}

void tNetPlayerSet::UpdateLeave2() {
  const uint32_t now = ZelGetTimeMs();
  if (!Reached(now, m_SendTimer)) return;
  m_SendTimer = now + kLeaveNoticeMs;
  if (m_Countdown > 0) --m_Countdown;
  const tNetPlayer* last = nullptr;
  // The local players must still carry their local flag here, which is why they are removed only
  // in UpdateLeave3. One notice is sent each time, for the last local player found.
  for (uint32_t i = 0; i < m_LiveCount; ++i)
    if (m_Live[i]->IsFlagSet(tNetPlayer::kFlagLocal)) last = m_Live[i].get();
  const bool joined = m_Session && m_Session->IsFlagSet(tNetSession::kFlagJoined);
  // Without a joined session or a local player there is nothing to announce, and the remaining
  // notices are skipped.
  if (m_Countdown == 0 || !joined || !last) return SetState(&tNetPlayerSet::UpdateLeave3);
  SendLeaveNotice(*last);
}

void tNetPlayerSet::UpdateLeave3() {
  // Runs at each update until Update has emptied the list; players already asked to go are not
  // asked again.
  for (uint32_t i = 0; i < m_LiveCount; ++i) {
    tNetPlayer* p = m_Live[i].get();
    if (p->GetRequest() != tNetPlayer::kRequestRemove && !p->tNetStateObject::IsFlagSet(tNetPlayer::kFlagIdle))
      p->Remove(false);
  }
  if (m_LiveCount > 0) return;
  // Let go only now, since closing players can still reach the session through the set.
  m_Session = nullptr;
  SetRequest(0);
  // Saved across the reset, so that a failure can still be read once the set is idle.
  const bool failed = tNetStateObject::IsFlagSet(kFlagFailed);
  SetFlags(false, kFlagEnd);
  SetFlags(true, kFlagIdle, kFlagEnd);
  if (failed) SetFlags(true, kFlagFailed, kFlagEnd);
  SetState(&tNetPlayerSet::UpdateIdle);
}

// ---- Sending -------------------------------------------------------------------------------------

namespace {
void PutHead(uint8_t* d, uint8_t type, const tNetSession& session) {
  // Six bytes open each datagram of the set: channel, type and the session key at 2 to 5.
  // ProcessPacket checks them, and the body starts at 6.
  d[0] = kNetChannelPlayerSet;
  d[1] = type;
  tNetDataGramSetU32(d + 2, session.GetKey());
}
}  // namespace

// Unique ids lie from 6, four bytes each, names from 22, 128 bytes each, and the device type at
// 534. The second local player (n = 1) thus has its id at 10 and its name at 150.
bool tNetPlayerSet::SendJoinRequest() {
  if (!m_Session) return false;
  uint8_t d[kJoinRequestBytes] = {};
  PutHead(d, kTypeJoinRequest, *m_Session);
  uint32_t n = 0;
  for (uint32_t i = 0; i < m_LiveCount && n < kEntries; ++i) {
    const tNetPlayer* p = m_Live[i].get();
    if (!p->IsFlagSet(tNetPlayer::kFlagLocal)) continue;
    tNetDataGramSetU32(d + 6 + 4 * n, p->GetUniqueId());
    PutName(d + 22 + kNameBytes * n, p->GetName());
    ++n;
  }
  tNetDataGramSetU32(d + 534, CommonGameData::GetDeviceType());
  return m_Session->Send(d, sizeof d);
}

// Needs a session, which ProcessPacket has checked before a join request gets this far. The name
// takes bytes 10 to 137, so the reason follows at 138.
bool tNetPlayerSet::SendRefusal(const tNetAddress& to, uint32_t uniqueId, const char* name, uint8_t reason) {
  uint8_t d[kRefusalBytes] = {};
  PutHead(d, kTypeRefusal, *m_Session);
  tNetDataGramSetU32(d + 6, uniqueId);
  PutName(d + 10, name);
  d[138] = reason;
  return m_Session->SendTo(to, d, sizeof d);
}

bool tNetPlayerSet::SendPlayerList() {
  tNetPlayer* host = GetHostPlayer();
  if (!host || !m_Session) return false;
  uint8_t d[kPlayerListBytes] = {};
  PutHead(d, kTypePlayerList, *m_Session);
  // Marks the entries as unused; a zero would be read as an id.
  std::memset(d + 6, tNetPlayer::kNoId, kEntries);
  // The host must be entry 0, because OnPlayerList makes that entry the host player.
  const tNetPlayer* entries[kEntries] = {host};
  uint32_t n = 1;
  // Players still without an id are left out, as the receiver would take their entries for unused
  // ones.
  for (uint32_t i = 0; i < m_LiveCount && n < kEntries; ++i)
    if (m_Live[i].get() != host && m_Live[i]->GetId() != tNetPlayer::kNoId) entries[n++] = m_Live[i].get();
  for (uint32_t k = 0; k < n; ++k) {
    d[6 + k] = entries[k]->GetId();
    tNetDataGramSetU32(d + 10 + 4 * k, entries[k]->GetUniqueId());
    PutName(d + 26 + kNameBytes * k, entries[k]->GetName());
    tNetDataGramSetU32(d + 538 + 4 * k, entries[k]->GetPlatform());
  }
  return m_Session->Send(d, sizeof d);
}

bool tNetPlayerSet::SendLeaveNotice(const tNetPlayer& player) {
  if (!m_Session) return false;
  uint8_t d[kLeaveNoticeBytes] = {};
  PutHead(d, kTypeLeaveNotice, *m_Session);
  tNetDataGramSetU32(d + 6, player.GetUniqueId());
  PutName(d + 10, player.GetName());
  return m_Session->Send(d, sizeof d);
}

bool tNetPlayerSet::SendReadyList() {
  if (!m_Session) return false;
  uint8_t d[kReadyListBytes] = {};
  PutHead(d, kTypeReadyList, *m_Session);
  std::memset(d + 7, tNetPlayer::kNoId, kEntries);
  uint32_t n = 0;
  // Own joined players go first, then the others, with n running on. For two own players and one
  // other, d[6] is 2, the ids fill d[7] to d[9] and d[10] stays 255.
  for (int pass = 0; pass < 2; ++pass) {
    for (uint32_t i = 0; i < m_LiveCount && n < kEntries; ++i) {
      const tNetPlayer* p = m_Live[i].get();
      if (!p->IsFlagSet(tNetPlayer::kFlagJoined) || p->IsFlagSet(tNetPlayer::kFlagLocal) != (pass == 0)) continue;
      d[7 + n++] = p->GetId();
    }
    if (pass == 0) d[6] = static_cast<uint8_t>(n);
  }
  return m_Session->Send(d, sizeof d);
}

void tNetPlayerSet::AnnounceLeaving() {
  const tNetPlayer* last = nullptr;
  for (uint32_t i = 0; i < m_LiveCount; ++i)
    if (m_Live[i]->IsFlagSet(tNetPlayer::kFlagLocal)) last = m_Live[i].get();
  // A single notice, sent at once and without a change of state.
  if (last) SendLeaveNotice(*last);
}

// ---- Receiving -----------------------------------------------------------------------------------

void tNetPlayerSet::ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t payloadLength) {
  if (!datagram || !m_Session) return;
  const uint8_t channel = datagram[0];
  // A player's id is also its mirror's channel, so the first byte finds the player directly.
  if (channel >= kNetChannelFirstPlayer && channel <= kNetChannelLastPlayer) {
    if (tNetPlayer* p = FindById(channel, false))
      if (p->GetMirror()) p->GetMirror()->ProcessPacket(datagram, sender, payloadLength);
    return;
  }
  if (channel != kNetChannelPlayerSet) return;
  uint32_t expected = 0, names = 0, nameAt = 0;
  switch (datagram[1]) {
    case kTypeJoinRequest: expected = kJoinRequestBytes, names = kEntries, nameAt = 22; break;
    case kTypeRefusal: expected = kRefusalBytes, names = 1, nameAt = 10; break;
    case kTypePlayerList: expected = kPlayerListBytes, names = kEntries, nameAt = 26; break;
    case kTypeLeaveNotice: expected = kLeaveNoticeBytes, names = 1, nameAt = 10; break;
    case kTypeReadyList: expected = kReadyListBytes; break;
    default: return;
  }
  // The payload length leaves out the channel and type bytes: 139 bytes in all arrive as 137. This
  // test must come before the key and the names are read at their offsets.
  if (payloadLength + 2 != expected) return;
  if (tNetDataGramGetU32(datagram + 2) != m_Session->GetKey()) return;
  // From here on the handlers can use each name field as a string.
  for (uint32_t k = 0; k < names; ++k)
    if (!NameEnds(datagram + nameAt + kNameBytes * k)) return;
  switch (datagram[1]) {
    case kTypeJoinRequest: return OnJoinRequest(datagram, sender);
    case kTypeRefusal: return OnRefusal(datagram, sender);
    case kTypePlayerList: return OnPlayerList(datagram, sender);
    case kTypeLeaveNotice: return OnLeaveNotice(datagram, sender);
    case kTypeReadyList: return OnReadyList(datagram, sender);
    default: return;
  }
}

void tNetPlayerSet::OnJoinRequest(const uint8_t* d, const tNetAddress& sender) {
  tNetDebugMethod method(m_Section, "OnJoinRequest");
  if (!IsHosted() || !IsLocalHost() || sender.IsUnset()) return;
  int32_t last = -1;
  // Finds the last entry with a name; a request without names is ignored.
  for (int32_t k = kEntries; k-- > 0;)
    if (d[22 + kNameBytes * k] != 0) {
      last = k;
      break;
    }
  if (last < 0) return;
  if (FindByName(NameAt(d + 22 + kNameBytes * last))) {
    // A repeat from a machine already taken: it has yet to see the player list.
    ArmPlayerList();
    return;
  }
  bool isNew[kEntries] = {};
  uint32_t newCount = 0;
  // The first pass only decides. Nobody is added until every name has passed, so a refusal does
  // not leave half of a machine's players behind.
  for (int32_t k = last; k >= 0; --k) {
    const char* name = NameAt(d + 22 + kNameBytes * k);
    if (name[0] == 0) continue;
    const uint32_t uniqueId = tNetDataGramGetU32(d + 6 + 4 * k);
    if (IsDepartedName(name)) {
      method.Info("%s left this game: refused\n", name);
      // A refusal carries the id and name of entry 0, whichever name caused it, because the
      // joining machine looks for one of its own players in it.
      SendRefusal(sender, tNetDataGramGetU32(d + 6), NameAt(d + 22), kRefusedNameLeft);
      return;
    }
    tNetPlayer* known = nullptr;
    for (uint32_t i = 0; i < m_LiveCount && !known; ++i)
      if (m_Live[i]->GetUniqueId() == uniqueId && SameName(m_Live[i]->GetName(), name)) known = m_Live[i].get();
    if (known) {
      // A player already here needs no permission to join, so the accepting flag is asked for new
      // players only.
      known->RefreshDeadline();
      continue;
    }
    if (!tNetStateObject::IsFlagSet(kFlagAccepting)) {
      SendRefusal(sender, tNetDataGramGetU32(d + 6), NameAt(d + 22), kRefusedNotAccepting);
      return;
    }
    isNew[k] = true;
    ++newCount;
  }
  if (newCount == 0) return;
  // No refusal is sent in this case. The test also keeps AddPlayer from pushing out a live player
  // to make room.
  if (m_LiveCount + newCount > kMaxPlayers) return;
  const uint32_t platform = tNetDataGramGetU32(d + 534);
  tNetPlayer* added[kEntries] = {};
  uint32_t addedCount = 0;
  for (int32_t k = last; k >= 0; --k) {
    if (!isNew[k]) continue;
    // The address is known from the request, but the id is not given here; SendPlayerList leaves
    // the player out until AssignId has run.
    tNetPlayer* p = AddPlayer(NameAt(d + 22 + kNameBytes * k), sender, false, tNetDataGramGetU32(d + 6 + 4 * k));
    if (!p) {
      for (uint32_t i = 0; i < addedCount; ++i) added[i]->Remove(false);
      return;
    }
    p->SetPlatform(platform);
    added[addedCount++] = p;
  }
  ArmPlayerList();
}

void tNetPlayerSet::OnRefusal(const uint8_t* d, const tNetAddress& sender) {
  // Once a player list has named the host's machine, only it may refuse; before, the machine
  // is not known (a transport's game id is not a sender's address).
  if (IsHosted() || (!m_HostAddress.IsUnset() && sender != m_HostAddress)) return;
  const uint32_t uniqueId = tNetDataGramGetU32(d + 6);
  const char* name = NameAt(d + 10);
  for (uint32_t i = 0; i < m_LiveCount; ++i) {
    const tNetPlayer* p = m_Live[i].get();
    // The name is compared exactly, since the refusal returns what this machine sent itself.
    if (p->IsFlagSet(tNetPlayer::kFlagLocal) && p->GetUniqueId() == uniqueId && std::strcmp(p->GetName(), name) == 0) {
      s_Refusal.refused = true;
      s_Refusal.reason = d[138];
      Fail();
      return;
    }
  }
}

void tNetPlayerSet::OnPlayerList(const uint8_t* d, const tNetAddress& sender) {
  if (IsHosted() || sender.IsUnset()) return;
  if (!m_HostAddress.IsUnset() && sender != m_HostAddress) return;
  // A player is listed when its unique id and name stand together in a used entry.
  auto listed = [&](const tNetPlayer& p) {
    for (uint32_t k = 0; k < kEntries; ++k)
      if (d[6 + k] != tNetPlayer::kNoId && tNetDataGramGetU32(d + 10 + 4 * k) == p.GetUniqueId() &&
          SameName(NameAt(d + 26 + kNameBytes * k), p.GetName()))
        return true;
    return false;
  };
  // A list without one of this machine's players is not this machine's game yet.
  for (uint32_t i = 0; i < m_LiveCount; ++i)
    if (m_Live[i]->IsFlagSet(tNetPlayer::kFlagLocal) && !listed(*m_Live[i])) return;
  // Set only after the list has proved to hold all local players; from now on lists and refusals
  // from other machines are ignored.
  m_HostAddress = sender;
  // Players already being removed are skipped: a second Remove with notice would put a name among
  // the departed ones that was meant to go without it.
  for (uint32_t i = 0; i < m_LiveCount; ++i)
    if (!listed(*m_Live[i]) && m_Live[i]->GetRequest() != tNetPlayer::kRequestRemove) m_Live[i]->Remove(true);
  tNetPlayer* added[kEntries] = {};
  uint32_t addedCount = 0;
  for (int32_t k = kEntries; k-- > 0;) {
    const uint8_t id = d[6 + k];
    if (id == tNetPlayer::kNoId) continue;
    const uint32_t before = m_LiveCount;
    // The list carries no addresses, so a new player waits in its joining state until a ready list
    // gives it one.
    tNetPlayer* p = AddPlayer(NameAt(d + 26 + kNameBytes * k), tNetAddress(), false, tNetDataGramGetU32(d + 10 + 4 * k));
    if (!p) {
      for (uint32_t i = 0; i < addedCount; ++i) added[i]->Remove(false);
      return;
    }
    if (m_LiveCount > before) added[addedCount++] = p;
    if (!p->IsFlagSet(tNetPlayer::kFlagLocal)) p->SetPlatform(tNetDataGramGetU32(d + 538 + 4 * k));
    // For this machine's own players this is the id they have been waiting for in order to join.
    p->SetId(id);
    // A host player already known is kept; a later list does not replace it.
    if (k == 0 && !GetHostPlayer()) SetHostPlayer(p);
  }
}

void tNetPlayerSet::OnLeaveNotice(const uint8_t* d, const tNetAddress& sender) {
  const uint32_t uniqueId = tNetDataGramGetU32(d + 6);
  const char* name = NameAt(d + 10);
  for (uint32_t i = 0; i < m_LiveCount; ++i) {
    tNetPlayer* p = m_Live[i].get();
    if (p->GetUniqueId() != uniqueId || !SameName(p->GetName(), name) || p->IsFlagSet(tNetPlayer::kFlagLocal)) continue;
    // Only the player's own machine, or the host, says that it leaves.
    const bool fromHost = !IsHosted() && !m_HostAddress.IsUnset() && sender == m_HostAddress;
    if (sender.IsUnset() || (sender != p->GetAddress() && !fromHost)) return;
    // Without notice, so the name is not kept and the player may join this game again.
    p->Remove(false);
    ArmPlayerList();
    return;
  }
}

void tNetPlayerSet::OnReadyList(const uint8_t* d, const tNetAddress& sender) {
  if (sender.IsUnset()) return;
  // Held to kEntries, so that the loop below stays within the id field whatever count was sent.
  const uint32_t own = d[6] < kEntries ? d[6] : kEntries;
  // The sender's own players take its address when they have none; a player already at
  // another machine keeps its address and its deadline.
  for (uint32_t k = 0; k < own; ++k) {
    tNetPlayer* p = FindById(d[7 + k], false);
    if (!p || p->IsFlagSet(tNetPlayer::kFlagLocal)) continue;
    if (p->GetAddress().IsUnset()) p->SetAddress(sender);
    if (p->GetAddress() == sender) p->RefreshDeadline();
  }
  if (!IsHosted()) return;
  // The host checks that the sender sees the same joined players as it does.
  uint32_t listed = 0;
  bool match = true;
  for (uint32_t k = 0; k < kEntries; ++k) {
    if (d[7 + k] == tNetPlayer::kNoId) continue;
    ++listed;
    const tNetPlayer* p = FindById(d[7 + k], false);
    // Each listed player must be joined here too. Comparing the counts below catches the opposite
    // case: with three listed and four joined here, the sender lacks one and a new player list is
    // armed.
    match = match && p && p->IsFlagSet(tNetPlayer::kFlagJoined);
  }
  uint32_t joined = 0;
  for (uint32_t i = 0; i < m_LiveCount; ++i)
    if (m_Live[i]->IsFlagSet(tNetPlayer::kFlagJoined)) ++joined;
  if (!match || listed != joined) ArmPlayerList();
}
