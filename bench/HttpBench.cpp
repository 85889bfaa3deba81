// Throughput of small GET requests against a local server: the run-loop
// driven HttpSession next to plain libcurl doing the same requests, which is
// the limit:
// - 1,000 requests one after another: a curl_easy_perform loop on one
//   reused handle (one reused connection, no loop at all);
// - 100 requests at once: a curl multi loop (perform and poll) with the same
//   connection limit per host as the session, with handles made for each
//   batch, with handles kept from batch to batch, and with kept handles
//   that send what the session sends.
//
// Wall times swing with the machine's load; instruction counts do not. To
// count one run of a benchmark (the server's threads left out), e.g.:
//   valgrind --tool=callgrind --toggle-collect='*BM_HttpSessionSequential*'
//     build/bench/HttpBench --benchmark_filter='^BM_HttpSessionSequential$'
//     --benchmark_min_time=0
// and likewise BM_CurlEasyPerformLoop; a thousand requests a run. The reply
// arriving before or after libcurl first reads moves a run by a few hundred
// instructions a request: compare medians of a few runs.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlSupport.h"
#include "platform/net/HttpSession.h"

namespace {

constexpr int kRequests = 1000;
constexpr int kConcurrent = 100;
constexpr long kConnectionsPerHost = 6;  // the session's default

// A minimal keep-alive HTTP/1.1 server on 127.0.0.1: every request gets the
// same small text/html reply. One thread per connection.
class TinyServer {
 public:
  TinyServer() {
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    ::listen(_listener, 64);
    _acceptor = std::thread([this] { acceptLoop(); });
  }

  ~TinyServer() {
    _stopping = true;
    ::shutdown(_listener, SHUT_RDWR);
    ::close(_listener);
    _acceptor.join();
    std::lock_guard lock(_mutex);
    for (int fd : _connections) ::shutdown(fd, SHUT_RDWR);
    for (auto& worker : _workers) worker.join();
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/api/ping?c=Bench"; }

 private:
  void acceptLoop() {
    while (!_stopping) {
      int fd = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) return;
      int on = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      std::lock_guard lock(_mutex);
      _connections.push_back(fd);
      _workers.emplace_back([fd] { serve(fd); });
    }
  }

  static void serve(int fd) {
    static const std::string body = "{\"code\":0,\"data\":{\"ok\":1},\"msg\":\"\"}";
    static const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                     std::to_string(body.size()) + "\r\n\r\n" + body;
    std::string pending;
    char buffer[4096];
    while (true) {
      ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      pending.append(buffer, static_cast<std::size_t>(got));
      std::size_t end;
      while ((end = pending.find("\r\n\r\n")) != std::string::npos) {
        pending.erase(0, end + 4);
        if (::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) {
          ::close(fd);
          return;
        }
      }
    }
    ::close(fd);
  }

  int _listener = -1;
  int _port = 0;
  std::atomic<bool> _stopping{false};
  std::thread _acceptor;
  std::mutex _mutex;
  std::vector<int> _connections;
  std::vector<std::thread> _workers;
};

TinyServer& server() {
  static TinyServer instance;
  return instance;
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

void BM_CurlEasyPerformLoop(benchmark::State& state) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const std::string url = server().url();
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("transfer failed");
    }
  }
  curl_easy_cleanup(easy);
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_CurlEasyPerformLoop)->Unit(benchmark::kMillisecond);

// The same loop, but every request set up as a session sets it up: the cost
// of the session's settings, apart from the loop.
void BM_CurlEasyPerformSessionSettings(benchmark::State& state) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const net::Request request(server().url());
  net::SessionConfiguration configuration;
  CURL* easy = curl_easy_init();
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      curl_easy_reset(easy);
      net::CurlSupport::List headers =
          net::CurlSupport::apply(easy, request, configuration, nullptr, net::CurlSupport::Encoding::Any);
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
      if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("transfer failed");
    }
  }
  curl_easy_cleanup(easy);
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_CurlEasyPerformSessionSettings)->Unit(benchmark::kMillisecond);

// The same loop on one handle with the session's options applied once: the
// limit for a client that sends what the session sends (accepted encodings,
// cookies), apart from the run loop and the tasks.
void BM_CurlEasyPerformSessionOptionsOnce(benchmark::State& state) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const net::Request request(server().url());
  net::SessionConfiguration configuration;
  CURL* easy = curl_easy_init();
  net::CurlSupport::List headers =
      net::CurlSupport::apply(easy, request, configuration, nullptr, net::CurlSupport::Encoding::Any);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("transfer failed");
    }
  }
  curl_easy_cleanup(easy);
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_CurlEasyPerformSessionOptionsOnce)->Unit(benchmark::kMillisecond);

