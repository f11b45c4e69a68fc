// The listing file as Windows writes it: `set` into a file gives 8-bit text, `cmd /U`
// UTF-16LE without a mark, PowerShell 5 and Notepad's "Unicode" UTF-16LE with one,
// PowerShell 7 UTF-8 without a mark, Notepad's "UTF-8 with BOM" UTF-8 with one.
// ListingReader finds which of these a file is and hands out its lines; ListingWriter
// writes lines back in one of them. What a side keeps of its file between the read and
// a save is a LISTING_INFO_t.
#pragma once

#include "CFile.h"
#include "CString.h"
#include "ListingForms.h"
#include "ReplaceFileWriter.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

enum class ListingEncoding {
    EightBit, // one byte per character, the byte being the character's code (0 to 255)
    Utf8,
    Utf8Mark,  // UTF-8 after the mark EF BB BF
    Utf16,     // UTF-16 little-endian
    Utf16Mark, // UTF-16 little-endian after the mark FF FE
};

enum class ListingLineEnd { CrLf, Lf, Cr, None };

// How a listing's lines lie in its file beyond their texts, so that a file written
// back unedited is the file it was: the line end its lines take (the first line's, as
// editors go by), whether its last line has one, and the bytes from an end-of-file
// mark (Ctrl-Z) on, or the half character a UTF-16 file ends in. A new file takes CR
// LF after every line.
struct ListingLayout {
    ListingLineEnd lineEnd = ListingLineEnd::CrLf;
    bool lastLineEnded = true;
    std::string tail;
};

// What a side remembers of the file it was read from, so that saving it there keeps
// the file's encoding, mark and layout, and says what the save would change beyond
// the rows.
struct LISTING_INFO_t {
    ListingEncoding encoding = ListingEncoding::EightBit;
    // The form the file is in: only a `set` listing is written back as a listing.
    ListingForm form = ListingForm::Set;
    ListingLayout layout;
    // Lines of the file that the side does not show as they are (no "=", blank, a
    // repeated name, a NUL inside, a line end other than the first line's): a save
    // writes the file without them or changed.
    int unshownLines = 0;
    CString firstUnshown; // what the first of them is, in words
    // The file's size and last write when it was read; unset when it was not read.
    bool stamped = false;
    ULONGLONG size = 0;
    FILETIME written{};

    void Clear();
    // Notes one unshown line; what it is is asked for only for the first.
    template <class Describe> void NoteUnshown(Describe describe)
    {
        if (unshownLines++ == 0)
            firstUnshown = describe();
    }
    // Takes the file's current size and last write as the ones read.
    void Stamp(const wchar_t* path);
    // True when the file at path is there and its size or last write differ from the
    // stamp.
    bool ChangedOnDisk(const wchar_t* path) const;
};

class ListingReader {
public:
    enum Tail {
        TAIL_NONE,
        TAIL_AFTER_END_MARK, // bytes follow the 0x1A that ends the input
        TAIL_HALF_CHARACTER, // a UTF-16 file ends in the middle of a character
    };

    // Opens the file for reading, others kept out, and finds its encoding. False when
    // it cannot be opened or is not a file on disk (a device, a pipe).
    bool Open(const wchar_t* path);
    void Close();

