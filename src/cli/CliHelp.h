#pragma once

#include <QString>

/// The part of the usage text that describes one command: its lines from
/// the one that starts with the command's name to the next command's,
/// without the common indent. Empty when the usage names no such command.
QString commandHelp(const QString& usage, const QString& command);

/// What follows the usage in --help: the exit codes and the program folder.
QString helpEpilogue();
