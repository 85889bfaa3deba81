/*
 * Stacks the end-of-chapter blocks in one scroll view: author row and function bar, ad banner,
 * comments, then recommended books. Each view is built on first use and remembered by a weak
 * pointer, while its parent view owns it. viewDidLoad lays everything out and then starts the
 * requests; the ad and book replies store their data and run layoutSubViews again, which restacks
 * the blocks and tells the host to adjust its frame. Taps go out through analytics hooks that
 * subclasses override, and the host is told to raise or lower its mask around the keyboard, grade
 * view and reward sheet. The book, status and host must be set by configure before the view loads.
 */
#include "app/BOOK/KPBRFooterViewController.h"

#include <cmath>
#include <cstdlib>

#include "app/BOOK/InsterestBookModel.h"
#include "app/BOOK/KPBRFunctionButton.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Views/CustomSharedView.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Collection/KPCollectManager.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTextView.h"
#include "app/XFR/MHXfrComicCommentRequests.h"
#include "app/XFR/MHXfrComicHomeRequests.h"
#include "app/XFR/MHXfrCommentMessageRequests.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Request.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"

namespace {

constexpr const char* kFooterShareQuery = "m=web_app&c=index&a=show";

std::string footerDeviceID() { return foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID"); }

// The site's "index.php?" address, the start of the book links.
std::string footerWebIndex() { return MHXfrSettings::shared().comicBase() + "index.php?"; }

std::string footerActivityPage() { return MHXfrSettings::shared().comicBase() + KPBRFooterViewController::kActivityPath; }

// One decimal is always shown, so 9 reads "9.0" and 8.46 reads "8.5".
std::string footerScoreText(double score) { return foundation::StringFormat::format("%.1f", {score}); }

}  // namespace

std::shared_ptr<KPBRFooterViewController> KPBRFooterViewController::initWithBook(
    const std::string& bookID, const std::string& chapterID, unsigned long status, bool rewardEnable,
    std::weak_ptr<KPBRFooterViewControllerDelegate> delegate) {
  std::shared_ptr<KPBRFooterViewController> footer(new KPBRFooterViewController());
  footer->configure(bookID, chapterID, status, rewardEnable, std::move(delegate));
  return footer;
}

KPBRFooterViewController::~KPBRFooterViewController() = default;

// Both factories, here and in the comic footer, go through this before handing the object out. The
// status and reward flag are passed on only when the author row and function bar are created, so
// setting them later would not change views that already exist.
void KPBRFooterViewController::configure(const std::string& bookID, const std::string& chapterID,
                                         unsigned long status, bool rewardEnable,
                                         std::weak_ptr<KPBRFooterViewControllerDelegate> delegate) {
  _bookID = bookID;
  _delegate = std::move(delegate);
  _status = status;
  _rewardEnable = rewardEnable;
  _chapterID = chapterID;
}

// Sheets and collect prompts are presented from the parent when the footer is embedded, and from
// the footer itself when it stands alone. The const cast is needed because shared_from_this in a
// const method yields a pointer to const.
std::shared_ptr<ui::ViewController> KPBRFooterViewController::hostController() const {
  if (auto parent = parentViewController()) return parent;
  return std::const_pointer_cast<KPBRFooterViewController>(
      std::static_pointer_cast<const KPBRFooterViewController>(shared_from_this()));
}

// --- Loading ---

void KPBRFooterViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  std::weak_ptr<KPBRFooterViewController> weak = std::static_pointer_cast<KPBRFooterViewController>(sharedController());
  // This registration is made once at load and is not dropped on disappearing, unlike the keyboard
  // ones, so a book collected on another screen still updates the button here. The weak capture
  // keeps the notification center from holding the footer alive.
  _collectionObservation = foundation::NotificationCenter::defaultCenter().addObserver(
      KPCollectManager::kCollectionStatusChangedNotification,
      [weak](const foundation::NotificationCenter::Notification& notification) {
        if (auto self = weak.lock()) self->collectedStateChanged(notification.userInfo);
      });
  // Layout precedes the requests so the footer appears at once with the placeholder ad, and
  // replies only have to refresh views that are already in place.
  layoutSubViews();
  fetchApi();
}

void KPBRFooterViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  std::weak_ptr<KPBRFooterViewController> weak = std::static_pointer_cast<KPBRFooterViewController>(sharedController());
  auto& center = foundation::NotificationCenter::defaultCenter();
  // Emptying the list first leaves a single pair of observers even if the view appears twice
  // without disappearing in between; otherwise one keyboard would notify the host twice.
  _keyboardObservations.clear();
  _keyboardObservations.push_back(
      center.addObserver(ui::Keyboard::kWillShowNotification, [weak](const foundation::NotificationCenter::Notification&) {
        if (auto self = weak.lock()) self->keyboardWillShow();
      }));
  _keyboardObservations.push_back(
      center.addObserver(ui::Keyboard::kWillHideNotification, [weak](const foundation::NotificationCenter::Notification&) {
        if (auto self = weak.lock()) self->keyboardWillHide();
      }));
}

void KPBRFooterViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  // The keyboard is followed only while the footer is on screen, so typing on a screen pushed
  // above it does not raise the host's mask.
  _keyboardObservations.clear();
}

void KPBRFooterViewController::fetchApi() {
  // The requests are independent and may answer in any order. fetchADInfo is virtual, which is how
  // the paged-comic footer asks for a different ad position.
  fetchBookScoreInfo();
  fetchAuthorInfo();
  fetchADInfo();
  fetchInterestBooks();
}

// --- Views ---

std::shared_ptr<ui::ScrollView> KPBRFooterViewController::contentView() {
  // The pattern shared by the view getters: return the live view, or build one, add it to its
  // parent and keep a weak pointer. The local shared pointer holds the new view until the parent
  // owns it.
  if (auto scroll = _contentView.lock()) return scroll;
  auto root = view();
  // The scroll view is 64 shorter than the root view and never negative: a root of 667 gives 603,
  // and one of 40 gives 0.
  auto scroll = ui::ScrollView::create({0, 0, root->bounds().width(), std::max(0.0, root->bounds().height() - 64)});
  scroll->setBackgroundColor(graphics::Color::whiteColor());
  scroll->setShowsVerticalScrollIndicator(false);
  scroll->setAccessibilityIdentifier("footerScrollView");
  root->addSubview(scroll);
  _contentView = scroll;
  return scroll;
}

std::shared_ptr<ui::View> KPBRFooterViewController::headerView() {
  if (auto header = _headerView.lock()) return header;
  // The height starts at 0 because it depends on the author row and function bar; layoutHeaderView
  // sets it once both are placed.
  auto header = ui::View::create({0, 0, view()->bounds().width(), 0});
  header->setBackgroundColor(graphics::Color::whiteColor());
  header->setUserInteractionEnabled(true);
  contentView()->addSubview(header);
  _headerView = header;
  return header;
}

std::shared_ptr<KPFooterAuthorView> KPBRFooterViewController::authorView() {
  if (auto row = _authorView.lock()) return row;
  auto row = KPFooterAuthorView::initWithFrame({0, 0, view()->bounds().width(), 0}, _status, _rewardEnable);
  row->setDelegate(std::static_pointer_cast<KPBRFooterViewController>(sharedController()));
  headerView()->addSubview(row);
  _authorView = row;
  return row;
}

std::shared_ptr<KPBRFunctionView> KPBRFooterViewController::functionView() {
  if (auto bar = _functionView.lock()) return bar;
  auto bar = KPBRFunctionView::initWithFrame({0, 0, view()->bounds().width(), 110}, 0, _rewardEnable);
  bar->setDelegate(std::static_pointer_cast<KPBRFooterViewController>(sharedController()));
  // The collected state is looked up once, when the bar is made; from then on
  // collectedStateChanged keeps the button in step.
  bar->collectBtn()->setSelected(KPCollectManager::haveBookCollected(_bookID));
  headerView()->addSubview(bar);
  _functionView = bar;
  return bar;
}

std::shared_ptr<ui::ImageView> KPBRFooterViewController::ADBanner() {
  if (auto banner = _ADBanner.lock()) return banner;
  // The width leaves a margin of 12 on both sides, so a screen 375 wide gives a banner of 351, and
  // the height follows from kBannerRatio. It is taken from the screen, not from this view's
  // bounds.
  const double width = ui::Screen::mainScreen().bounds().width() - 24;
  auto banner = ui::ImageView::create({12, 0, width, width * kBannerRatio});
  banner->setUserInteractionEnabled(true);
  banner->setAccessibilityIdentifier("footerAdBanner");
  std::weak_ptr<KPBRFooterViewController> weak = std::static_pointer_cast<KPBRFooterViewController>(sharedController());
  banner->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->adImageViewHandler();
  }));
  contentView()->addSubview(banner);
  _ADBanner = banner;
  return banner;
}

std::shared_ptr<ui::View> KPBRFooterViewController::commentsView() {
  // The section starts with no height. It gets one in fitCommentPanelUnderTitle, which the
  // embedded panel triggers when it reports that its frame was adjusted.
  if (auto section = _commentsView.lock()) return section;
  auto section = ui::View::create({0, 0, view()->bounds().width(), 0});
  section->setBackgroundColor(graphics::Color::whiteColor());
  section->setAccessibilityIdentifier("footerComments");
  auto icon = ui::ImageView::create(graphics::Image::named("icon_markStar_comment"));
  icon->setFrame({12, 0, 15, 13});
  section->addSubview(icon);
  auto title = ui::Label::withText("评论");
  title->setFont(graphics::Font::systemFont(15));
  title->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  title->setBackgroundColor(graphics::Color::whiteColor());
  title->sizeToFit();
  // The icon ends at 12 + 15 = 27, so the title starts at 35, and it is then centred on the icon's
  // middle, 6.5.
  UIViewFrame::setLeft(*title, icon->frame().maxX() + 8);
  UIViewFrame::setCenterY(*title, icon->center().y);
  section->addSubview(title);
  _commentsTitleLabel = title;
  // commentVC is virtual, and the subclass builds its panel during this call. With no panel the
  // section holds only its icon and title. The steps follow the usual containment order: add the
  // child controller, add its view, then tell the child that the move is done.
  if (auto panel = commentVC()) {
    addChildViewController(panel);
    UIViewFrame::setTop(*panel->view(), 2.5);
    section->addSubview(panel->view());
    panel->didMoveToParentViewController(this);
  }
  contentView()->addSubview(section);
  _commentsView = section;
  return section;
}

