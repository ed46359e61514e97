// The engine's in-memory picture: one pixel format and a chain of mip levels laid out back
// to back in one byte array, each level at its offset with its row stride.
#pragma once
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"
#include "XS/XSEnums.h"

class XPalette;

class XImage : public XContainer {
  ZEL_DECLARE_CLASS(XImage, XContainerClass)

 public:
  XImage();
  ~XImage() override;

  // Not archived: every image made gets the next number of a process-wide counter.
  uint16_t GetImageId() const { return m_ImageId; }
  const XString& GetName() const { return m_Name; }
  void SetName(const XString& value) { m_Name = value; }
  uint16_t GetWidth() const { return m_Width; }
  void SetWidth(uint16_t value) { m_Width = value; }
  uint16_t GetHeight() const { return m_Height; }
  void SetHeight(uint16_t value) { m_Height = value; }
  uint16_t GetMipLevels() const { return m_MipLevels; }
  void SetMipLevels(uint16_t value) { m_MipLevels = value; }
  uint16_t GetFlags() const { return m_Flags; }
  void SetFlags(uint16_t value) { m_Flags = value; }
  ImageFormat GetFormat() const { return static_cast<ImageFormat>(m_Format); }
  void SetFormat(ImageFormat value) { m_Format = value; }
  XPalette* GetPalette() const { return m_Palette.Get(); }
  // Takes the new reference before it lets go of the old one.
  void SetPalette(XPalette* value);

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
};
