/*
 * Conditions the textures met in a graph walk by settings stored beforehand; the setters touch no
 * image, so a change counts from the next run. The methods record binds stages, texture maps and
 * images to static handlers, and these cast the action back and call the member that does the
 * work. A texture map is handled as a stage first, then passes its texture on through the same
 * dispatch, then has its mip levels made. An image goes through colour key, resize, format
 * conversion and platform layout in that order, and the layout steps leave flag bits on the image
 * so that a later run doesn't repeat them.
 */
#include "XS/XCustomizeTexturesAction.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "XBase/Zelmo.h"
#include "XS/XActionHandlers.h"
#include "XS/XImage.h"
#include "XS/XPalette.h"
#include "XS/XSUnit.h"
#include "XS/XTextureMap.h"
#include "XS/XTextureStage.h"

ZEL_CLASS_RECORD(XCustomizeTexturesAction, "XCustomizeTexturesAction", CLSID_XCustomizeTexturesAction,
                 &g_XSUnit, 0);
XActionClass XCustomizeTexturesAction::s_Class(&s_XCustomizeTexturesAction_Record, XAction::StaticClass(),
                                               &ZelFactory<XCustomizeTexturesAction>);

ZEL_BEGIN_INTERFACE_MAP(XCustomizeTexturesAction)
ZEL_INTERFACE_ENTRY(IXCustomizeTexturesAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {

// The formats SetSupportedFormats maps, each with the formats it falls back to, best first.
struct Fallback {
  ImageFormat format;
  std::vector<ImageFormat> preferences;
};

// Built at the first call and kept from then on. Each row is looked up on its own, so the order of
// the rows is free, but the order inside a preference list decides the result. A row with an empty
// list has no substitute.
const std::vector<Fallback>& Fallbacks() {
  static const std::vector<Fallback> kTable = {
      {kImageFormat_R8G8B8,
       {kImageFormat_NgcRGBA8, kImageFormat_X8R8G8B8, kImageFormat_A8R8G8B8, kImageFormat_R5G6B5,
        kImageFormat_NgcR5G6B5, kImageFormat_A1R5G5B5, kImageFormat_NgcCI12A4, kImageFormat_NgcCI8,
        kImageFormat_NgcCI4, kImageFormat_P8, kImageFormat_P4}},
      {kImageFormat_A8R8G8B8,
       {kImageFormat_NgcRGBA8, kImageFormat_NgcRGB5A3, kImageFormat_A1R5G5B5, kImageFormat_NgcCI12A4,
        kImageFormat_NgcCI8, kImageFormat_NgcCI4, kImageFormat_P8, kImageFormat_P4}},
      {kImageFormat_X8R8G8B8,
       {kImageFormat_R8G8B8, kImageFormat_A8R8G8B8, kImageFormat_NgcRGBA8, kImageFormat_NgcR5G6B5,
        kImageFormat_R5G6B5, kImageFormat_NgcRGB5A3, kImageFormat_A1R5G5B5, kImageFormat_NgcCI12A4,
        kImageFormat_NgcCI8, kImageFormat_NgcCI4, kImageFormat_P8, kImageFormat_P4}},
      {kImageFormat_X1R5G5B5,
       {kImageFormat_NgcR5G6B5, kImageFormat_R5G6B5, kImageFormat_NgcRGB5A3, kImageFormat_A1R5G5B5,
        kImageFormat_NgcRGBA8, kImageFormat_X8R8G8B8, kImageFormat_NgcCI12A4, kImageFormat_NgcCI8,
        kImageFormat_NgcCI4, kImageFormat_P8, kImageFormat_P4}},
      {kImageFormat_A1R5G5B5,
       {kImageFormat_NgcRGB5A3, kImageFormat_NgcRGBA8, kImageFormat_A8R8G8B8, kImageFormat_NgcCI12A4,
        kImageFormat_NgcCI8, kImageFormat_NgcCI4, kImageFormat_P8, kImageFormat_P4}},
      {kImageFormat_R5G6B5,
       {kImageFormat_NgcR5G6B5, kImageFormat_NgcRGBA8, kImageFormat_NgcRGB5A3, kImageFormat_A1R5G5B5,
        kImageFormat_X8R8G8B8, kImageFormat_NgcCI12A4, kImageFormat_NgcCI8, kImageFormat_NgcCI4,
        kImageFormat_P8, kImageFormat_P4}},
      {kImageFormat_A8, {kImageFormat_P2P8}},
      {kImageFormat_P8,
       {kImageFormat_P2P8, kImageFormat_NgcIndirect, kImageFormat_NgcCI8, kImageFormat_NgcCI12A4,
        kImageFormat_NgcCI4, kImageFormat_P4, kImageFormat_NgcRGBA8, kImageFormat_A8R8G8B8,
        kImageFormat_NgcR5G6B5, kImageFormat_NgcRGB5A3, kImageFormat_A1R5G5B5}},
      {kImageFormat_P4,
       {kImageFormat_NgcCI8, kImageFormat_NgcCI12A4, kImageFormat_NgcCI4, kImageFormat_P8,
        kImageFormat_NgcRGBA8, kImageFormat_A8R8G8B8, kImageFormat_NgcR5G6B5, kImageFormat_NgcRGB5A3,
        kImageFormat_A1R5G5B5}},
      {kImageFormat_DXT1, {kImageFormat_NgcCMPR}},
      {kImageFormat_DXT3, {}},
  };
  return kTable;
}

// Largest power of two not above the side, for a side of at least 1: 100 gives 64. Comparing with
// half the side keeps p from overflowing. A side of 0 would give 1, so RoundSide deals with 0
// before calling.
uint32_t HighestPowerOfTwo(uint32_t side) {
  uint32_t p = 1;
  while (p <= side / 2) p *= 2;
  return p;
}

// The lower limit is applied last and wins if the two limits cross. The 64-bit steps keep a side
// of 0xFFFFFFFF from turning negative against the signed limits, and the final range lets the
// caller narrow the result to 16 bits.
uint32_t ClampSide(uint32_t side, int32_t lo, int32_t hi) {
  int64_t v = side;
  v = std::min<int64_t>(v, hi);
  v = std::max<int64_t>(v, lo);
  return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, 0xFFFF));
}

