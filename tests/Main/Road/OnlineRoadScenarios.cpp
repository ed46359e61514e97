#include "OnlineRoadScenarios.h"

#include <cctype>
#include <sstream>

#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/XRandom.h"
#include "XBase/Zelmo.h"

namespace OnlineRoad {

namespace {

// The seed of a shown screen's presentation draws, as the program's /SCREEN seeds them.
constexpr uint32_t kScreenSeed = 0x5C12EE75u;

struct Named {
  const char* name;
  const char* steps;
};

// The sign-in of every scenario: the front end up, then the account's own sign-in.
#define ROAD_SIGN_IN "frontend\nonline login $email $password expect result=1 code=0\n"

const Named kScenarios[] = {
    // The signed-in player's current games, as the games screen lists them.
    {"games", ROAD_SIGN_IN "online games expect result=1\n"},
    // The signed-in player's friends list.
    {"friends", ROAD_SIGN_IN "online friends expect result=1\n"},
    // A friendly match from the match settings screen: the second style chosen with the arrow
    // keys and Return, the cards switched off with a click, Go; the match starts with them.
    {"friendly",
     ROAD_SIGN_IN
     "store-bool bCardsOn 1\n"
     "push match-settings $opponent $opponentGuid $avatar -1\n"
     "screen Q7_AsyncMatchSettingsScreen\n"
     "frames 20\n"
     "settings\n"
     "key Down\n"
     "key Return\n"
     "click CardButton\n"
     "settings\n"
     "click GoButton\n"
     "match $style 0\n"},
    // The match settings screen for bob in a window, the second style chosen: its picture.
    {"picture-settings",
     ROAD_SIGN_IN
     "push match-settings bob $opponentGuid 3 -1\n"
     "screen Q7_AsyncMatchSettingsScreen\n"
     "frames 20\n"
     "key Down\n"
     "key Return\n"
     "frames 60\n"
     "settings\n"
     "shot MatchSettings LocalAvatar HostileAvatar CardButton\n"},
    // The signed-in player befriends another.
    {"befriend", ROAD_SIGN_IN "online friend add $friendGuid expect result=1\n"},
    // The contact cell of the first friend pressed in a window: the invite panel's picture.
    {"picture-invite",
     ROAD_SIGN_IN
     "online friends-refresh expect result=1\n"
     "push ContactCellScreen\n"
     "screen ContactCellScreen\n"
     "frames 10\n"
     "click contact0\n"
     "frames 60\n"
     "shot InvitePanel inviteToGame userPic\n"},
    // The games' match summaries sent, as their turns leave them (six games).
    {"send-summaries",
     ROAD_SIGN_IN
     "online send-meta $game1 $summary1 expect result=1\n"
     "online send-meta $game2 $summary2 expect result=1\n"
     "online send-meta $game3 $summary3 expect result=1\n"
     "online send-meta $game4 $summary4 expect result=1\n"
     "online send-meta $game5 $summary5 expect result=1\n"
     "online send-meta $game6 $summary6 expect result=1\n"},
    // The signed-in player retires from a game.
    {"retire", ROAD_SIGN_IN "online retire $game expect result=1\n"},
    // The games screen from the main menu's online button: its grid and the details of the
    // player's game (whose match folder this device keeps), which Go then enters. The cell is
    // pressed once the requests after the list are over (a press while the last request has
    // not succeeded only marks the cell).
    {"async-games",
     ROAD_SIGN_IN
     "snapshot-folder $game\n"
     "push Q7_MainMenuScreen\n"
     "screen Q7_MainMenuScreen\n"
     "popup FEText.DoYouWantToCreateTeam\n"
     "key Escape\n"
     "frames 20\n"
     "click OnlineButton\n"
     "screen Q7_AsyncScreen\n"
     "games\n"
     "idle\n"
     "click-game $game\n"
     "frames 5\n"
     "games\n"
     "key Return\n"
     "in-match\n"},
    // The games screen in a window with a game of the opponent's move selected (its match folder
    // kept here), then again after a finished match with its summary panel: their pictures.
    {"picture-async-games",
     ROAD_SIGN_IN
     "snapshot-folder $game\n"
     "store-uint AsyncCurSel $game\n"
     "push Q7_AsyncScreen\n"
     "screen Q7_AsyncScreen\n"
     "games\n"
     "frames 60\n"
     "shot AsyncGames AvartarGraphic EndGameButton prodGraphic TeamButton GoButton RefreshButton GnrcScrnRightPanel\n"
     "store-bool ShowPostPostRoundScreen 1\n"
     "push Q7_AsyncScreen\n"
     "screen Q7_AsyncScreen\n"
     "games\n"
     "frames 60\n"
     "shot AsyncGamesSummary GameSummeryPanel GnrcScrnRightPanel vunkAvartar\n"},
    // Go on the match settings screen while the service knows a newer version: the prompt, and
    // no match asked for.
    {"friendly-newer",
     ROAD_SIGN_IN
     "push match-settings $opponent $opponentGuid $avatar -1\n"
     "screen Q7_AsyncMatchSettingsScreen\n"
     "frames 20\n"
     "key Return\n"
     "settings\n"
     "click GoButton\n"
     "popup FEText.NewVersionAvailable.Body\n"
     "frames 100\n"
     "idle\n"},
};

}  // namespace

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  for (const Named& s : kScenarios) names.emplace_back(s.name);
  return names;
}

