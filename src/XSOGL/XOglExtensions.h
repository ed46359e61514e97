// The GL extensions the renderer probes for, read from the extension string once per context,
// and the exact-token rule of the probe.
#pragma once
#include <cstdint>

enum XOglExtension : uint32_t {
  kExtWglArbPbuffer,
  kExtWglArbPixelFormat,
  kExtWglArbRenderTexture,
  kExtArbMultisample,
  kExtNvFence,
  kExtNvVertexArrayRange,
  kExtNvPixelDataRange,
  kExtStencilWrap,
  kExtArbTransposeMatrix,
  kExtCompiledVertexArray,
  kExtTextureFilterAnisotropic,
  kExtBlendMinmax,
  kExtBlendSubtract,
  kExtArbTextureCubeMap,
  kExtArbTextureCompression,
  kExtTextureCompressionS3tc,
  kExtImgTextureCompressionPvrtc,
  kExtAmdCompressedAtcTexture,
  kExtTexture3D,
  kExtPalettedTexture,
  kExtPointParameters,
  kExtFogCoord,
  kExtNvRegisterCombiners,
  kExtNvOcclusionQuery,
  kExtArbTextureBorderClamp,
  kExtNvVertexProgram,
  kExtArbMultitexture,
  kExtCount,
};

// "GL_EXT_blend_minmax" ... in the order above.
const char* XOglExtensionName(XOglExtension extension);
// Whether name is a whole token of the blank-separated list: it is not empty, holds no blank,
// and occurs at the start or after a blank and ends at a blank or the end.
bool XOglExtensionListHas(const char* list, const char* name);
// Reads GL's extension string through the table in force and sets every flag.
void XOglReadExtensions();
bool XOglHasExtension(XOglExtension extension);
// Sets one flag, for code that knows better than the string (and for tests).
void XOglSetExtension(XOglExtension extension, bool on);
