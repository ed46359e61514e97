// One update of 1,000 meshes playing looping clips and 1,000 armed two-layer particle
// effects, beside the same number of plain virtual task updates as the reference measured in
// the same run.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/BaseParticleEffect.h"
#include "VunksVUD/World/ParticleMan.h"
#include "VunksVUD/World/WorldClasses.h"
#include "XApp/Message.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XMultiStorage.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelSettings.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrIds.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XSUnit.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XParticleEmitter.h"
#include "XSPx/XParticleEmitterList.h"
#include "XSPx/XSPxIds.h"
#include "XSPx/XSPxUnit.h"
#include "XSound/XSoundUnit.h"
#include "XXml/XXmlUnit.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmMeshContent.h"
#include "BenchResources.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XrmUnit.h"

namespace {

// Counts meshes and effects separately: each round of the constructor makes one of either, so a
// timed pass updates 2 * 1,000 = 2,000 tasks.
constexpr uint32_t kEach = 1000;
// The pair of null pointers ends the table, because ZelSetSettingsTable is given no length.
const ZelSettingPair kSettings[] = {{"GRM.MaxCustom", "4096"}, {nullptr, nullptr}};

// Creates by class id and then casts down through IXSerializable, so that the compiler applies any
// base offset on the way to T. Nothing checks the casts: clsid must name T or a class derived from
// it.
template <class T>
ZelPtr<T> Make(const _ZELGUID& clsid) {
  ZelPtr<T> task(static_cast<T*>(static_cast<IXSerializable*>(ZelCreateInstance(clsid))));
  task->Initialize();
  return task;
}

// The particle folder of a temporary data tree: two emitter definitions in the archive and
// one effect of two layers.
void WriteParticleData(const std::filesystem::path& folder) {
  // An ofstream makes files but not folders, so the folder has to exist before the three writes
  // below.
  std::filesystem::create_directories(folder / "Particles");
  ZelPtr<XParticleEmitterList> list(
      static_cast<XParticleEmitterList*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_XParticleEmitterList))));
  // The same two names come back as Flash.xml and Smoke.xml in Bench.txt; change them together.
  for (const char* name : {"Flash", "Smoke"}) {
    ZelPtr<XParticleEmitter> d(
        static_cast<XParticleEmitter*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_XParticleEmitter))));
    d->SetName(XString(name));
    list->Append(d.Get());
  }
  ZelPtr<XMemoryStream> mem(ZelCreateMemoryStream(false));
  ZelPtr<IXObjectOutputStream> out;
  ZelCreateInstance(CLSID_XBinaryObjectOut, IID_IXObjectOutputStream, reinterpret_cast<void**>(&out));
  out->SetStream(mem.Get());
  if (out->WriteObject(list.Get(), "root", false) != ZEL_OK) std::abort();
  // Binary mode keeps the archive's bytes unchanged. The stream is a temporary, closed at the end
  // of the statement, so the file is complete before anything reads it.
  std::ofstream(folder / "Particles/ParticleData.zel", std::ios::binary)
      .write(reinterpret_cast<const char*>(mem->GetData()), mem->GetSize());
  std::ofstream(folder / "Particles/ParticleList.txt") << "Bench.txt\n";
  // Each File and Delay pair is one layer; the two pairs here make the effect that the constructor
  // later asks for as "Bench".
  std::ofstream(folder / "Particles/Bench.txt") << "File = Flash.xml\nDelay = 0\nFile = Smoke.xml\nDelay = 0\n";
}

