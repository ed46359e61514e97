// The update-transparency action: recomputes the transparency modes (bits 1 and 2 of Flags)
// of images, shaders, geometry sets and shapes bottom-up, and gives every shape whose geometry
// needs another mode than its shader a copy of the shader in the right mode; the copies are
// shared among the shapes of one run.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XS/IXGraphFilterAction.h"
#include "XS/XSIds.h"

class XSimpleShader;
struct XComponentData;

class IXUpdateTransparencyAction : public IXGraphFilterAction {
 public:
  // Every object the run classifies gets mode 1.
  virtual ZelResult SetForceTranslucent(bool on) = 0;
  virtual bool GetForceTranslucent() = 0;
};

class XUpdateTransparencyAction : public ZelGraphFilterActionImpl<IXUpdateTransparencyAction> {
  ZEL_DECLARE_OBJECT(XUpdateTransparencyAction)
  ZEL_DECLARE_CLASS(XUpdateTransparencyAction, XActionClass)

 public:
  XUpdateTransparencyAction();
  ~XUpdateTransparencyAction() override;

  ZelResult SetForceTranslucent(bool on) override {
    m_Force = on;
    return ZEL_OK;
  }
  bool GetForceTranslucent() override { return m_Force; }
  // Both empty the shader variants: copies are shared within one run only.
  ZelResult PreApply(XContainer* root) override;
  ZelResult PostApply(XContainer* root) override;

  // "XUpdateTransparencyAction_Methods".
  static XComponentData* MethodsRecord();

 private:
  static ZelResult OnSimpleShader(XActionBase* action, XContainer* object);
  static ZelResult OnImage(XActionBase* action, XContainer* object);
  static ZelResult OnGeoSet(XActionBase* action, XContainer* object);
  static ZelResult OnInterleavedGeoSet(XActionBase* action, XContainer* object);
  static ZelResult OnColor4fSet(XActionBase* action, XContainer* object);
  static ZelResult OnColor4ubSet(XActionBase* action, XContainer* object);
  static ZelResult OnShape(XActionBase* action, XContainer* object);
  static ZelResult OnMultiTexFont(XActionBase* action, XContainer* object);
  static ZelResult OnMultiTexFontPage(XActionBase* action, XContainer* object);
  static ZelResult OnBlendMode(XActionBase* action, XContainer* object);
  // The mode to store: 1 when forced, else the current one.
  uint32_t Stored() const { return m_Force ? 1u : static_cast<uint32_t>(m_Mode); }
  void ClearVariants();

  int32_t m_Mode = 0;
  bool m_Force = false;
  // Entry i of each list: the same shader family in modes 0, 2 and 1.
  std::vector<ZelPtr<XSimpleShader>> m_Variants[3];
};
