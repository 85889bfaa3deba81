#include "app/BOOK/KPBRFooterViewController.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/My/UserManager.h"
#include "app/XFR/MHXfrComicHomeRequests.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"

namespace {

const char* footerSerialText(unsigned long status) {
  switch (status) {
    case 0:
      return KPBRFooterViewController::kInProgressText;
    case 1:
      return KPBRFooterViewController::kStoppedText;
    case 2:
      return KPBRFooterViewController::kFinishedText;
    default:
      return nullptr;
  }
}

}  // namespace

std::shared_ptr<KPBRFooterViewController> KPBRFooterViewController::initWithBook(
    const std::string& bookID, const std::string& chapterID, unsigned long status, bool rewardEnable,
    std::weak_ptr<KPBRFooterViewControllerDelegate> delegate) {
  std::shared_ptr<KPBRFooterViewController> footer(new KPBRFooterViewController());
  footer->configure(bookID, chapterID, status, rewardEnable, std::move(delegate));
  return footer;
}

KPBRFooterViewController::~KPBRFooterViewController() = default;

void KPBRFooterViewController::configure(const std::string& bookID, const std::string& chapterID,
                                         unsigned long status, bool rewardEnable,
                                         std::weak_ptr<KPBRFooterViewControllerDelegate> delegate) {
  _bookID = bookID;
  _chapterID = chapterID;
  _status = status;
  _rewardEnable = rewardEnable;
  _delegate = std::move(delegate);
}

void KPBRFooterViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  std::weak_ptr<KPBRFooterViewController> weak = std::static_pointer_cast<KPBRFooterViewController>(sharedController());
  _collectionObservation = foundation::NotificationCenter::defaultCenter().addObserver(
      "bookCollectionStatusChanged", [weak](const foundation::NotificationCenter::Notification&) {
        if (auto self = weak.lock()) self->layoutSubViews();
      });
  layoutSubViews();
  fetchADInfo();
}

void KPBRFooterViewController::layoutSubViews() {
  auto root = view();
  auto scroll = scrollView();
  if (!scroll) {
    scroll = ui::ScrollView::create();
    scroll->setBackgroundColor(graphics::Color::whiteColor());
    scroll->setAccessibilityIdentifier("footerScrollView");
    root->addSubview(scroll);
    _scrollView = scroll;
  }
  const double width = root->bounds().width();
  scroll->setFrame({0, 0, width, std::max(0.0, root->bounds().height() - 64)});

  auto header = _header.lock();
  if (!header) {
    header = ui::View::create({0, 0, width, 120});
    scroll->addSubview(header);
    _header = header;
    auto author = ui::Label::withText("作者");
    author->setFont(graphics::Font::systemFont(15));
    author->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
    author->setFrame({16, 16, width - 32, 22});
    header->addSubview(author);
    if (const char* line = footerSerialText(_status)) {
      auto serial = ui::Label::withText(line);
      serial->setFont(graphics::Font::systemFont(13));
      serial->setTextColor(UIColorUtilitys::changeColorToRGB("999999"));
      serial->setFrame({16, 44, width - 32, 20});
      serial->setAccessibilityIdentifier("footerSerialState");
      header->addSubview(serial);
      _serialStateLabel = serial;
    }
    if (_rewardEnable) {
      auto reward = ui::Label::withText("打赏支持一下");
      reward->setFont(graphics::Font::systemFont(13));
      reward->setTextColor(UIColorUtilitys::changeColorToRGB("ffc107"));
      reward->setFrame({16, 72, width - 32, 20});
      header->addSubview(reward);
    }
  }

  auto banner = _banner.lock();
  if (!banner) {
    banner = ui::ImageView::create(graphics::Image::named("bg_ad_placeholder"));
    banner->layer()->setCornerRadius(4);
    banner->layer()->setBorderWidth(1);
    banner->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("d5d4d7"));
    banner->setClipsToBounds(true);
    banner->setAccessibilityIdentifier("footerAdBanner");
    scroll->addSubview(banner);
    _banner = banner;
  }
  banner->setFrame({16, header->frame().maxY() + 16, width - 32, (width - 32) * 0.3});

  auto comments = commentsView();
  if (!comments) {
    comments = ui::View::create({0, 0, width, 60});
    scroll->addSubview(comments);
    _commentsView = comments;
    auto title = ui::Label::withText("评论");
    title->setFont(graphics::Font::systemFont(15));
    title->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
    title->setFrame({16, 0, 100, 30});
    comments->addSubview(title);
    _commentsTitleLabel = title;
  }
  const double commentsTop = banner->frame().maxY() + 16;
  comments->setFrame({0, commentsTop, width, comments->frame().height()});
  scroll->setContentSize({width, comments->frame().maxY() + 16});
  if (auto owner = deleagate()) owner->adjustFrame();
}

void KPBRFooterViewController::fetchADInfo() {
  std::weak_ptr<KPBRFooterViewController> weak = std::static_pointer_cast<KPBRFooterViewController>(sharedController());
  MHXfrComicHomeRequests::getMainAdvertisingPositionByUserid(
      foundation::Value(UserManager::userid()), foundation::Value(_bookID), foundation::Value("3"),
      foundation::Value("0"), foundation::Value("0"), {},
      [weak](foundation::Value& reply) {
        if (auto self = weak.lock()) self->takeADReply(reply);
      },
      nullptr, false);
}

void KPBRFooterViewController::takeADReply(const foundation::Value& reply) {
  if (foundation::intValue(reply, "code") != 0) return;
  const foundation::Value* data = foundation::find(reply, "data");
  _ADInfo = data && data->is_object() ? *data : foundation::Value::object();
  layoutSubViews();
}
