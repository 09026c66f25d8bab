// The C++ exception runtime of the WebAssembly build. Debian's wasm32 C++ ABI library has the type
// information classes but nothing that throws, catches or matches a handler, so the build links
// this instead: throw, catch (by type, derived to base, or `...`), rethrow and the personality
// routine that reads the compiler's handler tables. Unwinding itself is the engine's (the
// exception-handling proposal's throw and catch): cleanups run as a native build's do.
//
// Single-threaded, as the build is. Not provided: exception_ptr (std::current_exception and
// std::rethrow_exception), std::uncaught_exceptions and exception specifications other than
// noexcept; the puzzle core and the boundary use none of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace WasmRuntime {

// The ABI library's base of every type_info: can_catch answers whether a handler of this type
// takes an exception of `thrown` type and adjusts the object pointer to the handler's view.
// Declared only, to reach the virtual function; never constructed.
class ShimTypeInfo : public std::type_info {
 public:
  ~ShimTypeInfo() override;
  virtual void noop1() const;
  virtual void noop2() const;
  virtual bool can_catch(const ShimTypeInfo* thrown, void*& adjusted) const;
};

}  // namespace WasmRuntime

namespace {

using WasmRuntime::ShimTypeInfo;

// Kept in front of every exception object.
struct Header {
  const std::type_info* type;
  void* (*destroy)(void*);  // destructors return `this` in the WebAssembly C++ ABI
  void* adjusted;           // the object as the matching handler takes it
  int handlers;             // catch blocks now holding it
  bool rethrown;            // thrown again from a handler: outlives that handler's end
  Header* nextCaught;       // the exception caught before this one, still held
};

constexpr std::size_t kHeaderSize = (sizeof(Header) + 15) & ~std::size_t{15};

Header* HeaderOf(void* object) {
  return reinterpret_cast<Header*>(static_cast<char*>(object) - kHeaderSize);
}
void* ObjectOf(Header* header) {
  return reinterpret_cast<char*>(header) + kHeaderSize;
}

Header* caughtExceptions = nullptr;

[[noreturn]] void Throw(Header* header) {
  __builtin_wasm_throw(0, header);
}

// DWARF pointer encodings used in the handler tables.
constexpr std::uint8_t kOmit = 0xFF;

std::uintptr_t ReadULEB(const std::uint8_t*& p) {
  std::uintptr_t value = 0;
  unsigned shift = 0;
  std::uint8_t byte;
  do {
    byte = *p++;
    value |= static_cast<std::uintptr_t>(byte & 0x7F) << shift;
    shift += 7;
  } while (byte & 0x80);
  return value;
}

std::intptr_t ReadSLEB(const std::uint8_t*& p) {
  std::uintptr_t value = 0;
  unsigned shift = 0;
  std::uint8_t byte;
  do {
    byte = *p++;
    value |= static_cast<std::uintptr_t>(byte & 0x7F) << shift;
    shift += 7;
  } while (byte & 0x80);
  if (shift < 8 * sizeof(value) && (byte & 0x40)) value |= ~std::uintptr_t{0} << shift;
  return static_cast<std::intptr_t>(value);
}

// Size in bytes of one type-table entry of `encoding` (absolute or 4-byte data on wasm32).
std::size_t EntrySize(std::uint8_t encoding) {
  switch (encoding & 0x0F) {
    case 0x00:
      return sizeof(void*);  // absptr
    case 0x02:
      return 2;  // udata2
    case 0x03:
      return 4;  // udata4
    case 0x04:
      return 8;  // udata8
    default:
      std::abort();
  }
}

std::uintptr_t ReadEntry(const std::uint8_t* p, std::uint8_t encoding) {
  switch (encoding & 0x0F) {
    case 0x02: {
      std::uint16_t v;
      __builtin_memcpy(&v, p, sizeof v);
      return v;
    }
    case 0x03: {
      std::uint32_t v;
      __builtin_memcpy(&v, p, sizeof v);
      return v;
    }
    case 0x04: {
      std::uint64_t v;
      __builtin_memcpy(&v, p, sizeof v);
      return static_cast<std::uintptr_t>(v);
    }
    default: {
      std::uintptr_t v;
      __builtin_memcpy(&v, p, sizeof v);
      return v;
    }
  }
}

}  // namespace

