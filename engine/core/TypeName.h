#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// "CleanProject.ScenesManager" for CleanProject::ScenesManager: the dotted, namespace-qualified
// name that log lines and the scene dump show.
std::string DottedTypeName(const std::type_info& type);

template <class T>
const std::string& TypeNameOf() {
    static const std::string name = DottedTypeName(typeid(T));
    return name;
}

}  // namespace engine
