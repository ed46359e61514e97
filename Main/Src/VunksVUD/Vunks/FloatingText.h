// A short-lived text that flies off a Vunk (a damage number): a "Font" text in scene bin 20 at
// a screen position, moved by its velocity on every update while gravity bends its path, faded
// out from 1000 to 1500 ms after its first update and then ended. The HUD keeps the list,
// updates it and destroys the texts that have ended.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class XTextInstance;

class FloatingText {
 public:
  static constexpr uint8_t kSceneBin = 20;
  static constexpr uint32_t kFadeStartMs = 1000;
  static constexpr uint32_t kEndMs = 1500;
  // The share of the match's gravity added to the velocity on each update.
  static constexpr float kGravityShare = 0.02f;

  // Colours are RGBA bytes, red lowest. Without the "Font" resource the text still moves and
  // ends; nothing is drawn.
  FloatingText(const char* text, const XVector3& screen, const XVector3& velocity, uint32_t colour,
               uint32_t shadowColour, float scale);
  ~FloatingText();
  FloatingText(const FloatingText&) = delete;
  FloatingText& operator=(const FloatingText&) = delete;

  // At game time t: true once 1500 ms have passed since the first update.
  bool Update(uint32_t timeMs);

  const XString& GetText() const { return m_String; }
  const XVector3& GetPosition() const { return m_Position; }
  const XVector3& GetVelocity() const { return m_Velocity; }
  // 1 until the fade starts, 0 at the end.
  float GetAlpha() const { return m_Alpha; }
  XTextInstance* GetTextInstance() const { return m_Text.Get(); }

 private:
  XString m_String;
  XVector3 m_Position;
  XVector3 m_Velocity;
  uint32_t m_Start = 0;
  uint8_t m_Started = 0;
  float m_Alpha = 1.0f;
  ZelPtr<XTextInstance> m_Text;
};
