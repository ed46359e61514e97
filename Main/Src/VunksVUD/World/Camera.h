// A game camera: where the view of the match is and how far it is zoomed.
// Stand-in: the position and the zoom index.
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

 private:
  float m_Position[3] = {0, 0, 0};
  uint32_t m_ZoomLevel = 0;
};
