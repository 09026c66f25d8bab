// A family of keys of a preferences store: a prefix and typed arguments build each key.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "persistence/prefs/Argument.h"
#include "persistence/prefs/STWPrefs.h"
#include "platform/base/ServiceEvent.h"

namespace Tamsel::Stowen {

template <class T>
using EntryGroupValueChanged =
    std::function<void(const T& oldValue, const T& newValue, std::span<const ArgumentValue> args)>;

namespace detail {
// Logs "Argument <name> validation failed: <answer>" as an error of the group's logger.
void LogArgumentValidationFailed(const std::string& name, const std::string& answer);
}  // namespace detail

template <class T>
class DataEntryGroup final : public detail::DataEntryGroupBase {
 public:
  using ArgumentList = std::vector<std::shared_ptr<const Argument>>;

  // Made by STWPrefs::Group, which caches it.
  DataEntryGroup(STWPrefs& prefs, std::string keyPrefix, std::function<T()> defaultValueFunc,
                 std::string separator, ArgumentList arguments)
      : _keyPrefix(std::move(keyPrefix)),
        _defaultValueFunc(std::move(defaultValueFunc)),
        _arguments(std::move(arguments)),
        _separator(std::move(separator)),
        _prefs(prefs) {
    _builder.reserve(16);
  }
  DataEntryGroup(const DataEntryGroup&) = delete;
  DataEntryGroup& operator=(const DataEntryGroup&) = delete;

  // Runs before a new value is stored, with the current and new value and the arguments.
  EntryGroupValueChanged<T> ValueWillChange;

  const std::string& KeyPrefix() const { return _keyPrefix; }
  const ArgumentList& Arguments() const { return _arguments; }

  // The key for these argument values: the prefix, then each value's text form followed by the
  // separator, without the last character. A wrong number of values raises
  // std::invalid_argument("Invalid number of arguments (<n>, expected <m>)"); a value of the
  // wrong type is logged as an error and still used.
  std::string MakeKey(std::span<const ArgumentValue> values) {
    if (values.size() != _arguments.size()) {
      throw std::invalid_argument("Invalid number of arguments (" + std::to_string(values.size()) +
                                  ", expected " + std::to_string(_arguments.size()) + ")");
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (auto answer = _arguments[i]->ValidateValue(values[i])) {
        detail::LogArgumentValidationFailed(_arguments[i]->Name(), *answer);
      }
    }
    _builder.assign(_keyPrefix);
    for (const ArgumentValue& value : values) {
      _builder += value.Text();
      _builder += _separator;
    }
    if (!_builder.empty()) _builder.pop_back();
    return _builder;
  }
  std::string MakeKey(std::initializer_list<ArgumentValue> values) {
    return MakeKey(std::span<const ArgumentValue>(values.begin(), values.size()));
  }

  T GetValue(std::span<const ArgumentValue> values) {
    return _prefs.Get<T>(MakeKey(values), _defaultValueFunc);
  }
  T GetValue(std::initializer_list<ArgumentValue> values) {
    return GetValue(std::span<const ArgumentValue>(values.begin(), values.size()));
  }

  // Stores the value under the built key (autosave) and notifies; the callbacks run also when
  // the value did not change.
  void SetValue(const T& newValue, std::span<const ArgumentValue> values) {
    const std::string key = MakeKey(values);
    const T old = _prefs.Get<T>(key, _defaultValueFunc);
    if (ValueWillChange) ValueWillChange(old, newValue, values);
    _prefs.Set<T>(key, newValue);
    _valueChanged.Raise(old, newValue, values);
  }
  void SetValue(const T& newValue, std::initializer_list<ArgumentValue> values) {
    SetValue(newValue, std::span<const ArgumentValue>(values.begin(), values.size()));
  }

  // ValueChanged(oldValue, newValue, args), after a value was stored through this group.
  ServiceEvent<const T&, const T&, std::span<const ArgumentValue>>& ValueChanged() {
    return _valueChanged;
  }

  const std::type_info& ValueType() const override { return typeid(T); }

 private:
  std::string _keyPrefix;
  std::function<T()> _defaultValueFunc;
  ArgumentList _arguments;
  std::string _separator;
  STWPrefs& _prefs;
  std::string _builder;
  ServiceEvent<const T&, const T&, std::span<const ArgumentValue>> _valueChanged;
};

template <class T>
DataEntryGroup<T>& STWPrefs::Group(const std::string& keyPrefix, const T& defaultValue,
                                   std::vector<std::shared_ptr<const Argument>> args) {
  return Group<T>(
      keyPrefix, [defaultValue]() { return defaultValue; }, DefaultEntryGroupArgsSeparator,
      std::move(args));
}

template <class T, class F>
requires std::is_invocable_r_v<T, F&> DataEntryGroup<T>
&STWPrefs::Group(const std::string& keyPrefix, F&& defaultValueFunc, const std::string& separator,
                 std::vector<std::shared_ptr<const Argument>> args) {
  auto it = _cachedEntryGroups.find(keyPrefix);
  if (it != _cachedEntryGroups.end()) {
    if (auto* group = dynamic_cast<DataEntryGroup<T>*>(it->second.get())) return *group;
    throw STWTypeMismatchException("Entry group " + keyPrefix + " is a DataEntryGroup of " +
                                   ValueTypeName(it->second->ValueType()) + ", not of " +
                                   ValueTypeName(typeid(T)));
  }
  auto group = std::make_unique<DataEntryGroup<T>>(
      *this, keyPrefix, std::function<T()>(std::forward<F>(defaultValueFunc)), separator,
      std::move(args));
  DataEntryGroup<T>& result = *group;
  _cachedEntryGroups.emplace(keyPrefix, std::move(group));
  return result;
}

}  // namespace Tamsel::Stowen
