#pragma once

// LxXMLFileWriter: writes one XML file as a stream, in document order: the declaration, start
// tags, attributes, character data and end tags. Only the stack of open elements is kept.
//
// Layout, the same for every part of a workbook: a line break and one tab per open ancestor
// before every start tag; an element without content is closed in its start tag ("/>"); an
// element holding only character data stays on one line; an element holding children ends on
// a new line at its own indentation; the file does not end with a line break.
//
// Escaping (attribute values, character data, namespace URIs): " & < > become entities, the
// apostrophe stays. Whatever bytes come in, what goes out is well-formed XML 1.0 in UTF-8:
// a value that is valid UTF-8 is taken as UTF-8, any other value (font names in PDFs are
// arbitrary bytes) is read as Latin-1, one character per byte; then the characters XML 1.0
// forbids are dropped (C0 controls other than tab, line feed and carriage return, U+FFFE and
// U+FFFF). Names and the declaration's texts are written as they are: they are ours.
//
// Ownership: names and values are copied; the caller keeps its references. The writer is an
// LxObject: whoever constructed it releases it; the destructor closes a file still open.
//
// Output is collected in a buffer and written out when the buffer fills, at flush(), at
// endDocument() and at destruction, so the bytes of a finished part are the same as if every
// call had written straight to the file.
//
// Failure: a file that cannot be opened gives an error line on the debug channel; the writer
// then writes nothing at all and status() holds the cause, as it does after a failed write
// or close (the first failure is kept).
// Misuse (an attribute with no open start tag, more end tags than start tags, a second
// declaration) writes a trace line and nothing else. No call reports to the caller otherwise.

#include "foundation/FileStream.h"
#include "foundation/IoResult.h"
#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class LxXMLFileWriter : public LxObject {
public:
    // Writes to the process's standard output (which is never closed nor flushed).
    LxXMLFileWriter();
    // Opens path for binary writing, creating or truncating the file.
    explicit LxXMLFileWriter(std::string_view path);
    explicit LxXMLFileWriter(const LxString* path);
    // Writes to sink instead of a file: every byte, in file order, when the buffer fills, at
    // flush(), endDocument() and destruction. Nothing fails.
    explicit LxXMLFileWriter(std::function<void(std::string_view)> sink);
    ~LxXMLFileWriter() override;
    const char* className() const override;

    // The XML declaration: version (null: "1.0"), then encoding and standalone when not null.
    // Ignored, with trace lines, once anything has been written.
    void startDocument(const char* version, const char* encoding, const char* standalone);
    // A start tag, left open so that attributes can follow.
    void startElement(std::string_view name);
    void startElement(const LxString* name);
    void addAttribute(std::string_view name, std::string_view value);
    void addAttribute(const LxString* name, const LxString* value);
    void addText(std::string_view text);
    void addText(const LxString* text);
    // Closes the innermost open element.
    void endElement();
    // Goes on inside an element name whose start tag another writer wrote, closed, and wrote
    // content after: what this writer writes next is what that one would have (a part
    // written in pieces, such as the shared strings of each page). Writes nothing itself.
    void continueInside(std::string_view name);
    // An element with one attribute and nothing inside: the same bytes as startElement,
    // addAttribute and endElement, written in one go where no namespace declaration is
    // pending (the rich-text runs of the shared strings are mostly such elements).
    void addEmptyElement(std::string_view name, std::string_view attribute, std::string_view value);
    // Ends every open element, then closes the file.
    void endDocument();
    // Registers a namespace prefix (empty: the default namespace); its declaration attribute
    // goes on the next start tag and is forgotten when that element ends. Part writers write
    // their namespaces as plain attributes instead.
    void declarePrefix(const char* prefix, const char* uri);

    // Writes the buffered bytes out now.
    void flush();
    // Hands every byte written to the file from now on, in file order, to copy as well.
    void setCopy(std::function<void(std::string_view)> copy) { copy_ = std::move(copy); }
    // The first failure to open, write or close the file, with its cause and the path.
    const IoStatus& status() const { return status_; }
    bool failed() const { return !status_.ok(); }
    std::int32_t depth() const { return depth_; }
    const LxString* path() const { return path_.get(); }
    // The encoding text given to startDocument, or null.
    const LxString* encoding() const { return encoding_.get(); }
    // With this off, an element without content is written as a start and an end tag.
    void setSelfClosingEmpty(bool on) { selfClosingEmpty_ = on; }

    // Appends value to out as escaped character data (see the header comment).
    static void appendEscaped(std::string& out, std::string_view value);

private:
    void init();
    void initWithPath(std::string_view path);

    // Every tag, attribute and text goes through here, a few dozen times per cell: the
    // common case is a copy into the buffer's free room.
    void put(std::string_view bytes)
    {
        if (bytes.size() < kBufferSize - used_ && open_) {
            std::copy(bytes.begin(), bytes.end(), buffer_.get() + used_);
            used_ += bytes.size();
            bytesWritten_ += static_cast<std::int64_t>(bytes.size());
            return;
        }
        putThroughFlush(bytes);
    }
    void putThroughFlush(std::string_view bytes);
    void putEscaped(std::string_view value);
    void putLineBreakAndIndent(std::int32_t levels);
    void closeStartTag();
    void writePendingDeclarations();
    void dropNamespaceLevel();
    void closeStream();
    void recordFailure(std::error_code cause);

    LxRef<LxString> path_;
    FileStream file_; // the part file, when there is one
    std::FILE* stream_ = nullptr; // the file's stream or the standard output
    bool open_ = false; // writing goes on: to stream_, or to the copy alone
    LxRef<LxString> encoding_;
    std::int32_t depth_ = 0;
    bool elementOpen_ = false;
    bool afterMarkup_ = false;
    std::vector<std::string> elementNames_;
    std::vector<std::string> declaredUris_;
    // Per open level (plus the first entry for the built-in declarations): how many URIs
    // were declared when the level was opened.
    std::vector<std::size_t> declarationMarks_;
    std::vector<bool> declarationWritten_;
    std::map<std::string, std::string, std::less<>> uriToPrefix_;
    std::map<std::string, std::string, std::less<>> prefixToUri_;
    bool selfClosingEmpty_ = true;

    // The buffer is written out when a put would fill it.
    static constexpr std::size_t kBufferSize = std::size_t {64} * 1024;
    std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
    std::size_t used_ = 0;
    std::string escaped_; // putEscaped's room for values that need entities
    std::function<void(std::string_view)> copy_;
    std::int64_t bytesWritten_ = 0;
    IoStatus status_;
};

} // namespace sw
