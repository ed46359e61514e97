/*
 * Lets the player choose music and effects volumes in steps from 0 to 4 and keeps the choice apart
 * from the save until it is accepted. TakeCopy fills the two steps and a private copy of the save;
 * the volume rows are given the addresses of the steps. OnAccept writes the steps to the live
 * save, while OnBack asks before dropping a choice that differs from it. LogicUpdate takes a fresh
 * copy when the live volumes change from elsewhere, and the game is paused from Initialize to
 * CleanUp.
 */
#include "VunksVUD/Screens/Older/SoundScreen.h"

#include <cmath>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/AutoSaveScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/UiHooks.h"

ZEL_CLASS_RECORD(SoundScreen, "SoundScreen", CLSID_SoundScreen, &g_VunksVUDUnit, 0);
XEntityClass SoundScreen::s_Class(&s_SoundScreen_Record, BaseScreen::StaticClass(), &ZelFactory<SoundScreen>);

namespace {
constexpr const char* kDiscardPrompt = "Prompt.DiscardChanges";

// Exact comparison; a volume that is not a number never equals anything.
bool SameVolume(float a, float b) { return a == b; }
}  // namespace

SoundScreen::SoundScreen() { SetLayoutId(kLayoutText); }

SoundScreen::~SoundScreen() = default;

void SoundScreen::ScreenStackPush() { BaseScreen::ScreenStackPushT<SoundScreen>(CLSID_SoundScreen, "SoundScreen", true); }

void SoundScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {"FEText.MusicVolume", "FEText.EffectsVolume", "FEText.Accept", kDiscardPrompt,
                           "FEText.Yes", "FEText.No"});
}

int32_t SoundScreen::StepOf(float volume) {
  if (!(volume > 0)) return 0;  // also not a number
  // Rounds down to a whole step: 0.6 x 4 = 2.4 gives 2, and 1.0 gives 4. The upper limit is tested
  // before the cast, because casting a float too large for an integer is undefined.
  const float steps = std::trunc(volume * 4.0f);
  return steps >= 4.0f ? 4 : static_cast<int32_t>(steps);
}

SaveGameData* SoundScreen::LiveSave() {
  const CommonGameData* data = CommonGameData::GetInstance();
  return data ? data->ReadSaveGameData() : nullptr;
}

void SoundScreen::TakeCopy() {
  SaveGameData* live = LiveSave();
  if (!live) return;
  // Made once and reused by later calls, which overwrite its fields.
  if (!m_Copy) m_Copy = NewData<SaveGameData>();
  if (m_Copy) XContainer::CopyFields(m_Copy.Get(), live);
  // The steps come from the live save, so a choice not yet accepted is replaced each time a copy
  // is taken.
  m_MusicStep = StepOf(live->GetMusicVolume());
  m_SfxStep = StepOf(live->GetSfxVolume());
}

void SoundScreen::Initialize() {
  BaseScreen::Initialize();
  // Has to run before the rows are added, so that the steps they point at already hold the current
  // volumes.
  TakeCopy();
  RootWindow* root = GetRootWindow();
  // The box is found by name rather than made here, so it must be in the root window by the time
  // the base's Initialize has run.
  m_Box = root ? dynamic_cast<ListBox*>(root->FindChild(kBoxName)) : nullptr;
  ScrolledMenu* menu = m_Box ? m_Box->GetMenu() : nullptr;
  if (menu) {
    const ZelPtr<FrontEndCallback> none;
    menu->AddVolumeItem("Music", "FEText.MusicVolume", &m_MusicStep, none, kItemWidth, kItemHeight);
    menu->AddVolumeItem("Sounds", "FEText.EffectsVolume", &m_SfxStep, none, kItemWidth, kItemHeight);
    menu->AddTextItem("Accept", "FEText.Accept",
                      GenericCallback::ZeroParam<SoundScreen>::Make(&SoundScreen::OnAccept, this), kItemHeight);
  }
  SetActiveMenu(menu);
  SetBackCallback(GenericCallback::ZeroParam<SoundScreen>::Make(&SoundScreen::OnBack, this));
  // CleanUp gives this pause back; the two calls must stay paired.
  PauseScreen::SetGamePaused(true);
}

