/*
 * Copies a rank board's values by key. The src_host read here is provisional: NVHomeParsing
 * overwrites it with the host of the whole reply.
 */
#include "app/Shared/BookLists/NVHomeRankModel.h"

std::shared_ptr<NVHomeRankModel> NVHomeRankModel::initWithHomeRankDic(const foundation::Value& dic) {
  auto model = std::make_shared<NVHomeRankModel>();
  model->rank_id = foundation::stringValue(dic, "rank_id");
  model->pic_url = foundation::stringValue(dic, "pic_url");
  model->rank_name = foundation::stringValue(dic, "rank_name");
  model->src_host = foundation::stringValue(dic, "src_host");
  return model;
}
