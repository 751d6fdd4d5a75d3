/*
 * Turns each message struct into a flat byte body and back, and moves those bodies over a stream
 * socket in frames. Nothing in a body names its fields, so an encode() and its decode() must
 * handle the same fields in the same order and widths; the put and get helpers above them hold the
 * records that several messages share. RelayChannel::send() puts a head before the body and pushes
 * both out. On the other side read() gathers bytes into received_, next() cuts whole messages from
 * it, and taken_ marks how far it has come.
 */
#include "convert/PageRelay.h"

#include "convert/RelayBytes.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sw {

namespace {

// A message's frame: its type and the body's length, then the body.
struct FrameHead {
    // The head travels as the struct's own memory, so both ends must share its layout and byte
    // order. That holds for two processes of one build on one machine.
    std::uint32_t type = 0;
    // Fills the four bytes that alignment would otherwise leave as padding before the 64-bit size,
    // so each byte sent has a set value.
    std::uint32_t reserved = 0;
    std::uint64_t size = 0;
};

// Past this a body is no message of ours.
constexpr std::uint64_t kMostBody = std::uint64_t {1} << 34;

// The order here is the order getToken() reads: four 64-bit counts, then two 32-bit numbers. A
// field added or widened on one side must change on the other too.
void put(ByteWriter& out, const EvidenceToken& token)
{
    for (const std::int64_t n :
        {token.commaNumbers, token.dotNumbers, token.dayFirstDates, token.monthFirstDates}) {
        out.number(n);
    }
    out.number(token.countedThrough);
    out.number(token.readAheadLeft);
}

EvidenceToken getToken(ByteReader& in)
{
    EvidenceToken token;
    // Walks pointers in the same order as the writer's list of values; swapping two names in one
    // list alone would exchange their counts without making the parse fail.
    for (std::int64_t* n :
        {&token.commaNumbers, &token.dotNumbers, &token.dayFirstDates, &token.monthFirstDates}) {
        *n = in.number<std::int64_t>();
    }
    token.countedThrough = in.number<std::int32_t>();
    token.readAheadLeft = in.number<std::int32_t>();
    return token;
}

// Describes a part by its path, checksum, size and two flags. The deflated bytes themselves are
// not in the message.
void put(ByteWriter& out, const DeflatedPart& part)
{
    out.text(part.path);
    out.number(part.crc);
    out.number(part.size);
    // Flags go as one byte, and the reader takes anything but 0 as true.
    out.number(static_cast<std::uint8_t>(part.text));
    out.number(static_cast<std::uint8_t>(part.standsForFile));
}

DeflatedPart getPart(ByteReader& in)
{
    DeflatedPart part;
    part.path = in.text();
    part.crc = in.number<std::uint32_t>();
    part.size = in.number<std::uint64_t>();
    part.text = in.number<std::uint8_t>() != 0;
    part.standsForFile = in.number<std::uint8_t>() != 0;
    return part;
}

void put(ByteWriter& out, const SheetMark& mark)
{
    // Nine 32-bit numbers without names or a count: getMark() must list the same nine in the same
    // order.
    for (const std::int32_t n :
        {mark.numberFormats, mark.fonts, mark.fills, mark.borders, mark.cellStyleFormats,
            mark.cellFormats, mark.cellStyles, mark.differentialFormats, mark.tableStyles}) {
        out.number(n);
    }
}

SheetMark getMark(ByteReader& in)
{
    SheetMark mark;
    for (std::int32_t* n :
        {&mark.numberFormats, &mark.fonts, &mark.fills, &mark.borders, &mark.cellStyleFormats,
            &mark.cellFormats, &mark.cellStyles, &mark.differentialFormats, &mark.tableStyles}) {
        *n = in.number<std::int32_t>();
    }
    return mark;
}

// A list: its length, then each record.
template <typename Record, typename Put>
void putList(ByteWriter& out, const std::vector<Record>& list, Put putRecord)
{
    // The length is fixed at 64 bits whatever size_t is, to match what getList() reads. An empty
    // list is just a 0.
    out.number(static_cast<std::uint64_t>(list.size()));
    for (const Record& record : list) {
        putRecord(record);
    }
}

// Appends to list without emptying it first, so the caller passes a fresh list or clears an old
// one.
template <typename Record, typename Get>
void getList(ByteReader& in, std::vector<Record>& list, Get getRecord)
{
    const auto count = in.number<std::uint64_t>();
    // The length comes from the body and may promise more than the body holds. Testing good() each
    // turn ends the loop soon after the bytes run out, and nothing is reserved from count, so a
    // huge number costs no memory.
    for (std::uint64_t i = 0; i < count && in.good(); ++i) {
        list.push_back(getRecord());
    }
}

// The five lists go one after another, then the uncarried flag. getStyles() repeats this sequence
// field by field, so a new record field needs a line in both, at the same place.
void put(ByteWriter& out, const StyleAppends& styles)
{
    putList(out, styles.numberFormats, [&](const NumberFormatRecord& r) {
        out.number(r.id);
        out.text(r.code);
    });
    putList(out, styles.fonts, [&](const FontRecord& r) {
        out.text(r.name);
        out.number(r.charset);
        out.number(r.family);
        out.number(r.size);
        out.number(r.scheme);
        out.number(r.colour.red);
        out.number(r.colour.green);
        out.number(r.colour.blue);
        out.number(r.bold);
        out.number(r.italic);
    });
    putList(out, styles.fills, [&](const FillRecord& r) {
        out.text(r.patternType);
        out.text(r.foreground);
        out.text(r.background);
    });
    putList(out, styles.borders, [&](const BorderRecord& r) {
        // No count goes with the edges: the reader fills as many as a new BorderRecord has. The
        // flags of a cell format below work the same way.
        for (const std::string& edge : r.edges) {
            out.text(edge);
        }
    });
    putList(out, styles.cellFormats, [&](const CellFormatRecord& r) {
        for (const std::int32_t id : {r.numFmtId, r.fontId, r.fillId, r.borderId, r.xfId}) {
            out.number(id);
        }
        for (const std::uint8_t flag : r.flags) {
            out.number(flag);
        }
        out.text(r.horizontal);
        out.text(r.vertical);
        out.number(r.wrapText);
    });
    out.number(static_cast<std::uint8_t>(styles.uncarried));
}

StyleAppends getStyles(ByteReader& in)
{
    StyleAppends styles;
    getList(in, styles.numberFormats, [&] {
        NumberFormatRecord r;
        r.id = in.number<std::int32_t>();
        r.code = in.text();
        return r;
    });
    getList(in, styles.fonts, [&] {
        FontRecord r;
        r.name = in.text();
        r.charset = in.number<std::int32_t>();
        r.family = in.number<std::int32_t>();
        // The one floating-point field among the font's numbers; it must be read as a double or
        // every field after it shifts.
        r.size = in.number<double>();
        r.scheme = in.number<std::int32_t>();
        r.colour.red = in.number<std::int32_t>();
        r.colour.green = in.number<std::int32_t>();
        r.colour.blue = in.number<std::int32_t>();
        r.bold = in.number<std::uint8_t>();
        r.italic = in.number<std::uint8_t>();
        return r;
    });
    getList(in, styles.fills, [&] {
        FillRecord r;
        r.patternType = in.text();
        r.foreground = in.text();
        r.background = in.text();
        return r;
    });
    getList(in, styles.borders, [&] {
        BorderRecord r;
        for (std::string& edge : r.edges) {
            edge = in.text();
        }
        return r;
    });
    getList(in, styles.cellFormats, [&] {
        CellFormatRecord r;
        for (std::int32_t* id : {&r.numFmtId, &r.fontId, &r.fillId, &r.borderId, &r.xfId}) {
            *id = in.number<std::int32_t>();
        }
        for (std::uint8_t& flag : r.flags) {
            flag = in.number<std::uint8_t>();
        }
        r.horizontal = in.text();
        r.vertical = in.text();
        r.wrapText = in.number<std::uint8_t>();
        return r;
    });
    styles.uncarried = in.number<std::uint8_t>() != 0;
    return styles;
}

void put(ByteWriter& out, const SheetCell& cell)
{
    for (const std::int32_t n :
        {cell.row, cell.column, cell.rowSpan, cell.columnSpan, cell.red, cell.green, cell.blue}) {
        out.number(n);
    }
    out.text(cell.text);
    out.number(static_cast<std::uint8_t>(cell.kind));
    out.text(cell.value);
    out.text(cell.numberFormat);
    // Three flags share one byte: bold 1, italic 2, low confidence 4. A bold cell of low
    // confidence gives 1 | 4 = 5, and getCell() finds bits 1 and 4 set and bit 2 clear. A further
    // flag would take 8.
    out.number(static_cast<std::uint8_t>(
        (cell.bold ? 1 : 0) | (cell.italic ? 2 : 0) | (cell.lowConfidence ? 4 : 0)));
}

SheetCell getCell(ByteReader& in)
{
    SheetCell cell;
    for (std::int32_t* n : {&cell.row, &cell.column, &cell.rowSpan, &cell.columnSpan, &cell.red,
             &cell.green, &cell.blue}) {
        *n = in.number<std::int32_t>();
    }
    cell.text = in.text();
    cell.kind = static_cast<SheetCell::Kind>(in.number<std::uint8_t>());
    cell.value = in.text();
    cell.numberFormat = in.text();
    const auto flags = in.number<std::uint8_t>();
    cell.bold = (flags & 1) != 0;
    cell.italic = (flags & 2) != 0;
    cell.lowConfidence = (flags & 4) != 0;
    return cell;
}

} // namespace

