// A started DevServer on an ephemeral port with its log lines collected, and
// a plain HTTP client to talk to it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <httplib.h>

#include "platform/foundation/Value.h"
#include "tools/devserver/DevServer.h"

class DevServerFixture : public ::testing::Test {
 protected:
  struct Answer {
    int status = 0;
    std::string contentType;
    std::string body;
    foundation::Value json;  // null when the body is not JSON

    int code() const { return foundation::intValue(json, "code"); }
    const foundation::Value& data() const { return json.contains("data") ? json["data"] : kNull; }
    std::string msg() const { return foundation::stringValue(json, "msg"); }
    static inline const foundation::Value kNull;
  };

  // How many times the standard rows the long lists hold.
  virtual int dataScale() const { return 1; }
  // The clock the servers follow; unset, the fixed time of the tests.
  virtual devserver::ServerClock::Source clock() const { return {}; }

  void SetUp() override {
    devserver::DevServer::Options options;
    options.dataScale = dataScale();
    options.clock = clock();
    options.log = [this](std::string_view line) {
      std::lock_guard lock(_logMutex);
      _log.emplace_back(line);
    };
    _server = devserver::DevServer::create(options);
    ASSERT_TRUE(_server->start());
  }

  void TearDown() override {
    _client.reset();
    _server.reset();
  }

  devserver::DevServer& server() { return *_server; }

  // pathAndQuery starts with "/".
  Answer get(const std::string& pathAndQuery) { return answer(client().Get(pathAndQuery.c_str())); }
  Answer post(const std::string& path, const httplib::MultipartFormDataItems& items) {
    return answer(client().Post(path.c_str(), items));
  }

  std::vector<std::string> logLines() const {
    std::lock_guard lock(_logMutex);
    return _log;
  }
  bool logHas(const std::string& part) const {
    for (const std::string& line : logLines()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  static constexpr int kAnswerLimitSeconds = 60;

  httplib::Client& client() {
    if (!_client) {
      _client = std::make_unique<httplib::Client>("127.0.0.1", _server->port());
      // A failure bound, not a timing: a loaded machine may answer slowly.
      _client->set_connection_timeout(kAnswerLimitSeconds);
      _client->set_read_timeout(kAnswerLimitSeconds);
      _client->set_write_timeout(kAnswerLimitSeconds);
      // A request's head and body go out as they are written: otherwise the
      // body waits for the server's delayed acknowledgement of the head.
      _client->set_tcp_nodelay(true);
    }
    return *_client;
  }

  static Answer answer(const httplib::Result& result) {
    Answer made;
    if (!result) return made;
    made.status = result->status;
    made.contentType = result->get_header_value("Content-Type");
    made.body = result->body;
    made.json = foundation::parseJSON(made.body).value_or(foundation::Value());
    return made;
  }

  std::unique_ptr<devserver::DevServer> _server;
  std::unique_ptr<httplib::Client> _client;
  mutable std::mutex _logMutex;
  std::vector<std::string> _log;
};
