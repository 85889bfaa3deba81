/*
 * Keeps a chapter-end footer exactly as tall as its content and lays its parts out from top to
 * bottom. The root view reports size changes to keepContentHeight, which puts the height back to
 * the scroll view's; layoutSubViews sets both heights and then tells the host. Subclasses arrange
 * the header in layoutHeaderView, which runs first because the parts below hang from the header's
 * bottom. The switch bar and the comment panel are made on first use, and their taps go to the
 * host or open a new screen.
 */
#include "app/BOOK/KPBRVertBaseFooterViewController.h"

#include <functional>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {

// The footer's root view: tells its owner whenever its size changes, so the
// footer can keep the height of its content.
class KPBRVertFooterRootView : public ui::View {
 public:
  static std::shared_ptr<KPBRVertFooterRootView> create(const foundation::Rect& frame) {
    return std::shared_ptr<KPBRVertFooterRootView>(new KPBRVertFooterRootView(frame));
  }
  void setSizeDidChange(std::function<void()> block) { _sizeDidChange = std::move(block); }
  // Also runs for changes the footer makes itself, so the block has to settle when called again
  // from within.
  void boundsSizeDidChange(foundation::Size /*oldSize*/) override {
    if (_sizeDidChange) _sizeDidChange();
  }

 private:
  explicit KPBRVertFooterRootView(const foundation::Rect& frame) : ui::View(frame) {}
  std::function<void()> _sizeDidChange;
};

}  // namespace

void KPBRVertBaseFooterViewController::loadView() {
  const foundation::Rect screen = ui::Screen::mainScreen().bounds();
  auto root = KPBRVertFooterRootView::create({0, 0, screen.width(), screen.height()});
  root->setBackgroundColor(graphics::Color::whiteColor());
  std::weak_ptr<KPBRVertBaseFooterViewController> weak =
      std::static_pointer_cast<KPBRVertBaseFooterViewController>(sharedController());
  // The root holds this block and the controller holds the root, so a strong pointer here would
  // make a cycle.
  root->setSizeDidChange([weak] {
    if (auto self = weak.lock()) self->keepContentHeight();
  });
  setView(root);
}

void KPBRVertBaseFooterViewController::viewDidLoad() {
  KPBRFooterViewController::viewDidLoad();
  // The footer moves with the reader's own scrolling, so its scroll view must not take the drag.
  contentView()->setScrollEnabled(false);
  keepContentHeight();
}

// Does nothing before the view is loaded, as a size change can arrive while the view is still
// being set up.
void KPBRVertBaseFooterViewController::keepContentHeight() {
  auto root = viewIfLoaded();
  auto content = root ? contentView() : nullptr;
  if (!content) return;
  const double height = content->frame().height();
  // Setting the height reports a size change, which calls this method again; the comparison ends
  // that second call, since the heights are then equal.
  if (root->frame().height() != height) UIViewFrame::setHeight(*root, height);
}

// Made on first call and then reused, so later layouts move the same bar. It reads the footer's
// width and adds itself to the header, and the subclass sets its top.
std::shared_ptr<KPBRSwithChapterView> KPBRVertBaseFooterViewController::swithChapterView() {
  if (_swithChapterView) return _swithChapterView;
  auto bar = KPBRSwithChapterView::initWithFrame({0, 0, view()->bounds().width(), KPBRSwithChapterView::kHeight});
  bar->setDelegate(std::static_pointer_cast<KPBRVertBaseFooterViewController>(sharedController()));
  headerView()->addSubview(bar);
  _swithChapterView = bar;
  return bar;
}

