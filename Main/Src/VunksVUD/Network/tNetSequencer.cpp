#include "VunksVUD/Network/tNetSequencer.h"

#include "VunksVUD/Network/tNetSession.h"

tNetSequencer::tNetSequencer() : tNetStateObject(&tNetSequencer::UpdateIdle) {}

void tNetSequencer::Open(tNetSession* session) {
  m_Session = session;
  SetRequest(kRequestOpen);
}

void tNetSequencer::Next() {}

bool tNetSequencer::IsComplete(bool allowAlone) const { return m_Complete != 0 || (allowAlone && m_PeerCount == 0); }

void tNetSequencer::Kill() { SetRequest(kRequestClose); }

void tNetSequencer::SetPeers(const tNetAddress* peers, uint32_t count) {
  (void)peers;
  (void)count;
}

void tNetSequencer::ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t payloadLength) {
  (void)datagram;
  (void)sender;
  (void)payloadLength;
}

void tNetSequencer::UpdateIdle() {
  if (GetRequest() == kRequestOpen) {
    SetRequest(0);
    SetFlags(false, kFlagIdle, kFlagBusy, kFlagEnd);
    SetFlags(true, kFlagOpen, kFlagEnd);
    SetState(&tNetSequencer::UpdateRunning);
  }
}

void tNetSequencer::UpdateRunning() {
  if (GetRequest() == kRequestClose) SetState(&tNetSequencer::UpdateClosing);
}

void tNetSequencer::UpdateClosing() {
  SetRequest(0);
  const bool failed = IsFlagSet(kFlagFailed);
  SetFlags(false, kFlagEnd);
  SetFlags(true, kFlagIdle, kFlagEnd);
  if (failed) SetFlags(true, kFlagFailed, kFlagEnd);
  SetState(&tNetSequencer::UpdateIdle);
}
