#include "SaneTestBackend.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Backend : public testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    write("dll.conf", "test\n");
    write("test.conf",
          "number_of_devices 1\n"
          "mode Gray\n"
          "depth 8\n"
          "resolution 50.0\n"
          "test-picture \"Grid\"\n");
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(m_dir.path()));
  }

 private:
  void write(const char* name, const char* text) {
    QFile file(m_dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  QTemporaryDir m_dir;
};

// Registered before main runs the tests, so the folder is there before the
// first SANE call of any test.
[[maybe_unused]] testing::Environment* const kBackend = testing::AddGlobalTestEnvironment(new Backend);

}  // namespace
