#pragma once

#include "convert/CapturedString.h"
#include "convert/FontNaming.h"
#include "foundation/PageShape.h"

#include <OutputDev.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class GfxFont;
class GfxState;
class GooString;

namespace sw {

// The text capture device: an output device of the PDF library that records what a page
// draws as text, in drawing order (form XObjects included), and nothing else. A string
// operand becomes one CapturedString, or one per piece when the string holds several
// table cells separated by column gaps (ColumnGaps). At the end of a page, copies of a
// string overprinted within a point of the first (fake bold) are dropped and the kept one
// marked bold. The device tests no visibility: clipped, covered, invisible (render mode 3)
// and off-page text are all recorded. Of the drawing it keeps what can rule a table: the
// straight upright segments of stroked paths and the upright rectangles of filled ones
// (PathShapes), in the frame of the strings; what is not painted (a stroke or fill with no
// opacity) is left out. It owns its records until clearCaptures or takeCaptures; it never
// fails after construction.
class TextOutputDev : public ::OutputDev {
public:
    TextOutputDev();
    ~TextOutputDev() override;
    TextOutputDev(const TextOutputDev&) = delete;
    TextOutputDev& operator=(const TextOutputDev&) = delete;

    bool isOk() const { return ok; }

    const std::vector<CapturedString>& capturedStrings() const { return records; }
    // Hands the records to the caller and leaves the list empty.
    std::vector<CapturedString> takeCaptures();
    const std::vector<PageShape>& capturedShapes() const { return shapes; }
    // The size of the page last displayed, in points.
    double pageWidth() const { return width; }
    double pageHeight() const { return height; }
    // Hands the shapes to the caller and leaves the list empty.
    std::vector<PageShape> takeShapes();
    // Empties both lists.
    void clearCaptures();

    // Capability answers: device space with its origin at the top-left, strings drawn
    // character by character, Type 3 glyph procedures not run. Strokes and fills reach the
    // device whatever needNonText says; answering no makes the library pass over image
    // XObjects (no colour space or colour map is built for them), the data of inline images
    // and the tiles and shadings of pattern fills, none of which can hold text or a ruling.
    bool upsideDown() override { return true; }
    bool useDrawChar() override { return true; }
    bool interpretType3Chars() override { return false; }
    bool needNonText() override { return false; }
    bool needCharCount() override { return true; }

    void startPage(int pageNumber, GfxState* state, XRef* xref) override;
    void stroke(GfxState* state) override;
    void fill(GfxState* state) override;
    void eoFill(GfxState* state) override;

    void beginString(GfxState* state, const GooString* s) override;
    void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX,
        double originY, CharCode code, int nBytes, const Unicode* u, int uLen) override;
    void endString(GfxState* state) override;
    void endPage() override;
    // Marked content with a replacement text (/ActualText): what a reader sees for the
    // glyphs drawn inside it, when their own mapping says otherwise.
    void beginActualText(GfxState* state, const GooString* text) override;
    void endActualText(GfxState* state) override;

    // Whether a string with these bytes is recorded at all: two-byte-or-longer strings
    // starting 0x00 0x80..0x8F are not (0x00 0x90 and above are).
    static bool isEligible(const std::string& bytes);

private:
    // One drawn character: where the pen stood (user space, text rise included), how far
    // it moved, and where its text ends in PendingString::text.
    struct Glyph {
        double x = 0;
        double y = 0;
        double dx = 0;
        double dy = 0;
        std::size_t textEnd = 0;
        bool space = false;
        bool endsSentence = false;
    };
    // The font naming of the last captured string, for the next one in the same font.
    struct LastFont {
        bool valid = false;
        std::string pdfName;
        int flags = 0;
        FontNaming naming;
    };
    // What the hooks gather between beginString and endString.
    struct PendingString {
        bool open = false;
        std::string bytes;
        double x0 = 0; // user-space start point, text rise included
        double y0 = 0;
        double riseX = 0; // the text rise through the text matrix
        double riseY = 0;
        std::vector<Glyph> glyphs;
        std::string text;
    };
    // One record's worth of a pending string: its start point, its displacement, the
    // current point after it (text rise not included) and its text.
    struct Span {
        double x0 = 0;
        double y0 = 0;
        double advanceX = 0;
        double advanceY = 0;
        double endX = 0;
        double endY = 0;
        std::string text;
        // Drawn invisible, and the advances of its blanks at both ends (see CapturedString).
        bool invisible = false;
        double blankBefore = 0;
        double blankAfter = 0;
    };

    // The replacement text of the marked content being drawn (depth 0: none), whether it
    // is used (a readable one), and whether a glyph has shown it yet.
    struct ActualText {
        int depth = 0;
        bool used = false;
        bool shown = false;
        std::string text;
    };

    // What the glyph names of a simple font's codes stand for (GlyphNames), worked out once
    // per code and page. The fonts are held so that no other font takes their address.
    struct NamedCodes {
        std::shared_ptr<GfxFont> font;
        std::array<std::optional<std::vector<char32_t>>, 256> values;
    };

    void captureString(GfxState* state, Span span);
    void capturePath(GfxState* state, bool filled);
    // The letters of code's glyph name in the current font, or null when it has none.
    const std::vector<char32_t>* nameValues(GfxState* state, CharCode code);

    std::vector<CapturedString> records;
    std::vector<PageShape> shapes;
    double width = 0;
    double height = 0;
    PendingString pending;
    LastFont lastFont;
    ActualText actualText;
    std::unordered_map<const GfxFont*, NamedCodes> namedCodes;
    bool ok = false;
};

} // namespace sw
