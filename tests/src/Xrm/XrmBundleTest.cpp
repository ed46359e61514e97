// Bundles read from memory and from files: what a load files and runs, the names bundles share,
// the loads and unloads refused, damaged bundles; and the bundle string tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Xrm/XBundleStringTables.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "XrmFixture.h"

namespace XrmTest {
namespace {

// What the init callbacks were run with, in order.
std::vector<std::string>& InitLog() {
  static std::vector<std::string> log;
  return log;
}
ZelResult RecordInit(IXBaseResourceDescriptor* d) {
  InitLog().push_back(std::string(d->GetResourceId().c_str()) + (d->IsPrepared() ? "" : " unprepared"));
  return ZEL_OK;
}
ZelResult OtherInit(IXBaseResourceDescriptor*) { return ZEL_OK; }
ZelResult NoArguments() { return ZEL_OK; }

// A custom descriptor whose init callback is entry index of the callback names.
ZelPtr<XCustomDescriptor> Custom(const char* name, int32_t initIndex = -1) {
  ZelPtr<XCustomDescriptor> d = MakeDescriptor<XCustomDescriptor>(name);
  d->SetInitCallbackIndex(initIndex);
  return d;
}

class XrmBundleTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    InitLog().clear();
  }
  IXBaseResourceDescriptor* Found(const char* name) { return grm->FindDescriptor(name); }
};

TEST_F(XrmBundleTest, ALoadPreparesFilesAndPostLoadsEveryDescriptorInOrder) {
  StringTables tables;
  tables.callbacks = {"RecordInit"};
  ASSERT_EQ(LoadStringTables(tables), ZEL_OK);
  ASSERT_EQ(grm->SetCallbackFunction("RecordInit", &RecordInit), ZEL_OK);
  ZelPtr<XNullDescriptor> marker = MakeDescriptor<XNullDescriptor>("Marker");
  ZelPtr<XCustomDescriptor> first = Custom("First", 0);
  ZelPtr<XCustomDescriptor> second = Custom("Second", 0);
  ASSERT_EQ(LoadBundle("bundles:/Mixed.bdl", {first.Get(), marker.Get(), second.Get()}), ZEL_OK);
  // Every init ran after all three were prepared and filed.
  EXPECT_EQ(InitLog(), (std::vector<std::string>{"First", "Second"}));
  for (const char* name : {"First", "Marker", "Second"}) {
    IXBaseResourceDescriptor* d = Found(name);
    ASSERT_NE(d, nullptr) << name;
    EXPECT_TRUE(d->IsPrepared()) << name;
    EXPECT_NE(d, first.Get());  // the bundle's own, read from its bytes
  }
  EXPECT_EQ(Found("Marker")->GetType(), kResourceTypeNull);
  EXPECT_STREQ(Found("Marker")->GetTypeName(), "Null");
  EXPECT_EQ(Found("First")->GetType(), kResourceTypeCustom);
  EXPECT_TRUE(grm->IsBundleLoaded("bundles:/Mixed.bdl"));
  EXPECT_EQ(grm->GetDescriptorCount(), 0u);  // bundles file their names in the index only

  ASSERT_EQ(grm->UnloadBundle("bundles:/Mixed.bdl"), ZEL_OK);
  for (const char* name : {"First", "Marker", "Second"}) EXPECT_EQ(Found(name), nullptr) << name;
  EXPECT_EQ(grm->UnloadBundle("bundles:/Mixed.bdl"), ZEL_E_FAIL);
}

