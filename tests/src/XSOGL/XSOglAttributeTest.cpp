// The attribute and texture handlers over the recording GL table: blending, culling and fill
// under the debug switches, filters, uploads of every level and format, and re-uploads.
#include <gtest/gtest.h>

#include <functional>

#include "XS/XBlendModeGL.h"
#include "XS/XCullFace.h"
#include "XS/XFillMode.h"
#include "XS/XImage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XSOGL/XOglExtensions.h"
#include "XSOglRecorder.h"
#include "XSOglSupport.h"

using namespace XSOglTest;
using F = XglFunction;

namespace {

// Sets extension flags for one test and clears them after.
struct Extensions {
  // Kept so the destructor clears the same flags the constructor set. It sets them to false, not
  // to their earlier values, so two overlapping objects must not name the same flag.
  std::vector<XOglExtension> on;
  explicit Extensions(std::initializer_list<XOglExtension> list) : on(list) {
    for (XOglExtension e : on) XOglSetExtension(e, true);
  }
  ~Extensions() {
    for (XOglExtension e : on) XOglSetExtension(e, false);
  }
};

// One shader on one shape, with its own draw action and recorder. Members are destroyed in reverse
// order, so gl outlives the draw action, shader and shape, and any GL call made in their teardown
// still finds the recorder.
struct ShaderRun {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  ZelPtr<XShape> shape = Make<XShape>();
  ShaderRun() { shape->SetShader(shader); }
  // Builds a new list around the same shape on each call. The draw action stays the same, so a
  // second Run starts from the state the first one left.
  ZelResult Run() {
    ZelPtr<XDisplayList> list = ListOf({shape});
    return Draw(draw, list);
  }
};

ZelPtr<XBlendModeGL> Blend(BlendFactor s, BlendFactor d) {
  ZelPtr<XBlendModeGL> b = Make<XBlendModeGL>();
  b->SetSourceFactor(s);
  b->SetDestFactor(d);
  return b;
}

TEST(XSOglAttributes, BlendFactors) {
  {
    ShaderRun r;
    // Source times one plus destination times zero is just the source, so blending is switched off
    // and no blend function is sent.
    Append(r.shader, r.shader->m_Attributes, Blend(kBlendFactorOne, kBlendFactorZero));
    ASSERT_EQ(r.Run(), ZEL_OK);
    EXPECT_EQ(r.gl.CountWith(F::Disable, GL_BLEND), 1u);
    EXPECT_EQ(r.gl.Count(F::BlendFunc), 0u);
  }
  {
    ShaderRun r;
    // GL has no factor of minus one; it takes a subtracting equation. With the extension flags
    // off, the handler disables blending instead of drawing with a wrong sign.
    Append(r.shader, r.shader->m_Attributes, Blend(kBlendFactorMinusOne, kBlendFactorOne));
    ASSERT_EQ(r.Run(), ZEL_OK);
    EXPECT_EQ(r.gl.CountWith(F::Disable, GL_BLEND), 1u) << "no blend equations: off";
    EXPECT_EQ(r.gl.Count(F::BlendEquation), 0u);
  }
  {
    // Declared before the ShaderRun, so the flags are on before anything is drawn and go off only
    // after the run is destroyed.
    Extensions ext{kExtBlendMinmax, kExtBlendSubtract};
    ShaderRun r;
    Append(r.shader, r.shader->m_Attributes, Blend(kBlendFactorMinusOne, kBlendFactorOne));
    ASSERT_EQ(r.Run(), ZEL_OK);
    EXPECT_EQ(r.gl.CountWith(F::Enable, GL_BLEND), 1u);
    ASSERT_EQ(r.gl.Count(F::BlendFunc), 1u);
    EXPECT_EQ(r.gl.Of(F::BlendFunc)[0]->args, (std::vector<double>{GL_ONE, GL_ONE}));
    // Reverse subtract computes destination minus source, which turns the factor of minus one into
    // GL_ONE on both sides: a source of 0.25 over 0.75 leaves 0.5.
    EXPECT_EQ(r.gl.Of(F::BlendEquation).at(0)->args[0], GL_FUNC_REVERSE_SUBTRACT);
  }
  {
    ShaderRun r;
    Append(r.shader, r.shader->m_Attributes, Blend(kBlendFactorSrcAlpha, kBlendFactorOneMinusSrcAlpha));
    ASSERT_EQ(r.Run(), ZEL_OK);
    EXPECT_EQ(r.gl.Of(F::BlendFunc).at(0)->args, (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
  }
}

TEST(XSOglAttributes, DebugSwitchesWinOverCullingAndFill) {
  {
    ShaderRun r;
    ZelPtr<XCullFace> cull = Make<XCullFace>();
    cull->SetCullMode(kCullModeBack);
    Append(r.shader, r.shader->m_Attributes, cull);
    // The switch sits on the draw action, while the cull mode sits on the shader's attribute. The
    // attribute is left as it is, which lets the second half of this block see it take effect.
    r.draw->SetForceNoCull(true);
    ASSERT_EQ(r.Run(), ZEL_OK);
    EXPECT_EQ(r.gl.enabled.count(GL_CULL_FACE), 0u);
    EXPECT_EQ(r.gl.CountWith(F::Enable, GL_CULL_FACE), 0u);
    // Switched off again, the attribute applies.
    r.draw->SetForceNoCull(false);
    // Drops the calls of the first run, so the single Enable counted below belongs to the second.
    r.gl.Clear();
    ASSERT_EQ(r.Run(), ZEL_OK);
    EXPECT_EQ(r.gl.CountWith(F::Enable, GL_CULL_FACE), 1u) << r.gl.Names();
    EXPECT_EQ(r.gl.Of(F::CullFace).at(0)->args[0], GL_BACK);
  }
  // The forced modes must choose the same GL face as the plain ones; kCullModeBack itself is
  // covered above.
  for (auto [mode, face] : {std::pair{kCullModeFront, GL_FRONT}, std::pair{kCullModeForceFront, GL_FRONT},
                            std::pair{kCullModeForceBack, GL_BACK}}) {
    ShaderRun r;
    ZelPtr<XCullFace> cull = Make<XCullFace>();
    cull->SetCullMode(mode);
    Append(r.shader, r.shader->m_Attributes, cull);
    ASSERT_EQ(r.Run(), ZEL_OK);
    EXPECT_TRUE(r.gl.enabled.count(GL_CULL_FACE)) << mode;
    EXPECT_EQ(r.gl.Of(F::CullFace).at(0)->args[0], face) << mode;
  }
  {
    ShaderRun r;
    ZelPtr<XFillMode> fill = Make<XFillMode>();
    fill->SetFillMode(kFillModePoint);
    Append(r.shader, r.shader->m_Attributes, fill);
    r.draw->SetForceLineDraw(true);
    r.gl.Clear();
    ASSERT_EQ(r.Run(), ZEL_OK);
    const std::vector<const Call*> modes = r.gl.Of(F::PolygonMode);
    ASSERT_FALSE(modes.empty());
    // Only the last call decides how polygons are drawn, so earlier ones are allowed. Argument 0
    // is the face and argument 1 the mode, which must be lines although the attribute asks for
    // points.
    EXPECT_EQ(modes.back()->args[1], GL_LINE);
  }
}

// Makes an image with storage for all its levels. Size, format and level count are set before the
// allocation, which has to know them.
ZelPtr<XImage> Image(uint16_t w, uint16_t h, uint16_t levels, ImageFormat format) {
  ZelPtr<XImage> image = Make<XImage>();
  image->SetWidth(w);
  image->SetHeight(h);
  image->SetFormat(format);
  image->SetMipLevels(levels);
  // EXPECT and not ASSERT, because gtest's ASSERT returns without a value and can't be used in a
  // function that returns one.
  EXPECT_EQ(image->AllocateMipLevels(), ZEL_OK);
  return image;
}

ZelPtr<XOglTextureMap> MapOf(XImage* image) {
  ZelPtr<XOglTextureMap> map = Make<XOglTextureMap>();
  map->SetTexture(image);
  map->SetEnable(true);
  return map;
}

// The ShaderRun base is built first, so the shader is there when the map is appended to its
// texture stages. The image may be changed between draws through the caller's pointer.
struct TextureRun : ShaderRun {
  ZelPtr<XOglTextureMap> map;
  explicit TextureRun(XImage* image) : map(MapOf(image)) { Append(shader, shader->m_TextureStages, map); }
};

TEST(XSOglTextures, MinificationFilterTable) {
  struct Case {
    FilterMode mip, min;
    GLenum expected;
  };
  // In GL's names the first filter works within a level and the last one between levels, so mip
  // nearest with min linear becomes GL_LINEAR_MIPMAP_NEAREST. With no mip filter the plain name is
  // used.
  const Case cases[] = {
      {kFilterModeNone, kFilterModeLinear, GL_LINEAR},
      {kFilterModeNone, kFilterModeNearest, GL_NEAREST},
      {kFilterModeNearest, kFilterModeLinear, GL_LINEAR_MIPMAP_NEAREST},
      {kFilterModeLinear, kFilterModeNearest, GL_NEAREST_MIPMAP_LINEAR},
      {kFilterModeLinear, kFilterModeLinear, GL_LINEAR_MIPMAP_LINEAR},
  };
  for (const Case& c : cases) {
    ZelPtr<XImage> image = Image(4, 4, 1, kImageFormat_A8R8G8B8);
    TextureRun r(image);
    r.map->SetMipFilter(c.mip);
    r.map->SetMinFilter(c.min);
    ASSERT_EQ(r.Run(), ZEL_OK);
    // Zero is none of the expected filters, so a run that sends no minification filter fails too.
    // If several are sent, the last one counts.
    double seen = 0;
    for (const Call* p : r.gl.Of(F::TexParameteri))
      if (p->args[1] == GL_TEXTURE_MIN_FILTER) seen = p->args[2];
    EXPECT_EQ(seen, c.expected) << "mip " << c.mip << " min " << c.min;
  }
}

TEST(XSOglTextures, EveryLevelIsUploadedOnceUntilTheImageChanges) {
  // Nine levels are the full chain: 256 halves eight times to reach 1, plus the base level. The
  // height reaches 1 at level 6 and stays there while the width goes on from 4 to 2 to 1.
  ZelPtr<XImage> image = Image(256, 64, 9, kImageFormat_A8R8G8B8);
  TextureRun r(image);
  ASSERT_EQ(r.Run(), ZEL_OK);
  const std::vector<const Call*> uploads = r.gl.Of(F::TexImage2D);
  ASSERT_EQ(uploads.size(), 9u);
  const int sizes[9][2] = {{256, 64}, {128, 32}, {64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}};
  for (uint32_t m = 0; m < 9; ++m) {
    // Arguments follow glTexImage2D: 1 is the level, 3 the width and 4 the height. Comparing by
    // index also fixes the order, from the base level down.
    EXPECT_EQ(uploads[m]->args[1], m);
    EXPECT_EQ(uploads[m]->args[3], sizes[m][0]) << m;
    EXPECT_EQ(uploads[m]->args[4], sizes[m][1]) << m;
  }
  // All nine levels go into one texture object.
  EXPECT_EQ(r.gl.Count(F::GenTextures), 1u);
  // The next frame, unchanged: only bound.
  r.gl.Clear();
  ZelPtr<XDisplayList> list = ListOf({r.shape});
  ASSERT_EQ(Draw(r.draw, list), ZEL_OK);
  EXPECT_EQ(r.gl.Count(F::TexImage2D), 0u);
  EXPECT_EQ(r.gl.CountWith(F::BindTexture, GL_TEXTURE_2D), 1u);
  // Modified: uploaded again, once.
  image->SetChanged(true);
  r.gl.Clear();
  ASSERT_EQ(Draw(r.draw, list), ZEL_OK);
  EXPECT_EQ(r.gl.Count(F::TexImage2D), 9u);
  // The second draw after the change shows that the upload itself cleared the mark; otherwise the
  // nine levels would be sent again in every frame.
  r.gl.Clear();
  ASSERT_EQ(Draw(r.draw, list), ZEL_OK);
  EXPECT_EQ(r.gl.Count(F::TexImage2D), 0u);
  EXPECT_EQ(r.gl.Count(F::GenTextures), 0u);
}

// Rows marked changed are sent alone into the texture made before, which then holds what a
// whole upload of the image would; a whole change, a new layout or a first upload send it whole.
TEST(XSOglTextures, ChangedRowsAloneAreSentAndTheTextureEndsAsAWholeUploadWould) {
  ZelPtr<XImage> image = Image(64, 32, 1, kImageFormat_A8R8G8B8);
  TextureRun r(image);
  image->MarkRowsChanged(4, 2);  // before the first upload: sent whole all the same
  ASSERT_EQ(r.Run(), ZEL_OK);
  EXPECT_EQ(r.gl.Count(F::TexImage2D), 1u);
  EXPECT_EQ(r.gl.Count(F::TexSubImage2D), 0u);
  ZelPtr<XDisplayList> list = ListOf({r.shape});
  // Fills whole rows by the image's stride: with 256 bytes a row, paint(3, 5, v) writes bytes 768
  // to 2047. Writing through EditLevel does not mark a whole change, or the next draw would use
  // TexImage2D; each caller marks what it painted.
  auto paint = [&](uint32_t first, uint32_t count, uint8_t value) {
    uint8_t* level = image->EditLevel(0);
    std::memset(level + size_t{first} * image->m_Strides[0], value, size_t{count} * image->m_Strides[0]);
  };
  // Compares the recorder's copy of level 0 with the image. The length is that of all the image's
  // data, which fits only because this image has a single level.
  auto same = [&] {
    const uint8_t* level = image->GetLevel(0);
    return r.gl.level0 == std::vector<uint8_t>(level, level + image->m_Data.GetCount());
  };
  // Two cells' rows changed before the next frame: one send of the rows from the first to the last.
  paint(3, 5, 0x11);
  image->MarkRowsChanged(3, 5);
  paint(20, 2, 0x22);
  // The two marks merge into one range. Rows 3 to 7 and 20 to 21 become 3 to 21, which is 21 - 3 +
  // 1 = 19 rows, and the untouched rows 8 to 19 are sent along.
  image->MarkRowsChanged(20, 2);
  r.gl.Clear();
  ASSERT_EQ(Draw(r.draw, list), ZEL_OK);
  EXPECT_EQ(r.gl.Count(F::TexImage2D), 0u);
  const std::vector<const Call*> sends = r.gl.Of(F::TexSubImage2D);
  ASSERT_EQ(sends.size(), 1u);
  // Arguments follow glTexSubImage2D: 3 is the first row, 4 the width and 5 the number of rows.
  EXPECT_EQ(sends[0]->args[3], 3.0) << "first row";
  EXPECT_EQ(sends[0]->args[4], 64.0) << "whole rows";
  EXPECT_EQ(sends[0]->args[5], 19.0) << "rows 3 to 21";
  EXPECT_TRUE(same());
  EXPECT_FALSE(image->IsChanged());
  // Nothing changed: nothing sent.
  r.gl.Clear();
  ASSERT_EQ(Draw(r.draw, list), ZEL_OK);
  EXPECT_EQ(r.gl.Count(F::TexSubImage2D) + r.gl.Count(F::TexImage2D), 0u);
  // A whole change stays whole when rows are marked after it, and the reverse.
  struct Whole {
    const char* what;
    std::function<void()> change;
  };
  // In each case a row mark meets a whole change, and the whole change must win in either order.
  // The last case sets the height to the 32 it already has: that still counts as a new layout, and
  // the data still fits, so the image can be uploaded.
  const Whole wholes[] = {
      {"changed, then rows", [&] { image->SetChanged(true); image->MarkRowsChanged(1, 1); }},
      {"rows, then changed as a whole", [&] { image->MarkRowsChanged(1, 1); image->MarkChanged(); }},
      {"rows, then a new layout", [&] { image->MarkRowsChanged(1, 1); image->SetHeight(32); }},
  };
  for (const Whole& w : wholes) {
    paint(0, 32, 0x33);
    w.change();
    r.gl.Clear();
    ASSERT_EQ(Draw(r.draw, list), ZEL_OK);
    EXPECT_EQ(r.gl.Count(F::TexImage2D), 1u) << w.what;
    EXPECT_EQ(r.gl.Count(F::TexSubImage2D), 0u) << w.what;
    EXPECT_TRUE(same()) << w.what;
  }
}

TEST(XSOglTextures, UploadFormats) {
  struct Case {
    ImageFormat format;
    GLenum layout, type;
  };
  // Each format goes up in a GL layout and component type of its own, without being converted to
  // four bytes a texel first. Arguments 6 and 7 of glTexImage2D carry the two values.
  const Case cases[] = {
      {kImageFormat_A1R5G5B5, GL_RGBA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
      {kImageFormat_R5G6B5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV},
      {kImageFormat_A4R4G4B4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
      {kImageFormat_R8G8B8, GL_RGB, GL_UNSIGNED_BYTE},
      {kImageFormat_A8, GL_ALPHA, GL_UNSIGNED_BYTE},
  };
  for (const Case& c : cases) {
    ZelPtr<XImage> image = Image(8, 8, 1, c.format);
    TextureRun r(image);
    ASSERT_EQ(r.Run(), ZEL_OK);
    const std::vector<const Call*> uploads = r.gl.Of(F::TexImage2D);
    // Fatal, since uploads[0] is read next. It ends the whole test, so formats later in the table
    // are not tried after a failure here.
    ASSERT_EQ(uploads.size(), 1u) << c.format;
    EXPECT_EQ(uploads[0]->args[6], c.layout) << c.format;
    EXPECT_EQ(uploads[0]->args[7], c.type) << c.format;
  }
}

TEST(XSOglTextures, CompressedImagesNeedTheirExtension) {
  // One DXT1 block: colour 0 pure red, colour 1 black, every texel colour 0.
  auto dxt = [] {
    ZelPtr<XImage> image = Image(4, 4, 1, kImageFormat_DXT1);
    uint8_t* block = image->EditLevel(0);
    const uint8_t bytes[8] = {0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0};
    std::memcpy(block, bytes, 8);
    return image;
  };
  {
    Extensions ext{kExtTextureCompressionS3tc};
    ZelPtr<XImage> image = dxt();
    TextureRun r(image);
    ASSERT_EQ(r.Run(), ZEL_OK);
    EXPECT_EQ(r.gl.Count(F::TexImage2D), 0u);
    ASSERT_EQ(r.gl.Count(F::CompressedTexImage2D), 1u);
    EXPECT_EQ(r.gl.Of(F::CompressedTexImage2D)[0]->args[2], GL_COMPRESSED_RGB_S3TC_DXT1_EXT);
    // Argument 6 is the size in bytes. DXT1 packs 4 x 4 texels into 8 bytes, so this image is
    // exactly one block.
    EXPECT_EQ(r.gl.Of(F::CompressedTexImage2D)[0]->args[6], 8.0);
  }
  {
    // No extension flag is set here, so the draw action decodes the block itself and uploads plain
    // RGBA bytes through the ordinary call.
    ZelPtr<XImage> image = dxt();
    TextureRun r(image);
    ASSERT_EQ(r.Run(), ZEL_OK);
    EXPECT_EQ(r.gl.Count(F::CompressedTexImage2D), 0u);
    ASSERT_EQ(r.gl.Count(F::TexImage2D), 1u);
    const Call* up = r.gl.Of(F::TexImage2D)[0];
    EXPECT_EQ(up->args[6], GL_RGBA);
    EXPECT_EQ(up->args[7], GL_UNSIGNED_BYTE);
    const uint8_t* rgba = r.draw->m_DecodeBuffer.data();
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 0);
    // The last of the 16 texels starts at byte 15 * 4 = 60, and its alpha is byte 63. Checking it
    // shows that the decode reached the end of the block and gave opaque texels.
    EXPECT_EQ(rgba[15 * 4 + 3], 255);
  }
}

TEST(XSOglTextures, AnImageNotLaidOutAsItSaysIsNotUploaded) {
  ZelPtr<XImage> image = Image(16, 16, 1, kImageFormat_A8R8G8B8);
  // Only the stated width changes; the storage stays as allocated. At four bytes a texel 32 x 16
  // would need 2048 bytes where 1024 are held, so an upload would read past the end.
  image->SetWidth(32);  // the data is for 16 x 16
  ASSERT_FALSE(image->CheckLayout());
  TextureRun r(image);
  // The draw still succeeds: a bad image is left out and doesn't stop the rest of the frame.
  ASSERT_EQ(r.Run(), ZEL_OK);
  EXPECT_EQ(r.gl.Count(F::TexImage2D), 0u);
}

TEST(XSOglTextures, StagesAndAnisotropy) {
  {
    ZelPtr<XImage> image = Image(4, 4, 1, kImageFormat_A8R8G8B8);
    TextureRun r(image);
    // Undoes what MapOf set, so the stage is in the shader but switched off.
    r.map->SetEnable(false);
    ASSERT_EQ(r.Run(), ZEL_OK);
    EXPECT_EQ(r.gl.CountWith(F::Enable, GL_TEXTURE_2D), 0u) << "a disabled stage leaves its unit off";
    EXPECT_GE(r.gl.CountWith(F::Disable, GL_TEXTURE_GEN_S), 1u) << "its generation still applies";
    EXPECT_EQ(r.gl.Count(F::TexParameterf), 0u) << "no anisotropy without its extension";
  }
  {
    Extensions ext{kExtTextureFilterAnisotropic};
    ZelPtr<XImage> image = Image(4, 4, 1, kImageFormat_A8R8G8B8);
    TextureRun r(image);
    // Takes effect only with the extension flag set above. The value then goes out as a float
    // parameter, once.
    r.map->SetMaxAnisotropy(4);
    ASSERT_EQ(r.Run(), ZEL_OK);
    ASSERT_EQ(r.gl.Count(F::TexParameterf), 1u);
    EXPECT_EQ(r.gl.Of(F::TexParameterf)[0]->args[1], GL_TEXTURE_MAX_ANISOTROPY_EXT);
    EXPECT_EQ(r.gl.Of(F::TexParameterf)[0]->args[2], 4.0);
    EXPECT_EQ(r.gl.CountWith(F::Enable, GL_TEXTURE_2D), 1u);
  }
}

}  // namespace
