#include <gtest/gtest.h>

#include "VunksVUD/App/GameLogic.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"

// A player manager with its eight players; the game players' ids are the case's to give.
struct Players : PlayerMan {
  Players() {
    Initialize();
    for (uint32_t i = 0; i < kGamePlayers; ++i) GetGamePlayer(i)->id = 100 + i;
  }
};

TEST(PadState, EdgesAcrossFrames) {
  Players players;
  Player& p = *players.GetGamePlayer(0);
  p.id = 7;
  p.inputKind = Player::kInputLocal;
  PadState pad;
  struct Frame {
    uint32_t buttons, down, pressed, released, held;
  } frames[] = {
      {0x1, 0x1, 0x1, 0x0, 0x1},  // pressed
      {0x3, 0x3, 0x2, 0x0, 0x3},  // held, and a second button pressed
      {0x2, 0x2, 0x0, 0x1, 0x2},  // the first released
      {0x0, 0x0, 0x0, 0x2, 0x0},
  };
  for (const Frame& f : frames) {
    players.AdvanceFrame();
    p.input.buttons = f.buttons;
    EXPECT_EQ(GameLogic::GetPadStateForPlayer(pad, 0, 7, 0), players.GetFrameCounter());
    EXPECT_EQ(pad.down, f.down);
    EXPECT_EQ(pad.pressed, f.pressed);
    EXPECT_EQ(pad.released, f.released);
    EXPECT_EQ(pad.held, f.held);
    EXPECT_EQ(pad.frameStamp, players.GetFrameCounter());
  }
}

TEST(PadState, ASecondFillInOneFrameCopiesTheAnalogueBytesAndKeepsTheEdges) {
  Players players;
  Player& p = *players.GetGamePlayer(1);
  p.id = 3;
  p.inputKind = Player::kInputLocal;
  PadState pad;
  players.AdvanceFrame();
  p.input.buttons = 0x4;
  p.input.analogue[0] = 10;
  GameLogic::GetPadStateForPlayer(pad, 0, 3, 0);
  p.input.buttons = 0x0;
  p.input.analogue[0] = 20;
  GameLogic::GetPadStateForPlayer(pad, 0, 3, 0);
  EXPECT_EQ(pad.analogue[0], 20);
  EXPECT_EQ(pad.pressed, 0x4u);
  EXPECT_EQ(pad.down, 0x4u);
}

TEST(PadState, OverlayIgnoreAndMissingPlayers) {
  Players players;
  struct Case {
    uint32_t kind, flags, passFlags;
    bool clears, updates;
  } cases[] = {
      {Player::kInputLocal, 2, 0, true, false},                           // a local human reads nothing
      {Player::kInputComputer, 2, 0, false, false},                       // a computer keeps its values
      {Player::kInputLocal, 2, Player::kFlagPassesOverlay, false, true},  // bit 4 passes the overlay
      {1, 2, 0, false, true},                                             // input kind 1 passes too
  };
  for (const Case& c : cases) {
    Player& p = *players.GetGamePlayer(2);
    p.id = 9;
    p.inputKind = c.kind;
    p.flags = c.passFlags;
    PadState pad;
    players.AdvanceFrame();
    p.input.buttons = 0x8;
    GameLogic::GetPadStateForPlayer(pad, 0, 9, 0);  // the last values: 0x8 down
    players.AdvanceFrame();
    p.input.buttons = 0x10;
    GameLogic::GetPadStateForPlayer(pad, c.flags, 9, 0);
    const uint32_t expect = c.clears ? 0u : (c.updates ? 0x10u : 0x8u);
    EXPECT_EQ(pad.down, expect) << "kind " << c.kind << " flags " << c.passFlags;
    EXPECT_EQ(pad.frameStamp, players.GetFrameCounter());
  }
  // No such player, or input ignored: down cleared, pressed kept.
  PadState pad;
  pad.pressed = 0x20;
  pad.down = 0x20;
  GameLogic::GetPadStateForPlayer(pad, 0, 1234, 0);
  EXPECT_EQ(pad.down, 0u);
  EXPECT_EQ(pad.pressed, 0x20u);
  EXPECT_EQ(pad.analogue[17], 255);
}

TEST(PadState, TheCombinedPadSumsTheAnalogueBytes) {
  Players players;
  for (uint32_t i = 0; i < 4; ++i) players.GetPadPlayer(i)->inputKind = 2;  // computers keep values
  PadState scratch[4], combined;
  for (PadState& s : scratch) PadState::Clear(s);
  GameLogic::GetCombinedPadState(combined, scratch, 2, 0);
  EXPECT_EQ(combined.analogue[17], 252);  // 4 x 255 modulo 256
  EXPECT_EQ(combined.analogue[0], 0);
  players.GetPadPlayer(2)->inputKind = Player::kInputLocal;
  players.GetPadPlayer(2)->input.buttons = 0x40;
  players.AdvanceFrame();
  GameLogic::GetCombinedPadState(combined, scratch, 0, 0);
  EXPECT_EQ(combined.down, 0x40u);
  EXPECT_EQ(combined.pressed, 0x40u);
}

TEST(PadState, AButtonHeldThroughAClearIsNotHeldUntilPressedAgain) {
  Players players;
  Player& p = *players.GetGamePlayer(0);
  p.id = 5;
  PadState pad;
  const auto fill = [&](uint32_t buttons) {
    players.AdvanceFrame();
    p.input.buttons = buttons;
    GameLogic::GetPadStateForPlayer(pad, 0, 5, 0);
  };
  fill(0x10);
  EXPECT_EQ(pad.held, 0x10u);
  PadState::Clear(pad);
  EXPECT_EQ(pad.previousButtons, 0x10u);  // kept by the clear
  fill(0x10);  // still down: not newly pressed, so not held
  EXPECT_EQ(pad.down, 0x10u);
  EXPECT_EQ(pad.pressed, 0u);
  EXPECT_EQ(pad.held, 0u);
  fill(0x0);  // let go: no click reported
  EXPECT_EQ(pad.released, 0u);
  fill(0x10);  // pressed again: held
  EXPECT_EQ(pad.pressed, 0x10u);
  EXPECT_EQ(pad.held, 0x10u);
  fill(0x0);
  EXPECT_EQ(pad.released, 0x10u);
}
