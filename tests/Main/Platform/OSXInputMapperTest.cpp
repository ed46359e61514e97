// The key mappings over a store of the test's own: assigning keys, the lookups, the defaults
// and what a load takes from the store.
#include "VunksiPhoneZIZ/Classes/OSXInputMapper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Support/LogCapture.h"

namespace {

// The flag is kept from the write that made the entry, so a test can tell a default's write from a
// plain one.
struct StoredValue {
  uint32_t value;
  bool onlyIfAbsent;
};
std::map<std::string, StoredValue> g_Store;

// A missing key leaves the caller's value untouched, so the result has to be looked at first.
bool StoreGet(const char* key, uint32_t* value) {
  const auto at = g_Store.find(key);
  if (at == g_Store.end()) return false;
  *value = at->second.value;
  return true;
}
// With onlyIfAbsent set, an entry already there keeps both its value and its flag; otherwise both
// are replaced.
void StoreSet(const char* key, uint32_t value, bool onlyIfAbsent) {
  if (onlyIfAbsent && g_Store.count(key)) return;
  g_Store[key] = StoredValue{value, onlyIfAbsent};
}
bool StoreSave() { return true; }

class OSXInputMapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Store.clear();
    // The mapper is a single instance that keeps its keys from test to test, so each test starts
    // from an emptied store and the defaults. SetDefaults without an argument changes the keys in
    // memory and writes nothing.
    OSXInputMapper::SetMappingStore(&StoreGet, &StoreSet, &StoreSave);
    mapper->SetDefaults();
  }
  void TearDown() override { OSXInputMapper::SetMappingStore(nullptr, nullptr, nullptr); }
  std::vector<uint32_t> Keys() const {
    std::vector<uint32_t> keys;
    for (int32_t a = 0; a < OSXInputMapper::kActionCount; ++a) keys.push_back(mapper->GetKeyForAction(a));
    return keys;
  }

  OSXInputMapper* mapper = OSXInputMapper::GetInstance();
};

TEST_F(OSXInputMapperTest, AKeyMovesToTheActionItIsAssignedTo) {
  EXPECT_EQ(mapper->SetKey(kIGAJump, 49), 0);
  EXPECT_EQ(mapper->GetKeyForAction(kIGAJump), 49u);
  // A key belongs to one action at a time: giving 49 to Jump takes it from Fire.
  EXPECT_FALSE(mapper->IsAssigned(kIGAFire));
  EXPECT_EQ(mapper->GetActionForKey(49), kIGAJump);
  testing::internal::CaptureStdout();
  EXPECT_EQ(mapper->GetActionForKey(255), -1) << "an unassigned action is not the key 255";
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Input not found."), std::string::npos);

  // Return was Jump's and is held by none now: assigning it finds no holder.
  testing::internal::CaptureStdout();
  EXPECT_EQ(mapper->SetKey(kIGAFire, 36), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Input not found."), std::string::npos);
  EXPECT_EQ(mapper->GetActionForKey(36), kIGAFire);

  const std::vector<uint32_t> before = Keys();
  // The first values outside the actions 0-32, one at each end. A refused call must not take 49
  // from Jump on the way, which is why the keys are compared before and after.
  for (int32_t action : {-1, 33}) {
    EXPECT_EQ(mapper->SetKey(action, 49), 1) << action;
    EXPECT_FALSE(mapper->IsAssigned(action));
  }
  EXPECT_EQ(Keys(), before);
}

TEST_F(OSXInputMapperTest, DefaultsAreStoredOnlyWhenAskedAndOnlyWhereNothingIs) {
  mapper->SetKey(kIGAJump, 7);
  mapper->SetDefaults();
  EXPECT_TRUE(g_Store.empty());
  EXPECT_EQ(mapper->GetKeyForAction(kIGAJump), 36u);

  g_Store["kIGAFire"] = StoredValue{3, false};
  mapper->SetDefaults(true);
  // One entry for each action: Fire's, put there above, and 32 written by the call.
  EXPECT_EQ(g_Store.size(), 33u);
  EXPECT_EQ(g_Store["kIGAJump"].value, 36u);
  EXPECT_TRUE(g_Store["kIGAJump"].onlyIfAbsent);
  EXPECT_EQ(g_Store["kIGAQuickSelect12"].value, 111u);
  EXPECT_EQ(g_Store["kIGAFire"].value, 3u) << "a stored key is kept";
}

// A load takes the stored key codes 0-126; 255 keeps the action's key, and anything else (the
// store is synchronised with the cloud) gives the default, logged.
TEST_F(OSXInputMapperTest, ALoadTakesOnlyKeyCodes) {
  // Each action stores its own index, so the last one has to load as 32, as the end of the test
  // expects.
  for (int32_t a = 0; a < OSXInputMapper::kActionCount; ++a)
    g_Store[OSXInputMapper::GetActionName(a)] = StoredValue{static_cast<uint32_t>(a), false};
  struct Case {
    int32_t action;
    uint32_t stored;
    uint32_t loaded;
    bool logged;
  };
  const Case cases[] = {
      {kIGALeft, 126, 126, false},  {kIGARight, 0, 0, false},     {kIGAUp, 127, 13, true},
      {kIGADown, 300, 1, true},     {kIGAFire, 255, 77, false},   {kIGAZoomIn, 0xFFFFFFFFu, 24, true},
  };
  for (const Case& c : cases) g_Store[OSXInputMapper::GetActionName(c.action)].value = c.stored;
  // 77 is neither Fire's default nor its stored value, so finding it after the load shows that 255
  // left the key alone instead of giving the default 49.
  mapper->SetKey(kIGAFire, 77);
  VunksTest::LogCapture log;
  mapper->LoadMappings();
  for (const Case& c : cases) {
    const char* name = OSXInputMapper::GetActionName(c.action);
    EXPECT_EQ(mapper->GetKeyForAction(c.action), c.loaded) << name;
    EXPECT_EQ(log.Count(std::string(name) + " holds"), c.logged ? 1u : 0u) << name;
  }
  EXPECT_EQ(mapper->GetKeyForAction(kIGAQuickSelect12), 32u);
}

}  // namespace
