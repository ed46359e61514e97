/*
 * Lets a test run against a started engine and reach its services, tasks and storage with little
 * setup. WithGameServices comes first, since the text helpers ask the running engine for their
 * service. SendBirth and SendDeath call a task's handler directly, and MountedFolder swaps the
 * default storage for as long as it lives.
 */
#include "ServiceFixture.h"

#include <filesystem>
#include <fstream>

#include "ParserTestData.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XrmIds.h"
#include "Xrm/XrmUnit.h"

namespace fs = std::filesystem;

void WithGameServices(const std::function<void()>& body, std::initializer_list<void (*)()> more) {
  VunksTest::InFreshProcess([&] {
    // These run before StartEngine so that what they queue is there when the engine starts.
    for (auto* fn : more) fn();
    VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterXInputUnit, &RegisterXCtrUnit,
                            &RegisterXMathUnit, &RegisterXrmUnit, &RegisterVunksVUDUnit, &RegisterXBaseClasses,
                            &RegisterXAppClasses, &RegisterXInputClasses, &RegisterXCtrClasses,
                            &RegisterXMathClasses, &RegisterXrmClasses, &RegisterFrameworkClasses, &RegisterParserTestClasses});
    // Runs in the child process, so variables it changes keep their old values in the calling
    // test.
    body();
  });
}

XDataResourceManager* TextStore() {
  ZelIUnknown* s = Zelmo::GetInstance()->GetService(CLSID_XDataResourceManager);
  return s ? static_cast<XDataResourceManager*>(static_cast<IXTypedObject*>(s)) : nullptr;
}

void AddText(const char* key, const char* text, uint8_t section) {
  // A failed ASSERT_NE leaves only AddText; the calling test goes on.
  ASSERT_NE(TextStore(), nullptr);
  EXPECT_GE(TextStore()->AddResource(key, text, section, 0), 0) << key;
}

int32_t SendBirth(BaseTask* task, uint32_t id) {
  TaskBirthMessage msg(id);
  return task->HandleMessage(&msg);
}

int32_t SendDeath(BaseTask* task) {
  TaskDeathMessage msg;
  return task->HandleMessage(&msg);
}

MountedFolder::MountedFolder() : m_Folder("vunks-services") {
  if (!m_Folder.IsMade()) return;  // the test has failed already; mount nothing
  fs::create_directories(Path("common"));
  fs::create_directories(Path("data/Language"));
  ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
  ZelPtr<XIPhoneStorage> dir = XIPhoneStorage::CreateInstance();
  multi->InsertStorage(dir);
  multi->SetWriteStorage(dir);
  // One storage serves both names: "common" and "data" differ only in the sub-folder they map to.
  multi->InsertMappedPath("common", Path("common/").c_str(), nullptr);
  multi->InsertMappedPath("data", Path("data/").c_str(), nullptr);
  SetDefaultStorage(multi);
}

// The storage goes before the folder (m_Folder is removed after this body).
MountedFolder::~MountedFolder() { SetDefaultStorage(nullptr); }

// Put("data/Language/a.txt", ...) makes data/Language first, as ofstream creates no folders.
// Binary mode keeps line ends as given, and the temporary stream closes the file before Put
// returns.
void MountedFolder::Put(const std::string& rel, const std::string& bytes) const {
  fs::create_directories(fs::path(Path(rel)).parent_path());
  std::ofstream(Path(rel), std::ios::binary) << bytes;
}
