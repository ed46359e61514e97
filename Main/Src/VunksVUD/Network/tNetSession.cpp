/*
 * Drives one session through state functions, one step per update: the public calls set flags and
 * leave a single request, which the states read later. Hosting and searching share the idle and
 * network start states, then part; a kill, a cancelled transport or a failed allocation leads
 * through three teardown states back to idle. Found games reach one list by two ways, from the
 * transport's own records and from advert datagrams, and m_Key ties adverts and withdrawals to the
 * current search. Entries of the list at or past m_ResultCount are null.
 */
#include "VunksVUD/Network/tNetSession.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "VunksVUD/Framework/SnapshotBlock.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "XBase/ZelTime.h"
#include "XBase/XLog.h"

tNetSession::tNetSession(NetiPhoneAbstract* transport)
    : tNetStateObject(&tNetSession::UpdateIdle), m_Socket(transport) {
  m_Random.Seed();
  s_Instance = this;
}

tNetSession::~tNetSession() {
  FreeResults();
  // A newer session may have taken the static pointer over, and it must survive the deletion of
  // this one.
  if (s_Instance == this) s_Instance = nullptr;
}

void tNetSession::StirClock() {
  const uint32_t now = ZelGetTimeMs();
  uint8_t bytes[4];
  tNetDataGramSetU32(bytes, now);
  m_Random.Stir(bytes, 4);
}

void tNetSession::Host(const char* name) {
  tNetCopyName(m_GameName, kNameBytes, name);
  StirClock();
  m_Key = 0;
  SetFlags(false, kFlagIdle, kFlagSearching, kFlagClosed, kFlagEnd);
  SetRequest(kRequestHost);
  SetFlags(true, kFlagBusy, kFlagEnd);
}

void tNetSession::Search() {
  StirClock();
  uint8_t key[4];
  // The key is drawn afresh for each search, so that adverts and withdrawals meant for an earlier
  // one do not match m_Key.
  m_Random.Fill(key, 4);
  m_Key = tNetDataGramGetU32(key);
  SetFlags(false, kFlagIdle, kFlagClosed, kFlagEnd);
  SetRequest(kRequestSearch);
  SetFlags(true, kFlagBusy, kFlagEnd);
}

void tNetSession::Join(const char* name) {
  tNetCopyName(m_GameName, kNameBytes, name);
  // Runs backwards, since RemoveResult moves the last result into the hole and that one has
  // already been compared. With results A, B, A and the name A, index 1 goes and both A stay.
  for (uint32_t i = m_ResultCount; i-- > 0;)
    if (std::strcmp(m_Results[i]->GetName(), m_GameName) != 0) RemoveResult(i);
  if (m_ResultCount > 0) {
    GetTransport()->JoinGame(m_GameName);
    m_Key = 0;
    // The state function is left as it is: the cleared flag stops UpdateSearching from taking more
    // games, and the joined flag makes it watch for a refusal by the transport.
    SetFlags(false, kFlagSearching, kFlagEnd);
    SetFlags(true, kFlagClosed, kFlagJoined, kFlagEnd);
    return;
  }
  // No game of that name is left, so the session is torn down as by Close(true) and ends idle with
  // the failed flag set.
  SetRequest(0);
  SetFlags(false, kFlagEnd);
  SetFlags(true, kFlagBusy, kFlagFailed, kFlagEnd);
  SetState(&tNetSession::UpdateKill1);
}

// ProcessAdvert tests this flag and ignores adverts while it is set; TakeTransportGames does not,
// so games the transport finds still enter the list during a search.
void tNetSession::SetClosed(bool closed) { SetFlags(closed, kFlagClosed, kFlagEnd); }

void tNetSession::Kill() {
  ZelLogDebugLine("\nttNetSession::Kill kStateHosted false\n\n");
  SetFlags(false, kFlagHosted, kFlagSearching, kFlagClosed, kFlagEnd);
  SetRequest(kRequestKill);
  SetFlags(true, kFlagBusy, kFlagEnd);
}

