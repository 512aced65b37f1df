// GoogleTest main for widget tests: Qt's offscreen platform unless QT_QPA_PLATFORM is
// set, Application initialised once, and an error handler for every test that turns
// an unexpected error report into a test failure (a modal box would block the run).

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/Application.h"

namespace {

class FailOnErrorReports : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    ondrova::platform::Application->SetErrorHandler([](const std::string& message) {
      ADD_FAILURE() << "unexpected error report: " << message;
    });
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  ondrova::platform::Application->Initialize(argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FailOnErrorReports);
  const int result = RUN_ALL_TESTS();
  ondrova::platform::Application->Finalize();
  return result;
}
