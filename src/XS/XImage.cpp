/*
 * Lays out, scales, converts and classifies pictures whose mip levels share one byte array.
 * XImageLevelLayout is the one source of row sizes: AllocateMipLevels builds strides, offsets and
 * data from it, and CheckLayout recomputes the same numbers to tell whether the arrays still agree
 * with the size, level count and format. Resize, ApplyColorKey and ConvertFormat share a path:
 * check the layout, hold the old arrays, set the new size or format, allocate, then fill the new
 * pixels from the held ones. A row range marked for sending is dropped whenever the levels are
 * laid out again.
 */
#include "XS/XImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "XS/XImageConversion.h"
#include "XS/XImageScale.h"
#include "XS/XPalette.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XImage, "XImage", CLSID_XImage, &g_XSUnit, 0);
XContainerClass XImage::s_Class(&s_XImage_Record, XContainer::StaticClass(), &ZelFactory<XImage>,
                                kZelCategoryContainer, &XImage::InitClass);

namespace {
// Rounds up to a multiple of m, which must not be 0: with m = 4, 5 gives 8 and 8 stays 8.
uint64_t RoundUp(uint64_t x, uint64_t m) { return (x + m - 1) / m * m; }
// 4x4 blocks.
uint64_t Blocks(uint64_t w, uint64_t h) { return ((w + 3) / 4) * ((h + 3) / 4); }

// The alpha classes of the format table: a mode, or how to find it.
constexpr int kScanned = -1;  // A8R8G8B8: the pixels of level 0
constexpr int kPalette = -2;  // indexed: the palette and the indices of level 0
// UpdateAlphaMode leaves the mode bits alone for these. The three markers are negative so that
// they cannot collide with the real modes 0 to 2.
constexpr int kUnsettled = -3;
// Indexed by the format's number, so the order must follow the enumeration. An entry left off the
// end would be filled with 0 and silently make its format opaque.
constexpr int kAlphaClass[kImageFormat_Count] = {
    0,          kScanned,   0,        0,          2,          0,          1,          kPalette,   kPalette,
    0,          1,          1,        kUnsettled, kUnsettled, kUnsettled, kUnsettled, kUnsettled, kUnsettled,
    kUnsettled, kUnsettled, kPalette, kUnsettled, kUnsettled, kUnsettled, kPalette,   kPalette,   kUnsettled,
    1,          1,          0,        0,          0,          1,          1,          1};

bool IsFourBitIndexed(uint32_t format) { return format == kImageFormat_P4 || format == kImageFormat_P2P4; }

// The alpha class of the indices of level 0 through a four-byte palette with alpha: indices
// past the palette are opaque; 4-bit indices are read two per byte.
uint32_t ClassifyIndexedAlpha(const uint8_t* indices, uint32_t count, bool fourBit, const uint8_t* palette,
                              uint32_t entries) {
  // Stays 0 while only alpha 255 is met. The walk runs from the last byte to the first, but the
  // direction does not affect the result: one translucent entry decides for 1 wherever it lies.
  uint32_t mode = 0;
  auto alphaOf = [&](uint32_t index) -> uint8_t { return index < entries ? palette[4 * index + 3] : 255; };
  for (uint32_t i = count; i-- > 0;) {
    const uint8_t byte = indices[i];
    // The low nibble comes first: byte 0x2F gives indices 15 and 2. With 8-bit indices both slots
    // hold the same alpha and the loop below looks at the first only.
    const uint8_t alphas[2] = {alphaOf(fourBit ? byte & 0x0F : byte), alphaOf(fourBit ? byte >> 4 : byte)};
    for (uint32_t k = 0; k < (fourBit ? 2u : 1u); ++k) {
      if (alphas[k] != 0 && alphas[k] != 255) return 1;
      if (alphas[k] == 0) mode = 2;
    }
  }
  return mode;
}
}  // namespace

