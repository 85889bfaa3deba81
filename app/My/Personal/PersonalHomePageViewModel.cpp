/*
 * Fetches a user's home page, collections and plaza works, and turns each reply into the shape
 * that the return block expects. The home page and collection requests share get(), which checks
 * the reply and hands its "data" to a parser given as a member pointer; the works request goes
 * through the network API and does its own check. Results too rich for the answer are stored in
 * members first, then announced. Handlers are tied to a weak pointer, so the caller must keep the
 * view model alive.
 */
#include "app/My/Personal/PersonalHomePageViewModel.h"

#include <utility>

#include "app/General/User/UserManager.h"
#include "app/Shared/Plaza/Model/PlazaWorkPages.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/PlazaCDN.h"
#include "platform/foundation/Guard.h"

using foundation::Value;

std::shared_ptr<PersonalHomePageViewModel> PersonalHomePageViewModel::create() {
  return std::shared_ptr<PersonalHomePageViewModel>(new PersonalHomePageViewModel());
}

// Each list received replaces the one before. Works already built keep the hosts they were built
// with, so call this before asking for a works page.
void PersonalHomePageViewModel::downloadCDN() {
  PlazaCDN::sharedPlazaCDN().downLoadCDNArray(
      foundation::guard(weak_from_this(), [this](const Value& list) { _cdnArray = list; }));
}

// The answer carries only a flag; the parsed page itself is read through personalModel().
void PersonalHomePageViewModel::downloadPersonHomepageData(const std::string& targetID) {
  get(MHXfrSettings::shared().comicBase() + "app/?c=BookDetail&a=getTaHomepage",
      {{"userid", UserManager::userid()}, {"ui", "0"}, {"ui_id", "0"}, {"target_id", targetID}, {"start", "0"}},
      &PersonalHomePageViewModel::parsingValueSuccessWithDic);
}

void PersonalHomePageViewModel::downloadPersonComicCollectionData(const std::string& targetID) {
  get(MHXfrSettings::shared().comicBase() + "app/?c=BookDetail&a=get_collect",
      {{"userid", UserManager::userid()}, {"start", "0"}, {"target_id", targetID}, {"ui", "0"}, {"ui_id", "0"}},
      &PersonalHomePageViewModel::parsingCollectionWithDic);
}

// Differs from the comic request in server and path, but shares its parser, which evens out the
// two entry formats.
void PersonalHomePageViewModel::downloadPersonNovelCollectionData(const std::string& targetID) {
  get(MHXfrSettings::shared().novelBase() + "/app/?c=BookShelf&a=get_collect",
      {{"userid", UserManager::userid()}, {"target_id", targetID}, {"start", "0"}, {"ui", "0"}, {"ui_id", "0"}},
      &PersonalHomePageViewModel::parsingCollectionWithDic);
}

// An empty mark asks for the first page, as "0" does. For the next page, pass the "end" of the
// previous answer.
void PersonalHomePageViewModel::downloadPersonPlazaWorksData(const std::string& targetID, const std::string& end) {
  MHXfrNetworkAPI::getPlazaDashenWorksByUserid(
      Value(UserManager::userid()), Value(targetID), Value(), Value(end.empty() ? "0" : end), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // Checked before _plazaWorks is cleared, so a refused reply leaves the
                          // rows of the last good page in place.
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::page)) {
                            errorCodeWithDic(reply);
                            return;
                          }
                          const Value& data = foundation::dictValue(reply, "data");
                          // The rows hold one page at a time; a caller that shows several pages
                          // has to collect them itself.
                          _plazaWorks.clear();
                          for (auto& work : PlazaWorkPages::starWorks(data, _cdnArray)) {
                            auto frame = PlazaTableCellFrame::create();
                            frame->setWorkModel(std::move(work));
                            _plazaWorks.push_back(std::move(frame));
                          }
                          // Sent after the rows are complete, since the receiver reads them
                          // through plazaWorks(). A reply without "end" is answered with 0.
                          answer({{"works", static_cast<long>(_plazaWorks.size())},
                                  {"end", foundation::hasKey(data, "end") ? data["end"] : Value(0)}});
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { netFailure(); }), false);
}

// The parser sends the answer itself and returns true, or returns false without answering.
void PersonalHomePageViewModel::get(const std::string& url, const Value& parameters, Parser parser) {
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      url, parameters,
      foundation::guard(weak_from_this(),
                        [this, parser](const std::shared_ptr<net::Task>&, const std::string& bytes) {
                          // Bytes that are not JSON become an empty object, so the checks below
                          // still have a value to look into.
                          const Value reply = foundation::parseJSON(bytes).value_or(Value::object());
                          // The parser runs only when the code is zero. A bad code or a false
                          // result leads to errorCodeWithDic(), so a reply is never both answered
                          // and reported as an error.
                          if (!MHXfrReply::isCodeZero(reply) ||
                              !(this->*parser)(foundation::hasKey(reply, "data") ? reply["data"] : Value())) {
                            errorCodeWithDic(reply);
                          }
                        }),
      foundation::guard(weak_from_this(), [this](const std::shared_ptr<net::Task>&, const net::NetError&) { netFailure(); }));
}

bool PersonalHomePageViewModel::parsingValueSuccessWithDic(const Value& data) {
  auto model = PersonalModel::fromReplyData(data);
  // Returns before the assignment, so an unreadable reply keeps the last parsed page.
  if (!model) return false;
  _personalModel = std::move(model);
  answer({{"model", true}});
  return true;
}

// The entries sit in a "data" list inside the reply's own "data". An empty list is still a valid
// answer and gives an empty "books".
bool PersonalHomePageViewModel::parsingCollectionWithDic(const Value& data) {
  Value books = Value::array();
  for (const Value& entry : foundation::arrayValue(data, "data")) {
    // Comic entries name the book "bid", novel entries "bookid".
    const std::string id =
        foundation::hasKey(entry, "bid") ? foundation::stringValue(entry, "bid") : foundation::stringValue(entry, "bookid");
    // Both kinds leave here with the id under "bookid": an entry with "bid" 12 becomes a book with
    // "bookid" 12. If an entry has both keys, "bid" wins.
    books.push_back({{"bookid", id},
                     {"title", foundation::stringValue(entry, "title")},
                     {"thumb", foundation::stringValue(entry, "thumb")},
                     {"view_type", foundation::stringValue(entry, "view_type")},
                     {"description", foundation::stringValue(entry, "description")},
                     {"author", foundation::stringValue(entry, "author")}});
  }
  answer({{"books", books}});
  return true;
}
