/*
 * Runs an HTTP or HTTPS server on a loopback port that answers as a test has scripted and records
 * what clients send. A worker thread turns each request into a record, picks the newest matching
 * route, waits if the route or reply says so, and answers from a handler or a list of replies. One
 * mutex guards routes, records, held requests and counters; one condition variable wakes the
 * waiting workers. Destruction sets the stopping flag first, because workers still waiting would
 * otherwise keep the server thread from being joined.
 */
#include "testing/LocalServer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <limits>
#include <list>
#include <mutex>
#include <thread>

#include <unistd.h>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "tools/loopback/LoopbackHttp.h"
#include "tools/loopback/ServerSettings.h"

namespace testsupport {

namespace {

using loopback::parseQuery;
using loopback::shutdownConnections;

// The original Content-Type travels under this name while cpp-httplib reads
// the body, so that it hands over multipart and form bodies untouched.
constexpr const char* kStashedContentType = "X-Local-Server-Content-Type";

// Returns an empty string for text that is all space. The casts are needed because isspace is
// undefined for negative char values.
std::string trim(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return std::string(text.substr(b, e - b));
}

// A parameter of a header value: name="value" or name=value.
std::optional<std::string> headerParameter(std::string_view value, std::string_view name) {
  // Goes through the items between semicolons. In form-data; name="a" the first item has no equals
  // sign and is passed over, and the second yields a without its quotes.
  std::size_t pos = 0;
  while (pos < value.size()) {
    std::size_t semi = value.find(';', pos);
    std::string item = trim(value.substr(pos, semi == std::string_view::npos ? value.size() - pos
                                                                             : semi - pos));
    std::size_t eq = item.find('=');
    if (eq != std::string::npos && loopback::equalsIgnoringAsciiCase(trim(item.substr(0, eq)), name)) {
      std::string v = trim(item.substr(eq + 1));
      // The length test keeps a lone quote mark, which is both front and back, from being taken
      // for a quoted value.
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
      return v;
    }
    if (semi == std::string_view::npos) break;
    pos = semi + 1;
  }
  return std::nullopt;
}

// Reads parts until the closing delimiter or the first thing out of place, and returns the parts
// completed so far. A part counts as complete only when another delimiter follows its content.
std::vector<RecordedPart> parseMultipart(const std::string& body, const std::string& boundary) {
  std::vector<RecordedPart> parts;
  const std::string delimiter = "--" + boundary;
  std::size_t pos = body.find(delimiter);
  while (pos != std::string::npos) {
    pos += delimiter.size();
    if (body.compare(pos, 2, "--") == 0) break;  // closing delimiter
    // The position is at most the body's size here and compare shortens its count to what is left,
    // so a body that ends right after the delimiter just fails to match.
    if (body.compare(pos, 2, "\r\n") != 0) break;
    pos += 2;
    std::size_t headersEnd = body.find("\r\n\r\n", pos);
    if (headersEnd == std::string::npos) break;
    RecordedPart part;
    std::string_view headers(body.data() + pos, headersEnd - pos);
    std::size_t lineStart = 0;
    while (lineStart <= headers.size()) {
      std::size_t lineEnd = headers.find("\r\n", lineStart);
      if (lineEnd == std::string_view::npos) lineEnd = headers.size();
      std::string_view line = headers.substr(lineStart, lineEnd - lineStart);
      std::size_t colon = line.find(':');
      if (colon != std::string_view::npos) {
        std::string name = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        if (loopback::equalsIgnoringAsciiCase(name, "Content-Disposition")) {
          part.name = headerParameter(value, "name").value_or("");
          if (auto file = headerParameter(value, "filename")) {
            part.fileName = *file;
            // Kept apart from the name itself, so that an empty file name can be told from a
            // missing one.
            part.hasFileName = true;
          }
        } else if (loopback::equalsIgnoringAsciiCase(name, "Content-Type")) {
          part.contentType = value;
        }
      }
      if (lineEnd >= headers.size()) break;
      lineStart = lineEnd + 2;
    }
    std::size_t contentStart = headersEnd + 4;
    // The line break before a delimiter belongs to the delimiter. Searching for both together
    // keeps it out of the content, while line breaks within the content stay.
    std::size_t next = body.find("\r\n" + delimiter, contentStart);
    if (next == std::string::npos) break;
    part.content = body.substr(contentStart, next - contentStart);
    parts.push_back(std::move(part));
    // Steps over the line break only, so that the position is on the delimiter again, as the top
    // of the loop expects.
    pos = next + 2;
  }
  return parts;
}

// Hashes the bytes with wrapping 64-bit arithmetic, so equal content gives an equal tag across
// requests. The result is 16 hex digits in the quotes that an ETag needs: 18 characters and the
// terminator, which fit in 24.
std::string etagFor(const std::string& bytes) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[24];
  std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
  return text;
}


struct PemFiles {
  // Empty unless a certificate was made; the destructor uses this to decide whether there is a
  // folder to delete.
  std::filesystem::path folder;
  std::filesystem::path certificate;
  std::filesystem::path key;
};

// A fresh self-signed certificate for 127.0.0.1 and localhost, valid from a
// day ago for a year, so no clock skew makes it stale.
struct SelfSigned {
  // Both objects are owned with their OpenSSL free functions, so each early return from make()
  // releases them.
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, EVP_PKEY_free};
  std::unique_ptr<X509, decltype(&X509_free)> certificate{nullptr, X509_free};

