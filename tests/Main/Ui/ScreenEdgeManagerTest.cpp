// The table of named layout edges: the standard set on the display, the creation rules,
// references and freeing down a chain, the update pass and its moved flags, multiplier
// followers and the failure values.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EdgeFixture.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Ui/DebugLines.h"
#include "XBase/XLog.h"

namespace EdgeTest {
namespace {

using Edges = ScreenEdgeManager;

// Tests that the table's life is tied to the service. EdgeTable brings up the service with its
// standard set, and the end of the inner block takes it down again, so the calls after the block
// run with no instance.
TEST(ScreenEdgeManager, TheDesktopManagerIsTheInstanceAndMakesItsTableOnce) {
  EXPECT_TRUE(ScreenEdgeManageriPhone::StaticClass()->IsKindOf(ScreenEdgeManager::StaticClass()));
  EXPECT_EQ(ScreenEdgeManageriPhone::StaticClass()->GetCategory(), 9u);
  EXPECT_EQ(ScreenEdgeManager::StaticClass()->GetCategory(), 10u);
  {
    EdgeTable table;
    ScreenEdgeManager* edges = Edges::GetInstance();
    ASSERT_NE(edges, nullptr);
    EXPECT_EQ(edges->GetUpdateType(), 6u);
    EXPECT_EQ(edges->LogicUpdate(0), 20u);
    EXPECT_EQ(edges->GraphicUpdate(0), 0u);
    EXPECT_EQ(Edges::GetEdgeCapacity(), 800u);
    // A second initialisation with another size must be ignored. The capacity stays at 800 and the
    // 32 standard edges survive, so ids already handed out keep their meaning.
    Edges::InitEdgeTable(12);
    EXPECT_EQ(Edges::GetEdgeCapacity(), 800u);
    EXPECT_EQ(Edges::GetLiveEdgeCount(), 32u);
  }
  // Without the service every operation answers its failure value.
  EXPECT_EQ(Edges::GetInstance(), nullptr);
  EXPECT_EQ(Edges::FindEdge("TOP"), -1);
  EXPECT_EQ(Edges::CreateFixedEdge("X", 1, false, nullptr, 1, 1), -1);
  EXPECT_EQ(Edges::SetEdgeValue(0, 3), ZEL_E_FAIL);
  // Release answers ZEL_OK here, unlike the other calls. Its result says whether the edge is gone,
  // and with no table there is nothing left to hold.
  EXPECT_EQ(Edges::ReleaseEdge(0), ZEL_OK);
  EXPECT_STREQ(Edges::GetEdgeName(0), "UNKNOWN");
}

class StandardEdges : public EdgeWorld {};

TEST_F(StandardEdges, On480By320TheSetHoldsTheFirstSlotsAtItsPositions) {
  // Rows stand in slot order and the positions follow from 480 by 320. TOP is 320 / 2 - 1 = 159
  // and RIGHT is 480 / 2 - 1 = 239. The proportional rows come from the 318 between TOP and
  // BOTTOM: MarginHeight is 318 * 0.025 = 7.95, SmallFont 318 * 0.064 = 20.352. The guides start
  // one margin inside their edge, 159 - 7.95 = 151.05, and end 318 / 8 = 39.75 further in, at
  // 111.3.
  const struct {
    const char* name;
    float position;
    uint32_t alpha;
  } cases[] = {
      {"TOP", 159, 255},
      {"BOTTOM", -159, 255},
      {"LEFT", -239, 255},
      {"RIGHT", 239, 255},
      {"CENTER_X", 0, 255},
      {"CENTER_Y", 0, 255},
      {"GFX_PADDING", 9.54f, 255},
      {"TOP_OFF", 164, 0},
      {"BOTTOM_OFF", -164, 0},
      {"LEFT_OFF", -244, 0},
      {"RIGHT_OFF", 244, 0},
      {"MarginWidth", 7.95f, 255},
      {"MarginHeight", 7.95f, 255},
      {"BottomButtonGuideBottom", -151.05f, 255},
      {"BottomButtonGuideTop", -111.3f, 255},
      {"TopButtonGuideTop", 151.05f, 255},
      {"TopButtonGuideBottom", 111.3f, 255},
      {"LeftButtonGuideLeft", -231.05f, 255},
      {"LeftButtonGuideRight", -191.3f, 255},
      {"RightButtonGuideRight", 231.05f, 255},
      {"RightButtonGuideLeft", 191.3f, 255},
      {"NetButtonGuideLeft", -207.2f, 255},
      {"NetButtonGuideRight", -167.45f, 255},
      {"XMinuteFont", 5.088f, 0},
      {"MinuteFont", 7.632f, 0},
      {"TinyFont", 10.176f, 0},
      {"XSmallFont", 11.7024f, 0},
      {"SSmallFont", 13.7376f, 255},
      {"SmallFont", 20.352f, 0},
      {"MediumFont", 30.528f, 0},
      {"LargeFont", 40.704f, 0},
      {"XLargeFont", 50.88f, 0},
  };
  int32_t slot = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The running slot number makes the creation order part of the contract. A standard edge
    // inserted in the middle shifts every later row, so a new one needs its row at the same place
    // here.
    EXPECT_EQ(Find(c.name), slot++);
    EXPECT_FLOAT_EQ(Pos(c.name), c.position);
    // The top byte of the packed colour is the alpha. Edges with alpha 0 are left out of the debug
    // view, so this column also fixes which edges are drawn there.
    EXPECT_EQ(Edges::GetEdge(Find(c.name))->debugColour >> 24, c.alpha);
    // Each is held by its handle alone: the owner's reference and the handle's id.
    EXPECT_GE(Refs(Find(c.name)), 2u);
  }
  EXPECT_EQ(Edges::GetEdge(Find("SSmallFont"))->debugColour, EdgeColour(0, 246, 203, 255));
  EXPECT_EQ(Edges::GetEdge(Find("TOP_OFF"))->debugColour, EdgeColour(244, 140, 17, 0));
  EXPECT_EQ(Edges::GetEdgeAxis(Find("MarginWidth")), 2u);
  EXPECT_EQ(Edges::GetEdgeAxis(Find("LeftButtonGuideLeft")), 2u);
}

TEST_F(StandardEdges, ANewDisplayMovesTheSetInOnePassWithNothingMadeAgain) {
  // The ids are taken before the resize so that the later lookups can show the same slots being
  // reused. An edge freed and made again could also change the count or leave stale ids with its
  // users.
  const int32_t top = Find("TOP"), small = Find("SmallFont");
  DisplayScope::Set(1024, 768);
  Frame();
  // The same rules as on the small display with new numbers: 768 / 2 - 1 = 383, and SmallFont is
  // 766 * 0.064 = 49.024, with 766 being the new distance from TOP to BOTTOM.
  EXPECT_FLOAT_EQ(Pos("TOP"), 383);
  EXPECT_FLOAT_EQ(Pos("SmallFont"), 49.024f);
  EXPECT_FLOAT_EQ(Pos("MarginWidth"), Pos("MarginHeight"));
  EXPECT_EQ(Find("TOP"), top);
  EXPECT_EQ(Find("SmallFont"), small);
  EXPECT_EQ(Edges::GetLiveEdgeCount(), 32u);
  EXPECT_TRUE(Moved("TOP"));
  EXPECT_TRUE(Moved("SmallFont"));
  // 4:3 is wider than 3:2 is tall: the factors part.
  EXPECT_GT(Edges::GetInstance()->GetHorizontalAspect(), 1.0f);
  EXPECT_LT(Edges::GetInstance()->GetVerticalAspect(), 1.0f);
}

TEST_F(StandardEdges, BeforeAnyDisplaySizeTheSetStandsOnTheDefaultHalvesAndIsFinite) {
  // Builds the world again with a display of no size. The set then stands on default halves of 240
  // and 136, less 1 each, and both aspect factors are exactly 1, so that nothing is divided by a
  // zero size.
  Make(0, 0);
  EXPECT_FLOAT_EQ(Pos("TOP"), 135);
  EXPECT_FLOAT_EQ(Pos("RIGHT"), 239);
  EXPECT_EQ(Edges::GetInstance()->GetVerticalAspect(), 1.0f);
  EXPECT_EQ(Edges::GetInstance()->GetHorizontalAspect(), 1.0f);
  // An aspect-corrected edge made now and recomputed stays a number.
  EdgeRelativeOffset corrected;
  corrected.CreateLength("Corrected", EdgeId(Find("TOP")), EdgeId(Find("BOTTOM")), true, 0.5f, 1.0f);
  // Changing TOP marks the corrected length for recomputing, so the next pass runs its aspect
  // arithmetic with no display size, not just the creation path.
  Edges::SetEdgeValue(Find("TOP"), 100);
  Frame();
  for (int32_t id = 0; id < static_cast<int32_t>(Edges::GetEdgeCapacity()); ++id) {
    // Slots without an edge are skipped, because their position would be the failure value 0,
    // which is finite and proves nothing.
    if (!Edges::GetEdge(id)) continue;
    EXPECT_TRUE(std::isfinite(Edges::GetEdgePosition(id))) << Edges::GetEdgeName(id);
  }
}

// ---- Creation rules ---------------------------------------------------------------------------

class EdgeRules : public EdgeWorld {};

// Runs each creation rule as one row and checks both the returned id and the live count, so a
// refused creation that still used up a slot would be noticed. Axis 1 is that of TOP and BOTTOM,
// axis 2 that of LEFT and RIGHT.
TEST_F(EdgeRules, CreationChecksNamesAxesAndReferencedEdges) {
  const int32_t top = Find("TOP"), bottom = Find("BOTTOM"), left = Find("LEFT");
  const std::string n32(32, 'a'), n33(33, 'b');
  // Each creation is released at once if made; only whether it was made matters here.
  const struct {
    const char* what;
    // A plain function pointer, so the lambdas can capture nothing. The ids and the long names the
    // rows need are therefore passed in as arguments.
    int32_t (*make)(int32_t top, int32_t bottom, int32_t left, const std::string& n32, const std::string& n33);
    bool made;
  } cases[] = {
      {"32 characters", [](int32_t, int32_t, int32_t, const std::string& n, const std::string&) {
         return Edges::CreateFixedEdge(n.c_str(), 1, false, nullptr, 0, 1);
       }, true},
      {"33 characters", [](int32_t, int32_t, int32_t, const std::string&, const std::string& n) {
         return Edges::CreateFixedEdge(n.c_str(), 1, false, nullptr, 0, 1);
       }, false},
      {"null name", [](int32_t, int32_t, int32_t, const std::string&, const std::string&) {
         return Edges::CreateFixedEdge(nullptr, 1, false, nullptr, 0, 1);
       }, false},
      {"empty name", [](int32_t, int32_t, int32_t, const std::string&, const std::string&) {
         return Edges::CreateFixedEdge("", 1, false, nullptr, 0, 1);
       }, false},
      {"axis 3", [](int32_t, int32_t, int32_t, const std::string&, const std::string&) {
         return Edges::CreateFixedEdge("Axis3", 3, false, nullptr, 0, 1);
       }, false},
      {"offset on the other axis", [](int32_t t, int32_t, int32_t, const std::string&, const std::string&) {
         // An offset edge must lie on the axis of its base: TOP is on axis 1, and the edge asks
         // for axis 2.
         return Edges::CreateFixedOffsetEdge("OffAcross", t, 2, false, nullptr, 5, 1);
       }, false},
      {"offset without a base", [](int32_t, int32_t, int32_t, const std::string&, const std::string&) {
         return Edges::CreateFixedOffsetEdge("OffNone", -1, 1, false, nullptr, 5, 1);
       }, false},
      {"length between TOP and BOTTOM", [](int32_t t, int32_t b, int32_t, const std::string&, const std::string&) {
         return Edges::CreateLengthEdge("Length", t, b, false, nullptr, 0.5f, 1);
       }, true},
      {"length across axes", [](int32_t t, int32_t, int32_t l, const std::string&, const std::string&) {
         return Edges::CreateLengthEdge("LengthAcross", t, l, false, nullptr, 0.5f, 1);
       }, false},
      {"horizontal on LEFT measured vertically", [](int32_t t, int32_t b, int32_t l, const std::string&,
                                                    const std::string&) {
         // Only the base has to share the new edge's axis. The from and to edges must agree with
         // each other but may measure along the other axis, which lets a horizontal position
         // depend on the display's height.
         return Edges::CreateRelativeEdge("RelLeft", l, t, b, 2, 0.5f, 1, false, nullptr);
       }, true},
      {"horizontal on TOP", [](int32_t t, int32_t b, int32_t, const std::string&, const std::string&) {
         return Edges::CreateRelativeEdge("RelTop", t, t, b, 2, 0.5f, 1, false, nullptr);
       }, false},
      {"from and to on different axes", [](int32_t t, int32_t, int32_t l, const std::string&, const std::string&) {
         return Edges::CreateRelativeEdge("RelMixed", t, t, l, 1, 0.5f, 1, false, nullptr);
       }, false},
      {"relative without from", [](int32_t t, int32_t b, int32_t, const std::string&, const std::string&) {
         return Edges::CreateRelativeEdge("RelNoFrom", t, -1, b, 1, 0.5f, 1, false, nullptr);
       }, false},
      {"relative to none", [](int32_t t, int32_t b, int32_t, const std::string&, const std::string&) {
         // The to edge may be absent, unlike the from edge. The distance is then measured from the
         // from edge to 0.
         return Edges::CreateRelativeEdge("RelToNone", t, b, -1, 1, 0.5f, 1, false, nullptr);
       }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t live = Edges::GetLiveEdgeCount();
    const int32_t id = c.make(top, bottom, left, n32, n33);
    EXPECT_EQ(id >= 0, c.made);
    EXPECT_EQ(Edges::GetLiveEdgeCount(), live + (c.made ? 1 : 0));
  }
  // The edges made by the rows are still live here, so their results can be read by name. A length
  // reports axis 2 even though both its edges are on axis 1.
  EXPECT_EQ(Edges::GetEdgeAxis(Find("Length")), 2u);
  EXPECT_FLOAT_EQ(Pos("Length"), 159);
  // Distances count as magnitudes. TOP to BOTTOM gives +318, and half of it moves LEFT from -239
  // to -80. BOTTOM to none gives +159, not -159, so half of it moves TOP from 159 up to 238.5.
  EXPECT_FLOAT_EQ(Pos("RelLeft"), -239 + 159);
  EXPECT_FLOAT_EQ(Pos("RelToNone"), 159 + 159 * 0.5f);
}

TEST_F(EdgeRules, ALiveNameIsRefusedAndFreeAgainOnceItsEdgeGoes) {
  const int32_t a = Edges::CreateFixedEdge("Name", 1, false, nullptr, 10, 1);
  ASSERT_GE(a, 0);
  // The other axis does not make a name free: names are unique over the whole table. The next
  // lines check that the refused call left the first edge's value and axis alone.
  EXPECT_EQ(Edges::CreateFixedEdge("Name", 2, false, nullptr, 20, 1), -1);
  EXPECT_FLOAT_EQ(Pos("Name"), 10);
  EXPECT_EQ(Edges::GetEdgeAxis(a), 1u);
  // Two references: the owner's and this one.
  EXPECT_EQ(Refs(a), 2u);
  // ZEL_E_FAIL from a release means that the edge is still held, not that the call did nothing:
  // the count went from 2 to 1. The second call drops the last reference, frees the edge and
  // answers ZEL_OK.
  EXPECT_EQ(Edges::ReleaseEdge(a), ZEL_E_FAIL);
  EXPECT_EQ(Edges::ReleaseEdge(a), ZEL_OK);
  EXPECT_EQ(Find("Name"), -1);
  EXPECT_EQ(Edges::GetEdgePosition(a), 0.0f);
  EXPECT_STREQ(Edges::GetEdgeName(a), "UNKNOWN");
  const int32_t again = Edges::CreateFixedEdge("Name", 2, false, nullptr, 20, 1);
  EXPECT_EQ(again, a);  // the lowest free slot
  EXPECT_FLOAT_EQ(Pos("Name"), 20);
}

// Edges made and freed in a seeded order: each new edge takes the lowest free slot, and a name
// is found at its edge's slot while the edge lives and nowhere once it goes, also when an edge
// goes with the last user defined on it.
TEST_F(EdgeRules, EveryNewEdgeTakesTheLowestFreeSlotAndNamesAreFoundWhileTheyLive) {
  const int32_t top = Find("TOP"), bottom = Find("BOTTOM");
  std::map<int32_t, std::string> live;  // slot -> name, of the edges made here
  uint32_t state = 777, made = 0;
  // A small linear congruential generator with a fixed seed, so a failing step number can be
  // reached again. It relies on unsigned wrap-around, and the low 8 bits are dropped because they
  // repeat with short periods.
  auto next = [&](uint32_t below) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % below;
  };
  // Finds the expected slot by a plain scan, independent of the table's own search. It has no
  // upper limit, which works because this test keeps at most 301 edges beside the standard 32.
  auto lowestFree = [&]() {
    for (int32_t slot = 0;; ++slot)
      if (!Edges::GetEdge(slot)) return slot;
  };
  for (int step = 0; step < 2000; ++step) {
    // Below 300 edges the test creates slightly more often than it frees, 55 to 45, so the table
    // grows while gaps keep opening at low slots. At 300 or more it can only free.
    if (live.empty() || (live.size() < 300 && next(100) < 55)) {
      const std::string name = "E" + std::to_string(made++);
      const int32_t expected = lowestFree();
      int32_t slot = -1;
      if (next(4) == 0) {
        // An offset edge on a fixed one made for it alone: the base goes when the offset goes.
        const std::string base = name + "b";
        const int32_t b = Edges::CreateFixedEdge(base.c_str(), 1, false, nullptr, 5, 1);
        ASSERT_EQ(b, expected) << step;
        ASSERT_EQ(Edges::ReleaseEdge(b), ZEL_E_FAIL);  // the owner's reference holds it
        // Asked again after the base was made, since the base has just taken the slot found
        // before.
        const int32_t nextFree = lowestFree();
        slot = Edges::CreateFixedOffsetEdge(name.c_str(), b, 1, false, nullptr, 3, 1);
        ASSERT_EQ(slot, nextFree) << step;
        // The count goes from 2 to 1 again: creating the offset edge added a reference to the
        // base. From here the base has no holder but that edge.
        ASSERT_EQ(Edges::ReleaseEdge(b), ZEL_E_FAIL);  // now only the offset holds it
        live[b] = base;
      } else {
        slot = next(2) ? Edges::CreateFixedEdge(name.c_str(), 1, false, nullptr, 1, 1)
                       : Edges::CreateRelativeEdge(name.c_str(), top, top, bottom, 1, 0.5f, 1, false, nullptr);
        ASSERT_EQ(slot, expected) << step;
      }
      live[slot] = name;
      ASSERT_EQ(Edges::ReleaseEdge(slot), ZEL_E_FAIL);  // one reference left
    } else {
      auto it = live.begin();
      std::advance(it, next(static_cast<uint32_t>(live.size())));
      // Only bases have names ending in b, the others end in a digit. Releasing a base directly
      // would take away the reference that its offset edge counts on.
      if (it->second.back() == 'b') continue;  // a base goes with its offset edge
      const int32_t slot = it->first;
      const bool offset = Edges::GetEdgeKind(slot) == kEdgeKind_FixedOffset;
      // The base id must be read before the release, because the edge's record is gone afterwards.
      const int32_t base = offset ? Edges::GetEdge(slot)->base : -1;
      ASSERT_EQ(Edges::ReleaseEdge(slot), ZEL_OK);
      live.erase(slot);
      if (offset) {
        EXPECT_EQ(Edges::GetEdge(base), nullptr);
        live.erase(base);
      }
    }
    // Looks up every live name after each change, so that a removal which breaks the search for
    // some other name shows up at the step that caused it.
    for (const auto& [slot, name] : live) ASSERT_EQ(Find(name.c_str()), slot) << step;
  }
  // Goes through the numbered names, those of freed edges included, so that a name left findable
  // after its edge went is caught as well.
  for (uint32_t n = 0; n < made; ++n) {
    const std::string name = "E" + std::to_string(n);
    bool alive = false;
    for (const auto& [slot, held] : live) alive = alive || held == name;
    EXPECT_EQ(Find(name.c_str()) >= 0, alive) << name;
  }
}

// Builds Base at 10, Mid at 10 + 5 = 15 and Top at 15 + 0.1 * 318 = 46.8, then removes the holders
// one at a time until the last detach lets the whole chain go.
TEST_F(EdgeRules, DetachingTheOwnerFreesTheEdgeAndDownTheChainWhatOnlyItHeld) {
  EdgeFixed owner;
  const int32_t base = Edges::CreateFixedEdge("Base", 1, false, &owner, 10, 1);
  const int32_t mid = Edges::CreateFixedOffsetEdge("Mid", base, 1, false, &owner, 5, 1);
  // "Top" is accepted while the standard "TOP" is live, so names are compared with their case.
  const int32_t top = Edges::CreateRelativeEdge("Top", mid, Find("TOP"), Find("BOTTOM"), 1, 0.1f, 1, false, &owner);
  ASSERT_TRUE(base >= 0 && mid >= 0 && top >= 0);
  EXPECT_FLOAT_EQ(Pos("Top"), 15 + 31.8f);
  // The creators' ids go, then the owners' references: the chain goes from the top down.
  for (int32_t id : {base, mid, top}) EXPECT_EQ(Edges::ReleaseEdge(id), ZEL_E_FAIL);
  EXPECT_EQ(Refs(top), 1u);
  EXPECT_EQ(Refs(base), 2u);  // its owner's and Mid's
  // Detaching the owner drops one reference, but Base lives on because Mid still holds it. The
  // same happens to Mid, which Top holds.
  EXPECT_EQ(Edges::DetachEdgeOwner(base, &owner), ZEL_OK);
  EXPECT_EQ(Edges::DetachEdgeOwner(base, &owner), ZEL_E_FAIL);  // no longer its owner
  EXPECT_EQ(Edges::DetachEdgeOwner(mid, &owner), ZEL_OK);
  EXPECT_NE(Find("Base"), -1);
  const uint32_t topRefs = Refs(Find("TOP"));
  // This was Top's last reference. Freeing Top releases Mid, which in turn releases Base, and also
  // gives back the reference Top held on the standard TOP.
  EXPECT_EQ(Edges::DetachEdgeOwner(top, &owner), ZEL_OK);
  EXPECT_EQ(Find("Top"), -1);
  EXPECT_EQ(Find("Mid"), -1);
  EXPECT_EQ(Find("Base"), -1);
  EXPECT_EQ(Refs(Find("TOP")), topRefs - 1);
  EXPECT_EQ(Edges::GetLiveEdgeCount(), 32u);
}

TEST_F(EdgeRules, TheAspectFlagIsDroppedOnA3By2DisplayForGood) {
  const int32_t a = Edges::CreateFixedEdge("Aspect", 2, true, nullptr, 100, 1);
  // The flag is decided at creation: 480 by 320 is exactly 3:2, so it is cleared. The later resize
  // does not bring it back, and the value 50 is used without a factor.
  EXPECT_FALSE(Edges::GetEdge(a)->aspect);
  DisplayScope::Set(1024, 768);
  Frame();
  Edges::SetEdgeValue(a, 50);
  Frame();
  EXPECT_FLOAT_EQ(Pos("Aspect"), 50);
  // Made on the wider display, the flag stays and the factor of its axis applies.
  const int32_t b = Edges::CreateFixedEdge("Aspect2", 2, true, nullptr, 100, 1);
  EXPECT_TRUE(Edges::GetEdge(b)->aspect);
  EXPECT_FLOAT_EQ(Pos("Aspect2"), 100 * Edges::GetInstance()->GetHorizontalAspect());
  // Two releases for each edge, one for the creator's id and one for the owner's reference, since
  // no owner object was given that could be detached.
  Edges::ReleaseEdge(a);
  Edges::ReleaseEdge(a);
  Edges::ReleaseEdge(b);
  Edges::ReleaseEdge(b);
}

TEST_F(EdgeRules, TheFailureValuesOfAnIdThatIsNoEdge) {
  // A negative id, the first slot after the standard set, the number just past a capacity of 800
  // and one far beyond it.
  for (int32_t id : {-1, 31 + 1, 800, 100000}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Edges::GetEdgePosition(id), 0.0f);
    EXPECT_STREQ(Edges::GetEdgeName(id), "UNKNOWN");
    EXPECT_EQ(Edges::GetEdgeKind(id), 0u);
    EXPECT_EQ(Edges::GetEdgeAxis(id), 0u);
    EXPECT_FALSE(Edges::HasEdgeMoved(id));
    // The failure value is the neutral factor 1, not 0, so a caller that multiplies by it keeps
    // its number.
    EXPECT_EQ(Edges::GetEdgeMultiplier(id), 1.0f);
    EXPECT_EQ(Edges::SetEdgeValue(id, 1), ZEL_E_FAIL);
    EXPECT_EQ(Edges::SetEdgeMultiplier(id, 1), ZEL_E_FAIL);
    EXPECT_EQ(Edges::ReleaseEdge(id), ZEL_OK);
    EXPECT_EQ(Edges::IsValidEdge(id), ZEL_E_FAIL);
    EXPECT_EQ(Edges::UnlinkEdgeMultiplier(id), ZEL_E_FAIL);
  }
  EXPECT_EQ(Edges::FindEdge(nullptr), -1);
  EXPECT_EQ(Edges::FindEdge(""), -1);
  EXPECT_EQ(Edges::IsValidEdge(0), ZEL_OK);
  EXPECT_EQ(Edges::FindFreeSlot(), 32);
}

