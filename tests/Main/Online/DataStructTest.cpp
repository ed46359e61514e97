// The keyed tree: the writer's text byte for byte, the encoded real, the JSON merge rules, the
// setters and getters with their paths, the escaping of names and strings, and look-ups in an
// object of thousands of children through its index by name hash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DataStructSamples.h"
#include "VunksVUD/Online/DataStruct.h"

namespace {

std::string Text(const DataStructTree& tree) {
  std::string text;
  EXPECT_EQ(tree.WriteText(&text), DataStructTree::kOk);
  return text;
}

// ---- The writer -----------------------------------------------------------------------------

TEST(DataStructWriterTest, WritesTheTextByteForByte) {
  struct Case {
    const char* what;
    void (*build)(DataStructTree&);
    const char* text;
  };
  const Case cases[] = {
      {"empty tree", [](DataStructTree&) {}, "{\n\n}\n"},
      {"an integer VE, then an object S holding MT true",
       [](DataStructTree& t) {
         t.SetInteger(5, "VE", "");
         t.SetBoolean(true, "MT", "S");
       },
       "{\n\"VE\" : 5 \n,\n\"S\" : \n\t{\n\"MT\" : true\n\t}\n\n}\n"},
      {"each type followed by another, then each type last, nested two deep",
       [](DataStructTree& t) {
         t.SetInteger(-3, "i", "A");
         t.SetReal("r", "A", 1.0);
         t.SetBoolean(false, "b", "A");
         t.SetString("x y", "s", "A");
         t.SetInteger(7, "n", "A.O");
         t.SetString("", "z", "A");
         t.SetReal("last", "A.P", -2.5);
         t.SetBoolean(true, "t", "B");
         t.SetInteger(9223372036854775807LL, "max", "");
       },
       "{\n"
       "\"A\" : \n\t{\n"
       "\"i\" : -3 , \n"
       "\"r\" : \"^0000803F\" , \n"
       "\"b\" : false,\n"
       "\"s\" : \"x y\",\n"
       "\"O\" : \n\t\t{\n\"n\" : 7 \n\t\t},\n"
       "\"z\" : \"\",\n"
       "\"P\" : \n\t\t{\n\"last\" : \"^000020C0\" \n\t\t}\n"
       "\t}\n"
       ",\n"
       "\"B\" : \n\t{\n\"t\" : true\n\t}\n"
       ",\n"
       "\"max\" : 9223372036854775807 \n"
       "\n}\n"},
      {"an empty object among the root's children",
       [](DataStructTree& t) {
         t.SetString("v", "s", "");
         t.GetRoot()->AppendChild(std::make_unique<DataStruct>(DataStruct::kObject, "E"));
         t.SetBoolean(false, "f", "");
       },
       "{\n\"s\" : \"v\"\n,\n\"E\" : \n\t{\n\t}\n,\n\"f\" : false\n\n}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataStructTree tree;
    c.build(tree);
    EXPECT_EQ(Text(tree), c.text);
    // What the writer makes, the reader takes back, numbers as reals.
    DataStructTree back;
    EXPECT_EQ(back.ParseInto(c.text), DataStructTree::kOk);
  }
  DataStructTree tree;
  EXPECT_EQ(tree.WriteText(nullptr), DataStructTree::kFailed);
  std::string appended = "kept";
  tree.WriteText(&appended);
  EXPECT_EQ(appended, "kept{\n\n}\n");
}

// ---- The encoded real -----------------------------------------------------------------------

TEST(DataStructRealTest, EncodesTheSinglePatternLowByteFirst) {
  EXPECT_EQ(EncodeDataStructReal(1.0), "^0000803F");
  EXPECT_EQ(EncodeDataStructReal(-2.5), "^000020C0");
  EXPECT_EQ(EncodeDataStructReal(0.0), "^00000000");
  EXPECT_EQ(EncodeDataStructReal(0.1), "^CDCCCC3D");  // rounded to single precision
  // Beyond the largest single: the largest single up to half a step above it, then infinity.
  EXPECT_EQ(EncodeDataStructReal(3.4028235e38), "^FFFF7F7F");
  EXPECT_EQ(EncodeDataStructReal(-1e300), "^000080FF");
  EXPECT_EQ(EncodeDataStructReal(1e300), "^0000807F");
  struct Case {
    const char* text;
    bool isReal;
    double value;
  };
  const Case cases[] = {
      {"^0000803F", true, 1.0},      {"\x1F" "0000803F", true, 1.0}, {"^000020C0", true, -2.5},
      {"^0000803f", false, 0},       {"^0000803", false, 0},         {"^0000803F0", false, 0},
      {"~0000803F", false, 0},       {"^0000G03F", false, 0},        {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = -7.0;
    EXPECT_EQ(DecodeDataStructReal(c.text, &value), c.isReal);
    if (c.isReal) {
      EXPECT_EQ(value, c.value);
    }
    // The same text as a JSON member: a real node, or a string node holding the text.
    std::string json = "{\"A\":\"";
    json += c.text[0] == 0x1F ? std::string("\\u001f") + (c.text + 1) : std::string(c.text);
    json += "\"}";
    DataStructTree tree;
    ASSERT_EQ(tree.ParseInto(json.c_str()), DataStructTree::kOk);
    EXPECT_EQ(tree.Find("A", c.isReal ? DataStruct::kReal : DataStruct::kString) != nullptr, true);
    if (c.isReal) {
      EXPECT_EQ(tree.GetReal("A", nullptr, 0.0), c.value);
    } else {
      EXPECT_STREQ(tree.GetString("A", "none").c_str(), c.text);
    }
  }
  EXPECT_FALSE(DecodeDataStructReal(nullptr, nullptr));
}

// ---- The JSON merge -------------------------------------------------------------------------

TEST(DataStructMergeTest, NewMembersBecomeNodesInDocumentOrder) {
  DataStructTree tree;
  ASSERT_EQ(tree.ParseInto(R"({"z": 0.1, "y": "text", "x": true, "w": {"v": 12345678901, "u": -0}, "t": 1e2})"),
            DataStructTree::kOk);
  const DataStruct* root = tree.GetRoot();
  ASSERT_EQ(root->GetChildCount(), 5u);
  const char* names[] = {"z", "y", "x", "w", "t"};
  const DataStruct::Type types[] = {DataStruct::kReal, DataStruct::kString, DataStruct::kBoolean, DataStruct::kObject,
                                    DataStruct::kReal};
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_STREQ(root->GetChild(i)->GetName().c_str(), names[i]);
    EXPECT_EQ(root->GetChild(i)->GetType(), types[i]);
  }
  // A new number is a real in double precision, whatever its form in the text.
  EXPECT_EQ(tree.GetReal("z", nullptr, 0.0), 0.1);
  EXPECT_EQ(tree.GetReal("w.v", nullptr, 0.0), 12345678901.0);
  EXPECT_EQ(tree.GetReal("t", nullptr, 0.0), 100.0);
  EXPECT_EQ(tree.GetInteger("w.v", 0), 12345678901);
}

TEST(DataStructMergeTest, MembersUpdateOnlyChildrenOfTheirKind) {
  DataStructTree tree;
  tree.SetInteger(5, "int", "");
  tree.SetReal("real", "", 2.0);
  tree.SetString("old", "str", "");
  tree.SetBoolean(false, "flag", "");
  tree.SetInteger(1, "inner", "obj");
  const std::string before = Text(tree);
  // Every member here meets a child of another kind and is ignored.
  ASSERT_EQ(tree.ParseInto(R"({"int": 9, "real": "text", "str": "^0000803F", "flag": 1, "obj": false,
                               "int": {"a": 1}, "real": true, "str": 3})"),
            DataStructTree::kOk);
  EXPECT_EQ(Text(tree), before);
  // Members of the same kind update: a number is rounded to single precision for a real child.
  ASSERT_EQ(tree.ParseInto(R"({"real": 0.1, "str": "new", "flag": true, "obj": {"added": "^000020C0"}})"),
            DataStructTree::kOk);
  EXPECT_EQ(tree.GetReal("real", nullptr, 0.0), static_cast<double>(0.1f));
  EXPECT_STREQ(tree.GetString("str", "").c_str(), "new");
  EXPECT_TRUE(tree.GetBoolean("flag", false));
  EXPECT_EQ(tree.GetReal("obj.added", nullptr, 0.0), -2.5);
  EXPECT_EQ(tree.GetInteger("int", 0), 5);
  ASSERT_EQ(tree.ParseInto(R"({"real": "^0000803F"})"), DataStructTree::kOk);
  EXPECT_EQ(tree.GetReal("real", nullptr, 0.0), 1.0);
  EXPECT_EQ(tree.GetRoot()->GetChildCount(), 5u);
}

TEST(DataStructMergeTest, ParsingTheSameTextTwiceAddsNoSecondChild) {
  const char* text = R"({"a": 1.5, "b": {"c": "x", "d": {"e": false}}, "f": "^0000803F"})";
  DataStructTree tree;
  ASSERT_EQ(tree.ParseInto(text), DataStructTree::kOk);
  const std::string once = Text(tree);
  ASSERT_EQ(tree.ParseInto(text), DataStructTree::kOk);
  EXPECT_EQ(Text(tree), once);
  EXPECT_EQ(tree.GetRoot()->GetChildCount(), 3u);
  EXPECT_EQ(tree.FindObject("b")->GetChildCount(), 2u);
  // A member given twice in one text meets its own first node the second time.
  DataStructTree twice;
  ASSERT_EQ(twice.ParseInto(R"({"a": "x", "a": 1, "a": "y"})"), DataStructTree::kOk);
  EXPECT_EQ(twice.GetRoot()->GetChildCount(), 1u);
  EXPECT_STREQ(twice.GetString("a", "").c_str(), "y");
}

TEST(DataStructMergeTest, CommentsArraysAndNullsAreLeftOut) {
  DataStructTree tree;
  ASSERT_EQ(tree.ParseInto(R"({"Comment": "about", "n": null, "list": [1, {"in": true}, [2]], "Comment": {"x": 1},
                               "o": {"Comment": 5, "k": [], "kept": true}, "after": 2})"),
            DataStructTree::kOk);
  const DataStruct* root = tree.GetRoot();
  ASSERT_EQ(root->GetChildCount(), 2u);
  EXPECT_STREQ(root->GetChild(0)->GetName().c_str(), "o");
  EXPECT_STREQ(root->GetChild(1)->GetName().c_str(), "after");
  EXPECT_EQ(tree.FindObject("o")->GetChildCount(), 1u);
  EXPECT_TRUE(tree.GetBoolean("o.kept", false));
  EXPECT_EQ(tree.Find("in", DataStruct::kBoolean), nullptr);
}

