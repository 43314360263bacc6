#pragma once

// The files of the hand-worked table (HandWorkedTableTest.cpp works its
// scores and statistics out in its comments), for the small layout: the
// scoring file, the key records and the candidates' records.
namespace scoring_test {

inline constexpr char kRules[] = R"({"points": 2, "wrong_penalty": 0.25,
  "sections": [{"name": "S1", "questions": "Q1..Q2"}, {"name": "S2", "questions": ["Q3", "Q4"]}],
  "keys": {"B": {"Q2": "AC"}}})";

inline constexpr char kKey[] = "0000AABC \r\n0000BB*DE\r\n0000CCCCC\r\n";

inline constexpr char kData[] =
    "0001AABCD\r\n"
    "0002AABE \r\n"
    "0003AA* A\r\n"
    "0004ADBCB\r\n"
    "0005BBADE\r\n"
    "0006BBCDA\r\n"
    "0007BCC A\r\n";

}  // namespace scoring_test
