// A data container with one field of each kind the data-file parser can be given.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XCtr/XContainer.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XMFDescriptor.h"
#include "XMath/XValueTypes.h"

class ParserProbeData : public XContainer {
  ZEL_DECLARE_CLASS(ParserProbeData, XContainerClass)

 public:
  static ZelResult InitClass(ZelClass* cls);

  bool Flag = false;
  int8_t Small = 0;
  uint8_t Byte = 0;
  int16_t Short = 0;
  uint16_t Word = 0;
  int32_t Count = 0;
  uint32_t Mask = 0;
  float Ratio = 0;
  XString Title;
  XVector2f Offset{0, 0};
  uint64_t Big = 0;
  XMField<uint16_t> Shorts;
};

void RegisterParserTestClasses();