TEST(DataStructMergeTest, TextsThatFailLeaveTheTreeAsItWas) {
  DataStructTree tree;
  tree.SetInteger(1, "kept", "a");
  const std::string before = Text(tree);
  const char* texts[] = {
      "",           "{",      "[1, 2]",        "5",           "\"text\"",    "null",
      "{\"x\": 1,}", "{\"new\": 1, \"a\": {\"more\": true}, \"bad\": }", "{\"x\": 1} {", "{\"s\": \"\xC3\"}",
      "{\"s\": \"\\ud800\"}", "{\"s\": \"a\tb\"}",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(tree.ParseInto(text), DataStructTree::kFailed);
    EXPECT_EQ(Text(tree), before);
  }
  EXPECT_EQ(tree.ParseInto(nullptr), DataStructTree::kFailed);
  // Into a given node: an object takes the members, any other node refuses the text.
  ASSERT_EQ(tree.ParseInto(R"({"b": true})", tree.FindObject("a")), DataStructTree::kOk);
  EXPECT_TRUE(tree.GetBoolean("a.b", false));
  EXPECT_EQ(tree.ParseInto(R"({"c": true})", tree.Find("a.kept", DataStruct::kInteger)), DataStructTree::kFailed);
}

// ---- Setters, getters and paths -------------------------------------------------------------

