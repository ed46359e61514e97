// Builds the daily bonus's panel from arbitrary bytes (DailyBonusInput.h: a day and a reward
// text of up to 1,024 bytes), through its set-up and the building of its controls on a headless
// screen, and checks what it made: the day is one of the cycle's seven, today's line names at
// most two rewards, each of them credited by the award reader, and nothing reads past the text
// (the sanitizers; the text is handed over as a copy of exactly its bytes).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DailyBonusInput.h"
#include "FrontEndFuzzSetup.h"
#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Data/CoinRewards.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Shop/Q7_DailyBonusPanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/PanelStruct_DailyBonus.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "XApp/Message.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/DisplayMetrics.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSound/XSoundUnit.h"
#include "Xrm/XrmUnit.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr const char* kPacks =
    "CardPackGold\n{\nID=CardPackGold\nName=FEText.GoldPackName\nCost=100\nGraphic=kGraphicID_GoldNormal\n}\n"
    "CardPackBronze\n{\nID=CardPackBronze\nName=FEText.BronzePackName\nCost=50\nGraphic=kGraphicID_BronzeNormal\n}\n";

struct World : FrontEndFuzz::Frame {
  ZelPtr<CardPackParserMan> packs;
  uint32_t time = 1000;
};
World g;

// Counts the "!" that close the named rewards: today's line is "<day>: <reward>!" or
// "<day>: <reward>! <reward>!", and neither the day's name nor a reward's text holds one.
size_t Marks(const XString& line) {
  size_t n = 0;
  for (uint32_t i = 0; i < line.GetLength(); ++i) n += line[i] == '!';
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  FrontEndFuzz::RegisterClasses({Q7_DailyBonusPanel::StaticClass(), Q7_VunkControl::StaticClass()});
  FrontEndFuzz::StartFrontEnd(g, "DailyBonusSetupFuzz");
  g.packs = ZelPtr<CardPackParserMan>(new (ZelAlloc(sizeof(CardPackParserMan))) CardPackParserMan());
  g.packs->LoadText(kPacks, static_cast<uint32_t>(std::strlen(kPacks)));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const DailyBonusInput::Input in = DailyBonusInput::Read(bytes, size);
  ZelIUnknown* made = BaseScreen::StaticClass()->CreateInstance();
  Check(made != nullptr);
  ZelPtr<BaseScreen> screen(static_cast<BaseScreen*>(static_cast<IXSerializable*>(made)));
  g.tasks->AddChild(g.frontEnd.Get(), screen.Get());
  screen->Initialize();
  screen->PostInitialize();

  // The text as it came, nothing after it: a copy of exactly its bytes, as the sign-in hands it
  // over (cut at a zero byte, as the queued message's text is).
  ZelPtr<FrontEndCallback> none;
  FrontendMan::PopUpDailyBonus(in.day, XString(in.rewards.c_str()), none, screen.Get());
  auto* panel = dynamic_cast<Q7_DailyBonusPanel*>(screen->FindPanelByName("DailyBonusPanel"));
  Check(panel != nullptr);
  Check(panel->GetDay() >= 1 && panel->GetDay() <= Q7_DailyBonusPanel::kDaysInCycle);
  Check(panel->GetRewardNames().size() == panel->GetRewardAmounts().size());
  Check(Marks(panel->GetTodayText()) <= 2);
  // Only what the award reader credits is named, with its amount.
  const std::vector<CoinRewards::AwardEntry> credited = CoinRewards::ReadAwardText(in.rewards.c_str());
  Check(panel->GetRewardNames().size() == credited.size());
  for (size_t i = 0; i < credited.size(); ++i) Check(panel->GetRewardAmounts()[i] == static_cast<int32_t>(credited[i].amount));
  for (int i = 0; i < 3; ++i) {
    g.time += 20;
    g.tasks->LogicUpdate(g.time);
    ScreenEdgeManager::GetInstance()->GraphicUpdate(g.time);
    g.tasks->GraphicUpdate(g.time);
  }
  screen->CleanUp();
  g.tasks->RemoveChild(g.frontEnd.Get(), screen.Get());
  screen.Reset();
  g.frontEnd->ClearBackStack();
  return 0;
}
