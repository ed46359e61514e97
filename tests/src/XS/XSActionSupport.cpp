/*
 * Builds small scene graphs for the action tests and defines probe actions that log what a
 * traversal hands to their handlers. Each probe bound by class has a table pairing class ids with
 * handlers, and the tables sit in component records. RegisterXSActionTestClasses registers the
 * action classes first and then queues the records, which refer to those classes by id. The
 * handlers go through Record, which appends to the one list behind Trace(). Nothing here empties
 * that list, so entries from successive runs pile up until a caller clears it.
 */
#include "XSActionSupport.h"

#include <cstdio>

#include "XBase/ComponentRegistry.h"
#include "XS/XActionHandlers.h"
#include "XS/XMatrix.h"
#include "XS/XSFieldRecords.h"

namespace XSTest {

ZEL_GUID(CLSID_XSTraceAction, 0x0c6e3b51, 0x7a2d, 0x4f18, 0x9d, 0x4e, 0x61, 0x2b, 0x80, 0x3a, 0xc5, 0x17);
ZEL_GUID(CLSID_XSInteriorFirstAction, 0x5d21a8e4, 0x3c6f, 0x4b07, 0x8e, 0x12, 0xa4, 0x7d, 0x09, 0xf6, 0x2b, 0x38);
ZEL_GUID(CLSID_XSInteriorLastAction, 0x8b4f0c93, 0x1e57, 0x4d2a, 0xb6, 0x39, 0x5c, 0xe8, 0x14, 0x70, 0xa2, 0x6d);
ZEL_GUID(CLSID_XSMatrixAction, 0xe2a75d06, 0x9f34, 0x4c81, 0xa0, 0x5b, 0x37, 0x1c, 0xd9, 0x62, 0x8e, 0x4f);
ZEL_GUID(CLSID_XSContainerAction, 0x47d9e1b8, 0x6a03, 0x4e5c, 0x92, 0x7f, 0xc8, 0x35, 0x4b, 0x1e, 0x06, 0xd2);

// Name is pasted into the identifiers, so XSTraceAction needs CLSID_XSTraceAction defined above.
// XAction is the parent class of each probe made this way.
#define XSTEST_ACTION(Name)                                                                              \
  ZEL_CLASS_RECORD(Name, #Name, CLSID_##Name, nullptr, 0);                                               \
  XActionClass Name::s_Class(&s_##Name##_Record, XAction::StaticClass(), &ZelFactory<Name>);             \
  ZEL_BEGIN_INTERFACE_MAP(Name)                                                                          \
  ZEL_INTERFACE_ENTRY(IXAction)                                                                          \
  ZEL_INTERFACE_ENTRY(IXTypedObject)                                                                     \
  ZEL_END_INTERFACE_MAP()
XSTEST_ACTION(XSTraceAction)
XSTEST_ACTION(XSInteriorFirstAction)
XSTEST_ACTION(XSInteriorLastAction)
XSTEST_ACTION(XSMatrixAction)
XSTEST_ACTION(XSContainerAction)
ZEL_GUID(CLSID_XSFilterProbe, 0x3b0e6c2d, 0x58a1, 0x4f6e, 0x9c, 0x27, 0x1d, 0x84, 0xe5, 0x03, 0x7a, 0xb9);
// Spelled out instead of using the macro because the interface map needs an IXGraphFilterAction
// entry as well.
ZEL_CLASS_RECORD(XSFilterProbe, "XSFilterProbe", CLSID_XSFilterProbe, nullptr, 0);
XActionClass XSFilterProbe::s_Class(&s_XSFilterProbe_Record, XAction::StaticClass(), &ZelFactory<XSFilterProbe>);
ZEL_BEGIN_INTERFACE_MAP(XSFilterProbe)
ZEL_INTERFACE_ENTRY(IXGraphFilterAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()
#undef XSTEST_ACTION

std::vector<std::string>& Trace() {
  // Built on the first call, so it can be used whatever the order of static initialisation.
  static std::vector<std::string> trace;
  return trace;
}

void AddChildren(XInteriorNode* parent, std::initializer_list<XContainer*> children) {
  for (XContainer* c : children) ZelAppendMFCtr(parent, XSFieldOffset(parent, &parent->m_Children), c);
}

ZelPtr<XGroup> GroupOf(XCore* core, std::initializer_list<XContainer*> children, const char* name) {
  ZelPtr<XGroup> g = Named<XGroup>(name);
  g->SetCore(core);
  AddChildren(g, children);
  return g;
}

void AddAttributes(XSimpleShader* shader, std::initializer_list<XContainer*> attributes) {
  for (XContainer* a : attributes) ZelAppendMFCtr(shader, XSFieldOffset(shader, &shader->m_Attributes), a);
}

namespace {
// The tag is pushed before the result is chosen, so a node named "fail" still shows up in the
// trace as the last thing its handler did. An object that is not a node has no name to test and
// answers ZEL_OK.
ZelResult Record(XContainer* object, const std::string& tag) {
  Trace().push_back(tag);
  auto* node = dynamic_cast<XNode*>(object);
  return node && node->GetName() == "fail" ? kProbeFailure : ZEL_OK;
}

// The unchecked cast relies on kTraceEntries binding this handler to XShape alone.
ZelResult OnTraceShape(XActionBase*, XContainer* object) {
  return Record(object, static_cast<XShape*>(object)->GetName().c_str());
}
ZelResult OnInteriorTag(XActionBase*, XContainer* object) { return Record(object, "interior"); }
ZelResult OnNodeTag(XActionBase*, XContainer* object) { return Record(object, "node"); }
// Also bound to XContainer, so objects that are not matrices arrive here too and are logged as
// "matrix -1". A matrix with m41 = 10 gives "matrix 10".
ZelResult OnMatrixSeen(XActionBase*, XContainer* object) {
  char text[64];
  const XMatrix* m = dynamic_cast<XMatrix*>(object);
  std::snprintf(text, sizeof text, "matrix %g", m ? static_cast<double>(m->GetMatrix()->m41) : -1.0);
  return Record(object, text);
}

// Each table closes with an all-null entry; new bindings go before it.
const XActionBindingRecordEntry kTraceEntries[] = {{&CLSID_XShape, &OnTraceShape, 1, 0}, {nullptr, nullptr, 0, 0}};
const XActionBindingRecordEntry kInteriorFirstEntries[] = {
    {&CLSID_XInteriorNode, &OnInteriorTag, 1, 0}, {&CLSID_XNode, &OnNodeTag, 1, 0}, {nullptr, nullptr, 0, 0}};
const XActionBindingRecordEntry kInteriorLastEntries[] = {
    {&CLSID_XNode, &OnNodeTag, 1, 0}, {&CLSID_XInteriorNode, &OnInteriorTag, 1, 0}, {nullptr, nullptr, 0, 0}};
const XActionBindingRecordEntry kMatrixEntries[] = {{&CLSID_XMatrix, &OnMatrixSeen, 1, 0}, {nullptr, nullptr, 0, 0}};
const XActionBindingRecordEntry kContainerEntries[] = {{&CLSID_XContainer, &OnMatrixSeen, 1, 0},
                                                       {nullptr, nullptr, 0, 0}};

// Static storage, because registration passes on a pointer to each element and not a copy.
XComponentData g_Records[] = {
    XS_METHODS_RECORD("XSTraceAction_Methods", CLSID_XSTraceAction, kTraceEntries),
    XS_METHODS_RECORD("XSInteriorFirstAction_Methods", CLSID_XSInteriorFirstAction, kInteriorFirstEntries),
    XS_METHODS_RECORD("XSInteriorLastAction_Methods", CLSID_XSInteriorLastAction, kInteriorLastEntries),
    XS_METHODS_RECORD("XSMatrixAction_Methods", CLSID_XSMatrixAction, kMatrixEntries),
    XS_METHODS_RECORD("XSContainerAction_Methods", CLSID_XSContainerAction, kContainerEntries),
};
}  // namespace

}  // namespace XSTest

void RegisterXSActionTestClasses() {
  using namespace XSTest;
  for (ZelClass* c : {XSTraceAction::StaticClass(), XSInteriorFirstAction::StaticClass(),
                      XSInteriorLastAction::StaticClass(), XSMatrixAction::StaticClass(),
                      XSContainerAction::StaticClass(), XSFilterProbe::StaticClass()})
    ZelRegisterClass(c);
  // The reference matters: with a loop copy, the queued pointer would be to a local that is gone
  // after each pass.
  for (XComponentData& r : g_Records) XSQueueComponentRecord(&r);
}
