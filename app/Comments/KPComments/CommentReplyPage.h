// One page of replies as the server sends it: a model for each reply
// dictionary, told the name of the main comment's writer, and the layout
// jobs ("commentStr", "width") that lay out their texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class KPCommentsDetailModel;

namespace CommentReplyPage {

using Models = std::vector<std::shared_ptr<KPCommentsDetailModel>>;

// Items that are not an array give no models; items that are not
// dictionaries are passed over. layouts becomes an array.
Models models(const foundation::Value& items, const std::string& mainUserName, foundation::Value& layouts);

}  // namespace CommentReplyPage
