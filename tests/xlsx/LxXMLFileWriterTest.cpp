/*
 * Drives LxXMLFileWriter call by call and compares the bytes it leaves behind. writeFile gives a
 * script a fresh writer and file, releases the writer and returns the content; the tests of trace
 * lines, of a path that cannot be opened and of standard output handle the writer themselves. The
 * writer keeps state between calls (open elements, an unfinished start tag, pending prefixes), so
 * the order of calls in a script decides the result. Further tests cover escaping, including
 * random bytes, and deep or long output.
 */
#include "xlsx/LxXMLFileWriter.h"

#include "tests/foundation/TraceRecorder.h"
#include "tests/support/TempDir.h"
#include "tests/xlsx/FileText.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace sw {
namespace {

using test::TempDir;
using test::TraceRecorder;

// Has no line break at the end; the next start tag brings its own.
const std::string kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)";

// Runs body on a writer of a new file, releases the writer and returns the file's bytes.
std::string writeFile(const std::function<void(LxXMLFileWriter&)>& body)
{
    TempDir folder;
    const std::string path = folder / "part.xml";
    auto* writer = new LxXMLFileWriter(path);
    body(*writer);
    // Released before reading, so that the writer has finished with the file. A body need not call
    // endDocument; several scripts close their elements with endElement alone.
    writer->release();
    return test::fileText(path);
}

// The character data that addText writes for text.
std::string escapedText(std::string_view text)
{
    // The result still has the line break and the t tags around the data, so the expected values
    // are framed the same way.
    return writeFile([&](LxXMLFileWriter& w) {
        w.startElement("t");
        w.addText(text);
        w.endElement();
    });
}

// One script with the exact bytes it must produce; the name is shown when the comparison fails.
struct LayoutCase {
    const char* name;
    std::function<void(LxXMLFileWriter&)> body;
    std::string expected;
};