TEST(DataStructPathTest, SettersCreateThePathAndKeepOtherTypes) {
  DataStructTree tree;
  tree.SetInteger(3, "c", "a.b");
  ASSERT_NE(tree.FindObject("a"), nullptr);
  ASSERT_NE(tree.FindObject("a.b"), nullptr);
  EXPECT_EQ(tree.GetInteger("a.b.c", 0), 3);
  tree.SetInteger(4, "c", "a.b");  // the same type replaces the value
  EXPECT_EQ(tree.GetInteger("a.b.c", 0), 4);
  EXPECT_EQ(tree.FindObject("a.b")->GetChildCount(), 1u);

  // A boolean set under a string's name leaves the string.
  tree.SetString("word", "s", "");
  tree.SetBoolean(true, "s", "");
  EXPECT_STREQ(tree.GetString("s", "").c_str(), "word");
  EXPECT_TRUE(tree.GetBoolean("s", false) == false);

  // Where a segment of the path holds a string, the value is dropped and nothing is made.
  tree.SetString("text", "x", "");
  const std::string before = Text(tree);
  tree.SetInteger(1, "c", "x.b");
  tree.SetReal("c", "x", 1.0);
  tree.SetBoolean(true, "c", "a.b.c");  // c is an integer: no object can pass through it
  EXPECT_EQ(Text(tree), before);

  // A new segment of 1023 characters is made; one of 1024 makes nothing.
  const std::string longest(DataStructTree::kMaxSegmentLength, 'L');
  tree.SetBoolean(true, "v", XString(longest.c_str()));
  EXPECT_TRUE(tree.GetBoolean(XString((longest + ".v").c_str()), false));
  const std::string tooLong = longest + "M";
  tree.SetBoolean(true, "v", XString(("p." + tooLong).c_str()));
  EXPECT_NE(tree.FindObject("p"), nullptr);  // the segments before it are made
  EXPECT_EQ(tree.FindObject("p")->GetChildCount(), 0u);
}

