// The overlay that darkens the whole display over a match: one full-screen mesh instance,
// "ScreenDarken", whose clips "FadeIn" and "FadeOut" it steps by hand, one step a logic tick.
// It is no task and no window: its user calls it. One instance, reached through Get and made
// on first use; DestroyInstance lets it go before the resources it uses do. Logic thread only.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "Xrm/XResourceInstance.h"

class XMeshInstance;

class ScreenDarken {
 public:
  enum State : int32_t { kIdle = 0, kDarkening = 1, kDark = 2, kClearing = 3, kNotCreated = 4 };
  static constexpr uint8_t kSceneBin = 23;  // kSceneScreenDarken
  static constexpr float kStep = 0.04f, kFadeInEnd = 1.0f, kFadeOutEnd = 0.9f;

  // The one overlay, made (not yet created) on first use.
  static ScreenDarken* Get();
  // The overlay when one was made, else null (nothing is made).
  static ScreenDarken* Find() { return s_Instance; }
  // Lets the overlay and its mesh go; the next Get makes a new one.
  static void DestroyInstance();

  ScreenDarken() = default;
  ~ScreenDarken();
  ScreenDarken(const ScreenDarken&) = delete;
  ScreenDarken& operator=(const ScreenDarken&) = delete;

  // Makes the mesh instance once, hidden, at the display's centre, "Base" held at 1.0.
  void Create();
  void StartFadeIn();
  // With immediate the fade ends (and the overlay hides) before this returns.
  void StartFadeOut(bool immediate);
  // One step of the running fade.
  void Update();
  void Hide();
  void SetDark() { m_State = kDark; }

  bool IsCreated() const { return m_Created; }
  int32_t GetState() const { return m_State; }
  float GetProgress() const { return m_Progress; }
  XMeshInstance* GetMesh() const { return m_Mesh; }
  int32_t GetBaseClip() const { return m_BaseClip; }
  int32_t GetFadeInClip() const { return m_FadeInClip; }
  int32_t GetFadeOutClip() const { return m_FadeOutClip; }

 private:
  void SetClip(int32_t clip, float time, float weight);

  bool m_Created = false;
  int32_t m_State = kNotCreated;
  ZelPtr<IXResourceInstance> m_Instance;
  XMeshInstance* m_Mesh = nullptr;
  int32_t m_BaseClip = -1, m_FadeInClip = -1, m_FadeOutClip = -1;
  float m_Progress = 0;
  static inline ScreenDarken* s_Instance = nullptr;
};