// Scales 0..255 to 0..128, rounding down: 255 gives 128 and 127 gives 63. The product is formed as
// an int, so it doesn't wrap at 8 bits.
uint8_t HalfAlpha(uint8_t a) { return static_cast<uint8_t>(a * 128 / 255); }

// Palettes of four-byte entries only; the others are left as they are.
bool HasFourByteEntries(const XPalette* palette) {
  return palette &&
         (palette->GetFormat() == kPaletteFormat_R8G8B8A8 || palette->GetFormat() == kPaletteFormat_R8G8B8X8);
}

// Position i with bits 3 and 4 exchanged (the order that platform reads palettes in).
uint32_t SwizzledPosition(uint32_t i) {
  // Positions 8..15 trade places with 16..23 in each run of 32, and the others stay: 8 goes to 16,
  // 17 to 9, 24 to 24. Applying it twice gives the position back.
  const uint32_t b3 = (i >> 3) & 1, b4 = (i >> 4) & 1;
  return (i & ~0x18u) | (b3 << 4) | (b4 << 3);
}

}  // namespace

XCustomizeTexturesAction::XCustomizeTexturesAction() {
  // The mapping arrays have no initialisers of their own, so they must be filled here. With
  // identity mappings, turning on conversion or filter remapping alone asks for no change.
  for (uint32_t i = 0; i < kImageFormat_Count; ++i) m_FormatMapping[i] = static_cast<int32_t>(i);
  for (uint32_t i = 0; i < kFilters; ++i)
    m_MinFilterMapping[i] = m_MagFilterMapping[i] = m_MipFilterMapping[i] = static_cast<int32_t>(i);
}

XCustomizeTexturesAction::~XCustomizeTexturesAction() = default;

ZelResult XCustomizeTexturesAction::SetClient(ZelIUnknown* client) {
  m_Client = client;
  return ZEL_OK;
}

ZelResult XCustomizeTexturesAction::SetFormatMapping(int32_t format, int32_t target) {
  if (format < 0 || format >= static_cast<int32_t>(kImageFormat_Count)) return ZEL_E_INVALIDARG;
  // Just the index is checked; the target is stored as given and reaches ConvertFormat in
  // CustomizeImage.
  m_FormatMapping[format] = target;
  return ZEL_OK;
}

int32_t XCustomizeTexturesAction::GetFormatMapping(int32_t format) {
  if (format < 0 || format >= static_cast<int32_t>(kImageFormat_Count)) return kImageFormat_Count;
  return m_FormatMapping[format];
}

