// The transport interface, its choice, the session's adapter and the peer-to-peer transport.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetBusTransport.h"
#include "VunksVUD/Network/NetPeerToPeer.h"
#include "VunksVUD/Network/NetiPhoneAbstract.h"
#include "VunksVUD/Network/NetiPhoneInternet.h"
#include "VunksVUD/Network/tNetAddress.h"
#include "VunksVUD/Network/tNetDebugMethod.h"

namespace {

// The interface's own answers, and what was sent through it.
class BaseTransport : public NetiPhoneAbstract {
 public:
  void SessionSendSomeData(const void* bytes, uint32_t length) override {
    // The bytes are copied, so the tests can look at them after the sender's buffer has gone or
    // changed.
    sent.emplace_back(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + length);
  }
  std::vector<std::vector<uint8_t>> sent;
};

// Overrides nothing, so each answer in the test using it is the interface's default.
class PlainTransport : public NetiPhoneAbstract {};

}  // namespace

TEST(NetiPhoneAbstract, GetInstanceIsOneObjectWhileTheFlagIsNeverSet) {
  // The flag is shared by the whole process. An earlier test that left it set would make
  // everything below fail, so the test stops here in that case.
  ASSERT_FALSE(NetiPhoneAbstract::IsPeerToPeer());
  NetiPhoneAbstract* first = NetiPhoneAbstract::GetInstance();
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(NetiPhoneAbstract::GetInstance(), first);
  // With the flag clear it is the internet transport; with it set, the peer-to-peer one.
  EXPECT_EQ(first, static_cast<NetiPhoneAbstract*>(NetiPhoneInternet::GetInstance()));
  // The flag is read at each GetInstance call, so switching it changes the answer at once, and
  // switching it back yields the same first object and not a new one.
  NetiPhoneAbstract::SetPeerToPeer(true);
  EXPECT_EQ(NetiPhoneAbstract::GetInstance(), static_cast<NetiPhoneAbstract*>(NetPeerToPeer::GetInstance()));
  NetiPhoneAbstract::SetPeerToPeer(false);
  EXPECT_EQ(NetiPhoneAbstract::GetInstance(), first);
  // SetPeerToPeer also marks a choice as made, even when called with false, so the flag alone does
  // not restore the starting state for later tests.
  first->CleanUp();  // clears the choice-made flag again
  EXPECT_FALSE(NetiPhoneAbstract::IsChoiceMade());
}

TEST(NetiPhoneAbstract, TheBaseAnswersAsIfNothingHappened) {
  // The calls that return nothing have no result to compare; for them the test shows that they can
  // be made without a session, a search or a peer.
  PlainTransport t;
  t.Update();
  t.StartNetworkSearch(true);
  t.DisconnectFromNetwork();
  t.StopAdvertisingGame();
  t.SessionSendSomeData("x", 1);
  t.JoinGame("12");
  t.DisconnectPeer(12);
  t.ResetServerState();
  t.ResetServerStateCompletely();
  EXPECT_FALSE(t.IsConnected());
  EXPECT_FALSE(t.WasCancelled());
  EXPECT_EQ(t.GetNumPacketsReceivedLost(), 0u);
  EXPECT_STREQ(t.GetNumGKState(), "");
  EXPECT_EQ(t.GetNumGamesFound(), 0u);
  EXPECT_EQ(t.GetGameData(0), nullptr);
  EXPECT_EQ(t.GetNumPacketsSendLost(), 0u);
  EXPECT_EQ(t.GetNumPeersConnected(), 0u);
  EXPECT_FALSE(t.IsPeerConnected(12));
  EXPECT_FALSE(t.IsPeerUnavailable(12));
  // Calls through a pointer to member still dispatch virtually, so a transport that overrode one
  // of these would be tested with its own version.
  for (bool (NetiPhoneAbstract::*query)() : {&NetiPhoneAbstract::IsReasonGameFull, &NetiPhoneAbstract::IsReasonKicked,
                                             &NetiPhoneAbstract::ServerIsIdle, &NetiPhoneAbstract::ServerIsNewer,
                                             &NetiPhoneAbstract::ServerTimedOut, &NetiPhoneAbstract::ServerRequestFailed,
                                             &NetiPhoneAbstract::ServerRequestFailedHost,
                                             &NetiPhoneAbstract::ServerRequestFailedJoin})
    EXPECT_FALSE((t.*query)());
  uint8_t buffer[4];
  // 77 and 5 are arbitrary nonzero marks: if the call wrote a length or sender of 0, the checks
  // would notice. Callers must preset their values, as the adapter does.
  uint32_t length = 77, sender = 5;
  t.SessionReceiveSomeData(buffer, sizeof buffer, &length, &sender);
  EXPECT_EQ(length, 77u) << "nothing queued leaves the out values untouched";
  EXPECT_EQ(sender, 5u);
}

