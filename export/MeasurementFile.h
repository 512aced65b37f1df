// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run's measurements (model/Measurement.h) saved as CSV, as every saved file is: whole
// or not at all (TargetFile).

#include <string>

#include "export/TargetFile.h"

namespace ondrova::exporting {

// The text into a file opened before the work, then put in the target's place. Raises
// ExportError "Kan inte skriva PATH: reason"; the target is then as it was.
void writeWholeFile(TargetFile& file, const std::string& bytes);
// The same for a file not yet opened.
void saveWholeFile(const std::string& path, const std::string& bytes);

}  // namespace ondrova::exporting
