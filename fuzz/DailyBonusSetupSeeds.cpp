// Writes the seed inputs of DailyBonusSetupFuzz into the folder given on the command line: the
// days and reward texts of the daily-bonus panel's tests (the days past the cycle and 0, one and
// two credited rewards, the names nothing credits, three rewards, a text at the limit).
#include <cstdint>
#include <string>

#include "DailyBonusInput.h"
#include "SeedFiles.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  const struct {
    const char* name;
    int32_t day;
    std::string rewards;
  } seeds[] = {
      {"day14-coins", 14, "coin=100"},
      {"day8-coins", 8, "coin=20"},
      {"day0", 0, "coin=100"},
      {"coin-and-pack", 7, "coin=100,CardPackGold=1"},
      {"coins-plural", 3, "coins=50"},
      {"gift", 3, "gift=1"},
      {"goldcard", 3, "goldcard=1"},
      {"no-such-pack", 3, "CardPackNoSuch=1"},
      {"three", 3, "coin=10,CardPackGold=2,coin=5"},
      {"zero-and-empty", 3, "coin=0,coin=,=5,,"},
      {"negative-day", -1, "coin=-5"},
      {"long", 2, std::string(1020, 'c') + "=1"},
  };
  for (const auto& s : seeds)
    if (!FuzzSeeds::Save(folder, s.name, DailyBonusInput::Write(s.day, s.rewards))) return 1;
  return 0;
}
