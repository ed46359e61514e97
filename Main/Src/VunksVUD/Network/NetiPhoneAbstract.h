// The transport the network layer reaches the other players through. Two transports implement
// it (internet and peer-to-peer); each is a process-wide object made on first use and never
// deleted. Callers ask GetInstance afresh for every use, so the choice is made per call from
// the peer-to-peer flag. Every base operation answers as if nothing had happened.
#pragma once
#include <cstdint>

#include "VunksiPhoneZIZ/Classes/PeerInformationImpl.h"

class tNetAddress;
class tNetDebugMethod;

class NetiPhoneAbstract {
 public:
  // The peer-to-peer transport when the flag is set, else the internet transport.
  static NetiPhoneAbstract* GetInstance();
  static void SetPeerToPeer(bool peerToPeer);
  static bool IsPeerToPeer() { return s_PeerToPeer; }
  static bool IsChoiceMade() { return s_ChoiceMade; }

  // In the order of the interface's table.
  virtual void Update() {}
  virtual void StartNetworkSearch(bool host) { (void)host; }
  virtual void DisconnectFromNetwork() {}
  virtual void StopAdvertisingGame() {}
  virtual bool IsConnected() { return false; }
  virtual bool WasCancelled() { return false; }
  // One frame to every other player of the game.
  virtual void SessionSendSomeData(const void* bytes, uint32_t length) {
    (void)bytes;
    (void)length;
  }
  virtual uint32_t GetNumPacketsReceivedLost() { return 0; }
  // The oldest received frame into buffer (capacity bytes) with its length and sender; both
  // out values untouched when none is queued. A frame longer than the buffer is dropped.
  virtual void SessionReceiveSomeData(void* buffer, uint32_t capacity, uint32_t* length, uint32_t* sender) {
    (void)buffer;
    (void)capacity;
    (void)length;
    (void)sender;
  }
  virtual const char* GetNumGKState() { return ""; }
  virtual uint32_t GetNumGamesFound() const { return 0; }
  // The game at that index of the last search's list; null outside it.
  virtual PeerInformationRef GetGameData(uint32_t index) {
    (void)index;
    return nullptr;
  }
  virtual uint32_t GetNumPacketsSendLost() { return 0; }
  // The game's peer id as decimal text.
  virtual void JoinGame(const char* peerId) { (void)peerId; }
  virtual void CleanUp();
  virtual uint32_t GetNumPeersConnected() { return 0; }
  virtual bool IsPeerConnected(uint64_t peerId) {
    (void)peerId;
    return false;
  }
  virtual bool IsPeerUnavailable(uint64_t peerId) {
    (void)peerId;
    return false;
  }
  virtual void DisconnectPeer(uint64_t peerId) { (void)peerId; }
  // This machine's own user id at the transport (its peer id as the others see it); 0 when it
  // has none.
  virtual uint64_t GetOwnPeerId() { return 0; }
  virtual bool IsReasonGameFull() { return false; }
  virtual bool IsReasonKicked() { return false; }
  virtual bool ServerIsIdle() { return false; }
  virtual bool ServerIsNewer() { return false; }
  virtual bool ServerTimedOut() { return false; }
  virtual bool ServerRequestFailed() { return false; }
  virtual bool ServerRequestFailedHost() { return false; }
  virtual bool ServerRequestFailedJoin() { return false; }
  virtual void ResetServerState() {}
  virtual void ResetServerStateCompletely() {}
  // Nothing is under way with the server: no request waits for its answer and no game is
  // joined or hosted (a request that timed out counts as ended). Its owner updates the
  // transport until then.
  virtual bool IsIdle() { return true; }

 protected:
  NetiPhoneAbstract() = default;
  // Transports are never deleted through the interface.
  ~NetiPhoneAbstract() = default;

 private:
  static inline bool s_PeerToPeer = false;
  static inline bool s_ChoiceMade = false;
};

// The session's frames of at most this many bytes are sent; longer ones are refused.
constexpr uint32_t kNetMaxFrameBytes = 566;

// The session's adapter over the transport (null: the transport in use, asked afresh).
// Send: -1 (through the method's RetFail) for a frame of 567 bytes or more, which is not sent;
// else the frame to every other player (the destination is not used) and 0.
int32_t NetTransportSend(const tNetDebugMethod& method, const tNetAddress& destination, const void* bytes,
                         uint32_t length, NetiPhoneAbstract* transport = nullptr);
// Receive: the length preset to 0, the oldest frame into buffer and its sender into the
// address; a length still 0 means nothing was received. Always 0.
int32_t NetTransportReceive(const tNetDebugMethod& method, tNetAddress& sender, uint32_t& length, void* buffer,
                            uint32_t capacity, NetiPhoneAbstract* transport = nullptr);
// Called when the session drops an address that holds a peer id; nothing to do. 0.
int32_t NetTransportRelease(const tNetDebugMethod& method);
