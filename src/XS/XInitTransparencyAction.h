// The init-transparency action: prepares each simple shader once, from the alpha of its
// texture image: a translucent texture gets an alpha blend and depth writes off, a cut-out
// one an alpha test; an additive blend switches depth writes off. The shader records its
// transparency mode (bits 1 and 2 of its Flags).
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XS/IXGraphFilterAction.h"
#include "XS/XSIds.h"

class XAlphaTest;
class XBlendModeGL;
class XZBufferWriteEnable;
struct XComponentData;

class IXInitTransparencyAction : public IXGraphFilterAction {};

class XInitTransparencyAction : public ZelGraphFilterActionImpl<IXInitTransparencyAction> {
  ZEL_DECLARE_OBJECT(XInitTransparencyAction)
  ZEL_DECLARE_CLASS(XInitTransparencyAction, XActionClass)

 public:
  XInitTransparencyAction();
  ~XInitTransparencyAction() override;

  // "XInitTransparencyAction_Methods".
  static XComponentData* MethodsRecord();

 private:
  static ZelResult OnSimpleShader(XActionBase* action, XContainer* object);
  static ZelResult OnImage(XActionBase* action, XContainer* object);

  int32_t m_Mode = 0;
  // Pooled through the resource manager: the same objects end up in many shaders.
  ZelPtr<XBlendModeGL> m_AlphaBlend;
  ZelPtr<XBlendModeGL> m_PlaceholderBlend;
  ZelPtr<XZBufferWriteEnable> m_DepthWriteOff;
  ZelPtr<XAlphaTest> m_SoftAlphaTest;
  ZelPtr<XAlphaTest> m_HardAlphaTest;
};
