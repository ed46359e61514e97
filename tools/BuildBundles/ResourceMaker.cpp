/*
 * Turns one bundle entry into a resource descriptor, together with the shader or small scene graph
 * it draws through. Make checks the name, branches on the entry's type and ends in Finish, which
 * sets the scene index. Sprites and bitmaps share a path: LoadArt and DrawStrip, or the particle
 * code, fill a Strip with a texture and its frame table, and FrameFont turns that into a font
 * whose characters are the frames. Meshes go to CutoutMesh::Build, and text resources get a blank
 * glyph page. A failure returns null with the reason in *error.
 */
#include "ResourceMaker.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "ArtCanvas.h"
#include "ArtSource.h"
#include "BundleRules.h"
#include "CutoutMesh.h"
#include "ParticleBitmaps.h"
#include "VunksVUD/App/ResourceNames.h"
#include "XS/XAlphaTest.h"
#include "XS/XBlendModeGL.h"
#include "XS/XGroup.h"
#include "XS/XImage.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XShape.h"
#include "XS/XSpriteSet.h"
#include "XS/XTexFont.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XTextDescriptor.h"
#include "Xrm/XrmContainers.h"

namespace {

// The source of a bitmap drawn by the particle tool's code rather than from Data/art.
constexpr const char* kParticleSource = "particle:";
// The text resources' one font page, filled by the font manager at run time.
constexpr uint32_t kFontPageSize = 256;
constexpr uint32_t kFontGlyphs = 256;

// Creates a T through its runtime class and stamps the entry's name and section on it. The cast
// goes by way of IXBaseResourceDescriptor, so T must derive from it. When no instance is created
// the result is null and nothing is set.
template <class T>
ZelPtr<T> NewDescriptor(const BundleEntry& entry) {
  ZelIUnknown* made = T::StaticClass()->CreateInstance();
  ZelPtr<T> d(made ? static_cast<T*>(static_cast<IXBaseResourceDescriptor*>(made)) : nullptr);
  if (d) {
    d->SetResourceId(XString(entry.name.c_str()));
    d->SetSectionId(entry.section);
  }
  return d;
}

// Wraps an image in an enabled texture map, the form in which both the frame fonts and the text
// page take their texture.
ZelPtr<XOglTextureMap> Stage(XImage* image) {
  ZelPtr<XOglTextureMap> stage = XrmMake<XOglTextureMap>();
  stage->SetTexture(image);
  stage->SetEnable(true);
  return stage;
}

// The drawn strip in a power-of-two texture and its frame table.
struct Strip {
  // Frame f has its lower-left corner in coords[f] and its extent in sizes[f], both as fractions
  // of the padded texture, so the two vectors must stay the same length.
  ZelPtr<XImage> image;
  uint32_t textureWidth = 0, textureHeight = 0;
  uint32_t frameWidth = 0, frameHeight = 0;
  std::vector<XCoord2f> coords;
  std::vector<XVector2f> sizes;
};

// Draws the art's whole strip, pads it to power-of-two sides and fills *out with the image and one
// table entry per frame, or per cell when the art lists cells. On failure *out may be partly
// filled, so the caller must drop it.
bool DrawStrip(const ArtSource& art, const ArtPalette& palettes, uint32_t scale, const std::string& name, Strip* out,
               std::string* error) {
  if (art.frames > BundleRules::kMaxSpriteFrames) {
    *error = name + ": " + std::to_string(art.frames) + " frames, more than a sprite's frame number can show (" +
             std::to_string(BundleRules::kMaxSpriteFrames) + ")";
    return false;
  }
  ArtCanvas canvas(art.StripWidth(), art.StripHeight(), scale);
  if (!art.DrawStrip(palettes, canvas, error)) return false;
  const uint32_t w = canvas.Width(), h = canvas.Height();
  out->textureWidth = BundleRules::PowerOfTwo(w);
  out->textureHeight = BundleRules::PowerOfTwo(h);
  // The limit applies to the padded sides, not the drawn ones; the last argument tells the check
  // whether the art is drawn larger than its base size.
  if (std::string why = BundleRules::CheckTextureSize(name, out->textureWidth, out->textureHeight, scale > 1);
      !why.empty()) {
    *error = why;
    return false;
  }
  // The strip at the texture's top left, the rest clear.
  const std::vector<uint8_t> drawn = canvas.Pixels();
  std::vector<uint8_t> pixels(static_cast<size_t>(out->textureWidth) * out->textureHeight * 4, 0);
  for (uint32_t y = 0; y < h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * out->textureWidth * 4], &drawn[static_cast<size_t>(y) * w * 4], w * 4);
  // MakeImage takes rows from the top and stores them from the bottom, which is why the frame
  // table below measures v from the bottom edge.
  out->image = ResourceMaker::MakeImage(name, pixels, out->textureWidth, out->textureHeight);
  out->frameWidth = art.width * scale;
  out->frameHeight = art.height * scale;
  const float tw = static_cast<float>(out->textureWidth), th = static_cast<float>(out->textureHeight);
  if (!art.cells.empty()) {
    // The atlas's pieces, each a frame of its own.
    if (art.cells.size() > BundleRules::kMaxSpriteFrames) {
      *error = name + ": " + std::to_string(art.cells.size()) + " cells, more than a sprite's frame number can show";
      return false;
    }
    for (const ArtSource::Cell& c : art.cells) {
      const float s = static_cast<float>(scale);
      // Cell positions are in base pixels from the top left. At scale 2 in a texture 64 high, a
      // cell with y 4 and h 8 ends 24 pixels down, so v is (64 - 24) / 64 = 0.625 and its height
      // 16 / 64 = 0.25.
      out->coords.push_back({c.x * s / tw, (th - (c.y + c.h) * s) / th});
      out->sizes.push_back({c.w * s / tw, c.h * s / th});
    }
    return true;
  }
  for (uint32_t f = 0; f < art.frames; ++f) {
    const uint32_t x = art.down ? 0 : f * out->frameWidth;
    const uint32_t top = art.down ? f * out->frameHeight : 0;
    // v runs up from the texture's bottom row; the frame's lower-left corner.
    out->coords.push_back({x / tw, (th - static_cast<float>(top + out->frameHeight)) / th});
    out->sizes.push_back({out->frameWidth / tw, out->frameHeight / th});
  }
  return true;
}

