// The record type that names what a fans ranking row shows; the rows are
// given KPTuhaoRankModel records, of which they read the same five fields.
#pragma once

#include <string>

struct KPFansContributionModel {
  std::string book_id;
  std::string contribute;
  std::string cur_title;
  std::string head;
  std::string Id;  // key "id"
  std::string nickname;
  std::string rank_id;
  std::string title_id;
  std::string userid;
};
