// The live instance of a custom resource: a root group "Instance-<name>" over a transform,
// whose first child is the content, the descriptor's template itself or a copy of its own.
#pragma once
#include "Xrm/XGraphBasedInstance.h"

class XContainer;

class XCustomInstance : public XGraphBasedInstance {
 public:
  uint32_t GetType() const override { return kResourceTypeCustom; }
  const char* GetTypeName() const override { return "XCustomInstance"; }
  ZelResult Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) override;
  ZelResult Update(float) override { return ZEL_OK; }
  // Drops the graph and goes back to the descriptor.
  ZelResult Cleanup() override;

  // The root group's first child, or null.
  XContainer* GetContent() const;
  // The node (or none) becomes the root group's only child; 0.
  ZelResult SetContent(XContainer* node);
  bool HasPrivateCopy() const { return m_PrivateCopy != 0; }

 private:
  uint8_t m_PrivateCopy = 0;
};
