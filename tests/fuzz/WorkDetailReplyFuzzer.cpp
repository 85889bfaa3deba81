// Feeds any bytes as a reply of a plaza work's detail page, its "data" read
// as the page reads it: the work's information and the user's relation to
// it, its pictures, praisers and tags, a page of comment floors with their
// replies, and one comment with its pictures. Texts are the served ones;
// every list has one record for each served element; counts are never
// negative and leave room for the user's own praise or comment; every
// picture is drawn at a finite height above zero.
#include <cmath>
#include <cstdlib>
#include <string>

#include "FuzzReplyChecks.h"
#include "FuzzTargets.h"
#include "app/NVWorksDetail/Model/NVCommentDetailModel.h"
#include "app/NVWorksDetail/Model/WorkCountText.h"
#include "app/NVWorksDetail/Model/WorkDataModel.h"
#include "app/NVWorksDetail/Model/WorkFloorModel.h"
#include "app/NVWorksDetail/Model/WorkPraiseModel.h"
#include "app/NVWorksDetail/Model/WorkTagModel.h"
#include "app/NVWorksDetail/Model/WorksDetailModel.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

// The width below one is there because a height scaled down from it is the likeliest to come out
// as zero, which the picture checks refuse.
constexpr double kRowWidths[] = {0.5, 100, 375};

// The field is a served text, so it is turned into a number first and the header text is made from
// that number, not from the text. The conditional picks which test applies: up to 9999 the header
// must show the plain digits, so 9999 gives "9999", while from 10000 on it must end with 万, the
// sign for ten thousand.
void checkHeaderCount(const std::string& field) {
  const std::int64_t count = workcount::number(field);
  fuzz::checkCount(count);
  const std::string shown = workcount::headerText(count);
  if (count <= 9999 ? shown != std::to_string(count) : !shown.ends_with("万")) std::abort();
}

// The served value must be the element this record was made from, so callers pair the two by index
// once the list sizes are known to agree.
void checkPicture(const WorkPicModel& picture, const Value& served) {
  fuzz::checkServedText(picture.picID, served, "id");
  fuzz::checkServedText(picture.picThumbURL, served, "thumb");
  for (const double width : kRowWidths) {
    const double height = picture.pictureHeight(width);
    // Both tests are needed: NaN compares false with zero and infinity is above it, so neither
    // would be caught by the second test alone.
    if (!std::isfinite(height) || height <= 0) std::abort();
  }
}

// Reads one "data" object through several models: the work itself comes from "work_info", the
// user's relation to it from the outer object, and the three lists from their own keys beside it.
void readWork(const Value& data) {
  const Value& info = foundation::dictValue(data, "work_info");
  const auto work = WorksDetailModel::initDataWithDic(info);
  fuzz::checkServedText(work->author, info, "author");
  fuzz::checkServedText(work->content, info, "content");
  fuzz::checkServedText(work->userid, info, "userid");
  // The level id sits one object deeper than the other texts, under "user_lv_title".
  fuzz::checkServedText(work->exp_lv_id, foundation::dictValue(info, "user_lv_title"), "exp_lv_id");
  checkHeaderCount(work->praise);
  checkHeaderCount(work->share_count);
  checkHeaderCount(work->comment_num);

  const auto relation = WorkDataModel::initDataWithDic(data);
  fuzz::checkServedText(relation->collected, data, "collected");
  fuzz::checkServedText(relation->praised, data, "praised");
  fuzz::checkServedText(relation->theme, data, "theme");
  // Aborts when the two sides agree, since the right side means "not praised". With "1" the right
  // side is false, so isPraised() must be true; with "0" or an empty text it must be false.
  if (relation->isPraised() == (relation->praised.empty() || relation->praised == "0")) std::abort();

  const Value& pictures = foundation::arrayValue(data, "work_pic");
  const auto shown = WorkPicModel::listWithArray(pictures);
  // Comes before the loop because the loop indexes both lists with one counter; a shorter served
  // list would be read past its end. The praisers and tags below follow the same order.
  if (shown.size() != pictures.size()) std::abort();
  for (std::size_t i = 0; i < shown.size(); ++i) checkPicture(*shown[i], pictures[i]);

  const Value& praisers = foundation::arrayValue(data, "work_praise");
  const auto praises = WorkPraiseModel::listWithArray(praisers);
  if (praises.size() != praisers.size()) std::abort();
  for (std::size_t i = 0; i < praises.size(); ++i) {
    fuzz::checkServedText(praises[i]->praiseuserID, praisers[i], "userid");
  }

  const Value& tags = foundation::arrayValue(data, "work_tag");
  const auto tagRecords = WorkTagModel::listWithArray(tags);
  if (tagRecords.size() != tags.size()) std::abort();
  for (std::size_t i = 0; i < tagRecords.size(); ++i) {
    fuzz::checkServedText(tagRecords[i]->tagID, tags[i], "id");
    fuzz::checkServedText(tagRecords[i]->tagName, tags[i], "tag_name");
    fuzz::checkServedText(tagRecords[i]->tagCount, tags[i], "count");
  }
}