// A particle bitmap drawn by the particle tool's code, one frame over the whole texture (the
// particle materials cut their own cells).
bool DrawParticleStrip(const std::string& picture, const std::string& name, Strip* out, std::string* error) {
  ParticleBitmap bitmap;
  if (!DrawParticleBitmap(picture, &bitmap)) {
    *error = name + ": no particle bitmap " + picture;
    return false;
  }
  // The bitmap is used at its own size without padding, so frame and texture sizes agree and the
  // one frame runs from (0, 0) over the full extent (1, 1).
  out->textureWidth = out->frameWidth = bitmap.width;
  out->textureHeight = out->frameHeight = bitmap.height;
  out->image = ResourceMaker::MakeImage(name, bitmap.pixels, bitmap.width, bitmap.height);
  out->coords.push_back({0.0f, 0.0f});
  out->sizes.push_back({1.0f, 1.0f});
  return true;
}

// Makes frame f character f of a texture font, so showing a frame means drawing that character.
// Both arrays are sized to the strip's frame count before the copy.
ZelPtr<XTexFont> FrameFont(const Strip& strip) {
  ZelPtr<XTexFont> font = XrmMake<XTexFont>();
  ZelPtr<XOglTextureMap> stage = Stage(strip.image.Get());
  font->SetTextureStage(stage.Get());
  const uint32_t n = static_cast<uint32_t>(strip.coords.size());
  std::copy(strip.coords.begin(), strip.coords.end(), font->m_CharCoords.Edit(n));
  std::copy(strip.sizes.begin(), strip.sizes.end(), font->m_CharSizes.Edit(n));
  return font;
}

