/*
 * Starts a throwaway PostgreSQL server on the loopback interface and shares it among the tests of
 * one process. The first call of Shared runs Start, which finds the installed programs, clears
 * folders left by dead processes, makes its own folder under /tmp with an owner file and a
 * password file, then runs initdb and pg_ctl as child processes. The outcome, cluster or reason
 * for failure, is kept in globals under a mutex and handed to later callers unchanged. The
 * destructor stops the server before it deletes the folder.
 */
#include "Support/PostgresCluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace VunksTest {

namespace {

// The folder of the newest installed server's programs ("" when there is none).
std::string ServerBinaries() {
  std::error_code ignored;
  std::string best;
  int bestVersion = -1;
  // With an error code passed, a missing folder gives an empty range instead of an exception, so
  // the result stays "".
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored)) {
    const std::string name = entry.path().filename().string();
    // Only all-digit names reach stoi, and versions compare as numbers: 10 beats 9, which text
    // order would reverse.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string bin = entry.path().string() + "/bin";
    if (access((bin + "/initdb").c_str(), X_OK) != 0 || access((bin + "/pg_ctl").c_str(), X_OK) != 0) continue;
    if (std::stoi(name) > bestVersion) {
      bestVersion = std::stoi(name);
      best = bin;
    }
  }
  return best;
}

// Runs argv (as the user when one is given, through runuser) with its output appended to log;
// whether it exited with 0.
bool Run(std::vector<std::string> argv, const std::string& asUser, const std::string& log) {
  // execv searches no PATH, so argv must start with a full path, with or without this prefix.
  if (!asUser.empty()) argv.insert(argv.begin(), {"/usr/sbin/runuser", "-u", asUser, "--"});
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // The copies made by dup2 lose the close-on-exec flag, so the program keeps its output while
      // the original descriptor closes at exec.
      dup2(fd, 1);
      dup2(fd, 2);
    }
    const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null >= 0) dup2(null, 0);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails. _exit skips the exit handlers and static destructors
    // inherited from the test program, and 127 makes the parent's Run return false.
    _exit(127);
  }
  int status = 0;
  // A signal can interrupt the wait, so only errors other than EINTR give up.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Binding to port 0 lets the kernel choose a free port, which getsockname reads back. The port is
// released on return, so it may be taken before the server binds it. 0 means failure.
int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

// Two digits per byte, high half first: byte 0xa7 becomes "a7", and 24 bytes give 48 characters. A
// failed read returns an empty string, never a shortened one.
std::string RandomHex(size_t bytes) {
  std::ifstream random("/dev/urandom", std::ios::binary);
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < bytes; ++i) {
    const int b = random.get();
    if (b < 0) return std::string();
    text += kHex[(b >> 4) & 15];
    text += kHex[b & 15];
  }
  return text;
}

std::string LogTail(const std::string& path) {
  std::ifstream in(path);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return all.size() > 600 ? all.substr(all.size() - 600) : all;
}

// Stops and removes the clusters of test programs that ended without stopping theirs (a crash,
// a sanitizer's abort, a timeout's kill): each folder names the process that made it.
void SweepAbandoned(const std::string& bin) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/tmp", ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("vunks-postgres-", 0) != 0) continue;
    std::ifstream in(entry.path() / "owner");
    long owner = 0;
    // Signal 0 only probes for the process. Success or EPERM means it exists, so only ESRCH counts
    // as gone. A folder without a readable owner is left alone, as another process may have just
    // created it.
    if (!(in >> owner) || owner <= 0 || kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
    const std::string data = (entry.path() / "data").string();
    // The server keeps postmaster.pid while it runs. It has to stop before its data folder is
    // removed beneath it.
    if (std::filesystem::exists(data + "/postmaster.pid", ignored))
      Run({bin + "/pg_ctl", "-D", data, "-m", "immediate", "-w", "stop"}, geteuid() == 0 ? "postgres" : "",
          "/dev/null");
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

std::mutex g_Mutex;
std::unique_ptr<PostgresCluster> g_Cluster;
bool g_Tried = false;
std::string g_Why;

}  // namespace

bool PostgresCluster::Absent() { return ServerBinaries().empty(); }

PostgresCluster* PostgresCluster::Shared(std::string& why) {
  std::lock_guard<std::mutex> lock(g_Mutex);
  if (!g_Tried) {
    // Set before Start, so a failed start is not repeated by each later caller; they get the
    // stored reason.
    g_Tried = true;
    std::unique_ptr<PostgresCluster> cluster(new PostgresCluster());
    // On failure the local cluster is destroyed here and its folder goes with it; g_Why already
    // holds the copied log tail.
    if (cluster->Start(g_Why))
      g_Cluster = std::move(cluster);
  }
  why = g_Why;
  return g_Cluster.get();
}

