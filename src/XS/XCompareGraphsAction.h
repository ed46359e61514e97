// The compare-graphs action: compares a graph with a reference graph field by field and
// answers 0 when they are equal. Mode 0 follows references into both graphs and compares what
// they hold; any other mode requires the two graphs to share every child object.
#pragma once
#include <deque>

#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XS/XSIds.h"

struct XComponentData;

class IXCompareGraphsAction : public IXAction {
 public:
  // The graph the next runs compare with (held); none makes every graph differ.
  virtual ZelResult SetReference(XContainer* reference) = 0;
  virtual ZelResult SetMode(int32_t mode) = 0;
  virtual int32_t GetMode() = 0;
};

class XCompareGraphsAction : public ZelActionImpl<IXCompareGraphsAction> {
  ZEL_DECLARE_OBJECT(XCompareGraphsAction)
  ZEL_DECLARE_CLASS(XCompareGraphsAction, XActionClass)

 public:
  XCompareGraphsAction();
  ~XCompareGraphsAction() override;

  ZelResult SetReference(XContainer* reference) override;
  ZelResult SetMode(int32_t mode) override;
  int32_t GetMode() override { return m_Mode; }
  // Starts a comparison: the graph and the reference graph on their stacks.
  ZelResult PreApply(XContainer* graph) override;

  // "XCompareGraphsAction_Methods".
  static XComponentData* MethodsRecord();

 private:
  // Every class: the same class and equal fields (1 at the first difference).
  static ZelResult OnContainer(XActionBase* action, XContainer* object);
  // Two disabled depth (stencil) tests are equal whatever else they hold.
  static ZelResult OnEnabledTest(XActionBase* action, XContainer* object);
  // Two disabled alpha tests are equal when both carry the shared-state bit.
  static ZelResult OnAlphaTest(XActionBase* action, XContainer* object);
  // Compares a and b as they are dispatched: both pushed, a dispatched, both popped.
  ZelResult CompareChild(XContainer* a, XContainer* b);

  ZelPtr<XContainer> m_Reference;
  int32_t m_Mode = 0;
  std::deque<XContainer*> m_ReferenceStack;
  std::deque<XContainer*> m_ComparedStack;
};