// Each descriptor class has its own flag constants, so the caller passes the bits to use and this
// only picks those the entry asks for.
uint16_t Flags(const BundleEntry& e, uint16_t depthWrite, uint16_t depthCheck, uint16_t additive) {
  return static_cast<uint16_t>((e.depthWrite ? depthWrite : 0) | (e.depthCheck ? depthCheck : 0) |
                               (e.additive ? additive : 0));
}
}  // namespace

// Lets through only texels with alpha above 0: fully clear ones are skipped and the faintest soft
// edge still draws.
void ResourceMaker::DropClearTexels(XSimpleShader* shader) {
  ZelPtr<XAlphaTest> test = XrmMake<XAlphaTest>();
  test->SetCompareFunction(kCompareFunctionGreater);
  test->SetRefValue(0.0f);
  test->SetEnable(true);
  shader->SetAttribute(test.Get());
}

// Scales the picture by its alpha, then adds it to the scene (additive) or to the scene scaled by
// one minus that alpha. At alpha 0 both leave the scene as it was.
void ResourceMaker::BlendByAlpha(XSimpleShader* shader, bool additive) {
  ZelPtr<XBlendModeGL> mode = XrmMake<XBlendModeGL>();
  mode->SetSourceFactor(kBlendFactorSrcAlpha);
  mode->SetDestFactor(additive ? kBlendFactorOne : kBlendFactorOneMinusSrcAlpha);
  shader->SetAttribute(mode.Get());
}

// The result is the scene's position in kGameSceneNames, and Finish writes it into the descriptor,
// so reordering that table changes what built bundles refer to. An unknown name gives -1.
int32_t ResourceMaker::SceneIndex(const std::string& scene) {
  for (size_t i = 0; i < std::size(kGameSceneNames); ++i)
    if (scene == kGameSceneNames[i].name) return static_cast<int32_t>(i);
  return -1;
}

// As with scenes, the position in kGameCallbackNames is what gets stored; the match is exact, and
// -1 means the name is not in the table.
int32_t ResourceMaker::CallbackIndex(const std::string& callback) {
  for (size_t i = 0; i < std::size(kGameCallbackNames); ++i)
    if (callback == kGameCallbackNames[i]) return static_cast<int32_t>(i);
  return -1;
}