// The unit log's lines of a scope (the log opened for it when closed).
class LogLines {
 public:
  // Opens the log only if nobody has, and remembers that, so the destructor closes just what this
  // object opened. The capture starts after the log is open.
  LogLines() : m_Opened(!ZelIsLogOpen()) {
    if (m_Opened) ZelLogInitialize();
    m_Capture = std::make_unique<VunksTest::LogCapture>();
  }
  ~LogLines() {
    // The capture has to end while the log is still open. Left to the automatic member
    // destruction, it would go only after the body had shut the log down.
    m_Capture.reset();
    if (m_Opened) ZelLogShutdown();
  }
  size_t Count(const std::string& text) const { return m_Capture->Count(text); }
  const std::string& Text() const { return m_Capture->Text(); }

 private:
  bool m_Opened;
  std::unique_ptr<VunksTest::LogCapture> m_Capture;
};

TEST_F(EdgeRules, AFullTableRefusesTheNextEdgeWithOneLogLineNamingIt) {
  // A table of 40 slots leaves 8 beside the 32 standard edges, which the loop fills exactly.
  Make(480, 320, 40);
  std::vector<int32_t> made;
  for (int i = 0; i < 8; ++i)
    made.push_back(Edges::CreateFixedEdge(("Fill" + std::to_string(i)).c_str(), 1, false, nullptr, 0, 1));
  EXPECT_EQ(Edges::GetLiveEdgeCount(), 40u);
  // The capture starts after the filling, so that the one counted line can only come from the
  // refused creation.
  LogLines log;
  EXPECT_EQ(Edges::CreateFixedEdge("OneTooMany", 1, false, nullptr, 0, 1), -1);
  EXPECT_EQ(log.Count("ScreenEdgeManager:"), 1u);
  EXPECT_EQ(log.Count("\"OneTooMany\""), 1u);
}

