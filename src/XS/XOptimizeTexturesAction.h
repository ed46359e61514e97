// The optimise-textures action: walks a graph with the default traversal and changes nothing.
#pragma once
#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XS/XSIds.h"

struct XComponentData;

class IXOptimizeTexturesAction : public IXAction {
 public:
  // An object held for the caller; nothing uses it.
  virtual ZelResult SetClient(ZelIUnknown* client) = 0;
  virtual ZelIUnknown* GetClient() = 0;
  // Does nothing: 0x80000001.
  virtual ZelResult Unimplemented() = 0;
};

class XOptimizeTexturesAction : public ZelActionImpl<IXOptimizeTexturesAction> {
  ZEL_DECLARE_OBJECT(XOptimizeTexturesAction)
  ZEL_DECLARE_CLASS(XOptimizeTexturesAction, XActionClass)

 public:
  XOptimizeTexturesAction() = default;
  ~XOptimizeTexturesAction() override = default;

  ZelResult SetClient(ZelIUnknown* client) override;
  ZelIUnknown* GetClient() override { return m_Client.Get(); }
  ZelResult Unimplemented() override { return ZEL_E_NOTIMPL; }

  // "XOptimizeTexturesAction_Methods", which has no entries.
  static XComponentData* MethodsRecord();

 private:
  ZelPtr<ZelIUnknown> m_Client;
};
