// Types arbitrary bytes into a text entry being edited, through the platform keyboard's buffer
// as the view's text field fills it: appended pieces, whole texts handed over, texts set from
// code, with options, character lists and limits the input chooses. Whatever arrives, the text
// the entry keeps is always UTF-8 that the text path can hold, of at most 511 bytes, and the
// buffer holds the kept text again after a refusal.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrontEndFuzzSetup.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/TextEntryKeyboard.h"
#include "XApp/Message.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/DisplayMetrics.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XCullSortAction.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSound/XSoundUnit.h"
#include "Support/TestFontImp.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XTextDescriptor.h"
#include "Xrm/XrmUnit.h"
#include "XrmBundleWriter.h"  // MakeDescriptor
#include "XrmTemplates.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Reader {
  const uint8_t* data;
  size_t size, at = 0;
  bool More() const { return at < size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  std::string Bytes(size_t n) {
    std::string s;
    while (n-- > 0 && More()) s.push_back(static_cast<char>(Byte()));
    return s;
  }
};

// Character lists the input picks from, with multi-byte characters and bytes that are no UTF-8.
constexpr const char* kLists[] = {nullptr, "^|", "abc", "0123456789", "\xC3\xA9\xE2\x82\xAC a", "\xFF\x80", ""};

ZelPtr<TaskMan> g_Tasks;
ZelPtr<FrontendMan> g_FrontEnd;
ZelPtr<BaseScreen> g_Screen;
uint32_t g_Time = 0;

void Frame(uint32_t ms = 20) {
  g_Time += ms;
  g_Tasks->LogicUpdate(g_Time);
  g_Tasks->GraphicUpdate(g_Time);
}

// A frame after a typing step. The logic pass takes what was typed; the graphics pass lays out
// and draws the kept text, and so runs only when that text differs from the one drawn last (a
// refused or repeated piece leaves nothing new to draw).
void FrameOfStep(const Q7_TextEntry& entry, XString& drawn) {
  g_Time += 20;
  g_Tasks->LogicUpdate(g_Time);
  if (entry.GetText() == drawn) return;
  g_Tasks->GraphicUpdate(g_Time);
  drawn = entry.GetText();
}

// The screen's move for the keyboard, which the entry waits out before it takes typing again:
// one frame as the others, then one frame over the rest of the move (a slow frame, as a stall
// gives), so that an input runs two frames where the move's own pace takes thirteen.
void FramesOfMove(const Q7_TextEntry& entry) {
  Frame();
  Frame(Q7_TextEntry::kMoveMs);
  Check(!entry.IsScreenMoving());
}

void CheckKept(const XString& text) {
  Check(text.GetLength() <= Q7_TextEntry::kMostBytes);
  Check(TextMan::ReplaceInvalidUtf8(text.c_str()) == text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  for (auto* fn : {&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterXInputUnit, &RegisterXCtrUnit, &RegisterXMathUnit,
                   &RegisterXrmUnit, &RegisterXSUnit, &RegisterXSAnimUnit, &RegisterXSoundUnit, &RegisterVunksVUDUnit,
                   &RegisterXBaseClasses, &RegisterXAppClasses, &RegisterXInputClasses, &RegisterXCtrClasses,
                   &RegisterXMathClasses, &RegisterXrmClasses, &RegisterXSClasses, &RegisterXSAnimClasses,
                   &RegisterXSoundClasses, &RegisterFrameworkClasses, &RegisterFrontEndClasses})
    fn();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  FrontEndFuzz::LoadTestResources("TextEntryFuzz");
  SetDisplayWidth(1024);
  SetDisplayHeight(768);
  g_Tasks = CreateByClassId<TaskMan>(CLSID_TaskMan);
  static ZelPtr<CallbackPool> pool = CreateByClassId<CallbackPool>(CLSID_CallbackPool);
  TaskBirthMessage birth(1);
  Check(g_Tasks && pool && pool->HandleMessage(&birth) == 0);
  g_FrontEnd = CreateByClassId<FrontendMan>(CLSID_FrontendMan);
  Check(g_FrontEnd);
  g_Tasks->SetRootTask(g_FrontEnd.Get());
  g_Screen = ZelPtr<BaseScreen>(static_cast<BaseScreen*>(BaseScreen::StaticClass()->CreateInstance()));
  g_Tasks->AddChild(g_FrontEnd.Get(), g_Screen.Get());
  g_Screen->Initialize();
  g_Screen->PostInitialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  ScreenControlStruct_TextEntry record;
  record.name = "Fuzzed";
  record.width = 200;
  record.height = 40;
  record.textSize = record.subTextSize = 20;
  record.textSizeEdge = nullptr;
  record.introType = 0;
  record.options = in.Byte() & 0x27;
  record.allowed = kLists[in.Byte() % std::size(kLists)];
  record.disallowed = kLists[in.Byte() % std::size(kLists)];
  record.maxLength = static_cast<int32_t>(in.Byte()) * 3 - 20;
  record.minLength = in.Byte() % 8;
  record.countWide = in.Byte() & 1;
  record.maxWidth = (in.Byte() & 1) ? static_cast<float>(in.Byte()) : 0.0f;
  const std::string initial = in.Bytes(in.Byte() % 16);
  record.initialText = initial.c_str();
  ZelPtr<Q7_TextEntry> entry(Q7_TextEntry::Cast(g_Screen->AddControl(&record).Get()));
  Check(entry);
  Frame();
  CheckKept(entry->GetText());
  entry->BeginEditing();
  FramesOfMove(*entry);
  Check(entry->IsEditing());
  OSXKeyboard* keyboard = OSXKeyboard::GetInstance();
  XString drawn = entry->GetText();
  for (int step = 0; in.More() && step < 64; ++step) {
    const uint8_t op = in.Byte();
    const std::string bytes = in.Bytes(op & 0x1F ? op & 0x1F : 300);
    switch (op >> 6) {
      case 0:
      case 1: keyboard->AppendText(bytes.data(), bytes.size()); break;
      case 2: keyboard->SetText(bytes.c_str(), false); break;
      default: entry->SetText(bytes.c_str()); break;
    }
    FrameOfStep(*entry, drawn);
    CheckKept(entry->GetText());
    Check(keyboard->GetText() == std::string(entry->GetText().c_str()));
  }
  entry->EndEditing();
  FramesOfMove(*entry);
  CheckKept(entry->GetText());
  g_Screen->GetRootWindow()->RemoveChild(entry.Get());
  Check(g_Screen->GetActiveTextEntry() == nullptr);
  TextEntryKeyboard::GetInstance()->Close();
  TextEntryKeyboard::GetInstance()->TakeDone();
  keyboard->SetText("", false);
  return 0;
}
