// The six appearance pickers of the team editor (a 480 x 320 display): what each option opens,
// where it stands and which row it starts on, what a choice writes into the team and the
// previews, the voice picker's samples, a full set of panel slots, and the callback pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Support/NullAudioMan.h"
#include "TeamEditorFixture.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSettingsScreen.h"
#include "VunksVUD/Screens/TeamEditor/Q7_VunkCustomizationPanel.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksVUD/World/BaseSound.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XRandom.h"
#include "XSound/SoundInstance.h"

namespace {

using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using TeamEditorTest::Editor;

// One line per picker. across is how many cells stand side by side, a float because a width is
// divided by it, and label is the middle part of the logged event.
struct PickerRow {
  uint32_t option;  // the option's position, also the closed id
  const char* panel;
  const char* title;
  uint32_t kind;
  float across;
  const char* label;
};
// Each entry's option number equals its place in the table. The voices are the exception in
// several tests: they stand in a single column, and their picker stays open after a choice.
const PickerRow kRows[] = {
    {0, "HatSelect", "FEText.TOutfitSelHat", kCustomisationHats, 4, "Hat"},
    {1, "GlassesSelect", "FEText.TOutfitSelGlasses", kCustomisationGlasses, 4, "Glasses"},
    {2, "MoustacheSelect", "FEText.TOutfitSelMoustache", kCustomisationMoustaches, 4, "Moustache"},
    {3, "SpeechBankSelect", "FEText.TExtrasSelSpeechBank", kCustomisationSpeechBanks, 1, "SpeechBank"},
    {4, "GravestoneSelect", "FEText.TExtrasSelGravestone", kCustomisationGravestones, 4, "Gravestone"},
    {5, "VictoryDanceSelect", "FEText.TExtrasSelDance", kCustomisationVictoryDances, 4, "VictoryDance"},
};

using TeamEditorTest::At;

// Look, NameOf and Wear must agree on every kind. In all three the default branch stands for the
// victory dances, so a new kind without its own case would be taken for a dance.
XString Look(const TeamData& team, uint32_t kind) {
  switch (kind) {
    case kCustomisationHats: return team.GetHat();
    case kCustomisationGlasses: return team.GetGlasses();
    case kCustomisationMoustaches: return team.GetMoustache();
    case kCustomisationSpeechBanks: return team.GetsSpeechBank();
    case kCustomisationGravestones: return team.GetGraveStone();
    default: return team.GetVictoryDance();
  }
}

// row counts in the catalogue's own table, the same number the picker's cells carry as their
// identifier.
XString NameOf(uint32_t kind, uint32_t row) {
  switch (kind) {
    case kCustomisationHats: return GetHatName(row);
    case kCustomisationGlasses: return GetGlassesName(row);
    case kCustomisationMoustaches: return GetMoustacheName(row);
    case kCustomisationSpeechBanks: return GetSpeechBankName(row);
    case kCustomisationGravestones: return GetGravestoneName(row);
    default: return GetVictoryDanceName(row);
  }
}

// Writes straight into the team and goes round the editor, so a test can dress a team before the
// screen opens and reads it.
void Wear(TeamData& team, uint32_t kind, const XString& name) {
  switch (kind) {
    case kCustomisationHats: team.SetHat(name); break;
    case kCustomisationGlasses: team.SetGlasses(name); break;
    case kCustomisationMoustaches: team.SetMoustache(name); break;
    case kCustomisationSpeechBanks: team.SetsSpeechBank(name); break;
    case kCustomisationGravestones: team.SetGraveStone(name); break;
    default: team.SetVictoryDance(name); break;
  }
}

// The analytics observer is a plain function pointer, so the events reach a test's local vector
// through this pointer. It has to be null again before that vector goes; while it is null, events
// are ignored.
std::vector<std::string>* g_Events = nullptr;
void SeeEvent(const char* category, const char* action, const char* label, bool timed) {
  // Gives, for example, "Customise/Hat/" and the hat's name. A timed event gets "/timed" at the
  // end, so the expected strings also say that the events are not timed.
  if (g_Events) g_Events->push_back(std::string(category) + "/" + action + "/" + label + (timed ? "/timed" : ""));
}

// The option pressed, then frames past the picker's slide.
Q7_VunkCustomizationPanel* Press(Editor& e, uint32_t option, int frames = 15) {
  // Null comes back when the option has no cell, when the click fails or when no picker opened.
  // Tests use that last case as a result in its own right.
  Q7_TeamSettingsScreen* s = e.EditorScreen();
  BaseGridItem* cell = s ? s->GetOptionCell(option) : nullptr;
  if (!cell || !e.Click(cell->GetName().c_str())) return nullptr;
  e.ui.Frames(frames);
  // The picker is found through the slot the editor itself noted for the option, so this also
  // checks the editor's own record.
  return dynamic_cast<Q7_VunkCustomizationPanel*>(e.Current()->GetPanel(static_cast<int32_t>(s->GetPickerPanel(option))));
}

bool Choose(Editor& e, Q7_VunkCustomizationPanel* panel, uint32_t row, int frames = 15) {
  GridList* grid = panel ? panel->GetGrid() : nullptr;
  // Looked up by identifier and not by position, since the voices leave out row 0 and their
  // positions differ from their rows.
  BaseGridItem* cell = grid ? grid->FindItemById(row) : nullptr;
  if (!cell) return false;
  e.ui.Click(FrontEndHarness::UiWorld::Find(panel, cell->GetName().c_str()));
  // The default of 15 frames lets the picker slide out and be removed, after which the panel
  // pointer must no longer be used. Tests that look at something short-lived pass fewer.
  e.ui.Frames(frames);
  return true;
}

TEST(TeamPickers, EachOptionOpensItsPickerOnTheTeamsItemSlidInFromTheLeft) {
  for (const PickerRow& row : kRows) {
    SCOPED_TRACE(row.panel);
    WithFrontEnd([&row](World& w) {
      Editor e(w, 2);
      // The team wears row 2 of the table (row 3 of the voices: row 0 is never offered).
      const uint32_t worn = row.kind == kCustomisationSpeechBanks ? 3 : 2;
      Wear(*e.Team(0), row.kind, NameOf(row.kind, worn));
      Q7_TeamSettingsScreen* s = e.Open();
      ASSERT_TRUE(s);
      BaseGridItem* option = s->GetOptionCell(row.option);
      ASSERT_TRUE(option);
      // Clicked here and not through Press, because Press runs past the slide and the first frame
      // has to be seen while the panel is still moving.
      ASSERT_TRUE(e.Click(option->GetName().c_str()));
      e.ui.Frame();
      // Still sliding: the right edge has left the screen's left side but not reached its place.
      EXPECT_LT(At("TSettingsPopRight"), 167.3f);
      e.ui.Frames(15);
      auto* panel = dynamic_cast<Q7_VunkCustomizationPanel*>(e.Panel(row.panel));
      ASSERT_TRUE(panel);
      EXPECT_EQ(s->GetPickerPanel(row.option), static_cast<uint32_t>(panel->GetScreenIndex()));
      // The picker covers 0.7 of the screen each way: 0.7 * 239 = 167.3 and 0.7 * 159 = 111.3.
      EXPECT_NEAR(At("TSettingsPopLeft"), -167.3f, 0.01f);
      EXPECT_NEAR(At("TSettingsPopRight"), 167.3f, 0.01f);
      EXPECT_NEAR(At("TSettingsPopTop"), 111.3f, 0.01f);
      EXPECT_NEAR(At("TSettingsPopBottom"), -111.3f, 0.01f);
      // The selection is the catalogue row, so for the voices 3 is expected although row 0 has no
      // cell.
      EXPECT_EQ(panel->GetSelectedId(), static_cast<int32_t>(worn));
      auto* title = Q7_StaticText::Cast(panel->GetTitleText());
      ASSERT_TRUE(title);
      // Only the key has to occur in the title, which may hold other text around it.
      EXPECT_NE(std::string(title->GetText().c_str()).find(row.title), std::string::npos) << title->GetText().c_str();
      GridList* grid = panel->GetGrid();
      ASSERT_TRUE(grid && grid->GetItemCount() > 0);
      const BaseGridItem* first = grid->GetItem(0);
      // The cells share the span from the grid's left edge to its middle edge, so four across
      // means a quarter of that span each. The tolerance of a quarter of a cell leaves room for
      // spacing.
      EXPECT_NEAR(first->GetWidth(), (At(std::string(row.panel).append("GridMiddle").c_str()) -
                                      At(std::string(row.panel).append("GridLeft").c_str())) /
                                         row.across,
                  first->GetWidth() * 0.25f)
          << "cells across";
    });
  }
}

TEST(TeamPickers, ANameTheCatalogueLacksOpensWithNothingSelected) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    e.Team(0)->SetHat(XString("NoSuchHat"));
    ASSERT_TRUE(e.Open());
    Q7_VunkCustomizationPanel* panel = Press(e, 0);
    ASSERT_TRUE(panel);
    // -1 stands for no selection. The picker must still open, so that a team with an unknown hat
    // can be given a known one.
    EXPECT_EQ(panel->GetSelectedId(), -1);
    EXPECT_FALSE(panel->GetGrid()->GetSelectedItem() &&
                 panel->GetGrid()->GetSelectedItem()->HasFlag(BaseWindow::kFlagSelected, false));
  });
}

