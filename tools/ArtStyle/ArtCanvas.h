// The game's one drawing style: flat-coloured shapes, each with a dark outline of one width
// at the base scale and lit by one light from the upper left (a lighter band along its top and
// left edges, a darker one along its lower and right edges), painted one over the other.
// Coordinates are base pixels from the top left; a canvas of scale 2 draws the same picture at
// twice the size for the large-screen bundles. Shapes are filled at 2 x 2 samples a pixel and
// averaged, so edges are smooth; nothing random is used, so a picture is the same every run.
#pragma once
#include <cstdint>
#include <vector>

#include "ArtPalette.h"

struct ArtPoint {
  float x = 0.0f, y = 0.0f;
};

class ArtCanvas {
 public:
  // The outline's width and the lit bands' depth, in base pixels.
  static constexpr float kOutlineWidth = 1.0f;
  static constexpr float kBandDepth = 2.0f;
  static constexpr uint32_t kSamples = 2;  // per pixel and axis
  // How much lighter the lit band and how much darker the shaded band are (ArtShade amounts).
  static constexpr float kLitAmount = 0.35f;
  static constexpr float kShadedAmount = -0.3f;

  ArtCanvas(uint32_t width, uint32_t height, uint32_t scale);

  uint32_t Width() const { return m_Width * m_Scale; }
  uint32_t Height() const { return m_Height * m_Scale; }
  uint32_t Scale() const { return m_Scale; }

  // The placement applied to the shapes drawn after it: turned by degrees about the pivot,
  // then moved by (dx, dy); Reset goes back to none.
  void SetPlacement(float dx, float dy, float degrees, ArtPoint pivot);
  void ResetPlacement() { SetPlacement(0, 0, 0, {}); }
  // Base pixels the drawing is moved by (a frame's cell in a strip); applies after the placement.
  void SetOrigin(float x, float y) {
    m_OriginX = x;
    m_OriginY = y;
  }
  // Only the rectangle (base pixels of the canvas) takes paint from the shapes drawn after it;
  // a shape cut by it keeps its outline and bands where they would be without the cut.
  // ClearClip lets the whole canvas take paint again.
  void SetClip(float x, float y, float w, float h);
  void ClearClip();

  // Filled shapes in the style; outline false draws the fill alone (highlights, eyes' shine).
  void Polygon(const std::vector<ArtPoint>& points, ArtColour fill, ArtColour outline, bool lit = true,
               bool outlined = true);
  void Ellipse(float cx, float cy, float rx, float ry, ArtColour fill, ArtColour outline, bool lit = true,
               bool outlined = true);
  void Rect(float x, float y, float w, float h, ArtColour fill, ArtColour outline, bool lit = true,
            bool outlined = true);
  // A stroke of that width (base pixels) with round ends.
  void Line(ArtPoint a, ArtPoint b, float width, ArtColour fill, ArtColour outline, bool lit = true,
            bool outlined = true);

  // Pixels, rows from the top, four bytes r, g, b, a each.
  std::vector<uint8_t> Pixels() const;
  // The number of distinct colours among the pixels at least half opaque (tests).
  uint32_t CountColours() const;

 private:
  void Fill(const std::vector<ArtPoint>& points, ArtColour fill, ArtColour outline, bool lit, bool outlined);
  ArtPoint Place(ArtPoint p) const;

  uint32_t m_Width, m_Height, m_Scale;
  uint32_t m_SampleWidth, m_SampleHeight;
  std::vector<ArtColour> m_Samples;
  float m_Cos = 1.0f, m_Sin = 0.0f, m_Dx = 0.0f, m_Dy = 0.0f;
  ArtPoint m_Pivot;
  float m_OriginX = 0.0f, m_OriginY = 0.0f;
  int32_t m_ClipX0 = 0, m_ClipY0 = 0, m_ClipX1 = 0, m_ClipY1 = 0;  // samples, set to the canvas
};

// A lighter or darker shade of a colour (amount -1 to 1), as the style lights its shapes.
ArtColour ArtShade(ArtColour c, float amount);
