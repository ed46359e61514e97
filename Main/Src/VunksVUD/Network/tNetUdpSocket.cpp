/*
 * Passes each call on to a NetTransport function together with a debug method named after it; Send
 * and Recv look the transport up each time, while Release passes none.
 */
#include "VunksVUD/Network/tNetUdpSocket.h"

int32_t tNetUdpSocket::Send(const tNetAddress& to, const void* bytes, uint32_t length) {
  tNetDebugMethod method(m_Section, "Send");
  return NetTransportSend(method, to, bytes, length, GetTransport());
}

int32_t tNetUdpSocket::Recv(tNetAddress& from, void* buffer, uint32_t capacity, uint32_t& length) {
  tNetDebugMethod method(m_Section, "Recv");
  return NetTransportReceive(method, from, length, buffer, capacity, GetTransport());
}

int32_t tNetUdpSocket::Release() {
  tNetDebugMethod method(m_Section, "Release");
  return NetTransportRelease(method);
}
