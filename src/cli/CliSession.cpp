/*
 * Sets up what a command needs to run against a reader: the program folder and its settings, an
 * operator to answer the boxes, and the chosen reader wrapped so that each call is logged. A
 * command adds the shared options with addOptions, checks them with parseArguments, builds the
 * session from the parser and must test failed() before anything else. The constructor stops at
 * the first error and leaves the later members empty, so person() and reader() are only usable
 * after failed() returns false. run() calls the command body, turns the operator's exceptions into
 * exit codes, then writes the transcript and device log.
 */
#include "CliSession.h"

#include "CliCommands.h"
#include "JsonOutput.h"
#include "StandardInput.h"
#include "TerminalOperator.h"

#include "app/ProgramFolder.h"
#include "app/ScriptedOperator.h"
#include "app/SettingsFile.h"
#include "app/TranscribingOperator.h"
#include "common/TextLines.h"
#include "device/RecordingOmrApi.h"
#include "sane/ScannerReaderKind.h"
#include "scan/ImageReaderKind.h"
#include "sim/ReaderSelection.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>


namespace {

const QString kFolder = QStringLiteral("folder");
const QString kReader = QStringLiteral("reader");
const QString kAnswers = QStringLiteral("answers");
const QString kTranscript = QStringLiteral("transcript");
const QString kDeviceLog = QStringLiteral("device-log");

// An answer that was never given becomes JSON null, so scripts can tell it apart from an empty
// answer.
QJsonValue textOrNull(const std::optional<QString>& text) {
  return text ? QJsonValue(*text) : QJsonValue();
}

// QSaveFile replaces the file only on commit, so a failed or short write leaves any earlier file
// at the path as it was.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
  *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
  return false;
}

}  // namespace

void CliSession::addOptions(QCommandLineParser& parser) {
  parser.addOption(
      {kFolder, QStringLiteral("program folder (settings, layouts, side files)"), QStringLiteral("DIR")});
  parser.addOption({kReader, QStringLiteral("sim:DECK, images:PATH, scanner[:DEVICE] or vendor[:LIBRARY]"),
                    QStringLiteral("READER")});
  parser.addOption(
      {kAnswers, QStringLiteral("the operator's answers, one per line"), QStringLiteral("FILE")});
  parser.addOption(
      {kTranscript, QStringLiteral("write every box shown as JSON Lines"), QStringLiteral("FILE")});
  parser.addOption(
      {kDeviceLog, QStringLiteral("write every reader call, one per line"), QStringLiteral("FILE")});
}

// Complete means parsed, with no positional arguments and every option in required set. A parse
// failure prints the parser's own message; a parse that succeeded but lacks something (for example
// a required --reader) prints the usage instead.
bool CliSession::parseArguments(QCommandLineParser& parser, const QStringList& arguments, const QString& usage,
                                const QStringList& required) {
  const bool parsed = parser.parse(arguments);
  bool complete = parsed && parser.positionalArguments().isEmpty();
  for (const QString& option : required) complete = complete && parser.isSet(option);
  if (!complete) printError(parsed ? usage : parser.errorText());
  return complete;
}

// Prints the stored error on every call, so call it once.
bool CliSession::failed() const {
  if (!m_error.isEmpty()) printError(m_error);
  return !m_error.isEmpty();
}

CliSession::CliSession(const QCommandLineParser& parser)
    : m_transcriptPath(parser.value(kTranscript)), m_deviceLogPath(parser.value(kDeviceLog)) {
  m_programFolder = prepareProgramFolder(currentProgramFolderInputs(parser.value(kFolder)), m_error);
  // An empty folder means preparation failed; the constructor stops here, leaving the operator and
  // the reader unset.
  if (m_programFolder.isEmpty()) return;
  LoadSettings(m_programFolder, m_settings, m_panel);

  if (parser.isSet(kAnswers)) {
    QFile answers(parser.value(kAnswers));
    if (!answers.open(QIODevice::ReadOnly)) {
      m_error = QStringLiteral("cannot read the answers file %1: %2")
                    .arg(answers.fileName(), answers.errorString());
      return;
    }
    // The answers file gives the operator's replies in order, one per line.
    m_answering = std::make_unique<ScriptedOperator>(textlines::split(QString::fromUtf8(answers.readAll())));
  } else if (standardInputIsTerminal()) {
    m_answering = std::make_unique<TerminalOperator>();
  } else {
    // With stdin neither a terminal nor an answers file, the operator gets an empty script, since
    // there is nobody to ask.
    m_answering = std::make_unique<ScriptedOperator>(QStringList{});  // nobody to ask
  }
  // Whichever operator answers, the transcribing wrapper records each box, which is what
  // writeRecords writes to the transcript.
  m_operator = std::make_unique<TranscribingOperator>(*m_answering);

  ReaderSelection selection =
      ReaderSelection::open(parser.value(kReader), {imageReaderKind(), scannerReaderKind()});
  if (!selection.reader) {
    m_error = selection.error;
    return;
  }
  m_reader = std::move(selection.reader);
  m_readerDescription = selection.description;
  // reader() hands out this wrapper rather than m_reader, so every call the command makes goes
  // into the device log.
  m_recording = std::make_unique<RecordingOmrApi>(*m_reader);
}

CliSession::~CliSession() = default;

Operator& CliSession::person() {
  return *m_operator;
}
OmrApi& CliSession::reader() {
  return *m_recording;
}

// OperatorGone maps to 3, ProgramEnd to 4 and BadAnswer to 2; other exceptions pass through and
// skip the records.
int CliSession::run(const std::function<int()>& body) {
  int code = kExitOk;
  try {
    code = body();
  } catch (const OperatorGone&) {
    printError(QStringLiteral("the answers ran out; the run was ended"));
    code = kExitAnswersRanOut;
  } catch (const ProgramEnd&) {
    code = kExitProgramEnds;
  } catch (const BadAnswer& e) {
    printError(QString::fromStdString(e.what()));
    code = kExitUsage;
  }
  // A records write failure only turns a success into 1; codes 2, 3 and 4 are kept.
  if (!writeRecords() && code == kExitOk) code = kExitFailure;
  return code;
}

bool CliSession::writeRecords() {
  bool ok = true;
  QString error;
  if (!m_transcriptPath.isEmpty()) {
    QByteArray lines;
    // One compact JSON object per box and line; "default" holds text only for input boxes and is
    // null for the others.
    for (const TranscriptEntry& box : m_operator->transcript()) {
      QJsonObject entry{
          {"kind", box.kind},
          {"title", box.title},
          {"text", box.text},
          {"default", box.kind == QStringLiteral("input") ? QJsonValue(box.defaultText) : QJsonValue()},
          {"answer", textOrNull(box.answer)}};
      // Beside the members scripts already read, so they keep working.
      if (box.field) entry.insert("field", fieldJson(*box.field));
      lines += QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
    }
    if (!writeWhole(m_transcriptPath, lines, &error)) {
      printError(error);
      ok = false;
    }
  }
  if (!m_deviceLogPath.isEmpty()) {
    QByteArray lines;
    for (const QString& call : m_recording->log()) lines += call.toUtf8() + '\n';
    if (!writeWhole(m_deviceLogPath, lines, &error)) {
      printError(error);
      ok = false;
    }
  }
  return ok;
}
