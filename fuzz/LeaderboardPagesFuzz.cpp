// Feeds sequences of leaderboard replies as the reply record can hold them
// (LeaderboardPagesInput.h: any entry count against the 28 entries, any positions and scores,
// names of any bytes with or without a terminator), each taken as the answer to the first page,
// the page above or the page below, succeeded or failed (the record written where the online
// service manager keeps it and the channel's result set, then the screen's reply callback run),
// into one leaderboards screen over the real online service manager, signed in as "alice", whose
// first page the scripted web service answered. After every reply: fewer than 100 entries
// are kept, no two share their position and name, no more rows stand than the entries and their
// paging rows, and the toggles are usable again; when a reply asks for it, the rows are laid out
// and drawn after the last one, every shown name within its 127 bytes. Nothing reads outside the
// record (the sanitizers).
//
// The screen and its world are made once; each input ends with an empty first page, which
// leaves the screen as a fresh one stands after its first reply.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FrontEndFuzzSetup.h"
#include "LeaderboardPagesInput.h"
#include "OnlineFuzzSetup.h"
#include "OnlineScreenFuzzSetup.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Online/StatsRequests.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardGridItem.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardsPanel.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardsScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/XLog.h"

namespace {

using Screen = Q7_LeaderboardsScreen;
using OnlineFuzz::Check;
using namespace LeaderboardPagesInput;

OnlineScreenFuzz::World g;
Screen* g_Screen = nullptr;

// The screen's frames: the front end's updates only (the online service manager is left as the
// set-up leaves it, its channel done).
void Frames(int n) {
  while (n-- > 0) {
    g.time += 20;
    g.tasks->LogicUpdate(g.time);
    ScreenEdgeManager::GetInstance()->GraphicUpdate(g.time);
    g.tasks->GraphicUpdate(g.time);
  }
}

// Frames with the online service manager's own, while the screen's first request runs.
void OnlineFrames(int n) {
  while (n-- > 0) {
    g.server->LogicUpdate(g.time + 20);
    Frames(1);
  }
}

// The reply the screen's callback reads, as the channel leaves it after a request that succeeded
// (the record written) or failed.
void Take(const Reply& r) {
  if (r.kind & kFailed) {
    SetChannelResult(kChannelFailed);
  } else {
    Fill(r, StatsReplies::EditLeaderboard());
    SetChannelResult(kChannelSucceeded);
  }
  switch (r.kind & 3) {
    case kAbove:
      g_Screen->OnPreviousPageReply();
      break;
    case kBelow:
      g_Screen->OnNextPageReply();
      break;
    default:
      g_Screen->OnFirstPageReply();
      break;
  }
}

void CheckScreen() {
  const std::vector<Screen::LeaderEntry>& entries = g_Screen->GetEntries();
  Check(entries.size() < Screen::kKeptLimit);
  std::set<std::pair<int32_t, std::string>> seen;
  for (const Screen::LeaderEntry& e : entries) {
    Check(e.name.size() < static_cast<size_t>(LeaderboardEntry::kNameBytes));
    Check(seen.emplace(e.position, e.name).second);
  }
  GridList* rows = g_Screen->GetRowList();
  Check(rows != nullptr);
  // The entries' rows, and at most a paging row and its spacer at each end.
  Check(rows->GetItemCount() <= entries.size() + 4);
  Check(!g_Screen->AreTogglesDisabled());
}

// Every shown name within its bytes.
void CheckShownNames() {
  GridList* rows = g_Screen->GetRowList();
  for (uint32_t i = 0; i < rows->GetItemCount(); ++i) {
    const auto* cell = Q7_LeaderboardGridItem::Cast(rows->GetItem(i));
    if (cell && cell->GetNamePart()) Check(std::strlen(cell->GetNamePart()->GetText().c_str()) <= Screen::kShownNameBytes);
  }
}

// At the process's end, before the world goes: the screen and the entries that hold its
// callbacks, then the sign-in.
void Tidy() {
  g_Screen = nullptr;
  g.frontEnd->DestroyCurrentScreen();
  g.frontEnd->ClearScreenStack();
  g.frontEnd->ClearBackStack();
  Frames(1);
  g.server->CancelAllRequests();
  OnlineFrames(1);
  OnlineScreenFuzz::SignOut(g);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  FrontEndFuzz::RegisterClasses(
      {Screen::StaticClass(), Q7_LeaderboardsPanel::StaticClass(), Q7_LeaderboardGridItem::StaticClass()});
  FrontEndFuzz::StartFrontEnd(g, "LeaderboardPagesFuzz");
  OnlineScreenFuzz::StartGameServices(g);
  OnlineScreenFuzz::SignIn(g);

  // The screen, its first page asked for and answered empty by the scripted web service.
  Screen::ScreenStackPush();
  OnlineFrames(3);
  for (int i = 0; i < 5 && g.online->connector.Pending() == 0; ++i) OnlineFrames(1);
  Check(g.online->connector.AnswerOldest(ScriptedReply::Text(ScriptedOnline::Enciphered("0|0|^"))));
  OnlineFrames(5);
  g_Screen = dynamic_cast<Screen*>(g.frontEnd->GetCurrentScreen());
  Check(g_Screen != nullptr && g_Screen->GetRepliesTaken() == 1);
  Check(GetLastRequestResult() == kChannelSucceeded);
  std::atexit(&Tidy);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  bool drawn = false;
  for (const Reply& r : Read(bytes, size)) {
    Take(r);
    CheckScreen();
    drawn = drawn || (r.kind & kDrawn);
  }
  // The rows laid out and drawn once, after the last reply, when a reply asks for it: making
  // every cell's parts is most of an input's time (each merge builds every row again), so the
  // sequences that leave it out run several times as fast.
  if (drawn) {
    Frames(1);
    CheckShownNames();
  }
  // The screen emptied again: what the input made goes with it (libFuzzer's leak check would
  // otherwise run after every input).
  Take(Reply{});
  return 0;
}
