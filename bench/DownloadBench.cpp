// Downloading one 50-page comic chapter from a local server: the main thread's
// work of the app's comic download queue next to a plain curl multi loop
// that fetches the same page list and the same 50 pages and writes the same
// files, which is the limit.
//
// The server runs on threads of its own; everything the app and the baseline
// do runs on the main thread. To count only one chapter's work, leave out
// the warm-up and the set-up:
//   valgrind --tool=callgrind --separate-threads=yes
//     --toggle-collect='*measuredAppChapter*' build/bench/DownloadBench
//     --benchmark_filter=BM_AppChapter --benchmark_min_time=0
// and likewise '*measuredCurlChapter*' with BM_CurlMultiChapter.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <httplib.h>

#include "app/General/User/UserManager.h"
#include "app/Shared/Download/KPComicChapterModel.h"
#include "app/Shared/Download/KPComicDownloadBook.h"
#include "app/Shared/Download/KPComicDownloadPickerRow.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/net/Reachability.h"

namespace {

constexpr int kPages = 50;
constexpr std::size_t kPageBytes = 64 * 1024;
constexpr long kConnectionsPerHost = 6;  // the download engine's default
constexpr const char* kBookID = "7001";

std::string pagePath(const std::string& chapterID, int number) {
  return "page/" + chapterID + "/" + std::to_string(number) + ".jpg";
}

std::string imageID(const std::string& chapterID, int number) { return chapterID + std::to_string(100 + number); }

// The comic API's chapter reply and the page pictures, on 127.0.0.1.
class ChapterServer {
 public:
  ChapterServer() : _page(kPageBytes, '\0') {
    for (std::size_t i = 0; i < _page.size(); ++i) _page[i] = static_cast<char>(i * 131 % 251);
    _server.Get("/app/", [this](const httplib::Request& request, httplib::Response& response) {
      response.set_content(chapterReply(request.get_param_value("cid")), "text/html");
    });
    _server.Get(R"(/page/.+)", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(_page, "image/jpeg");
    });
    // A cover that loads, so a book rebuilt from the database finds it on disk.
    const auto cover = graphics::Image::solidColor(graphics::Color::hex(0x336699))->pngData();
    _cover.assign(cover->begin(), cover->end());
    _server.Get("/cover.png", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(_cover, "image/png");
    });
    // Keep-alive connections hold a thread each: enough for every engine's connections.
    _server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
  }
  ~ChapterServer() {
    _server.stop();
    _thread.join();
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
  std::string chapterURL(const std::string& chapterID) const {
    return base() + "app/?c=BookDetail&a=get_chapter&cid=" + chapterID;
  }

  std::string chapterReply(const std::string& chapterID) const {
    foundation::Value pages = foundation::Value::array();
    for (int number = 1; number <= kPages; ++number) {
      foundation::Value page = foundation::Value::object();
      page["id"] = imageID(chapterID, number);
      page["page"] = std::to_string(number);
      page["image"] = pagePath(chapterID, number);
      page["width"] = "800";
      page["height"] = "1200";
      pages.push_back(page);
    }
    foundation::Value data = foundation::Value::object();
    data["cid"] = chapterID;
    data["bid"] = kBookID;
    data["name"] = "第" + chapterID + "话";
    data["cdn"] = base();
    data["data"] = pages;
    foundation::Value reply = foundation::Value::object();
    reply["code"] = 0;
    reply["msg"] = "";
    reply["data"] = data;
    return foundation::writeJSON(reply);
  }

 private:
  httplib::Server _server;
  std::string _page;
  std::string _cover;
  int _port = 0;
  std::thread _thread;
};

ChapterServer& server() {
  static ChapterServer instance;
  return instance;
}

