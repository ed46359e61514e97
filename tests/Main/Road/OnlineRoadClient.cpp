// One game instance of an online road: the program's real start-up, front end and match in this
// process (InProcessShell), keys and the mouse through SDL's queue, playing the steps of a
// scenario against the web service that its configuration names.
//
//   OnlineRoadClient <scenario> config=<file> [window=1] [display=<w>x<h>] [shots=<folder>]
//                    [<name>=<value> ...]
//
// (/ONLINECONFIG:<file>, the program's switch, stands for config=<file>.)
//
// The save folder is the caller's XDG_DATA_HOME, kept after the run. Every step waits for its
// condition (a screen current, a pop-up shown, an online step or a request answered) by running
// logic updates up to a bound, never by waiting on time, and prints one line:
// "road <n> <step> ok" or "road <n> <step> failed: <why>" (an online step's own lines come
// first; the step is shown as the scenario writes it, never with its values). A step's words
// "$name" are the value given as name=value. Last comes "road done: <k>
// of <n> steps held"; the exit code is 0 when every step held, 1 when one failed, 2 for bad
// arguments, and 3 when the guard ends the run after 120 seconds. In a window (window=1, on the
// X server that DISPLAY names, on a 480 x 320 display unless display= gives another size, with
// the clock on the frames), "shot <name> [<control> ...]" saves the window's frame as
// shots/<name>.png and prints the named controls' rectangles ("@<key>" names the text control
// showing the game's text of that key).
//
// A window's name in a step writes a blank and "%" as %20 and %25. What the test hands over while
// the run goes on (a code it read from the service's mailbox, its go-ahead after it moved the
// service's clock) comes as lines on a named pipe that the test holds open for writing; a line
// read from it is typed and never printed.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "InProcessShell.h"
#include "RoadHarness.h"
#include "OnlineRoadScenarios.h"
#include "Support/PictureFrame.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/Async/MatchFolders.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/AttractScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameButton_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncViewUserScreen.h"
#include "VunksVUD/Screens/Messages/SendMessagePanel.h"
#include "VunksVUD/Screens/Messages/ViewMessagePanel.h"
#include "VunksVUD/Screens/Online/Q7_FriendsList.h"
#include "VunksVUD/Screens/Q7_PlayerHubScreen.h"
#include "VunksVUD/Screens/Online/Q7_RecentPlayerGridItem.h"
#include "VunksVUD/Screens/Online/Q7_RecentPlayersScreen.h"
#include "VunksVUD/Screens/Online/Q7_AchievementGridItem.h"
#include "VunksVUD/Screens/Online/Q7_AchievementScreen.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardGridItem.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardsScreen.h"
#include "VunksVUD/Shop/Q7_BuyCardsScreen.h"
#include "VunksVUD/Shop/Q7_CardPackGridItem.h"
#include "VunksVUD/Shop/Q7_NewCardsScreen.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/OnlineScript.h"
#include "VunksiPhoneZIZ/Server/NetworkThread.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"
#include "XInput/DisplayMetrics.h"
#include "XRender/IXRenderManager.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"

