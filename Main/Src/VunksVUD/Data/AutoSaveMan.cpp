/*
 * Turns save requests into runs of the installed save sequence. RequestAutoSave sets a pending
 * flag, and GraphicUpdate starts the sequence when it can, steps it once per frame and watches the
 * idle bit for its end.
 */
#include "VunksVUD/Data/AutoSaveMan.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XApp/BaseTask.h"
#include "XApp/XEntityClass.h"
#include "XBase/Zelmo.h"

ZEL_CLASS_RECORD(AutoSaveMan, "AutoSaveMan", CLSID_AutoSaveMan, &g_VunksVUDUnit, 0);
XEntityClass AutoSaveMan::s_Class(&s_AutoSaveMan_Record, Service::StaticClass(), &ZelFactory<AutoSaveMan>);

namespace {
constexpr uint32_t kLogicIntervalMs = 20;
}  // namespace

AutoSaveMan::AutoSaveMan() { s_Instance = this; }

AutoSaveMan::~AutoSaveMan() {
  if (s_Instance == this) s_Instance = nullptr;
}

void AutoSaveMan::RequestAutoSave() {
  ++s_Requests;
  // A flag, not a count: several requests before the next start lead to one save.
  if (s_Instance) s_Instance->m_Pending = 1;
}

bool AutoSaveMan::CanStartAutoSave() const { return m_Saving == 0 && !AutoSaveScreenExists(); }

uint32_t AutoSaveMan::LogicUpdate(uint32_t timeMs) {
  Service::LogicUpdate(timeMs);
  return kLogicIntervalMs;
}

uint32_t AutoSaveMan::GraphicUpdate(uint32_t) {
  if (m_Pending && !m_Saving && !AutoSaveScreenExists()) {
    const bool canRun = s_Sequence.flags && s_Sequence.startAutoSave;
    if (canRun && (s_Sequence.flags() & kSwitchBit)) {
      s_Sequence.startAutoSave();
      m_Saving = 1;
    }
    // With the switch off (or nothing to run the save) the request is dropped.
    m_Pending = 0;
  }
  if (m_Saving) {
    if (s_Sequence.update) s_Sequence.update();
    // Tested after the update, so a sequence that ends in this frame frees the manager for the
    // next.
    if (!s_Sequence.flags || (s_Sequence.flags() & kIdleBit)) m_Saving = 0;
  }
  return 0;
}

uint32_t AutoSaveMan::GetUpdateType() { return kTaskWantsLogic | kTaskWantsGraphic; }