// A home folder of its own for the program's run, removed at the end.
class BenchHome {
 public:
  BenchHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brimel-download-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) _home = pattern;
    foundation::Sandbox::setHomeDirectory(_home);
    foundation::UserDefaults::resetStandardUserDefaults();
  }
  ~BenchHome() {
    std::error_code error;
    if (!_home.empty()) std::filesystem::remove_all(_home, error);
  }
  const std::filesystem::path& path() const { return _home; }

 private:
  std::filesystem::path _home;
};

BenchHome& home() {
  static BenchHome instance;
  return instance;
}

// Chapter ids of the runs: every download is of a chapter not downloaded before.
std::string nextChapterID() {
  static long next = 7001000;
  return std::to_string(++next);
}

class ChosenChapter : public KPComicDownloadPickerRow {
 public:
  explicit ChosenChapter(std::string chapterID) : _chapterID(std::move(chapterID)) {}
  bool isChosenForDownload() const override { return true; }
  void markHandedToBook() override {}
  std::string downloadChapterID() const override { return _chapterID; }
  std::string downloadChapterTitle() const override { return "第" + _chapterID + "话"; }
  unsigned downloadLockStatus() const override { return 0; }
  std::int64_t downloadSizeForQuality(unsigned) const override { return 0; }
  void setDownloadModel(std::shared_ptr<KPComicChapterModel>) override {}

 private:
  std::string _chapterID;
};

// --- The app: the comic download queue ---

class AppDownloads {
 public:
  AppDownloads() {
    home();
    foundation::DebugLog::setSilenced(true);
    _loop = &foundation::RunLoop::resetMain(std::make_shared<foundation::SystemClock>());
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
    MHXfrSettings::shared().setComicBase(server().base());
    KPComicDownloader& queue = KPComicDownloader::shareInstance();
    // As the chapter picker does before anything is chosen.
    queue.loadSQDBData();
    queue.setImageBaseURLString(server().base());
    // Barrage is fetched after the chapter is done: not part of the download.
    queue.setPageBarrageFetcher(nullptr);
    // A repetition finds the book of the last one rebuilt from the database.
    _book = queue.selectBook(kBookID);
    if (!_book) {
      _book = KPComicDownloadBook::getInstanceWithBookID(kBookID, "下载", 0);
      _book->setThumbURLString(server().base() + "cover.png");
      queue.addBook({_book});
    }
  }
  ~AppDownloads() {
    KPComicDownloader::resetShareInstance();
    DataBase::sharedDataBase().closeDataBase();
  }

  // Chooses one new chapter and runs the main loop until it is downloaded.
  bool downloadChapter() {
    const std::string chapterID = nextChapterID();
    _book->addChapterModelsWithDownLoadListCellModel({std::make_shared<ChosenChapter>(chapterID)});
    const auto model = _book->selectChapterModel(chapterID);
    if (!model) return false;
    while (model->state() != KPDownloadStateFinished && model->state() != KPDownloadStateStopped) {
      _loop->runOnce(1);
    }
    // The book's own end of the chapter (its rows, the next start) has run.
    while (_book->state() == KPDownloadStateDownloading) _loop->runOnce(1);
    return model->state() == KPDownloadStateFinished;
  }

 private:
  foundation::RunLoop* _loop = nullptr;
  std::shared_ptr<KPComicDownloadBook> _book;
};

[[gnu::noinline]] bool measuredAppChapter(AppDownloads& downloads) { return downloads.downloadChapter(); }

void BM_AppChapter(benchmark::State& state) {
  AppDownloads downloads;
  // The first chapter opens the database, the connections and the cover.
  if (!downloads.downloadChapter()) state.SkipWithError("warm-up download failed");
  for (auto _ : state) {
    if (!measuredAppChapter(downloads)) state.SkipWithError("download failed");
  }
  state.SetItemsProcessed(state.iterations() * kPages);
}
BENCHMARK(BM_AppChapter)->Unit(benchmark::kMillisecond);

// --- The baseline: a curl multi loop ---

struct Transfer {
  std::string body;
  std::FILE* file = nullptr;
  std::filesystem::path partial;
  std::filesystem::path final;
};

