// The four Vunks of the team editor over save fixtures: which team is edited, the previews'
// classes and looks, the class cycle, the name rules of the entries (typed as SDL text events,
// as a player types them), and the one auto-save of leaving after a change.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Support/SdlKeyboardEvents.h"
#include "TeamEditorFixture.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Screens/Q7_MainMenuScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSettingsScreen.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/TextEntryKeyboard.h"
#include "VunksiPhoneZIZ/Classes/ViewKeyboard.h"

namespace {

using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using TeamEditorTest::Editor;
using TeamEditorTest::MakeTeam;

using VunksTest::PushKey;
using VunksTest::PushText;
using Events = VunksTest::SdlKeyboardEvents;

// SDL events are pumped before the frame runs, so a key or text pushed just before the call is
// dealt with in the first of the frames.
void Step(Editor& e, int frames = 1) {
  for (int i = 0; i < frames; ++i) {
    Events::Pump();
    e.ui.Frame();
  }
}

// An edit of Vunk i's entry: begun with a click, the texts typed, ended with Return.
void EditName(Editor& e, uint32_t i, const std::vector<std::string>& typed, bool clear = false) {
  // The assertions in this helper return from the helper alone. After a failed one the calling
  // test runs on, and its later checks fail as well.
  Q7_TextEntry* entry = e.EditorScreen()->GetNameEntry(i);
  ASSERT_TRUE(entry);
  // The entry is looked up by its window name and clicked on screen, so editing starts the way a
  // player starts it and not through a direct call.
  e.ui.Click(FrontEndHarness::UiWorld::Find(e.Current()->GetRootWindow(), entry->GetName().c_str()));
  ASSERT_TRUE(entry->IsEditing());
  Step(e, 14);  // the screen's settle move
  if (clear)
    for (size_t k = 0; k < 20; ++k) {
      PushKey(SDL_SCANCODE_BACKSPACE);
      Step(e);
    }
  // One frame for each text makes each a separate edit, taken or refused on its own. A refused "%"
  // between "A" and "B" therefore leaves "AB", not "A".
  for (const std::string& text : typed) {
    PushText(text.c_str());
    Step(e);
  }
  Step(e);
  PushKey(SDL_SCANCODE_RETURN);
  Step(e, 3);
  EXPECT_FALSE(entry->IsEditing());
  Step(e, 14);
}

std::string SavedName(Editor& e, uint32_t team, uint32_t vunk) {
  // A missing team or a name array shorter than the index gives "(none)", so the comparison fails
  // with a readable value instead of reading past the end.
  const TeamData* t = e.Team(team);
  return t && vunk < t->m_VunkNames.GetCount() ? t->m_VunkNames[vunk].c_str() : "(none)";
}

// ---- Loading ------------------------------------------------------------------------------------

TEST(TeamEditorLoading, ABuiltInCurrentTeamEditsTheFirstOwnTeamAndTheSavedIndexStays) {
  WithFrontEnd([](World& w) {
    Editor e(w, 2, 3);  // index 3 is a built-in team
    ASSERT_TRUE(e.loaded);
    e.Team(0)->SetDefaultTeam(true);  // so the first own team is at 1
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    // The screen keeps its own team index beside the save's. Index 3 is built in and team 0 has
    // just been marked default, so the search ends at 1, while the save must still say 3 because
    // opening the editor is not a choice of team.
    EXPECT_EQ(s->GetCurrentTeamIndex(), 1u);
    EXPECT_EQ(e.save->GetCurrentTeamIndex(), 3u);
    for (uint32_t j = 0; j < 4; ++j) {
      // Fixture names carry the team and the Vunk: "Own1v2" is Vunk 2 of team 1. Data taken from
      // the wrong team or the wrong slot shows up at once.
      EXPECT_STREQ(s->GetVunkName(j).c_str(), ("Own1v" + std::to_string(j)).c_str());
      EXPECT_EQ(s->GetVunkClass(j), j);
      ASSERT_TRUE(s->GetVunkControl(j));
      EXPECT_EQ(s->GetVunkControl(j)->GetVunkClass(), j);
      EXPECT_STREQ(s->GetNameEntry(j)->GetText().c_str(), ("Own1v" + std::to_string(j)).c_str());
    }
  });
}

TEST(TeamEditorLoading, WithoutATeamOfThePlayersOwnNothingIsEditedAndChangesWriteNothing) {
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "an empty list" : "built-in teams only");
    WithFrontEnd([empty](World& w) {
      Editor e(w, 0);
      // The four entries are taken out through the field's offset in the save object, which leaves
      // the editor with no team at all rather than with none of the player's own.
      if (empty) ZelRemoveMFCtr(e.save.Get(), DataFieldOffset(e.save.Get(), &e.save->m_Team), 0, 4);
      Q7_TeamSettingsScreen* s = e.Open();
      ASSERT_TRUE(s);
      EXPECT_EQ(s->GetCurrentTeamIndex(), Q7_BaseSettingsScreen::kNoTeam);
      s->VunkPressed(0);
      EXPECT_EQ(s->GetVunkClass(0), 1u) << "the screen follows";
      // With the empty list this loop makes no pass. With built-in teams it proves that the press,
      // which moved the screen from class 0 to 1, reached none of them.
      for (uint32_t t = 0; t < e.Teams(); ++t) EXPECT_EQ(e.Team(t)->m_VunkClasses[0], 0u) << t;
      // The screen counts as changed even though there was no team to write to, so the dirty state
      // follows the press and not a successful write.
      EXPECT_TRUE(s->IsDirty());
    });
  }
}

