#pragma once

#include <sane/sane.h>

#include <QByteArray>
#include <QImage>
#include <QString>

/// SANE frames made into the grey pictures the images reader analyses. A
/// frame is grey or RGB, or one colour of a three-pass scan, at 1, 8 or 16
/// bits a sample; its parameters come from the scanner and are checked
/// before a byte is read or a pixel is made.
namespace sane_frame {

/// A frame larger than this is refused: at 600 dpi a colour A4 page takes
/// about 100 MiB, so this leaves room and still bounds the read-ahead.
constexpr qint64 kMostBytes = qint64(256) * 1024 * 1024;

/// Why a frame with `params` cannot be taken (a format or depth not read,
/// a line too short for its pixels, a picture too large or too small);
/// empty when it can.
QString problemWith(const SANE_Parameters& params);

/// How many bytes of the frame to keep at most: all its lines when the
/// height is known, else as many lines as a page may have (within
/// kMostBytes). Only for parameters without a problem.
qint64 byteLimit(const SANE_Parameters& params);

/// The frame's whole lines in `bytes` as a Format_Grayscale8 picture; a
/// frame of one colour gives that colour's plane. A frame cut short keeps
/// the lines that came; null, with `problem` set, when none did.
QImage toGrey(const SANE_Parameters& params, const QByteArray& bytes, QString& problem);

/// The grey page of a three-pass scan's red, green and blue planes; null,
/// with `problem` set, when their sizes differ.
QImage fromPlanes(const QImage& red, const QImage& green, const QImage& blue, QString& problem);

}  // namespace sane_frame
