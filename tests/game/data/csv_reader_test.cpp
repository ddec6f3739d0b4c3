/*
 * Checks how table text becomes typed rows: bytes are decoded to UTF-8, split into lines and
 * cells, and each cell is kept as an int32, a float or a string. The parse cases print each row as
 * one string, so a mismatch shows line, column, kind and value together. The later tests cover
 * turning a value back into text, and the decoding that comes before parsing.
 */
#include "game/data/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "game/data/text_decoding.h"

using namespace game;

namespace game {
namespace {

// Rows as "column=value" texts with the value's kind, so one string shows a whole row.
std::string Describe(const CSVValue& v) {
  // The integer 100 and the float 100 both print as "100"; the prefix is what lets the 1e2 case
  // prove the cell became a float.
  if (std::holds_alternative<int32_t>(v)) return "i:" + CSVValueText(v);
  if (std::holds_alternative<float>(v)) return "f:" + CSVValueText(v);
  return "s:" + std::get<std::string>(v);
}

std::vector<std::string> Rows(std::string_view text) {
  std::vector<std::string> out;
  for (const CSVRow& row : CSVReader::ParseData(text)) {
    // Lines count from 1 with the header included, so the first data row starts with "2|".
    std::string s = std::to_string(row.Line()) + "|";
    for (const auto& [name, value] : row.Cells()) s += name + "=" + Describe(value) + ";";
    out.push_back(s);
  }
  return out;
}

struct ParseCase {
  // Becomes part of the gtest name, so it must be unique and hold just letters, digits and
  // underscores.
  const char* name;
  std::string text;
  std::vector<std::string> rows;
};

class CSVParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CSVParse, Rows) { EXPECT_EQ(Rows(GetParam().text), GetParam().rows); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CSVParse,
    ::testing::Values(
        ParseCase{"QuotedComma", "A,B,C\na,\"b,c\",d\n", {"2|A=s:a;B=s:b,c;C=s:d;"}},
        ParseCase{"EmptyFirstCellEndsTable", "A,B\n1,x\n,y\n3,z\n", {"2|A=i:1;B=s:x;"}},
        ParseCase{"EmptyLineEndsTable", "A\n1\n\n2\n", {"2|A=i:1;"}},
        // A quoted empty first cell is not empty before its quotes are stripped.
        ParseCase{"QuotedEmptyFirstCellIsARow", "A,B\n\"\",x\n", {"2|A=s:;B=s:x;"}},
        ParseCase{"HeaderOnly", "A,B\n", {}},
        ParseCase{"NoLineBreakAtAll", "A,B", {}},
        ParseCase{"EveryLineBreakKind", "A\r\n1\n\r2\r3\n4", {"2|A=i:1;", "3|A=i:2;", "4|A=i:3;", "5|A=i:4;"}},
        ParseCase{"CrLfCrLfIsTwoBreaks", "A\r\n\r\n1\n", {}},
        ParseCase{"EscapedLineBreak", "A,B\n1,\"one\\ntwo\"\n", {"2|A=i:1;B=s:one\ntwo;"}},
        ParseCase{"OtherBackslashesDropped", "A,B\n1,a\\b\\\\c\n", {"2|A=i:1;B=s:abc;"}},
        ParseCase{"QuotesOnlyTrimmedAtEdges", "A,B\n1,\"say \"\"hi\"\"\"\n", {"2|A=i:1;B=s:say \"\"hi;"}},
        ParseCase{"NumbersAndText", "I,F,N,S\n-7,2.5,1e2,Fish01\n", {"2|I=i:-7;F=f:2.5;N=f:100;S=s:Fish01;"}},
        ParseCase{"IntegerWithSpaces", "A,B\n 5 ,x\n", {"2|A=i:5;B=s:x;"}},
        ParseCase{"TooBigForInt32IsFloat", "A\n3000000000\n", {"2|A=f:3000000000;"}},
        ParseCase{"InfinityAndNanStayText", "A,B\nNaN,Infinity\n", {"2|A=s:NaN;B=s:Infinity;"}},
        ParseCase{"ShortLineLacksColumns", "A,B,C\n1,2\n", {"2|A=i:1;B=i:2;"}},
        ParseCase{"ExtraCellsIgnored", "A\n1,2,3\n", {"2|A=i:1;"}},
        ParseCase{"LaterEqualHeaderWins", "A,A\n1,2\n", {"2|A=i:2;"}},
        ParseCase{"HeaderCellsKeepQuotes", "\"A\",B\n1,2\n", {"2|\"A\"=i:1;B=i:2;"}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(CSVValueText, ReadsBackForTheLoaders) {
  EXPECT_EQ(CSVValueText(CSVValue{2.0f}), "2");
  EXPECT_EQ(CSVValueText(CSVValue{1.25f}), "1.25");
  EXPECT_EQ(CSVValueText(CSVValue{0.1f}), "0.1");
  EXPECT_EQ(CSVValueText(CSVValue{1000000.0f}), "1000000");
  EXPECT_EQ(CSVValueText(CSVValue{1e20f}), "1E+20");
  EXPECT_EQ(CSVValueText(CSVValue{int32_t{-3}}), "-3");
}

TEST(TableDecoding, ByteOrderMarkMeansUtf8) {
  // The same bytes without the mark would be read as EUC-KR, as in the next test.
  const auto rows = CSVReader::ParseBytes("\xEF\xBB\xBFName,No\n\xE9\xA4\x90\xE5\x8E\x85,1\n");
  ASSERT_EQ(rows.size(), 1u);
  // The mark is dropped, so the first header cell is exactly "Name".
  ASSERT_NE(rows[0].Find("Name"), nullptr);
  EXPECT_EQ(CSVValueText(*rows[0].Find("Name")), "\xE9\xA4\x90\xE5\x8E\x85");  // 餐厅
}

TEST(TableDecoding, WithoutMarkTheBytesAreEucKr) {
  // "생선" (fish) in EUC-KR is BB FD BC B1.
  const auto rows = CSVReader::ParseBytes("Name,No\n\xBB\xFD\xBC\xB1,1\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(CSVValueText(*rows[0].Find("Name")), "\xEC\x83\x9D\xEC\x84\xA0");
}

TEST(TableDecoding, BrokenBytesBecomeReplacementCharacters) {
  // The literal is split because "\xFFb" would read the b as another hex digit.
  EXPECT_EQ(DecodeEucKr("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(DecodeEucKr("a\xBB"), "a\xEF\xBF\xBD");  // cut off by the end of the file
  // Broken UTF-8 gives one replacement character (EF BF BD) per byte here: C0 AF becomes two, and
  // so does the cut-off E2 82 below once its mark is dropped.
  EXPECT_EQ(SanitizeUtf8("a\xC0\xAF" "b"), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
  EXPECT_EQ(DecodeTableBytes("\xEF\xBB\xBF\xE2\x82"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace game
