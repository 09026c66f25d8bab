// A generic pool of reusable items made by a factory; the last item returned goes out first.
#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/pools/PoolItemText.h"
#include "platform/diagnostics/TypeName.h"

namespace Tamsel::Utils {

// Items are compared with ==, so T is a handle (a pointer, an id) or a small value. The pool
// only grows (Forget drops an item that no longer exists); a returned item is free again. The
// reset function runs when an item is handed out, not when it is returned. Main thread only.
template <class T>
class Pool {
 public:
  using Factory = std::function<T()>;
  using ItemAction = std::function<void(T&)>;

  // Makes new items. Required.
  Factory FactoryFunction;
  // Runs on an item as it is handed out. May be empty.
  ItemAction ResetObjectFunction;

  // Throws std::invalid_argument naming "factory" when `factory` is empty. The first
  // `initialCapacity` items are made by this class's AddNewElement: a subclass that makes its
  // own passes 0 here and calls Grow from its constructor.
  Pool(Factory factory, ItemAction reset, int initialCapacity)
      : FactoryFunction(std::move(factory)), ResetObjectFunction(std::move(reset)) {
    if (!FactoryFunction) throw std::invalid_argument("factory: the pool needs a factory function");
    Grow(initialCapacity);
  }
  virtual ~Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // The free items; the last one goes out next.
  const std::vector<T>& Available() const { return _available; }
  // Every item the pool has made, in the order made.
  const std::vector<T>& Items() const { return _items; }

  T GetPooledItem() { return GetPooledItem(ResetObjectFunction); }

  // Takes the most recently freed item (making one when none is free) and runs `resetOverride`
  // on it. Throws std::logic_error "Failed to grow pool" when no item can be made.
  virtual T GetPooledItem(const ItemAction& resetOverride) {
    if (_available.empty()) AddNewElement();
    if (_available.empty()) throw std::logic_error("Failed to grow pool");
    T item = std::move(_available.back());
    _available.pop_back();
    if (resetOverride) resetOverride(item);
    return item;
  }

  // Frees an item this pool handed out. A foreign item, or one already free, throws
  // std::logic_error and leaves the pool unchanged.
  void Return(const T& item) {
    if (!Contains(_items, item) || Contains(_available, item)) {
      throw std::logic_error("Trying to return an item to a pool that does not contain it: " +
                             PoolItemText(item) + ", " + ToString());
    }
    ReturnToPoolInternal(item);
  }

  void Grow(int amount) {
    for (int i = 0; i < amount; ++i) AddNewElement();
  }

  // Drops an item that no longer exists (a destroyed scene object), so it is never handed out.
  void Forget(const T& item) {
    std::erase(_items, item);
    std::erase(_available, item);
  }

  std::string ToString() const { return FullTypeName(typeid(*this)); }

 protected:
  virtual void ReturnToPoolInternal(const T& element) { _available.push_back(element); }

  virtual T AddNewElement() {
    T item = FactoryFunction();
    Adopt(item);
    return item;
  }

  // Records a newly made item as the pool's own and free.
  void Adopt(const T& item) {
    _items.push_back(item);
    _available.push_back(item);
  }

 private:
  static bool Contains(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }

  std::vector<T> _available;
  std::vector<T> _items;
};

}  // namespace Tamsel::Utils
