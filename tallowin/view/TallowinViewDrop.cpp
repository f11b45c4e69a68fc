// Listings dropped from a file manager: one onto a side loads it there as its path
// box and Load button do; two at once, anywhere on the window, load left then right
// as the command line does. The view takes drops on itself (both sides), the main
// frame those on the rest of the window.
#include "TallowinView.h"

#include "ExceptionGuard.h"
#include "Report.h"

#include <shellapi.h>
#include <shlobj.h>

#include <vector>

namespace {

// Ends the drop (its memory is the receiver's to free) however the load goes.
class DropFinish {
public:
    explicit DropFinish(HDROP drop) : drop_(drop) {}
    ~DropFinish()
    {
        if (drop_)
            ::DragFinish(drop_);
    }
    DropFinish(const DropFinish&) = delete;
    DropFinish& operator=(const DropFinish&) = delete;

private:
    HDROP drop_;
};

// Whether drop is a drop's block of this process: a DROPFILES record and a list of
// names ending within the block. Any program can post WM_DROPFILES with a number of
// its choosing; what is not such a block is neither read nor freed.
bool IsDropBlock(HDROP drop)
{
    SIZE_T size = drop ? ::GlobalSize(drop) : 0;
    if (size < sizeof(DROPFILES))
        return false;
    const BYTE* block = static_cast<const BYTE*>(::GlobalLock(drop));
    if (!block)
        return false;
    const DROPFILES* header = reinterpret_cast<const DROPFILES*>(block);
    bool ended = false;
    if (header->pFiles >= sizeof(DROPFILES) && header->pFiles < size) {
        // The names end with an empty one: two NULs in a row.
        const SIZE_T unit = header->fWide ? sizeof(wchar_t) : 1;
        bool previousEnded = false;
        for (SIZE_T at = header->pFiles; at + unit <= size && !ended; at += unit) {
            bool nul = unit == 1 ? block[at] == 0 : (block[at] == 0 && block[at + 1] == 0);
            ended = nul && (previousEnded || at == header->pFiles);
            previousEnded = nul;
        }
    }
    ::GlobalUnlock(drop);
    return ended;
}

std::vector<CString> DroppedPaths(HDROP drop)
{
    std::vector<CString> paths;
    UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        CString path;
        wchar_t* buffer = path.GetBufferSetLength(static_cast<int>(length));
        UINT copied = ::DragQueryFileW(drop, i, buffer, length + 1);
        path.ReleaseBuffer(copied <= length ? static_cast<int>(copied) : 0);
        paths.push_back(path);
    }
    return paths;
}

bool IsFolder(const CString& path)
{
    DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

void CTallowinView::OnDropFiles(HDROP drop)
{
    TW_GUARDED("CTallowinView::OnDropFiles()")
    {
        // Everything left of the right list is the left side: its list, its path box
        // and that box's buttons.
        if (!IsDropBlock(drop))
            return;
        POINT point{};
        ::DragQueryPoint(drop, &point);
        LoadDroppedFiles(drop, TokenOf(point.x < m_nDividerPos + 2 ? SideId::Left : SideId::Right));
    };
}

bool CTallowinView::LoadDroppedFiles(HDROP drop, const wchar_t* side)
{
    if (!IsDropBlock(drop))
        return false;
    DropFinish finish(drop);
    return TW_GUARDED("CTallowinView::LoadDroppedFiles()")
    {
        const std::vector<CString> paths = DroppedPaths(drop);
        if (paths.empty() || paths.size() > 2 || (paths.size() == 1 && !side)) {
            TW_REPORT("Drop one listing on a side, or two listings to compare them",
                      "Drop one listing on a side, or two listings to compare them %s, Line num - %d");
            return false;
        }
        for (const CString& path : paths) {
            if (IsFolder(path)) {
                TW_REPORT("Can not load a folder. Drop a listing file",
                          "Can not load a folder. Drop a listing file %s, Line num - %d");
                return false;
            }
        }
        if (paths.size() == 2)
            return CompareCommandLineFiles(paths[0], paths[1]);
        const SideId sideId = SideOfTokenOrRight(side);
        SideOf(sideId).combo.SetWindowText(paths[0]);
        return sideId == SideId::Left ? LoadFileOnLeftSide() : LoadFileOnRightSide();
    };
}