std::string encode(const RelaySetup& m)
{
    ByteWriter out;
    out.text(m.pdfPath);
    out.text(m.password);
    out.number(static_cast<std::uint8_t>(m.format));
    out.number(static_cast<std::uint8_t>(m.thousands));
    out.number(static_cast<std::uint8_t>(m.ocr.mode));
    out.text(m.ocr.languages);
    // Cast to a fixed width because decode() reads exactly 32 bits here.
    out.number(static_cast<std::int32_t>(m.ocr.threads));
    out.text(m.packageFolder);
    return out.take();
}

// Fills m while it reads, so after a false result m may be partly overwritten and must not be
// used. The other decode() functions work the same way.
bool decode(std::string_view body, RelaySetup& m)
{
    ByteReader in(body);
    m.pdfPath = in.text();
    m.password = in.text();
    m.format = static_cast<OutputFormat>(in.number<std::uint8_t>());
    m.thousands = static_cast<ThousandsMode>(in.number<std::uint8_t>());
    m.ocr.mode = static_cast<OcrMode>(in.number<std::uint8_t>());
    m.ocr.languages = in.text();
    m.ocr.threads = in.number<std::int32_t>();
    m.packageFolder = in.text();
    return in.done();
}

std::string encode(const PageOrder& m)
{
    ByteWriter out;
    out.number(m.page);
    out.number(m.sheet);
    // This byte tells the reader whether a token follows. Without it, a page sent before its
    // evidence is known could not be told from one with evidence.
    out.number(static_cast<std::uint8_t>(m.evidence.has_value()));
    if (m.evidence) {
        put(out, *m.evidence);
    }
    return out.take();
}

