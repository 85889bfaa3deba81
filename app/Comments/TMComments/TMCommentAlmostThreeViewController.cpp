#include "app/Comments/TMComments/TMCommentAlmostThreeViewController.h"

#include "app/Comments/KPComments/CommentText.h"
#include "app/Comments/KPComments/CommentView.h"
#include "app/Comments/TMComments/TMCommentModel.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/My/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

std::shared_ptr<TMCommentAlmostThreeViewController> TMCommentAlmostThreeViewController::VCWithBookId(
    const std::string& bookId, unsigned long comicType, const std::optional<std::string>& chapterId,
    SelectCellBlock selectCellBlock, FrameAdjustBlock frameAdjustBlock, SearchMoreBlock searchMoreBlock) {
  std::shared_ptr<TMCommentAlmostThreeViewController> block(new TMCommentAlmostThreeViewController());
  block->_type = comicType;
  block->_bookId = bookId;
  block->_chapterId = chapterId && !chapterId->empty() ? *chapterId : "0";
  block->_selectCellBlock = std::move(selectCellBlock);
  block->_frameAdjustBlock = std::move(frameAdjustBlock);
  block->_searchMoreBlock = std::move(searchMoreBlock);
  block->createUIWithChapteridBookId();
  return block;
}

void TMCommentAlmostThreeViewController::createUIWithChapteridBookId() {
  const bool forChapter = foundation::intValue(Value(_chapterId)) > 0;
  const Value userid(UserManager::userid());
  const std::string base = MHXfrSettings::shared().comicBase();
  MHXfrNetworkAPI::getCommentByUserid(
      userid, Value(_bookId), Value("0"), Value(forChapter ? "2" : "0"), Value(), Value(_chapterId), Value("0"),
      Value("0"), base + "app/?c=Comment&a=get_comment_list230",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (foundation::intValue(reply, "code") != 0) return;
                          _dataArray.clear();
                          for (const Value& item :
                               foundation::arrayValue(foundation::dictValue(reply, "data"), "data")) {
                            _dataArray.push_back(TMCommentModel::initWithDic(item));
                          }
                          if (isViewLoaded()) layoutRows();
                        }),
      [](const net::NetError&) {}, false);
  auto onCount = foundation::guard(weak_from_this(), [this](Value& reply) {
    if (foundation::intValue(reply, "code") != 0) return;
    _commentNum = foundation::stringValue(foundation::dictValue(reply, "data"), "comment_num");
    if (isViewLoaded()) layoutRows();
  });
  if (forChapter) {
    MHXfrNetworkAPI::getTiaomanChapterCommentCountByUserid(
        userid, Value(_bookId), Value(_chapterId), Value("0"), Value("0"),
        base + "app/?c=Comment&a=get_chapter_comment_num", onCount, nullptr, false);
  } else {
    MHXfrNetworkAPI::getTMCommentSimpleByUserID(userid, Value(_bookId), Value("0"), Value("0"), onCount, nullptr,
                                                false);
  }
}

void TMCommentAlmostThreeViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::clear());
  layoutRows();
}

void TMCommentAlmostThreeViewController::layoutRows() {
  auto content = view();
  for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(content->subviews()))
    subview->removeFromSuperview();
  const double width = content->bounds().width();
  std::weak_ptr<TMCommentAlmostThreeViewController> weakSelf =
      std::static_pointer_cast<TMCommentAlmostThreeViewController>(sharedController());
  double y = 0;
  if (_dataArray.empty()) {
    auto empty = CommentText::makeLabel(13, "666666");
    empty->setFrame({10, 40, width - 20, 20});
    empty->setTextAlignment(graphics::TextAlignment::center);
    empty->setText("这里空空的~快去组成评论吧");
    content->addSubview(empty);
    y = kEmptyHeight;
  }
  for (std::size_t i = 0; i < _dataArray.size() && i < 3; ++i) {
    const auto model = _dataArray[i];
    const double textHeight = SelectFaceString::getHeightByCommentStr(CommentText::displayedText(model->content),
                                                                      width - CommentView::kTextInset);
    auto row = CommentView::create({0, y, width, textHeight + CommentView::kFixedHeight});
    row->setRow(static_cast<long>(i));
    row->setModel(model);
    row->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf, model](ui::GestureRecognizer&) {
      auto self = weakSelf.lock();
      if (self && self->_selectCellBlock) self->_selectCellBlock(model);
    }));
    content->addSubview(row);
    y += textHeight + CommentView::kFixedHeight;
  }
  auto more = ui::Button::create(ui::Rect{10, y + 12, width - 20, 36});
  const bool counted = foundation::intValue(Value(_commentNum)) > 0;
  more->setTitle(counted ? foundation::StringFormat::format("查看更多评论 (%@)", {_commentNum})
                         : std::string("查看更多评论"));
  more->setTitleColor(UIColorUtilitys::changeColorToRGB("1e1e1e"));
  more->titleLabel()->setFont(graphics::Font::systemFont(14));
  more->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f5f5f5"));
  more->layer()->setCornerRadius(3);
  more->onClick = [weakSelf](ui::Control&) {
    auto self = weakSelf.lock();
    if (self && self->_searchMoreBlock) self->_searchMoreBlock(self->_commentNum);
  };
  content->addSubview(more);
  ui::Rect frame = content->frame();
  frame.size.height = y + kButtonAreaHeight;
  content->setFrame(frame);
  if (_frameAdjustBlock) _frameAdjustBlock();
}
