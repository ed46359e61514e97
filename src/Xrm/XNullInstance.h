// The live instance of a null resource: a root group "Instance-<name>" over a transform, with
// nothing below it.
#pragma once
#include "Xrm/XGraphBasedInstance.h"

class XNullInstance : public XGraphBasedInstance {
 public:
  uint32_t GetType() const override { return kResourceTypeNull; }
  const char* GetTypeName() const override { return "XNullInstance"; }
  // The graph in the scene bin, the transform at the identity, visible.
  ZelResult Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) override;
  ZelResult Update(float) override { return ZEL_E_NOTIMPL; }
  // Leaves the frame update when registered, drops the graph, goes back to the descriptor.
  ZelResult Cleanup() override;

  // The transform node, up to date as it is, for a caller that writes its matrix directly.
  XTransform* GetTransformNode();
  bool IsRegisteredForUpdate() const { return m_Registered != 0; }
  void SetRegisteredForUpdate(bool on) { m_Registered = on ? 1 : 0; }

 private:
  uint8_t m_Fresh = 0;       // 1 from Initialize until the transform node is handed out
  uint8_t m_Registered = 0;  // 1 while registered for the frame update
};
