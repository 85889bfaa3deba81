#include "app/Comments/TMComments/TMHotCommentController.h"

#include <algorithm>

#include "app/Comments/TMComments/TMCommentListRows.h"
#include "app/Comments/TMComments/TMCommentListSlide.h"
#include "app/Comments/TMComments/TMCommentReportAndDelete.h"
#include "app/Comments/TMComments/TMCommentsBaseControler.h"
#include "app/Comments/TMComments/TMCommentsDetailControler.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentsListCell.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

TMHotCommentController::TMHotCommentController()
    : _reportAndDelete(TMCommentReportAndDelete::create(
          *this, [this](const std::string& commentid) { removeCommentWithID(commentid); })) {}

std::shared_ptr<TMHotCommentController> TMHotCommentController::create() {
  return std::shared_ptr<TMHotCommentController>(new TMHotCommentController());
}

void TMHotCommentController::loadView() {
  ui::ViewController::loadView();
  if (_edgeTop != 0) {
    const ui::Rect frame = view()->frame();
    view()->setFrame({0, 0, frame.width(), frame.height() - 64 - _edgeTop});
  }
}

void TMHotCommentController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  if (_loadType == 1) {
    createChapterInfoView();
  } else {
    _chapterid = "0";
  }
  _isShowLoadFailue = true;
  _dataArray.clear();
  createTableView();
  downloadNewDataWithBid(_bookid, _chapterid, "0", true);
}

// --- Header ---

void TMHotCommentController::createChapterInfoView() {
  auto header = TMCommentsHeaderView::initWithFrame({0, 0, view()->bounds().width(), kHeaderHeight});
  header->setIsShow(true);
  header->setDelegate(std::static_pointer_cast<TMHotCommentController>(sharedController()));
  if (auto chapterButton = header->chapterBtn()) chapterButton->setHidden(_loadType != 0);
  view()->addSubview(header);
  _headerView = header;
  reloadHeaderView();
}

void TMHotCommentController::reloadHeaderView() {
  auto header = headerView();
  if (!header) return;
  if (auto thumb = header->thumbImageView()) {
    net::ImageViewLoader::setImageWithURL(thumb, _chapterThumb, graphics::Image::named("icon_cover_home01"));
  }
  if (auto title = header->titleLabel()) title->setText(_chapterTitle);
  if (_chapterCommentNum.empty()) _chapterCommentNum = "0";
  if (auto count = header->commentNumLabel()) {
    count->setText(foundation::StringFormat::format("%@条评论", {_chapterCommentNum}));
  }
}

// --- Table ---

void TMHotCommentController::createTableView() {
  const ui::Rect bounds = view()->bounds();
  auto header = headerView();
  const double top = header ? header->frame().maxY() : 0;
  const double headerHeight = header ? header->frame().height() : 0;
  auto table = ui::TableView::create({0, top, bounds.width(), bounds.height() - headerHeight});
  auto self = std::static_pointer_cast<TMHotCommentController>(sharedController());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setEstimatedRowHeight(kEstimatedRowHeight);
  table->registerCell(kCellIdentifier,
                      [](const std::string& identifier) { return TMCommentsListCell::initWithStyle(identifier); });
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  table->setScrollsToTop(_scrollViewToTop);
  auto footer = ui::RefreshFooter::create(foundation::guard(weak_from_this(), [this] {
    downloadMoreDataWithBid(_bookid, _chapterid, _end);
  }));
  footer->setFooterHidden(true);
  table->setRefreshFooter(footer);
  view()->addSubview(table);
  _tableView = table;
}

void TMHotCommentController::setScrollViewToTop(bool scrollViewToTop) {
  _scrollViewToTop = scrollViewToTop;
  if (auto table = tableView()) table->setScrollsToTop(scrollViewToTop);
}

// --- Pages ---

