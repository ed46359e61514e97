// The game-style editor: its Initialize (the header, the 48 weapon cells with their five
// children each, the 17 rule cells and the eighteen name-panel edges) with the screen let go
// again, beside creating and releasing as many plain windows and callbacks; and one
// ApplyStyleAccess (the 48 cells' press callbacks bound anew) beside making and releasing 48
// plain callbacks, in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ControlResources.h"
#include "FrontEndBenchMain.h"
#include "FrontEndRoot.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Hud/Q7_WeaponHelpPanel.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStylesPanel.h"
#include "VunksVUD/Screens/SetupScreens/Q7_GameStyles_Main.h"
#include "VunksVUD/Screens/SetupScreens/Q7_WeaponGridItemFE.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/GridList.h"

namespace {

// What the editor's Initialize makes: 48 weapon cells of six windows, 17 rule cells of three,
// and about twenty further controls (the header, the pages' lists, sliders and boxes, the
// detail row); a callback for every cell and button.
constexpr int kWindows = 48 * 6 + 17 * 3 + 20;
constexpr int kCallbacks = 48 + 17 + 12;

void LoadResources() { FrontEndBench::LoadControlResources("GameStylesBench"); }

template <class T>
ZelPtr<T> New() {
  return ZelPtr<T>(static_cast<T*>(static_cast<XContainer*>(T::StaticClass()->CreateInstance())));
}

// The front end and a save of one style of the player's own with its 48 weapon entries.
struct Editor : FrontEndBench::FrontEndRoot {
  Editor() : FrontEndRoot(Q7_GameStyles_Main::StaticClass(), 1200) {
    save = New<SaveGameData>();
    save->SetnLockFlags1(1);
    ZelPtr<SchemeData> style = New<SchemeData>();
    ZelPtr<StringName> name = New<StringName>();
    if (!save || !style || !name) std::abort();
    name->SetName(XString("Bench"));
    style->SetSchemeName(name.Get());
    for (uint32_t w = 0; w < 48; ++w) {
      ZelPtr<WeaponSchemeData> entry = New<WeaponSchemeData>();
      entry->SetAmmo(w % 10);
      ZelAppendMFCtr(style.Get(), DataFieldOffset(style.Get(), &style->m_WeaponData), entry.Get());
    }
    ZelAppendMFCtr(save.Get(), DataFieldOffset(save.Get(), &save->m_Scheme), style.Get());
    data.SetSaveGameData(save.Get());
  }
  // One editor made, initialised and let go again.
  ZelPtr<Q7_GameStyles_Main> Open() {
    ZelIUnknown* made = Q7_GameStyles_Main::StaticClass()->CreateInstance();
    if (!made) std::abort();
    ZelPtr<Q7_GameStyles_Main> screen(static_cast<Q7_GameStyles_Main*>(static_cast<IXSerializable*>(made)));
    TaskMan::GetInstance()->AddChild(man.Get(), screen.Get());
    screen->Initialize();
    screen->PostInitialize();
    return screen;
  }
  void Close(ZelPtr<Q7_GameStyles_Main>& screen) {
    TaskMan::GetInstance()->RemoveChild(man.Get(), screen.Get());
    screen.Reset();
  }
  CommonGameData data;
  ZelPtr<SaveGameData> save;
};

Editor& TheEditor() {
  static Editor* editor = new Editor;  // lives to the end of the program
  return *editor;
}

void BM_GameStylesInitialize(benchmark::State& state) {
  Editor& e = TheEditor();
  for (auto _ : state) {
    ZelPtr<Q7_GameStyles_Main> screen = e.Open();
    if (!screen->GetInventoryList() || screen->GetInventoryList()->GetItemCount() != 48) {
      state.SkipWithError("the editor did not build its 48 weapon cells");
      return;
    }
    e.Close(screen);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameStylesInitialize);

struct Receiver {
  void Touch() { ++touched; }
  int touched = 0;
};

// The reference: as many plain windows made, parented and let go, and as many callbacks made
// and released.
void BM_PlainWindowsAndCallbacks(benchmark::State& state) {
  TheEditor();
  Receiver receiver;
  std::vector<ZelPtr<BaseWindow>> windows;
  std::vector<ZelPtr<FrontEndCallback>> callbacks;
  windows.reserve(kWindows);
  callbacks.reserve(kCallbacks);
  for (auto _ : state) {
    ZelPtr<BaseWindow> root(static_cast<BaseWindow*>(static_cast<IXSerializable*>(BaseWindow::StaticClass()->CreateInstance())));
    for (int i = 0; i < kWindows; ++i) {
      windows.emplace_back(static_cast<BaseWindow*>(static_cast<IXSerializable*>(BaseWindow::StaticClass()->CreateInstance())));
      root->AddChild(windows.back().Get());
    }
    for (int i = 0; i < kCallbacks; ++i)
      callbacks.push_back(GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Touch, &receiver));
    for (ZelPtr<BaseWindow>& w : windows) root->RemoveChild(w.Get());
    windows.clear();
    callbacks.clear();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainWindowsAndCallbacks);

void BM_ApplyStyleAccess(benchmark::State& state) {
  Editor& e = TheEditor();
  static ZelPtr<Q7_GameStyles_Main> screen = e.Open();
  for (auto _ : state) screen->ApplyStyleAccess();
  state.SetItemsProcessed(state.iterations() * 48);
}
BENCHMARK(BM_ApplyStyleAccess);

// The reference: 48 plain callbacks made and released.
void BM_PlainCallbacks(benchmark::State& state) {
  TheEditor();
  for (auto _ : state)
    for (uint32_t i = 0; i < 48; ++i) {
      ZelPtr<FrontEndCallback> callback = GenericCallback::OneParam<Q7_GameStyles_Main, unsigned int>::Make(
          &Q7_GameStyles_Main::SelectWeapon, nullptr, i);
      benchmark::DoNotOptimize(callback.Get());
    }
  state.SetItemsProcessed(state.iterations() * 48);
}
BENCHMARK(BM_PlainCallbacks);

}  // namespace

int main(int argc, char** argv) {
  ZelRegisterClass(Q7_WeaponGridItemFE::StaticClass());
  ZelRegisterClass(Q7_GameStylesPanel::StaticClass());
  ZelRegisterClass(Q7_WeaponHelpPanel::StaticClass());
  return FrontEndBench::Run(argc, argv, {4000, 600, 1200}, &LoadResources);
}
