/*
 * Turns texture stages, maps and images into GL calls on the active texture unit. A map's first
 * draw creates a GL name, binds it, sends the stage's parameters and then the pixels; later draws
 * bind it and send pixels again only where the image reports a change. DXT images go to GL as
 * stored, or through DecodeDxt and the draw action's m_DecodeBuffer when the S3TC extension is
 * missing. The handlers lean on GL's current state: a texture must be bound before its parameters
 * or pixels are sent, and loading a texture matrix puts the matrix mode back to GL_MODELVIEW.
 */
#include "XSOGL/XOglDrawTexture.h"

#include <algorithm>

#include "XBase/XLog.h"
#include "XS/XActionHandlers.h"
#include "XS/XHeldArray.h"
#include "XS/XImage.h"
#include "XS/XMultiTextureStage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XTextureGen.h"
#include "XS/XTextureMap.h"
#include "XS/XTextureMatrix.h"
#include "XS/XTexturePlacement2D.h"
#include "XS/XTextureStage.h"
#include "XSOGL/XOglApiResourceManager.h"
#include "XSOGL/XOglDrawAction.h"
#include "XSOGL/XOglExtensions.h"
#include "XSOGL/Xgl.h"

namespace XOglDrawTexture {

namespace {
// The cast is unchecked, so these handlers may only be run by an XOglDrawAction.
XOglDrawAction* Self(XActionBase* action) { return static_cast<XOglDrawAction*>(action); }

// How a format is uploaded. Sixteen-bit images keep red in the low bits: the reversed packed
// types read them as they are stored.
struct UploadFormat {
  // Row alignment for GL_UNPACK_ALIGNMENT: a 5 pixel wide RGB row takes 15 bytes at alignment 1,
  // but GL would step 16 bytes at alignment 4 and skew the picture.
  GLint alignment;
  GLint internalFormat;
  GLenum format;
  GLenum type;
  bool compressed;
};
// Returns false for a format without an entry and leaves *out unwritten, so callers must test the
// result before using it. Compressed entries have format and type 0, which the compressed upload
// call does not take.
bool FindUploadFormat(uint32_t format, UploadFormat* out) {
  switch (format) {
    case kImageFormat_R8G8B8:
      *out = {1, GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, false};
      return true;
    case kImageFormat_A8R8G8B8:
    case kImageFormat_X8R8G8B8:
      *out = {4, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, false};
      return true;
    case kImageFormat_A1R5G5B5:
      *out = {2, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
      return true;
    case kImageFormat_R5G6B5:
      *out = {2, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV, false};
      return true;
    case kImageFormat_A8:
      *out = {1, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, false};
      return true;
    case kImageFormat_A4R4G4B4:
      *out = {2, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false};
      return true;
    case kImageFormat_DXT1:
      *out = {1, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 0, 0, true};
      return true;
    case kImageFormat_DXT3:
      *out = {1, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, true};
      return true;
    case kImageFormat_DXT5:
      *out = {1, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, true};
      return true;
    default:
      return false;
  }
}

// An unknown mode gives 0, which no GL wrap mode here uses; the caller then skips the call and the
// texture keeps its current setting. The filter and blend lookups below follow the same rule.
GLint Wrap(uint32_t mode) {
  switch (mode) {
    case kAddressModeRepeat:
      return GL_REPEAT;
    case kAddressModeMirror:
      return GL_MIRRORED_REPEAT;
    case kAddressModeClamp:
      return GL_CLAMP_TO_EDGE;
    case kAddressModeBorder:
      return GL_CLAMP_TO_BORDER;
    default:
      return 0;
  }
}

GLint MagFilter(uint32_t f) {
  switch (f) {
    case kFilterModeNone:
    case kFilterModeNearest:
      return GL_NEAREST;
    case kFilterModeLinear:
    case kFilterModeAnisotropic:
      return GL_LINEAR;
    default:
      return 0;
  }
}

// The minification filter by mip filter (rows) and minification filter (columns); 0 for the
// values the table has no row or column for.
GLint MinFilter(uint32_t mip, uint32_t min) {
  static constexpr GLint kTable[3][4] = {
      {GL_NEAREST, GL_NEAREST, GL_LINEAR, GL_LINEAR},
      {GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST},
      {GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR},
  };
  // min is used directly as the column index, so this test is what keeps it inside the four
  // columns; the filter mode values must stay in column order.
  if (min > kFilterModeAnisotropic) return 0;
  switch (mip) {
    case kFilterModeNone:
      return kTable[0][min];
    case kFilterModeNearest:
      return kTable[1][min];
    case kFilterModeLinear:
    case kFilterModeAnisotropic:
      return kTable[2][min];
    default:
      return 0;
  }
}

GLint EnvMode(uint32_t blend) {
  switch (blend) {
    case kOglBlendReplace:
      return GL_REPLACE;
    case kOglBlendModulate:
      return GL_MODULATE;
    case kOglBlendDecal:
      return GL_DECAL;
    case kOglBlendBlend:
      return GL_BLEND;
    case kOglBlendAdd:
      return GL_ADD;
    default:
      return 0;
  }
}

// Without a generator the transform is reset, so that one loaded for an earlier stage does not
// carry over to this one.
void Generation(XActionBase* action, XTextureStage* stage) {
  if (XTextureGen* gen = stage->GetTextureGen())
    (void)XActionHandlers::Dispatch(action, gen);
  else
    XglResetTextureTransform();
}

// Passes the address of m11 as the start of 16 consecutive floats, so the matrix elements must lie
// contiguously from there.
void LoadTextureMatrix(const XMatrix4& m) {
  const XglTable& gl = Xgl();
  gl.MatrixMode(GL_TEXTURE);
  gl.LoadMatrixf(&m.m11);
  gl.MatrixMode(GL_MODELVIEW);
}

// ---- DXT blocks -------------------------------------------------------------------------------

uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The four colours of a colour block (the standard 5-6-5 words, red in the high bits).
void Palette(const uint8_t* block, bool threeColor, uint8_t out[4][4]) {
  const uint16_t c[2] = {Word(block), Word(block + 2)};
  for (int i = 0; i < 2; ++i) {
    // Scales 5 bits to 8 with truncation: 31 gives 255 and 16 gives 4080 / 31 = 131.
    out[i][0] = static_cast<uint8_t>(((c[i] >> 11) & 31) * 255 / 31);
    out[i][1] = static_cast<uint8_t>(((c[i] >> 5) & 63) * 255 / 63);
    out[i][2] = static_cast<uint8_t>((c[i] & 31) * 255 / 31);
    out[i][3] = 255;
  }
  // In DXT1 the order of the two stored words picks the mode: first above second gives two blends
  // at one third and two thirds, otherwise one midpoint and a transparent black. DXT3 and DXT5
  // pass threeColor as false and get four opaque colours in either order.
  if (!threeColor || c[0] > c[1]) {
    for (int k = 0; k < 3; ++k) {
      out[2][k] = static_cast<uint8_t>((2 * out[0][k] + out[1][k]) / 3);
      out[3][k] = static_cast<uint8_t>((out[0][k] + 2 * out[1][k]) / 3);
    }
    out[2][3] = out[3][3] = 255;
  } else {
    for (int k = 0; k < 3; ++k) out[2][k] = static_cast<uint8_t>((out[0][k] + out[1][k]) / 2);
    out[2][3] = 255;
    out[3][0] = out[3][1] = out[3][2] = out[3][3] = 0;
  }
}
}  // namespace

bool DecodeDxt(uint32_t format, const uint8_t* data, uint64_t size, uint32_t width, uint32_t height, uint8_t* rgba) {
  const uint32_t blockBytes = format == kImageFormat_DXT1 ? 8 : 16;
  // Partial blocks at the edges count as whole ones: 10 x 6 pixels make 3 x 2 blocks, 48 bytes in
  // DXT1 and 96 in the other two formats.
  const uint32_t bw = (width + 3) / 4, bh = (height + 3) / 4;
  if (uint64_t{bw} * bh * blockBytes > size) return false;
  for (uint32_t by = 0; by < bh; ++by) {
    for (uint32_t bx = 0; bx < bw; ++bx) {
      const uint8_t* block = data + (size_t{by} * bw + bx) * blockBytes;
      // DXT3 and DXT5 blocks hold 8 bytes of alpha before the colour part; a DXT1 block is the
      // colour part alone.
      const uint8_t* colors = format == kImageFormat_DXT1 ? block : block + 8;
      uint8_t palette[4][4];
      Palette(colors, format == kImageFormat_DXT1, palette);
      uint8_t alphas[8] = {};
      if (format == kImageFormat_DXT5) {
        alphas[0] = block[0];
        alphas[1] = block[1];
        // First alpha above the second: six blends fill entries 2 to 7. With 200 and 60, entry 2
        // is (6 * 200 + 60) / 7 = 180.
        if (alphas[0] > alphas[1]) {
          for (int i = 1; i < 7; ++i) alphas[i + 1] = static_cast<uint8_t>(((7 - i) * alphas[0] + i * alphas[1]) / 7);
        } else {
          // Otherwise four blends fill entries 2 to 5, and the last two are fixed at 0 and 255.
          // With 60 and 200, entry 2 is (4 * 60 + 200) / 5 = 88.
          for (int i = 1; i < 5; ++i) alphas[i + 1] = static_cast<uint8_t>(((5 - i) * alphas[0] + i * alphas[1]) / 5);
          alphas[6] = 0;
          alphas[7] = 255;
        }
      }
      // Gathers the 48 bits of 3-bit alpha indices, which are used for DXT5 only; the read stays
      // inside the block for DXT1 too, whose 8 bytes end at block[7].
      uint64_t alphaBits = 0;
      for (int i = 0; i < 6; ++i) alphaBits |= uint64_t{block[2 + i]} << (8 * i);
      // The top byte is widened to unsigned before its shift, because shifting it as an int could
      // reach the sign bit.
      const uint32_t indices = static_cast<uint32_t>(colors[4] | colors[5] << 8 | colors[6] << 16) |
                               static_cast<uint32_t>(colors[7]) << 24;
      for (uint32_t t = 0; t < 16; ++t) {
        const uint32_t x = bx * 4 + t % 4, y = by * 4 + t / 4;
        // A block can reach past the right or bottom edge of the level; writing those pixels would
        // spill into the next row or beyond the buffer.
        if (x >= width || y >= height) continue;
        uint8_t* out = rgba + (size_t{y} * width + x) * 4;
        // Two bits per pixel, lowest first: pixel 5 is column 1 of row 1 in the block and uses
        // bits 10 and 11.
        const uint8_t* c = palette[(indices >> (2 * t)) & 3];
        out[0] = c[0];
        out[1] = c[1];
        out[2] = c[2];
        out[3] = c[3];
        if (format == kImageFormat_DXT3) {
          const uint32_t nibble = (block[t / 2] >> (4 * (t % 2))) & 15;
          // Multiplying by 17 spreads 0 to 15 evenly over 0 to 255: 8 becomes 136 and 15 becomes
          // 255.
          out[3] = static_cast<uint8_t>(nibble * 17);
        } else if (format == kImageFormat_DXT5) {
          out[3] = alphas[(alphaBits >> (3 * t)) & 7];
        }
      }
    }
  }
  return true;
}

// ---- Handlers ---------------------------------------------------------------------------------

ZelResult OnMultiTextureStage(XActionBase* action, XContainer* object) {
  XOglDrawAction* d = Self(action);
  auto* multi = static_cast<XMultiTextureStage*>(object);
  const XHeldArray held(multi->m_TextureStages.GetArray());
  // Stages beyond the number of units are not drawn: four stages on two units dispatch only the
  // first two.
  const uint32_t n = std::min(held.Count(), XglGetUnitCount());
  // While this flag is set, the stage handlers leave the unit count alone; otherwise each would
  // set it back to 1. It has to be cleared again below, so an early return must not be added in
  // between.
  d->m_DrawFlags |= XOglDrawAction::kMultiTexture;
  XglSetUnitsInUse(n);
  for (uint32_t i = 0; i < n; ++i) {
    XglSetActiveTexture(i);
    (void)XActionHandlers::Dispatch(action, held.Data<XContainer*>()[i]);
    XglFlushUnitTargets(i);
  }
  // Code outside this handler works on unit 0, so the last unit used must not stay active.
  XglSetActiveTexture(0);
  d->m_DrawFlags &= static_cast<uint8_t>(~XOglDrawAction::kMultiTexture);
  return ZEL_OK;
}

ZelResult OnTextureStage(XActionBase* action, XContainer* object) {
  auto* stage = static_cast<XTextureStage*>(object);
  if (!(Self(action)->m_DrawFlags & XOglDrawAction::kMultiTexture)) XglSetUnitsInUse(1);
  if (stage->GetEnable()) {
    const XglTable& gl = Xgl();
    // The parameters below go to whichever texture is bound, which is why OnTextureMap binds its
    // own before calling this handler.
    XglSetTextureTarget(GL_TEXTURE_2D);
    if (const GLint s = Wrap(stage->GetAddressModeS())) gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, s);
    if (const GLint t = Wrap(stage->GetAddressModeT())) gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t);
    if (const GLint mag = MagFilter(stage->GetMagFilter())) gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    if (const GLint min = MinFilter(stage->GetMipFilter(), stage->GetMinFilter()))
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    // GL rejects this parameter as an invalid enum where the extension is absent.
    if (XOglHasExtension(kExtTextureFilterAnisotropic))
      gl.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, stage->GetMaxAnisotropy());
    XGL_CHECK("XOglDrawTexture");
  } else {
    XglClearTextureTarget();
  }
  Generation(action, stage);
  return ZEL_OK;
}