tNetSearchResult* tNetSession::GetResult(uint32_t index) const {
  return index < m_ResultCount ? m_Results[index].get() : nullptr;
}

bool tNetSession::Send(const void* datagram, uint32_t length) { return SendTo(tNetAddress(), datagram, length); }

bool tNetSession::SendTo(const tNetAddress& to, const void* datagram, uint32_t length) {
  return m_Socket.Send(to, datagram, length) == 0;
}

bool tNetSession::Recv(void* buffer, uint32_t capacity, uint32_t& length, tNetAddress& from) {
  m_Socket.Recv(from, buffer, capacity, length);
  return length > 2;
}

// Clears all flags before setting the new ones, since a lone kFlagEnd stands for all 32 bits. The
// request goes too, so that the one that led here is not read again.
void tNetSession::Close(bool failed) {
  SetRequest(0);
  SetFlags(false, kFlagEnd);
  SetFlags(true, kFlagBusy, kFlagEnd);
  if (failed) SetFlags(true, kFlagFailed, kFlagEnd);
  SetState(&tNetSession::UpdateKill1);
}

// ---- States ------------------------------------------------------------------------------------

void tNetSession::UpdateIdle() {
  if (GetRequest() == kRequestHost || GetRequest() == kRequestSearch) {
    SetState(&tNetSession::UpdateInitNetwork1);
  } else if (GetRequest() == kRequestKill) {
    // Nothing runs: the session stays idle and can be deleted at once.
    SetRequest(0);
    SetFlags(false, kFlagBusy, kFlagEnd);
  }
}

void tNetSession::UpdateInitNetwork1() {
  ZelLogDebugLine("tNetSession::UpdateInitNetwork1 - m_bNetworkInit %d\n", m_bNetworkInit ? 1 : 0);
  if (!m_bNetworkInit) {
    // The first update only sets this mark and keeps the request; the next one acts on it. The
    // mark is not taken back, so later starts of the same object do not wait here.
    m_bNetworkInit = true;
    return;
  }
  if (GetRequest() == kRequestHost) {
    SetRequest(0);
    SetState(&tNetSession::UpdateHost1);
  } else if (GetRequest() == kRequestSearch) {
    SetRequest(0);
    SetState(&tNetSession::UpdateSearch1);
  } else if (GetRequest() == kRequestKill) {
    Close(false);
  }
}

void tNetSession::UpdateHost1() {
  GetTransport()->StartNetworkSearch(true);
  SetState(&tNetSession::UpdateHost2);
}

void tNetSession::UpdateHost2() {
  if (GetRequest() == kRequestKill) return Close(false);
  if (GetTransport()->WasCancelled()) return Close(true);
  if (!NetiPhoneAbstract::IsPeerToPeer() && !GetTransport()->IsConnected()) return;
  SetFlags(false, kFlagBusy, kFlagEnd);
  ZelLogDebugLine("\ntNetSession::UpdateHost2 kStateHosted true\n\n");
  SetFlags(true, kFlagHosted, kFlagEnd);
  SetState(&tNetSession::UpdateHosted);
}

void tNetSession::UpdateHosted() {
  if (GetTransport()->WasCancelled()) return Close(true);
  if (GetRequest() == kRequestKill) Close(false);
}

void tNetSession::UpdateSearch1() {
  GetTransport()->StartNetworkSearch(false);
  if (GetRequest() == kRequestKill) return Close(false);
  FreeResults();
  m_Results.reset(new (std::nothrow) std::unique_ptr<tNetSearchResult>[kMaxResults]);
  if (!m_Results) return Close(true);
  m_ResultsTaken = 0;
  SetFlags(false, kFlagBusy, kFlagEnd);
  SetFlags(true, kFlagSearching, kFlagEnd);
  SetState(&tNetSession::UpdateSearching);
}