// ---- The update pass --------------------------------------------------------------------------

class EdgeUpdates : public EdgeWorld {};

// Follows one change through the passes. The changed edge has its new position at once, while the
// edges defined on it follow in the next pass. The moved flag covers both an edge waiting for its
// pass and one that the last pass moved.
TEST_F(EdgeUpdates, AChangedEdgeMovesItsUsersInTheNextPassAndTheCleanPassAfterSettlesThem) {
  Frame();
  EXPECT_FALSE(Moved("LEFT"));
  EXPECT_EQ(Edges::SetEdgeValue(Find("LEFT"), -239), ZEL_OK);  // the same value marks nothing
  EXPECT_FALSE(Moved("LEFT"));
  EXPECT_EQ(Edges::SetEdgeValue(Find("LEFT"), -139), ZEL_OK);
  EXPECT_TRUE(Moved("LEFT"));  // dirty until the pass
  EXPECT_FLOAT_EQ(Pos("LEFT"), -139);
  EXPECT_FLOAT_EQ(Pos("CENTER_X"), 0);
  Frame();
  // CENTER_X is halfway between LEFT and RIGHT: (-139 + 239) / 2 = 50.
  EXPECT_FLOAT_EQ(Pos("CENTER_X"), 50);
  EXPECT_TRUE(Moved("LEFT"));
  EXPECT_TRUE(Moved("CENTER_X"));
  EXPECT_FALSE(Moved("TOP"));
  Frame();
  EXPECT_FALSE(Moved("LEFT"));
  EXPECT_FALSE(Moved("CENTER_X"));
}

