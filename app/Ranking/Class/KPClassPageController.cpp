/*
 * Supplies the comic side of a tag list page: the request, the record made from each item, the
 * cell with its height, and the screen a row opens. The base class works through these overrides
 * and gets each request's outcome through the reply or failure callback it passes in.
 */
#include "app/Ranking/Class/KPClassPageController.h"

#include "app/Ranking/Class/ClassficationCell.h"
#include "app/Ranking/Class/KPClassficationModel.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrRequestBuilder.h"
#include "platform/ui/NavigationController.h"

using foundation::Value;

std::shared_ptr<KPClassPageController> KPClassPageController::create(std::string type) {
  return std::shared_ptr<KPClassPageController>(new KPClassPageController(std::move(type)));
}

// The handlers capture copies of the two callbacks and not the page, so they do not depend on the
// page still existing when the answer comes.
void KPClassPageController::sendRequest(const std::string& start, Reply reply, Failure failure) {
  // The tag goes through the query encoder, so any text stays one value.
  const Value parameters{{"tag", label_id()},
                         {"type", type()},
                         {"start", start},
                         {"label_type", _isNotFromClassfication ? "1" : "0"}};
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      MHXfrRequestBuilder::baseURL(MHXfrServer::comic) + "get_tag_book.php", parameters,
      [reply](const std::shared_ptr<net::Task>&, const std::string& data) {
        // A body that is not JSON still goes to reply, as a null Value; failure is kept for
        // network errors, so the receiver of reply has to check the shape.
        reply(foundation::parseJSON(data).value_or(Value()));
      },
      [failure](const std::shared_ptr<net::Task>&, const net::NetError&) { failure(); });
}

std::shared_ptr<ClassficationRecord> KPClassPageController::recordOf(const Value& item) const {
  return KPClassficationModel::modelWithDictionary(item);
}

std::shared_ptr<ui::TableViewCell> KPClassPageController::makeCell() const { return KPClassficationCell::create(); }

double KPClassPageController::rowHeight() const { return KPClassficationCell::rowHeight(); }

// Only view_type "0" counts as paged and passes false as the first argument; any other text, or a
// record without view_type, passes true.
void KPClassPageController::open(const ClassficationRecord& record) {
  const bool paged = record.view_type && *record.view_type == "0";
  auto screen = AppScreens::shared().comicDetailPage({!paged, ClassficationRecord::text(record.bookid), Value()});
  // With no navigation controller or no screen from the registry, the tap has no effect.
  if (auto navigation = navigationController(); navigation && screen) navigation->pushViewController(screen, true);
}
