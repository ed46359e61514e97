// The search action: finds a node by name, or by a path of names joined by "|" (a node C below
// a node B below a node A, at any depth in between), depth first, pre-order, the first match
// winning.
#pragma once
#include <vector>

#include "XBase/XString.h"
#include "XCtr/ZelActionImpl.h"
#include "XS/XSIds.h"

class XNode;
struct XComponentData;

class IXSearchAction : public IXAction {
 public:
  // A name, or a path of names separated by "|" (empty components are kept).
  virtual ZelResult SetSearchPath(const char* text) = 0;
  // The node the last run found, or null.
  virtual XNode* GetFoundNode() = 0;
  // After a successful run the chain from the root to the found node.
  virtual XNode* const* GetNodePath(uint32_t* count) = 0;
  // Appends the names of that chain, root first, joined by "|"; unnamed nodes are skipped.
  virtual ZelResult GetPathString(XString& inOut) = 0;
};

class XSearchAction : public ZelActionImpl<IXSearchAction> {
  ZEL_DECLARE_OBJECT(XSearchAction)
  ZEL_DECLARE_CLASS(XSearchAction, XActionClass)

 public:
  // The search's code for "found, stop walking": negative, so every loop stops on it.
  static constexpr ZelResult kFound = static_cast<ZelResult>(0x90000005u);

  XSearchAction() = default;
  ~XSearchAction() override = default;

  // 0 when a node was found, 0x80000008 when none was, or another negative code of a handler.
  ZelResult Apply(XContainer* root, void* a, void* b) override;
  ZelResult PreApply(XContainer* root) override;

  ZelResult SetSearchPath(const char* text) override;
  XNode* GetFoundNode() override { return m_FoundNode; }
  XNode* const* GetNodePath(uint32_t* count) override;
  ZelResult GetPathString(XString& inOut) override;

  // "XSearchAction_Methods".
  static XComponentData* MethodsRecord();

 private:
  static ZelResult OnInteriorNode(XActionBase* action, XContainer* object);
  static ZelResult OnNode(XActionBase* action, XContainer* object);
  static ZelResult OnSkin(XActionBase* action, XContainer* object);

  // kFound when the node is the one searched for (it is then found and pushed), 1 when it
  // matches an intermediate path component, else 0.
  ZelResult TestName(XNode* node);

  XString m_Name;
  XNode* m_FoundNode = nullptr;  // not held
  std::vector<XString> m_Path;   // components of any length
  bool m_PathMode = false;
  uint32_t m_Depth = 0;                // path components matched down to the current node
  std::vector<XNode*> m_NodeStack;     // not held
};