// Leaves both outputs unwritten when it returns false. Whether it succeeds depends on the format
// alone, never on the size, which lets callers test a format with a 1 x 1 level.
bool XImageLevelLayout(uint32_t format, uint32_t width, uint32_t height, uint64_t* rowBytes, uint64_t* rows) {
  // In 64 bits: a single-row level of a large block-compressed image passes 32 bits.
  const uint64_t w = width, h = height;
  uint64_t bytes = 0;
  uint64_t n = h;
  switch (format) {
    case kImageFormat_R8G8B8:
      bytes = w * 3;
      break;
    case kImageFormat_A8R8G8B8:
    case kImageFormat_X8R8G8B8:
      bytes = w * 4;
      break;
    case kImageFormat_X1R5G5B5:
    case kImageFormat_A1R5G5B5:
    case kImageFormat_R5G6B5:
    case kImageFormat_A4R4G4B4:
      bytes = w * 2;
      break;
    case kImageFormat_A8:
    case kImageFormat_P8:
    case kImageFormat_P2P8:
      bytes = w;
      break;
    case kImageFormat_P4:
    case kImageFormat_P2P4:
      bytes = w * 4 / 8;
      break;
    case kImageFormat_DXT1:
    case kImageFormat_ATITC_RGB:
      // Partial blocks count as whole ones: 5 x 5 pixels take 2 x 2 blocks, 32 bytes at 8 bytes a
      // block.
      bytes = Blocks(w, h) * 8;
      n = 1;
      break;
    case kImageFormat_DXT3:
    case kImageFormat_DXT5:
    case kImageFormat_ATITC_RGBA_EXPLICIT:
    case kImageFormat_ATITC_RGBA_IMPLICIT:
      bytes = Blocks(w, h) * 16;
      n = 1;
      break;
    case kImageFormat_NgcRGBA8:
      // Tiled formats pad both directions to whole tiles, so the row count can exceed the height:
      // a 5 x 5 level has 8 rows of 32 bytes here.
      bytes = RoundUp(w, 4) * 4;
      n = RoundUp(h, 4);
      break;
    case kImageFormat_NgcRGB5A3:
    case kImageFormat_NgcR5G6B5:
    case kImageFormat_NgcIA8:
    case kImageFormat_NgcCI12A4:
    case kImageFormat_NgcIndirect:
      bytes = RoundUp(w, 4) * 2;
      n = RoundUp(h, 4);
      break;
    case kImageFormat_NgcIA4:
    case kImageFormat_NgcI8:
    case kImageFormat_NgcCI8:
      bytes = RoundUp(w, 8);
      n = RoundUp(h, 4);
      break;
    case kImageFormat_NgcI4:
    case kImageFormat_NgcCI4:
      // Half a byte per pixel over 8 x 8 tiles: a 10 x 10 level is padded to 16 x 16, giving 16
      // rows of 8 bytes.
      bytes = RoundUp(w, 8) * 4 / 8;
      n = RoundUp(h, 8);
      break;
    case kImageFormat_PVRCT_V1_RGBA_4bpp:
    case kImageFormat_PVRCT_V1_RGB_4bpp:
      // Small levels are raised to the minimum size of 8 x 8 pixels, so a 1 x 1 level still takes
      // 8 * 4 * 8 bits, which is 32 bytes.
      bytes = (std::max<uint64_t>(w, 8) * 4 * std::max<uint64_t>(h, 8) + 7) / 8;
      n = 1;
      break;
    case kImageFormat_PVRCT_V1_RGBA_2bpp:
    case kImageFormat_PVRCT_V1_RGB_2bpp:
      bytes = (std::max<uint64_t>(w, 16) * 2 * std::max<uint64_t>(h, 8) + 7) / 8;
      n = 1;
      break;
    default:  // NgcCMPR, Linear and values past the table have no layout
      return false;
  }
  *rowBytes = bytes;
  *rows = n;
  return true;
}

// Alphas 255, 0, 255 give 2, while 255, 0, 128 give 1, because the first in-between value ends the
// scan. With count 0 nothing is read and the result is 0.
uint32_t ClassifyAlpha(const uint8_t* pixels, uint32_t count) {
  uint32_t mode = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t a = pixels[4 * i + 3];
    if (a == 255) continue;
    if (a != 0) return 1;
    mode = 2;
  }
  return mode;
}

XImage::XImage() {
  // Process-wide, 16 bits, wraps; the first image gets 1.
  static uint16_t s_LastImageId = 0;
  // After 65535 comes 0 and the numbers repeat, so an id alone does not tell images apart over a
  // long run.
  m_ImageId = ++s_LastImageId;
}
// The references and arrays go with their members.
XImage::~XImage() = default;

// The alpha mode worked out from an earlier palette stands until it is set or recomputed.
void XImage::SetPalette(XPalette* value) { m_Palette = value; }

