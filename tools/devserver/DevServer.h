// The local stand-in for the maker's servers: comic API, pay API, novel API,
// image servers, upload server and the store's version lookup, over real HTTP
// on 127.0.0.1, answering from generated fixture data.
//
//   auto server = devserver::DevServer::create();   // an ephemeral port
//   server->start();
//   ... point the app at server->comicBase(), payBase(), novelBase() ...
//   EXPECT_EQ(server->lastCall("get_remind_config").parameter("userid"), "0");
//
// Every role answers under its own first path segment (ServerRole), so all
// roles can share one port; rolePorts puts a role on a port of its own (0:
// an ephemeral one). Handlers run on the servers' threads. Routes can be added
// through router() before or after start(); the ones of every area are
// registered by create(). Destroying the server stops it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/DevReply.h"
#include "tools/devserver/DevRequest.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/ServerRole.h"
#include "tools/devserver/ServerSecrets.h"

namespace devserver {

class FixtureData;
class RequestRouter;

class DevServer {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: an ephemeral port
    std::map<ServerRole, int> rolePorts;
    ServerSecrets secrets;
    // Where log lines go; a line on standard error when unset.
    ServerContext::LogSink log;
    // Draw covers, splash pictures and banners before serving (else on demand).
    bool drawPicturesAtStart = false;
    // How many times the standard rows the long lists hold: plaza works,
    // circles and their posts, comments, messages, fans, followings, bills
    // and rank rows.
    int dataScale = 1;
    // When set, the servers' clock follows it (ServerClock::systemSeconds:
    // the machine's) and the data is dated back from its reading at the
    // start; unset, the fixed time of the tests.
    ServerClock::Source clock;
  };

  // One request as it arrived and how it was answered.
  struct Call {
    std::string method;
    std::string target;
    ServerRole role = ServerRole::comic;
    std::string path;
    std::string controller;
    std::string action;
    NamedValues parameters;  // query items, then form fields
    std::vector<std::string> fileFields;
    std::string userAgent;
    int status = 0;
    std::optional<int> code;  // the envelope code, when the reply had one
    // The envelope as it was sent, while keepReplies is on; "" otherwise.
    std::string reply;
    // The rows of a list the reply served (ListPage), when it served a page.
    std::optional<ServedPage> page;

    // The first value of a parameter; "" when absent.
    std::string parameter(std::string_view name) const;
    bool hasParameter(std::string_view name) const;
  };

  static std::unique_ptr<DevServer> create();
  static std::unique_ptr<DevServer> create(Options options);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Binds every port and starts serving; false (and nothing served) when a
  // port cannot be bound.
  bool start();
  void stop();
  bool isRunning() const;

  RequestRouter& router();
  ServerContext& context();
  const FixtureData& fixtures() const;

  int port(ServerRole role = ServerRole::comic) const;
  // "http://127.0.0.1:<port>/<segment>/" of a role.
  std::string baseURL(ServerRole role) const;
  // The app's three API bases in their forms: comic and pay end in "/", the
  // novel base does not.
  std::string comicBase() const { return baseURL(ServerRole::comic); }
  std::string payBase() const { return baseURL(ServerRole::pay); }
  std::string novelBase() const;
  std::string imageBase() const { return baseURL(ServerRole::image); }
  std::string uploadURL() const { return baseURL(ServerRole::upload); }
  std::string storeLookupURL() const { return baseURL(ServerRole::store) + "lookup"; }
  // "http://127.0.0.1:<port>/" of the comic server: the app's "--server" root.
  std::string rootURL() const;

  // Calls in arrival order; with an action (or a script path), only those.
  std::vector<Call> calls(std::string_view actionOrPath = {}) const;
  // The last such call; an empty Call (no method) when there is none.
  Call lastCall(std::string_view actionOrPath = {}) const;
  void clearCalls();
  // Whether calls keep the envelopes they were answered with (tests that
  // look at what a screen was served); off by default, so a long run keeps
  // no replies.
  void keepReplies(bool keep);

 private:
  struct State;
  explicit DevServer(Options options);
  std::unique_ptr<State> _state;
};

}  // namespace devserver
