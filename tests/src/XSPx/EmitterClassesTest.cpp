// The emitter classes as data: constructed defaults, the kind each class runs as, archives of
// every field, older schema versions read with the newer fields at their defaults, and clones
// whose runs leave their templates as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "EmitterTestSupport.h"
#include "XBase/PrimitiveTypes.h"
#include "XBase/XMemoryStream.h"
#include "XCtr/BinaryObjectStream.h"
#include "XCtr/XBinaryObjectOut.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XSFDescriptor.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XMissileTrailEmitter.h"
#include "XSPx/XMultipleAnimSetEmitter.h"
#include "XSPx/XRainEmitter.h"
#include "XSPx/XRespawningParticleEmitter.h"
#include "XSPx/XSPxIds.h"
#include "XSPx/XSnowEmitter.h"

using namespace XSPxTest;

namespace {

// Runs the writer over an in-memory stream and copies the result into a vector, so a caller can
// edit the bytes before giving them to ReadArchive. The stream is detached from the writer first
// and the bytes are copied after that. Both checks are non-fatal: a failed write still returns
// whatever bytes the stream holds.
std::vector<uint8_t> WriteArchive(XContainer* root) {
  ZelPtr<XMemoryStream> memory(XMemoryStream::CreateInstance());
  ZelPtr<XBinaryObjectOut> out(static_cast<XBinaryObjectOut*>(
      static_cast<IXObjectOutputStream*>(XBinaryObjectOut::StaticClass()->CreateInstance())));
  EXPECT_GE(out->SetStream(memory), 0);
  EXPECT_EQ(out->WriteObject(root, nullptr, false), ZEL_OK);
  out->SetStream(nullptr);
  return std::vector<uint8_t>(memory->GetData(), memory->GetData() + memory->GetSize());
}

// A failed load is recorded here without stopping the test, so the callers assert on the returned
// pointer before they use it. The cast to XContainer is unchecked and relies on the archive's root
// being a container, as it is for whatever WriteArchive wrote.
ZelPtr<XContainer> ReadArchive(const std::vector<uint8_t>& bytes) {
  IXSerializable* root = nullptr;
  EXPECT_EQ(ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root), ZEL_OK);
  ZelPtr<XContainer> held;
  held.Attach(static_cast<XContainer*>(root));
  return held;
}

// Marks the archive's record of class id as written at the given class version.
void SetStoredVersion(std::vector<uint8_t>& bytes, const _ZELGUID& id, uint8_t version) {
  using namespace BinaryObjectStream;
  // The type records follow the header back to back with a fixed size, so the walk needs no length
  // field. The bound keeps a whole record inside the vector before its bytes are touched, and the
  // first record without the tag ends the table. Within a record the version is the byte at offset
  // 4 and the class id starts at offset 16.
  for (size_t at = kHeaderSize; at + kTypeRecordSize <= bytes.size(); at += kTypeRecordSize) {
    uint8_t* record = bytes.data() + at;
    if (std::memcmp(record, kTypeTag, 4) != 0) break;
    if (std::memcmp(record + 16, &id, sizeof(_ZELGUID)) != 0) continue;
    record[4] = version;
    return;
  }
  ADD_FAILURE() << "no type record of the class";
}

// Every field descriptor of the container's class chain up to the emitter base.
std::vector<XFieldDescriptor*> EmitterFields(XContainer* c) {
  std::vector<XFieldDescriptor*> fields;
  // The walk starts at the most derived class, so its fields come first and those of
  // XParticleEmitter last. The break sits after the inner loop because the emitter base's own
  // fields belong in the list; only the classes above it are left out.
  for (ZelClass* cls = c->GetClass(); cls; cls = cls->GetBaseClass()) {
    auto* cc = static_cast<XContainerClass*>(cls);
    for (uint32_t i = 0; i < cc->GetFieldCount(); ++i) fields.push_back(cc->GetOwnFieldDescriptor(i));
    if (cls == XParticleEmitter::StaticClass()) break;
  }
  return fields;
}

