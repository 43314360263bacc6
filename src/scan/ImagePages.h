#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

/// The pages an "images:" reader reads, one at a time and in order: the
/// image files of a folder in name order (a multi-page TIFF among them
/// gives all its pages), the pages of one image file, or the pages of a
/// PDF of scanned pages, rendered at kPdfDpi. Only the page handed out is
/// in memory, so a folder of 10,000 pages reads in the memory of one.
class ImagePages {
 public:
  /// A picture larger than this on either side is refused before it is
  /// decoded; one smaller is no page at any resolution a form is scanned at.
  static constexpr int kLargestSide = 30000;
  static constexpr int kSmallestSide = 100;
  /// The resolution PDF pages are rendered at.
  static constexpr int kPdfDpi = 200;

  struct Page {
    QString name;     ///< the file, and the page within it when it has several ("scan.tif, page 2")
    QImage image;     ///< null when the page could not be read
    QString problem;  ///< why it could not: unreadable, truncated, too large, too small
    /// The reader status a page source that is a device reports for this
    /// page instead of a picture (a scanner's paper jam); the page is then
    /// not analysed.
    std::optional<std::uint32_t> readerStatus;
  };

  virtual ~ImagePages() = default;

  /// The pages at `path`: a folder, an image file or a PDF file. Null, with
  /// `error` set, when there is nothing there to read (no such path, an
  /// empty folder, a file that is no image and no PDF, a PDF with no pages).
  static std::unique_ptr<ImagePages> open(const QString& path, QString& error);
  /// The pages of one picture file's bytes in `device`, named `name`.
  static std::unique_ptr<ImagePages> fromDevice(std::unique_ptr<QIODevice> device, const QString& name);

  /// The next page; nothing after the last.
  virtual std::optional<Page> next() = 0;
  /// How many pages are left, when it is known without reading them.
  virtual std::optional<int> remaining() const = 0;
};
