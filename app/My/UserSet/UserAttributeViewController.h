// Choosing the user's labels of one kind: sex (type "3", exactly one), or
// attributes "1", comic preferences "2", hobbies "0" (up to three). The
// current choice is listed first and ticked; confirming sends the choice,
// closes the screen and lets the opener refresh its row.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

struct userAttributeModel {
  std::string label_id;
  std::string labelname;
  bool isChoose = false;
};

class UserAttributeViewController : public FatherViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
 public:
  static constexpr const char* kOnlyOneText = "只能选择一个...";
  static constexpr const char* kAtMostThreeText = "最多选择三个...";

  static std::shared_ptr<UserAttributeViewController> create();

  void setType(std::string type) { _type = std::move(type); }
  void setRefBlock(std::function<void()> block) { _refBlock = std::move(block); }
  // The title and the kind word of a type code.
  static std::string titleOf(const std::string& type);
  static std::string kindWordOf(const std::string& type);

  const std::vector<userAttributeModel>& allArray() const { return _allArray; }
  std::vector<std::string> chosenIDs() const;

  void viewDidLoad() override;
  void submitChange();

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  UserAttributeViewController() = default;

 private:
  bool isSex() const { return _type == "3"; }
  void optionsReply(const foundation::Value& reply);
  void updateConfirmButton();

  std::string _type;
  std::function<void()> _refBlock;
  std::string _userid;
  std::vector<userAttributeModel> _allArray;
  // The ticked options by id, in the order they were ticked.
  std::vector<std::string> _chooseArray;
  std::shared_ptr<ui::TableView> _tableView;
  std::shared_ptr<ui::Button> _rightBtn;
};