bool decode(std::string_view body, PageOrder& m)
{
    ByteReader in(body);
    m.page = in.number<std::int32_t>();
    m.sheet = in.number<std::int32_t>();
    // A reused m may still hold the evidence of an earlier page, which would survive when the byte
    // below is 0.
    m.evidence.reset();
    if (in.number<std::uint8_t>() != 0) {
        m.evidence = getToken(in);
    }
    return in.done();
}

std::string encode(const EvidenceNote& m)
{
    ByteWriter out;
    out.number(m.page);
    put(out, m.evidence);
    return out.take();
}

bool decode(std::string_view body, EvidenceNote& m)
{
    ByteReader in(body);
    m.page = in.number<std::int32_t>();
    m.evidence = getToken(in);
    return in.done();
}

// One layout serves both workbook and text outputs: fields that do not apply go as empty lists,
// empty texts or zeros, so the reader needs no knowledge of the format.
std::string encode(const PageReport& m)
{
    ByteWriter out;
    out.number(m.page);
    out.number(m.sheet);
    out.number(static_cast<std::uint8_t>(m.hasItems));
    out.text(m.warning);
    out.number(static_cast<std::uint8_t>(m.unreadScan));
    put(out, m.styleBase);
    put(out, m.styles);
    out.number(m.stringCount);
    out.number(static_cast<std::uint8_t>(m.strings.has_value()));
    if (m.strings) {
        put(out, *m.strings);
    }
    // The UTF-16 text goes as its raw bytes in the machine's own byte order. Its length is
    // therefore counted in bytes: 5 code units make a text of 10.
    out.text(std::string_view(
        reinterpret_cast<const char*>(m.csvText.data()), m.csvText.size() * sizeof(char16_t)));
    // The same form as putList(), a 64-bit length and then the records, since decode() takes the
    // cells with getList().
    out.number(static_cast<std::uint64_t>(m.cells.size()));
    for (const SheetCell& cell : m.cells) {
        put(out, cell);
    }
    return out.take();
}

