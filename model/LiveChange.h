// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A change made to a run while it plays: the live controls' values (the band's centre
// and width, the constant, the number of waves, the relation, the amplitudes), the
// texts they put on the panel, the scales the controls move on, and the state of the
// run the change asks for, read and checked as the panel's update and a start read and
// check it. What the change means on the screen is the window's business.

#include <cstdint>
#include <string>

#include "Amplitudes.h"
#include "ComputedRun.h"
#include "Dispersion.h"
#include "ParameterUpdate.h"
#include "Quantity.h"
#include "SimulationState.h"

namespace ondrova {

// What the live controls set; the duration and the frame rate stay the panel's.
struct LiveValues {
  Extended centre = 0;    // k0 = (kMin + kMax) / 2, 1/m
  Extended width = 0;     // kMax - kMin, 1/m
  Extended constant = 0;  // c, in the relation's unit
  int64_t waveCount = 1;
  DispersionRelation relation = DispersionRelation::Quadratic;
  Amplitudes amplitudes = Amplitudes::Equal;

  bool operator==(const LiveValues&) const = default;
};

// The values of a computed run.
LiveValues liveValuesOf(const ComputedRun& run);


// The controls, each with the texts it writes.
enum class LiveControl { Centre, Width, Constant, WaveCount, Relation, Amplitudes };

// The panel's texts after a change of one control to values: the changed control's
// texts written anew (up to six significant digits, with the separator), the others
// as they stand, so that an untouched text keeps what was typed.
ParameterTexts liveTexts(const ParameterTexts& current, LiveControl changed, const LiveValues& values,
                         const std::string& separator);

// A value as a parameter text: up to six significant digits, no trailing zeros.
std::string parameterText(Extended value, const std::string& separator);

// A control's integer scale, around the value it was made for. Linear scales step
// by a round value (1, 2 or 5 × 10^n); the constant's is logarithmic, 20 positions a
// decade, values rounded to three significant digits, its sign kept.
struct LiveScale {
  int minimum = 0;
  int maximum = 0;
  int position = 0;   // of the value the scale was made for
  Extended step = 0;  // linear: the value of one position; logarithmic: 0
  Extended sign = 1;  // logarithmic: the constant's sign

  Extended valueAt(int position) const;
};

// The centre's scale: 40 steps either way of k0, a step about a fiftieth of |k0| or the
// width, whichever is larger.
LiveScale centreScale(const LiveValues& values);
// The width's: from one step to 40, a step about a tenth of the width.
LiveScale widthScale(const LiveValues& values);
// The constant's: two decades either way.
LiveScale constantScale(const LiveValues& values);
// The number of waves: 1 to four times today's (at least 200), and no more than a run
// of these values at clientWidth may have under the run limits.
LiveScale waveCountScale(const LiveValues& values, const ParameterTexts& texts, const std::string& separator,
                         int32_t clientWidth);

// The state of the run a change asks for: texts and relation read as the panel's
// update reads them into a copy of current, refused as a start refuses (an undefined
// relation, the run limits at clientWidth, a text the update would skip), and frame 0's
// view window set for the amplitudes. Raises the refusal's error (RunRefused,
// UserTextError or the update's own) with the reason.
SimulationState liveRunState(const SimulationState& current, const ParameterTexts& texts,
                             DispersionRelation relation, Amplitudes amplitudes, const std::string& separator,
                             int32_t clientWidth);

// The frame of next at the simulated time of frame j of previous: the same index when
// both have the same frame rate, else the nearest; within next's frames.
int32_t frameAtSameTime(const ComputedRun& previous, int32_t j, const ComputedRun& next);

}  // namespace ondrova
