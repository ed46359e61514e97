// Feeds arbitrary bytes to the readers of emitter definitions (a binary archive whose root is an
// emitter or an emitter list, as the particle manager loads "ParticleData.zel", and the XML form
// of one definition) and runs every definition they accept through the particle service: an
// entity made from it, a few updates, and its drop. Nothing may crash, run away in time or memory
// (the particle budget bounds every emitter's arrays), or be left alive.
#include <cstdint>
#include <vector>

#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XMemoryStream.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XCtrUnit.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XS/XSUnit.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XParticleEmitter.h"
#include "XSPx/XParticleEmitterList.h"
#include "XSPx/XSPxUnit.h"
#include "XXml/XXmlUnit.h"
#include "XXml/ZelXmlObjectFile.h"
#include "Xrm/XrmUnit.h"

namespace {

ParticleService* g_Service = nullptr;

void Run(const std::vector<XParticleEmitter*>& definitions) {
  std::vector<ZelPtr<XEmitterEntity>> entities;
  for (XParticleEmitter* d : definitions) {
    if (entities.size() >= 16) break;
    ZelPtr<XEmitterEntity> e;
    e.Attach(g_Service->CreateEmitter(d));
    if (!e) continue;
    e->SetActive(true);
    e->SetPosition(XVector3{10.0f, 5.0f, 0.0f});
    entities.push_back(e);
  }
  for (int i = 0; i < 4; ++i) g_Service->AdvanceClock(16);
  g_Service->StopAllEmitters();
  g_Service->Update(0);
  g_Service->Update(0);
  entities.clear();
  if (g_Service->GetEmitterCount() != 0 || g_Service->GetMemoryTotal() != 0) __builtin_trap();
}

void RunRoot(IXSerializable* root) {
  if (!root) return;
  std::vector<XParticleEmitter*> definitions;
  ZelClass* cls = root->GetClass();
  if (cls && cls->IsKindOf(XParticleEmitterList::StaticClass())) {
    auto* list = static_cast<XParticleEmitterList*>(root);
    for (uint32_t i = 0; i < list->GetCount(); ++i)
      if (XParticleEmitter* d = list->GetAt(i)) definitions.push_back(d);
  } else if (cls && cls->IsKindOf(XParticleEmitter::StaticClass())) {
    definitions.push_back(static_cast<XParticleEmitter*>(root));
  }
  Run(definitions);
  root->Release();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  RegisterXrmUnit();
  RegisterXrmClasses();
  RegisterXXmlUnit();
  RegisterXXmlClasses();
  RegisterXAppUnit();
  RegisterXAppClasses();
  RegisterXSPxUnit();
  RegisterXSPxClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  g_Service = new ParticleService;  // lives as long as the process
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  IXSerializable* root = nullptr;
  if (ZelLoadObjectFromMemory(data, static_cast<uint32_t>(size), &root) >= 0) RunRoot(root);
  root = nullptr;
  ZelPtr<XMemoryStream> xml(ZelCreateMemoryStreamFromData(data, static_cast<uint32_t>(size)));
  if (xml && ZelReadXmlObjectStream(xml.Get(), &root, XParticleEmitter::StaticClass()) >= 0) RunRoot(root);
  return 0;
}