void KPBRVertBaseFooterViewController::layoutSubViews() {
  // Gives the header its final height; the tops below are measured from it. With a 200 high header
  // at the top, the ad starts at 216.
  layoutHeaderView();
  auto banner = ADBanner();
  UIImageViewWebImageClip::setImageWithURLStr(*banner, foundation::stringValue(ADInfo(), "thumb"),
                                              graphics::Image::named("bg_ad_placeholder"), 4, 0,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"), banner->frame().size);
  UIViewFrame::setTop(*banner, headerView()->frame().maxY() + 16);
  auto comments = commentsView();
  UIViewFrame::setTop(*comments, banner->frame().maxY() + 16);
  // The lowest part shown decides the content height. The interest books take that place only when
  // there are some, and they follow the comments without a gap.
  std::shared_ptr<ui::View> last = comments;
  if (!interestBooks().empty()) {
    if (auto interest = interestBooksView()) {
      UIViewFrame::setTop(*interest, comments->frame().maxY());
      last = interest;
    }
  }
  auto content = contentView();
  const double height = last->frame().maxY() + 16;
  // The scroll view gets its height before the root does. Changing the root calls
  // keepContentHeight, which would put the old height back if the scroll view still had it.
  UIViewFrame::setHeight(*content, height);
  content->setContentSize({0, height});
  UIViewFrame::setHeight(*view(), height);
  // Comes last, so the host reads the final height.
  if (auto host = deleagate()) host->adjustFrame();
}

std::shared_ptr<ui::ViewController> KPBRVertBaseFooterViewController::commentVC() {
  // A panel made earlier is reused; the rest runs once, until setCommentVC has stored the new
  // panel.
  if (auto panel = KPBRFooterViewController::commentVC()) return panel;
  auto host = deleagate();
  // Read once, when the panel is made, and kept by the block for the full comment list. The block
  // for a tapped comment asks the host again. Without a host both work on an empty object and its
  // default strings.
  const foundation::Value info = host ? host->getShareInfo() : foundation::Value::object();
  const std::string chapterID = foundation::stringValue(info, "chapterID");
  std::weak_ptr<KPBRVertBaseFooterViewController> weak =
      std::static_pointer_cast<KPBRVertBaseFooterViewController>(sharedController());
  AppScreens::CommentPanelOpening panelOpening;
  panelOpening.bookID = bookID();
  panelOpening.comicType = 1;
  panelOpening.chapterID = chapterID;
  panelOpening.selected = [weak](const std::shared_ptr<TMCommentModel>& model) {
    auto self = weak.lock();
    if (!self || !model) return;
    auto owner = self->deleagate();
    const foundation::Value shared = owner ? owner->getShareInfo() : foundation::Value::object();
    AppScreens::VerticalCommentThreadOpening opening;
    opening.bookID = self->bookID();
    opening.bookTitle = foundation::stringValue(shared, "bookTitle");
    opening.chapterID = model->chapterid;
    // A mes_id of 1 or more marks a reply, and the thread to open is then the one in its reply
    // field. With a mes_id of 0 the comment's own ID is opened.
    const bool isReply = foundation::integerValue(foundation::Value(model->mes_id)) >= 1;
    opening.commentID = isReply ? model->reply : model->ID;
    opening.chapterThumb = foundation::stringValue(shared, "coverUrl");
    opening.userType = model->user_type;
    auto detail = AppScreens::shared().verticalCommentThread(opening);
    if (auto navigation = self->navigationController()) navigation->pushViewController(detail, true);
  };
  panelOpening.frameAdjusted = [weak] {
    if (auto self = weak.lock()) self->fitCommentPanelUnderTitle();
  };
  panelOpening.more = [weak, info](const std::string& commentNum) {
    auto self = weak.lock();
    if (!self) return;
    AppScreens::VerticalCommentsOpening opening;
    opening.bookID = self->bookID();
    opening.bookTitle = foundation::stringValue(info, "bookTitle");
    opening.chapterID = foundation::stringValue(info, "chapterID");
    opening.chapterTitle = foundation::stringValue(info, "chapterTitle");
    opening.chapterThumb = foundation::stringValue(info, "coverUrl");
    opening.chapterCommentNum = commentNum;
    opening.selectIndex = 0;
    opening.loadType = 1;
    auto list = AppScreens::shared().verticalComments(opening);
    if (auto navigation = self->navigationController()) navigation->pushViewController(list, true);
    // Counted even when there is no navigation controller to push the list on.
    self->MOBAllCommentBtn();
  };
  auto panel = AppScreens::shared().commentPanel(panelOpening);
  setCommentVC(panel);
  return panel;
}

void KPBRVertBaseFooterViewController::preBtnDidClicked(ui::Button& button) {
  // The host may replace this footer while it switches chapters; the pointer keeps the controller
  // alive for the rest of the method.
  auto keep = sharedController();
  if (auto host = deleagate()) host->preBtnClicked(button);
  MOBPreBtn();
}

void KPBRVertBaseFooterViewController::nextBtnDidClicked(ui::Button& button) {
  auto keep = sharedController();
  if (auto host = deleagate()) host->nextBtnClicked(button);
}

void KPBRVertBaseFooterViewController::MOBRwardBtn() { AnalyticsEvents::kp_eventWithEventID(kRewardEvent); }
void KPBRVertBaseFooterViewController::MOBShareBtn() { AnalyticsEvents::kp_eventWithEventID(kShareEvent); }
void KPBRVertBaseFooterViewController::MOBCommentBtn() { AnalyticsEvents::kp_eventWithEventID(kCommentEvent); }
void KPBRVertBaseFooterViewController::MOBCollectBtn() { AnalyticsEvents::kp_eventWithEventID(kCollectEvent); }
void KPBRVertBaseFooterViewController::MOBScoreBtn() { AnalyticsEvents::kp_eventWithEventID(kScoreEvent); }
void KPBRVertBaseFooterViewController::MOBAllCommentBtn() { AnalyticsEvents::kp_eventWithEventID(kAllCommentEvent); }
void KPBRVertBaseFooterViewController::MOBPreBtn() { AnalyticsEvents::kp_eventWithEventID(kPreviousEvent); }

void KPBRVertBaseFooterViewController::MOBInterest(long position) {
  // Positions count from 0 and the reported points from 1, so position 0 is sent as 兴趣点1.
  const std::string point = foundation::StringFormat::format("兴趣点%ld", {position + 1});
  AnalyticsEvents::kp_eventPV(kInterestEvent, kInterestEvent, foundation::Value{{"点击条漫最新章节尾页兴趣点", point}});
}
