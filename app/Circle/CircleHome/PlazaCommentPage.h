// A page of a circle post's comments as a reply brings it: "data"."data"
// holds the comments and "data"."end" where the next page starts; a page
// without "end" is the last.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class PlazaPostsDetailCommentModel;

class PlazaCommentPage {
 public:
  using Rows = std::vector<std::shared_ptr<PlazaPostsDetailCommentModel>>;

  // Where a page opened at one comment left it.
  struct Anchor {
    long row = -1;         // the comment's row; -1 when the page lacks it
    bool trimmed = false;  // whether rows before it were dropped
  };

  // data is the reply's "data"; the page reads it in place.
  explicit PlazaCommentPage(const foundation::Value& data);

  bool lastPage() const { return _lastPage; }
  // Where the next page starts; only on a page that is not the last.
  long long end() const { return _end; }
  const foundation::Value& list() const { return _list; }

  // Appends the page's comments to rows; when one of them is commentID's,
  // drops rows from the front so that at most three stand before it.
  Anchor appendAround(Rows& rows, const std::string& commentID) const;

 private:
  const foundation::Value& _list;
  bool _lastPage = true;
  long long _end = 0;
};
