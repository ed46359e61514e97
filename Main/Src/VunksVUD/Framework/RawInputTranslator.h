// Turns the desktop's raw input (keys, mouse, and the touches and pointer that the platform
// delivers as joystick buttons and axes) into four raw pad records once per game tick, raises
// the front end's navigation keys, and hit-tests the on-screen controls of a match (touch
// zones, the virtual d-pad) whose drawing the HUD does.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/RawPadRecord.h"
#include "XApp/ObserverHandle.h"
#include "XApp/Service.h"

class OSXInputMapper;
class JoystickAxisMessage;
class JoystickButtonMessage;
class KeyboardMessage;
class MouseEventMessage;

class RawInputTranslator : public Service {
  ZEL_DECLARE_CLASS(RawInputTranslator, XServiceClass)

 public:
  static constexpr uint32_t kPads = 4;
  static constexpr uint32_t kZones = 18;
  static constexpr uint32_t kLayoutRects = 9;
  static constexpr uint32_t kNoRepeatKey = 255;
  static constexpr uint32_t kRepeatDelayMs = 500;
  static constexpr uint32_t kLogicStepMs = 20;

  // Direction indexes of the direction bytes, strengths, camera keys and held keys.
  enum Direction : uint32_t { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };

  struct Rect {
    float x, y, width, height;
  };
  struct TouchZone {
    Rect rect;
    const char* name;
    uint32_t id;  // the pad bit the zone sets
    uint8_t enabled;
    uint8_t exclusive;     // a hit stops the scan
    uint8_t nearestGroup;  // a hit goes to the member nearest the pointer
    uint8_t pressed;
  };
  struct VirtualDpad {
    float deadZone;
    float scale;
    float minScale, maxScale;
    float pinchThreshold;  // points²
    float scaleStep;
    float centreX, centreY;
    float width, height;
    uint8_t touched;
  };

  RawInputTranslator();
  ~RawInputTranslator() override;

  // Null while none exists.
  static RawInputTranslator* GetInstance();

  using Service::Update;
  uint32_t GetUpdateType() override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // Clears the one-update flags and runs the front-end key repeat; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  int32_t HandleMessage(const Message* msg) override;

  // Live in the task tree: starts the platform input, loads the key mappings, lays out the
  // on-screen controls, subscribes to the input service and readies the pads.
  void OnAdded();
  // Once per game tick.
  virtual void Update();
  uint32_t GetUpdateCount() const { return m_Updates; }

  void ResetInput();
  void RequestWeaponPanel() { m_Pads[0].SetBit(2, true); }
  // Stores the Zozodo Vavozu request; the previous one.
  uint8_t RequestGoldenDonkey(uint8_t value);
  bool IsTouchOnVirtualButton() const;
  uint32_t GetActiveTouchCount() const;
  uint32_t GetMaxTouchCount() const { return m_LargestTouchCount; }
  // Bit 26 in the button word handed to the first player's pad at the start of the next tick
  // (cleared again once handed over): a pointer placement of the target markers, which then
  // travels with the recorded pad of an asynchronous match.
  void FlagPointerPlacement() { m_Pads[0].SetBit(kPointerPlacementBit, true); }
  static constexpr uint32_t kPointerPlacementBit = 26;
  void SetHudAdjustMode(int32_t mode) { m_HudAdjustMode = mode; }
  int32_t GetHudAdjustMode() const { return m_HudAdjustMode; }
  void SetZoneEnabled(uint32_t id, bool on);

  // Read and cleared by the attract screen.
  bool TakeReleasedFlag() {
    const bool was = m_Released != 0;
    m_Released = 0;
    return was;
  }
  bool GetReleasedFlag() const { return m_Released != 0; }
  bool GetCardsKeyFlag() const { return m_CardsKey != 0; }

  void RaiseFrontEndKey(uint32_t keyCode);
  void UpdateAim();
  // A restore moved the game clock by `ticks` (negative: back): the aim toggle, which flips
  // once a tick, moves with it, so that the ticks played again aim on the same ticks as before.
  static void MoveAimToggle(int64_t ticks);

