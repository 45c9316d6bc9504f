#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

// A factory for an object tree. Instantiate creates a root named after the template and lets
// build add components and children; creation callbacks run once the whole tree exists, after
// build has set its fields.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

}  // namespace engine