TEST(DataStructPathTest, GettersReadOnlyTheirTypeOrTheirDefault) {
  DataStructTree tree;
  tree.SetInteger(42, "i", "");
  tree.SetReal("r", "o", -2.75);
  tree.SetReal("big", "", 1e300);
  tree.SetReal("low", "", -1e300);
  tree.SetReal("nan", "", std::nan(""));
  tree.SetBoolean(true, "b", "o");
  tree.SetString("text", "s", "o");
  // An integer read as a real gives the default; as an integer, the value.
  EXPECT_EQ(tree.GetReal("i", nullptr, -1.0), -1.0);
  EXPECT_EQ(tree.GetInteger("i", -1), 42);
  // A real read as an integer is truncated toward zero, held at the ends of the integers.
  EXPECT_EQ(tree.GetInteger("o.r", 0), -2);
  EXPECT_EQ(tree.GetInteger("big", 0), INT64_MAX);
  EXPECT_EQ(tree.GetInteger("low", 0), INT64_MIN);
  EXPECT_EQ(tree.GetInteger("nan", 11), 11);
  EXPECT_EQ(tree.GetBoolean("o.s", false), false);
  EXPECT_STREQ(tree.GetString("o.b", "def").c_str(), "def");
  EXPECT_STREQ(tree.GetString("o.s", "def").c_str(), "text");
  // Through a non-object, a missing key, an empty path or a type past the last: not found.
  EXPECT_EQ(tree.GetInteger("i.x", 7), 7);
  EXPECT_EQ(tree.GetInteger("o.missing", 7), 7);
  EXPECT_EQ(tree.Find("", DataStruct::kObject), nullptr);
  EXPECT_EQ(tree.Find("i", DataStruct::kTypeCount), nullptr);
  // From a start node.
  const DataStruct* o = tree.FindObject("o");
  EXPECT_TRUE(tree.GetBoolean("b", false, o));
  EXPECT_EQ(tree.GetReal("r", o, 0.0), -2.75);
  EXPECT_EQ(tree.GetInteger("i", 5, o), 5);
}

// ---- Escaping -------------------------------------------------------------------------------

