/*
 * Runs the HTTP side: one httplib server per port, all answering through the same State.
 * makeRequest picks the role from the path and splits out the parameters, the router produces a
 * DevReply, and handle() sends it and records a Call. start() shares the roles out among
 * listeners, binds every port and only then starts the threads; stop() releases held replies,
 * closes connections and joins. Handlers run on many threads at once, so the recorded calls and
 * the keepReplies flag are touched only under callsMutex.
 */
#include "tools/devserver/DevServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "tools/devserver/DevReply.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/loopback/LoopbackHttp.h"
#include "tools/loopback/ServerSettings.h"

namespace devserver {

namespace {

// A body that stops early or goes out slowly (download tests); httplib
// answers Range requests from the provider as from plain content. The body
// moves to the provider: a large one is held once.
void sendShapedBody(httplib::Response& response, DevReply& reply) {
  // The provider runs after this function has returned, and httplib keeps it in a copyable
  // std::function, so the body needs shared ownership.
  auto body = std::make_shared<std::string>(std::move(reply.body));
  const std::size_t cut = reply.cutAfterBytes.value_or(body->size());
  const std::size_t piece = reply.pieceBytes > 0 ? reply.pieceBytes : body->size();
  const auto pause = std::chrono::milliseconds(reply.pieceDelayMilliseconds);
  response.set_content_provider(
      body->size(), reply.contentType,
      [body, cut, piece, pause](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        // The full size is announced, so giving up here makes httplib drop the connection and the
        // client sees a short body. With 1000 bytes, a cut at 300 and pieces of 128, the writes
        // are 128, 128 and 44 bytes, then offset 300 ends it. Offsets count from the start of the
        // whole body, also for a Range request.
        if (offset >= cut) return false;
        const std::size_t count = std::min({length, piece, cut - offset});
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
        return sink.write(body->data() + offset, count);
      });
}

using loopback::parseQuery;
using loopback::percentDecode;
using loopback::shutdownConnections;

constexpr std::size_t kWorkerThreads = 64;

// "/rilo_app//app/" -> "rilo_app/app/".
std::string foldSlashes(std::string_view path) {
  std::string folded;
  for (char c : path) {
    // An empty result counts as a preceding slash, which drops the leading one; a single trailing
    // slash stays, and makeRequest relies on it to recognise "app/".
    if (c == '/' && (folded.empty() || folded.back() == '/')) continue;
    folded += c;
  }
  return folded;
}

std::string firstValue(const NamedValues& items, std::string_view name) {
  for (const auto& [key, value] : items) {
    if (key == name) return value;
  }
  return "";
}

void logToStandardError(std::string_view line) {
  // The line is built first and written in one call, so lines from several handler threads do not
  // split each other.
  std::string text = "devserver: " + std::string(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}

// cpp-httplib answers a client that takes brotli with brotli at its slowest
// setting, most of the work of a text reply; clients that take brotli take
// gzip as well, which costs a small part of that.
void leaveOutBrotli(const httplib::Request& request) {
  // cpp-httplib owns the request and reads this header only when it replies.
  auto& headers = const_cast<httplib::Request&>(request).headers;
  auto accepted = headers.find("Accept-Encoding");
  if (accepted != headers.end()) accepted->second = loopback::withoutEncoding(accepted->second, "br");
}

// Every server answers from the same generated data, so what one draws serves
// the servers started after it in the process too.
std::shared_ptr<FixturePictures::Store> generatedDataPictures() {
  static const auto store = std::make_shared<FixturePictures::Store>();
  return store;
}

}  // namespace

// Members are initialised in the order they are declared, and the constructor depends on it:
// fixtures reads options, pictures reads fixtures, and context takes all three. Moving one up
// would hand over something not yet built.
struct DevServer::State {
  struct Listener {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    // The port asked for, where 0 means any free one; the port actually bound goes into the next
    // field.
    int requestedPort = 0;
    int port = 0;
    std::vector<ServerRole> roles;
  };

  explicit State(Options opts)
      : options(std::move(opts)),
        fixtures(FixtureData::generate(options.dataScale, options.clock ? options.clock() : FixtureData::kPresentTime)),
        pictures(fixtures, generatedDataPictures()),
        context(fixtures, pictures, options.secrets, options.log ? options.log : logToStandardError, options.clock) {}

