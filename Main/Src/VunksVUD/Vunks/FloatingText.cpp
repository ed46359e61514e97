/*
 * Makes one centred text instance at construction, then moves, bends and fades it from Update,
 * whose true result tells the owner that the text has ended. Position, velocity and alpha are kept
 * in the object and pushed to the instance.
 */
#include "VunksVUD/Vunks/FloatingText.h"

#include "VunksVUD/Physics/CollisionMan.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XTextInstance.h"

FloatingText::FloatingText(const char* text, const XVector3& screen, const XVector3& velocity, uint32_t colour,
                           uint32_t shadowColour, float scale)
    : m_String(text ? text : ""), m_Position(screen), m_Velocity(velocity) {
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance("Font", &made, kSceneBin, 0) < 0 || !made) return;
  if (made->GetType() == kResourceTypeText) m_Text = static_cast<XTextInstance*>(made);
  // Drops the reference that creation returned: m_Text holds its own, and a resource of another
  // type is let go here.
  made->Release();
  XTextInstance* t = m_Text.Get();
  if (!t) return;
  t->SetJustification(XTextInstance::kCentred);
  t->SetText(m_String.c_str());
  t->SetForegroundColour(colour);
  const uint8_t shadowAlpha = static_cast<uint8_t>(shadowColour >> 24);
  // The packed colour is split from the low byte up: 0x80FF0010 gives red 0x10, green 0, blue 0xFF
  // and alpha 0x80.
  t->SetBackgroundColour(XColor4ub{static_cast<uint8_t>(shadowColour), static_cast<uint8_t>(shadowColour >> 8),
                                   static_cast<uint8_t>(shadowColour >> 16), shadowAlpha});
  t->SetScale(scale, scale, scale, false);
  t->SetPosition(m_Position, false);
  t->SetVisible(true);
}

FloatingText::~FloatingText() {
  if (XTextInstance* t = m_Text.Get()) t->SetVisible(false);
}

bool FloatingText::Update(uint32_t timeMs) {
  if (!m_Started) {
    m_Started = 1;
    m_Start = timeMs;
  }
  // The step uses the velocity from before this update's gravity. It is per update, not per
  // millisecond.
  m_Position = XVector3{m_Position.x + m_Velocity.x, m_Position.y + m_Velocity.y, m_Position.z + m_Velocity.z};
  XVector3 gravity{0.0f, 0.0f, 0.0f};
  if (const CollisionMan* collisions = CollisionMan::GetInstance()) gravity = collisions->GetGravity();
  m_Velocity = XVector3{m_Velocity.x + kGravityShare * gravity.x, m_Velocity.y + kGravityShare * gravity.y,
                        m_Velocity.z + kGravityShare * gravity.z};
  const uint32_t age = timeMs - m_Start;
  // An age of 1250 gives 1 - 250 / 500 = 0.5.
  if (age >= kFadeStartMs)
    m_Alpha = age >= kEndMs ? 0.0f : 1.0f - static_cast<float>(age - kFadeStartMs) / (kEndMs - kFadeStartMs);
  if (XTextInstance* t = m_Text.Get()) {
    t->SetPosition(m_Position, false);
    t->SetAlpha(m_Alpha);
  }
  return age >= kEndMs;
}