// Overwrites the mapping of every format that has a row, including one set by SetFormatMapping,
// and leaves formats without a row alone. With A8R8G8B8 and P8 supported, R8G8B8 passes over two
// unsupported choices and maps to A8R8G8B8. A null list counts as nothing supported, so each row
// maps to kImageFormat_Count.
ZelResult XCustomizeTexturesAction::SetSupportedFormats(const int32_t* formats, uint32_t count) {
  auto supported = [&](int32_t f) {
    return formats && std::find(formats, formats + count, f) != formats + count;
  };
  for (const Fallback& row : Fallbacks()) {
    int32_t to = kImageFormat_Count;
    if (supported(row.format)) {
      to = row.format;
    } else {
      for (ImageFormat p : row.preferences) {
        if (supported(p)) {
          to = p;
          break;
        }
      }
    }
    m_FormatMapping[row.format] = to;
  }
  return ZEL_OK;
}

ZelResult XCustomizeTexturesAction::SetExtraMapping(uint32_t index, int32_t value) {
  if (index >= kExtraMappings) return ZEL_E_INVALIDARG;
  m_ExtraMapping[index] = value;
  return ZEL_OK;
}

ZelResult XCustomizeTexturesAction::SetMipMapAction(XCalculateMipMapsAction* action) {
  m_MipMapAction = action;
  return ZEL_OK;
}

ZelResult XCustomizeTexturesAction::SetColorKey(const XColor4f* key) {
  // A null key keeps the present one and still answers ZEL_OK.
  if (key) m_ColorKey = *key;
  return ZEL_OK;
}

// Generates one setter and getter pair per filter kind, each on its own table. An out-of-range
// filter is answered by the getter with the filter itself, whereas GetFormatMapping answers
// kImageFormat_Count.
#define XS_FILTER_MAPPING(Name, field)                                                           \
  ZelResult XCustomizeTexturesAction::Set##Name##FilterMapping(int32_t filter, int32_t target) { \
    if (filter < 0 || filter >= static_cast<int32_t>(kFilters)) return ZEL_E_INVALIDARG;         \
    field[filter] = target;                                                                      \
    return ZEL_OK;                                                                               \
  }                                                                                              \
  int32_t XCustomizeTexturesAction::Get##Name##FilterMapping(int32_t filter) {                   \
    return filter >= 0 && filter < static_cast<int32_t>(kFilters) ? field[filter] : filter;      \
  }
XS_FILTER_MAPPING(Min, m_MinFilterMapping)
XS_FILTER_MAPPING(Mag, m_MagFilterMapping)
XS_FILTER_MAPPING(Mip, m_MipFilterMapping)
#undef XS_FILTER_MAPPING

ZelResult XCustomizeTexturesAction::PreApply(XContainer*) {
  // An action given through SetMipMapAction is kept. If creation fails the pointer stays null,
  // OnTextureMap skips the mip step, and the next run tries again.
  if (!m_MipMapAction && m_MipMapMode != 0) {
    ZelIUnknown* made = ZelCreateInstance(CLSID_XCalculateMipMapsAction);
    m_MipMapAction =
        made ? static_cast<XCalculateMipMapsAction*>(static_cast<IXCalculateMipMapsAction*>(made)) : nullptr;
  }
  return ZEL_OK;
}

uint32_t XCustomizeTexturesAction::RoundSide(uint32_t side, int32_t mode) {
  switch (mode) {
    case 0:
      // The caller's lower limit then raises this to the smallest size allowed.
      return 0;
    case 1:
      return side ? HighestPowerOfTwo(side) : 0;
    case 2: {
      if (side == 0) return 0;
      const uint32_t p = HighestPowerOfTwo(side);
      // p is at or below the side and 2 * p above it, so the remainder is compared with half the
      // gap. 100 leaves 36 over 64, more than 32, and gives 128; 96 leaves exactly 32, and the tie
      // goes down to 64.
      return side - p > p / 2 ? 2 * p : p;
    }
    case 3: {
      // Above 2^31 no 32-bit power of two is large enough: p would wrap to 0 and the loop below
      // would never end. A side of 0 comes out as 1.
      if (side > 0x80000000u) return 0xFFFFFFFFu;
      uint32_t p = 1;
      while (p < side) p *= 2;
      return p;
    }
    case 4:
      return 0xFFFFFFFFu;
    default:
      return side;
  }
}

