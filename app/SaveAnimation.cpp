// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+S: the frames of the last run computed to its end, to a GIF or an MP4 file,
// with the progress panel.

#include <QFileDialog>

#include "app/MainWindow.h"
#include "export/Animation.h"

namespace ondrova {

namespace {

constexpr const char* kSaveCaption = "Spara animation";
constexpr const char* kSavingCaption = "Sparar animation...";

bool EndsWithNoCase(const QString& text, const QString& suffix) {
  return text.endsWith(suffix, Qt::CaseInsensitive);
}

}  // namespace

std::string WithFilterExtension(const std::string& path, const std::string& filter) {
  const QString name = QString::fromStdString(path);
  if (name.isEmpty() || EndsWithNoCase(name, ".gif") || EndsWithNoCase(name, ".mp4")) return path;
  return path + (filter == kMp4Filter ? ".mp4" : ".gif");
}

std::optional<std::string> PromptSaveAnimation(QWidget& parent) {
  QString selected = QString::fromUtf8(kGifFilter);
  const QString filters = QString::fromUtf8(kGifFilter) + ";;" + QString::fromUtf8(kMp4Filter);
  const QString name =
      QFileDialog::getSaveFileName(&parent, QString::fromUtf8(kSaveCaption), QString(), filters, &selected);
  if (name.isEmpty()) return std::nullopt;
  return WithFilterExtension(name.toStdString(), selected.toStdString());
}

void MainWindow::saveAnimation() {
  if (!computedRun_) return;
  std::optional<std::string> path;
  {
    // Playback waits behind the dialog.
    InputHold::Scope holding(hold_);
    path = savePrompt_ ? savePrompt_(*this) : PromptSaveAnimation(*this);
  }
  if (!path) return;

  // The run as it stood when its frames were finished; its frames are borrowed from
  // the state and handed back whatever happens, and the progress panel is the
  // computation's, with its own caption for the while.
  SimulationState run;
  run.XMin = computedRun_->XMin;
  run.XMax = computedRun_->XMax;
  run.YMax = computedRun_->YMax;
  run.Drift = computedRun_->Drift;
  QProgressBar& bar = *progressPanel->bar();
  struct Restore {
    MainWindow& window;
    SimulationState& run;
    QString caption;
    int maximum, value;
    ~Restore() {
      window.state_.Sets.swap(run.Sets);
      std::swap(window.state_.Teaching, run.Teaching);
      window.progressPanel->hide();
      window.progressPanel->caption()->setText(caption);
      window.progressPanel->bar()->setMaximum(maximum);
      window.progressPanel->bar()->setValue(value);
    }
  } restore{*this, run, progressPanel->caption()->text(), bar.maximum(), bar.value()};
  run.Sets.swap(state_.Sets);
  // What the window shows: the view, the markers and the real part they draw from.
  std::swap(run.Teaching, state_.Teaching);

  progressPanel->caption()->setText(kSavingCaption);
  bar.setMaximum(1);
  bar.setValue(0);
  progressPanel->move(width() / 2 - progressPanel->width() / 2, height() / 2 - progressPanel->height() / 2);
  progressPanel->show();
  progressPanel->raise();
  progressPanel->repaint();
  // Like the computation: the window stays painted, every handler waits.
  InputHold::Scope holding(hold_);
  exporting::ExportAnimation(run, computedRun_->geometry, *path, [&](int64_t done, int64_t total) {
    if (bar.maximum() != total) bar.setMaximum(static_cast<int>(total));
    bar.setValue(static_cast<int>(done));
    hold_.serveEvents();
  });
}

}  // namespace ondrova
