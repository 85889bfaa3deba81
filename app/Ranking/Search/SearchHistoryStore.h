// The search history of the comic side (table searchHistory of the comic
// database) or the novel side (nvSearchHistory of the novel database): at
// most 10 words, each once, newest first. Words are compared as exact texts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/Value.h"

class SearchHistoryStore {
 public:
  enum class Side { comic, novel };
  static constexpr std::size_t kMaxWords = 10;

  explicit SearchHistoryStore(Side side) : _side(side) {}

  // [{"content", "time"}] newest first.
  foundation::Value rowsNewestFirst() const;
  bool isEmpty() const;
  // Records a searched word at time (whole seconds): the word moves to the
  // head with that time; the oldest word goes when the history is full.
  // False when the word already heads the history (nothing changes then).
  bool record(const std::string& word, std::int64_t time);
  void deleteAll();

 private:
  foundation::Value storedRows() const;
  void add(const std::string& word, const std::string& time);
  void remove(const std::string& word);
  void removeOldest();

  const Side _side;
};