void TMHotCommentController::sendHotCommentRequest(const std::string& start, bool showHUD, bool nextPage) {
  MHXfrNetworkAPI::getHotCommentList260ByUserid(
      Value(UserManager::userid()), Value(_bookid), Value(_chapterid), Value(start), Value(""), Value(""), "",
      foundation::guard(weak_from_this(),
                        [this, nextPage](Value& reply) {
                          if (MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            parsingHotCommentsListData(reply);
                            return;
                          }
                          if (nextPage) {
                            if (auto table = tableView()) table->refreshFooter()->endRefreshing();
                          }
                          showloadFailueCommentImageView();
                        }),
      foundation::guard(weak_from_this(),
                        [this, nextPage](const net::NetError&) {
                          if (nextPage) {
                            if (auto table = tableView()) table->refreshFooter()->endRefreshing();
                          }
                          showloadFailueCommentImageView();
                        }),
      showHUD);
}

void TMHotCommentController::downloadNewDataWithBid(const std::string& bid, const std::string& chapterid,
                                                    const std::string& start, bool showHUD) {
  _bookid = bid;
  _chapterid = chapterid;
  _end = start;
  sendHotCommentRequest(start, showHUD, false);
}

void TMHotCommentController::downloadMoreDataWithBid(const std::string& bid, const std::string& chapterid,
                                                     const std::string& start) {
  _bookid = bid;
  _chapterid = chapterid;
  sendHotCommentRequest(start, false, true);
}

void TMHotCommentController::parsingHotCommentsListData(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  const std::string nextStart = foundation::stringValue(data, "end");
  std::vector<std::shared_ptr<TMCommentModel>> page;
  for (const Value& item : foundation::arrayValue(data, "data")) page.push_back(TMCommentModel::initWithDic(item));

  if (auto empty = emptyImageView()) empty->removeFromSuperview();
  if (auto failure = imageView_loadFailue()) failure->removeFromSuperview();
  auto table = tableView();
  if (table && table->refreshFooter()) {
    table->refreshFooter()->resetNoMoreData();
    table->refreshFooter()->endRefreshing();
  }
  if (page.empty() && foundation::intValue(Value(_end)) == 0) showEmptyImageView();

  SelectFaceString::asynAdvanceFacingCacheObject(
      TMCommentListRows::faceLayoutJobs(page), foundation::guard(weak_from_this(), [this, page, nextStart] {
        const int start = foundation::intValue(Value(_end));
        if (start == 0) {
          _dataArray = page;
        } else if (start >= 1) {
          _dataArray.insert(_dataArray.end(), page.begin(), page.end());
        }
        auto table = tableView();
        if (table) table->reloadData();
        if (!MHXfrReply::isLastPage(nextStart)) {
          _end = nextStart;
        } else if (table && table->refreshFooter()) {
          table->refreshFooter()->endRefreshingWithNoMoreData();
        }
      }));
}

// --- Empty and failure pictures ---

void TMHotCommentController::placeStatePicture(ui::View& picture) {
  auto table = tableView();
  if (!table) return;
  auto header = headerView();
  const double lift = 33 + (header ? header->frame().height() / 2 : 0);
  picture.setCenter({view()->bounds().width() / 2, table->center().y - lift});
}

void TMHotCommentController::showEmptyImageView() {
  if (emptyImageView()) return;
  auto empty = KPShowEmptyImgageView::showEmptyImageViewToView(view());
  _emptyImageView = empty;
  placeStatePicture(*empty);
}