// A start tag goes on a new line with one tab per open element, even at the beginning of a file
// without a declaration. An end tag gets its own line when the element had a child element; after
// text alone it stays on the same line. No line break follows the last tag.
TEST(LxXMLFileWriter, LaysOutElementsWithTabsSelfClosingAndOneLineText)
{
    // In the declaration, a null version becomes 1.0, while a null encoding or standalone value
    // leaves its attribute out.
    const std::vector<LayoutCase> cases = {
        {"root with an empty child and a text child",
            [](LxXMLFileWriter& w) {
                w.startDocument("1.0", "UTF-8", "yes");
                w.startElement("a");
                w.startElement("b");
                w.addAttribute("x", "1");
                w.endElement();
                w.startElement("c");
                w.addText("t");
                w.endElement();
                w.endElement();
                // The elements are closed by now, so this adds nothing to the output.
                w.endDocument();
            },
            kDeclaration + "\n<a>\n\t<b x=\"1\"/>\n\t<c>t</c>\n</a>"},
        {"a value element stays on one line",
            [](LxXMLFileWriter& w) {
                w.startElement("v");
                w.addText("12");
                w.endElement();
            },
            "\n<v>12</v>"},
        {"endDocument closes three open elements, the empty innermost as />",
            [](LxXMLFileWriter& w) {
                w.startElement("a");
                w.startElement("b");
                w.startElement("c");
                w.addAttribute("k", "v");
                // Closes c, b and a in that order. An attribute does not count as content, so c
                // closes itself.
                w.endDocument();
            },
            "\n<a>\n\t<b>\n\t\t<c k=\"v\"/>\n\t</b>\n</a>"},
        {"text before a child, then the end tag on its own line",
            [](LxXMLFileWriter& w) {
                w.startElement("a");
                w.addText("x");
                w.startElement("b");
                w.endElement();
                w.endElement();
            },
            "\n<a>x\n\t<b/>\n</a>"},
        {"empty text closes the start tag",
            [](LxXMLFileWriter& w) {
                w.startElement("a");
                // Even empty text finishes the start tag, so a separate end tag follows and the
                // element does not close itself.
                w.addText("");
                w.endElement();
            },
            "\n<a></a>"},
        {"without self-closing, an empty element gets an end tag on the same line",
            [](LxXMLFileWriter& w) {
                // b is empty, so its end tag follows directly; a has a child, so its end tag is on
                // a new line.
                w.setSelfClosingEmpty(false);
                w.startElement("a");
                w.startElement("b");
                w.endElement();
                w.endElement();
            },
            "\n<a>\n\t<b></b>\n</a>"},
        {"declaration with defaults left out",
            [](LxXMLFileWriter& w) { w.startDocument(nullptr, nullptr, nullptr); },
            "<?xml version=\"1.0\" ?>"},
        {"declaration with version and encoding only",
            [](LxXMLFileWriter& w) { w.startDocument("1.0", "UTF-8", nullptr); },
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"},
        {"a second declaration and misplaced calls write nothing",
            [](LxXMLFileWriter& w) {
                w.startDocument("1.0", nullptr, nullptr);
                // No start tag is open yet, so the attribute is dropped.
                w.addAttribute("lost", "1");
                w.endElement();
                // Ignored although its arguments differ from those of the first declaration.
                w.startDocument("1.0", "UTF-8", "yes");
                w.startElement("a");
                w.addText("t");
                // The text has already finished the start tag of a, so an attribute can no longer
                // be added.
                w.addAttribute("late", "1");
                w.endElement();
                // One end more than there were starts; it writes nothing.
                w.endElement();
            },
            "<?xml version=\"1.0\" ?>\n<a>t</a>"},
    };
    for (const LayoutCase& each : cases) {
        EXPECT_EQ(writeFile(each.body), each.expected) << each.name;
    }
}

TEST(LxXMLFileWriter, EscapesMarkupAndDropsWhatXmlCannotHold)
{
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // The second input needs the explicit length 11, because a NUL would otherwise end it; \0006
    // is that NUL followed by the digit 6. One malformed sequence makes the whole text count as
    // Latin-1, so that each byte is a character of its own: E9 becomes C3 A9, and the cut pair E2
    // 82 becomes two characters.
    const std::vector<Case> cases = {
        {"markup characters", "a&\"<>'b", "a&amp;&quot;&lt;&gt;'b"},
        {"form feed and NUL dropped, tab, LF and CR kept", std::string("1\f2\t3\n4\r5\0006", 11),
            "12\t3\n4\r56"},
        {"valid UTF-8 unchanged", "\xE2\x82\xAC 12 \xC3\xBC \xEF\xBF\xA5 \xF0\x9F\x98\x80",
            "\xE2\x82\xAC 12 \xC3\xBC \xEF\xBF\xA5 \xF0\x9F\x98\x80"},
        {"U+FFFE and U+FFFF dropped, U+FFFD kept", "a\xEF\xBF\xBE b\xEF\xBF\xBF c\xEF\xBF\xBD",
            "a b c\xEF\xBF\xBD"},
        {"a Latin-1 font name read as Latin-1", "Caf\xE9-Bold", "Caf\xC3\xA9-Bold"},
        {"bytes FE and FF make the text Latin-1", "x\xFE\xFFy", "x\xC3\xBE\xC3\xBFy"},
        {"a lone surrogate makes the text Latin-1", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"a cut sequence makes the text Latin-1", "<\xE2\x82", "&lt;\xC3\xA2\xC2\x82"},
        {"an overlong form makes the text Latin-1", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(escapedText(each.in), "\n<t>" + each.out + "</t>") << each.name;
        // The same rules hold for an attribute value: quotes become entities in text too, and tabs
        // and line breaks stay raw in attributes too.
        const std::string attribute = writeFile([&](LxXMLFileWriter& w) {
            w.startElement("t");
            w.addAttribute("v", each.in);
            w.endElement();
        });
        EXPECT_EQ(attribute, "\n<t v=\"" + each.out + "\"/>") << each.name;
    }
}

// Decodes strict UTF-8; false when text is not UTF-8 or holds a character XML 1.0 forbids.
bool isXmlCharacterData(const std::string& text)
{
    // Stricter than XML itself: even the ampersand of an entity makes it fail, so it suits output
    // whose input had no markup characters.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t code = 0;
        std::size_t length = 1;
        // The lead byte gives the length and the first bits of the code. C0, C1 and F5 to FF match
        // no branch, since valid UTF-8 does not use them, and a stray continuation byte (80 to BF)
        // fails here as well.
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            code = lead & 0x1F;
            length = 2;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            code = lead & 0x0F;
            length = 3;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            code = lead & 0x07;
            length = 4;
        } else {
            return false;
        }
        // Checked before the loop reads ahead, so a sequence cut off at the end fails instead of
        // being read past the text.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            // A continuation byte has the top bits 10; its low six bits are shifted into the code.
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by length: the smallest code that needs that many bytes. E0 80 80 decodes to 0,
        // which is below 0x800, so this overlong form fails.
        const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The ranges that XML 1.0 permits. ED A0 80 decodes to D800, a surrogate, and falls into
        // the gap after D7FF.
        const bool allowed = code == 0x9 || code == 0xA || code == 0xD
            || (code >= 0x20 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD)
            || (code >= 0x10000 && code <= 0x10FFFF);
        if (code < shortest[length] || !allowed || code == '<' || code == '&' || code == '"') {
            return false;
        }
        i += length;
    }
    return true;
}

