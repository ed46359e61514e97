// A PostgreSQL server of the test program's own: a cluster made with initdb in a scratch folder
// under /tmp, run by pg_ctl as an unprivileged user (the package's "postgres" user when the tests
// run as root), listening on 127.0.0.1 only, on a free port, with no Unix socket. Its one role
// signs in with a password made at random for the run (scram-sha-256), kept in a file of the
// folder. It is started at its first use and stopped, its folder removed, when the program
// ends; one program's cases share it (each empties the store it uses).
#pragma once
#include <string>

namespace VunksTest {

class PostgresCluster {
 public:
  // The program's cluster, started now if it is not yet; null with why when it cannot be:
  // Absent() tells whether that is because the server's programs are not installed.
  static PostgresCluster* Shared(std::string& why);
  // Whether the machine lacks initdb and pg_ctl (scripts/setup installs them).
  static bool Absent();

  // "postgresql://vunks@127.0.0.1:PORT/postgres", with no password in it.
  std::string Uri() const;
  const std::string& Password() const { return m_Password; }
  // The file holding the password (one line), for --db-password-file.
  std::string PasswordFile() const { return m_Folder + "/password"; }
  int Port() const { return m_Port; }
  // The cluster's data folder, which holds every byte the server stores.
  std::string DataFolder() const { return m_Folder + "/data"; }

  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

 private:
  PostgresCluster() = default;
  bool Start(std::string& why);
  void Stop();

  std::string m_Folder;
  std::string m_Password;
  int m_Port = 0;
  bool m_Running = false;
};

}  // namespace VunksTest