TEST(NetTransportAdapter, SendsUpTo566BytesAndRefusesLonger) {
  BaseTransport t;
  tNetDebugSection section("tNetUdpSocket");
  tNetDebugMethod method(section, "Send");
  // One buffer serves both sends: the first 566 bytes are the longest allowed frame, and the full
  // 567 are one too many.
  const std::vector<uint8_t> frame(567, 0xAB);
  EXPECT_EQ(NetTransportSend(method, tNetAddress(9), frame.data(), 566, &t), 0);
  ASSERT_EQ(t.sent.size(), 1u);
  EXPECT_EQ(t.sent[0].size(), 566u);
  // An overlong frame is refused whole with -1, not cut to 566, and the transport does not see it.
  EXPECT_EQ(NetTransportSend(method, tNetAddress(9), frame.data(), 567, &t), -1);
  EXPECT_EQ(t.sent.size(), 1u) << "nothing sent";
  EXPECT_EQ(NetTransportRelease(method), 0);
}

TEST(NetTransportAdapter, ReceivePresetsTheLengthAndStoresTheSender) {
  NetBus bus;
  NetBusTransport host(bus, 41), guest(bus, 42);
  // Passing true makes this side host its game. That must precede the join, which finds the host
  // by its id as text, "41".
  host.StartNetworkSearch(true);
  guest.JoinGame("41");
  tNetDebugSection section("tNetUdpSocket");
  tNetDebugMethod method(section, "Recv");
  uint8_t buffer[16];
  tNetAddress from;
  // Starts at 99 so that the 0 below must have been written by the adapter, even though no frame
  // was there to set it.
  uint32_t length = 99;
  EXPECT_EQ(NetTransportReceive(method, from, length, buffer, sizeof buffer, &host), 0);
  EXPECT_EQ(length, 0u) << "nothing queued";
  EXPECT_TRUE(from.IsUnset());
  guest.SessionSendSomeData("\x01\x02\x03", 3);
  EXPECT_EQ(NetTransportReceive(method, from, length, buffer, sizeof buffer, &host), 0);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(from.Get(), 42u);
  // A frame longer than the caller's buffer is dropped, not written past it.
  guest.SessionSendSomeData(std::string(17, 'x').data(), 17);
  // The call still returns 0, as for an empty queue. A caller sees the drop in the length of 0,
  // and the host's count of lost received packets records it.
  EXPECT_EQ(NetTransportReceive(method, from, length, buffer, sizeof buffer, &host), 0);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(host.GetNumPacketsReceivedLost(), 1u);
}

TEST(NetPeerToPeer, DisconnectMarksTheSessionCancelled) {
  NetPeerToPeerImpl impl;
  NetPeerToPeer t(&impl);
  EXPECT_STREQ(t.GetNumGKState(), "");
  EXPECT_FALSE(t.WasCancelled());
  testing::internal::CaptureStdout();
  t.DisconnectFromNetwork();
  // rfind with position 0 can match at the start alone, so a result of 0 means that the output
  // begins with this line; more text may follow.
  EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("NetPeerToPeer::DisconnectFromNetwork\n", 0), 0u);
  EXPECT_TRUE(t.WasCancelled());
  EXPECT_FALSE(t.IsConnected());
  // The state text names the last step taken, which is why it changes again after CleanUp while
  // the cancelled mark stays.
  EXPECT_STREQ(t.GetNumGKState(), "disconnectFromNetwork");
  t.CleanUp();
  EXPECT_STREQ(t.GetNumGKState(), "cleanUp");
  EXPECT_TRUE(t.WasCancelled()) << "nothing clears it again";
}

TEST(NetPeerToPeer, TheSixthSendIsLostAndEachLaterOneToo) {
  NetPeerToPeerImpl impl;
  NetPeerToPeer t(&impl);
  const uint8_t frame[23] = {5};
  testing::internal::CaptureStdout();
  for (uint32_t n = 1; n <= 8; ++n) {
    t.SessionSendSomeData(frame, sizeof frame);
    // Five frames fit and nothing here drains the queue, so each send from the sixth on adds one:
    // send 6 gives 1 and send 8 gives 3.
    EXPECT_EQ(t.GetNumPacketsSendLost(), n <= 5 ? 0u : n - 5) << "send " << n;
  }
  EXPECT_NE(testing::internal::GetCapturedStdout().find("WARNING send DATA LOST"), std::string::npos);
  // The lost sends neither joined the queue nor pushed out an older frame.
  EXPECT_EQ(impl.GetNumSendFrames(), 5u);

  NetPeerToPeerImpl other;
  NetPeerToPeer u(&other);
  // One byte larger than a frame may be, so the same buffer gives the longest accepted send and
  // the shortest rejected one.
  const std::vector<uint8_t> big(NetPeerToPeerImpl::kFrameBytes + 1, 1);
  u.SessionSendSomeData(big.data(), NetPeerToPeerImpl::kFrameBytes);
  u.SessionSendSomeData(big.data(), static_cast<uint32_t>(big.size()));
  // The queue still had room for four more frames, so the second send was lost because of its size
  // and not for lack of space.
  EXPECT_EQ(other.GetNumSendFrames(), 1u);
  EXPECT_EQ(u.GetNumPacketsSendLost(), 1u) << "a frame over 10,240 bytes is dropped and counted";
}