// Gives every field but the particle set a value of its own that differs from the default.
void FillEveryField(XContainer* c) {
  // The counter runs on from field to field and is not reset, which keeps two fields from being
  // given the same numbers. If a reader swapped two fields, the comparison after the round trip
  // would show it.
  float next = 1.0f;
  for (XFieldDescriptor* d : EmitterFields(c)) {
    // A string cannot be set from float components, so it is parsed from text that holds the
    // field's own name, which differs from field to field.
    if (d->GetType() == XBase::StringTypeInfo::Instance()) {
      static_cast<XSFStringDescriptor*>(d)->ParseField((std::string("text of ") + d->GetName()).c_str(), c);
      continue;
    }
    // Sixteen numbers are used up per field, one for each bit of the mask 0xFFFF, however few
    // components the field has. The first field that is not a string is offered 1 to 16, the next
    // one 17 to 32.
    float values[16];
    for (float& v : values) v = next++;
    d->SetFieldComponents(c, 0xFFFF, values);
  }
}

TEST(EmitterClasses, NewEmittersHaveTheirDefaults) {
  const struct {
    ZelClass* cls;
    uint32_t rotationDirection;  // 99: the class has none
    EmitterKind kind;
  } cases[] = {
      {XParticleEmitter::StaticClass(), 99, kEmitterKindNone},
      {XBasicEmitter::StaticClass(), kRotationDirectionNone, kEmitterKindBasic},
      {XMissileTrailEmitter::StaticClass(), kRotationDirectionAny, kEmitterKindTrail},
      {XSnowEmitter::StaticClass(), 99, kEmitterKindSnow},
      {XRainEmitter::StaticClass(), 99, kEmitterKindNone},
      {XRespawningParticleEmitter::StaticClass(), 99, kEmitterKindNone},
      {XMultipleAnimSetEmitter::StaticClass(), kRotationDirectionNone, kEmitterKindNone},
  };
  // Each class is created through its class object, as a loader would do, so the values checked
  // are those the constructor leaves, before any setter or start has run.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls->GetName());
    ZelPtr<XParticleEmitter> e(static_cast<XParticleEmitter*>(c.cls->CreateInstance()));
    ASSERT_TRUE(e);
    EXPECT_EQ(GetEmitterKind(e), c.kind);
    EXPECT_EQ(e->GetBoundsSphereRadius(), 10000000.0f);
    EXPECT_EQ(e->GetBlendMode(), kBlendModeNormal);
    EXPECT_TRUE(e->GetEmitterXForm()->IsIdentity(0.0f));
    EXPECT_TRUE(e->GetCameraMatrix()->IsIdentity(0.0f));
    const XMatrix3& g = *e->GetGravityMatrix();
    EXPECT_TRUE(g.m11 == 1.0f && g.m22 == 1.0f && g.m33 == 1.0f && g.m12 == 0.0f && g.m21 == 0.0f);
    EXPECT_FALSE(e->GetActive());
    EXPECT_EQ(e->GetMaxParticles(), 0u);
    EXPECT_EQ(e->GetParticleSet(), nullptr);
    EXPECT_EQ(e->GetState(), nullptr);
    if (c.rotationDirection != 99) {
      // The emitter is held here as its base class, so the direction is found by field name and
      // read at the descriptor's offset. This also ties the name and the offset to the member that
      // the constructor sets. Copying with memcpy avoids reading the member through a pointer of
      // another type.
      XFieldDescriptor* d = static_cast<XContainerClass*>(c.cls)->FindFieldByName("RotationDirection");
      ASSERT_NE(d, nullptr);
      uint32_t stored = 0;
      std::memcpy(&stored, reinterpret_cast<const char*>(e.Get()) + d->GetOffset(), sizeof stored);
      EXPECT_EQ(stored, c.rotationDirection);
    }
  }
}

// The kind passed to StartEmitter and UpdateEmitter has to match the emitter's class. A start with
// the wrong kind leaves the state null, and the same emitter can still be started properly
// afterwards, as the second half does.
TEST(EmitterClasses, OnlyTheKindOfTheEmittersClassRunsIt) {
  auto basic = MakeEmitter<XBasicEmitter>(10, 100.0f);
  StartEmitter(basic, kEmitterKindSnow, 0.0f, nullptr);
  EXPECT_EQ(basic->GetState(), nullptr) << "a basic emitter is not snow";
  auto rain = MakeEmitter<XRainEmitter>(10, 100.0f);
  StartEmitter(rain, GetEmitterKind(rain), 0.0f, nullptr);
  EXPECT_EQ(rain->GetState(), nullptr) << "kind 0 gets no state";

  StartEmitter(basic, kEmitterKindBasic, 0.0f, nullptr);
  ASSERT_NE(basic->GetState(), nullptr);
  // At rate 100 the 100 ms since the start make at least ten births due, so a live count of 0 can
  // only come from the kind not matching. The next call repeats the same time with the right kind
  // and bears particles.
  UpdateEmitter(basic, kEmitterKindTrail, 100, false);
  EXPECT_EQ(basic->GetState()->GetLiveCount(), 0u) << "an update as another kind does nothing";
  UpdateEmitter(basic, kEmitterKindBasic, 100, false);
  EXPECT_GT(basic->GetState()->GetLiveCount(), 0u);
}