// Holds the tasks of both benchmarks. The constructor works in a fixed order: data files, storage,
// particle manager, mesh bundle, then the tasks, which refer to the effect and the mesh by name.
struct World {
  World() {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "vunks-world-bench";
    WriteParticleData(root);
    ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
    ZelPtr<XIPhoneStorage> dir = XIPhoneStorage::CreateInstance();
    multi->InsertStorage(dir);
    // Maps the name "common" to the temporary folder; the slash is added because the path itself
    // ends in the folder's name.
    multi->InsertMappedPath("common", (root.string() + "/").c_str(), nullptr);
    // Has to come before the manager's birth message, since the files are deleted straight after
    // it.
    SetDefaultStorage(multi);
    particles = static_cast<ParticleMan*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_ParticleMan)));
    TaskBirthMessage birth(1);
    particles->HandleMessage(&birth);
    // From here on the files are gone, so the effects started below must do with what the manager
    // already holds.
    std::filesystem::remove_all(root);

    XGraphicalResourceManager* grm = GetGraphicalResourceManager();
    SizeBenchPools(grm);
    ZelPtr<XMeshDescriptor> mesh = MakeBenchDescriptor<XMeshDescriptor>("BenchMesh");
    // "Walk" is the clip each mesh looks up by name in the loop below, so the two spellings must
    // agree.
    XrmTest::SetMeshContent(mesh.Get(), {{XString("Walk"), 1.3f}, {XString("Breathe"), 2.0f}});
    XBaseResourceDescriptor* one = mesh.Get();
    // Takes an array of descriptors and its length; one pointer and a count of 1 serve, as the
    // thousand meshes share this bundle.
    grm->LoadBundleDescriptors("BenchMesh", &one, 1);
    for (uint32_t i = 0; i < kEach; ++i) {
      ZelPtr<BaseMesh> m = Make<BaseMesh>(CLSID_BaseMesh);
      m->SetMeshName("BenchMesh");
      m->LoadMesh(255);
      // The clip loops, so a mesh still has animation work to do however many iterations the
      // library chooses to run.
      m->PlayAnimation(m->FindAnimation("Walk"), true, 1.0f, 0.0f);
      ZelPtr<BaseParticleEffect> e = Make<BaseParticleEffect>(CLSID_BaseParticleEffect);
      e->SetEffect("Bench");
      e->Start(true, false);
      tasks.push_back(ZelPtr<TaskObject>(m.Get()));
      tasks.push_back(ZelPtr<TaskObject>(e.Get()));
      // Two entities a round give this list the same 2,000 entries as the other one.
      plain.push_back(ZelPtr<TaskObject>(Make<BaseEntity>(CLSID_BaseEntity).Get()));
      plain.push_back(ZelPtr<TaskObject>(Make<BaseEntity>(CLSID_BaseEntity).Get()));
    }
  }

  // Declared first, so it is constructed before the manager and the tasks and destroyed after
  // them.
  ParticleService service;
  ZelPtr<ParticleMan> particles;
  std::vector<ZelPtr<TaskObject>> tasks;  // meshes and effects in turn
  std::vector<ZelPtr<TaskObject>> plain;
};

// The world is built on the first call and shared from then on. Both benchmarks call this ahead of
// their timing loop, so the building is not measured. The first call must follow the class
// registration in main.
World& GetWorld() {
  static World world;
  return world;
}

void BM_MeshesAndEffects1000(benchmark::State& state) {
  World& world = GetWorld();
  uint32_t now = 20;
  for (auto _ : state) {
    for (const ZelPtr<TaskObject>& t : world.tasks) benchmark::DoNotOptimize(t->LogicUpdate(now));
    now += 20;
  }
  // Counts task updates, not passes: 500 iterations give 500 * 2 * 1,000 = 1,000,000 items. The
  // reference counts the same way, so the two item rates compare directly.
  state.SetItemsProcessed(state.iterations() * 2 * kEach);
}
BENCHMARK(BM_MeshesAndEffects1000);

// The reference: the same number of virtual task updates that do nothing.
void BM_PlainVirtualUpdates2000(benchmark::State& state) {
  World& world = GetWorld();
  uint32_t now = 20;
  for (auto _ : state) {
    // The call goes through the same TaskObject pointer type as in the measured loop, so loop and
    // dispatch are common to both and the difference is the work inside the updates.
    for (const ZelPtr<TaskObject>& t : world.plain) benchmark::DoNotOptimize(t->LogicUpdate(now));
    now += 20;
  }
  state.SetItemsProcessed(state.iterations() * 2 * kEach);
}
BENCHMARK(BM_PlainVirtualUpdates2000);

}  // namespace

int main(int argc, char** argv) {
  ZelSetSettingsTable(kSettings);
  // Units are registered ahead of the classes. The braced list deduces one pointer type, so a
  // function added here needs the same signature as the rest.
  for (auto* fn : {&RegisterXBaseUnit, &RegisterXCtrUnit, &RegisterXMathUnit, &RegisterXSUnit, &RegisterXrmUnit, &RegisterXSAnimUnit,
                   &RegisterXSPxUnit, &RegisterXSoundUnit, &RegisterXXmlUnit, &RegisterXAppUnit, &RegisterXInputUnit,
                   &RegisterVunksVUDUnit, &RegisterXBaseClasses, &RegisterXCtrClasses, &RegisterXMathClasses,
                   &RegisterXSClasses, &RegisterXrmClasses, &RegisterXSAnimClasses, &RegisterXSPxClasses, &RegisterXSoundClasses,
                   &RegisterXXmlClasses, &RegisterXAppClasses, &RegisterXInputClasses, &RegisterFrameworkClasses,
                   &RegisterWorldClasses})
    fn();
  return BenchMain::Run(argc, argv, {});
}
