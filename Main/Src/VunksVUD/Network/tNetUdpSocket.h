// The session's datagram socket: a datagram of at most 566 bytes goes to every peer of the
// transport, a longer one is refused; a receive gives the sender's peer id, or a length of 0
// when nothing is waiting. The transport is the one it was given, else the process's, asked
// afresh for every use.
#pragma once
#include <cstdint>

#include "VunksVUD/Network/NetiPhoneAbstract.h"
#include "VunksVUD/Network/tNetAddress.h"
#include "VunksVUD/Network/tNetDebugMethod.h"

class tNetUdpSocket {
 public:
  explicit tNetUdpSocket(NetiPhoneAbstract* transport = nullptr) : m_Transport(transport) {}

  // 0 sent, -1 refused (too long; nothing sent).
  int32_t Send(const tNetAddress& to, const void* bytes, uint32_t length);
  // 0; length 0 when nothing was waiting.
  int32_t Recv(tNetAddress& from, void* buffer, uint32_t capacity, uint32_t& length);
  int32_t Release();

  NetiPhoneAbstract* GetTransport() const {
    return m_Transport ? m_Transport : NetiPhoneAbstract::GetInstance();
  }

 private:
  tNetDebugSection m_Section{"tNetUdpSocket"};
  NetiPhoneAbstract* m_Transport;
};
