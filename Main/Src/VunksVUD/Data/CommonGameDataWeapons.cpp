// What the weapons ask of the game set-up: the game mode and the match counter of the fire
// punch.
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"

int32_t CommonGameData::GetGameMode() const {
  return m_GameData ? static_cast<int32_t>(m_GameData->GetLogicType()) : -1;
}
