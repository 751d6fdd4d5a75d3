/*
 * Turns calls for start tags, attributes, text and end tags into XML bytes, collected in a buffer
 * that goes to a stream, a callback or both. Two flags steer the layout: elementOpen_ means the
 * last start tag still lacks its ">", and afterMarkup_ means the next end tag belongs on its own
 * line. elementNames_, depth_ and declarationMarks_ grow and shrink together with the open
 * elements, the marks having one extra entry at the bottom. Attributes have to follow their start
 * tag directly, before text, a child or an end tag.
 */
#include "xlsx/LxXMLFileWriter.h"

#include "foundation/LxTrace.h"
#include "foundation/Utf8.h"
#include "xlsx/LxNamespaces.h"

#include <algorithm>

namespace sw {

namespace {

// Null counts as empty text, so the LxString overloads accept it. addText with null still closes
// the start tag, and the element then ends as "<t></t>" instead of "<t/>".
std::string_view viewOf(const LxString* string)
{
    return string != nullptr ? string->view() : std::string_view();
}

// The entity for an ASCII byte, "" when the byte is dropped, null when it is copied.
const char* replacementFor(unsigned char byte)
{
    switch (byte) {
    case '"':
        return "&quot;";
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '\t':
    case '\n':
    case '\r':
        return nullptr;
    default:
        return byte < 0x20 ? "" : nullptr;
    }
}

// Expects valid UTF-8 and appends unchanged stretches whole. runStart is the first byte not yet
// appended: with "a<b", the "<" at i = 1 appends "a" and then "&lt;", runStart becomes 2, and the
// last append adds "b".
void escapeUtf8(std::string& out, std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < size) {
        const unsigned char byte = bytes[i];
        const char* replacement = nullptr;
        std::size_t skip = 1;
        // Bytes of multi-byte characters are all 0x80 or above, so an ASCII match cannot hit the
        // middle of one. In valid UTF-8, 0xEF is always a lead byte, which keeps the three-byte
        // test aligned too.
        if (byte < 0x80) {
            replacement = replacementFor(byte);
        } else if (byte == 0xEF && i + 2 < size && bytes[i + 1] == 0xBF
            && (bytes[i + 2] == 0xBE || bytes[i + 2] == 0xBF)) {
            replacement = ""; // U+FFFE and U+FFFF are not XML characters
            skip = 3;
        }
        if (replacement == nullptr) {
            ++i;
            continue;
        }
        out.append(text.data() + runStart, i - runStart);
        out.append(replacement);
        i += skip;
        runStart = i;
    }
    out.append(text.data() + runStart, size - runStart);
}

} // namespace

LxXMLFileWriter::LxXMLFileWriter()
{
    LxTrace::line("14:05:05 [VuZazorarero] LxXMLFileWriter LxXMLFileWriter()\n");
    init();
}

LxXMLFileWriter::LxXMLFileWriter(std::string_view path)
{
    LxTrace::line("14:05:05 [VuZazorarero] LxXMLFileWriter LxXMLFileWriter()\n");
    initWithPath(path);
}

LxXMLFileWriter::LxXMLFileWriter(const LxString* path)
    : LxXMLFileWriter(viewOf(path))
{
}

LxXMLFileWriter::LxXMLFileWriter(std::function<void(std::string_view)> sink)
{
    init();
    // init has pointed stream_ at the standard output but written nothing, so clearing it here
    // keeps that output untouched. open_ stays true, and flush hands the bytes to copy_ alone.
    stream_ = nullptr;
    copy_ = std::move(sink);
}

// Open elements are not ended here: without endDocument, the output lacks their end tags.
LxXMLFileWriter::~LxXMLFileWriter()
{
    LxTrace::line("14:05:05 [VuZazorarero] LxXMLFileWriter ~LxXMLFileWriter()\n");
    closeStream();
}

const char* LxXMLFileWriter::className() const
{
    return "LxXMLFileWriter";
}

void LxXMLFileWriter::initWithPath(std::string_view path)
{
    LxTrace::line("14:05:05 [VuZazorarero] LxXMLFileWriter initWithPath()\n");
    // init goes first because it sets stream_ and open_ for the standard output, and the lines
    // below replace both. path_ is set before the open so that recordFailure can name the file.
    init();
    path_ = LxRef<LxString>::adopt(new LxString(path));
    std::error_code cause;
    file_ = FileStream::open(std::string(path), "wb", cause);
    stream_ = file_.get();
    // After a failed open, put, putEscaped and flush drop their input, while depth_ and the
    // element stack still follow the calls.
    open_ = stream_ != nullptr;
    if (stream_ == nullptr) {
        // The cause is the caller's result (status()); the line is for tracing alone.
        recordFailure(cause);
        if (LxTrace::enabled()) {
            std::string message = "14:05:05 [DEBUG] LxXMLFileWriter: Couldn't open file '";
            message.append(path);
            message.append("'\n");
            LxTrace::formatLine("%s", message.c_str());
        }
    }
}

