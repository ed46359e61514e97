/*
 * Searches a graph for a node by name or by path and records the chain that leads to it.
 * SetSearchPath chooses the mode, Apply runs the walk, and the handlers pass each node to
 * TestName. The node stack and the depth follow the walk: a handler undoes its own changes when
 * its subtree holds no match. A match returns the negative kFound, which unwinds the handlers
 * without that undoing, so the stack is left as the result.
 */
#include "XS/XSearchAction.h"

#include <cstring>

#include "XS/XActionHandlers.h"
#include "XS/XInteriorNode.h"
#include "XS/XSUnit.h"
#include "XS/XSkin.h"

ZEL_CLASS_RECORD(XSearchAction, "XSearchAction", CLSID_XSearchAction, &g_XSUnit, 0);
XActionClass XSearchAction::s_Class(&s_XSearchAction_Record, XAction::StaticClass(), &ZelFactory<XSearchAction>);

ZEL_BEGIN_INTERFACE_MAP(XSearchAction)
ZEL_INTERFACE_ENTRY(IXSearchAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

namespace {
XSearchAction* Search(XActionBase* action) { return static_cast<XSearchAction*>(action); }
// Positive, so the tests for r < 0 let the walk go on.
constexpr ZelResult kIntermediate = 1;
}  // namespace

ZelResult XSearchAction::Apply(XContainer* root, void* a, void* b) {
  const ZelResult r = ZelActionImpl<IXSearchAction>::Apply(root, a, b);
  // kFound is negative too, so it has to become success before the error test.
  if (r == kFound) return ZEL_OK;
  if (r < 0) return r;
  return m_FoundNode ? ZEL_OK : ZEL_E_FAIL;
}

ZelResult XSearchAction::PreApply(XContainer*) {
  // Both results of the previous run are dropped here; the name or path to look for stays set.
  m_FoundNode = nullptr;
  m_Depth = 0;
  m_NodeStack.clear();
  return ZEL_OK;
}

ZelResult XSearchAction::SetSearchPath(const char* text) {
  m_Path.clear();
  if (!text) text = "";
  if (!std::strchr(text, '|')) {
    m_Name = text;
    m_PathMode = false;
    return ZEL_OK;
  }
  // "A||B" gives three components, A, an empty one and B; the last component is the one with no
  // separator after it.
  for (const char* start = text;;) {
    const char* end = std::strchr(start, '|');
    const size_t n = end ? static_cast<size_t>(end - start) : std::strlen(start);
    m_Path.emplace_back(start, static_cast<uint32_t>(n));
    if (!end) break;
    start = end + 1;
  }
  m_PathMode = true;
  return ZEL_OK;
}

// The pointer leads into the member vector, so it holds only until the stack changes, as it does
// in the next run.
XNode* const* XSearchAction::GetNodePath(uint32_t* count) {
  if (count) *count = static_cast<uint32_t>(m_NodeStack.size());
  return m_NodeStack.data();
}

ZelResult XSearchAction::GetPathString(XString& inOut) {
  bool first = true;
  for (XNode* node : m_NodeStack) {
    if (node->GetName().IsEmpty()) continue;
    if (!first) inOut.AppendChar('|');
    inOut.Append(node->GetName().c_str());
    // Cleared only once a name is written, so unnamed nodes at the root leave no leading
    // separator.
    first = false;
  }
  return ZEL_OK;
}

ZelResult XSearchAction::TestName(XNode* node) {
  const XString& name = node->GetName();
  if (!m_PathMode) {
    if (!(name == m_Name)) return ZEL_OK;
  } else {
    if (m_Depth >= m_Path.size() || !(name == m_Path[m_Depth])) return ZEL_OK;
    // For "A|B", node A at depth 0 gives 0 + 1 != 2 and is intermediate; below it the depth is 1,
    // and B gives 1 + 1 == 2 and is found.
    if (m_Depth + 1 != m_Path.size()) return kIntermediate;
  }
  m_FoundNode = node;
  // The found node pushes itself, so the handlers return on a negative match before their own
  // push.
  m_NodeStack.push_back(node);
  return kFound;
}

// Leaves are only compared: their shaders and geometry are not visited.
ZelResult XSearchAction::OnNode(XActionBase* action, XContainer* object) {
  const ZelResult r = Search(action)->TestName(static_cast<XNode*>(object));
  return r < 0 ? r : ZEL_OK;
}

ZelResult XSearchAction::OnInteriorNode(XActionBase* action, XContainer* object) {
  XSearchAction* self = Search(action);
  auto* node = static_cast<XInteriorNode*>(object);
  const ZelResult match = self->TestName(node);
  if (match < 0) return match;
  self->m_NodeStack.push_back(node);
  const bool deeper = self->m_PathMode && match == kIntermediate;
  // Below a matched component the next one is looked for; a node that does not match leaves the
  // depth alone, which allows other nodes in between.
  if (deeper) ++self->m_Depth;
  // A group's core is not visited: its children are searched directly.
  const ZelResult r = XActionHandlers::OnInteriorNode(action, node);
  if (r < 0) return r;  // the stack keeps the chain to the node found
  if (deeper) --self->m_Depth;
  self->m_NodeStack.pop_back();
  return ZEL_OK;
}

// The skeleton is searched before the skin's children, so the skin is tested twice.
ZelResult XSearchAction::OnSkin(XActionBase* action, XContainer* object) {
  XSearchAction* self = Search(action);
  auto* skin = static_cast<XSkin*>(object);
  if (XNode* skeleton = skin->GetSkeleton()) {
    const ZelResult match = self->TestName(skin);
    if (match < 0) return match;
    if (self->m_PathMode) {
      self->m_NodeStack.push_back(skin);
      const bool deeper = match == kIntermediate;
      if (deeper) ++self->m_Depth;
      const ZelResult r = XActionHandlers::Dispatch(action, skeleton);
      if (r < 0) return r;
      // The depth must be back at its old value here, because OnInteriorNode below tests the skin
      // against the same component again.
      if (deeper) --self->m_Depth;
      self->m_NodeStack.pop_back();
    } else {
      // A node found in the skeleton has a chain without the skin.
      const ZelResult r = XActionHandlers::Dispatch(action, skeleton);
      if (r < 0) return r;
    }
  }
  return OnInteriorNode(action, skin);
}

XComponentData* XSearchAction::MethodsRecord() {
  static const XActionBindingRecordEntry kEntries[] = {{&CLSID_XInteriorNode, &OnInteriorNode, 1, 0},
                                                       {&CLSID_XNode, &OnNode, 1, 0},
                                                       {&CLSID_XSkin, &OnSkin, 1, 0},
                                                       {nullptr, nullptr, 0, 0}};
  static XComponentData record = XS_METHODS_RECORD("XSearchAction_Methods", CLSID_XSearchAction, kEntries);
  return &record;
}