  // On-screen controls.
  void SetUpLayout();
  // What of the match the zones' places depend on, read once for a pass over all zones.
  struct ZoneQueries {
    bool vunk = false;           // a current Vunk
    bool placingGirder = false;  // ... placing a girder
    bool hud = false;            // a HUD installed
    bool targeting = false;      // teleporting in, or targeting with a target cursor
  };
  static ZoneQueries ReadZoneQueries();
  // True when the zone has no place now.
  bool PlaceZone(TouchZone& zone) { return PlaceZone(zone, ReadZoneQueries()); }
  bool PlaceZone(TouchZone& zone, const ZoneQueries& match);
  void ApplyTouchZones(uint32_t pad);
  void UpdateVirtualDpad(uint32_t pad);
  void ApplyVirtualDpadBits(uint32_t pad);
  void AdjustVirtualDpad();
  void PlaceHudControls();
  // The weapon panel's pending choice, taken from the HUD into the pad record while the panel is
  // open.
  void TakePanelChoice(RawPadRecord& pad);

  const RawPadRecord& GetPad(uint32_t pad) const { return m_Pads[pad % kPads]; }
  RawPadRecord& GetPad(uint32_t pad) { return m_Pads[pad % kPads]; }
  // Null for an unknown id.
  const TouchZone* FindZone(uint32_t id) const;
  const Rect& GetLayoutRect(uint32_t i) const { return m_Layout[i % kLayoutRects]; }
  const VirtualDpad& GetVirtualDpad() const { return m_Dpad; }
  uint8_t GetDirection(uint32_t d) const { return m_Direction[d & 3]; }
  float GetDirectionStrength(uint32_t d) const { return m_Strength[d & 3]; }
  float GetAspect() const { return m_Aspect; }
  uint32_t GetRepeatKey() const { return m_RepeatKey; }

  // The pointer position in [0, 1] of the touch area, written by the pointer axes.
  static float GetPointerX();
  static float GetPointerY();

 private:
  void OnKeyboard(const KeyboardMessage& msg);
  void OnJoystickButton(const JoystickButtonMessage& msg);
  void OnJoystickAxis(const JoystickAxisMessage& msg);
  void OnMouse(const MouseEventMessage& msg);
  void OnPrimaryTouch(uint32_t pad, bool pressed);
  void ReadTouchSize();
  void ZonePass();
  TouchZone* ZoneById(uint32_t id) {
    return const_cast<TouchZone*>(static_cast<const RawInputTranslator*>(this)->FindZone(id));
  }
  TouchZone& NearestGroupMember(TouchZone& hit) const;
  void ClearDirections();

  ObserverHandle m_Observer;
  RawPadRecord m_Pads[kPads];
  uint8_t m_Released = 1;
  uint8_t m_CardsKey = 0;
  float m_Aspect = 1;
  int32_t m_HudAdjustMode = 0;
  VirtualDpad m_Dpad;
  uint8_t m_Direction[4] = {};
  float m_Strength[4] = {};
  float m_CameraKey[4] = {};
  OSXInputMapper* m_Mapper = nullptr;
  uint8_t m_ZoomKeyActive = 0, m_WheelActive = 0;
  float m_PointerAccX = 0, m_PointerAccY = 0;
  uint8_t m_GoldenDonkeyRequest = 0;
  uint8_t m_Targeted = 0;
  uint8_t m_PointerAimReleased = 0;
  float m_VerticalPressTime = 0;
  uint8_t m_ZoomInHeld = 0, m_ZoomOutHeld = 0, m_CursorMode = 0;
  uint8_t m_HeldKey[4] = {};
  uint32_t m_RepeatKey = kNoRepeatKey;
  uint32_t m_RepeatTimer = 0;
  uint32_t m_PreviousTouchCount = 0, m_LargestTouchCount = 0;
  float m_TouchHeight = 0, m_TouchWidth = 0;

  TouchZone m_Zones[kZones];
  Rect m_Layout[kLayoutRects];
  uint32_t m_Updates = 0;
};
