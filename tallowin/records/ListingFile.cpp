#include "ListingFile.h"

#include "Sse2.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kBufferSize = 64 * 1024;
constexpr unsigned char kEndMark = 0x1A;
// How much of an unmarked file is looked at to tell UTF-16 from 8-bit text.
constexpr size_t kSampleSize = 4096;

// The bytes at which the reader leaves its fast run through a line: the line ends,
// the end mark, a NUL, and (while a file may still be UTF-8, or is) those above 127.
struct StopBytes {
    bool stop[256];
};

constexpr StopBytes MakeStops(bool high)
{
    StopBytes table{};
    table.stop['\n'] = true;
    table.stop['\r'] = true;
    table.stop[kEndMark] = true;
    table.stop[0] = true;
    for (int b = 0x80; b < 0x100; ++b)
        table.stop[b] = high;
    return table;
}

constexpr StopBytes kStopsEightBit = MakeStops(false);
constexpr StopBytes kStopsHigh = MakeStops(true);

// Lines are looked at four bytes at a time (the bytes of a word in the order they lie
// in the file: the programs run on little-endian processors only).
std::uint32_t WordAt(const unsigned char* bytes)
{
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// A word whose bytes all lie from 0x20 to 0x7F holds no stop byte in any mode: the
// stops are control characters and, where they stop, the bytes above 127.
bool PlainWord(std::uint32_t word) { return (((word - 0x20202020u) | word) & 0x80808080u) == 0; }

// The first stop byte from first on, or last.
TW_SSE2 const unsigned char* FindStop(const unsigned char* first, const unsigned char* last, const bool* stops)
{
    const unsigned char* at = first;
    // A byte below 0x20 or above 127 is below 0x20 as a signed byte.
    const __m128i plain = _mm_set1_epi8(0x20);
    for (;;) {
        while (last - at >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const int odd = _mm_movemask_epi8(_mm_cmplt_epi8(bytes, plain));
            if (odd != 0) {
                at += __builtin_ctz(static_cast<unsigned>(odd));
                break;
            }
            at += 16;
        }
        while (last - at >= 4 && PlainWord(WordAt(at)))
            at += 4;
        if (at == last || stops[*at])
            return at;
        ++at;
    }
}

// The characters of count bytes, each the character of its code, eight or two at a
// time.
TW_SSE2 void Widen(const unsigned char* bytes, int count, wchar_t* chars)
{
    int i = 0;
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(chars + i), _mm_unpacklo_epi8(sixteen, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(chars + i + 8), _mm_unpackhi_epi8(sixteen, zero));
    }
    for (; i + 4 <= count; i += 4) {
        const std::uint32_t word = WordAt(bytes + i);
        const std::uint32_t low = (word & 0xFFu) | ((word & 0xFF00u) << 8);
        const std::uint32_t high = ((word >> 16) & 0xFFu) | ((word >> 8) & 0xFF0000u);
        std::memcpy(chars + i, &low, sizeof low);
        std::memcpy(chars + i + 2, &high, sizeof high);
    }
    for (; i < count; ++i)
        chars[i] = static_cast<wchar_t>(bytes[i]);
}

// The length of the UTF-8 sequence a lead byte starts and the range its first
// continuation byte must lie in (which keeps out overlong forms, surrogates and
// code points above U+10FFFF); 0 for a byte that starts none.
int Utf8Lead(unsigned char lead, unsigned char& low, unsigned char& high)
{
    low = 0x80;
    high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead == 0xE0) {
        low = 0xA0;
        return 3;
    }
    if (lead == 0xED) {
        high = 0x9F;
        return 3;
    }
    if (lead >= 0xE1 && lead <= 0xEF)
        return 3;
    if (lead == 0xF0) {
        low = 0x90;
        return 4;
    }
    if (lead == 0xF4) {
        high = 0x8F;
        return 4;
    }
    if (lead >= 0xF1 && lead <= 0xF3)
        return 4;
    return 0;
}

