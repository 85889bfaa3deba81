/*
 * Fills an emoticon from one dictionary by matching key names to fields.
 */
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticon.h"

std::shared_ptr<TMEmoticon> TMEmoticon::initWithID(const std::string& packageID, const foundation::Value& dic) {
  auto emoticon = std::make_shared<TMEmoticon>();
  emoticon->ID = packageID;
  if (dic.is_object()) {
    // Runs after the package id is set, so an "ID" key in the dictionary replaces it.
    for (const auto& [key, value] : dic.items()) emoticon->setValue(key, value);
  }
  return emoticon;
}

void TMEmoticon::setValue(std::string_view key, const foundation::Value& value) {
  // Strings only; any other value reads as its text form.
  const std::string text = foundation::stringValue(value);
  if (key == "ID") {
    ID = text;
  } else if (key == "chs") {
    chs = text;
  } else if (key == "webp") {
    // Even an empty text sets the optional, which makes hasPicture() true.
    webp = text;
  } else if (key == "png") {
    png = text;
  } else if (key == "code") {
    code = text;
  } else if (key == "size") {
    size = text;
  } else if (key == "type") {
    type = text;
  }
}