// Serves plain stages and texture maps alike. Each filter goes through its own table, and the
// anisotropy is replaced whatever the filters are.
void XCustomizeTexturesAction::CustomizeStage(XTextureStage* stage) const {
  if (m_RemapFilters) {
    // A stage holding a filter past the table keeps it.
    auto remap = [](const int32_t* mapping, FilterMode f) {
      return f < kFilterMode_Count ? static_cast<FilterMode>(mapping[f]) : f;
    };
    stage->SetMagFilter(remap(m_MagFilterMapping, stage->GetMagFilter()));
    stage->SetMinFilter(remap(m_MinFilterMapping, stage->GetMinFilter()));
    stage->SetMipFilter(remap(m_MipFilterMapping, stage->GetMipFilter()));
  }
  if (m_OverrideAnisotropy) stage->SetMaxAnisotropy(m_Anisotropy);
}

// Brings alphas to the 0..128 range, in the pixels of an A8R8G8B8 image or in the palette of a P8
// or P4 one; palette entries are also reordered and have bytes 0 and 2 exchanged. Other images are
// left alone. It isn't repeatable, since a second pass would take 128 down to 64, so the caller
// guards it with kFlagHalfAlpha.
void XCustomizeTexturesAction::HalveAlphas(XImage* image) const {
  if (image->GetFormat() == kImageFormat_A8R8G8B8) {
    const uint32_t n = image->m_Data.GetCount();
    uint8_t* p = image->m_Data.Edit(n);
    for (uint32_t i = 3; i < n; i += 4) p[i] = HalfAlpha(p[i]);
    return;
  }
  XPalette* palette = image->GetPalette();
  if ((image->GetFormat() != kImageFormat_P8 && image->GetFormat() != kImageFormat_P4) ||
      !HasFourByteEntries(palette))
    return;
  const uint32_t entries = palette->m_Data.GetCount() / 4;
  // The source array is held before Edit is called because the reordering can't read what it
  // writes: entry 8 lands on position 16 before entry 16 has been read.
  const XHeldArray old(palette->m_Data.GetArray());
  uint8_t* out = palette->m_Data.Edit(palette->m_Data.GetCount());
  for (uint32_t i = 0; i < entries; ++i) {
    // Entries whose partner position lies past the palette stay where they are.
    uint32_t at = SwizzledPosition(i);
    if (at >= entries) at = i;
    const uint8_t* from = old.Data<uint8_t>() + 4 * i;
    uint8_t* to = out + 4 * at;
    to[0] = from[2];
    to[1] = from[1];
    to[2] = from[0];
    to[3] = HalfAlpha(from[3]);
  }
}

// Reorders each level within its own bytes, counting 16 columns as 16 bytes, which fits the
// one-byte pixels of the P8 images it is called for. The arrays must agree with the layout, which
// the caller checks first.
void XCustomizeTexturesAction::TileLevels(XImage* image) const {
  uint8_t* data = image->EditLevel(0);
  uint32_t w = image->GetWidth(), h = image->GetHeight();
  std::vector<uint8_t> band;
  for (uint32_t level = 0; level < image->GetMipLevels(); ++level) {
    uint8_t* pixels = data + image->m_Offsets[level];
    const uint32_t stride = image->m_Strides[level];
    // For a width and stride of 40 there are 2 tiles and 8 bytes left per row. The tiles fill
    // bytes 0..255 of the band and the leftover columns 256..319, exactly the 8 * 40 bytes it had.
    const uint32_t tiles = w / 16, rest = stride - tiles * 16;
    band.resize(size_t{8} * stride);
    // Whole bands of 8 rows are rearranged; rows after the last one, and levels under 8 rows high,
    // stay linear. The band is copied out first because source and destination overlap.
    for (uint32_t b = 0; b < h / 8; ++b) {
      uint8_t* at = pixels + size_t{b} * 8 * stride;
      std::memcpy(band.data(), at, band.size());
      // Tiles of 8 rows of 16 bytes, left to right; the columns past the last whole tile follow
      // row by row, so that no pixel is lost.
      for (uint32_t t = 0; t < tiles; ++t)
        for (uint32_t r = 0; r < 8; ++r)
          std::memcpy(at + t * 128 + r * 16, &band[size_t{r} * stride + t * 16], 16);
      for (uint32_t r = 0; r < 8 && rest; ++r)
        std::memcpy(at + tiles * 128 + r * rest, &band[size_t{r} * stride + tiles * 16], rest);
    }
    w = std::max(1u, w / 2);
    h = std::max(1u, h / 2);
  }
}

