/*
 * Counts ids up from 1, and on destruction clears the life token so that handles read null.
 */
#include "engine/core/Object.h"

namespace Engine {
namespace {
std::uint64_t nextObjectId = 1;
}

Object::Object() : id_(nextObjectId++), life_(std::make_shared<LifeToken>()) { life_->object = this; }

Object::~Object() {
    life_->destroyed = true;
    life_->object = nullptr;
}

}  // namespace Engine
