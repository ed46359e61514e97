// Linked scroll controls: links are made once on each side, at most four a side, forgotten on
// both sides when either object goes, and a value goes one hop.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "VunksVUD/Ui/SliderConnection.h"

namespace {

using Link = SliderConnection;

// A peer that records what reaches it.
struct Recorder : SliderConnection {
  std::vector<std::pair<int32_t, float>> got;
  void RecieveRemoteValue(enumSliderConnectionValueType type, float value) override {
    got.emplace_back(static_cast<int32_t>(type), value);
  }
};

TEST(SliderLink, ConnectingTheSamePeerTwiceLeavesOneLinkOnEachSide) {
  Recorder a, b;
  a.Connect(&b, true);
  a.Connect(&b, true);
  b.Connect(&a, true);
  EXPECT_EQ(a.GetPeerCount(), 1u);
  EXPECT_EQ(b.GetPeerCount(), 1u);
  a.SendValue(Link::kValuePosition, 3.0f);
  ASSERT_EQ(b.got.size(), 1u);
  EXPECT_EQ(b.got[0], std::make_pair(1, 3.0f));
  // Nothing comes back to the sender.
  EXPECT_TRUE(a.got.empty());
}

TEST(SliderLink, AFifthPeerIsIgnoredAndAFullPeerGetsNoReverseLink) {
  Recorder hub, extra;
  Recorder peers[4];
  for (Recorder& p : peers) hub.Connect(&p, true);
  hub.Connect(&extra, true);
  EXPECT_EQ(hub.GetPeerCount(), 4u);
  EXPECT_FALSE(hub.IsConnectedTo(&extra));
  EXPECT_FALSE(extra.IsConnectedTo(&hub));

  // extra links to hub, whose slots are all taken: only extra's side is made.
  extra.Connect(&hub, true);
  EXPECT_TRUE(extra.IsConnectedTo(&hub));
  EXPECT_FALSE(hub.IsConnectedTo(&extra));
  hub.SendValue(Link::kValueRange, 7.0f);
  for (Recorder& p : peers) EXPECT_EQ(p.got.size(), 1u);
  EXPECT_TRUE(extra.got.empty());
}

TEST(SliderLink, DestroyingOneSideLeavesAnEmptySlotAndSendsReachNobody) {
  Recorder kept;
  auto gone = std::make_unique<Recorder>();
  Recorder* goneRaw = gone.get();
  kept.Connect(goneRaw, true);
  ASSERT_TRUE(goneRaw->IsConnectedTo(&kept));
  gone.reset();
  EXPECT_EQ(kept.GetPeerCount(), 0u);
  for (uint32_t i = 0; i < Link::kMaxPeers; ++i) EXPECT_EQ(kept.GetPeer(i), nullptr);
  kept.SendValue(Link::kValuePosition, 1.0f);  // reaches nobody (and does not touch freed memory)

  // The slot it left is used again by the next peer.
  Recorder next;
  kept.Connect(&next, true);
  kept.SendValue(Link::kValuePosition, 2.0f);
  ASSERT_EQ(next.got.size(), 1u);
  EXPECT_EQ(next.got[0].second, 2.0f);
}

TEST(SliderLink, AValueReceivedIsNeverSentOn) {
  Recorder first, middle, last;
  first.Connect(&middle, true);
  middle.Connect(&last, true);
  first.SendValue(Link::kValueVisibleSize, 5.0f);
  EXPECT_EQ(middle.got.size(), 1u);
  EXPECT_TRUE(last.got.empty());
  EXPECT_TRUE(first.got.empty());
  // The base receiver ignores everything.
  Link plain;
  plain.Connect(&first, true);
  first.SendValue(Link::kValuePosition, 1.0f);
  EXPECT_EQ(middle.got.size(), 2u);
}

TEST(SliderLink, DisconnectEmptiesOnlyThisSide) {
  Recorder a, b;
  a.Connect(&b, true);
  a.Disconnect(&b);
  EXPECT_FALSE(a.IsConnectedTo(&b));
  EXPECT_TRUE(b.IsConnectedTo(&a));
  b.SendValue(Link::kValuePosition, 4.0f);
  EXPECT_EQ(a.got.size(), 1u);
  a.Connect(nullptr, true);
  a.Connect(&a, true);
  EXPECT_EQ(a.GetPeerCount(), 0u);
}

}  // namespace