  // Fills in the certificate and signs it last, because the signature covers all the other fields.
  // A change after the signing would make it invalid.
  bool make() {
    key.reset(EVP_EC_gen("P-256"));
    if (!key) return false;
    certificate.reset(X509_new());
    X509* cert = certificate.get();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 365L * 24 * 3600);
    X509_set_pubkey(cert, key.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate requires.
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // Clients check the host against this list. The address needs an IP entry, since a DNS entry
    // does not match a URL with a numeric host.
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name,
                                              "IP:127.0.0.1,DNS:localhost");
    if (!san) return false;
    X509_add_ext(cert, san, -1);
    // X509_add_ext stores a copy, so the extension made here still has to be freed.
    X509_EXTENSION_free(san);
    X509_EXTENSION* basic = X509V3_EXT_conf_nid(nullptr, &context, NID_basic_constraints,
                                                "critical,CA:TRUE");
    // Unlike the host names above, this extension is optional: without it the certificate is still
    // signed.
    if (basic) {
      X509_add_ext(cert, basic, -1);
      X509_EXTENSION_free(basic);
    }
    return X509_sign(cert, key.get(), EVP_sha256()) > 0;
  }

  bool writeCertificate(const std::filesystem::path& path) const {
    // A unique_ptr does not call its deleter on null, so a failed fopen only makes the result
    // false.
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "w"), std::fclose);
    return file && PEM_write_X509(file.get(), certificate.get()) == 1;
  }
};

}  // namespace

// --- RecordedRequest ---------------------------------------------------------

std::string RecordedRequest::header(std::string_view name) const {
  // Names match in any letter case and the first match wins. A missing header and an empty one
  // both give an empty string; hasHeader() tells them apart.
  for (const auto& [key, value] : headers) {
    if (loopback::equalsIgnoringAsciiCase(key, name)) return value;
  }
  return {};
}

bool RecordedRequest::hasHeader(std::string_view name) const {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& item) { return loopback::equalsIgnoringAsciiCase(item.first, name); });
}

std::string RecordedRequest::param(std::string_view name) const {
  // Query names are compared exactly, unlike header names. The first of several equal names is
  // returned.
  for (const auto& [key, value] : queryItems) {
    if (key == name) return value;
  }
  return {};
}

bool RecordedRequest::hasParam(std::string_view name) const {
  return std::any_of(queryItems.begin(), queryItems.end(),
                     [&](const auto& item) { return item.first == name; });
}