extern "C" {

// Written by every landing pad before it asks the personality routine which handler matches.
struct LandingPadContext {
  std::uintptr_t lpadIndex;
  std::uintptr_t lsda;
  std::uintptr_t selector;
};
thread_local LandingPadContext __wasm_lpad_context;

void* __cxa_allocate_exception(std::size_t size) noexcept {
  void* block = std::aligned_alloc(16, (kHeaderSize + size + 15) & ~std::size_t{15});
  if (!block) std::terminate();
  __builtin_memset(block, 0, kHeaderSize);
  return static_cast<char*>(block) + kHeaderSize;
}

void __cxa_free_exception(void* object) noexcept {
  std::free(HeaderOf(object));
}

[[noreturn]] void __cxa_throw(void* object, std::type_info* type, void* (*destroy)(void*)) {
  Header* header = HeaderOf(object);
  header->type = type;
  header->destroy = destroy;
  header->adjusted = object;
  Throw(header);
}

void* __cxa_begin_catch(void* exception) noexcept {
  Header* header = static_cast<Header*>(exception);
  if (header->handlers++ == 0) {
    header->nextCaught = caughtExceptions;
    caughtExceptions = header;
  }
  return header->adjusted;
}

void __cxa_end_catch() {
  Header* header = caughtExceptions;
  if (!header || --header->handlers > 0) return;
  caughtExceptions = header->nextCaught;
  header->nextCaught = nullptr;
  if (header->rethrown) {
    header->rethrown = false;  // still on its way to the next handler
    return;
  }
  if (header->destroy) header->destroy(ObjectOf(header));
  std::free(header);
}

[[noreturn]] void __cxa_rethrow() {
  Header* header = caughtExceptions;
  if (!header) std::terminate();
  header->rethrown = true;
  header->adjusted = ObjectOf(header);
  Throw(header);
}

// Finds the handler of the landing pad described by __wasm_lpad_context that takes `exception`
// and leaves its type filter in `selector` (0: none, the pad only cleans up and throws on).
int _Unwind_CallPersonality(void* exception) {
  constexpr int kHandlerFound = 6, kContinueUnwind = 8;
  Header* header = static_cast<Header*>(exception);
  LandingPadContext& context = __wasm_lpad_context;
  context.selector = 0;
  const auto* p = reinterpret_cast<const std::uint8_t*>(context.lsda);
  if (!p) return kContinueUnwind;
  // Header: landing-pad base (unused on wasm), type table encoding and offset, call-site table.
  if (*p++ != kOmit) ReadULEB(p);
  const std::uint8_t typeEncoding = *p++;
  const std::uint8_t* typeTableEnd = nullptr;
  if (typeEncoding != kOmit) {
    const std::uintptr_t offset = ReadULEB(p);
    typeTableEnd = p + offset;
  }
  ++p;  // call-site encoding: always ULEB128 records here
  const std::uintptr_t callSiteLength = ReadULEB(p);
  const std::uint8_t* actions = p + callSiteLength;
  // One record per landing pad, in pad order: (pad index, action offset + 1).
  std::uintptr_t action = 0;
  bool found = false;
  while (p < actions) {
    const std::uintptr_t index = ReadULEB(p);
    const std::uintptr_t entry = ReadULEB(p);
    if (index == context.lpadIndex) {
      action = entry;
      found = true;
      break;
    }
  }
  if (!found || action == 0) return kContinueUnwind;
  const std::uint8_t* record = actions + action - 1;
  for (;;) {
    const std::intptr_t filter = ReadSLEB(record);
    const std::uint8_t* nextField = record;
    const std::intptr_t next = ReadSLEB(record);
    if (filter > 0 && typeTableEnd) {
      const std::size_t size = EntrySize(typeEncoding);
      const auto* catchType = reinterpret_cast<const ShimTypeInfo*>(
          ReadEntry(typeTableEnd - static_cast<std::size_t>(filter) * size, typeEncoding));
      void* adjusted = ObjectOf(header);
      if (!catchType ||
          catchType->can_catch(static_cast<const ShimTypeInfo*>(header->type), adjusted)) {
        header->adjusted = adjusted;
        context.selector = static_cast<std::uintptr_t>(filter);
        return kHandlerFound;
      }
    }
    if (next == 0) return kContinueUnwind;
    record = nextField + next;
  }
}

}  // extern "C"
