// A peer or a listed game as the transports describe it: its peer id, description and UUID
// texts, its connection state, the most players it takes and its scheme id. Both transports
// hand these out; holders share them, so a record outlives its transport's list.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class PeerInformationImpl {
 public:
  static constexpr int64_t kStateConnected = 1;    // connected, or available to join
  static constexpr int64_t kStateUnavailable = 2;

  PeerInformationImpl() = default;
  PeerInformationImpl(std::string peerId, std::string description, int64_t state, uint32_t maxPlayers,
                      uint32_t schemeId, std::string uuid = std::string());

  // The texts are read and written whole under the record's lock.
  std::string GetPeerId() const;
  void SetPeerId(std::string id);
  std::string GetPeerDescription() const;
  void SetPeerDescription(std::string description);
  std::string GetUUIDString() const;
  void SetUUIDString(std::string uuid);

  int64_t pPeerConnectionState = kStateUnavailable;
  uint32_t uMaxPlayers = 0;
  uint32_t uSchemeId = 0;

  bool isAlive() const { return pPeerConnectionState == kStateConnected; }
  // "PeerID: <id>, Description: <text>, State: <n>, UUID: <uuid>"
  std::string description() const;
  // The same record, or one whose peer id text is equal.
  bool isEqual(const PeerInformationImpl* other) const;
  size_t hash() const;
  // The peer id as a number: its leading decimal digits (0 when it has none; the largest
  // value when they overflow 64 bits).
  uint64_t PeerIdValue() const;

 private:
  mutable std::mutex m_Lock;
  std::string pPeerId;
  std::string pPeerDescription;
  std::string pUUIDString;
};

using PeerInformationRef = std::shared_ptr<PeerInformationImpl>;

// The leading decimal value of a peer id text (see PeerInformationImpl::PeerIdValue).
uint64_t PeerIdTextValue(const std::string& text);
