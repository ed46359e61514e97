#include "WebService/WebServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <thread>

namespace WebService {

namespace {

// Whether the connection this worker serves counts among the kept-alive ones.
thread_local bool t_KeptAlive = false;

// The fixed pool of worker threads: each runs one connection at a time, so the service never
// runs more handlers than workers. It also knows how many connections wait for a worker and how
// many of the running ones are kept alive between requests.
class WorkerPool : public httplib::TaskQueue {
 public:
  WorkerPool(size_t n, int keepAliveCap) : m_KeepAliveCap(keepAliveCap) {
    for (size_t i = 0; i < n; ++i) m_Threads.emplace_back([this] { Work(); });
  }
  ~WorkerPool() override { shutdown(); }

  void enqueue(std::function<void()> fn) override {
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      m_Jobs.push_back(std::move(fn));
      ++m_Waiting;
    }
    m_Ready.notify_one();
  }
  void shutdown() override {
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      m_Stopping = true;
    }
    m_Ready.notify_all();
    for (std::thread& t : m_Threads)
      if (t.joinable()) t.join();
    m_Threads.clear();
  }

  // Called by a request of the running connection: whether the connection may stay open
  // after this reply (under the cap, and no connection waiting for a worker).
  bool KeepAlive() {
    if (m_Waiting.load() > 0) {
      EndKeepAlive();
      return false;
    }
    if (t_KeptAlive) return true;
    if (m_KeptAlive.fetch_add(1) >= m_KeepAliveCap) {
      m_KeptAlive.fetch_sub(1);
      return false;
    }
    t_KeptAlive = true;
    return true;
  }
  void EndKeepAlive() {
    if (t_KeptAlive) m_KeptAlive.fetch_sub(1);
    t_KeptAlive = false;
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Ready.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
        if (m_Jobs.empty()) return;  // stopping with nothing left
        job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        --m_Waiting;
      }
      job();  // one connection, to its end
      EndKeepAlive();
    }
  }
  const int m_KeepAliveCap;
  std::mutex m_Mutex;
  std::condition_variable m_Ready;
  std::deque<std::function<void()>> m_Jobs;
  std::vector<std::thread> m_Threads;
  std::atomic<int> m_Waiting{0};
  std::atomic<int> m_KeptAlive{0};
  bool m_Stopping = false;
};

// Drops the connection of a request with a reset: the socket is set to linger 0 and /dev/null
// takes its descriptor, which closes the connection at once (RST) while cpp-httplib still owns a
// valid descriptor, whose writes now go nowhere (and raise no SIGPIPE).
void ResetConnection(const httplib::Request& request) {
  if (!request.ssl) return;
  const int fd = SSL_get_fd(request.ssl);
  if (fd < 0) return;
  const linger now{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
  const int spare = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (spare < 0) {
    shutdown(fd, SHUT_RDWR);
    return;
  }
  dup2(spare, fd);
  close(spare);
}

// The most of an over-long body that is read before the 413 goes out.
constexpr size_t kDrainBytes = 4 * kMaxBodyBytes;

// The body length the request declares (0 without a Content-Length; a malformed one counts as
// too large).
uint64_t DeclaredLength(const httplib::Request& request) {
  if (!request.has_header("Content-Length")) return 0;
  const std::string text = request.get_header_value("Content-Length");
  if (text.empty() || text.size() > 15 || text.find_first_not_of("0123456789") != std::string::npos)
    return UINT64_MAX;
  return std::stoull(text);
}

HttpRequest ToRequest(const httplib::Request& request, std::string body) {
  return HttpRequest{request.method, request.target, std::move(body), request.get_header_value("Content-Type")};
}

void ToResponse(const HttpReply& reply, httplib::Response& response) {
  response.status = reply.status;
  response.set_content(reply.body, reply.contentType);
}

}  // namespace

struct WebServer::Impl {
  std::unique_ptr<httplib::SSLServer> server;
  std::unique_ptr<httplib::Server> control;
  WorkerPool* pool = nullptr;  // owned by server
  std::thread serverThread;
  std::thread controlThread;
};

WebServer::WebServer(WebServiceCore& core, WebServerOptions options)
    : m_Core(core), m_Options(std::move(options)), m_Impl(std::make_unique<Impl>()) {}

WebServer::~WebServer() { Stop(); }

