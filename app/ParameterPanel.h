// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parameter panel: the six edits, the review, the latched pairs, the presets and
// the dispersion graph, laid out from one table of places. It offers the texts and the
// choices, and asks for a start, an exit and full screen by signals; what they mean is
// the window's business.

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "app/DispersionGraph.h"
#include "app/LatchedGroup.h"
#include "i18n/Language.h"
#include "i18n/Retranslation.h"
#include "model/Amplitudes.h"
#include "model/Dispersion.h"
#include "model/ParameterUpdate.h"
#include "model/SimulationState.h"
#include "model/UserText.h"
#include "model/ViewFrame.h"
#include "render/Theme.h"

class QLineEdit;

namespace ondrova {

class PanelLabel;

class ParameterPanel : public QWidget {
  Q_OBJECT

 public:
  // The client area the panel is laid out for.
  static constexpr QSize kDesignSize{1126, 620};

  // separator: the decimal separator the graph's numbers are written with.
  explicit ParameterPanel(std::string separator, QWidget* parent = nullptr);

  // What the user has chosen.
  ParameterTexts texts() const;
  // The checked relation; none before a choice exists.
  std::optional<DispersionRelation> dispersion() const;
  Amplitudes amplitudes() const;

  // The review texts in the order the parameter update writes them: all twelve, or the
  // first few; the others keep theirs.
  void showReview(const std::vector<std::string>& review);
  // The notes under the start button (a run of one wave...), one a line; none hides them.
  void showRunNotes(std::vector<UserText> notes);
  // Why the text of an edit in ParameterTexts' order is marked; empty where it is not.
  QString textProblem(ParameterIndex index) const;
  // Why a run may not start while the texts stand as they are: an edit in a red frame
  // whose text a run would not take, named with the reason; empty when none is.
  QString startRefusal() const;
  // Whether the review field the update writes in place i was written from the texts as
  // they stand; the others are drawn dimmed.
  bool reviewCurrent(size_t i) const;

  // What the graph shows, from the last update that completed the review; nothing
  // draws an empty frame. The bars follow the panel's amplitudes.
  void showGraph(std::optional<render::GraphParameters> parameters);
  // The teaching pairs show what is chosen, by the panel or by the keys during a run.
  void showTeachingChoices(WaveView view, bool markers);
  // The pairs Vy and Jämför show what is chosen, by the panel or by V and J during a run.
  void showRunChoices(ViewFrame frame, Comparison comparison);
  // A lesson's run: its texts (with '.' as the separator) in the edits with the user's,
  // its relation and amplitudes chosen, as an example sets them (one update).
  void showRun(DispersionRelation relation, const ParameterTexts& texts, Amplitudes amplitudes);
  // The language pair shows the language the interface speaks.
  void showLanguage(Language language);
  // The theme pair, the sizes and the axis pair show what is chosen.
  void showTheme(render::Theme theme);
  void showRunLook(double lineScale, bool axisNumbers);

 signals:
  // An edit's text changed (typed or set), or the dispersion relation was chosen.
  void parametersEdited();
  void viewChosen(WaveView view);
  void markersChosen(bool on);
  void frameChosen(ViewFrame frame);
  void comparisonChosen(Comparison comparison);
  void languageChosen(Language language);
  void themeChosen(render::Theme theme);
  void lineScaleChosen(double scale);
  void axisNumbersChosen(bool on);
  // "Återställ": the size, the axes, the view and the markers as at first.
  void runLookResetRequested();
  void startRequested();
  void exitRequested();
  // A double click on the panel's own background.
  void fullScreenRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  FlatButton* makeButton(int left, int top, const char* caption, bool translated = true);
  FlatButton* makePairButton(int left, int top, const char* caption, bool translated = true);
  PanelLabel* addLabel(int left, int top, const char* text, int pixelSize, const QColor& color, bool bold = false);
  // The rows built apart; each returns its controls in Tab order.
  std::vector<QWidget*> buildTeachingChoices();
  std::vector<QWidget*> buildRunChoices();  // Vy and Jämför
  void showComparisonNote();  // what "Utan dispersion" does under the chosen relation
  std::vector<QWidget*> buildSpectrumRows();
  std::vector<QWidget*> buildExamples();
  std::vector<QWidget*> buildLanguageChoice();
  std::vector<QWidget*> buildRunLookChoices();  // app/PanelViewChoices.cpp
  void placeCreditLine();
  void applyExample(DispersionRelation relation, const ParameterTexts& texts);
  void showChosenExample();
  void showConstantUnit();  // the unit the chosen relation gives c
  void drawGraph();
  QString whyNoGraph() const;
  // --- marks of bad input
  void checkText(ParameterIndex index);
  QString editName(ParameterIndex index) const;
  void writeRunNotes();  // in the language of the interface
  std::vector<QWidget*> textMarks_;  // a red frame around each edit, in the edits' order
  std::vector<bool> reviewCurrent_;
  PanelLabel* runNote_;
  std::vector<UserText> runNotes_;  // shown again in a new language
  // ---

  std::string separator_;
  std::vector<QLineEdit*> edits_;  // in the order of ParameterTexts
  std::vector<QLineEdit*> review_;  // in the order the update writes them
  // The latched groups; in each exactly one button is checked.
  LatchedGroup<DispersionRelation> dispersionGroup_;
  LatchedGroup<Amplitudes> amplitudesGroup_;
  LatchedGroup<WaveView> viewGroup_;
  LatchedGroup<bool> markersGroup_;  // off, on
  LatchedGroup<ViewFrame> frameGroup_;
  LatchedGroup<Comparison> comparisonGroup_;
  FlatButton* nondispersiveButton_ = nullptr;
  LatchedGroup<Language> languageGroup_;
  LatchedGroup<render::Theme> themeGroup_;
  LatchedGroup<double> lineScaleGroup_;
  LatchedGroup<bool> axisNumbersGroup_;  // off, on
  // The example whose texts and relation stand on the panel, by its place in the row;
  // none checked where none does.
  LatchedGroup<int> examplesGroup_;
  PanelLabel* creditLabel_;  // follows the bottom-right corner
  PanelLabel* constantUnit_;
  DispersionGraph* dispersionGraph_;
  std::optional<render::GraphParameters> graphParameters_;
  bool settingExample_ = false;  // the edits' changes wait for the example's one update
  Retranslation texts_;          // every text of the panel, set again in a new language
};

}  // namespace ondrova
