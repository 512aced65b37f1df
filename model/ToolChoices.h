// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which measuring tools a run has on and where their points stand in the world: what a
// lesson keeps of them (lesson/Lesson.h) and what the window's tools take and give
// (app/MeasureTools.h). A point that is not given is placed where the tool's key places
// it, once the run is there.

#include <optional>
#include <vector>

#include "Extended.h"

namespace ondrova {

struct ToolChoices {
  // None: the probes are off. Else they are on at these world places, at most kMaxProbes
  // (Measurement.h); on with no place given, S places them ahead of the packet.
  std::optional<std::vector<Extended>> probes;
  bool crest = false;
  bool widthChart = false;
  // None: the ruler is off. Else it is on with its two ends' world places, or with none
  // given, across the packet as L places it.
  std::optional<std::vector<Extended>> ruler;

  bool anyOn() const { return probes || crest || widthChart || ruler; }
  bool operator==(const ToolChoices&) const = default;
};

}  // namespace ondrova
