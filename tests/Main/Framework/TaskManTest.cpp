#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "TaskTreeFixture.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSpeedRegulator.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "XApp/TaskManager.h"
#include "XApp/XAppIds.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"

namespace {

using Log = std::vector<std::string>;

// root { a { a1, a2 }, b { b1 } }
struct ThreeLevels {
  ZelPtr<ProbeTask> root = MakeTask("root"), a = MakeTask("a"), a1 = MakeTask("a1"), a2 = MakeTask("a2"),
                    b = MakeTask("b"), b1 = MakeTask("b1");
  explicit ThreeLevels(TaskMan& man) {
    man.SetRootTask(root.Get());
    man.AddChild(root.Get(), a.Get());
    man.AddChild(root.Get(), b.Get());
    man.AddChild(a.Get(), a1.Get());
    man.AddChild(a.Get(), a2.Get());
    man.AddChild(b.Get(), b1.Get());
  }
};

// root as the tree's root, with the children in order.
void SetUpRoot(TaskMan& man, ProbeTask* root, std::initializer_list<ProbeTask*> children) {
  man.SetRootTask(root);
  for (ProbeTask* child : children) man.AddChild(root, child);
}

Log Logged(const char* prefix) {
  Log out;
  for (const std::string& s : TaskLog())
    if (s.rfind(prefix, 0) == 0) out.push_back(s.substr(std::strlen(prefix)));
  return out;
}

TEST(TaskManTest, ATickAdvancesBothClocksAndGameTimeHoldsWhilePaused) {
  WithTaskMan([](TaskMan& man) {
    RawInputTranslator input;
    const uint32_t regulated = GameSpeedRegulator::GetUpdateCount();
    EXPECT_EQ(man.GetUpdateType(), 6u);
    EXPECT_EQ(man.LogicUpdate(12345), 20u);  // no root: the clocks still run
    EXPECT_EQ(man.GetGameTime(), 20u);
    EXPECT_EQ(man.GetTotalTime(), 20u);
    EXPECT_EQ(input.GetUpdateCount(), 1u);
    EXPECT_EQ(GameSpeedRegulator::GetUpdateCount(), regulated + 1);

    auto root = MakeTask("root");
    man.SetRootTask(root.Get());
    man.Pause();
    man.Pause();
    man.LogicUpdate(0);
    man.Resume();
    man.LogicUpdate(0);
    EXPECT_EQ(man.GetGameTime(), 20u);
    EXPECT_EQ(man.GetTotalTime(), 60u);
    EXPECT_EQ(root->lastTime, 20u);  // the tree is still walked, at a standing time
    man.GraphicUpdate(100);
    EXPECT_EQ(man.GetGraphicTime(), 100u);
    man.Resume();
    EXPECT_EQ(man.GetGraphicTime(), 20u);  // the last resume sets it to the game time
    man.Resume();                          // at 0: nothing
    EXPECT_EQ(man.GetPauseCounter(), 0);
    man.LogicUpdate(0);
    EXPECT_EQ(man.GetGameTime(), 40u);
    EXPECT_EQ(root->lastTime, 40u);
    man.SetGameTime(1000);
    EXPECT_EQ(man.GetGraphicTime(), 1000u);
  });
}

TEST(TaskManTest, TheLogicPassIsPreOrderAndSkipsPausedSubtrees) {
  WithTaskMan([](TaskMan& man) {
    ThreeLevels t(man);
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "a1", "a2", "b", "b1"}));
    TaskLog().clear();
    t.a->SetPaused(true);
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "b", "b1"}));
    TaskLog().clear();
    t.root->SetPaused(true);
    man.LogicUpdate(0);
    man.GraphicUpdate(5);
    EXPECT_TRUE(TaskLog().empty());
    EXPECT_EQ(man.GetGameTime(), 60u);
  });
}

TEST(TaskManTest, TheGraphicsPassRunsOnRealTimeAndSkipsPausedSubtrees) {
  WithTaskMan([](TaskMan& man) {
    ThreeLevels t(man);
    t.b->SetPaused(true);
    man.GraphicUpdate(10);
    man.GraphicUpdate(25);
    EXPECT_EQ(Logged("G:"), (Log{"root:10", "a:10", "a1:10", "a2:10", "root:25", "a:25", "a1:25", "a2:25"}));
  });
}

