/*
 * Picks one of two transports by a static flag and adapts it to the session's send, receive and
 * release calls. The adapter functions keep no state and ask GetInstance on each call unless a
 * transport is passed in, so a change made through SetPeerToPeer applies from the next frame.
 */
#include "VunksVUD/Network/NetiPhoneAbstract.h"

#include "VunksVUD/Network/NetPeerToPeer.h"
#include "VunksVUD/Network/NetiPhoneInternet.h"
#include "VunksVUD/Network/tNetAddress.h"
#include "VunksVUD/Network/tNetDebugMethod.h"

NetiPhoneAbstract* NetiPhoneAbstract::GetInstance() {
  if (s_PeerToPeer) return NetPeerToPeer::GetInstance();
  return NetiPhoneInternet::GetInstance();
}

void NetiPhoneAbstract::SetPeerToPeer(bool peerToPeer) {
  // Set for either value, so IsChoiceMade can tell a chosen internet transport from the default.
  s_ChoiceMade = true;
  s_PeerToPeer = peerToPeer;
}

void NetiPhoneAbstract::CleanUp() {
  s_ChoiceMade = false;
  s_PeerToPeer = false;
}

int32_t NetTransportSend(const tNetDebugMethod& method, const tNetAddress& destination, const void* bytes,
                         uint32_t length, NetiPhoneAbstract* transport) {
  (void)destination;  // every frame goes to all the other players
  if (length > kNetMaxFrameBytes) return method.RetFail<int32_t>(-1, "frame of %u bytes refused\n", length);
  // A null pointer with length 0 passes as an empty frame.
  if (!bytes && length) return method.RetFail<int32_t>(-1, "no frame to send\n");
  (transport ? transport : NetiPhoneAbstract::GetInstance())->SessionSendSomeData(bytes, length);
  return 0;
}

int32_t NetTransportReceive(const tNetDebugMethod& method, tNetAddress& sender, uint32_t& length, void* buffer,
                            uint32_t capacity, NetiPhoneAbstract* transport) {
  (void)method;
  length = 0;
  uint32_t peer = 0;
  (transport ? transport : NetiPhoneAbstract::GetInstance())->SessionReceiveSomeData(buffer, capacity, &length, &peer);
  // With no frame queued the length stays 0 and the caller's sender address is left unchanged.
  if (length != 0) sender.Set(peer);
  return 0;
}

int32_t NetTransportRelease(const tNetDebugMethod& method) {
  (void)method;
  return 0;
}
