/*
 * Turns recorded server calls into a flat list of rows that a test can look for on a screen.
 * rowsOf drops failed or unreadable replies and gives the rest, one by one, to a short-lived
 * Reader, which descends through the reply's data and tries each object it meets against four
 * record shapes. The readers share one row list and one set of kind and id pairs, so duplicates
 * are dropped across calls as well as within one. Texts are thinned out last, because whether a
 * text is ambiguous is known only once the rows of all calls are there.
 */
#include "tests/app/Shell/ServedRows.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

namespace servedrows {

namespace {

using foundation::Value;
using devserver::ServerRole;

const char* const kBookIdKeys[] = {"bookid", "bid", "book_id", "id"};
const char* const kAvatarKeys[] = {"head", "avatar", "userhead", "headpic", "user_head"};
const char* const kNameKeys[] = {"nickname", "author", "username", "name", "nick_name"};

// A text several rows show (two works of the same words) finds none of them.
void keepTextsOfOneRow(std::vector<ServedRow>& rows) {
  std::map<std::string, int> rowsShowing;
  for (const ServedRow& row : rows) {
    for (const std::string& text : row.texts) ++rowsShowing[text];
  }
  for (ServedRow& row : rows) {
    std::erase_if(row.texts, [&](const std::string& text) { return rowsShowing[text] > 1; });
  }
}

// The order of the keys is their priority: with kBookIdKeys an object holding bid "12" and id "7"
// yields "12". An empty value counts as absent and the search goes on.
template <std::size_t N>
std::string firstOf(const Value& object, const char* const (&keys)[N]) {
  for (const char* key : keys) {
    const std::string value = foundation::stringValue(object, key);
    if (!value.empty()) return value;
  }
  return {};
}

void addText(ServedRow& row, const std::string& text) {
  if (!text.empty()) row.texts.push_back(text);
}
void addPicture(ServedRow& row, const std::string& address) {
  if (!address.empty()) row.pictures.push_back(address);
}

class Reader {
 public:
  Reader(const devserver::DevServer::Call& call, const PostTest& isPost, std::vector<ServedRow>& rows,
         std::set<std::pair<Kind, std::string>>& seen)
      : _call(call), _isPost(isPost), _rows(rows), _seen(seen) {}

  // An object is read before what it contains, so an outer record comes ahead of those nested in
  // it. Scalars end the descent.
  void walk(const Value& value) {
    if (value.is_object()) read(value);
    if (value.is_object() || value.is_array()) {
      for (const Value& item : value) walk(item);
    }
  }

 private:
  // The shapes don't exclude each other: a work that also carries a userid and an avatar gives
  // both a work row and a person row.
  void read(const Value& object) {
    readNotice(object);
    readBook(object);
    readWorkOrPost(object);
    readPerson(object);
  }

  void readBook(const Value& object) {
    const std::string title = foundation::stringValue(object, "title");
    const std::string id = firstOf(object, kBookIdKeys);
    if (id.empty() || title.empty()) return;
    std::optional<Kind> kind;
    if (_call.role == ServerRole::novel) {
      if (object.contains("thumb") || object.contains("cover")) kind = Kind::novel;
    } else if (object.contains("view_type")) {
      switch (foundation::intValue(object, "view_type")) {
        case 0: kind = Kind::pagedComic; break;
        case 1: kind = Kind::verticalComic; break;
        case 2: kind = Kind::novel; break;
        default: break;
      }
    }
    if (!kind) return;
    ServedRow row = made(*kind, id, object);
    addText(row, title);
    for (const char* key : {"thumb", "cover", "thumb_large", "thumb_big", "thumb_2"}) {
      addPicture(row, foundation::stringValue(object, key));
    }
    add(std::move(row));
  }

  // A notice or advert: "data_type" 1 a paged comic, 3 a novel, 4 a
  // vertical comic, each named by "data_value" (2, a web page, is no row).
  void readNotice(const Value& object) {
    if (!object.contains("data_type")) return;
    const std::string id = foundation::stringValue(object, "data_value");
    std::optional<Kind> kind;
    switch (foundation::intValue(object, "data_type")) {
      case 1: kind = Kind::pagedComic; break;
      case 3: kind = Kind::novel; break;
      case 4: kind = Kind::verticalComic; break;
      default: break;
    }
    if (!kind || id.empty()) return;
    ServedRow row = made(*kind, id, object);
    for (const char* key : {"title", "content"}) addText(row, foundation::stringValue(object, key));
    for (const char* key : {"thumb", "pic", "img"}) addPicture(row, foundation::stringValue(object, key));
    add(std::move(row));
  }

