// A small container hierarchy and a few action classes for the action tests:
//   Shape -> Box -> Crate, Shape -> Ball (-> Late, registered only by the tests that start it
//   late), Shape -> Cone; actions A -> B and C under XAction, and a gate action whose PreApply
//   and PostApply the tests steer.
#pragma once
#include <vector>

#include "XCtr/XAction.h"
#include "XCtr/XContainer.h"

namespace ActTest {

#define ACTTEST_CONTAINER(Name, Base)                 \
  class Name : public Base {                          \
    ZEL_DECLARE_CLASS(Name, XContainerClass)          \
  };
ACTTEST_CONTAINER(Shape, XContainer)
ACTTEST_CONTAINER(Box, Shape)
ACTTEST_CONTAINER(Crate, Box)
ACTTEST_CONTAINER(Ball, Shape)
ACTTEST_CONTAINER(Cone, Shape)
ACTTEST_CONTAINER(Late, Ball)
#undef ACTTEST_CONTAINER

class ActionA : public XAction {
  ZEL_DECLARE_CLASS(ActionA, XActionClass)
};
class ActionB : public ActionA {
  ZEL_DECLARE_CLASS(ActionB, XActionClass)
};
class ActionC : public XAction {
  ZEL_DECLARE_CLASS(ActionC, XActionClass)
};

class GateAction : public XAction {
  ZEL_DECLARE_CLASS(GateAction, XActionClass)

 public:
  ZelResult PreApply(XContainer*) override { return preResult; }
  ZelResult PostApply(XContainer*) override {
    ++postCalls;
    return ZEL_OK;
  }
  ZelResult preResult = ZEL_OK;
  int postCalls = 0;
};

// Every handler call, in order.
struct HandlerCall {
  XActionBase* action;
  XContainer* container;
  int handler;
};
std::vector<HandlerCall>& Calls();

// Handler N answers N.
template <int N>
ZelResult H(XActionBase* action, XContainer* container) {
  Calls().push_back({action, container, N});
  return N;
}

}  // namespace ActTest

// Queues the classes (all but Late) and the binding records; before the engine starts.
void RegisterActionTestClasses();
