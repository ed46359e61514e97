/*
 * Checks the ids, parent links and lifetimes of tasks in the manager's tree. An id holds a block
 * index in its low 12 bits and a generation above them, so an id kept after its task is removed
 * does not match the reused block. Services, logic entities and the remaining tasks take their
 * blocks from separate ranges, and removing a task takes its subtree along. The tree calls are
 * static, yet they work on the manager that the fixture has started.
 */
#include <gtest/gtest.h>

#include "TaskFixture.h"

namespace {

using TaskTreeTest = TaskFixture;

TEST_F(TaskTreeTest, CategoriesStartAtTheirFirstBlockAndIdsGainAGenerationOnReuse) {
  auto service = MakeProbe<ProbeService>("s");
  auto logic = MakeProbe<ProbeLogicA>("l");
  auto entity = MakeProbe<ProbeEntity>("e");
  auto plain = MakeProbe<ProbeTask>("p");
  // With room for 64 services and 128 logic entities, services take blocks 1 to 64, logic entities
  // 65 to 192, and the rest start at 193.
  EXPECT_EQ(Add(service), 1u);
  EXPECT_EQ(Add(logic), 65u);
  EXPECT_EQ(Add(entity), 193u);
  EXPECT_EQ(Add(plain), 194u);  // plain tasks share the entities' blocks
  EXPECT_EQ(service->GetTaskId(), 1u);

  TaskManager::RemoveTask(1);
  EXPECT_EQ(service->GetTaskId(), kTaskNoId);
  auto again = MakeProbe<ProbeService>("s2");
  // Block 1 again, now with generation 1: 0x1000 + 1.
  EXPECT_EQ(Add(again), 0x1001u);
}

TEST_F(TaskTreeTest, AStaleIdFailsEveryOperationEvenAfterItsBlockIsReused) {
  auto a = MakeProbe<ProbeLogicA>("a");
  auto child = MakeProbe<ProbeEntity>("c");
  uint32_t stale = Add(a);
  Add(child, stale);
  TaskManager::RemoveTask(stale);
  auto b = MakeProbe<ProbeLogicA>("b");
  uint32_t fresh = Add(b);
  ASSERT_EQ(fresh & 0xFFF, stale & 0xFFF);
  ASSERT_NE(fresh, stale);

  TaskQueryMessage query;
  // A start value that no real count here would give shows that the failing call leaves the
  // variable alone.
  uint32_t count = 7;
  EXPECT_EQ(TaskManager::GetChildTaskCount(stale, count), ZEL_E_FAIL);
  EXPECT_EQ(count, 7u);
  EXPECT_EQ(TaskManager::GetFirstChildTaskId(stale), 0u);
  EXPECT_EQ(TaskManager::GetNextSiblingTaskId(stale), 0u);
  EXPECT_EQ(TaskManager::GetParentTaskId(stale), 0u);
  EXPECT_EQ(TaskManager::GetTask(stale), nullptr);
  EXPECT_EQ(TaskManager::SendMessage(&query, stale, true), ZEL_E_FAIL);
  EXPECT_EQ(TaskManager::SendMessageToChildren(&query, stale), ZEL_E_FAIL);
  EXPECT_EQ(TaskManager::PostMessage(&query, stale, false), ZEL_E_FAIL);
  auto orphan = MakeProbe<ProbeEntity>("o");
  EXPECT_EQ(Add(orphan, stale), kTaskNoId);
  // Neither call may touch the task that now sits in the same block, which the next check
  // confirms.
  TaskManager::RemoveTask(stale);
  TaskManager::KillAllChildren(stale);
  EXPECT_EQ(TaskManager::GetTask(fresh), b.Get());
  EXPECT_EQ(query.answer, 0);
}

TEST_F(TaskTreeTest, IdsOfBlocksNeverHandedOutAreInvalid) {
  TaskQueryMessage query;
  // Block 2 is a free service block whose id is still its index.
  EXPECT_EQ(TaskManager::GetTask(2), nullptr);
  EXPECT_EQ(TaskManager::SendMessage(&query, 2, false), ZEL_E_FAIL);
  EXPECT_EQ(TaskManager::GetTask(0), nullptr);
  EXPECT_EQ(TaskManager::GetTask(4095), nullptr);  // beyond the 768 blocks
  EXPECT_EQ(TaskManager::GetTask(kTaskNoId), nullptr);
}

TEST_F(TaskTreeTest, TheRootAnswersItsOwnIdAndParentsItsChildren) {
  EXPECT_EQ(TaskManager::GetParentTaskId(kRootTaskId), kRootTaskId);
  auto a = MakeProbe<ProbeEntity>("a");
  auto b = MakeProbe<ProbeEntity>("b");
  auto c = MakeProbe<ProbeEntity>("c");
  uint32_t idA = Add(a);
  uint32_t idB = Add(b);
  uint32_t idC = Add(c, idB);
  EXPECT_EQ(TaskManager::GetParentTaskId(idA), kRootTaskId);
  EXPECT_EQ(TaskManager::GetParentTaskId(idC), idB);
  EXPECT_EQ(TaskManager::GetFirstChildTaskId(kRootTaskId), idB);  // newest first
  EXPECT_EQ(TaskManager::GetNextSiblingTaskId(idB), idA);
  EXPECT_EQ(TaskManager::GetNextSiblingTaskId(idA), 0u);
  uint32_t count = 0;
  EXPECT_EQ(TaskManager::GetChildTaskCount(kRootTaskId, count), ZEL_OK);
  // Grandchildren do not count: c belongs to b, so the root has just a and b.
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(TaskManager::GetTask(kRootTaskId), nullptr);
}

TEST_F(TaskTreeTest, RemovingATaskRemovesItsSubtreeNewestChildFirst) {
  auto parent = MakeProbe<ProbeEntity>("parent");
  auto older = MakeProbe<ProbeEntity>("older");
  auto newer = MakeProbe<ProbeEntity>("newer");
  uint32_t id = Add(parent);
  Add(older, id);
  Add(newer, id);
  Trace().clear();
  TaskManager::RemoveTask(id);
  // The subtree goes before its top, so the parent gets its message last, after both children.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"newer:msg:66", "older:msg:66", "parent:msg:66"}));
  EXPECT_EQ(TaskManager::GetFirstChildTaskId(kRootTaskId), 0u);
}

TEST_F(TaskTreeTest, AFullPoolRefusesTheTaskInsteadOfReusingABlockInUse) {
  std::vector<ZelPtr<ProbeService>> services;
  for (int i = 0; i < 64; ++i) {
    services.push_back(MakeProbe<ProbeService>("s"));
    ASSERT_EQ(Add(services.back()), static_cast<uint32_t>(i + 1));
  }
  auto extra = MakeProbe<ProbeService>("extra");
  EXPECT_EQ(Add(extra), kTaskNoId);
  EXPECT_EQ(extra->GetTaskId(), kTaskNoId);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(TaskManager::GetTask(i + 1), services[i].Get());
  // A freed block is taken again.
  TaskManager::RemoveTask(30);
  // Block 30 is 0x1E, and its second use carries generation 1, which gives 0x101E.
  EXPECT_EQ(Add(extra), 0x101Eu);
}

TEST_F(TaskTreeTest, ATaskRemovedInsideTheUpdateLivesUntilTheUpdateEnds) {
  auto task = MakeProbe<ProbeLogicA>("self");
  // A raw pointer, because the hook is stored inside the task: a ZelPtr captured there would hold
  // a reference to its own owner and keep it alive for good.
  ProbeLogicA* raw = task.Get();
  raw->hooks.logic = [raw](uint32_t) {
    raw->RemoveFromTree();
    EXPECT_EQ(raw->GetTaskId(), kTaskNoId);  // the death message already arrived
    return 20u;
  };
  Add(task);
  // AddRef serves to read the reference count, and the Release after it undoes the change.
  uint32_t before = task->AddRef();
  task->Release();
  Tick(0);
  EXPECT_EQ(task->AddRef(), before - 1);  // the tree's reference is gone
  task->Release();
  Tick(100);
  // The 20 returned by the hook does not put the removed task back on the schedule, so Tick(100)
  // adds no call.
  EXPECT_EQ(raw->hooks.logicTimes.size(), 1u);
}

TEST_F(TaskTreeTest, ShutdownRemovesEveryTask) {
  auto a = MakeProbe<ProbeService>("a");
  auto b = MakeProbe<ProbeEntity>("b");
  Add(a);
  Add(b, a->GetTaskId());
  manager->Shutdown();
  EXPECT_EQ(a->GetTaskId(), kTaskNoId);
  EXPECT_EQ(b->GetTaskId(), kTaskNoId);
}

}  // namespace