TEST(LxXMLFileWriter, AnyBytesComeOutAsXmlCharacterData)
{
    // The seed is fixed, so a failure comes back on the next run with the same standard library.
    std::mt19937 random(20240517);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> size(0, 24);
    // Mostly high bytes and the bytes that start sequences, so broken UTF-8 is common.
    const unsigned char favourites[] = {0xC3, 0xE2, 0xED, 0xEF, 0xF0, 0xF4, 0xBF, 0xBE, 0x80};
    for (int round = 0; round < 20000; ++round) {
        std::string in;
        // Lengths run from 0 to 24, so empty input occurs too.
        const int length = size(random);
        for (int k = 0; k < length; ++k) {
            const int pick = byte(random);
            // Picks 0 to 95 are replaced by one of the nine favourites, which is three picks in
            // eight. It also keeps characters below 96 out of the input, among them the markup
            // characters, whose entities the checker would reject.
            in.push_back(static_cast<char>(pick < 96 ? favourites[pick % 9] : pick));
        }
        std::string out;
        LxXMLFileWriter::appendEscaped(out, in);
        ASSERT_TRUE(isXmlCharacterData(out)) << "input bytes: " << ::testing::PrintToString(in);
    }
}

TEST(LxXMLFileWriter, DeclaresPrefixesOnTheNextStartTagAndForgetsThemWithTheirElement)
{
    TraceRecorder trace;
    const std::string text = writeFile([](LxXMLFileWriter& w) {
        // Prefixes declared before a start tag wait for it. The empty prefix becomes the plain
        // xmlns attribute.
        w.declarePrefix("", "urn:main");
        w.declarePrefix("r", "urn:r&d");
        w.startElement("root");
        // Goes onto first and ends with it, so second does not get it.
        w.declarePrefix("x", "urn:x");
        w.startElement("first");
        w.endElement();
        w.startElement("second");
        w.endElement();
        // r is still bound by the open root, so the call leaves the file unchanged and is traced
        // once, as checked below.
        w.declarePrefix("r", "urn:again");
        w.endDocument();
    });
    EXPECT_EQ(text,
        "\n<root xmlns=\"urn:main\" xmlns:r=\"urn:r&amp;d\">\n\t<first xmlns:x=\"urn:x\"/>"
        "\n\t<second/>\n</root>");
    EXPECT_EQ(trace.count("14:05:05 [DEBUG] Prefix r has already been set\n"), 1);
}

