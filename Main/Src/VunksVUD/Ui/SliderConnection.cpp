/*
 * Stores links in fixed slots where null means empty and gaps may stand anywhere, so walks pass
 * over nulls instead of stopping at the first one. Connect fills the first gap, and SendValue
 * calls the peers directly, one after another, before it returns.
 */
#include "VunksVUD/Ui/SliderConnection.h"

SliderConnection::~SliderConnection() {
  for (SliderConnection*& peer : m_Peers) {
    if (!peer) continue;
    SliderConnection* gone = peer;
    peer = nullptr;
    for (SliderConnection*& back : gone->m_Peers)
      if (back == this) back = nullptr;
  }
}

void SliderConnection::Connect(SliderConnection* peer, bool bothWays) {
  if (!peer || peer == this || IsConnectedTo(peer)) return;
  for (SliderConnection*& slot : m_Peers) {
    if (slot) continue;
    slot = peer;
    // Passing false makes the return link a single step. If the peer's slots are full, only this
    // side ends up linked.
    if (bothWays) peer->Connect(this, false);
    return;
  }
}

void SliderConnection::Disconnect(SliderConnection* peer) {
  if (!peer) return;
  for (SliderConnection*& slot : m_Peers)
    if (slot == peer) {
      slot = nullptr;
      return;
    }
}

void SliderConnection::SendValue(enumSliderConnectionValueType type, float value) {
  for (SliderConnection* peer : m_Peers)
    if (peer) peer->RecieveRemoteValue(type, value);
}

void SliderConnection::RecieveRemoteValue(enumSliderConnectionValueType type, float value) {
  (void)type, (void)value;
}

bool SliderConnection::IsConnectedTo(const SliderConnection* peer) const {
  if (!peer) return false;
  for (const SliderConnection* slot : m_Peers)
    if (slot == peer) return true;
  return false;
}

uint32_t SliderConnection::GetPeerCount() const {
  uint32_t n = 0;
  for (const SliderConnection* slot : m_Peers) n += slot ? 1 : 0;
  return n;
}