// Checks bytes for UTF-8 as they come, chunk by chunk, up to the end mark.
class Utf8Check {
public:
    // False once the answer is known (the end mark, or bytes that are not UTF-8).
    bool Feed(const unsigned char* bytes, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            unsigned char b = bytes[i];
            if (need_ == 0) {
                if (b < 0x80) {
                    if (b == kEndMark)
                        return false;
                    continue;
                }
                need_ = Utf8Lead(b, low_, high_) - 1;
                if (need_ < 0) {
                    valid_ = false;
                    return false;
                }
                continue;
            }
            if (b < low_ || b > high_) {
                valid_ = false;
                return false;
            }
            --need_;
            low_ = 0x80;
            high_ = 0xBF;
        }
        return true;
    }
    bool Valid() const { return valid_ && need_ == 0; }

private:
    int need_ = 0;
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
    bool valid_ = true;
};

bool ReadStamp(const wchar_t* path, ULONGLONG& size, FILETIME& written)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!path || !::GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return false;
    size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    written = data.ftLastWriteTime;
    return true;
}

} // namespace

// --- what a side remembers

void LISTING_INFO_t::Clear()
{
    encoding = ListingEncoding::EightBit;
    form = ListingForm::Set;
    layout = ListingLayout();
    unshownLines = 0;
    firstUnshown.Empty();
    stamped = false;
    size = 0;
    written = FILETIME{};
}

void LISTING_INFO_t::Stamp(const wchar_t* path) { stamped = ReadStamp(path, size, written); }

bool LISTING_INFO_t::ChangedOnDisk(const wchar_t* path) const
{
    ULONGLONG nowSize = 0;
    FILETIME nowWritten{};
    // A file that is gone has nothing in it to overwrite.
    if (!stamped || !ReadStamp(path, nowSize, nowWritten))
        return false;
    return nowSize != size || ::CompareFileTime(&nowWritten, &written) != 0;
}

// --- the reader

bool ListingReader::Open(const wchar_t* path)
{
    Close();
    if (!path || !file_.Open(path, CFile::modeRead | CFile::shareExclusive))
        return false;
    // A device name ("NUL", "COM1", "C:\x\nul.txt") opens the device, which is no
    // listing: the console or a port would be read from, NUL reads as an empty file.
    if (::GetFileType(file_.m_hFile) != FILE_TYPE_DISK) {
        file_.Abort();
        return false;
    }
    buffer_.resize(kBufferSize);
    length_ = file_.GetLength();
    Fill();

    const unsigned char* b = buffer_.data();
    if (end_ >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        encoding_ = ListingEncoding::Utf16Mark;
        pos_ = 2;
    } else if (end_ >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        pos_ = 3;
        if (Utf8FromHere()) {
            encoding_ = ListingEncoding::Utf8Mark;
        } else {
            // Not UTF-8 after all: the mark's bytes are the first characters, as in
            // any 8-bit file.
            pos_ = 0;
        }
    } else if (LooksLikeUtf16()) {
        encoding_ = ListingEncoding::Utf16;
    } else {
        undecided_ = true;
    }
    return true;
}

void ListingReader::Close()
{
    file_.Abort();
    pos_ = end_ = 0;
    length_ = 0;
    encoding_ = ListingEncoding::EightBit;
    undecided_ = ended_ = lineNul_ = anyLine_ = false;
    tail_ = TAIL_NONE;
    formKnown_ = firstPending_ = firstRead_ = firstNul_ = false;
    first_.Empty();
    converted_.reset();
    convertedNext_ = 0;
    lineEnd_ = firstLineEnd_ = ListingLineEnd::None;
    tailBytes_.clear();
    scratch_.Empty();
}

ListingLayout ListingReader::Layout() const
{
    ListingLayout layout;
    if (firstLineEnd_ != ListingLineEnd::None)
        layout.lineEnd = firstLineEnd_;
    layout.lastLineEnded = !anyLine_ || lineEnd_ != ListingLineEnd::None;
    layout.tail = tailBytes_;
    return layout;
}

void ListingReader::EndLine(ListingLineEnd end)
{
    lineEnd_ = end;
    anyLine_ = true;
    if (firstLineEnd_ == ListingLineEnd::None)
        firstLineEnd_ = end;
}