std::shared_ptr<ui::Label> KPBRFooterViewController::commentsTitleLabel() {
  // The label exists only as part of the comments section, so the section is built for that side
  // effect and the weak pointer is read again afterwards.
  if (!_commentsTitleLabel.lock()) commentsView();
  return _commentsTitleLabel.lock();
}

std::shared_ptr<ui::Label> KPBRFooterViewController::serialStateLabel() { return authorView()->statusLabel(); }

std::shared_ptr<ui::View> KPBRFooterViewController::interestBooksView() {
  if (auto section = _interestBooksView.lock()) return section;
  // Without books there is no section, so callers must expect null or check the list first, as
  // layoutSubViews does. Once built, the section is returned as it is, with the tiles of the list
  // it was built from.
  if (_interestBooks.empty()) return nullptr;
  const double width = view()->bounds().width();
  auto section = ui::View::create({0, 0, width, 0});
  section->setBackgroundColor(graphics::Color::whiteColor());
  section->setAccessibilityIdentifier("footerInterestBooks");
  auto heading = ui::Label::withText(kInterestHeading);
  heading->setFont(graphics::Font::systemFont(15));
  heading->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  heading->sizeToFit();
  auto icon = ui::ImageView::create(graphics::Image::named("icon_markStar_interest"));
  icon->setFrame({12, 0, 15, 13});
  UIViewFrame::setLeft(*heading, icon->frame().maxX() + 8);
  UIViewFrame::setTop(*heading, 16);
  UIViewFrame::setCenterY(*icon, heading->center().y);
  section->addSubview(icon);
  section->addSubview(heading);

  // Three tiles of 85 take 255, and the rest is shared as 1 + 3.58 + 3.58 + 1 = 9.16 margins. At a
  // width of 375 the margin is about 13.1 and the gap about 46.9, so the tiles start near 13.1,
  // 145 and 276.9, and the last ends 13.1 before the edge.
  const double margin = (width - 255) / 9.16;
  auto owner = std::static_pointer_cast<KPBRFooterViewController>(sharedController());
  std::shared_ptr<KPInsterestBookView> previous;
  for (std::size_t index = 0; index < _interestBooks.size(); ++index) {
    auto tile = KPInsterestBookView::initWithFrame({0, 0, 85, 150});
    tile->setTag(static_cast<long>(index));
    tile->setModel(_interestBooks[index]);
    tile->setDelegate(owner);
    tile->setAccessibilityIdentifier("footerInterestBook" + std::to_string(index));
    UIViewFrame::setLeft(*tile, previous ? previous->frame().maxX() + 3.58 * margin : margin);
    UIViewFrame::setTop(*tile, heading->frame().maxY() + 16);
    section->addSubview(tile);
    // The tile is laid out now because its frame places the next tile and, for the last one, sets
    // the section's height.
    tile->layoutIfNeeded();
    previous = tile;
  }
  // previous cannot be null here: the early return for an empty list guarantees that the loop ran
  // at least once.
  UIViewFrame::setHeight(*section, previous->frame().maxY());
  contentView()->addSubview(section);
  _interestBooksView = section;
  return section;
}

// --- Layout ---

void KPBRFooterViewController::layoutHeaderView() {
  // The author row must be settled first, since the bar hangs 28 below it. If the row ends at 80,
  // the bar starts at 108 and, being 110 high, ends at 218, which becomes the header's height.
  auto author = authorView();
  auto bar = functionView();
  UIViewFrame::setTop(*bar, author->frame().maxY() + 28);
  UIViewFrame::setHeight(*headerView(), bar->frame().maxY());
}

