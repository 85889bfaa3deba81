/*
 * Turns one server record into a coin or point booking by copying its values into text members
 * through a table of keys. Amounts and times stay text here; the bill cell converts them when it
 * shows them.
 */
#include "app/My/TokenBillModel.h"

#include "platform/foundation/KeyValueFill.h"

std::shared_ptr<TokenBillModel> TokenBillModel::initWithDataDic(const foundation::Value& item) {
  // The table is static, so it is built on the first call and shared by later ones. A new field
  // needs both a member and a line here.
  static const foundation::KeyValueFill<TokenBillModel> fields{
      {"coin", &TokenBillModel::coin},
      {"order_sn", &TokenBillModel::order_sn},
      {"description", &TokenBillModel::descriptionStr},
      {"committime", &TokenBillModel::committime},
  };
  auto model = std::make_shared<TokenBillModel>();
  fields.fill(*model, item);
  return model;
}

std::shared_ptr<PointModel> PointModel::initWithDataDic(const foundation::Value& item) {
  static const foundation::KeyValueFill<PointModel> fields{
      {"score", &PointModel::score},       {"record", &PointModel::record},
      {"inputtime", &PointModel::inputtime}, {"description", &PointModel::descriptionStr},
      {"id", &PointModel::ids},            {"title", &PointModel::title},
      {"type", &PointModel::type},
  };
  auto model = std::make_shared<PointModel>();
  fields.fill(*model, item);
  return model;
}