bool Scenario(const std::string& name, const std::map<std::string, std::string>& values,
              std::vector<std::string>& steps, std::vector<std::string>& written, std::string& error) {
  const Named* found = nullptr;
  for (const Named& s : kScenarios)
    if (name == s.name) found = &s;
  if (!found) {
    error = "no scenario " + name;
    return false;
  }
  steps.clear();
  written.clear();
  std::istringstream lines(found->steps);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    std::string out;
    for (size_t i = 0; i < line.size();) {
      if (line[i] != '$') {
        out += line[i++];
        continue;
      }
      size_t end = i + 1;
      while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
      const std::string key = line.substr(i + 1, end - i - 1);
      const auto it = values.find(key);
      if (it == values.end()) {
        error = "the scenario " + name + " needs " + key + "=<value>";
        return false;
      }
      out += it->second;
      i = end;
    }
    steps.push_back(out);
    written.push_back(line);
  }
  return true;
}

bool PushScreen(const std::vector<std::string>& words, std::string& error) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) {
    error = "no front end";
    return false;
  }
  // The screen's presentation draws (its controls' tilts) from the seed the program's /SCREEN
  // gives them, so that every run draws the screen alike.
  ZelLocalRandSeed(kScreenSeed);
  if (words.size() == 2) {
    const ZelClass* cls = Zelmo::GetInstance() ? Zelmo::GetInstance()->FindClassByName(words[1].c_str()) : nullptr;
    if (!cls) {
      error = "no screen class " + words[1];
      return false;
    }
    man->PushScreenStack(new FrontendMan::ScreenStack(words[1].c_str(), *cls->GetClassId()));
    man->ShowTopScreen();
  } else if (words.size() == 6 && words[1] == "match-settings") {
    // As the friends list pushes it: the opponent's name, GUID and avatar, and the game id.
    Q7_AsyncMatchSettingsScreen::ScreenStackPush(XString(words[2].c_str()), XString(words[3].c_str()),
                                                 static_cast<uint8_t>(std::atoi(words[4].c_str())), 0, 0,
                                                 std::atoll(words[5].c_str()));
  } else {
    error = "a push this client does not know";
    return false;
  }
  // The screen alone over black: the backdrop's clouds drift with the clock, which a run over
  // the network does not keep in step from one run to the next.
  if (FrontendBackground* backdrop = FrontendBackground::GetInstance()) backdrop->Hide();
  return true;
}

}  // namespace OnlineRoad