TEST(TaskManTest, KillChildrenCleansUpDeepestAndEarliestFirst) {
  WithTaskMan([](TaskMan& man) {
    {
      ThreeLevels t(man);
      man.KillChildren(t.b1.Get());  // no children: nothing happens
      EXPECT_TRUE(TaskLog().empty());
      man.KillChildren(nullptr);
      man.KillChildren(t.root.Get());
      EXPECT_EQ(Logged("C:"), (Log{"a1", "a2", "a", "b1", "b"}));
      EXPECT_EQ(t.root->GetFirstChild(), nullptr);
      EXPECT_EQ(t.a->GetFirstChild(), nullptr);
      EXPECT_EQ(t.a->GetNextSibling(), nullptr);
      EXPECT_FALSE(t.a->IsInTree());
      EXPECT_EQ(t.a->GetRefCount(), 1u);  // only the test holds it now
    }
    EXPECT_EQ(ProbeTask::s_Live, 1u);  // the root, held by TaskMan
    man.KillTree();
    EXPECT_EQ(ProbeTask::s_Live, 0u);
    EXPECT_EQ(man.GetRoot(), nullptr);
  });
}

TEST(TaskManTest, RemoveChildUnlinksOneTaskAndLeavesStrangersLinked) {
  WithTaskMan([](TaskMan& man) {
    ThreeLevels t(man);
    man.RemoveChild(t.root.Get(), t.a.Get());
    EXPECT_EQ(Logged("C:"), (Log{"a1", "a2", "a"}));
    EXPECT_EQ(t.root->GetFirstChild(), t.b.Get());
    EXPECT_EQ(t.a->GetNextSibling(), nullptr);
    TaskLog().clear();
    // b1 is not a child of root: cleaned up, nothing unlinked.
    man.RemoveChild(t.root.Get(), t.b1.Get());
    EXPECT_EQ(Logged("C:"), (Log{"b1"}));
    EXPECT_EQ(t.b->GetFirstChild(), t.b1.Get());
    man.RemoveChild(t.root.Get(), nullptr);
    auto c = MakeTask("c");
    man.AddChild(t.root.Get(), c.Get());
    man.RemoveChild(t.root.Get(), c.Get());  // the last child
    EXPECT_EQ(t.b->GetNextSibling(), nullptr);
  });
}

TEST(TaskManTest, EveryTaskStillInTheTreeIsUpdatedOnceWhenTasksRemoveThemselves) {
  WithTaskMan([](TaskMan& man) {
    auto root = MakeTask("root"), a = MakeTask("a"), b = MakeTask("b"), c = MakeTask("c"), d = MakeTask("d");
    SetUpRoot(man, root.Get(), {a.Get(), b.Get(), c.Get(), d.Get()});
    TaskMan* m = &man;
    ProbeTask* r = root.Get();
    // b removes itself; the walk's reference keeps it alive until the walk has left it.
    b->onLogic = [m, r](ProbeTask* self) {
      m->RemoveChild(r, self);
      EXPECT_EQ(self->GetRefCount(), 2u) << "the test's and the walk's references";
    };
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "b", "c", "d"}));

    // c removes itself and its next sibling d; e, appended by a, still runs.
    TaskLog().clear();
    auto e = MakeTask("e");
    ProbeTask* dp = d.Get();
    ProbeTask* ep = e.Get();
    c->onLogic = [m, r, dp](ProbeTask* self) {
      m->RemoveChild(r, dp);
      m->RemoveChild(r, self);
    };
    a->onLogic = [m, r, ep](ProbeTask*) { m->AddChild(r, ep); };
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "c", "e"}));
  });
}