// The pointer leads into this request's own parts, so it is valid only while the request lives and
// its parts are unchanged. Null when no part has the name.
const RecordedPart* RecordedRequest::part(std::string_view name) const {
  for (const auto& p : parts) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// --- ScriptedReply -----------------------------------------------------------

ScriptedReply ScriptedReply::text(std::string body, int status) {
  return bytes(std::move(body), "text/plain", status);
}

ScriptedReply ScriptedReply::html(std::string body, int status) {
  return bytes(std::move(body), "text/html", status);
}

ScriptedReply ScriptedReply::json(std::string body, int status) {
  return bytes(std::move(body), "application/json", status);
}

// The other factories end up here, so a field not set here keeps its default whichever one was
// used.
ScriptedReply ScriptedReply::bytes(std::string body, std::string contentType, int status) {
  ScriptedReply reply;
  reply.status = status;
  reply.contentType = std::move(contentType);
  reply.body = std::move(body);
  return reply;
}

// With no content type, the answer goes out without a Content-Type header.
ScriptedReply ScriptedReply::empty(int status) { return bytes("", "", status); }

// Like the other modifiers below, this changes a copy, so calls can be chained and one base reply
// can serve several routes.
ScriptedReply ScriptedReply::withStatus(int value) const {
  ScriptedReply copy = *this;
  copy.status = value;
  return copy;
}

ScriptedReply ScriptedReply::withContentType(std::string value) const {
  ScriptedReply copy = *this;
  copy.contentType = std::move(value);
  return copy;
}

ScriptedReply ScriptedReply::withHeader(std::string name, std::string value) const {
  ScriptedReply copy = *this;
  copy.headers.emplace_back(std::move(name), std::move(value));
  return copy;
}

ScriptedReply ScriptedReply::withDelay(double seconds) const {
  ScriptedReply copy = *this;
  copy.delaySeconds = seconds;
  return copy;
}

ScriptedReply ScriptedReply::neverAnswering() const {
  ScriptedReply copy = *this;
  copy.neverAnswer = true;
  return copy;
}

// Counts body bytes only; the status and headers are sent in full. If a stall is set as well,
// closing wins.
ScriptedReply ScriptedReply::closingAfter(std::size_t bodyBytes) const {
  ScriptedReply copy = *this;
  copy.closeAfter = bodyBytes;
  return copy;
}

ScriptedReply ScriptedReply::stallingAfter(std::size_t bodyBytes) const {
  ScriptedReply copy = *this;
  copy.stallAfter = bodyBytes;
  return copy;
}

ScriptedReply ScriptedReply::inChunks() const {
  ScriptedReply copy = *this;
  copy.chunked = true;
  return copy;
}

// --- State ---------------------------------------------------------------------

struct LocalServer::Route::Data {
  // Borrowed from the server's State and set by route(). It lets the route's setters and the
  // workers share one lock.
  std::mutex* mutex = nullptr;
  std::string path;
  bool prefix = false;
  std::string method;
  HeaderList query;
  std::vector<ScriptedReply> replies;
  // Counts matching requests and may run past the end of the list; handle() limits it when it
  // picks a reply.
  std::size_t nextReply = 0;
  Handler handler;
  bool hold = false;
  // Used up by the next request that matches the route, whatever answers it.
  std::optional<std::size_t> cutOnce;

  // An empty method accepts any method. Each wanted query pair must be present, but extra ones and
  // their order do not matter: a=1 matches ?b=2&a=1.
  bool matches(const RecordedRequest& request) const {
    if (prefix) {
      if (request.path.compare(0, path.size(), path) != 0) return false;
    } else if (request.path != path) {
      return false;
    }
    if (!method.empty() && !loopback::equalsIgnoringAsciiCase(method, request.method)) return false;
    for (const auto& [name, value] : query) {
      bool found = std::any_of(request.queryItems.begin(), request.queryItems.end(),
                               [&](const auto& item) { return item.first == name && item.second == value; });
      if (!found) return false;
    }
    return true;
  }
};

struct LocalServer::State {
  Options options;
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  int port = 0;
  PemFiles pem;

  mutable std::mutex mutex;
  std::condition_variable changed;
  bool stopping = false;
  // Held by pointer so that the references route() hands out stay valid when the vector grows.
  std::vector<std::unique_ptr<Route>> routes;
  std::vector<RecordedRequest> records;
  std::size_t sequence = 0;

  struct Held {
    // Several requests for one path can be held together, so each worker finds its own entry by
    // this number.
    std::size_t id;
    std::string path;
    bool released = false;
  };
  std::list<Held> held;
  std::size_t nextHeldId = 0;
  std::size_t inFlight = 0;
  std::size_t maxInFlight = 0;

  void handle(const httplib::Request& request, httplib::Response& response);
  RecordedRequest record(const httplib::Request& request);
  // Waits until the deadline passes, or the server stops; false when stopping.
  bool waitUntil(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point deadline) {
    // The predicate looks at stopping alone, so a wake-up meant for some other request does not
    // cut a delay short.
    changed.wait_until(lock, deadline, [&] { return stopping; });
    return !stopping;
  }
};

RecordedRequest LocalServer::State::record(const httplib::Request& request) {
  RecordedRequest recorded;
  recorded.receivedAt = std::chrono::steady_clock::now();
  recorded.method = request.method;
  recorded.target = request.target;
  recorded.path = request.path;
  std::size_t question = request.target.find('?');
  // The query is kept as it was sent; the decoded pairs go into queryItems.
  if (question != std::string::npos) recorded.query = request.target.substr(question + 1);
  recorded.queryItems = parseQuery(recorded.query);
  std::string contentType;
  for (const auto& [name, value] : request.headers) {
    // Puts the stashed type back under its real name, so that tests see the header the client sent
    // and not the private one.
    if (loopback::equalsIgnoringAsciiCase(name, kStashedContentType)) {
      contentType = value;
      continue;
    }
    // Whatever is still under this name is skipped, so a record has at most one Content-Type, the
    // one added after the loop.
    if (loopback::equalsIgnoringAsciiCase(name, "Content-Type")) continue;
    recorded.headers.emplace_back(name, value);
  }
  if (!contentType.empty()) recorded.headers.emplace_back("Content-Type", contentType);
  recorded.body = request.body;
  if (contentType.rfind("multipart/form-data", 0) == 0) {
    if (auto boundary = headerParameter(contentType, "boundary")) {
      recorded.parts = parseMultipart(recorded.body, *boundary);
    }
  }
  return recorded;
}

// Works in four steps: record and choose under the lock, make the reply without it, wait under it,
// then fill in the response without it.
void LocalServer::State::handle(const httplib::Request& request, httplib::Response& response) {
  RecordedRequest recorded = record(request);

  std::shared_ptr<Route::Data> route;
  Handler handler;
  ScriptedReply reply;
  std::optional<std::size_t> cut;
  std::optional<std::size_t> heldId;
  {
    std::lock_guard lock(mutex);
    // Numbered under the same lock that adds the record, so the sequence agrees with the order of
    // the list.
    recorded.sequence = sequence++;
    records.push_back(recorded);
    // Searched from the newest route, so a test can override an earlier route by adding another
    // for the same path.
    for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
      if ((*it)->_data->matches(recorded)) {
        route = (*it)->_data;
        break;
      }
    }
    if (route) {
      handler = route->handler;
      if (!handler && !route->replies.empty()) {
        // The last reply repeats once the list runs out: with two replies, four requests get the
        // first, then the second three times.
        reply = route->replies[std::min(route->nextReply, route->replies.size() - 1)];
        ++route->nextReply;
      }
      cut = route->cutOnce;
      // Taken and cleared under one lock, so of several requests arriving together only one is
      // cut.
      route->cutOnce.reset();
      // Held from the moment it is recorded, so a release() that sees the
      // request always finds it.
      if (route->hold) {
        heldId = nextHeldId++;
        held.push_back(Held{*heldId, recorded.path});
      }
    }
    // Counted before the handler and the waits, so held and delayed requests are part of the
    // maximum.
    ++inFlight;
    maxInFlight = std::max(maxInFlight, inFlight);
  }
  changed.notify_all();

  if (!route) {
    reply = ScriptedReply::text("no route", 404);
  } else if (handler) {
    // Called without the mutex, which is not recursive: a handler may use server methods that lock
    // it, and other requests go on meanwhile.
    reply = handler(recorded);
  } else if (route->replies.empty()) {
    // A route that matches but was given nothing to say answers 204, which tells it apart from the
    // 404 for no route.
    reply = ScriptedReply::empty(204);
  }
  // Applied after the reply is made, so it also cuts what a handler returned.
  if (cut) reply.closeAfter = *cut;

  bool answer = true;
  {
    std::unique_lock lock(mutex);
    if (heldId) {
      std::size_t id = *heldId;
      changed.wait(lock, [&] {
        if (stopping) return true;
        // Looked up anew at each wake-up, because other workers add and remove entries while this
        // one sleeps.
        auto it = std::find_if(held.begin(), held.end(), [&](const Held& h) { return h.id == id; });
        return it != held.end() && it->released;
      });
      held.remove_if([&](const Held& h) { return h.id == id; });
      answer = !stopping;
    }
    // The delay is counted from here, so for a held request it starts at the release and not at
    // the arrival.
    if (answer && reply.delaySeconds > 0) {
      auto deadline = std::chrono::steady_clock::now() +
                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(reply.delaySeconds));
      answer = waitUntil(lock, deadline);
    }
    if (answer && reply.neverAnswer) {
      // Only the server's destruction ends this wait. The worker stays occupied until then.
      changed.wait(lock, [&] { return stopping; });
      answer = false;
    }
    // Falls once the waits are over and before the body goes out, so a stalled or slow transfer no
    // longer counts as in flight.
    --inFlight;
  }
  changed.notify_all();

  // Reached only when the server is stopping; the client gets a short refusal and the connection
  // is not kept.
  if (!answer) {
    response.status = 503;
    response.set_header("Connection", "close");
    return;
  }
  response.status = reply.status;
  for (const auto& [name, value] : reply.headers) response.set_header(name, value);
  if (reply.closeAfter || reply.stallAfter) {
    // The provider runs after this method has returned, so it shares a copy of the body instead of
    // pointing into the local reply.
    auto body = std::make_shared<std::string>(reply.body);
    // The headers still announce the full length. With a body of 10 bytes and a limit of 4, four
    // bytes are sent and the next call stops. A limit of 10 or more delivers the whole body.
    std::size_t limit = std::min(reply.closeAfter ? *reply.closeAfter : *reply.stallAfter, body->size());
    bool stall = !reply.closeAfter;
    response.set_content_provider(
        body->size(), reply.contentType,
        [this, body, limit, stall](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          if (offset >= limit) {
            if (stall) {
              std::unique_lock lock(mutex);
              // The stalled client keeps an open connection with missing bytes until the server
              // stops.
              changed.wait(lock, [&] { return stopping; });
            }
            return false;  // drops the connection mid-body
          }
          sink.write(body->data() + offset, std::min(length, limit - offset));
          return true;
        });
  } else if (reply.chunked) {
    auto body = std::make_shared<std::string>(reply.body);
    response.set_chunked_content_provider(reply.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
      // Sent in pieces without a total length: a body of 102400 bytes goes out as 65536 and then
      // 36864.
      constexpr std::size_t kChunk = 64 * 1024;
      if (offset >= body->size()) {
        // Ends the chunked body properly; without it the client would keep waiting for another
        // chunk.
        sink.done();
        return true;
      }
      // False when the client went away: the server stops sending.
      return sink.write(body->data() + offset, std::min(kChunk, body->size() - offset));
    });
  } else if (!reply.contentType.empty()) {
    response.set_content(reply.body, reply.contentType);
  } else {
    // Set directly because set_content would also add a Content-Type header.
    response.body = reply.body;
  }
}

