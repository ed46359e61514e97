/*
 * Builds and runs the pop-up that ends an asynchronous match. Initialize opens the record, clears
 * its done flag and calls CreatePopup, which works out the outcome from TeamLogic once and fixes
 * the title, the sentence and the figure's animations from it. After that LogicUpdate only keeps
 * the figure acting and GraphicUpdate only advances the text block. OnTick sets the done flag and
 * closes nothing itself. CleanUp undoes what Initialize took: the cursor, the record's open mark
 * and one open-prompt count.
 */
#include "VunksVUD/Screens/Online/AsyncResultsScreen.h"

#include <cstdio>
#include <cstring>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Older/OlderTextMenus.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(AsyncResultsScreen, "AsyncResultsScreen", CLSID_AsyncResultsScreen, &g_VunksVUDUnit, 0);
XEntityClass AsyncResultsScreen::s_Class(&s_AsyncResultsScreen_Record, BaseScreen::StaticClass(),
                                         &ZelFactory<AsyncResultsScreen>);

namespace {
using Self = AsyncResultsScreen;
constexpr float kPi = 3.14159265f;
constexpr uint8_t kTextLayer = 28;
constexpr int32_t kFigureBin = 30;
// The info box's face is drawn at the depth of its own node and writes depth: a figure standing
// at that depth has the half of its body behind the face hidden. It stands this far in front.
constexpr float kFigureLift = 40;
constexpr const char* kWonTitle = "FEText.YouWon";
constexpr const char* kLostTitle = "FEText.YouLost";
constexpr const char* kTiedTitle = "FEText.YouTied";

// Setup reads kResultAnimations names from whichever table it is given, without looking for an end
// mark, so each table must keep exactly five entries. A name listed twice, such as "Doh" or
// "Sleep", fills two of the five places and so is drawn by two of the five indices.
const char* const kWonAnimations[] = {"Win2", "Win5", "Win6", "Win7", "Win8"};
const char* const kLostAnimations[] = {"Doh", "ScratchHead", "SadShakeHead", "Quizzical", "Doh"};
const char* const kTiedAnimations[] = {"Sleep", "Sleep", "Sneeze", "Bored", "Breathe"};

// Gives an empty name when there is no game data, so the sentence is still built, with nothing in
// the name's place.
XString TeamName(uint32_t team) {
  const CommonGameData* data = CommonGameData::GetInstance();
  return data ? data->GetTeamName(team) : XString();
}
}  // namespace

const char* const* AsyncResultsScreen::ResultAnimationNames(uint32_t outcome) {
  switch (outcome) {
    case kWon: return kWonAnimations;
    case kLost: return kLostAnimations;
    case kTied: return kTiedAnimations;
    default: return nullptr;
  }
}

// Lists 17 keys: three titles and seven numbered sentences each for "Won" and "Tied". There is no
// "Lost" set, because a lost match uses the "Won" sentences, which name both teams. The key
// formats must stay the same as those in CreatePopup.
void AsyncResultsScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kWonTitle, kLostTitle, kTiedTitle}) keys.emplace_back(key);
  char key[40];
  for (const char* kind : {"Won", "Tied"})
    for (uint32_t n = 1; n <= kSentences; ++n) {
      std::snprintf(key, sizeof key, "FEText.AsyncGame%s.%u", kind, n);
      keys.emplace_back(key);
    }
}

AsyncResultsScreen::AsyncResultsScreen() : AsyncResultsRecord(static_cast<BaseScreen&>(*this)) {}

AsyncResultsScreen::~AsyncResultsScreen() { ZelLogDebugLine("AsyncResultsScreen deleted.\n"); }

// Null both when the box was never made and when the window held is not a ListBox; CreatePopup
// relies on this to stop early.
ListBox* AsyncResultsScreen::GetInfoBox() const { return dynamic_cast<ListBox*>(m_Box.Get()); }

