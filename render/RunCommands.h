// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the user can do to a run, in one table: for each command what it does, its keys,
// its rows in the key box, its button in the control bar and its line in --help. The
// window's keys, the key box, the control bar and the command line's help all read it.
// Only QtCore: the command line reads the help without the drawing or the widgets.

#include <QString>
#include <Qt>
#include <span>
#include <vector>

namespace ondrova {

// What a command does. The window does the first two, the lesson's and the live controls';
// the player the rest.
enum class KeyAction {
  BackToPanel, Save, Pause, Replay, Step, ChangeSpeed, ToggleView, ToggleMarkers, ToggleKeyBox,
  ToggleAxisNumbers, ScaleLines, Predict, OpenLesson, ChangeLessonRun, ToggleLiveControls,
  ToggleFrame, ToggleComparison,  // the view that stands still; the twin without dispersion
  // The measuring tools (app/MeasureTools): on and off, and their points moved and chosen.
  ToggleProbes, ToggleCrest, ToggleWidthChart, ToggleRuler, MoveToolPoint, ChooseToolPoint,
};

// A row of the key box (keys, what they do); on a key, the row it begins. Texts as
// written in the table, translated where shown.
struct KeyBoxText {
  const char* keys = nullptr;
  const char* action = nullptr;
};

// A key of a command.
struct RunKey {
  Qt::Key key;
  // Held exactly, apart from the ignored ones and the keypad's.
  Qt::KeyboardModifiers modifiers = {};
  Qt::KeyboardModifiers ignored = {};
  bool whileRunning = true;  // only while a run is on the screen
  // The key box's row this key begins; none when it shares the row above.
  KeyBoxText box = {};
};

// A command's button in the control bar.
struct BarButton {
  int place = 0;                  // left to right from 1; 0: none
  const char* caption = nullptr;  // a symbol stays as it is; a word is translated
  const char* name = nullptr;     // accessible name, and the tooltip's words
  const char* key = nullptr;      // the tooltip's key
};

// A command's line in the keys of --help: the keys in a column, what they do beside
// them; further lines of the text stand under its first.
struct HelpLine {
  const char* keys = nullptr;
  const char* text = nullptr;
};

struct RunCommand {
  KeyAction action;
  int amount = 0;  // frames to step (back when negative), speed or line steps (up when positive)
  std::vector<RunKey> keys;
  BarButton bar = {};
  HelpLine help = {};
};

// The commands in the key box's order, which is also --help's.
std::span<const RunCommand> runCommands();

// The command a key press asks for, or none: key and modifiers as the window saw them
// (the keypad's ignored); running: whether a run is on the screen.
const RunCommand* runCommandForKey(int key, Qt::KeyboardModifiers modifiers, bool running);

// A text of the table in the language of the interface.
QString runCommandText(const char* source);

// The keys of --help, a line a command that has one (no newline after the last), in
// the language of the interface.
QString runCommandHelp();

namespace render {

// A row of the key box: key, what it does.
struct KeyRow {
  QString key;
  QString action;
};

// The key box's rows, in the language of the interface.
std::vector<KeyRow> keyBoxRows();
// The rows the key box adds while a prediction is asked or shown: its own keys.
std::vector<KeyRow> predictionKeyBoxRows();

}  // namespace render

}  // namespace ondrova
