// What the landscape's draw needs of the renderer: the tile textures and their draw. The
// OpenGL form loads 128 x 128 GL_RGBA / GL_UNSIGNED_BYTE tiles with unpack alignment 4,
// linear filtering, clamp-to-edge wrapping and anisotropy 1.0, and draws with alpha test
// greater than 0.1 and source-alpha blending. Tests install a recording one.
#pragma once
#include <cstdint>

class ILandscapeTextureUploader {
 public:
  virtual ~ILandscapeTextureUploader() = default;

  // Before the first tile of a draw: the landscape transform (scale 1, the origin), texturing
  // on, alpha test and blending.
  virtual void BeginTiles(float originX, float originY, float originZ) = 0;
  // A new texture name, never 0.
  virtual uint32_t GenerateTexture() = 0;
  // Binds name and loads the tile's 65,536 bytes (rows of 512 bytes, top row first) into it.
  virtual void UploadTile(uint32_t name, const uint8_t* pixels) = 0;
  virtual void BindTexture(uint32_t name) = 0;
  // One tile's quad in world units, with texture coordinates (0, 1) at the bottom left and
  // (1, 0) at the top right.
  virtual void DrawTile(uint32_t tile, float x0, float yBottom, float x1, float yTop) = 0;
  // After the last tile: alpha test off (blending stays on).
  virtual void EndTiles() = 0;
};