TEST_F(XrmBundleTest, ALoadedNameIsRefusedWithoutReadingAndOddNamesAreRefused) {
  ZelPtr<XNullDescriptor> a = MakeDescriptor<XNullDescriptor>("A");
  ASSERT_EQ(LoadBundle("One", {a.Get()}), ZEL_OK);
  const uint8_t garbage[4] = {1, 2, 3, 4};
  testing::internal::CaptureStdout();
  EXPECT_EQ(GrmLoadBundleFromMemory("One", garbage, sizeof garbage), ZEL_E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // nothing read
  for (const char* name : {"../Outside.bdl", "bundles:/../../etc/passwd", "/tmp/Outside.bdl", "\\Outside.bdl"}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(GrmLoadBundle(name), ZEL_E_INVALIDARG) << name;
    EXPECT_NE(testing::internal::GetCapturedStdout().find(name), std::string::npos) << name;
    EXPECT_FALSE(grm->IsBundleLoaded(name));
  }
  EXPECT_EQ(GrmLoadBundleStringTables("../BundleStrings.zel"), ZEL_E_INVALIDARG);
}

TEST_F(XrmBundleTest, AMissingOrDamagedBundleIsReportedAndTheNameCanLoadLater) {
  const std::string file = "XrmBundleTest-" + std::to_string(getpid()) + ".bdl";
  std::remove(file.c_str());
  testing::internal::CaptureStdout();
  EXPECT_EQ(GrmLoadBundle(file.c_str()), ZEL_E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR! Failed to load bundle " + file + "\n");
  EXPECT_FALSE(grm->IsBundleLoaded(file.c_str()));

  ZelPtr<XNullDescriptor> a = MakeDescriptor<XNullDescriptor>("FromFile");
  const std::vector<uint8_t> bytes = WriteBundle({a.Get()});
  // Damaged copies: cut short at every length, and a byte of the header flipped.
  for (size_t cut = 0; cut < bytes.size(); cut += 7) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(GrmLoadBundleFromMemory(file.c_str(), bytes.data(), static_cast<uint32_t>(cut)), ZEL_E_FAIL) << cut;
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(grm->IsBundleLoaded(file.c_str())) << cut;
  }
  std::vector<uint8_t> flipped = bytes;
  flipped[0] ^= 0xFF;
  testing::internal::CaptureStdout();
  EXPECT_EQ(GrmLoadBundleFromMemory(file.c_str(), flipped.data(), static_cast<uint32_t>(flipped.size())), ZEL_E_FAIL);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Found("FromFile"), nullptr);

  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  EXPECT_EQ(GrmLoadBundle(file.c_str()), ZEL_OK);
  EXPECT_NE(Found("FromFile"), nullptr);
  std::remove(file.c_str());
}

// What the bundle observer was told, one "+name result" or "-name result" a call.
std::vector<std::string>& BundleEvents() {
  static std::vector<std::string> events;
  return events;
}
void RecordBundleEvent(void*, const char* name, bool load, ZelResult result) {
  BundleEvents().push_back(std::string(load ? "+" : "-") + (name ? name : "?") + " " + std::to_string(result));
}

