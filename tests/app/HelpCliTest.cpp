// korvel-cli's own help: --help, --version and help COMMAND, beside the
// commands whose usage errors stay as they were.

#include "CliRunner.h"

#include <gtest/gtest.h>

namespace {

// Both flags exit 0 with nothing on standard error. The version output is exactly the program
// name, the build's version macro and one newline.
TEST(HelpCli, HelpAndVersionGoToStandardOutputAndSucceed) {
  const cli_test::Result help = cli_test::run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.err.isEmpty());
  // Each listed text must appear somewhere in the help, and the streamed text names whichever one
  // is missing.
  for (const char* text : {"usage: korvel-cli COMMAND", "  read --folder DIR", "  settings --folder DIR",
                           "help COMMAND", "exit codes:", "  3  the answers ran out"})
    EXPECT_TRUE(help.out.contains(text)) << text;

  const cli_test::Result version = cli_test::run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, QByteArray("korvel-cli " KORVEL_VERSION "\n"));
}

// Each command's part of the usage, continued option lines included, and
// nothing of the next command.
TEST(HelpCli, HelpCommandDescribesThatCommandOnly) {
  // Each case gives the command, how its help must begin, a line from further down that must
  // appear, and text from another command's usage that must not.
  struct Case {
    const char* command;
    const char* starts;
    const char* contains;
    const char* notContains;
  };
  const Case cases[] = {
      {"read", "usage:\nkorvel-cli read --folder DIR --layout NAME", "[--no-journal]", "scan --layout"},
      {"deck", "usage:\nkorvel-cli deck --layout FILE.omrf", "\"#\" starts a comment line", "density"},
      {"settings", "usage:\nkorvel-cli settings --folder DIR", "--save then writes", "scanners"},
      {"layout", "usage:\nkorvel-cli layout FILE.omrf", "header and field table", "read --folder"},
      {"journal", "usage:\nkorvel-cli journal show JOURNAL", "\nkorvel-cli journal stats JOURNAL", "korvel-cli layout FILE"},
  };
  for (const Case& c : cases) {
    const cli_test::Result result = cli_test::run({"help", c.command});
    EXPECT_EQ(result.exitCode, 0) << c.command;
    // On failure the whole output is printed, to show where the command's part starts or stops.
    EXPECT_TRUE(result.out.startsWith(c.starts)) << result.out.toStdString();
    EXPECT_TRUE(result.out.contains(c.contains)) << c.command;
    EXPECT_FALSE(result.out.contains(c.notContains)) << c.command;
  }
}

// An unknown command, a prefix of a real one ("re"), an extra argument after a command, and an
// unknown top-level command all exit 2. Each prints nothing to standard output and shows the
// top-level usage on standard error.
TEST(HelpCli, HelpForNoCommandIsAUsageError) {
  for (const QStringList& arguments : {QStringList{"help", "nosuch"}, QStringList{"help", "re"},
                                       QStringList{"help", "read", "extra"}, QStringList{"nosuch"}}) {
    const cli_test::Result result = cli_test::run(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.contains("usage: korvel-cli COMMAND")) << arguments.join(' ').toStdString();
  }
}

}  // namespace
