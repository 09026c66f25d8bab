// A persistent key-value store of typed values, kept as one keyed table file, with cached handles.
#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "persistence/format/STWData.h"
#include "persistence/prefs/Argument.h"
#include "persistence/storage/STWSettings.h"
#include "persistence/types/STWTypeManager.h"

namespace Tamsel::Stowen {

template <class T>
class DataEntry;
template <class T>
class DataEntryGroup;

namespace detail {
// Cached handles are kept behind these bases, so a handle of another value type is told apart.
class DataEntryBase {
 public:
  virtual ~DataEntryBase() = default;
  virtual const std::type_info& ValueType() const = 0;
};
class DataEntryGroupBase {
 public:
  virtual ~DataEntryGroupBase() = default;
  virtual const std::type_info& ValueType() const = 0;
};
}  // namespace detail

// Main thread only. The store loads its file when it is created and writes the whole table back
// on every change (autosave) or when asked. Handles handed out by Entry and Group live as long
// as the store and always read through to the table.
class STWPrefs {
 public:
  enum class EncryptionType { None = 0, Obfuscation = 1 };
  enum class AutosaveMode { Disabled = 0, Sync = 1, Async = 2 };

  struct Settings {
    STWPrefs::EncryptionType EncryptionType = STWPrefs::EncryptionType::None;
    // A failed load or save is reported as a non-fatal error instead of propagating.
    bool IgnoreExceptions = false;
    // A file that is not in the save format is deleted when the store loads it.
    bool DiscardFileOnInvalidData = false;
    AutosaveMode Autosave = AutosaveMode::Sync;

    // A service's small store: written only when the service saves it, errors reported as
    // non-fatal, a damaged file discarded.
    static Settings ServiceStore() {
      Settings settings;
      settings.Autosave = AutosaveMode::Disabled;
      settings.IgnoreExceptions = true;
      settings.DiscardFileOnInvalidData = true;
      return settings;
    }
  };

  // The outcome of SaveAsync: the work is done when it is returned.
  class SaveTask {
   public:
    SaveTask() = default;
    explicit SaveTask(std::exception_ptr error) : _error(std::move(error)) {}
    bool IsCompleted() const { return true; }
    bool IsFaulted() const { return _error != nullptr; }
    // Raises the save's error, if any.
    void Get() const {
      if (_error) std::rethrow_exception(_error);
    }

   private:
    std::exception_ptr _error;
  };

  static constexpr const char* DefaultEntryGroupArgsSeparator = "_";

  // Loads the file of `identifier`. A load error is handled by the settings (see the .cpp);
  // without IgnoreExceptions (and unless the file is discarded) it propagates.
  STWPrefs(std::string identifier, const Settings& settings);
  // No settings: autosave Sync, everything else off.
  explicit STWPrefs(std::string identifier);
  ~STWPrefs();
  STWPrefs(const STWPrefs&) = delete;
  STWPrefs& operator=(const STWPrefs&) = delete;

  // Suspends autosave while set.
  bool DisableAutosave = false;

  const std::string& Identifier() const { return _identifier; }
  const Settings& GetSettings() const { return _settings; }
  // The current keys and values.
  const STWData& Data() const { return _data; }
  // The table differs from the file.
  bool IsDirty() const { return _isDirty; }
  bool HasKey(const std::string& key) const { return _data.Contains(key); }

  // The stored value as a T, or the default (not stored) when the key is absent. A stored value
  // of another type raises STWTypeMismatchException.
  template <class T>
  T Get(const std::string& key, const T& defaultValue) const {
    return _data.GetOrDefault<T>(key, defaultValue);
  }
  template <class T, class F>
  requires std::is_invocable_r_v<T, F&> T Get(const std::string& key, F&& defaultValueFunc)
  const { return _data.GetOrDefault<T>(key, std::forward<F>(defaultValueFunc)); }

  // Stores the value (replacing), marks the store dirty and runs autosave. A type without a
  // serializer is refused here (STWTypeNotSupportedException), so the table never holds a value
  // that no write could store.
  template <class T>
  void Set(const std::string& key, const T& value) {
    using V = std::remove_cvref_t<T>;
    static_assert(!std::is_pointer_v<V>, "store strings as std::string");
    (void)STWTypeManager::GetTypeData<V>();
    _data.Set(key, STWValue(V(value)));
    _isDirty = true;
    RunAutosave();
  }
  // A C string is stored as a std::string; a null one is refused (std::invalid_argument).
  void Set(const std::string& key, const char* value);

  // Removes every key, marks the store dirty and runs autosave.
  void Clear();

  // Writes the file when the store is dirty.
  void Save();
  // The same, finished before it returns. Errors that Save would raise are kept in the task.
  SaveTask SaveAsync();

  // The handle of one key. The first call's default and validation stay for the life of the
  // store; asking for the key with another value type raises STWTypeMismatchException.
  template <class T>
  DataEntry<T>& Entry(const std::string& key, const T& defaultValue,
                      std::function<bool(const T&)> validateFunc = {});
  template <class T, class F>
  requires std::is_invocable_r_v<T, F&> DataEntry<T>
  &Entry(const std::string& key, F&& defaultValueFunc,
         std::function<bool(const T&)> validateFunc = {});

  // The handle of a family of keys built from `keyPrefix` and argument values. Cached by prefix;
  // the first call's default, separator and arguments stay.
  template <class T>
  DataEntryGroup<T>& Group(const std::string& keyPrefix, const T& defaultValue,
                           std::vector<std::shared_ptr<const Argument>> args);
  template <class T, class F>
  requires std::is_invocable_r_v<T, F&> DataEntryGroup<T>
  &Group(const std::string& keyPrefix, F&& defaultValueFunc, const std::string& separator,
         std::vector<std::shared_ptr<const Argument>> args);

 private:
  void ReadExistingData();
  void RunAutosave();
  void SaveRunner();
  void WriteData();
  STWSettings GetSTWSettings() const;
  // Reports as non-fatal with IgnoreExceptions, else raises again.
  void HandleError(std::exception_ptr error) const;

  std::string _identifier;
  Settings _settings;
  STWData _data;
  bool _isDirty = false;
  std::unordered_map<std::string, std::unique_ptr<detail::DataEntryBase>> _cachedEntries;
  std::unordered_map<std::string, std::unique_ptr<detail::DataEntryGroupBase>> _cachedEntryGroups;
};

}  // namespace Tamsel::Stowen

#include "persistence/prefs/DataEntry.h"
#include "persistence/prefs/DataEntryGroup.h"
