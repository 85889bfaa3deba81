/*
 * Runs the common part of a chapter picker screen: it builds the footer, the order button and the
 * manager button, and takes a tap on download through the free-space check to the subclass. The
 * order button and the rows form one state, so a tap flips both. A download book is looked up or
 * made in the shared downloader, and once followed it reports back here, where progress is matched
 * to a row and that row is laid out again. Subclasses supply the rows, and createFooter has to run
 * before the free-space line can allow a download without a question.
 */
#include "app/Download/ComicDownloadPickerController.h"

#include "app/General/Categorys/UIButtonHelp.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Utility/KPDiskMemoryShower.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Download/KPComicDownloadBook.h"
#include "app/Shared/Download/KPComicDownloadChapter.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/Shared/Download/KPDownloadBookcaseViewController.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"

// The label is sent as both the key and the value of the event's single parameter.
void ComicDownloadPickerController::pickerEvent(const std::string& pv, const std::string& uv, const std::string& text) {
  AnalyticsEvents::kp_eventPV(pv, uv, foundation::Value{{text, text}});
}

std::string ComicDownloadPickerController::bookID() const {
  return foundation::stringValue(_downLoadListDic, "bookid");
}

std::shared_ptr<KPComicDownloadBook> ComicDownloadPickerController::queuedBook() const {
  return KPComicDownloader::shareInstance().selectBook(bookID());
}

// An existing book is returned as it is, so comicType, title and thumb count only for a comic the
// downloader does not know yet. The id is read straight from the dictionary here, not through the
// virtual bookID(), so setDownLoadListDic must have supplied "bookid" first.
std::shared_ptr<KPComicDownloadBook> ComicDownloadPickerController::downloadBook(unsigned comicType) {
  auto& downloader = KPComicDownloader::shareInstance();
  const std::string id = foundation::stringValue(_downLoadListDic, "bookid");
  auto book = downloader.selectBook(id);
  if (!book) {
    book = KPComicDownloadBook::getInstanceWithBookID(id, foundation::stringValue(_downLoadListDic, "title"), comicType);
    book->setThumbURLString(foundation::stringValue(_downLoadListDic, "thumb"));
    downloader.addBook({book});
  }
  return book;
}

// The book gets a weak reference, so a download that outlasts the screen does not keep the picker
// alive.
void ComicDownloadPickerController::followBook(KPComicDownloadBook& book) {
  auto self = std::static_pointer_cast<ComicDownloadPickerController>(sharedController());
  book.setComicDelegate(std::weak_ptr<KPComicdownloadComponetDelegate>(self));
}

void ComicDownloadPickerController::createFooter(bool white) {
  const double width = view()->bounds().size.width;
  const double screenHeight = ui::Screen::mainScreen().bounds().size.height;
  auto pannel = KPDownloadPannel::create();
  auto frame = pannel->frame();
  // Stacks the footer upwards from the bottom, leaving kBarsHeight for the bars above the view. On
  // a 667-point screen with a bar 50 high, the bar starts at 667 - 64 - 50 = 553 and the
  // free-space line at 553 - 26 = 527.
  frame.origin.y = screenHeight - kBarsHeight - frame.size.height;
  pannel->setFrame(frame);
  if (white) pannel->setBackgroundColor(graphics::Color::whiteColor());
  auto self = std::static_pointer_cast<ComicDownloadPickerController>(sharedController());
  pannel->setDelegate(std::weak_ptr<KPDownloadPannelDelegate>(self));
  view()->addSubview(pannel);
  _pannelView = pannel;

  auto shower = KPDiskMemoryShower::initWithFrame({0, 0, width, kShowerHeight}, false);
  shower->setFrame({0, frame.origin.y - kShowerHeight, width, kShowerHeight});
  if (white) shower->setBackgroundColor(graphics::Color::whiteColor());
  view()->addSubview(shower);
  _diskShowerView = shower;
}