TEST(TeamEditorLoading, ThePreviewsWearTheTeamsLookAndAnEmptyHatClearsTheSlot) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    e.Team(0)->SetHat(XString("HatA"));
    e.Team(0)->SetGlasses(XString("GlassesA"));
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    // The look belongs to the team and not to one Vunk, so a single hat and a single pair of
    // glasses must appear on all four previews: the hat in slot 0, the glasses in slot 1.
    for (uint32_t j = 0; j < 4; ++j) {
      EXPECT_STREQ(s->GetVunkControl(j)->GetAccessory(0).c_str(), "HatA");
      EXPECT_STREQ(s->GetVunkControl(j)->GetAccessory(1).c_str(), "GlassesA");
    }
    // An empty name is a real value here. It has to reach the team and take the hat off each
    // preview, while slot 1 keeps its glasses.
    s->SetAppearance(0, "");
    e.ui.Frames(2);
    EXPECT_TRUE(e.Team(0)->GetHat().IsEmpty());
    for (uint32_t j = 0; j < 4; ++j) {
      EXPECT_TRUE(s->GetVunkControl(j)->GetAccessory(0).IsEmpty()) << "cleared, not left as it was";
      EXPECT_STREQ(s->GetVunkControl(j)->GetAccessory(1).c_str(), "GlassesA");
    }
  });
}

TEST(TeamEditorLoading, ShortArraysAndUnknownClassesShowAsSoldiersAndTheSaveKeepsItsValue) {
  WithFrontEnd([](World& w) {
    Editor e(w, 0);
    ZelPtr<TeamData> odd = MakeTeam("Odd", "Odd  5", false);
    // Both arrays get two entries where the editor shows four Vunks, so Vunks 2 and 3 have no
    // stored class or name and must fall back to class 0 and an empty name.
    odd->m_VunkNames.Edit(2);
    uint32_t* classes = odd->m_VunkClasses.Edit(2);
    classes[0] = 7;  // no such class
    classes[1] = 3;
    e.AddTeam(odd, 0);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetVunkClass(0), 0u);
    EXPECT_EQ(s->GetVunkControl(0)->GetVunkClass(), 0u);
    EXPECT_EQ(s->GetVunkClass(1), 3u);
    EXPECT_EQ(s->GetVunkClass(3), 0u);
    EXPECT_TRUE(s->GetVunkName(3).IsEmpty());
    EXPECT_EQ(e.Team(0)->m_VunkClasses[0], 7u) << "kept until the player changes it";
    // The cycle starts from the class shown, not the one stored: the 7 is shown as 0, so the press
    // gives 1 and not something derived from 7.
    s->VunkPressed(0);
    EXPECT_EQ(s->GetVunkClass(0), 1u) << "the next press gives a scout";
    // Writing one class fills the array up to four entries: the stored {7, 3} becomes {1, 3, 0}
    // and a fourth. The valid 3 survives and the gap takes the class that was on show.
    ASSERT_EQ(e.Team(0)->m_VunkClasses.GetCount(), 4u);
    EXPECT_EQ(e.Team(0)->m_VunkClasses[0], 1u);
    EXPECT_EQ(e.Team(0)->m_VunkClasses[1], 3u);
    EXPECT_EQ(e.Team(0)->m_VunkClasses[2], 0u);
    ASSERT_EQ(e.Team(0)->m_VunkNames.GetCount(), 2u) << "names untouched by a class change";
  });
}