// One request after another, each completing on the run loop before the next.
void BM_HttpSessionSequential(benchmark::State& state) {
  foundation::RunLoop& loop = foundation::RunLoop::resetMain(std::make_shared<foundation::SystemClock>());
  const std::string url = server().url();
  net::SessionConfiguration configuration;
  configuration.timeoutIntervalForRequest = 15;
  configuration.acceptableContentTypes = std::set<std::string>{"text/html"};
  auto session = net::HttpSession::create(configuration);
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      bool done = false;
      bool ok = false;
      auto task = session->dataTask(net::Request(url), [&](const net::Reply& reply) {
        done = true;
        ok = reply.ok();
      });
      task->resume();
      while (!done) loop.runOnce(1);
      if (!ok) state.SkipWithError("transfer failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_HttpSessionSequential)->Unit(benchmark::kMillisecond);

// The same thousand requests with up to six on the way at once.
void BM_HttpSessionConcurrent(benchmark::State& state) {
  foundation::RunLoop& loop = foundation::RunLoop::resetMain(std::make_shared<foundation::SystemClock>());
  const std::string url = server().url();
  auto session = net::HttpSession::create();
  for (auto _ : state) {
    int started = 0;
    int finished = 0;
    std::function<void()> startOne = [&] {
      ++started;
      session->get(url, foundation::Value(), [&](const net::Reply& reply) {
        ++finished;
        if (!reply.ok()) state.SkipWithError("transfer failed");
        if (started < kRequests) startOne();
      });
    };
    for (int i = 0; i < 6; ++i) startOne();
    while (finished < kRequests) loop.runOnce(1);
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_HttpSessionConcurrent)->Unit(benchmark::kMillisecond);

// One batch of requests at once through a curl multi loop.
void runMultiBatch(benchmark::State& state, CURLM* multi, const std::vector<CURL*>& handles) {
  for (CURL* easy : handles) curl_multi_add_handle(multi, easy);
  int running = 0;
  do {
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      if (message->data.result != CURLE_OK) state.SkipWithError("transfer failed");
      curl_multi_remove_handle(multi, message->easy_handle);
    }
    if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  } while (running > 0);
}

CURL* newPlainHandle(const std::string& url) {
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
  return easy;
}

CURLM* newLimitedMulti() {
  CURLM* multi = curl_multi_init();
  curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
  return multi;
}

void BM_CurlMultiConcurrent_NewHandles(benchmark::State& state) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const std::string url = server().url();
  CURLM* multi = newLimitedMulti();
  for (auto _ : state) {
    std::vector<CURL*> handles;
    for (int i = 0; i < kConcurrent; ++i) handles.push_back(newPlainHandle(url));
    runMultiBatch(state, multi, handles);
    for (CURL* easy : handles) curl_easy_cleanup(easy);
  }
  curl_multi_cleanup(multi);
  state.SetItemsProcessed(state.iterations() * kConcurrent);
}
BENCHMARK(BM_CurlMultiConcurrent_NewHandles)->Unit(benchmark::kMillisecond);

void BM_CurlMultiConcurrent_KeptHandles(benchmark::State& state) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const std::string url = server().url();
  CURLM* multi = newLimitedMulti();
  std::vector<CURL*> handles;
  for (int i = 0; i < kConcurrent; ++i) handles.push_back(newPlainHandle(url));
  for (auto _ : state) runMultiBatch(state, multi, handles);
  for (CURL* easy : handles) curl_easy_cleanup(easy);
  curl_multi_cleanup(multi);
  state.SetItemsProcessed(state.iterations() * kConcurrent);
}
BENCHMARK(BM_CurlMultiConcurrent_KeptHandles)->Unit(benchmark::kMillisecond);

// Kept handles that send what the session sends (its options applied once):
// the limit for the session's batch, apart from the run loop and the tasks.
void BM_CurlMultiConcurrent_KeptHandlesSessionOptions(benchmark::State& state) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const net::Request request(server().url());
  net::SessionConfiguration configuration;
  CURLM* multi = newLimitedMulti();
  std::vector<CURL*> handles;
  std::vector<net::CurlSupport::List> headerLists;
  for (int i = 0; i < kConcurrent; ++i) {
    CURL* easy = curl_easy_init();
    headerLists.push_back(
        net::CurlSupport::apply(easy, request, configuration, nullptr, net::CurlSupport::Encoding::Any));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
    handles.push_back(easy);
  }
  for (auto _ : state) runMultiBatch(state, multi, handles);
  for (CURL* easy : handles) curl_easy_cleanup(easy);
  curl_multi_cleanup(multi);
  state.SetItemsProcessed(state.iterations() * kConcurrent);
}
BENCHMARK(BM_CurlMultiConcurrent_KeptHandlesSessionOptions)->Unit(benchmark::kMillisecond);

// The same batch as data tasks of one session, all resumed at once.
void BM_HttpSessionConcurrentBatch(benchmark::State& state) {
  foundation::RunLoop& loop = foundation::RunLoop::resetMain(std::make_shared<foundation::SystemClock>());
  const std::string url = server().url();
  net::SessionConfiguration configuration;
  configuration.httpMaximumConnectionsPerHost = static_cast<int>(kConnectionsPerHost);
  configuration.acceptableContentTypes = std::set<std::string>{"text/html"};
  auto session = net::HttpSession::create(configuration);
  for (auto _ : state) {
    int finished = 0;
    for (int i = 0; i < kConcurrent; ++i) {
      session
          ->dataTask(net::Request(url),
                     [&](const net::Reply& reply) {
                       ++finished;
                       if (!reply.ok()) state.SkipWithError("transfer failed");
                     })
          ->resume();
    }
    while (finished < kConcurrent) loop.runOnce(1);
  }
  state.SetItemsProcessed(state.iterations() * kConcurrent);
}
BENCHMARK(BM_HttpSessionConcurrentBatch)->Unit(benchmark::kMillisecond);

}  // namespace
