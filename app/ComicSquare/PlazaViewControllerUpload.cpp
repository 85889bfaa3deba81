// The plaza home's queued upload: prepare a queued work, send its pictures
// one page per request, show the progress in the header's sending bar, and
// keep the queue's states. One work at a time; a scan during an upload waits
// for it, and every finished or failed upload scans again.
#include <cstdio>
#include <cstdlib>

#include "app/AppScreens.h"
#include "app/ComicSquare/PlazaQueuedPictures.h"
#include "app/ComicSquare/PlazaViewController.h"
#include "app/ComicSquare/View/CFCollectionView.h"
#include "app/ComicSquare/View/PlazaCollectionHeader.h"
#include "app/Shared/SendQueue/TableManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/MHXfrUploadKey.h"
#include "app/ComicSquare/PlazaScreen.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using foundation::Value;

namespace {

constexpr const char* kQueued = "3";
constexpr const char* kUploading = "1";
constexpr const char* kFailed = "2";
constexpr const char* kUploadFailedText = "作品上传失败";
constexpr const char* kUploadOfflineText = "作品上传失败，请检查网络设置";
constexpr double kBarAnimation = 2;


}  // namespace

long PlazaViewController::failedWorkCount() const {
  long count = 0;
  for (const SendDataModel& work : TableManager::getAllData().value_or(std::vector<SendDataModel>())) {
    if (work.uploadType == kFailed) ++count;
  }
  return count;
}

void PlazaViewController::resetSendingDisplay() {
  auto header = _waterfallView->plazaHeaderView();
  if (header) header->reloadView()->setHidden(true);
  setHeaderHeight(baseHeaderHeight());
  _waterfallView->setContentOffset({0, 0}, true);
  if (header) header->grayView()->setFrame({0, 0, plazaScreenWidth(), PlazaCollectionHeader::sendingBarHeight()});
}

void PlazaViewController::readySendWork() {
  if (_uploading) return;
  for (const SendDataModel& work : TableManager::getAllData().value_or(std::vector<SendDataModel>())) {
    if (work.uploadType != kQueued) continue;
    _index = 0;
    resetSendingDisplay();
    readySendSomethingRequsetWithDic(work);
    return;
  }
}

void PlazaViewController::readySendSomethingRequsetWithDic(const SendDataModel& work) {
  _uploading = work;
  const std::string url = MHXfrSettings::shared().comicBase() + "app/?c=Plaza/CartoonEditor&a=prepare_upload";
  MHXfrNetworkAPI::prepareUpLoadByUserId(
      Value(work.userid), Value(work.allPages), Value(work.contentStr), Value(work.theme_id), Value(work.worksID),
      Value("0"), Value("0"), url,
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!_uploading) return;
                          if (!MHXfrReply::isCodeZero(reply)) {
                            failUpload(kUploadFailedText);
                            return;
                          }
                          const Value& data = foundation::dictValue(reply, "data");
                          _up_serverUrl = foundation::stringValue(data, "up_server");
                          _works_id = foundation::stringValue(data, "works_id");
                          _testStr = foundation::stringValue(data, "test");
                          _src_server_id = foundation::stringValue(data, "src_server_id");
                          if (foundation::stringValue(data, "up_res") == "1") {
                            TableManager::deleteData(*_uploading);
                            PlazaQueuedPictures::removeFolder(_uploading->imagePathsStr);
                            _uploading.reset();
                            uploadAnimation();
                            return;
                          }
                          _uploading->worksID = _works_id;
                          _uploading->uploadType = kUploading;
                          TableManager::updateData(*_uploading);
                          TableManager::updateWorksID(*_uploading);
                          startUpaloadRequest();
                        }),
      // Without a reply the work stays queued and goes out with the next scan.
      foundation::guard(weak_from_this(), [this](const net::NetError&) { _uploading.reset(); }), false);
}

