/*
 * Runs one density reading through a CLI session and reports its marks twice: as text lines on
 * standard output and as a bitmap saved in the program folder. The session parses the shared
 * options and supplies the reader, operator, settings and panel. It then runs the body, and the
 * body's return value becomes the exit code. A parse problem or a session that fails to set up
 * returns the usage code before any reading.
 */
#include "CliCommands.h"
#include "CliSession.h"
#include "JsonOutput.h"

#include "device/ReaderConnection.h"
#include "reading/DensityText.h"
#include "reading/ReadingRun.h"
#include "reading/RunViews.h"
#include "windows/DensityBitmap.h"

#include <QDir>

#include <QCommandLineParser>

#include <cstdio>

int runDensityCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  CliSession::addOptions(parser);
  const QString usage = QStringLiteral(
      "usage: korvel-cli density --folder DIR [--reader READER] [--answers FILE] [--transcript FILE] "
      "[--device-log FILE]");
  if (!CliSession::parseArguments(parser, arguments, usage)) return kExitUsage;
  CliSession session(parser);
  if (session.failed()) return kExitUsage;
  return session.run([&] {
    ReaderState readerState;
    RunViews views;
    RunCounters counters;
    std::atomic<bool> stop{false};
    RunEnvironment environment{session.reader(), session.person(), session.settings(), session.panel(),
                               readerState,      views,            counters,           session.programFolder(),
                               stop};
    const DensityResult result = ReadingRun(environment).densityRun();
    // When no sheet was read the line count is forced to zero, so the text and the picture get
    // zero lines whatever DensityLineCount holds.
    const std::int32_t lines = result.sheetRead ? result.DensityLineCount : 0;
    for (const QString& line : density_text::lines(result.DensityMarks, lines))
      std::printf("%s\n", line.toUtf8().constData());
    // The text is flushed before the picture is saved, so it is already out when a failed save
    // ends the command with the failure code.
    std::fflush(stdout);
    const QString picture = QDir(session.programFolder()).filePath(QStringLiteral("gecici2.bmp"));
    const QString failure = density_bitmap::save(result.DensityMarks, lines, picture);
    if (!failure.isEmpty()) {
      printError(QStringLiteral("cannot save %1: %2").arg(picture, failure));
      return kExitFailure;
    }
    return kExitOk;
  });
}
