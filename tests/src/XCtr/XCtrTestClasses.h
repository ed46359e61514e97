// Small container classes for the container tests: one with a field of every kind, a
// versioned base and derived pair, and a class without fields.
#pragma once
#include <functional>
#include <vector>

#include "XBase/ValueTypeInfo.h"
#include "XBase/ZelPtr.h"
#include "XMath/XFrustum.h"
#include "XMath/XMatrix4.h"
#include "XMath/XMatrix43.h"
#include "XMath/XQuat.h"
#include "XMath/XValueTypes.h"
#include "XCtr/XContainer.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFDescriptor.h"

namespace CtrTest {

struct Vec3 {
  float x, y, z;
};
struct Rgba {
  uint8_t r, g, b, a;
};
XBase::ValueTypeInfo* Vec3Type();
XBase::ValueTypeInfo* RgbaType();

enum Land : uint32_t { kElectRand, kQuickRand, kFixedRand, kMaze, kCavern, kFortified };
extern const char* const kLandNames[];

// A field of every kind the descriptors handle.
class AllKinds : public XContainer {
  ZEL_DECLARE_CLASS(AllKinds, XContainerClass)

 public:
  bool b = false;
  uint8_t u8 = 0;
  int8_t i8 = 0;
  uint16_t u16 = 0;
  int16_t i16 = 0;
  uint32_t u32 = 0;
  int32_t i32 = 0;
  uint64_t u64 = 0;
  int64_t i64 = 0;
  float f32 = 0;
  double f64 = 0;
  uint32_t land = 0;  // enumeration Land
  uint32_t bits32 = 0;
  uint64_t bits64 = 0;
  void* ptr = nullptr;
  ZelPtr<XContainer> child;
  ZelPtr<ZelIUnknown> object;
  XString name;
  Vec3 pos{};
  Rgba colour{};
  XMField<uint8_t> bytes;
  XMField<uint16_t> shorts;
  XMField<XString> names;
  XMField<XContainer*> children;

  // Accessors used by the records of some fields, to show that copies pass through them.
  int32_t GetI32() const { return i32; }
  void SetI32(int32_t v) {
    i32 = v;
    ++setterCalls;
  }
  const XString& GetName() const { return name; }
  void SetName(const XString& v) { name = v; }
  const Vec3* GetPos() const { return &pos; }
  void SetPos(const Vec3* v) { pos = *v; }
  XContainer* GetChild() const { return child.Get(); }
  void SetChild(XContainer* c) { child = c; }
  uint32_t GetLand() const { return land; }
  void SetLand(Land v) { land = v; }

  int setterCalls = 0;

  static ZelResult InitClass(ZelClass* cls);
};

// Field 1 is read from data of version 2 on.
class VersionedBase : public XContainer {
  ZEL_DECLARE_CLASS(VersionedBase, XContainerClass)

 public:
  int32_t first = 0;
  int32_t second = 0;
  static ZelResult InitClass(ZelClass* cls);
};

// Field numbers 0 and 1 again (like the base's), plus an obsolete field and a run-time field.
class VersionedDerived : public VersionedBase {
  ZEL_DECLARE_CLASS(VersionedDerived, XContainerClass)

 public:
  int32_t d0 = 0;
  int32_t d1 = 0;
  int32_t gone = 0;     // obsolete from version 2
  int32_t runtime = 0;  // not streamed
  int32_t later = 0;    // in the data from version 3
  static ZelResult InitClass(ZelClass* cls);
};

class Empty : public XContainer {
  ZEL_DECLARE_CLASS(Empty, XContainerClass)
};

// Fields of the engine's own math types. The constructor zeroes the whole values, padding
// included, so that byte comparisons of whole fields are meaningful.
class MathKinds : public XContainer {
  ZEL_DECLARE_CLASS(MathKinds, XContainerClass)

 public:
  MathKinds();
  XVector3 vector3;
  XMatrix4 matrix4;
  XMatrix43 matrix43;
  XColor4f colour4f;
  XColor4ub colour4ub;
  XFrustum frustum;
  XRay ray;
  XQuat quat;
  XMField<XVector3> points;
  static ZelResult InitClass(ZelClass* cls);
};

// A container that writes and reads its stream through the object stream operations
// directly, for tests of the exact bytes of each operation.
class ArchiveProbe : public XContainer {
  ZEL_DECLARE_CLASS(ArchiveProbe, XContainerClass)

 public:
  ZelResult Write(IXObjectOutputStream* out) override;
  ZelResult Read(IXObjectInputStream* in) override;

  std::vector<uint8_t> block = std::vector<uint8_t>(300, 0x5A);  // a counted block of bytes
  ZelPtr<XContainer> other;
  XString first = "b", second = "a";
  _ZELGUID guids[3] = {};
  // Called at the start of Read (validations, versions).
  static std::function<void(ArchiveProbe*, IXObjectInputStream*)> s_OnRead;
};

// A small picture (as an image: a name, a size and its pixels), which is no group.
class Picture : public XContainer {
  ZEL_DECLARE_CLASS(Picture, XContainerClass)

 public:
  XString name;
  uint16_t width = 0, height = 0;
  XMField<uint8_t> pixels;
  static ZelResult InitClass(ZelClass* cls);
};

// A group (as the scene graph's): its children are groups only, as the field's record says;
// its pictures field holds pictures.
class Group : public XContainer {
  ZEL_DECLARE_CLASS(Group, XContainerClass)

 public:
  XString name;
  XMField<XContainer*> children;
  XMField<XContainer*> pictures;
  static ZelResult InitClass(ZelClass* cls);
};

// A new object of a test class, held.
template <class T>
ZelPtr<T> New() {
  ZelIUnknown* created = T::StaticClass()->CreateInstance();
  return ZelPtr<T>(static_cast<T*>(static_cast<IXSerializable*>(created)));
}

// The live objects of the test classes and of the container root, for leak checks.
inline uint32_t LiveTestContainers() {
  uint32_t n = 0;
  for (ZelClass* c : {AllKinds::StaticClass(), MathKinds::StaticClass(), VersionedBase::StaticClass(),
                      VersionedDerived::StaticClass(), Empty::StaticClass(), ArchiveProbe::StaticClass(),
                      Picture::StaticClass(), Group::StaticClass(),
                      XContainer::StaticClass()})
    n += c->GetInstanceCount();
  return n;
}

}  // namespace CtrTest

void RegisterXCtrTestClasses();
