// The reply list of a comment thread screen, as it looks: the screen's width
// and its height less the bars, grey, without separators, an empty footer
// view, bouncing, without the top section. The screen adds its refresh
// controls and what the rows' buttons do.
#pragma once

#include <memory>
#include <string>

class CommentReplyTableView;

namespace CommentThreadReplyTable {

std::shared_ptr<CommentReplyTableView> make(const std::string& accessibilityIdentifier);

}  // namespace CommentThreadReplyTable
