/*
 * Runs a test body in a process of its own with the engine started and logging screen classes
 * registered beside the engine's. WithEngine gives the body the bare engine; WithFrontEnd goes
 * through WithEngine, makes a task manager, a callback pool and a front-end manager, and hands
 * them over as a World. Instances are made from class ids, so the registrations must have run
 * before the first of them. The screens write to one shared log, which is emptied just before the
 * body so that it reads what its own steps caused.
 */
#include "Support/FrontEndFixture.h"

#include "Support/EngineTest.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XApp/XAppUnit.h"
#include "XApp/XEntityClass.h"
#include "XBase/XBaseUnit.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSound/XSoundUnit.h"
#include "Xrm/XrmUnit.h"

namespace FrontEndTest {

const _ZELGUID CLSID_TestScreenA = {0x5eb1a001, 0x7a01, 0x4e01, {0x81, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
const _ZELGUID CLSID_TestScreenB = {0x5eb1a001, 0x7a01, 0x4e01, {0x81, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02}};
const _ZELGUID CLSID_TestScreenPending = {0x5eb1a001, 0x7a01, 0x4e01,
                                          {0x81, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03}};

std::vector<std::string>& ScreenLog() {
  static std::vector<std::string> log;
  return log;
}

namespace {

// A screen that records its life under its class name.
class LoggingScreen : public BaseScreen {
 protected:
  // The name comes from the object's class object, so this one method serves every derived screen,
  // as in "init:TestScreenA".
  void Log(const char* what) { ScreenLog().push_back(std::string(what) + ":" + ZelGetObjectClass()->GetName()); }

 public:
  void Initialize() override {
    // The entry is written once the base has set itself up; CleanUp mirrors this and logs before
    // the base tears down.
    BaseScreen::Initialize();
    Log("init");
  }
  void CleanUp() override {
    Log("clean");
    BaseScreen::CleanUp();
  }
  // The base is not called, so input leaves nothing but the log entry: player 1 on TestScreenA
  // gives "input1:TestScreenA".
  void InputUpdate(uint32_t, uint32_t, uint32_t player) override {
    Log(("input" + std::to_string(player)).c_str());
  }
};

class TestScreenA : public LoggingScreen {
  ZEL_DECLARE_CLASS(TestScreenA, XEntityClass)
};
class TestScreenB : public LoggingScreen {
  ZEL_DECLARE_CLASS(TestScreenB, XEntityClass)
};
// The double of the account sign-in screen.
class TestLoginScreen : public LoggingScreen {
  ZEL_DECLARE_CLASS(TestLoginScreen, XEntityClass)
};

}  // namespace

ZEL_CLASS_RECORD(TestScreenA, "TestScreenA", CLSID_TestScreenA, &g_VunksVUDUnit, 0);
// The parent is BaseScreen's class, since LoggingScreen declares no class object; a check for a
// kind of BaseScreen therefore still holds.
XEntityClass TestScreenA::s_Class(&s_TestScreenA_Record, BaseScreen::StaticClass(), &ZelFactory<TestScreenA>);
ZEL_CLASS_RECORD(TestScreenB, "TestScreenB", CLSID_TestScreenB, &g_VunksVUDUnit, 0);
XEntityClass TestScreenB::s_Class(&s_TestScreenB_Record, BaseScreen::StaticClass(), &ZelFactory<TestScreenB>);
// Takes the class id and name of the sign-in screen, so code that asks for that id is given this
// double.
ZEL_CLASS_RECORD(TestLoginScreen, "Q7_AccountLoginScreen2", CLSID_Q7_AccountLoginScreen2, &g_VunksVUDUnit, 0);
XEntityClass TestLoginScreen::s_Class(&s_TestLoginScreen_Record, BaseScreen::StaticClass(),
                                      &ZelFactory<TestLoginScreen>);
// Known by class id, with no factory: as a screen whose code is not written yet.
const XBase::MemberRecord s_Pending_Record = {"TestScreenPending", 0, 0, &CLSID_TestScreenPending, &g_VunksVUDUnit,
                                              0, 0, 0, nullptr, nullptr};
XEntityClass s_PendingClass(&s_Pending_Record, BaseScreen::StaticClass(), nullptr);

namespace {
void RegisterTestScreens() {
  ZelRegisterClass(TestScreenA::StaticClass());
  ZelRegisterClass(TestScreenB::StaticClass());
  ZelRegisterClass(TestLoginScreen::StaticClass());
  ZelRegisterClass(&s_PendingClass);
}

// Fills the last slot of the start list when no extra classes are given, so that every slot holds
// a function to call.
void NoMoreClasses() {}

// The units are listed before the classes, whose records point at a unit. The test screens follow
// the front end's classes, and extraClasses stands last, after everything it may build on.
void StartEngine(void (*extraClasses)()) {
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterXInputUnit, &RegisterXCtrUnit,
                          &RegisterXMathUnit, &RegisterXrmUnit, &RegisterXSUnit, &RegisterXSAnimUnit,
                          &RegisterXSoundUnit, &RegisterVunksVUDUnit,
                          &RegisterXBaseClasses, &RegisterXAppClasses, &RegisterXInputClasses, &RegisterXCtrClasses,
                          &RegisterXMathClasses, &RegisterXrmClasses, &RegisterXSClasses, &RegisterXSAnimClasses,
                          &RegisterXSoundClasses,
                          &RegisterFrameworkClasses,
                          &RegisterFrontEndClasses, &RegisterTestScreens,
                          extraClasses ? extraClasses : &NoMoreClasses});
}

template <class T>
ZelPtr<T> Make(const _ZELGUID& id) {
  ZelIUnknown* obj = ZelCreateInstance(id);
  // The casts are unchecked, so id must name a class that is a T. A failed creation gives an empty
  // pointer, which the callers assert on.
  return ZelPtr<T>(obj ? static_cast<T*>(static_cast<IXSerializable*>(obj)) : nullptr);
}
}  // namespace

void ReplaceClass(const _ZELGUID& clsid, ZelClass* with) {
  IZelmo* zelmo = Zelmo::GetInstance();
  // clsid only picks the class to remove. The new class is registered by its own record, so that
  // record must carry the same id to take the old one's place.
  if (ZelClass* pending = zelmo->FindClass(clsid)) zelmo->UnregisterClass(pending);
  zelmo->RegisterClass(with);
}

void WithEngine(const std::function<void()>& body, void (*extraClasses)()) {
  VunksTest::InFreshProcess([&] {
    StartEngine(extraClasses);
    body();
  });
}

void WithFrontEnd(const std::function<void(World&)>& body, void (*extraClasses)()) {
  WithEngine([&] {
    ZelPtr<TaskMan> tasks = Make<TaskMan>(CLSID_TaskMan);
    // A failed ASSERT returns from this lambda alone: the body is skipped and the test is marked
    // as failed.
    ASSERT_TRUE(tasks);
    ZelPtr<CallbackPool> pool = Make<CallbackPool>(CLSID_CallbackPool);
    ASSERT_TRUE(pool);
    // The pool is not put into the task tree here, so its birth message is sent by hand.
    TaskBirthMessage birth(1);
    ASSERT_EQ(pool->HandleMessage(&birth), 0);
    ZelPtr<FrontendMan> frontEnd = Make<FrontendMan>(CLSID_FrontendMan);
    ASSERT_TRUE(frontEnd);
    tasks->SetRootTask(frontEnd);  // which initialises it
    // World holds bare pointers; the ZelPtrs above keep the objects alive until the body and the
    // teardown are over.
    World world{tasks.Get(), pool.Get(), frontEnd.Get()};
    ScreenLog().clear();
    body(world);
    // The tree goes first, while the manager its screens hang under is still set up. A failed
    // ASSERT inside the body returns only from the body, so this teardown still runs.
    tasks->KillTree();
    frontEnd->CleanUp();
  }, extraClasses);
}

}  // namespace FrontEndTest
