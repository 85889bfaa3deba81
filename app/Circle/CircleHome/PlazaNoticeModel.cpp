/*
 * Copies one entry of a circle's notice list into a model, field by field under fixed keys.
 */
#include "app/Circle/CircleHome/PlazaNoticeModel.h"

std::shared_ptr<PlazaNoticeModel> PlazaNoticeModel::initDataWithDic(const foundation::Value& dic) {
  auto notice = std::make_shared<PlazaNoticeModel>();
  notice->noticeID = foundation::stringValue(dic, "id");
  // With the key absent or null the optional stays unset, which a reader can tell apart from an
  // empty text.
  if (foundation::hasKey(dic, "notice_introduction") && !foundation::isNull(dic, "notice_introduction")) {
    notice->notice_introduction = foundation::stringValue(dic, "notice_introduction");
  }
  notice->notice_cid = foundation::stringValue(dic, "notice_cid");
  notice->notice_type = foundation::stringValue(dic, "notice_type");
  notice->notice_url = foundation::stringValue(dic, "notice_url");
  notice->notice_tid = foundation::stringValue(dic, "notice_tid");
  return notice;
}