// Safe to repeat: every position is worked out afresh from the block above, so the blocks must be
// handled from top to bottom. It runs at load, after an ad reply, after the books arrive, when the
// comment panel changes size and, for the paged-comic footer, when the ad request fails.
void KPBRFooterViewController::layoutSubViews() {
  layoutHeaderView();
  auto banner = ADBanner();
  // Until an ad has arrived there is no "thumb", so the address is empty and the placeholder is
  // what the loader has to show.
  UIImageViewWebImageClip::setImageWithURLStr(*banner, foundation::stringValue(_ADInfo, "thumb"),
                                              graphics::Image::named("bg_ad_placeholder"), 4, 0,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"), banner->frame().size);
  UIViewFrame::setTop(*banner, headerView()->frame().maxY() + 16);
  auto comments = commentsView();
  UIViewFrame::setTop(*comments, banner->frame().maxY() + 16);
  std::shared_ptr<ui::View> last = comments;
  if (!_interestBooks.empty()) {
    auto interest = interestBooksView();
    // No gap is added here because the section's heading already sits 16 below its own top.
    UIViewFrame::setTop(*interest, comments->frame().maxY());
    last = interest;
  }
  // The width of 0 leaves nothing to scroll sideways. The height is the bottom of the last block
  // plus 16, so a last block ending at 800 gives 816.
  contentView()->setContentSize({0, last->frame().maxY() + 16});
  // The host is told last, when the frames and content size are final and can be measured.
  if (auto host = deleagate()) host->adjustFrame();
}

// --- Requests ---

void KPBRFooterViewController::fetchBookScoreInfo() {
  // Both scores are cleared, then two requests fill them separately. Each reply calls
  // applyScoreRule, which waits until both are present, so it does not matter which one answers
  // first.
  _averageScore = 0;
  _myScore = 0;
  std::weak_ptr<KPBRFooterViewController> weak = std::static_pointer_cast<KPBRFooterViewController>(sharedController());
  const foundation::Value userid(UserManager::userid());
  MHXfrComicCommentRequests::getBookScoreByUserid(
      userid, foundation::Value(_bookID), foundation::Value(footerDeviceID()),
      [weak](foundation::Value& reply) {
        auto self = weak.lock();
        if (!self || !MHXfrReply::isCodeZero(reply)) return;
        const foundation::Value data = foundation::dictValue(reply, "data");
        self->_averageScore = foundation::doubleValue(data, "average_score");
        // A negative count is raised to 0 before the cast, because -1 turned into an unsigned
        // number would become a huge one.
        self->_totalScoreNumber = static_cast<unsigned long>(std::max<std::int64_t>(0, foundation::integerValue(data, "grade_num")));
        self->applyScoreRule();
      },
      MHXfrFailureBlock::nothingWaits(), true);
  MHXfrComicCommentRequests::getMyScoreByUserid(
      userid, foundation::Value(_bookID), foundation::Value(footerDeviceID()),
      [weak](foundation::Value& reply) {
        auto self = weak.lock();
        if (!self || !MHXfrReply::isCodeZero(reply)) return;
        const double score = foundation::doubleValue(foundation::dictValue(reply, "data"), "score");
        // The fraction is dropped, so 4.8 counts as 4, and anything below 1, such as 0.6, becomes
        // 0, which the rest of the class reads as not graded yet.
        self->_myScore = score > 0 ? static_cast<unsigned long>(std::trunc(score)) : 0;
        self->applyScoreRule();
      },
      MHXfrFailureBlock::nothingWaits(), true);
}

void KPBRFooterViewController::applyScoreRule() {
  // The average replaces the button's title only once this reader has graded: an average of 8.46
  // with an own score of 5 shows "8.5", while the same average with an own score of 0 leaves the
  // title alone.
  if (_averageScore == 0.0 || _myScore == 0) return;
  auto bar = functionView();
  if (bar->style() != 0) return;  // only the last chapter's bar has the score button
  bar->scoreBtn()->setCenterTitle(footerScoreText(_averageScore));
}

void KPBRFooterViewController::fetchAuthorInfo() {
  std::weak_ptr<KPBRFooterViewController> weak = std::static_pointer_cast<KPBRFooterViewController>(sharedController());
  MHXfrComicCommentRequests::getBookAuthorInfoByBookID(
      foundation::Value(_bookID), foundation::Value(UserManager::userid()),
      [weak](foundation::Value& reply) {
        auto self = weak.lock();
        if (!self || !MHXfrReply::isCodeZero(reply)) return;
        const foundation::Value data = foundation::dictValue(reply, "data");
        const std::string head = foundation::stringValue(data, "head");
        // A missing or empty avatar address is passed as nullopt, so the row can tell "no avatar"
        // apart from an address to load.
        self->authorView()->refreshWithAuthorAvatarUrl(head.empty() ? std::nullopt : std::optional<std::string>(head),
                                                       foundation::stringValue(data, "author"));
        // Kept for avatarViewTapHandler, which takes the author's user id from it.
        self->_authorInfo = data;
      },
      MHXfrFailureBlock::nothingWaits(), false);
}

void KPBRFooterViewController::fetchADInfo() { requestAD("3", false); }

// typeMap names the ad position, and relayoutOnFailure decides whether a failed request still
// restacks the views. The failure block covers only network errors; a reply with a non-zero code
// goes to takeADReply, which returns without a layout.
void KPBRFooterViewController::requestAD(const std::string& typeMap, bool relayoutOnFailure) {
  std::weak_ptr<KPBRFooterViewController> weak = std::static_pointer_cast<KPBRFooterViewController>(sharedController());
  MHXfrFailureBlock failure = MHXfrFailureBlock::nothingWaits();
  if (relayoutOnFailure) {
    failure = [weak](const net::NetError&) {
      if (auto self = weak.lock()) self->layoutSubViews();
    };
  }
  MHXfrComicHomeRequests::getMainAdvertisingPositionByUserid(
      foundation::Value(UserManager::userid()), foundation::Value(_bookID), foundation::Value(typeMap),
      foundation::Value("0"), foundation::Value("0"), {},
      [weak](foundation::Value& reply) {
        if (auto self = weak.lock()) self->takeADReply(reply);
      },
      failure, false);
}

void KPBRFooterViewController::takeADReply(const foundation::Value& reply) {
  if (!MHXfrReply::isCodeZero(reply)) return;
  const foundation::Value* data = foundation::find(reply, "data");
  // An accepted reply without a "data" object stores an empty object, not null. adImageViewHandler
  // depends on the difference: null opens the activity page, while an empty object has no type and
  // opens nothing.
  _ADInfo = data && data->is_object() ? *data : foundation::Value::object();
  layoutSubViews();
}

void KPBRFooterViewController::fetchInterestBooks() {
  std::weak_ptr<KPBRFooterViewController> weak = std::static_pointer_cast<KPBRFooterViewController>(sharedController());
  MHXfrComicHomeRequests::getInterestBooksByBook(
      foundation::Value(_bookID), foundation::Value(UserManager::userid()), foundation::Value("0"),
      foundation::Value("[1,2,3]"),
      [weak](foundation::Value& reply) {
        auto self = weak.lock();
        if (!self || !MHXfrReply::isCodeZero(reply)) return;
        const foundation::Value* data = foundation::find(reply, "data");
        // A reply without an array leaves the present list and layout untouched.
        if (!data || !data->is_array()) return;
        self->_interestBooks.clear();
        // An element that is not an object still adds a model, one with empty fields, because
        // modelWithDict returns a fresh model for it.
        for (const auto& item : *data) self->_interestBooks.push_back(InsterestBookModel::modelWithDict(item));
        self->layoutSubViews();
      },
      MHXfrFailureBlock::nothingWaits(), false);
}

// --- Share ---

void KPBRFooterViewController::shareBtnClicked(ui::Button& /*button*/) {
  // The tap is counted even when there is no host and therefore nothing to share.
  MOBShareBtn();
  auto host = deleagate();
  if (!host) return;
  const foundation::Value info = host->getShareInfo();
  const std::string bookTitle = foundation::stringValue(info, "bookTitle");
  const std::string chapterTitle = foundation::stringValue(info, "chapterTitle");
  const std::string link = foundation::stringValue(info, "sharedUrl");
  auto navigation = navigationController();
  // The navigation controller's height is preferred so that the panel can also cover its bars;
  // without one the footer's own height has to do.
  const double height = navigation ? navigation->view()->bounds().height() : view()->bounds().height();
  auto panel = CustomSharedView::CustomSharedViewcreateSharedViewWithFrame({0, 0, view()->bounds().width(), height});
  std::vector<std::string> platforms = {panel->ShareToSina(),   panel->ShareToWechatTimeline(),
                                        panel->ShareToWechatSession(), panel->ShareToQzone(),
                                        panel->ShareToQQ(),     panel->ShareToCopyLink()};
  panel->createSharedViewWithViewController(hostController(), platforms);
  // The text has two forms so that a missing chapter title leaves no empty place in the sentence;
  // the arguments must stay in the order of the chosen format.
  panel->setText(chapterTitle.empty()
                     ? foundation::StringFormat::format(kShareTextWithoutChapter, {bookTitle, link})
                     : foundation::StringFormat::format(kShareTextWithChapter, {bookTitle, chapterTitle, link}));
  panel->setTitle(foundation::StringFormat::format("%@ %@", {bookTitle, chapterTitle}));
  panel->setUrl(link);
  // The stock cover is set first, so the panel has a picture if the user shares before the real
  // cover loads or if it fails to. The weak pointer lets a panel that was closed meanwhile go.
  panel->setImage(graphics::Image::named("icon_cover"));
  std::weak_ptr<CustomSharedView> weakPanel = panel;
  net::ImageViewLoader::fetchImage(foundation::stringValue(info, "coverUrl"), [weakPanel](std::shared_ptr<const graphics::Image> image) {
    if (auto shown = weakPanel.lock()) shown->setImage(std::move(image));
  });
  std::weak_ptr<KPBRFooterViewController> weak = std::static_pointer_cast<KPBRFooterViewController>(sharedController());
  panel->setShareTypeBlock([weak](const std::string& platform) {
    if (auto self = weak.lock()) UIViewControllerKP_helper::sharedSuceessPostToGetSocre(*self, platform, self->_bookID);
  });
}

// --- Collect ---

void KPBRFooterViewController::collectionBtnClicked(ui::Button& button) {
  // isSelected still holds the state before this tap, so only adding the book is counted, not
  // removing it. The button is not switched here: that waits for the status notification handled
  // in collectedStateChanged.
  if (!button.isSelected()) MOBCollectBtn();
  auto host = deleagate();
  const foundation::Value info = host ? host->getCollectionInfo() : foundation::Value::object();
  KPCollectManager::collectOrCancelCollectWithHandleVC(hostController(), _bookID, button.isSelected(), info);
}

void KPBRFooterViewController::collectedStateChanged(const foundation::Value& userInfo) {
  // The notification is sent for any book, so changes to other books are dropped here.
  if (foundation::stringValue(userInfo, "bookID") != _bookID) return;
  // The flag is turned into text before it is read as a boolean, so a number and its text form are
  // treated alike.
  const bool collected = foundation::boolValue(foundation::Value(foundation::stringValue(userInfo, "collected")));
  functionView()->collectBtn()->setSelected(collected);
}

// --- Comment ---

void KPBRFooterViewController::commentBtnClicked(ui::Button& /*button*/) {
  MOBCommentBtn();
  // The tap is counted before this check, so a reader who is not logged in is counted as well, but
  // gets no sheet.
  if (!UIViewControllerKP_helper::LoginHook(*this)) return;
  auto sheet = emoKeyBoard();
  // The sheet is built once and reused for later taps until a successful post lets go of it, so
  // its delegate and submit action are connected just once.
  if (!sheet) {
    sheet = TMEmoticonTextView::initWithFrame(
        {0, 0, view()->bounds().width(), ui::Screen::mainScreen().bounds().height()});
    sheet->textView()->setDelegate(std::static_pointer_cast<KPBRFooterViewController>(sharedController()));
    sheet->textView()->setPlaceholder("说点什么吧");
    sheet->titleLabel()->setText("发表评论");
    std::weak_ptr<KPBRFooterViewController> weak = std::static_pointer_cast<KPBRFooterViewController>(sharedController());
    sheet->submitButton()->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
      if (auto self = weak.lock()) self->submitButtonClick();
    });
    if (auto window = view()->window()) window->addSubview(sheet);
    _emoKeyBoard = sheet;
  }
  auto host = deleagate();
  const std::string chapterTitle = host ? foundation::stringValue(host->getShareInfo(), "chapterTitle") : std::string();
  // This is set on every opening, not just at creation, because the host may have moved to another
  // chapter since the sheet was made.
  sheet->whatToCommentLabel()->setText(chapterTitle.empty() ? "章节不限" : chapterTitle);
  sheet->textView()->becomeFirstResponder();
}

