/*
 * Parses a text deck description into a Deck. Lines are read one at a time, and the first failing
 * line stops parsing with a "source:line: problem" error. Reader-wide keywords come before the
 * first "sheet". Each "sheet" opens a sheet whose status, line counts, barcode and marks build up
 * in whole front and back buffers. finishSheet turns those buffers into the sheet and appends it,
 * either at the next "sheet" or at the end of input.
 */
#include "sim/DeckParser.h"

#include "common/AnsiCodec.h"
#include "sim/DeckSyntax.h"

#include <QFile>
#include <QStringDecoder>

#include <array>

namespace {

using decksyntax::quoted;

// Removes a comment: "#" where a word starts, up to the end of the line, so
// "#" inside a word (a barcode such as A#1) stays.
QStringView withoutComment(QStringView line) {
  // A "#" at the line's start or after a blank or tab cuts the line. For example, "3 4 12 # note"
  // becomes "3 4 12 ", while "A#1" is kept whole.
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] == u'#' && (i == 0 || line[i - 1] == u' ' || line[i - 1] == u'\t')) return line.first(i);
  }
  return line;
}

// Splits only on spaces and tabs and drops empty runs. The views point into `text`, which must
// outlive them.
QList<QStringView> words(QStringView text) {
  QList<QStringView> result;
  qsizetype i = 0;
  // Each pass skips blanks and then takes one word, so " 3\t4 " gives "3" and "4".
  while (i < text.size()) {
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    const qsizetype start = i;
    while (i < text.size() && text[i] != u' ' && text[i] != u'\t') ++i;
    if (i > start) result.append(text.sliced(start, i - start));
  }
  return result;
}

// Trims only spaces and tabs, not other whitespace.
QStringView trimmed(QStringView text) {
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && (text[start] == u' ' || text[start] == u'\t')) ++start;
  while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
  return text.sliced(start, end - start);
}

class Parser {
 public:
  explicit Parser(const QString& sourceName) : m_source(sourceName) {}

  DeckParser::Result run(const QByteArray& utf8) {
    // The callback returns an empty string to go on and a problem to stop; a failure that gave no
    // reason gets a generic message.
    const decksyntax::LineProblem stop = decksyntax::forEachUtf8Line(utf8, [this](int, const QString& line) {
      QString problem;
      if (parseLine(line, &problem)) return QString();
      return problem.isEmpty() ? QStringLiteral("the line cannot be read") : problem;
    });
    // A positive line number means a line failed, and the partly built deck is discarded.
    if (stop.lineNumber > 0) return failure(stop.lineNumber, stop.problem);
    // The last sheet has no "sheet" line after it, so it is finished here.
    finishSheet();
    DeckParser::Result result;
    result.deck = std::move(m_deck);
    return result;
  }

 private:
  DeckParser::Result failure(int lineNumber, const QString& problem) const {
    DeckParser::Result result;
    result.error = QStringLiteral("%1:%2: %3").arg(m_source).arg(lineNumber).arg(problem);
    result.errorLine = lineNumber;
    return result;
  }

  bool parseLine(const QString& rawLine, QString* problem) {
    const QStringView line = withoutComment(rawLine);
    const QList<QStringView> tokens = words(line);
    // Blank and comment-only lines are accepted.
    if (tokens.isEmpty()) return true;
    // A line starting with a digit is a mark line; otherwise the first word is a keyword, compared
    // without case.
    const QChar first = tokens[0][0];
    if (first >= u'0' && first <= u'9') return parseMarkLine(line, tokens, problem);

    const QString keyword = tokens[0].toString().toLower();
    if (keyword == u"model" || keyword == u"equipment" || keyword == u"open" || keyword == u"connectstatus")
      return parseReaderLine(keyword, line, tokens, problem);
    if (keyword == u"sheet") {
      // "sheet" takes no argument; it closes the sheet in hand, if any, and opens a fresh one.
      if (!noMoreThan(tokens, 1, problem)) return false;
      finishSheet();
      startSheet();
      return true;
    }
    if (keyword == u"status" || keyword == u"lines" || keyword == u"backlines" || keyword == u"barcode" ||
        keyword == u"front" || keyword == u"back")
      return parseSheetLine(keyword, tokens, problem);

    *problem = QStringLiteral("unknown keyword %1").arg(quoted(tokens[0]));
    return false;
  }

  // Returns true when there are at most `count` words; otherwise it names the first extra word.
  // For example, "status 1F x" with count 2 reports "x".
  static bool noMoreThan(const QList<QStringView>& tokens, qsizetype count, QString* problem) {
    if (tokens.size() <= count) return true;
    *problem = QStringLiteral("unexpected %1").arg(quoted(tokens[count]));
    return false;
  }

