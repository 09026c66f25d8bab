// Checks the WebAssembly build's exception runtime (web/core/ExceptionRuntime.cpp): built by
// tools/web/build.sh as its own module and run under Node, which calls `check` and expects 0, or
// the number of the first failed case.
#include <stdexcept>
#include <string>

namespace {

int destroyed = 0;

struct Counted {
  ~Counted() { ++destroyed; }
};

struct Base {
  virtual ~Base() = default;
  int value = 7;
};
struct Other {
  virtual ~Other() = default;
  int other = 3;
};
struct Derived : Other, Base {};

[[gnu::noinline]] void ThrowRuntime(const char* what) {
  Counted local;
  throw std::runtime_error(what);
}

[[gnu::noinline]] int MismatchInside() {
  try {
    ThrowRuntime("outer");
  } catch (const std::invalid_argument&) {
    return 1;
  }
  return 2;
}

[[gnu::noinline]] void Rethrows() {
  try {
    ThrowRuntime("again");
  } catch (const std::exception&) {
    throw;
  }
}

int Check() {
  // A derived exception caught by its base, with the message, after the frame's destructor ran.
  destroyed = 0;
  try {
    ThrowRuntime("first");
    return 1;
  } catch (const std::exception& e) {
    if (std::string(e.what()) != "first" || destroyed != 1) return 2;
  }
  // A handler of another type lets it pass to the next one out.
  try {
    MismatchInside();
    return 3;
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()) != "outer") return 4;
  }
  // A second base at a non-zero offset gets the adjusted pointer.
  try {
    throw Derived();
  } catch (const Base& b) {
    if (b.value != 7) return 5;
  }
  // catch (...) and a value of a fundamental type.
  try {
    throw 42;
  } catch (const long&) {
    return 6;
  } catch (...) {
  }
  try {
    throw 42;
  } catch (int v) {
    if (v != 42) return 7;
  }
  // Rethrow reaches the outer handler with the same object.
  try {
    Rethrows();
    return 8;
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()) != "again") return 9;
  }
  // A throw inside a handler, caught within it.
  try {
    throw std::invalid_argument("outer");
  } catch (const std::invalid_argument& outer) {
    try {
      throw std::out_of_range("inner");
    } catch (const std::out_of_range& inner) {
      if (std::string(inner.what()) != "inner") return 10;
    }
    if (std::string(outer.what()) != "outer") return 11;
  }
  // A handler of every type alone, and one that passes the exception on.
  destroyed = 0;
  try {
    try {
      ThrowRuntime("any");
    } catch (...) {
      if (destroyed != 1) return 12;
      throw;
    }
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()) != "any") return 13;
  }
  return 0;
}

}  // namespace

extern "C" __attribute__((export_name("check"))) int check() {
  return Check();
}
