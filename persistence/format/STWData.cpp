// The in-memory keyed table and the non-template parts of boxed values.
#include "persistence/format/STWData.h"

namespace Tamsel::Stowen {

// Keeps tagged values in insertion order with lookup by tag: _entries holds the values and _index
// the position of each tag in it. Every change must leave the two in agreement. The STWValue
// methods below forward to the type's operations in _ops, which is null for an empty value.
void STWData::Set(const std::string& tag, STWValue value) {
  auto it = _index.find(tag);
  if (it != _index.end()) {
    _entries[it->second].second = std::move(value);
    return;
  }
  _index.emplace(tag, _entries.size());
  _entries.emplace_back(tag, std::move(value));
}

// The reference points into _entries, so adding or removing another tag can invalidate it.
STWValue& STWData::operator[](const std::string& tag) {
  auto it = _index.find(tag);
  if (it != _index.end()) return _entries[it->second].second;
  _index.emplace(tag, _entries.size());
  _entries.emplace_back(tag, STWValue());
  return _entries.back().second;
}

const STWValue* STWData::Find(const std::string& tag) const {
  auto it = _index.find(tag);
  return it == _index.end() ? nullptr : &_entries[it->second].second;
}

bool STWData::Remove(const std::string& tag) {
  auto it = _index.find(tag);
  if (it == _index.end()) return false;
  _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(it->second));
  // Erasing moves the later entries down one place (removing A from A, B, C takes B from 1 to 0),
  // so the positions are built anew.
  _index.clear();
  for (std::size_t i = 0; i < _entries.size(); ++i) _index.emplace(_entries[i].first, i);
  return true;
}

void STWData::Clear() {
  _entries.clear();
  _index.clear();
}

STWTypeData STWValue::TypeData() const {
  if (!_ops) throw STWException("An empty value has no type");
  return _ops->typeData(_value);
}

std::vector<STWValue> STWValue::Elements(std::vector<STWValue>* keys) const {
  std::vector<STWValue> values;
  if (_ops) _ops->box(_value, keys, values);
  return values;
}

void STWValue::WriteElements(const STWTypeData& data, STWWriter& writer) const {
  if (!_ops) throw STWException("An empty value cannot be written");
  _ops->writeElements(_value, data, writer);
}

bool STWValue::operator==(const STWValue& other) const {
  if (_ops == nullptr || other._ops == nullptr) return _ops == other._ops;
  // The types are compared first, so equals only meets two values of one type.
  return Type() == other.Type() && _ops->equals(_value, other._value);
}

}  // namespace Tamsel::Stowen