void KPBRFooterViewController::textViewDidChange(ui::TextView& textView) {
  const std::string& text = textView.text();
  // Length is counted in UTF-16 units, the same units the ranges below use, so an emoji outside
  // the basic plane counts as 2.
  if (foundation::text::utf16Length(text) <= kCommentLimit) return;
  UIViewControllerKP_helper::showCenterWindowMessage(*this, "最多输入140个字哦~", 1);
  // Cut the attributed text, so emoticon pictures before the limit stay pictures.
  const std::size_t kept = foundation::text::utf16Length(foundation::text::prefix(text, kCommentLimit));
  // The cut uses the measured length of the prefix, not the limit itself, so the range stays right
  // if prefix returns fewer units, for example to keep a surrogate pair whole.
  textView.setAttributedText(textView.attributedText().substring({0, kept}));
  // The text is read again because the view's content has just changed; the end is then used to
  // put the cursor after the last kept character and scroll it into view.
  const std::size_t end = foundation::text::utf16Length(textView.text());
  textView.setSelectedRange({end, 0});
  textView.scrollRangeToVisible({end, 0});
}

void KPBRFooterViewController::submitButtonClick() {
  // Being offline is checked before the content, and both early returns leave the sheet open with
  // its text, so the reader can try again.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showCenterWindowMessage(*this, UIViewControllerKP_helper::kOfflineText, 1);
    return;
  }
  auto sheet = emoKeyBoard();
  if (!sheet) return;
  const std::string content = sheet->emoticonsText();
  if (UIViewControllerKP_helper::isEmpty(content)) {
    UIViewControllerKP_helper::showCenterWindowMessage(*this, "评论内容不能为空", 2);
    return;
  }
  postCommentWithContent(content);
}

