// Feeds arbitrary bytes to the object archive readers as the particle manager reads emitter
// definitions: the binary archive with an emitter list at its root ("ParticleData.zel") and
// the XML archive of one definition (a layer file). A reader must refuse the bytes with a null
// root, or give objects of archive classes only. Every definition it accepts is then run as
// the game runs it: an emitter of the particle service made from it, switched on, moved and
// updated by steps short and long, its life ended and the service emptied; and its clone is
// run by the particle simulation directly, within the memory budget, its particle counts held
// to the capacity. Once everything is let go, no emitter or particle set the run made is left.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "XBase/IXObjectStream.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XS/XParticleSet.h"
#include "XS/XResourceManager.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSPx/BaseEmitterState.h"
#include "XSPx/EmitterRandom.h"
#include "XSPx/EmitterSimulation.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XMissileTrailEmitter.h"
#include "XSPx/XMultipleAnimSetEmitter.h"
#include "XSPx/XParticleEmitter.h"
#include "XSPx/XParticleEmitterList.h"
#include "XSPx/XRainEmitter.h"
#include "XSPx/XRespawningParticleEmitter.h"
#include "XSPx/XSPxUnit.h"
#include "XSPx/XSnowEmitter.h"
#include "XXml/XXmlUnit.h"
#include "XXml/ZelXmlObjectFile.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmUnit.h"
#include "src/XCtr/ContainerGraph.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The definitions run from one input: a list may name many, and each costs updates.
constexpr uint32_t kMostDefinitions = 8;

// The live objects of the classes a read or a run may make: the emitter classes, the
// definition list and every class of the scene-graph unit (the particle sets among them).
//
// The resource service pools equal render-state attributes (a shader attribute made anywhere,
// a resource descriptor's transparency states among them) and keeps them until it is purged,
// as the game purges it when it lets a section's resources go. Whatever only the service
// holds is let go first, so that the count is of the objects a read or a run kept alive.
uint32_t LiveObjects() {
  if (XResourceManager* resources = XResourceManager::GetService()) resources->Purge(false);
  uint32_t n = 0;
  for (ZelClass* cls : {XMultipleAnimSetEmitter::StaticClass(), XRespawningParticleEmitter::StaticClass(),
                        XSnowEmitter::StaticClass(), XRainEmitter::StaticClass(),
                        XMissileTrailEmitter::StaticClass(), XBasicEmitter::StaticClass(),
                        XParticleEmitter::StaticClass(), XParticleEmitterList::StaticClass()})
    n += cls->GetInstanceCount();
  for (ZelClass* cls : XSClasses()) n += cls->GetInstanceCount();
  return n;
}

bool IsEmitter(IXSerializable* object) {
  return object && object->GetClass() && object->GetClass()->IsKindOf(XParticleEmitter::StaticClass());
}

// The definitions the particle manager would take from root.
std::vector<XParticleEmitter*> Definitions(IXSerializable* root) {
  std::vector<XParticleEmitter*> out;
  if (IsEmitter(root)) {
    out.push_back(static_cast<XParticleEmitter*>(root));
  } else if (root && root->GetClass() && root->GetClass()->IsKindOf(XParticleEmitterList::StaticClass())) {
    auto* list = static_cast<XParticleEmitterList*>(root);
    for (uint32_t i = 0; i < list->GetCount() && out.size() < kMostDefinitions; ++i)
      if (XParticleEmitter* d = list->GetAt(i)) out.push_back(d);
  }
  return out;
}

// The service times of the runs (ms): a first update, frame steps, a long stall, a step back
// of the clock's wrap and steps after it.
constexpr uint32_t kSteps[] = {0, 16, 33, 50, 1050, 1066, 5000, 5016};

