// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open lesson in the window: opening and saving it (Ctrl+O, Ctrl+Shift+S, the
// panel's context menu and the lesson row's buttons), going from run to run
// (Ctrl+PageDown, Ctrl+PageUp, the row's two arrows), and the row on the panel that
// shows the lesson's title, the run's title and note, and "2 / 5". Nothing of it exists
// on the panel until a lesson is open: the panel is then as it always was.

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "lesson/Lesson.h"

class QAction;
class QWidget;

namespace ondrova {

class InputHold;
class LessonRow;
class ParameterPanel;
class Player;

class LessonControl : public QObject {
  Q_OBJECT

 public:
  // What the window lends the lesson: its parts and the few things it does.
  struct Host {
    QWidget& window;
    ParameterPanel& panel;
    Player& player;
    InputHold& hold;
    std::string separator;  // the user's decimal separator, which the panel's edits read
    std::function<void(const std::function<void()>&)> guard;
    std::function<void(const std::string&)> notice;
    std::function<void()> teachingChanged;  // the panel's pairs show the player's view
    std::function<void()> startRun;         // computes and plays the panel's run
    std::function<bool()> running;
  };
  explicit LessonControl(Host host);
  ~LessonControl() override;

  // A path from the user, or nothing when they cancel; by default a file dialog.
  using PathPrompt = std::function<std::optional<std::string>(QWidget& parent)>;
  void setOpenPrompt(PathPrompt prompt) { openPrompt_ = std::move(prompt); }
  void setSavePrompt(PathPrompt prompt) { savePrompt_ = std::move(prompt); }

  bool isOpen() const { return lesson_.has_value(); }
  const std::optional<Lesson>& lesson() const { return lesson_; }
  size_t runIndex() const { return index_; }
  const std::string& path() const { return path_; }

  // Asks for a lesson and opens it: its first run on the panel.
  void open();
  // Raises LessonError for a file that is refused; nothing changes then. A warning of
  // the file (unknown keys) goes to the host's notice.
  void open(const std::string& path);
  // Asks for a name and saves: the open lesson with the present run's choices in its
  // place, or a new lesson of the present run. Raises where it cannot be written.
  void save();
  void save(const std::string& path);
  // The next (amount 1) or previous (-1) run, on the panel; during a run it is computed
  // and played. Nothing before the first or past the last.
  void step(int amount);
  // What a run of the lesson shows besides the panel's choices (axis numbers, line
  // size, the measuring tools), given to the player when a run starts.
  void applyPlayerChoices();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setMenuTexts();
  void showRun();
  LessonRun presentRun() const;
  void addPanelMenu();

  Host host_;
  std::optional<Lesson> lesson_;
  std::string path_;
  size_t index_ = 0;
  LessonRow* row_ = nullptr;  // made when the first lesson opens
  QAction* openAction_ = nullptr;
  QAction* saveAction_ = nullptr;
  PathPrompt openPrompt_;
  PathPrompt savePrompt_;
};

}  // namespace ondrova
