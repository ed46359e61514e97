// Support for the tests of the actions over scene graphs: actions made by class id, small graph
// builders, and probe actions that record what the default traversal hands them.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/ZelActionImpl.h"
#include "XS/IXGraphFilterAction.h"
#include "XS/XGroup.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XSTestClasses.h"

namespace XSTest {

// A new action of class T, made by its class id and held.
template <class T>
ZelPtr<T> MakeAction() {
  ZelIUnknown* object = ZelCreateInstance(*T::StaticClass()->GetClassId());
  return ZelPtr<T>(object ? static_cast<T*>(static_cast<typename T::ZelPrimary*>(object)) : nullptr);
}

inline ZelResult ApplyTo(IXAction* action, XContainer* root) { return action->Apply(root, nullptr, nullptr); }

// The same object held as a container.
template <class T>
ZelPtr<XContainer> Held(const ZelPtr<T>& p) {
  return ZelPtr<XContainer>(p.Get());
}

// A node of class T with a name.
template <class T>
ZelPtr<T> Named(const char* name) {
  ZelPtr<T> node = Make<T>();
  node->SetName(name);
  return node;
}

// Appends each child to the node's Children.
void AddChildren(XInteriorNode* parent, std::initializer_list<XContainer*> children);
// A group with a core (or none) over the children.
ZelPtr<XGroup> GroupOf(XCore* core, std::initializer_list<XContainer*> children, const char* name = "");
// A shape with a name and no shader or geometry.
inline ZelPtr<XShape> ShapeNamed(const char* name) { return Named<XShape>(name); }
// Appends to a simple shader's Attributes.
void AddAttributes(XSimpleShader* shader, std::initializer_list<XContainer*> attributes);

// What the probe actions saw, in order: shape names, and the tags of the other handlers.
std::vector<std::string>& Trace();

// Probe actions (base XAction, so the default traversal of every other class is the base
// record's). Their handlers return kProbeFailure for a node named "fail".
constexpr ZelResult kProbeFailure = static_cast<ZelResult>(0x80000077u);

// Binds XShape: records the shape's name.
class XSTraceAction : public ZelActionImpl<IXAction> {
  ZEL_DECLARE_OBJECT(XSTraceAction)
  ZEL_DECLARE_CLASS(XSTraceAction, XActionClass)

 public:
  // A negative value set here is what the run's start answers.
  ZelResult begin = ZEL_OK;
  int ends = 0;
  ZelResult PreApply(XContainer*) override { return begin; }
  ZelResult PostApply(XContainer*) override {
    ++ends;
    return ZEL_OK;
  }
};

// Binds XInteriorNode (tag "interior") before XNode (tag "node"), and the reverse: the same
// classes must reach each handler whatever the order.
class XSInteriorFirstAction : public ZelActionImpl<IXAction> {
  ZEL_DECLARE_OBJECT(XSInteriorFirstAction)
  ZEL_DECLARE_CLASS(XSInteriorFirstAction, XActionClass)
};
class XSInteriorLastAction : public ZelActionImpl<IXAction> {
  ZEL_DECLARE_OBJECT(XSInteriorLastAction)
  ZEL_DECLARE_CLASS(XSInteriorLastAction, XActionClass)
};

// Bind XMatrix, and XContainer: record "matrix x" with the translation x the handler sees.
class XSMatrixAction : public ZelActionImpl<IXAction> {
  ZEL_DECLARE_OBJECT(XSMatrixAction)
  ZEL_DECLARE_CLASS(XSMatrixAction, XActionClass)
};
class XSContainerAction : public ZelActionImpl<IXAction> {
  ZEL_DECLARE_OBJECT(XSContainerAction)
  ZEL_DECLARE_CLASS(XSContainerAction, XActionClass)
};

// A graph-filter action that records "begin <tag>", "apply <tag>" and "end <tag>" in Trace()
// and answers the results set here (negative ones stop a filter's chain).
class XSFilterProbe : public ZelGraphFilterActionImpl<IXGraphFilterAction> {
  ZEL_DECLARE_OBJECT(XSFilterProbe)
  ZEL_DECLARE_CLASS(XSFilterProbe, XActionClass)

 public:
  std::string tag;
  ZelResult begin = ZEL_OK;
  ZelResult apply = ZEL_OK;
  ZelResult PreApply(XContainer*) override {
    Trace().push_back("begin " + tag);
    return begin;
  }
  ZelResult Apply(XContainer* root, void* a, void* b) override {
    Trace().push_back("apply " + tag);
    return apply < 0 ? apply : ZelGraphFilterActionImpl<IXGraphFilterAction>::Apply(root, a, b);
  }
  ZelResult PostApply(XContainer*) override {
    Trace().push_back("end " + tag);
    return ZEL_OK;
  }
};

}  // namespace XSTest

void RegisterXSActionTestClasses();
