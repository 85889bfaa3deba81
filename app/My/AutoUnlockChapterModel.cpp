/*
 * Fills a comic's text fields from one entry of the server's list and turns its discount into the
 * badge label and the closing hint.
 */
#include "app/My/AutoUnlockChapterModel.h"

#include "platform/foundation/KeyValueFill.h"

std::shared_ptr<AutoUnlockChapterModel> AutoUnlockChapterModel::initWithDataDic(const foundation::Value& item) {
  // The key table is built on the first call and shared by all later ones.
  static const foundation::KeyValueFill<AutoUnlockChapterModel> fields{
      {"cid", &AutoUnlockChapterModel::cid},           {"ctitle", &AutoUnlockChapterModel::ctitle},
      {"discount", &AutoUnlockChapterModel::discount}, {"type", &AutoUnlockChapterModel::type},
      {"id", &AutoUnlockChapterModel::bookId},
  };
  auto model = std::make_shared<AutoUnlockChapterModel>();
  fields.fill(*model, item);
  return model;
}

std::string AutoUnlockChapterModel::discountLabel(const std::string& discount) {
  if (discount.size() < 4) return {};
  return discount.substr(2, 1) + "." + discount.substr(3, 1) + "折";
}

std::string AutoUnlockChapterModel::closeTips() const {
  // Both no discount and one too short to read end in an empty hint.
  const std::string label = hasDiscount() ? discountLabel(discount) : std::string();
  if (label.empty()) return {};
  return "关闭后将不享受" + label + "优惠";
}
