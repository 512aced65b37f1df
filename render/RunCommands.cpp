// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/RunCommands.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

namespace ondrova {

namespace {

// The context under which every text of the table is marked with QT_TRANSLATE_NOOP and looked up
// again in runCommandText. A row marked under any other context would find no translation and show
// its Swedish source text.
constexpr const char* kContext = "ondrova::RunCommands";
// All modifier bits. As a key's ignored set it clears every held modifier before the comparison,
// so a key with no required modifiers matches whatever is held: Pause, Home and Esc act with Ctrl
// or Alt down. Save ignores all but Ctrl, so Ctrl+Shift+S still reaches Save.
constexpr Qt::KeyboardModifiers kAnyModifiers = Qt::KeyboardModifierMask;

// --help's key column: its indent and its width, as the options' column above it.
constexpr qsizetype kHelpIndent = 2, kHelpKeyWidth = 19, kHelpGap = 2;

}  // namespace

// Esc, Pause and Ctrl+S work on the panel too. Plus is Shift+= on many keyboards, and
// Ctrl+= where Shift is not held. Adding a command: a row here, and what it does in
// Player::perform (or the window's, for the window's actions).
std::span<const RunCommand> runCommands() {
  // Built once, on the first call, and kept for the program's life, so the span handed out stays
  // valid. Row order is behaviour: runCommandForKey takes the first binding that matches, and the
  // key box and --help follow the same order. Plain Left requires no modifiers and ignores none,
  // so Shift+Left passes it by and reaches the row for ten frames back. Ctrl+Left reaches
  // MoveToolPoint. Ctrl+Up fails ChangeSpeed, because Ctrl is left after Shift is ignored, and
  // reaches ChooseToolPoint.
  static const RunCommand kRunCommands[] = {
      {.action = KeyAction::Pause,
       .keys = {{.key = Qt::Key_Pause, .ignored = kAnyModifiers, .whileRunning = false,
                 .box = {"Pause", QT_TRANSLATE_NOOP("ondrova::RunCommands", "paus / fortsätt")}},
                {.key = Qt::Key_Space, .ignored = Qt::ShiftModifier,
                 .box = {QT_TRANSLATE_NOOP("ondrova::RunCommands", "Mellanslag"),
                         QT_TRANSLATE_NOOP("ondrova::RunCommands", "paus / fortsätt")}}},
       .bar = {.place = 3, .caption = "❚❚", .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Paus / fortsätt"),
               .key = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Mellanslag, Pause")},
       .help = {QT_TRANSLATE_NOOP("ondrova::RunCommands", "Mellanslag"),
                QT_TRANSLATE_NOOP("ondrova::RunCommands", "paus eller fortsätt, som Pause")}},
      {.action = KeyAction::Replay,
       .keys = {{.key = Qt::Key_Home, .ignored = kAnyModifiers,
                 .box = {"Home", QT_TRANSLATE_NOOP("ondrova::RunCommands", "från början")}}},
       .bar = {.place = 1, .caption = "❚◀◀", .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Från början"),
               .key = "Home"}},
      {.action = KeyAction::BackToPanel,
       .keys = {{.key = Qt::Key_Escape, .ignored = kAnyModifiers, .whileRunning = false,
                 .box = {"Esc", QT_TRANSLATE_NOOP("ondrova::RunCommands", "tillbaka till panelen")}}},
       .bar = {.place = 12, .caption = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Panelen"),
               .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Tillbaka till panelen"), .key = "Esc"}},
      {.action = KeyAction::Save,
       .keys = {{.key = Qt::Key_S, .modifiers = Qt::ControlModifier, .ignored = kAnyModifiers & ~Qt::ControlModifier,
                 .whileRunning = false,
                 .box = {"Ctrl+S", QT_TRANSLATE_NOOP("ondrova::RunCommands", "spara som animation")}}},
       .bar = {.place = 11, .caption = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Spara"),
               .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Spara som animation"), .key = "Ctrl+S"}},
      {.action = KeyAction::Step, .amount = -1,
       .keys = {{.key = Qt::Key_Left,
                 .box = {"← →", QT_TRANSLATE_NOOP("ondrova::RunCommands", "en bild bakåt / framåt (Skift: tio)")}}},
       .bar = {.place = 2, .caption = "◀❚", .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "En bild bakåt"),
               .key = "←"},
       .help = {QT_TRANSLATE_NOOP("ondrova::RunCommands", "Vänster, Höger"),
                QT_TRANSLATE_NOOP("ondrova::RunCommands",
                                  "en bild bakåt eller framåt (Skift: tio), körningen står still")}},
      {.action = KeyAction::Step, .amount = 1,
       .keys = {{.key = Qt::Key_Right}},
       .bar = {.place = 4, .caption = "❚▶", .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "En bild framåt"),
               .key = "→"}},
      {.action = KeyAction::Step, .amount = -10, .keys = {{.key = Qt::Key_Left, .modifiers = Qt::ShiftModifier}}},
      {.action = KeyAction::Step, .amount = 10, .keys = {{.key = Qt::Key_Right, .modifiers = Qt::ShiftModifier}}},
      {.action = KeyAction::ChangeSpeed, .amount = 1,
       .keys = {{.key = Qt::Key_Up, .ignored = Qt::ShiftModifier,
                 .box = {"↑ ↓", QT_TRANSLATE_NOOP("ondrova::RunCommands", "snabbare / långsammare (×¼ … ×4)")}}},
       .bar = {.place = 7, .caption = "+", .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Snabbare"), .key = "↑"},
       .help = {QT_TRANSLATE_NOOP("ondrova::RunCommands", "Upp, Ned"),
                QT_TRANSLATE_NOOP("ondrova::RunCommands", "snabbare eller långsammare: ×¼, ×½, ×1, ×2, ×4")}},
      // The speed's text stands between the two speed buttons (ControlBar).
      {.action = KeyAction::ChangeSpeed, .amount = -1,
       .keys = {{.key = Qt::Key_Down, .ignored = Qt::ShiftModifier}},
       .bar = {.place = 5, .caption = "−", .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Långsammare"),
               .key = "↓"}},
      {.action = KeyAction::ToggleView,
       .keys = {{.key = Qt::Key_R, .ignored = Qt::ShiftModifier,
                 .box = {"R", QT_TRANSLATE_NOOP("ondrova::RunCommands", "visa |ψ|² / realdel")}}},
       .bar = {.place = 8, .caption = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Realdel"),
               .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Visa: |ψ|² / realdel"), .key = "R"},
       .help = {"R", QT_TRANSLATE_NOOP("ondrova::RunCommands", "|ψ|² eller realdelen")}},
      {.action = KeyAction::ToggleMarkers,
       .keys = {{.key = Qt::Key_M, .ignored = Qt::ShiftModifier,
                 .box = {"M", QT_TRANSLATE_NOOP("ondrova::RunCommands", "markörer av / på")}}},
       .bar = {.place = 9, .caption = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Markörer"),
               .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Markörer av / på"), .key = "M"},
       .help = {"M", QT_TRANSLATE_NOOP("ondrova::RunCommands", "markörer av eller på")}},
      {.action = KeyAction::ToggleKeyBox,
       .keys = {{.key = Qt::Key_F1, .ignored = Qt::ShiftModifier,
                 .box = {"F1", QT_TRANSLATE_NOOP("ondrova::RunCommands", "visa / dölj tangenterna")}}},
       .help = {"F1", QT_TRANSLATE_NOOP("ondrova::RunCommands", "visar eller döljer tangenterna")}},
      {.action = KeyAction::ToggleAxisNumbers,
       .keys = {{.key = Qt::Key_A, .ignored = Qt::ShiftModifier,
                 .box = {"A", QT_TRANSLATE_NOOP("ondrova::RunCommands", "numrerade axlar av / på")}}},
       .help = {"A", QT_TRANSLATE_NOOP("ondrova::RunCommands", "numrerade axlar av eller på")}},
      {.action = KeyAction::ScaleLines, .amount = 1,
       .keys = {{.key = Qt::Key_Plus, .modifiers = Qt::ControlModifier, .ignored = Qt::ShiftModifier,
                 .box = {QT_TRANSLATE_NOOP("ondrova::RunCommands", "Ctrl+Plus / Minus"),
                         QT_TRANSLATE_NOOP("ondrova::RunCommands", "större / mindre linjer och texter")}},
                {.key = Qt::Key_Equal, .modifiers = Qt::ControlModifier, .ignored = Qt::ShiftModifier}},
       .help = {"Ctrl+Plus, Ctrl+Minus", QT_TRANSLATE_NOOP("ondrova::RunCommands",
                                                           "större eller mindre linjer och texter (×1, ×1,5, ×2, ×3);\n"
                                                           "Ctrl+0 tillbaka till ×1")}},
      {.action = KeyAction::ScaleLines, .amount = -1,
       .keys = {{.key = Qt::Key_Minus, .modifiers = Qt::ControlModifier, .ignored = Qt::ShiftModifier}}},
      {.action = KeyAction::ScaleLines, .amount = 0,
       .keys = {{.key = Qt::Key_0, .modifiers = Qt::ControlModifier,
                 .box = {"Ctrl+0", QT_TRANSLATE_NOOP("ondrova::RunCommands", "linjer och texter ×1")}}}},
      {.action = KeyAction::Predict,
       .keys = {{.key = Qt::Key_P, .ignored = Qt::ShiftModifier,
                 .box = {"P", QT_TRANSLATE_NOOP("ondrova::RunCommands", "förutsäg, se sedan (Enter visar)")}}},
       .bar = {.place = 10, .caption = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Förutsäg"),
               .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Förutsäg"), .key = "P"},
       .help = {"P", QT_TRANSLATE_NOOP("ondrova::RunCommands",
                                       "förutsäg, se sedan: håller körningen, frågar var den markerade\n"
                                       "vågtoppen står och hur brett paketet är om ΔT; Upp, Ned ändrar ΔT,\n"
                                       "klick, Vänster, Höger flyttar vågtoppen, X, C vänster kant, B, N\n"
                                       "höger kant (Skift: tio), Enter eller Mellanslag visar, Esc lämnar,\n"
                                       "Home två gånger spelar om; Ctrl+S sparar då en PNG-bild")}},
      // The run computed again for the other view or comparison, at the frame on the
      // screen; beside Förutsäg in the bar.
      {.action = KeyAction::ToggleFrame,
       .keys = {{.key = Qt::Key_V, .ignored = Qt::ShiftModifier,
                 .box = {"V J", QT_TRANSLATE_NOOP("ondrova::RunCommands", "står still / utan dispersion")}}},
       .bar = {.place = 10, .caption = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Står still"),
               .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Vy: följer gruppen / står still"), .key = "V"},
       .help = {"V", QT_TRANSLATE_NOOP("ondrova::RunCommands",
                                       "vyn följer gruppen eller står still (stegar en skärmbredd i taget)")}},
      {.action = KeyAction::ToggleComparison,
       .keys = {{.key = Qt::Key_J, .ignored = Qt::ShiftModifier}},  // on V's row of the key box
       .bar = {.place = 10, .caption = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Jämför"),
               .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Jämför utan dispersion av / på"), .key = "J"},
       .help = {"J", QT_TRANSLATE_NOOP("ondrova::RunCommands",
                                       "jämför av eller på: under körningen samma paket med ω = v_g·k")}},
      // The live controls: a strip over the run whose changes the packet follows at once.
      {.action = KeyAction::ToggleLiveControls,
       .keys = {{.key = Qt::Key_K, .ignored = Qt::ShiftModifier,
                 .box = {"K", QT_TRANSLATE_NOOP("ondrova::RunCommands", "reglage: ändra paketet medan det spelar")}}},
       .bar = {.place = 13, .caption = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Reglage"),
               .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Reglage under körningen"), .key = "K"},
       .help = {"K", QT_TRANSLATE_NOOP("ondrova::RunCommands",
                                       "reglage över körningen: bandets mitt och bredd, konstanten c,\n"
                                       "antalet vågor, relationen och amplituderna; paketet följer med\n"
                                       "vid samma tid")}},
      // The measuring tools, each off until asked for: letters every layout has, and
      // Ctrl with the arrows for their points (Left and Right alone step frames).
      {.action = KeyAction::ToggleProbes,
       .keys = {{.key = Qt::Key_S, .ignored = Qt::ShiftModifier,
                 .box = {"S T B L", QT_TRANSLATE_NOOP("ondrova::RunCommands", "sonder / topp / bredd / linjal")}}},
       .bar = {.place = 14, .caption = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Sonder"),
               .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Sonder av / på"), .key = "S"},
       .help = {"S", QT_TRANSLATE_NOOP("ondrova::RunCommands",
                                       "två sonder av eller på: klick placerar, drag flyttar; remsor med\n"
                                       "vad som passerar dem, flygtiden och uppmätt v_g mot modellens")}},
      {.action = KeyAction::ToggleRuler,
       .keys = {{.key = Qt::Key_L, .ignored = Qt::ShiftModifier}},
       .bar = {.place = 17, .caption = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Linjal"),
               .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Linjal av / på"), .key = "L"},
       .help = {"L", QT_TRANSLATE_NOOP("ondrova::RunCommands", "linjal av eller på: Δx i meter och i våglängder 2π/k0")}},
      {.action = KeyAction::ToggleCrest,
       .keys = {{.key = Qt::Key_T, .ignored = Qt::ShiftModifier}},
       .bar = {.place = 15, .caption = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Topp"),
               .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Följ en vågtopp av / på"), .key = "T"},
       .help = {"T", QT_TRANSLATE_NOOP("ondrova::RunCommands",
                                       "följer en vågtopp av realdelen: uppmätt v_f mot modellens, eller\n"
                                       "vilken upplösning som behövs där bilderna visar en stroboskopbild")}},
      {.action = KeyAction::ToggleWidthChart,
       .keys = {{.key = Qt::Key_B, .ignored = Qt::ShiftModifier}},
       .bar = {.place = 16, .caption = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Bredd"),
               .name = QT_TRANSLATE_NOOP("ondrova::RunCommands", "Paketets bredd mot tiden av / på"), .key = "B"},
       .help = {"B", QT_TRANSLATE_NOOP("ondrova::RunCommands",
                                       "paketets bredd (FWHM av |ψ|²) mot tiden, för gaussiska amplituder\n"
                                       "med teorins kurva")}},
      {.action = KeyAction::MoveToolPoint, .amount = -1,
       .keys = {{.key = Qt::Key_Left, .modifiers = Qt::ControlModifier}},
       .help = {QT_TRANSLATE_NOOP("ondrova::RunCommands", "Ctrl+Vänster, Höger"),
                QT_TRANSLATE_NOOP("ondrova::RunCommands",
                                  "flyttar vald sond eller linjaländ (Skift: tio);\nCtrl+Upp, Ned väljer vilken")}},
      {.action = KeyAction::MoveToolPoint, .amount = 1, .keys = {{.key = Qt::Key_Right, .modifiers = Qt::ControlModifier}}},
      {.action = KeyAction::MoveToolPoint, .amount = -10,
       .keys = {{.key = Qt::Key_Left, .modifiers = Qt::ControlModifier | Qt::ShiftModifier}}},
      {.action = KeyAction::MoveToolPoint, .amount = 10,
       .keys = {{.key = Qt::Key_Right, .modifiers = Qt::ControlModifier | Qt::ShiftModifier}}},
      {.action = KeyAction::ChooseToolPoint, .amount = -1,
       .keys = {{.key = Qt::Key_Up, .modifiers = Qt::ControlModifier}}},
      {.action = KeyAction::ChooseToolPoint, .amount = 1, .keys = {{.key = Qt::Key_Down, .modifiers = Qt::ControlModifier}}},
      // A lesson's: on the panel and during a run, without a row in the key box or a
      // button in the bar. Ctrl+Shift+S saves the lesson when one is open (the window's
      // Save), the animation otherwise, as before lessons.
      {.action = KeyAction::OpenLesson,
       .keys = {{.key = Qt::Key_O, .modifiers = Qt::ControlModifier, .whileRunning = false}}},
      {.action = KeyAction::ChangeLessonRun, .amount = 1,
       .keys = {{.key = Qt::Key_PageDown, .modifiers = Qt::ControlModifier, .whileRunning = false}}},
      {.action = KeyAction::ChangeLessonRun, .amount = -1,
       .keys = {{.key = Qt::Key_PageUp, .modifiers = Qt::ControlModifier, .whileRunning = false}}},
  };
  // The array converts to a span over all its rows, in the order written above.
  return kRunCommands;
}

// The first key that matches decides, also when it waits for a run.
const RunCommand* runCommandForKey(int key, Qt::KeyboardModifiers modifiers, bool running) {
  // Qt sets the keypad bit on keys from the number pad. Dropping it lets Ctrl with the keypad's
  // Plus, Minus or 0 match the same rows as the main keyboard's keys.
  const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
  // A binding matches when the key is equal and the held modifiers, less its ignored ones, equal
  // its modifiers exactly. The first match ends the search even when it waits for a run, so a
  // later row with the same key is never tried. Plain S with no run: Save needs Ctrl and is passed
  // by; ToggleProbes matches and, being while-running, gives nullptr. Ctrl+S with no run matches
  // Save, whose whileRunning is false, and returns it.
  for (const RunCommand& command : runCommands())
    for (const RunKey& binding : command.keys)
      if (key == binding.key && (held & ~binding.ignored) == binding.modifiers)
        return binding.whileRunning && !running ? nullptr : &command;
  // No binding took the key. Alt+Left, for one, fits none of Left's four rows (none, Shift, Ctrl,
  // Ctrl+Shift).
  return nullptr;
}

// Looked up in the installed translators under kContext. Without a translation, Qt returns the
// source text itself, so the interface falls back to the Swedish written in the table.
QString runCommandText(const char* source) { return QCoreApplication::translate(kContext, source); }

// Lays out the help as a two-column text: keys indented by kHelpIndent and padded to
// kHelpKeyWidth, then the translated text, whose further lines are indented to the text column.
QString runCommandHelp() {
  // One entry for each command with a help line; joined at the end so that no newline follows the
  // last.
  QStringList lines;
  // The indent of a text's further lines: 2 + 19 = 21 spaces, the column where a first line's text
  // begins when its keys fit the key column.
  const QString under(kHelpIndent + kHelpKeyWidth, u' ');
  // In table order, so --help lists commands as the key box does.
  for (const RunCommand& command : runCommands()) {
    // Rows that share the help line of a row above them leave help.keys null and add no line. The
    // step forward and the ten-frame steps are such rows, covered by the step-back row's text.
    if (!command.help.keys) continue;
    // Translated before measuring, so the padding fits the keys as the user reads them. The size
    // counts UTF-16 units.
    const QString keys = runCommandText(command.help.keys);
    // Pads the keys out to the key column, but always leaves at least two spaces. "R" (1 unit)
    // gets 18 spaces and its text starts at column 21. "Ctrl+Plus, Ctrl+Minus" (21 units) gets
    // max(-2, 2) = 2, and its text starts at column 25.
    const QString gap(std::max(kHelpKeyWidth - keys.size(), kHelpGap), u' ');
    // The text's own newlines are kept. Each further line is joined with a newline plus the 21
    // spaces of `under`, so it lines up under column 21.
    lines << QString(kHelpIndent, u' ') + keys + gap + runCommandText(command.help.text).split(u'\n').join(QStringLiteral("\n") + under);
  }
  // Lines are separated by single newlines, with none after the last, as the header promises.
  return lines.join(u'\n');
}

namespace render {

// The rows stay as untranslated source pointers in a static table; each call translates them anew
// in the current language. The heading row "Förutsägelse:" comes first, with no action text.
std::vector<KeyRow> predictionKeyBoxRows() {
  // Letters every keyboard layout has unshifted: X C and B N lie side by side.
  static const KeyBoxText kRows[] = {
      {QT_TRANSLATE_NOOP("ondrova::RunCommands", "Förutsägelse:"), ""},
      {"↑ ↓", QT_TRANSLATE_NOOP("ondrova::RunCommands", "ΔT en bild längre / kortare (Skift: tio)")},
      {QT_TRANSLATE_NOOP("ondrova::RunCommands", "← →, klick"),
       QT_TRANSLATE_NOOP("ondrova::RunCommands", "flytta vågtoppen (Skift: tio)")},
      {"X C", QT_TRANSLATE_NOOP("ondrova::RunCommands", "vänster kant åt vänster / höger (Skift: tio)")},
      {"B N", QT_TRANSLATE_NOOP("ondrova::RunCommands", "höger kant åt vänster / höger (Skift: tio)")},
      {QT_TRANSLATE_NOOP("ondrova::RunCommands", "Enter, Mellanslag"),
       QT_TRANSLATE_NOOP("ondrova::RunCommands", "visa vad som händer")},
      {"Esc", QT_TRANSLATE_NOOP("ondrova::RunCommands", "lämna förutsägelsen")},
  };
  // Returned by value, one KeyRow for each row of kRows in order; seven in all.
  std::vector<KeyRow> rows;
  // The action is dereferenced, so each row must give a non-null pointer. An empty action, as on
  // the heading row, yields an empty QString without a translation lookup; any other action is
  // translated.
  for (const KeyBoxText& row : kRows)
    rows.push_back({runCommandText(row.keys), *row.action ? runCommandText(row.action) : QString()});
  // The caller owns the rows; nothing here keeps them.
  return rows;
}

// Only keys that begin a key box row add one. A key without box text, such as Right or Shift+Left,
// adds nothing and is covered by the row of the key before it.
std::vector<KeyRow> keyBoxRows() {
  // Filled in table order, so the rows follow runCommands.
  std::vector<KeyRow> rows;
  // Commands with no keys of their own would add nothing here; each command in the table has at
  // least one key.
  for (const RunCommand& command : runCommands())
    for (const RunKey& key : command.keys)
      if (key.box.keys) rows.push_back({runCommandText(key.box.keys), runCommandText(key.box.action)});
  // Built afresh on each call, so a change of the interface's language shows the next time the
  // rows are asked for.
  return rows;
}

}  // namespace render

}  // namespace ondrova
