#include "VunksVUD/Framework/RawInputTranslator.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/HudInputView.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/MatchInputView.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XInput/DisplayMetrics.h"
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "XApp/InputMessages.h"
#include "XApp/InputService.h"
#include "XApp/Message.h"
#include "XBase/ZelTime.h"

namespace {

uint64_t g_NowMs = 100000;
uint64_t TestClock() { return g_NowMs; }

// The game's answer on the golden donkey, as the test sets it.
bool g_GoldenDonkey = false;
bool GoldenDonkeyAvailable() { return g_GoldenDonkey; }

// The creature's weapon (from id 37 a utility, held as the utility).
void SetWeapon(Vunk& vunk, int32_t weapon) {
  vunk.SetWeapon(weapon >= 37 ? 0 : weapon);  // lets go of any utility
  vunk.SetUtility(weapon >= 37 ? weapon : -1);
}

// A creature made as the creature manager makes one, current with the weapon.
ZelPtr<Vunk> CurrentVunk(VunkMan& vunks, int32_t weapon) {
  ZelPtr<Vunk> vunk(static_cast<Vunk*>(static_cast<IXSerializable*>(ZelFactory<Vunk>(Vunk::StaticClass()))));
  vunks.AddVunk(vunk.Get());
  vunks.SetCurrentVunk(0);
  SetWeapon(*vunk, weapon);
  return vunk;
}

// The match's HUD as the translator reaches it: what it was told last, and the weapon panel's
// pending choice (taken once).
class FakeHud : public IHudInputView {
 public:
  FakeHud() { IHudInputView::Install(this); }
  ~FakeHud() override { IHudInputView::Remove(this); }
  bool IsWeaponPanelOpen() const override { return panelOpen; }
  int32_t TakeWeaponPanelChoice() override {
    const int32_t taken = choice;
    choice = -1;
    return taken;
  }
  void SetButtonLayout(const ButtonRect* groups, uint32_t n) override {
    for (uint32_t i = 0; i < n && i < kButtonGroups; ++i) buttons[i] = groups[i];
  }
  void SetDpadLayout(float x, float y, float scale) override {
    dpad[0] = x;
    dpad[1] = y;
    dpad[2] = scale;
  }
  void SetButtonStyle(uint32_t s) override { style = s; }
  bool panelOpen = false;
  int32_t choice = -1;
  ButtonRect buttons[kButtonGroups];
  float dpad[3] = {0, 0, 0};
  uint32_t style = 99;
};

// The match as the translator sees it, with a weapon manager whose held weapon is in the fire
// state the case sets (2: charging).
class HeldWeaponView : public MatchInputView {
 public:
  bool HasWeaponManager() const override { return true; }
  uint32_t GetWeaponUseState() const override { return state; }
  uint32_t state = 0;
};

enum : uint32_t { kKeyA = 0, kKeyS = 1, kKeyW = 13, kKeyReturn = 36, kKeySpace = 49, kKey3 = 20,
                  kKeyTab = 48, kKeyRightArrow = 124, kKeyUpArrow = 126 };

class RawInputTranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MatchInputView::Install();
    ZelSetClockOverride(&TestClock);
    SetDisplayWidth(480);
    SetDisplayHeight(272);
    SetTouchWidth(480);
    SetTouchHeight(272);
    OSXInputMapper::GetInstance()->SetDefaults();
    OSXKeyboard::ClearFrontEndKeys();
    OSXInput::GetInstance()->SetIdle(false);
    PlatformTouchList::Clear();
    g_GoldenDonkey = false;
    FrameworkHooks hooks{};
    hooks.isGoldenDonkeyAvailable = &GoldenDonkeyAvailable;
    SetFrameworkHooks(hooks);
    input.Update();  // reads the touch area and the aspect
    input.SetUpLayout();
  }
  void TearDown() override {
    SetFrameworkHooks({});
    IMatchInputView::Install(nullptr);
    ZelSetClockOverride(nullptr);
    PlatformTouchList::Clear();
  }

  void Key(uint32_t code, bool down) {
    const KeyboardMessage m(code, 0, down ? 1 : 0);
    input.HandleMessage(&m);
  }
  void Button(uint32_t button, bool down, uint8_t pad = 0) {
    const JoystickButtonMessage m(button, pad, down ? 1 : 0);
    input.HandleMessage(&m);
  }
  void Axis(uint32_t axis, float v, uint8_t pad = 0) {
    const JoystickAxisMessage m(axis, pad, v);
    input.HandleMessage(&m);
  }
  void Mouse(uint32_t event, int16_t dx = 0, int16_t dy = 0, float wheel = 0) {
    MouseEventMessage m;
    m.event = event;
    m.button = 0;
    m.deltaX = dx;
    m.deltaY = dy;
    m.wheel = wheel;
    input.HandleMessage(&m);
  }
  // Two updates, so that exactly one aim update runs.
  void Tick() {
    input.Update();
    input.Update();
  }
  // Points the pointer at screen fractions x, y.
  void Point(float x, float y) {
    Axis(0, x * 480);
    Axis(1, y * 272);
  }
  void Touch(uint32_t i, float x, float y) {
    PlatformTouch& t = PlatformTouchList::GetTouch(i);
    t.active = 1;
    t.startX = t.x = x * 480;
    t.startY = t.y = y * 272;
  }
  bool Bit(uint32_t n) const { return input.GetPad(0).Bit(n); }
  uint8_t Byte(uint32_t n) const { return input.GetPad(0).Byte(n); }
  bool FrontEnd(uint32_t n) { return OSXKeyboard::TakeFrontEndKey(n, true); }

  RawInputTranslator input;
};