// ---- Class cycling ------------------------------------------------------------------------------

TEST(TeamEditorClasses, PressingABackgroundCyclesTheClassAndFourPressesBringItBack) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    // Vunk 3 is a heavy: a press makes a soldier.
    ASSERT_TRUE(e.Click("VunkBackground3"));
    EXPECT_EQ(s->GetVunkClass(3), 0u);
    EXPECT_EQ(s->GetVunkControl(3)->GetVunkClass(), 0u);
    EXPECT_EQ(e.Team(0)->m_VunkClasses[3], 0u);
    // Four presses from class 1 run 2, 3, 0, 1, so the wrap is crossed once and the start is
    // reached again.
    for (int k = 0; k < 4; ++k) s->VunkPressed(1);
    EXPECT_EQ(s->GetVunkClass(1), 1u);
    ASSERT_EQ(e.Team(0)->m_VunkClasses.GetCount(), 4u);
    // The fixture's classes are 0, 1, 2, 3. Just the last differs now, from the single click on
    // Vunk 3, where 3 wrapped to 0.
    const uint32_t expected[4] = {0, 1, 2, 0};
    for (uint32_t j = 0; j < 4; ++j) EXPECT_EQ(e.Team(0)->m_VunkClasses[j], expected[j]) << j;
  });
}

// ---- Leaving ------------------------------------------------------------------------------------

TEST(TeamEditorLeaving, TheBackButtonAfterAChangeRequestsOneAutoSaveAndAfterNoneNone) {
  for (bool change : {false, true}) {
    SCOPED_TRACE(change ? "after a class change" : "without a change");
    WithFrontEnd([change](World& w) {
      Editor e(w, 1);
      // The main menu goes on the stack first, so that the back button has a screen to return to
      // when the editor closes.
      Q7_MainMenuScreen::ScreenStackPush();
      e.ui.Frames(3);
      Q7_TeamSettingsScreen* s = e.Open();
      ASSERT_TRUE(s);
      if (change) {
        ASSERT_TRUE(e.Click("VunkBackground0"));
      }
      // Checked before leaving: the class change by itself must not have asked for a save. The
      // request belongs to the way out.
      EXPECT_EQ(e.AutoSaves(), 0u);
      ASSERT_TRUE(e.Click("BackButton"));
      e.ui.Frames(3);
      EXPECT_EQ(e.AutoSaves(), change ? 1u : 0u);
      EXPECT_FALSE(e.EditorScreen());
    });
  }
}

// ---- Names --------------------------------------------------------------------------------------

std::string Repeat(const char* piece, int n) {
  std::string s;
  // The count is in pieces, not bytes: eight copies of a two-byte character make sixteen bytes.
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

TEST(TeamEditorNames, TheEntryHoldsWhatTheNameRulesLetThroughAndOnlyThatIsSaved) {
  struct Case {
    const char* what;
    std::vector<std::string> typed;  // each a text event of its own frame
    std::string held;                // what the entry and the save hold after Return
  };
  // The limit of sixteen counts bytes of UTF-8. Eight two-byte characters already fill it, so the
  // "x" after them is refused although it would be just the ninth character.
  std::vector<Case> cases = {
      {"sixteen ASCII characters", {Repeat("a", 16)}, Repeat("a", 16)},
      {"the seventeenth is refused", {Repeat("a", 16), "b"}, Repeat("a", 16)},
      {"eight two-byte characters fill the sixteen", {Repeat("\xC3\xA9", 8), "x"}, Repeat("\xC3\xA9", 8)},
      {"a leading space", {" ", "Bo"}, "Bo"},
      {"percent and backslash", {"A", "%", "\\", "B"}, "AB"},
  };
  const char* refused = Q7_BaseSettingsScreen::kRefusedCharacters;
  for (const char* p = refused; *p;) {
    // The top bit of the first byte tells a two-byte character from an ASCII one, so the list may
    // hold characters of one or two bytes. A longer one would be cut in the middle and typed as
    // broken UTF-8.
    const int len = (static_cast<unsigned char>(*p) & 0x80) ? 2 : 1;
    cases.push_back({"a refused character", {"A", std::string(p, static_cast<size_t>(len)), "B"}, "AB"});
    p += len;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what + std::string(": ") + (c.typed.size() > 1 ? c.typed[1] : c.typed[0]));
    WithFrontEnd([&c](World& w) {
      Events events;
      Editor e(w, 1);
      ASSERT_TRUE(e.Open());
      EditName(e, 0, c.typed, true);
      // The name lives in three places, the entry's text, the save and the screen's own copy, and
      // all three must agree after Return.
      EXPECT_EQ(std::string(e.EditorScreen()->GetNameEntry(0)->GetText().c_str()), c.held);
      EXPECT_EQ(SavedName(e, 0, 0), c.held);
      EXPECT_EQ(std::string(e.EditorScreen()->GetVunkName(0).c_str()), c.held);
    });
  }
}

