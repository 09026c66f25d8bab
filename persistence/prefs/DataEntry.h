// The typed, observable handle of one key of a preferences store.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "persistence/prefs/STWPrefs.h"
#include "platform/base/ServiceEvent.h"

namespace Tamsel::Stowen {

template <class T>
using EntryValueChanged = std::function<void(const T& oldValue, const T& newValue)>;

template <class T>
class DataEntry final : public detail::DataEntryBase {
 public:
  // Made by STWPrefs::Entry, which caches it.
  DataEntry(STWPrefs& prefs, std::string key, std::function<T()> defaultValueFunc,
            std::function<bool(const T&)> validateFunc)
      : Key(std::move(key)),
        _defaultValueFunc(std::move(defaultValueFunc)),
        _validateFunc(std::move(validateFunc)),
        _prefs(prefs) {}
  DataEntry(const DataEntry&) = delete;
  DataEntry& operator=(const DataEntry&) = delete;

  // Runs before a new value is stored, with the current and the new value.
  EntryValueChanged<T> ValueWillChange;
  const std::string Key;

  // The stored value, or the default when the key is absent (validation is not applied to
  // stored values). A stored value of another type raises STWTypeMismatchException.
  T Value() const { return _prefs.Get<T>(Key, _defaultValueFunc); }

  // Validates, stores (autosave) and notifies; the callbacks run also when the value did not
  // change. A refused value raises std::invalid_argument("Value validation failed: <value>")
  // and stores nothing.
  void SetValue(const T& v) {
    if (_validateFunc && !_validateFunc(v)) {
      throw std::invalid_argument("Value validation failed: " + ToText(v));
    }
    const T old = Value();
    if (ValueWillChange) ValueWillChange(old, v);
    _prefs.Set<T>(Key, v);
    _valueChanged.Raise(old, v);
  }

  // ValueChanged(oldValue, newValue), after a value was stored through this handle.
  ServiceEvent<const T&, const T&>& ValueChanged() { return _valueChanged; }

  const std::type_info& ValueType() const override { return typeid(T); }

 private:
  std::function<T()> _defaultValueFunc;
  std::function<bool(const T&)> _validateFunc;
  STWPrefs& _prefs;
  ServiceEvent<const T&, const T&> _valueChanged;
};

template <class T>
DataEntry<T>& STWPrefs::Entry(const std::string& key, const T& defaultValue,
                              std::function<bool(const T&)> validateFunc) {
  return Entry<T>(
      key, [defaultValue]() { return defaultValue; }, std::move(validateFunc));
}

template <class T, class F>
requires std::is_invocable_r_v<T, F&> DataEntry<T>
&STWPrefs::Entry(const std::string& key, F&& defaultValueFunc,
                 std::function<bool(const T&)> validateFunc) {
  auto it = _cachedEntries.find(key);
  if (it != _cachedEntries.end()) {
    if (auto* entry = dynamic_cast<DataEntry<T>*>(it->second.get())) return *entry;
    throw STWTypeMismatchException("Entry " + key + " is a DataEntry of " +
                                   ValueTypeName(it->second->ValueType()) + ", not of " +
                                   ValueTypeName(typeid(T)));
  }
  auto entry = std::make_unique<DataEntry<T>>(
      *this, key, std::function<T()>(std::forward<F>(defaultValueFunc)), std::move(validateFunc));
  DataEntry<T>& result = *entry;
  _cachedEntries.emplace(key, std::move(entry));
  return result;
}

}  // namespace Tamsel::Stowen
