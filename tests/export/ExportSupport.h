// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small computed run and a scratch folder for the export tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"

namespace ondrova::exporting::test {

// The panel's initial texts (kMin 6, kMax 7, proportionality 1, 50 waves, Res 6), quadratic, with
// the given length, at W x H.
inline std::shared_ptr<const ComputedRun> SmallRun(int32_t W, int32_t H, const char* duration = "1") {
  SimulationState s;
  ParameterTexts texts = kInitialParameterTexts;
  texts[durationText] = duration;
  const UpdateResult update = applyParameterTexts(s, texts, DispersionRelation::Quadratic, ".", ".");
  EXPECT_EQ(update.outcome, UpdateOutcome::Completed);
  initViewWindow(s);
  WindowlessHost host;
  return computeRun(s, {W, H, DispersionRelation::Quadratic}, host);
}

// An empty folder of its own, removed with everything in it at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() / ("ondrova-export-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace ondrova::exporting::test