TEST(TeamEditorNames, AClearedNameComesBackOnLeavingAndNothingIsMarkedChanged) {
  WithFrontEnd([](World& w) {
    Events events;
    Editor e(w, 1);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    EditName(e, 2, {}, true);
    EXPECT_STREQ(s->GetNameEntry(2)->GetText().c_str(), "Own0v2");
    EXPECT_EQ(SavedName(e, 0, 2), "Own0v2");
    // Emptying an entry and getting the old name back is no change, so leaving must not ask for a
    // save either.
    EXPECT_FALSE(s->IsDirty());
    ASSERT_TRUE(e.Click("BackButton"));
    EXPECT_EQ(e.AutoSaves(), 0u);
  });
}

TEST(TeamEditorNames, AnAcceptedNameIsEntryIOfTheTeamAndMarksTheScreenChanged) {
  WithFrontEnd([](World& w) {
    Events events;
    Editor e(w, 1);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    EditName(e, 1, {"Zed"}, true);
    EXPECT_EQ(SavedName(e, 0, 1), "Zed");
    EXPECT_EQ(SavedName(e, 0, 0), "Own0v0");
    EXPECT_TRUE(s->IsDirty());
    ASSERT_TRUE(e.Click("BackButton"));
    EXPECT_EQ(e.AutoSaves(), 1u);
  });
}

// Characters typed in one frame queue more text-changed callbacks than the queue's ten; the
// entry, its valid state and the name stored on leaving still agree with the final text, and
// that text keeps the rules (the entry takes or refuses an edit whole).
TEST(TeamEditorNames, ManyCharactersInOneFrameLeaveTheEntryAndTheSaveAgreeing) {
  // The first text has twelve characters, all valid and under the limit. The second has thirty
  // with a "#" in eleventh place, so it meets both the refused character and the length limit.
  for (const char* typed : {"abcdefghijkl", "abcdefghij#lmnopqrstuvwxyz0123"}) {
    SCOPED_TRACE(typed);
    WithFrontEnd([typed](World& w) {
      Events events;
      Editor e(w, 1);
      Q7_TeamSettingsScreen* s = e.Open();
      ASSERT_TRUE(s);
      Q7_TextEntry* entry = s->GetNameEntry(0);
      e.ui.Click(FrontEndHarness::UiWorld::Find(e.Current()->GetRootWindow(), "VunkName0"));
      ASSERT_TRUE(entry->IsEditing());
      Step(e, 14);
      for (int k = 0; k < 20; ++k) {
        PushKey(SDL_SCANCODE_BACKSPACE);
        Step(e);
      }
      // Each character is its own event, but no frame runs between them, so the twelve or thirty
      // edits all land in the single Step below.
      for (const char* p = typed; *p; ++p) PushText(std::string(1, *p).c_str());
      Step(e);
      PushKey(SDL_SCANCODE_RETURN);
      Step(e, 20);
      const std::string held = entry->GetText().c_str();
      EXPECT_FALSE(entry->HasInvalidLook());
      EXPECT_EQ(SavedName(e, 0, 0), held);
      EXPECT_EQ(std::string(s->GetVunkName(0).c_str()), held);
      EXPECT_LE(held.size(), 16u);
      EXPECT_EQ(held.find('#'), std::string::npos);
      // The exact result is demanded for the twelve-character text alone. For the long one the
      // test fixes the rules, at most sixteen bytes and no "#", and leaves open which characters
      // remain.
      if (std::strlen(typed) <= 16) {
        EXPECT_EQ(held, typed) << "a valid text is taken whole";
      }
    });
  }
}

}  // namespace
