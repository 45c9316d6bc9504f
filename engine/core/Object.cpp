/*
 * Gives objects increasing ids from 1 and a shared liveness flag, cleared on destruction.
 */
#include "engine/core/Object.h"

#include "engine/core/Recycler.h"

namespace engine {
namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object() : lifetime_(MakeRecycled<Lifetime>()), id_(nextInstanceId++) {}

Object::~Object() {
    lifetime_->alive = false;
}

}  // namespace engine