  void readWorkOrPost(const Value& object) {
    const bool plazaShape = object.contains("work_pic");
    const bool circleShape = object.contains("works_pic");
    const std::string id = foundation::stringValue(object, "id");
    if ((!plazaShape && !circleShape) || id.empty()) return;
    // The picture key tells only where the pictures are, not the kind: an object with work_pic
    // whose id passes _isPost becomes a post, its pictures still read from work_pic.
    ServedRow row = made(_isPost(id) ? Kind::post : Kind::work, id, object);
    addText(row, foundation::stringValue(object, "content"));
    addPicture(row, foundation::stringValue(object, "thumb"));
    for (const Value& picture : foundation::arrayValue(object, plazaShape ? "work_pic" : "works_pic")) {
      addPicture(row, foundation::stringValue(picture, "thumb"));
    }
    add(std::move(row));
  }

  void readPerson(const Value& object) {
    const std::string id = foundation::stringValue(object, "userid");
    const std::string avatar = firstOf(object, kAvatarKeys);
    if (id.empty() || id == "0" || avatar.empty()) return;
    // Found by the avatar alone: a name in a row is a part of the row, and
    // a tap on it is a tap on the row.
    ServedRow row = made(Kind::person, id, object);
    // Kept out of texts, so names shared by several people are not erased with the ambiguous
    // texts.
    row.name = firstOf(object, kNameKeys);
    addPicture(row, avatar);
    add(std::move(row));
  }

  ServedRow made(Kind kind, const std::string& id, const Value& object) const {
    ServedRow row;
    row.kind = kind;
    row.id = id;
    row.record = object;
    row.action = _call.action;
    return row;
  }

  void add(ServedRow row) {
    // The first record served for a kind and id wins, and a later one is dropped with its texts. A
    // book served twice therefore counts its title once and keeps it. Comic 5 and novel 5 are
    // separate rows.
    if (!_seen.insert({row.kind, row.id}).second) return;
    _rows.push_back(std::move(row));
  }

  const devserver::DevServer::Call& _call;
  const PostTest& _isPost;
  std::vector<ServedRow>& _rows;
  std::set<std::pair<Kind, std::string>>& _seen;
};

}  // namespace

std::string kindName(Kind kind) {
  switch (kind) {
    case Kind::pagedComic: return "paged comic";
    case Kind::verticalComic: return "vertical comic";
    case Kind::novel: return "novel";
    case Kind::work: return "plaza work";
    case Kind::post: return "circle post";
    case Kind::person: return "person";
  }
  return "?";
}

std::vector<ServedRow> rowsOf(const std::vector<devserver::DevServer::Call>& calls, const PostTest& isPost) {
  std::vector<ServedRow> rows;
  std::set<std::pair<Kind, std::string>> seen;
  for (const auto& call : calls) {
    // A call without a code is read like one with code 0; a code of 7, say, skips the call even if
    // its reply has data.
    if (call.reply.empty() || (call.code && *call.code != 0)) continue;
    const auto reply = foundation::parseJSON(call.reply);
    if (!reply) continue;
    Reader(call, isPost, rows, seen).walk(foundation::dictValue(*reply, "data"));
  }
  keepTextsOfOneRow(rows);
  return rows;
}

bool isIdParameter(Kind kind, const std::string& name) {
  switch (kind) {
    case Kind::pagedComic:
    case Kind::verticalComic:
    case Kind::novel:
      return name == "id" || name == "bookid" || name == "book_id" || name == "bid";
    case Kind::work:
    case Kind::post:
      return name == "works_id" || name == "work_id" || name == "id";
    case Kind::person:
      return name == "target_id" || name == "dsid" || name == "taid";
  }
  return false;
}

std::string describe(const ServedRow& row) {
  std::string text = kindName(row.kind) + " " + row.id;
  // A person's name comes first, then the first text left after the shared ones were erased. Novel
  // 12 titled Dawn, served by an action named list, reads: novel 12 "Dawn" (list); with no text
  // left, the quoted part is omitted.
  const std::string shown = !row.name.empty() ? row.name : row.texts.empty() ? std::string() : row.texts.front();
  if (!shown.empty()) text += " \"" + shown + "\"";
  return text + " (" + row.action + ")";
}

}  // namespace servedrows
