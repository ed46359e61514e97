// Writes the seed inputs of TurnTreeTextFuzz into the folder given on the command line: the
// texts of the turn records the format tests build, and small texts of the reader's bounds. The
// record the check accepts is written without its zero values (which the reader gives anyway),
// and the full record keeps the first and the last entry of each list, so that every key is
// there in a few kilobytes (the texts as written are 104 KB and 920 KB).
#include <string>

#include "KeyedTreeSeeds.h"
#include "Main/Async/TurnRecordSamples.h"
#include "SeedFiles.h"
#include "VunksVUD/Async/TurnStateTree.h"
#include "VunksVUD/Online/DataStruct.h"

int main(int argc, char** argv) {
  const std::string folder = FuzzSeeds::Folder(argc, argv);
  if (folder.empty()) return 2;
  bool ok = true;
  uint32_t n = 0;
  const struct {
    std::unique_ptr<AsyncTurnRecord> record;
    FuzzSeeds::Trim trim;
  } records[] = {{AsyncTest::AcceptedRecord(), {.keep = 1u << 20, .dropZeros = true}},
                 {AsyncTest::FullRecord(3), {.keep = 1}}};
  for (const auto& [record, trim] : records) {
    DataStructTree tree;
    WriteStateTree(*record, "11112222-3333-4444-5555-666677778888", tree);
    const std::string text = FuzzSeeds::TrimmedText(tree, trim);
    if (text.empty()) return 1;
    const std::string name = "turn-" + std::to_string(n++) + ".txt";
    ok = FuzzSeeds::Save(folder, name.c_str(), text) && ok;
  }
  // The accepted record's text is still taken by the check.
  std::unique_ptr<AsyncTurnRecord> back = AsyncTest::NewRecord();
  {
    DataStructTree tree;
    WriteStateTree(*records[0].record, "11112222-3333-4444-5555-666677778888", tree);
    ReadStateTree(FuzzSeeds::TrimmedText(tree, records[0].trim).c_str(), *back);
    if (!CheckReceivedRecord(*back)) return 1;
  }
  const char* small[] = {
      R"({"TS" : {"0" : {"TN" : "A"}, "1" : {"TN" : "B"}, "2" : {"TN" : "C"}}})",
      R"({"L" : {"SOT" : {"LCEC" : 3, "LCE" : {"0" : {"X" : "^0000803F", "TY" : 0}, "2" : {"TY" : 1}, "7" : {}}}}})",
      R"({"L" : {"EOT" : {"GSN" : 1, "GR" : {"0" : {"VI" : 6, "TY" : 3}}, "AS" : 1, "SG" : {"0" : {"WCL" : 3}}}}})",
      R"({"MT" : 4294967297, "NTP" : -1, "PBS" : 2, "PD" : {"0" : {"PC" : 2, "PCO" : 1}, "1" : {"PC" : 0}}})",
  };
  for (const char* text : small) {
    const std::string name = "bounds-" + std::to_string(n++) + ".txt";
    ok = FuzzSeeds::Save(folder, name.c_str(), text) && ok;
  }
  // One pad entry more than the record holds, each as small as an entry can be (23 KB).
  std::string pads = R"({"PBS" : 2501, "PD" : {)";
  for (uint32_t i = 0; i <= AsyncTurnRecord::kMaxPads; ++i) pads += (i ? ",\"" : "\"") + std::to_string(i) + "\":{}";
  ok = FuzzSeeds::Save(folder, "bounds-pads.txt", pads + "}}") && ok;
  return ok ? 0 : 1;
}
