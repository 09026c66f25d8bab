// Crash reporter, tagged loggers and type names.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/diagnostics/CrashReporter.h"
#include "platform/diagnostics/EscapeBytes.h"
#include "platform/diagnostics/TSLogger.h"
#include "platform/diagnostics/TypeName.h"

namespace Tamsel {

// Gives errors and messages a readable form for the engine's log. The crash reporter wraps an
// error in a record whose text normally starts with the demangled type name, logs it and lets no
// exception escape to the caller. A TSLogger hands its tag and message to its target, which is the
// single EngineLogTarget when none is given. EscapeBytes stands apart and only builds a string.
std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string SimpleTypeName(const std::type_info& type) {
  // The order matters: "A::Box<B::Item>" is cut to "A::Box" and then to "Box", while looking for
  // the last "::" first would leave "Item>".
  std::string full = FullTypeName(type);
  // Drop template arguments, then namespaces.
  if (auto lt = full.find('<'); lt != std::string::npos) full.erase(lt);
  if (auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
  return full;
}

std::string CrashReporter::NonFatalMessage(const std::exception& error) {
  // typeid on the reference gives the actual type of the object, so a std::runtime_error with the
  // text "x" yields "std::runtime_error: x".
  return FullTypeName(typeid(error)) + ": " + error.what();
}

void CrashReporter::ReportAsNonFatal(const std::exception& error) noexcept {
  try {
    NonFatalException record(NonFatalMessage(error), nullptr);
    Engine::Log::Exception(FullTypeName(typeid(record)), record.what());
  } catch (...) {
  }
}

// Rethrowing is how the type behind the pointer is found, so the pointer must not be null. The
// outer try catches failures while the record is built or logged, since an exception leaving a
// noexcept function ends the program.
void CrashReporter::ReportAsNonFatal(std::exception_ptr error) noexcept {
  try {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      NonFatalException record(NonFatalMessage(e), error);
      Engine::Log::Exception(FullTypeName(typeid(record)), record.what());
    } catch (...) {
      NonFatalException record("unknown error: (not a std::exception)", error);
      Engine::Log::Exception(FullTypeName(typeid(record)), record.what());
    }
  } catch (...) {
  }
}

void CrashReporter::ReportFakeException(std::string_view message) noexcept {
  try {
    FakeException record{std::string(message)};
    Engine::Log::Exception(FullTypeName(typeid(record)), record.what());
  } catch (...) {
  }
}

EngineLogTarget& EngineLogTarget::Instance() {
  static EngineLogTarget target;
  return target;
}

void EngineLogTarget::Log(Engine::LogType type, std::string_view tag, std::string_view message) {
  std::string line;
  line.reserve(tag.size() + message.size() + 3);
  line += '[';
  line += tag;
  line += "] ";
  line += message;
  Engine::Log::Write({type, std::move(line), {}, {}});
}

void EngineLogTarget::LogException(std::string_view tag, const std::exception& error) {
  Engine::Log::Exception(FullTypeName(typeid(error)), "[" + std::string(tag) + "] " + error.what());
}

std::shared_ptr<TSLogger> TSLogger::Create(std::string tag, ILoggerTarget* target) {
  return std::make_shared<TSLogger>(std::move(tag), target);
}

TSLogger::TSLogger(std::string tag, ILoggerTarget* target)
    : _tag(std::move(tag)), _target(target ? target : &EngineLogTarget::Instance()) {}

void TSLogger::LogException(const std::exception& error) const {
  _target->LogException(_tag, error);
  // Without the comparison a logger on the engine's own target would log each exception twice.
  if (logExceptionsToEngine && _target != &EngineLogTarget::Instance())
    EngineLogTarget::Instance().LogException(_tag, error);
}

}  // namespace Tamsel

namespace Tamsel {

std::string EscapeBytes(std::string_view bytes, std::size_t maxBytes) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  // The limit counts input bytes, so the result can be longer: up to four characters for each
  // byte, plus the dots.
  const std::size_t shown = bytes.size() < maxBytes ? bytes.size() : maxBytes;
  std::string out;
  out.reserve(shown);
  for (std::size_t i = 0; i < shown; ++i) {
    // Unsigned, since a negative char would give a negative index into Hex. Byte 0x0A splits into
    // 0 and 10 and is written as \x0A.
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += Hex[c >> 4];
      out += Hex[c & 15];
    }
  }
  if (shown < bytes.size()) out += "...";
  return out;
}

}  // namespace Tamsel