TEST_F(EdgeUpdates, FollowersTakeTheLeadersMultiplierDownTheChainAndNoChainClosesOnItself) {
  std::vector<int32_t> ids;
  for (const char* name : {"A", "B", "C"}) ids.push_back(Edges::CreateFixedEdge(name, 1, false, nullptr, 10, 1));
  const int32_t a = ids[0], b = ids[1], c = ids[2];
  // The first argument is the follower, the second the leader. With B behind A and C behind B, a
  // multiplier set on A reaches C, whose position becomes 10 * 0.5 = 5.
  EXPECT_EQ(Edges::LinkEdgeMultiplier(b, a), ZEL_OK);
  EXPECT_EQ(Edges::LinkEdgeMultiplier(c, b), ZEL_OK);
  EXPECT_EQ(Edges::SetEdgeMultiplier(a, 0.5f), ZEL_OK);
  for (int32_t id : ids) EXPECT_FLOAT_EQ(Edges::GetEdgeMultiplier(id), 0.5f);
  EXPECT_FLOAT_EQ(Pos("C"), 5);
  // A leader with a follower takes no second; a link back to the head would loop for ever.
  EXPECT_EQ(Edges::LinkEdgeMultiplier(c, a), ZEL_E_FAIL);
  {
    LogLines log;
    EXPECT_EQ(Edges::LinkEdgeMultiplier(a, c), ZEL_E_FAIL);
    EXPECT_EQ(log.Count("ScreenEdgeManager:"), 1u);
  }
  EXPECT_EQ(Edges::LinkEdgeMultiplier(c, c), ZEL_E_FAIL);
  EXPECT_EQ(Edges::SetEdgeMultiplier(a, 2), ZEL_OK);
  EXPECT_FLOAT_EQ(Pos("C"), 20);
  // Unlinking takes the leader's id and removes the follower behind it. This cuts C off B, while B
  // still follows A, which is why B then takes the 1 and C keeps its 2.
  EXPECT_EQ(Edges::UnlinkEdgeMultiplier(b), ZEL_OK);
  EXPECT_EQ(Edges::UnlinkEdgeMultiplier(b), ZEL_E_FAIL);
  Edges::SetEdgeMultiplier(a, 1);
  EXPECT_FLOAT_EQ(Edges::GetEdgeMultiplier(b), 1);
  EXPECT_FLOAT_EQ(Edges::GetEdgeMultiplier(c), 2);
  // A freed follower leaves its leader without one.
  Edges::ReleaseEdge(b);
  Edges::ReleaseEdge(b);
  EXPECT_EQ(Edges::GetEdge(a)->follower, -1);
  // An edge that follows two leaders leaves both when it goes, whatever links came and went.
  const int32_t d = Edges::CreateFixedEdge("D", 1, false, nullptr, 10, 1);
  const int32_t e = Edges::CreateFixedEdge("E", 1, false, nullptr, 10, 1);
  EXPECT_EQ(Edges::LinkEdgeMultiplier(d, a), ZEL_OK);
  EXPECT_EQ(Edges::LinkEdgeMultiplier(d, c), ZEL_OK);
  EXPECT_EQ(Edges::LinkEdgeMultiplier(a, e), ZEL_OK);
  EXPECT_EQ(Edges::UnlinkEdgeMultiplier(e), ZEL_OK);
  Edges::ReleaseEdge(d);
  Edges::ReleaseEdge(d);
  EXPECT_EQ(Edges::GetEdge(a)->follower, -1);
  EXPECT_EQ(Edges::GetEdge(c)->follower, -1);
  // A new edge in the freed slot is nobody's follower.
  const int32_t again = Edges::CreateFixedEdge("D2", 1, false, nullptr, 10, 1);
  EXPECT_EQ(again, d);
  // This link works only because A's follower entry was cleared when D went. An entry left behind
  // would name the reused slot and make the new edge a follower by accident.
  EXPECT_EQ(Edges::LinkEdgeMultiplier(again, a), ZEL_OK);
  EXPECT_EQ(Edges::GetEdge(a)->follower, again);
}

