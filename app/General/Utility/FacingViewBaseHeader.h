// The base of comment headers whose text comes from SelectFaceString; like
// FacingViewBaseCell with the main text only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

class FacingCacheObject;
class FacingViewBaseDataModelProtocol;

class FacingViewBaseHeader : public ui::View {
 public:
  static std::shared_ptr<FacingViewBaseHeader> create(const ui::Rect& frame = {});

  const std::shared_ptr<FacingCacheObject>& mainCommentCacheObject() const { return _mainCommentCacheObject; }
  virtual void setMainCommentCacheObject(std::shared_ptr<FacingCacheObject> object);
  // Frees the held object; the table calls it before reusing the header.
  virtual void prepareForReuse();
  void configFaceObjectWithDataModel(const FacingViewBaseDataModelProtocol& model);

  static double heightForCellMainStr(const std::string& mainStr, double maxWidth);

 protected:
  explicit FacingViewBaseHeader(const ui::Rect& frame);

 private:
  std::shared_ptr<FacingCacheObject> _mainCommentCacheObject;
};
