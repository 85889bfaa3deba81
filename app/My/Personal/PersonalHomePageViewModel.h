// The data of the personal pages: one user's home page and whole comic and
// novel collections. Answers go to the return block: a PersonalModel is
// handed as {"model": index} through personalModel(); collections as
// {"books": [{"bookid", "title", "thumb", "view_type", "description", "author"}]};
// a page of the user's plaza works as {"works": count, "end": mark}, its rows
// through plazaWorks(). A reply that is refused, or that cannot be read as
// what was asked for, goes to the error block; a failed request to the
// failure block: every request ends in one of the three.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/My/CenterList/ViewModelClass.h"
#include "app/My/Personal/PersonalModel.h"

class PlazaTableCellFrame;

class PersonalHomePageViewModel : public ViewModelClass,
                                  public std::enable_shared_from_this<PersonalHomePageViewModel> {
 public:
  static std::shared_ptr<PersonalHomePageViewModel> create();

  // The last home page parsed.
  const std::optional<PersonalModel>& personalModel() const { return _personalModel; }

  // The image servers of plaza works: the built-in ones at once, then the
  // server's list; a works page takes its pictures' hosts from the last list.
  void downloadCDN();
  const foundation::Value& cdnArray() const { return _cdnArray; }
  void downloadPersonHomepageData(const std::string& targetID);
  void downloadPersonComicCollectionData(const std::string& targetID);
  void downloadPersonNovelCollectionData(const std::string& targetID);
  // The page of the user's plaza works that starts at the paging mark.
  void downloadPersonPlazaWorksData(const std::string& targetID, const std::string& end);
  // The rows of the last works page answered.
  const std::vector<std::shared_ptr<PlazaTableCellFrame>>& plazaWorks() const { return _plazaWorks; }

 protected:
  PersonalHomePageViewModel() = default;

 private:
  // False when data is not what the request brings.
  using Parser = bool (PersonalHomePageViewModel::*)(const foundation::Value& data);
  void get(const std::string& url, const foundation::Value& parameters, Parser parser);
  bool parsingValueSuccessWithDic(const foundation::Value& data);
  bool parsingCollectionWithDic(const foundation::Value& data);

  std::optional<PersonalModel> _personalModel;
  std::vector<std::shared_ptr<PlazaTableCellFrame>> _plazaWorks;
  foundation::Value _cdnArray = foundation::Value::array();
};