void KPBRFooterViewController::postCommentWithContent(const std::string& content) {
  if (!UIViewControllerKP_helper::APIHook(*this, false)) return;
  UIViewControllerKP_helper::showHUD(*this);
  auto host = deleagate();
  const foundation::Value info = host ? host->getShareInfo() : foundation::Value::object();
  if (auto sheet = emoKeyBoard()) {
    // The sheet's picture is prepared now for the share that follows a successful post: the stock
    // image at once, then the cover if it loads while the sheet still exists.
    sheet->image = graphics::Image::named("icon_cover");
    std::weak_ptr<TMEmoticonTextView> weakSheet = sheet;
    net::ImageViewLoader::fetchImage(foundation::stringValue(info, "coverUrl"), [weakSheet](std::shared_ptr<const graphics::Image> image) {
      if (auto shown = weakSheet.lock()) shown->image = std::move(image);
    });
  }
  std::string chapterID = foundation::stringValue(info, "chapterID");
  // With no chapter known, "0" is sent, and the same value ends up as catid in the shared link.
  if (chapterID.empty()) chapterID = "0";
  const std::string bookTitle = foundation::stringValue(info, "bookTitle");
  // The reply block copies the content, chapter id and title, since it runs after this method has
  // returned. The shared text therefore describes the chapter that was commented on, even if the
  // host has moved on by then.
  std::weak_ptr<KPBRFooterViewController> weak = std::static_pointer_cast<KPBRFooterViewController>(sharedController());
  MHXfrCommentMessageRequests::writeCommentByUserid(
      foundation::Value(UserManager::userid()), foundation::Value(_bookID), foundation::Value(chapterID),
      foundation::Value(content), foundation::Value("0"), foundation::Value("0"), foundation::Value("0"),
      foundation::Value("0"), {},
      [weak, content, chapterID, bookTitle](foundation::Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        // The progress view is hidden before the code is examined, so accepted and refused
        // comments both clear it; the error block does the same for network failures.
        UIViewControllerKP_helper::hideHUD(*self);
        if (!MHXfrReply::isCodeZero(reply)) {
          UIViewControllerKP_helper::showCenterWindowMessage(*self, foundation::stringValue(reply, "msg"), 1);
          return;
        }
        UIViewControllerKP_helper::showMessage(*self, "评论成功", 1);
        AnalyticsEvents::kp_eventWithEventID("event_discuss_num");
        if (auto sheet = self->emoKeyBoard()) {
          // title, url, text and commentContent must be filled before commentShare is called, and
          // the text view is emptied only after the share has started.
          sheet->title = bookTitle;
          sheet->url = foundation::StringFormat::format("%@%@&bid=%@&catid=%@",
                                                        {footerWebIndex(), kFooterShareQuery, self->_bookID, chapterID});
          sheet->text = foundation::StringFormat::format("我在Brimel漫画里评论了《%@》:%@", {bookTitle, content});
          sheet->commentContent = content;
          sheet->showViewController = self;
          sheet->commentShare();
          sheet->textView()->setText({});
          sheet->dismiss();
        }
        // Letting go of the sheet makes the next comment start with a new one. A refused comment
        // returns earlier and keeps both the sheet and its text.
        self->_emoKeyBoard.reset();
        AppScreens::shared().askForPraiseAfterComment(self);
      },
      [weak](const net::NetError&) {
        if (auto self = weak.lock()) UIViewControllerKP_helper::hideHUD(*self);
      },
      false);
}