  static bool hexArgument(const QString& keyword, const QList<QStringView>& tokens, std::uint32_t* target,
                          QString* problem) {
    // A missing argument and extra arguments get different messages.
    if (tokens.size() < 2) {
      *problem = QStringLiteral("%1 needs a hexadecimal word").arg(keyword);
      return false;
    }
    if (!noMoreThan(tokens, 2, problem)) return false;
    const auto value = decksyntax::hexWord(tokens[1], problem);
    if (!value) return false;
    *target = *value;
    return true;
  }

  // The reader's own lines, each at most once and before the first sheet.
  bool parseReaderLine(const QString& keyword, QStringView line, const QList<QStringView>& tokens,
                       QString* problem) {
    // Once the first "sheet" is read, m_inSheet stays true for the rest of the input, so reader
    // keywords are refused from then on.
    if (m_inSheet) {
      *problem = QStringLiteral("%1 belongs before the first sheet").arg(keyword);
      return false;
    }
    // Each reader keyword is recorded, so a second use of it fails.
    if (m_readerKeywords.contains(keyword)) {
      *problem = QStringLiteral("%1 given twice").arg(keyword);
      return false;
    }
    m_readerKeywords.append(keyword);
    if (keyword == u"model") return parseModel(line, problem);
    if (keyword == u"equipment") return hexArgument(keyword, tokens, &m_deck.equipment, problem);
    if (keyword == u"connectstatus") return hexArgument(keyword, tokens, &m_deck.connectStatus, problem);
    // The only keyword left is "open", and it accepts only "open fail", in any case.
    if (tokens.size() < 2 || tokens[1].compare(u"fail", Qt::CaseInsensitive) != 0) {
      *problem = QStringLiteral("expected 'open fail'");
      return false;
    }
    if (!noMoreThan(tokens, 2, problem)) return false;
    m_deck.openFails = true;
    return true;
  }

  // A sheet's own lines: the side its marks go to, and its status, line
  // counts and barcode, each at most once per sheet.
  bool parseSheetLine(const QString& keyword, const QList<QStringView>& tokens, QString* problem) {
    if (!m_inSheet) {
      *problem = QStringLiteral("%1 before the first sheet").arg(keyword);
      return false;
    }
    // "front" and "back" only switch where later marks go; they may repeat, and each sheet starts
    // on the front.
    if (keyword == u"front" || keyword == u"back") {
      if (!noMoreThan(tokens, 1, problem)) return false;
      m_side = keyword == u"back" ? DeckSheet::kBack : DeckSheet::kFront;
      return true;
    }
    if (m_sheetKeywords.contains(keyword)) {
      *problem = QStringLiteral("%1 given twice for this sheet").arg(keyword);
      return false;
    }
    m_sheetKeywords.append(keyword);
    // Every sheet keyword other than status needs exactly one argument.
    if (keyword == u"status") return hexArgument(keyword, tokens, &m_sheet.status, problem);
    if (tokens.size() < 2) {
      *problem = keyword == u"barcode" ? QStringLiteral("barcode needs its characters")
                                       : QStringLiteral("%1 needs a number").arg(keyword);
      return false;
    }
    if (!noMoreThan(tokens, 2, problem)) return false;
    if (keyword == u"barcode") {
      *problem = decksyntax::barcodeProblem(tokens[1]);
      if (!problem->isEmpty()) return false;
      m_sheet.barcode = tokens[1].toLatin1();
      return true;
    }
    // Line counts from 0 to kSheetLines are accepted, for both "lines" and "backlines".
    const auto count =
        decksyntax::decimal(tokens[1], 0, omr::kSheetLines, QStringLiteral("line count"), problem);
    if (!count) return false;
    (keyword == u"lines" ? m_sheet.lines : m_sheet.backLines) = *count;
    return true;
  }

