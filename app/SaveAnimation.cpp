// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+S: the frames of the run shown, computed to its end, to a GIF or an MP4 file,
// with the progress panel; Esc stops the save.

#include "app/SaveAnimation.h"

#include <sys/mman.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <new>

#include "app/InputHold.h"
#include "app/ProgressPanel.h"
#include "export/Animation.h"
#include "export/ExportError.h"
#include "export/MeasurementFile.h"
#include "export/TargetFile.h"

namespace ondrova {

namespace {

bool endsWithNoCase(const QString& text, const QString& suffix) {
  return text.endsWith(suffix, Qt::CaseInsensitive);
}

// What Qt's save dialog may take of the address space while it opens: measured under
// X11 at up to 10 MB (its model, icons, fonts, backing store), and a thread's stack of
// 8 MB for Qt's file-information thread where no stack of a finished thread is left to
// reuse; with room to spare. Qt does not survive an allocation that fails there (a
// bad_alloc in its own thread ends the process, a null buffer is written to), so the
// save is refused before the dialog opens instead.
constexpr size_t kDialogRoom = size_t{24} << 20;

// Raises std::bad_alloc, "Out of memory", unless that much address space is free. The
// probe is reserved, never touched, and given back at once.
void requireRoomForDialog() {
  void* probe = mmap(nullptr, kDialogRoom, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (probe == MAP_FAILED) throw std::bad_alloc();
  munmap(probe, kDialogRoom);
}

// Thrown by the save's progress when the user asks to stop: the export leaves the old
// file whole and nothing behind.
struct SaveCancelled {};

}  // namespace

QString saveText(const char* source) { return QCoreApplication::translate("ondrova::SaveDialog", source); }

std::string withFilterExtension(const std::string& path, const std::string& filter, bool pictureOffered,
                                bool measurementsOffered) {
  const QString shown = QString::fromStdString(filter);
  const QString name = QString::fromStdString(path);
  if (name.isEmpty() || endsWithNoCase(name, ".gif") || endsWithNoCase(name, ".mp4")) return path;
  if (measurementsOffered && endsWithNoCase(name, ".csv")) return path;
  if (measurementsOffered && shown == saveText(kCsvFilter)) return path + ".csv";
  if (pictureOffered && endsWithNoCase(name, ".png")) return path;
  if (pictureOffered && shown == saveText(kPngFilter)) return path + ".png";
  return path + (shown == saveText(kMp4Filter) ? ".mp4" : ".gif");
}

bool isPicturePath(const std::string& path) { return endsWithNoCase(QString::fromStdString(path), ".png"); }

bool isMeasurementPath(const std::string& path) { return endsWithNoCase(QString::fromStdString(path), ".csv"); }

void savePicture(const QImage& image, const std::string& path) {
  exporting::TargetFile target(path);
  QFile file;
  if (!file.open(target.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle) || !image.save(&file, "PNG") ||
      !file.flush())
    throw exporting::ExportError(
        exporting::cannotWriteText(path, literalText(file.errorString().toStdString())));
  file.close();
  target.commit();
}

SaveDialog::SaveDialog(QWidget* parent, bool offerPicture, bool offerMeasurements)
    : QFileDialog(parent, QCoreApplication::translate("ondrova::SaveDialog", "Spara animation")),
      pictureOffered_(offerPicture),
      measurementsOffered_(offerMeasurements) {
  // A native dialog would ask its own question, for the name as typed.
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::DontConfirmOverwrite);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  // With a prediction's result on the screen, its picture is what a class keeps: first.
  QStringList filters{saveText(kGifFilter), saveText(kMp4Filter)};
  // With a measuring tool on, what it measured comes next: a class takes its figures.
  if (offerMeasurements) filters.prepend(saveText(kCsvFilter));
  if (offerPicture) filters.prepend(saveText(kPngFilter));
  setNameFilters(filters);
  selectNameFilter(filters.first());
  // The one label of the dialog that Debian's Swedish catalogue of Qt lacks.
  if (QFileDialog::tr("Look in:") == QLatin1String("Look in:"))
    setLabelText(QFileDialog::LookIn, QCoreApplication::translate("ondrova::SaveDialog", "Leta i:"));
  // No default suffix: chosenPath adds the filter's extension, also to a name with
  // another one ("run.v2"), which Qt's default suffix would leave as it is.
}

std::string SaveDialog::chosenPath() const {
  const QStringList files = selectedFiles();
  if (files.isEmpty()) return {};
  return withFilterExtension(files.first().toStdString(), selectedNameFilter().toStdString(), pictureOffered_,
                             measurementsOffered_);
}

void SaveDialog::accept() {
  const QFileInfo chosen(QString::fromStdString(chosenPath()));
  // A folder is the dialog's to open, or the save's to refuse.
  if (chosen.exists() && !chosen.isDir()) {
    // Qt's own question, in Qt's own words and translation.
    const QString question = QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                 .arg(QString::fromStdString(outsideText(chosen.fileName().toStdString()).source));
    if (QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
        QMessageBox::Yes)
      return;
  }
  QFileDialog::accept();
}

std::optional<std::string> promptSaveAnimation(QWidget& parent, bool offerPicture, bool offerMeasurements) {
  SaveDialog dialog(&parent, offerPicture, offerMeasurements);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const std::string path = dialog.chosenPath();
  if (path.empty()) return std::nullopt;
  return path;
}

AnimationSaver::AnimationSaver(QWidget& window, InputHold& hold, ProgressPanel& progress)
    : window_(window), hold_(hold), progress_(progress) {}

std::optional<std::string> AnimationSaver::save(std::shared_ptr<const ComputedRun> run,
                                               const render::FrameGeometry& geometry, render::FrameOptions options,
                                               const QImage* picture, const std::string* measurements) {
  const bool offerPicture = picture != nullptr;
  requireRoomForDialog();
  std::optional<std::string> path;
  {
    // Playback waits behind the dialog.
    InputHold::Scope holding(hold_);
    path = prompt_ ? prompt_(window_) : promptSaveAnimation(window_, offerPicture, measurements != nullptr);
  }
  if (!path) return std::nullopt;
  if (measurements && isMeasurementPath(*path)) {
    exporting::saveWholeFile(*path, *measurements);
    return path;
  }
  if (offerPicture && isPicturePath(*path)) {
    savePicture(*picture, *path);
    return path;
  }

  // The progress panel is the computation's: its caption and bar come back afterwards,
  // whatever happens.
  QProgressBar& bar = *progress_.bar();
  struct PanelAsItWas {
    ProgressPanel& panel;
    ProgressPanel::Work work;
    int maximum, value;
    ~PanelAsItWas() {
      panel.hide();
      panel.showWork(work);
      panel.bar()->setMaximum(maximum);
      panel.bar()->setValue(value);
    }
  } panelAsItWas{progress_, progress_.work(), bar.maximum(), bar.value()};
  progress_.showWork(ProgressPanel::Work::Saving);
  bar.setMaximum(1);
  bar.setValue(0);
  progress_.showCentred();
  // The frames as the window draws them, without what it adds while the user drives playback.
  options.playback = {};
  InputHold::Scope holding(hold_, InputHold::Escape::OnlyCancels);
  try {
    exporting::exportAnimation(*run, geometry, options, *path, [&](int64_t done, int64_t total) {
      if (bar.maximum() != total) bar.setMaximum(static_cast<int>(total));
      bar.setValue(static_cast<int>(done));
      hold_.serveEvents();
      if (hold_.cancelRequested()) throw SaveCancelled{};
    });
  } catch (const SaveCancelled&) {
    // Stopped by the user: the old file is whole and nothing else was written.
    return std::nullopt;
  }
  return path;
}

}  // namespace ondrova
