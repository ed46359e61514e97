// A game task tree to test on: probe tasks that log what is done to them and carry a small
// snapshot block, and a runner that starts the engine and a TaskMan in a fresh process.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "XBase/ZelPtr.h"

std::vector<std::string>& TaskLog();

// Block: value (u32), count (u8), items (4 x u8), then the paused byte: 10 bytes.
class ProbeTask : public BaseEntity {
  ZEL_DECLARE_CLASS(ProbeTask, XEntityClass)

 public:
  static constexpr uint8_t kMaxItems = 4;
  ProbeTask();
  ~ProbeTask() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  void PreRestoreSnapshot() override;
  void PostRestoreSnapshot() override;
  void CompareSnapshot(const uint8_t* a, const uint8_t* b) override;
  uint32_t GetDataSize() override;

  // The sum of the items the count says are in use.
  uint32_t ItemSum() const;
  void SetIdle(bool idle) { SetWalkIdle(idle); }

  std::string name;
  uint32_t value;
  uint8_t count;
  uint8_t items[kMaxItems];
  uint32_t lastTime;
  std::function<void(ProbeTask*)> onLogic;
  static uint32_t s_Live;
};

// A task whose constructor leaves one member alone.
class ForgetfulTask : public BaseEntity {
  ZEL_DECLARE_CLASS(ForgetfulTask, XEntityClass)

 public:
  ForgetfulTask() : set(7) {}
  uint32_t set;
  uint32_t forgotten;
};

// A new probe (count 1, held by the returned pointer).
ZelPtr<ProbeTask> MakeTask(const char* name, uint8_t mask = 3);

// Starts the engine with the framework classes in a fresh process, makes a TaskMan and runs
// body with it.
void WithTaskMan(const std::function<void(TaskMan&)>& body);