bool WebServer::Start(std::string& error) {
  if (m_Options.control && !IsLoopbackAddress(m_Options.controlListen.host)) {
    error = "the control listener takes loopback addresses only";
    return false;
  }
  if (m_Options.workers < 1 || m_Options.workers > 256) {
    error = "the worker count must be 1 to 256";
    return false;
  }
  auto server = std::make_unique<httplib::SSLServer>(m_Options.certFile.c_str(), m_Options.keyFile.c_str());
  if (!server->is_valid()) {
    error = "the certificate " + m_Options.certFile + " or the key " + m_Options.keyFile + " cannot be used";
    return false;
  }
  SSL_CTX_set_min_proto_version(server->ssl_context(), TLS1_2_VERSION);
  Impl& impl = *m_Impl;
  const size_t workers = static_cast<size_t>(m_Options.workers);
  const int keepAliveCap = m_Options.keepAliveConnections;
  server->new_task_queue = [&impl, workers, keepAliveCap] {
    impl.pool = new WorkerPool(workers, keepAliveCap);
    return impl.pool;
  };
  m_Core.SetWorkerCount(m_Options.workers);
  server->set_payload_max_length(kDrainBytes);
  server->set_keep_alive_max_count(static_cast<size_t>(m_Options.keepAliveRequests));
  // An idle kept-alive connection holds its worker: not for long.
  server->set_keep_alive_timeout(2);
  // Replies go out at once rather than waiting on the client's delayed acknowledgement.
  server->set_tcp_nodelay(true);
  server->set_read_timeout(30);
  server->set_write_timeout(30);

  auto handle = [this, &impl](const httplib::Request& request, httplib::Response& response, std::string body) {
    m_Core.NoteBusy(1);
    const HttpReply reply = m_Core.Handle(ToRequest(request, std::move(body)));
    if (reply.action == ReplyAction::kWithhold) m_Core.WaitWithheld();
    if (reply.action != ReplyAction::kSend) {
      impl.pool->EndKeepAlive();
      ResetConnection(request);
      response.status = 500;
      response.set_header("Connection", "close");
    } else {
      if (!impl.pool->KeepAlive()) response.set_header("Connection", "close");
      ToResponse(reply, response);
    }
    m_Core.NoteBusy(-1);
  };
  server->Get(".*", [handle](const httplib::Request& request, httplib::Response& response) {
    handle(request, response, std::string());
  });
  // The content reader keeps cpp-httplib from form-decoding (and size-limiting) the body itself.
  server->Post(".*", [this, handle](const httplib::Request& request, httplib::Response& response,
                              const httplib::ContentReader& reader) {
    // A body over the limit is still read (and dropped) up to kDrainBytes, so that the client,
    // still sending, reads the 413 rather than a reset; beyond that the connection is closed.
    std::string body;
    bool tooLarge = DeclaredLength(request) > kMaxBodyBytes;
    const bool drain = DeclaredLength(request) <= kDrainBytes;
    const bool read = drain && reader([&body, &tooLarge](const char* data, size_t n) {
      if (body.size() + n > kMaxBodyBytes) tooLarge = true;
      if (!tooLarge) body.append(data, n);
      return true;
    });
    if (!read || tooLarge) {
      response.status = tooLarge ? 413 : 400;
      response.set_header("Connection", "close");
      response.set_content(response.status == 413 ? "request too large\n" : "malformed request\n", "text/plain");
      m_Core.LogRejected(request.target, response.status, body.size(),
                         response.status == 413 ? "over the size limit" : "an unreadable body");
      return;
    }
    handle(request, response, std::move(body));
  });
  // Only what the HTTP layer itself refused gets a body here: a reply of the core (which always
  // has its Content-Type) goes as it is, so a 403 stays empty.
  server->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (response.body.empty() && !response.has_header("Content-Type"))
      response.set_content(std::to_string(response.status) + "\n", "text/plain");
  });
  const int port = m_Options.listen.port == 0 ? server->bind_to_any_port(m_Options.listen.host)
                                              : (server->bind_to_port(m_Options.listen.host, m_Options.listen.port)
                                                     ? m_Options.listen.port
                                                     : -1);
  if (port <= 0) {
    error = "cannot listen on " + m_Options.listen.host + ":" + std::to_string(m_Options.listen.port);
    return false;
  }

  std::unique_ptr<httplib::Server> control;
  int controlPort = -1;
  if (m_Options.control) {
    control = std::make_unique<httplib::Server>();
    control->new_task_queue = [] { return new httplib::ThreadPool(2); };
    control->set_payload_max_length(4096);
    auto controlHandler = [this](const httplib::Request& request, httplib::Response& response) {
      ToResponse(m_Core.HandleControl(ToRequest(request, std::string())), response);
    };
    control->Get(".*", controlHandler);
    control->Post(".*", controlHandler);
    const ListenAddress& at = m_Options.controlListen;
    controlPort = at.port == 0 ? control->bind_to_any_port(at.host)
                               : (control->bind_to_port(at.host, at.port) ? at.port : -1);
    if (controlPort <= 0) {
      error = "cannot listen on " + at.host + ":" + std::to_string(at.port) + " for control";
      return false;
    }
  }
  impl.server = std::move(server);
  impl.control = std::move(control);
  impl.serverThread = std::thread([&impl] { impl.server->listen_after_bind(); });
  if (impl.control) impl.controlThread = std::thread([&impl] { impl.control->listen_after_bind(); });
  m_Port = port;
  m_ControlPort = controlPort;
  return true;
}

void WebServer::Stop() {
  Impl& impl = *m_Impl;
  m_Core.Shutdown();
  if (impl.server) impl.server->stop();
  if (impl.control) impl.control->stop();
  if (impl.serverThread.joinable()) impl.serverThread.join();
  if (impl.controlThread.joinable()) impl.controlThread.join();
  impl.server.reset();
  impl.control.reset();
}

}  // namespace WebService
