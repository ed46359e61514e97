/*
 * Rebuilds the backdrop and the water in two stages. Refresh kills the old children and raises
 * m_Rebuild; the next LogicUpdate builds the new ones and lowers it. Between the two,
 * GetBackground gives null.
 */
#include "VunksVUD/World/BackgroundMan.h"

#include "Landscape/BackgroundRebuild.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/MatchTheme.h"
#include "XSound/IXAudioMan.h"

ZEL_CLASS_RECORD(BackgroundMan, "BackgroundMan", CLSID_BackgroundMan, &g_VunksVUDUnit, 0);
XEntityClass BackgroundMan::s_Class(&s_BackgroundMan_Record, BaseManager::StaticClass(), &ZelFactory<BackgroundMan>);

namespace {

XString MatchThemeName() {
  const CommonGameData* data = CommonGameData::GetInstance();
  const GameData* game = data ? data->GetGameData() : nullptr;
  return game ? game->GetThemeName() : XString();
}

}  // namespace

BackgroundMan::BackgroundMan() { s_Instance = this; }
BackgroundMan::~BackgroundMan() {
  // Cleared only by its own holder, so destroying an older instance leaves a newer one's pointer
  // in place.
  if (s_Instance == this) s_Instance = nullptr;
}

void BackgroundMan::Initialize() { Refresh(); }
void BackgroundMan::CleanUp() {}

void BackgroundMan::Refresh() {
  const XString theme = MatchThemeName();
  // A backdrop that could not be created fails this test, so the next Refresh tries again even for
  // the same theme.
  if (m_Rebuild == 0 && m_Background && m_BuiltFor == theme) return;
  if (TaskMan* tasks = TaskMan::GetInstance()) tasks->KillChildren(this);
  m_Background.Reset();
  m_Rebuild = 1;
  BackgroundRebuild::Request();
}

uint32_t BackgroundMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  if (!m_Rebuild) return 20;
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  if (audio) (void)audio->SetEnvType(0);
  // The name is read again at build time: if it changed after Refresh, the newer one is recorded.
  m_BuiltFor = MatchThemeName();
  const ThemeMan::ThemeInfo* theme = FindMatchTheme();
  if (s_Hooks.unloadPreviousLandscapeBundle) s_Hooks.unloadPreviousLandscapeBundle();
  if (theme && s_Hooks.selectLandscapeBundle) s_Hooks.selectLandscapeBundle(theme->name);
  m_Background =
      static_cast<BaseBackground*>(TaskMan::CreateChildTask(this, CLSID_BaseBackground, "BaseBackground", "BackgroundMan"));
  // Setup accepts a null theme and then builds no meshes; the water is created all the same.
  if (m_Background) m_Background->Setup(theme);
  TaskMan::CreateChildTask(this, CLSID_WaterMan, "WaterMan", "BackgroundMan");
  m_Rebuild = 0;
  // No music named after a theme the list does not know.
  if (audio && theme) {
    (void)audio->SetMusicTrack(theme->name);
    (void)audio->PlayMusic(true);
  }
  return 20;
}

// Changes the music alone; the backdrop's own switch is BaseBackground::SetSuddenDeath.
void BackgroundMan::PlaySuddenDeathMusic() {
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  if (!audio) return;
  (void)audio->SetMusicTrack(kSuddenDeathTrack);
  (void)audio->PlayMusic(true);
}