// --- Route ---------------------------------------------------------------------

LocalServer::Route& LocalServer::Route::method(std::string name) {
  // Each setter takes the server's lock, so a test can change a route while requests are being
  // matched.
  std::lock_guard lock(*_data->mutex);
  _data->method = std::move(name);
  return *this;
}

LocalServer::Route& LocalServer::Route::query(std::string name, std::string value) {
  std::lock_guard lock(*_data->mutex);
  _data->query.emplace_back(std::move(name), std::move(value));
  return *this;
}

LocalServer::Route& LocalServer::Route::reply(ScriptedReply reply) {
  return replies({std::move(reply)});
}

LocalServer::Route& LocalServer::Route::replies(std::vector<ScriptedReply> replies) {
  std::lock_guard lock(*_data->mutex);
  _data->replies = std::move(replies);
  // A new list starts from its first reply, and a handler set earlier is dropped because it would
  // otherwise win over the list.
  _data->nextReply = 0;
  _data->handler = nullptr;
  return *this;
}

LocalServer::Route& LocalServer::Route::handle(Handler handler) {
  std::lock_guard lock(*_data->mutex);
  // A handler goes before the replies, which stay stored but are not used while it is set.
  _data->handler = std::move(handler);
  return *this;
}

LocalServer::Route& LocalServer::Route::hold(bool on) {
  std::lock_guard lock(*_data->mutex);
  // Affects requests that arrive later. Those already held keep waiting for release(), even when
  // this is switched off.
  _data->hold = on;
  return *this;
}

