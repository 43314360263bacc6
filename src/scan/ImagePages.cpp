/*
 * Opens a path as a source of page images. A folder becomes FolderPages over its image files, a
 * file starting with the PDF header becomes PdfPages rendered through Poppler, and any other file
 * Qt recognises as a picture becomes FilePages. Every source yields pages through next(): a page
 * that cannot be read comes with a problem text instead of an image, and the end comes as nothing.
 * Sizes are checked before decoding or rendering, so an oversized page costs no memory.
 */
#include "scan/ImagePages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include <poppler-qt6.h>

#include <algorithm>

namespace {

// An empty text means the size is acceptable.
QString sizeProblem(const QSize& size) {
  if (size.width() > ImagePages::kLargestSide || size.height() > ImagePages::kLargestSide)
    return QStringLiteral("the picture is %1 x %2 pixels, larger than a scanned page can be (%3 at most)")
        .arg(size.width())
        .arg(size.height())
        .arg(ImagePages::kLargestSide);
  if (size.width() < ImagePages::kSmallestSide || size.height() < ImagePages::kSmallestSide)
    return QStringLiteral("the picture is %1 x %2 pixels, too small for a page")
        .arg(size.width())
        .arg(size.height());
  return {};
}

// The pages of one image file, read through Qt's image readers; a TIFF may
// hold several.
class ImageFilePages {
 public:
  explicit ImageFilePages(const QString& path)
      : ImageFilePages(std::make_unique<QFile>(path), QFileInfo(path).fileName()) {}
  ImageFilePages(std::unique_ptr<QIODevice> device, QString name)
      : m_device(std::move(device)), m_name(std::move(name)), m_reader(m_device.get()) {
    m_reader.setAutoTransform(true);
    // An unreadable file still counts as one page, which next() then reports with the reader's
    // error; an image count of 0 also becomes 1.
    m_count = m_reader.canRead() ? std::max(1, m_reader.imageCount()) : 1;
  }

  int count() const { return m_count; }

  std::optional<ImagePages::Page> next() {
    if (m_read >= m_count) return std::nullopt;
    ImagePages::Page page;
    page.name = m_name;
    if (m_count > 1) page.name += QStringLiteral(", page %1").arg(m_read + 1);
    // The first page is read where the reader stands; each later one needs a jump.
    if (m_read > 0 && !m_reader.jumpToNextImage()) {
      page.problem = QStringLiteral("the page cannot be found in the file");
      m_read = m_count;  // the rest cannot be reached either
      return page;
    }
    ++m_read;
    if (!m_reader.canRead()) {
      page.problem = QStringLiteral("not a picture Korvel can read (%1)").arg(m_reader.errorString());
      return page;
    }
    // The size comes from the file's header, before any pixels are decoded.
    page.problem = sizeProblem(m_reader.size());
    if (!page.problem.isEmpty()) return page;
    if (!m_reader.read(&page.image)) {
      page.problem = QStringLiteral("the picture cannot be read: %1").arg(m_reader.errorString());
      // The image is cleared so a failed read leaves a problem and no image.
      page.image = QImage();
    }
    return page;
  }

 private:
  std::unique_ptr<QIODevice> m_device;
  QString m_name;
  QImageReader m_reader;
  int m_count = 1;
  int m_read = 0;
};

class FilePages : public ImagePages {
 public:
  explicit FilePages(const QString& path) : m_file(path) {}
  FilePages(std::unique_ptr<QIODevice> device, QString name) : m_file(std::move(device), std::move(name)) {}
  std::optional<Page> next() override { return m_file.next(); }
  std::optional<int> remaining() const override { return std::nullopt; }

 private:
  ImageFilePages m_file;
};

// Every image file of a folder, in name order, each with all its pages.
class FolderPages : public ImagePages {
 public:
  explicit FolderPages(QStringList files) : m_files(std::move(files)) {}

