/*
 * Shows one star's work as a table row and answers its taps. create builds the views once;
 * setMyNewCellFrame then fills them for each work from a frame model that carries both the
 * positions and the work. The buttons change the work record itself along with their titles, so
 * the count survives when the row is filled again. Shares and praises are counted before the
 * server answers, and only a praise is taken back on failure. A block set for a button replaces
 * that button's own action.
 */
#include "app/Shared/Plaza/View/PlazaTableCell.h"

#include <algorithm>

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/CustomSharedView.h"
#include "app/General/Views/KPTaskSucessView.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/Model/PlazaCount.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/PlazaNavigation.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"
#include "app/Shared/Plaza/View/PlazaTableCellImageView.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

namespace {

constexpr const char* kPraisedText = "你已经表达过你的喜欢了๑乛◡乛๑";
constexpr const char* kShareQuery = "index.php?m=web_app&c=index&a=plaza_share&userid=%@&works_id=%@";

// The shared work pages hang under the comic server's root.
std::string shareWebBase() {
  std::string base = MHXfrSettings::shared().comicBase();
  const std::string segment = "rilo_app/";
  // Only a segment at the very end is cut: a base ending in "/rilo_app/" keeps the slash before
  // it, and another base stays whole.
  if (base.ends_with(segment)) base.resize(base.size() - segment.size());
  return base;
}

std::shared_ptr<ui::Button> makeBarButton(const char* picture) {
  auto button = ui::Button::create();
  // The "0" stands until createContentWithFrameModel sets the work's own title.
  button->setTitle("0");
  button->titleLabel()->setFont(graphics::Font::systemFont(12));
  button->setTitleColor(UIColorUtilitys::changeColorToRGB("c7c7c7"));
  button->setImageEdgeInsets({10, 0, 10, 0});
  button->setImage(graphics::Image::named(picture));
  button->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  return button;
}

}  // namespace

std::shared_ptr<PlazaTableCell> PlazaTableCell::create(ui::TableViewCellStyle style, std::string reuseIdentifier) {
  std::shared_ptr<PlazaTableCell> cell(new PlazaTableCell(style, std::move(reuseIdentifier)));
  // Must run after the shared pointer owns the cell, because the handlers take weak_from_this,
  // which is still empty inside the constructor.
  cell->createUI();
  return cell;
}

PlazaTableCell::PlazaTableCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

std::string PlazaTableCell::timeWithTimestamp(const std::string& seconds) {
  const double time = static_cast<double>(foundation::integerValue(Value(seconds)));
  return NSDateUility::serverTimeString(time, "yyyy-MM-dd HH:mm");
}

// Runs once per cell. The view tree keeps the subviews alive; the card, avatar and line fields are
// weak, so later methods have to lock them before use.
void PlazaTableCell::createUI() {
  setBackgroundColor(graphics::Color::clear());
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  auto card = ui::View::create(ui::Rect{});
  card->setBackgroundColor(graphics::Color::whiteColor());
  contentView()->addSubview(card);
  _myContentView = card;

  auto head = ui::ImageView::create(ui::Rect{});
  head->setBackgroundColor(graphics::Color::whiteColor());
  head->setClipsToBounds(true);
  head->setUserInteractionEnabled(true);
  // The recognizer lives in the cell's own view tree, so a strong reference to the cell here would
  // form a cycle and keep both alive. The button handlers below are guarded for the same reason.
  head->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { headImageTap(); })));
  card->addSubview(head);
  _headerImage = head;
  auto name = ui::Label::create(ui::Rect{});
  name->setTextColor(UIColorUtilitys::changeColorToRGB("6c6b6b"));
  name->setFont(graphics::Font::systemFont(15));
  card->addSubview(name);
  _titleLabel = name;
  auto date = ui::Label::create(ui::Rect{});
  date->setTextColor(UIColorUtilitys::changeColorToRGB("c7c7c7"));
  date->setFont(graphics::Font::systemFont(12));
  card->addSubview(date);
  _datelabel = date;
  auto text = ui::Label::create(ui::Rect{});
  text->setTextColor(UIColorUtilitys::changeColorToRGB("363636"));
  text->setFont(graphics::Font::systemFont(14));
  text->setNumberOfLines(0);
  card->addSubview(text);
  _contentLabel = text;
  auto grid = PlazaTableCellImageView::create();
  grid->setBackgroundColor(graphics::Color::whiteColor());
  card->addSubview(grid);
  _thumbView = grid;
  auto line = UIViewLineView::createLineViewWithXYWidth(0, 0, 0);
  card->addSubview(line);
  _lineView = line;

  auto share = makeBarButton("icon_square_share");
  share->addTarget(ui::ControlEvents::touchUpInside,
                   foundation::guard(weak_from_this(), [this](ui::Control&) { shareButtonClick(); }));
  card->addSubview(share);
  _shareButton = share;
  auto comments = makeBarButton("icon_plaza_home_comments");
  comments->addTarget(ui::ControlEvents::touchUpInside,
                      foundation::guard(weak_from_this(), [this](ui::Control&) { commentsButtonClick(); }));
  card->addSubview(comments);
  _commentsButton = comments;
  auto praise = makeBarButton("icon_plaza_home_heart");
  // Praise is the one button with a second picture. Its selected state is more than looks:
  // praiseButtonClick reads it as "already praised".
  praise->setImage(graphics::Image::named("icon_plaza_like_b"), ui::ControlState::selected);
  praise->addTarget(ui::ControlEvents::touchUpInside,
                    foundation::guard(weak_from_this(), [this](ui::Control&) { praiseButtonClick(); }));
  card->addSubview(praise);
  _praiseButton = praise;
}

void PlazaTableCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // Shadow and round corners exclude each other: with _isConnerRadius set, the card gets a corner
  // radius when it is filled and no shadow here.
  if (!_isConnerRadius) {
    if (auto card = _myContentView.lock()) CALayerShadow::createShadow(*card->layer());
  }
}

// A null frame, or one without a work, is stored but draws nothing, so the row keeps its earlier
// look. The methods that need the work therefore check for it again.
void PlazaTableCell::setMyNewCellFrame(std::shared_ptr<PlazaTableCellFrame> frameModel) {
  _myNewCellFrame = std::move(frameModel);
  if (_myNewCellFrame && _myNewCellFrame->workModel()) createContentWithFrameModel();
}

// Needs a frame with a work, which setMyNewCellFrame has checked; both are dereferenced at once.
// Rows are filled again and again, so each view gets its value anew here, or it would keep that of
// the work before.
void PlazaTableCell::createContentWithFrameModel() {
  const PlazaTableCellFrame& frames = *_myNewCellFrame;
  const PlazaModelDashen& work = *frames.workModel();
  auto card = _myContentView.lock();
  auto head = _headerImage.lock();
  card->setFrame(frames.myContentViewF);
  head->setFrame(frames.headerImageF);
  titleLabel()->setFrame(frames.titleLabelF);
  datelabel()->setFrame(frames.datelabelF);
  contentLabel()->setFrame(frames.contentLabelF);
  thumbView()->setFrame(frames.thumbImageF);
  _lineView.lock()->setFrame(frames.lineViewF);
  shareButton()->setFrame(frames.shareButtonF);
  commentsButton()->setFrame(frames.commentsButtonF);
  praiseButton()->setFrame(frames.praiseButtonF);
  if (_isConnerRadius) card->layer()->setCornerRadius(8);

  // The avatar is treated as a square of the frame's width: a width of 40 passes 20 as half the
  // side and a size of 40 by 40.
  const double side = frames.headerImageF.width();
  UIImageViewWebImageClip::setImageWithURLStr(*head, work.head, graphics::Image::named("icon_mine_avatar"), side / 2, 0,
                                              graphics::Color::whiteColor(), {side, side});
  titleLabel()->setText(work.author);
  datelabel()->setText(timeWithTimestamp(work.time));
  contentLabel()->setText(work.content);
  thumbView()->setImageWithUrlArray(_myNewCellFrame);
  // A reply without "comment_num" sets no title at all, which differs from a count of "0".
  // Otherwise "9999" stays as it is and "12345" becomes "1.2万".
  commentsButton()->setTitle(work.hasCommentNum ? std::optional<std::string>(PlazaCount::commentText(work.comment_num))
                                                : std::nullopt);
  shareButton()->setTitle(work.shareText());
  praiseButton()->setTitle(work.praiseText());
  // "praised" is text: "0" leaves the heart unselected and "1" selects it, the same two values
  // that praiseButtonClick and takeBackPraise write.
  praiseButton()->setSelected(foundation::intValue(Value(work.praised)) != 0);
  // Scripts find a row's controls by the work they show.
  const std::string name = "plazaRow_" + work.ID;
  head->setAccessibilityIdentifier(name + "_avatar");
  shareButton()->setAccessibilityIdentifier(name + "_share");
  commentsButton()->setAccessibilityIdentifier(name + "_comment");
  praiseButton()->setAccessibilityIdentifier(name + "_praise");
}

