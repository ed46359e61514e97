/*
 * Builds what the world tests stand on: class meshes, creatures in play, the bytes of expected
 * snapshot blocks, and a particle folder with its manager. The order of calls matters for the
 * particles: definitions go into the mounted folder first, as XML files or as one binary archive,
 * and Load then starts a manager on that folder and keeps what it printed. The manager stays with
 * the Particles object, which sends it its death on a reload or at the end.
 */
#include "WorldFixture.h"

#include <bit>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "XBase/XMemoryStream.h"
#include "XCtr/XCtrIds.h"
#include "XSPx/XParticleEmitter.h"
#include "XSPx/XParticleEmitterList.h"
#include "XSPx/XSPxIds.h"
#include "XXml/ZelXmlObjectFile.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"
#include "Xrm/XMeshDescriptor.h"

namespace WorldTest {

void AddClassMeshes() {
  // The four are loaded together, so finding one stands for all.
  if (XrmTest::Grm()->FindDescriptor("Scientist")) return;
  // Holds the references while the plain pointers in the second list are passed on.
  std::vector<ZelPtr<XBaseResourceDescriptor>> made;
  for (const char* name : {"Soldier", "Scout", "Scientist", "Heavy"}) {
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(name);
    XrmTest::SetMeshContent(d.Get(), {{XString("Base"), 1.0f}});
    made.emplace_back(d.Get());
  }
  std::vector<XBaseResourceDescriptor*> all;
  for (const ZelPtr<XBaseResourceDescriptor>& d : made) all.push_back(d.Get());
  XrmTest::LoadDescriptors("ClassMeshes", all);
}

Vunk* AddVunkInPlay(VunkMan& vunks, uint32_t classIndex, uint32_t team, float x, float y) {
  // Made without initialising, because the class index has to be set before Initialize runs.
  ZelPtr<Vunk> v = MakeTask<Vunk>(CLSID_Vunk, false);
  if (!v) return nullptr;
  v->SetClassIndex(classIndex);
  v->Initialize();
  v->PostInitialize();
  v->SetTeam(team);
  v->SetPosition(true, x, y);
  v->SetInPlay(true);
  EXPECT_TRUE(vunks.AddVunk(v.Get()));
  // The local reference ends here, so the caller's plain pointer relies on the manager to keep the
  // creature.
  return v.Get();
}

void PutU32(std::vector<uint8_t>& bytes, uint32_t v) {
  // Lowest byte first, whatever the host's order: 0x11223344 becomes 44 33 22 11.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Writes the float's bit pattern, not its rounded value: 1.0f is 0x3F800000 and gives 00 00 80 3F.
void PutF32(std::vector<uint8_t>& bytes, float v) { PutU32(bytes, std::bit_cast<uint32_t>(v)); }
void PutFill(std::vector<uint8_t>& bytes, uint32_t n) { bytes.insert(bytes.end(), n, 0xFA); }

ZelPtr<XParticleEmitter> Definition(const char* name, uint32_t maxParticles) {
  ZelIUnknown* obj = ZelCreateInstance(CLSID_XParticleEmitter);
  EXPECT_NE(obj, nullptr);
  ZelPtr<XParticleEmitter> d(static_cast<XParticleEmitter*>(static_cast<IXSerializable*>(obj)));
  d->SetName(XString(name));
  d->SetMaxParticles(maxParticles);
  d->SetLifeSpan(2.0f);
  return d;
}

Particles::~Particles() {
  if (m_Manager) SendDeath(m_Manager.Get());
}

void Particles::PutDefinition(const std::string& file, const char* name) {
  ZelPtr<XParticleEmitter> d = Definition(name);
  m_Folder.Put("common/Particles/" + file, "");
  EXPECT_GE(ZelWriteXmlObjectFile(("common:/Particles/" + file).c_str(), d.Get()), 0) << file;
}

void Particles::PutArchive(const std::vector<const char*>& names) {
  ZelIUnknown* obj = ZelCreateInstance(CLSID_XParticleEmitterList);
  ASSERT_NE(obj, nullptr);
  ZelPtr<XParticleEmitterList> list(static_cast<XParticleEmitterList*>(static_cast<IXSerializable*>(obj)));
  for (const char* name : names) list->Append(Definition(name).Get());
  ZelPtr<XMemoryStream> mem(ZelCreateMemoryStream(false));
  IXObjectOutputStream* out = nullptr;
  ASSERT_GE(ZelCreateInstance(CLSID_XBinaryObjectOut, IID_IXObjectOutputStream, reinterpret_cast<void**>(&out)), 0);
  out->SetStream(mem.Get());
  ASSERT_EQ(out->WriteObject(list.Get(), "root", false), ZEL_OK);
  out->Release();
  // The size is passed along because binary data may contain zero bytes, which would cut a plain C
  // string short.
  m_Folder.Put("common/Particles/ParticleData.zel",
               std::string(reinterpret_cast<const char*>(mem->GetData()), mem->GetSize()));
}

ParticleMan& Particles::Load() {
  if (m_Manager) SendDeath(m_Manager.Get());
  ZelIUnknown* obj = ZelCreateInstance(CLSID_ParticleMan);
  EXPECT_NE(obj, nullptr);
  m_Manager = static_cast<ParticleMan*>(static_cast<IXSerializable*>(obj));
  // Only the birth is captured, so the log holds just the messages of loading. gtest allows one
  // stdout capture at a time, so a caller must not have its own open.
  testing::internal::CaptureStdout();
  EXPECT_EQ(SendBirth(m_Manager.Get()), 0);
  m_Log = testing::internal::GetCapturedStdout();
  return *m_Manager;
}

}  // namespace WorldTest
