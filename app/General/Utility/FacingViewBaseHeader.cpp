/*
 * Gives a comment header its text layout from the shared cache. Configuring fetches and marks the
 * layout, and prepareForReuse takes the mark off while the header still holds the object.
 */
#include "app/General/Utility/FacingViewBaseHeader.h"

#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/FacingViewBaseDataModelProtocol.h"
#include "app/General/Utility/SelectFaceString.h"

std::shared_ptr<FacingViewBaseHeader> FacingViewBaseHeader::create(const ui::Rect& frame) {
  return std::shared_ptr<FacingViewBaseHeader>(new FacingViewBaseHeader(frame));
}

FacingViewBaseHeader::FacingViewBaseHeader(const ui::Rect& frame) : ui::View(frame) {}

// The mark goes on as soon as the object is held, so a later lookup does not give the same layout
// to another view.
void FacingViewBaseHeader::setMainCommentCacheObject(std::shared_ptr<FacingCacheObject> object) {
  _mainCommentCacheObject = std::move(object);
  if (_mainCommentCacheObject) _mainCommentCacheObject->setIsUsing(true);
}

void FacingViewBaseHeader::prepareForReuse() {
  if (_mainCommentCacheObject) _mainCommentCacheObject->setIsUsing(false);
}

void FacingViewBaseHeader::configFaceObjectWithDataModel(const FacingViewBaseDataModelProtocol& model) {
  setMainCommentCacheObject(SelectFaceString::getFacingCacheObject(model.mainCommentStr(), model.maxWidth()));
}

// A static placeholder: a header class with its own height hides it by declaring the same
// function.
double FacingViewBaseHeader::heightForCellMainStr(const std::string&, double) { return 0; }
