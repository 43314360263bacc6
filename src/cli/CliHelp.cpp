#include "CliHelp.h"

#include <QStringList>

namespace {

// Commands start at this indent in the usage text; their descriptions and
// continued option lines are indented further.
constexpr qsizetype kCommandIndent = 2;

bool startsCommand(const QString& line) {
  return line.size() > kCommandIndent && line.first(kCommandIndent).trimmed().isEmpty() &&
         !line.at(kCommandIndent).isSpace();
}

}  // namespace

QString commandHelp(const QString& usage, const QString& command) {
  // A command may take several entries (journal show, journal stats).
  QStringList section;
  bool inside = false;
  for (const QString& line : usage.split(u'\n')) {
    if (startsCommand(line)) inside = line.mid(kCommandIndent).section(u' ', 0, 0) == command;
    else if (!line.startsWith(u' ')) inside = false;
    if (!inside) continue;
    // Each entry of the command reads as a command line of its own.
    section.append(startsCommand(line) ? QStringLiteral("korvel-cli ") + line.mid(kCommandIndent) : line);
  }
  return section.join(u'\n');
}

QString helpEpilogue() {
  return QStringLiteral(
      "  help COMMAND                   describe one command\n"
      "options of their own: --help, --version\n"
      "exit codes:\n"
      "  0  the command did its work (for read and density: the run ended)\n"
      "  1  the command ran but could not do its work (a file it could not read or write)\n"
      "  2  usage error: an unknown command, a missing or unknown option\n"
      "  3  the answers ran out; the run was ended cleanly, every record written kept\n"
      "  4  the program itself ends (the operator refused to go on)\n"
      "program folder (sekonic.ini, the layouts, side files): --folder DIR, else\n"
      "KORVEL_HOME, else the executable's folder when it can be written and the\n"
      "program is not installed, else ~/.local/share/korvel, which an installed\n"
      "program fills on its first start with the layouts and settings it ships");
}
