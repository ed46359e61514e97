/*
 * Keeps a table of named sound banks with use counts, and two nesting brackets, one around the
 * sound-mute flag and one around the task update phase. LoadBank and ReleaseBank count uses, and
 * only a first load reaches the audio manager; UnloadUnusedBanks is the separate step that gives
 * banks back and frees their slots. Each bracket keeps a depth and a saved value in process-wide
 * variables, outside the service object.
 */
#include "VunksVUD/Framework/SoundBankMan.h"

#include <cstring>

#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XApp/TaskManager.h"
#include "XBase/XLog.h"
#include "XSound/IXAudioMan.h"
#include "ZelHelp/IXApplication.h"
#include "ZelHelp/ZelTaskAppBase.h"

ZEL_CLASS_RECORD(SoundBankMan, "SoundBankMan", CLSID_SoundBankMan, &g_VunksVUDUnit, 0);
XEntityClass SoundBankMan::s_Class(&s_SoundBankMan_Record, Service::StaticClass(), &ZelFactory<SoundBankMan>);

namespace {

SoundBankMan* g_SoundBankMan = nullptr;

uint32_t g_IdleDepth = 0;
uint32_t g_SavedPhase = 0;

}  // namespace

SoundBankMan::SoundBankMan() {
  for (Slot& s : m_Slots) {
    s.name[0] = '\0';
    s.handle = -1;
    s.refCount = 0;
  }
  g_SoundBankMan = this;
}

SoundBankMan::~SoundBankMan() {
  if (g_SoundBankMan == this) g_SoundBankMan = nullptr;
}

SoundBankMan* SoundBankMan::GetInstance() { return g_SoundBankMan; }

IXAudioMan* SoundBankMan::GetAudioManager() {
  IXApplication* app = ZelGetApp();
  ZelClass* cls = app ? app->GetClass() : nullptr;
  // The class check must come before the cast: an application of another class gives null, just as
  // no application does.
  if (!cls || !cls->IsKindOf(ZelHelp::ZelTaskAppBase::StaticClass())) return nullptr;
  return static_cast<ZelHelp::ZelTaskAppBase*>(app)->GetAudioManager();
}

int32_t SoundBankMan::LoadBank(const char* name) {
  if (!name) return -1;
  for (uint32_t i = 0; i < kNumSlots; ++i) {
    // A bank whose uses fell to 0 but which is not yet unloaded still matches, so it comes back
    // into use without another load.
    if (m_Slots[i].handle != -1 && std::strcmp(m_Slots[i].name, name) == 0) {
      ++m_Slots[i].refCount;
      return static_cast<int32_t>(i);
    }
  }
  // Banks without a use keep their slots until UnloadUnusedBanks runs, so they count here too.
  if (m_NumInUse >= kNumSlots) return -1;
  // A cut-off name would never be found again and would take a slot at every load.
  if (std::strlen(name) >= kNameSize) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "SoundBankMan: bank name \"%.63s...\" is longer than %u bytes\n",
                name, kNameSize - 1);
    return -1;
  }
  int32_t free = -1;
  for (uint32_t i = 0; i < kNumSlots && free < 0; ++i)
    if (m_Slots[i].handle == -1) free = static_cast<int32_t>(i);
  if (free < 0) return -1;
  // Handle 0 counts as loaded: without an audio manager the slot is still filled and counted.
  int32_t handle = 0;
  if (IXAudioMan* audio = GetAudioManager()) handle = audio->LoadBank(name, 0, 0, 0);
  if (handle < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "SoundBankMan: the audio manager cannot load bank %s\n", name);
    return -1;
  }
  Slot& s = m_Slots[free];
  std::memcpy(s.name, name, std::strlen(name) + 1);
  s.handle = handle;
  s.refCount = 1;
  ++m_NumInUse;
  return free;
}

void SoundBankMan::ReleaseBank(int32_t reference) {
  if (reference < 0 || static_cast<uint32_t>(reference) >= kNumSlots) return;
  Slot& s = m_Slots[reference];
  if (s.handle != -1 && s.refCount > 0) --s.refCount;
}

void SoundBankMan::UnloadUnusedBanks() {
  for (Slot& s : m_Slots) {
    // The name tells an unused bank from a free slot, whose count is 0 as well.
    if (s.refCount != 0 || s.name[0] == '\0') continue;
    if (IXAudioMan* audio = GetAudioManager()) audio->UnloadBank(s.handle);
    s.name[0] = '\0';
    s.handle = -1;
    if (m_NumInUse > 0) --m_NumInUse;
  }
}

int32_t SoundBankMan::FindBankIndex(const char* name) { return FindSpeechBankIndex(XString(name)); }

namespace {
bool g_SoundMuted = false;
bool g_SavedSoundMuted = false;
int32_t g_SuspendDepth = 0;
}  // namespace

bool SoundBankMan::IsSoundMuted() { return g_SoundMuted; }
void SoundBankMan::SetSoundMuted(bool muted) { g_SoundMuted = muted; }

int32_t SoundBankMan::SuspendAudio() {
  if (g_SuspendDepth == 0) {
    g_SavedSoundMuted = g_SoundMuted;
    g_SoundMuted = true;
  }
  return ++g_SuspendDepth;
}

int32_t SoundBankMan::ResumeAudio() {
  if (g_SuspendDepth == 0) return 0;
  // With sound on, two Suspends and one Resume leave depth 1 and the sound muted; the second
  // Resume turns it on again, overwriting a SetSoundMuted made in between.
  if (--g_SuspendDepth == 0) g_SoundMuted = g_SavedSoundMuted;
  return g_SuspendDepth;
}

void EnterIdlePhase() {
  if (g_IdleDepth == 0) {
    g_SavedPhase = g_TaskUpdatePhase;
    g_TaskUpdatePhase = kTaskPhaseIdle;
  }
  ++g_IdleDepth;
}

void LeaveIdlePhase() {
  if (g_IdleDepth == 0) return;
  if (--g_IdleDepth == 0) g_TaskUpdatePhase = g_SavedPhase;
}