LocalServer::Route& LocalServer::Route::closeEarlyOnce(std::size_t bodyBytes) {
  std::lock_guard lock(*_data->mutex);
  _data->cutOnce = bodyBytes;
  return *this;
}

// --- LocalServer ---------------------------------------------------------------

LocalServer::LocalServer() : LocalServer(Options{}) {}

LocalServer::LocalServer(Options options) : _state(std::make_unique<State>()) {
  State& state = *_state;
  state.options = options;
  if (options.https) {
    SelfSigned identity;
    std::error_code error;
    if (identity.make()) {
      // The process id and this object's address keep apart servers that are alive at the same
      // time, in one process or in several.
      state.pem.folder = std::filesystem::temp_directory_path(error) /
                         ("local-server-" + std::to_string(::getpid()) + "-" +
                          std::to_string(reinterpret_cast<std::uintptr_t>(this)));
      std::filesystem::create_directories(state.pem.folder, error);
      state.pem.certificate = state.pem.folder / "certificate.pem";
      // Only the certificate is written, for clients to trust. The private key stays in memory.
      identity.writeCertificate(state.pem.certificate);
      state.server = std::make_unique<httplib::SSLServer>(identity.certificate.get(),
                                                          identity.key.get());
    }
  } else {
    state.server = std::make_unique<httplib::Server>();
  }
  // Covers a failed certificate as well, where no server was made. The port then stays 0 and no
  // thread is started.
  if (!state.server || !state.server->is_valid()) {
    state.server.reset();
    return;
  }
  httplib::Server& server = *state.server;
  // A held, delayed or silent request occupies a worker all the while, so at least four are kept
  // even when a test asks for fewer.
  std::size_t threads = std::max<std::size_t>(options.threads, 4);
  loopback::applyServerSettings(server, threads);
  server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
    // cpp-httplib owns the request object; moving the content type aside keeps
    // multipart and form bodies raw, and clearing the ranges lets the routes
    // answer Range requests themselves.
    auto& mutableRequest = const_cast<httplib::Request&>(request);
    auto it = mutableRequest.headers.find("Content-Type");
    if (it != mutableRequest.headers.end()) {
      // Copied before the erase, which destroys the string the iterator refers to.
      std::string value = it->second;
      mutableRequest.headers.erase(it);
      mutableRequest.headers.emplace(kStashedContentType, value);
    }
    mutableRequest.ranges.clear();
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // The reference stays good because State lives on the heap and goes away only after the
  // destructor has joined the thread.
  auto plain = [&state](const httplib::Request& request, httplib::Response& response) {
    state.handle(request, response);
  };
  // Every path goes to State::handle, which does its own routing, so unmatched requests are
  // recorded too. cpp-httplib sends HEAD requests to the GET handler.
  const std::string any = ".*";
  server.Get(any, plain);
  server.Post(any, plain);
  server.Put(any, plain);
  server.Patch(any, plain);
  server.Delete(any, plain);
  server.Options(any, plain);
  // Binding comes before the thread starts, so the chosen port is known to the constructor and
  // early connections can queue.
  state.port = server.bind_to_any_port("127.0.0.1");
  state.thread = std::thread([&server] { server.listen_after_bind(); });
  // stop() does nothing before the loop runs; wait for it so a quick
  // destruction cannot leave it listening.
  while (!server.is_running()) std::this_thread::yield();
}

