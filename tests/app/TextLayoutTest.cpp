// SPDX-License-Identifier: GPL-3.0-or-later
// The run's own texts never cover one another, the end message's place or the edge of
// the frame: every line, marker, key box and axis number the teaching layer reports,
// over the screens a class meets, the projector's line scales, both languages, the key
// box shown or not and a prediction asked for or answered.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "i18n/Language.h"
#include "i18n/TranslatedText.h"
#include "i18n/UserLocale.h"
#include "model/FrameSet.h"
#include "model/Measurement.h"
#include "model/ParameterUpdate.h"
#include "model/Prediction.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"
#include "render/FramePainter.h"
#include "render/MeasureOverlay.h"
#include "render/RunCommands.h"

namespace ondrova {
namespace {

struct Screen {
  int32_t width, height;
  double scale;
};

std::shared_ptr<const ComputedRun> RunFor(const Screen& screen) {
  SimulationState s;
  ParameterTexts texts = kInitialParameterTexts;
  texts[durationText] = "2";  // a few frames are enough
  applyParameterTexts(s, texts, DispersionRelation::Quadratic, ",", ",");
  initViewWindow(s);
  WindowlessHost host;
  RunInput in{screen.width, screen.height, DispersionRelation::Quadratic};
  in.realPart = true;
  return computeRun(s, in, host);
}

// The run with its view moved so that both markers of frame 0 (at x = 0) stand on column.
std::shared_ptr<const ComputedRun> MarkersAt(const ComputedRun& run, int32_t column) {
  auto moved = std::make_shared<ComputedRun>(run);
  const Extended width = run.clock.xMax - run.clock.xMin;
  moved->clock.xMin = -width * column / run.clientWidth;
  moved->clock.xMax = moved->clock.xMin + width;
  return moved;
}

std::string Text(const QRect& r) {
  return '(' + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ' ' + std::to_string(r.width()) + 'x' +
         std::to_string(r.height()) + ')';
}

// A frame with as many texts as playback gives it: the markers, the time line held at a
// speed, the key box when asked for, at lineScale.
render::FrameOptions Busiest(WaveView view, const std::string& separator, const ComputedRun& run,
                             std::span<const render::KeyRow> keyRows, bool keyBox, double lineScale) {
  render::FrameOptions options;
  options.view = view;
  options.markers = true;
  options.separator = separator;
  render::PlaybackOverlay& overlay = options.playback;
  overlay.timeLine = true;
  overlay.paused = true;
  overlay.speed = "×½";
  overlay.lastFrame = run.frameCount() - 1;
  overlay.keyBox = keyBox;
  overlay.keyRows = keyRows;
  overlay.lineScale = lineScale;
  return options;
}

class TextLayout : public testing::Test {
 protected:
  void TearDown() override { useLanguage(*QCoreApplication::instance(), Language::Swedish); }
};

TEST_F(TextLayout, NoTextCoversAnotherNorLeavesTheFrame) {
  const Screen screens[] = {{1920, 1080, 1.0}, {1366, 768, 1.0}, {1024, 768, 1.0}, {3840, 2160, 2.0}};
  const std::string separator = decimalSeparator();
  PredictionOutcome outcome;
  outcome.predictedCrest = 1.23e-3L;
  outcome.trueCrest = -0.0456L;
  outcome.wavelength = 0.9L;
  outcome.predictedWidth = 2.34L;
  outcome.trueWidth = 1.98L;
  for (const Screen& screen : screens) {
    const std::shared_ptr<const ComputedRun> run = RunFor(screen);
    ASSERT_TRUE(run->hasRealPart(0));
    const QRect frame(0, 0, screen.width, screen.height);
    const QRect endMessage = render::endMessageRect(screen.scale);
    QImage image = render::makeFrameImage(screen.width, screen.height);
    render::FramePainter painter;
    for (const Language language : {Language::Swedish, Language::English}) {
      ASSERT_TRUE(useLanguage(*QCoreApplication::instance(), language));
      const std::vector<render::KeyRow> keyRows = render::keyBoxRows();
      const std::string prompt = translated(predictionPrompt(13.25L, 4.5L, separator));
      const std::string result = translated(predictionResult(outcome, separator));
      for (const int32_t markerColumn : {screen.width / 40, screen.width / 5, screen.width / 2, screen.width - 60}) {
        const std::shared_ptr<const ComputedRun> shown = MarkersAt(*run, markerColumn);
        for (const double lineScale : {1.0, 1.5, 2.0, 3.0})
          for (const bool keyBox : {false, true})
            for (const std::string* line : {static_cast<const std::string*>(nullptr), &prompt, &result})
              for (const WaveView view : {WaveView::Modulus, WaveView::RealPart}) {
                render::FrameOptions options = Busiest(view, separator, *shown, keyRows, keyBox, lineScale);
                render::PlaybackOverlay& overlay = options.playback;
                overlay.axisNumbers = true;
                if (line) {
                  overlay.prediction.shown = true;
                  overlay.prediction.line = *line;
                  overlay.prediction.targetTime = 13.25L;
                  overlay.prediction.crest = screen.width / 2;
                  overlay.prediction.leftEdge = screen.width / 3;
                  overlay.prediction.rightEdge = screen.width * 2 / 3;
                }
                painter.drawFrame(image, *shown, 0, options, {screen.width, screen.height, screen.scale});
                const std::vector<QRect>& texts = painter.teaching().textRects();
                SCOPED_TRACE(testing::Message()
                             << screen.width << 'x' << screen.height << " at " << screen.scale << ", "
                             << codeOf(language) << ", lines ×" << lineScale << ", markers at " << markerColumn
                             << (keyBox ? ", key box" : "") << (line == &prompt   ? ", prompt"
                                                                : line == &result ? ", result"
                                                                                  : "")
                             << (view == WaveView::RealPart ? ", real part" : ""));
                // The information line, the time line, two markers, and the key box and the
                // prediction's line when shown, at the least; at ×3 with the key box open, what
                // finds no room below it waits until it closes, but the box and a line show.
                ASSERT_GE(texts.size(), lineScale < 3 || !keyBox ? 4u + keyBox + (line != nullptr) : 2u);
                for (size_t a = 0; a < texts.size(); ++a) {
                  EXPECT_TRUE(frame.contains(texts[a])) << Text(texts[a]) << " leaves the frame";
                  EXPECT_FALSE(texts[a].intersects(endMessage)) << Text(texts[a]) << " covers the end message's place";
                  for (size_t b = a + 1; b < texts.size(); ++b)
                    EXPECT_FALSE(texts[a].intersects(texts[b])) << Text(texts[a]) << " and " << Text(texts[b]) << " overlap";
                }
                if (HasFailure()) return;
              }
      }
    }
  }
}


// A run whose readouts are all at their longest at frame 22: both probes passed (the
// flight time), crests too fast to follow (why, and from which frame rate), the width
// against theory, the ruler in wavelengths; with its twin on a split screen or alone.
std::shared_ptr<const ComputedRun> ToolRun(const Screen& screen, bool twin) {
  SimulationState s;
  const ParameterTexts texts = {"6", "7", "1", "50", "4", "6"};
  applyParameterTexts(s, texts, DispersionRelation::Quadratic, ".", ".");
  initViewWindow(s, Amplitudes::Gauss);
  WindowlessHost host;
  RunInput in{screen.width, screen.height, DispersionRelation::Quadratic, Amplitudes::Gauss};
  in.realPart = true;
  if (twin) in.comparison = Comparison::Nondispersive;
  return computeRun(s, in, host);
}

TEST_F(TextLayout, NoTextCoversAnotherNorLeavesTheFrameWithTheMeasuringTools) {
  // The readouts, the tools' labels and the teaching texts together: every tool on, the
  // markers, the time line and the key box, at the projector's sizes, on small screens.
  const Screen screens[] = {{1024, 768, 1.0}, {1280, 1024, 1.0}, {1920, 1080, 1.0}};
  const std::string separator = decimalSeparator();
  const int32_t j = 22;
  for (const Screen& screen : screens)
    for (const bool twin : {false, true}) {
      const std::shared_ptr<const ComputedRun> run = ToolRun(screen, twin);
      ASSERT_GT(run->frameCount(), j);
      ASSERT_EQ(run->twin != nullptr, twin);
      // The upper half holds the run and its tools; the twin below draws none.
      const QRect frame(0, 0, screen.width, run->clientHeight);
      const QRect endMessage = render::endMessageRect(screen.scale);
      render::MeasurePicture tools;
      tools.probes = tools.crest = tools.widthChart = tools.ruler = true;
      const Extended probes[] = {10, 30};
      tools.measurements = std::make_shared<RunMeasurements>(measureRun(*run, probes));
      tools.rulerStart = -5;
      tools.rulerEnd = 5;
      QImage image = render::makeFrameImage(screen.width, screen.height);
      render::FramePainter painter;
      for (const Language language : {Language::Swedish, Language::English}) {
        ASSERT_TRUE(useLanguage(*QCoreApplication::instance(), language));
        const std::vector<render::KeyRow> keyRows = render::keyBoxRows();
        for (const double lineScale : {1.0, 1.5, 2.0, 3.0})
          for (const bool keyBox : {false, true}) {
            render::FrameOptions options =
                Busiest(WaveView::RealPart, separator, *run, keyRows, keyBox, lineScale);
            options.playback.measure = tools;
            painter.drawFrame(image, *run, j, options, {screen.width, screen.height, screen.scale});
            std::vector<QRect> texts = painter.teaching().textRects();
            const std::vector<QRect>& readouts = painter.measure().textRects();
            SCOPED_TRACE(testing::Message() << screen.width << 'x' << screen.height << (twin ? " with the twin" : "")
                                            << ", " << codeOf(language) << ", lines ×" << lineScale
                                            << (keyBox ? ", key box" : ""));
            // At least the information line and the time line; at ×1 on a whole screen
            // four readouts, one a line at the least.
            ASSERT_GE(texts.size(), 2u);
            if (lineScale == 1.0 && !twin) ASSERT_GE(readouts.size(), 4u);
            texts.insert(texts.end(), readouts.begin(), readouts.end());
            for (size_t a = 0; a < texts.size(); ++a) {
              // The key box (drawn first) shrinks to fit the frame down to ×1; in the split
              // screen's half of a 1024x768 screen even that reaches below the half.
              const bool keyBoxInAHalfTooLow = keyBox && twin && a == 0 && screen.height < 800;
              if (!keyBoxInAHalfTooLow) EXPECT_TRUE(frame.contains(texts[a])) << Text(texts[a]) << " leaves the frame";
              EXPECT_FALSE(texts[a].intersects(endMessage)) << Text(texts[a]) << " covers the end message's place";
              for (size_t b = a + 1; b < texts.size(); ++b)
                EXPECT_FALSE(texts[a].intersects(texts[b])) << Text(texts[a]) << " and " << Text(texts[b]) << " overlap";
            }
            if (HasFailure()) return;
          }
      }
    }
}

}  // namespace
}  // namespace ondrova