TEST(LxXMLFileWriter, AnEmptyElementInOneGoIsTheSameAsItsThreeSteps)
{
    // Each script once with addEmptyElement and once with the three calls it stands for:
    // after an open start tag, after text, with a declaration pending, without self-closing.
    using Step = std::function<void(LxXMLFileWriter&, bool)>;
    // Builds a step that writes one empty element either way. The step outlives this call, so the
    // pointers are captured by value; the string literals they point to last as long as the
    // program.
    const auto empty = [](const char* name, const char* attribute, const char* value) {
        return [=](LxXMLFileWriter& w, bool inOneGo) {
            if (inOneGo) {
                w.addEmptyElement(name, attribute, value);
            } else {
                w.startElement(name);
                w.addAttribute(attribute, value);
                w.endElement();
            }
        };
    };
    // The steps that open or end a script ignore the flag. One value contains markup characters,
    // so the escaping is compared too.
    const std::vector<std::vector<Step>> scripts = {
        {[](LxXMLFileWriter& w, bool) { w.startElement("rPr"); }, empty("sz", "val", "10.5"),
            empty("color", "rgb", "FF000000"), empty("rFont", "val", "A&B <C>"),
            [](LxXMLFileWriter& w, bool) { w.endDocument(); }},
        {[](LxXMLFileWriter& w, bool) {
             w.startElement("t");
             w.addText("x");
         },
            empty("b", "val", "1"), [](LxXMLFileWriter& w, bool) { w.endDocument(); }},
        {[](LxXMLFileWriter& w, bool) {
             w.startElement("root");
             // Still pending when first is written, so the single call has to put the declaration
             // on first and not on second.
             w.declarePrefix("x", "urn:x");
         },
            empty("first", "a", "1"), empty("second", "a", "2"),
            [](LxXMLFileWriter& w, bool) { w.endDocument(); }},
        {[](LxXMLFileWriter& w, bool) {
             // With self-closing off, the single call must write a separate end tag as well.
             w.setSelfClosingEmpty(false);
             w.startElement("root");
         },
            empty("i", "val", "0"), [](LxXMLFileWriter& w, bool) { w.endDocument(); }},
    };
    for (std::size_t k = 0; k < scripts.size(); ++k) {
        // Names the script by its index when a comparison fails.
        SCOPED_TRACE(k);
        const auto run = [&](bool inOneGo) {
            return writeFile([&](LxXMLFileWriter& w) {
                for (const Step& step : scripts[k]) {
                    step(w, inOneGo);
                }
            });
        };
        // The two ways are compared with each other, not with a fixed text, so the layout itself
        // is left to the tests above.
        EXPECT_EQ(run(true), run(false));
    }
}

TEST(LxXMLFileWriter, TracesItsLifeAndMisuseOnTheDebugChannel)
{
    TraceRecorder trace;
    TempDir folder;
    auto* writer = new LxXMLFileWriter(folder / "part.xml");
    writer->startDocument("1.0", "UTF-8", "yes");
    // This one call traces two lines, both in the list below.
    writer->startDocument("1.0", "UTF-8", "yes");
    writer->addAttribute("a", "1");
    writer->endElement();
    // xml counts as already set although the script never declared it.
    writer->declarePrefix("xml", "urn:other");
    // A null prefix and a null namespace are each refused with a message of their own.
    writer->declarePrefix(nullptr, "urn:n");
    writer->declarePrefix("n", nullptr);
    // Released before the lines are read, so that the destructor's line is among them.
    writer->release();

    std::vector<std::string> own;
    for (const std::string& line : trace.lines()) {
        // Keeps the lines that begin with this time and leaves out whatever else was recorded.
        if (line.find("14:05:05") == 0) {
            own.push_back(line);
        }
    }
    // The order is part of the test: three lines for the construction, then the misused calls in
    // the order in which they were made, then the destructor.
    const std::vector<std::string> expected = {
        "14:05:05 [VuZazorarero] LxXMLFileWriter LxXMLFileWriter()\n",
        "14:05:05 [VuZazorarero] LxXMLFileWriter initWithPath()\n",
        "14:05:05 [VuZazorarero] LxXMLFileWriter init()\n",
        "14:05:05 [DEBUG] Document has already been started!\n",
        "14:05:05 [DEBUG] LxXMLFileWriter: Document has already been started\n",
        "14:05:05 [DEBUG] LxXMLFileWriter: No open start element\n",
        "14:05:05 [DEBUG] LxXMLFileWriter: Cannot write more end elements than start elements.\n",
        "14:05:05 [DEBUG] Prefix xml has already been set\n",
        "14:05:05 [DEBUG] LxXMLFileWriter: Prefix cannot be NULL\n",
        "14:05:05 [DEBUG] LxXMLFileWriter: Namespace cannot be NULL\n",
        "14:05:05 [VuZazorarero] LxXMLFileWriter ~LxXMLFileWriter()\n",
    };
    EXPECT_EQ(own, expected);
}

