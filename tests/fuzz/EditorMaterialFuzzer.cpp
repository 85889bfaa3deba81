// Feeds any bytes as a reply of the editor's material lists, its "data"
// read as the material picker reads it: the chapters of a book, the pages
// of a chapter under the first picture server's "cdn", and the material
// and theme and star entries of the plaza's material search. Each record's
// fields hold the item's text; a page's address is its server and path.
#include <cstdlib>
#include <string>

#include "FuzzTargets.h"
#include "app/ImageEditor/Model/FanItemModel.h"
#include "app/ImageEditor/Model/FanListModel.h"
#include "app/Shared/Plaza/Model/PlazaModelDashenList.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "app/Shared/Plaza/Model/SquareModel.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

void checkText(const std::string& field, const Value& item, const char* key) {
  if (field != foundation::stringValue(item, key)) std::abort();
}

// The first server's base, as the page grid takes it.
std::string firstServer(const Value& servers) {
  if (servers.is_array() && !servers.empty()) return foundation::stringValue(servers[0], "cdn");
  return {};
}

}  // namespace

void fuzz::editorMaterial(std::string_view bytes) {
  const auto decoded = foundation::parseJSON(bytes);
  const Value reply = decoded && decoded->is_object() ? *decoded : Value::object();
  MHXfrReply::isCodeZero(reply);
  const Value& data = foundation::dictValue(reply, "data");
  const std::string cdn = firstServer(foundation::arrayValue(data, "servers"));

  for (const Value& item : foundation::arrayValue(data, "data")) {
    const auto chapter = FanListModel::create(item);
    checkText(chapter->chapterTitle, item, "name");
    checkText(chapter->bookid, item, "bookid");
    const std::string cid = foundation::stringValue(item, "cid");
    if (chapter->carid != (cid.empty() ? foundation::stringValue(item, "carid") : cid)) std::abort();
    if (chapter->count != 0 || chapter->isSelect) std::abort();

    const auto page = FanItemModel::create(item, cdn);
    checkText(page->image, item, "image");
    checkText(page->ID, item, "id");
    if (page->imageURL() != cdn + page->image || page->isSelect) std::abort();

    const auto material = SquareModel::create(item);
    checkText(material->ID, item, "id");
    checkText(material->Description, item, "description");
    checkText(material->thumb, item, "thumb");

    const auto theme = PlazaModelThemeList::create(item);
    checkText(theme->ID, item, "id");
    checkText(theme->work_num, item, "work_num");

    const auto star = PlazaModelDashenList::create(item);
    checkText(star->ID, item, "id");
    checkText(star->attr, item, "attr");
  }
}