TEST(EmitterClasses, AnArchiveOfSchemaVersion3LeavesTheLaterFieldsAtTheirDefaults) {
  auto e = Make<XParticleEmitter>();
  e->SetName(XString("Sparks"));
  e->SetEmitterStaysAliveWhenExpired(true);
  e->SetMinSpreadAngle(12.0f);
  e->SetCylinderEmitterMinHeight(1.5f);
  e->SetCylinderEmitterMaxHeight(4.0f);
  e->SetBlendMode(kBlendModeAdditive);  // version 4
  e->SetBoundsSphereRadius(50.0f);      // version 5
  e->SetMaxSpreadAngle(90.0f);

  // The current version goes through the same writer and reader first. This proves that both later
  // fields survive a normal round trip, so their defaults further down come from the older version
  // and not from fields that are lost anyway.
  std::vector<uint8_t> current = WriteArchive(e);
  ZelPtr<XContainer> read = ReadArchive(current);
  ASSERT_TRUE(read);
  auto* now = static_cast<XParticleEmitter*>(read.Get());
  EXPECT_EQ(now->GetBlendMode(), kBlendModeAdditive);
  EXPECT_EQ(now->GetBoundsSphereRadius(), 50.0f);

  // The same emitter as a version-3 writer stored it: the archive without the bytes of the
  // two later fields (written here with values that are easy to find), marked version 3.
  auto v3 = Make<XParticleEmitter>();
  v3->SetName(XString("Sparks"));
  v3->SetEmitterStaysAliveWhenExpired(true);
  v3->SetMinSpreadAngle(12.0f);
  v3->SetCylinderEmitterMinHeight(1.5f);
  v3->SetCylinderEmitterMaxHeight(4.0f);
  v3->SetMaxSpreadAngle(90.0f);
  // Neither value is a default, so a reader that still picked them up would fail the last two
  // checks. Their byte patterns also differ from the other values set here, which lets the search
  // below hit the right four bytes.
  const uint32_t blend = 0x5A5A5A5A;
  const float radius = -123.25f;
  v3->SetBlendMode(static_cast<BlendMode>(blend));
  v3->SetBoundsSphereRadius(radius);
  std::vector<uint8_t> bytes = WriteArchive(v3);
  // Takes out four bytes per marker, eight in total. The search compares memory bytes, so it
  // relies on the archive storing these values in the machine's own byte order; if it did not, the
  // assert would stop the test. Erasing invalidates iterators, hence a new search from the
  // beginning for each marker.
  for (const void* marker : {static_cast<const void*>(&blend), static_cast<const void*>(&radius)}) {
    const auto* m = static_cast<const uint8_t*>(marker);
    auto at = std::search(bytes.begin(), bytes.end(), m, m + 4);
    ASSERT_NE(at, bytes.end());
    bytes.erase(at, at + 4);
  }
  // The version has to be lowered together with the removal. With the current version still in the
  // record, the reader would expect the two fields and take the bytes that follow for their
  // values.
  SetStoredVersion(bytes, CLSID_XParticleEmitter, 3);
  read = ReadArchive(bytes);
  ASSERT_TRUE(read);
  auto* old = static_cast<XParticleEmitter*>(read.Get());
  // The fields that version 3 already had must come back unchanged, which shows that the shorter
  // archive is still read in step.
  EXPECT_EQ(old->GetName(), XString("Sparks"));
  EXPECT_TRUE(old->GetEmitterStaysAliveWhenExpired());
  EXPECT_EQ(old->GetMinSpreadAngle(), 12.0f);
  EXPECT_EQ(old->GetCylinderEmitterMinHeight(), 1.5f);
  EXPECT_EQ(old->GetCylinderEmitterMaxHeight(), 4.0f);
  EXPECT_EQ(old->GetMaxSpreadAngle(), 90.0f);
  EXPECT_EQ(old->GetBlendMode(), kBlendModeNormal);
  EXPECT_EQ(old->GetBoundsSphereRadius(), 10000000.0f);
}