void ComicDownloadPickerController::addOrderButton(ui::View& header, const std::string& accessibilityId,
                                                   double centerY) {
  const double screenWidth = ui::Screen::mainScreen().bounds().size.width;
  auto order = ui::Button::create({screenWidth - 70, 0, 70, 38});
  order->setAccessibilityIdentifier(accessibilityId);
  // Only the vertical centre moves; x keeps the value from the frame, which leaves the button
  // flush with the right screen edge.
  order->setCenter({order->center().x, centerY});
  order->setContentEdgeInsets({0, 0, 0, 30});
  order->setTitle("正序");
  order->setImage(graphics::Image::named("iconTM_detail_daoxu"));
  order->setTitle("倒序", ui::ControlState::selected);
  order->setImage(graphics::Image::named("iconTM_detail_zhengxu"), ui::ControlState::selected);
  if (auto image = order->imageView()) image->setContentMode(ui::ContentMode::scaleAspectFit);
  order->setTitleColor(UIColorUtilitys::changeColorToRGB("666666"));
  order->titleLabel()->setFont(graphics::Font::systemFont(11));
  UIButtonHelp::placeImageAfterTitle(*order);
  order->addTarget(ui::ControlEvents::touchUpInside,
                   foundation::guard(weak_from_this(), [this](ui::Control&) { reverseBtnHandler(); }));
  // Starts selected, which stands for the rows in their given order. DownLoadListController relies
  // on this: it reverses freshly built tiles only while the button is not selected.
  order->setSelected(true);
  header.addSubview(order);
  _reverseBtn = order;
}

void ComicDownloadPickerController::createManagerButton(const std::string& accessibilityId) {
  setATitleView("下载选择");
  _rightBarButton = ui::Button::create({0, 0, 70, 30});
  _rightBarButton->setTag(901);
  _rightBarButton->setAccessibilityIdentifier(accessibilityId);
  _rightBarButton->titleLabel()->setFont(graphics::Font::systemFont(15));
  _rightBarButton->setTitle("下载管理");
  _rightBarButton->setTitleColor(graphics::Color::white(0.5));
  _rightBarButton->addTarget(ui::ControlEvents::touchUpInside,
                             foundation::guard(weak_from_this(), [this](ui::Control&) { rightBarButtonItemHandler(); }));
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(_rightBarButton));
}

// Prefers the navigation controller's view, so the HUD covers the bar as well, and falls back to
// the picker's own view. Since it removes itself when hidden, callers only need to call hide.
std::shared_ptr<ui::ProgressHUD> ComicDownloadPickerController::showPickerHUD() {
  auto navigation = navigationController();
  auto hud = ui::ProgressHUD::showHUDAddedTo(navigation ? navigation->view() : view(), true);
  hud->setRemoveFromSuperViewOnHide(true);
  return hud;
}

// The button flips before the rows, so a subclass that reads isSelected() in reverseRows() sees
// the new order.
void ComicDownloadPickerController::reverseBtnHandler() {
  pickerEvent("event_cartoon_download_sort_pv", "event_cartoon_download_sort_uv", "下载选择页_排序按钮");
  if (auto order = reverseBtn()) order->setSelected(!order->isSelected());
  reverseRows();
}

void ComicDownloadPickerController::rightBarButtonItemHandler() {
  pickerEvent("event_cartoon_download_manage_pv", "event_cartoon_download_manage_uv", "下载选择页_下载管理按钮");
  if (auto navigation = navigationController()) {
    navigation->pushViewController(KPDownloadBookcaseViewController::create(), true);
  }
}

// A selected button ignores the tap. The download starts at once only if the free-space line
// exists and reports enough room; a missing line is treated like short storage and leads to the
// question, whose callback then starts the same task.
void ComicDownloadPickerController::downloadBtnCliked(ui::Button& button) {
  if (button.isSelected()) return;
  auto shower = diskShowerView();
  if (shower && shower->enough()) {
    startDownLoadTask();
    return;
  }
  AppScreens::shared().showDeleteQuestion(
      sharedController(), AppScreens::DeleteQuestion::shortStorage,
      foundation::guard(weak_from_this(), [this] { startDownLoadTask(); }), nullptr);
}

// Reports about anything but a chapter, such as the whole book, are dropped by the cast. The row
// is found by comparing model pointers, not ids, so it must hold the very object the downloader
// works on. The progress number is not passed on; relayoutRow gets just the index.
void ComicDownloadPickerController::componentProgressHasChanged(
    const std::shared_ptr<KPComicdownloadComponet>& component, double) {
  auto chapter = std::dynamic_pointer_cast<KPComicDownloadChapter>(component);
  if (!chapter) return;
  for (std::size_t index = 0; index < pickerRowCount(); ++index) {
    if (pickerRowChapter(index) == chapter->chapterModel()) {
      relayoutRow(index);
      return;
    }
  }
}
