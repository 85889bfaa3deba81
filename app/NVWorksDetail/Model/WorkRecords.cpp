// The work records: values copied by key, nothing trimmed,
// parsed or defaulted.
#include "app/NVWorksDetail/Model/WorkDataModel.h"
#include "app/NVWorksDetail/Model/WorkPraiseModel.h"
#include "app/NVWorksDetail/Model/WorkTagModel.h"
#include "app/NVWorksDetail/Model/WorksDetailModel.h"
#include "app/Shared/Plaza/Model/WorkRecordText.h"

using workrecord::text;

// The counts page_count, praise, comment_num and share_count stay text here, unlike those of
// WorkFloorModel, so a caller has to convert them before doing arithmetic.
std::shared_ptr<WorksDetailModel> WorksDetailModel::initDataWithDic(const foundation::Value& dic) {
  auto model = create();
  model->author = text(dic, "author");
  model->content = text(dic, "content");
  model->headURL = text(dic, "head");
  model->page_count = text(dic, "page_count");
  model->praise = text(dic, "praise");
  model->time = text(dic, "time");
  model->userid = text(dic, "userid");
  model->comment_num = text(dic, "comment_num");
  model->share_count = text(dic, "share_count");
  // find returns a pointer, so null is ruled out before the type is asked for. Without a level
  // object exp_lv_id stays empty and the other fields still stand.
  if (const foundation::Value* level = foundation::find(dic, "user_lv_title"); level && level->is_object()) {
    model->exp_lv_id = text(*level, "exp_lv_id");
  }
  return model;
}

std::shared_ptr<WorkDataModel> WorkDataModel::initDataWithDic(const foundation::Value& dic) {
  auto model = create();
  model->praised = text(dic, "praised");
  model->taged = text(dic, "taged");
  model->collected = text(dic, "collected");
  model->mine = text(dic, "mine");
  model->theme = text(dic, "theme");
  return model;
}

// collected holds an entry's id rather than a flag, so it is compared as a number: "37" means
// collected, "0" does not.
bool WorkDataModel::isCollected() const { return workrecord::integer(collected) >= 1; }

// This compares text, not a number: "1" counts as praised and so would "00". The empty test covers
// a record made by create() and not yet filled.
bool WorkDataModel::isPraised() const { return !praised.empty() && praised != "0"; }

std::shared_ptr<WorkPraiseModel> WorkPraiseModel::initDataWithDic(const foundation::Value& dic) {
  auto model = create();
  model->praiseuserID = text(dic, "userid");
  model->praiseEventTime = text(dic, "event_time");
  model->praiseHeadURL = text(dic, "head");
  return model;
}

// The array goes to workrecord::list as it came; the template argument sets the record type of the
// result.
std::vector<std::shared_ptr<WorkPraiseModel>> WorkPraiseModel::listWithArray(const foundation::Value& array) {
  return workrecord::list<WorkPraiseModel>(array);
}

// tagCount remains text, so sorting tags by it directly would put "10" before "9"; convert it
// first.
std::shared_ptr<WorkTagModel> WorkTagModel::initDataWithDic(const foundation::Value& dic) {
  auto model = create();
  model->tagID = text(dic, "id");
  model->tagName = text(dic, "tag_name");
  model->tagTime = text(dic, "event_time");
  model->tagCount = text(dic, "count");
  return model;
}

std::vector<std::shared_ptr<WorkTagModel>> WorkTagModel::listWithArray(const foundation::Value& array) {
  return workrecord::list<WorkTagModel>(array);
}