namespace {

// Sends rows [first, first + count) of an uncompressed one-level image into the bound texture,
// which holds the image as it was last sent; false (nothing sent) where only a whole upload
// will do.
bool UploadRows(XImage* image, uint32_t first, uint32_t count) {
  UploadFormat f;
  if (image->GetMipLevels() != 1 || !image->CheckLayout() || !FindUploadFormat(image->GetFormat(), &f) ||
      f.compressed || image->m_Strides.GetCount() == 0)
    return false;
  const uint32_t stride = image->m_Strides[0];
  const uint8_t* data = image->GetLevel(0);
  // first is tested before the subtraction so that it cannot wrap, and first + count is never
  // formed. With height 64 and first 60, a count of 4 passes and 5 fails.
  if (!data || first >= image->GetHeight() || count > image->GetHeight() - first) return false;
  const XglTable& gl = Xgl();
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, f.alignment);
  // The start address uses the image's stride, while GL steps from row to row by width and unpack
  // alignment; the two must agree for more than one row.
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(first), static_cast<GLsizei>(image->GetWidth()),
                   static_cast<GLsizei>(count), f.format, f.type, data + size_t{first} * stride);
  return true;
}

}  // namespace

ZelResult OnTextureMap(XActionBase* action, XContainer* object) {
  XOglDrawAction* d = Self(action);
  auto* map = static_cast<XTextureMap*>(object);
  XImage* image = map->GetTexture();
  if (!image) {
    XglClearTextureTarget();
    return ZEL_OK;
  }
  const XglTable& gl = Xgl();
  // Means that parameters and all pixels must be sent, either for a new name or for an existing
  // one whose image changed as a whole.
  bool fresh = false;
  if (map->GetApiHandle() == 0) {
    GLuint name = 0;
    gl.GenTextures(1, &name);
    if (name == 0) return ZEL_OK;  // no GL to make textures with
    // The manager deletes the name with the stage.
    if (d->m_ResourceManager) (void)d->m_ResourceManager->RegisterTexture(map, name);
    map->SetApiHandle(name);
    fresh = true;
  }
  // Only some rows changed, in a texture already made from the image: those rows are sent.
  uint32_t firstRow = 0, rows = 0;
  // A new texture has no earlier pixels to patch, so a row range is considered only for an
  // existing one.
  const bool rowsOnly = !fresh && image->GetChangedRows(&firstRow, &rows);
  if (image->IsChanged()) {
    image->MarkSent();
    if (!rowsOnly) fresh = true;
  }
  // Stored before any generator is dispatched, so a handler that reads them gets this map's size.
  d->m_TextureWidth = image->GetWidth();
  d->m_TextureHeight = image->GetHeight();
  gl.BindTexture(GL_TEXTURE_2D, map->GetApiHandle());
  // OnTextureStage ends with Generation, so the other branches call Generation themselves; each
  // path runs it once.
  if (fresh) {
    (void)OnTextureStage(action, map);
    (void)XActionHandlers::Dispatch(action, image);
  } else if (rowsOnly) {
    // The row upload refuses mipmapped, compressed or badly laid out images before sending
    // anything, and the whole image is then dispatched instead.
    if (!UploadRows(image, firstRow, rows)) {
      (void)OnTextureStage(action, map);
      (void)XActionHandlers::Dispatch(action, image);
    } else {
      Generation(action, map);
    }
  } else {
    Generation(action, map);
  }
  // Done on every path, because a map that is only bound has not been through OnTextureStage and
  // its target would still be as the previous map left it.
  if (map->GetEnable())
    XglSetTextureTarget(GL_TEXTURE_2D);
  else
    XglClearTextureTarget();
  XGL_CHECK("XOglDrawTexture");
  return ZEL_OK;
}

