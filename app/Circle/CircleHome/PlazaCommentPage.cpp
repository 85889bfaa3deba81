/*
 * Reads a page of comments and the start of the next page from a reply, and turns the comments
 * into rows at the end of the caller's list.
 */
#include "app/Circle/CircleHome/PlazaCommentPage.h"

#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/XFR/MHXfrReply.h"

namespace {

constexpr long kRowsBeforeAnchor = 3;

}  // namespace

PlazaCommentPage::PlazaCommentPage(const foundation::Value& data) : _list(foundation::arrayValue(data, "data")) {
  const foundation::Value* end = foundation::find(data, "end");
  _lastPage = !end || MHXfrReply::isLastPage(*end);
  if (!_lastPage) _end = foundation::integerValue(*end);
}

PlazaCommentPage::Anchor PlazaCommentPage::appendAround(Rows& rows, const std::string& commentID) const {
  Anchor anchor;
  for (const foundation::Value& item : _list) {
    rows.push_back(PlazaPostsDetailCommentModel::initDataWithDic(item));
    if (rows.back()->commentID == commentID) anchor.row = static_cast<long>(rows.size()) - 1;
  }
  // The index counts rows already in the list too. An anchor at row 10 drops rows 0 to 6 and ends
  // at row 3; at row 3 or less nothing is dropped.
  if (anchor.row > kRowsBeforeAnchor) {
    rows.erase(rows.begin(), rows.begin() + (anchor.row - kRowsBeforeAnchor));
    anchor.trimmed = true;
    anchor.row = kRowsBeforeAnchor;
  }
  return anchor;
}