TEST(NetPeerToPeer, ListsNoGamesAndKnowsNoPeers) {
  NetPeerToPeerImpl impl;
  NetPeerToPeer t(&impl);
  t.StartNetworkSearch(false);
  t.JoinGame("7");
  EXPECT_EQ(t.GetNumGamesFound(), 0u);
  EXPECT_EQ(t.GetGameData(0), nullptr);
  // The index is checked against the number of games, so the largest 32-bit value gives null as
  // well.
  EXPECT_EQ(t.GetGameData(0xFFFFFFFFu), nullptr);
  // The ids include 0 and the largest 32-bit and 64-bit values, so none of them is taken as a
  // wildcard for some peer.
  for (uint64_t id : {0ull, 1ull, 7ull, 0xFFFFFFFFull, ~0ull}) {
    EXPECT_FALSE(t.IsPeerConnected(id));
    EXPECT_FALSE(t.IsPeerUnavailable(id));
  }
  EXPECT_EQ(impl.pUUID.size(), 36u);
  // The short form is the first 8 characters of the 36-character id, up to its first hyphen in the
  // usual UUID layout.
  EXPECT_EQ(impl.pUUIDString, impl.pUUID.substr(0, 8));
  EXPECT_EQ(impl.pSessionName.rfind("Vunks", 0), 0u);
  uint8_t buffer[8];
  uint32_t length = 3, sender = 4;
  t.SessionReceiveSomeData(buffer, sizeof buffer, &length, &sender);
  // With nothing received the out length keeps its 3, the same rule the base class follows.
  EXPECT_EQ(length, 3u);
}

TEST(NetPeerToPeer, ListedPeersAnswerByTheirNumericId) {
  NetPeerToPeerImpl impl;
  // Ids are stored as text but asked for as numbers, so each query depends on the text being read
  // as a number: "17" has to answer to 17.
  impl.pPeers.push_back(std::make_shared<PeerInformationImpl>("17", "a", PeerInformationImpl::kStateConnected, 4, 2));
  impl.pPeers.push_back(std::make_shared<PeerInformationImpl>("18", "b", PeerInformationImpl::kStateUnavailable, 4, 2));
  NetPeerToPeer t(&impl);
  EXPECT_EQ(t.GetNumGamesFound(), 2u);
  EXPECT_TRUE(t.IsPeerConnected(17));
  EXPECT_FALSE(t.IsPeerUnavailable(17));
  EXPECT_TRUE(t.IsPeerUnavailable(18));
  // Unavailable is a state of its own and not just the lack of a connection: an unknown peer
  // answers false to both queries, peer 18 to this one alone.
  EXPECT_FALSE(t.IsPeerConnected(18));
  EXPECT_EQ(t.GetGameData(1)->GetPeerDescription(), "b");
  t.CleanUp();
  // CleanUp empties the peer list, so records a caller still needs have to be held by its own
  // shared pointer.
  EXPECT_EQ(t.GetNumGamesFound(), 0u);
}

TEST(PeerInformationImpl, DescribesComparesAndHashesByPeerId) {
  PeerInformationImpl a("12", "Game", PeerInformationImpl::kStateConnected, 4, 1, "ABCD");
  PeerInformationImpl b("12", "Other", PeerInformationImpl::kStateUnavailable, 2, 0);
  PeerInformationImpl c("13", "Game", PeerInformationImpl::kStateConnected, 4, 1);
  EXPECT_EQ(a.description(), "PeerID: 12, Description: Game, State: 1, UUID: ABCD");
  EXPECT_TRUE(a.isAlive());
  EXPECT_FALSE(b.isAlive());
  EXPECT_TRUE(a.isEqual(&a));
  // Equal although description, state and player numbers all differ, since the peer id alone
  // decides. c, with the same description and state as a, is unequal for its id.
  EXPECT_TRUE(a.isEqual(&b));
  EXPECT_FALSE(a.isEqual(&c));
  EXPECT_FALSE(a.isEqual(nullptr));
  // Objects that compare equal must hash alike, or a hashed collection would hold the same peer
  // twice; so the hash may draw on nothing but the id.
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_EQ(a.hash(), std::hash<std::string>()("12") * 31u);
  struct Case {
    const char* text;
    uint64_t value;
  };
  // Reading stops at the first character that is not a digit, so "12abc" gives 12 and "x1" gives
  // 0. A number too large for 64 bits becomes the largest value instead of wrapping round to some
  // other peer's id.
  for (const Case& k : {Case{"4000000000", 4000000000ull}, Case{"12abc", 12}, Case{"", 0}, Case{"x1", 0},
                        Case{"99999999999999999999999", ~0ull}})
    EXPECT_EQ(PeerIdTextValue(k.text), k.value) << k.text;
}
