// The link between controls that share one scroll state: a list (a grid list or a scrolling
// list) and the sliders and scroll buttons that show or move where it is scrolled to. Each
// linked object sends its own changes to every peer and applies what it understands of what
// it receives. A value travels one hop: a receiver never sends on from inside a receive, so two
// linked objects cannot echo a value back and forth. A mix-in that lives inside its owner; links
// are not counted and both sides forget a link when either object goes.
#pragma once
#include <cstdint>

class SliderConnection {
 public:
  static constexpr uint32_t kMaxPeers = 4;
  enum enumSliderConnectionValueType : int32_t {
    kValueRange = 0,        // the extent that can be scrolled
    kValuePosition = 1,     // the current scroll position
    kValueVisibleSize = 2,  // how much of the range one view shows
  };

  SliderConnection() = default;
  SliderConnection(const SliderConnection&) = delete;
  SliderConnection& operator=(const SliderConnection&) = delete;
  // Unlinks this object from every peer and every peer from it, so no peer keeps a dangling link.
  ~SliderConnection();

  // Links peer into the first empty slot (nothing when it is already linked, is this object or
  // is null, or when all four slots hold other peers); with bothWays, and only when a slot took
  // it, this object goes into the peer's slots the same way.
  void Connect(SliderConnection* peer, bool bothWays);
  // Empties this object's first slot that holds peer; the peer keeps its link.
  void Disconnect(SliderConnection* peer);
  // Hands the value to every linked peer in slot order.
  void SendValue(enumSliderConnectionValueType type, float value);
  // Applies a value a peer sent; nothing here. Never sends.
  virtual void RecieveRemoteValue(enumSliderConnectionValueType type, float value);

  SliderConnection* GetPeer(uint32_t slot) const { return slot < kMaxPeers ? m_Peers[slot] : nullptr; }
  bool IsConnectedTo(const SliderConnection* peer) const;
  uint32_t GetPeerCount() const;

 private:
  SliderConnection* m_Peers[kMaxPeers] = {};  // not counted
};
