// A game camera: where the view of the match is, what it follows and how far it is zoomed.
// Stand-in: the position and the zoom index; the target position, the follow switch, the
// mode, the hand-drag and zoom flags, and counts of the shake requests and of the stops and
// resumes of its panning, and the last fit to a new land.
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

  // The point the camera moves to; reset restarts the pan from rest.
  void SetTargetPosition(const float* position, bool reset) {
    for (int i = 0; i < 3; ++i) m_Target[i] = position[i];
    if (reset) ++m_PanResets;
  }
  const float* GetTargetPosition() const { return m_Target; }
  // Following of the main target on or off.
  void TrackMainTarget(bool on) { m_Following = on; }
  bool IsTrackingMainTarget() const { return m_Following; }
  void StopPanning() { ++m_PanStops; }
  void ResumeAutoFollow() { ++m_Resumes; }
  uint32_t GetMode() const { return m_Mode; }
  void SetMode(uint32_t mode) { m_Mode = mode; }
  // The player moving the camera by hand, and zooming it.
  bool IsDragged() const { return m_Dragged; }
  void SetDragged(bool on) { m_Dragged = on; }
  bool IsZooming() const { return m_Zooming; }
  void SetZooming(bool on) { m_Zooming = on; }
  uint32_t GetPanStopCount() const { return m_PanStops; }

  // Fits the view to a new land of width x height world units: limits from 0 to the land's
  // width and from lowerBound (the water or lava, or 0) to its height, the centre at half the
  // width and half the height plus a margin (16 over a closed land, 100 over an open one),
  // then zoom level 2 and one update.
  void RefitToLand(float width, float height, bool closed, float lowerBound) {
    m_Limits[0] = 0.0f;
    m_Limits[1] = lowerBound;
    m_Limits[2] = width;
    m_Limits[3] = height;
    m_Centre[0] = width * 0.5f;
    m_Centre[1] = height * 0.5f + (closed ? 16.0f : 100.0f);
    SetZoomLevel(2);
    ++m_Updates;
  }
  const float* GetLimits() const { return m_Limits; }
  const float* GetCentre() const { return m_Centre; }
  uint32_t GetUpdateCount() const { return m_Updates; }
  uint32_t GetResumeCount() const { return m_Resumes; }

 private:
  float m_Position[3] = {0, 0, 0};
  uint32_t m_ZoomLevel = 0;
  uint32_t m_Shakes = 0;
  float m_Target[3] = {0, 0, 0};
  bool m_Following = false;
  uint32_t m_Mode = 0;
  bool m_Dragged = false;
  bool m_Zooming = false;
  uint32_t m_PanResets = 0;
  uint32_t m_PanStops = 0;
  uint32_t m_Resumes = 0;
  float m_Limits[4] = {0, 0, 0, 0};  // x0, y0, x1, y1
  float m_Centre[2] = {0, 0};
  uint32_t m_Updates = 0;
};
