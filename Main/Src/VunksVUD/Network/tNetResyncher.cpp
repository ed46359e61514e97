#include "VunksVUD/Network/tNetResyncher.h"

#include "VunksVUD/Network/tNetSnapshotSource.h"

tNetResyncher::tNetResyncher(tNetSnapshotSource* source)
    : tNetStateObject(&tNetResyncher::UpdateClosed), m_Source(source ? source : &tNetSnapshotSource::GetDefault()) {}

tNetResyncher::~tNetResyncher() = default;

void tNetResyncher::Open(tNetSession* session) {
  m_Session = session;
  SetRequest(kRequestOpen);
}

void tNetResyncher::Kill() { SetRequest(kRequestKill); }
void tNetResyncher::Update() { RunState(); }
void tNetResyncher::Snapshot(uint32_t turnStamp) { (void)turnStamp; }
void tNetResyncher::Synchronise(bool forced) { (void)forced; }
void tNetResyncher::UpdateSynchs(const tNetAddress* peers, uint32_t count) {
  (void)peers;
  (void)count;
}
bool tNetResyncher::InsertSynch(const tNetAddress& peer) {
  (void)peer;
  return false;
}
void tNetResyncher::RemoveSynch(const tNetAddress& peer) { (void)peer; }
void tNetResyncher::ProcessPacket(const uint8_t* datagram, const tNetAddress& sender, uint32_t length) {
  (void)datagram;
  (void)sender;
  (void)length;
}

void tNetResyncher::UpdateClosed() {
  if (GetRequest() != 0) {
    SetRequest(0);
    SetFlags(false, kFlagBusy, kFlagEnd);
  }
}
