// The match HUD's set-up and tick of its commentary line and transition animator.
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Hud/HudMan.h"

void HudMan::Initialize() {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  const bool low = store && store->GetBool(SaveDictionaryStore::kSettingsDictionary, "bLowGFX");
  m_TextShadow = (!low || CommonGameData::IsHighEndDevice()) ? 1 : 0;
  m_CommentaryLine.Initialize();
}

void HudMan::Update(uint32_t now) {
  m_CommentaryLine.Update(now);
  m_TransMan.Tick();
}
