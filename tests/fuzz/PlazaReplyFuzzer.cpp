// Feeds any bytes as a page of a circle or plaza list, its "data" read the
// way the lists read it: circle posts, a post's comments and their threads,
// circle messages, pinned notices, a page of theme works and of a star's
// works with their picture servers ("servers"), a theme's same-theme block,
// and where the next page starts. One record per item of the list; counts
// stay numbers and show as the lists show them; a work's picture base is
// its server's.
#include <cstdlib>
#include <string>

#include "FuzzTargets.h"
#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "app/Circle/CircleHome/PlazaNoticeModel.h"
#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/Circle/CircleHome/ZibbQuanCommentListModel.h"
#include "app/Shared/Plaza/Model/PlazaCount.h"
#include "app/Shared/Plaza/Model/PlazaImageServers.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/Model/PlazaModelTheme.h"
#include "app/Shared/Plaza/Model/PlazaWorkDetailModel.h"
#include "app/Shared/Plaza/Model/PlazaWorkPages.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

// A count of 1000 or more must show as "999+", anything lower as its plain digits: 999 gives
// "999", 1000 gives "999+". A negative count keeps its digits too.
void checkCapped(std::int64_t count, const std::string& shown) {
  if (shown != (count >= 1000 ? std::string("999+") : std::to_string(count))) std::abort();
}

void checkTenThousands(std::int64_t count) {
  // Up to 9999, negatives included, the text must be the exact digits. From 10000 on only the unit
  // at the end is checked, so rounding and decimals of the shortened number are not covered here.
  const std::string shown = PlazaCount::tenThousands(count);
  if (count <= 9999 && shown != std::to_string(count)) std::abort();
  if (count > 9999 && !shown.ends_with("万")) std::abort();
}

// A comment count above 9999 shows in units of ten thousand; any other text as it came.
void checkCommentText(const std::string& text) {
  const std::string shown = PlazaCount::commentText(text);
  // Either the text comes back untouched or it was shortened, and then it must end in the unit. A
  // shortened text may not start with a minus: "-12000" is not above 9999, so it has to come back
  // as it came.
  if (shown != text && (!shown.ends_with("万") || shown.starts_with("-"))) std::abort();
}

void readPosts(const Value& list) {
  for (const Value& item : list) {
    const auto post = PlazaAnnounceModel::initDataWithDic(item);
    if (!post->works_pic.is_array() || !post->works_tag.is_array()) std::abort();
    const Value* pictures = foundation::find(item, "works_pic");
    // Counted from the raw item: a missing "works_pic", or one that is not a list, must leave the
    // post with zero pictures instead of failing.
    const std::size_t served = pictures && pictures->is_array() ? pictures->size() : 0;
    if (post->pictureCount() != served) std::abort();
    if (post->isPinned() != (foundation::integerValue(Value(post->isNotice)) != 0)) std::abort();
    // The result is dropped; the call only has to survive whatever content the item brought.
    post->realContent();
    checkTenThousands(post->praise);
    checkTenThousands(post->comment_num);
  }
}

void readComments(const Value& list) {
  for (const Value& item : list) {
    const auto comment = PlazaPostsDetailCommentModel::initDataWithDic(item);
    const std::string shown = comment->shownReplyText();
    // Text may be put in front of the content, but the content itself must stay whole at the end.
    if (!shown.ends_with(comment->content)) std::abort();
    if (comment->answersMainComment() != (comment->reply_id == comment->reply_main_id)) std::abort();
    // With equal ids the reply answers the main comment itself, so nothing may be put in front of
    // its content.
    if (comment->answersMainComment() && shown != comment->content) std::abort();

    // The same item is read again as a circle message, whose accessors are only run, with no
    // property checked.
    const auto message = ZibbQuanCommentListModel::initWithDataDic(item);
    message->target();
    message->isCommentOnPost();
  }
}

void readNotices(const Value& list) {
  for (const Value& item : list) {
    const auto notice = PlazaNoticeModel::initDataWithDic(item);
    // The optional keeps "not given" apart from "given but empty": a missing key or null must
    // leave it unset, while an empty text must still set it.
    const bool present = foundation::hasKey(item, "notice_introduction") && !foundation::isNull(item, "notice_introduction");
    if (notice->notice_introduction.has_value() != present) std::abort();
  }
}

void readWorks(const Value& data, const Value& servers) {
  // Every entry counts, whatever its type, so a page builder that skips an odd entry fails the
  // size checks below.
  const std::size_t served = foundation::arrayValue(data, "data").size();
  for (const bool themeTitle : {false, true}) {
    const auto works = PlazaWorkPages::themeWorks(data, servers, themeTitle);
    if (works.size() != served) std::abort();
    for (const auto& work : works) {
      if (themeTitle && work->title != foundation::stringValue(data, "theme_title")) std::abort();
      // The picture base is compared only when the server list knows the work's server id; for an
      // unknown id no particular value is demanded.
      if (const auto cdn = PlazaImageServers::cdnForServer(servers, work->src_server_id); cdn && work->cdn != *cdn) {
        std::abort();
      }
      checkCapped(work->praise, work->praiseText());
      checkCapped(work->share_count, work->shareText());
      checkCommentText(work->comment_num);
    }
  }
  const auto starWorks = PlazaWorkPages::starWorks(data, servers);
  if (starWorks.size() != served) std::abort();
  for (const auto& work : starWorks) {
    if (work->head != foundation::stringValue(data, "head")) std::abort();
    if (!work->work_pic.is_array()) std::abort();
    checkCapped(work->praise, work->praiseText());
    checkTenThousands(work->share_count);
  }

  const auto block = PlazaWorkDetailModel::initWithDic(data);
  std::size_t entries = 0;
  // Unlike the page lists, this block takes objects only: [{}, 3, {}] must give two models.
  for (const Value& entry : foundation::arrayValue(data, "same_theme")) entries += entry.is_object() ? 1 : 0;
  if (block->modelArr.size() != entries) std::abort();
}

}  // namespace

void fuzz::plazaReply(std::string_view bytes) {
  const auto decoded = foundation::parseJSON(bytes);
  // A reply that does not parse, or is not an object, becomes an empty object, so the readers
  // below still run on missing fields.
  const Value reply = decoded && decoded->is_object() ? *decoded : Value::object();
  MHXfrReply::isCodeZero(reply);
  const Value& data = foundation::dictValue(reply, "data");
  const Value& list = foundation::arrayValue(data, "data");

  readPosts(list);
  readComments(list);
  readNotices(foundation::arrayValue(data, "notice"));
  // The main list goes through the notice reader as well, so one input exercises each record type.
  readNotices(list);
  // The servers sit beside "data" in the reply, not inside it.
  readWorks(data, foundation::arrayValue(reply, "servers"));

  const Value* end = foundation::find(data, "end");
  // A missing "end" is judged as null.
  const Value endValue = end ? *end : Value();
  if (MHXfrReply::isLastPage(endValue) != (foundation::integerValue(endValue) == 0)) std::abort();
  // Turning "end" into text must not change the answer for texts and integers; other types, such
  // as fractions or lists, are exempt.
  if (MHXfrReply::isLastPage(foundation::stringValue(endValue)) != MHXfrReply::isLastPage(endValue) &&
      (endValue.is_string() || endValue.is_number_integer())) {
    std::abort();
  }
}
