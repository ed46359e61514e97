// Opens the online match settings screen with push arguments and a stored selection from
// arbitrary bytes (MatchSettingsInput.h), over the real online service manager, match object and
// version query on the scripted connection, presses a style and Go, and answers the version
// query and the match request as the input says. Whatever arrives: nothing crashes or reads past
// a text (the sanitizers), and a friendly match is only ever asked for with a GUID of 36 hex
// digits and '-'.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "MatchSettingsInput.h"
#include "OnlineFuzzSetup.h"
#include "Support/MadeServerMan.h"
#include "Support/ScriptedOnline.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "FrontEndFuzzSetup.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/PlayCardsToggle.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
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
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XTextDescriptor.h"
#include "Xrm/XrmUnit.h"
#include "XrmBundleWriter.h"  // MakeDescriptor
#include "XrmTemplates.h"

namespace {

using Screen = Q7_AsyncMatchSettingsScreen;
using OnlineFuzz::Check;

struct World : FrontEndFuzz::Frame {
  ScriptedOnline::World* online = nullptr;
  ZelPtr<ServerMan> server;
  TurnBasedMatchHelper* match = nullptr;
  CommonGameData* data = nullptr;
  ZelPtr<SaveGameData> save;
  uint32_t time = 1000;
};
World g;

// One frame as the game runs it: the online service manager, the match object's tick, the task
// tree's logic, the edges, the task tree's graphics.
void Frame() {
  g.time += 20;
  g.server->LogicUpdate(g.time);
  g.match->Update();
  g.tasks->LogicUpdate(g.time);
  ScreenEdgeManager::GetInstance()->GraphicUpdate(g.time);
  g.tasks->GraphicUpdate(g.time);
}
void Frames(int n) {
  while (n-- > 0) Frame();
}

void AddStyle(const char* name, bool builtIn, uint32_t gameType) {
  ZelPtr<SchemeData> scheme = NewData<SchemeData>();
  ZelPtr<StringName> text = NewData<StringName>();
  Check(scheme && text);
  text->SetName(XString(name));
  scheme->SetSchemeName(text.Get());
  scheme->SetReadOnly(builtIn);
  scheme->SetGameType(gameType);
  ZelAppendMFCtr(g.save.Get(), DataFieldOffset(g.save.Get(), &g.save->m_Scheme), scheme.Get());
}

// Answers the oldest request still waiting with the text, enciphered as the service sends it
// unless plain; false when none waits.
bool Answer(const std::string& text, bool plain) {
  return g.online->connector.AnswerOldest(ScriptedReply::Text(plain ? text : ScriptedOnline::Enciphered(text)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  FrontEndFuzz::RegisterClasses({Screen::StaticClass()});
  FrontEndFuzz::StartFrontEnd(g, "MatchSettingsInputFuzz");

  // The save folder and the settings store in a scratch folder.
  OnlineFuzz::SetUp();
  g.match = new TurnBasedMatchHelper();
  g.match->Initialize();
  g.data = new CommonGameData();
  g.save = NewData<SaveGameData>();
  Check(g.save);
  g.save->SetnLockFlags1(1);
  AddStyle("FEText.FortsScheme", true, 1);
  AddStyle("Mine", false, 0);
  AddStyle("FEText.Easy", true, 0);
  AddStyle("FEText.MenuWarzone", true, 0);
  AddStyle("FEText.FortsScheme", true, 1);
  g.data->SetSaveGameData(g.save.Get());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const MatchSettingsInput::Input in = MatchSettingsInput::Read(bytes, size);
  // The web service scripted and the online service manager signed in, for this input alone.
  g.online = new ScriptedOnline::World(false);
  g.server = ZelPtr<ServerMan>(VunksTest::NewServerMan());
  Check(g.server);
  ServerAccountRecord account{};
  std::snprintf(account.UserName, sizeof account.UserName, "%s", "alice");
  account.Avatar[0] = 1;
  ScriptedOnline::SignIn(*g.server, account);
  SaveDictionaryStore& store = *SaveDictionaryStore::GetInstance();
  // The stored selection's bytes as they are, zeros and all (a value past the store's longest
  // is refused and the one before stays).
  store.SetData(Screen::kSavedSelectionKey, in.stored.data(), static_cast<uint32_t>(in.stored.size()), false);
  store.SetBool(PlayCardsToggle::kSettingKey, (in.flags & MatchSettingsInput::kCardsOn) != 0, false);

  Screen::ScreenStackPush(XString(in.name.c_str()), XString(in.id.c_str()), in.avatar, 0, 0, in.gameId);
  Frames(3);
  Screen* screen = dynamic_cast<Screen*>(g.frontEnd->GetCurrentScreen());
  Check(screen != nullptr);
  if ((in.flags & MatchSettingsInput::kPressStyle) && !screen->GetStyleNames().empty())
    screen->SelectStyle(screen->GetStyleNames()[in.style % screen->GetStyleNames().size()]);
  screen->OnGo();
  Frames(2);
  if (screen->IsVersionQueryPending()) {
    static const char* const kVersions[] = {"0.1", "999.0", "latest"};
    const bool given = in.version == MatchSettingsInput::kGivenText;
    Check(Answer(given ? in.versionText : kVersions[in.version], true));
  }
  Frames(5);
  if ((in.flags & MatchSettingsInput::kAnswerMatch) && g.online->connector.Pending() > 0) {
    Answer(in.matchReply, false);
    Frames(5);
  }

  // Every friendly request names a GUID.
  const std::vector<ScriptedOnline::Request> sent = g.online->Sent();
  for (const ScriptedOnline::Request& request : sent)
    if (request.endpoint == "startGame.php" && request.Param("type") == "friendly")
      Check(Screen::IsOpponentGuid(request.Param("p2").c_str()));
  if (g.match->IsRequestPending() && g.match->GetRequestedGameType() == 1 && g.match->GetMatchId() <= 0)
    Check(Screen::IsOpponentGuid(g.match->GetOpponentGuid()));

  // Back to nothing: the screen gone, the match object idle, nothing in flight.
  g.frontEnd->DestroyCurrentScreen();
  g.frontEnd->ClearScreenStack();
  g.frontEnd->ClearBackStack();
  g.match->CancelMatchRequest();
  g.server->CancelAllRequests();
  Frames(1);
  g.server.Reset();
  delete g.online;
  g.online = nullptr;
  return 0;
}
