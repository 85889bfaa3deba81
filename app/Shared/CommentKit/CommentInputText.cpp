/*
 * Stateless rules for editing text that may hold face tokens, with positions counted in UTF-16
 * units through foundation::text. A token is found by taking the last begin flag and asking
 * isKnownFace() whether the piece from there to the closing bracket is in the face lists.
 * Bracketed words that are not faces are therefore handled as plain text.
 */
#include "app/Shared/CommentKit/CommentInputText.h"

#include "app/Shared/CommentKit/CustemFaceLabel.h"
#include "app/Shared/CommentKit/FaceListMgr.h"

namespace text = foundation::text;

bool CommentInputText::isKnownFace(const std::string& token) {
  return !FaceListMgr::shareInstance().GetFaceByWord(token).empty();
}

std::optional<std::string> CommentInputText::appendingFace(const std::string& text, const std::string& token,
                                                           std::size_t maxLength) {
  if (text::utf16Length(text) + text::utf16Length(token) > maxLength) return std::nullopt;
  return text + token;
}

std::string CommentInputText::deletingBackward(const std::string& text) {
  if (text.empty()) return text;
  if (text.back() == ']') {
    const std::size_t begin = CustemFaceLabel::getLastBeginFlagFromStr(text);
    if (begin != CustemFaceLabel::kNotFound && isKnownFace(text::suffixFrom(text, begin))) {
      return text::prefix(text, begin);
    }
  }
  // Steps back over a whole composed character: for one letter and a two-unit emoji the length is
  // 3, unit 2 lies in the character at 1, and a prefix of 1 unit is left.
  const std::size_t length = text::utf16Length(text);
  return text::prefix(text, text::composedCharacterRange(text, length - 1).location);
}

std::optional<text::Range> CommentInputText::faceTokenClosedBy(const std::string& text, text::Range deletion,
                                                               const std::string& deleted) {
  if (!deleted.empty() || deletion.length == 0) return std::nullopt;
  if (text::substring(text, deletion) != "]") return std::nullopt;
  const std::size_t begin = CustemFaceLabel::getLastBeginFlagFromStr(text::prefix(text, deletion.location));
  if (begin == CustemFaceLabel::kNotFound) return std::nullopt;
  // With the begin flag at 2 and a deletion of {6, 1}, the token is {2, 5}.
  const text::Range token{begin, deletion.end() - begin};
  if (!isKnownFace(text::substring(text, token))) return std::nullopt;
  return token;
}

std::string CommentInputText::cutToLength(const std::string& text, std::size_t maxLength) {
  std::string cut = text::prefix(text, maxLength);
  if (cut.size() == text.size()) return cut;
  // A token the cut runs through goes whole.
  const std::size_t open = CustemFaceLabel::getLastBeginFlagFromStr(cut);
  if (open == CustemFaceLabel::kNotFound) return cut;
  const std::string tail = text::suffixFrom(cut, open);
  // A closing bracket within the cut means the last token was not split.
  if (tail.find(']') != std::string::npos) return cut;
  const std::string rest = text::suffixFrom(text, open);
  const std::size_t close = rest.find(']');
  // With a limit of 10 and a known token over units 8 to 12, the first 8 units remain.
  if (close != std::string::npos && isKnownFace(rest.substr(0, close + 1))) return text::prefix(text, open);
  return cut;
}

bool CommentInputText::isBlankString(const std::optional<std::string>& text) {
  if (!text) return true;
  if (*text == "(null)" || *text == "null") return true;
  // Line breaks are not trimmed, so a text of line breaks alone does not count as blank.
  return text::trim(*text, text::TrimSet::SpacesAndTabs).empty();
}
