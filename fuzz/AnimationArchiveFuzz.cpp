// Feeds arbitrary bytes to the binary archive reader as the mesh bundles are read, with the
// scene-graph and animation units registered. A root that is a clip library is bound to a small
// scene graph and played through a scheduler; a root that is a paper clip library is played by
// an instance. The reader must refuse the bytes with no object left alive, or give a root that
// can be played and let go without reading or writing out of bounds.
#include <cstdint>

#include "ArchiveFuzzChecks.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/ZelClass.h"
#include "XCtr/XCtrUnit.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XS/XSFieldRecords.h"
#include "XSAnim/XAnimScheduler.h"
#include "XSAnim/XPaperClipInstance.h"
#include "XSAnim/XSAnimUnit.h"
#include "src/XSAnim/XSAnimSamples.h"

using namespace ArchiveFuzz;

namespace {

uint32_t LiveAnimationObjects() {
  uint32_t n = LiveObjects();
  for (ZelClass* cls : XSAnimClasses()) n += cls->GetInstanceCount();
  return n;
}

void PlayClipLibrary(XAnimClipLibrary* library) {
  const XSAnimTest::SampleGraph graph = XSAnimTest::MakeSampleGraph();
  ZelPtr<XAnimInstance> instance = XSAnimTest::Make<XAnimInstance>();
  instance->SetClipLibrary(library);
  instance->Bind(graph.root);  // a partial binding is played too
  ZelPtr<XAnimScheduler> scheduler = XSAnimTest::Make<XAnimScheduler>();
  scheduler->SetAnimInstance(instance);
  const uint32_t clips = library->GetInfo().clipCount;
  for (uint32_t c = 0; c < clips && c < 4; ++c)
    scheduler->Play(c, (c & 1) != 0, false, c == 2, 0.25f * static_cast<float>(c), 1.0f + static_cast<float>(c), 0.5f);
  scheduler->Play(0, false, false, false, -1.0f, 1.0f, -1.0f);
  for (int step = 0; step <= 6; ++step) {
    scheduler->SetTime(0.4f * static_cast<float>(step));
    scheduler->Update();
  }
  instance->ApplyClipEnd(0);
  if (instance->BindToShape(graph.hand) >= 0) {
    instance->SetClipWeight(0, 0.5f);
    instance->Update();
  }
  scheduler->Stop(-1);
}

void PlayPaperClipLibrary(XPaperClipLibrary* library) {
  ZelPtr<XGroup> group = XSAnimTest::Make<XGroup>();
  ZelPtr<XPaperClipInstance> instance = XSAnimTest::Make<XPaperClipInstance>();
  if (instance->Init(library, group) < 0) return;
  XMatrix43 m;
  for (uint32_t c = 0; c < library->m_PaperClips.GetCount() && c < 4; ++c) {
    instance->Play(c, (c & 1) != 0);
    instance->SetNodeOverride(static_cast<int32_t>(c), c, 0x80FF40FFu, 7, 1.0f, -1.0f, 0.5f);
    for (int step = 0; step < 8; ++step) {
      instance->Update(0.07f * static_cast<float>(step));
      for (uint32_t n = 0; n < library->m_PaperNodes.GetCount(); ++n) instance->GetNodeTransform(n, &m);
    }
  }
  instance->ClearNodeOverrides();
  instance->Update(1.0f);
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
  RegisterXSAnimUnit();
  RegisterXSAnimClasses();
  RegisterXCtrTestClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  const uint32_t before = LiveAnimationObjects();
  IXSerializable* root = nullptr;
  const ZelResult r = ZelLoadObjectFromMemory(data, static_cast<uint32_t>(size), &root);
  Check(ZelSucceeded(r) == (root != nullptr));
  if (root) {
    if (ZelPtr<XAnimClipLibrary> library = XSAnimTest::AsLibrary(root)) {
      PlayClipLibrary(library);
    } else if (XContainer* container = CtrTest::AsContainer(root)) {
      if (XPaperClipLibrary* paper = XSCast<XPaperClipLibrary>(container)) PlayPaperClipLibrary(paper);
    }
    WalkAndRelease(root);
  }
  Check(LiveAnimationObjects() == before);
  return 0;
}
