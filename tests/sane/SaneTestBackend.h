#pragma once

// SANE's own test backend as the only scanner: a private configuration
// folder (dll.conf naming the backend, test.conf setting it up) that
// SANE_CONFIG_DIR points at before SANE starts. korvel-cli started by a
// test inherits it.
//
// The backend offers one device, test:0, with a flatbed and an
// "Automatic Document Feeder" that runs empty (SANE_STATUS_NO_DOCS) after
// 10 pages and is full again at the next start. Its pages show a grid of
// 10 mm squares unless a test asks for another picture.

namespace sane_test {

constexpr int kFeederPages = 10;

}  // namespace sane_test