TEST(LxXMLFileWriter, FileThatCannotBeOpenedFailsAndTracesOnlyWhenTracing)
{
    // Runs once without and once with tracing: failed() must report the failure both times, but
    // the message may appear only in the second.
    for (const bool tracing : {false, true}) {
        SCOPED_TRACE(tracing);
        TraceRecorder trace(tracing);
        TempDir folder;
        const std::string path = folder / "missing-folder/part.xml";
        ::testing::internal::CaptureStdout();
        // Construction still yields an object when the file cannot be opened, and the calls after
        // it run without a file.
        auto* writer = new LxXMLFileWriter(path);
        writer->startDocument("1.0", "UTF-8", "yes");
        writer->startElement("a");
        writer->addText("t");
        writer->endDocument();
        // Asked before the release, because the pointer must not be used afterwards.
        EXPECT_TRUE(writer->failed());
        writer->release();
        // The content must not end up on standard output, which is where a writer created without
        // a path sends it.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        const std::string line
            = "14:05:05 [DEBUG] LxXMLFileWriter: Couldn't open file '" + path + "'\n";
        // Several calls follow the failed opening, yet the message is traced just once.
        EXPECT_EQ(trace.count(line), tracing ? 1 : 0);
        if (!tracing) {
            EXPECT_EQ(trace.text(), "") << "a normal run's standard error stays clean";
        }
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(LxXMLFileWriter, WithoutAPathWritesToStandardOutput)
{
    ::testing::internal::CaptureStdout();
    // Created after the capture has started, so that its output lands in the capture.
    auto* writer = new LxXMLFileWriter();
    writer->startDocument("1.0", "UTF-8", "yes");
    writer->startElement("a");
    writer->addText("1 < 2");
    writer->endDocument();
    EXPECT_FALSE(writer->failed());
    // Released before the capture is read, so that the whole output is in it.
    writer->release();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), kDeclaration + "\n<a>1 &lt; 2</a>");
}

TEST(LxXMLFileWriter, DeepElementsAreIndentedATabPerLevel)
{
    std::string expected = kDeclaration;
    // Level 0 has no tab and level 19 has 19, so the leaf inside it has 20.
    for (int level = 0; level < 20; ++level) {
        expected += "\n" + std::string(static_cast<std::size_t>(level), '\t') + "<e>";
    }
    expected += "\n" + std::string(20, '\t') + "<leaf/>";
    // The end tags come in reverse, each at the indent of its start tag.
    for (int level = 19; level >= 0; --level) {
        expected += "\n" + std::string(static_cast<std::size_t>(level), '\t') + "</e>";
    }
    const std::string text = writeFile([](LxXMLFileWriter& w) {
        w.startDocument("1.0", "UTF-8", "yes");
        for (int level = 0; level < 20; ++level) {
            w.startElement("e");
        }
        w.startElement("leaf");
        // One call closes the leaf and the twenty elements around it.
        w.endDocument();
    });
    EXPECT_EQ(text, expected);
}

TEST(LxXMLFileWriter, LongPartsComeOutWholeAcrossBufferFlushes)
{
    std::string expected = kDeclaration + "\n<sst>";
    // Three kinds of load follow: one long plain text, one text that grows when escaped, and many
    // short elements.
    const std::string longText(70000, 'x');
    expected += "\n\t<t>" + longText + "</t>";
    std::string longEscaped;
    // Each < becomes four bytes, so 30000 characters of input give 120000 bytes of output.
    for (int i = 0; i < 30000; ++i) {
        longEscaped += "&lt;";
    }
    expected += "\n\t<t>" + longEscaped + "</t>";
    for (int i = 0; i < 20000; ++i) {
        // Escaped and plain pieces alternate and the numbers differ, so a piece lost, repeated or
        // out of order would show in the comparison.
        expected += "\n\t<v n=\"" + std::to_string(i) + "\">&amp;" + std::to_string(i) + "</v>";
    }
    expected += "\n</sst>";
    const std::string text = writeFile([&](LxXMLFileWriter& w) {
        w.startDocument("1.0", "UTF-8", "yes");
        w.startElement("sst");
        w.startElement("t");
        w.addText(longText);
        w.endElement();
        w.startElement("t");
        w.addText(std::string(30000, '<'));
        w.endElement();
        // Has to mirror the loop above that built the expected text, with the same count and the
        // same numbers.
        for (int i = 0; i < 20000; ++i) {
            w.startElement("v");
            w.addAttribute("n", std::to_string(i));
            w.addText("&" + std::to_string(i));
            w.endElement();
        }
        w.endDocument();
    });
    EXPECT_EQ(text, expected);
}

} // namespace
} // namespace sw
