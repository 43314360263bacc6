// Drawing text needs the GUI application (fonts); the tests run it on the
// offscreen platform the test registration sets.

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

int argumentCount = 1;
char programName[] = "korvel_tests";
char* argumentValues[] = {programName, nullptr};

class GuiApplication : public testing::Environment {
 public:
  void SetUp() override { m_application = std::make_unique<QGuiApplication>(argumentCount, argumentValues); }
  void TearDown() override { m_application.reset(); }

 private:
  std::unique_ptr<QGuiApplication> m_application;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new GuiApplication);

}  // namespace
