#include "engine/core/Object.h"

namespace engine {
namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object() : lifetime_(std::make_shared<Lifetime>()), id_(nextInstanceId++) {}

Object::~Object() {
    lifetime_->alive = false;
}

}  // namespace engine