TEST(EmitterClasses, EveryFieldOfTheClassesNotRunIsWrittenAndReadBack) {
  for (ZelClass* cls :
       {XRainEmitter::StaticClass(), XRespawningParticleEmitter::StaticClass(), XMultipleAnimSetEmitter::StaticClass(),
        XBasicEmitter::StaticClass(), XMissileTrailEmitter::StaticClass(), XSnowEmitter::StaticClass()}) {
    SCOPED_TRACE(cls->GetName());
    ZelPtr<XContainer> filled(static_cast<XContainer*>(cls->CreateInstance()));
    ZelPtr<XContainer> fresh(static_cast<XContainer*>(cls->CreateInstance()));
    FillEveryField(filled);
    ZelPtr<XContainer> read = ReadArchive(WriteArchive(filled));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetClass(), cls);
    // Two comparisons per field are needed. Differing from the fresh object proves that the field
    // really got a value; without that, a field that was neither written nor read would equal its
    // default on both sides and pass.
    for (XFieldDescriptor* d : EmitterFields(filled)) {
      if (std::strcmp(d->GetName(), "ParticleSet") == 0) continue;
      EXPECT_FALSE(d->IsFieldEqual(filled, fresh)) << d->GetName() << " was not given a value";
      EXPECT_TRUE(d->IsFieldEqual(filled, read)) << d->GetName() << " did not come back";
    }
  }
}

TEST(EmitterClasses, AClonesRunLeavesItsTemplateAsItWas) {
  auto templ = MakeEmitter<XBasicEmitter>(20, 200.0f, 0.5f);
  templ->SetSizeChange(kSizeChangeTwoStage);  // the start raises both size factors
  templ->SetLifeSpan(0.2f);
  auto trail = MakeEmitter<XMissileTrailEmitter>(20, 5.0f, 0.5f);  // the start sets the rate
  trail->SetMaxParticleGap(1.0f);
  trail->SetEmitterUsesWorldSpace(true);
  auto snow = MakeEmitter<XSnowEmitter>(20, 100.0f, 0.5f);  // the camera's tilt sets the radii
  snow->SetMaxEmitterRadius(30.0f);
  snow->SetMinEmitterRadius(10.0f);
  // The identity camera is tilted through m32 alone, so that starting or updating the snow clone
  // has radii to work out and would show up in the template if the clone shared its fields.
  XMatrix43 camera = XMatrix43::Identity;
  camera.m32 = 0.9f;
  snow->SetCameraMatrix(&camera);

  for (XParticleEmitter* t : {static_cast<XParticleEmitter*>(templ.Get()), static_cast<XParticleEmitter*>(trail.Get()),
                              static_cast<XParticleEmitter*>(snow.Get())}) {
    SCOPED_TRACE(t->GetClass()->GetName());
    // Two clones are taken before anything runs: one stays untouched as the record of the
    // template, the other is run. Comparing the template with the running clone would not do,
    // since the run changes the clone's fields.
    ZelPtr<XContainer> before(t->Clone());
    ZelPtr<XContainer> copy(t->Clone());
    auto* clone = static_cast<XParticleEmitter*>(copy.Get());
    Running run(clone);
    // Twenty updates move the clone 2 units each, 40 in all, so the trail with its gap of 1 has a
    // path to fill. The basic clone stops emitting at 200 ms, but its particles live nominally 500
    // ms, so slots are still held when the loop ends at 400 ms.
    for (uint32_t ms = 20; ms <= 400; ms += 20) {
      XMatrix43 at = *clone->GetEmitterXForm();
      at.m41 += 2.0f;
      clone->SetEmitterXForm(&at);
      run.Update(ms);
    }
    EXPECT_GT(run.State()->m_HighestSlot, -1) << "the clone ran";
    EXPECT_EQ(t->GetState(), nullptr);
    EXPECT_EQ(t->GetParticleSet(), nullptr);
    for (XFieldDescriptor* d : EmitterFields(t))
      EXPECT_TRUE(d->IsFieldEqual(t, before)) << d->GetName() << " of the template changed";
  }
}

}  // namespace
