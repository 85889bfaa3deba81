// The fixture of the networking tests: a fresh main loop on a manual clock,
// a temporary sandbox and a local server.
#pragma once

#include <memory>
#include <optional>

#include "platform/net/HttpSession.h"
#include "platform/net/Reply.h"
#include "testing/LocalServer.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

class NetFixture : public MainLoopFixture {
 protected:
  using ScriptedReply = testsupport::ScriptedReply;

  // Sends a data task and runs the loop until its completion.
  std::optional<net::Reply> send(const std::shared_ptr<net::HttpSession>& session, net::Request request,
                                 double timeout = kRealTimeLimit) {
    std::optional<net::Reply> result;
    auto task = session->dataTask(std::move(request), [&](const net::Reply& reply) { result = reply; });
    task->resume();
    runUntil([&] { return result.has_value(); }, timeout);
    return result;
  }

  testsupport::TemporarySandbox sandbox;
  testsupport::LocalServer server;
};
