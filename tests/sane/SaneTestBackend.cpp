#include "SaneTestBackend.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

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
    // Kept loaded after SANE lets it go at its exit, so that LeakSanitizer
    // can name the backend in the stack of the leak it is told to ignore.
    dlopen(KORVEL_SANE_BACKENDS "/libsane-test.so.1", RTLD_NOW);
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

// SANE's test backend leaks the buffer of a scan cancelled in the middle of a
// page (its reader thread is ended without freeing it). LeakSanitizer, in the
// sanitizer build, lets those leaks go and only those; elsewhere this
// function is never called.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libsane-test.so\n";
}
