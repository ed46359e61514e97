// Certificates for tests of TLS on loopback, made at test time with the openssl command in a
// folder of the test's own (a TempFolder): a certificate authority; a server certificate for
// "localhost" and 127.0.0.1 signed by it; a second authority that nobody trusts, with a server
// certificate for the same names signed by it; and a certificate for another host name signed
// by the trusted authority. EC keys (P-256), so that making them takes milliseconds.
#pragma once
#include <string>
#include <vector>

namespace VunksTest {

struct CertificateFiles {
  std::string certificate;  // PEM
  std::string key;          // PEM, unencrypted
};

class TestCertificates {
 public:
  // Makes every file in folder; IsMade() tells whether it worked, Error() what failed.
  explicit TestCertificates(const std::string& folder);

  bool IsMade() const { return m_Error.empty(); }
  const std::string& Error() const { return m_Error; }

  // The authority to trust (its certificate, PEM).
  const std::string& AuthorityFile() const { return m_Authority.certificate; }
  // For "localhost" and 127.0.0.1, signed by the authority.
  const CertificateFiles& Server() const { return m_Server; }
  // The authority nobody trusts, and a "localhost"/127.0.0.1 certificate signed by it.
  const std::string& UntrustedAuthorityFile() const { return m_Untrusted.certificate; }
  const CertificateFiles& UntrustedServer() const { return m_UntrustedServer; }
  // For the host name "elsewhere.invalid" only, signed by the trusted authority.
  const CertificateFiles& OtherHost() const { return m_OtherHost; }

 private:
  bool MakeAuthority(const std::string& name, const std::string& subject, CertificateFiles& out);
  bool MakeSigned(const std::string& name, const std::string& subject, const std::string& altNames,
                  const CertificateFiles& authority, CertificateFiles& out);
  bool Run(const std::vector<std::string>& args);

  std::string m_Folder;
  std::string m_Error;
  CertificateFiles m_Authority, m_Server, m_Untrusted, m_UntrustedServer, m_OtherHost;
  int m_Serial = 1;
};

}  // namespace VunksTest
