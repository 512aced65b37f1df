// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An export that cannot be written. what() is the one-line text the user sees in
// Swedish, text() the same for the window to translate.

#include <memory>
#include <stdexcept>
#include <utility>

#include "model/UserText.h"

namespace ondrova::exporting {

class ExportError : public std::runtime_error {
 public:
  explicit ExportError(UserText text)
      : std::runtime_error(text.swedish()), text_(std::make_shared<const UserText>(std::move(text))) {}
  const UserText& text() const { return *text_; }

 private:
  // Shared, so that copying the error, as throwing may, cannot throw.
  std::shared_ptr<const UserText> text_;
};

}  // namespace ondrova::exporting
