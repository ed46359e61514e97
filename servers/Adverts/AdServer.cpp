/*
 * Runs three listeners around one AdServerCore: a thread that polls the UDP socket and passes each
 * datagram to the core, and two HTTP servers for the images and the cooldown. Start binds the web
 * ports first, because the image URLs stored in the core's records need the real HTTPS port, and
 * starts threads only when all else has succeeded. Stop wakes and joins the datagram thread, then
 * the web threads, before it closes descriptors. The core's counters and rate windows are guarded
 * by m_CoreLock; the log function is called from several threads and must allow that.
 */
#include "Adverts/AdServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>

#include "Common/UdpSocket.h"

namespace Adverts {

namespace {

// A steady clock, since the core only compares differences between these times and a change of the
// wall clock must not stretch or cut a rate window.
int64_t MonotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// ParseAdverts lets through only names ending in .png, .jpg or .tga, so what remains here is a
// .tga.
const char* ContentType(const std::string& name) {
  if (name.ends_with(".png")) return "image/png";
  if (name.ends_with(".jpg")) return "image/jpeg";
  return "image/x-tga";
}

std::string ClientText(const httplib::Request& request) {
  return request.remote_addr + ":" + std::to_string(request.remote_port);
}

}  // namespace

struct AdServer::Web {
  std::unique_ptr<httplib::SSLServer> images;
  httplib::Server time;
  std::thread imagesThread, timeThread;
};

AdServer::AdServer(AdSettings settings, std::vector<Advert> adverts, AdServerOptions options, AdServerCore::Log log)
    : m_Settings(std::move(settings)), m_Adverts(std::move(adverts)), m_Options(std::move(options)),
      m_Log(std::move(log)) {}

// Defined here, where Web is a complete type, as destroying the unique_ptr to it requires.
AdServer::~AdServer() { Stop(); }

AdCounters AdServer::Counters() {
  std::lock_guard<std::mutex> lock(m_CoreLock);
  return m_Core ? m_Core->Counters() : AdCounters();
}

bool AdServer::Start(std::string& error) {
  in_addr address{};
  // inet_pton reads only dotted numbers, so the one host name accepted is translated by hand.
  const std::string host = m_Options.listen.host == "localhost" ? "127.0.0.1" : m_Options.listen.host;
  if (inet_pton(AF_INET, host.c_str(), &address) != 1) {
    error = "the advert server takes datagrams on IPv4 addresses only, not " + m_Options.listen.host;
    return false;
  }
  m_Web = std::make_unique<Web>();
  m_Web->images = std::make_unique<httplib::SSLServer>(m_Options.certFile.c_str(), m_Options.keyFile.c_str());
  httplib::SSLServer& images = *m_Web->images;
  if (!images.is_valid()) {
    error = "the certificate " + m_Options.certFile + " or the key " + m_Options.keyFile + " cannot be used";
    m_Web.reset();
    return false;
  }
  SSL_CTX_set_min_proto_version(images.ssl_context(), TLS1_2_VERSION);
  for (httplib::Server* s : {static_cast<httplib::Server*>(&images), &m_Web->time}) {
    s->new_task_queue = [] { return new httplib::ThreadPool(8); };
    s->set_payload_max_length(4096);
    s->set_read_timeout(10);
    s->set_write_timeout(30);
  }
  // Gives the port actually bound, or a value not above zero on failure. Port 0 lets the system
  // choose; port 8443 gives 8443 or -1.
  const auto bindWeb = [](httplib::Server& s, const Servers::ListenAddress& at) {
    return at.port == 0 ? s.bind_to_any_port(at.host) : (s.bind_to_port(at.host, at.port) ? at.port : -1);
  };
  m_HttpsPort = bindWeb(images, m_Options.https);
  if (m_HttpsPort <= 0) {
    error = "cannot listen on " + m_Options.https.host + ":" + std::to_string(m_Options.https.port) + " for images";
    m_Web.reset();
    return false;
  }
  m_HttpPort = bindWeb(m_Web->time, m_Options.http);
  if (m_HttpPort <= 0) {
    error = "cannot listen on " + m_Options.http.host + ":" + std::to_string(m_Options.http.port) + " for the time";
    m_Web.reset();
    return false;
  }
  const std::string imageHost = m_Options.imageHost.empty() ? m_Options.https.host : m_Options.imageHost;
  m_Settings.imageBase = "https://" + imageHost + ":" + std::to_string(m_HttpsPort);
  // The core must exist before the web threads start, as the image handler uses it, and after
  // imageBase is set, as its constructor writes the URLs into the records.
  m_Core = std::make_unique<AdServerCore>(m_Settings, m_Adverts, m_Log);

  // At most nine digits match, so std::stoi stays within 999999999 and cannot overflow. Find needs
  // no lock: the core's adverts do not change after its constructor.
  images.Get(R"(/images/(\d{1,9}))", [this](const httplib::Request& request, httplib::Response& response) {
    const Advert* advert = m_Core->Find(std::stoi(request.matches[1].str()));
    if (!advert || advert->image.empty()) {
      response.status = 404;
      response.set_content("no such image\n", "text/plain");
      m_Log(ClientText(request) + ": image " + request.matches[1].str() + " not found");
      return;
    }
    response.set_header("Content-Disposition", "attachment; filename=\"" + advert->imageName + "\"");
    response.set_content(reinterpret_cast<const char*>(advert->image.data()), advert->image.size(),
                         ContentType(advert->imageName));
    m_Log(ClientText(request) + ": image " + request.matches[1].str() + " sent");
  });
  const std::string minutes = std::to_string(m_Options.cooldownMinutes);
  m_Web->time.Get("/config/time", [this, minutes](const httplib::Request& request, httplib::Response& response) {
    response.set_content(minutes, "text/plain; charset=utf-8");
    m_Log(ClientText(request) + ": cooldown sent");
  });
  for (httplib::Server* s : {static_cast<httplib::Server*>(&images), &m_Web->time}) {
    s->set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
      if (response.status == 404) m_Log(ClientText(request) + ": no such path");
    });
  }

  m_Socket = Servers::OpenUdpSocket(address, m_Options.listen, m_Port, error);
  if (m_Socket < 0) return false;
  // Non-blocking, so the write in Stop cannot hang on a full pipe.
  if (pipe2(m_Wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = "cannot make the wake-up pipe";
    return false;
  }
  m_Web->imagesThread = std::thread([this] { m_Web->images->listen_after_bind(); });
  m_Web->timeThread = std::thread([this] { m_Web->time.listen_after_bind(); });
  m_Thread = std::thread([this] { Serve(); });
  return true;
}