// The definition as a live emitter of the particle service, as a particle effect drives it.
void RunInService(ParticleService& service, XParticleEmitter* definition) {
  XEmitterEntity* entity = service.CreateEmitter(definition, 255);
  if (!entity) return;
  const XVector3 wind{0.5f, 0.0f, 0.0f};
  entity->SetWindVector(wind);
  entity->SetActive(true);
  float x = 0.0f;
  for (uint32_t ms : kSteps) {
    entity->SetPosition(XVector3{x, 2.0f * x, 0.0f});  // a trail bears along its path
    entity->SetDirection(XVector3{0.0f, 1.0f, 0.0f});
    x += 7.0f;
    service.Update(ms);
  }
  entity->SetLifeSpan(0.0f);
  service.Update(5100);
  entity->SetActive(true);  // switched on again after its life ran out
  service.Update(5200);
  entity->SetKill(true);
  entity->Release();
  service.StopAllEmitters();
  service.Update(5300);
  service.Update(5400);
  Check(service.GetEmitterCount() == 0);
}

// The particle arrays in use never pass the capacity the start gave the emitter.
void CheckCounts(XParticleEmitter* e) {
  const BaseEmitterState* st = e->GetState();
  if (!st) return;
  Check(st->GetLiveCount() <= e->GetMaxParticles());
  if (const XParticleSet* set = e->GetParticleSet()) Check(set->m_PositionSize.GetCount() <= e->GetMaxParticles());
}

// A clone of the definition run by the particle simulation itself, inside the budget.
void RunSimulation(XParticleEmitter* definition) {
  XContainer* copy = definition->Clone();
  if (!copy) return;
  ZelPtr<XParticleEmitter> e(static_cast<XParticleEmitter*>(copy));
  const int32_t kind = GetEmitterKind(e.Get());
  const uint32_t inUse = 0;
  StartEmitter(e.Get(), kind, 0.0f, &inUse);
  e->SetActive(true);
  CheckCounts(e.Get());
  bool paused = false;
  for (uint32_t ms : kSteps) {
    XMatrix43 xform = *e->GetEmitterXForm();
    xform.m41 += 3.0f;  // moved along, for the trails
    e->SetEmitterXForm(&xform);
    UpdateEmitter(e.Get(), kind, ms, paused);
    CheckCounts(e.Get());
    paused = !paused && ms == 1050;  // one paused update
  }
}

void RunAll(IXSerializable* root) {
  const std::vector<XParticleEmitter*> definitions = Definitions(root);
  if (definitions.empty()) return;
  ParticleService service;
  for (XParticleEmitter* d : definitions) {
    RunInService(service, d);
    RunSimulation(d);
  }
}

void CheckAndRun(ZelResult r, IXSerializable* root) {
  if (ZelFailed(r)) Check(root == nullptr);
  if (!root) return;
  Check(CtrTest::HoldsOnlyArchiveObjects(root));
  RunAll(root);
  CtrTest::BreakArchiveCycles(root);
  root->Release();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXXmlUnit();
  RegisterXXmlClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  RegisterXrmUnit();
  RegisterXSAnimUnit();
  RegisterXrmClasses();
  RegisterXSAnimClasses();
  RegisterXSPxUnit();
  RegisterXSPxClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  SeedEmitterRandom(12345);
  // The resource service an emitter's run reaches on first use (its scene bins are objects of
  // the scene-graph unit) lives for the whole process: made here, it is not counted as a
  // run's leftover.
  (void)GetGraphicalResourceManager();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  const uint32_t before = LiveObjects();
  {
    IXSerializable* root = nullptr;
    const ZelResult r = ZelLoadObjectFromMemory(data, static_cast<uint32_t>(size), &root,
                                                XParticleEmitterList::StaticClass());
    CheckAndRun(r, root);
  }
  Check(LiveObjects() == before);
  {
    ZelPtr<XMemoryStream> memory(ZelCreateMemoryStreamFromData(data, static_cast<uint32_t>(size)));
    IXSerializable* root = nullptr;
    const ZelResult r = ZelReadXmlObjectStream(memory.Get(), &root, XParticleEmitter::StaticClass());
    CheckAndRun(r, root);
  }
  Check(LiveObjects() == before);
  return 0;
}
