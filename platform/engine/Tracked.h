// Change marking: a counter that moves whenever anything drawn or laid out may have changed.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

namespace Engine {

// Moves on every change of a Tracked field, of the hierarchy (HierarchyVersion) and of the
// screen, in any scene. While it stays put, the layout and the picture of the last frame hold.
std::uint64_t StateVersion();
void MarkStateChanged();

// Whether the frame code checks the marking: it then does the work a mark let it skip and
// reports a change that no mark announced. On when LG_CHECK_CHANGE_MARKS is set (the tests).
bool ChangeMarksChecked();
void SetChangeMarksChecked(bool checked);
// Logs that `what` changed without a mark; aborts when the marking is checked, so that a test
// fails where the window would have kept a stale picture.
void ReportUnmarkedChange(const char* what);

template <class T>
class Tracked;

namespace tracked_detail {
template <class U>
inline constexpr bool kIsTracked = false;
template <class T>
inline constexpr bool kIsTracked<Tracked<T>> = true;

template <class U>
concept NotTracked = !kIsTracked<std::remove_cvref_t<U>>;
template <class U, class T>
concept ValueFor = NotTracked<U> && std::is_constructible_v<T, U&&>;
template <class U, class T>
concept AssignableTo = NotTracked<U> && std::is_assignable_v<T&, U&&>;
template <class U, class T>
concept ComparableWith = NotTracked<U> && requires(const T& a, const U& b) {
  a == b;
};
template <class T>
concept PointerLike = std::is_pointer_v<T> || requires(const T& t) {
  t.operator->();
};
template <class T>
concept Testable = std::is_class_v<T> && std::is_constructible_v<bool, const T&>;
}  // namespace tracked_detail

// A component field whose changes move StateVersion. It reads like the value (conversion,
// `->`, `get()`); assigning an equal value changes nothing. In-place edits of a part of the
// value (a vector's x, a list's element) go through `edit()`.
template <class T>
class Tracked {
 public:
  Tracked() = default;
  template <tracked_detail::ValueFor<T> U>
  Tracked(U&& value) : value_(std::forward<U>(value)) {}  // NOLINT: reads like a plain field
  Tracked(const Tracked&) = default;  // a copied component starts with the same values
  Tracked(Tracked&&) = default;

  Tracked& operator=(const Tracked& other) {
    Set(other.value_);
    return *this;
  }
  Tracked& operator=(const T& value) {
    Set(value);
    return *this;
  }
  template <tracked_detail::AssignableTo<T> U>
  Tracked& operator=(U&& value) {
    Set(T(std::forward<U>(value)));
    return *this;
  }

  operator const T&() const { return value_; }  // NOLINT: reads like a plain field
  const T& get() const { return value_; }
  // The value's members; a pointer-like value forwards to what it points at.
  decltype(auto) operator->() const {
    if constexpr (tracked_detail::PointerLike<T>) {
      return (value_);
    } else {
      return &value_;
    }
  }
  template <class U = T>
  auto operator*() const -> decltype(*std::declval<const U&>()) {
    return *value_;
  }
  template <class I>
  auto operator[](const I& i) const -> decltype(std::declval<const T&>()[i]) {
    return value_[i];
  }
  template <tracked_detail::Testable U = T>
  explicit operator bool() const {
    return static_cast<bool>(value_);
  }
  // An edit of a copy, stored back (and marked if it differs) at the end of the full expression:
  // `position.edit()->y = 2;`, `At(size.edit(), axis) = 10;`.
  class Edit {
   public:
    explicit Edit(Tracked& field) : field_(field), copy_(field.value_) {}
    ~Edit() { field_.Set(std::move(copy_)); }
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;
    T* operator->() { return &copy_; }
    operator T&() { return copy_; }  // NOLINT: passed where the value is edited in place
    T& value() { return copy_; }

   private:
    Tracked& field_;
    T copy_;
  };
  [[nodiscard]] Edit edit() { return Edit(*this); }

  template <class U>
  Tracked& operator+=(const U& delta) {
    Set(static_cast<T>(value_ + delta));
    return *this;
  }
  template <class U>
  Tracked& operator-=(const U& delta) {
    Set(static_cast<T>(value_ - delta));
    return *this;
  }
  template <class U>
  Tracked& operator*=(const U& factor) {
    Set(static_cast<T>(value_ * factor));
    return *this;
  }

  template <class U>
  auto operator+(const U& o) const -> decltype(std::declval<const T&>() + o) {
    return value_ + o;
  }
  template <class U>
  auto operator-(const U& o) const -> decltype(std::declval<const T&>() - o) {
    return value_ - o;
  }
  template <class U>
  auto operator*(const U& o) const -> decltype(std::declval<const T&>() * o) {
    return value_ * o;
  }
  template <class U>
  auto operator/(const U& o) const -> decltype(std::declval<const T&>() / o) {
    return value_ / o;
  }
  template <class U = T>
  auto operator-() const -> decltype(-std::declval<const U&>()) {
    return -value_;
  }

  friend bool operator==(const Tracked& a, const Tracked& b) { return a.value_ == b.value_; }
  template <tracked_detail::ComparableWith<T> U>
  friend bool operator==(const Tracked& a, const U& b) {
    return a.value_ == b;
  }
  template <class S>
  friend auto operator<<(S& out, const Tracked& t) -> decltype(out << std::declval<const T&>()) {
    return out << t.value_;
  }

 private:
  void Set(T value) {
    if (value_ == value) return;
    value_ = std::move(value);
    MarkStateChanged();
  }
  T value_{};
};

}  // namespace Engine
