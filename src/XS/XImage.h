// The engine's in-memory picture: one pixel format and a chain of mip levels laid out back
// to back in one byte array, each level at its offset with its row stride.
#pragma once
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"
#include "XS/XHeldArray.h"
#include "XS/XSEnums.h"

class XPalette;

// The bytes per row and the number of rows of one level of width w and height h in a format;
// false for the formats without a layout (22, 26 and values past 34). Block-compressed and
// PVRTC levels are one row holding the whole level.
bool XImageLevelLayout(uint32_t format, uint32_t w, uint32_t h, uint64_t* rowBytes, uint64_t* rows);

// The alpha class of count pixels of four bytes (alpha last): 0 when every alpha is 255, 1 as
// soon as one is neither 0 nor 255, else 2 (only 0 and 255).
uint32_t ClassifyAlpha(const uint8_t* pixels, uint32_t count);

class XImage : public XContainer {
  ZEL_DECLARE_CLASS(XImage, XContainerClass)

 public:
  XImage();
  ~XImage() override;

  // Bits 1-2 of Flags.
  static constexpr uint16_t kAlphaModeMask = 0x6;

  // Not archived: every image made gets the next number of a process-wide counter.
  uint16_t GetImageId() const { return m_ImageId; }
  const XString& GetName() const { return m_Name; }
  void SetName(const XString& value) { m_Name = value; }
  uint16_t GetWidth() const { return m_Width; }
  void SetWidth(uint16_t value) {
    m_Width = value;
    m_RowsOnly = false;
  }
  uint16_t GetHeight() const { return m_Height; }
  void SetHeight(uint16_t value) {
    m_Height = value;
    m_RowsOnly = false;
  }
  uint16_t GetMipLevels() const { return m_MipLevels; }
  void SetMipLevels(uint16_t value) {
    m_MipLevels = value;
    m_RowsOnly = false;
  }
  uint16_t GetFlags() const { return m_Flags; }
  void SetFlags(uint16_t value) { m_Flags = value; }
  ImageFormat GetFormat() const { return static_cast<ImageFormat>(m_Format); }
  void SetFormat(ImageFormat value) {
    m_Format = value;
    m_RowsOnly = false;
  }
  XPalette* GetPalette() const { return m_Palette.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetPalette(XPalette* value);

  // 0 opaque, 1 translucent, 2 cut-out.
  uint32_t GetAlphaMode() const { return (m_Flags & kAlphaModeMask) >> 1; }
  void SetAlphaMode(uint32_t mode) {
    m_Flags = static_cast<uint16_t>((m_Flags & ~kAlphaModeMask) | ((mode << 1) & kAlphaModeMask));
  }

  // Recomputes Strides and Offsets for MipLevels levels of the image's size and format and
  // resizes Data to their total, keeping the bytes it holds (new bytes are 0). Formats without
  // a layout leave the image untouched (0x80000001); so does a total no array can hold
  // (0x80000008).
  ZelResult AllocateMipLevels();
  // Whether Strides, Offsets and the size of Data are exactly what AllocateMipLevels would make
  // of the image's size, level count and format. Readers, scalers and the upload refuse an
  // image for which this is false.
  bool CheckLayout() const;
  // The address of a level's first byte, or null when the level is past the arrays.
  uint8_t* EditLevel(uint32_t level);
  const uint8_t* GetLevel(uint32_t level) const;

  // Recomputes the alpha mode from the format (and for A8R8G8B8 and the indexed formats from the
  // pixels of level 0); formats whose class is not settled keep their mode bits.
  void UpdateAlphaMode();
  // Replaces the image by its level 0 scaled to width x height, one level. 0x80000008 (nothing
  // changed) for an image that fails CheckLayout or has no pixels.
  ZelResult Resize(uint16_t width, uint16_t height);
  // Makes pixels of the key colour transparent: an R8G8B8 or X8R8G8B8 image of one level in
  // which the key (r, g, b: 1.0 is byte 255) occurs becomes A8R8G8B8, key pixels 0, 0, 0, 0 and
  // the others opaque, alpha mode 2. Anything else is left as it is.
  void ApplyColorKey(const XColor4f& key);
  // Converts every level to the target format into destination (the image itself when null).
  // The same format: 0 (in place nothing changes; another destination becomes a copy). A pair
  // without a conversion: 0x80000001 and nothing changed; a source failing CheckLayout:
  // 0x80000008. Otherwise the result of the last level's conversion.
  ZelResult ConvertFormat(ImageFormat target, XImage* destination = nullptr);

  // Sending to a texture. SetChanged(true) has the whole image sent again; MarkRowsChanged has
  // only rows [first, first + count) of level 0 sent, where nothing else is due (an image
  // already changed as a whole stays so, and so does one whose layout changes after). Whoever
  // changes the whole image while rows are marked calls MarkChanged, not SetChanged. Not archived.
  void MarkRowsChanged(uint32_t first, uint32_t count);
  void MarkChanged() {
    SetChanged(true);
    m_RowsOnly = false;
  }
  // The rows to send, when only rows are due; false when the whole image is (or nothing is).
  bool GetChangedRows(uint32_t* first, uint32_t* count) const;
  // The image has been sent: nothing is due.
  void MarkSent() {
    SetChanged(false);
    m_RowsOnly = false;
  }

  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint32_t> m_Strides;  // bytes per row of each level
  XMField<uint32_t> m_Offsets;  // byte offset of each level in Data
  XMField<uint8_t> m_Data;      // all levels, level 0 first

  static ZelResult InitClass(ZelClass* cls);

 private:
  XString m_Name;            // the resource manager's key
  uint16_t m_Width = 0;      // of level 0, pixels
  uint16_t m_Height = 0;     // of level 0, pixels
  uint16_t m_MipLevels = 1;  // level n is max(1, w >> n) x max(1, h >> n)
  uint16_t m_Flags = 0;      // bits 1-2: alpha mode (0 opaque, 1 translucent, 2 cut-out)
  uint32_t m_Format = kImageFormat_R8G8B8;
  ZelPtr<XPalette> m_Palette;  // of the indexed formats
  uint16_t m_ImageId = 0;
  // Rows of level 0 due to be sent, when only they are (MarkRowsChanged).
  bool m_RowsOnly = false;
  uint32_t m_ChangedFirstRow = 0, m_ChangedRowEnd = 0;
};