void tNetSession::UpdateSearching() {
  if (GetRequest() == kRequestKill) return Close(false);
  if (GetRequest() == kRequestSearch) {
    SetRequest(0);
    SetState(&tNetSession::UpdateSearch1);
    return;
  }
  // A join the transport refused fails the session.
  if (IsFlagSet(kFlagJoined) && GetTransport()->WasCancelled()) return Close(true);
  if (!NetiPhoneAbstract::IsPeerToPeer() && !GetTransport()->IsConnected()) return;
  if (IsFlagSet(kFlagSearching)) TakeTransportGames();
}

void tNetSession::TakeTransportGames() {
  NetiPhoneAbstract* transport = GetTransport();
  const uint32_t found = transport->GetNumGamesFound();
  // m_ResultsTaken is the index of the next transport game to read. With 30 valid records and an
  // empty list, 25 are taken and it stays at 25; once a result is removed, the next pass takes
  // game 25.
  for (uint32_t i = m_ResultsTaken; i < found; ++i) {
    PeerInformationRef record = transport->GetGameData(i);
    if (!record) continue;
    if (m_ResultCount >= kMaxResults) break;  // the list holds 25; later games wait for room
    std::unique_ptr<tNetSearchResult> result(new (std::nothrow) tNetSearchResult());
    if (!result) return Close(true);
    // The source holds bare pointers into these strings, so they must live until Fill below has
    // run.
    const std::string id = record->GetPeerId(), description = record->GetPeerDescription();
    tNetSearchResult::Source source;
    source.name = id.c_str();
    source.description = description.c_str();
    source.gameId = 0;
    source.record = record;
    source.maxPlayers = static_cast<uint8_t>(record->uMaxPlayers);
    source.playerCount = 1;
    source.schemeId = static_cast<uint8_t>(record->uSchemeId);
    source.address = tNetAddress(record->PeerIdValue());
    result->SetAddress(source.address);
    m_Results[m_ResultCount++] = std::move(result);
    ++m_ChangeCount;
    m_Results[m_ResultCount - 1]->Fill(source, ZelGetTimeMs());
    ZelLogDebugLine("created a search result m_nFindResults %d\n", static_cast<int>(m_ResultCount));
    m_ResultsTaken = i + 1;
  }
  if (m_ResultCount < kMaxResults) m_ResultsTaken = found;
}

void tNetSession::UpdateKill1() {
  m_JoinData.reset();
  m_JoinDataLength = 0;
  FreeResults();
  m_Socket.Release();
  SetState(&tNetSession::UpdateKill2);
}

// Lets one update pass between the release of the socket and the clean-up of the transport.
void tNetSession::UpdateKill2() { SetState(&tNetSession::UpdateKill3); }

void tNetSession::UpdateKill3() {
  GetTransport()->CleanUp();
  SetRequest(0);
  // Read before all flags are cleared, so that the failure outlives the teardown. A Host or Search
  // called during the teardown is dropped here, as the request is zeroed and the state returns to
  // idle.
  const bool failed = IsFlagSet(kFlagFailed);
  SetFlags(false, kFlagEnd);
  SetFlags(true, kFlagIdle, kFlagEnd);
  if (failed) SetFlags(true, kFlagFailed, kFlagEnd);
  SetState(&tNetSession::UpdateIdle);
}

// ---- Results -------------------------------------------------------------------------------------

void tNetSession::FreeResults() {
  m_Results.reset();
  m_ResultCount = 0;
}

void tNetSession::RemoveResult(uint32_t index) {
  if (index >= m_ResultCount) return;
  --m_ResultCount;
  // For the last index the result is moved onto itself, which unique_ptr survives, and the reset
  // then frees it. An index held by a caller may mean another game after a removal.
  m_Results[index] = std::move(m_Results[m_ResultCount]);  // the last one takes its place
  m_Results[m_ResultCount].reset();
}

// ---- The session channel ------------------------------------------------------------------------

