/*
 * Gives each custom resource instance a graph of its own around the descriptor's template.
 * Initialize picks the template itself or, with the private copy flag, a clone, and passes it to
 * BuildGraph as the content. The content can later be read or replaced as the first child of the
 * root group.
 */
#include "Xrm/XCustomInstance.h"

#include "XBase/Zelmo.h"
#include "XCtr/ZelArray.h"
#include "XS/XCloneAction.h"
#include "XS/XGroup.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShader.h"
#include "Xrm/XCustomDescriptor.h"

namespace {
// The template's copy for one instance: everything copied but the shaders, or null.
ZelPtr<XContainer> CopyOf(XContainer* graph) {
  ZelIUnknown* made = ZelCreateInstance(CLSID_XCloneAction);
  if (!made || !graph) return ZelPtr<XContainer>();
  ZelPtr<XCloneAction> clone(static_cast<XCloneAction*>(static_cast<IXCloneAction*>(made)));
  clone->SetCloneMode(2);
  // Shader objects are referenced rather than cloned, so a change to a shader in one copy shows in
  // the others and in the template.
  clone->AddSharedClass(XShader::StaticClass());
  clone->Apply(graph, nullptr, nullptr);
  return ZelPtr<XContainer>(clone->GetResult());
}
}  // namespace

ZelResult XCustomInstance::Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) {
  if (!descriptor) return ZEL_E_POINTER;
  ZelResult r = XGraphBasedInstance::Initialize(descriptor, scene, realtime);
  if (r < 0) return r;
  XCustomDescriptor* custom = descriptor->GetType() == kResourceTypeCustom ? static_cast<XCustomDescriptor*>(descriptor) : nullptr;
  // A descriptor of another type gives no template, and the graph is then built with null content.
  ZelPtr<XContainer> content(custom ? custom->GetTemplate() : nullptr);
  m_PrivateCopy = 0;
  if (custom && (custom->GetFlags() & XCustomDescriptor::kFlagPrivateCopy) && content) {
    // The assignment moves the counted reference from the template to the copy; the template
    // remains with the descriptor.
    content = CopyOf(content.Get());
    m_PrivateCopy = 1;
  }
  return BuildGraph(descriptor, true, content.Get());
}

ZelResult XCustomInstance::Cleanup() { return CleanupToDescriptor(); }

XContainer* XCustomInstance::GetContent() const {
  XGroup* root = GetGraphRoot();
  return root && root->m_Children.GetCount() > 0 ? root->m_Children[0] : nullptr;
}

ZelResult XCustomInstance::SetContent(XContainer* node) {
  XGroup* root = GetGraphRoot();
  if (!root) return ZEL_E_FAIL;
  ZelPtr<XContainer> keep(node);  // the node may be the child that goes
  const uint32_t offset = XSFieldOffset(root, &root->m_Children);
  // Removes every child from position 0, so the appended node lands at 0, where GetContent looks.
  // A null node leaves the group empty.
  ZelRemoveMFCtr(root, offset, 0, root->m_Children.GetCount());
  if (node) ZelAppendMFCtr(root, offset, node);
  return ZEL_OK;
}
