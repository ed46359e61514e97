/*
 * Runs a list of graph-filter actions over one graph and lets callers edit and search that list.
 * Since a filter is itself a graph-filter action, one filter can be a link in another's chain.
 * Apply works on a copy of the list, so edits made during a run take effect from the next run.
 */
#include "XS/XGraphFilter.h"

#include <cstring>

#include "XCtr/XAction.h"
#include "XS/XSUnit.h"

ZEL_CLASS_RECORD(XGraphFilter, "XGraphFilter", CLSID_XGraphFilter, &g_XSUnit, 0);
XActionClass XGraphFilter::s_Class(&s_XGraphFilter_Record, XAction::StaticClass(), &ZelFactory<XGraphFilter>);

ZEL_BEGIN_INTERFACE_MAP(XGraphFilter)
ZEL_INTERFACE_ENTRY(IXGraphFilter)
ZEL_INTERFACE_ENTRY(IXGraphFilterAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XGraphFilter::XGraphFilter() = default;
XGraphFilter::~XGraphFilter() = default;

ZelResult XGraphFilter::Apply(XContainer* graph, void* a, void* b) {
  // The chain is held for the run, so an action that edits the filter cannot pull its own
  // reference away while it runs.
  const std::vector<ZelPtr<IXGraphFilterAction>> chain = m_Actions;
  for (const ZelPtr<IXGraphFilterAction>& action : chain) {
    ZelResult r = action->PreApply(graph);
    // A negative result leaves at once: if the second of three actions fails in its Apply, its
    // PostApply and the whole third action are skipped. Positive results do not stop the chain and
    // are not passed on.
    if (r < 0) return r;
    if ((r = action->Apply(graph, a, b)) < 0) return r;
    if ((r = action->PostApply(graph)) < 0) return r;
  }
  return ZEL_OK;
}

ZelResult XGraphFilter::AddAction(IXGraphFilterAction* action) {
  m_Actions.emplace_back(action);
  return ZEL_OK;
}

ZelResult XGraphFilter::InsertAction(uint32_t index, IXGraphFilterAction* action) {
  // An index past the end is brought back to it, so 9 on a chain of 2 becomes 2 and the action is
  // appended.
  if (index > m_Actions.size()) index = static_cast<uint32_t>(m_Actions.size());
  m_Actions.emplace(m_Actions.begin() + index, action);
  return ZEL_OK;
}

ZelResult XGraphFilter::RemoveAction(uint32_t index) {
  if (index >= m_Actions.size()) return ZEL_E_INVALIDARG;
  // Out of the chain first, released afterwards.
  ZelPtr<IXGraphFilterAction> removed = std::move(m_Actions[index]);
  // Later actions move down by one, so indexes the caller kept from before no longer match.
  m_Actions.erase(m_Actions.begin() + index);
  return ZEL_OK;
}

IXGraphFilterAction* XGraphFilter::GetAction(uint32_t index) {
  return index < m_Actions.size() ? m_Actions[index].Get() : nullptr;
}

uint32_t XGraphFilter::FindActionByName(const char* name) {
  if (!name) return kNotFound;
  for (uint32_t i = 0; i < m_Actions.size(); ++i) {
    // Empty entries and actions without a class are passed over, but still count in the index
    // returned.
    ZelClass* cls = m_Actions[i] ? m_Actions[i]->GetClass() : nullptr;
    if (cls && cls->GetName() && std::strcmp(cls->GetName(), name) == 0) return i;
  }
  return kNotFound;
}

uint32_t XGraphFilter::FindActionByClsId(const _ZELGUID& clsid) {
  for (uint32_t i = 0; i < m_Actions.size(); ++i) {
    ZelClass* cls = m_Actions[i] ? m_Actions[i]->GetClass() : nullptr;
    // Compares the ids by value, not by address.
    if (cls && cls->GetClassId() && *cls->GetClassId() == clsid) return i;
  }
  return kNotFound;
}

ZelResult XGraphFilter::SetOption(uint8_t option) {
  m_Option = option;
  return ZEL_OK;
}