void LxXMLFileWriter::init()
{
    LxTrace::line("14:05:05 [VuZazorarero] LxXMLFileWriter init()\n");
    stream_ = stdout;
    open_ = true;
    depth_ = 0;
    elementOpen_ = false;
    afterMarkup_ = false;
    selfClosingEmpty_ = true;
    // The 2 stands for the two declarations made just below. They lie under the bottom mark, so no
    // start tag writes them and no end tag drops them.
    declarationMarks_.assign(1, 2);
    declarePrefix("xml", xmlns::kXml);
    declarePrefix("xmlns", xmlns::kXmlns);
}

void LxXMLFileWriter::startDocument(
    const char* version, const char* encoding, const char* standalone)
{
    // bytesWritten_ also counts bytes still in the buffer, so an element that has not reached the
    // file yet already blocks the declaration.
    if (bytesWritten_ > 0) {
        LxTrace::line("14:05:05 [DEBUG] Document has already been started!\n");
        LxTrace::line("14:05:05 [DEBUG] LxXMLFileWriter: Document has already been started\n");
        return;
    }
    put("<?xml version=\"");
    put(version != nullptr ? version : "1.0");
    put("\"");
    if (encoding != nullptr) {
        put(" encoding=\"");
        put(encoding);
        put("\"");
        // Kept for the getter; the bytes written later are not converted to this encoding.
        encoding_ = LxRef<LxString>::adopt(new LxString(std::string_view(encoding)));
    }
    if (standalone != nullptr) {
        put(" standalone=\"");
        put(standalone);
        put("\"");
    }
    put(" ?>");
}

void LxXMLFileWriter::startElement(std::string_view name)
{
    // The parent's start tag must be finished before a child begins. depth_ still counts the
    // ancestors alone here: a root gets no tab, its child gets one.
    closeStartTag();
    putLineBreakAndIndent(depth_);
    put("<");
    put(name);
    elementNames_.emplace_back(name);
    ++depth_;
    elementOpen_ = true;
    afterMarkup_ = true;
    // Pending declarations go out before the new mark is pushed, because the loop starts at the
    // enclosing mark. With marks {2} and one prefix declared, entry 2 is written, then 3 is
    // pushed, and the matching end tag drops entry 2 again.
    writePendingDeclarations();
    declarationMarks_.push_back(declaredUris_.size());
}

void LxXMLFileWriter::startElement(const LxString* name)
{
    startElement(viewOf(name));
}

// The value is escaped, the name is not. Names are not compared with those already on the tag, so
// keeping them unique is up to the caller.
void LxXMLFileWriter::addAttribute(std::string_view name, std::string_view value)
{
    if (!elementOpen_) {
        LxTrace::line("14:05:05 [DEBUG] LxXMLFileWriter: No open start element\n");
        return;
    }
    put(" ");
    put(name);
    put("=\"");
    putEscaped(value);
    put("\"");
}

void LxXMLFileWriter::addAttribute(const LxString* name, const LxString* value)
{
    addAttribute(viewOf(name), viewOf(value));
}

void LxXMLFileWriter::addText(std::string_view text)
{
    closeStartTag();
    putEscaped(text);
    // Cleared for empty text as well. The end tag then follows directly, since a line break and
    // tabs here would become part of the character data.
    afterMarkup_ = false;
}

void LxXMLFileWriter::addText(const LxString* text)
{
    addText(viewOf(text));
}

// An element ends in one of three forms: "<a/>" when nothing followed its attributes, "</a>"
// directly after text, or "</a>" on an indented line of its own after a child. With
// selfClosingEmpty_ off, the first form becomes "<a></a>".
void LxXMLFileWriter::endElement()
{
    if (elementOpen_ && selfClosingEmpty_) {
        put("/>");
        elementOpen_ = false;
        dropNamespaceLevel();
        elementNames_.pop_back();
        --depth_;
        afterMarkup_ = true;
        return;
    }
    // An open start tag implies a depth of at least 1, so the branch above needs no such check.
    if (depth_ < 1) {
        LxTrace::line("14:05:05 [DEBUG] LxXMLFileWriter: Cannot write more end elements than "
                      "start elements.\n");
        return;
    }
    // Lowered before the indentation is written, so that the end tag lines up with its start tag:
    // at depth_ 2, both get one tab.
    --depth_;
    if (elementOpen_) {
        put(">");
        elementOpen_ = false;
    } else if (afterMarkup_) {
        putLineBreakAndIndent(depth_);
    }
    // Elements are written without a namespace of their own, so no prefix goes here.
    put("</");
    put(elementNames_.back());
    put(">");
    dropNamespaceLevel();
    elementNames_.pop_back();
    elementOpen_ = false;
    afterMarkup_ = true;
}

