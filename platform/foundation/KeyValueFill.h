// Fills a model from a reply dictionary by key name, and back.
//
// A model declares once which reply key goes to which field:
//
//   static const KeyValueFill<BookModel> kBookFields{
//       {"id", &BookModel::ID},
//       {"title", &BookModel::title},
//       {"price", &BookModel::price},
//       {"author", &BookModel::setAuthor},                       // a setter
//       {"tags", [](BookModel& m, const Value& v) { ... }},   // anything else
//   };
//   kBookFields.fill(model, reply);
//
// Fields may be std::string, int, long, long long, double, float, bool or
// Value. Each reply value is converted as the field's type asks, through the
// safe Value accessors: a number arriving for a text field becomes its text,
// text arriving for a number field is read as a number. Keys the model does
// not declare are ignored; a declared key that is absent leaves its field as
// it is; a null clears it to empty or zero.
#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace foundation {

// How one reply value becomes a field of each supported type.
namespace keyvalue {

void assign(std::string& field, const Value& value);
void assign(int& field, const Value& value);
void assign(long& field, const Value& value);
void assign(long long& field, const Value& value);
void assign(double& field, const Value& value);
void assign(float& field, const Value& value);
void assign(bool& field, const Value& value);
void assign(Value& field, const Value& value);

template <class T>
concept Fillable = std::same_as<T, std::remove_cvref_t<T>> && requires(T& field, const Value& value) {
  keyvalue::assign(field, value);
};

}  // namespace keyvalue

template <class Model>
class KeyValueFill {
 public:
  using Reader = std::function<void(Model& model, const Value& value)>;

  class Field {
   public:
    // A data member, filled from the reply and written back by dictionary().
    template <keyvalue::Fillable T>
    Field(std::string key, T Model::*member)
        : _key(std::move(key)),
          _read([member](Model& model, const Value& value) { keyvalue::assign(model.*member, value); }),
          _write([member](const Model& model) { return Value(model.*member); }) {}

    // A setter taking one supported type by value or by reference.
    template <class T>
      requires keyvalue::Fillable<std::remove_cvref_t<T>>
    Field(std::string key, void (Model::*setter)(T))
        : _key(std::move(key)), _read([setter](Model& model, const Value& value) {
            std::remove_cvref_t<T> converted{};
            keyvalue::assign(converted, value);
            (model.*setter)(std::move(converted));
          }) {}

    // Any other conversion (nested models, lists, dates): gets the raw value.
    template <class Function>
      requires std::is_invocable_v<Function&, Model&, const Value&> &&
               (!std::is_member_pointer_v<std::decay_t<Function>>)
    Field(std::string key, Function reader) : _key(std::move(key)), _read(std::move(reader)) {}

    const std::string& key() const { return _key; }

   private:
    friend class KeyValueFill;
    std::string _key;
    Reader _read;
    std::function<Value(const Model&)> _write;  // empty for setters and readers
  };

  KeyValueFill(std::initializer_list<Field> fields) : _fields(fields) {}

  // Sets every declared field whose key is in the dictionary. Anything that is
  // not a dictionary changes nothing.
  void fill(Model& model, const Value& dictionary) const {
    if (!dictionary.is_object()) {
      return;
    }
    for (const Field& field : _fields) {
      if (const Value* value = find(dictionary, field._key)) {
        field._read(model, *value);
      }
    }
  }

  // A default model filled from the dictionary.
  Model make(const Value& dictionary) const
    requires std::default_initializable<Model>
  {
    Model model{};
    fill(model, dictionary);
    return model;
  }

  // The data-member fields as a dictionary under their keys.
  Value dictionary(const Model& model) const {
    Value out = Value::object();
    for (const Field& field : _fields) {
      if (field._write) {
        out[field._key] = field._write(model);
      }
    }
    return out;
  }

 private:
  std::vector<Field> _fields;
};

}  // namespace foundation
