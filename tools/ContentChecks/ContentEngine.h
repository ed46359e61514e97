// The engine as the content tools need it: every unit and class of the game registered, the
// game's settings (its resource pools), and the resource manager initialised with a cull/sort
// action, as the render manager would hand it over. One per process.
#pragma once
#include "XBase/ZelPtr.h"

class XCullSortAction;
class XGraphicalResourceManager;

namespace ContentChecks {

class ContentEngine {
 public:
  ContentEngine();
  ContentEngine(const ContentEngine&) = delete;
  ContentEngine& operator=(const ContentEngine&) = delete;
  ~ContentEngine();

  // False when the engine core or the manager does not start.
  bool Start();
  XGraphicalResourceManager* Manager() const { return m_Grm.Get(); }

 private:
  ZelPtr<XGraphicalResourceManager> m_Grm;
  ZelPtr<XCullSortAction> m_CullSort;
};

}  // namespace ContentChecks
