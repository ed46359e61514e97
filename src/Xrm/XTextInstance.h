// A live instance of a text resource: one line of text laid out as glyph sprites. Headless
// stand-in on the graph-based instance base: an unnamed root group in the scene bin, no glyphs.
#pragma once
#include "Xrm/XGraphBasedInstance.h"

class XTextInstance : public XGraphBasedInstance {
 public:
  uint32_t GetType() const override { return kResourceTypeText; }
  const char* GetTypeName() const override { return "XTextInstance"; }
  ZelResult Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) override {
    if (!descriptor) return ZEL_E_POINTER;
    XGraphBasedInstance::Initialize(descriptor, scene, realtime);
    return BuildGraph(descriptor, false);
  }
  ZelResult Update(float) override { return ZEL_OK; }
  ZelResult Cleanup() override { return CleanupToDescriptor(); }
};
