// The upload of works published from the image editor, owned by the app
// rather than by a screen. It scans the upload queue when started and on
// "workSendViewController", and sends the first queued work ("3"): the comic
// API prepares it (its work id and upload server), then its pictures go one
// page per request. The row reads "1" while its pages go out, is deleted
// (with its pictures' folder) when the work is published, and becomes "2"
// when the server refuses it or a page cannot be sent. One work at a time; a
// scan during an upload waits for it, and every finished or failed upload
// scans again. A preparation without a reply leaves the work queued for the
// next scan. An upload cut off with the app reads as failed ("2") at the next
// start, as every stored "1" does.
//
// Results are told in a toast on the key window and to the observers (the
// plaza home shows the sending bar and the failure row from them). Main
// thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Shared/SendQueue/SendDataModel.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"

class PlazaUploadObserver;

class PlazaUploadEngine : public std::enable_shared_from_this<PlazaUploadEngine> {
 public:
  static constexpr const char* kWorkSendNotification = "workSendViewController";
  static constexpr const char* kQueued = "3";
  static constexpr const char* kUploading = "1";
  static constexpr const char* kFailed = "2";
  static constexpr const char* kPublishedText = "作品上传成功";
  static constexpr const char* kTakenWholeText = "上传成功";
  static constexpr const char* kFailedText = "作品上传失败";
  static constexpr const char* kOfflineText = "作品上传失败，请检查网络设置";
  static constexpr double kToastSeconds = 1;

  // Listens for "workSendViewController" from the start; scans once start() runs.
  static std::shared_ptr<PlazaUploadEngine> create();

  // Opens the queue and scans it on the next turn of the main loop; the
  // engine becomes the app's engine.
  void start();
  // The engine started last, while its owner keeps it; null when none.
  static std::shared_ptr<PlazaUploadEngine> appEngine();
  // Starts the first queued work unless one is going out.
  void readySendWork();
  bool isUploading() const { return _uploading.has_value(); }

  // The observer is held weakly and hears until the subscription ends.
  [[nodiscard]] foundation::Subscription addObserver(std::weak_ptr<PlazaUploadObserver> observer);

  // The works that read as failed in the queue.
  static long failedWorkCount();

 private:
  PlazaUploadEngine() = default;
  void setup();
  void readySendSomethingRequsetWithDic(const SendDataModel& work);
  void takePreparation(const foundation::Value& reply);
  void startUpaloadRequest();
  void takePageReply(const foundation::Value& reply);
  void finishUpload();
  // Marks the work failed (only its own row) and starts the next one.
  void failUpload(const char* message);
  template <class Event>
  void tellObservers(const Event& event);

  foundation::Subscription _workSendObservation;
  std::map<long, std::weak_ptr<PlazaUploadObserver>> _observers;
  long _nextObserver = 0;

  // The work going out, if any; of the upload only its row's state is stored.
  std::optional<SendDataModel> _uploading;
  long _index = 0;
  std::string _works_id;
  std::string _up_serverUrl;
  std::string _testStr;
  std::string _src_server_id;
};