bool ListingReader::Fill()
{
    if (pos_ > 0) {
        memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    UINT got = file_.Read(buffer_.data() + end_, static_cast<UINT>(buffer_.size() - end_));
    end_ += got;
    return got > 0;
}

bool ListingReader::Ensure(size_t count)
{
    while (end_ - pos_ < count) {
        if (!Fill())
            return false;
    }
    return true;
}

bool ListingReader::Utf8FromHere()
{
    Utf8Check check;
    if (!check.Feed(buffer_.data() + pos_, end_ - pos_))
        return check.Valid();
    // The rest of the file is looked at apart from the buffer, and the file put back
    // where the buffer ends.
    ULONGLONG resume = file_.GetPosition();
    std::vector<unsigned char> chunk(kBufferSize);
    for (;;) {
        UINT got = file_.Read(chunk.data(), static_cast<UINT>(chunk.size()));
        if (got == 0 || !check.Feed(chunk.data(), got))
            break;
    }
    file_.Seek(static_cast<LONGLONG>(resume), CFile::begin);
    return check.Valid();
}

bool ListingReader::LooksLikeUtf16() const
{
    // `cmd /U` writes no mark. Its listing starts with a name in plain letters and
    // holds mostly plain letters, so a zero as every second byte, where 8-bit text has
    // hardly a zero byte at all.
    size_t sample = (end_ < kSampleSize ? end_ : kSampleSize) & ~static_cast<size_t>(1);
    const unsigned char* b = buffer_.data();
    if (sample < 2 || b[0] == 0 || b[1] != 0)
        return false;
    size_t units = sample / 2;
    size_t narrow = 0;
    for (size_t i = 1; i < sample; i += 2) {
        if (b[i] == 0)
            ++narrow;
    }
    return narrow * 2 >= units;
}

void ListingReader::EndInput(size_t markBytes)
{
    ended_ = true;
    // Kept as the bytes they are, mark and all, to be written back behind the lines.
    tailBytes_.assign(reinterpret_cast<const char*>(buffer_.data()) + pos_ - markBytes,
                      reinterpret_cast<const char*>(buffer_.data()) + end_);
    pos_ = end_;
    while (Fill()) {
        tailBytes_.append(reinterpret_cast<const char*>(buffer_.data()), end_);
        pos_ = end_;
    }
    if (tailBytes_.size() > markBytes)
        tail_ = TAIL_AFTER_END_MARK;
}

bool ListingReader::ReadLineBytes(twcore::Chars& bytes)
{
    if (!formKnown_ || firstPending_ || converted_ || ended_ || file_.m_hFile == INVALID_HANDLE_VALUE)
        return false;
    if (encoding_ == ListingEncoding::Utf16 || encoding_ == ListingEncoding::Utf16Mark || (pos_ >= end_ && !Fill()))
        return false;
    const unsigned char* first = nullptr;
    const unsigned char* stop = PlainLine(first);
    // A CR that ends the buffer may have its LF in the next read, which moves the
    // bytes: such a line is read as a string.
    if (!stop || (*stop == '\r' && stop + 1 == buffer_.data() + end_))
        return false;
    lineNul_ = false;
    bytes = twcore::Chars(reinterpret_cast<const char*>(first), static_cast<size_t>(stop - first));
    PassLineEnd(first, stop);
    return true;
}

// A line that lies whole in the buffer with nothing in it to decode (every byte a
// character of its own code) is taken straight from the bytes, without a text to
// gather it in first: a million lines come through here.
const unsigned char* ListingReader::PlainLine(const unsigned char*& first)
{
    bool utf8 = encoding_ == ListingEncoding::Utf8 || encoding_ == ListingEncoding::Utf8Mark;
    const bool* stops = utf8 || undecided_ ? kStopsHigh.stop : kStopsEightBit.stop;
    first = buffer_.data() + pos_;
    const unsigned char* last = buffer_.data() + end_;
    const unsigned char* stop = FindStop(first, last, stops);
    return stop != last && (*stop == '\n' || *stop == '\r') ? stop : nullptr;
}

void ListingReader::PassLineEnd(const unsigned char* first, const unsigned char* stop)
{
    bool cr = *stop == '\r';
    pos_ += static_cast<size_t>(stop - first) + 1;
    ListingLineEnd end = cr ? ListingLineEnd::Cr : ListingLineEnd::Lf;
    if (cr && Ensure(1) && buffer_[pos_] == '\n') {
        ++pos_;
        end = ListingLineEnd::CrLf;
    }
    EndLine(end);
}

bool ListingReader::ReadLine(CString& line)
{
    if (!formKnown_)
        TakeForm();
    if (firstPending_) {
        firstPending_ = false;
        line = std::move(first_);
        lineNul_ = firstNul_;
        return firstRead_;
    }
    if (!converted_)
        return ReadFileLine(line);
    lineNul_ = false;
    const std::vector<CString>* lines = converted_->hosts.empty() ? nullptr : &converted_->hosts[0].lines;
    if (!lines || convertedNext_ >= lines->size()) {
        line.Empty();
        return false;
    }
    line = (*lines)[convertedNext_++];
    return true;
}

void ListingReader::TakeForm()
{
    formKnown_ = true;
    firstRead_ = ReadFileLine(first_);
    firstNul_ = lineNul_;
    firstPending_ = true;
    if (!firstRead_ || FormStartedBy(first_) == ListingForm::Set)
        return;
    std::vector<CString> lines{first_};
    CString line;
    while (ReadFileLine(line))
        lines.push_back(line);
    auto converted = std::make_unique<FormListing>();
    if (ReadListingForm(lines, *converted)) {
        converted_ = std::move(converted);
        firstPending_ = false;
        first_.Empty();
        return;
    }
    // Not in that form after all: the lines are a listing's, as read.
    converted->form = ListingForm::Set;
    converted->hosts.assign(1, FormHost());
    converted->hosts[0].lines = std::move(lines);
    converted_ = std::move(converted);
    firstPending_ = false;
}

void ListingReader::NoteFormUnshown(LISTING_INFO_t& listing) const
{
    listing.form = Form();
    if (!converted_)
        return;
    if (converted_->unshown > 0) {
        listing.NoteUnshown([&] { return converted_->firstUnshown; });
        listing.unshownLines += converted_->unshown - 1;
    }
    if (converted_->hosts.size() > 1)
        listing.NoteUnshown([&] {
            CString text;
            text.Format(L"the variables of %d more host(s) after %s", static_cast<int>(converted_->hosts.size()) - 1,
                        converted_->hosts[0].host.GetString());
            return text;
        });
}

bool ListingReader::ReadFileLine(CString& line)
{
    lineNul_ = false;
    if (ended_ || file_.m_hFile == INVALID_HANDLE_VALUE) {
        line.Empty();
        return false;
    }
    bool utf16 = encoding_ == ListingEncoding::Utf16 || encoding_ == ListingEncoding::Utf16Mark;
    if (!utf16 && (pos_ < end_ || Fill())) {
        const unsigned char* first = nullptr;
        if (const unsigned char* stop = PlainLine(first)) {
            // The line is made in the reader's own block, taken again for the next
            // line once nobody holds this one (a side keeps a copy of what it keeps),
            // so the lines of a file cost the heap no block each.
            const int length = static_cast<int>(stop - first);
            // The caller's hold on the line before is let go of first.
            line.Empty();
            if (length > 0) {
                // A line someone kept keeps its block; the next is made in a new one.
                if (!scratch_.HoldsAlone())
                    scratch_.Empty();
                Widen(first, length, scratch_.GetBufferToOverwrite(length));
                line = scratch_;
            }
            PassLineEnd(first, stop);
            return true;
        }
    }
    std::wstring text;
    bool any = false;
    bool ended = utf16 ? ReadUtf16(text, any) : ReadBytes(text, any);
    line = CString(std::move(text));
    // A line cut short by the end of the input has no line end.
    if (!ended && any)
        EndLine(ListingLineEnd::None);
    return ended || any;
}

bool ListingReader::ReadBytes(std::wstring& text, bool& any)
{
    for (;;) {
        if (pos_ == end_ && !Fill())
            return false;
        bool utf8 = encoding_ == ListingEncoding::Utf8 || encoding_ == ListingEncoding::Utf8Mark;
        const bool* stops = utf8 || undecided_ ? kStopsHigh.stop : kStopsEightBit.stop;
        // Whole runs of the buffer at a time: listings of a million lines come through
        // here.
        const unsigned char* first = buffer_.data() + pos_;
        const unsigned char* last = buffer_.data() + end_;
        const unsigned char* stop = FindStop(first, last, stops);
        if (stop != first) {
            text.append(first, stop);
            pos_ += static_cast<size_t>(stop - first);
            any = true;
        }
        if (stop == last)
            continue;
        unsigned char byte = *stop;
        if (byte == '\n') {
            ++pos_;
            EndLine(ListingLineEnd::Lf);
            return true;
        }
        if (byte == '\r') {
            ++pos_;
            ListingLineEnd end = ListingLineEnd::Cr;
            if (Ensure(1) && buffer_[pos_] == '\n') {
                ++pos_;
                end = ListingLineEnd::CrLf;
            }
            EndLine(end);
            return true;
        }
        if (byte == kEndMark) {
            ++pos_;
            EndInput(1);
            return false;
        }
        any = true;
        if (byte == 0) {
            lineNul_ = true;
            text += L'\0';
            ++pos_;
            continue;
        }
        if (undecided_) {
            // Until here every byte was below 128, which 8-bit text and UTF-8 read
            // alike; the rest of the file decides.
            undecided_ = false;
            if (!Utf8FromHere())
                continue;
            encoding_ = ListingEncoding::Utf8;
        }
        if (!TakeUtf8(text)) {
            text += static_cast<wchar_t>(byte);
            ++pos_;
        }
    }
}

bool ListingReader::TakeUtf8(std::wstring& text)
{
    unsigned char low, high;
    int length = Utf8Lead(buffer_[pos_], low, high);
    if (length == 0 || !Ensure(static_cast<size_t>(length)))
        return false;
    const unsigned char* b = buffer_.data() + pos_;
    if (b[1] < low || b[1] > high)
        return false;
    unsigned long code = b[0] & (0xFF >> (length + 1));
    for (int i = 1; i < length; ++i) {
        if (i > 1 && (b[i] & 0xC0) != 0x80)
            return false;
        code = (code << 6) | (b[i] & 0x3F);
    }
    if (code >= 0x10000) {
        code -= 0x10000;
        text += static_cast<wchar_t>(0xD800 + (code >> 10));
        text += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
    } else {
        text += static_cast<wchar_t>(code);
    }
    pos_ += static_cast<size_t>(length);
    return true;
}

bool ListingReader::ReadUtf16(std::wstring& text, bool& any)
{
    for (;;) {
        if (!Ensure(2)) {
            if (end_ > pos_) {
                tail_ = TAIL_HALF_CHARACTER;
                tailBytes_.assign(reinterpret_cast<const char*>(buffer_.data()) + pos_,
                                  reinterpret_cast<const char*>(buffer_.data()) + end_);
                pos_ = end_;
                ended_ = true;
            }
            return false;
        }
        const unsigned char* b = buffer_.data();
        while (pos_ + 1 < end_) {
            wchar_t unit = static_cast<wchar_t>(b[pos_] | (b[pos_ + 1] << 8));
            pos_ += 2;
            if (unit != L'\n' && unit != L'\r' && unit != kEndMark && unit != 0) {
                text += unit;
                any = true;
                continue;
            }
            if (unit == L'\n') {
                EndLine(ListingLineEnd::Lf);
                return true;
            }
            if (unit == L'\r') {
                ListingLineEnd end = ListingLineEnd::Cr;
                if (Ensure(2) && buffer_[pos_] == '\n' && buffer_[pos_ + 1] == 0) {
                    pos_ += 2;
                    end = ListingLineEnd::CrLf;
                }
                EndLine(end);
                return true;
            }
            if (unit == kEndMark) {
                EndInput(2);
                return false;
            }
            lineNul_ = true;
            text += unit;
            any = true;
        }
    }
}

// --- the writer

ListingWriter::~ListingWriter() { Abort(); }

bool ListingWriter::Open(const wchar_t* path)
{
    Abort();
    anyLine_ = false;
    if (!file_.Open(path))
        return false;
    if (encoding_ == ListingEncoding::Utf8Mark)
        pending_ = "\xEF\xBB\xBF";
    else if (encoding_ == ListingEncoding::Utf16Mark)
        pending_ = "\xFF\xFE";
    return true;
}

bool ListingWriter::CanHold(ListingEncoding encoding, const wchar_t* text)
{
    if (!text || encoding == ListingEncoding::Utf16 || encoding == ListingEncoding::Utf16Mark)
        return true;
    for (const wchar_t* p = text; *p; ++p) {
        wchar_t ch = *p;
        if (encoding == ListingEncoding::EightBit) {
            if (ch > 0xFF)
                return false;
        } else if (ch >= 0xD800 && ch <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            ++p;
        } else if (ch >= 0xD800 && ch <= 0xDFFF) {
            // Half a pair has no UTF-8 form.
            return false;
        }
    }
    return true;
}

void ListingWriter::Put(unsigned long code)
{
    switch (encoding_) {
    case ListingEncoding::EightBit: pending_ += static_cast<char>(code); break;
    case ListingEncoding::Utf8:
    case ListingEncoding::Utf8Mark:
        if (code < 0x80) {
            pending_ += static_cast<char>(code);
        } else if (code < 0x800) {
            pending_ += static_cast<char>(0xC0 | (code >> 6));
            pending_ += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            pending_ += static_cast<char>(0xE0 | (code >> 12));
            pending_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            pending_ += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            pending_ += static_cast<char>(0xF0 | (code >> 18));
            pending_ += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            pending_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            pending_ += static_cast<char>(0x80 | (code & 0x3F));
        }
        break;
    case ListingEncoding::Utf16:
    case ListingEncoding::Utf16Mark:
        pending_ += static_cast<char>(code & 0xFF);
        pending_ += static_cast<char>(code >> 8);
        break;
    }
}

void ListingWriter::PutLineEnd()
{
    switch (layout_.lineEnd) {
    case ListingLineEnd::Lf: Put(L'\n'); break;
    case ListingLineEnd::Cr: Put(L'\r'); break;
    case ListingLineEnd::CrLf:
    case ListingLineEnd::None:
        Put(L'\r');
        Put(L'\n');
        break;
    }
}

bool ListingWriter::WriteLine(const CString& line)
{
    if (line.IsNarrow()) {
        // Characters from 1 to 255, which every encoding holds: an 8-bit file takes
        // the bytes as they are.
        const twcore::Chars chars = line.Text();
        const char* bytes = reinterpret_cast<const char*>(chars.Bytes());
        if (anyLine_)
            PutLineEnd();
        anyLine_ = true;
        if (encoding_ == ListingEncoding::EightBit && twcore::FindChar(chars, L'\n') == std::wstring_view::npos) {
            pending_.append(bytes, chars.size());
        } else {
            for (size_t i = 0; i < chars.size(); ++i) {
                if (bytes[i] == '\n')
                    PutLineEnd();
                else
                    Put(static_cast<unsigned char>(bytes[i]));
            }
        }
        if (pending_.size() >= kBufferSize)
            Flush();
        return true;
    }
    const wchar_t* text = line.GetString();
    if (!CanHold(encoding_, text))
        return false;
    // The line end goes before each line but the first: whether the last line has one
    // is the layout's to say.
    if (anyLine_)
        PutLineEnd();
    anyLine_ = true;
    bool utf8 = encoding_ == ListingEncoding::Utf8 || encoding_ == ListingEncoding::Utf8Mark;
    for (const wchar_t* p = text; *p; ++p) {
        unsigned long code = *p;
        if (utf8 && code >= 0xD800 && code <= 0xDBFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        }
        // A line end inside the text goes out as the file's line end.
        if (code == L'\n')
            PutLineEnd();
        else
            Put(code);
    }
    if (pending_.size() >= kBufferSize)
        Flush();
    return true;
}

void ListingWriter::Flush()
{
    // A write that fails leaves the file closed; Close then says so.
    file_.Write(pending_.data(), pending_.size());
    pending_.clear();
}

bool ListingWriter::Close()
{
    if (!file_.IsOpen())
        return false;
    if (anyLine_ && layout_.lastLineEnded)
        PutLineEnd();
    pending_ += layout_.tail;
    Flush();
    return file_.Commit();
}

void ListingWriter::Abort()
{
    pending_.clear();
    file_.Discard();
}
