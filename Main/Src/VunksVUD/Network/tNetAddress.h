// A machine of a network game: the transport's peer id, widened to 64 bits; 0 is no peer.
#pragma once
#include <cstdint>

class NetiPhoneAbstract;

class tNetAddress {
 public:
  tNetAddress() = default;
  explicit tNetAddress(uint64_t peerId) : m_PeerId(peerId) {}

  void Clear() { m_PeerId = 0; }
  uint64_t Get() const { return m_PeerId; }
  void Set(uint64_t peerId) { m_PeerId = peerId; }
  bool IsUnset() const { return m_PeerId == 0; }
  bool operator==(const tNetAddress& other) const { return m_PeerId == other.m_PeerId; }
  bool operator!=(const tNetAddress& other) const { return m_PeerId != other.m_PeerId; }

  // False for an unset address, else the transport's answer (null: the transport in use).
  bool IsPeerConnected(NetiPhoneAbstract* transport = nullptr) const;
  bool IsPeerUnavailable(NetiPhoneAbstract* transport = nullptr) const;
  // Only for a set address.
  void DisconnectPeer(NetiPhoneAbstract* transport = nullptr) const;

  // The peer id in decimal for the debug log, in one buffer shared by every address (valid
  // until the next call).
  const char* Format() const;

 private:
  uint64_t m_PeerId = 0;
};
