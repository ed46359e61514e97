// Writes the seed inputs of AwardTextFuzz into the folder given on the command line: award texts
// of the coin-reward tests, good and bad, the longest and the fullest ones accepted among them.
#include <string>

#include "SeedFiles.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  std::string longest = "coin=1";
  longest.resize(1024, ',');
  std::string fullest;
  for (int i = 0; i < 32; ++i) fullest += "CardPackGold=1,";
  const std::string texts[] = {
      "coin=25,CardPackGold=2",
      "coin=20",
      "coin=0,coin=2000000",
      "CardPackGold=1,CardPackGold=2",
      "CardPackBronze=4,coin=10,CardPackGold=1",
      "coins=5,Coin=5, coin=5,coin=abc,coin=5=6,coin=,=5",
      "coin==5,,coin=5,",
      "coin= 7,coin=+7,coin=7abc",
      "coin=-5,coin=4294967295,coin=4294967301",
      "coin=1000000,coin=1000000",
      "CardPackGold=-1,CardPackGold=5000,CardPackGold=100",
      "CardPackNoSuchPack=1",
      "CardPack" + std::string(292, 'K') + "=1",
      "CardPackLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL=3",
      longest,
      fullest,
  };
  bool ok = true;
  int n = 0;
  for (const std::string& text : texts) {
    const std::string name = "award-" + std::to_string(n++);
    ok = FuzzSeeds::Save(folder, name.c_str(), text) && ok;
  }
  return ok ? 0 : 1;
}
