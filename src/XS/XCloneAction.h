// The clone action: copies a graph of containers, as deep as its mode asks (only the root,
// the structural nodes, or everything), sharing the objects of chosen classes and letting a
// callback decide node by node. A node reached several times in one run is copied once, and
// every reference to it in the copy points at that one copy.
#pragma once
#include <map>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XS/IXGraphFilterAction.h"

struct XComponentData;

// Decides whether node is copied (true) or shared; cloneByDefault is what the mode and the
// shared classes decided.
using XCloneCallback = bool (*)(XContainer* node, bool cloneByDefault, void* user);

class IXCloneAction : public IXGraphFilterAction {
 public:
  // 0: only the root of a run is copied; 1: interior nodes and cores (and what derives from
  // them) are copied, everything else is shared; any other mode: everything is copied.
  virtual ZelResult SetCloneMode(uint32_t mode) = 0;
  virtual uint32_t GetCloneMode() = 0;
  // The copy of the node handled last, after a run the root's copy (or the root itself when it
  // was shared); no reference added.
  virtual XContainer* GetResult() = 0;
  // Objects of the class, or of a class derived from it, are shared whatever the mode says.
  virtual ZelResult AddSharedClass(ZelClass* cls) = 0;
  // A null callback switches the callback off.
  virtual ZelResult SetCloneCallback(XCloneCallback callback, void* user) = 0;
  virtual ZelResult ClearSharedClasses() = 0;
};

class XCloneAction : public ZelGraphFilterActionImpl<IXCloneAction> {
  ZEL_DECLARE_OBJECT(XCloneAction)
  ZEL_DECLARE_CLASS(XCloneAction, XActionClass)

 public:
  XCloneAction();
  ~XCloneAction() override;

  // The next node handled is the root of the run.
  ZelResult PreApply(XContainer* root) override;
  // Forgets the copies of the run; the result stays.
  ZelResult PostApply(XContainer* root) override;

  ZelResult SetCloneMode(uint32_t mode) override;
  uint32_t GetCloneMode() override { return m_Mode; }
  XContainer* GetResult() override { return m_Result.Get(); }
  ZelResult AddSharedClass(ZelClass* cls) override;
  ZelResult SetCloneCallback(XCloneCallback callback, void* user) override;
  ZelResult ClearSharedClasses() override;

  // "XCloneAction_Methods".
  static XComponentData* MethodsRecord();

 private:
  // Every container class: share or copy the node, the copy's references copied in turn.
  static ZelResult OnContainer(XActionBase* action, XContainer* object);
  bool ShouldCopy(XContainer* node) const;
  // What a reference to v becomes in the copy (v itself when it is shared).
  XContainer* CopyOfReference(XContainer* v);
  void CopyReferences(XContainer* copy);

  uint32_t m_Mode = 0;
  ZelPtr<XContainer> m_Result;
  XCloneCallback m_Callback = nullptr;
  void* m_CallbackUser = nullptr;
  std::vector<ZelClass*> m_SharedClasses;
  bool m_AtRoot = false;
  std::map<XContainer*, ZelPtr<XContainer>> m_Copies;  // source -> its copy in this run
};
