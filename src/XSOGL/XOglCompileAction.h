// Compiles the geometry of shapes into GL display lists: each geometry is drawn once by the
// draw action inside a list recording, and the list is registered with the handle manager
// and kept in the geometry, which the draw action then draws through. Skin shapes and sprite
// sets are never compiled, nor the geometry kinds the draw action draws only from their sets.
#pragma once
#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XSOGL/XSOglIds.h"

class IXDrawAction;
class IXOglApiResourceManager;
struct XComponentData;

class IXOglCompileAction : public IXAction {
 public:
  // An object held for the caller; nothing uses it.
  virtual ZelResult SetClient(ZelIUnknown* client) = 0;
  virtual ZelIUnknown* GetClient() = 0;
  virtual ZelResult SetCompileEnabled(bool on) = 0;
  virtual bool GetCompileEnabled() = 0;
  // Stored only.
  virtual ZelResult SetCompileFlag(bool on) = 0;
  virtual bool GetCompileFlag() = 0;
  // The action that draws each geometry into its list (held).
  virtual ZelResult SetDrawAction(IXDrawAction* action) = 0;
  virtual IXDrawAction* GetDrawAction() = 0;
};

class XOglCompileAction : public ZelActionImpl<IXOglCompileAction> {
  ZEL_DECLARE_OBJECT(XOglCompileAction)
  ZEL_DECLARE_CLASS(XOglCompileAction, XActionClass)

 public:
  XOglCompileAction();
  ~XOglCompileAction() override;

  // Fetches the handle manager.
  ZelResult PreApply(XContainer* root) override;

  ZelResult SetClient(ZelIUnknown* client) override;
  ZelIUnknown* GetClient() override { return m_Client.Get(); }
  ZelResult SetCompileEnabled(bool on) override;
  bool GetCompileEnabled() override { return m_CompileEnabled; }
  ZelResult SetCompileFlag(bool on) override;
  bool GetCompileFlag() override { return m_Flag; }
  ZelResult SetDrawAction(IXDrawAction* action) override;
  IXDrawAction* GetDrawAction() override { return m_DrawAction.Get(); }

  // "XOglCompileAction_Methods".
  static XComponentData* MethodsRecord();

 private:
  static ZelResult OnShape(XActionBase* action, XContainer* object);
  static ZelResult OnGeometry(XActionBase* action, XContainer* object);

  ZelPtr<IXOglApiResourceManager> m_Manager;
  ZelPtr<IXDrawAction> m_DrawAction;
  ZelPtr<ZelIUnknown> m_Client;
  bool m_Flag = false;
  bool m_CompileEnabled = true;
};
