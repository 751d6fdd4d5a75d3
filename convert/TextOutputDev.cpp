#include "convert/TextOutputDev.h"

#include "convert/ColumnGaps.h"
#include "convert/FakeBoldCopies.h"
#include "convert/FontNaming.h"
#include "convert/GlyphNames.h"
#include "convert/PathShapes.h"
#include "foundation/Utf8.h"
#include "layout/TextDirection.h"

#include <GfxFont.h>
#include <GfxState.h>
#include <GlobalParams.h>
#include <UTF.h>
#include <goo/GooString.h>
#include <goo/gmem.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace sw {

namespace {

// A code's whole mapping: a ligature code maps to all of its letters ("ffi" or "Th"), and
// the presentation forms U+FB00..U+FB06 that a font's glyph names give are spelt out, so
// that the text reads and searches like the letters it shows. The typographic spaces
// U+2000..U+200A (en, em, thin, ...) are written as the plain space: to a reader they are
// one, and only the plain space leaves a cell blank.
void appendMapping(std::string& out, const Unicode* u, int uLen)
{
    static constexpr const char* ligatures[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
    for (int i = 0; i < uLen; ++i) {
        if (u[i] >= 0xFB00 && u[i] <= 0xFB06) {
            out += ligatures[u[i] - 0xFB00];
        } else if (u[i] >= 0x2000 && u[i] <= 0x200A) {
            out += ' ';
        } else {
            utf8::append(out, u[i]);
        }
    }
}

// The list's value of a glyph name, from the PDF library's copy of the Adobe Glyph List.
char32_t listedValue(const std::string& name)
{
    return globalParams ? static_cast<char32_t>(globalParams->mapNameToUnicodeText(name.c_str()))
                        : 0;
}

// What one glyph shows, as UTF-8.
bool isSpace(std::string_view text)
{
    return text == " " || text == "\xC2\xA0";
}

bool endsSentence(std::string_view text)
{
    return !text.empty() && (text.back() == '.' || text.back() == '!' || text.back() == '?');
}

// A colour component in 16.16 fixed point to 0..255, rounding half up.
int colourByte(GfxColorComp c)
{
    const long long v = (static_cast<long long>(c) * 255 + 32768) >> 16;
    return static_cast<int>(std::clamp(v, 0LL, 255LL));
}

// Rounds to single precision. The rounded value passes through a volatile: GCC 12's
// vectoriser, computing a point's x and y as one vector, dropped the rounding of both, so
// optimised and debug builds placed turned strings a hair apart and cut different grids.
double single(double v)
{
    const volatile float rounded = static_cast<float>(v);
    return static_cast<double>(rounded);
}

} // namespace

TextOutputDev::TextOutputDev()
    : ok(true)
{
}

TextOutputDev::~TextOutputDev() = default;

std::vector<CapturedString> TextOutputDev::takeCaptures()
{
    std::vector<CapturedString> taken;
    taken.swap(records);
    return taken;
}

std::vector<PageShape> TextOutputDev::takeShapes()
{
    std::vector<PageShape> taken;
    taken.swap(shapes);
    return taken;
}

void TextOutputDev::clearCaptures()
{
    records.clear();
    records.shrink_to_fit();
    shapes.clear();
    shapes.shrink_to_fit();
}

bool TextOutputDev::isEligible(const std::string& bytes)
{
    if (bytes.size() < 2 || bytes[0] != '\0') {
        return true;
    }
    const auto second = static_cast<unsigned char>(bytes[1]);
    return second < 0x80 || second > 0x8F;
}

void TextOutputDev::beginString(GfxState* state, const GooString* s)
{
    pending = PendingString();
    pending.open = true;
    if (s) {
        pending.bytes = s->toStr();
    }
    // The start point is the current point moved by the text rise through the text matrix.
    const double* tm = state->getTextMat();
    const double rise = state->getRise();
    pending.riseX = rise * tm[2];
    pending.riseY = rise * tm[3];
    pending.x0 = state->getCurX() + pending.riseX;
    pending.y0 = state->getCurY() + pending.riseY;
}

void TextOutputDev::drawChar(GfxState* state, double x, double y, double dx, double dy,
    double /*originX*/, double /*originY*/, CharCode code, int /*nBytes*/, const Unicode* u,
    int uLen)
{
    if (!pending.open) {
        return;
    }
    // x, y is the pen's place with the text rise; dx, dy already hold character and word
    // spacing and horizontal scaling, through the text matrix: the displacement by which the
    // library moves the current point. A code without a mapping gives no text. Inside a
    // replacement text the first glyph shows all of it and the others nothing.
    const std::size_t textBegin = pending.text.size();
    if (actualText.depth > 0 && actualText.used) {
        if (!actualText.shown) {
            pending.text += actualText.text;
        }
        actualText.shown = true;
    } else {
        // A code whose map gives nothing, or one letter of its ligature, shows what its
        // glyph's name says.
        const std::vector<char32_t>* named = nameValues(state, code);
        if (named != nullptr
            && GlyphNames::betterThanMapping(
                *named, std::vector<char32_t>(u, u + (u != nullptr ? std::max(uLen, 0) : 0)))) {
            for (const char32_t value : *named) {
                const Unicode one = value;
                appendMapping(pending.text, &one, 1);
            }
        } else if (u && uLen > 0) {
            appendMapping(pending.text, u, uLen);
        }
    }
    const std::string_view shown = std::string_view(pending.text).substr(textBegin);
    pending.glyphs.push_back(
        {x, y, dx, dy, pending.text.size(), isSpace(shown), endsSentence(shown)});
}

void TextOutputDev::beginActualText(GfxState* /*state*/, const GooString* text)
{
    // Only the outermost replacement counts.
    if (actualText.depth++ > 0) {
        return;
    }
    actualText.text.clear();
    actualText.shown = false;
    actualText.used = false;
    if (!text) {
        return;
    }
    Unicode* ucs4 = nullptr;
    const int length = TextStringToUCS4(text->toStr(), &ucs4);
    // A replacement the producer could not spell (control characters, U+FFFD, as some
    // write for tab leaders) says nothing: the glyphs' own mapping stands.
    bool spelt = true;
    for (int i = 0; i < length; ++i) {
        const Unicode c = ucs4[i];
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFD) {
            spelt = false;
        }
    }
    if (spelt) {
        appendMapping(actualText.text, ucs4, length);
        actualText.used = true;
    }
    gfree(ucs4);
}

