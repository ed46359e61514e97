#include "VunksVUD/Network/tNetDataPipe.h"

#include "VunksVUD/Network/tNetSession.h"

tNetDataPipe::tNetDataPipe() : tNetStateObject(&tNetDataPipe::UpdateIdle) {}

void tNetDataPipe::Open(tNetSession* session) {
  m_Session = session;
  SetRequest(kRequestOpen);
}

void tNetDataPipe::Reset(uint8_t ownerId, bool sending) {
  SetFlags(sending, kFlagSending, kFlagEnd);
  SetFlags(!sending, kFlagReceiving, kFlagEnd);
  SetFlags(false, kFlagFault, kFlagEnd);
  m_OwnerId = ownerId;
  m_WritePosition = m_ReadPosition = m_SentPosition = m_SendTimer = 0;
}

void tNetDataPipe::Write(const void* datagram) { (void)datagram; }
int32_t tNetDataPipe::PeekKind() { return -1; }
const uint8_t* tNetDataPipe::Read() { return nullptr; }
const uint8_t* tNetDataPipe::Find(uint8_t kind, uint32_t& cursor) {
  (void)kind;
  (void)cursor;
  return nullptr;
}

void tNetDataPipe::Kill() { SetRequest(kRequestClose); }

void tNetDataPipe::ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t payloadLength) {
  (void)datagram;
  (void)sender;
  (void)payloadLength;
}

void tNetDataPipe::UpdateIdle() {
  if (GetRequest() == kRequestOpen) {
    SetRequest(0);
    SetFlags(false, kFlagIdle, kFlagBusy, kFlagEnd);
    SetFlags(true, kFlagOpen, kFlagEnd);
    SetState(&tNetDataPipe::UpdateRunning);
  }
}

void tNetDataPipe::UpdateRunning() {
  if (GetRequest() == kRequestClose) SetState(&tNetDataPipe::UpdateClosing);
}

void tNetDataPipe::UpdateClosing() {
  SetRequest(0);
  const bool failed = IsFlagSet(kFlagFailed);
  SetFlags(false, kFlagEnd);
  SetFlags(true, kFlagIdle, kFlagEnd);
  if (failed) SetFlags(true, kFlagFailed, kFlagEnd);
  SetState(&tNetDataPipe::UpdateIdle);
}