uint32_t SoundScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  const SaveGameData* live = LiveSave();
  // The copy stands for the volumes last seen, so a difference means something other than this
  // screen has changed them.
  if (live && m_Copy &&
      (!SameVolume(live->GetMusicVolume(), m_Copy->GetMusicVolume()) ||
       !SameVolume(live->GetSfxVolume(), m_Copy->GetSfxVolume())))
    TakeCopy();
  return 20;
}

void SoundScreen::CleanUp() {
  PauseScreen::SetGamePaused(false);
  m_Box = nullptr;
  BaseScreen::CleanUp();
}

void SoundScreen::OnAccept() {
  CommonGameData* data = CommonGameData::GetInstance();
  if (SaveGameData* live = LiveSave()) {
    // Whole steps are written, so a volume that lay between two steps moves to the lower one on
    // accepting, even if its row was not touched.
    live->SetMusicVolume(static_cast<float>(m_MusicStep) * kStepVolume);
    live->SetSfxVolume(static_cast<float>(m_SfxStep) * kStepVolume);
    // The copy follows, so the next tick does not read the change as one made elsewhere.
    if (m_Copy) XContainer::CopyFields(m_Copy.Get(), live);
    // No test of data is needed: LiveSave gives a save only when the game data exists.
    data->ApplyAudioVolumes();
  }
  if (IsGameBeingEnteredOrLeft()) {
    ReturnToPreviousScreen();
    return;
  }
  // The auto-save screen takes this screen's place: it saves the new volumes and then returns
  // to the screen below.
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  // The pop has to come first; in the other order it would take off the auto-save screen just
  // pushed.
  man->PopScreenStack();
  AutoSaveScreen::ScreenStackPush();
}

void SoundScreen::OnBack() {
  const SaveGameData* live = LiveSave();
  // The comparison is with the live save and is exact, so a live volume that does not lie on a
  // step counts as a change. Without a save there is nothing to discard and the screen closes at
  // once.
  if (!live || (SameVolume(static_cast<float>(m_MusicStep) * kStepVolume, live->GetMusicVolume()) &&
                SameVolume(static_cast<float>(m_SfxStep) * kStepVolume, live->GetSfxVolume()))) {
    ReturnToPreviousScreen();
    return;
  }
  ZelPtr<FrontEndCallback> yes = GenericCallback::ZeroParam<SoundScreen>::Make(&SoundScreen::DiscardChanges, this);
  // Left empty, so answering no changes neither the steps nor the save.
  ZelPtr<FrontEndCallback> no;
  FrontendMan::PopUpNotification(this, nullptr, kDiscardPrompt, "FEText.Yes", yes, "FEText.No", no, nullptr, nullptr,
                                 nullptr, true);
}

void SoundScreen::DiscardChanges() {
  // Only the two volumes go back to the copy's: every other field of the save (coins, cards,
  // progress, an update from the cloud) keeps what it was given meanwhile.
  SaveGameData* live = LiveSave();
  if (live && m_Copy) {
    live->SetMusicVolume(m_Copy->GetMusicVolume());
    live->SetSfxVolume(m_Copy->GetSfxVolume());
  }
  // Sets the sound back to the saved volumes, since OnVolumeChanged may have sent the chosen steps
  // to it already.
  if (CommonGameData* data = CommonGameData::GetInstance()) data->ApplyAudioVolumes();
  ReturnToPreviousScreen();
}

void SoundScreen::OnVolumeChanged() { ApplyVolumeSteps(m_MusicStep, m_SfxStep); }

// Sends the volumes without touching the save, so a choice can be heard before it is accepted.
void SoundScreen::ApplyVolumeSteps(int32_t musicStep, int32_t sfxStep) {
  CommonGameData::SendAudioVolumes(static_cast<float>(musicStep) * kStepVolume,
                                   static_cast<float>(sfxStep) * kStepVolume);
}