// The cut is made on the raw bytes before escaping, so markup added by the escape neither counts
// towards the limit nor gets split. With 30 ASCII letters followed by a two-byte character (32
// bytes), the cut starts at 31, lands on the second byte of that character and moves back to 30,
// dropping it whole.
XString AsyncResultsScreen::ShownName(const XString& name) {
  std::string text = name.c_str();
  if (text.size() > kMaxNameBytes) {
    size_t cut = kMaxNameBytes;
    // Back to the start of the character the cut falls in.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  return TextMan::EscapeMarkup(TextMan::ReplaceInvalidUtf8(text.c_str()).c_str());
}

XString AsyncResultsScreen::FillTokens(const char* text, const std::vector<std::pair<const char*, XString>>& tokens) {
  std::string out;
  for (const char* p = text ? text : ""; *p;) {
    bool replaced = false;
    if (*p == '%') {
      for (const auto& [name, value] : tokens) {
        const size_t n = std::strlen(name);
        // Reading p[1 + n] stays inside the string: the n characters before it have just matched,
        // so it is at worst the terminator.
        if (std::strncmp(p + 1, name, n) == 0 && p[1 + n] == '%') {
          out += value.c_str();
          // Steps over the name and both percent signs: for "%Loser%" n is 5 and p moves on by 7.
          // The value went straight to the output, so it is not scanned for tokens.
          p += n + 2;
          replaced = true;
          break;
        }
      }
    }
    // A percent sign that starts no known token is copied like any other character.
    if (!replaced) out += *p++;
  }
  return XString(out.c_str());
}

void AsyncResultsScreen::Initialize() {
  MarkOpen();
  BaseScreen::Initialize();
  SetDone(false);
  CreatePopup();
  AddTickButton();
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->ShowCursor();
  // Every overlay over the match holds the open-prompt count while it lives.
  const UiHooks& hooks = GetUiHooks();
  hooks.setOpenPromptCount(hooks.getOpenPromptCount() + 1);
}

void AsyncResultsScreen::CreatePopup() {
  m_Box = AddTitledListBox(kRootIndex, kBoxName, XVector3{0, 40, 0}, 388, 173, LegacyColour(0, 80, 40, 255),
                           LegacyColour(20, 224, 100, 255), LegacyColour(255, 255, 255, 255), false, 0);
  ListBox* box = GetInfoBox();
  // Without a box there is no title, figure or sentence, and the outcome keeps its initial value,
  // kTied. Initialize still goes on to add the tick button.
  if (!box) return;
  if (ScrolledMenu* menu = box->GetMenu()) m_Info = ZelPtr<BaseWindow>(menu->AddBlankItem(nullptr, 173));

  // The outcome: one alliance group left decides it by whether its winner is the local player's.
  const TeamLogic* teams = TeamLogic::GetInstance();
  const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  char key[40];
  // Any other number of living groups, zero included, counts as a tie, and so does a missing
  // TeamLogic.
  if (teams && teams->GetLivingGroups() == 1) {
    const int32_t winner = teams->GetWinningTeam();
    // The sign is tested before the cast, as a negative winner would turn into a huge team number.
    // Without a match helper no team counts as local, and the result reads as lost.
    const bool local = winner >= 0 && helper && helper->IsTeamLocal(static_cast<uint32_t>(winner));
    m_Outcome = local ? kWon : kLost;
    m_TitleKey.AssignText(local ? kWonTitle : kLostTitle);
    // The remainder plus one gives 1 to kSentences: a draw of 9 gives 9 % 7 + 1 = 3 and the key
    // "FEText.AsyncGameWon.3".
    std::snprintf(key, sizeof key, "FEText.AsyncGameWon.%u",
                  ZelRand("AsyncResultScreen::CreatePopup -- sMatchDetail 1") % kSentences + 1);
    const uint32_t winnerTeam = winner >= 0 ? static_cast<uint32_t>(winner) : 0;
    // The sentence names two teams: winner 0 makes the loser team 1, and any other winner makes it
    // team 0.
    const uint32_t loserTeam = winnerTeam == 0 ? 1 : 0;
    m_SentenceKey.AssignText(key);
    // The text is localised first and the names put in afterwards, so a player's name is never
    // looked up as a key.
    m_Sentence = FillTokens(TextMan::Localise(key).c_str(), {{"Loser", ShownName(TeamName(loserTeam))},
                                                              {"Winner", ShownName(TeamName(winnerTeam))}});
  } else {
    m_Outcome = kTied;
    m_TitleKey.AssignText(kTiedTitle);
    std::snprintf(key, sizeof key, "FEText.AsyncGameTied.%u",
                  ZelRand("AsyncResultScreen::CreatePopUp -- sMatchDetail 2") % kSentences + 1);
    m_SentenceKey.AssignText(key);
    m_Sentence = FillTokens(TextMan::Localise(key).c_str(), {{"Player2Name", ShownName(TeamName(1))},
                                                              {"Player1Name", ShownName(TeamName(0))}});
  }

  ZelPtr<StaticText> message =
      StaticText::Create("Message", m_TitleKey.c_str(), XVector3{0, ScaleToDisplayX(64.5f), 0}, false, 0,
                         ScaleToDisplayY(28), 0, ScaleToDisplayX(363), box, kTextLayer, false);
  if (message) message->SetText(m_TitleKey.c_str());
  m_Message = ZelPtr<BaseWindow>(message.Get());

  m_Figure = std::make_unique<AsyncResultsVunk>();
  // The figure hangs under the box's own resource, so its position is relative to the box. The
  // angle of pi turns it half way round about the vertical.
  m_Figure->Setup(this, m_Outcome, box->pResource(), ScaleToDisplayX(-130), ScaleToDisplayX(-50), ScaleToDisplayX(kFigureLift), kPi,
                  ScaleToDisplayX(15));

  const XColor4ub white{250, 250, 250, 255}, shadow{0, 0, 0, 255};
  m_Text.Setup(ScaleToDisplayX(52), ScaleToDisplayX(20), kTextLayer, true, true, white, ScaleToDisplayY(17), 2,
               ScaleToDisplayY(85), shadow, true, 0, true);
  m_Text.SetScroller(box->pResource(), this);
  // The sentence is finished text holding names from outside: shown as it stands.
  m_Text.SetText(m_Sentence.c_str(), 0, false, ScaleToDisplayX(263), false);
}

void AsyncResultsScreen::AddTickButton() {
  // Static because the control description takes only a pointer to the array.
  static constexpr int32_t kIds[] = {kTickGraphic};
  ScreenControlStruct_StaticGraphic tick;
  tick.name = kTickName;
  tick.screenIndex = kRootIndex;
  tick.x = ScaleToDisplayX(202);
  tick.y = ScaleToDisplayX(-92);
  tick.width = tick.height = ScaleToDisplayX(45);
  tick.sceneBin = kTextLayer;
  tick.graphicIds = kIds;
  tick.graphicCount = 1;
  tick.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnTick, this);
  m_Tick = AddControl(&tick);
}

