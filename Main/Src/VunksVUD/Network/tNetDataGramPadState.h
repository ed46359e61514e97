// A pad state as the network pipe carries it and as the record of an asynchronous turn keeps
// it: 26 bytes, little-endian, kind 5 at construction and run length 0.
//   0 kind (5 a pad state; 0 in recorded entries)   1-4 button mask   5-22 the 18 analogue bytes
//   23 reserved (0)   24-25 run length (ticks the state held; 0 in datagrams)
// On the network only the first 23 bytes travel.
// Stand-in: the record with its accessors and its wire form.
#pragma once
#include <cstdint>
#include <cstring>

class tNetDataGramPadState {
 public:
  static constexpr uint8_t kKind = 5;
  static constexpr uint32_t kSize = 26;
  static constexpr uint32_t kWireSize = 23;
  static constexpr uint32_t kAnalogueBytes = 18;

  tNetDataGramPadState() {
    std::memset(m_Bytes, 0, kSize);
    m_Bytes[0] = kKind;
  }

  uint8_t GetKind() const { return m_Bytes[0]; }
  void SetKind(uint8_t kind) { m_Bytes[0] = kind; }
  uint32_t GetButtons() const {
    return static_cast<uint32_t>(m_Bytes[1]) | static_cast<uint32_t>(m_Bytes[2]) << 8 |
           static_cast<uint32_t>(m_Bytes[3]) << 16 | static_cast<uint32_t>(m_Bytes[4]) << 24;
  }
  void SetButtons(uint32_t buttons) {
    for (uint32_t i = 0; i < 4; ++i) m_Bytes[1 + i] = static_cast<uint8_t>(buttons >> (8 * i));
  }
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
