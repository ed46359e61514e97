/*
 * Turns keyboard, mouse, joystick and touch messages into the bits and bytes of the pad records
 * handed to the match. HandleMessage passes each message to its handler, which sets pad bits or
 * stores held keys, directions and pointer movement. Update then places and tests the touch zones
 * and lets UpdateAim turn the stored state into axis bytes on alternate calls, while LogicUpdate
 * drives key repeat. Zones and the pointer are fractions of the touch area with y growing upward,
 * so ReadTouchSize must run before they are tested. Pointer, integer touch size and aim toggle are
 * shared file-wide.
 */
#include "VunksVUD/Framework/RawInputTranslator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/HudInputView.h"
#include "VunksVUD/Framework/MatchInputView.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XInput/DisplayMetrics.h"
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "XApp/InputMessages.h"
#include "XApp/InputService.h"
#include "XBase/ZelResult.h"
#include "XBase/ZelTime.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(RawInputTranslator, "RawInputTranslator", CLSID_RawInputTranslator, &g_VunksVUDUnit, 0);
XServiceClass RawInputTranslator::s_Class(&s_RawInputTranslator_Record, Service::StaticClass(),
                                          &ZelFactory<RawInputTranslator>);

namespace {
RawInputTranslator* g_Instance = nullptr;
// Last pointer position as fractions of the touch area, clamped to 0 to 1 by OnJoystickAxis; the
// zone tests read it whichever pad moved it.
float g_PointerX = 0, g_PointerY = 0;
int32_t g_TouchWidthInt = 0, g_TouchHeightInt = 0;
// Flipped by each aim update, which does its work only when the result is 0, so aiming runs at
// half the rate of Update.
uint8_t g_AimToggle = 0;
// A turn logic was there at the last aim update: a match is running.
bool g_AimInMatch = false;

constexpr uint32_t kUpdateType = 6;
// Turn-logic main states the translator tells apart.
constexpr int32_t kTurnTeleportIn = 3;
constexpr int32_t kTurnHotSeat = 5;
constexpr int32_t kTurnTargeting = 7;
constexpr uint32_t kKeyReturn = 36;
constexpr uint32_t kKeyLeftArrow = 123, kKeyRightArrow = 124, kKeyDownArrow = 125, kKeyUpArrow = 126;
enum : uint32_t { kFrontUp = 0, kFrontDown = 1, kFrontRight = 2, kFrontLeft = 3, kFrontSelect = 4 };

using Zone = RawInputTranslator::TouchZone;
// The scan in OnPrimaryTouch follows this order: where zones overlap, the earlier entry is tested
// first and an exclusive one can end the scan before the later ones are reached.
constexpr Zone kDefaultZones[RawInputTranslator::kZones] = {
    {{0, 0, 0.12f, 0.166f}, "VunkPanel", 2, 0, 1, 0, 0},
    {{0.625f, 0, 0.125f, 0.166f}, "VunkFuse", 3, 0, 1, 0, 0},
    {{0.885f, 0.65f, 0.1f, 0.1f}, "GoldenDonkey", 15, 0, 0, 0, 0},
    {{0.875f, 0.85f, 0.125f, 0.15f}, "VunkPause", 27, 1, 0, 0, 0},
    {{0.875f, 0, 0.12f, 0.166f}, "VunkFire", 4, 0, 0, 0, 0},
    {{0.666f, 0, 0.2f, 0.4f}, "VunkAim", 11, 1, 1, 1, 0},
    {{0.666f, 0, 0.4f, 0.4f}, "Girder", 12, 1, 1, 0, 0},
    {{0.333f, 0.333f, 0.2f, 0.35f}, "Target", 13, 1, 1, 0, 0},
    {{0, 0, 1, 1}, "FingerDefault", 19, 1, 0, 0, 0},
    {{0.333f, 0.333f, 0.3f, 0.525f}, "VunkJump", 7, 0, 1, 1, 0},
    {{0.333f, 0.333f, 0.3f, 0.525f}, "VunkBackFlipJump", 8, 0, 1, 0, 0},
    {{0, 0, 0.333f, 1}, "VunkLeft", 5, 1, 0, 0, 0},
    {{0.666f, 0, 0.333f, 1}, "VunkRight", 6, 1, 0, 0, 0},
    {{0.666f, 0, 0.333f, 1}, "VDpadCenter", 22, 0, 0, 0, 0},
    {{0.666f, 0, 0.333f, 1}, "VDpadUp", 20, 1, 0, 0, 0},
    {{0.666f, 0, 0.333f, 1}, "VDpadDown", 21, 1, 0, 0, 0},
    {{0.333f, 0.666f, 0.333f, 0.333f}, "Up", 28, 0, 0, 0, 0},
    {{0.333f, 0, 0.333f, 0.333f}, "Down", 29, 0, 0, 0, 0},
};

// The table's place of a zone (the last entry with that id).
constexpr RawInputTranslator::Rect DefaultRectOf(uint32_t id) {
  // An id the table lacks yields a rect at -1, -1 with no size, which a pointer in 0 to 1 cannot
  // be inside.
  RawInputTranslator::Rect rect{-1, -1, 0, 0};
  for (const Zone& zone : kDefaultZones)
    if (zone.id == id) rect = zone.rect;
  return rect;
}
constexpr RawInputTranslator::Rect kUpZoneRect = DefaultRectOf(28), kDownZoneRect = DefaultRectOf(29);

// Button heights are written in the same unit as widths; PlaceZone and PlaceHudControls multiply
// them by m_Aspect. At an aspect of 1.5 a height of 0.12 becomes 0.18, which keeps the button
// square on the display.
constexpr RawInputTranslator::Rect kDefaultLayout[RawInputTranslator::kLayoutRects] = {
    {0, 0.02f, 0.12f, 0.12f},     {0.585f, 0.02f, 0.12f, 0.12f}, {0.732f, 0.02f, 0.12f, 0.12f},
    {0.88f, 0.02f, 0.12f, 0.12f}, {0.88f, 0.2f, 0.12f, 0.12f},   {-1, -1, 0.333f, 1},
    {-1, -1, 0.333f, 1},          {-1, -1, 0.333f, 1},           {-1, -1, 0.333f, 1}};

constexpr RawInputTranslator::VirtualDpad kDefaultDpad = {
    0.15f * 1.625f * 0.15f, 1.625f, 0.5f, 3.0f, 9.0f, 0.01f, 0, 0, 0.15f, 0.15f, 0};

// A value that is not a number clamps to lo (and to 0 for the signed axis range), so it never
// reaches an integer conversion.
float Clamp(float v, float lo, float hi) { return std::isnan(v) ? lo : std::min(std::max(v, lo), hi); }
// The limit is 127 on both sides, so a clamped value fits the signed byte that ToByte makes of it.
float Clamp127(float v) { return std::isnan(v) ? 0.0f : Clamp(v, -127.0f, 127.0f); }
// Truncated to an integer and stored as a signed byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(static_cast<int8_t>(static_cast<int32_t>(v))); }
float NowSeconds() { return static_cast<float>(ZelGetTimeMs()) * 0.001f; }

IMatchInputView& Match() { return IMatchInputView::Get(); }

int32_t CurrentWeapon() { return Match().GetCurrentWeapon(); }
bool IsRopeOrJetPack(int32_t w) { return w == kWeaponRope || w == kWeaponJetPack; }
// Adds the parachute to the pair above. OnKeyboard uses this wider test for the jump key and the
// narrower one for left, right and fire.
bool IsRopeLike(int32_t w) { return w == kWeaponRope || w == kWeaponJetPack || w == kWeaponParachute; }
bool IsArrowKey(uint32_t key) { return key >= kKeyLeftArrow && key <= kKeyUpArrow; }

bool TurnLogicInState(int32_t state) { return Match().GetTurnState() == state; }
// The panel is asked about only when a turn state of 0 or more shows that a turn logic exists.
bool IsWeaponPanelOpen() { return Match().GetTurnState() >= 0 && Match().IsWeaponPanelOpen(); }

// Edges do not count as inside. This matters for a zone moved off: with a width of 1 it spans -1
// to 0, and a pointer resting at 0 must still miss it.
bool StrictlyInside(const RawInputTranslator::Rect& r, float x, float y) {
  return x > r.x && x < r.x + r.width && y > r.y && y < r.y + r.height;
}
// Not the exact opposite of StrictlyInside: a point on an edge is neither, so a press cannot begin
// there but ZonePass keeps one that is already held.
bool Outside(const RawInputTranslator::Rect& r, float x, float y) {
  return x < r.x || x > r.x + r.width || y < r.y || y > r.y + r.height;
}
// Moves only the corner and keeps the size. The value -1 is also the mark by which
// NearestGroupMember skips a zone.
void Off(Zone& zone) {
  zone.rect.x = -1;
  zone.rect.y = -1;
}
bool IdIn(uint32_t id, std::initializer_list<uint32_t> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

RawInputTranslator::RawInputTranslator() : m_Dpad(kDefaultDpad) {
  std::memcpy(m_Zones, kDefaultZones, sizeof m_Zones);
  std::memcpy(m_Layout, kDefaultLayout, sizeof m_Layout);
  g_Instance = this;
}

RawInputTranslator::~RawInputTranslator() {
  if (g_Instance == this) g_Instance = nullptr;
  m_Observer.Detach();
}

RawInputTranslator* RawInputTranslator::GetInstance() { return g_Instance; }
float RawInputTranslator::GetPointerX() { return g_PointerX; }
float RawInputTranslator::GetPointerY() { return g_PointerY; }

uint32_t RawInputTranslator::GetUpdateType() { return kUpdateType; }
uint32_t RawInputTranslator::GraphicUpdate(uint32_t) { return 0; }

// Ends the one-step life of the release and cards flags, then repeats the held key for the front
// end. The flags are cleared first because a lost key-up sets m_Released again further down.
uint32_t RawInputTranslator::LogicUpdate(uint32_t) {
  m_Released = 0;
  m_CardsKey = 0;
  if (m_RepeatKey != kNoRepeatKey) {
    m_RepeatTimer += kLogicStepMs;
    if (m_RepeatTimer > kRepeatDelayMs) {
      if (OSXInput::GetInstance()->IsIdle()) {
        // Nothing has come from the devices for a while: the key-up may have been lost.
        m_RepeatKey = kNoRepeatKey;
        m_RepeatTimer = 0;
        m_Released = 1;
      } else {
        RaiseFrontEndKey(m_RepeatKey);
        // Subtracting keeps the remainder, so repeats hold their average pace: with a delay of 250
        // and steps of 20 the timer would reach 260, fire and go on from 10.
        m_RepeatTimer -= kRepeatDelayMs;
      }
    }
  }
  return kLogicStepMs;
}

// The type alone decides the cast, so a sender must pair each type with its own message struct.
// Input messages end here with 0; a null message and other types go on to the base.
int32_t RawInputTranslator::HandleMessage(const Message* msg) {
  if (!msg) return Service::HandleMessage(msg);
  switch (msg->type) {
    case kMsgTaskBirth:
      // The base has to accept the birth first: if it fails, OnAdded does not run, and neither the
      // input thread nor the observer is set up.
      if (Service::HandleMessage(msg) < 0) return static_cast<int32_t>(ZEL_E_FAIL);
      OnAdded();
      return 0;
    case kMsgKeyboard:
      OnKeyboard(*static_cast<const KeyboardMessage*>(msg));
      return 0;
    case kMsgJoystickButton:
      OnJoystickButton(*static_cast<const JoystickButtonMessage*>(msg));
      return 0;
    case kMsgJoystickAxis:
      OnJoystickAxis(*static_cast<const JoystickAxisMessage*>(msg));
      return 0;
    case kMsgMouseEvent:
      OnMouse(*static_cast<const MouseEventMessage*>(msg));
      return 0;
    default:
      return Service::HandleMessage(msg);
  }
}

// Refreshes the sizes that turn touch positions into fractions. The integer copies guard the touch
// tests of ApplyTouchZones and ZonePass, which are skipped while either is zero or less.
void RawInputTranslator::ReadTouchSize() {
  m_TouchHeight = GetTouchHeight();
  m_TouchWidth = GetTouchWidth();
  g_TouchWidthInt = static_cast<int32_t>(m_TouchWidth);
  g_TouchHeightInt = static_cast<int32_t>(m_TouchHeight);
  m_Aspect = GetDisplayWidth() / GetDisplayHeight();
}

// ReadTouchSize has to come before SetUpLayout, which uses m_Aspect. Mappings are loaded before
// the observer is added, so a key delivered through it finds them in place.
void RawInputTranslator::OnAdded() {
  OSXInput::GetInstance()->StartInputThread();
  OSXMouse::GetInstance()->HideSystemCursor();
  for (uint32_t d = 0; d < 4; ++d) {
    m_CameraKey[d] = 0;
    m_HeldKey[d] = 0;
  }
  m_Mapper = OSXInputMapper::GetInstance();
  m_Mapper->LoadMappings();
  m_RepeatKey = kNoRepeatKey;
  ReadTouchSize();
  SetUpLayout();
  if (InputService* input = InputService::GetInstance()) input->AddObserver(&m_Observer, this, 0);
  for (RawPadRecord& pad : m_Pads) {
    pad.playerSlot = RawPadRecord::kNoPlayer;
    pad.inputKind = RawPadRecord::kInputLocalHuman;
  }
  const FrameworkHooks& game = GetFrameworkHooks();
  for (uint32_t i = 0; i < kPads; ++i) {
    // The name takes 12 letters, a number at most 10 digits and the ending zero one more: 23 of
    // the 32 bytes.
    char key[32];
    std::snprintf(key, sizeof key, "eInputMethod%u", i);
    game.setSetting(key, 1, true);
    game.setInputMethod(i, game.getSetting(key, 1));
  }
}

// Only stores the request; the next aim update that does its work copies it to bit 15 of pad 0 and
// clears it. Passing 0 withdraws a request not yet taken, and the returned value tells whether
// there was one.
uint8_t RawInputTranslator::RequestGoldenDonkey(uint8_t value) {
  const uint8_t previous = m_GoldenDonkeyRequest;
  m_GoldenDonkeyRequest = value;
  return previous;
}

bool RawInputTranslator::IsTouchOnVirtualButton() const { return PlatformTouchList::s_TouchOnButton != 0; }
uint32_t RawInputTranslator::GetActiveTouchCount() const { return PlatformTouchList::GetActiveTouchCount(); }

void RawInputTranslator::ClearDirections() {
  for (uint32_t d = 0; d < 4; ++d) {
    m_Direction[d] = 0;
    m_Strength[d] = 0;
  }
}

// Lets go of the zones and the on-screen pad, with their bits on pad 0. Other pads, the held keys
// and the collected pointer movement are left as they are.
void RawInputTranslator::ResetInput() {
  RawPadRecord& pad = m_Pads[0];
  for (TouchZone& zone : m_Zones) {
    zone.pressed = 0;
    pad.SetBit(zone.id, false);
  }
  for (uint32_t bit : {1u, 9u, 10u, 16u, 23u, 24u}) pad.SetBit(bit, false);
  m_PreviousTouchCount = m_LargestTouchCount = 0;
  PlatformTouchList::s_TouchOnButton = 0;
  m_Dpad.touched = 0;
  ClearDirections();
}

// --- keyboard -------------------------------------------------------------------------------

void RawInputTranslator::RaiseFrontEndKey(uint32_t keyCode) {
  // Before OnAdded has run m_Mapper is still unset, so the shared instance is asked for directly.
  OSXInputMapper* mapper = m_Mapper ? m_Mapper : OSXInputMapper::GetInstance();
  // An arrow key never matches through its mapping and so keeps its own front-end direction
  // whatever it is bound to: with the up arrow bound to fire, kFrontUp is still raised.
  const auto mapped = [&](int32_t action) {
    const uint32_t key = mapper->GetKeyForAction(action);
    return key != OSXInputMapper::kUnassigned && !IsArrowKey(key) && key == keyCode;
  };
  if (keyCode == kKeyReturn || mapped(kIGAFire))
    OSXKeyboard::SetFrontEndKey(kFrontSelect);
  else if (keyCode == kKeyUpArrow || mapped(kIGAUp))
    OSXKeyboard::SetFrontEndKey(kFrontUp);
  else if (keyCode == kKeyDownArrow || mapped(kIGADown))
    OSXKeyboard::SetFrontEndKey(kFrontDown);
  else if (keyCode == kKeyLeftArrow || mapped(kIGALeft))
    OSXKeyboard::SetFrontEndKey(kFrontLeft);
  else if (keyCode == kKeyRightArrow || mapped(kIGARight))
    OSXKeyboard::SetFrontEndKey(kFrontRight);
}

// A press arms the repeat that LogicUpdate runs; the release disarms it and raises the front-end
// key, so a short tap acts at key-up and a long hold repeats. A later press takes the repeat over,
// and the release of any key ends it.
void RawInputTranslator::OnKeyboard(const KeyboardMessage& msg) {
  const bool pressed = msg.pressed != 0;
  if (pressed) {
    m_RepeatKey = msg.keyCode;
    m_RepeatTimer = 0;
  } else {
    m_Released = 1;
    m_RepeatKey = kNoRepeatKey;
  }
  OSXInputMapper* mapper = m_Mapper ? m_Mapper : OSXInputMapper::GetInstance();
  const int32_t action = mapper->GetActionForKey(msg.keyCode);
  RawPadRecord& pad = m_Pads[0];
  // In the hot-seat state any key drives bit 1, whether or not it is mapped to an action.
  if (TurnLogicInState(kTurnHotSeat)) pad.SetBit(1, pressed);

  const int32_t w = CurrentWeapon();
  const bool movementUtility = WeaponHasFlag(w, kWeaponFlagMovementUtility);
  switch (action) {
    case kIGAJump: {
      if (!IHudInputView::Get() || IHudInputView::Get()->IsWeaponPanelOpen()) break;
      // The jump key drives bit 3 instead of bit 7 while a rope, jet pack or parachute is in use
      // and no weapon has been fired from it. A use state of 0 counts as not in use.
      const bool inUse = Match().HasWeaponManager() && Match().GetWeaponUseState() != 0 &&
                         !Match().HasWeaponFiredFromUtility();
      pad.SetBit(IsRopeLike(w) && inUse ? 3 : 7, pressed);
      pad.SetBit(25, pressed);
      break;
    }
    case kIGAVunkPanel:
      pad.SetBit(2, pressed);
      break;
    case kIGALeft:
    case kIGARight: {
      const uint32_t d = action == kIGALeft ? kLeft : kRight;
      // The press is stored twice because cursor mode rewrites m_Direction from the aim values;
      // m_HeldKey keeps the real state of the key for the next aim update.
      m_Direction[d] = m_HeldKey[d] = pressed ? 1 : 0;
      pad.SetBit(25, pressed);
      if (IsRopeOrJetPack(w)) {
        pad.SetBit(1, pressed);
      } else if (w == kWeaponTeleport) {
        pad.SetBit(1, false);
        pad.SetBit(16, pressed);
      }
      break;
    }
    case kIGAUp:
    case kIGADown: {
      const uint32_t d = action == kIGAUp ? kUp : kDown;
      m_Direction[d] = m_HeldKey[d] = pressed ? 1 : 0;
      pad.SetBit(25, pressed);
      // Restarts the aiming ramp that UpdateAim applies to an aimed weapon. It is written on
      // release as well as on press.
      m_VerticalPressTime = NowSeconds();
      if (w == kWeaponTeleport) {
        pad.SetBit(1, false);
        pad.SetBit(16, pressed);
      } else if (w == kWeaponRope) {
        pad.SetBit(1, pressed);
      }
      break;
    }
    case kIGAFire:
      // The front end gets its select at key-up even when no match runs, whereas the fire bit
      // needs a turn logic and a closed weapon panel.
      if (!pressed) OSXKeyboard::SetFrontEndKey(kFrontSelect);
      if (Match().GetTurnState() >= 0 && !IsWeaponPanelOpen()) {
        pad.SetBit(4, pressed);
        if (IsRopeOrJetPack(w)) pad.SetBit(3, false);
      }
      break;
    case kIGAFuseToggle:
      if (!movementUtility) pad.SetBit(3, pressed);
      break;
    case kIGAShowCardsPanel:
      if (pressed) m_CardsKey = 1;
      break;
    case kIGAZoomIn:
    case kIGAZoomOut:
      (action == kIGAZoomIn ? m_ZoomInHeld : m_ZoomOutHeld) = pressed ? 1 : 0;
      m_ZoomKeyActive = pressed ? 1 : 0;
      break;
    case kIGACameraUp:
    case kIGACameraDown:
    case kIGACameraLeft:
    case kIGACameraRight:
      // Relies on the four camera actions being numbered up, down, left, right, the order of the
      // direction indices with which UpdateAim reads this array.
      m_CameraKey[action - kIGACameraUp] = pressed ? 0.9f : 0.0f;
      break;
    case kIGAFuseTime1:
    case kIGAFuseTime1 + 1:
    case kIGAFuseTime1 + 2:
    case kIGAFuseTime1 + 3:
    case kIGAFuseTime5:
      // Byte 7 also carries part of the pointer's world x (see OnJoystickAxis), so cursor mode
      // must not overwrite it with a fuse number. Otherwise the action's offset gives the number:
      // kIGAFuseTime1 + 2 stores 3.
      if (movementUtility || m_CursorMode) break;
      pad.Byte(7) = static_cast<uint8_t>(action - kIGAFuseTime1 + 1);
      pad.SetBit(3, pressed);
      pad.SetBit(30, pressed);
      break;
    case kIGAGoldenDonkey:
      if (GetFrameworkHooks().isGoldenDonkeyAvailable() && !pressed) m_GoldenDonkeyRequest = 1;
      break;
    default:
      break;
  }
  if (!pressed) RaiseFrontEndKey(msg.keyCode);
}

// --- joystick and mouse ---------------------------------------------------------------------

void RawInputTranslator::OnJoystickButton(const JoystickButtonMessage& msg) {
  const bool pressed = msg.pressed != 0;
  // Comes before the range check, so a release on a pad without a record is still noted.
  if (!pressed) m_Released = 1;
  if (msg.padIndex >= kPads) return;
  int32_t bit = -1;
  switch (msg.button) {
    case 0: bit = 1; break;
    case 1: bit = 16; break;
    case 3: bit = 10; break;
    case 4: bit = 9; break;
    case 7: bit = 23; break;
    case 8: bit = 24; break;
    default: break;
  }
  if (bit >= 0) m_Pads[msg.padIndex].SetBit(static_cast<uint32_t>(bit), pressed);
  // Button 0 is also the touch itself. The zones are tested at the last stored pointer position,
  // so the axis messages have to arrive before the button for the press to land in the right
  // place.
  if (msg.button == 0) OnPrimaryTouch(msg.padIndex, pressed);
}

void RawInputTranslator::OnJoystickAxis(const JoystickAxisMessage& msg) {
  if (msg.padIndex >= kPads) {
    // Only four pads have records; the on-screen pad is still adjusted.
    if (m_HudAdjustMode) AdjustVirtualDpad();
    return;
  }
  const uint32_t p = msg.padIndex;
  RawPadRecord& pad = m_Pads[p];
  const float v = msg.value;
  switch (msg.axis) {
    case 14:
      // Because of the factor 0.5, full deflection needs twice the half width: with a half width
      // of 240, a value of 240 gives 63 and 480 gives 127.
      pad.Byte(1) = ToByte(Clamp127(v / GetHalfDisplayWidth() * 127.0f * 0.5f));
      break;
    case 15:
      pad.Byte(2) = ToByte(Clamp127(v / GetHalfDisplayHeight() * 127.0f * 0.5f));
      break;
    case 0:
    case 1: {
      const bool isX = msg.axis == 0;
      const float size = isX ? m_TouchWidth : m_TouchHeight;
      const float x = size != 0 ? v / size : 0.0f;
      (isX ? g_PointerX : g_PointerY) = Clamp(x, 0.0f, 1.0f);
      // An x of 0.75 gives 63.5, truncated to 63. On a display 480 wide, world is then (127 + 63)
      // * 480 / 256 = 356.25 before screenToWorld converts it in place.
      const int32_t s = static_cast<int32_t>(Clamp127((x - 0.5f) * 2.0f * 127.0f));
      float world = (127.0f + static_cast<float>(s)) * (isX ? GetDisplayWidth() : GetDisplayHeight()) / 256.0f;
      GetFrameworkHooks().screenToWorld(&world, 1, isX);
      uint32_t bits;
      // Only the upper 16 bits of the float fit the record, split over two bytes. The value 356.25
      // is 0x43B22000 and is stored as 0xB2 and 0x43, so joining them again gives 356.0.
      std::memcpy(&bits, &world, sizeof bits);
      pad.Byte(isX ? 3 : 4) = static_cast<uint8_t>(bits >> 16);
      pad.Byte(isX ? 7 : 8) = static_cast<uint8_t>(bits >> 24);
      pad.Byte(isX ? 5 : 6) = static_cast<uint8_t>(static_cast<int8_t>(s));
      // Movement brings no button message, so a pad already touched and the buttons under the
      // fingers are tested again here.
      if (m_Dpad.touched) UpdateVirtualDpad(p);
      ApplyTouchZones(p);
      break;
    }
    case 10:
    case 11: {
      const float size = msg.axis == 10 ? m_TouchWidth : m_TouchHeight;
      const float x = Clamp(size != 0 ? v / size : 0.0f, 0.0f, 1.0f);
      pad.Byte(msg.axis == 10 ? 16 : 17) = ToByte(Clamp127((x - 0.5f) * 2.0f * 127.0f));
      break;
    }
    case 16:
      pad.Byte(9) = ToByte(Clamp127(v));
      break;
    default:
      break;
  }
  if (m_HudAdjustMode) AdjustVirtualDpad();
}

void RawInputTranslator::OnMouse(const MouseEventMessage& msg) {
  RawPadRecord& pad = m_Pads[0];
  const int32_t w = CurrentWeapon();
  const bool hotSeat = TurnLogicInState(kTurnHotSeat);
  switch (msg.event) {
    case kMouseMotion:
      // Movement adds up until an aim update uses it: 50 units to the right add 0.5. The vertical
      // part is subtracted, so a positive deltaY steers down.
      m_PointerAccX += static_cast<float>(msg.deltaX) * 0.01f;
      m_PointerAccY -= static_cast<float>(msg.deltaY) * 0.01f;
      // After a button release m_PointerAimReleased holds these bits back until the next working
      // aim update clears it; otherwise movement in between would set bit 25 again at once.
      if (m_Targeted && !m_PointerAimReleased)
        for (uint32_t bit : {5u, 6u, 20u, 21u, 25u}) pad.SetBit(bit, true);
      break;
    case kMouseButtonDown:
      if (msg.button != 0) break;
      if (m_Targeted) pad.SetBit(4, true);
      if (m_CursorMode || w == kWeaponBoggyB) pad.SetBit(4, true);
      if (hotSeat) pad.SetBit(1, true);
      break;
    case kMouseButtonUp:
      m_Released = 1;
      if (msg.button != 0) break;
      if (m_Targeted) {
        pad.Byte(7) = 0;
        pad.SetBit(4, false);
        pad.SetBit(25, false);
        m_PointerAimReleased = 1;
      }
      if (m_CursorMode || w == kWeaponBoggyB) pad.SetBit(4, false);
      if (hotSeat) pad.SetBit(1, false);
      break;
    case kMouseWheel:
      if (std::fabs(msg.wheel) < 0.0001f) {
        m_WheelActive = 0;
      } else {
        // The byte is read as signed so that zoom can pass below zero, and the sum is limited
        // before it is stored: 116 + 8 becomes 119. Until a wheel message near zero arrives,
        // m_WheelActive keeps UpdateAim from resetting the zoom.
        const int32_t zoom = static_cast<int8_t>(pad.Byte(9)) + (msg.wheel > 0 ? 8 : -8);
        pad.Byte(9) = static_cast<uint8_t>(static_cast<int8_t>(std::clamp(zoom, -120, 119)));
        m_WheelActive = 1;
      }
      break;
    default:
      ZelLogDebugLine("Default\n");
      break;
  }
}

// --- the tick -------------------------------------------------------------------------------

void RawInputTranslator::Update() {
  ++m_Updates;
  if (ConsumeTouchSizeChanged()) ReadTouchSize();
  Match().SetPadInputs(m_Pads, kPads);
  if (PlatformTouchList::s_TouchesHandled) {
    PlatformTouchList::s_TouchesHandled = 0;
    PlatformTouchList::s_TouchOnButton = 0;
  }
  ZonePass();
  if (Match().HasWeaponManager()) PlatformTouchList::s_WeaponInUse = Match().GetWeaponUseState() == 2 ? 1 : 0;
  m_Pads[0].SetBit(14, m_Direction[kUp] != 0);
  for (RawPadRecord& pad : m_Pads) pad.Byte(18) = 255;
  // The HUD's buttons and pad are only drawn: a run that draws nothing leaves them, and the
  // first tick that draws places them afresh.
  if (TaskMan::IsGraphicsWalkOn()) PlaceHudControls();
  const uint32_t n = GetActiveTouchCount();
  // A gesture that starts with one finger resets the maximum: counts of 0, 1, 2, 1 leave it at 2
  // until the next such start.
  if (m_PreviousTouchCount == 0 && n == 1) m_LargestTouchCount = 0;
  if (m_LargestTouchCount < n) m_LargestTouchCount = n;
  m_PreviousTouchCount = n;
  m_Pads[0].SetBit(kPointerPlacementBit, false);
  UpdateAim();
}

// Only parity counts: 7 ticks flip the toggle just as 1 does, and 8 leave it. A negative odd count
// flips it too, its remainder being -1.
void RawInputTranslator::MoveAimToggle(int64_t ticks) {
  if (ticks % 2 != 0) g_AimToggle ^= 1;
}

void RawInputTranslator::UpdateAim() {
  // A match that begins (a turn logic where there was none) starts the toggle at 0 and leaves
  // no cursor mode or targeted bit from the match before it: the program may have played
  // others first, and a match plays the same after them as in a fresh program.
  const bool inMatch = Match().GetTurnState() >= 0;
  if (inMatch && !g_AimInMatch) {
    g_AimToggle = 0;
    if (m_CursorMode) m_Pads[0].SetBit(25, false);
    m_CursorMode = 0;
    m_Targeted = 0;
    m_Pads[0].SetBit(30, false);
  }
  // Stored before the early return, so the start of a match is noticed even on a call that does no
  // aiming. From a toggle of 0 the first call flips to 1 and returns, and the second does the
  // work.
  g_AimInMatch = inMatch;
  g_AimToggle ^= 1;
  if (g_AimToggle) return;

  RawPadRecord& pad = m_Pads[0];
  const int32_t w = CurrentWeapon();
  const bool targeted = WeaponHasFlag(w, kWeaponFlagTargeted);
  const bool aimed = WeaponHasFlag(w, kWeaponFlagAimed);
  bool steering = false;
  // Without a turn logic, cursor mode and bit 30 keep their last values and steering stays off.
  if (const int32_t state = Match().GetTurnState(); state >= 0) {
    pad.SetBit(30, targeted || state == kTurnTeleportIn);
    m_CursorMode = state == kTurnTeleportIn ? 1 : 0;
    steering = w == kWeaponBoggyB && Match().HasTargetCursor() && Match().IsTargetCursorActive();
  }
  const bool cursorMode = m_CursorMode != 0;

  float h, v, s;
  if (cursorMode) {
    // In cursor mode the held direction keys push by 0.3 and add to the pointer. In the other case
    // the camera keys do this with 0.9, and the direction keys act through m_Strength instead.
    h = m_PointerAccX - (m_HeldKey[kLeft] ? 0.3f : 0.0f) + (m_HeldKey[kRight] ? 0.3f : 0.0f);
    v = m_PointerAccY + (m_HeldKey[kUp] ? 0.3f : 0.0f) - (m_HeldKey[kDown] ? 0.3f : 0.0f);
    s = 0.3f;
  } else {
    h = m_CameraKey[kRight] + m_PointerAccX - m_CameraKey[kLeft];
    v = m_CameraKey[kUp] + m_PointerAccY - m_CameraKey[kDown];
    s = 1.0f;
  }
  h = Clamp(h, -1.0f, 1.0f);
  v = Clamp(v, -1.0f, 1.0f);

  m_PointerAimReleased = 0;
  m_Targeted = targeted ? 1 : 0;
  // Aiming speeds up from a tenth to full over the first 0.9 s of holding.
  if (aimed && !cursorMode) s *= std::min(1.0f, NowSeconds() - m_VerticalPressTime + 0.1f);
  if (steering || !cursorMode) {
    // Every held direction gets the same strength here, replacing the distance-based one from
    // UpdateVirtualDpad. A targeted weapon takes 0.4 and skips the ramp; an aimed one is at 0.5
    // when 0.4 s have passed.
    const float k = targeted ? 0.4f : s;
    for (uint32_t d = 0; d < 4; ++d) m_Strength[d] = m_Direction[d] ? k : 0.0f;
  }
  if (cursorMode) {
    pad.SetBit(25, true);
    m_Direction[kUp] = v > 0;
    m_Direction[kDown] = v < 0;
    m_Direction[kLeft] = h < 0;
    m_Direction[kRight] = h > 0;
  }

  // Steering derives m_Direction from the pointer further down, for the pad bits only. The copy is
  // put back at the end, after ApplyVirtualDpadBits has read the derived values; otherwise
  // movement would count as a held key on the next aim update.
  uint8_t savedDirections[4];
  std::memcpy(savedDirections, m_Direction, sizeof savedDirections);
  float* st = m_Strength;
  // The first three cases put pointer movement into bytes 14 and 15, zero bytes 1 and 2 and use
  // the movement up; the last keeps it apart in bytes 1 and 2. For a targeted weapon, right held
  // at 0.4 with h at 0.1 gives 0.7, stored as 88.
  if (targeted) {
    st[kRight] = Clamp(st[kRight] + 3 * h, -1.0f, 1.0f);
    st[kUp] = Clamp(st[kUp] + 3 * v, -1.0f, 1.0f);
    pad.Byte(1) = pad.Byte(2) = 0;
    pad.Byte(14) = ToByte((st[kRight] - st[kLeft]) * 127.0f);
    pad.Byte(15) = ToByte((st[kUp] - st[kDown]) * 127.0f);
    m_PointerAccX = m_PointerAccY = 0;
  } else if (cursorMode) {
    pad.Byte(1) = pad.Byte(2) = 0;
    pad.Byte(14) = ToByte(h * 127.0f);
    pad.Byte(15) = ToByte(v * 127.0f);
    m_PointerAccX = m_PointerAccY = 0;
  } else if (steering) {
    st[kRight] += 3 * h;
    st[kUp] += 3 * v;
    const float H = Clamp(st[kRight] - st[kLeft], -1.0f, 1.0f);
    const float V = Clamp(st[kUp] - st[kDown], -1.0f, 1.0f);
    m_Direction[kUp] = V > 0;
    m_Direction[kDown] = V < 0;
    m_Direction[kLeft] = H < 0;
    m_Direction[kRight] = H > 0;
    pad.Byte(14) = ToByte(H * 127.0f);
    pad.Byte(15) = ToByte(V * 127.0f);
    pad.SetBit(25, true);
    m_PointerAccX = m_PointerAccY = 0;
    pad.Byte(1) = pad.Byte(2) = 0;
  } else {
    pad.Byte(14) = ToByte((st[kRight] - st[kLeft]) * 127.0f);
    pad.Byte(15) = ToByte((st[kUp] - st[kDown]) * 127.0f);
    pad.Byte(1) = ToByte(h * 127.0f);
    pad.Byte(2) = ToByte(v * 127.0f);
    // Movement fades out over several aim updates instead of stopping: 0.5 becomes 0.35, then
    // 0.245, unless more arrives.
    m_PointerAccX *= 0.7f;
    m_PointerAccY *= 0.7f;
  }

  // With neither zoom keys nor wheel active, the zoom returns to 0 at once. Otherwise each working
  // aim update moves it by 5 for a held key, in towards -120 and out towards 119; both keys
  // together cancel.
  if (!m_ZoomKeyActive && !m_WheelActive) {
    pad.Byte(9) = 0;
    pad.SetBit(9, false);
  } else {
    pad.SetBit(9, true);
    int32_t zoom = static_cast<int8_t>(pad.Byte(9));
    if (m_ZoomKeyActive) {
      if (m_ZoomInHeld) zoom -= 5;
      if (m_ZoomOutHeld) zoom += 5;
    }
    pad.Byte(9) = static_cast<uint8_t>(static_cast<int8_t>(std::clamp(zoom, -120, 119)));
  }

  ApplyVirtualDpadBits(0);
  pad.SetBit(15, m_GoldenDonkeyRequest != 0);
  m_GoldenDonkeyRequest = 0;
  TakePanelChoice(pad);
  if (steering) std::memcpy(m_Direction, savedDirections, sizeof savedDirections);
}

// --- on-screen controls ---------------------------------------------------------------------

void RawInputTranslator::SetUpLayout() {
  m_HudAdjustMode = 0;
  // With a width of 0.15 and a scale of 1.625 this is 0.121875, half the scaled width, so the
  // pad's left edge lies at 0.
  m_Dpad.centreX = (m_Dpad.scale - 1) * m_Dpad.width * 0.5f + 0.075f;
  // The aspect factor makes the pad square on the display when its width is 0.15. It must be
  // applied before centreY, which uses the height to rest the lower edge at 0.02.
  m_Dpad.height = 0.15f * m_Aspect;
  m_Dpad.centreY = 0.02f + m_Dpad.height * m_Dpad.scale * 0.5f;
  m_Dpad.deadZone = m_Dpad.width * m_Dpad.scale * 0.15f;
  // Keeps the first button to the right of the pad: with the same numbers 0.121875 + 0.075 + 0.08
  // = 0.276875.
  m_Layout[0].x = m_Dpad.centreX + m_Dpad.width * 0.5f + 0.02f + 0.06f;
}

const RawInputTranslator::TouchZone* RawInputTranslator::FindZone(uint32_t id) const {
  for (const TouchZone& zone : m_Zones)
    if (zone.id == id) return &zone;
  return nullptr;
}

// Places the zone at once rather than waiting for the next pass. An id without a zone is ignored.
void RawInputTranslator::SetZoneEnabled(uint32_t id, bool on) {
  if (TouchZone* zone = ZoneById(id)) {
    zone->enabled = on ? 1 : 0;
    PlaceZone(*zone);
  }
}

// The girder question is put only when there is a current vunk. Being in kTurnTargeting counts as
// targeting only with a target cursor, while kTurnTeleportIn counts by itself.
RawInputTranslator::ZoneQueries RawInputTranslator::ReadZoneQueries() {
  ZoneQueries q;
  q.vunk = Match().HasCurrentVunk();
  q.placingGirder = q.vunk && Match().IsCurrentVunkPlacingGirder();
  q.hud = IHudInputView::Get() != nullptr;
  const int32_t state = Match().GetTurnState();
  q.targeting = state == kTurnTeleportIn || (state == kTurnTargeting && Match().HasTargetCursor());
  return q;
}

// Returns true when the touch scan should skip the zone for now, leaving its rect as it was. False
// lets the scan test it; a zone that was moved off then simply fails that test.
bool RawInputTranslator::PlaceZone(TouchZone& zone, const ZoneQueries& match) {
  const auto button = [&](uint32_t i) {
    zone.rect = m_Layout[i];
    zone.rect.height *= m_Aspect;
  };
  switch (zone.id) {
    // Zones 2, 3 and 4 use layout rects 0, 1 and 2. Further down, 7 and 8 use rects 3 and 4, while
    // 5 and 6 use the rects of their own number without the aspect factor.
    case 2:
    case 3:
    case 4:
      if (zone.enabled)
        button(zone.id - 2);
      else
        Off(zone);
      return false;
    case 5:
    case 6:
      if (zone.enabled)
        zone.rect = m_Layout[zone.id];
      else
        Off(zone);
      return false;
    case 7:
    case 8:
      if (!match.vunk) return true;
      if (zone.enabled)
        button(zone.id == 7 ? 3 : 4);
      else
        Off(zone);
      return false;
    case 11:
      if (!match.hud) return true;
      Off(zone);
      return false;
    case 12:
      if (match.placingGirder) {
        Off(zone);
        return false;
      }
      return true;
    case 13: {
      if (!zone.enabled) {
        Off(zone);
        return false;
      }
      if (!match.targeting) return true;
      Off(zone);
      return false;
    }
    case 15:
      // Height follows the width and the top edge stays at 0.76: a width of 0.1 at an aspect of
      // 1.5 gives a height of 0.15 and a y of 0.61.
      zone.rect.height = zone.rect.width * m_Aspect;
      zone.rect.y = 0.76f - zone.rect.height;
      return false;
    case 19:
      if (zone.enabled)
        zone.rect = {0, 0, 1, 1};
      else
        Off(zone);
      return false;
    // Kept off so that the pointer cannot hit them; their bits come from the on-screen pad through
    // ApplyVirtualDpadBits.
    case 20:
    case 21:
      Off(zone);
      return false;
    case 22:
      if (zone.enabled) {
        const float w = m_Dpad.width * m_Dpad.scale, h = m_Dpad.height * m_Dpad.scale;
        zone.rect = {m_Dpad.centreX - w / 2, m_Dpad.centreY - h / 2, w, h};
      } else {
        Off(zone);
      }
      return false;
    case 27:
      // Makes the zone 1.8 times as wide as high in display units and keeps it against the right
      // edge: a height of 0.15 at an aspect of 1.5 gives a width of 0.18 and an x of 0.82.
      zone.rect.width = zone.rect.height * 1.8f * GetDisplayHeight() / GetDisplayWidth();
      zone.rect.x = 1 - zone.rect.width;
      return false;
    case 28:
      zone.rect = kUpZoneRect;
      return false;
    case 29:
      zone.rect = kDownZoneRect;
      return false;
    default:
      return false;
  }
}

// Picks the group zone whose centre is closest to the pointer, so the result may be one the
// pointer is not inside. Zones moved off are skipped, the earlier entry wins a tie, and hit itself
// is returned when none qualifies.
RawInputTranslator::TouchZone& RawInputTranslator::NearestGroupMember(TouchZone& hit) const {
  TouchZone* best = &hit;
  float bestDistance = -1;
  for (const TouchZone& zone : m_Zones) {
    if (!zone.nearestGroup || zone.rect.x == -1 || zone.rect.y == -1) continue;
    const float dx = zone.rect.x + zone.rect.width / 2 - g_PointerX;
    const float dy = zone.rect.y + zone.rect.height / 2 - g_PointerY;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = const_cast<TouchZone*>(&zone);
    }
  }
  return *best;
}

void RawInputTranslator::OnPrimaryTouch(uint32_t p, bool pressed) {
  RawPadRecord& pad = m_Pads[p];
  const FrameworkHooks& game = GetFrameworkHooks();
  const bool weapons = Match().HasWeaponManager();
  for (TouchZone& scanned : m_Zones) {
    if (PlaceZone(scanned)) continue;
    if (!StrictlyInside(scanned.rect, g_PointerX, g_PointerY)) {
      // An exclusive zone that is still pressed keeps the touch after the pointer has left it: the
      // zones behind it are not tried.
      if (scanned.pressed && scanned.exclusive) break;
      continue;
    }
    TouchZone& zone = scanned.nearestGroup ? NearestGroupMember(scanned) : scanned;
    // A pause blocks hits, but the release loop after the scan still runs, so a finger lifted
    // during a pause lets go of its zones.
    if (game.getPauseCount() != 0) continue;
    if (zone.id == 15 && weapons && !game.isGoldenDonkeyAvailable()) continue;
    if (zone.id == 22) {
      m_Dpad.touched = 1;
      UpdateVirtualDpad(p);
    }
    ApplyTouchZones(p);
    // ApplyTouchZones only sets bits, so a release has to be written after it.
    pad.SetBit(zone.id, pressed);
    zone.pressed = pressed ? 1 : 0;
    if (zone.exclusive || (weapons && IdIn(zone.id, {2, 3, 4, 15, 27}))) break;
  }
  // A finger may lift outside the zone it pressed. The scan misses that zone, and this loop is
  // what lets it go.
  if (!pressed)
    for (TouchZone& zone : m_Zones)
      if (zone.pressed) {
        m_Pads[0].SetBit(zone.id, false);
        zone.pressed = 0;
      }
  // Clearing first makes UpdateVirtualDpad find no held direction, so it accepts only touches
  // within the pad's own box, without the wider margin.
  ClearDirections();
  UpdateVirtualDpad(p);
  ApplyVirtualDpadBits(p);
  ApplyTouchZones(p);
  TakePanelChoice(pad);
}

// Lets several fingers press buttons at once, not just the one the pointer follows. A touch must
// have started in the zone and still be there, so a finger sliding onto a button does not press
// it. Nothing is cleared here; that is left to callers.
void RawInputTranslator::ApplyTouchZones(uint32_t p) {
  if (p >= kPads || g_TouchWidthInt <= 0 || g_TouchHeightInt <= 0) return;
  const float tw = static_cast<float>(g_TouchWidthInt), th = static_cast<float>(g_TouchHeightInt);
  const PlatformTouch* touches = PlatformTouchList::GetTouches();
  for (TouchZone& zone : m_Zones) {
    if (!zone.enabled || !IdIn(zone.id, {3, 4, 7, 8})) continue;
    for (uint32_t i = 0; i < PlatformTouchList::kTouches; ++i) {
      const PlatformTouch& t = touches[i];
      if (t.active && StrictlyInside(zone.rect, t.startX / tw, t.startY / th) &&
          StrictlyInside(zone.rect, t.x / tw, t.y / th)) {
        zone.pressed = 1;
        m_Pads[p].SetBit(zone.id, true);
        break;
      }
    }
  }
}

void RawInputTranslator::ZonePass() {
  // Placing a zone changes nothing the queries read: they are asked once for the pass.
  const ZoneQueries match = ReadZoneQueries();
  for (TouchZone& zone : m_Zones) {
    PlaceZone(zone, match);
    // The listed zones keep their press when the pointer leaves them. For the others
    // ApplyTouchZones must follow this loop: if one finger holds zone 4 while the pointer follows
    // another, the bit is cleared here and set again before the pass ends.
    if (zone.pressed && !IdIn(zone.id, {5, 6, 7, 11, 12, 13, 20, 21, 22}) &&
        Outside(zone.rect, g_PointerX, g_PointerY)) {
      m_Pads[0].SetBit(zone.id, false);
      zone.pressed = 0;
    }
  }
  ApplyTouchZones(0);
  if (g_TouchWidthInt <= 0 || g_TouchHeightInt <= 0) return;
  const float tw = static_cast<float>(g_TouchWidthInt), th = static_cast<float>(g_TouchHeightInt);
  const PlatformTouch* touches = PlatformTouchList::GetTouches();
  // Unlike in ApplyTouchZones, where the touch started does not matter. The flag is only raised
  // here; Update lowers it once the touches have been handled.
  for (const TouchZone& zone : m_Zones) {
    if (!zone.enabled || !IdIn(zone.id, {2, 3, 4, 7, 8, 22})) continue;
    for (uint32_t i = 0; i < PlatformTouchList::kTouches; ++i)
      if (touches[i].active && StrictlyInside(zone.rect, touches[i].x / tw, touches[i].y / th))
        PlatformTouchList::s_TouchOnButton = 1;
  }
}

// Rebuilds directions and strengths from the active touches, replacing what was stored before.
// Fingers on opposite sides set both directions, which then work against each other in the byte
// differences.
void RawInputTranslator::UpdateVirtualDpad(uint32_t p) {
  if (p >= kPads) return;
  bool wasSet = false;
  for (uint8_t d : m_Direction) wasSet = wasSet || d;
  ClearDirections();
  m_Dpad.touched = 0;
  const float W = m_Dpad.width * m_Dpad.scale, H = m_Dpad.height * m_Dpad.scale, dz = m_Dpad.deadZone;
  // While a direction is held the pad takes touches a little outside its box, so that a
  // thumb sliding off the edge keeps steering.
  const float m = wasSet ? 0.25f * W : 0.0f;
  const float cx = m_Dpad.centreX, cy = m_Dpad.centreY;
  if (m_TouchWidth > 0 && m_TouchHeight > 0) {
    const PlatformTouch* touches = PlatformTouchList::GetTouches();
    for (uint32_t i = 0; i < PlatformTouchList::kTouches; ++i) {
      if (!touches[i].active) continue;
      const float x = touches[i].x / m_TouchWidth, y = touches[i].y / m_TouchHeight;
      if (x < cx - W / 2 - m || x > cx + W / 2 + m || y < cy - H / 2 - m || y > cy + H / 2 + m) continue;
      m_Dpad.touched = 1;
      if (x < cx - dz) {
        m_Direction[kLeft] = 1;
        // Strength grows from 0 at the dead zone. With a scaled width of 0.24375 and a dead zone
        // of 0.0365625 it is about 0.82 at the pad's edge, so full strength is reached only in the
        // margin outside; the limit of 1 below stops it there.
        m_Strength[kLeft] = std::fabs(cx - dz - x) / (W - dz) * 2;
      } else if (x > cx + dz) {
        m_Direction[kRight] = 1;
        m_Strength[kRight] = std::fabs(cx + dz - x) / (W - dz) * 2;
      }
      if (y < cy - dz) {
        m_Direction[kDown] = 1;
        m_Strength[kDown] = std::fabs(cy - dz - y) / (H - dz) * 2;
      } else if (y > cy + dz) {
        m_Direction[kUp] = 1;
        m_Strength[kUp] = std::fabs(cy + dz - y) / (H - dz) * 2;
      }
    }
  }
  for (float& s : m_Strength) s = std::min(s, 1.0f);
  m_Pads[p].Byte(14) = ToByte((m_Strength[kRight] - m_Strength[kLeft]) * 127.0f);
  m_Pads[p].Byte(15) = ToByte((m_Strength[kUp] - m_Strength[kDown]) * 127.0f);
}

void RawInputTranslator::ApplyVirtualDpadBits(uint32_t p) {
  if (p >= kPads) return;
  const uint32_t bits[4] = {20, 21, 5, 6};  // up, down, left, right
  for (uint32_t d = 0; d < 4; ++d) {
    m_Pads[p].SetBit(bits[d], m_Direction[d] != 0);
    // Marking the zones as pressed lets the release loop of OnPrimaryTouch find and clear them.
    // ZonePass leaves these ids out of its pointer test, since they have no place on the screen to
    // be tested against.
    if (TouchZone* zone = ZoneById(bits[d])) zone->pressed = m_Direction[d];
  }
}

void RawInputTranslator::AdjustVirtualDpad() {
  const uint32_t n = GetActiveTouchCount();
  if (n == 1) {
    const float w = m_Dpad.width * m_Dpad.scale, h = m_Dpad.height * m_Dpad.scale;
    if (g_PointerX >= m_Dpad.centreX - w / 2 && g_PointerX <= m_Dpad.centreX + w / 2 &&
        g_PointerY >= m_Dpad.centreY - h / 2 && g_PointerY <= m_Dpad.centreY + h / 2) {
      // The centre jumps to the pointer, so the pad follows a single finger that is within its
      // box, and the next test uses the moved box.
      m_Dpad.centreX = g_PointerX;
      m_Dpad.centreY = g_PointerY;
    }
  } else if (n == 2) {
    const PlatformTouch *a = nullptr, *b = nullptr;
    if (PlatformTouchList::GetGesturePair(a, b)) {
      const auto squared = [](float x0, float y0, float x1, float y1) {
        return (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
      };
      // Positive when the fingers have come closer: a start distance of 100 and a current one of
      // 90 give 10000 - 8100 = 1900. The threshold is therefore compared with a difference of
      // squares. The start points do not move, so a held pinch goes on changing the scale with
      // each axis message.
      const float d = squared(a->startX, a->startY, b->startX, b->startY) - squared(a->x, a->y, b->x, b->y);
      if (d > m_Dpad.pinchThreshold)
        m_Dpad.scale = std::max(m_Dpad.scale - m_Dpad.scaleStep, m_Dpad.minScale);
      else if (d < -m_Dpad.pinchThreshold)
        m_Dpad.scale = std::min(m_Dpad.scale + m_Dpad.scaleStep, m_Dpad.maxScale);
    }
  }
  // The dead zone must follow the new scale to remain the same share of the pad.
  m_Dpad.deadZone = m_Dpad.width * m_Dpad.scale * 0.15f;
}

void RawInputTranslator::PlaceHudControls() {
  IHudInputView* hud = IHudInputView::Get();
  if (!hud) return;
  hud->SetDpadLayout(m_Dpad.centreX, m_Dpad.centreY, m_Dpad.scale);
  // The HUD numbers its buttons differently from m_Layout: its group 1 shows layout rect 2 and its
  // last group shows rect 1.
  const uint32_t order[IHudInputView::kButtonGroups] = {0, 2, 3, 4, 1};
  IHudInputView::ButtonRect buttons[IHudInputView::kButtonGroups];
  for (uint32_t i = 0; i < IHudInputView::kButtonGroups; ++i) {
    const Rect& r = m_Layout[order[i]];
    const float h = r.height * m_Aspect;
    // The HUD takes centres, while the layout stores lower left corners.
    buttons[i] = {r.x + r.width / 2, r.y + h / 2, r.width, h};
  }
  // Button 3 shows layout rect 4, the place of zone 8; off the screen and without size, it is
  // hidden during the teleport-in state.
  if (TurnLogicInState(kTurnTeleportIn)) buttons[3] = {-1, -1, 0, 0};
  hud->SetButtonLayout(buttons, IHudInputView::kButtonGroups);
  // Game-pad sprites for input methods 2-6, touch sprites for 0 and 1.
  const FrameworkHooks& hooks = GetFrameworkHooks();
  const uint32_t method = hooks.getInputMethod(hooks.getActivePad());
  hud->SetButtonStyle(method >= 2 && method <= 6 ? 1 : 0);
}

// A choice is taken from the HUD only while the panel is open. With -1, no choice, byte 18 keeps
// its value, which Update has set to 255 for the tick.
void RawInputTranslator::TakePanelChoice(RawPadRecord& pad) {
  IHudInputView* hud = IHudInputView::Get();
  if (!IsWeaponPanelOpen() || !hud) return;
  const int32_t choice = hud->TakeWeaponPanelChoice();
  if (choice != -1) pad.Byte(18) = static_cast<uint8_t>(choice);
}
