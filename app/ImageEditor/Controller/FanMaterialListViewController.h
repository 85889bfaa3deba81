// The comics whose pages the server offers as editor material, one row per
// comic, paged by "end". A row opens the material page picker; the search
// button opens the plaza search of materials. The picked picture goes to
// singleVCBlock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class SquareModel;

class FanMaterialListViewController : public FatherViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate,
                                      public KPNetErrorRefreshing {
 public:
  using PictureBlock = std::function<void(const std::shared_ptr<const graphics::Image>&)>;
  // The title is fixed at compile time, so reading it needs no instance.
  static constexpr const char* kTitle = "同人素材";

  static std::shared_ptr<FanMaterialListViewController> create();

  void setType(std::string type) { _type = std::move(type); }
  void setSingleVCBlock(PictureBlock block) { _singleVCBlock = std::move(block); }
  // This is a reference to the live list, not a copy. Anything that changes _dataArray can
  // invalidate iterators taken from it, so copy the list if it has to outlive such a change.
  const std::vector<std::shared_ptr<SquareModel>>& dataArray() const { return _dataArray; }
  const std::string& end() const { return _end; }

  void getData();
  void getMoreData();
  void searchButtonClick();

  void viewDidLoad() override;
  void netErrorRefreshRequest() override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  // The constructor is protected, so outside code has to go through create(), and std::make_shared
  // cannot reach it.
  FanMaterialListViewController() = default;

 private:
  void appendRows(const foundation::Value& list);
  void passPicture(const std::shared_ptr<const graphics::Image>& image);

  std::string _type;
  // It stays empty until setSingleVCBlock runs. Calling an empty std::function throws
  // std::bad_function_call, so test it before passing a picture on.
  PictureBlock _singleVCBlock;
  std::shared_ptr<ui::TableView> _tableView;
  // The element type is only forward declared here. Holding shared pointers to it is fine, but
  // code that looks inside a row needs the full SquareModel header.
  std::vector<std::shared_ptr<SquareModel>> _dataArray;
  // Before anything else is stored here the paging position is the text "0", not an empty string.
  std::string _end = "0";
};
