// One output set of the log: three channels (information, warning, error), each copying to
// the targets enabled for it.
#pragma once
#include <cstdint>

#include "XBase/ZelResult.h"

class IXSequentialStream;
class XMultiStream;

class LogOutputStreams {
 public:
  enum StreamEnum : uint32_t { kInformation = 0, kWarning = 1, kError = 2, kAll = 3 };
  enum TargetStreamEnum : uint32_t { kTarget0 = 0, kTarget1 = 1 };
  static constexpr uint32_t kChannels = 3;
  static constexpr uint32_t kTargets = 2;

  LogOutputStreams() = default;
  ~LogOutputStreams() { Free(); }
  LogOutputStreams(const LogOutputStreams&) = delete;
  LogOutputStreams& operator=(const LogOutputStreams&) = delete;

  // Takes a reference to the target (null clears it).
  void SetTarget(TargetStreamEnum target, IXSequentialStream* stream);
  // Creates the three channels connected to target 0 only.
  ZelResult Allocate();
  // Drops the channels and the targets.
  void Free();

  // Set or clear the flag (all three channels for kAll) and reconnect.
  ZelResult Enable(StreamEnum channel, TargetStreamEnum target);
  ZelResult Disable(StreamEnum channel, TargetStreamEnum target);
  // Empties the channel, then adds target 0 and target 1 when their flags are set.
  ZelResult ConnectStreams(StreamEnum channel);

  XMultiStream* GetChannel(StreamEnum channel) const {
    return channel < kChannels ? m_Channels[channel] : nullptr;
  }
  bool IsEnabled(StreamEnum channel, TargetStreamEnum target) const {
    return channel < kChannels && target < kTargets && m_Enabled[channel][target] != 0;
  }

 private:
  ZelResult SetFlag(StreamEnum channel, TargetStreamEnum target, uint8_t on);

  XMultiStream* m_Channels[kChannels] = {nullptr, nullptr, nullptr};  // counted
  uint8_t m_Enabled[kChannels][kTargets] = {};
  IXSequentialStream* m_Targets[kTargets] = {nullptr, nullptr};  // counted
};