TEST(DataStructEscapingTest, NamesAndStringsWriteAndParseBackEqual) {
  std::string control;
  for (char c = 1; c < 0x20; ++c) {
    control += c;
  }
  const std::string long5000 = std::string(4990, 'x') + "\"\\\n\xC3\xA9" + std::string(5, 'y');
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"quote\"name", "say \"hi\""},
      {"back\\slash", "C:\\path\\"},
      {"ctl" + control, control + "end"},
      {"\xE2\x82\xAC euro", "\xF0\x9F\x98\x80 smile \x7F"},
      {std::string(5000, 'n'), long5000},
      {"", "empty name"},
  };
  DataStructTree tree;
  for (const auto& [name, value] : entries) {
    tree.SetString(XString(value.c_str()), XString(name.c_str()), "obj");
    tree.SetString(XString(value.c_str()), XString(name.c_str()), "");
  }
  const std::string text = Text(tree);
  DataStructTree back;
  ASSERT_EQ(back.ParseInto(text.c_str()), DataStructTree::kOk) << text.substr(0, 200);
  EXPECT_EQ(Text(back), text);
  const DataStruct* obj = back.FindObject("obj");
  ASSERT_NE(obj, nullptr);
  ASSERT_EQ(obj->GetChildCount(), entries.size());
  ASSERT_EQ(back.GetRoot()->GetChildCount(), entries.size() + 1);
  for (uint32_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::string(obj->GetChild(i)->GetName().c_str()), entries[i].first);
    EXPECT_EQ(std::string(obj->GetChild(i)->GetStringValue().c_str()), entries[i].second);
    EXPECT_EQ(std::string(back.GetRoot()->GetChild(i + 1)->GetStringValue().c_str()), entries[i].second);
  }
  EXPECT_NE(text.find("\"quote\\\"name\" : \"say \\\"hi\\\"\""), std::string::npos);
  EXPECT_NE(text.find("\"back\\\\slash\" : \"C:\\\\path\\\\\""), std::string::npos);
  EXPECT_NE(text.find("\\u0001\\u0002"), std::string::npos);
  EXPECT_NE(text.find("\\u001f"), std::string::npos);
}

TEST(DataStructEscapingTest, BytesThatAreNotUtf8BecomeTheReplacementCharacter) {
  DataStructTree tree;
  // A lone continuation byte, a cut two-byte character, an encoded surrogate and an overlong "/".
  tree.SetString("a\x80" "b\xC3" "c\xED\xA0\x80" "d\xC0\xAF", "s\xFF", "");
  const std::string text = Text(tree);
  EXPECT_EQ(text,
            "{\n\"s\xEF\xBF\xBD\" : \"a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
            "d\xEF\xBF\xBD\xEF\xBF\xBD\"\n\n}\n");
  DataStructTree back;
  EXPECT_EQ(back.ParseInto(text.c_str()), DataStructTree::kOk);
}

// ---- Large objects and equal hashes ---------------------------------------------------------

TEST(DataStructIndexTest, LookUpsInEightThousandChildrenTouchOnlyAFew) {
  constexpr uint32_t kChildren = 8192;
  DataStructTree tree;
  DataStruct::ResetExaminedChildCount();
  for (uint32_t i = 0; i < kChildren; ++i) {
    tree.SetInteger(i, XString(static_cast<int32_t>(i)), "big");
  }
  // Each set looks up "big" and the name: a walk through the siblings would touch thousands.
  EXPECT_LE(DataStruct::GetExaminedChildCount(), 2u * kChildren);
  const DataStruct* big = tree.FindObject("big");
  ASSERT_NE(big, nullptr);
  ASSERT_EQ(big->GetChildCount(), kChildren);
  uint64_t most = 0;
  for (uint32_t i = 0; i < kChildren; ++i) {
    DataStruct::ResetExaminedChildCount();
    const XString name(static_cast<int32_t>(i));
    ASSERT_EQ(tree.GetInteger(name, -1, big), static_cast<int64_t>(i));
    most = std::max(most, DataStruct::GetExaminedChildCount());
  }
  EXPECT_LE(most, 2u);
  DataStruct::ResetExaminedChildCount();
  EXPECT_EQ(tree.GetInteger("big.8191", -1), 8191);
  EXPECT_EQ(tree.GetInteger("big.8192", -1), -1);  // an integer, then a real, looked for
  EXPECT_LE(DataStruct::GetExaminedChildCount(), 4u);
  // The children still write, and read back, in insertion order.
  DataStructTree back;
  ASSERT_EQ(back.ParseInto(Text(tree).c_str()), DataStructTree::kOk);
  const DataStruct* read = back.FindObject("big");
  ASSERT_EQ(read->GetChildCount(), kChildren);
  for (uint32_t i = 0; i < kChildren; ++i) {
    ASSERT_EQ(std::string(read->GetChild(i)->GetName().c_str()), std::to_string(i));
    ASSERT_EQ(read->GetChild(i)->GetRealValue(), static_cast<double>(i));
  }
  DataStruct::ResetExaminedChildCount();
}