    // The next line without its line end: LF, CR LF and a lone CR end a line; the
    // character 0x1A ends the input. False at the end of the input. A file in another
    // form (ListingForms.h) gives its first host's variables as NAME=VALUE lines.
    bool ReadLine(CString& line);
    // The next line as the file's own bytes (each a character of its code, no NUL),
    // valid until the next read, when it lies whole in the reader's buffer with
    // nothing to decode; false, nothing read, when it does not (ReadLine reads it).
    bool ReadLineBytes(twcore::Chars& bytes);
    // Known once the first line was read.
    ListingForm Form() const { return converted_ ? converted_->form : ListingForm::Set; }
    // Every host of a file in another form, and what its reader left out; null for a
    // `set` listing.
    const FormListing* Converted() const { return converted_.get(); }
    // What the form's reader left out (and the hosts after the first), noted in
    // listing as lines the side does not show.
    void NoteFormUnshown(LISTING_INFO_t& listing) const;
    // The line last read holds a NUL character.
    bool LineHasNul() const { return lineNul_; }
    // How the line last read ended (None: at the end of the input).
    ListingLineEnd LineEnd() const { return lineEnd_; }
    // The file's layout as far as it was read; whole once ReadLine has returned false.
    ListingLayout Layout() const;
    // Known from Open on, except that an unmarked file of 8-bit characters may turn out
    // to be UTF-8 at its first character above 127.
    ListingEncoding Encoding() const { return encoding_; }
    // What followed the input, once ReadLine has returned false.
    Tail LostTail() const { return tail_; }
    ULONGLONG Length() const { return length_; }

private:
    // Reads the first line and, when it starts another form, the whole file in it.
    void TakeForm();
    bool ReadFileLine(CString& line);
    // The line at the reader's place when it lies whole in the buffer with nothing in
    // it to decode: its stop (a line end), first its first byte; null when it does not.
    const unsigned char* PlainLine(const unsigned char*& first);
    // Moves past a plain line and its end (a CR's LF with it).
    void PassLineEnd(const unsigned char* first, const unsigned char* stop);
    // Moves what is unread to the front of the buffer and reads more behind it; false
    // when the file gave nothing more.
    bool Fill();
    // At least count bytes unread in the buffer; false when the file has fewer.
    bool Ensure(size_t count);
    // From the reading position to the end of the input the bytes are UTF-8; the
    // reading position stays where it is.
    bool Utf8FromHere();
    bool LooksLikeUtf16() const;
    // The input ends at a mark of markBytes bytes just read: it and what follows are
    // the tail.
    void EndInput(size_t markBytes);
    void EndLine(ListingLineEnd end);
    bool ReadBytes(std::wstring& text, bool& any);
    bool ReadUtf16(std::wstring& text, bool& any);
    // The sequence at the reading position (its lead byte above 127), decoded; false
    // when it is not one.
    bool TakeUtf8(std::wstring& text);

    CFile file_;
    std::vector<unsigned char> buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
    ULONGLONG length_ = 0;
    ListingEncoding encoding_ = ListingEncoding::EightBit;
    // An unmarked 8-bit file until its first character above 127 says whether it is
    // UTF-8.
    bool undecided_ = false;
    bool ended_ = false;
    bool lineNul_ = false;
    Tail tail_ = TAIL_NONE;
    // The form: unknown until the first line is read, which a `set` listing then
    // gives out first.
    bool formKnown_ = false;
    bool firstPending_ = false;
    bool firstRead_ = false;
    bool firstNul_ = false;
    CString first_;
    std::unique_ptr<FormListing> converted_;
    size_t convertedNext_ = 0;
    ListingLineEnd lineEnd_ = ListingLineEnd::None;
    ListingLineEnd firstLineEnd_ = ListingLineEnd::None;
    bool anyLine_ = false;
    std::string tailBytes_;
    // The text the lines are made in while nobody else holds it.
    CString scratch_;
};

class ListingWriter {
public:
    explicit ListingWriter(ListingEncoding encoding, ListingLayout layout = ListingLayout())
        : encoding_(encoding), layout_(std::move(layout))
    {
    }
    ~ListingWriter();
    ListingWriter(const ListingWriter&) = delete;
    ListingWriter& operator=(const ListingWriter&) = delete;

    // Starts the file at path (a new one, or the replacement of the one there, which
    // stays as it was until Close) with the encoding's mark. False when it cannot be
    // written there.
    bool Open(const wchar_t* path);
    // Writes the line up to its first NUL, after the line end of the one before. False,
    // with nothing of the line written, when the encoding cannot hold one of its
    // characters; a failure of the disk shows at Close.
    bool WriteLine(const CString& line);
    // Ends the last line as the layout says, adds its tail, and puts the file in place.
    // False when anything could not be written; the file at path is then as before.
    bool Close();
    // Gives up; the file at path is as before.
    void Abort();
    // Why Open or Close failed.
    const ReplaceFileWriter& File() const { return file_; }

    // True when every character of text up to its first NUL can be written.
    static bool CanHold(ListingEncoding encoding, const wchar_t* text);

private:
    void Put(unsigned long code);
    void PutLineEnd();
    void Flush();

    ListingEncoding encoding_;
    ListingLayout layout_;
    ReplaceFileWriter file_;
    std::string pending_;
    bool anyLine_ = false;
};
