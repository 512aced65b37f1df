// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An export that cannot be written. what() is the one-line text the user sees in
// Swedish, text() the same for the window to translate.

#include "model/UserText.h"

namespace ondrova::exporting {

class ExportError : public UserTextError {
 public:
  using UserTextError::UserTextError;
};

}  // namespace ondrova::exporting
