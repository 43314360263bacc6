/*
 * Tests the two steps of sane_frame. problemWith vets a scanner's SANE_Parameters before any byte
 * is read, and toGrey turns the bytes read into a grey QImage. Each case builds its parameters
 * through the frame helper and is named in the failure message. The second test requires
 * problemWith to pass before calling toGrey, the same order the reading path keeps.
 */
#include "sane/SaneFrame.h"

#include <gtest/gtest.h>

namespace {

// Builds one last frame, so each case describes a single-pass frame; every field not set here
// stays zero.
SANE_Parameters frame(SANE_Frame format, int depth, int pixels, int lines, int bytesPerLine) {
  SANE_Parameters params{};
  params.format = format;
  params.last_frame = SANE_TRUE;
  params.depth = depth;
  params.pixels_per_line = pixels;
  params.lines = lines;
  params.bytes_per_line = bytesPerLine;
  return params;
}

// Parameters a scanner might send that would read outside the bytes or
// allocate without bound are refused before a byte is read.
TEST(SaneFrame, RefusesParametersThatCannotBeRead) {
  struct Case {
    const char* what;
    SANE_Parameters params;
  };
  // Worked numbers for the line-length cases: 1001 lineart pixels need 126 bytes, since 1001 / 8
  // rounds up to 126, so 125 is short. 1000 colour pixels at 16 bits need 1000 × 3 × 2 = 6000
  // bytes, so 5999 is short.
  const Case refused[] = {
      {"a compressed frame", frame(static_cast<SANE_Frame>(SANE_FRAME_BLUE + 1), 8, 1000, 1000, 1000)},
      {"4 bits a sample", frame(SANE_FRAME_GRAY, 4, 1000, 1000, 500)},
      {"no pixels", frame(SANE_FRAME_GRAY, 8, 0, 1000, 0)},
      {"negative pixels", frame(SANE_FRAME_GRAY, 8, -5, 1000, 1000)},
      {"lines wider than any page", frame(SANE_FRAME_GRAY, 8, 40000, 10, 40000)},
      {"no lines", frame(SANE_FRAME_GRAY, 8, 1000, 0, 1000)},
      {"more lines than any page", frame(SANE_FRAME_GRAY, 8, 1000, 40000, 1000)},
      {"a grey line shorter than its pixels", frame(SANE_FRAME_GRAY, 8, 1000, 1000, 999)},
      {"a lineart line shorter than its pixels", frame(SANE_FRAME_GRAY, 1, 1001, 1000, 125)},
      {"a colour line shorter than its pixels", frame(SANE_FRAME_RGB, 16, 1000, 1000, 5999)},
      {"a negative line length", frame(SANE_FRAME_GRAY, 8, 1000, 1000, -1)},
      {"a frame larger than the limit", frame(SANE_FRAME_RGB, 16, 29000, 29000, 6 * 29000)},
  };
  for (const Case& c : refused) EXPECT_FALSE(sane_frame::problemWith(c.params).isEmpty()) << c.what;

  // Longer lines are taken: 6004 bytes exceed the 6000 needed. Lines of -1 mean a length not known
  // beforehand.
  const Case taken[] = {
      {"grey", frame(SANE_FRAME_GRAY, 8, 1000, 1000, 1000)},
      {"lineart", frame(SANE_FRAME_GRAY, 1, 1001, 1000, 126)},
      {"unknown length", frame(SANE_FRAME_GRAY, 8, 1000, -1, 1000)},
      {"padded colour", frame(SANE_FRAME_RGB, 16, 1000, 1000, 6004)},
      {"one colour of three", frame(SANE_FRAME_GREEN, 8, 1000, 1000, 1000)},
  };
  for (const Case& c : taken) EXPECT_TRUE(sane_frame::problemWith(c.params).isEmpty()) << c.what;
}

// Of a frame cut short or of unknown length, the whole lines that came are
// the page; a part line is dropped, and no line at all is no page.
TEST(SaneFrame, KeepsTheWholeLinesThatCame) {
  struct Case {
    const char* what;
    int lines;
    qsizetype bytes;
    int expectedHeight;  ///< 0: no page
  };
  // Each line is 130 bytes for 128 pixels. So 50 × 130 + 77 bytes give 50 whole lines and the 77
  // are dropped, while 129 bytes fall short of one line.
  const Case cases[] = {
      {"all lines", 200, 200 * 130, 200},
      {"cut short in a line", 200, 50 * 130 + 77, 50},
      {"more bytes than lines", 200, 300 * 130, 200},
      {"unknown length", -1, 120 * 130 + 1, 120},
      {"not one whole line", 200, 129, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SANE_Parameters params = frame(SANE_FRAME_GRAY, 8, 128, c.lines, 130);
    ASSERT_TRUE(sane_frame::problemWith(params).isEmpty());
    QString problem;
    const QImage grey = sane_frame::toGrey(params, QByteArray(c.bytes, '\x40'), problem);
    EXPECT_EQ(grey.height(), c.expectedHeight);
    // A page comes exactly when no problem is reported.
    EXPECT_EQ(problem.isEmpty(), c.expectedHeight > 0);
    if (!grey.isNull()) {
      EXPECT_EQ(grey.width(), 128);
      // The fill byte 0x40 should come out as that grey at the last pixel of the last line.
      EXPECT_EQ(grey.pixelColor(127, grey.height() - 1), QColor(0x40, 0x40, 0x40));
    }
  }
}

}  // namespace
