// The rows the stand-in served a screen, read from the replies of its
// calls: each thing a row names, the kind of screen it opens by what the
// stand-in says of it, and what shows of it (texts and pictures).
//
// - a book: "view_type" 0 a paged comic, 1 a vertical comic, 2 a novel; a
//   book of the novel server is a novel whatever its "view_type";
// - a plaza work ("work_pic") or a circle post ("works_pic"), told apart by
//   the store that holds its id, since both lists send the other kind in
//   their own shape;
// - a person: a "userid" with an avatar;
// - a notice or advert: "data_type" 1 a paged comic, 3 a novel, 4 a vertical
//   comic, with the book's id in "data_value".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "tools/devserver/DevServer.h"

namespace servedrows {

enum class Kind { pagedComic, verticalComic, novel, work, post, person };

std::string kindName(Kind kind);

struct ServedRow {
  Kind kind = Kind::pagedComic;
  std::string id;
  std::vector<std::string> texts;     // its title, when no other row shows it
  std::string name;                   // a person's name, for the messages
  std::vector<std::string> pictures;  // its cover or avatar addresses
  foundation::Value record;           // the object served
  std::string action;                 // the request that served it
};

// Whether the stand-in's circle store holds this post id (true) or its plaza
// store this work id (false), for a row of either shape.
using PostTest = std::function<bool(const std::string& id)>;

// The rows of every reply, in the order served; one per kind and id.
std::vector<ServedRow> rowsOf(const std::vector<devserver::DevServer::Call>& calls, const PostTest& isPost);

// Whether a request parameter of this name names the content of a screen
// of the kind (what the opened screen asks for).
bool isIdParameter(Kind kind, const std::string& name);

std::string describe(const ServedRow& row);

}  // namespace servedrows