  // Leaves role empty when no server answers the path. The request's own role then reads comic as
  // a mere filler, so callers have to test the out parameter.
  DevRequest makeRequest(const httplib::Request& request, std::optional<ServerRole>& role) const;
  void handle(const httplib::Request& request, httplib::Response& response);

  Options options;
  FixtureData fixtures;
  FixturePictures pictures;
  ServerContext context;
  RequestRouter router;
  std::vector<Listener> listeners;
  bool running = false;
  // Guards calls and keepReplies, which worker threads and the owner of the server use at the same
  // time.
  mutable std::mutex callsMutex;
  std::vector<Call> calls;
  bool keepReplies = false;  // under callsMutex
};

DevRequest DevServer::State::makeRequest(const httplib::Request& request, std::optional<ServerRole>& role) const {
  DevRequest made;
  made.method = request.method;
  made.target = request.target;
  const std::size_t question = request.target.find('?');
  // Without a "?" the position is npos and this takes the whole target. The split comes before
  // decoding, so an encoded question mark stays part of the path.
  const std::string rawPath = request.target.substr(0, question);
  if (question != std::string::npos) made.queryItems = parseQuery(std::string_view(request.target).substr(question + 1));

  // Decoding precedes folding, so an encoded slash separates and folds like a plain one.
  std::string path = foldSlashes(percentDecode(rawPath, false));
  const std::size_t slash = path.find('/');
  const std::string_view segment = std::string_view(path).substr(0, slash);
  role = roleForSegment(segment);
  made.role = role.value_or(ServerRole::comic);
  // A recognised first segment is cut off: "rilo_app/app/" becomes "app/". Otherwise the whole
  // path stays, so the root rules below can compare it and "cdn/a.jpg" keeps its "cdn/".
  made.path = role ? (slash == std::string::npos ? std::string() : path.substr(slash + 1)) : path;
  // The plaza image servers and the store lookup also answer at the root.
  if (!role && segment == "cdn") role = made.role = ServerRole::image;
  if (!role && path == "lookup") role = made.role = ServerRole::store;
  // The comic site's read counter lives at the root, beside the API folder.
  if (!role && path == "api.php") role = made.role = ServerRole::comic;
  // So do the web pages the app opens.
  if (!role && (path == "index.php" || path.starts_with("work_agreement") || segment == "activity" ||
                segment == "huodong")) {
    role = made.role = ServerRole::comic;
  }
  // Only these spellings name a controller and action; for another script c and a remain plain
  // query items. A bare "app" is rewritten so that routes see one form of it.
  if (made.path == "app/" || made.path == "app/index.php" || made.path == "app") {
    if (made.path == "app") made.path = "app/";
    made.controller = firstValue(made.queryItems, "c");
    made.action = firstValue(made.queryItems, "a");
  }

  for (const auto& [name, part] : request.files) {
    // A part with neither file name nor content type is an ordinary field; either one makes it an
    // upload.
    if (part.filename.empty() && part.content_type.empty()) {
      made.formFields.emplace_back(part.name, part.content);
    } else {
      made.files.push_back({part.name, part.filename, part.content_type, part.content});
    }
  }
  // Compares only the beginning, since a charset may follow the type.
  if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
    made.formFields = parseQuery(request.body);
  }
  made.userAgent = request.get_header_value("User-Agent");
  return made;
}

// Called on httplib's worker threads, possibly for several requests at once. It does everything up
// to handing over the response; httplib sends it after the return.
void DevServer::State::handle(const httplib::Request& request, httplib::Response& response) {
  std::optional<ServerRole> role;
  DevRequest made = makeRequest(request, role);
  DevReply reply;
  if (!role) {
    context.log("unknown request: " + request.method + " " + request.target + " (no server answers this path)");
    reply = DevReply::failure(ReplyCode::kUnknownRequest, "未知的请求：" + request.target);
  } else {
    reply = router.dispatch(made, context);
  }
  // Settings are read anew for each reply, and only envelopes follow them. Both changes must
  // precede handing the body to httplib below.
  if (reply.isEnvelope) reply.contentType = context.setting("replyContentType", reply.contentType);
  if (reply.isEnvelope && context.setting("replyDigits") == "numbers") reply.sendDigitsAsNumbers();

  // httplib cuts the body to the asked range but keeps a status given as 200.
  response.status = reply.status == 200 && !request.ranges.empty() ? 206 : reply.status;
  for (const auto& [name, value] : reply.headers) response.set_header(name, value);
  // A piece size alone does not select the shaped path; it takes a cut or a delay.
  if (reply.cutAfterBytes || reply.pieceDelayMilliseconds > 0) {
    sendShapedBody(response, reply);
  } else {
    response.set_content(reply.body, reply.contentType);
  }

  std::string line = request.method + " " + request.target + " -> " + std::to_string(reply.status);
  if (reply.isEnvelope) line += " code " + std::to_string(reply.code);
  context.log(line);

  Call call;
  call.method = made.method;
  call.target = made.target;
  call.role = made.role;
  call.path = made.path;
  call.controller = made.controller;
  call.action = made.action;
  call.parameters = made.queryItems;
  // Query items come first, so Call::parameter finds the query's value when a name is in both
  // places, whereas DevRequest::param finds the form's.
  call.parameters.insert(call.parameters.end(), made.formFields.begin(), made.formFields.end());
  for (const UploadedFile& file : made.files) call.fileFields.push_back(file.field);
  call.userAgent = made.userAgent;
  // This is the reply's own status: a ranged request that went out as 206 is recorded as 200.
  call.status = reply.status;
  if (reply.isEnvelope) call.code = reply.code;
  call.page = std::move(reply.servedPage);
  // The Call is filled in without the lock, which covers just the flag and the append. As httplib
  // sends the response only after this function returns, a client that has its reply will find the
  // call already recorded.
  std::lock_guard lock(callsMutex);
  if (keepReplies && reply.isEnvelope) call.reply = reply.body;
  calls.push_back(std::move(call));
}

std::string DevServer::Call::parameter(std::string_view name) const { return firstValue(parameters, name); }

// Tells a parameter sent with an empty value from one not sent, which parameter() cannot.
bool DevServer::Call::hasParameter(std::string_view name) const {
  for (const auto& [key, value] : parameters) {
    if (key == name) return true;
  }
  return false;
}

std::unique_ptr<DevServer> DevServer::create() { return create(Options()); }

std::unique_ptr<DevServer> DevServer::create(Options options) {
  // The constructor is private, out of reach of std::make_unique, hence the plain new.
  std::unique_ptr<DevServer> server(new DevServer(std::move(options)));
  registerAllAreas(server->_state->router, server->_state->fixtures);
  return server;
}

DevServer::DevServer(Options options) : _state(std::make_unique<State>(std::move(options))) {}

// Stopping comes first because destroying a Listener whose thread is still joinable would
// terminate the process.
DevServer::~DevServer() { stop(); }

RequestRouter& DevServer::router() { return _state->router; }
ServerContext& DevServer::context() { return _state->context; }
const FixtureData& DevServer::fixtures() const { return _state->fixtures; }
bool DevServer::isRunning() const { return _state->running; }

// Works in three passes: assign roles to listeners, bind them all, start their threads. A call
// while already running changes nothing and returns true.
bool DevServer::start() {
  State& state = *_state;
  if (state.running) return true;
  state.context.setHoldingAllowed(true);
  if (state.options.drawPicturesAtStart) state.pictures.drawAtStart();

  // One listener for the shared port, one for each role on a port of its own.
  state.listeners.clear();
  // The first listener is the shared one. It is bound even if every role has a port of its own and
  // none is left for it.
  state.listeners.push_back({});
  state.listeners.front().requestedPort = state.options.port;
  for (ServerRole role : kAllRoles) {
    auto own = state.options.rolePorts.find(role);
    // A role joins the shared listener when it has no entry or names the same fixed port. Port 0
    // is excluded from the comparison, as two zeros mean two different free ports.
    if (own == state.options.rolePorts.end() || (own->second != 0 && own->second == state.options.port)) {
      state.listeners.front().roles.push_back(role);
      continue;
    }
    State::Listener* shared = nullptr;
    for (auto& listener : state.listeners) {
      // Roles naming the same fixed port share a listener. With image and upload on 9001 and pay
      // on 0, one listener serves both on 9001 and another gives pay a free port.
      if (own->second != 0 && listener.requestedPort == own->second) shared = &listener;
    }
    if (!shared) {
      state.listeners.push_back({});
      // This points into the vector, so it must not be kept beyond the next push_back.
      shared = &state.listeners.back();
      shared->requestedPort = own->second;
    }
    shared->roles.push_back(role);
  }

  for (auto& listener : state.listeners) {
    listener.server = std::make_unique<httplib::Server>();
    httplib::Server& server = *listener.server;
    // Every kept-alive connection holds a worker while it idles; the app
    // keeps several sessions' connections open, so a handful of workers
    // would leave new connections waiting out the keep-alive time. Threads
    // are made as connections find the others busy, up to this ceiling.
    loopback::applyServerSettings(server, kWorkerThreads);
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
      leaveOutBrotli(request);
      return httplib::Server::HandlerResponse::Unhandled;
    });
    auto handler = [&state](const httplib::Request& request, httplib::Response& response) {
      state.handle(request, response);
    };
    // Matching is the router's work, so httplib gets one pattern that takes every path.
    const std::string any = ".*";
    server.Get(any, handler);
    server.Post(any, handler);
    server.Put(any, handler);
    server.Delete(any, handler);
    listener.port = listener.requestedPort == 0 ? server.bind_to_any_port(state.options.host)
                                                : (server.bind_to_port(state.options.host, listener.requestedPort)
                                                       ? listener.requestedPort
                                                       : -1);
    if (listener.port <= 0) {
      state.context.log("cannot listen on " + state.options.host + ":" + std::to_string(listener.requestedPort));
      // No thread has been started yet, so dropping the listeners is enough to release the ports
      // bound so far.
      state.listeners.clear();
      return false;
    }
    for (ServerRole role : listener.roles) {
      // A free port is known only after binding, and the URL has to be in place before the first
      // request can be answered.
      state.context.setBaseURL(role, "http://" + state.options.host + ":" + std::to_string(listener.port) + "/" +
                                         std::string(pathSegment(role)) + "/");
    }
  }
  for (auto& listener : state.listeners) {
    httplib::Server* server = listener.server.get();
    // The loop blocks until stop(), so it needs its own thread. It takes the plain server pointer,
    // which the Listener owns until after the join.
    listener.thread = std::thread([server] { server->listen_after_bind(); });
    // stop() does nothing before the loop runs; wait for it.
    while (!server->is_running()) std::this_thread::yield();
  }
  state.running = true;
  return true;
}

