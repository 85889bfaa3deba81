// The posts of all circles that carry one tag, paged by the server's
// cursor. Rows offer praise, tags and the row tap only.
#pragma once

#include <memory>
#include <string>

#include "app/Circle/CircleHome/CirclePostListViewController.h"

class TagsListViewController : public CirclePostListViewController {
 public:
  static std::shared_ptr<TagsListViewController> create(std::string tagID, std::string tagName);

  const std::string& tagID() const { return _tagID; }
  const std::string& tagName() const { return _tagName; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // One page from the cursor.
  void requestData();

 protected:
  TagsListViewController(std::string tagID, std::string tagName);
  void refreshHeader() override;
  void refreshFooter() override;
  unsigned rowType(const PlazaAnnounceModel& post) const override;
  CirclePostListActions::RowOptions rowOptions() const override;
  double rowWithoutPictures() const override;

 private:
  std::string _tagID;
  std::string _tagName;
  std::string _start = "0";
};
