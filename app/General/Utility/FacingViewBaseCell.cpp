/*
 * Connects a comment row to the shared layout cache. Configuring asks SelectFaceString for a
 * layout per text, the setters hold it and mark it in use, and prepareForReuse clears the marks so
 * the cache may hand the layouts out again.
 */
#include "app/General/Utility/FacingViewBaseCell.h"

#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/FacingViewBaseDataModelProtocol.h"
#include "app/General/Utility/SelectFaceString.h"

std::shared_ptr<FacingViewBaseCell> FacingViewBaseCell::create(std::string reuseIdentifier) {
  return std::shared_ptr<FacingViewBaseCell>(new FacingViewBaseCell(std::move(reuseIdentifier)));
}

FacingViewBaseCell::FacingViewBaseCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, std::move(reuseIdentifier)) {}

// Null is accepted and just drops the held object. Only the incoming object's mark is changed
// here; the outgoing one's is cleared by prepareForReuse, which therefore has to run before the
// row is configured again.
void FacingViewBaseCell::setMainCommentCacheObject(std::shared_ptr<FacingCacheObject> object) {
  _mainCommentCacheObject = std::move(object);
  if (_mainCommentCacheObject) _mainCommentCacheObject->setIsUsing(true);
}

void FacingViewBaseCell::setReplyCommentCacheObject(std::shared_ptr<FacingCacheObject> object) {
  _replyCommentCacheObject = std::move(object);
  if (_replyCommentCacheObject) _replyCommentCacheObject->setIsUsing(true);
}

void FacingViewBaseCell::prepareForReuse() {
  ui::TableViewCell::prepareForReuse();
  if (_mainCommentCacheObject) _mainCommentCacheObject->setIsUsing(false);
  if (_replyCommentCacheObject) _replyCommentCacheObject->setIsUsing(false);
}

void FacingViewBaseCell::configFaceObjectWithDataModel(const FacingViewBaseDataModelProtocol& model) {
  setMainCommentCacheObject(SelectFaceString::getFacingCacheObject(model.mainCommentStr(), model.maxWidth()));
  const auto replyWidth = model.replyMaxWidth();
  const auto replyText = model.replyCommentStr();
  // The width is tested for presence before it is read; a model that keeps the protocol's defaults
  // returns nullopt for both and gets no reply layout.
  if (replyWidth && replyText && *replyWidth != 0) {
    setReplyCommentCacheObject(SelectFaceString::getFacingCacheObject(*replyText, *replyWidth));
  }
}

// Static, so the class named in the call decides which version runs; asked of this base, the
// height is 0.
double FacingViewBaseCell::heightForCellMainStr(const std::string&, double) { return 0; }

double FacingViewBaseCell::heightForCellMainStr(const std::string&, double, const FacingViewBaseDataModelProtocol&) {
  return 0;
}

double FacingViewBaseCell::heightForCellMainStr(const std::string&, double, const std::string&, double) { return 0; }
