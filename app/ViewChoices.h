// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a run is shown, as the user chose it last: the theme, the size of its lines and
// texts, the numbered axes, the view and the markers. Kept for the next run, and
// remembered between starts in the user's settings beside the language (i18n/Language);
// --theme chooses the theme for one start.

#include <string>

#include "model/Teaching.h"
#include "render/Theme.h"

namespace ondrova {

// The sizes of the lines and texts for a projector, smallest first: Ctrl+Plus and
// Ctrl+Minus step through them, Ctrl+0 goes back to the first.
inline constexpr double kLineScales[] = {1.0, 1.5, 2.0, 3.0};

struct ViewChoices {
  double lineScale = 1.0;
  bool axisNumbers = false;
  WaveView view = WaveView::Modulus;
  bool markers = false;

  bool operator==(const ViewChoices&) const = default;
};

// The theme remembered, Mörkt when none is; settings that cannot be read, or a theme
// the program does not know, give Mörkt with the reason in *problem.
render::Theme rememberedTheme(std::string* problem = nullptr);
// Remembers the theme for the next start; false, with the reason, when the settings
// cannot be written.
bool rememberTheme(render::Theme theme, std::string* problem = nullptr);

// The choices remembered; what is missing or not understood is the default.
ViewChoices rememberedViewChoices();
bool rememberViewChoices(const ViewChoices& choices, std::string* problem = nullptr);

}  // namespace ondrova
