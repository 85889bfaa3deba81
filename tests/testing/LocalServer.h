// A local HTTP server for tests, on 127.0.0.1 with an ephemeral port.
//
// It runs on its own threads (cpp-httplib), so a test keeps driving its main
// run loop while the server answers. Routes are matched by path (and, when
// asked, by method and query items); a route answers with scripted replies or
// a handler. Every request is recorded as it arrives (before it is answered),
// with its method, target, query items, headers, body and multipart parts.
//
//   LocalServer server;
//   server.route("/app/").query("c", "BookDetail").reply(ScriptedReply::json(R"({"code":0})"));
//   server.route("/hang").reply(ScriptedReply::text("").neverAnswering());
//   server.serveFile("/files/page.jpg", bytes, "image/jpeg");   // Range aware
//   ... start requests to server.url("/app/?c=BookDetail") ...
//   loop.runUntil([&] { return done; }, 5);
//   EXPECT_EQ(server.lastRequest("/app/").param("c"), "BookDetail");
//
// Replies can wait (withDelay), never come (neverAnswering), break off after
// some body bytes (closingAfter: the connection drops), stop sending
// (stallingAfter: the connection stays open) or leave their length unsaid
// (inChunks). Held routes keep their requests
// waiting until release(); with inFlight() and maxInFlight() a test can check
// how many requests the client runs at once. Options{.https = true} serves
// TLS with a fresh self-signed certificate (certificatePath() to trust it).
//
// Handlers run on the server's threads: what they share with the test must be
// thread safe. Destroying the server releases everything still waiting.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedPart {
  std::string name;
  std::string fileName;     // empty for a plain field
  std::string contentType;  // empty when the part declares none
  std::string content;
  bool hasFileName = false;
};

struct RecordedRequest {
  std::string method;
  std::string target;  // as sent: path and raw query
  std::string path;    // decoded
  std::string query;   // raw, without "?"
  HeaderList queryItems;  // decoded, in order
  HeaderList headers;     // sorted by name, Content-Type last
  std::string body;
  std::vector<RecordedPart> parts;  // for multipart/form-data bodies
  std::size_t sequence = 0;         // 0 for the first request the server saw
  std::chrono::steady_clock::time_point receivedAt;

  bool empty() const { return method.empty(); }
  // Case-insensitive; "" when absent.
  std::string header(std::string_view name) const;
  bool hasHeader(std::string_view name) const;
  // The first query item of that name; "" when absent.
  std::string param(std::string_view name) const;
  bool hasParam(std::string_view name) const;
  const RecordedPart* part(std::string_view name) const;
};

struct ScriptedReply {
  int status = 200;
  std::string contentType = "text/html";
  std::string body;
  HeaderList headers;
  double delaySeconds = 0;                // wait before answering
  bool neverAnswer = false;               // keep the request until the server stops
  std::optional<std::size_t> closeAfter;  // send headers and this many body bytes, then close
  std::optional<std::size_t> stallAfter;  // send headers and this many body bytes, then wait for ever
  bool chunked = false;                   // no Content-Length: the body goes in chunks

  static ScriptedReply text(std::string body, int status = 200);
  static ScriptedReply html(std::string body, int status = 200);
  static ScriptedReply json(std::string body, int status = 200);
  static ScriptedReply bytes(std::string body, std::string contentType, int status = 200);
  static ScriptedReply empty(int status);

  ScriptedReply withStatus(int value) const;
  ScriptedReply withContentType(std::string value) const;
  ScriptedReply withHeader(std::string name, std::string value) const;
  ScriptedReply withDelay(double seconds) const;
  ScriptedReply neverAnswering() const;
  ScriptedReply closingAfter(std::size_t bodyBytes) const;
  ScriptedReply stallingAfter(std::size_t bodyBytes) const;
  // Sends the body in 64 KB chunks without announcing its length.
  ScriptedReply inChunks() const;
};

class LocalServer {
 public:
  using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

  struct Options {
    bool https = false;  // self-signed certificate for 127.0.0.1, see certificatePath()
    std::size_t threads = 16;
  };

  class Route {
   public:
    // Only this method ("GET", "POST", ...).
    Route& method(std::string name);
    // Only requests whose query holds this item.
    Route& query(std::string name, std::string value);
    // The same reply every time.
    Route& reply(ScriptedReply reply);
    // One reply per request, in turn; the last one repeats.
    Route& replies(std::vector<ScriptedReply> replies);
    Route& handle(Handler handler);
    // Requests wait until LocalServer::release() lets them answer.
    Route& hold(bool on = true);
    // The next request's reply is cut after this many body bytes.
    Route& closeEarlyOnce(std::size_t bodyBytes);

   private:
    friend class LocalServer;
    struct Data;
    explicit Route(std::shared_ptr<Data> data) : _data(std::move(data)) {}
    std::shared_ptr<Data> _data;
  };

  LocalServer();
  explicit LocalServer(Options options);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  int port() const;
  // "http://127.0.0.1:<port>/" (https for a TLS server).
  std::string baseURL() const;
  // The base joined with a path and query that start with "/".
  std::string url(std::string_view pathAndQuery) const;
  // The PEM certificate of a TLS server, to trust it explicitly.
  std::filesystem::path certificatePath() const;

  // A route for a path; a path ending in "*" matches every path with that
  // prefix. The route added last wins among those that match. Unmatched
  // requests get 404 "no route".
  Route& route(std::string path);
  // Shorthand for route(path).reply(reply).
  Route& reply(std::string path, ScriptedReply reply);
  // Shorthand for route(path).replies(replies).
  Route& replies(std::string path, std::vector<ScriptedReply> replies);
  // Serves bytes as a file: single byte ranges (206 with Content-Range),
  // 416 for a range past the end, an ETag and If-Range.
  Route& serveFile(std::string path, std::string bytes,
                   std::string contentType = "application/octet-stream");
  // The reply serveFile() gives for one request, for handlers that add to it.
  static ScriptedReply fileReply(const std::string& bytes, const RecordedRequest& request,
                                 const std::string& contentType);

  // Lets held requests answer: count of them (all by default) for a path
  // (any path when empty), oldest first.
  void release(std::string_view path = {}, std::size_t count = static_cast<std::size_t>(-1));
  std::size_t heldCount(std::string_view path = {}) const;

  // Records, in arrival order. A path filter compares the decoded path.
  std::vector<RecordedRequest> requests(std::string_view path = {}) const;
  std::size_t requestCount(std::string_view path = {}) const;
  RecordedRequest lastRequest(std::string_view path = {}) const;
  void clearRequests();

  // Requests being answered right now (held and delayed ones included), and
  // the most there were at once since start or resetMaxInFlight().
  std::size_t inFlight() const;
  std::size_t maxInFlight() const;
  void resetMaxInFlight();

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace testsupport
