// The turn datagrams of a network game and the channels of the session's datagrams.
//
// A turn datagram is byte 0 its kind, then fixed fields, little-endian; its length is fixed by
// the kind (kinds above 7 are invalid):
//   0 NULL 1 (a zero byte is skipped)   1 BEGIN 5: u32 game time the turn begins at (1-4)
//   2 ADVANCE 2: u8 game time advanced since the last begin or advance (1)
//   3 END 5: u32 game time the turn ends at (1-4)   4, 6, 7: 1, no fields
//   5 PADSTATE 23: u32 button mask (1-4), 18 analogue bytes (5-22)
//
// tNetDataGramPadState is the pad-state datagram kept as a 26-byte record, as the player
// manager and the record of an asynchronous turn store recorded input:
//   0 kind (5 a pad state; 0 in recorded entries)   1-4 button mask   5-22 the 18 analogue bytes
//   23 reserved (0)   24-25 repeat count (frames the state held; 0 in datagrams)
// On the network only the first 23 bytes travel. Records are compared over all 26 bytes.
#pragma once
#include <cstdint>
#include <cstring>

// Byte 0 of every session datagram; byte 1 is the type within the channel. The datagrams of
// channels 0, 2, 3, 4 and 16-64, and the adverts and withdrawals of channel 1, carry the
// session key as u32 at offsets 2-5.
enum tNetChannel : uint8_t {
  kNetChannelMirror = 0,       // the game set-up mirror: types 20-23
  kNetChannelSession = 1,      // types 1-3
  kNetChannelPlayerSet = 2,    // types 10-14
  kNetChannelSequencer = 3,    // type 30
  kNetChannelDataPipe = 4,     // type 40
  kNetChannelResyncher = 5,
  kNetChannelFirstPlayer = 16, // 16-64: the mirror of the player with that one-byte id
  kNetChannelLastPlayer = 64,
};

enum tNetDataGramKind : uint8_t {
  NET_DATAGRAM_COMMAND_NULL = 0,
  NET_DATAGRAM_COMMAND_BEGIN = 1,
  NET_DATAGRAM_COMMAND_ADVANCE = 2,
  NET_DATAGRAM_COMMAND_END = 3,
  NET_DATAGRAM_COMMAND_PADSTATE = 5,
};
constexpr uint8_t kNetDataGramKinds = 8;

// The length of a datagram of that kind; 0 for an invalid kind.
constexpr uint32_t tNetDataGramLength(uint8_t kind) {
  constexpr uint8_t kLengths[kNetDataGramKinds] = {1, 5, 2, 5, 1, 23, 1, 1};
  return kind < kNetDataGramKinds ? kLengths[kind] : 0;
}

