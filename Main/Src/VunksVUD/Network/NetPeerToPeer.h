// The peer-to-peer transport: holds nothing but its interface and forwards every operation to
// the platform's NetPeerToPeerImpl. Update and the server queries are the interface's own.
#pragma once
#include "VunksVUD/Network/NetiPhoneAbstract.h"
#include "VunksiPhoneZIZ/Classes/NetPeerToPeerImpl.h"

class NetPeerToPeer : public NetiPhoneAbstract {
 public:
  // The process's transport over the process's NetPeerToPeerImpl, made on first use.
  static NetPeerToPeer* GetInstance();
  // Over that platform object (tests give one of their own); null: the process's.
  explicit NetPeerToPeer(NetPeerToPeerImpl* impl = nullptr) : m_Impl(impl) {}
  ~NetPeerToPeer() = default;

  void StartNetworkSearch(bool host) override { Impl()->startNetworkSearch(host); }
  void DisconnectFromNetwork() override;
  void StopAdvertisingGame() override { Impl()->stopAdvertisingGame(); }
  bool IsConnected() override { return Impl()->bConnected; }
  bool WasCancelled() override { return Impl()->bCancelled; }
  void SessionSendSomeData(const void* bytes, uint32_t length) override { Impl()->sendSomeData(bytes, length); }
  uint32_t GetNumPacketsReceivedLost() override { return static_cast<uint32_t>(Impl()->m_uNumPacketsReceivedLost); }
  void SessionReceiveSomeData(void* buffer, uint32_t capacity, uint32_t* length, uint32_t* sender) override {
    Impl()->sessionReceiveSomeData(buffer, capacity, length, sender);
  }
  const char* GetNumGKState() override { return Impl()->pSessionState; }
  uint32_t GetNumGamesFound() const override { return static_cast<uint32_t>(Impl()->pPeers.size()); }
  PeerInformationRef GetGameData(uint32_t index) override;
  uint32_t GetNumPacketsSendLost() override { return static_cast<uint32_t>(Impl()->m_uNumPacketsSendLost); }
  void JoinGame(const char* peerId) override { Impl()->joinGame(peerId); }
  void CleanUp() override { Impl()->cleanUp(); }
  uint32_t GetNumPeersConnected() override { return static_cast<uint32_t>(Impl()->m_uNumPeersConnected); }
  bool IsPeerConnected(uint64_t peerId) override { return Impl()->isPeerConnected(peerId); }
  bool IsPeerUnavailable(uint64_t peerId) override { return Impl()->isPeerUnavailable(peerId); }
  void DisconnectPeer(uint64_t peerId) override { Impl()->disconnectPeer(peerId); }

 private:
  NetPeerToPeerImpl* Impl() const { return m_Impl ? m_Impl : NetPeerToPeerImpl::GetInstance(); }
  NetPeerToPeerImpl* m_Impl;
};