  bool parseModel(QStringView line, QString* problem) {
    // The name is the rest of the line, so a model name may hold blanks.
    const QStringView afterKeyword = trimmed(line).sliced(5);
    const QString name = trimmed(afterKeyword).toString();
    if (name.isEmpty()) {
      *problem = QStringLiteral("model needs a name");
      return false;
    }
    // Characters below 0x20 and 0x7F are refused.
    for (const QChar c : name) {
      if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
        *problem = QStringLiteral("model name holds a control character");
        return false;
      }
    }
    // The round trip catches characters the encoding cannot hold. The byte limit is checked on the
    // encoded form, since one character may not be one byte.
    const QByteArray encoded = ansi::encode(name);
    if (ansi::decode(encoded) != name) {
      *problem = QStringLiteral("model name %1 holds characters outside code page 1254").arg(quoted(name));
      return false;
    }
    if (encoded.size() > Deck::kMaxModelBytes) {
      *problem =
          QStringLiteral("model name %1 is longer than %2 bytes").arg(quoted(name)).arg(Deck::kMaxModelBytes);
      return false;
    }
    m_deck.model = name;
    return true;
  }

  bool parseMarkLine(QStringView line, const QList<QStringView>& tokens, QString* problem) {
    if (!m_inSheet) {
      *problem = QStringLiteral("a mark before the first sheet");
      return false;
    }
    // With a colon, the form is "line: darkness ..." and sets a whole line. Without one, it is
    // "line column darkness" and sets a single position.
    const qsizetype colon = line.indexOf(u':');
    if (colon >= 0) {
      const QList<QStringView> head = words(line.first(colon));
      // Exactly one word may stand before the colon. "3 4: 1" reports "4", and ": 1" reports ":".
      if (head.size() != 1) {
        *problem = QStringLiteral("unexpected %1").arg(quoted(head.size() > 1 ? head[1] : QStringView(u":")));
        return false;
      }
      const auto lineNumber =
          decksyntax::decimal(head[0], 1, omr::kSheetLines, QStringLiteral("line"), problem);
      if (!lineNumber) return false;
      const QList<QStringView> values = words(line.sliced(colon + 1));
      // Fewer values than columns leave the remaining columns at zero. The row is built first, so
      // a bad darkness leaves the line as it was.
      if (values.size() > omr::kSheetColumns) {
        *problem =
            QStringLiteral("line %1 has more than %2 columns").arg(*lineNumber).arg(omr::kSheetColumns);
        return false;
      }
      std::array<std::uint8_t, omr::kSheetColumns> row{};
      for (qsizetype i = 0; i < values.size(); ++i) {
        const auto darkness = decksyntax::decimal(values[i], 0, 255, QStringLiteral("darkness"), problem);
        if (!darkness) return false;
        row[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(*darkness);
      }
      // The whole line is overwritten, which clears earlier marks on it.
      for (int column = 1; column <= omr::kSheetColumns; ++column)
        at(*lineNumber, column) = row[static_cast<std::size_t>(column - 1)];
      return true;
    }
    if (tokens.size() < 3) {
      *problem = QStringLiteral("a mark needs a line, a column and a darkness");
      return false;
    }
    if (tokens.size() > 3) {
      *problem = QStringLiteral("unexpected %1").arg(quoted(tokens[3]));
      return false;
    }
    const auto lineNumber =
        decksyntax::decimal(tokens[0], 1, omr::kSheetLines, QStringLiteral("line"), problem);
    if (!lineNumber) return false;
    const auto column =
        decksyntax::decimal(tokens[1], 1, omr::kSheetColumns, QStringLiteral("column"), problem);
    if (!column) return false;
    const auto darkness = decksyntax::decimal(tokens[2], 0, 255, QStringLiteral("darkness"), problem);
    if (!darkness) return false;
    at(*lineNumber, *column) = static_cast<std::uint8_t>(*darkness);
    return true;
  }

  std::uint8_t& at(int line, int column) {
    omr::MarkBuffer& buffer = m_side == DeckSheet::kBack ? m_back : m_front;
    return buffer[static_cast<std::size_t>((line - 1) * omr::kSheetColumns + (column - 1))];
  }

  // Each sheet starts clean: default fields, zeroed buffers, the front side, and an empty keyword
  // list, so each sheet keyword may be given once per sheet.
  void startSheet() {
    m_inSheet = true;
    m_sheet = DeckSheet{};
    m_front.fill(0);
    m_back.fill(0);
    m_side = DeckSheet::kFront;
    m_sheetKeywords.clear();
  }

  // Does nothing before the first sheet, so input without "sheet" yields a deck with no sheets.
  void finishSheet() {
    if (!m_inSheet) return;
    m_sheet.front = DeckSheet::marksFrom(m_front);
    m_sheet.back = DeckSheet::marksFrom(m_back);
    m_deck.sheets.append(std::move(m_sheet));
    m_inSheet = false;
  }

  QString m_source;
  Deck m_deck;
  QStringList m_readerKeywords;
  bool m_inSheet = false;
  DeckSheet m_sheet;
  QStringList m_sheetKeywords;
  DeckSheet::Side m_side = DeckSheet::kFront;
  // The sheet being read, whole, so that a later mark on a position simply
  // replaces an earlier one.
  omr::MarkBuffer m_front{};
  omr::MarkBuffer m_back{};
};

}  // namespace

// A fresh Parser is made for each call, so no state carries over between parses.
DeckParser::Result DeckParser::parse(const QByteArray& utf8, const QString& sourceName) {
  return Parser(sourceName).run(utf8);
}

DeckParser::Result DeckParser::parseFile(const QString& path) {
  QFile file(path);
  // An unopenable file gives an error with no line number.
  if (!file.open(QIODevice::ReadOnly)) {
    Result result;
    result.error = QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString());
    return result;
  }
  return parse(file.readAll(), path);
}
