/*
 * Runs the web service for a test by writing its input files into the scratch folder and starting
 * a process on them. Start writes the server's configuration, and fixtures when given, picks the
 * certificate to show and builds the command line. WriteClientConfig writes the matching client
 * side through the same ConfigText. Both use the options that Start stored, so the client's file
 * needs a Start first, for the key as well as the address.
 */
#include "LoopbackWebService.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace VunksTest {

namespace {

bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Closing flushes the text, so a write that fails only then still shows in the stream's state
  // below.
  out.close();
  if (!out) ADD_FAILURE() << "cannot write " << path;
  return bool(out);
}

}  // namespace

// The certificates are made inside the folder, so m_Folder must stay declared before m_Certs:
// members are initialised in declaration order.
LoopbackWebService::LoopbackWebService(const std::string& folderName)
    : m_Folder(folderName),
      m_Certs(m_Folder.Path()),
      m_Env{{"HOME", m_Folder.Path()},
            {"XDG_DATA_HOME", m_Folder.File("data")},
            {"XDG_STATE_HOME", m_Folder.File("state")}} {}

std::string LoopbackWebService::Hex(const uint8_t* bytes, size_t count) {
  std::string hex;
  // Room for two digits and the closing zero; a byte of 10 gives "0a".
  char two[3];
  for (size_t i = 0; i < count; ++i) {
    std::snprintf(two, sizeof two, "%02x", bytes[i]);
    hex += two;
  }
  return hex;
}

std::string LoopbackWebService::ConfigText(const std::string& host, const std::string& authority) const {
  std::string text = "{\"webServiceHost\": \"" + host + "\"";
  if (!authority.empty()) text += ", \"trustedAuthorities\": \"" + authority + "\"";
  return text + ", \"requestKey\": \"" + m_Options.requestKey + "\"" + m_Options.configMore + "}\n";
}

std::string LoopbackWebService::GameConfigMore(const std::string& challengeAnswer) {
  return ", \"reachabilityHost\": \"\", \"challengeAnswer\": \"" + challengeAnswer +
         "\", \"attemptTimeoutMs\": 30000,\n \"versionTexts\": {\"osx\": \"1.0\", \"ios\": \"1.0\", \"android\": \"1.0\"}";
}

bool LoopbackWebService::Start(const Options& options) {
  // The old service goes first, so it no longer runs while its files are rewritten, and a Start
  // that fails early leaves IsStarted false.
  m_Server.reset();
  m_Options = options;
  if (!m_Certs.IsMade()) {
    ADD_FAILURE() << m_Certs.Error();
    return false;
  }
  // The service's own host and port are not used: ServerProcess has it listen on a free port
  // (or the one asked for).
  const std::string config = m_Folder.File("server.json");
  if (!Write(config, ConfigText("127.0.0.1:47443", ""))) return false;
  const CertificateFiles& shown = options.certificate == Certificate::kTrusted     ? m_Certs.Server()
                                  : options.certificate == Certificate::kUntrusted ? m_Certs.UntrustedServer()
                                                                                   : m_Certs.OtherHost();
  std::vector<std::string> args{"--config", config, "--cert", shown.certificate, "--key", shown.key};
  if (!options.fixtures.empty()) {
    const std::string fixtures = m_Folder.File("fixtures.json");
    if (!Write(fixtures, options.fixtures)) return false;
    args.insert(args.end(), {"--fixtures", fixtures});
  }
  if (options.passwordIterations > 0)
    args.insert(args.end(), {"--password-iterations", std::to_string(options.passwordIterations)});
  args.insert(args.end(), options.moreArgs.begin(), options.moreArgs.end());
  ServerProcess::Options run;
  run.control = options.control;
  run.port = options.port;
  run.env = m_Env;
  m_Server = std::make_unique<ServerProcess>(VUNKS_WEBSERVICE_PROGRAM, args, run);
  if (!m_Server->IsListening()) {
    // m_Server is kept on this path, so IsStarted is true after the failure; IsListening is the
    // one that tells.
    ADD_FAILURE() << "the web service does not listen:\n" << m_Server->Output();
    return false;
  }
  return true;
}

std::string LoopbackWebService::WriteClientConfig(const std::string& path) const {
  Write(path, ConfigText(Address(), AuthorityFile()));
  return path;
}

}  // namespace VunksTest
