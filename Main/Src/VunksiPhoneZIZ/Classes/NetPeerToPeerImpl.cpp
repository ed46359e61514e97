/*
 * Keeps a peer-to-peer session's names, flags and two fixed frame queues in memory, without
 * opening a connection. Each queue is a preallocated list plus a count, where the count is also
 * the next free index. The receive queue is read at index 0 and then moved down by one frame.
 */
#include "NetPeerToPeerImpl.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>

#include "DeviceInfo.h"
#include "XBase/XLog.h"

#ifndef VUNKS_BUNDLE_VERSION
#define VUNKS_BUNDLE_VERSION "0"
#endif

NetPeerToPeerImpl* NetPeerToPeerImpl::GetInstance() {
  static std::mutex lock;
  static NetPeerToPeerImpl* theInstance = nullptr;
  std::lock_guard<std::mutex> guard(lock);
  if (!theInstance) theInstance = new NetPeerToPeerImpl();  // lives to the end of the process
  return theInstance;
}

// Both lists get their full size here, so queueing a frame allocates nothing and only raises a
// count.
NetPeerToPeerImpl::NetPeerToPeerImpl()
    : m_RawReceiveFrameList(kReceiveFrames), m_RawSendFrameList(kSendFrames) {
  pUUID = MakeUUIDString();
  pUUIDString = pUUID.substr(0, 8);
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Our UUID this session is: %s\n", pUUID.c_str());
  pSessionName = std::string(GetBundleDisplayName()) + VUNKS_BUNDLE_VERSION;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Our session name for networking is: %s\n", pSessionName.c_str());
}

void NetPeerToPeerImpl::startNetworkSearch(bool host) { (void)host; }
void NetPeerToPeerImpl::stopAdvertisingGame() {}
void NetPeerToPeerImpl::joinGame(const char* peerId) { (void)peerId; }
void NetPeerToPeerImpl::sendNextDataInQueue() {}

void NetPeerToPeerImpl::disconnectFromNetwork() {
  pSessionState = "disconnectFromNetwork";
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Invalidating session\n");
  bConnected = false;
  bIsHost = false;
  bCancelled = true;
}

void NetPeerToPeerImpl::cleanUp() {
  pSessionState = "cleanUp";
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "CleanUp session\n");
  pPeers.clear();
}

void NetPeerToPeerImpl::sendSomeData(const void* bytes, uint32_t length) {
  if (m_uNumSendFrames >= kSendFrames) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "***************** WARNING send DATA LOST\n");
    ++m_uNumPacketsSendLost;
    return;
  }
  // A null pointer is accepted with length 0, which queues an empty frame.
  if ((!bytes && length != 0) || length > kFrameBytes) {
    ++m_uNumPacketsSendLost;
    return;
  }
  _sRawReceiveFrame& frame = m_RawSendFrameList[m_uNumSendFrames++];
  frame.uSize = length;
  frame.uPeer = 0;
  if (length) std::memcpy(frame.buffer, bytes, length);
}

void NetPeerToPeerImpl::sessionReceiveSomeData(void* buffer, uint32_t capacity, uint32_t* size, uint32_t* peerId) {
  // The caller's size and sender stay as they were here, so a caller that must notice an empty
  // queue has to preset them.
  if (m_uNumReceiveFrames == 0 || !size || !peerId) return;
  const _sRawReceiveFrame& oldest = m_RawReceiveFrameList[0];
  if (oldest.uSize <= capacity && buffer) {
    std::memcpy(buffer, oldest.buffer, oldest.uSize);
    *size = oldest.uSize;
    *peerId = oldest.uPeer;
  } else {
    ++m_uNumPacketsReceivedLost;
  }
  // This runs for a dropped frame too, so one that is too long can't block the queue. The copy
  // above has to come first because oldest refers to slot 0, which is overwritten here.
  for (uint32_t i = 1; i < m_uNumReceiveFrames; ++i) m_RawReceiveFrameList[i - 1] = m_RawReceiveFrameList[i];
  --m_uNumReceiveFrames;
}

// An unlisted peer gives false here and in isPeerUnavailable, so false from one does not imply
// true from the other.
bool NetPeerToPeerImpl::isPeerConnected(uint64_t peerId) const {
  for (const PeerInformationRef& p : pPeers)
    if (p && p->PeerIdValue() == peerId) return p->pPeerConnectionState == PeerInformationImpl::kStateConnected;
  return false;
}

bool NetPeerToPeerImpl::isPeerUnavailable(uint64_t peerId) const {
  for (const PeerInformationRef& p : pPeers)
    if (p && p->PeerIdValue() == peerId) return p->pPeerConnectionState == PeerInformationImpl::kStateUnavailable;
  return false;
}

void NetPeerToPeerImpl::disconnectPeer(uint64_t peerId) { (void)peerId; }

std::string MakeUUIDString() {
  std::random_device device;
  uint8_t b[16];
  // Four 32-bit words fill the 16 bytes, lowest byte first: 0x11223344 is stored as 44 33 22 11.
  for (uint32_t i = 0; i < 16; i += 4) {
    const uint32_t word = device();
    for (uint32_t k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(word >> (8 * k));
  }
  // The low four bits stay random: 0xA7 becomes 0x47.
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  // The low six bits stay random: 0xFF becomes 0xBF.
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // the standard variant
  // 32 hex digits, 4 dashes and the closing zero make 37.
  char text[37];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0],
                b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}
