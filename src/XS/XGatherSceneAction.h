// The gather-scene action: reports every scene camera and every proxy node a graph holds to
// its client (a scene object), with the chain of matrix nodes above the node, so that the
// client can compute the node's world placement later.
#pragma once
#include <vector>

#include "XBase/ZelPtr.h"
#include "XCtr/ZelActionImpl.h"
#include "XS/XSIds.h"

class IXScene;
class XMatrix;
struct XComponentData;

class IXGatherSceneAction : public IXAction {
 public:
  // The receiver of the reports (held; the previous one is let go).
  virtual ZelResult SetClient(IXScene* client) = 0;
  virtual IXScene* GetClient() = 0;
};

class XGatherSceneAction : public ZelActionImpl<IXGatherSceneAction> {
  ZEL_DECLARE_OBJECT(XGatherSceneAction)
  ZEL_DECLARE_CLASS(XGatherSceneAction, XActionClass)

 public:
  XGatherSceneAction() = default;
  ~XGatherSceneAction() override;

  // Empties the matrix stack and keeps the root, the key of every report of the run.
  ZelResult PreApply(XContainer* root) override;

  ZelResult SetClient(IXScene* client) override;
  IXScene* GetClient() override { return m_Client.Get(); }

  // "XGatherSceneAction_Methods".
  static XComponentData* MethodsRecord();

 private:
  static ZelResult OnMatrix(XActionBase* action, XContainer* object);
  static ZelResult OnSceneCamera(XActionBase* action, XContainer* object);
  static ZelResult OnProxy(XActionBase* action, XContainer* object);
  static ZelResult OnShape(XActionBase* action, XContainer* object);

  uint64_t Key() const;

  XContainer* m_Root = nullptr;
  ZelPtr<IXScene> m_Client;
  std::vector<XMatrix*> m_MatrixStack;  // from the root down to the node being visited
};
