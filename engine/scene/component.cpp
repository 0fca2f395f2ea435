/*
 * Makes a component with no behaviour; the subclass exists because Component's constructor is
 * protected.
 */
#include "engine/scene/component.h"

#include "engine/core/create.h"

namespace eng {

namespace {
struct PlainComponent : Component {};
}  // namespace

Component* Component::create() { return createAutoreleased<PlainComponent>(); }

}  // namespace eng