void TMHotCommentController::showloadFailueCommentImageView() {
  if (!_isShowLoadFailue) return;
  _isShowLoadFailue = false;
  if (auto failure = imageView_loadFailue()) failure->removeFromSuperview();
  if (auto empty = emptyImageView()) empty->removeFromSuperview();

  auto picture = ui::ImageView::create(graphics::Image::named("bg_TM_comment_loadFailue"));
  picture->setContentMode(ui::ContentMode::scaleAspectFit);
  if (picture->frame().width() <= 0) picture->setFrame({0, 0, 120, 100});
  view()->addSubview(picture);
  _imageView_loadFailue = picture;
  placeStatePicture(*picture);

  auto caption = ui::Label::create();
  caption->setText(kLoadFailueText);
  caption->setFont(graphics::Font::systemFont(13));
  caption->setTextColor(UIColorUtilitys::changeColorToRGB("999999"));
  caption->sizeToFit();
  const ui::Rect pictureBounds = picture->bounds();
  caption->setCenter({pictureBounds.width() / 2, 0});
  ui::Rect captionFrame = caption->frame();
  captionFrame.origin.y = pictureBounds.height() + 10;
  caption->setFrame(captionFrame);
  picture->addSubview(caption);

  picture->setUserInteractionEnabled(true);
  picture->setAccessibilityIdentifier("commentsLoadFailure");
  picture->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
        askAgain();
        // The pager's other parts that failed ask again with this one.
        if (auto pager = dynamic_cast<TMCommentsBaseControler*>(parentViewController().get())) {
          pager->askAgainWhatFailed();
        }
      })));
}

void TMHotCommentController::askAgain() {
  if (auto failure = imageView_loadFailue()) failure->removeFromSuperview();
  _isShowLoadFailue = true;
  downloadNewDataWithBid(_bookid, _chapterid, "0", true);
}

// --- Rows ---

long TMHotCommentController::numberOfRowsInSection(ui::TableView& tableView, long /*section*/) {
  if (auto footer = tableView.refreshFooter()) footer->setFooterHidden(_dataArray.empty());
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::TableViewCell> TMHotCommentController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<TMCommentsListCell>(tableView.dequeueReusableCell(kCellIdentifier, indexPath));
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size()) return cell;
  cell->setDataModel(_dataArray[row]);
  if (auto line = cell->lineView()) line->setHidden(row == 0);
  std::weak_ptr<TMHotCommentController> weakSelf = std::static_pointer_cast<TMHotCommentController>(sharedController());
  cell->setReportBlock([weakSelf](const std::string& commentid) {
    if (auto self = weakSelf.lock()) self->reportComment(commentid);
  });
  cell->setDeleteBlock([weakSelf](const std::string& commentid) {
    if (auto self = weakSelf.lock()) self->deleteComment(commentid);
  });
  return cell;
}

double TMHotCommentController::heightForRowAtIndexPath(ui::TableView& /*tableView*/, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size()) return 0;
  const auto& model = _dataArray[row];
  return TMCommentsListCell::heightForCellMainStr(model->mainCommentStr(), model->maxWidth());
}

void TMHotCommentController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < _dataArray.size()) openThreadOf(_dataArray[row]);
}

void TMHotCommentController::openThreadOf(const std::shared_ptr<TMCommentModel>& model) {
  auto thread = TMCommentsDetailControler::create();
  thread->setBookid(_bookid);
  thread->setBookTitle(_bookTitle);
  thread->setChapterid(model->chapterid);
  thread->setCommentid(model->ID);
  thread->setUser_type(model->user_type);
  thread->setChapterThumb(_bookThumb);
  if (foundation::intValue(Value(model->chapterid)) == 0) thread->setFirstChapterModel(_firstChapterModel);
  thread->setReloadTableBlock(foundation::guard(weak_from_this(), [this](const std::string& commentid) {
    removeCommentWithID(commentid);
  }));
  std::weak_ptr<TMCommentModel> weakModel = model;
  thread->setIs_praiseBlock(
      foundation::guard(weak_from_this(), [this, weakModel](const std::string& isPraise, const std::string& support) {
        auto comment = weakModel.lock();
        if (!comment) return;
        comment->is_praise = isPraise;
        comment->support = support;
        const auto found = std::find(_dataArray.begin(), _dataArray.end(), comment);
        auto table = tableView();
        if (found == _dataArray.end() || !table) return;
        table->reloadRowsAtIndexPaths({ui::IndexPath::forRow(found - _dataArray.begin(), 0)},
                                      ui::TableViewRowAnimation::automatic);
      }));
  if (auto navigation = navigationController()) navigation->pushViewController(thread, true);
}

