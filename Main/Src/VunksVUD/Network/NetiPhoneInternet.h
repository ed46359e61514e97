// The internet transport: plays network games through the matchmaking and relay server. It
// keeps the four kick slots (players being removed from the room) and forwards everything else
// to the platform's NetiPhoneInternetImpl.
#pragma once
#include <array>

#include "VunksVUD/Network/NetiPhoneAbstract.h"
#include "VunksiPhoneZIZ/Classes/NetiPhoneInternetImpl.h"

class NetiPhoneInternet : public NetiPhoneAbstract {
 public:
  static constexpr uint32_t kKickSlots = 4;

  // The process's transport over the process's NetiPhoneInternetImpl, made on first use.
  static NetiPhoneInternet* GetInstance();
  // Over that platform object (tests give one of their own); null: the process's.
  explicit NetiPhoneInternet(NetiPhoneInternetImpl* impl = nullptr);
  ~NetiPhoneInternet() = default;
  // The reachability monitor's answer for the matchmaking host (false until its first report).
  bool IsReachable();

  void Update() override { Impl()->Update(); }
  void StartNetworkSearch(bool host) override;
  void DisconnectFromNetwork() override;
  void StopAdvertisingGame() override;
  bool IsConnected() override { return Impl()->m_bIsGameConnected; }
  bool WasCancelled() override;
  void SessionSendSomeData(const void* bytes, uint32_t length) override { Impl()->sendSomeDataPeers(bytes, length); }
  uint32_t GetNumPacketsReceivedLost() override { return Impl()->m_uNumPacketsReceivedLostInternet; }
  void SessionReceiveSomeData(void* buffer, uint32_t capacity, uint32_t* length, uint32_t* sender) override {
    Impl()->sessionReceiveSomeData(buffer, capacity, length, sender);
  }
  const char* GetNumGKState() override { return "N/A"; }
  // The relay's user id of this machine, the sender id the others see on its frames.
  uint64_t GetOwnPeerId() override { return Impl()->m_bUserCreated ? Impl()->m_User.userId : 0; }
  uint32_t GetNumGamesFound() const override;
  PeerInformationRef GetGameData(uint32_t index) override;
  uint32_t GetNumPacketsSendLost() override { return Impl()->m_uNumPacketsSendLostInternet; }
  void JoinGame(const char* peerId) override;
  void CleanUp() override;
  uint32_t GetNumPeersConnected() override;
  bool IsPeerConnected(uint64_t peerId) override {
    (void)peerId;
    return true;
  }
  bool IsPeerUnavailable(uint64_t peerId) override {
    (void)peerId;
    return false;
  }
  void DisconnectPeer(uint64_t peerId) override;
  bool IsReasonGameFull() override { return Impl()->m_MatchingCancelledReason == eCancelledGameFull; }
  bool IsReasonKicked() override { return Impl()->m_MatchingCancelledReason == eCancelledKicked; }
  bool ServerIsIdle() override { return false; }
  bool IsIdle() override;
  bool ServerIsNewer() override { return Impl()->m_MatchingState == eMatchingClientVersionOld; }
  bool ServerTimedOut() override { return Impl()->m_MatchingState == eMatchingRequestTimedOut; }
  bool ServerRequestFailed() override { return Impl()->m_MatchingCancelledReason != eCancelledNone; }
  bool ServerRequestFailedHost() override { return Impl()->m_MatchingCancelledReason == eCancelledHostFailed; }
  bool ServerRequestFailedJoin() override { return Impl()->m_MatchingCancelledReason == eCancelledJoinFailed; }
  void ResetServerState() override { Impl()->resetServerState(); }
  void ResetServerStateCompletely() override { Impl()->resetServerStateCompletely(); }

  const std::array<uint32_t, kKickSlots>& KickSlots() const { return m_KickSlots; }

 private:
  NetiPhoneInternetImpl* Impl() const { return m_Impl; }
  NetiPhoneInternetImpl* m_Impl;
  std::array<uint32_t, kKickSlots> m_KickSlots{};
};