TEST(TeamPickers, AChoiceIsWornWrittenLoggedAndClosesThePicker) {
  for (const PickerRow& row : kRows) {
    // A voice choice keeps its picker open, against what is checked below, and has a test of its
    // own.
    if (row.kind == kCustomisationSpeechBanks) continue;
    SCOPED_TRACE(row.panel);
    WithFrontEnd([&row](World& w) {
      Editor e(w, 1);
      Q7_TeamSettingsScreen* s = e.Open();
      ASSERT_TRUE(s);
      std::vector<std::string> events;
      g_Events = &events;
      Analytics::SetObserver(&SeeEvent);
      Q7_VunkCustomizationPanel* panel = Press(e, row.option);
      ASSERT_TRUE(panel);
      // Opening a picker is no change yet: the editor becomes dirty only once something is chosen.
      EXPECT_FALSE(s->IsDirty());
      // Dropped after the picker has opened, so the sounds checked below belong to the choice
      // alone.
      e.Sounds();
      const XString name = NameOf(row.kind, 4);
      ASSERT_TRUE(Choose(e, panel, 4));
      EXPECT_EQ(Look(*e.Team(0), row.kind).c_str(), std::string(name.c_str()));
      EXPECT_EQ(s->GetAppearance(row.kind).c_str(), std::string(name.c_str()));
      EXPECT_FALSE(e.Panel(row.panel)) << "slid out and removed";
      EXPECT_EQ(s->GetPickerPanel(row.option), Q7_TeamSettingsScreen::kNoPanel);
      EXPECT_TRUE(s->IsDirty());
      const std::vector<std::string> sounds = e.Sounds();
      EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Misc/cursorselect"), sounds.end());
      // The picker closes because of the choice, so the sound of backing out must not be heard.
      EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Misc/fenegative"), 0);
      EXPECT_EQ(events, std::vector<std::string>{std::string("Customise/") + row.label + "/" + name.c_str()});
      // Hats, glasses and moustaches are worn by the previews, and all of them must change
      // together. The other kinds are checked only in the team and in the editor's appearance.
      if (row.kind <= kCustomisationMoustaches) {
        for (uint32_t v = 0; v < Q7_BaseSettingsScreen::kVunks; ++v) {
          Q7_VunkControl* preview = s->GetVunkControl(v);
          ASSERT_TRUE(preview);
          EXPECT_EQ(preview->GetAccessory(row.kind).c_str(), std::string(name.c_str())) << v;
        }
      }
      // The observer outlives this test unless it is taken off, and the events vector goes at the
      // end of the lambda.
      Analytics::SetObserver(nullptr);
      g_Events = nullptr;
    });
  }
}

