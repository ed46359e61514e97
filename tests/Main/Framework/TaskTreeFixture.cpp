/*
 * Implements the probe task, which records each call as a line in a shared log and saves a small
 * fixed block, and the runner that gives a test a live TaskMan. MakeTask builds probes without
 * adding them to a tree. WithTaskMan starts the engine, runs the test body and then takes the tree
 * and the manager down in that order.
 */
#include "TaskTreeFixture.h"

#include <cstring>

#include "Support/EngineTest.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/Zelmo.h"
#include "XInput/XInputUnit.h"

// One log for all probes, created on first use. Entries from earlier ticks stay until a test
// clears it.
std::vector<std::string>& TaskLog() {
  static std::vector<std::string> log;
  return log;
}

ZEL_GUID(CLSID_ProbeTask, 0x0c1f57a2, 0x6d1e, 0x4b7e, 0x9a, 0x33, 0x51, 0x2e, 0x8b, 0x70, 0x14, 0x61);
ZEL_GUID(CLSID_ForgetfulTask, 0x4a0b8e19, 0x92c3, 0x4f55, 0xb0, 0x1d, 0x7e, 0x63, 0x2a, 0x9f, 0xc4, 0x08);

ZEL_CLASS_RECORD(ProbeTask, "ProbeTask", CLSID_ProbeTask, &g_VunksVUDUnit, 0);
XEntityClass ProbeTask::s_Class(&s_ProbeTask_Record, BaseEntity::StaticClass(), &ZelFactory<ProbeTask>);
ZEL_CLASS_RECORD(ForgetfulTask, "ForgetfulTask", CLSID_ForgetfulTask, &g_VunksVUDUnit, 0);
XEntityClass ForgetfulTask::s_Class(&s_ForgetfulTask_Record, BaseEntity::StaticClass(),
                                    &ZelFactory<ForgetfulTask>);

uint32_t ProbeTask::s_Live = 0;

ProbeTask::ProbeTask() : value(0), count(0), items{0, 0, 0, 0}, lastTime(0) { ++s_Live; }
ProbeTask::~ProbeTask() { --s_Live; }

uint32_t ProbeTask::LogicUpdate(uint32_t timeMs) {
  lastTime = timeMs;
  TaskLog().push_back("L:" + name);
  // Runs after the log entry is added, so the hook already finds this call in TaskLog.
  if (onLogic) onLogic(this);
  return 20;
}
uint32_t ProbeTask::GraphicUpdate(uint32_t timeMs) {
  TaskLog().push_back("G:" + name + ":" + std::to_string(timeMs));
  return 1;
}
void ProbeTask::CleanUp() { TaskLog().push_back("C:" + name); }
void ProbeTask::PreRestoreSnapshot() { TaskLog().push_back("Pre:" + name); }
void ProbeTask::PostRestoreSnapshot() { TaskLog().push_back("Post:" + name); }
void ProbeTask::CompareSnapshot(const uint8_t*, const uint8_t*) { TaskLog().push_back("Diff:" + name); }

// Value is at 0, count at 4, items at 5 to 8 and the base class part from 9. RestoreFrom and
// GetDataSize must keep to the same layout, because buffers are sized from it.
uint32_t ProbeTask::SnapshotTo(uint8_t* out) {
  std::memcpy(out, &value, 4);
  out[4] = count;
  std::memcpy(out + 5, items, kMaxItems);
  return 9 + BaseEntity::SnapshotTo(out + 9);
}

uint32_t ProbeTask::RestoreFrom(const uint8_t* in) {
  std::memcpy(&value, in, 4);
  // The count indexes items: one from outside bytes is kept inside the array.
  count = in[4] <= kMaxItems ? in[4] : 0;
  std::memcpy(items, in + 5, kMaxItems);
  return 9 + BaseEntity::RestoreFrom(in + 9);
}

uint32_t ProbeTask::GetDataSize() { return 9 + BaseEntity::GetDataSize(); }

uint32_t ProbeTask::ItemSum() const {
  uint32_t sum = 0;
  // Relies on count being at most kMaxItems; RestoreFrom keeps that true for loaded bytes.
  for (uint8_t i = 0; i < count; ++i) sum += items[i];
  return sum;
}

ZelPtr<ProbeTask> MakeTask(const char* name, uint8_t mask) {
  // The cast goes through IXSerializable, as it does for TaskMan in WithTaskMan.
  ProbeTask* t = static_cast<ProbeTask*>(static_cast<IXSerializable*>(ZelFactory<ProbeTask>(ProbeTask::StaticClass())));
  t->name = name;
  t->SetSnapshotMask(mask);
  return ZelPtr<ProbeTask>(t);
}

void WithTaskMan(const std::function<void(TaskMan&)>& body) {
  VunksTest::InFreshProcess([&] {
    VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterXInputUnit, &RegisterVunksVUDUnit,
                            &RegisterXBaseClasses, &RegisterXAppClasses, &RegisterXInputClasses,
                            &RegisterFrameworkClasses});
    TaskLog().clear();
    ZelIUnknown* obj = ZelCreateInstance(CLSID_TaskMan);
    ASSERT_NE(obj, nullptr);
    ZelPtr<TaskMan> man(static_cast<TaskMan*>(static_cast<IXSerializable*>(obj)));
    ASSERT_EQ(TaskMan::GetInstance(), man.Get());
    body(*man);
    // By now body has returned and its own task pointers are gone, so the tree is cleared while
    // the manager still exists.
    man->KillTree();
    // This should be the last reference. If another were left, the instance would still be set and
    // the check below would fail.
    man.Reset();
    EXPECT_EQ(TaskMan::GetInstance(), nullptr);
  });
}
