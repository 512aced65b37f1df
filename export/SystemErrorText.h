// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why the system refused a file, in the interface's language: our own words for the
// common causes (a missing folder, no right to write, a full disk...), so that a message
// never mixes languages; the system's own text only for the rare rest.

#include "model/UserText.h"

namespace ondrova::exporting {

UserText systemErrorText(int error);

}  // namespace ondrova::exporting