void readFloors(const Value& data) {
  for (const Value& served : foundation::arrayValue(data, "data")) {
    const auto floor = WorkFloorModel::initWithDataDic(served);
    fuzz::checkServedText(floor->ids, served, "id");
    fuzz::checkServedText(floor->userid, served, "userid");
    fuzz::checkServedText(floor->contentStr, served, "content");
    fuzz::checkServedText(floor->floorCount, served, "m_floor_id");
    // These two counts are already numbers in the record, so they skip the text parsing that the
    // work's header counts go through.
    fuzz::checkCount(floor->reply_count);
    fuzz::checkCount(floor->support);
    const Value& replies = foundation::arrayValue(served, "reply");
    if (floor->replyArr.size() != replies.size()) std::abort();
    for (std::size_t i = 0; i < replies.size(); ++i) {
      const WorkCommentModel& reply = *floor->replyArr[i];
      fuzz::checkServedText(reply.rid, replies[i], "id");
      fuzz::checkServedText(reply.rTarget_username, replies[i], "target_username");
      // The line is rebuilt from the record's own fields, spaces and full-width colon included:
      // user "A", target "B" and content "hi" must give "A 回复 B ：hi".
      if (reply.mainCommentStr() != reply.rUserName + " 回复 " + reply.rTarget_username + " ：" + reply.rContent) {
        std::abort();
      }
    }
    const Value& pictures = foundation::arrayValue(served, "comment_pic");
    // Pictures and their addresses are kept in two parallel lists, so both must match the served
    // count before one index is used for all three.
    if (floor->commentPicArr.size() != pictures.size() || floor->picUrlArr.size() != pictures.size()) std::abort();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      checkPicture(*floor->commentPicArr[i], pictures[i]);
      if (floor->picUrlArr[i] != floor->commentPicArr[i]->picThumbURL) std::abort();
    }
  }
}

// Here the pictures of all entries end up in one flat list. Entries with 2, 0 and 3 pictures must
// give 5 records and 5 addresses, so the total is summed first and compared once.
void readComment(const Value& data) {
  const auto comment = NVCommentDetailModel::initWithDataDic(data);
  fuzz::checkServedText(comment->comment_num, data, "comment_num");
  fuzz::checkCount(comment->hSupport);
  std::size_t pictures = 0;
  for (const Value& served : foundation::arrayValue(data, "data")) {
    pictures += foundation::arrayValue(served, "comment_pic").size();
  }
  if (comment->hCommentPicArr.size() != pictures || comment->hpicUrlArr.size() != pictures) std::abort();
  // The flat list is not paired with its served elements, so only the heights are checked, without
  // the id and thumbnail texts.
  for (const auto& picture : comment->hCommentPicArr) {
    for (const double width : kRowWidths) {
      const double height = picture->pictureHeight(width);
      if (!std::isfinite(height) || height <= 0) std::abort();
    }
  }
}

}  // namespace

// The result of the code check is dropped on purpose: the call only has to survive the input, and
// the data is read whatever the code says. All three readers get the same object, so one input can
// reach the work, its floors and the comment together.
void fuzz::workDetailReply(std::string_view bytes) {
  const Value reply = replyObject(bytes);
  MHXfrReply::isCodeZero(reply);
  const Value& data = foundation::dictValue(reply, "data");
  readWork(data);
  readFloors(data);
  readComment(data);
}
