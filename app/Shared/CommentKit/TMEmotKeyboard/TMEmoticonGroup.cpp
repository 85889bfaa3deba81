/*
 * Makes an empty page with its id; the caller fills the rest.
 */
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonGroup.h"

std::shared_ptr<TMEmoticonGroup> TMEmoticonGroup::initWithID(const std::string& ID) {
  auto group = std::make_shared<TMEmoticonGroup>();
  group->ID = ID;
  return group;
}
