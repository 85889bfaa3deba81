#include "app/nvDetail/NVDetailAuthorCommentView.h"

#include "app/Comments/KPComments/AuthorCommentModel.h"
#include "app/Comments/KPComments/CommentModel.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<NVDetailAuthorCommentView> NVDetailAuthorCommentView::create(
    double width, Content content, bool selectAuthorView, std::weak_ptr<NVDetailAuthorCommentViewDelegate> delegate) {
  auto block = std::shared_ptr<NVDetailAuthorCommentView>(
      new NVDetailAuthorCommentView(width, std::move(content), std::move(delegate)));
  block->build(selectAuthorView);
  return block;
}

NVDetailAuthorCommentView::NVDetailAuthorCommentView(double width, Content content,
                                                     std::weak_ptr<NVDetailAuthorCommentViewDelegate> delegate)
    : ui::View(ui::Rect{0, 0, width, 0}), _content(std::move(content)), _delegate(std::move(delegate)) {}

std::string NVDetailAuthorCommentView::badgeText(const std::optional<std::string>& commentNum) {
  return commentNum ? *commentNum : std::string("0");
}
double NVDetailAuthorCommentView::authorRowHeight(const AuthorCommentModel&, double) { return 0; }
double NVDetailAuthorCommentView::commentRowHeight(const CommentModel&, double) { return 0; }
std::shared_ptr<ui::AlertView> NVDetailAuthorCommentView::deleteOrReportAlert(long, const std::string&,
                                                                             std::weak_ptr<ui::AlertViewDelegate>) {
  return nullptr;
}
void NVDetailAuthorCommentView::placeBelowComments(ui::ScrollView&, ui::View&, ui::View*, ui::View*) {}
bool NVDetailAuthorCommentView::isAuthorAreaSelected() const { return false; }
double NVDetailAuthorCommentView::blockHeight() const { return kFixedHeight; }
void NVDetailAuthorCommentView::authorOrCommentsAreaBtnClick() {}
void NVDetailAuthorCommentView::commentsAreaBtnViewAction() {}
void NVDetailAuthorCommentView::build(bool) { setHeight(blockHeight()); }
void NVDetailAuthorCommentView::layoutAuthorCommentView() {}
void NVDetailAuthorCommentView::layoutCommentView() {}
void NVDetailAuthorCommentView::removeList() {}
void NVDetailAuthorCommentView::setHeight(double height) {
  auto rect = frame();
  rect.size.height = height;
  setFrame(rect);
}
