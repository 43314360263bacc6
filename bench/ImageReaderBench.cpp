// Scanned pages read from files on disk as the images reader reads them:
// a folder of 200 dpi grey A4 pages of 62 lines (PNG), each page decoded
// from its file and then analysed, one page in memory at a time, on one
// core. Prints the time per page spent decoding the files apart from the
// analysis, the sheets per second, and the process's peak memory.
//
//   image_reader_bench [PAGES] [png|jpg]   (default 10 PNG pages; the pages
//                                 are hard links to one file, so 10,000 cost
//                                 no disk; JPEG pages at quality 85)

#include "SyntheticPage.h"
#include "scan/ImagePages.h"
#include "scan/PageAnalyser.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const QString format =
      argc > 2 && QByteArray(argv[2]) == "jpg" ? QStringLiteral("jpg") : QStringLiteral("png");
  cv::setNumThreads(1);

  SyntheticPage page;
  page.dpi = 200;
  page.lines = 62;
  for (int line = 1; line <= page.lines; ++line) page.marks.push_back({line, (line * 7) % 48 + 1, 0.8});
  QTemporaryDir folder;
  const QString first = folder.filePath(QStringLiteral("page00001.") + format);
  if (!cv::imwrite(first.toStdString(), page.draw(), {cv::IMWRITE_JPEG_QUALITY, 85})) return 1;
  for (int k = 2; k <= pages; ++k) {
    const QString name = folder.filePath(QStringLiteral("page%1.%2").arg(k, 5, 10, QChar(u'0')).arg(format));
    if (::link(first.toLocal8Bit().constData(), name.toLocal8Bit().constData()) != 0) return 1;
  }

  QString error;
  std::unique_ptr<ImagePages> source = ImagePages::open(folder.path(), error);
  if (!source) return 1;
  const PageAnalyser analyser;
  double decoding = 0;
  double analysing = 0;
  int read = 0;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const auto decodeStart = std::chrono::steady_clock::now();
    std::optional<ImagePages::Page> next = source->next();
    decoding += millisecondsSince(decodeStart);
    if (!next) break;
    const auto analysisStart = std::chrono::steady_clock::now();
    if (analyser.analyse(next->image).lineCount == page.lines) ++read;
    analysing += millisecondsSince(analysisStart);
  }
  const double total = millisecondsSince(start);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("pages: %d (%s), read as 62-line sheets: %d\n", pages, qPrintable(format), read);
  std::printf("decoding the files: %.1f ms per page\n", decoding / pages);
  std::printf("analysis: %.1f ms per page\n", analysing / pages);
  std::printf("sheets per second: %.0f\n", 1000.0 * pages / total);
  std::printf("peak memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return read == pages ? 0 : 1;
}
