/*
 * Drives one work at a time through a chain of asynchronous replies: scan, preparation, one
 * request per page, then finish or failure, which scan again. _uploading is both the current work
 * and the busy flag, so the steps check it before acting on a reply. _index is the zero-based
 * page, and the server fields kept by takePreparation() go into each page request. The queue table
 * is the lasting record: a row's state must be written or the row deleted before the next scan.
 */
#include "app/Shared/SendQueue/PlazaUploadEngine.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "app/General/Categorys/HudHelpers.h"
#include "app/Shared/SendQueue/PageUploadReply.h"
#include "app/Shared/SendQueue/PlazaQueuedPictures.h"
#include "app/Shared/SendQueue/PlazaUploadObserver.h"
#include "app/Shared/SendQueue/TableManager.h"
#include "app/Shared/SendQueue/UploadPreparation.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/MHXfrUploadKey.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"

using foundation::Value;

namespace {

// Held weakly, so that being the app's engine does not keep it alive after its owner lets go.
std::weak_ptr<PlazaUploadEngine>& startedEngine() {
  static std::weak_ptr<PlazaUploadEngine> engine;
  return engine;
}

}  // namespace

// setup() needs weak_from_this(), which works once the shared pointer exists, so it can't move
// into the constructor.
std::shared_ptr<PlazaUploadEngine> PlazaUploadEngine::create() {
  auto engine = std::shared_ptr<PlazaUploadEngine>(new PlazaUploadEngine());
  engine->setup();
  return engine;
}

void PlazaUploadEngine::setup() {
  _workSendObservation = foundation::NotificationCenter::defaultCenter().addObserver(
      kWorkSendNotification, foundation::guard(weak_from_this(), [this](const auto&) { readySendWork(); }));
}

std::shared_ptr<PlazaUploadEngine> PlazaUploadEngine::appEngine() { return startedEngine().lock(); }

void PlazaUploadEngine::start() {
  startedEngine() = weak_from_this();
  TableManager::createTable();
  // Posting the scan lets observers added later in the same turn still hear the first
  // plazaUploadWillStart().
  foundation::RunLoop::main().post(foundation::guard(weak_from_this(), [this] { readySendWork(); }));
}

foundation::Subscription PlazaUploadEngine::addObserver(std::weak_ptr<PlazaUploadObserver> observer) {
  // Keys are counted up and not reused, so ending an old subscription can't remove a newer
  // observer.
  const long key = _nextObserver++;
  _observers.emplace(key, std::move(observer));
  return foundation::Subscription(foundation::guard(weak_from_this(), [this, key] { _observers.erase(key); }));
}

template <class Event>
void PlazaUploadEngine::tellObservers(const Event& event) {
  // Keeps the engine alive to the end of the round, even if an observer drops the last other
  // reference to it.
  auto protector = shared_from_this();
  // An observer may come or go while it is told.
  std::vector<std::shared_ptr<PlazaUploadObserver>> alive;
  for (const auto& [key, observer] : _observers) {
    if (auto strong = observer.lock()) alive.push_back(std::move(strong));
  }
  for (const auto& observer : alive) event(*observer);
}

// A queue that can't be read counts as zero.
long PlazaUploadEngine::failedWorkCount() {
  long count = 0;
  for (const SendDataModel& work : TableManager::getAllData().value_or(std::vector<SendDataModel>())) {
    if (work.uploadType == kFailed) ++count;
  }
  return count;
}

void PlazaUploadEngine::readySendWork() {
  // No scan is remembered here: the running upload scans the table again when it ends and finds
  // works added meanwhile.
  if (_uploading) return;
  for (const SendDataModel& work : TableManager::getAllData().value_or(std::vector<SendDataModel>())) {
    if (work.uploadType != kQueued) continue;
    _index = 0;
    tellObservers([](PlazaUploadObserver& observer) { observer.plazaUploadWillStart(); });
    readySendSomethingRequsetWithDic(work);
    return;
  }
}

void PlazaUploadEngine::readySendSomethingRequsetWithDic(const SendDataModel& work) {
  // Taking the work before the request is sent makes a scan that arrives while waiting return at
  // once.
  _uploading = work;
  const std::string url = MHXfrSettings::shared().comicBase() + "app/?c=Plaza/CartoonEditor&a=prepare_upload";
  MHXfrNetworkAPI::prepareUpLoadByUserId(
      Value(work.userid), Value(work.allPages), Value(work.contentStr), Value(work.theme_id), Value(work.worksID),
      Value("0"), Value("0"), url,
      foundation::guard(weak_from_this(), [this](Value& reply) { takePreparation(reply); }),
      // Without a reply the work stays queued and goes out with the next scan.
      foundation::guard(weak_from_this(), [this](const net::NetError&) { _uploading.reset(); }), false);
}