// A bundle loaded in parts ends as the whole load does, and nothing of it shows before its end:
// the names, the init callbacks, the listing and the observer's one call all come with the
// last part; a damaged file fails at the part that meets the damage, a cancelled load leaves
// nothing, and one load runs at a time.
TEST_F(XrmBundleTest, ABundleLoadedInPartsEndsAsTheWholeLoadAndShowsNothingBefore) {
  StringTables tables;
  tables.callbacks = {"RecordInit"};
  ASSERT_EQ(LoadStringTables(tables), ZEL_OK);
  ASSERT_EQ(grm->SetCallbackFunction("RecordInit", &RecordInit), ZEL_OK);
  std::vector<ZelPtr<XCustomDescriptor>> held;
  std::vector<XBaseResourceDescriptor*> descriptors;
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    names.push_back("Part" + std::to_string(i));
    held.push_back(Custom(names.back().c_str(), 0));
    descriptors.push_back(held.back().Get());
  }
  const std::vector<uint8_t> bytes = WriteBundle(descriptors);
  const std::string file = "XrmBundleParts-" + std::to_string(getpid()) + ".bdl";
  const auto writeFile = [&](size_t length) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
  };
  writeFile(bytes.size());
  BundleEvents().clear();
  grm->SetBundleObserver(&RecordBundleEvent, nullptr);

  ASSERT_EQ(grm->BeginBundleLoad(file.c_str()), ZEL_OK);
  EXPECT_TRUE(grm->IsBundleLoading());
  EXPECT_EQ(grm->BeginBundleLoad("Other.bdl"), ZEL_E_FAIL);  // one at a time
  uint32_t parts = 0;
  bool done = false;
  while (!done && parts < 1000) {
    const uint64_t before = grm->GetBundleLoadRemaining();
    ASSERT_EQ(grm->StepBundleLoad(1, &done), ZEL_OK);
    ++parts;
    if (done) break;
    EXPECT_LT(grm->GetBundleLoadRemaining(), before);
    EXPECT_FALSE(grm->IsBundleLoaded(file.c_str()));
    EXPECT_EQ(Found("Part0"), nullptr);
    EXPECT_TRUE(InitLog().empty());
    EXPECT_TRUE(BundleEvents().empty());  // the refused second start is not a load
  }
  EXPECT_GT(parts, 10u);
  EXPECT_FALSE(grm->IsBundleLoading());
  EXPECT_TRUE(grm->IsBundleLoaded(file.c_str()));
  EXPECT_EQ(InitLog(), names);
  for (const std::string& name : names) EXPECT_NE(Found(name.c_str()), nullptr) << name;
  EXPECT_EQ(BundleEvents(), std::vector<std::string>{"+" + file + " 0"});
  EXPECT_EQ(grm->StepBundleLoad(1, &done), ZEL_E_FAIL);  // none under way
  ASSERT_EQ(grm->UnloadBundle(file.c_str()), ZEL_OK);

  // Cancelled after a part: nothing listed, and the name loads whole afterwards.
  ASSERT_EQ(grm->BeginBundleLoad(file.c_str()), ZEL_OK);
  ASSERT_EQ(grm->StepBundleLoad(1, &done), ZEL_OK);
  grm->CancelBundleLoad();
  EXPECT_FALSE(grm->IsBundleLoading());
  EXPECT_FALSE(grm->IsBundleLoaded(file.c_str()));
  EXPECT_EQ(grm->LoadBundle(file.c_str()), ZEL_OK);
  ASSERT_EQ(grm->UnloadBundle(file.c_str()), ZEL_OK);

  // Cut short in its objects: the part that reaches the cut fails, told and printed once.
  writeFile(bytes.size() - 8);
  BundleEvents().clear();
  testing::internal::CaptureStdout();
  ZelResult r = grm->BeginBundleLoad(file.c_str());
  for (parts = 0; r >= 0 && !done && parts < 1000; ++parts) r = grm->StepBundleLoad(1, &done);
  const std::string printed = testing::internal::GetCapturedStdout();
  const std::string failed = "ERROR! Failed to load bundle " + file + "\n";
  EXPECT_EQ(printed.find(failed), printed.size() - failed.size()) << printed;  // once, at the end
  EXPECT_EQ(r, ZEL_E_FAIL);
  EXPECT_FALSE(grm->IsBundleLoading());
  EXPECT_FALSE(grm->IsBundleLoaded(file.c_str()));
  EXPECT_EQ(BundleEvents(), (std::vector<std::string>{"+" + file + " " + std::to_string(ZEL_E_FAIL)}));
  std::remove(file.c_str());

  // A missing file fails at the start.
  BundleEvents().clear();
  testing::internal::CaptureStdout();
  EXPECT_EQ(grm->BeginBundleLoad(file.c_str()), ZEL_E_FAIL);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR! Failed to load bundle " + file + "\n");
  EXPECT_FALSE(grm->IsBundleLoading());
  EXPECT_EQ(BundleEvents().size(), 1u);
  grm->SetBundleObserver(nullptr, nullptr);
}

