// The type converter service and dynamic fields.
#include <gtest/gtest.h>

#include <cmath>

#include "Support/EngineTest.h"
#include "XBase/PrimitiveTypes.h"
#include "XBase/ValueTypeInfo.h"
#include "XBase/XDxFieldManager.h"
#include "XBase/XTypeConverter.h"
#include "XBase/Zelmo.h"
#include "XCtrTestClasses.h"

using namespace XBase;

namespace {
// Asks the registry on each call and keeps no pointer, because tests below shut the service down
// and expect the next lookup to give a new one.
IXTypeConverter* Converter() {
  return static_cast<XTypeConverter*>(Zelmo::GetInstance()->GetService(CLSID_XTypeConverter));
}
// S and D must match the storage of st and dt, since the values are passed as untyped pointers.
// The result starts at zero and is returned even when a failure is expected, so a caller can also
// check whether a refused conversion wrote anything.
template <class S, class D>
D ConvertOne(S s, const TypeInfo* st, const TypeInfo* dt, ZelResult expected = ZEL_OK) {
  D d{};
  EXPECT_EQ(expected, Converter()->Convert(&s, st, &d, dt));
  return d;
}
}  // namespace

TEST(XTypeConverter, BaseConversions) {
  auto* F32 = Float32TypeInfo::Instance();
  // The fraction is cut off and the low byte kept: 300.7 becomes 300, and 300 - 256 = 44. In the
  // same way -1.5 becomes -1, which is 255 as a byte.
  EXPECT_EQ(44, (ConvertOne<float, uint8_t>(300.7f, F32, Uint8TypeInfo::Instance())));
  EXPECT_EQ(255, (ConvertOne<float, uint8_t>(-1.5f, F32, Uint8TypeInfo::Instance())));
  EXPECT_EQ(3000000000u, (ConvertOne<float, uint32_t>(3e9f, F32, Uint32TypeInfo::Instance())));
  // Values outside the int32 range and NaN both give INT32_MIN. The same 3e9 fits in a uint32 and
  // arrives unchanged there.
  EXPECT_EQ(INT32_MIN, (ConvertOne<float, int32_t>(3e9f, F32, Int32TypeInfo::Instance())));
  EXPECT_EQ(INT32_MIN, (ConvertOne<float, int32_t>(NAN, F32, Int32TypeInfo::Instance())));
  EXPECT_EQ(-2.0f, (ConvertOne<int8_t, float>(-2, Int8TypeInfo::Instance(), F32)));
  const uint8_t bools[] = {0, 1, 7};
  uint8_t bytes[3] = {9, 9, 9};
  EXPECT_EQ(ZEL_OK, Converter()->ConvertArray(bools, BooleanTypeInfo::Instance(), bytes, Uint8TypeInfo::Instance(), 3));
  // From boolean to byte the stored byte is passed on as it is, so 7 stays 7. The opposite
  // direction, next, turns any such value into 1.
  EXPECT_EQ(7, bytes[2]);
  EXPECT_EQ(1, (ConvertOne<uint8_t, uint8_t>(7, Uint8TypeInfo::Instance(), BooleanTypeInfo::Instance())));
  EXPECT_EQ(1u, (ConvertOne<uint8_t, uint32_t>(1, BooleanTypeInfo::Instance(), Uint32TypeInfo::Instance())));
  // No conversion between two integer types, nor for 64-bit ones.
  EXPECT_EQ(0u, (ConvertOne<int32_t, uint32_t>(5, Int32TypeInfo::Instance(), Uint32TypeInfo::Instance(), ZEL_E_NOTIMPL)));
  EXPECT_FALSE(Converter()->CanConvert(Int64TypeInfo::Instance(), F32));
  // The same type on both sides copies, and still reports no conversion.
  EXPECT_EQ(5, (ConvertOne<int32_t, int32_t>(5, Int32TypeInfo::Instance(), Int32TypeInfo::Instance(), ZEL_E_NOTIMPL)));
}

namespace {
// Ignores its source and writes a value that no rounding of 1.0 could give, so the result shows
// which converter ran.
ZelResult Other(const void*, const TypeInfo*, void* dst, const TypeInfo*, uint32_t) {
  *static_cast<int32_t*>(dst) = 42;
  return ZEL_OK;
}
// Uses a layout unlike the standard compound text "(x = ..., y = ...)", so the output shows
// whether the registered converter was used. It converts one element and ignores the count.
ZelResult Vec3ToString(const void* src, const TypeInfo*, void* dst, const TypeInfo*, uint32_t) {
  const auto* v = static_cast<const CtrTest::Vec3*>(src);
  static_cast<XString*>(dst)->Format("<%g|%g|%g>", v->x, v->y, v->z);
  return ZEL_OK;
}
}  // namespace

