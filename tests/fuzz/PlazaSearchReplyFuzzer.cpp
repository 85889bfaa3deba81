// Feeds any bytes as a reply of the plaza search, read as the search pages
// read it: the hot words, the stored search words, a page of themes, of
// star users and of materials. Records hold the served texts (an element
// that is not an object gives an empty one); a theme carries its page's
// picture host; a list comes from a reply only with code 0 and a list; a
// star's badges are read from its "attr" text; a record written back under
// its keys and read again holds the same.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzReplyChecks.h"
#include "FuzzTargets.h"
#include "app/ComicSquare/Search/PlazaSearchModel.h"
#include "app/ComicSquare/Search/SearchModel.h"
#include "app/Shared/Plaza/Model/PlazaModelDashenList.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "app/Shared/Plaza/Model/SquareModel.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

struct KeyedText {
  const char* key;
  const std::string* field;
};

// Every field holds the served text; written back under their keys, the
// texts make a record that holds the same.
template <class Record>
void checkKeyed(const Value& item, const std::vector<KeyedText>& fields,
                std::vector<KeyedText> (*fieldsOf)(const Record&)) {
  Value back = Value::object();
  for (const KeyedText& field : fields) {
    fuzz::checkServedText(*field.field, item.is_object() ? item : Value::object(), field.key);
    back[field.key] = *field.field;
  }
  const auto again = Record::create(back);
  const std::vector<KeyedText> reread = fieldsOf(*again);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (*reread[i].field != *fields[i].field) std::abort();
  }
}

std::vector<KeyedText> hotWordFields(const PlazaSearchModel& word) {
  return {{"id", &word.ID},         {"name", &word.name},   {"userid", &word.userid},
          {"nickname", &word.nickname}, {"head", &word.head}, {"title", &word.title},
          {"thumb", &word.thumb},   {"labelname", &word.labelname}, {"works_num", &word.works_num},
          {"bookid", &word.bookid}, {"book_type", &word.book_type}};
}

std::vector<KeyedText> themeFields(const PlazaModelThemeList& theme) {
  return {{"id", &theme.ID},           {"title", &theme.title},         {"thumb", &theme.thumb},
          {"label_id", &theme.label_id}, {"labelname", &theme.labelname}, {"create_time", &theme.create_time},
          {"work_num", &theme.work_num}, {"bookid", &theme.bookid},       {"book_type", &theme.book_type},
          {"introduction", &theme.introduction}};
}

std::vector<KeyedText> starFields(const PlazaModelDashenList& star) {
  return {{"id", &star.ID},         {"nickname", &star.nickname}, {"head", &star.head},
          {"userid", &star.userid}, {"work_num", &star.work_num}, {"attr", &star.attr}};
}

std::vector<KeyedText> materialFields(const SquareModel& material) {
  return {{"id", &material.ID},         {"title", &material.title},     {"thumb", &material.thumb},
          {"author", &material.author}, {"bookid", &material.bookid},   {"book_type", &material.book_type},
          {"cdn", &material.cdn},       {"description", &material.Description}, {"works_num", &material.works_num},
          {"views", &material.views},   {"update_chapter_name", &material.update_chapter_name}};
}

void readHotWords(const Value& reply) {
  for (const Value& item : foundation::arrayValue(reply, "data")) {
    const auto word = PlazaSearchModel::create(item);
    checkKeyed<PlazaSearchModel>(item, hotWordFields(*word), hotWordFields);
  }
}

// The stored words come back from the history table as rows of texts.
void readStoredWords(const Value& list) {
  for (const Value& item : list) {
    const auto word = SearchModel::create(item);
    fuzz::checkServedText(word->ID, item.is_object() ? item : Value::object(), "id");
    fuzz::checkServedText(word->type, item.is_object() ? item : Value::object(), "type");
    const Value* match = foundation::find(item, "match");
    fuzz::checkServedText(word->content, item.is_object() ? item : Value::object(), match ? "match" : "content");
  }
}

void readThemes(const Value& reply, const Value& data) {
  const std::string cdn = foundation::stringValue(data, "cdn");
  const Value& served = foundation::arrayValue(data, "data");
  const auto themes = PlazaModelThemeList::listOfData(data);
  if (themes.size() != served.size()) std::abort();
  for (std::size_t i = 0; i < themes.size(); ++i) {
    if (themes[i]->cdn != cdn) std::abort();
    checkKeyed<PlazaModelThemeList>(served[i], themeFields(*themes[i]), themeFields);
  }
  const Value* list = foundation::find(data, "data");
  const bool listed = MHXfrReply::isCodeZero(reply) && list && list->is_array();
  const auto fromReply = PlazaModelThemeList::listOfReply(reply);
  if (fromReply.has_value() != listed || (fromReply && fromReply->size() != served.size())) std::abort();
}

void readStars(const Value& reply) {
  const Value* list = foundation::find(reply, "data");
  const auto stars = PlazaModelDashenList::listOfReply(reply);
  const bool listed = MHXfrReply::isCodeZero(reply) && list && list->is_array();
  if (stars.has_value() != listed) std::abort();
  if (!stars) return;
  if (stars->size() != list->size()) std::abort();
  for (std::size_t i = 0; i < stars->size(); ++i) {
    const PlazaModelDashenList& star = *(*stars)[i];
    checkKeyed<PlazaModelDashenList>((*list)[i], starFields(star), starFields);
    // The star row shows one badge for each member of the attribute object.
    if (const auto badges = foundation::parseJSON(star.attr); badges && badges->is_object()) {
      for (const auto& [name, badge] : badges->items()) foundation::stringValue(badge);
    }
  }
}

void readMaterials(const Value& data) {
  for (const Value& item : foundation::arrayValue(data, "data")) {
    const auto material = SquareModel::create(item);
    checkKeyed<SquareModel>(item, materialFields(*material), materialFields);
  }
}

}  // namespace

void fuzz::plazaSearchReply(std::string_view bytes) {
  const Value reply = replyObject(bytes);
  const Value& data = foundation::dictValue(reply, "data");
  readHotWords(reply);
  readStoredWords(foundation::arrayValue(reply, "data"));
  readThemes(reply, data);
  readStars(reply);
  readMaterials(data);
}
