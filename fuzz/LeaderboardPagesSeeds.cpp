// Writes the seed inputs of LeaderboardPagesFuzz into the folder given on the command line, from
// the leaderboards screen's tests (the rows laid out and drawn after some): a first page of 28 rows from the top; equal positions in a
// row; the player's own rows among others (and a name differing only in case); an empty first
// page; 90 kept entries and a page below of 20; 95 kept and a page above of 10; a service that
// answers a page with the rows already kept; a name of 127 bytes, one filling its field with no
// terminator, colour markup and a picture code point; failed first, above and below pages; and
// counts and positions at the ends of their range.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "LeaderboardPagesInput.h"
#include "SeedFiles.h"

namespace {

using namespace LeaderboardPagesInput;

// A reply of count rows at positions from first on, named "P<position>", scores falling.
Reply Rows(uint8_t kind, int32_t first, int32_t count) {
  Reply r;
  r.kind = kind;
  r.count = count;
  for (int32_t i = 0; i < count && i < LeaderboardReply::kMaxEntries; ++i)
    r.held.push_back({first + i, "P" + std::to_string(first + i), 10000 - first - i});
  return r;
}

Reply Of(uint8_t kind, std::vector<Entry> held) {
  Reply r;
  r.kind = kind;
  r.count = static_cast<int32_t>(held.size());
  r.held = std::move(held);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = true;
  auto save = [&](const char* name, const std::vector<Reply>& in) { ok = FuzzSeeds::Save(folder, name, Write(in)) && ok; };

  save("top-28", {Rows(kFirst | kDrawn, 0, 28)});
  save("ties", {Of(kFirst, {{0, "a", 9}, {1, "b", 8}, {1, "c", 8}, {3, "d", 7}, {3, "e", 7}, {3, "f", 7}, {6, "g", 1}})});
  Reply own = Rows(kFirst, 4, 8);
  own.held[4].name = "alice";
  own.held[6].name = "alice";
  own.held[7].name = "Alice";
  own.kind |= kDrawn;
  save("own-rows", {own});
  save("empty-first", {Of(kFirst, {})});
  save("below-past-limit",
       {Rows(kFirst, 100, 28), Rows(kBelow, 128, 28), Rows(kBelow, 156, 28), Rows(kBelow, 184, 6),
        Rows(kBelow, 190, 20)});
  save("above-past-limit",
       {Rows(kFirst, 100, 28), Rows(kBelow, 128, 28), Rows(kBelow, 156, 28), Rows(kBelow, 184, 6),
        Rows(kBelow, 190, 20), Rows(kBelow, 210, 5), Rows(kAbove | kDrawn, 110, 10)});
  save("repeated-page", {Rows(kFirst, 40, 28), Rows(kBelow, 40, 28), Rows(kAbove, 12, 28), Rows(kAbove, 0, 12)});
  save("names", {Of(kFirst | kDrawn, {{0, std::string(127, 'x'), 3},
                             {1, "%COL(255,0,0)%red", 2},
                             {2, "ab\xEE\x80\x85" "cd", 1},
                             {3, std::string(128, 'y'), 0},
                             {4, std::string("\xFF\xFE\xC3", 3), -1}})});
  Reply failedFirst = Rows(kFirst | kFailed, 0, 0);
  save("failed-pages", {Rows(kFirst, 5, 4), Rows(kBelow | kFailed, 0, 0), Rows(kAbove | kFailed, 0, 0), failedFirst,
                        Rows(kFirst, 0, 3)});
  Reply extremes = Of(kBelow, {{std::numeric_limits<int32_t>::max(), "last", std::numeric_limits<int32_t>::min()},
                               {std::numeric_limits<int32_t>::min(), "first", std::numeric_limits<int32_t>::max()},
                               {-1, "minus", 0}});
  Reply counted = Rows(kFirst, 0, 3);
  counted.count = 1000;  // more than the record holds
  Reply negative = Rows(kAbove, 0, 3);
  negative.count = -5;
  save("extremes", {counted, extremes, negative});
  return ok ? 0 : 1;
}