TEST(TeamPickers, TheNewHatIsShownOff) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    Q7_VunkCustomizationPanel* panel = Press(e, 0);
    ASSERT_TRUE(panel);
    // Two frames are enough to apply the hat but not to finish the animation, which is a one-shot
    // and would be over after the usual 15.
    ASSERT_TRUE(Choose(e, panel, 3, 2));
    for (uint32_t v = 0; v < Q7_BaseSettingsScreen::kVunks; ++v) {
      Q7_VunkControl* preview = s->GetVunkControl(v);
      ASSERT_TRUE(preview);
      EXPECT_EQ(preview->GetAccessory(0).c_str(), std::string(GetHatName(3).c_str()));
      EXPECT_EQ(preview->GetOneShotGroup(), static_cast<uint32_t>(Q7_VunkControl::kGroupNewHat)) << v;
    }
  });
}

TEST(TeamPickers, AVoiceIsStoredAndSpokenAndThePickerStaysForTheNext) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    std::vector<std::string> events;
    g_Events = &events;
    Analytics::SetObserver(&SeeEvent);
    Q7_VunkCustomizationPanel* panel = Press(e, 3);
    ASSERT_TRUE(panel);
    // The speech entries a voice preview may draw from, in the order of the draw: a draw of 7
    // picks entry 13, "fire". The names beside them pin down the speech table, as a shifted table
    // would play another sample.
    const uint32_t samples[20] = {0, 1, 3, 5, 6, 9, 12, 13, 14, 15, 23, 27, 31, 33, 34, 38, 45, 50, 52, 55};
    const char* names[20] = {"amazing",  "boring",     "bummer",  "byebye",  "collect", "dragonpunch", "fatality",
                             "fire",     "fireball",   "firstblood", "incoming", "kamikaze", "nooooo", "oinutter",
                             "oof1",     "orders",     "runaway", "victory", "watchthis", "yessir"};
    for (uint32_t i = 0; i < 20; ++i) EXPECT_EQ(BaseSound::GetSpeechEntry(samples[i]), std::string(names[i])) << i;

    // Holds on to the first sample, so that it can still be asked whether it stopped after the
    // editor has moved on to the second.
    ZelPtr<SoundInstance> first;
    for (uint32_t row : {2u, 5u}) {
      SCOPED_TRACE(row);
      // The sample the draw will give.
      const XRandom::State_t saved = *ZelRandGetState();
      const uint32_t drawn = ZelRandRange(20, "peek");
      ZelRandSetState(&saved);
      e.Sounds();
      // Three frames only: the sample has to be still playing when it is checked below.
      ASSERT_TRUE(Choose(e, panel, row, 3));
      EXPECT_EQ(e.Team(0)->GetsSpeechBank().c_str(), std::string(GetSpeechBankName(row).c_str()));
      const std::string expected =
          std::string("Speech/") + GetSpeechBankName(row).c_str() + "/" + BaseSound::GetSpeechEntry(samples[drawn]);
      const std::vector<std::string> sounds = e.Sounds();
      EXPECT_NE(std::find(sounds.begin(), sounds.end(), expected), sounds.end()) << expected;
      ASSERT_TRUE(s->GetSpeechPreview());
      if (first) {
        EXPECT_TRUE(first->IsStopped()) << "the first sample stops before the second starts";
      }
      first = ZelPtr<SoundInstance>(s->GetSpeechPreview());
      EXPECT_TRUE(first->IsPlaying());
      EXPECT_EQ(e.Panel("SpeechBankSelect"), panel) << "the picker stays open";
      EXPECT_EQ(s->GetPickerPanel(3), static_cast<uint32_t>(panel->GetScreenIndex()));
    }
    EXPECT_TRUE(s->IsDirty());
    // One event per voice tried, so going through several voices logs them all and not just the
    // last.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(events.back(), std::string("Customise/SpeechBank/") + GetSpeechBankName(5).c_str());
    // Since a choice leaves this picker open, back is the way out, and it must free the option's
    // slot as well.
    e.Back(15);
    EXPECT_FALSE(e.Panel("SpeechBankSelect"));
    EXPECT_EQ(s->GetPickerPanel(3), Q7_TeamSettingsScreen::kNoPanel);
    Analytics::SetObserver(nullptr);
    g_Events = nullptr;
  });
}