void KPBRFooterViewController::keyboardWillShow() {
  if (auto host = deleagate()) host->maskViewDidAppear();
}

void KPBRFooterViewController::keyboardWillHide() {
  if (auto host = deleagate()) host->maskViewDidDisappear();
}

// --- Score ---

void KPBRFooterViewController::scoreBtnHandler(ui::Button& /*button*/) {
  MOBScoreBtn();
  if (auto host = deleagate()) host->maskViewDidAppear();
  // A reader who has a score gets type 0, which only shows the grades; one without gets type 1,
  // whose chosen stars are posted.
  showGradeView(_myScore != 0 ? 0 : 1);
}

void KPBRFooterViewController::showGradeView(unsigned long gradeType) {
  std::weak_ptr<KPBRFooterViewController> weak = std::static_pointer_cast<KPBRFooterViewController>(sharedController());
  // Used for both endings, closing without a choice and grading, so the mask raised before the
  // view opened comes down either way.
  auto disappeared = [weak] {
    if (auto self = weak.lock()) {
      if (auto host = self->deleagate()) host->maskViewDidDisappear();
    }
  };
  AppScreens::GradeOpening opening;
  opening.gradeType = gradeType;
  opening.gradedPersonNum = std::to_string(_totalScoreNumber);
  opening.totalGrade = footerScoreText(_averageScore);
  opening.myHistoryGrade = std::to_string(_myScore);
  opening.dismissed = disappeared;
  opening.graded = [weak, gradeType, disappeared](unsigned long stars) {
    auto self = weak.lock();
    if (!self) return;
    // Only a view opened for grading posts. The request answers later, so the mask is lowered
    // first, and postGrade raises it again before it shows the result.
    if (gradeType != 0) self->postGrade(stars);
    disappeared();
  };
  AppScreens::shared().showGrade(sharedController(), opening);
}

void KPBRFooterViewController::postGrade(unsigned long grade) {
  if (!UIViewControllerKP_helper::APIHook(*this, true)) return;
  // Nothing chosen is no grade.
  if (grade == 0) return;
  std::weak_ptr<KPBRFooterViewController> weak = std::static_pointer_cast<KPBRFooterViewController>(sharedController());
  MHXfrComicCommentRequests::postMyScore(
      grade, foundation::Value(UserManager::userid()), foundation::Value(_bookID), foundation::Value(footerDeviceID()),
      [weak, grade](foundation::Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        if (!MHXfrReply::isCodeZero(reply)) {
          UIViewControllerKP_helper::showMessage(*self, foundation::stringValue(reply, "msg"));
          return;
        }
        UIViewControllerKP_helper::showMessage(*self, "打分成功");
        const foundation::Value data = foundation::dictValue(reply, "data");
        // The new average and count come from the reply and are not worked out locally, so they
        // include grades other readers gave in the meantime.
        self->_averageScore = foundation::doubleValue(data, "average_score");
        self->_totalScoreNumber = static_cast<unsigned long>(std::max<std::int64_t>(0, foundation::integerValue(data, "grade_num")));
        // A non-zero own score makes the next tap on the score button open the showing view
        // instead of the grading one.
        self->_myScore = grade;
        auto bar = self->functionView();
        if (bar->style() == 0) bar->scoreBtn()->setCenterTitle(footerScoreText(self->_averageScore));
        // The grading view's end has lowered the mask, so it goes up again for the result view
        // opened next, whose own ending lowers it.
        if (auto host = self->deleagate()) host->maskViewDidAppear();
        self->showGradeView(0);
      },
      [weak](const net::NetError&) {
        if (auto self = weak.lock()) UIViewControllerKP_helper::showMessage(*self, "打分失败");
      },
      true);
}