void TextOutputDev::endActualText(GfxState* /*state*/)
{
    if (actualText.depth > 0) {
        --actualText.depth;
    }
}

void TextOutputDev::endString(GfxState* state)
{
    if (!pending.open) {
        return;
    }
    pending.open = false;
    // The library skips drawChar for every character of text in hidden optional content
    // (while still moving the current point): such a string is not on the page.
    if (!pending.bytes.empty() && pending.glyphs.empty()) {
        return;
    }
    if (!isEligible(pending.bytes)) {
        return;
    }

    // The gaps are measured on the page, against the font size as shown there.
    const double* m = state->getCTM();
    std::vector<ColumnGaps::Glyph> advances;
    advances.reserve(pending.glyphs.size());
    for (const Glyph& g : pending.glyphs) {
        advances.push_back({g.space, g.endsSentence,
            std::hypot(g.dx * m[0] + g.dy * m[2], g.dx * m[1] + g.dy * m[3])});
    }
    const std::vector<ColumnGaps::Piece> pieces
        = ColumnGaps::pieces(advances, state->getTransformedFontSize());

    // Invisible text (render modes 3 and 7) is a hidden layer's word boxes: the blanks at
    // the ends of each piece are measured, so the word's own extent can be told.
    const bool invisible = (state->getRender() & 3) == 3;
    for (const ColumnGaps::Piece& piece : pieces) {
        Span span;
        if (invisible) {
            span.invisible = true;
            std::size_t i = piece.begin;
            for (; i < piece.end && advances[i].space; ++i) {
                span.blankBefore += advances[i].advance;
            }
            for (std::size_t k = piece.end; k > i && advances[k - 1].space; --k) {
                span.blankAfter += advances[k - 1].advance;
            }
        }
        for (std::size_t i = piece.begin; i < piece.end; ++i) {
            span.advanceX += pending.glyphs[i].dx;
            span.advanceY += pending.glyphs[i].dy;
        }
        if (piece.begin == 0 && piece.end == pending.glyphs.size()) {
            // The whole string: the current point after it is the library's own.
            span.x0 = pending.x0;
            span.y0 = pending.y0;
            span.endX = state->getCurX();
            span.endY = state->getCurY();
            span.text = std::move(pending.text);
        } else {
            const Glyph& first = pending.glyphs[piece.begin];
            const Glyph& last = pending.glyphs[piece.end - 1];
            span.x0 = first.x;
            span.y0 = first.y;
            span.endX = last.x - pending.riseX + last.dx;
            span.endY = last.y - pending.riseY + last.dy;
            const std::size_t textBegin
                = piece.begin > 0 ? pending.glyphs[piece.begin - 1].textEnd : 0;
            span.text = pending.text.substr(textBegin, last.textEnd - textBegin);
        }
        captureString(state, std::move(span));
    }
}