bool decode(std::string_view body, PageReport& m)
{
    ByteReader in(body);
    m.page = in.number<std::int32_t>();
    m.sheet = in.number<std::int32_t>();
    m.hasItems = in.number<std::uint8_t>() != 0;
    m.warning = in.text();
    m.unreadScan = in.number<std::uint8_t>() != 0;
    m.styleBase = getMark(in);
    m.styles = getStyles(in);
    m.stringCount = in.number<std::int32_t>();
    m.strings.reset();
    if (in.number<std::uint8_t>() != 0) {
        m.strings = getPart(in);
    }
    const std::string csv = in.text();
    // Turns the byte length back into code units, 10 bytes into 5. The bytes are then copied in
    // with memcpy because a char buffer should not be read through a char16_t pointer.
    m.csvText.assign(csv.size() / sizeof(char16_t), u'\0');
    std::memcpy(m.csvText.data(), csv.data(), m.csvText.size() * sizeof(char16_t));
    // getList() appends, so cells of an earlier report would otherwise stay in front of these.
    m.cells.clear();
    getList(in, m.cells, [&] { return getCell(in); });
    return in.done();
}

std::string encode(const Verdict& m)
{
    ByteWriter out;
    out.number(m.page);
    out.number(static_cast<std::uint8_t>(m.again));
    put(out, m.placement.base);
    // The five lists are told apart by position alone; decode() walks them in this same order.
    for (const std::vector<std::int32_t>* list : {&m.placement.numberFormatIds, &m.placement.fonts,
             &m.placement.fills, &m.placement.borders, &m.placement.cellFormats}) {
        putList(out, *list, [&](std::int32_t n) { out.number(n); });
    }
    out.number(m.stringOffset);
    return out.take();
}

bool decode(std::string_view body, Verdict& m)
{
    ByteReader in(body);
    m.page = in.number<std::int32_t>();
    m.again = in.number<std::uint8_t>() != 0;
    // Starts from an empty placement so that the lists filled below hold this message's numbers
    // only.
    m.placement = StylePlacement();
    m.placement.base = getMark(in);
    for (std::vector<std::int32_t>* list : {&m.placement.numberFormatIds, &m.placement.fonts,
             &m.placement.fills, &m.placement.borders, &m.placement.cellFormats}) {
        getList(in, *list, [&] { return in.number<std::int32_t>(); });
    }
    m.stringOffset = in.number<std::int32_t>();
    return in.done();
}

// The same bytes as the styles inside a PageReport, here as a whole body.
std::string encode(const StyleAppends& m)
{
    ByteWriter out;
    put(out, m);
    return out.take();
}

bool decode(std::string_view body, StyleAppends& m)
{
    ByteReader in(body);
    m = getStyles(in);
    return in.done();
}

std::string encode(const WrittenPage& m)
{
    ByteWriter out;
    out.number(m.page);
    put(out, m.worksheet);
    return out.take();
}

bool decode(std::string_view body, WrittenPage& m)
{
    ByteReader in(body);
    m.page = in.number<std::int32_t>();
    m.worksheet = getPart(in);
    return in.done();
}

