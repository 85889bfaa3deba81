/*
 * Flattens the comment reply into one record. Each object of "data" overwrites the text fields and
 * hSupport but appends its pictures, so array order decides which comment remains. With no
 * objects, only comment_num is filled.
 */
#include "app/NVWorksDetail/Model/NVCommentDetailModel.h"

#include "app/NVWorksDetail/Model/WorkCountText.h"
#include "app/Shared/Plaza/Model/WorkRecordText.h"
#include "app/Shared/Plaza/WorkPicModel.h"

using workrecord::text;

std::shared_ptr<NVCommentDetailModel> NVCommentDetailModel::initWithDataDic(const foundation::Value& data) {
  auto model = std::make_shared<NVCommentDetailModel>();
  model->comment_num = text(data, "comment_num");
  for (const foundation::Value& comment : foundation::arrayValue(data, "data")) {
    model->hContent = text(comment, "content");
    model->hCreat_at = text(comment, "creat_at");
    model->hFloor_id = text(comment, "m_floor_id");
    model->hHeadUrl = text(comment, "head");
    model->hID = text(comment, "id");
    model->hUser_type = text(comment, "user_type");
    model->hUsername = text(comment, "username");
    model->hUserid = text(comment, "userid");
    model->hSupport = workcount::number(text(comment, "support"));
    model->hExp_lv_id = text(foundation::dictValue(comment, "user_lv_title"), "exp_lv_id");
    for (const foundation::Value& picture : foundation::arrayValue(comment, "comment_pic")) {
      auto record = WorkPicModel::initDataWithDic(picture);
      // The URL is copied before the move below empties record. Pushing to both lists together
      // keeps them parallel: hpicUrlArr[i] belongs to hCommentPicArr[i].
      model->hpicUrlArr.push_back(record->picThumbURL);
      model->hCommentPicArr.push_back(std::move(record));
    }
  }
  return model;
}