// Expects width x height x 4 bytes, rows from the top, and both sides small enough for 16 bits.
// The levels are built one from another in a scratch buffer with tightly packed rows, then copied
// into the image using its own strides.
ZelPtr<XImage> ResourceMaker::MakeImage(const std::string& name, const std::vector<uint8_t>& pixels, uint32_t width,
                                        uint32_t height) {
  ZelPtr<XImage> image = XrmMake<XImage>();
  image->SetName(XString(name.c_str()));
  image->SetWidth(static_cast<uint16_t>(width));
  image->SetHeight(static_cast<uint16_t>(height));
  image->SetFormat(kImageFormat_A8R8G8B8);
  uint16_t levels = 1;
  // Counts halvings until both sides are 1, a side that gets there first staying at 1: 256 x 64
  // takes 8 halvings and so has 9 levels.
  for (uint32_t w = width, h = height; w > 1 || h > 1; w = std::max(1u, w / 2), h = std::max(1u, h / 2)) ++levels;
  image->SetMipLevels(levels);
  image->AllocateMipLevels();
  // Level 0 from the bottom row up; each further level the average of 2 x 2 pixels of the last.
  std::vector<uint8_t> level(pixels.size());
  for (uint32_t y = 0; y < height; ++y)
    std::memcpy(&level[static_cast<size_t>(height - 1 - y) * width * 4], &pixels[static_cast<size_t>(y) * width * 4],
                width * 4);
  uint32_t w = width, h = height;
  for (uint16_t l = 0; l < levels; ++l) {
    uint8_t* out = image->EditLevel(l);
    const uint32_t stride = image->m_Strides[l];
    for (uint32_t y = 0; y < h; ++y) std::memcpy(out + static_cast<size_t>(y) * stride, &level[static_cast<size_t>(y) * w * 4], w * 4);
    if (l + 1 == levels) break;
    const uint32_t nw = std::max(1u, w / 2), nh = std::max(1u, h / 2);
    std::vector<uint8_t> next(static_cast<size_t>(nw) * nh * 4);
    for (uint32_t y = 0; y < nh; ++y)
      for (uint32_t x = 0; x < nw; ++x)
        for (uint32_t c = 0; c < 4; ++c) {
          uint32_t sum = 0;
          for (uint32_t dy = 0; dy < 2; ++dy)
            for (uint32_t dx = 0; dx < 2; ++dx) {
              // Clamping repeats the last texel when a side is already 1, so four samples are
              // still summed and the division by 4 holds.
              const uint32_t sx = std::min(w - 1, x * 2 + dx), sy = std::min(h - 1, y * 2 + dy);
              sum += level[(static_cast<size_t>(sy) * w + sx) * 4 + c];
            }
          // Adding 2 rounds to nearest: samples 255, 255, 0 and 0 sum to 510 and give 128, not
          // 127.
          next[(static_cast<size_t>(y) * nw + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
        }
    level.swap(next);
    w = nw;
    h = nh;
  }
  // Called once the texels of every level are in place.
  image->UpdateAlphaMode();
  return image;
}

// Loads the entry's art and settles its palette: the entry's own, if given, replaces the one the
// art names. The palette is checked here, after that choice, so only the one really used has to
// exist.
bool ResourceMaker::LoadArt(const BundleEntry& entry, ArtSource* art, std::string* error) {
  const std::string path = m_ArtFolder + "/" + entry.art + ".art";
  m_Sources.insert(path);
  const bool loaded = art->Load(path, error);
  // Recorded before the result is tested, so the includes gathered by a failed load are listed as
  // sources too.
  m_Sources.insert(art->includes.begin(), art->includes.end());
  if (!loaded) return false;
  if (!entry.palette.empty()) art->palette = entry.palette;
  if (!m_Palettes.HasPalette(art->palette)) {
    *error = path + ": no palette " + art->palette;
    return false;
  }
  return true;
}

// Sets the scene index, the step shared by all types. The index is stored in 8 bits, so the scene
// table must not grow past 256 names.
bool ResourceMaker::Finish(XBaseResourceDescriptor* d, const BundleEntry& entry, std::string* error) const {
  const int32_t scene = SceneIndex(entry.scene);
  if (scene < 0) {
    *error = entry.name + ": the scene " + entry.scene + " is not in the game's scene table";
    return false;
  }
  d->SetSceneIndex(static_cast<uint8_t>(scene));
  return true;
}

// Builds the descriptor for one entry. Each case leaves its result in made or returns null at once
// with *error set; what falls out of the switch still has to pass Finish.
ZelPtr<XBaseResourceDescriptor> ResourceMaker::Make(const BundleEntry& entry, std::string* error) {
  if (std::string why = BundleRules::CheckName(entry.name); !why.empty()) {
    *error = why;
    return {};
  }
  ZelPtr<XBaseResourceDescriptor> made;
  switch (entry.type) {
    case BundleEntry::kSprite:
    case BundleEntry::kBitmap: {
      ArtSource art;
      Strip strip;
      // Only bitmaps may use the prefix: "particle:Spark" asks the particle code for "Spark",
      // while a sprite's art is taken as a file name whatever it says.
      if (entry.type == BundleEntry::kBitmap && entry.art.starts_with(kParticleSource)) {
        if (!DrawParticleStrip(entry.art.substr(std::strlen(kParticleSource)), entry.name, &strip, error)) return {};
      } else if (!LoadArt(entry, &art, error) || !DrawStrip(art, m_Palettes, m_Scale, entry.name, &strip, error)) {
        return {};
      }
      ZelPtr<XTexFont> font = FrameFont(strip);
      const auto frames = static_cast<uint16_t>(strip.coords.size());
      // The frames lie in one row or one column: four frames give 4 x 1, or 1 x 4 when the art
      // runs down. A particle picture leaves art unloaded, but its single frame gives 1 x 1 either
      // way.
      const auto across = static_cast<uint16_t>(art.down ? 1 : frames);
      const auto up = static_cast<uint16_t>(art.down ? frames : 1);
      if (entry.type == BundleEntry::kSprite) {
        // A sprite set draws with the states its shader carries (loading adds only the depth states
        // of its flags), and its pictures have clear and soft-edged texels: without a blend the clear
        // ones cover the scene in their (black) colour.
        DropClearTexels(font.Get());
        BlendByAlpha(font.Get(), entry.additive);
        ZelPtr<XSpriteSetDescriptor> d = NewDescriptor<XSpriteSetDescriptor>(entry);
        ZelPtr<XSpriteSet> node = XrmMake<XSpriteSet>();
        ZelPtr<XShape> shape = XrmMake<XShape>();
        ZelPtr<XGroup> group = XrmMake<XGroup>();
        shape->SetName(XString(entry.name.c_str()));
        shape->SetShader(font.Get());
        shape->SetGeometry(node.Get());
        // The graph is a group holding one named shape, with the font as its shader and the sprite
        // set as its geometry; the descriptor is given both the group and the shape.
        ZelAppendMFCtr(group.Get(), XSFieldOffset(group.Get(), &group->m_Children), shape.Get());
        d->SetTemplate(group.Get(), shape.Get());
        d->SetFlags(Flags(entry, XSpriteSetDescriptor::kFlagDepthWrite, XSpriteSetDescriptor::kFlagDepthCheck,
                          XSpriteSetDescriptor::kFlagAdditive));
        d->SetFrameGrid(across, up, static_cast<uint16_t>(strip.frameWidth), static_cast<uint16_t>(strip.frameHeight),
                        frames);
        made = d.Get();
      } else {
        ZelPtr<XBitmapDescriptor> d = NewDescriptor<XBitmapDescriptor>(entry);
        d->SetSpriteShader(font.Get());
        // The image size is the padded texture's, while the frame grid below takes the size of a
        // drawn frame.
        d->SetImageSize(static_cast<uint16_t>(strip.textureWidth), static_cast<uint16_t>(strip.textureHeight));
        d->SetFlags(Flags(entry, XBitmapDescriptor::kFlagDepthWrite, XBitmapDescriptor::kFlagDepthCheck,
                          XBitmapDescriptor::kFlagAdditive));
        d->SetFrameGrid(across, up, static_cast<uint16_t>(strip.frameWidth), static_cast<uint16_t>(strip.frameHeight),
                        frames);
        made = d.Get();
      }
      break;
    }
    case BundleEntry::kMesh: {
      ArtSource art;
      if (!LoadArt(entry, &art, error)) return {};
      ZelPtr<XMeshDescriptor> d = NewDescriptor<XMeshDescriptor>(entry);
      if (!CutoutMesh::Build(art, m_Palettes, m_Scale, entry.name, d.Get(), error)) return {};
      // Or-ed onto the present flags so that any set while building the mesh are kept.
      if (entry.tint) d->SetFlags(d->GetFlags() | XMeshDescriptor::kFlagInstanceColour);
      made = d.Get();
      break;
    }
    case BundleEntry::kText: {
      ZelPtr<XTextDescriptor> d = NewDescriptor<XTextDescriptor>(entry);
      // The page starts fully clear, and the loop below gives each glyph an empty rectangle, so
      // nothing shows until the page is filled.
      const std::vector<uint8_t> blank(static_cast<size_t>(kFontPageSize) * kFontPageSize * 4, 0);
      ZelPtr<XImage> image = MakeImage(entry.name, blank, kFontPageSize, kFontPageSize);
      ZelPtr<XMultiTexFont> font = XrmMake<XMultiTexFont>();
      ZelPtr<XMultiTexFontPage> page = XrmMake<XMultiTexFontPage>();
      ZelPtr<XOglTextureMap> stage = Stage(image.Get());
      page->SetTexture(stage.Get());
      uint16_t* codes = page->m_CharacterMap.Edit(kFontGlyphs);
      XCoord2f* coords = page->m_CharCoords.Edit(kFontGlyphs);
      XVector2f* sizes = page->m_CharSizes.Edit(kFontGlyphs);
      // The kerning arrays hold two entries per glyph, at 2c and 2c + 1, hence twice the glyph
      // count.
      uint8_t* left = page->m_CharKernLeft.Edit(2 * kFontGlyphs);
      uint8_t* right = page->m_CharKernRight.Edit(2 * kFontGlyphs);
      for (uint32_t c = 0; c < kFontGlyphs; ++c) {
        codes[c] = static_cast<uint16_t>(c);
        coords[c] = XCoord2f{0.0f, 0.0f};
        sizes[c] = XVector2f{0.0f, 0.0f};
        left[2 * c] = left[2 * c + 1] = right[2 * c] = right[2 * c + 1] = 0xFF;
      }
      ZelAppendMFCtr(font.Get(), XSFieldOffset(font.Get(), &font->m_FontPages), page.Get());
      // The glyph page is drawn over the scene by its alpha (the outline's and the fill's edges).
      ZelPtr<XBlendModeGL> blend = XrmMake<XBlendModeGL>();
      blend->SetSourceFactor(kBlendFactorSrcAlpha);
      blend->SetDestFactor(entry.additive ? kBlendFactorOne : kBlendFactorOneMinusSrcAlpha);
      XSSetAttributeIn(font.Get(), font->m_Attributes, blend.Get());
      uint16_t* ascii = font->m_AsciiMap.Edit(kFontGlyphs);
      uint16_t* map = font->m_CharacterMap.Edit(kFontGlyphs);
      // Both maps start as the identity, so code c leads to glyph c, matching the page's own
      // character map.
      for (uint16_t c = 0; c < kFontGlyphs; ++c) ascii[c] = map[c] = c;
      ZelPtr<XShape> shape = XrmMake<XShape>();
      ZelPtr<XGroup> group = XrmMake<XGroup>();
      shape->SetName(XString(entry.name.c_str()));
      shape->SetShader(font.Get());
      ZelAppendMFCtr(group.Get(), XSFieldOffset(group.Get(), &group->m_Children), shape.Get());
      d->SetTemplate(group.Get(), shape.Get());
      made = d.Get();
      break;
    }
    case BundleEntry::kNull:
      made = NewDescriptor<XNullDescriptor>(entry).Get();
      break;
    case BundleEntry::kCustom: {
      ZelPtr<XCustomDescriptor> d = NewDescriptor<XCustomDescriptor>(entry);
      // Pairs each callback name with the setter for its index, so both go through the same
      // look-up. An empty name skips its setter, leaving the descriptor's initial value.
      for (const auto& [callback, set] :
           {std::pair{entry.init, &XCustomDescriptor::SetInitCallbackIndex},
            std::pair{entry.instance, &XCustomDescriptor::SetInitInstCallbackIndex}}) {
        if (callback.empty()) continue;
        const int32_t at = CallbackIndex(callback);
        if (at < 0) {
          *error = entry.name + ": the callback " + callback + " is not one the game registers";
          return {};
        }
        (d.Get()->*set)(at);
      }
      if (!entry.data.empty()) {
        // The descriptor stores the text's position in m_CustomData, not the text, so the list's
        // order must match the one the index is later used with.
        const auto at = std::find(m_CustomData.begin(), m_CustomData.end(), entry.data);
        if (at == m_CustomData.end()) {
          *error = entry.name + ": the custom-data text " + entry.data + " is not in the custom-data list";
          return {};
        }
        d->SetCustomDataIndex(static_cast<int32_t>(at - m_CustomData.begin()));
      }
      made = d.Get();
      break;
    }
  }
  // Also reached with made null, when no case produced a descriptor. A message already in *error,
  // such as the one from Finish, is kept; the general one is written only if there is none, so
  // *error should come in empty.
  if (!made || !Finish(made.Get(), entry, error)) {
    if (error->empty()) *error = entry.name + ": cannot be made";
    return {};
  }
  return made;
}
