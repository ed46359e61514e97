#include "VunksVUD/Async/TurnBasedMatchHelper.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/DataStruct.h"

ZEL_CLASS_RECORD(TurnBasedMatchHelper, "TurnBasedMatchHelper", CLSID_TurnBasedMatchHelper, &g_VunksVUDUnit, 0);
XEntityClass TurnBasedMatchHelper::s_Class(&s_TurnBasedMatchHelper_Record, BaseEntity::StaticClass(),
                                           &ZelFactory<TurnBasedMatchHelper>);

std::unique_ptr<TurnBasedMatchHelper::TurnRecords> TurnBasedMatchHelper::NewTurnRecords() {
  // Value-initialised: every field 0, the pad entries constructed.
  return std::unique_ptr<TurnRecords>(new TurnRecords());
}

TurnBasedMatchHelper::TurnBasedMatchHelper() : m_Records(NewTurnRecords()) {
  s_Instance = this;
  IAsyncMatch::SetInstance(this);
}

TurnBasedMatchHelper::~TurnBasedMatchHelper() {
  if (s_Instance == this) s_Instance = nullptr;
}

void TurnBasedMatchHelper::Initialize() {
  m_MatchId = -1;
  m_IsActive = true;
  m_Tree = std::make_unique<DataStructTree>();
}

void TurnBasedMatchHelper::CleanUp() {
  m_Blob.Free();
  m_Tree.reset();
}