void AdServer::Stop() {
  // The flag is set before the wake-up byte is written, so the thread that poll releases already
  // sees it. A second call finds closed descriptors and no m_Web, and does nothing more.
  m_Stopping = true;
  if (m_Wake[1] >= 0) {
    const char byte = 0;
    (void)!write(m_Wake[1], &byte, 1);
  }
  if (m_Thread.joinable()) m_Thread.join();
  if (m_Web) {
    m_Web->images->stop();
    m_Web->time.stop();
    // The threads are not joinable when Start failed before creating them.
    if (m_Web->imagesThread.joinable()) m_Web->imagesThread.join();
    if (m_Web->timeThread.joinable()) m_Web->timeThread.join();
    m_Web.reset();
  }
  for (int* fd : {&m_Socket, &m_Wake[0], &m_Wake[1]}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

void AdServer::Serve() {
  // Larger than any UDP payload over IPv4, so no datagram is cut and the core's length check sees
  // the true size.
  std::vector<uint8_t> buffer(65536);
  while (!m_Stopping) {
    pollfd fds[2] = {{m_Socket, POLLIN, 0}, {m_Wake[0], POLLIN, 0}};
    // The 200 ms limit makes the loop look at m_Stopping even if no wake-up arrives.
    poll(fds, 2, 200);
    if (m_Stopping) break;
    // At most 256 datagrams are taken per round, so steady traffic cannot keep the loop from
    // checking m_Stopping.
    for (int i = 0; i < 256; ++i) {
      sockaddr_in from{};
      socklen_t length = sizeof from;
      const ssize_t n =
          recvfrom(m_Socket, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
      // Usually the queue is empty, and the loop goes back to poll. An empty datagram gives n == 0
      // and is still passed on, to be counted as malformed.
      if (n < 0) break;
      if (from.sin_family != AF_INET) continue;
      std::vector<uint8_t> answer;
      {
        // The lock covers only Handle, so Counters never waits for a send. Address and port go in
        // as host-order numbers, which EndpointText expects.
        std::lock_guard<std::mutex> lock(m_CoreLock);
        answer = m_Core->Handle(buffer.data(), static_cast<size_t>(n), ntohl(from.sin_addr.s_addr),
                                ntohs(from.sin_port), MonotonicMs());
      }
      // A full send buffer drops the answer, as the network may.
      if (!answer.empty())
        sendto(m_Socket, answer.data(), answer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), sizeof from);
    }
  }
}

}  // namespace Adverts
