#include "ContentEngine.h"

#include "VunksVUD/App/GameClasses.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "XBase/XActionRebuild.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "XS/XCullSortAction.h"
#include "XS/XSIds.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace ContentChecks {

ContentEngine::ContentEngine() = default;

bool ContentEngine::Start() {
  ZelSetSettingsTable(VunksGetSettingsTable());
  RegisterAllUnits();
  RegisterAllClasses();
  if (ZelInitialize(0) < 0) return false;
  // Every class initialised, as the program's start does, with the actions' handler tables
  // built once at the end: a class first initialised later has no container index yet, and
  // the draw action passes its objects by (the cull/sort's pooled matrix and projection
  // entries, made in place, never initialise theirs).
  ZelSetActionRebuild(false);
  ZelInitializeAllClasses();
  ZelSetActionRebuild(true);
  m_Grm = GetGraphicalResourceManager();
  ZelIUnknown* made = ZelCreateInstance(CLSID_XCullSortAction);
  if (!m_Grm || !made) return false;
  m_CullSort = static_cast<XCullSortAction*>(static_cast<IXCullSortAction*>(made));
  return m_Grm->Initialize(m_CullSort.Get()) == ZEL_OK;
}

ContentEngine::~ContentEngine() {
  if (m_Grm) m_Grm->Shutdown();
  m_Grm.Reset();
  m_CullSort.Reset();
}

}  // namespace ContentChecks
