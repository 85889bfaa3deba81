/*
 * Turns one item of a rank reply into a model through a table that maps reply keys to members, and
 * turns the basic book fields back into a dictionary. Plain fields are assigned directly, while
 * those that need a presence flag or a conversion use a small function.
 */
#include "app/Ranking/Rank/KPRankModel.h"

#include "platform/foundation/KeyValueFill.h"

using foundation::Value;

std::shared_ptr<KPRankModel> KPRankModel::initWithDic(const Value& dic) {
  // Static, so the table is built on the first call and shared by all later items.
  static const foundation::KeyValueFill<KPRankModel> fields{
      {"author", &KPRankModel::author},
      {"bookid", &KPRankModel::bookid},
      {"catid", &KPRankModel::catid},
      {"description", &KPRankModel::descriptionStr},
      {"gx_type", &KPRankModel::gx_type},
      {"help", &KPRankModel::help},
      {"rank_id", &KPRankModel::rank_id},
      {"status_bz",
       [](KPRankModel& model, const Value& value) {
         foundation::keyvalue::assign(model.status_bz, value);
         // The flag tells a null status from a real one, which the text alone cannot; the badge
         // choice in KPRankCell depends on it.
         model.hasStatus = !value.is_null();
       }},
      {"thumb", &KPRankModel::thumb},
      {"thumb_1", &KPRankModel::thumb_1},
      {"thumb_3", &KPRankModel::thumb_3},
      {"title", &KPRankModel::title},
      {"typeid", &KPRankModel::typeID},
      {"update_chapter_name", &KPRankModel::update_chapter_name},
      {"updatetime", &KPRankModel::updatetime},
      {"views", &KPRankModel::views},
      {"show_label", [](KPRankModel& model, const Value& value) {
         // Text is kept as it came and null becomes empty; anything else is stored as its JSON
         // text, so a list of "a" and "b" becomes ["a","b"].
         model.show_label = value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
       }},
      {"contribute",
       [](KPRankModel& model, const Value& value) {
         foundation::keyvalue::assign(model.contribute, value);
         model.hasContribute = !value.is_null();
       }},
      {"view_type", [](KPRankModel& model, const Value& value) { model.setView_type(value); }},
  };
  auto model = std::make_shared<KPRankModel>();
  // An item that is no object still gives a model with default values, so callers never get null.
  if (dic.is_object()) fields.fill(*model, dic);
  return model;
}

void KPRankModel::setView_type(const Value& value) {
  // A number names the view type its text names: 1 is "1", the vertical comic.
  view_type = value.is_string() || value.is_number() ? foundation::stringValue(value) : "0";
}

Value KPRankModel::basicInfoDic() const {
  // Uses the reply's own key names, so initWithDic can read the result; contribute, view_type and
  // show_label are among the fields it leaves out.
  return Value{{"author", author},       {"bookid", bookid},
               {"catid", catid},         {"description", descriptionStr},
               {"gx_type", gx_type},     {"status_bz", status_bz},
               {"thumb", thumb},         {"title", title},
               {"update_chapter_name", update_chapter_name},
               {"updatetime", updatetime}, {"views", views}};
}
