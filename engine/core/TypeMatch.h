#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

// dynamic_cast<T*>, remembered per dynamic type: after the first look at a type, a check is a
// read of the object's type and a few pointer compares, never the string compares that a failed
// dynamic_cast makes. Lookups by type run every frame, so this is what they use.
template <class T, class Base>
T* TypeMatch(Base* object) {
    static_assert(std::is_polymorphic_v<Base>);
    if (!object) return nullptr;
    if constexpr (std::is_base_of_v<T, Base>) {
        return object;
    } else {
        constexpr std::ptrdiff_t kNoMatch = PTRDIFF_MIN;
        // Per thread, so that engines on different threads need no lock.
        thread_local std::vector<std::pair<const std::type_info*, std::ptrdiff_t>> known;
        const std::type_info* type = &typeid(*object);
        auto* bytes = reinterpret_cast<char*>(const_cast<std::remove_const_t<Base>*>(object));
        for (const auto& [seen, offset] : known) {
            if (seen != type) continue;
            return offset == kNoMatch ? nullptr : reinterpret_cast<T*>(bytes + offset);
        }
        T* cast = dynamic_cast<T*>(object);
        known.emplace_back(type, cast ? reinterpret_cast<const char*>(cast) - bytes : kNoMatch);
        return cast;
    }
}

}  // namespace engine