// The override is read when an edge is created. Switching it off does not repaint the first edge,
// and the second one gets the default opaque white.
TEST_F(EdgeUpdates, NewEdgesTakeTheOverrideColourWhileItIsOn) {
  Edges::SetDebugColourOverride(true, EdgeColour(1, 2, 3, 4));
  EdgeFixed on, off;
  on.Create("Coloured", 1, false, 0, 1);
  Edges::SetDebugColourOverride(false, EdgeColour(0, 0, 0, 255));
  off.Create("Plain", 1, false, 0, 1);
  EXPECT_EQ(Edges::GetEdge(on.GetId())->debugColour, EdgeColour(1, 2, 3, 4));
  EXPECT_EQ(Edges::GetEdge(off.GetId())->debugColour, EdgeColour(255, 255, 255, 255));
}

// The handles' hooks are called for every live edge they own, each update.
class CountingEdge : public EdgeFixed {
 public:
  void OnGraphicUpdate(uint32_t) override { ++graphic; }
  void OnLogicUpdate(uint32_t time) override {
    ++logic;
    lastTime = time;
  }
  int graphic = 0, logic = 0;
  uint32_t lastTime = 0;
};

TEST_F(EdgeUpdates, TheOwnersHooksRunWithEachUpdate) {
  CountingEdge counting;
  counting.Create("Counting", 1, false, 0, 1);
  Frame();
  Frame();
  // Frame calls the graphic hook but not the logic one: after two frames only this explicit call
  // has raised the logic count, and its time is handed on to the hook.
  EXPECT_EQ(Edges::GetInstance()->LogicUpdate(1234), 20u);
  EXPECT_EQ(counting.graphic, 2);
  EXPECT_EQ(counting.logic, 1);
  EXPECT_EQ(counting.lastTime, 1234u);
}

