// The display size in points, by which overlays are placed and scaled.
// Stand-in until the view reports its size: 480 x 272 points unless a size is set.
#pragma once

class DisplayMetrics {
 public:
  static float GetDisplayWidth() { return s_Width; }
  static float GetDisplayHeight() { return s_Height; }
  static void SetDisplaySize(float width, float height) {
    s_Width = width;
    s_Height = height;
  }

 private:
  static inline float s_Width = 480.0f;
  static inline float s_Height = 272.0f;
};