// --- Reward ---

void KPBRFooterViewController::rewardBtnClikced(ui::Button& /*button*/) {
  MOBRwardBtn();
  // This is paired with propsSheetWillDisappear, which lowers the mask when the sheet goes away.
  if (auto host = deleagate()) host->maskViewDidAppear();
  auto name = authorView()->nameLabel();
  auto sheet = PropsSheet::initWithUserID(UserManager::userid(), 1, _bookID, 0, name ? name->text() : std::string());
  sheet->setDelegate(std::static_pointer_cast<KPBRFooterViewController>(sharedController()));
  // The sheet is shown over the navigation controller when there is one, and otherwise over the
  // host controller.
  if (auto navigation = navigationController()) {
    sheet->showInView(navigation);
  } else {
    sheet->showInView(hostController());
  }
}

void KPBRFooterViewController::needPushToChargeVC(const std::shared_ptr<ui::ViewController>& chargeScreen) {
  if (auto navigation = navigationController()) navigation->pushViewController(chargeScreen, true);
}

void KPBRFooterViewController::propsSheetWillDisappear(PropsSheet& /*sheet*/) {
  if (auto host = deleagate()) host->maskViewDidDisappear();
}

// --- Author, interest books, ad ---

void KPBRFooterViewController::avatarViewTapHandler() {
  const std::int64_t authorID = foundation::integerValue(_authorInfo, "author_userid");
  // An id of 0 or less covers an author reply that has not arrived or has no usable id; the tap
  // then does nothing.
  if (authorID <= 0) return;
  auto home = AppScreens::shared().personalHomePage(std::to_string(authorID));
  if (auto navigation = navigationController()) navigation->pushViewController(home, true);
}

void KPBRFooterViewController::clickIntrestBook(const std::shared_ptr<InsterestBookModel>& model, long tag) {
  if (!model) return;
  MOBInterest(tag);
  const foundation::Value basicInfo{{"bookid", model->bookid}, {"title", model->title}, {"updatetime", model->updatetime}};
  // view_type is kept as text, so it is parsed first: "0" gives false and "1" gives true. This is
  // the same flag that ad types "2" and "4" set directly below.
  auto detail = AppScreens::shared().comicDetailPage(
      {foundation::intValue(foundation::Value(model->view_type)) != 0, model->bookid, basicInfo});
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void KPBRFooterViewController::adImageViewHandler() {
  auto navigation = navigationController();
  if (_ADInfo.is_null()) {
    if (navigation) navigation->pushViewController(AppScreens::shared().webPage(footerActivityPage()), true);
    return;
  }
  // The label joins id and title with one backslash, so id 7 and title Spring give 7\Spring. The
  // tap is counted before the type is examined, even if nothing opens.
  const std::string label = foundation::stringValue(_ADInfo, "id") + "\\" + foundation::stringValue(_ADInfo, "title");
  AnalyticsEvents::kp_eventPV("event_ad_kpmarkstarview_tailview_pv", "event_ad_kpmarkstarview_tailview_uv",
                              foundation::Value{{"点击条漫每章节尾页广告事件", label}});
  const std::string type = foundation::stringValue(_ADInfo, "type");
  const std::string value = foundation::stringValue(_ADInfo, "value");
  // The type decides how value is read: as a web address for "1", as a comic's id for "2" and "4",
  // and as a novel's for "3". Any other type leaves target null, and no screen is pushed.
  std::shared_ptr<ui::ViewController> target;
  if (type == "1") {
    target = AppScreens::shared().webPage(value);
  } else if (type == "2") {
    target = AppScreens::shared().comicDetailPage({false, value, foundation::Value()});
  } else if (type == "3") {
    target = AppScreens::shared().novelDetail(value);
  } else if (type == "4") {
    target = AppScreens::shared().comicDetailPage({true, value, foundation::Value()});
  }
  if (target && navigation) navigation->pushViewController(target, true);
}

void KPBRFooterViewController::fitCommentPanelUnderTitle() {
  // The qualified call only reads the stored panel. The virtual one would reach the subclass's
  // override, which creates a panel when there is none.
  auto panel = KPBRFooterViewController::commentVC();
  auto title = commentsTitleLabel();
  if (!panel || !title) return;
  UIViewFrame::setTop(*panel->view(), title->frame().maxY());
  // The section ends where the panel ends: a title ending at 18 and a panel 300 high give 318.
  // This has to come before layoutSubViews, which places the books and sets the scroll height from
  // the section's bottom.
  UIViewFrame::setHeight(*commentsView(), panel->view()->frame().maxY());
  layoutSubViews();
}