TEST_F(EdgeUpdates, AnOwnersHooksRunUntilItGoesWhateverOtherOwnersComeAndGo) {
  CountingEdge first;
  first.Create("First", 1, false, 0, 1);
  {
    CountingEdge second;
    second.Create("Second", 1, false, 0, 1);
    EdgeFixed plain;
    plain.Create("Plain", 1, false, 0, 1);
    Frame();
    EXPECT_EQ(second.graphic, 1);
  }
  Frame();
  Edges::GetInstance()->LogicUpdate(20);
  EXPECT_EQ(first.graphic, 2);
  EXPECT_EQ(first.logic, 1);
}

#if VUNKS_DEVELOPER
// The debug view draws through the recorder.
class DebugView : public EdgeWorld {
 protected:
  void SetUp() override {
    EdgeWorld::SetUp();
    // The recorder is a plain function with a context pointer, so this object is passed along and
    // Record casts it back. TearDown has to unregister it before the fixture goes, and it also
    // switches the global flag off for the tests that follow.
    SetDebugLineRecorder(&DebugView::Record, this);
  }
  void TearDown() override {
    SetDebugLineRecorder(nullptr, nullptr);
    g_ShowScreenEdges = false;
    EdgeWorld::TearDown();
  }
  static void Record(const DebugLine& line, void* self) { static_cast<DebugView*>(self)->lines.push_back(line); }
  // Finds a line by its exact start point, which works for the whole-number coordinates used here.
  // The pointer leads into the vector, so it is stale once lines are added or cleared.
  const DebugLine* LineAt(float x0, float y0) const {
    for (const DebugLine& l : lines)
      if (l.x0 == x0 && l.y0 == y0) return &l;
    return nullptr;
  }
  std::vector<DebugLine> lines;
};

