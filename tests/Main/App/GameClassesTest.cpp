// Registration of every class: queue order of the engine groups, and after the engine start
// every queued class found by name and by class id, with its category.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/EngineTest.h"
#include "VunksVUD/App/GameClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/PendingClasses.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"

namespace {

TEST(GameClassesTest, EveryQueuedClassIsFoundByNameAndIdWithItsCategory) {
  VunksTest::InFreshProcess([] {
    RegisterAllClasses();
    // The queue is newest first.
    std::vector<ZelClass*> queued;
    for (ZelClass* c = ZelGetPendingClasses(); c; c = c->GetNextClass()) queued.insert(queued.begin(), c);
    auto position = [&](const char* name) {
      for (size_t i = 0; i < queued.size(); ++i)
        if (queued[i]->GetName() && std::string(queued[i]->GetName()) == name) return static_cast<int>(i);
      return -1;
    };
    const char* groups[] = {"TaskManager", "XMultiStorage", "XContainer", "XInputDeviceManagerIPhone",
                            "ZelHelp::ZelTaskAppBase", "XRenderManager", "XOpenGLRenderManager", "XDataBank",
                            "XResourceManager", "XCamera", "XZipArchive", "XOglWindow", "StartUp", "GameFlow", "GameData", "NetworkMan"};
    int last = -1;
    for (const char* name : groups) {
      const int at = position(name);
      EXPECT_GT(at, last) << name;
      last = at;
    }
    // The resource manager is a scene-graph class now, queued with the XS unit after the Xrm unit.
    EXPECT_LT(position("XGraphicalResourceManager"), position("XResourceManager"));
    EXPECT_LT(position("XResourceManager"), position("XStateManager"));
    EXPECT_LT(position("TaskManager"), position("BaseTask"));
    EXPECT_LT(position("BaseTask"), position("XServiceClass"));

    ASSERT_GE(ZelInitialize(0), 0);
    ZelInitializeAllClasses();
    IZelmo* mo = Zelmo::GetInstance();
    for (ZelClass* c : queued) {
      if (!c->GetClassId()) continue;
      EXPECT_EQ(mo->FindClassByName(c->GetName()), c) << c->GetName();
      EXPECT_EQ(mo->FindClass(*c->GetClassId()), c) << c->GetName();
    }
    const std::pair<const char*, uint32_t> categories[] = {
        {"StartUp", kZelCategoryService}, {"GameFlow", kZelCategoryEntity}, {"TaskMan", kZelCategoryService},
        {"NetworkMan", kZelCategoryService}, {"FrontendMan", kZelCategoryEntity},
        {"XResourceManager", kZelCategorySingleton}, {"XOpenGLRenderManager", kZelCategorySingleton},
        {"XRenderManager", kZelCategoryPlain},
        {"Q7_PlayerHubScreen", kZelCategoryEntity}, {"Q7_StaticText", kZelCategoryEntity},
        {"Q7_LimitedAreaText", kZelCategoryEntity}, {"Q7_AsyncGameButton_GridItem", kZelCategoryEntity},
        {"XWaterBack", kZelCategoryContainer},
        {"GameData", kZelCategoryContainer}};
    for (const auto& [name, category] : categories) {
      ZelClass* c = mo->FindClassByName(name);
      ASSERT_NE(c, nullptr) << name;
      EXPECT_EQ(c->GetCategory(), category) << name;
    }
    // Classes with code are created by class id; the pending ones yield null.
    for (const _ZELGUID* id : {&CLSID_StartUp, &CLSID_GameFlow, &CLSID_FrontendMan, &CLSID_Q7_AsyncGameButton_GridItem}) {
      ZelIUnknown* obj = ZelCreateInstance(*id);
      ASSERT_NE(obj, nullptr);
      obj->AddRef();
      obj->Release();
    }
    EXPECT_EQ(ZelCreateInstance(CLSID_iPhone3GSWater), nullptr);
    // The list shrinks as classes get their code: some are still to come.
    EXPECT_GT(GetPendingClassCount(), 0u);
  });
}

}  // namespace