// The pushed mark keeps the stacks in step, so the later endElement works as usual. Prefixes
// declared before this call fall below that mark, and the start tags inside do not write them.
void LxXMLFileWriter::continueInside(std::string_view name)
{
    closeStartTag();
    elementNames_.emplace_back(name);
    ++depth_;
    elementOpen_ = false;
    afterMarkup_ = true;
    declarationMarks_.push_back(declaredUris_.size());
}

void LxXMLFileWriter::addEmptyElement(
    std::string_view name, std::string_view attribute, std::string_view value)
{
    // With nothing declared since the innermost element began, an element of its own declares
    // nothing and its end drops nothing.
    if (!selfClosingEmpty_ || declarationMarks_.empty()
        || declaredUris_.size() != declarationMarks_.back()) {
        startElement(name);
        addAttribute(attribute, value);
        endElement();
        return;
    }
    // The name never enters elementNames_ and depth_ stays as it is, so nothing has to be undone.
    // The two flags are left as endElement would leave them.
    closeStartTag();
    putLineBreakAndIndent(depth_);
    put("<");
    put(name);
    put(" ");
    put(attribute);
    put("=\"");
    putEscaped(value);
    put("\"/>");
    elementOpen_ = false;
    afterMarkup_ = true;
}

void LxXMLFileWriter::endDocument()
{
    // endElement lowers depth_ on each pass even when the file did not open, so the loop ends.
    while (depth_ > 0) {
        endElement();
    }
    closeStream();
}

void LxXMLFileWriter::declarePrefix(const char* prefix, const char* uri)
{
    // A missing text cannot be declared; the original design went on with it regardless.
    if (uri == nullptr) {
        LxTrace::line("14:05:05 [DEBUG] LxXMLFileWriter: Namespace cannot be NULL\n");
        return;
    }
    if (prefix == nullptr) {
        LxTrace::line("14:05:05 [DEBUG] LxXMLFileWriter: Prefix cannot be NULL\n");
        return;
    }
    // A repeated URI or prefix is traced but still goes ahead: the map entry is replaced and a new
    // pending declaration is added.
    if (uriToPrefix_.contains(std::string_view(uri)) && LxTrace::enabled()) {
        LxTrace::formatLine(
            "14:05:05 [DEBUG] LxXMLFileWriter: Name namespace %s has already been set\n", uri);
    }
    if (prefixToUri_.contains(std::string_view(prefix)) && LxTrace::enabled()) {
        if (*prefix == '\0') {
            LxTrace::line("14:05:05 [DEBUG] LxXMLFileWriter: Default namespace has already been "
                          "set\n");
        } else {
            LxTrace::formatLine("14:05:05 [DEBUG] Prefix %s has already been set\n", prefix);
        }
    }
    declaredUris_.emplace_back(uri);
    uriToPrefix_[uri] = prefix;
    prefixToUri_[prefix] = uri;
    declarationWritten_.push_back(false);
}

void LxXMLFileWriter::writePendingDeclarations()
{
    if (!elementOpen_) {
        LxTrace::line("14:05:05 [DEBUG] LxXMLFileWriter: No open start element\n");
        return;
    }
    for (std::size_t i = declarationMarks_.back(); i < declaredUris_.size(); ++i) {
        if (declarationWritten_[i]) {
            continue;
        }
        // The attribute's name comes from the entry init registered. Prefix "r" gives
        // xmlns:r="...", while an empty prefix leaves out the colon and gives xmlns="...".
        const auto xmlns = uriToPrefix_.find(std::string_view(xmlns::kXmlns));
        if (xmlns == uriToPrefix_.end()) {
            LxTrace::formatLine(
                "14:05:05 [DEBUG] Cannot declare namespace without namespace %s\n", xmlns::kXmlns);
            continue;
        }
        const std::string& prefix = uriToPrefix_[declaredUris_[i]];
        put(" ");
        put(xmlns->second);
        if (!prefix.empty()) {
            put(":");
            put(prefix);
        }
        put("=\"");
        putEscaped(declaredUris_[i]);
        put("\"");
        declarationWritten_[i] = true;
    }
}

