// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ctrl+S: the save dialog and its texts, and the saver that writes the run shown.

#include <QFileDialog>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/ComputedRun.h"
#include "render/FramePainter.h"

namespace ondrova {

class InputHold;
class ProgressPanel;

// "Spara animation": Qt's own file dialog, the same on every desktop, for a GIF or an
// MP4 file. A name typed without either extension gets the chosen filter's, and the
// question whether to replace an existing file is asked for that name: the one that
// will be written. No answers a question with the dialog still open, as Qt's does.
// Ctrl+S before a run was computed to its end. These texts are shown translated
// (saveText).
inline constexpr const char* kNothingToSaveText =
    QT_TRANSLATE_NOOP("ondrova::SaveDialog", "Det finns inget att spara ännu: starta en simulation först.");
inline constexpr const char* kGifFilter = QT_TRANSLATE_NOOP("ondrova::SaveDialog", "GIF-animation (*.gif)");
inline constexpr const char* kMp4Filter = QT_TRANSLATE_NOOP("ondrova::SaveDialog", "MP4-video (*.mp4)");
// Offered beside them while the result of a prediction is shown: the screen as it is.
inline constexpr const char* kPngFilter = QT_TRANSLATE_NOOP("ondrova::SaveDialog", "PNG-bild (*.png)");
// Offered while a measuring tool is on: the measurements of the frames shown so far.
inline constexpr const char* kCsvFilter = QT_TRANSLATE_NOOP("ondrova::SaveDialog", "Mätvärden (*.csv)");
QString saveText(const char* source);
// Whether a chosen path is for the measurements rather than the animation.
bool isMeasurementPath(const std::string& path);
// A name typed without an offered extension gets the one of the chosen filter (as
// shown, translated).
std::string withFilterExtension(const std::string& path, const std::string& filter, bool pictureOffered = false,
                                bool measurementsOffered = false);
// Whether a chosen path is for the picture of the screen rather than the animation.
bool isPicturePath(const std::string& path);
// The image to path as a PNG file, put in place whole or not at all (export/TargetFile).
void savePicture(const QImage& image, const std::string& path);

class SaveDialog : public QFileDialog {
 public:
  explicit SaveDialog(QWidget* parent, bool offerPicture = false, bool offerMeasurements = false);

  // The file that will be written: the selected name with the filter's extension.
  std::string chosenPath() const;

 protected:
  void accept() override;

 private:
  bool pictureOffered_;
  bool measurementsOffered_ = false;
};

// The dialog modal over parent: the path to write, or nothing when the user cancels.
std::optional<std::string> promptSaveAnimation(QWidget& parent, bool offerPicture = false,
                                               bool offerMeasurements = false);

// The window's save: a computed run to a GIF or an MP4 file, its frames drawn as the
// window shows them, with the window's progress panel (its own caption for the while);
// or, while a prediction's result is shown, the screen as a PNG picture. Like the
// computation, the window stays painted and every handler waits; Esc stops the save
// and nothing else: the run stays on the screen.
class AnimationSaver {
 public:
  // The save dialog's answer: a path, or nothing when the user cancels.
  using Prompt = std::function<std::optional<std::string>(QWidget& parent)>;

  AnimationSaver(QWidget& window, InputHold& hold, ProgressPanel& progress);

  // Asks prompt instead of the dialog (a test's answer); none: the dialog.
  void setPrompt(Prompt prompt) { prompt_ = std::move(prompt); }

  // Asks for a path and writes run, computed for geometry, drawn with options (their
  // playback lines left out); picture, when given, is offered as a PNG beside the
  // animation (and first). The progress panel is put back as it was afterwards. The
  // path written; nothing when the user cancelled.
  // measurements, when given, are offered as CSV (written whole or not at all).
  std::optional<std::string> save(std::shared_ptr<const ComputedRun> run, const render::FrameGeometry& geometry,
            render::FrameOptions options, const QImage* picture = nullptr,
            const std::string* measurements = nullptr);

 private:
  QWidget& window_;
  InputHold& hold_;
  ProgressPanel& progress_;
  Prompt prompt_;
};

}  // namespace ondrova
