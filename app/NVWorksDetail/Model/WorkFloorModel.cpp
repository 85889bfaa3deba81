/*
 * Turns comment-list objects into floors, each holding its replies and pictures in the order
 * received. Most fields stay text as read, while the two counts become clamped numbers. isOpen is
 * not read from the reply and starts false.
 */
#include "app/NVWorksDetail/Model/WorkFloorModel.h"

#include "app/NVWorksDetail/Model/WorkCountText.h"
#include "app/Shared/Plaza/Model/WorkRecordText.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "platform/ui/Screen.h"

using workrecord::text;

std::shared_ptr<WorkCommentModel> WorkCommentModel::initWithDataDic(const foundation::Value& dic) {
  auto model = std::make_shared<WorkCommentModel>();
  model->rContent = text(dic, "content");
  model->rCreat_at = text(dic, "creat_at");
  model->rFloor_id = text(dic, "floor_id");
  model->rHeadUrl = text(dic, "head");
  model->rid = text(dic, "id");
  model->rTarget_username = text(dic, "target_username");
  model->rTarget_userid = text(dic, "target_userid");
  model->rTarget_floor_id = text(dic, "target_floor_id");
  model->rUserName = text(dic, "username");
  model->rUserid = text(dic, "userid");
  return model;
}

std::string WorkCommentModel::mainCommentStr() const {
  // For "A" answering "B" with "hi" this gives "A 回复 B ：hi".
  return rUserName + " 回复 " + rTarget_username + " ：" + rContent;
}

double WorkCommentModel::maxWidth() {
  const double w = ui::Screen::mainScreen().bounds().width();
  // A 720-wide screen leaves 720 - 74 - 37 - 20 - 34 = 555. The 74/720 share is the same one
  // WorkFloorFrameModel gives the floor's head picture.
  return w - w * 74 / 720 - w * 37 / 720 - 20 - 34;
}

std::shared_ptr<WorkFloorModel> WorkFloorModel::initWithDataDic(const foundation::Value& dic) {
  auto model = std::make_shared<WorkFloorModel>();
  model->nikeName = text(dic, "username");
  model->user_type = text(dic, "user_type");
  model->floorCount = text(dic, "m_floor_id");
  model->timeStr = text(dic, "creat_at");
  model->contentStr = text(dic, "content");
  model->ids = text(dic, "id");
  model->headUrl = text(dic, "head");
  // The level is optional: when it is absent or not an object, exp_lv_id stays empty.
  if (const foundation::Value* level = foundation::find(dic, "user_lv_title"); level && level->is_object()) {
    model->exp_lv_id = text(*level, "exp_lv_id");
  }
  for (const foundation::Value& reply : foundation::arrayValue(dic, "reply")) {
    model->replyArr.push_back(WorkCommentModel::initWithDataDic(reply));
  }
  for (const foundation::Value& picture : foundation::arrayValue(dic, "comment_pic")) {
    auto record = WorkPicModel::initDataWithDic(picture);
    // Read before the move below leaves record null; both lists grow together, so their indexes
    // match.
    model->picUrlArr.push_back(record->picThumbURL);
    model->commentPicArr.push_back(std::move(record));
  }
  // The clamp keeps counts at 2^53 or less, so adding one after a praise cannot overflow.
  model->reply_count = workcount::number(text(dic, "reply_count"));
  model->support = workcount::number(text(dic, "support"));
  model->userid = text(dic, "userid");
  return model;
}
