#include "VunksVUD/Framework/PadState.h"

#include <cstring>

namespace {
void ClearAnalogue(PadState& record) {
  std::memset(record.analogue, 0, PadState::kAnalogueBytes - 1);
  record.analogue[PadState::kAnalogueBytes - 1] = 255;
}
}  // namespace

void PadState::Clear(PadState& record) {
  record.down = record.released = record.pressed = record.held = 0;
  record.frameStamp = 0;
  ClearAnalogue(record);
}

void PadState::Reset(PadState& record) {
  record.down = record.released = 0;
  ClearAnalogue(record);
}

void PadState::UpdateFrom(const PadSource* player, uint32_t flags, uint32_t frameCounter) {
  const uint32_t markers = player ? player->flags & (PadSource::kFlagRecordedInput | PadSource::kFlagPassesOverlay) : 0;
  const bool network = player && !(markers & PadSource::kFlagRecordedInput) &&
                       ((markers & PadSource::kFlagPassesOverlay) || player->inputKind == PadSource::kInputNetwork);
  if ((flags & kFlagOverlay) && !network) {
    // A local human behind an overlay reads nothing; other players keep their last values.
    if (player && markers == 0 && player->inputKind == PadSource::kInputLocal) Clear(*this);
  } else if (!player || (flags & kFlagIgnoreInput)) {
    Reset(*this);
  } else {
    std::memcpy(analogue, player->input.analogue, kAnalogueBytes);
    if (frameStamp != frameCounter) {
      // A button becomes held when it is newly pressed and stays held while it is down, so one
      // already down at a Clear reports no click when it is let go.
      const uint32_t c = player->input.buttons, b = previousButtons, h = held;
      down = c;
      released = h & ~c;
      pressed = c & ~b;
      held = c & (h | ~b);
      previousButtons = c;
    }
  }
  frameStamp = frameCounter;
}

void PadState::Combine(PadState& record, const PadState* pads, uint32_t n) {
  record.previousButtons = record.down = record.released = record.pressed = record.held = 0;
  std::memset(record.analogue, 0, kAnalogueBytes);
  for (uint32_t i = 0; i < n; ++i) {
    const PadState& s = pads[i];
    record.previousButtons |= s.previousButtons;
    record.down |= s.down;
    record.released |= s.released;
    record.pressed |= s.pressed;
    record.held |= s.held;
    for (uint32_t b = 0; b < kAnalogueBytes; ++b) record.analogue[b] = static_cast<uint8_t>(record.analogue[b] + s.analogue[b]);
  }
}