void tNetSession::ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t payloadLength) {
  tNetDebugMethod method(m_Section, "ProcessPacket");
  if (!datagram) return;
  const uint8_t* payload = datagram + 2;
  switch (datagram[1]) {
    case kTypeProbe:
      if (payloadLength != kProbeBytes) method.Warn("probe of %u bytes from %s dropped\n", payloadLength, sender.Format());
      break;
    case kTypeAdvert:
      // ProcessAdvert subtracts the head from the length, which would wrap to a huge number for a
      // shorter payload. A payload of 160 bytes must announce exactly 12 bytes of data.
      if (payloadLength < kAdvertHeadBytes) {
        method.Warn("advert of %u bytes from %s dropped\n", payloadLength, sender.Format());
        break;
      }
      ProcessAdvert(payload, payloadLength, sender);
      break;
    case kTypeWithdrawal:
      if (payloadLength != kWithdrawalBytes) {
        method.Warn("withdrawal of %u bytes from %s dropped\n", payloadLength, sender.Format());
        break;
      }
      ProcessWithdrawal(payload, sender);
      break;
    default:
      break;
  }
}

void tNetSession::ProcessAdvert(const uint8_t* payload, uint32_t length, const tNetAddress& sender) {
  tNetDebugMethod method(m_Section, "ProcessAdvert");
  SnapshotReader in(payload, length);
  const uint32_t key = in.U32();
  const uint32_t gameId = in.U32();
  const uint8_t schemeId = in.U8();
  const uint8_t maxPlayers = in.U8();
  const uint8_t playerCount = in.U8();
  const uint8_t version = in.U8();
  // Points into the datagram; it is used as a C string only after a zero byte was found within its
  // 128 bytes.
  const uint8_t* name = in.Cursor();
  in.Skip(kNameBytes);
  const uint32_t sentAt = in.U32();
  const uint32_t dataLength = in.U32();
  // The length must be exactly the head and the data, and the name must end inside its field.
  if (!in.Ok() || dataLength != length - kAdvertHeadBytes || !std::memchr(name, 0, kNameBytes)) {
    method.Warn("malformed advert from %s dropped\n", sender.Format());
    return;
  }
  if (!IsFlagSet(kFlagSearching) || IsFlagSet(kFlagClosed) || version != kAdvertVersion || key != m_Key || !m_Results)
    return;
  // A known game id is refreshed in place; an unknown one takes the first free entry, which is
  // counted only once its result exists.
  uint32_t index = 0;
  while (index < m_ResultCount && m_Results[index]->GetGameId() != gameId) ++index;
  if (index == m_ResultCount) {
    if (m_ResultCount >= kMaxResults) return;
    m_Results[index].reset(new (std::nothrow) tNetSearchResult());
    if (!m_Results[index]) return Close(true);
    ++m_ResultCount;
  }
  const uint32_t now = ZelGetTimeMs();
  tNetSearchResult::Source source;
  source.name = reinterpret_cast<const char*>(name);
  source.description = kAdvertDescription;
  source.gameId = gameId;
  source.maxPlayers = maxPlayers;
  source.playerCount = playerCount;
  source.schemeId = schemeId;
  source.address = sender;
  source.age = now - sentAt;
  source.data = payload + kAdvertHeadBytes;
  source.dataLength = dataLength;
  if (m_Results[index]->Fill(source, now)) ++m_ChangeCount;
}

void tNetSession::ProcessWithdrawal(const uint8_t* payload, const tNetAddress& sender) {
  if (!IsFlagSet(kFlagSearching) || tNetDataGramGetU32(payload) != m_Key) return;
  // One withdrawal removes one result at most, and a game taken from the transport matches by its
  // address too.
  for (uint32_t i = 0; i < m_ResultCount; ++i) {
    if (m_Results[i]->GetAddress() == sender) {
      RemoveResult(i);
      ++m_ChangeCount;
      return;
    }
  }
}