TEST(TeamPickers, WithoutAnAudioManagerTheVoiceIsStillStored) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    Q7_VunkCustomizationPanel* panel = Press(e, 3);
    ASSERT_TRUE(panel);
    // Removed after the picker is open, so the choice itself meets the missing manager. The voice
    // is still written, and only the preview is left out.
    e.app.RemoveAudio();
    ASSERT_TRUE(Choose(e, panel, 4, 3));
    EXPECT_EQ(e.Team(0)->GetsSpeechBank().c_str(), std::string(GetSpeechBankName(4).c_str()));
    EXPECT_FALSE(s->GetSpeechPreview());
  });
}

TEST(TeamPickers, WithEveryPanelSlotTakenAnOptionOpensNothing) {
  WithFrontEnd([](World& w) {
    Editor e(w, 1);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    // Counting to the full number of slots fills the screen whatever it already holds, as further
    // panels are simply refused. The fillers are never shown, since taking the slot is enough.
    for (uint32_t i = 0; i < BaseScreen::kMaxPanels; ++i) {
      BasePanelStruct filler;
      filler.name = "Filler";
      filler.SetSides("TOP", "BOTTOM", "LEFT", "RIGHT", "RIGHT");
      s->AddPanelToScreen<BasePanel>(filler);
    }
    const XString hat = e.Team(0)->GetHat();
    for (const PickerRow& row : kRows) {
      EXPECT_FALSE(Press(e, row.option)) << row.panel;
      // A refused picker must not leave a slot number behind, or the editor would believe that the
      // option's picker is open.
      EXPECT_EQ(s->GetPickerPanel(row.option), Q7_TeamSettingsScreen::kNoPanel);
    }
    EXPECT_EQ(e.Team(0)->GetHat().c_str(), std::string(hat.c_str()));
    EXPECT_FALSE(s->IsDirty());
  });
}