TEST_F(RawInputTranslatorTest, KeysSetTheirBits) {
  Key(kKeySpace, true);  // no turn logic: fire sets nothing
  EXPECT_FALSE(Bit(4));
  Key(kKeySpace, false);
  EXPECT_TRUE(FrontEnd(4));

  BaseTurnLogic logic;
  Key(kKeySpace, true);
  EXPECT_TRUE(Bit(4));
  Key(kKeySpace, false);
  EXPECT_FALSE(Bit(4));

  Key(kKeyReturn, true);  // jump without a HUD sets nothing
  EXPECT_FALSE(Bit(7));
  Key(kKeyReturn, false);
  FakeHud hud;
  Key(kKeyReturn, true);
  EXPECT_TRUE(Bit(7) && Bit(25));
  Key(kKeyReturn, false);
  EXPECT_FALSE(Bit(7) || Bit(25));

  Key(kKey3, true);  // fuse time 3
  EXPECT_EQ(Byte(7), 3);
  EXPECT_TRUE(Bit(3) && Bit(30));
  Key(kKey3, false);
  EXPECT_FALSE(Bit(3) || Bit(30));
  Key(kKeyTab, true);
  EXPECT_TRUE(Bit(3));
  Key(kKeyTab, false);

  logic.StartMain_HotSeat();  // any key presses bit 1
  Key(77, true);
  EXPECT_TRUE(Bit(1));
  Key(77, false);
  EXPECT_FALSE(Bit(1));
}

TEST_F(RawInputTranslatorTest, RopeVariantsOfJumpFireAndDirections) {
  BaseTurnLogic logic;
  FakeHud hud;
  VunkMan vunks;
  HeldWeaponView weapons;
  IMatchInputView::Install(&weapons);
  ZelPtr<Vunk> vunk = CurrentVunk(vunks, 37);  // rope, in use
  weapons.state = 2;
  Key(kKeyReturn, true);
  EXPECT_TRUE(Bit(3));
  EXPECT_FALSE(Bit(7));
  Key(kKeyReturn, false);
  Key(kKeyW, true);  // up with the rope climbs
  EXPECT_TRUE(Bit(1) && Bit(25));
  Key(kKeyW, false);
  EXPECT_FALSE(Bit(1));
  Key(kKey3, true);  // no fuse with a utility
  EXPECT_FALSE(Bit(3));
  Key(kKey3, false);

  SetWeapon(*vunk, 40);  // teleport
  Key(kKeyA, true);
  EXPECT_TRUE(Bit(16));
  EXPECT_FALSE(Bit(1));
  Key(kKeyA, false);
  EXPECT_FALSE(Bit(16));
}

