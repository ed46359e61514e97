// Feeds layout texts to the layout reader as a screen's initialisation does, into a window tree
// of recording widgets standing under the older toolkit's class ids (no resources behind them).
// It must never fault; every block takes between one line and the lines that are left, no
// window stands deeper than the reader's limit, and every window's parent holds it.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontEndParserMan.h"
#include "VunksVUD/Ui/GroupWindow.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

uint32_t g_Made = 0;

// The widgets of the older toolkit without their scene nodes: each counts itself.
template <class Base>
class Recording : public Base {
 public:
  void Initialize() override {
    BaseWindow::Initialize();
    ++g_Made;
  }
  void CleanUp() override { BaseWindow::CleanUp(); }
};

#define RECORDING_CLASS(N)                                                                                        \
  class Recording##N : public Recording<N> {                                                                      \
    ZEL_DECLARE_CLASS(Recording##N, XEntityClass)                                                                 \
  };                                                                                                              \
  ZEL_CLASS_RECORD(Recording##N, #N, CLSID_##N, &g_VunksVUDUnit, 0);                                              \
  XEntityClass Recording##N::s_Class(&s_Recording##N##_Record, N::StaticClass(), &ZelFactory<Recording##N>);

RECORDING_CLASS(StaticText)
RECORDING_CLASS(ScrolledMenu)
RECORDING_CLASS(GroupWindow)
RECORDING_CLASS(WindowBox)
RECORDING_CLASS(ListBox)

void Replace(ZelClass* with) {
  IZelmo* zelmo = Zelmo::GetInstance();
  if (ZelClass* old = zelmo->FindClass(*with->GetClassId())) zelmo->UnregisterClass(old);
  zelmo->RegisterClass(with);
}

ZelPtr<TaskMan> g_Tasks;

// The depth of the deepest window below w, and every child's parent link checked.
uint32_t Depth(BaseWindow* w) {
  uint32_t deepest = 0;
  for (uint32_t i = 0; i < w->NumChildren(); ++i) {
    BaseWindow* c = w->GetChild(i);
    Check(c && c->GetParent() == w);
    const uint32_t d = 1 + Depth(c);
    if (d > deepest) deepest = d;
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  for (auto* fn : {&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterXInputUnit, &RegisterXCtrUnit, &RegisterXMathUnit,
                   &RegisterVunksVUDUnit, &RegisterXBaseClasses, &RegisterXAppClasses, &RegisterXInputClasses,
                   &RegisterXCtrClasses, &RegisterXMathClasses, &RegisterFrameworkClasses, &RegisterFrontEndClasses})
    fn();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  for (ZelClass* c : {RecordingStaticText::StaticClass(), RecordingScrolledMenu::StaticClass(),
                      RecordingGroupWindow::StaticClass(), RecordingWindowBox::StaticClass(),
                      RecordingListBox::StaticClass()})
    Replace(c);
  ZelIUnknown* tasks = ZelCreateInstance(CLSID_TaskMan);
  Check(tasks != nullptr);
  g_Tasks = ZelPtr<TaskMan>(static_cast<TaskMan*>(static_cast<IXSerializable*>(tasks)));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const char* text = reinterpret_cast<const char*>(data);
  const uint32_t length = static_cast<uint32_t>(size);

  // The lines as the reader splits them; each block, read with no parent (nothing made), takes
  // between one line and what is left.
  std::vector<XString> lines;
  for (uint32_t at = 0; length > 0;) {
    XString line;
    const int32_t next = FrontEndParserMan::ReadLine(text + at, line, length - at);
    lines.push_back(line);
    if (next < 0) break;
    Check(next > 0 && at + static_cast<uint32_t>(next) < length);
    at += static_cast<uint32_t>(next);
  }
  const int32_t count = static_cast<int32_t>(lines.size());
  for (int32_t i = 0; i < count;) {
    const int32_t used = FrontEndParserMan::ParseElement(lines.data() + i, count - i, nullptr);
    Check(used >= 1 && used <= count - i);
    i += used;
  }

  // The whole text into a group standing for a screen's root window.
  ZelIUnknown* made = ZelCreateInstance(CLSID_GroupWindow);
  Check(made != nullptr);
  ZelPtr<GroupWindow> root(static_cast<GroupWindow*>(static_cast<IXSerializable*>(made)));
  root->Initialize();
  g_Made = 0;
  FrontEndParserMan::BuildLayoutFromText(text, length, root.Get(), "fuzz");
  Check(g_Made <= static_cast<uint32_t>(count));
  Check(Depth(root.Get()) <= FrontEndParserMan::kMaxDepth);
  g_Tasks->KillChildren(root.Get());
  root->CleanUp();
  return 0;
}
