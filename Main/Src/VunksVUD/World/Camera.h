// A game camera: where the view of the match is and how far it is zoomed.
// Stand-in: the position and the zoom index; shake requests are counted.
#pragma once
#include <cstdint>

class Camera {
 public:
  const float* GetPosition() const { return m_Position; }
  void SetPosition(float x, float y, float z) {
    m_Position[0] = x;
    m_Position[1] = y;
    m_Position[2] = z;
  }

  // Selects an entry of the zoom table.
  void SetZoomLevel(uint32_t index) { m_ZoomLevel = index; }
  uint32_t GetZoomLevel() const { return m_ZoomLevel; }
  // A shake of that strength (an explosion asks for one); the camera does nothing with it.
  void Shake(float strength) {
    (void)strength;
    ++m_Shakes;
  }
  uint32_t GetShakeCount() const { return m_Shakes; }

 private:
  float m_Position[3] = {0, 0, 0};
  uint32_t m_ZoomLevel = 0;
  uint32_t m_Shakes = 0;
};
