/*
 * Keeps each owner's list of owned components in step with construction and destruction; an owner
 * deletes the list from the back, newest first.
 */
#include "platform/Component.h"

#include <algorithm>

namespace ondrova::platform {

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  life_.reset();
  DestroyComponents();
  if (owner_) {
    auto& list = owner_->components_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    components_.pop_back();
    // Cleared first so the child's destructor does not search a list it was already popped from.
    last->owner_ = nullptr;
    delete last;
  }
}

}  // namespace ondrova::platform
