#include "VunksVUD/Framework/PadState.h"

#include <cstring>

#include "VunksVUD/TurnLogic/Player.h"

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

void PadState::UpdateFrom(const Player* player, uint32_t flags, uint32_t frameCounter) {
  const bool passesOverlay = player && !(player->flags & Player::kFlagRecordedInput) &&
                             ((player->flags & Player::kFlagPassesOverlay) || player->inputKind == 1);
  if ((flags & kFlagOverlay) && !passesOverlay) {
    // A local human behind an overlay reads nothing; other players keep their last values.
    if (player && !(player->flags & (Player::kFlagRecordedInput | Player::kFlagPassesOverlay)) &&
        player->inputKind == Player::kInputLocal)
      Clear(*this);
  } else if (!player || (flags & kFlagIgnoreInput)) {
    Reset(*this);
  } else {
    std::memcpy(analogue, player->input.analogue, kAnalogueBytes);
    if (frameStamp != frameCounter) {
      const uint32_t c = player->input.buttons, b = previousButtons, h = held;
      down = c;
      released = h & ~c;
      pressed = c & ~b;
      held = (c & ~b) | (h & c);
      previousButtons = c;
    }
  }
  frameStamp = frameCounter;
}
