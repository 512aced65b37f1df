// SPDX-License-Identifier: GPL-3.0-or-later
// The window's part in the theme and the run's look: the panel's choices wired to the
// player, what is chosen shown on the panel, and remembered for the next start.

#include <iostream>

#include "app/MainWindow.h"
#include "app/PanelLook.h"
#include "app/ParameterPanel.h"
#include "app/Player.h"
#include "i18n/TranslatedText.h"

namespace ondrova {

void MainWindow::connectRunLook() {
  // The look chosen last comes back; the panel shows it and the theme the window has.
  rememberedChoices_ = rememberedViewChoices();
  player_->setViewChoices(rememberedChoices_);
  panel_->showTheme(render::currentTheme());
  showTeachingChoices();
  connect(panel_, &ParameterPanel::themeChosen, this,
          [this](render::Theme theme) { guarded([this, theme] { chooseTheme(theme); }); });
  connect(panel_, &ParameterPanel::lineScaleChosen, this,
          [this](double scale) { guarded([this, scale] { player_->setLineScale(scale); }); });
  connect(panel_, &ParameterPanel::axisNumbersChosen, this,
          [this](bool on) { guarded([this, on] { player_->setAxisNumbers(on); }); });
  connect(panel_, &ParameterPanel::runLookResetRequested, this,
          [this] { guarded([this] { player_->setViewChoices(ViewChoices{}); }); });
}

// The panel shows the size and the axes; what changed is remembered. Settings that
// cannot be written cost the memory, not the choice: one line says so.
void MainWindow::showRunLook() {
  const ViewChoices choices = player_->viewChoices();
  panel_->showRunLook(choices.lineScale, choices.axisNumbers);
  if (choices == rememberedChoices_) return;
  rememberedChoices_ = choices;
  std::string problem;
  if (!rememberViewChoices(choices, &problem)) std::cerr << warningLine(problem) << std::endl;
}

// The whole window in the theme at once, remembered for the next start.
void MainWindow::chooseTheme(render::Theme theme) {
  render::useTheme(theme);
  panel_->showTheme(theme);
  applyTheme(*this);
  std::string problem;
  if (!rememberTheme(theme, &problem)) std::cerr << warningLine(problem) << std::endl;
}

}  // namespace ondrova
