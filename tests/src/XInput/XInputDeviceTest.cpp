/*
 * Covers two layers: the default device and manager, which answer unimplemented calls with
 * ZEL_E_NOTIMPL, and the callback lists of a platform device. The first two tests make their
 * objects through Create; the last takes its keyboard from the fixture's manager, whose Update
 * delivers the pushed event to the recorder. Some output arguments are preset to odd values, so
 * that a written result can be told from one left alone.
 */
#include "InputDeviceFixture.h"
#include "XInput/XInputDevice.h"
#include "XInput/XInputDeviceManager.h"

namespace {

template <class I>
ZelPtr<I> Create(const _ZELGUID& clsid, const _ZELGUID& iid) {
  I* raw = nullptr;
  // EXPECT rather than ASSERT, which needs a function returning void; a failed creation is
  // reported, but the function still returns a pointer.
  EXPECT_GE(ZelCreateInstance(clsid, iid, reinterpret_cast<void**>(&raw)), 0);
  ZelPtr<I> p;
  p.Attach(raw);
  return p;
}

int32_t Nothing(IXInputDevice*, const XInputEvent*) { return 0; }

TEST(XInputDeviceTest, TheDefaultDeviceImplementsOnlyItsBinding) {
  ZelPtr<IXInputDevice> device = Create<IXInputDevice>(CLSID_XInputDevice, IID_IXInputDevice);
  ASSERT_NE(device.Get(), nullptr);
  const XInputEvent filter = {};
  // Set to its own address, so that the null check shows Update clearing it even while refusing
  // the call.
  IXDeviceState* state = reinterpret_cast<IXDeviceState*>(&state);
  XString name("kept");
  EXPECT_EQ(device->Update(&state), ZEL_E_NOTIMPL);
  EXPECT_EQ(state, nullptr);
  EXPECT_EQ(device->RegisterControlCallback(&Nothing, filter), ZEL_E_NOTIMPL);
  EXPECT_EQ(device->UnregisterControlCallback(&Nothing, filter), ZEL_E_NOTIMPL);
  EXPECT_EQ(device->AddCallback(&Nothing), ZEL_E_NOTIMPL);
  EXPECT_EQ(device->RemoveCallback(&Nothing), ZEL_E_NOTIMPL);
  EXPECT_EQ(device->GetControlName(0, 36, name), ZEL_E_NOTIMPL);
  EXPECT_STREQ(name.c_str(), "kept");
  EXPECT_EQ(device->GetState(), nullptr);
  EXPECT_EQ(device->GetControllerType(), kXInputAnyDevice);
  EXPECT_FALSE(device->IsConnected());

  // The binding: unbound, requesting, bound.
  EXPECT_FALSE(device->IsBound());
  EXPECT_EQ(device->GetBinding(), kXInputUnbound);
  device->RequestBinding();
  EXPECT_TRUE(device->IsRequestingBinding());
  EXPECT_FALSE(device->IsBound());
  ZelPtr<IXInputDeviceManager> manager =
      Create<IXInputDeviceManager>(CLSID_XInputDeviceManager, IID_IXInputDeviceManager);
  // Sets the manager along with player 0, and ends the pending request.
  device->SetBinding(manager.Get(), 0);
  EXPECT_TRUE(device->IsBound());
  EXPECT_FALSE(device->IsRequestingBinding());
  EXPECT_EQ(device->GetManager(), manager.Get());
  device->Unbind();
  EXPECT_EQ(device->GetBinding(), kXInputUnbound);
}

TEST(XInputDeviceTest, TheDefaultManagerHasNoDevices) {
  ZelPtr<IXInputDeviceManager> manager =
      Create<IXInputDeviceManager>(CLSID_XInputDeviceManager, IID_IXInputDeviceManager);
  ASSERT_NE(manager.Get(), nullptr);
  uint32_t count = 9;
  EXPECT_EQ(manager->GetDevices(&count), nullptr);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(manager->Update(), ZEL_E_NOTIMPL);
  EXPECT_EQ(manager->AddCallback(&Nothing, kXInputAnyDevice), ZEL_E_NOTIMPL);
  EXPECT_EQ(manager->GetDevice(0), nullptr);
  EXPECT_EQ(manager->GetLastBoundIndex(), -1);
}

using XPlatformInputDeviceTest = InputDeviceFixture;

TEST_F(XPlatformInputDeviceTest, CallbackListsKeepDuplicatesAndRemoveTheFirstMatch) {
  IXInputDevice* keyboard = Keyboard();
  ASSERT_EQ(keyboard->AddCallback(&Record), ZEL_OK);
  ASSERT_EQ(keyboard->AddCallback(&Record), ZEL_OK);
  // One event reaches the callback twice, once per registration. Each removal takes out a single
  // entry, so the third one fails.
  keyboard->PushEvent(1, true);
  manager->Update();
  EXPECT_EQ(Recorded().size(), 2u);
  EXPECT_EQ(keyboard->RemoveCallback(&Record), ZEL_OK);
  EXPECT_EQ(keyboard->RemoveCallback(&Record), ZEL_OK);
  EXPECT_EQ(keyboard->RemoveCallback(&Record), ZEL_E_FAIL);

  // Filters: the device's own type or "any"; removal matches every field but the value.
  XInputEvent filter = {};
  filter.deviceKind = kXInputMouse;
  EXPECT_EQ(keyboard->RegisterControlCallback(&Record, filter), ZEL_E_FAIL);
  EXPECT_EQ(keyboard->UnregisterControlCallback(&Record, filter), ZEL_E_FAIL);
  filter.deviceKind = kXInputAnyDevice;
  filter.code = 36;
  // Registered as "any" but held under the keyboard's own type, which is why the removal below
  // matches with kXInputKeyboard.
  ASSERT_EQ(keyboard->RegisterControlCallback(&Record, filter), ZEL_OK);
  filter.deviceKind = kXInputKeyboard;
  filter.binding = 1;
  // A failed removal leaves the entry in place: the wrong binding and the other callback both miss
  // it, and the matching call further down still succeeds.
  EXPECT_EQ(keyboard->UnregisterControlCallback(&Record, filter), ZEL_E_FAIL);
  filter.binding = 0;
  EXPECT_EQ(keyboard->UnregisterControlCallback(&RecordToo, filter), ZEL_E_FAIL);
  filter.extra.raw = 1;  // the value the filter was last called with does not count
  EXPECT_EQ(keyboard->UnregisterControlCallback(&Record, filter), ZEL_OK);
  EXPECT_EQ(keyboard->UnregisterControlCallback(&Record, filter), ZEL_E_FAIL);
}

}  // namespace