namespace {

using ShellTest::InProcessShell;

constexpr unsigned kGuardSeconds = 120;
// The display of a run in a window: the screens' pictures' size.
constexpr uint32_t kWindowWidth = 480, kWindowHeight = 320;
// The most frames a step waits for its condition.
constexpr int kStepFrames = 3000;
// The most frames an online step may run (a sign-in's whole chain).
constexpr int kOnlineStepFrames = 20000;

// The trace lines seen so far: what and name. Written on the logic thread, read under its lock.
std::vector<std::pair<std::string, std::string>> g_Traced;
void Traced(const char* what, const char* name) { g_Traced.emplace_back(what, name); }

void Guard(int) {
  static const char line[] = "road: the guard ended the run after 120 s\n";
  (void)!write(1, line, sizeof line - 1);
  _exit(3);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A window's name as a step writes it: %XX stands for the byte of those two hexadecimal digits.
std::string WindowName(const std::string& word) {
  std::string name;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '%' && i + 2 < word.size() && std::isxdigit(static_cast<unsigned char>(word[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(word[i + 2]))) {
      name += static_cast<char>(std::stoi(word.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      name += word[i];
    }
  }
  return name;
}

// One line (without its line feed) read from the named pipe at path, a byte at a time so that
// nothing after it is taken; false when the pipe cannot be opened or ends first.
bool ReadPipeLine(const std::string& path, std::string& line) {
  line.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char c = 0;
  bool ended = false;
  while (true) {
    const ssize_t n = read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n != 1) break;
    if (c == '\n') {
      ended = true;
      break;
    }
    line += c;
  }
  close(fd);
  return ended;
}

bool Key(const std::string& name, SDL_Scancode& code) {
  static const std::map<std::string, SDL_Scancode> keys{
      {"Return", SDL_SCANCODE_RETURN}, {"Escape", SDL_SCANCODE_ESCAPE}, {"Left", SDL_SCANCODE_LEFT},
      {"Right", SDL_SCANCODE_RIGHT},   {"Up", SDL_SCANCODE_UP},         {"Down", SDL_SCANCODE_DOWN}};
  const auto it = keys.find(name);
  if (it == keys.end()) return false;
  code = it->second;
  return true;
}

class Client {
 public:
  Client(InProcessShell& shell, std::string shots) : m_Shell(shell), m_Shots(std::move(shots)) {}

  // One step: an empty text when it held, else why not.
  std::string Run(const std::vector<std::string>& w, const std::string& text) {
    const std::string& kind = w[0];
    if (kind == "online") return Online(text.substr(text.find("online") + 7));
    if (kind == "frontend") return m_Shell.RunUntilFrontEnd() ? "" : "the front end did not come up";
    if (kind == "screen" && w.size() == 2)
      return m_Shell.RunUntilScreen(w[1], kStepFrames) ? "" : "the current screen is " + m_Shell.CurrentScreenClass();
    if (kind == "popup" && w.size() == 2) return TakePopUp(w[1]);
    if (kind == "no-popup" && w.size() == 2) return Seen("popup", w[1]) ? "the pop-up was shown" : "";
    if (kind == "popup-gone") return Until([&] { return !RoadTest::PopUpShowing(m_Shell); }) ? "" : "a pop-up still shows";
    if (kind == "window" && w.size() == 3) return Window(WindowName(w[1]), w[2]);
    if (kind == "type" && w.size() == 3) return Type(WindowName(w[1]), w[2]);
    if (kind == "type-line" && w.size() == 3) {
      std::string line;
      if (!ReadPipeLine(w[2], line)) return "no line came from the pipe";
      const std::string why = Type(WindowName(w[1]), line);
      std::fill(line.begin(), line.end(), '\0');
      return why;
    }
    if (kind == "wait-line" && w.size() == 2) {
      std::string line;
      return ReadPipeLine(w[1], line) ? "" : "no line came from the pipe";
    }
    if (kind == "say" && w.size() == 2) return "";
    if (kind == "seed") {
      m_Shell.WithLogic([] { ZelLocalRandSeed(OnlineRoad::kScreenSeed); });
      return "";
    }
    if (kind == "key" && w.size() == 2) {
      SDL_Scancode code;
      if (!Key(w[1], code)) return "no key " + w[1];
      m_Shell.Key(code, 3);
      return "";
    }
    if (kind == "click" && w.size() == 2)
      return RoadTest::ClickWindow(m_Shell, WindowName(w[1]).c_str()) ? "" : "no window " + w[1];
    if (kind == "click-text" && w.size() == 2) {
      m_MarkAt = std::chrono::steady_clock::now();
      return RoadTest::ClickText(m_Shell, RoadTest::LookUpText(m_Shell, w[1].c_str())) ? "" : "no text " + w[1];
    }
    if (kind == "text" && w.size() == 3) return TextLook(w[1], w[2]);
    if (kind == "view-user" && w.size() == 4) return ViewUser(w[1], w[2], w[3]);
    if (kind == "friends-list" && w.size() == 2) return FriendsList(w[1]);
    if (kind == "recent-players" && w.size() == 2) return RecentPlayers(w[1]);
    if (kind == "hub-panels") return HubPanels();
    if (kind == "board") return Board();
    if (kind == "click-row" && w.size() == 2) return ClickRow(w[1]);
    if (kind == "achievements") return Achievements();
    if (kind == "counts") return Counts();
    if (kind == "pack-cells") return PackCells();
    if (kind == "new-cards") return NewCards();
    if (kind == "deck") return Deck();
    if (kind == "frames" && w.size() == 2) {
      m_Shell.Frames(std::atoi(w[1].c_str()));
      return "";
    }
    if (kind == "idle") return Until([&] { return Idle(); }) ? "" : "the match object is still busy";
    if (kind == "match" && w.size() == 3) return Match(w[1], w[2]);
    if (kind == "in-match") return InMatch();
    if (kind == "games") return Games();
    if (kind == "click-game" && w.size() == 2) return ClickGame(std::atoi(w[1].c_str()));
    if (kind == "snapshot-folder" && w.size() == 2) return SnapshotFolder(w[1]);
    if (kind == "push" && w.size() >= 2) return Push(w);
    if (kind == "panel" && (w.size() == 2 || w.size() == 3)) return Panel(w);
    if (kind == "shot" && w.size() >= 2) return Shot(w);
    if (kind == "settings") return Settings();
    if (kind == "leave-title") return LeaveTitle();
    if (kind == "login-state" && w.size() == 2) return LoginState(std::atoi(w[1].c_str()));
    if (kind == "signed-in") return SignedIn();
    if (kind == "stack") return Stack(std::vector<std::string>(w.begin() + 1, w.end()));
    if (kind == "masked" && w.size() == 2) return Masked(w[1]);
    if (kind == "popup-button" && w.size() == 2) return PopUpButton(w[1]);
    if (kind == "store-bool" && w.size() == 3) {
      m_Shell.WithLogic([&] {
        SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
        store->SetBool(SaveDictionaryStore::kSettingsDictionary, w[1].c_str(), w[2] == "1", false);
        store->Save();
      });
      return "";
    }
    if (kind == "store-text" && w.size() == 3) {
      m_Shell.WithLogic([&] {
        SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
        store->SetString(SaveDictionaryStore::kSettingsDictionary, w[1].c_str(), w[2].c_str(), false);
        store->Save();
      });
      return "";
    }
    if (kind == "stored-uint" && w.size() == 2) {
      // As the files in the save folder hold it, read by a store of its own.
      std::string line;
      m_Shell.WithLogic([&] {
        SaveDictionaryStore fromDisk;
        uint32_t value = 0;
        const bool found = fromDisk.TryGetUInt(SaveDictionaryStore::kSettingsDictionary, w[1].c_str(), &value);
        line = "road stored " + w[1] + " " + (found ? std::to_string(value) : std::string("-")) + "\n";
      });
      std::fputs(line.c_str(), stdout);
      return "";
    }
    if (kind == "store-uint" && w.size() == 3) {
      m_Shell.WithLogic([&] {
        SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
        store->SetUInt(SaveDictionaryStore::kSettingsDictionary, w[1].c_str(),
                       static_cast<uint32_t>(std::strtoul(w[2].c_str(), nullptr, 10)), false);
        store->Save();
      });
      return "";
    }
    return "a step this client does not know";
  }

 private:
  template <typename Fn>
  bool Until(Fn condition, int bound = kStepFrames) {
    for (int i = 0; i < bound; ++i) {
      if (condition()) return true;
      m_Shell.Frame();
    }
    return condition();
  }
  bool Seen(const std::string& what, const std::string& name) {
    bool seen = false;
    m_Shell.WithLogic([&] {
      for (const auto& [w, n] : g_Traced)
        if (w == what && n == name) seen = true;
    });
    return seen;
  }
  // The first pop-up of that message shown that no earlier popup step has taken.
  std::string TakePopUp(const std::string& key) {
    const auto count = [&] {
      int n = 0;
      m_Shell.WithLogic([&] {
        for (const auto& [w, name] : g_Traced)
          if (w == "popup" && name == key) ++n;
      });
      return n;
    };
    if (!Until([&] { return count() > m_PopUpsTaken[key]; })) return "no such pop-up";
    ++m_PopUpsTaken[key];
    return "";
  }

  // Frames until the current screen's text control showing the game's text of that key (a text
  // button) is shown, hidden, enabled or disabled.
  std::string TextLook(const std::string& key, const std::string& look) {
    if (look != "shown" && look != "hidden" && look != "enabled" && look != "disabled") return "no look " + look;
    const std::string text = RoadTest::LookUpText(m_Shell, key.c_str());
    const bool held = Until([&] {
      const RoadTest::WindowLook seen = RoadTest::LookAtText(m_Shell, text);
      if (look == "hidden") return !seen.found;
      return seen.found && (look == "shown" || seen.enabled == (look == "enabled"));
    });
    return held ? "" : "the text is not " + look;
  }

  // Frames until the found player's page shows the avatar of those three ids; then "road
  // view-user name [<shown name>] avatar <a1> <a2> <a3> add <0|1> block <0|1> invite <0|1>" (the
  // buttons: enabled).
  std::string ViewUser(const std::string& a1, const std::string& a2, const std::string& a3) {
    const std::string want = a1 + " " + a2 + " " + a3;
    std::string line, ids;
    const bool arrived = Until([&] {
      m_Shell.WithLogic([&] {
        const FrontendMan* man = FrontendMan::GetInstance();
        auto* page = dynamic_cast<Q7_AsyncViewUserScreen*>(man ? man->GetCurrentScreen() : nullptr);
        if (!page) return;
        ids = std::to_string(page->GetAvatarId(0)) + " " + std::to_string(page->GetAvatarId(1)) + " " +
              std::to_string(page->GetAvatarId(2));
        const auto enabled = [](BaseWindow* b) {
          return b && b->IsVisible() && !b->HasFlag(BaseWindow::kFlagDisabled, true) ? "1" : "0";
        };
        line = "road view-user name [" + Text(page->GetNameText()) + "] avatar " + ids + " add " +
               enabled(page->GetAddButton()) + " block " + enabled(page->GetBlockButton()) + " invite " +
               enabled(page->GetInviteButton());
      });
      return ids == want;
    });
    if (!line.empty()) std::printf("%s\n", line.c_str());
    if (line.empty()) return "the found player's page is not current";
    return arrived ? "" : "the page shows the avatar " + ids;
  }

  // Frames until the current friends list, no change of its running, holds that many cells, as
  // many as the friends service's list of its mode; then "road friends-list <friends|block> cells
  // <n> selected [<name>] fill <ms> ms" (the wall time since the push or the press before it).
  std::string FriendsList(const std::string& count) {
    const uint32_t want = static_cast<uint32_t>(std::strtoul(count.c_str(), nullptr, 10));
    std::string line;
    uint32_t cells = 0;
    const bool filled = Until([&] {
      bool held = false;
      m_Shell.WithLogic([&] {
        const FrontendMan* man = FrontendMan::GetInstance();
        auto* list = dynamic_cast<Q7_FriendsList*>(man ? man->GetCurrentScreen() : nullptr);
        const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
        const GridList* grid = list ? list->GetGrid() : nullptr;
        if (!grid || !friends || list->IsWaitingForFriends()) return;
        cells = grid->GetItemCount();
        const int32_t listed = list->IsFriendsMode() ? friends->GetFriendCount() : friends->GetBlockedCount();
        held = cells == want && listed == static_cast<int32_t>(want);
        if (!held) return;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                              m_MarkAt);
        line = std::string("road friends-list ") + (list->IsFriendsMode() ? "friends" : "block") + " cells " +
               std::to_string(cells) + " selected [" + list->GetSelectedName().c_str() + "] fill " +
               std::to_string(ms.count()) + " ms";
      });
      return held;
    }, kOnlineStepFrames);
    if (!filled) return "the friends list holds " + std::to_string(cells) + " cells";
    std::printf("%s\n", line.c_str());
    return "";
  }

  // Once the player hub shows its message viewer or its send panel: "road hub-panels view
  // <0|1> [<sender>] [<message>] send <0|1> [<recipient>]", the viewer's sender and message as
  // it holds them and the send panel's recipient.
  std::string HubPanels() {
    std::string line;
    const bool shown = Until([&] {
      bool any = false;
      m_Shell.WithLogic([&] {
        const FrontendMan* man = FrontendMan::GetInstance();
        auto* hub = dynamic_cast<Q7_PlayerHubScreen*>(man ? man->GetCurrentScreen() : nullptr);
        if (!hub) return;
        const bool viewing = hub->IsPanelShown(hub->GetViewMessagePanelIndex());
        const bool sending = hub->IsPanelShown(hub->GetSendMessagePanelIndex());
        any = viewing || sending;
        auto* view = dynamic_cast<ViewMessagePanel*>(hub->GetPanel(hub->GetViewMessagePanelIndex()));
        auto* send = dynamic_cast<SendMessagePanel*>(hub->GetPanel(hub->GetSendMessagePanelIndex()));
        XString sender, name;
        int32_t id = -1;
        if (view) view->GetMessageSender(sender, name, id);
        line = std::string("road hub-panels view ") + (viewing ? "1" : "0") + " [" + name.c_str() + "] [" +
               (view ? view->GetMessage().c_str() : "") + "] send " + (sending ? "1" : "0") + " [" +
               (send ? send->GetRecipientName().c_str() : "") + "]";
      });
      return any;
    });
    if (!shown) return "no panel of the hub shows";
    std::printf("%s\n", line.c_str());
    return "";
  }

  // Once the recent players screen holds that many cells and its friends refresh is in: a line
  // "road recent-players cells <n> selected [<name>]", then one a cell, in order,
  // "road recent-player <window> [<name>] [<result>]", then one a cell with the date it shows,
  // "road recent-player-date <window> [<date>]".
  std::string RecentPlayers(const std::string& count) {
    const uint32_t want = static_cast<uint32_t>(std::strtoul(count.c_str(), nullptr, 10));
    std::vector<std::string> lines;
    uint32_t cells = 0;
    const bool filled = Until([&] {
      bool held = false;
      m_Shell.WithLogic([&] {
        const FrontendMan* man = FrontendMan::GetInstance();
        auto* screen = dynamic_cast<Q7_RecentPlayersScreen*>(man ? man->GetCurrentScreen() : nullptr);
        const GridList* grid = screen ? screen->GetGrid() : nullptr;
        if (!grid || !screen->AreFriendsLoaded()) return;
        cells = grid->GetItemCount();
        held = cells == want;
        if (!held) return;
        lines.clear();
        lines.push_back("road recent-players cells " + std::to_string(cells) + " selected [" +
                        screen->GetSelectedName().c_str() + "]");
        for (uint32_t i = 0; i < cells; ++i)
          if (const Q7_RecentPlayerGridItem* cell = screen->GetCell(i))
            lines.push_back(std::string("road recent-player ") + cell->GetName().c_str() + " [" +
                            cell->GetUserName().c_str() + "] [" + cell->GetResult().c_str() + "]");
        for (uint32_t i = 0; i < cells; ++i)
          if (const Q7_RecentPlayerGridItem* cell = screen->GetCell(i))
            lines.push_back(std::string("road recent-player-date ") + cell->GetName().c_str() + " [" +
                            (cell->GetDateText() ? cell->GetDateText()->GetText().c_str() : "") + "]");
      });
      return held;
    }, kOnlineStepFrames);
    if (!filled) return "the recent players hold " + std::to_string(cells) + " cells";
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    return "";
  }

  // A click on the current leaderboards screen's row of that name, once it stands still (a cell's
  // place is its absolute one: the list scrolls its cells).
  std::string ClickRow(const std::string& name) {
    float x = 0, y = 0;
    bool found = false, still = false;
    for (int i = 0; i < 120 && !still; ++i) {
      float nx = 0, ny = 0;
      bool now = false;
      m_Shell.WithLogic([&] {
        const FrontendMan* man = FrontendMan::GetInstance();
        auto* screen = dynamic_cast<Q7_LeaderboardsScreen*>(man ? man->GetCurrentScreen() : nullptr);
        const GridList* rows = screen ? screen->GetRowList() : nullptr;
        for (uint32_t c = 0; rows && c < rows->GetItemCount() && !now; ++c) {
          BaseGridItem* cell = rows->GetItem(c);
          if (!cell || name != cell->GetName().c_str() || !cell->IsVisible()) continue;
          const XVector3 at = cell->GetAbsolutePosition();
          nx = at.x;
          ny = at.y;
          now = true;
        }
      });
      if (!now) {
        m_Shell.Frame();
        continue;
      }
      still = found && nx == x && ny == y;
      found = true;
      x = nx;
      y = ny;
      if (!still) m_Shell.Frame();
    }
    if (!still) return "no row " + name + " shown";
    m_Shell.Click(x, y);
    return "";
  }

  const void* m_BoardScreen = nullptr;
  uint32_t m_BoardReplies = 0;

  // Frames until the current leaderboards screen has taken a reply since the last board step
  // and waits for none (its toggles usable again); then
  // "road board entries <n> previous <0|1> next <0|1>" and one line a row as it is shown,
  // "road board-row <rank> [<name>] <score> colour <set>", top to bottom.
  std::string Board() {
    std::vector<std::string> lines;
    const bool came = Until([&] {
      bool held = false;
      m_Shell.WithLogic([&] {
        const FrontendMan* man = FrontendMan::GetInstance();
        auto* screen = dynamic_cast<Q7_LeaderboardsScreen*>(man ? man->GetCurrentScreen() : nullptr);
        GridList* rows = screen ? screen->GetRowList() : nullptr;
        // A reply taken since the last board step (or the screen is new), none waiting.
        if (!rows || screen->AreTogglesDisabled()) return;
        if (screen != m_BoardScreen) m_BoardReplies = 0;
        if (screen->GetRepliesTaken() <= m_BoardReplies) return;
        m_BoardScreen = screen;
        m_BoardReplies = screen->GetRepliesTaken();
        held = true;
        lines.clear();
        bool previous = false, next = false;
        for (uint32_t i = 0; i < rows->GetItemCount(); ++i) {
          auto* row = Q7_LeaderboardGridItem::Cast(rows->GetItem(i));
          const std::string name = rows->GetItem(i)->GetName().c_str();
          previous = previous || name == "TopItem";
          next = next || name == "BottomItem";
          if (!row || name == "TopItem" || name == "BottomItem" || !row->GetRankPart()) continue;
          lines.push_back(std::string("road board-row ") + row->GetRankPart()->GetText().c_str() + " [" +
                          row->GetNamePart()->GetText().c_str() + "] " + row->GetScorePart()->GetText().c_str() +
                          " colour " + std::to_string(row->GetColourSet()));
        }
        lines.insert(lines.begin(), "road board entries " + std::to_string(screen->GetEntries().size()) +
                                        " previous " + (previous ? "1" : "0") + " next " + (next ? "1" : "0"));
      });
      return held;
    }, kOnlineStepFrames);
    if (!came) return "no leaderboard reply";
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    return "";
  }

  // Frames until the current achievements screen has its cells; then one line a cell,
  // "road achievement <name> earned <0|1> icon <graphic>".
  std::string Achievements() {
    std::vector<std::string> lines;
    const bool came = Until([&] {
      bool held = false;
      m_Shell.WithLogic([&] {
        const FrontendMan* man = FrontendMan::GetInstance();
        auto* screen = dynamic_cast<Q7_AchievementScreen*>(man ? man->GetCurrentScreen() : nullptr);
        GridList* list = screen ? screen->GetList() : nullptr;
        if (!list || list->GetItemCount() == 0) return;
        held = true;
        lines.clear();
        for (uint32_t i = 0; i < list->GetItemCount(); ++i) {
          auto* cell = Q7_AchievementGridItem::Cast(list->GetItem(i));
          if (!cell) continue;
          const int32_t icon = cell->GetIcon() && !cell->GetIcon()->GetFrames().empty() ? cell->GetIcon()->GetFrames()[0] : -1;
          lines.push_back(std::string("road achievement ") + cell->GetName().c_str() + " earned " +
                          (cell->IsEarned() ? "1" : "0") + " icon " + std::to_string(icon));
        }
      });
      return held;
    }, kOnlineStepFrames);
    if (!came) return "no achievements";
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    return "";
  }

  // Frames until the current card-pack shop lists its packs; then one line a pack's cell,
  // "road pack <row> shown <0|1> text <its line>" (the line written as the online steps write
  // texts, its colour marks included).
  std::string PackCells() {
    std::vector<std::string> lines;
    const bool came = Until([&] {
      m_Shell.WithLogic([&] {
        lines.clear();
        const FrontendMan* man = FrontendMan::GetInstance();
        auto* screen = dynamic_cast<Q7_BuyCardsScreen*>(man ? man->GetCurrentScreen() : nullptr);
        GridList* grid = screen ? screen->GetGrid() : nullptr;
        for (uint32_t i = 0; grid && i < grid->GetItemCount(); ++i) {
          auto* cell = Q7_CardPackGridItem::Cast(grid->GetItem(i));
          Q7_StaticText* text = cell ? cell->GetPackText() : nullptr;
          if (!text) continue;
          const char* bytes = text->GetText().c_str();
          lines.push_back("road pack " + std::to_string(cell->GetId()) + " shown " +
                          (cell->IsVisible() && text->IsVisible() ? "1" : "0") + " text " +
                          OnlinePrintable(bytes, std::strlen(bytes)));
        }
      });
      return !lines.empty();
    });
    if (!came) return "no card pack listed";
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    return "";
  }

  // Frames until the current new-cards screen holds its cards; then "road new-cards <card>,..."
  // (their ids, in the order it deals them).
  std::string NewCards() {
    std::string line;
    const bool came = Until([&] {
      m_Shell.WithLogic([&] {
        const FrontendMan* man = FrontendMan::GetInstance();
        auto* screen = dynamic_cast<Q7_NewCardsScreen*>(man ? man->GetCurrentScreen() : nullptr);
        if (!screen || screen->GetAwardedCards().empty()) return;
        line = "road new-cards";
        const char* gap = " ";
        for (const ePlayingCard card : screen->GetAwardedCards()) {
          line.append(gap).append(std::to_string(static_cast<int>(card)));
          gap = ",";
        }
      });
      return !line.empty();
    });
    if (!came) return "no new cards dealt";
    std::printf("%s\n", line.c_str());
    return "";
  }

  // "road deck <count of card 0>,...,<count of card 46>": the player's deck as the game holds
  // it (at start, as it was read from the save).
  std::string Deck() {
    std::string line;
    m_Shell.WithLogic([&] {
      const CommonGameData* data = CommonGameData::GetInstance();
      if (!data) return;
      line = "road deck ";
      for (uint32_t card = 0; card < CommonGameData::kNumDeckCards; ++card)
        line.append(card ? "," : "").append(std::to_string(data->GetDeckCardCount(card)));
    });
    if (line.empty()) return "no game data";
    std::printf("%s\n", line.c_str());
    return "";
  }

  // "road counts pool <free blocks> instances <live objects> edges <live edges>": the front
  // end's callback pool, the objects of every class and the layout edges, as they stand.
  std::string Counts() {
    std::string line;
    m_Shell.WithLogic([&] {
      const CallbackPool* pool = CallbackPool::GetInstance();
      IZelmo* zelmo = Zelmo::GetInstance();
      if (!pool || !zelmo) return;
      uint64_t instances = 0;
      for (uint32_t i = 0; i < zelmo->GetClassCount(); ++i)
        if (const ZelClass* cls = zelmo->GetClassAt(i)) instances += cls->GetInstanceCount();
      line = "road counts pool " + std::to_string(pool->GetFreeCount()) + " instances " + std::to_string(instances) +
             " edges " + std::to_string(ScreenEdgeManager::GetLiveEdgeCount());
    });
    if (line.empty()) return "no callback pool";
    std::printf("%s\n", line.c_str());
    return "";
  }

  // Frames until the current screen's window of that name is shown, hidden, enabled or disabled.
  std::string Window(const std::string& name, const std::string& look) {
    if (look != "shown" && look != "hidden" && look != "enabled" && look != "disabled") return "no look " + look;
    const bool held = Until([&] {
      const RoadTest::WindowLook seen = RoadTest::LookAtWindow(m_Shell, name.c_str());
      if (look == "hidden") return !seen.found || !seen.visible;
      if (!seen.found || !seen.visible) return false;
      return look == "shown" || seen.enabled == (look == "enabled");
    });
    return held ? "" : "the window is not " + look;
  }

  // The text typed into the current screen's text entry of that name as the player types it: a
  // click on the entry begins its edit, Backspace takes away what it held, the text goes in through
  // SDL's text input and the edit ends (its done callback runs). The text is never printed.
  std::string Type(const std::string& name, const std::string& text) {
    const auto entryText = [&](bool& editing) {
      std::string held;
      editing = false;
      m_Shell.WithLogic([&] {
        Q7_TextEntry* entry = Q7_TextEntry::Cast(FindWindow(name));
        if (!entry) return;
        editing = entry->IsEditing();
        held = entry->GetText().c_str();
      });
      return held;
    };
    bool editing = false;
    if (!RoadTest::ClickWindow(m_Shell, name.c_str())) return "no window " + name;
    if (!Until([&] { return entryText(editing), editing; }, 40)) return "the entry did not begin its edit";
    m_Shell.Frames(16);  // the screen's settle move while the entry edits
    size_t characters = 0;
    for (const char c : entryText(editing))
      if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++characters;
    for (size_t i = 0; i < characters; ++i) m_Shell.Key(SDL_SCANCODE_BACKSPACE, 2);
    for (size_t at = 0; at < text.size();) {
      // At most 31 bytes an event, cut between characters.
      size_t end = std::min(text.size(), at + 31);
      while (end < text.size() && end > at && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
      SDL_Event typed{};
      typed.type = SDL_TEXTINPUT;
      std::memcpy(typed.text.text, text.data() + at, end - at);
      m_Shell.Push(typed, 2);
      std::memset(typed.text.text, 0, sizeof typed.text.text);
      at = end;
    }
    // The edit ended as Return ends it, on the logic thread: a Return key let go in a later
    // update than it went down in would also reach the screen's navigation once the edit is over,
    // and press whatever button is selected.
    m_Shell.WithLogic([&] {
      if (Q7_TextEntry* entry = Q7_TextEntry::Cast(FindWindow(name)); entry && entry->IsEditing()) entry->EndEditing();
    });
    m_Shell.Frames(16);  // the move back
    std::string held = entryText(editing);
    const bool same = held == text;
    std::fill(held.begin(), held.end(), '\0');
    if (editing) return "the entry is still editing";
    return same ? "" : "the entry holds another text than the one typed";
  }

  // The current screen's window of that name, under its root or its panels.
  static BaseWindow* FindWindow(const std::string& name) {
    const FrontendMan* man = FrontendMan::GetInstance();
    BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr;
    if (!screen) return nullptr;
    for (BaseWindow* root : {screen->GetRootWindow(), screen->GetPanelParentWindow()})
      if (root) {
        if (root->GetName() == name.c_str()) return root;
        if (BaseWindow* found = root->FindChild(name.c_str())) return found;
      }
    return nullptr;
  }

  // The current screen's visible text control of that text (under its root or its panels).
  static BaseWindow* FindText(const std::string& text) {
    const FrontendMan* man = FrontendMan::GetInstance();
    BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr;
    if (!screen) return nullptr;
    const std::function<BaseWindow*(BaseWindow*)> find = [&](BaseWindow* w) -> BaseWindow* {
      if (!w || !w->IsVisible()) return nullptr;
      if (const Q7_StaticText* t = Q7_StaticText::Cast(w); t && text == t->GetText().c_str()) return w;
      for (uint32_t i = 0; i < w->GetChildCount(); ++i)
        if (BaseWindow* found = find(w->GetChild(i))) return found;
      return nullptr;
    };
    for (BaseWindow* root : {screen->GetRootWindow(), screen->GetPanelParentWindow()})
      if (BaseWindow* found = find(root)) return found;
    return nullptr;
  }

  bool Idle() {
    bool idle = false;
    m_Shell.WithLogic([&idle] {
      const TurnBasedMatchHelper* match = TurnBasedMatchHelper::GetInstance();
      const ServerMan* server = ServerMan::GetInstance();
      idle = match && !match->IsRequestPending() && server && !server->IsBusy();
    });
    return idle;
  }

  // A step of the program's /ONLINE script, run by its runner after every logic update.
  std::string Online(const std::string& line) {
    std::vector<OnlineStep> steps;
    std::string error;
    if (!ParseOnlineScript(line + "\n", "road", steps, error)) return error;
    OnlineScriptRunner runner(std::move(steps));
    bool done = false;
    for (int i = 0; i < kOnlineStepFrames && !done; ++i) {
      m_Shell.Frame();
      m_Shell.WithLogic([&] {
        runner.Update();
        done = runner.IsDone();
      });
    }
    m_Shell.WithLogic([&] { runner.Detach(); });
    if (!done) return "the online step did not end";
    return runner.ExitCode() == 0 ? "" : "the online step's expectation failed";
  }

  // Waits until an asynchronous match is under way; its style and cards as expected.
  std::string Match(const std::string& style, const std::string& cards) {
    std::string seenStyle;
    int seenCards = -1;
    int32_t id = -1;
    const bool up = Until([&] {
      bool in = false;
      m_Shell.WithLogic([&] {
        TurnBasedMatchHelper* match = TurnBasedMatchHelper::GetInstance();
        if (!match || !match->IsInAsyncMatch() || match->GetMatchId() <= 0) return;
        in = true;
        id = match->GetMatchId();
        seenStyle = match->GetReceivedRecord().setup.schemeName;
        seenCards = match->GetReceivedRecord().setup.cardsEnabled;
      });
      return in;
    }, kOnlineStepFrames);
    if (!up) return "no match started";
    std::printf("road match %d style %s cards %d\n", static_cast<int>(id), seenStyle.empty() ? "-" : seenStyle.c_str(),
                seenCards);
    // "-" stands for no style name.
    if (seenStyle != (style == "-" ? "" : style) || std::to_string(seenCards) != cards)
      return "the match has style " + seenStyle + " and cards " + std::to_string(seenCards);
    return "";
  }

  // Waits until the game of an asynchronous match is being played: "road in-match <id> flow
  // <state>" (the match object's match and the game flow's state).
  std::string InMatch() {
    int32_t id = -1;
    uint32_t state = 0;
    const bool in = Until([&] {
      bool playing = false;
      m_Shell.WithLogic([&] {
        const TurnBasedMatchHelper* match = TurnBasedMatchHelper::GetInstance();
        const GameFlow* flow = GameFlow::GetInstance();
        if (!match || !flow || !match->IsInAsyncMatch()) return;
        id = match->GetMatchId();
        state = flow->GetState();
        playing = state == GameFlow::kStateInGame;
      });
      return playing;
    }, kOnlineStepFrames);
    std::printf("road in-match %d flow %u\n", static_cast<int>(id), state);
    return in ? "" : "no asynchronous match is being played";
  }

  // The games screen's cells and details once its list has come (the New game cell enabled):
  // "road cell <n> game <id> flashing <0|1> upper [<text>] lower [<text>]" and "road cell-look
  // <n> box <style>" (an invitation's box stands apart) for each cell in grid order (the New game
  // cell as game -1 with its own text), then "road details game <id> type
  // [<text>] versus [<text>] standing [<text>] turn [<text>] number [<text>] last [<text>] go
  // <0|1> warning <0|1>" of the selected game (-1 for none; go: Go shown and enabled; warning:
  // the warning shown).
  std::string Games() {
    std::vector<std::string> lines;
    const bool listed = Until([&] {
      lines.clear();
      m_Shell.WithLogic([&] {
        const FrontendMan* man = FrontendMan::GetInstance();
        auto* screen = dynamic_cast<Q7_AsyncScreen*>(man ? man->GetCurrentScreen() : nullptr);
        const GridList* grid = screen ? screen->GetGamesGrid() : nullptr;
        const BaseGridItem* newGame = screen ? screen->GetNewGameCell() : nullptr;
        if (!grid || !newGame || newGame->HasFlag(BaseWindow::kFlagDisabled, true)) return;
        for (uint32_t i = 0; i < grid->GetItemCount(); ++i) {
          BaseGridItem* item = grid->GetItem(i);
          auto* cell = dynamic_cast<Q7_AsyncGameButton_GridItem*>(item);
          const std::string upper = cell ? Text(cell->GetUpperText()) : FirstText(item);
          const std::string lower = cell ? Text(cell->GetLeftText()) : "";
          lines.push_back("road cell " + std::to_string(i) + " game " +
                          std::to_string(cell ? cell->GetGameId() : -1) + " flashing " +
                          (cell && cell->IsFlashing() ? "1" : "0") + " upper [" + upper + "] lower [" + lower + "]");
          lines.push_back("road cell-look " + std::to_string(i) + " box " + std::to_string(item->GetBoxStyle()));
        }
        const auto shown = [](BaseWindow* w) { return w && w->IsVisible(); };
        BaseWindow* go = screen->GetGoButton();
        lines.push_back("road details game " + std::to_string(screen->GetSelectedGameId()) + " type [" +
                        Text(screen->GetGameTypeText()) + "] versus [" + Text(screen->GetVersusText()) +
                        "] standing [" + Text(screen->GetStandingText()) + "] turn [" + Text(screen->GetTurnText()) +
                        "] number [" + Text(screen->GetTurnNumberText()) + "] last [" +
                        Text(screen->GetLastMoveText()) + "] go " +
                        (shown(go) && !go->HasFlag(BaseWindow::kFlagDisabled, true) ? "1" : "0") + " warning " +
                        (shown(screen->GetWarningText()) ? "1" : "0"));
      });
      return !lines.empty();
    });
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    return listed ? "" : "the games screen has no list";
  }
  // A shown text control's text; a window's first text child's.
  static std::string Text(Q7_StaticText* text) { return text && text->IsVisible() ? text->GetText().c_str() : ""; }
  static std::string FirstText(BaseWindow* w) {
    for (uint32_t i = 0; w && i < w->GetChildCount(); ++i)
      if (const Q7_StaticText* t = Q7_StaticText::Cast(w->GetChild(i))) return t->GetText().c_str();
    return "";
  }

  // A click on the games screen's cell of that game once it stands still in the grid.
  std::string ClickGame(int32_t gameId) {
    float x = 0, y = 0;
    bool found = false, still = false;
    for (int i = 0; i < 60 && !still; ++i) {
      float nx = 0, ny = 0;
      bool now = false;
      m_Shell.WithLogic([&] {
        const FrontendMan* man = FrontendMan::GetInstance();
        auto* screen = dynamic_cast<Q7_AsyncScreen*>(man ? man->GetCurrentScreen() : nullptr);
        const GridList* grid = screen ? screen->GetGamesGrid() : nullptr;
        for (uint32_t c = 0; grid && c < grid->GetItemCount() && !now; ++c) {
          auto* cell = dynamic_cast<Q7_AsyncGameButton_GridItem*>(grid->GetItem(c));
          if (!cell || cell->GetGameId() != gameId || !cell->IsVisible()) continue;
          const XVector3 at = cell->GetAbsolutePosition();
          nx = at.x;
          ny = at.y;
          now = true;
        }
      });
      if (!now) return "no cell of game " + std::to_string(gameId) + " shown";
      still = found && nx == x && ny == y;
      found = true;
      x = nx;
      y = ny;
      if (!still) m_Shell.Frame();
    }
    m_Shell.Click(x, y);
    return "";
  }

  // The match folder the signed-in user's device keeps for a match it started, made as the
  // match object makes it.
  std::string SnapshotFolder(const std::string& id) {
    bool made = false;
    m_Shell.WithLogic([&] {
      ServerMan* server = ServerMan::GetInstance();
      if (!server || !server->IsAccountValid()) return;
      char user[kUserFolderNameBytes] = {};
      server->MakeUserFolderName(user, sizeof user);
      const int32_t match = std::atoi(id.c_str());
      MatchFolders::MakeSnapshotFolder(user, match);
      made = MatchFolders::HasSnapshotFolder(user, static_cast<uint32_t>(match));
    });
    return made ? "" : "no match folder made for " + id;
  }

  // What the match settings screen offers and holds: "road settings styles <names> chosen
  // <name> cards <0|1> go <0|1>" (the names separated by commas, "-" for none).
  std::string Settings() {
    std::string line;
    m_Shell.WithLogic([&] {
      const FrontendMan* man = FrontendMan::GetInstance();
      auto* screen = dynamic_cast<Q7_AsyncMatchSettingsScreen*>(man ? man->GetCurrentScreen() : nullptr);
      if (!screen) return;
      std::string names;
      for (const XString& n : screen->GetStyleNames()) names += (names.empty() ? "" : ",") + std::string(n.c_str());
      const BaseWindow* go = screen->GetGoButton();
      const bool goEnabled = go && !go->HasFlag(BaseWindow::kFlagDisabled, true);
      const std::string chosen = screen->GetChosenStyle().c_str();
      line = "road settings styles " + (names.empty() ? std::string("-") : names) + " chosen " +
             (chosen.empty() ? std::string("-") : chosen) + " cards " + (screen->GetCardsChoice() ? "1" : "0") +
             " go " + (goEnabled ? "1" : "0");
    });
    if (line.empty()) return "the match settings screen is not current";
    std::printf("%s\n", line.c_str());
    return "";
  }

  // The title screen left as the player leaves it: once its save has loaded and it takes input,
  // Return pressed and let go.
  std::string LeaveTitle() {
    const bool waiting = Until([&] {
      bool ready = false;
      m_Shell.WithLogic([&ready] {
        const FrontendMan* man = FrontendMan::GetInstance();
        auto* title = man ? dynamic_cast<AttractScreen*>(man->GetCurrentScreen()) : nullptr;
        ready = title && title->GetState() == AttractScreen::kStateWaiting && title->IsInputEnabled();
      });
      return ready;
    });
    if (!waiting) return "the title screen does not take input";
    m_Shell.Key(SDL_SCANCODE_RETURN, 3);
    return "";
  }

  // Frames until the online service manager's login state is that one.
  std::string LoginState(int32_t state) {
    int32_t seen = -1;
    const bool held = Until([&] {
      m_Shell.WithLogic([&seen] {
        ServerMan* server = ServerMan::GetInstance();
        seen = server ? static_cast<int32_t>(server->GetLoginState()) : -1;
      });
      return seen == state;
    });
    return held ? "" : "the login state is " + std::to_string(seen);
  }

  // Frames until the account is signed in (login state 11 with a valid account); then "road
  // signed-in guid <guid> name <user name>".
  std::string SignedIn() {
    std::string guid, name;
    const bool in = Until([&] {
      bool now = false;
      m_Shell.WithLogic([&] {
        ServerMan* server = ServerMan::GetInstance();
        ServerMan::AccountRecord record{};
        if (!server || !server->IsLoggedIn() || !server->GetAccountRecord(record)) return;
        guid.assign(record.Guid, strnlen(record.Guid, sizeof record.Guid));
        name.assign(record.UserName, strnlen(record.UserName, sizeof record.UserName));
        ServerMan::Wipe(&record, sizeof record);
        now = true;
      });
      return now;
    }, kOnlineStepFrames);
    if (!in) return "nobody is signed in";
    std::printf("road signed-in guid %s name %s\n", guid.c_str(), name.c_str());
    return "";
  }

  // A click on button n (0 the rightmost) of the newest pop-up showing on the current screen,
  // once it stands still (slid in; an older one sliding out moves, then goes).
  std::string PopUpButton(const std::string& n) {
    std::string name, last;
    float x = 0, y = 0;
    int still = 0;
    for (int frame = 0; frame < kStepFrames && still < 5; ++frame) {
      name.clear();
      float nx = 0, ny = 0;
      m_Shell.WithLogic([&] {
        for (int i = 255; i >= 0 && name.empty(); --i) {
          const std::string button = "PopUp" + std::to_string(i) + "Button" + n;
          if (BaseWindow* found = FindWindow(button); found && found->IsVisible()) {
            name = button;
            const XVector3 at = found->GetAbsolutePosition();
            nx = at.x;
            ny = at.y;
          }
        }
      });
      still = !name.empty() && name == last && nx == x && ny == y ? still + 1 : 0;
      last = name;
      x = nx;
      y = ny;
      if (still < 5) m_Shell.Frame();
    }
    if (still < 5) return "no pop-up with a button " + n + " stands still";
    return RoadTest::ClickWindow(m_Shell, name.c_str()) ? "" : "no window " + name;
  }

  // The current screen's masked text entry shows one mask character for each character it
  // holds, and nothing else: "road masked <entry> <characters>".
  std::string Masked(const std::string& word) {
    const std::string name = WindowName(word);
    std::string why;
    size_t characters = 0;
    m_Shell.WithLogic([&] {
      Q7_TextEntry* entry = Q7_TextEntry::Cast(FindWindow(name));
      if (!entry || !entry->IsMasked()) {
        why = entry ? "the entry is not masked" : "no entry " + name;
        return;
      }
      for (const char c : std::string(entry->GetText().c_str()))
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++characters;
      const Q7_StaticText* shown = entry->GetStaticText();
      const std::string text = shown ? shown->GetText().c_str() : "";
      if (characters == 0 || text != std::string(characters, '*')) why = "the entry shows other than its mask";
    });
    if (!why.empty()) return why;
    std::printf("road masked %s %zu\n", word.c_str(), characters);
    return "";
  }

  // The front end's screen stack, bottom first, exactly those entries.
  std::string Stack(const std::vector<std::string>& names) {
    const std::vector<std::string> held = m_Shell.ScreenStackNames();
    if (held == names) return "";
    std::string seen;
    for (const std::string& n : held) seen += (seen.empty() ? "" : " ") + n;
    return "the stack holds " + (seen.empty() ? std::string("nothing") : seen);
  }

  // A screen entry pushed and shown, as the front end pushes it.
  std::string Push(const std::vector<std::string>& w) {
    m_MarkAt = std::chrono::steady_clock::now();
    std::string error;
    bool pushed = false;
    m_Shell.WithLogic([&] { pushed = OnlineRoad::PushScreen(w, error); });
    return pushed ? "" : error;
  }

  // A panel opened on the current screen, as its opener opens it.
  std::string Panel(const std::vector<std::string>& w) {
    std::string error;
    bool opened = false;
    m_Shell.WithLogic([&] { opened = OnlineRoad::OpenPanel(w, error); });
    return opened ? "" : error;
  }

  // The window's frame as shots/<name>.png, and a line for each control named after it with
  // its rectangle in the frame's pixels (columns from the left, rows from the bottom):
  // "road box <control> <x0> <y0> <x1> <y1>" (all 0 when it is not shown).
  std::string Shot(const std::vector<std::string>& w) {
    const std::string& name = w[1];
    if (m_Shots.empty() || !m_Shell.IsWindowed()) return "no window to take a shot of";
    m_Shell.Frames(2);
    m_Shell.WithLogic([&] {
      const int width = static_cast<int>(GetDisplayWidth()), height = static_cast<int>(GetDisplayHeight());
      for (size_t i = 2; i < w.size(); ++i) {
        int box[4] = {0, 0, 0, 0};
        ControlBox(WindowName(w[i]), width, height, box);
        std::printf("road box %s %d %d %d %d\n", w[i].c_str(), box[0], box[1], box[2], box[3]);
      }
    });
    bool saved = false;
    const std::string bmp = name + ".bmp";
    m_Shell.WithLogic([&] {
      IXRenderManager* rm = GetRenderManager();
      ZelPtr<XIPhoneStorage> storage = XIPhoneStorage::CreateInstance();
      storage->SetFolder(XString((m_Shots + "/").c_str()));
      saved = rm && rm->SaveScreenShot(bmp.c_str(), storage.Get()) >= 0;
    });
    VunksTest::Frame frame;
    if (!saved || !VunksTest::ReadBmp(m_Shots + "/" + bmp, frame)) return "the frame could not be saved";
    std::remove((m_Shots + "/" + bmp).c_str());
    return VunksTest::WritePng(m_Shots + "/" + name + ".png", frame) ? "" : "the picture could not be written";
  }

  // The current screen's visible window of that name (under its root or its panels) in the
  // pixels of a display of width x height.
  static void ControlBox(const std::string& name, int width, int height, int (&box)[4]) {
    BaseWindow* found = name.rfind('@', 0) == 0 ? FindText(BaseGridItem::LookUpText(name.c_str() + 1, true).c_str())
                                                : FindWindow(name);
    if (!found || !found->IsVisible()) return;
    const XVector3 at = found->GetAbsolutePosition();
    const XVector2f size = found->GetSize();
    box[0] = std::max(0, static_cast<int>(std::floor(at.x - size.x / 2 + width / 2.0f)));
    box[1] = std::max(0, static_cast<int>(std::floor(at.y - size.y / 2 + height / 2.0f)));
    box[2] = std::min(width, static_cast<int>(std::ceil(at.x + size.x / 2 + width / 2.0f)));
    box[3] = std::min(height, static_cast<int>(std::ceil(at.y + size.y / 2 + height / 2.0f)));
  }

  InProcessShell& m_Shell;
  std::string m_Shots;
  std::map<std::string, int> m_PopUpsTaken;
  // When the last push or press by text was made.
  std::chrono::steady_clock::time_point m_MarkAt = std::chrono::steady_clock::now();
};

}  // namespace

int main(int argc, char** argv) {
  signal(SIGALRM, &Guard);
  alarm(kGuardSeconds);
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: OnlineRoadClient <scenario> config=<file> [window=1] [display=<w>x<h>] [shots=<folder>] "
                 "[name=value]\n");
    return 2;
  }
  std::map<std::string, std::string> values;
  for (int i = 2; i < argc; ++i) {
    // The program's own switch for the configuration is taken too.
    if (std::strncmp(argv[i], "/ONLINECONFIG:", 14) == 0) {
      values["config"] = argv[i] + 14;
      continue;
    }
    const char* eq = std::strchr(argv[i], '=');
    if (!eq) {
      std::fprintf(stderr, "road: an argument is not name=value: %s\n", argv[i]);
      return 2;
    }
    values[std::string(argv[i], static_cast<size_t>(eq - argv[i]))] = eq + 1;
  }
  std::vector<std::string> steps, written;
  std::string error;
  if (!OnlineRoad::Scenario(argv[1], values, steps, written, error)) {
    std::fprintf(stderr, "road: %s\n", error.c_str());
    return 2;
  }
  if (values.count("config")) SetOnlineServiceConfigPath(values["config"]);
  const char* saves = std::getenv("XDG_DATA_HOME");
  if (saves && *saves) InProcessShell::SetSaveFolder(saves);
  FrontendMan::SetTrace(true);
  FrontendMan::SetTraceObserver(&Traced);