TEST(TaskManTest, APausedSiblingIsPassedOverAsTheTreeStandsWhenItsTurnComes) {
  WithTaskMan([](TaskMan& man) {
    auto root = MakeTask("root"), a = MakeTask("a"), b = MakeTask("b"), c = MakeTask("c"), d = MakeTask("d");
    SetUpRoot(man, root.Get(), {a.Get(), b.Get(), c.Get(), d.Get()});
    const uint32_t held = b->GetRefCount();  // the test's and the tree's
    b->SetPaused(true);
    d->SetPaused(true);
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "c"}));
    EXPECT_EQ(b->GetRefCount(), held);
    EXPECT_EQ(d->GetRefCount(), held);

    // a wakes its next sibling and pauses the one after: both as they stand when reached.
    TaskLog().clear();
    ProbeTask* bp = b.Get();
    ProbeTask* cp = c.Get();
    ProbeTask* dp = d.Get();
    a->onLogic = [bp, cp, dp](ProbeTask*) {
      bp->SetPaused(false);
      cp->SetPaused(true);
      dp->SetPaused(false);
    };
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "b", "d"}));

    // b leaves the tree with its paused sibling next: the walk goes on past it to d.
    TaskLog().clear();
    a->onLogic = nullptr;
    TaskMan* m = &man;
    ProbeTask* r = root.Get();
    b->onLogic = [m, r](ProbeTask* self) { m->RemoveChild(r, self); };
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "b", "d"}));
    EXPECT_EQ(b->GetRefCount(), held - 1);
    EXPECT_EQ(c->GetRefCount(), held);
  });
}

TEST(TaskManTest, ALongListOfChildrenIsWalkedAsItStandsAfterEveryChange) {
  WithTaskMan([](TaskMan& man) {
    // More children than the walk reads ahead, most of them paused, as pooled tasks wait.
    auto root = MakeTask("root"), a = MakeTask("a");
    man.SetRootTask(root.Get());
    man.AddChild(root.Get(), a.Get());
    std::vector<ZelPtr<ProbeTask>> kids;
    for (int i = 0; i < 30; ++i) {
      kids.push_back(MakeTask(("k" + std::to_string(i)).c_str()));
      kids.back()->SetPaused(i % 7 != 3);
      man.AddChild(a.Get(), kids.back().Get());
    }
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "k3", "k10", "k17", "k24"}));

    // Between ticks: two leave, one wakes, two are added (one paused), all in one list.
    TaskLog().clear();
    man.RemoveChild(a.Get(), kids[10].Get());
    man.RemoveChild(a.Get(), kids[0].Get());
    kids[28]->SetPaused(false);
    auto late = MakeTask("late"), sleeper = MakeTask("sleeper");
    sleeper->SetPaused(true);
    man.AddChild(a.Get(), sleeper.Get());
    man.AddChild(a.Get(), late.Get());
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "k3", "k17", "k24", "k28", "late"}));

    // During a tick: k3 removes the rest of the list but k17, whose update adds a child to a
    // and one under itself; the walk follows the links as they stand when it reaches them.
    TaskLog().clear();
    TaskMan* m = &man;
    ProbeTask* ap = a.Get();
    auto extra = MakeTask("extra"), below = MakeTask("below");
    ProbeTask* ep = extra.Get();
    ProbeTask* bp = below.Get();
    std::vector<ProbeTask*> doomed;
    for (size_t i = 4; i < kids.size(); ++i)
      if (i != 10 && i != 17) doomed.push_back(kids[i].Get());
    doomed.push_back(sleeper.Get());
    doomed.push_back(late.Get());
    kids[3]->onLogic = [m, ap, doomed](ProbeTask*) {
      for (ProbeTask* t : doomed) m->RemoveChild(ap, t);
    };
    kids[17]->onLogic = [m, ap, ep, bp](ProbeTask* self) {
      m->AddChild(ap, ep);
      m->AddChild(self, bp);
    };
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "k3", "k17", "below", "extra"}));

    // The next tick walks the shorter list as it now stands.
    TaskLog().clear();
    kids[3]->onLogic = nullptr;
    kids[17]->onLogic = nullptr;
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "k3", "k17", "below", "extra"}));
    size_t children = 0;
    for (TaskObject* c = a->GetFirstChild(); c; c = c->GetNextSibling()) ++children;
    EXPECT_EQ(children, 5u) << "k1, k2, k3, k17 and extra";
  });
}

