// The one full-screen dimmer of a match: the animated overlay "GloomFader" that fades in behind
// an in-game overlay screen while it is open and fades out when it closes. Screens only post a
// request (fade in from their Initialize, fade out from their CleanUp); the dimmer applies the
// latest one in its next graphics update, starts the overlay's clip "In" or "Out", waits for
// its end and switches the overlay's visibility. The darkness and timing are the resource's.
// Without the resource the dimmer stays faded out and requests stay pending.
// Created by the game flow after the game logic, as its child; one global pointer.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"
#include "XBase/ZelPtr.h"

class XMeshInstance;

class ScreenGloomMan : public BaseManager {
  ZEL_DECLARE_CLASS(ScreenGloomMan, XEntityClass)

 public:
  enum State : uint32_t { kFadingIn = 0, kFadedIn = 1, kFadingOut = 2, kFadedOut = 3 };
  enum Request : int32_t { kNoRequest = -1, kRequestFadeIn = 0, kRequestFadeOut = 1 };
  static constexpr uint8_t kSceneBin = 23;

  ScreenGloomMan();
  ~ScreenGloomMan() override;
  ScreenGloomMan(const ScreenGloomMan&) = delete;
  ScreenGloomMan& operator=(const ScreenGloomMan&) = delete;

  // Null outside a match.
  static ScreenGloomMan* GetInstance() { return s_Instance; }

  // The overlay made, placed over the display and hidden; no request; faded out.
  void Initialize() override;
  // The base manager's update; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The pending request applied, then the end of a running clip noticed; returns 0.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // Logic and graphics passes.
  uint32_t GetUpdateType() override;
  // The overlay released.
  void CleanUp() override;

  // 0 fade in, 1 fade out; a later request before the next graphics update replaces it.
  void RequestFade(int32_t request) { m_Pending = request; }
  // Start the clip towards dim / clear, unless already going or gone that way (which prints
  // the matching "already" line). Nothing without the overlay.
  void FadeIn();
  void FadeOut();
  // Stores the state and prints it.
  void SetState(State state);

  State GetState() const { return m_State; }
  int32_t GetPendingRequest() const { return m_Pending; }
  XMeshInstance* GetOverlay() const { return m_Overlay.Get(); }
  static const char* StateName(State state);

 private:
  static inline ScreenGloomMan* s_Instance = nullptr;
  ZelPtr<XMeshInstance> m_Overlay;
  int32_t m_Clip;
  int32_t m_Pending;
  State m_State;
};