void PlazaUploadEngine::takePreparation(const Value& reply) {
  if (!_uploading) return;
  const auto preparation = UploadPreparation::read(reply);
  if (!preparation) {
    failUpload(kFailedText);
    return;
  }
  _up_serverUrl = preparation->upServer;
  _works_id = preparation->worksID;
  _testStr = preparation->test;
  _src_server_id = preparation->srcServerID;
  // The row goes before the scan, or the same work, still stored as queued, would be picked again.
  // Observers are told first, so they hear this result before the next work's start.
  if (preparation->takenWhole) {
    TableManager::deleteData(*_uploading);
    PlazaQueuedPictures::removeFolder(_uploading->imagePathsStr);
    _uploading.reset();
    HudHelpers::show(kTakenWholeText, kToastSeconds);
    tellObservers([](PlazaUploadObserver& observer) { observer.plazaUploadDidTakeWhole(); });
    readySendWork();
    return;
  }
  // From here the row is no longer "3". The two updates write one column each, so both calls are
  // needed to store the state and the work id.
  _uploading->worksID = _works_id;
  _uploading->uploadType = kUploading;
  TableManager::updateData(*_uploading);
  TableManager::updateWorksID(*_uploading);
  startUpaloadRequest();
}

void PlazaUploadEngine::startUpaloadRequest() {
  if (!_uploading) return;
  // The folder is listed anew for each page, so its files must stay unchanged until the upload
  // ends. With two pictures, _index 0 and 1 are valid and 2 fails; an empty folder fails at once.
  const auto pictures = PlazaQueuedPictures::pictures(_uploading->imagePathsStr);
  if (_index < 0 || static_cast<std::size_t>(_index) >= pictures.size()) {
    // The server asked for a page the work does not have: the upload is stuck.
    failUpload(kFailedText);
    return;
  }
  // The server counts from 1: _index 0 sends the first picture as page "1" under the name
  // "upload_1". The page follows the position in the sorted list, not the number in the file name.
  const std::string page = std::to_string(_index + 1);
  MHXfrImageDictionary images = {
      {"upload_" + page, graphics::Image::fromFile(pictures[static_cast<std::size_t>(_index)])}};
  const std::string key = MHXfrUploadKey::keyFor(_uploading->userid, _works_id, page);
  const double allPages = foundation::doubleValue(Value(_uploading->allPages));
  // Copied for the progress closure, because _index moves on with the page replies.
  const long pageNumber = _index + 1;
  MHXfrNetworkAPI::uploadImageByUI(
      Value("0"), Value("0"), Value(_uploading->userid), Value(page), Value(_works_id), std::move(images),
      _up_serverUrl, nullptr, Value(key), Value(_testStr), Value(_src_server_id),
      // The request layer reports progress on the main thread.
      foundation::guard(weak_from_this(),
                        [this, pageNumber, allPages](std::int64_t, std::int64_t, double fraction) {
                          // Rounds to two decimals by way of text: 0.666 becomes "0.67" and then
                          // 0.67.
                          char rounded[16];
                          std::snprintf(rounded, sizeof rounded, "%.2f", fraction);
                          const double progress = std::atof(rounded);
                          tellObservers([&](PlazaUploadObserver& observer) {
                            observer.plazaUploadDidProgress(progress, pageNumber, allPages);
                          });
                        }),
      foundation::guard(weak_from_this(), [this](Value& reply) { takePageReply(reply); }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          if (_uploading) failUpload(kOfflineText);
                        }),
      false);
}

void PlazaUploadEngine::takePageReply(const Value& reply) {
  if (!_uploading) return;
  switch (PageUploadReply::outcome(reply)) {
    case PageUploadReply::Outcome::refused:
      failUpload(kFailedText);
      return;
    // The server's status decides whether to go on; allPages is not consulted.
    case PageUploadReply::Outcome::nextPage:
      ++_index;
      startUpaloadRequest();
      return;
    case PageUploadReply::Outcome::finished:
      finishUpload();
      return;
  }
}

void PlazaUploadEngine::finishUpload() {
  _index = 0;
  long failed = 0;
  for (const SendDataModel& work : TableManager::getAllData().value_or(std::vector<SendDataModel>())) {
    // The published work's own row must stay out of the count: it is still stored as "1", which
    // getAllData() reads as failed.
    if (work.imagePathsStr != _uploading->imagePathsStr) {
      if (work.uploadType == kFailed) ++failed;
      continue;
    }
    TableManager::deleteData(work);
    PlazaQueuedPictures::removeFolder(work.imagePathsStr);
  }
  _uploading.reset();
  HudHelpers::show(kPublishedText, kToastSeconds);
  readySendWork();
  tellObservers([failed](PlazaUploadObserver& observer) { observer.plazaUploadDidFinish(failed); });
}

void PlazaUploadEngine::failUpload(const char* message) {
  HudHelpers::show(message, kToastSeconds);
  // The failed state must be stored before the scan below. After a refused preparation the row
  // still reads "3", and the scan would otherwise send the same work again without end. The
  // pictures and the row remain.
  SendDataModel failed = *_uploading;
  failed.uploadType = kFailed;
  TableManager::updateData(failed);
  _uploading.reset();
  _index = 0;
  tellObservers([](PlazaUploadObserver& observer) { observer.plazaUploadDidFail(); });
  readySendWork();
}
