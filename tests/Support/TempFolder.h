// A fresh folder under /tmp that belongs to one test and is removed with everything in it
// when the object goes; failing to make it fails the test.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace VunksTest {

class TempFolder {
 public:
  // Makes /tmp/<prefix>-XXXXXX. When that fails the test gets a failure and the path stays
  // empty, so nothing is removed afterwards.
  explicit TempFolder(const std::string& prefix) {
    const std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) {
      m_Path = name.data();
    } else {
      const int error = errno;
      ADD_FAILURE() << "cannot make the temporary folder " << pattern << ": " << std::strerror(error);
    }
  }
  // Never throws: a folder that cannot be removed is left behind rather than ending the run.
  ~TempFolder() {
    if (m_Path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool IsMade() const { return !m_Path.empty(); }
  // The folder, without a trailing slash ("" when it could not be made).
  const std::string& Path() const { return m_Path; }
  // name (which may hold sub-folders) inside the folder; "" when there is no folder, so that a
  // test going on after the failure cannot write at the root of the file system.
  std::string File(const std::string& name) const { return m_Path.empty() ? std::string() : m_Path + "/" + name; }

 private:
  std::string m_Path;
};

}  // namespace VunksTest
