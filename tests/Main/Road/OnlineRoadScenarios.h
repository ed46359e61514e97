// The scenarios of the online roads' client (OnlineRoadClient.cpp): each a list of steps, one a
// line, whose words "$name" are the values the client was started with.
//
// The steps:
//   frontend                      the front end up
//   online <step>                 one step of the program's /ONLINE script (OnlineScript.h)
//   screen <class>                that screen class current
//   popup <message key>           a pop-up of that message shown (the front end's trace) that
//                                 no earlier popup step has taken
//   no-popup <message key>        none of that message shown so far
//   popup-gone                    no pop-up showing any more
//   popup-button <n>              a click on button n (0 the rightmost) of the pop-up showing
//   key <Return|Escape|Left|Right|Up|Down>   the key pressed and let go through SDL's queue
//   click <window>                a click on the current screen's window of that name (a blank
//                                 in a window's name written %20, a "%" %25)
//   window <window> shown|hidden|enabled|disabled   that window so (enabled and disabled: shown)
//   text <key> shown|hidden|enabled|disabled   the text control showing the game's text of that
//                                 key (a text button) so
//   click-text <key>              a click on the text control showing the game's text of that key
//   type <entry> <text>           the text typed into that text entry, as a player types it: a
//                                 click on it, Backspace over what it held, the text, the edit
//                                 ended as Return ends it
//   type-line <entry> <pipe>      the same with a line read from the named pipe (never printed)
//   wait-line <pipe>              a line read from the named pipe: the test's go-ahead
//   say <word>                    nothing: its line tells the test where the run has got to
//   seed                          the front end's presentation draws seeded as a push step seeds
//                                 them (before a press that makes the game push a screen)
//   frames <n>                    n frames
//   idle                          the match object and the online service manager idle
//   match <style key> <cards>     an asynchronous match under way with that style ("-": none)
//                                 and cards
//   in-match                      the game of an asynchronous match being played (flow state 5)
//   board                         the leaderboards screen's next reply taken: its rows printed
//   click-row <row>               a click on the leaderboards screen's row of that name
//   achievements                  the achievements screen's cells come: each printed
//   games                         the games screen's list come: its cells and the selected
//                                 game's details printed
//   click-game <game>             a click on the games screen's cell of that game
//   snapshot-folder <game>        the signed-in user's folder of that match made, as the device
//                                 that started the match keeps it
//   push <class>                  the screen class of that name pushed and shown
//   push match-settings <name> <guid> <avatar> <game>   the match settings screen for that
//                                 opponent, as the friends list pushes it
//   panel friend-search           the friend search panel added to the current screen and shown
//   panel friend-picker           the social network's fixture friend list (SocialFriendList.h)
//                                 arrived, the friend picker opened on the current screen
//   panel friend-list             the friends list panel added to the current screen and shown
//   panel games                   the games screen's games panel shown
//   panel game-info <game>        the games panel's information panel of that game, as a press
//                                 of the game's cell opens it
//   push forgot-password          the forgot-password screen, by its own entry
//   push friends-list friends|block   the friends list in that mode, by its own entry
//   view-user <a1> <a2> <a3>      the found player's page showing the avatar of those ids: its
//                                 name, avatar and buttons printed
//   friends-list <n>              the friends list holding n cells, as many as the friends
//                                 service's list of its mode, no change running: its mode, its
//                                 selection and the wall time since the push or the press by
//                                 text before it printed
//   counts                        the callback pool's free blocks, the live objects and the
//                                 layout edges printed
//   pack-cells                    the card-pack shop's cells come: each pack's row, whether its
//                                 cell shows, and its line printed
//   new-cards                     the new-cards screen's cards come: their ids printed
//   deck                          the player's deck as the game holds it: each card's count
//   store-bool <key> <0|1>        a setting of the player's stored and saved
//   store-uint <key> <number>     the same for a whole number
//   settings                      what the match settings screen offers and holds, printed
//   store-text <key> <text>       the same for a text
//   stored-uint <key>             the whole number of that setting as the files in the save
//                                 folder hold it: "road stored <key> <value>" ("-": none)
//   leave-title                   the title screen left as the player leaves it: Return, once
//                                 its save has loaded and it takes input
//   login-state <n>               the online service manager's login state that one
//   signed-in                     an account signed in (login state 11): "road signed-in guid
//                                 <guid> name <user name>"
//   stack <class> ...             the front end's screen stack exactly those entries, bottom first
//   masked <entry>                that masked text entry showing one mask character for each
//                                 character it holds and nothing else: "road masked <entry> <n>"
//   shot <name> [<control> ...]   the window's frame saved as <shots>/<name>.png, the named
//                                 controls' rectangles printed ("@<key>": the text control
//                                 showing the game's text of that key, a text button)
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace OnlineRoad {

// The seed of a shown screen's presentation draws, as the program's /SCREEN seeds them.
constexpr uint32_t kScreenSeed = 0x5C12EE75u;

// The steps of the scenario of that name, its values put in, and as the scenario writes them
// (what the client prints: a value such as a password is never shown); false with why in error
// (an unknown scenario, a value it needs and was not given).
bool Scenario(const std::string& name, const std::map<std::string, std::string>& values,
              std::vector<std::string>& steps, std::vector<std::string>& written, std::string& error);

// The names of every scenario.
std::vector<std::string> ScenarioNames();

// A push step's screen entry pushed and the top screen shown, under the logic lock; false with
// why in error.
bool PushScreen(const std::vector<std::string>& words, std::string& error);

// A panel opened on the current screen as its opener opens it (words: "panel", its kind and, for
// an information panel, the game);
// false with why in error.
bool OpenPanel(const std::vector<std::string>& words, std::string& error);

}  // namespace OnlineRoad