// The end is computed in 64 bits so that a large first plus count cannot wrap, then cut to the
// height: rows 60 to 69 of a 64-row image become 60 to 63. A range wholly below the image marks
// nothing.
void XImage::MarkRowsChanged(uint32_t first, uint32_t count) {
  if (count == 0) return;
  const uint64_t end = std::min<uint64_t>(uint64_t{first} + count, m_Height);
  if (first >= end) return;
  if (IsChanged() && !m_RowsOnly) return;  // the whole image is due already
  if (!m_RowsOnly) {
    m_ChangedFirstRow = first;
    m_ChangedRowEnd = static_cast<uint32_t>(end);
  } else {
    // One range is kept, not a list: marking rows 0 to 3 and then 60 to 63 makes everything from 0
    // to 63 due, the rows between included.
    m_ChangedFirstRow = std::min(m_ChangedFirstRow, first);
    m_ChangedRowEnd = std::max(m_ChangedRowEnd, static_cast<uint32_t>(end));
  }
  m_RowsOnly = true;
  SetChanged(true);
}

bool XImage::GetChangedRows(uint32_t* first, uint32_t* count) const {
  // The outputs are written only when the result is true. A false result covers both a whole image
  // due and nothing due, so the caller needs IsChanged to tell them apart.
  if (!IsChanged() || !m_RowsOnly) return false;
  *first = m_ChangedFirstRow;
  *count = m_ChangedRowEnd - m_ChangedFirstRow;
  return true;
}

ZelResult XImage::AllocateMipLevels() {
  m_RowsOnly = false;
  uint64_t rowBytes = 0, rows = 0;
  // A 1 x 1 level is enough to learn whether the format has a layout, so the loops below can
  // ignore the return value.
  if (!XImageLevelLayout(m_Format, 1, 1, &rowBytes, &rows)) return ZEL_E_NOTIMPL;
  // Sizes in 64 bits first: a chain no array can hold changes nothing.
  uint64_t total = 0;
  uint32_t w = m_Width, h = m_Height;
  for (uint32_t level = 0; level < m_MipLevels; ++level) {
    XImageLevelLayout(m_Format, w, h, &rowBytes, &rows);
    total += rowBytes * rows;
    w = std::max(1u, w / 2);
    h = std::max(1u, h / 2);
  }
  // This check comes before the first Edit, so a caller that gets a failure need only put its own
  // fields back. It also guarantees that the 32-bit casts in the second pass lose nothing,
  // provided the array limit itself fits in 32 bits.
  if (total > kZelArrayMaxBytes) return ZEL_E_FAIL;
  uint32_t* strides = m_Strides.Edit(m_MipLevels);
  uint32_t* offsets = m_Offsets.Edit(m_MipLevels);
  uint32_t at = 0;
  w = m_Width;
  h = m_Height;
  // An R8G8B8 image of 4 x 2 with 3 levels gets strides 12, 6, 3 and offsets 0, 24, 30, with 33
  // bytes in all. Neither side of a level falls below 1.
  for (uint32_t level = 0; level < m_MipLevels; ++level) {
    XImageLevelLayout(m_Format, w, h, &rowBytes, &rows);
    strides[level] = static_cast<uint32_t>(rowBytes);
    offsets[level] = at;
    at += static_cast<uint32_t>(rowBytes * rows);
    w = std::max(1u, w / 2);
    h = std::max(1u, h / 2);
  }
  // Must be read before Edit, which changes the count. The kept bytes are not rearranged: after a
  // change of layout they are old data in new positions, and the caller has to overwrite them.
  const uint32_t kept = std::min(m_Data.GetCount(), at);
  uint8_t* data = m_Data.Edit(at);
  // New bytes are defined: the same steps give the same pixels on every run.
  if (at > kept) std::memset(data + kept, 0, at - kept);
  return ZEL_OK;
}

