#pragma once

// The layout of the scoring tests: NO (4 digits, the identity), KT (the
// booklet, A to C) and four five-choice questions Q1 to Q4; a record is 9
// characters.
namespace scoring_test {

inline constexpr char kSmallLayout[] =
    "62=48=8=N=*= =\r\n"
    "04=13=26=29=00=D=0123456789=G=NO=Numara=\r\n"
    "17=17=26=28=00=Y=ABC=W=KT=Kitapcik=\r\n"
    "37=37=03=07=00=Y=ABCDE==Q1=Soru 1=\r\n"
    "38=38=03=07=00=Y=ABCDE==Q2=Soru 2=\r\n"
    "39=39=03=07=00=Y=ABCDE==Q3=Soru 3=\r\n"
    "40=40=03=07=00=Y=ABCDE==Q4=Soru 4=\r\n";

}  // namespace scoring_test
