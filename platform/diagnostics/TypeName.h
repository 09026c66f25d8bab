// Readable type names for error reports and logger tags.
#pragma once

#include <string>
#include <typeinfo>

namespace Tamsel {

// The demangled, fully qualified name of a type ("std::invalid_argument").
std::string FullTypeName(const std::type_info& type);
// The name without namespaces or template arguments ("DataManager").
std::string SimpleTypeName(const std::type_info& type);

}  // namespace Tamsel
