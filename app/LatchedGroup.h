// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One of the panel's latched groups (a relation, the amplitudes, a view, markers on or
// off, a language): checkable flat buttons, each standing for a value, of which the panel
// checks one. Not an exclusive QButtonGroup: Tab skips the unchecked members of one of
// those, and here every member stays a tab stop.

#include <optional>
#include <utility>
#include <vector>

#include "app/FlatButton.h"

namespace ondrova {

template <class Value>
class LatchedGroup {
 public:
  // Makes the button checkable and a member that stands for the value.
  void add(FlatButton* button, Value value) {
    button->setCheckable(true);
    members_.emplace_back(button, std::move(value));
  }

  // Checks the member that stands for the value and unchecks the others.
  void check(const Value& value) const {
    for (const auto& [button, standsFor] : members_) button->setChecked(standsFor == value);
  }

  // What the first checked member stands for; nothing while none is checked.
  std::optional<Value> checked() const {
    for (const auto& [button, standsFor] : members_)
      if (button->isChecked()) return standsFor;
    return std::nullopt;
  }

 private:
  std::vector<std::pair<FlatButton*, Value>> members_;  // in the order they were added
};

}  // namespace ondrova
