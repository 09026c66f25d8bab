// A keyed table in memory: string tags to values of any serializable type, in insertion order.
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "persistence/format/STWValue.h"

namespace Tamsel::Stowen {

class STWData {
 public:
  using Entry = std::pair<std::string, STWValue>;

  // Stores a value under a tag, replacing an earlier value of that tag (which keeps its place).
  template <class T>
  void Add(const std::string& tag, T&& value) {
    Set(tag, STWValue(std::forward<T>(value)));
  }
  void Set(const std::string& tag, STWValue value);
  // The value under the tag; a missing tag gets an empty value first.
  STWValue& operator[](const std::string& tag);

  // The value under the tag, or none.
  const STWValue* Find(const std::string& tag) const;
  bool Contains(const std::string& tag) const { return _index.count(tag) != 0; }
  bool Remove(const std::string& tag);
  void Clear();
  std::size_t Count() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }

  // Entries in insertion order.
  const std::vector<Entry>& Entries() const { return _entries; }

  // The stored value as a T when the tag is present (a value of another type raises
  // STWTypeMismatchException), else the default, which is not stored.
  template <class T>
  T GetOrDefault(const std::string& tag, const T& defaultValue) const {
    const STWValue* value = Find(tag);
    return value && value->HasValue() ? value->Get<T>() : defaultValue;
  }
  template <class T, class F>
  requires std::invocable<F&> && std::convertible_to<std::invoke_result_t<F&>, T> T
  GetOrDefault(const std::string& tag, F&& defaultValueFunc)
  const {
    const STWValue* value = Find(tag);
    return value && value->HasValue() ? value->Get<T>() : static_cast<T>(defaultValueFunc());
  }

  bool operator==(const STWData& other) const { return _entries == other._entries; }

 private:
  std::vector<Entry> _entries;
  std::unordered_map<std::string, std::size_t> _index;
};

}  // namespace Tamsel::Stowen
