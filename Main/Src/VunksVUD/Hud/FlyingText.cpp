/*
 * Launches a text at a world point projected to the screen, then moves it under gravity until it
 * has faded out, 1500 ms after its first update.
 */
#include "VunksVUD/Hud/FlyingText.h"

#include "VunksVUD/Hud/HudMan.h"

FlyingText FlyingText::Create(const char* text, const XVector3& world, const XVector3& velocity, uint32_t colour) {
  FlyingText t;
  t.m_Text = text;
  float w[3] = {world.x, world.y, world.z}, screen[3] = {world.x, world.y, world.z};
  // Without a working projection the world coordinates serve as the screen position.
  if (!s_Project || !s_Project(w, screen)) {
    screen[0] = world.x;
    screen[1] = world.y;
    screen[2] = world.z;
  }
  t.m_Position = XVector3{screen[0], screen[1], screen[2]};
  t.m_Velocity = velocity;
  t.m_Colour = colour;
  if (HudMan* hud = HudMan::GetInstance()) hud->AddFlyingText(t);
  return t;
}

// Each call moves the text by a fixed 0.02 step; timeMs only drives its age. True means its time
// is up.
bool FlyingText::Update(uint32_t timeMs, const XVector3& gravity) {
  m_Velocity = XVector3{m_Velocity.x + gravity.x * 0.02f, m_Velocity.y + gravity.y * 0.02f,
                        m_Velocity.z + gravity.z * 0.02f};
  m_Position = XVector3{m_Position.x + m_Velocity.x * 0.02f, m_Position.y + m_Velocity.y * 0.02f,
                        m_Position.z + m_Velocity.z * 0.02f};
  if (!m_Started) {
    m_Started = 1;
    m_Start = timeMs;
  }
  const uint32_t age = timeMs - m_Start;
  if (age >= 1500) return true;
  // At age 1250 the fade is 0.5.
  if (age >= 1000) m_Fade = 1.0f - static_cast<float>(age - 1000) / 500.0f;
  return false;
}