  // A file's problem pages are returned like any other; only an exhausted file moves on to the
  // next.
  std::optional<Page> next() override {
    for (;;) {
      if (m_current) {
        if (auto page = m_current->next()) return page;
        m_current.reset();
      }
      if (m_next >= m_files.size()) return std::nullopt;
      m_current = std::make_unique<ImageFilePages>(m_files[m_next++]);
    }
  }
  // A TIFF may hold several pages; only the files are counted.
  std::optional<int> remaining() const override { return std::nullopt; }

 private:
  QStringList m_files;
  qsizetype m_next = 0;
  std::unique_ptr<ImageFilePages> m_current;
};

class PdfPages : public ImagePages {
 public:
  PdfPages(std::unique_ptr<Poppler::Document> document, QString name)
      : m_document(std::move(document)), m_name(std::move(name)) {}

  std::optional<Page> next() override {
    if (m_next >= m_document->numPages()) return std::nullopt;
    const int index = m_next++;
    Page page;
    page.name = QStringLiteral("%1, page %2").arg(m_name).arg(index + 1);
    const std::unique_ptr<Poppler::Page> pdfPage(m_document->page(index));
    if (!pdfPage) {
      page.problem = QStringLiteral("the page cannot be read");
      return page;
    }
    // Points are 1/72 inch.
    const QSizeF points = pdfPage->pageSizeF();
    // A 612 x 792 point page at 200 dpi gives 1700 x 2200 pixels.
    const QSize pixels((points * kPdfDpi / 72.0).toSize());
    page.problem = sizeProblem(pixels);
    if (!page.problem.isEmpty()) return page;
    page.image = pdfPage->renderToImage(kPdfDpi, kPdfDpi);
    if (page.image.isNull()) page.problem = QStringLiteral("the page cannot be rendered");
    return page;
  }
  // Exact, since a PDF's page count is known from the start.
  std::optional<int> remaining() const override { return m_document->numPages() - m_next; }

 private:
  std::unique_ptr<Poppler::Document> m_document;
  QString m_name;
  int m_next = 0;
};

bool isPdf(const QString& path) {
  QFile file(path);
  // Recognised by its first five bytes, whatever its extension.
  return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

QStringList imageFilesIn(const QString& folder) {
  QStringList patterns;
  for (const char* extension : {"png", "jpg", "jpeg", "tif", "tiff", "bmp", "webp"})
    patterns << QStringLiteral("*.%1").arg(QLatin1String(extension));
  QStringList files;
  const QDir dir(folder);
  // Only readable files with these extensions, sorted by name with case ignored.
  for (const QString& name :
       dir.entryList(patterns, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase))
    files << dir.filePath(name);
  return files;
}

}  // namespace

std::unique_ptr<ImagePages> ImagePages::open(const QString& path, QString& error) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) {
    error = QStringLiteral("no such folder or file: %1").arg(path);
    return nullptr;
  }
  if (info.isDir()) {
    QStringList files = imageFilesIn(path);
    if (files.isEmpty()) {
      error = QStringLiteral("no image files in %1").arg(path);
      return nullptr;
    }
    return std::make_unique<FolderPages>(std::move(files));
  }
  if (isPdf(path)) {
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked()) {
      error = QStringLiteral("%1 is a PDF that cannot be read").arg(path);
      return nullptr;
    }
    if (document->numPages() <= 0) {
      error = QStringLiteral("%1 has no pages").arg(path);
      return nullptr;
    }
    return std::make_unique<PdfPages>(std::move(document), info.fileName());
  }
  // An unrecognised file fails here at open rather than at its first page.
  if (QImageReader(path).format().isEmpty()) {
    error = QStringLiteral("%1 is neither a picture nor a PDF").arg(path);
    return nullptr;
  }
  return std::make_unique<FilePages>(path);
}

// No format check is made here; an unreadable device shows up as a problem page from next().
std::unique_ptr<ImagePages> ImagePages::fromDevice(std::unique_ptr<QIODevice> device, const QString& name) {
  return std::make_unique<FilePages>(std::move(device), name);
}