void TextOutputDev::startPage(int /*pageNumber*/, GfxState* state, XRef* /*xref*/)
{
    width = state != nullptr ? state->getPageWidth() : 0;
    height = state != nullptr ? state->getPageHeight() : 0;
}

void TextOutputDev::stroke(GfxState* state)
{
    capturePath(state, false);
}

void TextOutputDev::fill(GfxState* state)
{
    capturePath(state, true);
}

void TextOutputDev::eoFill(GfxState* state)
{
    capturePath(state, true);
}

void TextOutputDev::capturePath(GfxState* state, bool filled)
{
    const GfxPath* path = state->getPath();
    if (path == nullptr || (filled ? state->getFillOpacity() : state->getStrokeOpacity()) <= 0) {
        return;
    }
    GfxRGB rgb {};
    if (GfxColorSpace* space = filled ? state->getFillColorSpace() : state->getStrokeColorSpace()) {
        space->getRGB(filled ? state->getFillColor() : state->getStrokeColor(), &rgb);
    }
    const RgbColour colour {colourByte(rgb.r), colourByte(rgb.g), colourByte(rgb.b)};
    const double lineWidth = filled ? 0.0 : state->getTransformedLineWidth();
    std::vector<PathShapes::Point> points;
    for (int s = 0; s < path->getNumSubpaths(); ++s) {
        const GfxSubpath* subpath = path->getSubpath(s);
        points.clear();
        for (int i = 0; i < subpath->getNumPoints(); ++i) {
            PathShapes::Point point;
            state->transform(subpath->getX(i), subpath->getY(i), &point.x, &point.y);
            point.curve = subpath->getCurve(i);
            points.push_back(point);
        }
        if (filled) {
            PathShapes::appendFilled(points, colour, shapes);
        } else {
            PathShapes::appendStroked(points, subpath->isClosed(), lineWidth, colour, shapes);
        }
    }
}

void TextOutputDev::endPage()
{
    FakeBoldCopies::collapse(records);
    namedCodes.clear();
}

const std::vector<char32_t>* TextOutputDev::nameValues(GfxState* state, CharCode code)
{
    const std::shared_ptr<GfxFont>& font = state->getFont();
    if (!font || font->isCIDFont() || code > 255) {
        return nullptr;
    }
    NamedCodes& codes = namedCodes[font.get()];
    if (!codes.font) {
        codes.font = font;
    }
    std::optional<std::vector<char32_t>>& values = codes.values[code];
    if (!values.has_value()) {
        char* const* names = static_cast<Gfx8BitFont*>(font.get())->getEncoding();
        const char* name = names != nullptr ? names[code] : nullptr;
        values
            = name != nullptr ? GlyphNames::valuesOf(name, &listedValue) : std::vector<char32_t>();
    }
    return values->empty() ? nullptr : &*values;
}