void AsyncResultsScreen::OnTick() { SetDone(true); }

void AsyncResultsScreen::AsyncResultsVunk::Setup(TaskObject* owner, uint32_t outcome, IXResourceInstance* parent,
                                                 float x, float y, float z, float angle, float scale) {
  // The mesh is made as a child task of the screen, so the task tree updates it. If the task is
  // not made or is not a BaseMesh, mesh stays null and Update does nothing.
  auto* made = dynamic_cast<BaseMesh*>(TaskMan::CreateChildTask(owner, CLSID_BaseMesh, "Soldier", "AsyncResultsScreen"));
  mesh = ZelPtr<BaseMesh>(made);
  if (!mesh) return;
  mesh->SetMeshName("Soldier");
  mesh->LoadMesh(kFigureBin);
  // It acts on while the match below it stands still.
  mesh->SetTickClock(true);
  if (XMeshInstance* node = mesh->GetMeshInstance()) {
    if (parent) parent->AttachChild(node);
    node->SetPosition(XVector3{x, y, z}, false);
    node->SetOrientation(XVector3{0, angle, 0}, false);
    node->SetScale(XVector3{scale, scale, scale}, false);
    node->SetVisibility(true);
  }
  idle = mesh->FindAnimation("Breathe");
  // An unknown outcome has no table, and the result indices then keep their initial -1.
  if (const char* const* names = ResultAnimationNames(outcome))
    for (uint32_t i = 0; i < kResultAnimations; ++i) results[i] = mesh->FindAnimation(names[i]);
  // Zero makes the first clip a result animation rather than a breath.
  countdown = 0;
}

void AsyncResultsScreen::AsyncResultsVunk::Update(uint32_t) {
  // A new clip is started only once the current one has ended, so calls made while a clip plays
  // change nothing.
  if (!mesh || mesh->GetCurrentAnimation() != BaseMesh::kNoClip) return;
  if (countdown > 0) {
    --countdown;
    mesh->PlayAnimation(idle, false, 1.0f, 0.0f);
    return;
  }
  // One breath is due after this result clip: the next free call takes countdown from 1 to 0 and
  // plays idle, and the one after that draws a result again.
  countdown = 1;
  mesh->PlayAnimation(results[ZelRand("AsyncResultsScreen::AsyncResultsVunk::Update -- uAnimId") % kResultAnimations],
                      false, 1.0f, 0.0f);
}

uint32_t AsyncResultsScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  // The mesh's own update runs in the task tree, as the screen's child.
  if (m_Figure) m_Figure->Update(timeMs);
  return 20;
}

uint32_t AsyncResultsScreen::GraphicUpdate(uint32_t timeMs) {
  BaseScreen::GraphicUpdate(timeMs);
  m_Text.Update(timeMs, false);
  return 0;
}

void AsyncResultsScreen::CleanUp() {
  if (OSXMouse* mouse = OSXMouse::GetInstance()) mouse->HideCursor();
  MarkGone();
  const UiHooks& hooks = GetUiHooks();
  // The count is unsigned, so the test for zero keeps the subtraction from wrapping round to a
  // huge number of open prompts.
  if (const uint32_t open = hooks.getOpenPromptCount(); open > 0) hooks.setOpenPromptCount(open - 1);
  // The figure and the window references are let go before the base class cleans up the screen.
  m_Figure.reset();
  m_Tick.Reset();
  m_Message.Reset();
  m_Info.Reset();
  m_Box.Reset();
  BaseScreen::CleanUp();
}