TEST_F(RawInputTranslatorTest, FrontEndKeyRepeatsWhileInputKeepsComing) {
  Key(kKeyReturn, true);
  EXPECT_FALSE(FrontEnd(4));
  for (int i = 0; i < 25; ++i) input.LogicUpdate(0);
  EXPECT_FALSE(FrontEnd(4));
  input.LogicUpdate(0);  // 520 ms
  EXPECT_TRUE(FrontEnd(4));
  for (int i = 0; i < 24; ++i) input.LogicUpdate(0);
  EXPECT_FALSE(FrontEnd(4));
  input.LogicUpdate(0);  // 1020 ms
  EXPECT_TRUE(FrontEnd(4));
  OSXInput::GetInstance()->SetIdle(true);
  for (int i = 0; i < 24; ++i) input.LogicUpdate(0);
  EXPECT_FALSE(input.GetReleasedFlag());
  input.LogicUpdate(0);  // the repeat stops instead
  EXPECT_FALSE(FrontEnd(4));
  EXPECT_TRUE(input.GetReleasedFlag());
  EXPECT_EQ(input.GetRepeatKey(), RawInputTranslator::kNoRepeatKey);
  Key(kKeyReturn, false);
  EXPECT_TRUE(FrontEnd(4));
}

TEST_F(RawInputTranslatorTest, AnArrowMappedToFireIsNotTheSelectKey) {
  OSXInputMapper::GetInstance()->SetKey(kIGAFire, kKeyUpArrow);
  input.RaiseFrontEndKey(kKeyUpArrow);
  EXPECT_FALSE(FrontEnd(4));
  EXPECT_TRUE(FrontEnd(0));
  Key(kKeyS, false);  // a key mapped to down raises down
  EXPECT_TRUE(FrontEnd(1));
  Key(99, false);  // F3: nothing
  for (uint32_t n = 0; n < 5; ++n) EXPECT_FALSE(FrontEnd(n));
}

TEST_F(RawInputTranslatorTest, TheWheelClampsTheZoomByte) {
  for (int i = 0; i < 20; ++i) Mouse(kMouseWheel, 0, 0, 1);
  EXPECT_EQ(Byte(9), 119);
  for (int i = 0; i < 40; ++i) Mouse(kMouseWheel, 0, 0, -1);
  EXPECT_EQ(Byte(9), 136);
  Tick();
  EXPECT_TRUE(Bit(9));
  Mouse(kMouseWheel, 0, 0, 0);
  Tick();
  EXPECT_EQ(Byte(9), 0);
  EXPECT_FALSE(Bit(9));
}

TEST_F(RawInputTranslatorTest, ReleasingTheMouseWithATargetedWeapon) {
  VunkMan vunks;
  ZelPtr<Vunk> vunk = CurrentVunk(vunks, 6);  // air strike
  Tick();
  Mouse(kMouseButtonDown);
  EXPECT_TRUE(Bit(4));
  Mouse(kMouseMotion, 3, 2);
  EXPECT_TRUE(Bit(5) && Bit(6) && Bit(20) && Bit(21) && Bit(25));
  Key(kKey3, true);  // byte 7 carries a fuse time
  Mouse(kMouseButtonUp);
  EXPECT_FALSE(Bit(4) || Bit(25));
  EXPECT_EQ(Byte(7), 0);
  Mouse(kMouseMotion, 3, 2);
  EXPECT_FALSE(Bit(25));
  Tick();
  Mouse(kMouseMotion, 3, 2);
  EXPECT_TRUE(Bit(25));
}

