// A page of a circle post's comments as a reply brings it: "data"."data"
// holds the comments and "data"."end" where the next page starts; a page
// without "end" is the last.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Value.h"

class PlazaCommentPage {
 public:
  using Rows = std::vector<std::shared_ptr<PlazaPostsDetailCommentModel>>;

  // Where a page opened at one comment left it.
  struct Anchor {
    long row = -1;         // the comment's row; -1 when the page lacks it
    bool trimmed = false;  // whether rows before it were dropped
  };

  // data is the reply's "data"; the page reads it in place.
  explicit PlazaCommentPage(const foundation::Value& data) : _list(foundation::arrayValue(data, "data")) {
    const foundation::Value* end = foundation::find(data, "end");
    _lastPage = !end || MHXfrReply::isLastPage(*end);
    if (!_lastPage) _end = foundation::integerValue(*end);
  }

  bool lastPage() const { return _lastPage; }
  // Where the next page starts; only on a page that is not the last.
  long long end() const { return _end; }
  const foundation::Value& list() const { return _list; }

  // Appends the page's comments to rows; when one of them is commentID's,
  // drops rows from the front so that at most three stand before it.
  Anchor appendAround(Rows& rows, const std::string& commentID) const {
    Anchor anchor;
    for (const foundation::Value& item : _list) {
      rows.push_back(PlazaPostsDetailCommentModel::initDataWithDic(item));
      if (rows.back()->commentID == commentID) anchor.row = static_cast<long>(rows.size()) - 1;
    }
    if (anchor.row > kRowsBeforeAnchor) {
      rows.erase(rows.begin(), rows.begin() + (anchor.row - kRowsBeforeAnchor));
      anchor.trimmed = true;
      anchor.row = kRowsBeforeAnchor;
    }
    return anchor;
  }

 private:
  static constexpr long kRowsBeforeAnchor = 3;

  const foundation::Value& _list;
  bool _lastPage = true;
  long long _end = 0;
};
