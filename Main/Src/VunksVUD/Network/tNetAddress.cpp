/*
 * Passes the stored peer id on to the given transport, or to the shared instance when the caller
 * gives null; an unset address never reaches a transport.
 */
#include "VunksVUD/Network/tNetAddress.h"

#include <cstdio>

#include "VunksVUD/Network/NetiPhoneAbstract.h"

namespace {
NetiPhoneAbstract* Transport(NetiPhoneAbstract* given) { return given ? given : NetiPhoneAbstract::GetInstance(); }
}  // namespace

bool tNetAddress::IsPeerConnected(NetiPhoneAbstract* transport) const {
  return !IsUnset() && Transport(transport)->IsPeerConnected(m_PeerId);
}

bool tNetAddress::IsPeerUnavailable(NetiPhoneAbstract* transport) const {
  return !IsUnset() && Transport(transport)->IsPeerUnavailable(m_PeerId);
}

void tNetAddress::DisconnectPeer(NetiPhoneAbstract* transport) const {
  if (!IsUnset()) Transport(transport)->DisconnectPeer(m_PeerId);
}

const char* tNetAddress::Format() const {
  // The longest 64-bit value has 20 digits, so with its terminator it fits.
  static char text[24];
  std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(m_PeerId));
  return text;
}