TEST(TaskManTest, PausesAndResumesBetweenTicksRunTheChildrenInLinkOrder) {
  WithTaskMan([](TaskMan& man) {
    // More children than the walk reads ahead; between ticks some are paused, resumed, made idle
    // or woken (some twice, back as they were), the links untouched, so the list is edited, not
    // made again.
    auto root = MakeTask("root");
    man.SetRootTask(root.Get());
    std::vector<ZelPtr<ProbeTask>> kids;
    for (int i = 0; i < 12; ++i) {
      kids.push_back(MakeTask(("k" + std::to_string(i)).c_str()));
      man.AddChild(root.Get(), kids.back().Get());
    }
    // Each child is paused, idle, both or neither; it runs when neither.
    std::vector<bool> idle(kids.size(), false);
    XRandom random(31);
    for (int tick = 0; tick < 40; ++tick) {
      for (uint32_t n = random.RandRange(5); n > 0; --n) {
        const uint32_t k = random.RandRange(static_cast<uint32_t>(kids.size()));
        if (random.RandRange(2) == 0) {
          kids[k]->SetPaused(!kids[k]->IsPaused());
        } else {
          idle[k] = !idle[k];
          kids[k]->SetIdle(idle[k]);
        }
      }
      Log expected{"root"};
      for (size_t k = 0; k < kids.size(); ++k)
        if (!kids[k]->IsPaused() && !idle[k]) expected.push_back(kids[k]->name);
      TaskLog().clear();
      man.LogicUpdate(0);
      EXPECT_EQ(Logged("L:"), expected) << "tick " << tick;
    }
  });
}

TEST(TaskManTest, SiblingsPassedOverPausedStayPassedWhenTheWalkLosesItsPlace) {
  WithTaskMan([](TaskMan& man) {
    auto root = MakeTask("root"), p1 = MakeTask("p1"), a = MakeTask("a"), p2 = MakeTask("p2"), b = MakeTask("b"),
         c = MakeTask("c"), e = MakeTask("e");
    SetUpRoot(man, root.Get(), {p1.Get(), a.Get(), p2.Get(), b.Get(), c.Get()});
    p1->SetPaused(true);
    p2->SetPaused(true);
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "b", "c"}));

    // a wakes p1, behind it, and b removes c and itself and appends e: the walk, with neither
    // left to follow, goes on with the first sibling it has not passed, e; p1 runs next tick.
    TaskLog().clear();
    TaskMan* m = &man;
    ProbeTask* r = root.Get();
    ProbeTask* p1p = p1.Get();
    ProbeTask* cp = c.Get();
    ProbeTask* ep = e.Get();
    a->onLogic = [p1p](ProbeTask*) { p1p->SetPaused(false); };
    b->onLogic = [m, r, cp, ep](ProbeTask* self) {
      m->AddChild(r, ep);
      m->RemoveChild(r, cp);
      m->RemoveChild(r, self);
    };
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "b", "e"}));
    TaskLog().clear();
    a->onLogic = nullptr;
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "p1", "a", "e"}));
  });
}

TEST(TaskManTest, AnIdleTaskIsLeftOutUntilItSaysOtherwiseOrIsGivenAChild) {
  WithTaskMan([](TaskMan& man) {
    auto root = MakeTask("root"), a = MakeTask("a"), b = MakeTask("b"), c = MakeTask("c"), kid = MakeTask("kid");
    SetUpRoot(man, root.Get(), {a.Get(), b.Get(), c.Get()});
    // b says so during its own update, c between ticks: both are left out from the next tick.
    b->onLogic = [](ProbeTask* self) { self->SetIdle(true); };
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "b", "c"}));
    c->SetIdle(true);
    TaskLog().clear();
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a"}));

    // a wakes c, still to come: c runs this tick, the walk going on along the links (which run
    // b too, an update that changes nothing), and from the next tick b is left out again.
    TaskLog().clear();
    ProbeTask* cp = c.Get();
    a->onLogic = [cp](ProbeTask*) { cp->SetIdle(false); };
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "b", "c"}));
    TaskLog().clear();
    a->onLogic = nullptr;
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "c"}));

    // b, idle, is given a child and runs again for its sake; with it, it cannot be idle.
    TaskLog().clear();
    b->onLogic = nullptr;
    man.AddChild(b.Get(), kid.Get());
    b->SetIdle(true);
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "b", "kid", "c"}));
  });
}

