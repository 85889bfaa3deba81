/*
 * A label that shows its text as given; the static helpers that search text for face codes pass
 * straight through to SelectFaceString, and setExpressStr does not use them.
 */
#include "app/Comments/CustemFaceLabel.h"

#include "app/General/Utility/SelectFaceString.h"

std::shared_ptr<CustemFaceLabel> CustemFaceLabel::create(const ui::Rect& frame) {
  return std::shared_ptr<CustemFaceLabel>(new CustemFaceLabel(frame));
}

CustemFaceLabel::CustemFaceLabel(const ui::Rect& frame) : ui::Label(frame) {}

void CustemFaceLabel::getImageRange(std::string_view text, std::vector<std::string>& pieces) {
  SelectFaceString::getImageRange(text, pieces);
}

std::size_t CustemFaceLabel::getLastBeginFlagFromStr(std::string_view text) {
  return SelectFaceString::getLastBeginFlagFromStr(text);
}

void CustemFaceLabel::GetLineHei(const std::vector<std::string>&, foundation::Size, const graphics::Font&,
                                 std::vector<std::string>&) {}

foundation::Size CustemFaceLabel::GetLabelSize(const std::string&, foundation::Size size, const graphics::Font&) {
  return {size.width, 0};
}

double CustemFaceLabel::baseLineHeight(const graphics::Font&) { return 0; }

// Empty text is ignored and the label keeps what it showed before, which matters when a label is
// reused; call setText directly to clear it.
void CustemFaceLabel::setExpressStr(const std::string& text) {
  if (!text.empty()) setText(text);
}
