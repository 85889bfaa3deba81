// The data of the personal pages: one user's home page and whole comic and
// novel collections. Answers go to the return block: a PersonalModel is
// handed as {"model": index} through personalModel(); collections as
// {"books": [{"bookid", "title", "thumb", "view_type", "description", "author"}]}.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/My/CenterList/ViewModelClass.h"
#include "app/My/Personal/PersonalModel.h"

class PersonalHomePageViewModel : public ViewModelClass,
                                  public std::enable_shared_from_this<PersonalHomePageViewModel> {
 public:
  static std::shared_ptr<PersonalHomePageViewModel> create();

  // The last home page parsed.
  const std::optional<PersonalModel>& personalModel() const { return _personalModel; }

  void downloadPersonHomepageData(const std::string& targetID);
  void downloadPersonComicCollectionData(const std::string& targetID);
  void downloadPersonNovelCollectionData(const std::string& targetID);

 protected:
  PersonalHomePageViewModel() = default;

 private:
  using Parser = void (PersonalHomePageViewModel::*)(const foundation::Value& data);
  void get(const std::string& url, const foundation::Value& parameters, Parser parser);
  void parsingValueSuccessWithDic(const foundation::Value& data);
  void parsingCollectionWithDic(const foundation::Value& data);

  std::optional<PersonalModel> _personalModel;
};