void PlazaViewController::startUpaloadRequest() {
  if (!_uploading) return;
  const auto pictures = PlazaQueuedPictures::pictures(_uploading->imagePathsStr);
  if (_index < 0 || static_cast<std::size_t>(_index) >= pictures.size()) {
    // The server asked for a page the work does not have: the upload is stuck.
    failUpload(kUploadFailedText);
    return;
  }
  const std::string page = std::to_string(_index + 1);
  MHXfrImageDictionary images = {
      {"upload_" + page, graphics::Image::fromFile(pictures[static_cast<std::size_t>(_index)])}};
  const std::string key = MHXfrUploadKey::keyFor(_uploading->userid, _works_id, page);
  const double allPages = foundation::doubleValue(Value(_uploading->allPages));
  const long pageNumber = _index + 1;
  MHXfrNetworkAPI::uploadImageByUI(
      Value("0"), Value("0"), Value(_uploading->userid), Value(page), Value(_works_id), std::move(images),
      _up_serverUrl, nullptr, Value(key), Value(_testStr), Value(_src_server_id),
      // The request layer reports progress on the main thread.
      foundation::guard(weak_from_this(),
                        [this, pageNumber, allPages](std::int64_t, std::int64_t, double fraction) {
                          char rounded[16];
                          std::snprintf(rounded, sizeof rounded, "%.2f", fraction);
                          sendLoadingViewWithProgress(std::atof(rounded), pageNumber, allPages);
                        }),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!_uploading) return;
                          if (!MHXfrReply::isCodeZero(reply)) {
                            failUpload(kUploadFailedText);
                            return;
                          }
                          if (foundation::intValue(foundation::dictValue(reply, "data"), "status") == 1) {
                            ++_index;
                            startUpaloadRequest();
                            return;
                          }
                          finishUpload();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          if (_uploading) failUpload(kUploadOfflineText);
                        }),
      false);
}

void PlazaViewController::finishUpload() {
  _index = 0;
  const auto works = TableManager::getAllData().value_or(std::vector<SendDataModel>());
  long failed = 0;
  for (const SendDataModel& work : works) {
    if (work.uploadType == kFailed && work.imagePathsStr != _uploading->imagePathsStr) ++failed;
    if (work.imagePathsStr == _uploading->imagePathsStr) {
      TableManager::deleteData(work);
      PlazaQueuedPictures::removeFolder(work.imagePathsStr);
    }
  }
  _uploading.reset();
  UIViewControllerKP_helper::showMessage(*this, "作品上传成功");
  downloadPlazaHomeWaterfallData();
  readySendWork();
  if (failed > 0) {
    showSendFailureButtonByIsHidden(false);
  } else {
    setFailureButtonTitle();
  }
}

void PlazaViewController::failUpload(const char* message) {
  UIViewControllerKP_helper::showMessage(*this, message);
  SendDataModel failed = *_uploading;
  failed.uploadType = kFailed;
  TableManager::updateData(failed);
  _uploading.reset();
  _index = 0;
  showSendFailureButtonByIsHidden(true);
  readySendWork();
}

void PlazaViewController::sendLoadingViewWithProgress(double progress, long page, double allPages) {
  auto header = _waterfallView->plazaHeaderView();
  if (!header || allPages <= 0) return;
  header->sendLodingView()->setHidden(false);
  const double width = plazaScreenWidth();
  const double share = width / allPages;
  const double x = static_cast<double>(page - 1) * share + share * progress;
  auto cover = header->grayView();
  ui::View::animate(kBarAnimation, [cover, x, width] {
    cover->setFrame({x, 0, width - x, PlazaCollectionHeader::sendingBarHeight()});
  });
}

void PlazaViewController::uploadAnimation() {
  resetSendingDisplay();
  auto header = _waterfallView->plazaHeaderView();
  if (!header) return;
  header->sendLodingView()->setHidden(false);
  auto cover = header->grayView();
  const double width = plazaScreenWidth();
  ui::View::animate(
      kBarAnimation, [cover, width] { cover->setFrame({width, 0, 0, PlazaCollectionHeader::sendingBarHeight()}); },
      foundation::guard(weak_from_this(), [this](bool) {
        UIViewControllerKP_helper::showMessage(*this, "上传成功");
        downloadPlazaHomeWaterfallData();
        readySendWork();
      }));
}

void PlazaViewController::showSendFailureButtonByIsHidden(bool sendingBarHidden) {
  auto header = _waterfallView->plazaHeaderView();
  if (header) header->sendLodingView()->setHidden(sendingBarHidden);
  setHeaderHeight(failureHeaderHeight());
  if (header) header->reloadView()->setHidden(false);
  setFailureButtonTitle();
  if (header) {
    header->setReloadButtonBlock(foundation::guard(weak_from_this(), [this] {
      auto failures = AppScreens::shared().sendFailures();
      if (failures && navigationController()) navigationController()->pushViewController(failures, true);
    }));
  }
}

void PlazaViewController::setFailureButtonTitle() {
  if (!_waterfallView) return;
  const long count = failedWorkCount();
  auto header = _waterfallView->plazaHeaderView();
  if (count > 0) {
    if (header) header->failureNum()->setText(std::to_string(count));
    return;
  }
  if (header) header->reloadView()->setHidden(true);
  setHeaderHeight(baseHeaderHeight());
}
