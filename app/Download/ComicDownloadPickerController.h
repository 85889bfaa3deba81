// What the two comic chapter pickers share: the comic they pick for, the
// bottom bar (all, download) over the free-space line, the order button,
// "下载管理", the free-space question before a download, the comic's
// download book and the progress of its queued chapters. The pickers give
// the rows and how they are shown.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Download/KPDownloadPannel.h"
#include "app/Shared/Download/KPComicdownloadComponetDelegate.h"
#include "platform/foundation/Value.h"

class KPComicChapterModel;
class KPComicDownloadBook;
class KPDiskMemoryShower;
namespace ui {
class Button;
class ProgressHUD;
}  // namespace ui

class ComicDownloadPickerController : public FatherViewController,
                                      public KPComicdownloadComponetDelegate,
                                      public KPDownloadPannelDelegate {
 public:
  static constexpr double kShowerHeight = 26;

  // The comic: "bookid", "title", "thumb".
  const foundation::Value& downLoadListDic() const { return _downLoadListDic; }
  void setDownLoadListDic(foundation::Value book) { _downLoadListDic = std::move(book); }

  std::shared_ptr<KPDownloadPannel> pannelView() const { return _pannelView.lock(); }
  std::shared_ptr<KPDiskMemoryShower> diskShowerView() const { return _diskShowerView.lock(); }
  std::shared_ptr<ui::Button> reverseBtn() const { return _reverseBtn.lock(); }

  // Hands the chosen chapters to the download book (locked ones through the
  // chapter gate first).
  virtual void startDownLoadTask() = 0;
  // Flips the order button and the rows.
  void reverseBtnHandler();
  // Opens the download manager.
  void rightBarButtonItemHandler();

  // KPDownloadPannelDelegate: asks first when the free space is short.
  void downloadBtnCliked(ui::Button& button) override;
  // KPComicdownloadComponetDelegate: lays out the row of the chapter.
  void componentProgressHasChanged(const std::shared_ptr<KPComicdownloadComponet>& component,
                                   double progress) override;

 protected:
  static constexpr double kBarsHeight = 64;

  ComicDownloadPickerController() = default;

  virtual std::string bookID() const;
  std::shared_ptr<KPComicDownloadBook> queuedBook() const;
  // The comic's download book, added to the downloader when new (comicType
  // 0 paged, 1 vertical).
  std::shared_ptr<KPComicDownloadBook> downloadBook(unsigned comicType);
  // Tells the book's progress to this picker.
  void followBook(KPComicDownloadBook& book);

  // The bottom bar and the free-space line over it, white when asked.
  void createFooter(bool white);
  // The order button in header, centred at centerY: selected shows "倒序".
  void addOrderButton(ui::View& header, const std::string& accessibilityId, double centerY);
  // The title and the "下载管理" button.
  void createManagerButton(const std::string& accessibilityId);
  std::shared_ptr<ui::ProgressHUD> showPickerHUD();
  static void pickerEvent(const std::string& pv, const std::string& uv, const std::string& text);

  virtual void reverseRows() = 0;
  virtual std::size_t pickerRowCount() const = 0;
  virtual std::shared_ptr<KPComicChapterModel> pickerRowChapter(std::size_t index) const = 0;
  virtual void relayoutRow(std::size_t index) = 0;

 private:
  foundation::Value _downLoadListDic = foundation::Value::object();
  std::weak_ptr<KPDownloadPannel> _pannelView;
  std::weak_ptr<KPDiskMemoryShower> _diskShowerView;
  std::weak_ptr<ui::Button> _reverseBtn;
  std::shared_ptr<ui::Button> _rightBarButton;
};