TEST_F(XrmBundleTest, ANameFiledFirstStaysWithItsBundle) {
  Initialize();
  ZelPtr<XNullDescriptor> early = MakeDescriptor<XNullDescriptor>("Shared");
  ZelPtr<XNullDescriptor> late = MakeDescriptor<XNullDescriptor>("SHARED");  // one key
  ZelPtr<XNullDescriptor> own = MakeDescriptor<XNullDescriptor>("LateOnly");
  ASSERT_EQ(LoadBundle("Early", {early.Get()}), ZEL_OK);
  IXBaseResourceDescriptor* filed = Found("Shared");
  ASSERT_EQ(LoadBundle("Late", {late.Get(), own.Get()}), ZEL_OK);
  EXPECT_EQ(Found("shared"), filed);
  ASSERT_EQ(grm->UnloadBundle("Late"), ZEL_OK);
  EXPECT_EQ(Found("Shared"), filed);  // the earlier bundle keeps its name
  EXPECT_EQ(Found("LateOnly"), nullptr);
  EXPECT_FALSE(Create("LateOnly"));
  EXPECT_FALSE(Create("NeverLoaded"));
  EXPECT_FALSE(Create("Bad-Name"));

  // A live instance of an unloaded bundle keeps its descriptor and its graph in the bin.
  ZelPtr<IXResourceInstance> live = Create("Shared", 4);
  ASSERT_TRUE(live);
  ASSERT_EQ(grm->UnloadBundle("Early"), ZEL_OK);
  EXPECT_EQ(Found("Shared"), nullptr);
  EXPECT_EQ(live->GetDescriptor(), filed);
  EXPECT_FALSE(filed->IsPrepared());
  EXPECT_EQ(XGraphicalResourceManager::GetSceneBinNode(4)->m_Children.GetCount(), 1u);
}

TEST_F(XrmBundleTest, NamesWithOneHashAreStillTwoBundlesScenesAndCallbacks) {
  // "CbaB" and "Cbba" have the same string hash.
  StringTables tables;
  tables.scenes = {"CbaB", "Cbba"};
  tables.callbacks = {"CbaB", "Cbba"};
  ASSERT_EQ(LoadStringTables(tables), ZEL_OK);
  EXPECT_EQ(grm->SetSceneNumber("Cbba", 12), ZEL_OK);
  EXPECT_EQ(grm->SetSceneNumber("CbaB", 11), ZEL_OK);
  EXPECT_EQ(grm->GetSceneNumber(0), 11);
  EXPECT_EQ(grm->GetSceneNumber(1), 12);
  EXPECT_EQ(grm->SetCallbackFunction("Cbba", &OtherInit), ZEL_OK);
  EXPECT_EQ(grm->SetCallbackFunction("CbaB", &RecordInit), ZEL_OK);
  XCallbackFunction fn = nullptr;
  ASSERT_EQ(grm->GetCallbackFunction(0, &fn), ZEL_OK);
  EXPECT_EQ(fn, reinterpret_cast<XCallbackFunction>(&RecordInit));
  ASSERT_EQ(grm->GetCallbackFunction(1, &fn), ZEL_OK);
  EXPECT_EQ(fn, reinterpret_cast<XCallbackFunction>(&OtherInit));

  ZelPtr<XNullDescriptor> a = MakeDescriptor<XNullDescriptor>("InFirst");
  ZelPtr<XNullDescriptor> b = MakeDescriptor<XNullDescriptor>("InSecond");
  ASSERT_EQ(LoadBundle("CbaB", {a.Get()}), ZEL_OK);
  ASSERT_EQ(LoadBundle("Cbba", {b.Get()}), ZEL_OK);
  ASSERT_EQ(grm->UnloadBundle("Cbba"), ZEL_OK);
  EXPECT_NE(Found("InFirst"), nullptr);
  EXPECT_EQ(Found("InSecond"), nullptr);
}

