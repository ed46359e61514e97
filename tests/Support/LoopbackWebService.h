// The web service vunks-webservice of one test, on 127.0.0.1 on a free port: a scratch folder
// of its own (the service's home, data and state folders inside it), certificates made there at
// test time, a server configuration with the test's request key, the fixtures when the test
// gives some, and ServerProcess to run it. The game's own configuration for the client (the
// service's address, the test's authority, the same key) is written by WriteClientConfig.
//
// The program's path is VUNKS_WEBSERVICE_PROGRAM, defined by the test program's target.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ServerProcess.h"
#include "TempFolder.h"
#include "TestCertificates.h"

namespace VunksTest {

class LoopbackWebService {
 public:
  enum class Certificate { kTrusted, kUntrusted, kOtherHost };
  struct Options {
    std::string requestKey;  // 64 hex digits, the same on both sides
    // More members of the configuration, as JSON text after the host and the key (", \"a\": 1"):
    // the server's, and the client's from WriteClientConfig.
    std::string configMore;
    std::string fixtures;        // fixtures.json's text; no --fixtures when empty
    int passwordIterations = 0;  // --password-iterations; the program's own count when 0
    bool control = false;        // the control listener
    int port = 0;                // 0: a free port; else that one
    Certificate certificate = Certificate::kTrusted;  // the one the service shows
    std::vector<std::string> moreArgs;                // e.g. "--db", "--test-endpoints"
  };

  // The folder and the certificates; nothing runs yet.
  explicit LoopbackWebService(const std::string& folderName);
  LoopbackWebService(const LoopbackWebService&) = delete;
  LoopbackWebService& operator=(const LoopbackWebService&) = delete;

  // Writes the files and starts the service (stopping the one started before, if any); false,
  // with the test's failure added (what failed, or the server's output), when the certificates
  // were not made or it does not listen.
  bool Start(const Options& options);
  bool IsStarted() const { return m_Server != nullptr; }
  bool IsListening() const { return m_Server && m_Server->IsListening(); }

  const TempFolder& Folder() const { return m_Folder; }
  const TestCertificates& Certificates() const { return m_Certs; }
  // The running service (Start first).
  ServerProcess& Server() const { return *m_Server; }
  int Port() const { return m_Server->Port(); }
  int ControlPort() const { return m_Server->ControlPort(); }
  std::string Address() const { return m_Server->Address(); }
  // The authority the client trusts.
  const std::string& AuthorityFile() const { return m_Certs.AuthorityFile(); }
  const std::string& RequestKey() const { return m_Options.requestKey; }
  // HOME, XDG_DATA_HOME and XDG_STATE_HOME of the service, all in its folder.
  const std::map<std::string, std::string>& Env() const { return m_Env; }

  // The game's configuration file pointing at the service with the test's authority and key
  // (and Options::configMore), written at path; path.
  std::string WriteClientConfig(const std::string& path) const;

  // A configuration's text for host, trusting authority (none when ""), with the request key
  // and Options::configMore: what the service and WriteClientConfig write.
  std::string ConfigText(const std::string& host, const std::string& authority) const;

  // The members a game's configuration holds beside the host, the authority and the key, as
  // Options::configMore: no reachability host, the challenge answer, 30 s an attempt, and a
  // version text of "1.0" for every platform.
  static std::string GameConfigMore(const std::string& challengeAnswer = "0badf00d");

  // bytes as lowercase hex digits, as the configurations write a request key.
  static std::string Hex(const uint8_t* bytes, size_t count);

 private:
  TempFolder m_Folder;
  TestCertificates m_Certs;
  std::map<std::string, std::string> m_Env;
  Options m_Options;
  std::unique_ptr<ServerProcess> m_Server;
};

}  // namespace VunksTest