TEST_F(RawInputTranslatorTest, ByteEighteenIsNoneUnlessThePanelHasASelection) {
  Tick();
  for (uint32_t p = 0; p < 4; ++p) EXPECT_EQ(input.GetPad(p).Byte(18), 255);
  BaseTurnLogic logic;
  FakeHud hud;
  logic.OpenWeaponPanel();
  Tick();
  EXPECT_EQ(Byte(18), 255);
  hud.choice = 12;
  // Every update writes 255; the aim update, every second update, puts the selection in.
  input.Update();
  const uint8_t first = Byte(18);
  input.Update();
  const uint8_t second = Byte(18);
  EXPECT_NE(first, second);
  EXPECT_EQ(first + second, 12 + 255);
  EXPECT_EQ(input.GetPad(1).Byte(18), 255);
  // The choice was taken: it does not come back.
  EXPECT_EQ(hud.choice, -1);
  input.Update();
  EXPECT_EQ(Byte(18), 255);
  input.Update();
  EXPECT_EQ(Byte(18), 255);
}

TEST_F(RawInputTranslatorTest, PointerAxesAndJoystickButtons) {
  Axis(0, 0);
  EXPECT_EQ(RawInputTranslator::GetPointerX(), 0.0f);
  EXPECT_EQ(Byte(5), 129);  // -127
  Axis(0, 480);
  EXPECT_EQ(Byte(5), 127);
  Axis(10, 480, 2);
  EXPECT_EQ(input.GetPad(2).Byte(16), 127);
  Axis(16, -7);
  EXPECT_EQ(Byte(9), 249);
  Axis(16, std::nanf(""));  // not a number: neutral
  EXPECT_EQ(Byte(9), 0);
  Button(7, true, 3);
  EXPECT_TRUE(input.GetPad(3).Bit(23));
  EXPECT_FALSE(Bit(23));
  Button(7, false, 3);
  EXPECT_FALSE(input.GetPad(3).Bit(23));
  EXPECT_TRUE(input.GetReleasedFlag());
}

TEST_F(RawInputTranslatorTest, AimFromCameraKeysCursorModeAndHoldTime) {
  Key(kKeyRightArrow, true);  // camera right
  Tick();
  EXPECT_EQ(Byte(1), 114);  // 0.9 x 127
  Key(kKeyRightArrow, false);
  Tick();
  EXPECT_EQ(Byte(1), 0);

  VunkMan vunks;
  ZelPtr<Vunk> vunk = CurrentVunk(vunks, 0);  // bazooka: aimed
  Key(kKeyW, true);
  Tick();
  EXPECT_EQ(Byte(15), 12);  // a tenth of full speed at once
  EXPECT_TRUE(Bit(20) && Bit(14));
  g_NowMs += 1000;
  Tick();
  EXPECT_EQ(Byte(15), 127);
  Key(kKeyW, false);

  BaseTurnLogic logic;
  logic.StartMain_TeleportIn();
  Key(kKeyA, true);
  Tick();
  EXPECT_EQ(static_cast<int8_t>(Byte(14)), -38);
  EXPECT_TRUE(Bit(25) && Bit(30) && Bit(5));
  Key(kKeyA, false);
}

