/*
 * Creates, fills and binds the OpenGL textures of the land's tiles through one shared instance. A
 * name from GenerateTexture gets its storage and sampling state in UploadTile, which also leaves
 * it bound, and BindTexture selects it again for drawing.
 */
#include "Landscape/OglTileUploader.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "Landscape/BaseLandscape.h"
#include "XSOGL/XOglExtensions.h"
#include "XSOGL/Xgl.h"

OglTileUploader* OglTileUploader::Get() {
  static OglTileUploader uploader;
  return &uploader;
}

void OglTileUploader::BeginTiles(float, float, float) {
  XglSetActiveTexture(0);
  XglSetTextureTarget(GL_TEXTURE_2D);
}

uint32_t OglTileUploader::GenerateTexture() {
  GLuint name = 0;
  Xgl().GenTextures(1, &name);
  return name;
}

void OglTileUploader::UploadTile(uint32_t name, const uint8_t* pixels) {
  constexpr GLsizei kSide = BaseLandscape::kTileSize;
  auto& gl = Xgl();
  gl.BindTexture(GL_TEXTURE_2D, name);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  XglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // Only level 0 is loaded, and GL's default minifying filter expects mipmaps: without this the
  // texture would be incomplete.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Without the extension this parameter is an invalid enum to GL.
  if (XOglHasExtension(kExtTextureFilterAnisotropic))
    gl.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
  XglCheckError("Main/Src/Landscape/OglTileUploader: ");
}

void OglTileUploader::BindTexture(uint32_t name) { Xgl().BindTexture(GL_TEXTURE_2D, name); }