TEST(TeamPickers, EveryPickerInTurnKeepsTheCallbackPoolInBoundsAndGivesItBack) {
  WithFrontEnd([](World& w) {
    Editor e(w, 2);
    Q7_TeamSettingsScreen* s = e.Open();
    ASSERT_TRUE(s);
    CallbackPool* pool = CallbackPool::GetInstance();
    ASSERT_TRUE(pool);
    // Measured with the editor already open, so the callbacks it holds for itself are part of the
    // baseline and only those of the pickers count.
    const uint32_t free = pool->GetFreeCount();
    uint32_t lowest = free;
    for (const PickerRow& row : kRows) {
      ASSERT_TRUE(Press(e, row.option)) << row.panel;
      // Read while the picker is up, when its callbacks are taken from the pool; after the back
      // press they have been returned.
      lowest = std::min(lowest, pool->GetFreeCount());
      e.Back(15);
      EXPECT_FALSE(e.Panel(row.panel));
    }
    // These two title buttons open panels too, so they go through the same open, measure and close
    // round.
    for (const char* name : {"GnrcScrnTitleButton", "GnrcScrnTitleSecondary"}) {
      ASSERT_TRUE(e.Click(name));
      e.ui.Frames(15);
      lowest = std::min(lowest, pool->GetFreeCount());
      e.Back(15);
    }
    EXPECT_GT(lowest, 0u) << "the pool never ran dry";
    // Exact equality is needed: losing even one block per picker would in time empty the pool.
    EXPECT_EQ(pool->GetFreeCount(), free) << "every block given back";
  });
}

}  // namespace
