#include "EntryComparison.h"

#include <algorithm>
#include <map>
#include <unordered_map>

std::vector<CString> SplitEntries(const CString& value)
{
    std::vector<CString> entries;
    const std::wstring& text = value.str();
    size_t start = 0;
    for (;;) {
        size_t end = text.find(L';', start);
        // The piece after the last separator is added even when empty, so "a;b;" gives "a", "b"
        // and "".
        if (end == std::wstring::npos) {
            entries.emplace_back(text.substr(start));
            break;
        }
        entries.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

CString EntryMatchKey(const CString& entry)
{
    std::wstring key = entry.str();
    if (!key.empty() && key.back() == L'\\')
        key.pop_back();
    // Upper case by the kernel (the invariant table), not by the window library.
    if (!key.empty())
        ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, key.data(), static_cast<int>(key.size()), &key[0],
                        static_cast<int>(key.size()), nullptr, nullptr, 0);
    return CString(std::move(key));
}

namespace {

// Marks the matched pairs that lie in the longest order both sides share (a longest
// increasing run of right positions, taken in left order); the others have moved.
std::vector<bool> InSharedOrder(const std::vector<int>& rightOfPair)
{
    size_t n = rightOfPair.size();
    std::vector<int> tailPair;      // per run length, the pair ending the best run
    std::vector<int> before(n, -1); // the pair before each pair in its run
    for (size_t i = 0; i < n; ++i) {
        // The right positions of the tail pairs rise with run length, which is what makes the
        // binary search valid. For {0, 2, 1, 3} the tails grow to pairs 0, 1; pair 2 then replaces
        // pair 1 as the lower end of a run of two, and pair 3 extends it to three.
        auto at = std::lower_bound(tailPair.begin(), tailPair.end(), rightOfPair[i],
                                   [&](int pair, int right) { return rightOfPair[pair] < right; });
        if (at != tailPair.begin())
            before[i] = *(at - 1);
        if (at == tailPair.end())
            tailPair.push_back(static_cast<int>(i));
        else
            *at = static_cast<int>(i);
    }
    std::vector<bool> shared(n, false);
    // Walks back from the end of the longest run; -1 marks its start, or that there are no pairs.
    // In the example above it visits pairs 3, 2 and 0, so pair 1 counts as moved.
    for (int pair = tailPair.empty() ? -1 : tailPair.back(); pair >= 0; pair = before[pair])
        shared[pair] = true;
    return shared;
}

} // namespace

EntryComparison CompareEntries(const CString& left, const CString& right)
{
    std::vector<CString> leftEntries = SplitEntries(left);
    std::vector<CString> rightEntries = SplitEntries(right);

    // The k-th entry of a key on the left goes with the k-th of the same key on the right.
    std::unordered_map<std::wstring, std::vector<int>> rightByKey;
    // Filling in ascending order keeps each key's positions sorted, which the pairing of k-th with
    // k-th relies on.
    for (int j = 0; j < static_cast<int>(rightEntries.size()); ++j)
        rightByKey[EntryMatchKey(rightEntries[j]).str()].push_back(j);
    std::unordered_map<std::wstring, size_t> used;
    std::vector<int> partnerOfLeft(leftEntries.size(), -1);
    std::vector<int> partnerOfRight(rightEntries.size(), -1);
    std::vector<int> rightOfPair;
    for (int i = 0; i < static_cast<int>(leftEntries.size()); ++i) {
        std::wstring key = EntryMatchKey(leftEntries[i]).str();
        auto found = rightByKey.find(key);
        if (found == rightByKey.end())
            continue;
        // Starts at zero for a new key and counts the right positions already taken. With three
        // equal entries on the left and two on the right, the third finds none and stays
        // left-only.
        size_t& next = used[key];
        if (next == found->second.size())
            continue;
        int j = found->second[next++];
        partnerOfLeft[i] = j;
        partnerOfRight[j] = i;
        // Pairs are numbered in left order by being appended here; the final walk counts them the
        // same way to look up their shared flag.
        rightOfPair.push_back(j);
    }
    std::vector<bool> shared = InSharedOrder(rightOfPair);

    EntryComparison result;
    // Each right-only entry waits under the matched right entry it follows; those
    // before the first matched one wait under that one, to stand just before it
    // (key -2 - j), and with no entry in both they all come after the left ones.
    std::map<int, std::vector<int>> rightOnlyAfter;
    int previousRight = -1;
    std::vector<int> leading;
    for (int j = 0; j < static_cast<int>(rightEntries.size()); ++j) {
        if (partnerOfRight[j] >= 0) {
            // Keys of -2 and below cannot collide with -1 or with real positions. For the right
            // value "X;A" with A matched at position 1, X waits under -3.
            if (previousRight < 0 && !leading.empty())
                rightOnlyAfter[-2 - j] = std::move(leading);
            previousRight = j;
        } else if (previousRight < 0) {
            leading.push_back(j);
        } else {
            rightOnlyAfter[previousRight].push_back(j);
        }
    }
    // Something is still left here only when no right entry was matched at all.
    if (!leading.empty())
        rightOnlyAfter[-1] = std::move(leading);
    auto placeRightOnly = [&](int key) {
        auto waiting = rightOnlyAfter.find(key);
        if (waiting == rightOnlyAfter.end())
            return;
        for (int j : waiting->second) {
            EntryRow row;
            row.entry = rightEntries[j];
            row.right = j + 1;
            row.state = EntryState::RightOnly;
            result.rows.push_back(row);
            ++result.onlyRight;
        }
        rightOnlyAfter.erase(waiting);
    };
    size_t pair = 0;
    for (int i = 0; i < static_cast<int>(leftEntries.size()); ++i) {
        EntryRow row;
        row.entry = leftEntries[i];
        row.left = i + 1;
        int j = partnerOfLeft[i];
        if (j < 0) {
            row.state = EntryState::LeftOnly;
            ++result.onlyLeft;
            result.rows.push_back(row);
            continue;
        }
        placeRightOnly(-2 - j);
        row.right = j + 1;
        ++result.inBoth;
        // The pair counter advances for matched left entries only, so it must not be touched on
        // the left-only path above.
        if (shared[pair++]) {
            row.state = EntryState::Same;
        } else {
            row.state = EntryState::Moved;
            ++result.moved;
        }
        result.rows.push_back(row);
        // For left "A;B" and right "B;X;A" the rows are A (moved), B (same), X: X follows B here
        // because it does so on the right.
        placeRightOnly(j);
    }
    placeRightOnly(-1);
    return result;
}

CString EntryDisplayText(const CString& entry) { return entry.IsEmpty() ? CString(L"(empty)") : entry; }

CString EntryCountsText(const EntryComparison& comparison)
{
    CString text;
    text.Format(L"In both: %d, only left: %d, only right: %d, moved: %d", comparison.inBoth, comparison.onlyLeft,
                comparison.onlyRight, comparison.moved);
    return text;
}

CString EntryComparisonText(const EntryComparison& comparison)
{
    // Indexed by the numeric value of EntryState, so the order must follow the enum.
    static const wchar_t* const stateNames[] = {L"same", L"moved", L"left only", L"right only"};
    CString text(L"Entry\tLeft\tRight\tState\r\n");
    for (const EntryRow& row : comparison.rows) {
        CString left, right;
        // Position 0 means the entry is absent on that side, and its column stays empty.
        if (row.left)
            left.Format(L"%d", row.left);
        if (row.right)
            right.Format(L"%d", row.right);
        text += EntryDisplayText(row.entry);
        text += L'\t';
        text += left;
        text += L'\t';
        text += right;
        text += L'\t';
        text += stateNames[static_cast<int>(row.state)];
        text += L"\r\n";
    }
    text += EntryCountsText(comparison);
    text += L"\r\n";
    return text;
}