TEST(XTypeConverter, ReplacingAndCompoundText) {
  // Converters are replaced for the whole process, so this runs apart from the tests that rely on
  // the standard ones.
  VunksTest::InFreshProcess([] {
    auto* F32 = Float32TypeInfo::Instance();
    auto* I32 = Int32TypeInfo::Instance();
    XConvertFn first = Converter()->GetConverter(F32, I32);
    ASSERT_NE(nullptr, first);
    // SetConverter hands back the converter it displaces, or null where the pair had none, as with
    // Vec3 to string below.
    EXPECT_EQ(first, Converter()->SetConverter(F32, I32, &Other));
    EXPECT_EQ(42, (ConvertOne<float, int32_t>(1.0f, F32, I32)));
    EXPECT_EQ(nullptr, Converter()->SetConverter(CtrTest::Vec3Type(), StringTypeInfo::Instance(), &Vec3ToString));
    CtrTest::Vec3 v{1, 2, 3};
    XString text;
    // ToString on a compound type looks for a converter to string, so registering one changes the
    // printed text without touching the type.
    CtrTest::Vec3Type()->ToString(text, &v, nullptr, nullptr);
    EXPECT_STREQ("<1|2|3>", text.c_str());
  });
}

TEST(XTypeConverter, LastReleaseMakesTheNextLookupFresh) {
  VunksTest::InFreshProcess([] {
    EXPECT_NE(nullptr, Converter()->GetConverter(Float32TypeInfo::Instance(), Int32TypeInfo::Instance()));
    // The shutdown steps: the compound types let go of theirs, the registry of its reference.
    XShutdownValueTypeConverter();
    XShutdownBaseTypeConverters();
    EXPECT_EQ(nullptr, XTypeConverter::GetSingleton());
    IXTypeConverter* again = Converter();
    ASSERT_NE(nullptr, again);
    // Float32 to Int32 was found at the start and is missing now: the new service begins without
    // the base conversions, which a lookup alone does not register again.
    EXPECT_EQ(nullptr, again->GetConverter(Float32TypeInfo::Instance(), Int32TypeInfo::Instance()));
  });
}

// ---- Dynamic fields ---------------------------------------------------------------------

namespace {
template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(T::StaticClass()->CreateInstance()));
}
// Gives the number of holders, without the reference taken here to ask for it.
uint16_t Refs(ZelIUnknown* o) {
  uint32_t n = o->AddRef();
  o->Release();
  return static_cast<uint16_t>(n);
}
}  // namespace

TEST(XDxFieldManager, LayoutStorageAndRelease) {
  VunksTest::InFreshProcess([] {
    IXDxFieldManager* m = static_cast<XDxFieldManager*>(Zelmo::GetInstance()->GetService(CLSID_XDxFieldManager));
    ASSERT_NE(nullptr, m);
    IXDxBoolDescriptor* flag = m->AddBoolField("Visible");
    IXDxRefDescriptor* handle = m->AddRefField("OpenGLHandle");
    ASSERT_TRUE(flag && handle);
    // Field names are unique without regard to case, and across kinds: a bool field cannot take
    // the name of an existing reference field.
    EXPECT_EQ(nullptr, m->AddBoolField("openglhandle"));
    EXPECT_EQ(handle, m->FindDescriptor("OPENGLHANDLE"));
    // The flag needs one byte. With 8-byte references aligned to 8, the handle then fills bytes 8
    // to 16.
    EXPECT_EQ(16u, static_cast<XDxFieldManager*>(m)->GetLayoutSize());
    EXPECT_EQ(2u, m->GetDescriptorCount());
    EXPECT_EQ(1, handle->GetIndex());
    // Added after the layout was measured, so its storage lies behind the handle's. The checks on
    // block growth below depend on this order.
    IXDxInt32Descriptor* number = m->AddInt32Field("Number");

    ZelPtr<CtrTest::Empty> a = Make<CtrTest::Empty>(), held = Make<CtrTest::Empty>();
    flag->Set(a, true);
    uint32_t length = 0;
    static_cast<XDxFieldManager*>(m)->GetStorage(a, &length);
    // An object's block reaches only as far as the furthest field set so far. Here that is the
    // one-byte flag, so the handle lies outside the block and reads as null.
    EXPECT_EQ(1u, length);
    EXPECT_EQ(nullptr, handle->Get(a));
    EXPECT_TRUE(handle->IsDefault(a));
    EXPECT_TRUE(number->IsDefault(a));
    number->Set(a, 0);
    // IsDefault tells whether the block covers the field and does not compare values. Storing 0 in
    // the number therefore ends its default state, and the handle's with it.
    EXPECT_FALSE(number->IsDefault(a));
    EXPECT_FALSE(handle->IsDefault(a));  // inside a block grown for a later field

    handle->Set(a, held);
    EXPECT_EQ(2u, Refs(held));
    const uint16_t slot = a->GetDxSlot();
    // A slot other than 0 means that the object has a record with the manager.
    EXPECT_NE(0, slot);
    a = nullptr;  // releasing the object releases what its field holds and frees the slot
    EXPECT_EQ(1u, Refs(held));
    ZelPtr<CtrTest::Empty> b = Make<CtrTest::Empty>();
    flag->Set(b, false);
    // Setting false still needs storage, so b takes a slot, and it gets the one that a gave back.
    EXPECT_EQ(slot, b->GetDxSlot());

    // Destroying the manager releases the references its records still hold.
    handle->Set(b, held);
    EXPECT_EQ(2u, Refs(held));
    // This ends the manager's life, so m and the descriptors obtained from it must not be used
    // below.
    Zelmo::GetInstance()->UnregisterService(CLSID_XDxFieldManager, m);
    EXPECT_EQ(nullptr, XDxFieldManager::GetSingleton());
    EXPECT_EQ(1u, Refs(held));
    b = nullptr;  // no manager: nothing to touch
  });
}
