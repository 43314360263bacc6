#pragma once

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

/// Whether standard input is a terminal a person types at, rather than a
/// file or a pipe: only then are questions asked there.
inline bool standardInputIsTerminal() {
#ifdef Q_OS_WIN
  return _isatty(_fileno(stdin)) != 0;
#else
  return isatty(fileno(stdin)) != 0;
#endif
}
