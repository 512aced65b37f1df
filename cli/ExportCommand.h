// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's export: the run computed on every core without a window and
// written as an animation.

#include <iosfwd>

#include "cli/CommandLine.h"

namespace ondrova {

// Computes the run and writes it; messages (one line each) and, when showProgress, a
// progress bar go to err. Needs no application object. Returns the exit code.
int runExport(const CommandLine& command, std::ostream& err, bool showProgress);

}  // namespace ondrova