void TextOutputDev::captureString(GfxState* state, Span s)
{
    const std::shared_ptr<GfxFont>& font = state->getFont();

    CapturedString record;
    record.text = std::move(s.text);

    std::string pdfName;
    int flags = 0;
    double ascent = 0;
    double descent = 0;
    if (font) {
        if (font->getName()) {
            pdfName = *font->getName();
        }
        flags = font->getFlags();
        ascent = font->getAscent();
        descent = font->getDescent();
    }
    // Strings in a row mostly share their font: its naming is worked out once.
    if (!lastFont.valid || lastFont.pdfName != pdfName || lastFont.flags != flags) {
        lastFont = {true, pdfName, flags, FontNaming::fromPdf(pdfName, flags)};
    }
    record.fontName = lastFont.naming.name;
    record.bold = lastFont.naming.bold;
    record.italic = lastFont.naming.italic;

    GfxRGB rgb {};
    if (GfxColorSpace* space = state->getFillColorSpace()) {
        space->getRGB(state->getFillColor(), &rgb);
    }
    record.fill = {colourByte(rgb.r), colourByte(rgb.g), colourByte(rgb.b)};

    const double fs = state->getFontSize();
    record.fontSize = fs;
    // To a millionth of a point: sizes worked out through turned matrices carry rounding
    // noise (11.040000000000006), and strings of one size must compare equal.
    record.displayFontSize = std::round(state->getTransformedFontSize() * 1e6) / 1e6;
    record.height = record.displayFontSize * (std::fabs(ascent) + std::fabs(descent));

    // The em-box top and descender lines, from the current point after the string or piece
    // (the text rise is not part of them).
    const double* tm = state->getTextMat();
    const double cx = s.endX;
    const double cy = s.endY;
    const double topX = cx + fs * tm[2];
    const double topY = cy + fs * tm[3];
    const double bottomX = cx + descent * fs * tm[2];
    const double bottomY = cy + descent * fs * tm[3];

    // The string's direction is its baseline's on the page: the text space's x axis through
    // the text matrix and the CTM.
    const double* m = state->getCTM();
    const TextDirection direction
        = TextDirection::ofBaseline(tm[0] * m[0] + tm[1] * m[2], tm[0] * m[1] + tm[1] * m[3]);
    record.frame
        = ReadingFrame(direction.quarterTurns, state->getPageWidth(), state->getPageHeight());
    record.oblique = direction.oblique;
    record.angle = static_cast<float>(direction.degrees);

    const double X = single(s.x0);
    const double Y = single(s.y0);
    if (direction.quarterTurns == 0 && !direction.oblique) {
        // To device space, in single precision where readers of these values have always
        // received it. On an upright page m1 and m2 are 0, so the x parts of the vertical
        // lines and the y part of the advance drop out; on a page displayed turned by a
        // quarter they carry the whole value.
        record.x = single(X * m[0] + Y * m[2] + m[4]);
        record.y = single(X * m[1] + Y * m[3] + m[5]);
        record.width = s.advanceX * m[0] + s.advanceY * m[2];
        record.top = single(single(topX) * m[1] + single(topY) * m[3] + m[5]);
        record.bottom = single(single(bottomX) * m[1] + single(bottomY) * m[3] + m[5]);
    } else {
        const auto inFrame = [&](double ux, double uy) {
            const ReadingFrame::Point device {
                single(ux * m[0] + uy * m[2] + m[4]), single(ux * m[1] + uy * m[3] + m[5])};
            return record.frame.toFrame(device);
        };
        const ReadingFrame::Point start = inFrame(X, Y);
        record.x = single(start.x);
        record.y = single(start.y);
        if (!direction.oblique) {
            // Turned: measured as the reader who turned the paper sees it.
            const ReadingFrame::Point advance = record.frame.vectorToFrame(
                {s.advanceX * m[0] + s.advanceY * m[2], s.advanceX * m[1] + s.advanceY * m[3]});
            record.width = advance.x;
            record.top = single(inFrame(single(topX), single(topY)).y);
            record.bottom = single(inFrame(single(bottomX), single(bottomY)).y);
        } else {
            // At another angle: the box around the string's em box, from its start (without
            // the rise) to the current point after it.
            const double sx = cx - s.advanceX;
            const double sy = cy - s.advanceY;
            const double dx[] = {fs * tm[2], descent * fs * tm[2]};
            const double dy[] = {fs * tm[3], descent * fs * tm[3]};
            ReadingFrame::Box box {start.x, start.y, start.x, start.y};
            for (int end = 0; end < 2; ++end) {
                for (int line = 0; line < 2; ++line) {
                    const ReadingFrame::Point corner
                        = inFrame((end == 0 ? sx : cx) + dx[line], (end == 0 ? sy : cy) + dy[line]);
                    box.left = std::min(box.left, corner.x);
                    box.right = std::max(box.right, corner.x);
                    box.top = std::min(box.top, corner.y);
                    box.bottom = std::max(box.bottom, corner.y);
                }
            }
            record.x = single(box.left);
            record.width = box.right - box.left;
            record.top = single(box.top);
            record.bottom = single(box.bottom);
            record.height = record.bottom - record.top;
        }
    }

    record.invisible = s.invisible;
    record.blankBefore = s.blankBefore;
    record.blankAfter = s.blankAfter;
    records.push_back(std::move(record));
}

} // namespace sw