LocalServer::~LocalServer() {
  State& state = *_state;
  {
    std::lock_guard lock(state.mutex);
    // Set under the lock, so that a worker cannot check the flag, miss the change and then sleep
    // through the notification.
    state.stopping = true;
  }
  state.changed.notify_all();
  if (state.server) {
    // The loop is told to stop first, then open connections are cut, and only then is the thread
    // joined, since it waits for its workers.
    state.server->stop();
    // Connections a client keeps open would hold the workers for the whole
    // keep-alive time; cut them so stopping takes no time.
    shutdownConnections(state.port);
    if (state.thread.joinable()) state.thread.join();
  }
  if (!state.pem.folder.empty()) {
    std::error_code error;
    std::filesystem::remove_all(state.pem.folder, error);
  }
}

int LocalServer::port() const { return _state->port; }

std::string LocalServer::baseURL() const {
  return std::string(_state->options.https ? "https" : "http") + "://127.0.0.1:" +
         std::to_string(_state->port) + "/";
}

std::string LocalServer::url(std::string_view pathAndQuery) const {
  std::string base = baseURL();
  // Takes off the final slash and puts one back only if the path lacks it, so "a?b=1" and "/a?b=1"
  // give the same URL.
  base.pop_back();
  if (pathAndQuery.empty() || pathAndQuery.front() != '/') base += '/';
  return base + std::string(pathAndQuery);
}