  int held = 0;
  {
    // In a window: the pictures' display, and the clock on the frames, as an unpaced program runs.
    const bool windowed = values["window"] == "1";
    uint32_t width = kWindowWidth, height = kWindowHeight;
    if (values.count("display") &&
        (std::sscanf(values["display"].c_str(), "%ux%u", &width, &height) != 2 || width < 1 || height < 1)) {
      std::fprintf(stderr, "road: display= is not <width>x<height>: %s\n", values["display"].c_str());
      return 2;
    }
    InProcessShell shell(windowed, windowed ? width : 0, windowed ? height : 0, windowed);
    if (!shell.IsStarted()) {
      std::printf("road: the shell did not start: %s\n", shell.GetError().c_str());
      return 1;
    }
    Client client(shell, values["shots"]);
    for (size_t n = 0; n < steps.size(); ++n) {
      const std::vector<std::string> w = Words(steps[n]);
      const std::string why = client.Run(w, steps[n]);
      std::printf("road %zu %s %s%s\n", n + 1, written[n].c_str(), why.empty() ? "ok" : "failed: ", why.c_str());
      std::fflush(stdout);
      if (!why.empty()) break;
      ++held;
    }
    // As the program ends: the requests' callbacks let go of before the game goes.
    shell.WithLogic([] { DropRequestCallbacks(); });
  }
  // Then, as the program does, what is still on its way ended and the network thread (with its
  // connections) stopped while everything they use is still there.
  CancelAllRequests();
  StopReachabilityMonitor();
  StopNetworkThread();
  FrontendMan::SetTraceObserver(nullptr);
  std::printf("road done: %d of %zu steps held\n", held, steps.size());
  std::fflush(stdout);
  return held == static_cast<int>(steps.size()) ? 0 : 1;
}
