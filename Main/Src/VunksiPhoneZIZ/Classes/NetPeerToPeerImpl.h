// The platform side of the peer-to-peer transport. There is no discovery or connection
// mechanism here: searching, advertising and joining do nothing and no peer is ever listed.
// It keeps its session bookkeeping, a receive queue of 20 frames and a send queue of 5 that
// nothing drains, so the network layer runs against it. One instance per process
// (GetInstance, made under a lock); tests make instances of their own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "PeerInformationImpl.h"

class NetPeerToPeerImpl {
 public:
  static constexpr uint32_t kFrameBytes = 10240;
  static constexpr uint32_t kReceiveFrames = 20;
  static constexpr uint32_t kSendFrames = 5;

  static NetPeerToPeerImpl* GetInstance();
  NetPeerToPeerImpl();  // init
  NetPeerToPeerImpl(const NetPeerToPeerImpl&) = delete;
  NetPeerToPeerImpl& operator=(const NetPeerToPeerImpl&) = delete;

  void startNetworkSearch(bool host);
  void stopAdvertisingGame();
  void joinGame(const char* peerId);
  void sendNextDataInQueue();
  void disconnectFromNetwork();
  void cleanUp();
  // Queues the frame; a sixth queued frame, or one longer than a frame buffer, is dropped and
  // counted lost.
  void sendSomeData(const void* bytes, uint32_t length);
  // The oldest received frame into buffer (capacity bytes), its length and sender; nothing
  // touched when none is queued. A frame longer than the buffer is dropped and counted.
  void sessionReceiveSomeData(void* buffer, uint32_t capacity, uint32_t* size, uint32_t* peerId);
  bool isPeerConnected(uint64_t peerId) const;
  bool isPeerUnavailable(uint64_t peerId) const;
  void disconnectPeer(uint64_t peerId);

  bool bIsHost = false;
  bool bConnected = false;
  bool bCancelled = false;
  std::vector<PeerInformationRef> pPeers;
  std::string pUUID;        // the session's UUID, made at creation
  std::string pUUIDString;  // its first 8 characters
  std::string pSessionName; // the bundle's display name followed by its version
  const char* pSessionState = "";
  int32_t m_uNumPacketsReceivedLost = 0;
  int32_t m_uNumPacketsSendLost = 0;
  int32_t m_uNumPeersConnected = 0;

  struct _sRawReceiveFrame {
    uint8_t buffer[kFrameBytes];
    uint32_t uSize;
    uint32_t uPeer;
  };
  uint32_t GetNumReceiveFrames() const { return m_uNumReceiveFrames; }
  uint32_t GetNumSendFrames() const { return m_uNumSendFrames; }

 private:
  std::vector<_sRawReceiveFrame> m_RawReceiveFrameList;
  uint32_t m_uNumReceiveFrames = 0;
  std::vector<_sRawReceiveFrame> m_RawSendFrameList;
  uint32_t m_uNumSendFrames = 0;
};

// A random (version 4) UUID in its text form, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string MakeUUIDString();