// A match after another starts aiming as in a fresh program: the aim update runs on its
// second update, and the cursor mode and targeted bit that the match before left on pad 0
// are gone.
TEST_F(RawInputTranslatorTest, AMatchAfterAnotherStartsAimingAfresh) {
  {
    BaseTurnLogic first;
    first.StartMain_TeleportIn();
    for (int i = 0; i < 2 && !Bit(30); ++i) input.Update();
    ASSERT_TRUE(Bit(25) && Bit(30));  // cursor mode: the aim update has just run
    input.Update();                   // the match ends on an update that did not aim
  }
  input.Update();  // the front end between the matches keeps the cursor mode
  input.Update();
  BaseTurnLogic second;
  Key(kKeyRightArrow, true);  // camera right: byte 1 at the next aim update
  input.Update();
  EXPECT_FALSE(Bit(25));
  EXPECT_FALSE(Bit(30));
  EXPECT_EQ(Byte(1), 0);
  input.Update();
  EXPECT_EQ(Byte(1), 114);
  Key(kKeyRightArrow, false);
}

// A restore that moves the game clock an odd number of ticks moves the aim toggle with it: the
// aim update then runs one update later (an even move leaves it where it was).
TEST_F(RawInputTranslatorTest, ARestoreMovesTheAimToggleWithTheGameClock) {
  input.Update();  // outside a match
  BaseTurnLogic logic;
  Key(kKeyRightArrow, true);
  input.Update();  // the match's first update does not aim
  RawInputTranslator::MoveAimToggle(-4);
  input.Update();
  EXPECT_EQ(Byte(1), 114);
  Key(kKeyRightArrow, false);
  input.Update();
  RawInputTranslator::MoveAimToggle(-3);
  input.Update();  // would aim, but the clock went back an odd number of ticks
  EXPECT_EQ(Byte(1), 114);
  input.Update();
  EXPECT_EQ(Byte(1), 0);
}

// --- on-screen controls ---

TEST_F(RawInputTranslatorTest, LayoutAtStart) {
  const float aspect = 480.0f / 272.0f;
  EXPECT_NEAR(input.GetLayoutRect(0).x, 0.276875f, 1e-6f);
  const RawInputTranslator::VirtualDpad& pad = input.GetVirtualDpad();
  EXPECT_NEAR(pad.centreX, 0.121875f, 1e-6f);
  EXPECT_NEAR(pad.height, 0.15f * aspect, 1e-6f);
  EXPECT_NEAR(pad.centreY, 0.02f + pad.height * 1.625f * 0.5f, 1e-6f);
  EXPECT_NEAR(pad.deadZone, 0.0365625f, 1e-6f);

  input.SetZoneEnabled(4, true);
  const RawInputTranslator::TouchZone* fire = input.FindZone(4);
  EXPECT_NEAR(fire->rect.x, 0.732f, 1e-6f);
  EXPECT_NEAR(fire->rect.height, 0.12f * aspect, 1e-6f);
  input.SetZoneEnabled(4, false);
  EXPECT_EQ(fire->rect.x, -1.0f);
  Tick();
  const RawInputTranslator::TouchZone* pause = input.FindZone(27);
  EXPECT_NEAR(pause->rect.width, 0.15f * 1.8f * 272 / 480, 1e-6f);
  EXPECT_NEAR(pause->rect.x, 1 - pause->rect.width, 1e-6f);
  const RawInputTranslator::TouchZone* donkey = input.FindZone(15);
  EXPECT_NEAR(donkey->rect.y, 0.76f - 0.1f * aspect, 1e-6f);

  FakeHud hud;
  BaseTurnLogic logic;
  Tick();
  EXPECT_NEAR(hud.buttons[3].x, 0.94f, 1e-6f);
  logic.StartMain_TeleportIn();
  Tick();
  EXPECT_EQ(hud.buttons[3].x, -1.0f);
  EXPECT_EQ(hud.buttons[3].width, 0.0f);
  EXPECT_NEAR(hud.buttons[1].x, 0.732f + 0.06f, 1e-6f);  // fire
  EXPECT_EQ(hud.style, 0u);  // touch sprites for input method 1
  EXPECT_NEAR(hud.dpad[2], 1.625f, 1e-6f);
}