TEST(DataStructIndexTest, TwoNamesWithEqualHashesFindTheFirst) {
  ASSERT_EQ(DataStructNameHash("bC"), DataStructNameHash("cb"));
  DataStruct object(DataStruct::kObject, "o");
  DataStruct* first = object.AppendChild(std::make_unique<DataStruct>(DataStruct::kInteger, "bC"));
  DataStruct* second = object.AppendChild(std::make_unique<DataStruct>(DataStruct::kString, "cb"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(object.FindChild(DataStructNameHash("cb")), first);
  EXPECT_EQ(object.GetChildCount(), 2u);
  // A value can only be appended to an object.
  EXPECT_EQ(first->AppendChild(std::make_unique<DataStruct>(DataStruct::kInteger, "x")), nullptr);

  // For the tree the two names are one key: the first one made holds it.
  DataStructTree tree;
  tree.SetInteger(1, "bC", "");
  tree.SetInteger(2, "cb", "");
  tree.SetString("s", "cb", "");
  EXPECT_EQ(tree.GetRoot()->GetChildCount(), 1u);
  EXPECT_EQ(tree.GetInteger("cb", 0), 2);
  EXPECT_STREQ(tree.GetRoot()->GetChild(0)->GetName().c_str(), "bC");
  DataStructTree parsed;
  ASSERT_EQ(parsed.ParseInto(R"({"cb": "first", "bC": "second", "x": {"bC": true}})"), DataStructTree::kOk);
  EXPECT_EQ(parsed.GetRoot()->GetChildCount(), 2u);
  EXPECT_STREQ(parsed.GetString("bC", "").c_str(), "second");
  EXPECT_TRUE(parsed.GetBoolean("x.cb", false));
}

TEST(DataStructIndexTest, DeepTreesParseWriteAndFreeWithoutRecursion) {
  // Deeper than a thread's stack would take one frame a level.
  constexpr int kDepth = 100000;
  std::string text;
  for (int i = 0; i < kDepth; ++i) {
    text += "{\"a\":";
  }
  text += "true";
  text.append(kDepth, '}');
  {
    DataStructTree tree;
    ASSERT_EQ(tree.ParseInto(text.c_str()), DataStructTree::kOk);
    const DataStruct* node = tree.GetRoot();
    int depth = 0;
    while (node->GetChildCount() == 1 && node->GetChild(0)->GetType() == DataStruct::kObject) {
      node = node->GetChild(0);
      ++depth;
    }
    EXPECT_EQ(depth, kDepth - 1);
  }
  // Written text grows with the square of the depth (a line's tabs): a shallower tree.
  constexpr int kWritten = 2000;
  std::string path = "a";
  for (int i = 1; i < kWritten; ++i) {
    path += ".a";
  }
  DataStructTree tree;
  tree.SetBoolean(true, "b", XString(path.c_str()));
  const std::string written = Text(tree);
  DataStructTree back;
  ASSERT_EQ(back.ParseInto(written.c_str()), DataStructTree::kOk);
  EXPECT_TRUE(back.GetBoolean(XString((path + ".b").c_str()), false));
  EXPECT_EQ(Text(back), written);
}

TEST(DataStructIndexTest, TurnStateReadsBackThroughItsText) {
  DataStructTree tree;
  DataStructSamples::BuildTurnState(tree);
  EXPECT_EQ(DataStructSamples::CountNodes(*tree.GetRoot()), DataStructSamples::kTurnStateNodes);
  const std::string text = Text(tree);
  DataStructTree back;
  ASSERT_EQ(back.ParseInto(text.c_str()), DataStructTree::kOk);
  EXPECT_EQ(DataStructSamples::CountNodes(*back.GetRoot()), DataStructSamples::kTurnStateNodes);
  // Integers come back as reals, which the integer getter reads.
  EXPECT_EQ(back.GetInteger("T2.V3.H", -1), 79);
  EXPECT_EQ(back.GetInteger("T3.col", -1), 3 * 0x101010);
  EXPECT_EQ(back.GetReal("T1.V2.X", nullptr, 0.0), 120.5 + 300 + 2 * 17.25);
  EXPECT_STREQ(back.GetString("T0.name", "").c_str(), "Red \"Raiders\"");
  EXPECT_STREQ(back.GetString("T2.name", "").c_str(), "Green\\Grey");
  EXPECT_EQ(back.GetReal("H.h405.R", nullptr, 0.0), 12.0 + 405 % 7);
}

}  // namespace