std::string encode(const FailedPage& m)
{
    ByteWriter out;
    out.number(m.page);
    out.text(m.reason);
    return out.take();
}

bool decode(std::string_view body, FailedPage& m)
{
    ByteReader in(body);
    m.page = in.number<std::int32_t>();
    m.reason = in.text();
    return in.done();
}

RelayChannel::RelayChannel(FileDescriptor end)
    : end_(std::move(end))
{
}

// The call returns only when the whole frame is handed to the socket or sending has failed.
// Nothing is read here meanwhile, so the other end has to keep reading for a large message to get
// through.
bool RelayChannel::send(RelayType type, std::string_view body)
{
    if (!end_.isOpen()) {
        return false;
    }
    FrameHead head;
    head.type = static_cast<std::uint32_t>(type);
    head.size = body.size();
    // Head and body are joined in one buffer, so a single offset is enough to go on after a
    // partial send, even one that stops inside the head.
    std::string frame(reinterpret_cast<const char*>(&head), sizeof head);
    frame.append(body);
    std::size_t sent = 0;
    while (sent < frame.size()) {
        // MSG_NOSIGNAL makes a vanished peer an error return; without it the write would raise
        // SIGPIPE, which by default ends the process.
        const ssize_t n
            = ::send(end_.get(), frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Reached when the descriptor is non-blocking and its buffer is full. The wait has no
            // time limit, and poll's result is not needed: a hang-up also wakes it, and the next
            // send() reports the error.
            pollfd writable {end_.get(), POLLOUT, 0};
            ::poll(&writable, 1, -1);
            continue;
        }
        if (n <= 0) {
            // Part of the frame may already be out, so the stream cannot carry another message
            // after this.
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool RelayChannel::read(bool wait)
{
    if (!end_.isOpen()) {
        return false;
    }
    // Drops the bytes already taken only once they are more than half the buffer. With 600 of 1000
    // taken, 400 are moved; with 400 taken nothing is. Each shift thus moves fewer bytes than it
    // frees.
    if (taken_ > 0 && taken_ * 2 > received_.size()) {
        received_.erase(0, taken_);
        taken_ = 0;
    }
    char buffer[65536];
    bool first = true;
    while (true) {
        // Only the first recv() may block. The later ones take what is there and stop at EAGAIN,
        // so the call does not hang once it has data.
        const int flags = first && wait ? 0 : MSG_DONTWAIT;
        const ssize_t n = ::recv(end_.get(), buffer, sizeof buffer, flags);
        first = false;
        if (n > 0) {
            received_.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            // After an interruption it blocks again only if no untaken bytes are held; otherwise
            // the next recv() just looks.
            first = wait && received_.size() == taken_;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return true;
        }
        // Bytes sent before the close were appended in earlier turns, so the caller should go on
        // with next() until it gives nothing.
        return false; // closed, or failed
    }
}

std::optional<RelayMessage> RelayChannel::next()
{
    const std::size_t available = received_.size() - taken_;
    FrameHead head;
    if (available < sizeof head) {
        return std::nullopt;
    }
    // Copied out because the head may start at any offset in the buffer, aligned or not.
    std::memcpy(&head, received_.data() + taken_, sizeof head);
    if (head.size > kMostBody) {
        // Nothing marks where a next frame would start, so the channel is given up. The result
        // looks like "not yet"; isOpen() tells the two apart.
        close(); // no message of ours
        return std::nullopt;
    }
    // Subtracts from available, known to be at least a head, instead of adding to a size from the
    // wire. With 90 bytes held and a body of 100 promised, 74 < 100 and the bytes stay for the
    // next read().
    if (available - sizeof head < head.size) {
        return std::nullopt;
    }
    RelayMessage message;
    message.type = static_cast<RelayType>(head.type);
    message.body = received_.substr(taken_ + sizeof head, static_cast<std::size_t>(head.size));
    // Only the mark moves; read() frees the bytes later.
    taken_ += sizeof head + static_cast<std::size_t>(head.size);
    return message;
}

} // namespace sw