// With no listeners the loop is skipped, so a second call, or one before start(), only sets the
// flags. Recorded calls stay readable afterwards.
void DevServer::stop() {
  State& state = *_state;
  // Held replies would keep their handler threads from ending.
  state.context.setHoldingAllowed(false);
  for (auto& listener : state.listeners) {
    if (!listener.server) continue;
    listener.server->stop();
    // The listening loop returns only once its workers are done, and an idle kept-alive connection
    // occupies a worker; connections are therefore shut before the join.
    shutdownConnections(listener.port);
    if (listener.thread.joinable()) listener.thread.join();
  }
  state.listeners.clear();
  state.running = false;
}

int DevServer::port(ServerRole role) const {
  for (const auto& listener : _state->listeners) {
    for (ServerRole served : listener.roles) {
      if (served == role) return listener.port;
    }
  }
  // No listener serves the role: the server has not been started or was stopped.
  return 0;
}

std::string DevServer::baseURL(ServerRole role) const { return _state->context.baseURL(role); }

std::string DevServer::rootURL() const { return _state->context.rootURL(ServerRole::comic); }

std::string DevServer::novelBase() const {
  std::string base = baseURL(ServerRole::novel);
  // Drops the "/" that start() put at the end. The check matters because pop_back on an empty
  // string is undefined.
  if (!base.empty()) base.pop_back();
  return base;
}

// Returns copies, so the result stays valid while further requests arrive or clearCalls() runs.
std::vector<DevServer::Call> DevServer::calls(std::string_view actionOrPath) const {
  std::lock_guard lock(_state->callsMutex);
  std::vector<Call> found;
  for (const Call& call : _state->calls) {
    if (actionOrPath.empty() || call.action == actionOrPath || call.path == actionOrPath) found.push_back(call);
  }
  return found;
}

DevServer::Call DevServer::lastCall(std::string_view actionOrPath) const {
  // The lock is left to calls(): std::mutex is not recursive, and taking it here as well would
  // deadlock.
  std::vector<Call> found = calls(actionOrPath);
  return found.empty() ? Call{} : found.back();
}

void DevServer::clearCalls() {
  std::lock_guard lock(_state->callsMutex);
  _state->calls.clear();
}

void DevServer::keepReplies(bool keep) {
  std::lock_guard lock(_state->callsMutex);
  // Affects requests recorded from now on; earlier calls keep what they have.
  _state->keepReplies = keep;
}

}  // namespace devserver
