#pragma once

#include <sane/sane.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

/// Sets an open scanner up for reading printed forms: the document feeder
/// as source when there is one (its duplex source first), grey, at the
/// resolution the form needs, over a page's whole width and length. What
/// the scanner does not offer is left as it is. Every call is made on the
/// thread that owns the handle.
class ScannerSetup {
 public:
  /// The resolution asked for: the form's smallest marks keep enough
  /// pixels, and a page stays small enough to read ahead.
  static constexpr double kDpi = 200;
  /// Below this the timing track's marks blur together.
  static constexpr double kLowestDpi = 150;
  /// Width and length scanned, in mm: a letter page's width and an A4
  /// page's length, so either paper fits.
  static constexpr double kPageWidthMm = 216;
  static constexpr double kPageLengthMm = 297;

  /// A SANE option set by name to a value written as text ("yes", "200",
  /// "Grid"), after the program's own choices.
  using DeviceOption = std::pair<QByteArray, QByteArray>;

  /// For the open scanner `handle`, of SANE's device type `deviceType`
  /// ("sheetfed scanner", ...).
  ScannerSetup(SANE_Handle handle, const QString& deviceType) : m_handle(handle), m_deviceType(deviceType) {}

  /// Sets the source, mode, resolution and scan area, then `more`; false,
  /// with `error` set, when one of `more` cannot be set.
  bool apply(const QList<DeviceOption>& more, QString& error);

  /// What was chosen, for the operator: "source ADF Duplex, mode Gray, 200 dpi".
  QString description() const;
  /// Whether pages come from a feeder, so a batch has many pages; from
  /// glass, each batch is one page.
  bool feeds() const { return m_feeds; }
  /// The resolution the scanner was left at, 0 when it does not say.
  double dpi() const { return m_dpi; }

 private:
  void chooseSource();
  void chooseMode();
  void chooseResolution();
  void chooseArea();
  bool setText(const QByteArray& name, const QByteArray& value, QString& error);

  SANE_Handle m_handle;
  QString m_deviceType;
  QString m_source;
  QString m_mode;
  bool m_feeds = false;
  double m_dpi = 0;
};
