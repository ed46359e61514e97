/*
 * Makes the shared peer-to-peer transport, logs disconnections and guards look-ups in the
 * platform's peer list.
 */
#include "VunksVUD/Network/NetPeerToPeer.h"

#include <cstdio>
#include "XBase/XLog.h"

NetPeerToPeer* NetPeerToPeer::GetInstance() {
  static NetPeerToPeer* transport = new NetPeerToPeer();  // never deleted
  return transport;
}

void NetPeerToPeer::DisconnectFromNetwork() {
  ZelLogDebugLine("NetPeerToPeer::DisconnectFromNetwork\n");
  Impl()->disconnectFromNetwork();
}

PeerInformationRef NetPeerToPeer::GetGameData(uint32_t index) {
  const std::vector<PeerInformationRef>& peers = Impl()->pPeers;
  // With two peers, index 2 already gives null.
  return index < peers.size() ? peers[index] : nullptr;
}