TEST_F(RawInputTranslatorTest, ARunThatDrawsNothingPlacesTheZonesButLeavesTheHudsControls) {
  // The graphics walk off, as in a run that draws nothing; on again at the end whatever happens.
  struct WalkOff {
    WalkOff() { TaskMan::SetGraphicsWalk(false); }
    ~WalkOff() { TaskMan::SetGraphicsWalk(true); }
  };
  FakeHud hud;
  {
    WalkOff off;
    Tick();
    // The touch zones are the match's input: placed all the same (the up and down zones at
    // their table places, the pause button from the display's shape).
    const RawInputTranslator::TouchZone* up = input.FindZone(28);
    const RawInputTranslator::TouchZone* down = input.FindZone(29);
    EXPECT_NEAR(up->rect.y, 0.666f, 1e-6f);
    EXPECT_NEAR(down->rect.y, 0.0f, 1e-6f);
    EXPECT_NEAR(down->rect.height, 0.333f, 1e-6f);
    const RawInputTranslator::TouchZone* pause = input.FindZone(27);
    EXPECT_NEAR(pause->rect.x, 1 - 0.15f * 1.8f * 272 / 480, 1e-6f);
    // The HUD's buttons, pad and sprites are only drawn: it is told nothing.
    EXPECT_EQ(hud.style, 99u);
    EXPECT_EQ(hud.dpad[2], 0.0f);
    EXPECT_EQ(hud.buttons[1].x, 0.0f);
  }
  // The first tick that draws places them as a run that drew throughout would.
  Tick();
  EXPECT_EQ(hud.style, 0u);
  EXPECT_NEAR(hud.dpad[2], 1.625f, 1e-6f);
  EXPECT_NEAR(hud.buttons[1].x, 0.732f + 0.06f, 1e-6f);
}

TEST_F(RawInputTranslatorTest, VirtualDpadDeadZoneStrengthAndMargin) {
  const RawInputTranslator::VirtualDpad& pad = input.GetVirtualDpad();
  const float W = pad.width * pad.scale, dz = pad.deadZone;
  Touch(0, pad.centreX, pad.centreY);
  input.UpdateVirtualDpad(0);
  EXPECT_TRUE(pad.touched);
  for (uint32_t d = 0; d < 4; ++d) EXPECT_FALSE(input.GetDirection(d));

  const float x = pad.centreX + dz + 0.05f;
  Touch(0, x, pad.centreY);
  input.UpdateVirtualDpad(0);
  EXPECT_TRUE(input.GetDirection(RawInputTranslator::kRight));
  EXPECT_NEAR(input.GetDirectionStrength(RawInputTranslator::kRight), 0.05f / (W - dz) * 2, 1e-4f);

  Touch(0, pad.centreX + W / 2 + 0.2f * W, pad.centreY);  // outside the box, inside the margin
  input.UpdateVirtualDpad(0);
  EXPECT_TRUE(pad.touched);
  EXPECT_TRUE(input.GetDirection(RawInputTranslator::kRight));
  EXPECT_EQ(input.GetDirectionStrength(RawInputTranslator::kRight), 1.0f);
  EXPECT_EQ(Byte(14), 127);
  input.ApplyVirtualDpadBits(0);
  EXPECT_TRUE(Bit(6));

  PlatformTouchList::GetTouch(0).active = 0;
  input.UpdateVirtualDpad(0);
  Touch(0, pad.centreX + W / 2 + 0.2f * W, pad.centreY);  // no direction held: no margin
  input.UpdateVirtualDpad(0);
  EXPECT_FALSE(pad.touched);
}