bool XImage::CheckLayout() const {
  uint64_t rowBytes = 0, rows = 0;
  if (!XImageLevelLayout(m_Format, 1, 1, &rowBytes, &rows)) return false;
  // The counts are compared first, because the loop indexes both arrays up to the level count.
  if (m_Strides.GetCount() != m_MipLevels || m_Offsets.GetCount() != m_MipLevels) return false;
  uint64_t total = 0;
  uint32_t w = m_Width, h = m_Height;
  for (uint32_t level = 0; level < m_MipLevels; ++level) {
    XImageLevelLayout(m_Format, w, h, &rowBytes, &rows);
    // The total so far is the offset at which this level must start, so gaps, overlaps and
    // reordered levels all fail. The comparison is in 64 bits, so an oversized chain cannot match
    // by wrapping.
    if (m_Strides[level] != rowBytes || m_Offsets[level] != total) return false;
    total += rowBytes * rows;
    w = std::max(1u, w / 2);
    h = std::max(1u, h / 2);
  }
  // An image with no levels and empty arrays passes, which is why Resize and ConvertFormat test
  // the level count as well.
  return total == m_Data.GetCount();
}

uint8_t* XImage::EditLevel(uint32_t level) {
  if (level >= m_Offsets.GetCount() || m_Offsets[level] > m_Data.GetCount()) return nullptr;
  const uint32_t offset = m_Offsets[level];
  // Asking for the current size changes no length but gives this image its own copy if the array
  // is shared. Pointers obtained from GetLevel earlier may then still show the old bytes.
  return m_Data.Edit(m_Data.GetCount()) + offset;
}

const uint8_t* XImage::GetLevel(uint32_t level) const {
  if (level >= m_Offsets.GetCount() || m_Offsets[level] > m_Data.GetCount()) return nullptr;
  return m_Data.GetData() + m_Offsets[level];
}

void XImage::UpdateAlphaMode() {
  // Guards the table lookup: the format is stored as a plain 32-bit number and may lie past the
  // table.
  if (m_Format >= kImageFormat_Count) return;
  const int cls = kAlphaClass[m_Format];
  if (cls >= 0) {
    SetAlphaMode(static_cast<uint32_t>(cls));
    return;
  }
  if (cls == kUnsettled) return;
  // The pixels of level 0 that Data really holds.
  const uint32_t start = m_Offsets.GetCount() ? std::min(m_Offsets[0], m_Data.GetCount()) : 0;
  const uint32_t available = m_Data.GetCount() - start;
  const uint8_t* pixels = m_Data.GetData() + start;
  // Cannot overflow 32 bits: 65535 x 65535 is 4294836225.
  const uint32_t count = static_cast<uint32_t>(uint64_t{m_Width} * m_Height);
  if (cls == kScanned) {
    // The smaller of the two counts keeps the scan inside Data even when the arrays do not match
    // the image's size.
    SetAlphaMode(ClassifyAlpha(pixels, std::min(count, available / 4)));
    return;
  }
  XPalette* palette = m_Palette.Get();
  if (!palette) return;
  switch (palette->GetFormat()) {
    case kPaletteFormat_R8G8B8X8:
    case kPaletteFormat_R5G5B5:
    case kPaletteFormat_R5G6B5:
      SetAlphaMode(0);
      return;
    case kPaletteFormat_R8G8B8A8: {
      const bool fourBit = IsFourBitIndexed(m_Format);
      const uint32_t bytes = fourBit ? (count + 1) / 2 : count;
      // Dividing by 4 counts whole palette entries only; an index beyond them is taken as opaque.
      SetAlphaMode(ClassifyIndexedAlpha(pixels, std::min(bytes, available), fourBit,
                                        palette->m_Data.GetData(), palette->m_Data.GetCount() / 4));
      return;
    }
    default:  // 16-bit entries with alpha, or an unknown format: not settled
      return;
  }
}

ZelResult XImage::Resize(uint16_t width, uint16_t height) {
  m_RowsOnly = false;
  if (!CheckLayout() || m_MipLevels == 0 || m_Width == 0 || m_Height == 0 || width == 0 || height == 0)
    return ZEL_E_FAIL;
  // The old pixels stay readable while Data is re-laid: holding the array makes the image's
  // write take a copy.
  XHeldArray old(m_Data.GetArray());
  // Copied out as values, since AllocateMipLevels rewrites both arrays for the new size.
  const uint32_t oldStride = m_Strides[0];
  const uint32_t oldOffset = m_Offsets[0];
  const uint32_t oldWidth = m_Width, oldHeight = m_Height;
  const uint16_t oldLevels = m_MipLevels;
  m_Width = width;
  m_Height = height;
  m_MipLevels = 1;
  // The format already passed CheckLayout, so this fails only when the new size is too large. The
  // arrays are then still the old ones, and restoring these three fields makes the image
  // consistent again.
  if (AllocateMipLevels() < 0) {
    m_Width = static_cast<uint16_t>(oldWidth);
    m_Height = static_cast<uint16_t>(oldHeight);
    m_MipLevels = oldLevels;
    return ZEL_E_FAIL;
  }
  uint8_t* to = EditLevel(0);
  UpdateAlphaMode();
  ScaleImageLevel(old.Data<uint8_t>() + oldOffset, oldStride, oldWidth, oldHeight, to, m_Strides[0], width,
                  height, m_Format, GetAlphaMode());
  return ZEL_OK;
}