TEST_F(XrmBundleTest, StringTablesGiveCustomValuesScenesAndCallbacksByIndex) {
  StringTables tables;
  tables.scenes = {"kSceneGame", "kSceneNever"};
  tables.callbacks = {"Init", "Plain"};
  tables.custom = {"12", "abc", "0", " -7x"};
  ASSERT_EQ(LoadStringTables(tables), ZEL_OK);
  XBundleStringTables* held = grm->GetBundleStringTables();
  ASSERT_NE(held, nullptr);
  struct Case {
    uint32_t index;
    uintptr_t value;
  };
  for (const Case& c : {Case{0, 12}, Case{1, reinterpret_cast<uintptr_t>(held->m_CustomData[1].c_str())},
                        Case{2, reinterpret_cast<uintptr_t>(held->m_CustomData[2].c_str())},
                        Case{3, static_cast<uintptr_t>(intptr_t{-7})}}) {
    uintptr_t value = 0;
    EXPECT_EQ(grm->GetCustomData(c.index, &value), ZEL_OK) << c.index;
    EXPECT_EQ(value, c.value) << c.index;
  }
  uintptr_t value = 99;
  EXPECT_EQ(grm->GetCustomData(4, &value), ZEL_E_FAIL);

  EXPECT_EQ(grm->SetSceneNumber("kSceneGame", 30), ZEL_OK);
  EXPECT_EQ(grm->SetSceneNumber("kSceneGame", 31), ZEL_OK);  // a later number wins
  EXPECT_EQ(grm->SetSceneNumber("kSceneMissing", 3), ZEL_E_FAIL);
  EXPECT_EQ(grm->GetSceneNumber(0), 31);
  EXPECT_EQ(grm->GetSceneNumber(1), 0);   // never bound
  EXPECT_EQ(grm->GetSceneNumber(2), 0);   // out of range
  XCallbackFunction fn = nullptr;
  EXPECT_EQ(grm->GetCallbackFunction(2, &fn), ZEL_E_FAIL);

  EXPECT_EQ(grm->SetCallbackFunction("Init", &RecordInit), ZEL_OK);
  EXPECT_EQ(grm->SetCallbackFunction("Init", &OtherInit), ZEL_E_FAIL);  // the first stays
  EXPECT_EQ(grm->SetCallbackFunction("Plain", &NoArguments), ZEL_OK);
  EXPECT_EQ(grm->SetCallbackFunction("Missing", &NoArguments), ZEL_E_FAIL);
  ASSERT_EQ(grm->GetCallbackFunction(0, &fn), ZEL_OK);
  EXPECT_EQ(fn, reinterpret_cast<XCallbackFunction>(&RecordInit));

  // Loading again clears every binding.
  ASSERT_EQ(LoadStringTables(tables), ZEL_OK);
  EXPECT_EQ(grm->GetSceneNumber(0), 0);
  ASSERT_EQ(grm->GetCallbackFunction(0, &fn), ZEL_OK);
  EXPECT_EQ(fn, nullptr);
  EXPECT_EQ(grm->SetCallbackFunction("Init", &OtherInit), ZEL_OK);

  // A scene bound by name is what a descriptor's archived scene index resolves to.
  EXPECT_EQ(grm->SetSceneNumber("kSceneGame", 40), ZEL_OK);
  ZelPtr<XCustomDescriptor> placed = Custom("Placed");
  placed->SetSceneIndex(0);
  ASSERT_EQ(LoadBundle("Placed", {placed.Get()}), ZEL_OK);
  EXPECT_EQ(Found("Placed")->GetSceneIndex(), 40);
  ZelPtr<IXResourceInstance> there = Create("Placed");  // 255: the descriptor's scene
  ASSERT_TRUE(there);
  EXPECT_EQ(there->GetSceneIndex(), 40);
  EXPECT_EQ(XGraphicalResourceManager::GetSceneBinNode(40)->m_Children.GetCount(), 1u);
}

TEST_F(XrmBundleTest, DamagedStringTablesAreRefusedAndTheTablesBeforeStay) {
  StringTables tables;
  tables.scenes = {"kSceneGame"};
  ASSERT_EQ(LoadStringTables(tables), ZEL_OK);
  XBundleStringTables* before = grm->GetBundleStringTables();
  const std::vector<uint8_t> bytes = WriteStringTables(tables);
  for (size_t cut = 0; cut < bytes.size(); cut += 5)
    EXPECT_LT(GrmLoadBundleStringTablesFromMemory("Cut", bytes.data(), static_cast<uint32_t>(cut)), 0) << cut;
  // A bundle is no string table: its set has no graph of that type.
  ZelPtr<XNullDescriptor> a = MakeDescriptor<XNullDescriptor>("A");
  const std::vector<uint8_t> bundle = WriteBundle({a.Get()});
  EXPECT_LT(GrmLoadBundleStringTablesFromMemory("Bundle", bundle.data(), static_cast<uint32_t>(bundle.size())), 0);
  EXPECT_EQ(grm->GetBundleStringTables(), before);
  EXPECT_EQ(grm->GetSceneNameCount(), 1u);
}

}  // namespace
}  // namespace XrmTest
