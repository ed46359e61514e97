#include "VunksVUD/World/CrateCoin.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/BaseMesh.h"

ZEL_CLASS_RECORD(CrateCoin, "CrateCoin", CLSID_CrateCoin, &g_VunksVUDUnit, 0);
XEntityClass CrateCoin::s_Class(&s_CrateCoin_Record, Crate::StaticClass(), &ZelFactory<CrateCoin>);

void CrateCoin::Initialize() {
  Crate::Initialize();
  m_CoinLook = 0;
}

uint32_t CrateCoin::LogicUpdate(uint32_t timeMs) {
  const uint32_t next = Crate::LogicUpdate(timeMs);
  const bool loaded = m_Mesh && m_Mesh->IsLoaded();
  // A crate taken again from the pool shows the look again once its mesh is back.
  if (!loaded) m_CoinLook = 0;
  if (loaded && !m_CoinLook) {
    m_CoinLook = 1;
    PlayAnimByName("SetCoin", false, 0.0f);
  }
  return next;
}
