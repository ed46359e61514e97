/*
 * Routes three log channels to at most two shared targets. SetTarget stores counted references,
 * Allocate builds the channels, and Enable and Disable change a flag and rebuild the channel's
 * list through ConnectStreams. SetTarget does not touch the channels, so a new target reaches a
 * channel only at its next Allocate or reconnect.
 */
#include "XBase/LogOutputStreams.h"

#include "XBase/XMultiStream.h"

void LogOutputStreams::SetTarget(TargetStreamEnum target, IXSequentialStream* stream) {
  if (target >= kTargets) return;
  // The new reference is taken before the old one is dropped, so setting the stream already held
  // cannot release its last reference.
  if (stream) stream->AddRef();
  if (m_Targets[target]) m_Targets[target]->Release();
  m_Targets[target] = stream;
}

ZelResult LogOutputStreams::Allocate() {
  ZelResult r = ZEL_OK;
  for (uint32_t c = 0; c < kChannels; ++c) {
    if (!m_Channels[c]) {
      m_Channels[c] = XMultiStream::CreateInstance();
      m_Channels[c]->AddRef();
    }
    m_Channels[c]->RemoveAllStreams();
    if (m_Targets[kTarget0]) r = m_Channels[c]->AddStream(m_Targets[kTarget0]);
    m_Enabled[c][kTarget0] = 1;
    m_Enabled[c][kTarget1] = 0;
  }
  return r;
}

void LogOutputStreams::Free() {
  for (XMultiStream*& c : m_Channels) {
    if (c) {
      // Emptied before the release, so that a channel someone else still holds stops writing to
      // the targets.
      c->RemoveAllStreams();
      c->Release();
      c = nullptr;
    }
  }
  for (IXSequentialStream*& t : m_Targets) {
    if (t) t->Release();
    t = nullptr;
  }
}

ZelResult LogOutputStreams::SetFlag(StreamEnum channel, TargetStreamEnum target, uint8_t on) {
  if (target >= kTargets) return ZEL_E_FAIL;
  // kAll equals kChannels (3), so it has to be handled before the range check below, which would
  // refuse it.
  if (channel == kAll) {
    ZelResult r = ZEL_OK;
    for (uint32_t c = 0; c < kChannels; ++c) {
      m_Enabled[c][target] = on;
      r = ConnectStreams(static_cast<StreamEnum>(c));
    }
    return r;
  }
  if (channel >= kChannels) return ZEL_E_FAIL;
  m_Enabled[channel][target] = on;
  return ConnectStreams(channel);
}

ZelResult LogOutputStreams::Enable(StreamEnum channel, TargetStreamEnum target) {
  return SetFlag(channel, target, 1);
}

ZelResult LogOutputStreams::Disable(StreamEnum channel, TargetStreamEnum target) {
  return SetFlag(channel, target, 0);
}

ZelResult LogOutputStreams::ConnectStreams(StreamEnum channel) {
  if (channel >= kChannels || !m_Channels[channel]) return ZEL_E_FAIL;
  XMultiStream* c = m_Channels[channel];
  ZelResult r = c->RemoveAllStreams();
  for (uint32_t t = 0; t < kTargets; ++t)
    if (m_Enabled[channel][t] && m_Targets[t]) r = c->AddStream(m_Targets[t]);
  return r;
}