void XImage::ApplyColorKey(const XColor4f& key) {
  if (m_MipLevels != 1 || m_Height == 0) return;
  if (m_Format != kImageFormat_R8G8B8 && m_Format != kImageFormat_X8R8G8B8) return;
  if (!CheckLayout()) return;
  // A component of 1.0 matches byte 255, 0.0 byte 0: truncated, negated modulo 256.
  auto keyByte = [](float c) -> uint8_t {
    // Non-finite and huge components are brought into range first, because converting such a float
    // to an integer is undefined. Then 1.0 becomes -1 and so byte 255, while 0.5 truncates to 0.
    const float clamped = std::isfinite(c) ? std::clamp(c, -65536.0f, 65536.0f) : 0.0f;
    return static_cast<uint8_t>(-static_cast<int32_t>(clamped));
  };
  const uint8_t k[3] = {keyByte(key.r), keyByte(key.g), keyByte(key.b)};
  const uint32_t step = m_Format == kImageFormat_R8G8B8 ? 3 : 4;
  const uint32_t stride = m_Strides[0];
  const uint32_t w = m_Width, h = m_Height;
  auto isKey = [&](const uint8_t* p) { return p[0] == k[0] && p[1] == k[1] && p[2] == k[2]; };
  // Searches through the read-only pointer first, so an image without the key keeps its format and
  // its array is not copied.
  bool found = false;
  for (uint32_t y = 0; y < h && !found; ++y) {
    const uint8_t* row = m_Data.GetData() + y * stride;
    for (uint32_t x = 0; x < w && !found; ++x) found = isKey(row + x * step);
  }
  if (!found) return;
  // The fourth byte of X8R8G8B8 is ignored, never taken as alpha.
  XHeldArray old(m_Data.GetArray());
  // Set before allocating, because AllocateMipLevels takes the row size from it: a 4-pixel R8G8B8
  // row grows from 12 to 16 bytes.
  m_Format = kImageFormat_A8R8G8B8;
  if (AllocateMipLevels() < 0) return;
  uint8_t* out = EditLevel(0);
  const uint32_t outStride = m_Strides[0];
  for (uint32_t y = 0; y < h; ++y) {
    // No offset is added: CheckLayout has shown that level 0 starts at byte 0.
    const uint8_t* from = old.Data<uint8_t>() + y * stride;
    uint8_t* to = out + y * outStride;
    for (uint32_t x = 0; x < w; ++x, from += step, to += 4) {
      if (isKey(from)) {
        to[0] = to[1] = to[2] = to[3] = 0;
      } else {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = 255;
      }
    }
  }
  // No scan is needed: at least one key pixel was found and each other pixel got alpha 255.
  SetAlphaMode(2);
}

