/*
 * Asks for the file an animation export is written to. PromptSaveAnimation uses the test prompt
 * when one is set. Otherwise it opens a Qt save dialog over the owner's window with the GIF and
 * MP4 filters, GIF preselected. The name the user picks goes through WithFilterExtension, which
 * appends the chosen filter's extension unless the name already ends in .gif or .mp4, in any
 * letter case.
 */
#include "platform/SaveAnimationDialog.h"

#include <QFileDialog>
#include <QString>

#include <utility>

#include "platform/Form.h"

namespace ondrova::platform {

namespace {

// Only text is lowered, and only in ASCII, so suffix must be given in lower case.
bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    const char a = text[text.size() - suffix.size() + i];
    const char b = suffix[i];
    if ((a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) != b) return false;
  }
  return true;
}

TSaveAnimationPrompt& Prompt() {
  static TSaveAnimationPrompt prompt;
  return prompt;
}

}  // namespace

void SetSaveAnimationPrompt(TSaveAnimationPrompt prompt) { Prompt() = std::move(prompt); }

std::string WithFilterExtension(const std::string& path, const std::string& filter) {
  // An empty path stays empty, and any filter but the MP4 one gives .gif; "clip" under kMp4Filter
  // becomes "clip.mp4".
  if (path.empty() || EndsWithNoCase(path, ".gif") || EndsWithNoCase(path, ".mp4")) return path;
  return path + (filter == kMp4Filter ? ".mp4" : ".gif");
}

std::optional<std::string> PromptSaveAnimation(TCustomForm& owner) {
  if (Prompt()) return Prompt()(owner);
  QString selected = QString::fromUtf8(kGifFilter);
  const QString filters = QString::fromUtf8(kGifFilter) + ";;" + QString::fromUtf8(kMp4Filter);
  const QString name = QFileDialog::getSaveFileName(owner.Handle(), QString::fromUtf8(kSaveAnimationCaption),
                                                    QString(), filters, &selected);
  if (name.isEmpty()) return std::nullopt;
  return WithFilterExtension(name.toStdString(), selected.toStdString());
}

}  // namespace ondrova::platform
