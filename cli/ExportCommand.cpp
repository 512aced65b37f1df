// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ExportCommand.h"

#include <algorithm>
#include <memory>
#include <new>
#include <ostream>

#include "cli/OffscreenText.h"
#include "i18n/TranslatedText.h"
#include "export/Animation.h"
#include "export/MeasurementFile.h"
#include "model/Measurement.h"
#include "model/RunNotes.h"
#include "model/Extended.h"
#include "model/FrameSet.h"
#include "model/ModelError.h"
#include "model/RealPart.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"

namespace ondrova {

namespace {

// A progress bar on one line of a terminal, redrawn only when it moves.
class ProgressLine {
 public:
  ProgressLine(std::ostream& out, bool shown) : out_(out), shown_(shown) {}
  ~ProgressLine() { clear(); }
  void show(const char* label, int64_t done, int64_t total) {
    if (!shown_ || total <= 0) return;
    constexpr int kWidth = 40;
    const int filled = static_cast<int>(std::min<int64_t>(done, total) * kWidth / total);
    const int percent = static_cast<int>(std::min<int64_t>(done, total) * 100 / total);
    if (label == label_ && filled == filled_ && percent == percent_) return;
    label_ = label;
    filled_ = filled;
    percent_ = percent;
    out_ << '\r' << label << " [" << std::string(static_cast<size_t>(filled), '#')
         << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << percent << " %" << std::flush;
    drawn_ = true;
  }
  void clear() {
    if (drawn_) out_ << "\r\x1b[K" << std::flush;
    drawn_ = false;
    label_ = nullptr;
  }

 private:
  std::ostream& out_;
  bool shown_;
  bool drawn_ = false;
  const char* label_ = nullptr;
  int filled_ = -1, percent_ = -1;
};

// The progress line's two labels, as wide as each other.
struct ProgressLabels {
  std::string computing, saving;
  ProgressLabels()
      : computing(translated("ondrova::ExportCommand", QT_TRANSLATE_NOOP("ondrova::ExportCommand", "Beräknar"))),
        saving(translated("ondrova::ExportCommand", QT_TRANSLATE_NOOP("ondrova::ExportCommand", "Sparar"))) {
    const auto width = [](const std::string& s) {
      return std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; });  // UTF-8 characters
    };
    std::string& shorter = width(computing) < width(saving) ? computing : saving;
    shorter.append(static_cast<size_t>(std::abs(width(computing) - width(saving))), ' ');
  }
};

// The progress of the command line's run, on the line; otherwise a windowless run.
class CommandLineHost : public WindowlessHost {
 public:
  CommandLineHost(ProgressLine& line, const std::string& label) : line_(line), label_(label) {}
  void setProgressPosition(int32_t value) override { line_.show(label_.c_str(), int64_t{value} + (value > 0), max_); }

 protected:
  void showProgressMax(int32_t value) override { max_ = value; }

 private:
  ProgressLine& line_;
  const std::string& label_;
  int32_t max_ = 0;
};

std::string refusal(const std::string& text) {
  return translated("ondrova::ExportCommand", QT_TRANSLATE_NOOP("ondrova::ExportCommand", "ondrova: %1."), {text});
}

}  // namespace

int runExport(const CommandLine& c, std::ostream& err, bool showProgress) {
  // The panel never reads an empty text or a plain "0"; an export with the previous
  // value in its place would not be the run asked for.
  for (const NumberOption& n : kNumberOptions) {
    const std::string& t = c.texts[n.index];
    if (isSkippedText(t)) {
      err << refusal(translated("ondrova::ExportCommand",
                                QT_TRANSLATE_NOOP("ondrova::ExportCommand", "%1 %2: panelen läser inte en ensam nolla eller en tom text, utan behåller det förra värdet; skriv värdet du menar"),
                                {n.name, t}))
          << '\n';
      return kExitRefused;
    }
  }
  SimulationState s;
  const UpdateResult update = applyParameterTexts(s, c.texts, c.dispersion, ".", ".");
  if (update.outcome == UpdateOutcome::StoppedByError) {
    try {
      std::rethrow_exception(update.error);
    } catch (const std::exception& e) {
      err << refusal(translated(textOf(e))) << '\n';
    }
    return kExitRefused;
  }
  if (update.outcome != UpdateOutcome::Completed) {
    // Every text is a number, so the step between wave numbers failed: the panel
    // passes over that in silence, a command must say why.
    std::string text = translated("ondrova::ExportCommand",
                                  QT_TRANSLATE_NOOP("ondrova::ExportCommand", "Vågtalssteget kan inte beräknas"));
    try {
      (void)div(sub(s.kMax, s.kMin), s.waveCount);
    } catch (const std::exception& e) {
      text = translated(textOf(e));
    }
    err << refusal(text) << '\n';
    return kExitRefused;
  }

  // What the panel would note under its start button: the run goes on.
  for (const UserText& note : runNotes(s)) err << warningLine(translated(note)) << '\n';

  ProgressLine line(err, showProgress);
  const ProgressLabels labels;
  try {
    // A name that cannot be written is refused before any work; the run is written to
    // it whole or not at all.
    const bool measuring = c.action == CommandAction::Measure;
    exporting::TargetFile file(measuring ? c.measurePath : c.exportPath);
    initViewWindow(s, c.amplitudes);
    CommandLineHost host(line, labels.computing);
    RunInput input{c.width, c.height, c.dispersion, c.amplitudes};
    input.realPart = c.view == WaveView::RealPart;
    input.frame = c.frame;
    input.comparison = c.comparison;
    if (measuring) {
      // The crest is followed on the real part where it fits; the other columns need none.
      input.realPart = true;
      const std::shared_ptr<const ComputedRun> run = computeRun(s, input, host);
      exporting::writeWholeFile(file, measurementCsv(measureRun(*run, c.probes), c.separator));
      return kExitDone;
    }
    // Asked for on the command line: a run that cannot have its real part is refused.
    if (input.realPart) refuseRunWithoutRealPart(s, input);
    const std::shared_ptr<const ComputedRun> run = computeRun(s, input, host);
    if (input.realPart && !run->hasRealPart(static_cast<int64_t>(run->frames.size()) - 1))
      throw RunRefused(userText(kRealPartMissingText));
    if (run->twinState == TwinState::BeyondMemory) {
      line.clear();
      err << warningLine(translated(userText(kTwinBeyondMemoryText))) << '\n';
    }
    render::FrameOptions options;
    options.view = c.view;
    options.markers = c.markers;
    options.separator = c.separator;
    // The split screen's and the lone run's lines are text too.
    const OffscreenText text(c.markers || c.comparison != Comparison::None);
    // No screen to scale for: the frames are drawn at 96 dpi.
    exporting::exportAnimation(*run, render::FrameGeometry{c.width, c.height, 1.0}, options, file,
                               [&](int64_t done, int64_t total) { line.show(labels.saving.c_str(), done, total); });
  } catch (const std::exception& e) {
    line.clear();
    err << refusal(translated(textOf(e))) << '\n';
    return kExitRefused;
  }
  return kExitDone;
}

}  // namespace ondrova
