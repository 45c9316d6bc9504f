/*
 * Demangles a type's runtime name, or keeps the raw name if that fails, and writes each "::" as a
 * dot.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace engine {

std::string DottedTypeName(const std::type_info& type) {
    int status = 0;
    // The buffer comes from malloc, hence std::free; full may view it, so it must outlive the
    // loop.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string_view full = status == 0 && demangled ? demangled.get() : type.name();
    std::string name;
    name.reserve(full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full.compare(i, 2, "::") == 0) {
            name += '.';
            // Skips the pair's second colon.
            ++i;
        } else {
            name += full[i];
        }
    }
    return name;
}

}  // namespace engine