void PlazaTableCell::headImageTap() {
  if (!_myNewCellFrame || !_myNewCellFrame->workModel()) return;
  // dashenid holds the reply's "userid", so the home page opened is that of the work's star.
  PlazaNavigation::push(PlazaNavigation::owningScreen(*this),
                        AppScreens::shared().personalHomePage(_myNewCellFrame->workModel()->dashenid), true);
}

void PlazaTableCell::commentsButtonClick() {
  // The block takes over the whole click, before the work is looked at, so it also runs for a row
  // without one.
  if (_commentBlock) {
    _commentBlock();
    return;
  }
  if (!_myNewCellFrame || !_myNewCellFrame->workModel()) return;
  AppScreens::WorkDetailOpening opening;
  opening.worksID = _myNewCellFrame->workModel()->ID;
  PlazaNavigation::openWorkDetail(PlazaNavigation::owningScreen(*this), opening);
}

void PlazaTableCell::shareButtonClick() {
  if (_sharedBlock) {
    _sharedBlock();
    return;
  }
  if (!_myNewCellFrame || !_myNewCellFrame->workModel()) return;
  // Held weakly so that an open panel does not keep the record alive. If the record is gone when
  // the share is done, nothing is counted or sent.
  std::weak_ptr<PlazaModelDashen> weakWork = _myNewCellFrame->workModel();
  showSharePanel(foundation::guard(weak_from_this(), [this, weakWork](const std::string& platform) {
    auto shared = weakWork.lock();
    if (!shared) return;
    // Counted at once on the record, then shown from it. Both callbacks of the call below are
    // empty, so the count stays raised whatever the server answers.
    ++shared->share_count;
    shareButton()->setTitle(shared->shareText());
    MHXfrNetworkAPI::shareSuccessByUserid(Value(UserManager::userid()), Value(shared->ID), Value(platform), Value("0"),
                                          Value("0"), MHXfrSettings::shared().comicBase() +
                                                          "app/?c=Plaza/PlazaWork&a=plaza_share_success",
                                          [](Value&) {}, [](const net::NetError&) {}, false);
  }));
}

// Does nothing unless the row sits in a screen and has a work. The callback is only handed to the
// panel here, which passes it the platform's name later.
void PlazaTableCell::showSharePanel(std::function<void(const std::string& platform)> shared) {
  auto screen = PlazaNavigation::owningScreen(*this);
  if (!screen || !_myNewCellFrame || !_myNewCellFrame->workModel()) return;
  const std::shared_ptr<PlazaModelDashen> work = _myNewCellFrame->workModel();
  auto panel = CustomSharedView::CustomSharedViewcreateSharedViewWithFrame(screen->view()->frame());
  std::vector<std::string> platforms{panel->ShareToSina(), panel->ShareToWechatTimeline(),
                                     panel->ShareToWechatSession(), panel->ShareToQzone(),
                                     panel->ShareToQQ(), panel->ShareToCopyLink()};
  panel->createSharedViewWithViewController(screen, platforms);
  // The values follow the order of the query's two places: first the current user's id, not the
  // star's, then the work's id.
  const std::string url = shareWebBase() + foundation::StringFormat::format(kShareQuery, {UserManager::userid(), work->ID});
  panel->setUrl(url);
  auto grid = thumbView();
  // The big picture goes first; when it has no image, the first thumbnail stands in, and that may
  // have none either.
  std::shared_ptr<const graphics::Image> picture = grid->bigImageView()->image();
  if (!picture) picture = grid->thumbnail(0)->image();
  panel->setImage(picture);
  // The first place takes the fixed sentence and the second the link, so the text carries the same
  // address as setUrl.
  panel->setText(foundation::StringFormat::format(
      "%@ @Brimel_漫画 %@", {"在 #Brimel漫画# 广场作品中发现了一部超赞的作品,快吃我安利!!", url}));
  panel->setShareTypeBlock(std::move(shared));
}

