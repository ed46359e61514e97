// The optimise-attributes action: in every simple shader of a graph (hidden branches too) it
// drops the attributes of unwanted classes and those equal to given defaults, and replaces
// each shareable attribute by the resource manager's pooled equal, so that shaders built
// apart share attribute objects.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XS/IXGraphFilterAction.h"
#include "XS/XSIds.h"

class XAttribute;
class XCompareGraphsAction;
class XResourceManager;
class ZelClass;
struct XComponentData;

class IXOptimizeAttributesAction : public IXGraphFilterAction {
 public:
  // Every visited attribute is first marked shareable.
  virtual ZelResult SetMarkShareable(uint32_t on) = 0;
  // Attributes of the class or derived from it are removed.
  virtual ZelResult AddRemovedClass(const ZelClass* cls) = 0;
  // Attributes equal to it are removed; 0x80000003 for null.
  virtual ZelResult AddDefaultAttribute(XAttribute* attribute) = 0;
  // Held for the caller.
  virtual ZelResult SetReference(ZelIUnknown* reference) = 0;
};

class XOptimizeAttributesAction : public ZelGraphFilterActionImpl<IXOptimizeAttributesAction> {
  ZEL_DECLARE_OBJECT(XOptimizeAttributesAction)
  ZEL_DECLARE_CLASS(XOptimizeAttributesAction, XActionClass)

 public:
  XOptimizeAttributesAction();
  ~XOptimizeAttributesAction() override;

  ZelResult SetMarkShareable(uint32_t on) override {
    m_MarkShareable = on ? 1 : 0;
    return ZEL_OK;
  }
  ZelResult AddRemovedClass(const ZelClass* cls) override;
  ZelResult AddDefaultAttribute(XAttribute* attribute) override;
  ZelResult SetReference(ZelIUnknown* reference) override {
    m_Reference = reference;
    return ZEL_OK;
  }
  // Takes the resource manager and a compare action for the run; the end lets both go.
  ZelResult PreApply(XContainer* root) override;
  ZelResult PostApply(XContainer* root) override;

  // "XOptimizeAttributesAction_Methods".
  static XComponentData* MethodsRecord();

 private:
  static ZelResult OnSimpleShader(XActionBase* action, XContainer* object);
  bool IsRemoved(XAttribute* attribute);

  std::vector<const ZelClass*> m_RemovedClasses;
  std::vector<ZelPtr<XAttribute>> m_Defaults;
  ZelPtr<ZelIUnknown> m_Reference;
  ZelPtr<XResourceManager> m_Resources;
  ZelPtr<XCompareGraphsAction> m_Compare;
  uint8_t m_MarkShareable = 0;
};
