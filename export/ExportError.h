// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An export that cannot be written. what() is the one-line text the user sees.

#include <stdexcept>

namespace ondrova::exporting {

class ExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ondrova::exporting
