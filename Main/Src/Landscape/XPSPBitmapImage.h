// One 128 x 128 tile of the handheld form: 16,384 sixteen-bit pixels (5 bits each of red,
// green and blue, bit 15 for alpha above 200) in 8 x 8 blocks; Type 1 when wholly transparent.
#pragma once
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"

class XPSPBitmapImage : public XContainer {
  ZEL_DECLARE_CLASS(XPSPBitmapImage, XContainerClass)

 public:
  uint32_t GetType() const { return m_Type; }
  void SetType(uint32_t value) { m_Type = value; }
  uint32_t m_Type = 0;
  XMField<uint16_t> m_ImageData;

  static ZelResult InitClass(ZelClass* cls);
};