// The password is not in the URI, though the server demands one (scram-sha-256).
std::string PostgresCluster::Uri() const {
  return "postgresql://vunks@127.0.0.1:" + std::to_string(m_Port) + "/postgres";
}

bool PostgresCluster::Start(std::string& why) {
  const std::string bin = ServerBinaries();
  if (bin.empty()) {
    why = "no PostgreSQL server programs under /usr/lib/postgresql (scripts/setup installs them)";
    return false;
  }
  SweepAbandoned(bin);
  char pattern[] = "/tmp/vunks-postgres-XXXXXX";
  if (!mkdtemp(pattern)) {
    why = "cannot make a scratch folder for the PostgreSQL cluster";
    return false;
  }
  m_Folder = pattern;
  {
    // The inner scope closes the stream, so the process id is on disk before the slow steps that
    // follow.
    std::ofstream owner(m_Folder + "/owner");
    owner << getpid() << "\n";
  }
  // The server refuses to run as root: then it runs as the package's own user, which must own
  // the folder.
  std::string user;
  uid_t uid = 0;
  gid_t gid = 0;
  if (geteuid() == 0) {
    const passwd* pw = getpwnam("postgres");
    if (!pw) {
      why = "the tests run as root and there is no \"postgres\" user to run the server as";
      return false;
    }
    user = "postgres";
    uid = pw->pw_uid;
    gid = pw->pw_gid;
    if (chown(m_Folder.c_str(), uid, gid) != 0) {
      why = "cannot hand the cluster's folder to the postgres user";
      return false;
    }
  }
  m_Password = RandomHex(24);
  {
    const int fd = open(PasswordFile().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const std::string line = m_Password + "\n";
    const bool written = fd >= 0 && write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    if (fd >= 0) close(fd);
    // The server's user must own this 0600 file, because initdb reads it under that account.
    if (m_Password.empty() || !written || (!user.empty() && chown(PasswordFile().c_str(), uid, gid) != 0)) {
      why = "cannot write the cluster's password file";
      return false;
    }
  }
  const std::string data = m_Folder + "/data";
  const std::string log = m_Folder + "/setup.log";
  if (!user.empty()) {
    // The log is written by the commands run as that user.
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) close(fd);
    if (chown(log.c_str(), uid, gid) != 0) {
      why = "cannot hand the cluster's log to the postgres user";
      return false;
    }
  }
  // Texts byte for byte (SQL_ASCII) under the C locale, as the web service asks of a database.
  if (!Run({bin + "/initdb", "-D", data, "-U", "vunks", "--pwfile=" + PasswordFile(), "--auth=scram-sha-256",
            "-E", "SQL_ASCII", "--locale=C", "--no-sync", "--no-instructions"},
           user, log)) {
    why = "initdb failed: " + LogTail(log);
    return false;
  }
  // A port taken meanwhile by another program makes the start fail: then another is tried.
  for (int attempt = 0; attempt < 5 && !m_Running; ++attempt) {
    m_Port = FreeLoopbackPort();
    // A failed port lookup also uses up one of the five attempts.
    if (m_Port == 0) continue;
    // Connections come only over loopback TCP, as the socket directory is empty. Turning off fsync
    // and its companions gives up crash durability, which is bearable for data deleted with the
    // cluster.
    const std::string options = "-c listen_addresses=127.0.0.1 -p " + std::to_string(m_Port) +
                                " -c unix_socket_directories= -c fsync=off -c synchronous_commit=off"
                                " -c full_page_writes=off -c max_connections=300 -c shared_buffers=32MB";
    // With -w, pg_ctl returns once the server is ready or 60 seconds have passed, so m_Running
    // means it was accepting connections.
    m_Running = Run({bin + "/pg_ctl", "-D", data, "-l", m_Folder + "/server.log", "-w", "-t", "60", "-o", options,
                     "start"},
                    user, log);
  }
  if (!m_Running) {
    why = "the PostgreSQL server did not start: " + LogTail(m_Folder + "/server.log");
    return false;
  }
  return true;
}

// Clearing m_Running makes a second call do nothing. Immediate mode skips the orderly shutdown.
void PostgresCluster::Stop() {
  if (m_Running) {
    const std::string bin = ServerBinaries();
    const std::string user = geteuid() == 0 ? "postgres" : "";
    Run({bin + "/pg_ctl", "-D", m_Folder + "/data", "-m", "immediate", "-w", "stop"}, user, "/dev/null");
    m_Running = false;
  }
}

PostgresCluster::~PostgresCluster() {
  Stop();
  // The name is empty if Start ended before making a folder. The error code keeps a failed removal
  // from throwing out of the destructor.
  if (!m_Folder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
  }
}

}  // namespace VunksTest
