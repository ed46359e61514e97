// The colour table of an indexed image.
#pragma once
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"
#include "XS/XSEnums.h"

class XPalette : public XContainer {
  ZEL_DECLARE_CLASS(XPalette, XContainerClass)

 public:
  uint32_t GetApiHandle() const { return m_ApiHandle; }
  void SetApiHandle(uint32_t value) { m_ApiHandle = value; }
  uint8_t GetIndexSize() const { return m_IndexSize; }
  void SetIndexSize(uint8_t value) { m_IndexSize = value; }
  uint8_t GetFlags() const { return m_Flags; }
  void SetFlags(uint8_t value) { m_Flags = value; }
  PaletteFormat GetFormat() const { return static_cast<PaletteFormat>(m_Format); }
  void SetFormat(PaletteFormat value) { m_Format = value; }

  // Array fields, changed only through the engine's array operations (ZelWriteMF,
  // ZelAppendMFCtr and the like), which keep shared arrays copy-on-write.
  XMField<uint8_t> m_Data;  // the entries

  static ZelResult InitClass(ZelClass* cls);

 private:
  uint32_t m_ApiHandle = 0;  // graphics-API handle; run-time only
  uint8_t m_IndexSize = 0;   // bits per index
  uint8_t m_Flags = 0;
  uint32_t m_Format = kPaletteFormat_R8G8B8A8;
};
