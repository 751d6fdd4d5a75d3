#include "convert/TextOutputDev.h"

#include "convert/FontNaming.h"

#include <GfxFont.h>
#include <GfxState.h>
#include <goo/GooString.h>

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

void appendUtf8(std::string& out, Unicode cp)
{
    // Lone surrogates and values past the Unicode range cannot be written as UTF-8.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A colour component in 16.16 fixed point to 0..255, rounding half up.
int colourByte(GfxColorComp c)
{
    const long long v = (static_cast<long long>(c) * 255 + 32768) >> 16;
    return static_cast<int>(std::clamp(v, 0LL, 255LL));
}

double single(double v)
{
    return static_cast<double>(static_cast<float>(v));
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

void TextOutputDev::clearCaptures()
{
    records.clear();
    records.shrink_to_fit();
}

bool TextOutputDev::isEligible(const std::string& bytes)
{
    if (bytes.size() < 2 || bytes[0] != '\0')
        return true;
    const auto second = static_cast<unsigned char>(bytes[1]);
    return second < 0x80 || second > 0x8F;
}

void TextOutputDev::beginString(GfxState* state, const GooString* s)
{
    pending = PendingString();
    pending.open = true;
    if (s)
        pending.bytes = s->toStr();
    // The start point is the current point moved by the text rise through the text matrix.
    const double* tm = state->getTextMat();
    const double rise = state->getRise();
    pending.x0 = state->getCurX() + rise * tm[2];
    pending.y0 = state->getCurY() + rise * tm[3];
}

void TextOutputDev::drawChar(GfxState* /*state*/, double /*x*/, double /*y*/, double dx, double dy,
    double /*originX*/, double /*originY*/, CharCode /*code*/, int /*nBytes*/, const Unicode* u,
    int uLen)
{
    if (!pending.open)
        return;
    ++pending.drawnChars;
    // dx, dy already hold character and word spacing and horizontal scaling, through the
    // text matrix: the displacement by which the library moves the current point.
    pending.advanceX += dx;
    pending.advanceY += dy;
    // Only the first value of a code's mapping counts (a ligature ffi gives f); a code
    // without a mapping gives nothing.
    if (u && uLen > 0)
        appendUtf8(pending.text, u[0]);
}

void TextOutputDev::endString(GfxState* state)
{
    if (!pending.open)
        return;
    pending.open = false;
    // The library skips drawChar for every character of text in hidden optional content
    // (while still moving the current point): such a string is not on the page.
    if (!pending.bytes.empty() && pending.drawnChars == 0)
        return;
    captureString(state, pending);
}

void TextOutputDev::captureString(GfxState* state, const PendingString& s)
{
    if (needNonText() || !isEligible(s.bytes))
        return;
    const std::shared_ptr<GfxFont>& font = state->getFont();

    CapturedString record;
    record.text = s.text;

    std::string pdfName;
    int flags = 0;
    double ascent = 0;
    double descent = 0;
    if (font) {
        if (font->getName())
            pdfName = *font->getName();
        flags = font->getFlags();
        ascent = font->getAscent();
        descent = font->getDescent();
    }
    FontNaming naming = FontNaming::fromPdf(pdfName, flags);
    record.fontName = std::move(naming.name);
    record.bold = naming.bold;
    record.italic = naming.italic;

    GfxRGB rgb {};
    if (GfxColorSpace* space = state->getFillColorSpace())
        space->getRGB(state->getFillColor(), &rgb);
    record.fillRed = colourByte(rgb.r);
    record.fillGreen = colourByte(rgb.g);
    record.fillBlue = colourByte(rgb.b);

    const double fs = state->getFontSize();
    record.fontSize = fs;
    record.displayFontSize = state->getTransformedFontSize();
    record.height = record.displayFontSize * (std::fabs(ascent) + std::fabs(descent));

    // The em-box top and descender lines, from the current point after the string (the
    // text rise is not part of them).
    const double* tm = state->getTextMat();
    const double cx = state->getCurX();
    const double cy = state->getCurY();
    const double topX = cx + fs * tm[2];
    const double topY = cy + fs * tm[3];
    const double bottomX = cx + descent * fs * tm[2];
    const double bottomY = cy + descent * fs * tm[3];

    // To device space, in single precision where readers of these values have always
    // received it. On an upright page m1 and m2 are 0, so the x parts of the vertical lines
    // and the y part of the advance drop out; on a page displayed turned by a quarter they
    // carry the whole value.
    const double* m = state->getCTM();
    const double X = single(s.x0);
    const double Y = single(s.y0);
    record.x = single(X * m[0] + Y * m[2] + m[4]);
    record.y = single(X * m[1] + Y * m[3] + m[5]);
    record.width = s.advanceX * m[0] + s.advanceY * m[2];
    record.top = single(single(topX) * m[1] + single(topY) * m[3] + m[5]);
    record.bottom = single(single(bottomX) * m[1] + single(bottomY) * m[3] + m[5]);

    records.push_back(std::move(record));
}

} // namespace sw