TEST_F(RawInputTranslatorTest, PinchResizesTheDpadWithinItsLimits) {
  input.SetHudAdjustMode(1);
  Touch(0, 0.1f, 0.5f);
  Touch(1, 0.9f, 0.5f);
  PlatformTouchList::GetTouch(0).x = 0.4f * 480;
  PlatformTouchList::GetTouch(1).x = 0.6f * 480;
  PlatformTouchList::SetGesturePair(0, 1);
  Axis(14, 0);
  EXPECT_NEAR(input.GetVirtualDpad().scale, 1.615f, 1e-5f);
  // A message for a pad without a record still adjusts the on-screen pad.
  const float scale = input.GetVirtualDpad().scale;
  Axis(14, 0, 5);
  EXPECT_LT(input.GetVirtualDpad().scale, scale);
  for (int i = 0; i < 200; ++i) Axis(14, 0);
  EXPECT_NEAR(input.GetVirtualDpad().scale, 0.5f, 1e-6f);
  EXPECT_NEAR(input.GetVirtualDpad().deadZone, 0.15f * 0.5f * 0.15f, 1e-6f);
  std::swap(PlatformTouchList::GetTouch(0).x, PlatformTouchList::GetTouch(0).startX);
  std::swap(PlatformTouchList::GetTouch(1).x, PlatformTouchList::GetTouch(1).startX);
  for (int i = 0; i < 400; ++i) Axis(14, 0);
  EXPECT_NEAR(input.GetVirtualDpad().scale, 3.0f, 1e-5f);
}

TEST_F(RawInputTranslatorTest, TouchingZonesSetsTheirBits) {
  Point(0.5f, 0.8f);  // the top middle third
  Button(0, true);
  EXPECT_TRUE(Bit(28) && Bit(19) && Bit(1));
  Button(0, false);
  EXPECT_FALSE(Bit(28) || Bit(19) || Bit(1));

  HeldWeaponView weapons;
  IMatchInputView::Install(&weapons);
  input.SetZoneEnabled(15, true);
  Point(0.93f, 0.7f);
  Button(0, true);  // the Zozodo Vavozu is not available: the scan goes on
  EXPECT_FALSE(Bit(15));
  EXPECT_TRUE(Bit(19));
  Button(0, false);
  g_GoldenDonkey = true;
  Button(0, true);
  EXPECT_TRUE(Bit(15));
  EXPECT_FALSE(Bit(19));  // and with a weapon manager it stops the scan
  Point(0.5f, 0.5f);
  input.Update();  // the pointer left the zone
  EXPECT_FALSE(Bit(15));
  Button(0, false);
}

TEST_F(RawInputTranslatorTest, TouchListPressesButtonsAndFlagsTheTouch) {
  input.SetZoneEnabled(4, true);
  Touch(0, 0.79f, 0.1f);
  input.Update();
  EXPECT_TRUE(Bit(4));
  EXPECT_TRUE(input.IsTouchOnVirtualButton());
  PlatformTouchList::GetTouch(0).active = 0;
  PlatformTouchList::s_TouchesHandled = 1;
  Point(0.1f, 0.9f);
  input.Update();
  EXPECT_FALSE(input.IsTouchOnVirtualButton());
  EXPECT_FALSE(Bit(4));
  input.ResetInput();
  EXPECT_EQ(input.GetMaxTouchCount(), 0u);
}

}  // namespace

// The match's pads as the translator hands them over at the start of each update.
class HandedPadsView : public MatchInputView {
 public:
  void SetPadInputs(const RawPadRecord* pads, uint32_t count) override {
    if (count > 0) handed.push_back(pads[0].buttons);
  }
  std::vector<uint32_t> handed;
};

TEST_F(RawInputTranslatorTest, APointerPlacementTravelsInTheNextHandedPadOnly) {
  HandedPadsView view;
  IMatchInputView::Install(&view);
  input.Update();
  input.FlagPointerPlacement();
  EXPECT_TRUE(Bit(26));
  input.Update();  // handed over with bit 26, then cleared
  EXPECT_FALSE(Bit(26));
  input.Update();
  ASSERT_EQ(view.handed.size(), 3u);
  EXPECT_EQ(view.handed[0] & (1u << 26), 0u);
  EXPECT_NE(view.handed[1] & (1u << 26), 0u);
  EXPECT_EQ(view.handed[2] & (1u << 26), 0u);
}
