// The base of comment rows whose texts come from SelectFaceString: it holds
// the layouts it shows and marks them in use until the row is reused.
// Row classes override the height class methods they use.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class FacingCacheObject;
class FacingViewBaseDataModelProtocol;

class FacingViewBaseCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<FacingViewBaseCell> create(std::string reuseIdentifier = {});

  const std::shared_ptr<FacingCacheObject>& mainCommentCacheObject() const { return _mainCommentCacheObject; }
  const std::shared_ptr<FacingCacheObject>& replyCommentCacheObject() const { return _replyCommentCacheObject; }
  // Keep the object and mark it in use.
  virtual void setMainCommentCacheObject(std::shared_ptr<FacingCacheObject> object);
  virtual void setReplyCommentCacheObject(std::shared_ptr<FacingCacheObject> object);

  // Frees both held objects (they stay held until replaced).
  void prepareForReuse() override;
  // The main layout from the model's text and width; the reply layout too
  // when the model has a reply text and a reply width other than 0.
  void configFaceObjectWithDataModel(const FacingViewBaseDataModelProtocol& model);

  static double heightForCellMainStr(const std::string& mainStr, double maxWidth);
  static double heightForCellMainStr(const std::string& mainStr, double maxWidth,
                                     const FacingViewBaseDataModelProtocol& dataSourceModel);
  static double heightForCellMainStr(const std::string& mainStr, double maxWidth, const std::string& relpyStr,
                                     double replyWidth);

 protected:
  explicit FacingViewBaseCell(std::string reuseIdentifier);

 private:
  std::shared_ptr<FacingCacheObject> _mainCommentCacheObject;
  std::shared_ptr<FacingCacheObject> _replyCommentCacheObject;
};
