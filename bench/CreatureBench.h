// What the creature benchmarks share: the engine and the game's classes up to the creatures
// (and those a benchmark adds) registered and started, tasks made by class id, the ground they stand on,
// the four class meshes, and the class table
// of the project's VunkClass.txt.
#pragma once
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "Landscape/XLandscapeUnit.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Physics/PhysicsClasses.h"
#include "VunksVUD/Vunks/MatchPhysicsView.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunksClasses.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/WorldClasses.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XSUnit.h"
#include "XSPx/XSPxUnit.h"
#include "XSound/XSoundUnit.h"
#include "XXml/XXmlUnit.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmMeshContent.h"
#include "BenchResources.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XrmUnit.h"

namespace CreatureBench {

template <class T>
ZelPtr<T> Make(const _ZELGUID& clsid) {
  return ZelPtr<T>(static_cast<T*>(static_cast<IXSerializable*>(ZelCreateInstance(clsid))));
}

// The managers a creature stands among: the task, parser and collision managers and a land
// of earth below pixel row 900, with the physics reading the match through its view.
struct Ground {
  static constexpr uint32_t kEarth = 0xFF406080u;
  static constexpr uint32_t kEarthRow = 900;

  Ground() {
    tasks = Make<TaskMan>(CLSID_TaskMan);
    parser = Make<ParserMan>(CLSID_ParserMan);
    collisions = Make<CollisionMan>(CLSID_CollisionMan);
    collisions->Initialize();
    land = Make<LandscapeMan>(CLSID_LandscapeMan);
    land->Initialize();
    BaseLandscape& l = *land->GetLandscape();
    l.FillRect(0, kEarthRow, l.GetWidthInPixels(), l.GetHeightInPixels() - kEarthRow, kEarth);
    l.RebuildMask(false);
    MatchPhysicsView::Install();
  }

  ZelPtr<TaskMan> tasks;
  ZelPtr<ParserMan> parser;
  ZelPtr<CollisionMan> collisions;
  ZelPtr<LandscapeMan> land;
};

// The meshes "Soldier", "Scout", "Scientist" and "Heavy" with the clips (name, seconds).
inline void AddClassMeshes(std::initializer_list<std::pair<const char*, float>> clips) {
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  SizeBenchPools(grm);
  std::vector<ZelPtr<XMeshDescriptor>> made;
  std::vector<XBaseResourceDescriptor*> all;
  for (const char* body : {"Soldier", "Scout", "Scientist", "Heavy"}) {
    ZelPtr<XMeshDescriptor> mesh = MakeBenchDescriptor<XMeshDescriptor>(body);
    std::vector<XMeshClip> list;
    for (const auto& [name, length] : clips) list.push_back({XString(name), length});
    XrmTest::SetMeshContent(mesh.Get(), list);
    all.push_back(mesh.Get());
    made.push_back(mesh);
  }
  grm->LoadBundleDescriptors("ClassMeshes", all.data(), static_cast<uint32_t>(all.size()));
}

// The class table read from the project's file.
inline ZelPtr<VunkClassMan> LoadClasses() {
  std::ifstream in(std::string(VUNKS_DATA_SOURCE) + "/common/VunkClass.txt", std::ios::binary);
  const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ZelPtr<VunkClassMan> classes = Make<VunkClassMan>(CLSID_VunkClassMan);
  classes->Load(table.c_str(), static_cast<uint32_t>(table.size()));
  return classes;
}

// Registers and starts the engine with the game's classes up to the creatures and the
// caller's own (more), then runs the benchmarks.
inline int Run(int argc, char** argv, std::initializer_list<void (*)()> more = {}) {
  std::vector<void (*)()> all = {&RegisterXBaseUnit,       &RegisterXCtrUnit,          &RegisterXMathUnit,
                                 &RegisterXSUnit,          &RegisterXrmUnit, &RegisterXSAnimUnit,           &RegisterXSPxUnit,
                                 &RegisterXSoundUnit,      &RegisterXXmlUnit,          &RegisterXAppUnit,
                                 &RegisterXInputUnit,      &RegisterXLandscapeUnit,    &RegisterVunksVUDUnit,
                                 &RegisterXBaseClasses,    &RegisterXCtrClasses,       &RegisterXMathClasses,
                                 &RegisterXSClasses,       &RegisterXrmClasses, &RegisterXSAnimClasses,        &RegisterXSPxClasses,
                                 &RegisterXSoundClasses,   &RegisterXXmlClasses,       &RegisterXAppClasses,
                                 &RegisterXInputClasses,   &RegisterXLandscapeClasses, &RegisterFrameworkClasses,
                                 &RegisterDataClasses,     &RegisterPhysicsClasses,    &RegisterWorldClasses,
                                 &RegisterVunksClasses};
  all.insert(all.end(), more.begin(), more.end());
  return BenchMain::Run(argc, argv, all);
}

// The reference of both: copying the snapshot blocks of the creatures.
inline void MemcpyReference(benchmark::State& state, std::vector<uint8_t>& to, const std::vector<uint8_t>& from) {
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size()));
}

}  // namespace CreatureBench
