/*
 * Makes the certificates by running openssl: one run for each authority, two for each signed
 * certificate (key and request, then signature). Each step returns false on failure and leaves its
 * reason in m_Error, which is also what IsMade() judges by.
 */
#include "TestCertificates.h"

#include <fstream>

#include "ProgramRun.h"

namespace VunksTest {

TestCertificates::TestCertificates(const std::string& folder) : m_Folder(folder) {
  if (folder.empty()) {
    m_Error = "no folder for the certificates";
    return;
  }
  const std::string local = "DNS:localhost,IP:127.0.0.1";
  // An authority comes before the certificates it signs, as MakeSigned reads its files. The chain
  // stops at the first failure, so m_Error keeps that step's reason.
  if (MakeAuthority("ca", "/CN=Vunks Test Authority", m_Authority) &&
      MakeSigned("server", "/CN=localhost", local, m_Authority, m_Server) &&
      MakeAuthority("untrusted-ca", "/CN=Vunks Untrusted Authority", m_Untrusted) &&
      MakeSigned("untrusted-server", "/CN=localhost", local, m_Untrusted, m_UntrustedServer) &&
      MakeSigned("other-host", "/CN=elsewhere.invalid", "DNS:elsewhere.invalid", m_Authority, m_OtherHost)) {
    return;
  }
  if (m_Error.empty()) m_Error = "openssl failed";
}

bool TestCertificates::Run(const std::vector<std::string>& args) {
  ShellTest::ProgramRun run("openssl", args, {});
  if (!run.IsStarted()) {
    m_Error = "cannot start openssl";
    return false;
  }
  const int code = run.FinishWithin(60000);
  if (code != 0) {
    m_Error = "openssl " + args[0] + " failed (" + std::to_string(code) + "): " + run.GetOutput();
    return false;
  }
  return true;
}

bool TestCertificates::MakeAuthority(const std::string& name, const std::string& subject, CertificateFiles& out) {
  out.certificate = m_Folder + "/" + name + ".pem";
  out.key = m_Folder + "/" + name + ".key";
  // -nodes writes the key without a passphrase, so openssl has none to ask for here or when
  // signing.
  return Run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
              out.key, "-out", out.certificate, "-days", "30", "-subj", subject, "-addext",
              "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
}

bool TestCertificates::MakeSigned(const std::string& name, const std::string& subject, const std::string& altNames,
                                  const CertificateFiles& authority, CertificateFiles& out) {
  out.certificate = m_Folder + "/" + name + ".pem";
  out.key = m_Folder + "/" + name + ".key";
  const std::string request = m_Folder + "/" + name + ".csr";
  const std::string extensions = m_Folder + "/" + name + ".ext";
  {
    // The block closes the stream, so the extensions are on disk before openssl reads them.
    std::ofstream ext(extensions);
    ext << "subjectAltName=" << altNames << "\nbasicConstraints=critical,CA:FALSE\n"
        << "keyUsage=critical,digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n";
    if (!ext) {
      m_Error = "cannot write " + extensions;
      return false;
    }
  }
  // The second run signs the request the first one wrote. The serial is raised before use, so the
  // three certificates get 2, 3 and 4 and no authority repeats a number.
  return Run({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", out.key,
              "-out", request, "-subj", subject}) &&
         Run({"x509", "-req", "-in", request, "-CA", authority.certificate, "-CAkey", authority.key, "-set_serial",
              std::to_string(++m_Serial), "-days", "30", "-extfile", extensions, "-out", out.certificate});
}

}  // namespace VunksTest