size_t appendToBody(char* bytes, size_t size, size_t count, void* userData) {
  static_cast<Transfer*>(userData)->body.append(bytes, size * count);
  return size * count;
}

size_t writeToFile(char* bytes, size_t size, size_t count, void* userData) {
  return std::fwrite(bytes, size, count, static_cast<Transfer*>(userData)->file) * size;
}

class CurlDownloads {
 public:
  CurlDownloads() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    home();
    _multi = curl_multi_init();
    curl_multi_setopt(_multi, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
  }
  ~CurlDownloads() {
    for (CURL* easy : _idle) curl_easy_cleanup(easy);
    curl_multi_cleanup(_multi);
  }

  // Fetches the page list, then every page into a partial file moved to its
  // name once whole, as the app does.
  bool downloadChapter() {
    const std::string chapterID = nextChapterID();
    Transfer list;
    CURL* listHandle = handle(server().chapterURL(chapterID));
    curl_easy_setopt(listHandle, CURLOPT_WRITEFUNCTION, &appendToBody);
    curl_easy_setopt(listHandle, CURLOPT_WRITEDATA, &list);
    if (!run({listHandle})) return false;
    const foundation::Value reply = foundation::parseJSON(list.body).value_or(foundation::Value());
    const foundation::Value& data = foundation::dictValue(reply, "data");
    const foundation::Value& items = foundation::arrayValue(data, "data");
    if (items.size() != static_cast<std::size_t>(kPages)) return false;

    const std::filesystem::path folder = home().path() / "Documents" / "curl" / chapterID;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::vector<Transfer> pages(items.size());
    std::vector<CURL*> handles;
    for (std::size_t i = 0; i < items.size(); ++i) {
      Transfer& page = pages[i];
      const std::string name = foundation::stringValue(items[i], "page") + "&" + foundation::stringValue(items[i], "id");
      page.final = folder / (name + ".png");
      page.partial = folder / ("." + name + ".part");
      page.file = std::fopen(page.partial.c_str(), "wb");
      if (!page.file) return false;
      CURL* easy = handle(server().base() + foundation::stringValue(items[i], "image"));
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &writeToFile);
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, &page);
      handles.push_back(easy);
    }
    const bool ok = run(handles);
    for (Transfer& page : pages) {
      std::fclose(page.file);
      std::filesystem::rename(page.partial, page.final, error);
    }
    return ok && !error;
  }

 private:
  CURL* handle(const std::string& url) {
    CURL* easy = nullptr;
    if (_idle.empty()) {
      easy = curl_easy_init();
    } else {
      easy = _idle.back();
      _idle.pop_back();
    }
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    return easy;
  }

  bool run(const std::vector<CURL*>& handles) {
    for (CURL* easy : handles) curl_multi_add_handle(_multi, easy);
    bool ok = true;
    int running = 0;
    do {
      curl_multi_perform(_multi, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        ok = ok && message->data.result == CURLE_OK;
        curl_multi_remove_handle(_multi, message->easy_handle);
        _idle.push_back(message->easy_handle);
      }
      if (running > 0) curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
    } while (running > 0);
    return ok;
  }

  CURLM* _multi = nullptr;
  std::vector<CURL*> _idle;
};

[[gnu::noinline]] bool measuredCurlChapter(CurlDownloads& downloads) { return downloads.downloadChapter(); }

void BM_CurlMultiChapter(benchmark::State& state) {
  CurlDownloads downloads;
  if (!downloads.downloadChapter()) state.SkipWithError("warm-up download failed");
  for (auto _ : state) {
    if (!measuredCurlChapter(downloads)) state.SkipWithError("download failed");
  }
  state.SetItemsProcessed(state.iterations() * kPages);
}
BENCHMARK(BM_CurlMultiChapter)->Unit(benchmark::kMillisecond);

}  // namespace
