// The way every object of the network session layer is built: a state function run once per
// update, a flag word and a request code. A state that changes state stores the next one and
// returns; the next state runs from the next update (a state may install itself again).
// Bit 0 of the flags means idle (closed), bit 1 busy; at construction the flags are 1 and the
// request 0. kTerminator ends the list of the flag call and is the number of bits the class
// uses (NetworkMan 17; tNetSession, tNetPlayer and tNetDataPipe 8; tNetPlayerSet, tNetMirror
// and tNetSequencer 5).
#pragma once
#include <cstdint>
#include <initializer_list>

template <class T, uint32_t kTerminator>
class tNetStateObject {
 public:
  using StateFunction = void (T::*)();
  static constexpr uint32_t kFlagEnd = kTerminator;
  static constexpr uint32_t kFlagIdle = 0;
  static constexpr uint32_t kFlagBusy = 1;

  explicit tNetStateObject(StateFunction initial) : m_State(initial) {}

  void SetState(StateFunction next) { m_State = next; }
  StateFunction GetState() const { return m_State; }
  // A request that is not 0 also marks the object busy.
  void SetRequest(uint32_t request) {
    m_Request = request;
    if (request != 0) m_Flags |= 1u << kFlagBusy;
  }
  uint32_t GetRequest() const { return m_Request; }
  uint32_t GetFlags() const { return m_Flags; }
  bool IsFlagSet(uint32_t bit) const { return bit < 32 && ((m_Flags >> bit) & 1u) != 0; }

  // Sets (or clears) the listed bits; the list ends with kFlagEnd, and a list of kFlagEnd alone
  // means all 32 bits. Numbers past the terminator are not read; bits above 31 are ignored.
  template <class... Bits>
  void SetFlags(bool set, Bits... bits) {
    const std::initializer_list<uint32_t> list{static_cast<uint32_t>(bits)...};
    uint32_t mask = 0;
    for (uint32_t bit : list) {
      if (bit == kTerminator) break;
      if (bit < 32) mask |= 1u << bit;
    }
    if (list.size() == 0 || *list.begin() == kTerminator) mask = 0xFFFFFFFFu;
    m_Flags = set ? (m_Flags | mask) : (m_Flags & ~mask);
  }

 protected:
  // Runs the state function once.
  void RunState() {
    if (m_State) (static_cast<T*>(this)->*m_State)();
  }

 private:
  StateFunction m_State;
  uint32_t m_Flags = 1;
  uint32_t m_Request = 0;
};
