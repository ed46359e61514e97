// Checks that the bundles of a runtime tree hold every name the built game asks for:
//   CheckContentNames <runtime tree> <name list> [<front-end graphics still undrawn>]
// (with the third, the rows of the front end's graphic table not on that list are asked too);
// prints one line per fault and exits 1 when there is any, 0 when every name is there, 2 on
// bad arguments or when the engine does not start.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ContentGate.h"
#include "ContentNames.h"
#include "ContentEngine.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: CheckContentNames <runtime tree> <name list> [<undrawn graphics>]\n");
    return 2;
  }
  std::string undrawn;
  if (argc == 4) {
    std::ifstream in(argv[3], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "CheckContentNames: cannot read the list of undrawn graphics %s\n", argv[3]);
      return 2;
    }
    std::ostringstream read;
    read << in.rdbuf();
    undrawn = read.str();
  }
  std::ifstream list(argv[2], std::ios::binary);
  if (!list) {
    std::fprintf(stderr, "CheckContentNames: cannot read the name list %s\n", argv[2]);
    return 2;
  }
  std::ostringstream text;
  text << list.rdbuf();
  ContentChecks::ContentEngine engine;
  if (!engine.Start()) {
    std::fprintf(stderr, "CheckContentNames: the engine did not start\n");
    return 2;
  }
  const std::vector<ThemeMan::ThemeInfo> themes = ContentChecks::ReadThemes(argv[1]);
  ContentChecks::NameSet set;
  ContentChecks::AddCodeNames(themes, set);
  ContentChecks::ReadNameList(text.str(), "ContentNames.txt", themes, set);
  if (argc == 4) ContentChecks::AddFrontEndGraphics(undrawn, "FrontEndGraphicsUndrawn.txt", set);
  const std::vector<std::string> faults = ContentChecks::CheckNames(set, argv[1], engine.Manager());
  for (const std::string& f : faults) std::printf("%s\n", f.c_str());
  std::printf("%zu names asked, %zu faults\n", set.resources.size() + set.files.size(), faults.size());
  return faults.empty() ? 0 : 1;
}