// Forgets what was declared for the element that is ending: the entries between the second mark
// from the top and the top one. Entries beyond the top mark are still pending and stay for the
// next start tag. The bottom mark is never popped.
void LxXMLFileWriter::dropNamespaceLevel()
{
    if (declarationMarks_.size() < 2) {
        return;
    }
    const std::size_t later = std::min(declarationMarks_.back(), declaredUris_.size());
    const std::size_t earlier = declarationMarks_[declarationMarks_.size() - 2];
    // Runs backwards, so that erasing an entry does not shift the ones still to be visited.
    for (std::size_t i = later; i > earlier; --i) {
        const std::string& uri = declaredUris_[i - 1];
        if (const auto found = uriToPrefix_.find(uri); found != uriToPrefix_.end()) {
            // The prefix is read from the map entry that the next line erases, so this order
            // matters.
            prefixToUri_.erase(found->second);
            uriToPrefix_.erase(found);
        }
        declaredUris_.erase(declaredUris_.begin() + static_cast<std::ptrdiff_t>(i - 1));
        declarationWritten_.erase(declarationWritten_.begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
    declarationMarks_.pop_back();
}

void LxXMLFileWriter::closeStartTag()
{
    if (elementOpen_) {
        put(">");
        elementOpen_ = false;
    }
}

void LxXMLFileWriter::putLineBreakAndIndent(std::int32_t levels)
{
    // A line break and a tab per level, mostly in one piece.
    constexpr std::string_view breakAndTabs = "\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    const auto tabs = static_cast<std::size_t>(std::max(levels, 0));
    // Depth 2 takes the first three characters, a line break and two tabs. Depths beyond the
    // constant's tabs get the rest one by one in the loop below.
    put(breakAndTabs.substr(0, 1 + std::min(tabs, breakAndTabs.size() - 1)));
    for (std::size_t i = breakAndTabs.size() - 1; i < tabs; ++i) {
        put("\t");
    }
}

// Takes what put cannot: input on a closed writer, or bytes that would leave no free byte in the
// buffer. With 65530 bytes used, 5 more still fit in put, but 6 come here.
void LxXMLFileWriter::putThroughFlush(std::string_view bytes)
{
    if (!open_) {
        return;
    }
    // Earlier bytes must leave first, or the large block below would overtake them.
    flush();
    if (bytes.size() >= kBufferSize) {
        // Larger than the buffer: straight to the file, after what was buffered.
        if (stream_ != nullptr) {
            if (const std::error_code cause
                = FileStream::write(stream_, bytes.data(), bytes.size())) {
                recordFailure(cause);
            }
        }
        if (copy_) {
            copy_(bytes);
        }
    } else {
        std::copy(bytes.begin(), bytes.end(), buffer_.get());
        used_ = bytes.size();
    }
    bytesWritten_ += static_cast<std::int64_t>(bytes.size());
}

void LxXMLFileWriter::putEscaped(std::string_view value)
{
    // put would drop the bytes anyway; leaving here saves the scan and the escaping.
    if (!open_) {
        return;
    }
    // Most values are plain printable ASCII, which goes out as it is.
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '&' && byte != '<'
            && byte != '>';
    });
    if (plain) {
        put(value);
        return;
    }
    // Clearing usually keeps the string's memory, so later values can reuse it.
    escaped_.clear();
    appendEscaped(escaped_, value);
    put(escaped_);
}

void LxXMLFileWriter::appendEscaped(std::string& out, std::string_view value)
{
    // Decided for the value as a whole: one invalid byte makes all of it Latin-1. A lone byte E9
    // comes out as C3 A9.
    if (utf8::isValid(value)) {
        escapeUtf8(out, value);
    } else {
        escapeUtf8(out, utf8::fromLatin1(value));
    }
}

void LxXMLFileWriter::flush()
{
    if (!open_ || used_ == 0) {
        return;
    }
    if (stream_ != nullptr) {
        if (const std::error_code cause = FileStream::write(stream_, buffer_.get(), used_)) {
            recordFailure(cause);
        }
    }
    if (copy_) {
        copy_(std::string_view(buffer_.get(), used_));
    }
    // The buffer is emptied after a failed write too, so writing goes on, copy_ still gets its
    // bytes, and status_ tells of the loss.
    used_ = 0;
}

void LxXMLFileWriter::closeStream()
{
    // Must come before open_ is cleared, since flush does nothing on a closed writer. That also
    // makes the flush harmless when the destructor follows endDocument.
    flush();
    if (const std::error_code cause = file_.close()) {
        recordFailure(cause);
    }
    stream_ = nullptr;
    open_ = false;
}

void LxXMLFileWriter::recordFailure(std::error_code cause)
{
    if (status_.ok()) {
        status_ = IoError {cause, std::string(path_ ? path_->view() : "")};
    }
}

} // namespace sw
