// One comment on a book's detail page: avatar with level ribbon, author
// sign, top mark, name, level picture, title, time, the text in a grey box
// with the reply count and the praise button, and a small button reading
// "删除" on the viewer's own comment and "举报" on anybody else's.
//
// The block praises by itself (viewType 0 on the comic API, 1 on the novel
// API, any other value not at all); the delete or report tap goes to the
// delegate. The page gives it its frame: the text height at the width
// minus 91, plus 105 on the comic page and plus 95 on the novel page.
#pragma once

#include <memory>
#include <string>

#include "app/Shared/CommentKit/KPComments/CommentUserViews.h"
#include "platform/ui/View.h"

class TMCommentModel;
class LevelHeaderView;

class CommentViewDelegate {
 public:
  virtual ~CommentViewDelegate() = default;
  // type 0 delete, 1 report.
  virtual void commentViewWithDeleteOrReportBtnWithType(long type, const std::string& commentid) = 0;
};

class CommentView : public ui::View {
 public:
  static constexpr double kTextInset = 91;           // the text is the block width minus this wide
  static constexpr double kFixedHeight = 105;        // the comic page's block: text height plus this
  static constexpr double kNovelFixedHeight = 95;    // the novel page's block: text height plus this
  static constexpr long kComicViewType = 0;
  static constexpr long kNovelViewType = 1;

  static std::shared_ptr<CommentView> create(const ui::Rect& frame = {});

  long viewType() const { return _viewType; }
  void setViewType(long viewType) { _viewType = viewType; }
  long row() const { return _row; }
  void setRow(long row) { _row = row; }
  std::shared_ptr<CommentViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<CommentViewDelegate> delegate) { _delegate = std::move(delegate); }
  const std::shared_ptr<TMCommentModel>& model() const { return _model; }
  // Stores the comment and fills every subview.
  void setModel(std::shared_ptr<TMCommentModel> model);

  // "+" stands for a blank; then the percent escapes are decoded as UTF-8
  // (a text that does not decode gives "").
  static std::string changeUTF8ToString(const std::string& text);
  static bool isTheCommentFromMyself(const std::string& userid);
  // Shows the decoded text laid out with its faces at the width, in 12 pt
  // "666666" (nothing when it has no layout); returns its height.
  static double showFaceText(ui::Label& label, const std::string& content, double width);

  const std::shared_ptr<LevelHeaderView>& headView() const { return _user.headView; }
  const std::shared_ptr<ui::Label>& userNameLabel() const { return _user.nameLabel; }
  const std::shared_ptr<ui::ImageView>& levelIV() const { return _user.levelIV; }
  const std::shared_ptr<ui::Label>& chengweiLabel() const { return _user.chengweiLabel; }
  const std::shared_ptr<ui::Label>& zhidingLabel() const { return _zhidingLabel; }
  const std::shared_ptr<ui::ImageView>& authorSignIV() const { return _user.authorSignIV; }
  const std::shared_ptr<ui::Label>& createTimeLabel() const { return _user.createTimeLabel; }
  const std::shared_ptr<ui::Button>& deleteOrReportButton() const { return _user.deleteOrReportButton; }
  const std::shared_ptr<ui::View>& commentView() const { return _commentView; }
  const std::shared_ptr<ui::Label>& userContentLabel() const { return _userContentLabel; }
  const std::shared_ptr<ui::Button>& praiseBtn() const { return _praiseBtn; }
  const std::shared_ptr<ui::Button>& commentNumBtn() const { return _commentNumBtn; }

  void layoutSubviews() override;

 protected:
  explicit CommentView(const ui::Rect& frame);

 private:
  void configUI();
  void deleteOrInformCommentButtonClicked();
  void praiseBtnClick();
  void sendPraise(const std::string& type, bool praised);
  void showPraiseCount(const std::string& count);

  long _viewType = kComicViewType;
  long _row = 0;
  std::weak_ptr<CommentViewDelegate> _delegate;
  std::shared_ptr<TMCommentModel> _model;
  double _textHeight = 0;
  bool _praiseInFlight = false;

  CommentUserViews _user;
  std::shared_ptr<ui::Label> _zhidingLabel;
  std::shared_ptr<ui::View> _commentView;
  std::shared_ptr<ui::Label> _userContentLabel;
  std::shared_ptr<ui::Button> _praiseBtn;
  std::shared_ptr<ui::Button> _commentNumBtn;
};
