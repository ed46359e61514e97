// A damage number that flies off a creature: it starts at the creature's screen position with
// a velocity, falls under the match's gravity, fades out over its second half-second after the
// first second and then reports itself finished; the HUD keeps the list and drops finished
// ones. (The text itself is drawn by the HUD's text instance once the HUD exists.)
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XMath/XValueTypes.h"

class FlyingText {
 public:
  // World point to screen point; the application installs it (without it the world point is
  // used as it stands).
  using ProjectFn = bool (*)(const float* world, float* screen);
  static void SetProjectionHook(ProjectFn fn) { s_Project = fn; }

  // A text at the screen position of the world point, with the velocity, appended to the HUD's
  // list (kept here when there is no HUD).
  static FlyingText Create(const char* text, const XVector3& world, const XVector3& velocity, uint32_t colour);
  // One HUD tick at game time t: true once the text has finished.
  bool Update(uint32_t timeMs, const XVector3& gravity);

  const XString& GetText() const { return m_Text; }
  const XVector3& GetPosition() const { return m_Position; }
  const XVector3& GetVelocity() const { return m_Velocity; }
  float GetFade() const { return m_Fade; }
  uint32_t GetColour() const { return m_Colour; }

 private:
  static inline ProjectFn s_Project = nullptr;
  XString m_Text;
  XVector3 m_Position{0.0f, 0.0f, 0.0f};
  XVector3 m_Velocity{0.0f, 0.0f, 0.0f};
  uint32_t m_Start = 0;
  uint8_t m_Started = 0;
  float m_Fade = 1.0f;
  uint32_t m_Colour = 0xFFFFFFFFu;
};
