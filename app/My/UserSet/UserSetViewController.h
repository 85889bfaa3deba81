// A user's profile in rows: avatar, nickname, region, sex and three kinds of
// labels, and for the own information the e-mail, phone and password. Own
// rows open their editors; another user's are read-only ("TA的信息").
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class UserSetViewModel;

namespace graphics {
class Image;
}

// Set the target, head and nickname before the view loads, because viewDidLoad() starts the
// loading that reads them. The screen must be held by a shared pointer, as its callbacks and the
// table refer to it weakly.
class UserSetViewController : public FatherViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
 public:
  static constexpr const char* kUploadedText = "上传头像成功";
  static constexpr const char* kNicknameOnceText = "昵称只能修改一次，你已修改过昵称";
  static constexpr double kAvatarSide = 90;

  static std::shared_ptr<UserSetViewController> create();

  // Having no value means the own profile. An empty string is still a value and so selects another
  // user.
  void setTargetID(std::optional<std::string> targetID) { _targetID = std::move(targetID); }
  // Head and nickname are shown for another user until the reload; the own profile takes both from
  // the stored user record.
  void setHead(std::string head) { _head = std::move(head); }
  void setNickName(std::string nickName) { _nickName = std::move(nickName); }
  // Run by refreshHead(), for example after an upload; may stay empty.
  void setHeadBlock(std::function<void()> block) { _headBlock = std::move(block); }

  const foundation::Value& attrs() const { return _attrs; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }

  void viewDidLoad() override;
  void downloadData();
  void changeUserHead();
  // Takes 1 for the camera and 2 for the photo library; other tags are ignored.
  void openImagePickerWithSourceType(int tag);
  // The middle square of the picture at the edge length, opaque.
  static std::shared_ptr<const graphics::Image> squareImageFromImage(const graphics::Image& image, double side);
  // Uploads JPEG bytes as the new avatar.
  void uploadHead(const std::string& jpeg);
  void refreshHead();

  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  bool shouldHighlightRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  UserSetViewController() = default;

 private:
  bool isOwn() const { return !_targetID.has_value(); }
  void applyResult(const foundation::Value& result);
  // Stores without redrawing and ignores positions outside the lists.
  void setRowValue(long section, long row, const foundation::Value& value);
  void reloadSection(long section, long row);
  void changeUserName();
  void changeUserCity();
  // The row has to be 3 to 6, otherwise nothing is requested after the edit.
  void changeAttribute(const char* type, long row);
  void bindEmail();
  void bindMobile();
  void changePassword();
  void bindingDone(const foundation::Value& info);
  bool isBindWithPhone() const;
  bool isBindWithEmail() const;
  void pickedImage(const std::shared_ptr<const graphics::Image>& image);

  std::optional<std::string> _targetID;
  std::string _head;
  std::string _nickName;
  std::function<void()> _headBlock;
  std::string _userid;
  // Held here because its replies refer to it weakly: without this owner they would find no object
  // to answer through.
  std::shared_ptr<UserSetViewModel> _viewModel;
  // Titles as a list of sections, each a list of rows.
  foundation::Value _dataArray = foundation::Value::array();
  // Values at the same section and row as their titles; empty until the view model has built them.
  foundation::Value _attrs = foundation::Value::array();
  // Single values by key, such as "sex", that arrived while _attrs was still empty.
  foundation::Value _earlyValues = foundation::Value::object();
  std::shared_ptr<ui::TableView> _tableView;
};