ZelResult OnOglTextureMap(XActionBase* action, XContainer* object) {
  auto* map = static_cast<XOglTextureMap*>(object);
  // Set here because OnTextureMap reaches OnTextureStage, which also sets the count, only when it
  // uploads.
  if (!(Self(action)->m_DrawFlags & XOglDrawAction::kMultiTexture)) XglSetUnitsInUse(1);
  (void)OnTextureMap(action, map);
  // The environment mode belongs to the texture unit and not to the texture object, so it is sent
  // at each draw, even when the map is only bound.
  if (map->GetTexture()) {
    const GLint mode = EnvMode(map->GetBlend());
    // Of these modes only GL_BLEND reads the environment colour.
    if (mode == GL_BLEND) {
      const XColor4f& c = *map->GetBlendColor();
      const GLfloat color[4] = {c.r, c.g, c.b, c.a};
      Xgl().TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, color);
    }
    if (mode) Xgl().TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
  }
  return ZEL_OK;
}

ZelResult OnImage(XActionBase* action, XContainer* object) {
  auto* image = static_cast<XImage*>(object);
  UploadFormat f;
  // Must come first: the loop below indexes the offsets and the pixel data without further range
  // checks.
  if (!image->CheckLayout()) {
    ZelLogPrint(kZelLogEngine, kZelLogWarning, "Draw: image \"%s\" is not laid out as its size and format say: "
                "not uploaded\n", image->GetName().GetText());
    return ZEL_OK;
  }
  if (!FindUploadFormat(image->GetFormat(), &f)) {
    ZelLogPrint(kZelLogEngine, kZelLogWarning, "Draw: image \"%s\" has a format with no upload (%u)\n",
                image->GetName().GetText(), static_cast<unsigned>(image->GetFormat()));
    return ZEL_OK;
  }
  XOglDrawAction* d = Self(action);
  const XglTable& gl = Xgl();
  const bool s3tc = XOglHasExtension(kExtTextureCompressionS3tc);
  // Blocks decoded below become RGBA rows of 4 * w bytes, which fit alignment 4 at any width.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, f.compressed && !s3tc ? 4 : f.alignment);
  // The image brings its own levels; with automatic generation on, sending level 0 would overwrite
  // them.
  gl.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
  const uint8_t* data = image->m_Data.GetData();
  const uint32_t total = image->m_Data.GetCount();
  for (uint32_t m = 0; m < image->GetMipLevels(); ++m) {
    // Halves each side per level but not below 1: 20 x 5 goes to 10 x 2, 5 x 1, 2 x 1 and 1 x 1.
    const uint32_t w = std::max(1u, uint32_t{image->GetWidth()} >> m);
    const uint32_t h = std::max(1u, uint32_t{image->GetHeight()} >> m);
    const uint32_t start = image->m_Offsets[m];
    if (!f.compressed) {
      XglTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(m), f.internalFormat, static_cast<GLsizei>(w),
                    static_cast<GLsizei>(h), 0, f.format, f.type, data + start);
      continue;
    }
    // A level's byte count is the distance to the next level's offset; the last level runs to the
    // end of the data.
    const uint32_t end = m + 1 < image->GetMipLevels() ? image->m_Offsets[m + 1] : total;
    if (s3tc) {
      gl.CompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(m), static_cast<GLenum>(f.internalFormat),
                              static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0, static_cast<GLsizei>(end - start),
                              data + start);
      continue;
    }
    // No S3TC in this GL: the blocks are decoded here and sent as plain RGBA.
    d->m_DecodeBuffer.resize(size_t{w} * h * 4);
    // Data too short for this level skips it alone; the loop goes on with the next.
    if (!DecodeDxt(image->GetFormat(), data + start, end - start, w, h, d->m_DecodeBuffer.data())) continue;
    XglTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(m), GL_RGBA, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0,
                  GL_RGBA, GL_UNSIGNED_BYTE, d->m_DecodeBuffer.data());
  }
  XGL_CHECK("XOglDrawTexture");
  return ZEL_OK;
}

ZelResult OnTextureMatrix(XActionBase*, XContainer* object) {
  LoadTextureMatrix(*static_cast<XTextureMatrix*>(object)->GetMatrix());
  return ZEL_OK;
}

ZelResult OnTexturePlacement2D(XActionBase*, XContainer* object) {
  auto* placement = static_cast<XTexturePlacement2D*>(object);
  (void)placement->UpdateMatrix();
  LoadTextureMatrix(*placement->GetMatrix());
  return ZEL_OK;
}

ZelResult OnTextureGen(XActionBase*, XContainer*) { return ZEL_OK; }

}  // namespace XOglDrawTexture
