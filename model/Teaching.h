// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teaching views: besides the squared modulus, the real part of the wave sum inside
// its envelope. A run that asks for none is drawn exactly as the squared modulus alone.
// Which view is shown is the player's choice (or the command line's); what a run
// computed for it is the run's (ComputedRun.h).

namespace ondrova {

enum class WaveView { Modulus, RealPart };

}  // namespace ondrova