// Empty for a plain HTTP server.
std::filesystem::path LocalServer::certificatePath() const { return _state->pem.certificate; }

LocalServer::Route& LocalServer::route(std::string path) {
  auto data = std::make_shared<Route::Data>();
  data->mutex = &_state->mutex;
  // A star counts only at the end, where it turns the rest into a prefix; elsewhere it is an
  // ordinary character.
  if (!path.empty() && path.back() == '*') {
    path.pop_back();
    data->prefix = true;
  }
  data->path = std::move(path);
  std::lock_guard lock(_state->mutex);
  _state->routes.push_back(std::unique_ptr<Route>(new Route(data)));
  // The reference stays valid as long as the server does, because routes are never removed.
  return *_state->routes.back();
}

LocalServer::Route& LocalServer::reply(std::string path, ScriptedReply reply) {
  return route(std::move(path)).reply(std::move(reply));
}

LocalServer::Route& LocalServer::replies(std::string path, std::vector<ScriptedReply> replies) {
  return route(std::move(path)).replies(std::move(replies));
}

LocalServer::Route& LocalServer::serveFile(std::string path, std::string bytes,
                                           std::string contentType) {
  // Shared because the handler is copied for each request, and this way the file's bytes are not.
  auto content = std::make_shared<const std::string>(std::move(bytes));
  return route(std::move(path)).handle([content, contentType](const RecordedRequest& request) {
    return fileReply(*content, request, contentType);
  });
}