void TMHotCommentController::removeCommentWithID(const std::string& commentid) {
  TMCommentListRows::removeComment(_dataArray, tableView().get(), commentid);
}

// --- Report and delete ---

void TMHotCommentController::reportComment(const std::string& commentid) {
  _reportAndDelete->reportComment(commentid);
}

void TMHotCommentController::deleteComment(const std::string& commentid) {
  _reportAndDelete->deleteComment(commentid);
}

// --- Opening the chapter ---

void TMHotCommentController::didThumbImageViewClick(ui::View& /*thumb*/) {
  std::string chapterID = _chapterid;
  std::string chapterTitle = _chapterTitle;
  if (foundation::intValue(Value(_chapterid)) < 1) {
    chapterID = _firstChapterModel ? _firstChapterModel->cid : std::string();
    chapterTitle = _firstChapterModel ? _firstChapterModel->chapterTitle() : std::string();
  }
  if (chapterID.empty() || chapterTitle.empty()) return;
  AppScreens::shared().openVerticalChapter(sharedController(), {_bookid, _bookTitle, chapterID, chapterTitle});
}

// --- Sliding header ---

void TMHotCommentController::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
  TMCommentListSlide::commentListDragEnded() = false;
  TMCommentListSlide::commentListLastOffsetY() = static_cast<float>(scrollView.contentOffset().y);
}

void TMHotCommentController::scrollViewDidEndDragging(ui::ScrollView& /*scrollView*/, bool /*willDecelerate*/) {
  if (headerView()) TMCommentListSlide::commentListDragEnded() = true;
}

void TMHotCommentController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (headerView()) TMCommentListSlide::commentListLastOffsetY() = static_cast<float>(scrollView.contentOffset().y);
}

void TMHotCommentController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  auto header = headerView();
  if (!header) {
    TMCommentListSlide::clampAtTop(scrollView);
    return;
  }
  const ui::Rect tableFrame = scrollView.frame();
  const double headerHeight = header->frame().height();
  const auto move = TMCommentListSlide::moveForScroll(scrollView, header->isShow(), headerHeight);
  auto table = tableView();
  if (!table) return;
  if (move == TMCommentListSlide::Move::hide) {
    header->setIsShow(false);
    ui::View::animate(0.3, [header, table, tableFrame, headerHeight] {
      ui::Rect frame = header->frame();
      frame.origin.y = -frame.height();
      header->setFrame(frame);
      table->setFrame({0, 0, tableFrame.width(), tableFrame.height() + headerHeight});
    });
  } else if (move == TMCommentListSlide::Move::show) {
    header->setIsShow(true);
    ui::View::animate(0.3, [header, table, tableFrame, headerHeight] {
      ui::Rect frame = header->frame();
      frame.origin.y = kHeaderHeight - frame.height();
      header->setFrame(frame);
      table->setFrame({0, header->frame().maxY(), tableFrame.width(), tableFrame.height() - headerHeight});
    });
  }
}

void TMHotCommentController::scrollViewDidScrollToTop(ui::ScrollView& scrollView) {
  auto header = headerView();
  if (!header) return;
  TMCommentListSlide::commentListLastOffsetY() = static_cast<float>(scrollView.contentOffset().y);
  if (scrollView.contentOffset().y != 0 || header->isShow()) return;
  foundation::debugLog("向下滚动");
  header->setIsShow(true);
  ui::Rect frame = header->frame();
  frame.origin.y = kHeaderHeight - frame.height();
  header->setFrame(frame);
  const ui::Rect tableFrame = scrollView.frame();
  scrollView.setFrame({0, frame.maxY(), tableFrame.width(), tableFrame.height() - frame.height()});
}
