/*
 * Carries one player from opening through joining to its close, driven by Update. Open makes the
 * mirror and files a request, Remove files another, and the state functions act on them, going
 * from idle to joining, joined, close and back to idle. A player joins once it has an id, a
 * session and, when it plays elsewhere, an address. The mirror lives until UpdateClose has seen it
 * finish, so a removed player still needs updates.
 */
#include "VunksVUD/Network/tNetPlayer.h"

#include <cstring>
#include <new>
#include <string>

#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Network/tNetMirror.h"
#include "VunksVUD/Network/tNetPlayerSet.h"
#include "VunksVUD/Network/tNetSearchResult.h"
#include "VunksVUD/Network/tNetSession.h"
#include "XBase/ZelTime.h"

namespace {
// The signed difference keeps the order right when the millisecond clock wraps: with time
// 4294967290 and now 4 it is 10, so the time is reached. This holds for times less than 2^31 ms
// apart.
bool Reached(uint32_t now, uint32_t time) { return static_cast<int32_t>(now - time) >= 0; }

bool IsMatchOver() {
  const NetworkMan* net = NetworkMan::GetInstance();
  return net && net->IsMatchOver();
}
}  // namespace

std::string tNetPlayerGoneText(const char* format, const char* name) {
  // The name comes from another machine: it only ever fills the text's "%s", as plain text
  // (its markup escaped), and is never read as a format.
  const XString shown = TextMan::EscapeMarkup(name ? name : "");
  std::string out;
  bool filled = false;
  // With the name Bo, "%s of 100%% %s" gives "Bo of 100% %s", since only the first "%s" is filled.
  for (const char* p = format ? format : ""; *p; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      out += '%';
      ++p;
    } else if (p[0] == '%' && p[1] == 's' && !filled) {
      out += shown.c_str();
      filled = true;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

tNetPlayer::tNetPlayer() : tNetStateObject(&tNetPlayer::UpdateIdle) {}

tNetPlayer::~tNetPlayer() = default;

bool tNetPlayer::Open(tNetPlayerSet* set, const char* name, uint16_t slotNumber, bool local) {
  m_Set = set;
  m_Id = kNoId;
  m_PlayerNumber = slotNumber;
  tNetCopyName(m_Name, kNameBytes, name ? name : "");
  m_Mirror.reset(new (std::nothrow) tNetMirror());
  if (!m_Mirror) {
    SetFlags(false, kFlagEnd);
    SetFlags(true, kFlagIdle, kFlagFailed, kFlagEnd);
    return false;
  }
  m_Mirror->SetName(m_Name);
  m_Mirror->Open(local);
  // Taken after SetName and Open, so that setting up the mirror does not count as a change in
  // Update.
  m_LastMirrorVersion = m_Mirror->GetVersion();
  SetFlags(true, local ? kFlagLocal : kFlagRemote, kFlagEnd);
  // The set drops a player whose idle flag is set, so it must be off before the set's next update.
  SetFlags(false, kFlagIdle, kFlagEnd);
  SetRequest(kRequestOpen);
  return true;
}

void tNetPlayer::Remove(bool withNotice) {
  // Closing may take several updates, but from here on the player no longer counts as local,
  // joined or host in the set's searches.
  SetFlags(false, kFlagLocal, kFlagRemote, kFlagJoined, kFlagHostPlayer, kFlagLeftWithNotice, kFlagEnd);
  if (withNotice) SetFlags(true, kFlagLeftWithNotice, kFlagEnd);
  SetRequest(kRequestRemove);
}

void tNetPlayer::Update() {
  if (m_Mirror) {
    m_Mirror->Update();
    if (m_Mirror->GetVersion() != m_LastMirrorVersion) {
      m_LastMirrorVersion = m_Mirror->GetVersion();
      ++m_ChangeCount;
    }
  }
  RunState();
  // Latched, because Remove clears the host flag itself.
  if (IsFlagSet(kFlagHostPlayer)) m_bWasHost = true;
}

void tNetPlayer::SetId(uint8_t id) {
  m_Id = id;
  if (m_Mirror) m_Mirror->SetChannel(id);
}

void tNetPlayer::SetHostPlayer(bool host) { SetFlags(host, kFlagHostPlayer, kFlagEnd); }

void tNetPlayer::RefreshDeadline() { m_JoinDeadline = ZelGetTimeMs() + kJoinTimeoutMs; }

bool tNetPlayer::IsDeadlinePassed() const { return Reached(ZelGetTimeMs(), m_JoinDeadline); }

bool tNetPlayer::IsFlagSet(uint32_t bit) const {
  if (bit == kFlagBusy && m_Mirror && m_Mirror->IsFlagSet(tNetMirror::kFlagBusy)) return true;
  return tNetStateObject::IsFlagSet(bit);
}

bool tNetPlayer::IsPeerUnavailable() const {
  tNetSession* session = m_Set ? m_Set->GetSession() : nullptr;
  return m_Address.IsPeerUnavailable(session ? session->GetTransport() : nullptr);
}

bool tNetPlayer::SetData(const void* data, uint16_t length) { return m_Mirror && m_Mirror->SetData(data, length); }

bool tNetPlayer::GetData(const uint8_t*& data, uint16_t& length) const {
  return m_Mirror && m_Mirror->GetData(data, length);
}

void tNetPlayer::Close(bool failed) {
  if (failed) SetFlags(true, kFlagFailed, kFlagEnd);
  SetState(&tNetPlayer::UpdateClose);
}

// ---- States --------------------------------------------------------------------------------------

void tNetPlayer::UpdateIdle() {
  if (GetRequest() == kRequestOpen) {
    RefreshDeadline();
    SetRequest(0);
    SetState(&tNetPlayer::UpdateJoining);
  } else if (GetRequest() == kRequestRemove) {
    // Never opened: nothing to close.
    SetRequest(0);
    SetFlags(false, kFlagBusy, kFlagEnd);
    SetFlags(true, kFlagIdle, kFlagEnd);
  }
}

void tNetPlayer::UpdateJoining() {
  if (GetRequest() == kRequestRemove) return Close(false);
  const bool local = IsFlagSet(kFlagLocal);
  if (!local && IsDeadlinePassed()) return Close(true);
  tNetSession* session = m_Set ? m_Set->GetSession() : nullptr;
  if (m_Id == kNoId || !session) return;
  if (m_Mirror) m_Mirror->SetSession(session);
  // A player taken from a player list has no address until its machine's ready list brings one.
  if (!local && m_Address.IsUnset()) return;
  m_Set->IncrementChangeCount();
  RefreshDeadline();
  if (!local) {
    // Each local player's mirror gets the new player's machine as a peer; the set takes it off
    // again when the player has closed.
    for (uint32_t i = 0; i < m_Set->GetNumPlayers(); ++i) {
      tNetPlayer* other = m_Set->GetPlayer(i);
      if (other && other != this && other->IsFlagSet(kFlagLocal) && other->m_Mirror) other->m_Mirror->AddPeer(m_Address);
    }
  }
  ++m_ChangeCount;
  SetFlags(false, kFlagBusy, kFlagRemote, kFlagEnd);
  SetFlags(true, kFlagJoined, kFlagEnd);
  SetState(&tNetPlayer::UpdateJoined);
}

void tNetPlayer::UpdateJoined() {
  if (GetRequest() == kRequestRemove) return Close(false);
  bool stays = IsFlagSet(kFlagLocal);
  if (!stays) {
    tNetSession* session = m_Set ? m_Set->GetSession() : nullptr;
    const bool connected = m_Address.IsPeerConnected(session ? session->GetTransport() : nullptr);
    // After the match a player may miss its deadline, but not lose its connection.
    stays = connected && (!IsDeadlinePassed() || IsMatchOver());
  }
  if (!stays) return Close(IsFlagSet(kFlagHostPlayer));
  if (m_Mirror && m_Mirror->IsFlagSet(tNetMirror::kFlagIdle)) Close(true);
}

void tNetPlayer::UpdateClose() {
  // Kill is asked for once, then the state waits here until the mirror is idle and no longer busy.
  if (m_Mirror && (!m_Mirror->IsFlagSet(tNetMirror::kFlagIdle) || m_Mirror->IsFlagSet(tNetMirror::kFlagBusy))) {
    if (m_Mirror->GetRequest() != tNetMirror::kRequestClose) m_Mirror->Kill();
    return;
  }
  if (HudMan* hud = HudMan::GetInstance()) {
    TextMan* text = TextMan::GetInstance();
    const XString format = text ? text->GetText(kGoneTextKey) : XString("%s");
    hud->ShowCommentaryText(tNetPlayerGoneText(format.c_str(), m_Name).c_str(), false);
  }
  m_Mirror.reset();
  ++m_ChangeCount;
  // Both flags are read before the reset and put back after it, because the set looks at the
  // notice flag once the player is idle.
  const bool notice = tNetStateObject::IsFlagSet(kFlagLeftWithNotice);
  const bool failed = tNetStateObject::IsFlagSet(kFlagFailed);
  SetRequest(0);
  SetFlags(false, kFlagEnd);
  SetFlags(true, kFlagIdle, kFlagEnd);
  if (notice) SetFlags(true, kFlagLeftWithNotice, kFlagEnd);
  if (failed) SetFlags(true, kFlagFailed, kFlagEnd);
  SetState(&tNetPlayer::UpdateIdle);
}