void XCustomizeTexturesAction::CustomizeImage(XImage* image) const {
  if (m_ColorKeyEnabled) image->ApplyColorKey(m_ColorKey);
  if (m_ResizeEnabled) {
    uint32_t w = image->GetWidth(), h = image->GetHeight();
    // Rounding comes before squaring, and the limits come last. With the default settings 300 x
    // 100 becomes 256 x 128; with bit 0 set as well it becomes 256 x 256.
    if (m_ResizeFlags & 2) {
      w = RoundSide(w, m_SizeRounding);
      h = RoundSide(h, m_SizeRounding);
    }
    if (m_ResizeFlags & 1) w = h = std::max(w, h);
    w = ClampSide(w, m_MinWidth, m_MaxWidth);
    h = ClampSide(h, m_MinHeight, m_MaxHeight);
    if (w != image->GetWidth() || h != image->GetHeight())
      (void)image->Resize(static_cast<uint16_t>(w), static_cast<uint16_t>(h));
  }
  if (m_ConvertFormats && image->GetFormat() < kImageFormat_Count)
    (void)image->ConvertFormat(static_cast<ImageFormat>(m_FormatMapping[image->GetFormat()]));
  // The platform layouts rewrite pixels in place: only an image whose arrays agree with its
  // layout.
  if (!image->CheckLayout()) return;
  // The format is read again after the conversion, so these steps follow what the image has
  // become. The flag is set even if HalveAlphas found nothing to change.
  if (m_TargetPlatform == 3 && !(image->GetFlags() & kFlagHalfAlpha)) {
    HalveAlphas(image);
    image->SetFlags(image->GetFlags() | kFlagHalfAlpha);
  }
  if (m_TargetPlatform == 8 && m_PlatformOption && image->GetFormat() == kImageFormat_P8) {
    XPalette* palette = image->GetPalette();
    // The exchange and the tiling have a flag each, because either one done twice would spoil its
    // result: a second exchange puts red and blue back.
    if (!(image->GetFlags() & kFlagPaletteSwapped)) {
      if (HasFourByteEntries(palette)) {
        const uint32_t n = palette->m_Data.GetCount() / 4;
        uint8_t* p = palette->m_Data.Edit(palette->m_Data.GetCount());
        for (uint32_t i = 0; i < n; ++i) std::swap(p[4 * i], p[4 * i + 2]);
      }
      image->SetFlags(image->GetFlags() | kFlagPaletteSwapped);
    }
    if (!(image->GetFlags() & kFlagTiled)) {
      TileLevels(image);
      image->SetFlags(image->GetFlags() | kFlagTiled);
    }
  }
}

ZelResult XCustomizeTexturesAction::OnTextureStage(XActionBase* action, XContainer* object) {
  static_cast<XCustomizeTexturesAction*>(action)->CustomizeStage(static_cast<XTextureStage*>(object));
  return ZEL_OK;
}

ZelResult XCustomizeTexturesAction::OnTextureMap(XActionBase* action, XContainer* object) {
  auto* self = static_cast<XCustomizeTexturesAction*>(action);
  auto* map = static_cast<XTextureMap*>(object);
  self->CustomizeStage(map);
  (void)XActionHandlers::Dispatch(action, map->GetTexture());
  // The mip step follows the dispatch so that it meets the image after its resize and conversion.
  // Both results are dropped, so a failure here doesn't stop the walk.
  if (self->m_GenerateMipMaps && self->m_MipMapAction)
    (void)self->m_MipMapAction->Apply(map, nullptr, nullptr);
  return ZEL_OK;
}

ZelResult XCustomizeTexturesAction::OnImage(XActionBase* action, XContainer* object) {
  static_cast<XCustomizeTexturesAction*>(action)->CustomizeImage(static_cast<XImage*>(object));
  return ZEL_OK;
}

XComponentData* XCustomizeTexturesAction::MethodsRecord() {
  // The entries and the record are static because the caller gets a bare pointer to them. A class
  // handled by this action needs a row here, placed before the null row that closes the list.
  static const XActionBindingRecordEntry kEntries[] = {{&CLSID_XCore, &XActionHandlers::OnCore, 1, 0},
                                                       {&CLSID_XTextureStage, &OnTextureStage, 1, 0},
                                                       {&CLSID_XTextureMap, &OnTextureMap, 1, 0},
                                                       {&CLSID_XImage, &OnImage, 1, 0},
                                                       {nullptr, nullptr, 0, 0}};
  static XComponentData record =
      XS_METHODS_RECORD("XCustomizeTexturesAction_Methods", CLSID_XCustomizeTexturesAction, kEntries);
  return &record;
}
