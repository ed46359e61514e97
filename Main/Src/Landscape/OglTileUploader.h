// The landscape tiles through OpenGL: 128 x 128 GL_RGBA / GL_UNSIGNED_BYTE textures loaded with
// unpack alignment 4, linear filtering, clamp-to-edge wrapping and anisotropy 1.0, bound on
// texture unit 0 with 2-D texturing switched on through the GL state shadow. The strips are
// drawn by the draw action, and the blending and alpha test come from the landscape's geometry
// shape, so the quad and the end of the tiles need nothing here. Installed by the application
// where a GL draw action exists; its calls are made in the render pass only.
#pragma once
#include "Landscape/ILandscapeTextureUploader.h"

class OglTileUploader : public ILandscapeTextureUploader {
 public:
  static OglTileUploader* Get();

  void BeginTiles(float originX, float originY, float originZ) override;
  uint32_t GenerateTexture() override;
  void UploadTile(uint32_t name, const uint8_t* pixels) override;
  void BindTexture(uint32_t name) override;
  void DrawTile(uint32_t, float, float, float, float) override {}
  void EndTiles() override {}
};
