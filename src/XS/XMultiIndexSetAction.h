// The multi-index-set action: for each indexed geo set with one 16-bit index set for all its
// vertex arrays, removes the duplicate entries of each array separately and gives the geo set
// an XMultiIndexSet with one index array per vertex array (8-bit where 255 entries or fewer
// remain). A tool action: nothing runs it per frame.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XS/IXGraphFilterAction.h"
#include "XS/XSIds.h"

class XIndexedGeoSet;
class XMultiIndexSet;
struct XComponentData;

class IXMultiIndexSetAction : public IXGraphFilterAction {
 public:
  // Kept only.
  virtual ZelResult SetParameter(uint32_t value) = 0;
  virtual uint32_t GetParameter() = 0;
  // Starts converting the geo set with a new, empty multi-index set.
  virtual ZelResult BeginGeoSet(XIndexedGeoSet* geoSet) = 0;
  // Gives the geo set the filled multi-index set in place of its index set.
  virtual ZelResult EndGeoSet() = 0;
  virtual XIndexedGeoSet* GetGeoSet() = 0;
  virtual XMultiIndexSet* GetMultiIndexSet() = 0;
};

class XMultiIndexSetAction : public ZelGraphFilterActionImpl<IXMultiIndexSetAction> {
  ZEL_DECLARE_OBJECT(XMultiIndexSetAction)
  ZEL_DECLARE_CLASS(XMultiIndexSetAction, XActionClass)

 public:
  XMultiIndexSetAction();
  ~XMultiIndexSetAction() override;

  ZelResult SetParameter(uint32_t value) override {
    m_Parameter = value;
    return ZEL_OK;
  }
  uint32_t GetParameter() override { return m_Parameter; }
  ZelResult BeginGeoSet(XIndexedGeoSet* geoSet) override;
  ZelResult EndGeoSet() override;
  XIndexedGeoSet* GetGeoSet() override { return m_GeoSet; }
  XMultiIndexSet* GetMultiIndexSet() override { return m_MultiIndexSet.Get(); }

  // "XMultiIndexSetAction_Methods".
  static XComponentData* MethodsRecord();

 private:
  static ZelResult OnGeoSet(XActionBase* action, XContainer* object);
  static ZelResult OnCoords(XActionBase* action, XContainer* object);
  static ZelResult OnNormals(XActionBase* action, XContainer* object);
  static ZelResult OnColors(XActionBase* action, XContainer* object);
  static ZelResult OnTexCoords(XActionBase* action, XContainer* object);
  static ZelResult OnCore(XActionBase* action, XContainer* object);

  uint32_t m_Parameter = 10;
  XIndexedGeoSet* m_GeoSet = nullptr;
  ZelPtr<XMultiIndexSet> m_MultiIndexSet;
};
