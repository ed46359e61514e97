// One saved game state: the land's collision mask as a snapshot keeps it and the task tree's
// snapshot, each with its length.
// Stand-in: Take and Restore go through the task manager's snapshot requests and the land's
// own mask snapshot; the land is reached through hooks that the landscape's owner installs
// (without them a snapshot holds no land and a restore leaves the land alone).
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "XBase/XString.h"

class DataSnapshot {
 public:
  // The snapshot group of asynchronous matches and resumable games.
  static constexpr uint32_t kAsyncGroup = 32;

  // The land's part: the mask as BaseLandscape::SaveMaskSnapshot writes it, and its restore.
  using SaveLandHook = bool (*)(std::vector<uint8_t>& out);
  using RestoreLandHook = bool (*)(const uint8_t* data, uint32_t length);
  static void SetLandHooks(SaveLandHook save, RestoreLandHook restore) {
    s_SaveLand = save;
    s_RestoreLand = restore;
  }

  // Keeps the land now and asks the task manager for the tree of group flags at the end of
  // the tick; with save and a name the snapshot's files are written into that folder once the
  // tree is in. False when there is no task manager or the request was not taken.
  bool Take(uint32_t flags, bool save = false, const char* name = nullptr) {
    m_Complete = false;
    m_Land.clear();
    if (s_SaveLand && !s_SaveLand(m_Land)) m_Land.clear();
    TaskMan* tasks = TaskMan::GetInstance();
    if (!tasks) return false;
    m_Tree.assign(tasks->GetSnapshotSize(flags), 0);
    m_Save = save && name;
    m_Name.AssignText(name ? name : "");
    return (tasks->RequestSnapshot(flags, m_Tree.data(), static_cast<uint32_t>(m_Tree.size()), &TreeTaken, this) &
            kRequestSnapshot) != 0;
  }
  // Puts the land back now and asks for the tree's restore at the end of the tick. False when
  // the land was refused (nothing is changed) or the request was not taken.
  bool Restore(uint32_t flags) {
    if (!m_Land.empty() && s_RestoreLand && !s_RestoreLand(m_Land.data(), static_cast<uint32_t>(m_Land.size())))
      return false;
    TaskMan* tasks = TaskMan::GetInstance();
    if (!tasks) return false;
    return (tasks->RequestRestore(flags, m_Tree.data(), static_cast<uint32_t>(m_Tree.size()), nullptr, nullptr) &
            kRequestRestore) != 0;
  }
  // True once the task tree's part has been written.
  bool IsComplete() const { return m_Complete; }
  void SetComplete(bool on) { m_Complete = on; }

  // The two parts; the save files fill them.
  std::vector<uint8_t>& GetLandData() { return m_Land; }
  std::vector<uint8_t>& GetTreeData() { return m_Tree; }
  const std::vector<uint8_t>& GetLandData() const { return m_Land; }
  const std::vector<uint8_t>& GetTreeData() const { return m_Tree; }

 private:
  static void TreeTaken(void* argument) {
    auto* self = static_cast<DataSnapshot*>(argument);
    TaskMan* tasks = TaskMan::GetInstance();
    self->m_Complete = tasks && ZelSucceeded(tasks->GetLastSnapshotResult());
    if (self->m_Complete && self->m_Save) SaveData::SaveAsyncGameFiles(*self, self->m_Name.c_str());
  }

  static inline SaveLandHook s_SaveLand = nullptr;
  static inline RestoreLandHook s_RestoreLand = nullptr;
  std::vector<uint8_t> m_Land;
  std::vector<uint8_t> m_Tree;
  XString m_Name;
  bool m_Save = false;
  bool m_Complete = false;
};