// The order of the checks matters. A work already praised stops first, then a block takes over,
// then a missing login leads to the login screen, and only after that is the work changed and the
// praise sent.
void PlazaTableCell::praiseButtonClick() {
  auto screen = PlazaNavigation::owningScreen(*this);
  auto praise = praiseButton();
  if (praise->isSelected()) {
    if (screen) UIViewControllerKP_helper::showMessage(*screen, kPraisedText);
    return;
  }
  // Comes before the login check, so the owner of the block also gets clicks made without a
  // logged-in user.
  if (_praiseBlock) {
    _praiseBlock();
    return;
  }
  if (!UserManager::sharedManager().userModel()) {
    PlazaNavigation::push(screen, AppScreens::shared().login(), true);
    return;
  }
  if (!_myNewCellFrame || !_myNewCellFrame->workModel()) return;
  const std::shared_ptr<PlazaModelDashen> work = _myNewCellFrame->workModel();
  // The record changes before the button, because praiseText reads the new count: 41 shows "42",
  // and 999 shows "999+". This happens ahead of the server's answer, and takeBackPraise undoes it
  // if the call fails.
  work->praised = "1";
  ++work->praise;
  praise->setSelected(true);
  praise->setTitle(work->praiseText());
  postPraisedWithMyUserid(UserManager::userid(), work);
}

// Undoes what praiseButtonClick did, in two steps: first the record, whether or not its row still
// exists, then the button, if the row still shows this work.
void PlazaTableCell::takeBackPraise(const std::shared_ptr<PlazaModelDashen>& work,
                                    const std::weak_ptr<PlazaTableCell>& row) {
  // Only a praise still marked "1" is undone, so a second call for the same praise does not lower
  // the count twice.
  if (!work || work->praised != "1") return;
  work->praised = "0";
  // Kept at zero or above: a count of 5 goes back to 4, and 0 stays 0.
  work->praise = std::max<std::int64_t>(0, work->praise - 1);
  auto shown = row.lock();
  // Rows are reused, so by the time the answer comes this one may show another work, whose button
  // must stay as it is. The test compares the record itself, not its id.
  if (!shown || !shown->_myNewCellFrame || shown->_myNewCellFrame->workModel() != work) return;
  if (auto button = shown->praiseButton()) {
    button->setSelected(false);
    button->setTitle(work->praiseText());
  }
}

void PlazaTableCell::postPraisedWithMyUserid(const std::string& userid, const std::shared_ptr<PlazaModelDashen>& work) {
  const std::string url = MHXfrSettings::shared().comicBase() + "app/?c=Plaza/PlazaWork&a=add_plaza_works_praise";
  // The row is held weakly, so a waiting call does not keep it alive, while the callbacks hold the
  // work strongly so that the praise can be undone even without a row. shared_from_this needs a
  // cell owned by a shared pointer, as create gives it.
  const std::weak_ptr<PlazaTableCell> row = std::static_pointer_cast<PlazaTableCell>(shared_from_this());
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->POST(
      url, Value{{"userid", userid}, {"works_id", work->ID}, {"ui", "0"}, {"ui_id", "0"}},
      [work, row](const std::shared_ptr<net::Task>&, const std::string& bytes) {
        const auto reply = foundation::parseJSON(bytes);
        // An answer that is not JSON or has another code than zero counts as a failure, just like
        // a network error, and takes the praise back.
        if (!reply || !MHXfrReply::isCodeZero(*reply)) {
          takeBackPraise(work, row);
          return;
        }
        const Value& score = foundation::dictValue(foundation::dictValue(*reply, "data"), "get_score");
        // The praise is already shown, so success changes nothing in the row. A message appears
        // only when the score handling returns a level.
        if (const auto level = KPTaskSucessView::announceTaskScore(score)) {
          HudHelpers::show(KPTaskSucessView::levelUpText(*level), 1.5);
        }
      },
      [work, row](const std::shared_ptr<net::Task>&, const net::NetError&) { takeBackPraise(work, row); });
}
