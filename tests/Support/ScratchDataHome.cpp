// Linked into every test program: the program's saves, settings and save-location table go
// under a folder of its own, made at start and removed at exit, whatever XDG_DATA_HOME the
// program was started with; so does the log of a game it starts (XDG_STATE_HOME: its "state"
// folder), unless the test names a folder of its own. Run outside ctest (a program started by hand, a debugger), a test
// that reaches the save manager without choosing a save root would otherwise write into the
// player's own save folder.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ScratchDataHome {
 public:
  ScratchDataHome() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vunks-test-data.XXXXXX";
    if (mkdtemp(pattern.data())) {
      m_Folder = pattern;
      setenv("XDG_DATA_HOME", m_Folder.c_str(), 1);
      setenv("XDG_STATE_HOME", (m_Folder + "/state").c_str(), 1);
    }
  }
  ~ScratchDataHome() {
    if (m_Folder.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
  }

 private:
  std::string m_Folder;
};

const ScratchDataHome g_ScratchDataHome;

}  // namespace