// The u32 fields are written byte by byte, lowest first.
inline uint32_t tNetDataGramGetU32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}
inline void tNetDataGramSetU32(uint8_t* at, uint32_t value) {
  for (uint32_t i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// A datagram of one kind as its bytes. Initialise writes the kind byte only.
template <uint8_t kKindOf>
class tNetDataGramOf {
 public:
  static constexpr uint8_t kKind = kKindOf;
  static constexpr uint32_t kLength = tNetDataGramLength(kKindOf);

  tNetDataGramOf() { std::memset(m_Bytes, 0, kLength); Initialise(); }
  void Initialise() { m_Bytes[0] = kKind; }
  uint8_t GetKind() const { return m_Bytes[0]; }
  void SetKind(uint8_t kind) { m_Bytes[0] = kind; }
  const uint8_t* GetBytes() const { return m_Bytes; }
  // From received bytes: false (and nothing changed) unless they are exactly this kind.
  bool FromWire(const uint8_t* in, uint32_t size) {
    if (!in || size != kLength || in[0] != kKind) return false;
    std::memcpy(m_Bytes, in, kLength);
    return true;
  }

 protected:
  uint8_t m_Bytes[kLength];
};

class tNetDataGramNull : public tNetDataGramOf<NET_DATAGRAM_COMMAND_NULL> {};

class tNetDataGramBegin : public tNetDataGramOf<NET_DATAGRAM_COMMAND_BEGIN> {
 public:
  uint32_t GetTime() const { return tNetDataGramGetU32(m_Bytes + 1); }
  void SetTime(uint32_t ms) { tNetDataGramSetU32(m_Bytes + 1, ms); }
};

class tNetDataGramAdvance : public tNetDataGramOf<NET_DATAGRAM_COMMAND_ADVANCE> {
 public:
  uint8_t GetTime() const { return m_Bytes[1]; }
  void SetTime(uint8_t ms) { m_Bytes[1] = ms; }
};

class tNetDataGramEnd : public tNetDataGramOf<NET_DATAGRAM_COMMAND_END> {
 public:
  uint32_t GetTime() const { return tNetDataGramGetU32(m_Bytes + 1); }
  void SetTime(uint32_t ms) { tNetDataGramSetU32(m_Bytes + 1, ms); }
};

class tNetDataGramPadState {
 public:
  static constexpr uint8_t kKind = NET_DATAGRAM_COMMAND_PADSTATE;
  static constexpr uint32_t kSize = 26;
  static constexpr uint32_t kWireSize = tNetDataGramLength(kKind);
  static constexpr uint32_t kAnalogueBytes = 18;

  // Kind 5, repeat count 0, everything else zero (recorders compare whole records).
  tNetDataGramPadState() {
    std::memset(m_Bytes, 0, kSize);
    Initialise();
  }
  void Initialise() { m_Bytes[0] = kKind; }

  uint8_t GetKind() const { return m_Bytes[0]; }
  void SetKind(uint8_t kind) { m_Bytes[0] = kind; }
  uint32_t GetButtons() const { return tNetDataGramGetU32(m_Bytes + 1); }
  void SetButtons(uint32_t buttons) { tNetDataGramSetU32(m_Bytes + 1, buttons); }
  // Analogue value i (0-17); 0 outside.
  int8_t GetAnalogue(uint32_t i) const { return i < kAnalogueBytes ? static_cast<int8_t>(m_Bytes[5 + i]) : 0; }
  void SetAnalogue(uint32_t i, int8_t value) {
    if (i < kAnalogueBytes) m_Bytes[5 + i] = static_cast<uint8_t>(value);
  }
  const uint8_t* GetAnalogueBytes() const { return m_Bytes + 5; }
  void SetAnalogueBytes(const uint8_t* bytes) { std::memcpy(m_Bytes + 5, bytes, kAnalogueBytes); }
  uint16_t GetRunLength() const { return static_cast<uint16_t>(m_Bytes[24] | m_Bytes[25] << 8); }
  void SetRunLength(uint16_t n) {
    m_Bytes[24] = static_cast<uint8_t>(n);
    m_Bytes[25] = static_cast<uint8_t>(n >> 8);
  }
  void IncreaseRunLength() { SetRunLength(static_cast<uint16_t>(GetRunLength() + 1)); }
  void DecreaseRunLength() { SetRunLength(static_cast<uint16_t>(GetRunLength() - 1)); }

  // All 26 bytes.
  const uint8_t* GetBytes() const { return m_Bytes; }
  bool operator==(const tNetDataGramPadState& other) const { return std::memcmp(m_Bytes, other.m_Bytes, kSize) == 0; }
  // The 23 bytes that travel.
  void ToWire(uint8_t (&out)[kWireSize]) const { std::memcpy(out, m_Bytes, kWireSize); }
  // From received bytes: false (and nothing changed) unless they are exactly one pad state.
  bool FromWire(const uint8_t* in, uint32_t size) {
    if (!in || size != kWireSize || in[0] != kKind) return false;
    std::memcpy(m_Bytes, in, kWireSize);
    m_Bytes[23] = 0;
    SetRunLength(0);
    return true;
  }

 private:
  uint8_t m_Bytes[kSize];
};
static_assert(sizeof(tNetDataGramPadState) == tNetDataGramPadState::kSize);