TEST(TaskManTest, AParentWhoseChildrenAreNotRunCanBeIdleAndAChildRunAgainWakesIt) {
  WithTaskMan([](TaskMan& man) {
    auto root = MakeTask("root"), a = MakeTask("a"), p = MakeTask("p"), c = MakeTask("c"), kid = MakeTask("kid"),
         other = MakeTask("other");
    SetUpRoot(man, root.Get(), {a.Get(), p.Get(), c.Get()});
    man.AddChild(p.Get(), kid.Get());
    man.AddChild(p.Get(), other.Get());
    // With a child still run, p cannot be idle; with both idle or paused it can, and is left
    // out with them.
    p->SetIdle(true);
    kid->SetIdle(true);
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "p", "other", "c"}));
    other->SetPaused(true);
    p->SetIdle(true);
    TaskLog().clear();
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "c"}));

    // a wakes the idle child of the idle parent still to come: both run this tick.
    ProbeTask* kp = kid.Get();
    a->onLogic = [kp](ProbeTask*) { kp->SetIdle(false); };
    TaskLog().clear();
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "p", "kid", "c"}));
    // Between ticks: the paused child unpaused wakes its parent again.
    a->onLogic = nullptr;
    kid->SetIdle(true);
    p->SetIdle(true);
    TaskLog().clear();
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "c"}));
    other->SetPaused(false);
    TaskLog().clear();
    man.LogicUpdate(0);
    EXPECT_EQ(Logged("L:"), (Log{"root", "a", "p", "other", "c"}));
  });
}

TEST(TaskManTest, ANewTaskShowsTheFillInEveryMemberItsConstructorForgets) {
  WithTaskMan([](TaskMan&) {
    ZelPtr<ForgetfulTask> byFactory(static_cast<ForgetfulTask*>(
        static_cast<IXSerializable*>(ZelFactory<ForgetfulTask>(ForgetfulTask::StaticClass()))));
    EXPECT_EQ(byFactory->set, 7u);
    EXPECT_EQ(byFactory->forgotten, 0xFAFAFAFAu);
    EXPECT_EQ(byFactory->GetSnapshotMask(), 3);
    EXPECT_FALSE(byFactory->IsPaused());
    EXPECT_EQ(byFactory->GetFirstChild(), nullptr);

    ForgetfulTask* byNew = new ForgetfulTask();
    EXPECT_EQ(byNew->forgotten, 0xFAFAFAFAu);
    delete byNew;

    // The framework classes are created by class id like every game class.
    for (const _ZELGUID* id : {&CLSID_TaskObject, &CLSID_BaseManager, &CLSID_BaseEntity}) {
      ZelIUnknown* obj = ZelCreateInstance(*id);
      ASSERT_NE(obj, nullptr);
      ZelPtr<TaskObject> task(static_cast<TaskObject*>(static_cast<IXSerializable*>(obj)));
      EXPECT_EQ(task->GetDataSize(), 1u);
      EXPECT_EQ(task->LogicUpdate(0), 1u);
      EXPECT_EQ(task->GetUpdateType(), 2u);
      EXPECT_EQ(task->Write(nullptr), ZEL_E_NOTIMPL);
    }
    EXPECT_EQ(BaseManager::StaticClass()->GetCategory(), kZelCategoryEntity);
    EXPECT_EQ(BaseManager::StaticClass()->GetBaseClass(), TaskObject::StaticClass());
    EXPECT_EQ(TaskObject::StaticClass()->GetCategory(), kZelCategoryPlain);
    EXPECT_EQ(TaskMan::StaticClass()->GetCategory(), kZelCategoryService);
  });
}

TEST(TaskManTest, TheTaskAddedMessageClearsTheTreeAndTheClocks) {
  WithTaskMan([](TaskMan& man) {
    auto root = MakeTask("root");
    man.SetRootTask(root.Get());
    man.LogicUpdate(0);
    man.Pause();
    ZelIUnknown* obj = ZelCreateInstance(CLSID_TaskManager);
    ZelPtr<TaskManager> engine(static_cast<TaskManager*>(static_cast<IXTypedObject*>(obj)));
    engine->Initialize();
    engine->SetSplitMode(true);
    TaskManager::AddTask(&man, kRootTaskId);
    EXPECT_EQ(man.GetRoot(), nullptr);
    EXPECT_EQ(man.GetGameTime(), 0u);
    EXPECT_EQ(man.GetPauseCounter(), 0);
    EXPECT_EQ(root->GetRefCount(), 1u);
    // Then the engine calls one game tick per 20 ms of engine time.
    uint32_t now = 100;
    engine->Update(now);
    EXPECT_EQ(man.GetTotalTime(), 120u);
    engine->Shutdown();
  });
}

}  // namespace