TEST_F(DebugView, MovedDirtyAndSettledEdgesHaveTheirColoursAndHiddenOnesNoLine) {
  Frame();
  EXPECT_TRUE(lines.empty());  // off
  g_ShowScreenEdges = true;
  Frame();
  // Every edge of a visible colour: the 32 less the four parking edges and eight fonts.
  EXPECT_EQ(lines.size(), 20u);
  for (const DebugLine& l : lines) EXPECT_EQ(l.layer, 90u);
  // TOP is horizontal across the display; LEFT vertical from top to bottom.
  const DebugLine* top = LineAt(-240, 159);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->x1, 240);
  EXPECT_EQ(top->y1, 159);
  EXPECT_EQ(top->red, 255);
  const DebugLine* left = LineAt(-239, 160);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->x1, -239);
  EXPECT_EQ(left->y1, -160);
  // LEFT moved in the last pass and a new edge dirty since: grey, then halves and quarters.
  Edges::SetEdgeValue(Find("LEFT"), -200);
  Frame();
  EdgeFixed dirty;
  dirty.Create("DirtyOne", 1, false, 10, 1);
  // The dirty colour is worked out from the edge's red: 200 / 2 = 100 for red and 200 / 4 = 50 for
  // green and blue, whatever their own values of 9.
  Edges::SetEdgeDebugColour(dirty.GetId(), EdgeColour(200, 9, 9, 255));
  Edges::SetEdgeValue(dirty.GetId(), 20);
  lines.clear();
  // Draws directly instead of through Frame, because another pass would settle the new edge and
  // end LEFT's moved state before either could be drawn.
  Edges::GetInstance()->DrawEdges();
  const DebugLine* moved = LineAt(-200, 160);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->red, 192);
  EXPECT_EQ(moved->green, 192);
  EXPECT_EQ(moved->blue, 192);
  const DebugLine* d = LineAt(-240, 20);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->red, 100);
  EXPECT_EQ(d->green, 50);
  EXPECT_EQ(d->blue, 50);
  EXPECT_EQ(LineAt(-240, 164), nullptr);  // TOP_OFF has alpha 0
}
#endif

}  // namespace
}  // namespace EdgeTest
