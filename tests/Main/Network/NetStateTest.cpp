// The session layer's shared pieces: state objects, addresses and the turn datagrams.
#include <gtest/gtest.h>

#include <vector>

#include "NetBusTransport.h"
#include "VunksVUD/Network/tNetAddress.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Network/tNetStateObject.h"

namespace {

// A state object with the data pipe's terminator, whose states count their runs.
class Pipe : public tNetStateObject<Pipe, 8> {
 public:
  // The terminator 8 is a template argument: a flag list passed to SetFlags ends at this number,
  // so bit 8 cannot be named in a Pipe's list.
  Pipe() : tNetStateObject(&Pipe::First) {}
  void Update() { RunState(); }
  void First() {
    ++first;
    // Installing a state from inside a running one must not run it at once; the counters below
    // tell whether it did.
    SetState(&Pipe::Second);
  }
  void Second() {
    ++second;
    SetState(&Pipe::Second);  // installs itself again
  }
  int first = 0, second = 0;
};

class Mirror : public tNetStateObject<Mirror, 5> {
 public:
  // Has no initial state and is never updated. It exists to show that the terminator belongs to
  // the class, 5 here against 8 for Pipe.
  Mirror() : tNetStateObject(nullptr) {}
};

// Counts the transport's answers for an address.
class CountingTransport : public NetiPhoneAbstract {
 public:
  // The comma operator counts the call and then answers true, so a false seen through tNetAddress
  // must have come from the address itself.
  bool IsPeerConnected(uint64_t) override { return ++asked, true; }
  bool IsPeerUnavailable(uint64_t) override { return ++asked, true; }
  void DisconnectPeer(uint64_t id) override { disconnected.push_back(id); }
  int asked = 0;
  std::vector<uint64_t> disconnected;
};

std::vector<uint8_t> Bytes(const uint8_t* p, uint32_t n) { return std::vector<uint8_t>(p, p + n); }

}  // namespace

TEST(tNetStateObject, FlagCallsEndWithTheClassTerminator) {
  struct Case {
    std::vector<uint32_t> list;  // applied to a fresh pipe (flags 1) with set
    uint32_t flags;
  };
  // SetFlags takes its list as separate arguments, which a vector cannot supply, so each length in
  // use needs its own call.
  const auto apply = [](Pipe& p, bool set, const std::vector<uint32_t>& l) {
    switch (l.size()) {
      case 1: p.SetFlags(set, l[0]); break;
      case 2: p.SetFlags(set, l[0], l[1]); break;
      case 3: p.SetFlags(set, l[0], l[1], l[2]); break;
      default: p.SetFlags(set, l[0], l[1], l[2], l[3]); break;
    }
  };
  // Every expected value includes bit 0, the idle flag a new pipe starts with. {2, 7, 8} sets 0x04
  // and 0x80, which with 0x01 makes 0x85; {3, 8, 4} stops at the 8 and makes 0x08 + 0x01 = 0x09.
  const Case cases[] = {
      {{5, 8}, 0x21},             // bit 5 only
      {{8}, 0xFFFFFFFF},          // the empty list: every bit
      {{2, 7, 8}, 0x85},
      {{3, 8, 4}, 0x09},          // nothing after the terminator is read
      {{40, 8}, 0x01},            // no bit above 31
  };
  for (const Case& c : cases) {
    Pipe p;
    apply(p, true, c.list);
    EXPECT_EQ(p.GetFlags(), c.flags);
  }
  Pipe p;
  p.SetFlags(true, 8);
  // Clearing bits 0 and 6 takes 0x41 from 0xFFFFFFFF and leaves 0xFFFFFFBE.
  p.SetFlags(false, 0, 6, 8);
  EXPECT_EQ(p.GetFlags(), 0xFFFFFFBEu);
  // The empty list means every bit when clearing too, not a call without effect.
  p.SetFlags(false, 8);
  EXPECT_EQ(p.GetFlags(), 0u);
  Mirror m;
  // Bit 8 is 0x100, and with the idle bit the flags are 0x101. Had the mirror stopped at 8, the
  // list would have been empty and all bits set.
  m.SetFlags(true, 8, 5);  // 8 is a bit of the mirror's, 5 its terminator
  EXPECT_EQ(m.GetFlags(), 0x101u);
}

TEST(tNetStateObject, StartsIdleAndANewStateRunsFromTheNextUpdate) {
  Pipe p;
  EXPECT_EQ(p.GetFlags(), 1u);
  EXPECT_EQ(p.GetRequest(), 0u);
  p.Update();
  EXPECT_EQ(p.first, 1);
  EXPECT_EQ(p.second, 0) << "the next state waits for the next update";
  p.Update();
  p.Update();
  EXPECT_EQ(p.first, 1);
  EXPECT_EQ(p.second, 2);
  // Request 0 means no request, so it must not set the busy flag, bit 1.
  p.SetRequest(0);
  EXPECT_FALSE(p.IsFlagSet(1));
  p.SetRequest(4);
  EXPECT_TRUE(p.IsFlagSet(1)) << "a request marks the object busy";
  // Bit numbers above 31 answer false. In C++ a shift of a 32-bit value by 32 is undefined, so the
  // range has to be handled before any shift.
  EXPECT_FALSE(p.IsFlagSet(32));
}

