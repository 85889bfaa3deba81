// Download screens driven as a user drives them, on top of the chapter gate
// fixture (stand-in servers, Wi-Fi, nobody logged in, a screen at the root
// of a navigation stack): a fresh download queue for each test, and books
// put into it by hand with chapters in chosen states.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../BOOK/UnlockTestSupport.h"
#include "app/General/Utility/KPDiskMemoryShower.h"
#include "app/Shared/Download/KPComicChapterModel.h"
#include "app/Shared/Download/KPComicDownloadBook.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/Shared/Download/KPComicdownloadComponet.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "testing/ReplyGate.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace downloadtest {

class DownloadScreensFixture : public unlocktest::UnlockFixture {
 protected:
  DownloadScreensFixture() {
    KPComicDownloader::resetShareInstance();
    APPSetManager::resetForTesting();
  }
  ~DownloadScreensFixture() override {
    _pageListGate->open();
    _window.reset();
    _navigation.reset();
    KPComicDownloader::resetShareInstance();
    APPSetManager::resetForTesting();
  }

  struct Chapter {
    std::string id;
    unsigned state;
    std::int64_t size = 2048 * 1024;
    double progress = 0;
  };

  // A queued book whose chapters stand in the given states; nothing starts.
  std::shared_ptr<KPComicDownloadBook> queueBook(const std::string& bookID, const std::string& title,
                                                 const std::vector<Chapter>& chapters, unsigned comicType = 0) {
    auto& downloader = KPComicDownloader::shareInstance();
    if (!downloader.isLoad()) downloader.loadSQDBData();
    auto book = KPComicDownloadBook::getInstanceWithBookID(bookID, title, comicType);
    std::vector<std::shared_ptr<KPComicChapterModel>> models;
    for (const auto& chapter : chapters) {
      models.push_back(KPComicChapterModel::getInstanceWithChapterID(chapter.id, chapter.state, chapter.size,
                                                                     chapter.progress, "第" + chapter.id + "话"));
    }
    book->addChapterModels(models);
    downloader.addBook({book});
    return book;
  }

  // From now on the server keeps chapter page lists until the test ends:
  // a chapter the test starts stays downloading while the test looks at it,
  // however fast or slow the replies would have come.
  void holdPageLists() {
    _server->router().action(devserver::ServerRole::comic, "BookDetail", "get_chapter",
                             [gate = _pageListGate](const devserver::DevRequest&, devserver::ServerContext&) {
                               gate->wait();
                               return devserver::DevReply::failure(1, "the test has ended");
                             });
  }

  void push(const std::shared_ptr<ui::ViewController>& screen) {
    _navigation->pushViewController(screen, false);
    drain();
  }

  // The size bar's line, once the bar shows one.
  static std::optional<std::string> barLine(const std::shared_ptr<KPDiskMemoryShower>& bar) {
    auto label = bar ? bar->label() : nullptr;
    if (!label) return std::nullopt;
    return label->text();
  }

  // Taps a start button; the test machine's free space decides whether the
  // low-space pop-up asks first, and "是" answers it.
  void tapStart(const std::shared_ptr<ui::View>& button) {
    ASSERT_TRUE(ui::testing::tap(button));
    drain();
    if (ui::testing::showsText(_window, "设备空间不足")) answerPopUp("是");
  }

  // Presses a button of the delete / short-space pop-up and lets it close.
  void answerPopUp(const std::string& title) {
    auto button = ui::testing::findByText(_window, title);
    ASSERT_TRUE(button) << title;
    ASSERT_TRUE(ui::testing::tap(button));
    advance(0.5);
  }

 private:
  std::shared_ptr<testsupport::ReplyGate> _pageListGate = std::make_shared<testsupport::ReplyGate>();
};

}  // namespace downloadtest
