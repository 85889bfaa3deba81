/*
 * Sends the app to the background at once and queues the rest: that later turn either calls
 * comeBack() directly or posts the report first and calls it whatever the reply says.
 */
#include "platform/sdk/PayAppTrip.h"

#include <memory>

#include "platform/foundation/Dispatch.h"
#include "platform/net/HttpSession.h"
#include "platform/net/Reply.h"
#include "platform/ui/Application.h"

namespace sdk {

namespace {

int tripsAway = 0;

void comeBack(const std::string& returnLink) {
  // Lowered before the link is opened, so with a single trip under way isAway() is already false
  // when the app handles the return link.
  --tripsAway;
  auto application = ui::Application::shared();
  application->enterForeground();
  application->handleOpenURL(returnLink);
  application->becomeActive();
}

}  // namespace

bool PayAppTrip::isAway() { return tripsAway > 0; }

void PayAppTrip::start(const std::string& reportURL, const foundation::Value& report, const std::string& returnLink) {
  ++tripsAway;
  ui::Application::shared()->enterBackground();
  foundation::dispatch::main().async([reportURL, report, returnLink] {
    if (reportURL.empty()) {
      comeBack(returnLink);
      return;
    }
    // The session lives until its report is answered, then goes on a later turn.
    auto session = net::HttpSession::create();
    session->post(reportURL, report, [session, returnLink](const net::Reply&) {
      foundation::dispatch::main().async([session] {});
      comeBack(returnLink);
    });
  });
}

}  // namespace sdk