// Answers a single byte range with 206 and one that cannot be met with 416. Whatever it does not
// understand gets the whole file, as if no range had been asked for.
ScriptedReply LocalServer::fileReply(const std::string& bytes, const RecordedRequest& request,
                                     const std::string& contentType) {
  const std::string etag = etagFor(bytes);
  ScriptedReply full = ScriptedReply::bytes(bytes, contentType)
                           .withHeader("Accept-Ranges", "bytes")
                           .withHeader("ETag", etag);
  std::string range = request.header("Range");
  if (range.rfind("bytes=", 0) != 0) return full;
  std::string ifRange = request.header("If-Range");
  // The client holds part of a file with another tag, so it gets everything and does not join old
  // bytes to new ones.
  if (!ifRange.empty() && ifRange != etag) return full;
  std::string spec = trim(std::string_view(range).substr(6));
  if (spec.find(',') != std::string::npos) return full;  // one range only
  std::size_t dash = spec.find('-');
  if (dash == std::string::npos) return full;
  const std::size_t size = bytes.size();
  std::size_t first = 0, last = size == 0 ? 0 : size - 1;
  std::string firstText = spec.substr(0, dash), lastText = spec.substr(dash + 1);
  auto number = [](const std::string& text) -> std::optional<std::size_t> {
    std::size_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: trailing characters, a sign, an overflow and an empty text
    // are all refused. For "bytes=-" this leads to the full file.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  };
  if (firstText.empty()) {  // the last n bytes
    auto count = number(lastText);
    if (!count) return full;
    // For a file of 10 bytes, "-3" starts at 7 and "-20" at 0, both running to the last byte.
    first = *count >= size ? 0 : size - *count;
  } else {
    auto from = number(firstText);
    if (!from) return full;
    first = *from;
    if (!lastText.empty()) {
      auto to = number(lastText);
      if (!to) return full;
      // An end past the file is pulled back: "4-99" of 10 bytes becomes 4 to 9. An open end such
      // as "4-" keeps the last byte.
      last = std::min(*to, last);
    }
  }
  // With 10 bytes this catches "10-", "5-2" and "-0". An empty file has no byte to offer, so any
  // readable range on it ends here.
  if (first >= size || last < first) {
    return ScriptedReply::empty(416)
        .withHeader("Content-Range", "bytes */" + std::to_string(size))
        .withHeader("ETag", etag);
  }
  // Both ends are inclusive, hence the plus one: "2-5" of 10 bytes sends four bytes, labelled
  // "bytes 2-5/10".
  return ScriptedReply::bytes(bytes.substr(first, last - first + 1), contentType, 206)
      .withHeader("Accept-Ranges", "bytes")
      .withHeader("ETag", etag)
      .withHeader("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(last) +
                                       "/" + std::to_string(size));
}

void LocalServer::release(std::string_view path, std::size_t count) {
  {
    std::lock_guard lock(_state->mutex);
    // Goes from the oldest held request on and marks up to count of them; an empty path fits all.
    // The entries stay in the list until their own workers remove them.
    for (auto& h : _state->held) {
      if (count == 0) break;
      if (h.released || (!path.empty() && h.path != path)) continue;
      h.released = true;
      --count;
    }
  }
  // Wakes all waiters, as the released ones cannot be picked out; the others check their entry and
  // sleep again.
  _state->changed.notify_all();
}

std::size_t LocalServer::heldCount(std::string_view path) const {
  std::lock_guard lock(_state->mutex);
  return static_cast<std::size_t>(std::count_if(
      _state->held.begin(), _state->held.end(),
      [&](const State::Held& h) { return !h.released && (path.empty() || h.path == path); }));
}

std::vector<RecordedRequest> LocalServer::requests(std::string_view path) const {
  std::lock_guard lock(_state->mutex);
  // Returns copies, so the caller can read them without the lock while new requests come in.
  std::vector<RecordedRequest> result;
  for (const auto& r : _state->records) {
    if (path.empty() || r.path == path) result.push_back(r);
  }
  return result;
}

std::size_t LocalServer::requestCount(std::string_view path) const {
  std::lock_guard lock(_state->mutex);
  return static_cast<std::size_t>(
      std::count_if(_state->records.begin(), _state->records.end(),
                    [&](const RecordedRequest& r) { return path.empty() || r.path == path; }));
}

RecordedRequest LocalServer::lastRequest(std::string_view path) const {
  std::lock_guard lock(_state->mutex);
  for (auto it = _state->records.rbegin(); it != _state->records.rend(); ++it) {
    if (path.empty() || it->path == path) return *it;
  }
  // With no match the result is a default request, which looks the same as an empty record;
  // requestCount() can tell whether there was one.
  return {};
}

void LocalServer::clearRequests() {
  std::lock_guard lock(_state->mutex);
  // Only the records go. Sequence numbers carry on, and requests being held or handled are not
  // affected.
  _state->records.clear();
}

std::size_t LocalServer::inFlight() const {
  std::lock_guard lock(_state->mutex);
  return _state->inFlight;
}

std::size_t LocalServer::maxInFlight() const {
  std::lock_guard lock(_state->mutex);
  return _state->maxInFlight;
}

void LocalServer::resetMaxInFlight() {
  std::lock_guard lock(_state->mutex);
  // Starts again from the current number and not from zero, because requests still being handled
  // belong to the new maximum.
  _state->maxInFlight = _state->inFlight;
}

}  // namespace testsupport