ZelResult XImage::ConvertFormat(ImageFormat target, XImage* destination) {
  XImage* work = destination ? destination : this;
  if (m_Format == target) {
    if (work != this) XContainer::CopyFields(work, this);
    return ZEL_OK;
  }
  const XImageConversionRow* row = FindImageConversion(m_Format, target);
  // A pair can be listed in the table without a converter, so both the row and its function are
  // tested.
  if (!row || !row->convert) return ZEL_E_NOTIMPL;
  if (m_MipLevels == 0) return ZEL_E_NOTIMPL;
  if (!CheckLayout()) return ZEL_E_FAIL;
  // The source as it is, held while the work image (possibly this one) is re-laid out.
  XHeldArray data(m_Data.GetArray());
  XHeldArray strides(m_Strides.GetArray());
  XHeldArray offsets(m_Offsets.GetArray());
  // Copied to locals because the work image may be this one, whose fields change below.
  const uint32_t width = m_Width, height = m_Height, levels = m_MipLevels;
  const uint16_t oldWidth = work->m_Width, oldHeight = work->m_Height, oldLevels = work->m_MipLevels;
  const uint32_t oldFormat = work->m_Format;
  work->m_Width = m_Width;
  work->m_Height = m_Height;
  work->m_MipLevels = m_MipLevels;
  work->m_Format = target;
  // A target format without a layout also ends here, reported with the same code as a chain that
  // is too large.
  if (work->AllocateMipLevels() < 0) {
    work->m_Width = oldWidth;
    work->m_Height = oldHeight;
    work->m_MipLevels = oldLevels;
    work->m_Format = oldFormat;
    return ZEL_E_FAIL;
  }
  // Edit is called once, before the loop, so this pointer stays good for all levels.
  uint8_t* out = work->m_Data.Edit(work->m_Data.GetCount());
  ZelResult r = ZEL_E_NOTIMPL;
  uint32_t w = width, h = height;
  for (uint32_t level = 0; level < levels; ++level) {
    // Addresses come from the held arrays, not from the members, which describe the new layout
    // when converting in place.
    const XImageLevelView from = {data.Data<uint8_t>() + offsets.Data<uint32_t>()[level],
                                  strides.Data<uint32_t>()[level], w, h};
    const XImageLevelTarget to = {out + work->m_Offsets[level], work->m_Strides[level], w, h};
    r = row->convert(from, to);
    // Must halve exactly as AllocateMipLevels does, or the views would disagree with the strides
    // and offsets: 5 x 3 is followed by 2 x 1, then 1 x 1.
    w = std::max(1u, w / 2);
    h = std::max(1u, h / 2);
  }
  return r;
}

// The descriptors in field order: archives visit the fields in this order.
ZelResult XImage::InitClass(ZelClass* zcls) {
  XCTR_BEGIN_FIELD_RECORDS
  XS_FIELD(XImage, const XString&, Name, 0, XBase::StringTypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, 0);
  XS_FIELD(XImage, uint16_t, Width, 1, XBase::Uint16TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XS_FIELD(XImage, uint16_t, Height, 2, XBase::Uint16TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  // This default, like the one of Format, repeats the member's initial value; keep the two equal.
  XS_FIELD(XImage, uint16_t, MipLevels, 3, XBase::Uint16TypeInfo::Instance(), nullptr, nullptr,
           kXFieldStandard, XFieldDefault(uint16_t{1}));
  XS_FIELD(XImage, uint16_t, Flags, 4, XBase::Uint16TypeInfo::Instance(), nullptr, nullptr, kXFieldStandard,
           0);
  XS_ARRAY_FIELD(XImage, Strides, 5, XBase::Uint32TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_ARRAY_FIELD(XImage, Offsets, 6, XBase::Uint32TypeInfo::Instance(), nullptr, kXFieldStandard);
  XS_FIELD(XImage, uint32_t, Format, 7, XBase::EnumTypeInfo::Instance(), &g_ImageFormatEnum, nullptr,
           kXFieldStandard, XFieldDefault(uint32_t{kImageFormat_R8G8B8}));
  XS_ARRAY_FIELD(XImage, Data, 8, XBase::Uint8TypeInfo::Instance(), nullptr, kXFieldStandard | kXFieldBulk);
  XS_REF_FIELD(XImage, XPalette, Palette, 9, nullptr, kXFieldStandard);
  XCTR_END_FIELD_RECORDS
  auto* cls = static_cast<XContainerClass*>(zcls);
  // The calls follow the numbers 0 to 9 given in the records above. The image id and the marked
  // rows have no descriptor, so they stay out of archives.
  XSFStringDescriptor::Create(cls, &k_Name);
  XSFUint16Descriptor::Create(cls, &k_Width);
  XSFUint16Descriptor::Create(cls, &k_Height);
  XSFUint16Descriptor::Create(cls, &k_MipLevels);
  XSFUint16Descriptor::Create(cls, &k_Flags);
  XMFUint32Descriptor::Create(cls, &k_Strides);
  XMFUint32Descriptor::Create(cls, &k_Offsets);
  XSFEnumDescriptor::Create(cls, &k_Format);
  XMFUint8Descriptor::Create(cls, &k_Data);
  XSFCtrDescriptor::Create(cls, &k_Palette);
  return XContainerClass::Initialize(cls);
}