TEST(tNetAddress, AnUnsetAddressAsksNoTransport) {
  CountingTransport t;
  tNetAddress none;
  EXPECT_TRUE(none.IsUnset());
  EXPECT_FALSE(none.IsPeerConnected(&t));
  EXPECT_FALSE(none.IsPeerUnavailable(&t));
  none.DisconnectPeer(&t);
  EXPECT_EQ(t.asked, 0);
  EXPECT_TRUE(t.disconnected.empty());

  tNetAddress peer;
  // The sum is 0x100000004, or 4294967300. An address cut to 32 bits anywhere on the way would
  // become 4 and fail the checks below.
  peer.Set(0xFFFFFFFFull + 5);
  EXPECT_TRUE(peer.IsPeerConnected(&t));
  EXPECT_TRUE(peer.IsPeerUnavailable(&t));
  peer.DisconnectPeer(&t);
  EXPECT_EQ(t.disconnected, std::vector<uint64_t>{0x100000004ull});
  EXPECT_STREQ(peer.Format(), "4294967300");
  EXPECT_TRUE(peer == tNetAddress(0x100000004ull));
  // Clearing brings back the unset state, equal to an address that was never set.
  peer.Clear();
  EXPECT_TRUE(peer == none);
}

TEST(tNetDataGram, KindsLengthsAndLittleEndianFields) {
  // Indexed by kind. Kinds 8 and 9 are unknown and have length 0, as has 255, so a reader must
  // treat 0 as a refusal or it would never move past such a byte.
  const uint32_t lengths[] = {1, 5, 2, 5, 1, 23, 1, 1, 0, 0};
  for (uint8_t k = 0; k < 10; ++k) EXPECT_EQ(tNetDataGramLength(k), lengths[k]) << int(k);
  EXPECT_EQ(tNetDataGramLength(255), 0u);

  tNetDataGramBegin begin;
  begin.SetTime(0x12345678);
  EXPECT_EQ(Bytes(begin.GetBytes(), 5), (std::vector<uint8_t>{0x01, 0x78, 0x56, 0x34, 0x12}));
  EXPECT_EQ(begin.GetTime(), 0x12345678u);
  tNetDataGramEnd end;
  end.SetTime(0xA0B0C0D0);
  EXPECT_EQ(Bytes(end.GetBytes(), 5), (std::vector<uint8_t>{0x03, 0xD0, 0xC0, 0xB0, 0xA0}));
  tNetDataGramAdvance advance;
  advance.SetTime(20);
  // The advance datagram is two bytes long, so its time has a single byte, unlike the four of
  // begin and end.
  EXPECT_EQ(Bytes(advance.GetBytes(), 2), (std::vector<uint8_t>{0x02, 20}));
  EXPECT_EQ(tNetDataGramNull().GetKind(), 0);

  tNetDataGramEnd read;
  const uint8_t wrongKind[5] = {1, 0, 0, 0, 0};
  // Both refusals come first: a begin datagram has the right length of 5 but the wrong kind, and
  // the next input has the right kind but is a byte short.
  EXPECT_FALSE(read.FromWire(wrongKind, 5));
  EXPECT_FALSE(read.FromWire(end.GetBytes(), 4));
  EXPECT_TRUE(read.FromWire(end.GetBytes(), 5));
  EXPECT_EQ(read.GetTime(), 0xA0B0C0D0u);
}

TEST(tNetDataGram, PadStateHoldsItsFieldsAtTheirOffsets) {
  tNetDataGramPadState pad;
  EXPECT_EQ(pad.GetKind(), NET_DATAGRAM_COMMAND_PADSTATE);
  pad.SetButtons(0x00000102);
  EXPECT_EQ(Bytes(pad.GetBytes() + 1, 4), (std::vector<uint8_t>{0x02, 0x01, 0x00, 0x00}));
  pad.SetAnalogue(0, -1);
  // Analogue value i sits at byte 5 + i, so the last valid index, 17, lands on byte 22. Index 18
  // would be byte 23, which is checked to be still 0.
  pad.SetAnalogue(17, 5);
  pad.SetAnalogue(18, 9);  // past the analogue bytes: ignored
  EXPECT_EQ(pad.GetBytes()[5], 0xFF);
  EXPECT_EQ(pad.GetBytes()[22], 5);
  EXPECT_EQ(pad.GetBytes()[23], 0);
  pad.IncreaseRunLength();
  pad.IncreaseRunLength();
  pad.DecreaseRunLength();
  // Two increases and one decrease leave 1, kept low byte first at bytes 24 and 25.
  EXPECT_EQ(Bytes(pad.GetBytes() + 24, 2), (std::vector<uint8_t>{1, 0}));
  uint8_t wire[tNetDataGramPadState::kWireSize];
  pad.ToWire(wire);
  tNetDataGramPadState back;
  // The run length was 1 before the trip and reads 0 after it, because it lies outside the bytes
  // ToWire writes; each side keeps its own count.
  ASSERT_TRUE(back.FromWire(wire, sizeof wire));
  EXPECT_EQ(back.GetButtons(), 0x102u);
  EXPECT_EQ(back.GetRunLength(), 0u) << "the count does not travel";
}
