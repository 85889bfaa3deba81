// Feeds any bytes as a page of comments read by the comment screens that
// read their replies themselves (the vertical comics' comment list, author
// zone, comment detail and the three comments under a chapter): the face
// layout jobs of the page, each laid out at its width as the rows are, the
// detail's main comment with its chapter, the counts and where the next page
// starts. A page makes one job for each comment and one more for each quoted
// answer, at a width a row has; every layout has a finite height, never a
// negative one.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzReplyChecks.h"
#include "FuzzTargets.h"
#include "app/Comments/TMComments/TMCommentListRows.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

void checkHeight(double height) {
  if (!std::isfinite(height) || height < 0) std::abort();
}

void layOut(const Value& jobs) {
  for (const Value& job : jobs) {
    const std::string text = foundation::stringValue(job, "commentStr");
    const double width = foundation::doubleValue(job, "width");
    if (!std::isfinite(width) || width <= 0) std::abort();
    checkHeight(SelectFaceString::getHeightByCommentStr(text, width));
  }
}

// The comment detail's header: the first comment, its chapter and where it came from.
void readMainComment(const Value& data, const Value& list) {
  if (list.empty() || !list[0].is_object()) return;
  const auto model = TMCommentModel::initWithDic(list[0]);
  model->cdn = foundation::stringValue(data, "cdn");
  const std::string placeholder = model->username + ": " + model->content;
  if (!foundation::text::isValidUTF8(placeholder)) std::abort();
  std::string title;
  if (model->chapter_info.is_object() && !model->chapter_info.empty()) {
    const std::string thumb = model->cdn + foundation::stringValue(model->chapter_info, "thumb");
    title = foundation::stringValue(model->chapter_info, "name");
    if (!thumb.starts_with(model->cdn)) std::abort();
  }
  model->from = "来自" + title;
  checkHeight(SelectFaceString::getHeightByCommentStr(model->mainCommentStr(), model->maxWidth()));
}

}  // namespace

void fuzz::commentPageReply(std::string_view bytes) {
  const auto parsed = foundation::parseJSON(bytes);
  const Value reply = parsed && parsed->is_object() ? *parsed : Value::object();
  if (!MHXfrReply::isCodeZero(reply)) return;
  const Value& data = foundation::dictValue(reply, "data");
  const Value& list = foundation::arrayValue(data, "data");

  std::vector<std::shared_ptr<TMCommentModel>> page;
  std::size_t quoted = 0;
  for (const Value& item : list) {
    page.push_back(TMCommentModel::initWithDic(item));
    quoted += page.back()->replyCommentStr() ? 1 : 0;
  }
  const Value jobs = TMCommentListRows::faceLayoutJobs(page);
  if (!jobs.is_array() || jobs.size() != page.size() + quoted) std::abort();
  layOut(jobs);
  readMainComment(data, list);

  // The counts the lists and the chapter's three comments show.
  for (const char* key : {"comment_num", "all_num", "book_num", "chapter_num"}) {
    const std::string count = foundation::stringValue(data, key);
    if (!foundation::text::isValidUTF8(count)) std::abort();
    if (foundation::intValue(Value(count)) > 0 &&
        foundation::StringFormat::format("查看更多评论 (%@)", {count}) != "查看更多评论 (" + count + ")") {
      std::abort();
    }
  }
  // The author zone sends the end's text as the next start.
  MHXfrReply::isLastPage(foundation::stringValue(data, "end"));
}
