/*
 * Checks a string array, a map and a list through their public calls: what they hold, in what
 * order, and which positions or pointers stay good while they change. Small helpers copy a
 * container into a standard one by way of the container's own walk, so one comparison tests both
 * the contents and the walk. Bad arguments are expected to throw, and a helper turns the throw
 * into a bool. Two tests also count heap blocks around filling, refilling and emptying, to hold
 * the map and the list to taking storage in blocks.
 */
#include "CList.h"
#include "CMap.h"
#include "CStringArray.h"
#include "HeapCount.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Items(const CStringArray& array)
{
    std::vector<std::wstring> items;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        items.push_back(array[i].str());
    return items;
}

template <class List> std::vector<int> Items(const List& list)
{
    std::vector<int> items;
    for (POSITION p = list.GetHeadPosition(); p;)
        items.push_back(list.GetNext(p));
    return items;
}

// Walks the whole list and keeps the position held before each GetNext, so the last one kept is
// the tail's; null for an empty list. The element GetNext returns is ignored.
template <class List> POSITION LastPosition(const List& list)
{
    POSITION last = nullptr;
    for (POSITION p = list.GetHeadPosition(); p; list.GetNext(p))
        last = p;
    return last;
}

// Gathers the entries into a map sorted by key, so a comparison does not depend on the order of
// the walk. The emplace fails on a key already there, which catches a walk that gives an entry
// twice.
template <class Map> std::map<std::wstring, int> Entries(const Map& map)
{
    std::map<std::wstring, int> entries;
    CString key;
    int value = 0;
    for (POSITION p = map.GetStartPosition(); p;) {
        map.GetNextAssoc(p, key, value);
        EXPECT_TRUE(entries.emplace(key.str(), value).second) << "visited twice: " << key.GetString();
    }
    return entries;
}

// True only when the action throws a CInvalidArgException. The exception comes as a pointer, so it
// has to be released with Delete here; one of another type passes through to the test.
template <class Action> bool ThrowsInvalidArg(Action action)
{
    try {
        action();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// A record with a string, as the record lists hold.
struct Record {
    CString name;
    int state = 0;
    // Compares names alone, so a Record made with just a name can be used to search: Record{L"X"}
    // has state 0 yet equals a record X whose state is 1.
    bool operator==(const Record& other) const { return name == other.name; }
};

} // namespace

TEST(StringArray, IndexedEditing)
{
    CStringArray rows;
    EXPECT_TRUE(rows.IsEmpty());
    EXPECT_EQ(rows.GetUpperBound(), -1);
    EXPECT_EQ(rows.Add(L"A=1"), 0);
    EXPECT_EQ(rows.Add(CString(L"B=2")), 1);
    EXPECT_EQ(Items(rows), (std::vector<std::wstring>{L"A=1", L"B=2"}));
    rows[0] = L"C=3";
    rows[1] = L"D=4";
    rows.ElementAt(1) += L"4";
    EXPECT_EQ(rows.GetAt(0), L"C=3");
    EXPECT_EQ(rows[1], L"D=44");
    EXPECT_EQ(rows.GetSize(), 2);
    EXPECT_EQ(rows.GetUpperBound(), 1);
    rows.RemoveAll();
    EXPECT_TRUE(rows.IsEmpty());
}

TEST(StringArray, CopyIsDeep)
{
    CStringArray a, b;
    a.Add(L"1");
    a.Add(L"2");
    b.Copy(a);
    a[0] = L"changed";
    EXPECT_EQ(Items(b), (std::vector<std::wstring>{L"1", L"2"}));
    // Copying onto itself must keep the elements; a Copy that emptied the target before reading
    // the source would lose both.
    b.Copy(b);
    EXPECT_EQ(Items(b), (std::vector<std::wstring>{L"1", L"2"}));
}

TEST(StringArray, OutOfRangeIndexesThrow)
{
    CStringArray rows;
    rows.Add(L"only");
    EXPECT_TRUE(ThrowsInvalidArg([&] { rows.GetAt(1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { rows.GetAt(-1); }));
    // The size is 1, so index 1 is the first one past the end. The array must neither grow nor
    // change, as the next check shows.
    EXPECT_TRUE(ThrowsInvalidArg([&] { rows[1] = L"x"; }));
    EXPECT_EQ(Items(rows), (std::vector<std::wstring>{L"only"}));
}

using SideMap = CMap<CString, LPCWSTR, int, int>;

TEST(Map, LookupSetAtAndRemove)
{
    SideMap map(10);
    int value = -1;
    EXPECT_FALSE(map.Lookup(L"Path", value));
    EXPECT_EQ(value, -1) << "a failed lookup leaves the value alone";
    map.SetAt(L"Path", 1);
    map.SetAt(L"PATH", 2);
    map.SetAt(L"Path", 3);
    EXPECT_EQ(map.GetCount(), 2);
    ASSERT_TRUE(map.Lookup(L"Path", value));
    EXPECT_EQ(value, 3) << "SetAt replaces";
    ASSERT_TRUE(map.Lookup(CString(L"PATH"), value));
    EXPECT_EQ(value, 2) << "keys are case-sensitive";
    EXPECT_FALSE(map.Lookup(L"path", value));

    map[L""] = 5;
    EXPECT_TRUE(map.Lookup(L"", value));
    EXPECT_EQ(value, 5) << "the empty name is a key";
    EXPECT_EQ(map[L"new"], 0) << "operator[] adds a default value";
    EXPECT_EQ(map.GetCount(), 4);

    EXPECT_TRUE(map.RemoveKey(L"PATH"));
    EXPECT_FALSE(map.RemoveKey(L"PATH"));
    EXPECT_EQ(Entries(map), (std::map<std::wstring, int>{{L"Path", 3}, {L"", 5}, {L"new", 0}}));
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map.SetAt(L"again", 1);
    EXPECT_EQ(Entries(map), (std::map<std::wstring, int>{{L"again", 1}}));
}

TEST(Map, RemovingWhileIteratingVisitsEveryOtherEntryOnce)
{
    SideMap map;
    for (int i = 0; i < 50; ++i)
        map.SetAt(CString(std::to_wstring(i)), i);
    std::set<int> seen;
    CString key;
    int value;
    for (POSITION p = map.GetStartPosition(); p;) {
        // This moves p on before the entry is touched, so removing that entry does not take away
        // the place where the walk continues.
        map.GetNextAssoc(p, key, value);
        EXPECT_TRUE(seen.insert(value).second);
        if (value % 2 == 0)
            map.RemoveKey(key);
        else
            map.SetAt(key, value + 1000); // replacing does not disturb the walk
    }
    // An entry met again after its replacement would arrive with a new value, 1007 for 7, and push
    // this past 50. The 25 even values are the ones removed.
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_EQ(map.GetCount(), 25);
    ASSERT_TRUE(map.Lookup(L"7", value));
    EXPECT_EQ(value, 1007);
    EXPECT_FALSE(map.Lookup(L"8", value));
}

TEST(Map, HundredThousandNames)
{
    SideMap map;
    map.InitHashTable(200003);
    for (int i = 0; i < 100000; ++i)
        map.SetAt(CString(L"VAR_" + std::to_wstring(i)), i);
    EXPECT_EQ(map.GetCount(), 100000);
    int value = 0;
    for (int i = 0; i < 100000; i += 997) {
        ASSERT_TRUE(map.Lookup(CString(L"VAR_" + std::to_wstring(i)), value));
        EXPECT_EQ(value, i);
    }
    EXPECT_FALSE(map.Lookup(L"VAR_100000", value));
    INT_PTR visited = 0;
    CString key;
    for (POSITION p = map.GetStartPosition(); p; ++visited)
        map.GetNextAssoc(p, key, value);
    EXPECT_EQ(visited, 100000);
}

// A map of a listing's names takes its entries a block of many at a time, and gives
// them back as a whole when emptied; an entry removed makes room for the next one.
TEST(Map, EntriesAreTakenAndGivenBackByTheBlock)
{
    const int kNames = 20000;
    std::vector<CString> names;
    // The names are made before counting starts, so their own heap blocks stay out of the spans
    // below.
    for (int i = 0; i < kNames; ++i)
        names.emplace_back(L"VAR_" + std::to_wstring(i));
    SideMap map;
    map.InitHashTable(kNames);
    for (int round = 0; round < 2; ++round) {
        heapcount::Span filling;
        for (int i = 0; i < kNames; ++i)
            map[names[i]] = i;
        // Fewer than 100 blocks for 20,000 entries means more than 200 entries to a block on
        // average; a block for each entry would count 20,000.
        EXPECT_LT(filling.Taken(), 100u) << "round " << round;
        ASSERT_EQ(map.GetCount(), kNames);
        int value = -1;
        ASSERT_TRUE(map.Lookup(L"VAR_19999", value));
        EXPECT_EQ(value, 19999);

        heapcount::Span replacing;
        for (int i = 0; i < kNames; i += 2)
            map.RemoveKey(names[i]);
        // Puts back the 10,000 even names just removed. The negative value tells a new entry from
        // an old one: VAR_10 now holds -10, not 10.
        for (int i = 0; i < kNames; i += 2)
            map[names[i]] = -i;
        EXPECT_EQ(replacing.Taken(), 0u) << "the removed entries' room is used again";
        ASSERT_TRUE(map.Lookup(L"VAR_10", value));
        EXPECT_EQ(value, -10);
        EXPECT_EQ(map.GetCount(), kNames);

        heapcount::Span emptying;
        map.RemoveAll();
        EXPECT_LT(emptying.Given(), 100u) << "round " << round;
        EXPECT_TRUE(map.IsEmpty());
        EXPECT_EQ(map.PGetFirstAssoc(), nullptr);
    }
    EXPECT_EQ(names[123], L"VAR_123") << "the keys' shared texts outlive the entries";
}

// Prefetch gives a value for a name that is handed to PLookupOrAdd with the key. It must be the
// same whether the name comes as bare text, a view or a CString, or the second look-up of Path
// could miss the entry and add another.
TEST(Map, AnAddWithTheHashOfPrefetchAddsOnceAndFindsTheEntryAfter)
{
    SideMap map;
    map.Prefetch(L"Nothing"); // an empty map has no slot to fetch
    bool added = false;
    SideMap::CPair* path = map.PLookupOrAdd(CString(L"Path"), map.Prefetch(L"Path"), added);
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(added);
    path->value = 7;
    // A thousand additions make the table grow. Each sets added to true, so the false expected
    // below must be written by the call that finds Path, not left from before.
    for (int i = 0; i < 1000; ++i) {
        CString name(L"VAR_" + std::to_wstring(i));
        map.PLookupOrAdd(name, map.Prefetch(name.View()), added)->value = i;
    }
    SideMap::CPair* again = map.PLookupOrAdd(CString(L"Path"), map.Prefetch(CString(L"Path")), added);
    EXPECT_FALSE(added);
    EXPECT_EQ(again, path) << "the entry stays where it was while the table grows";
    EXPECT_EQ(again->value, 7);
    EXPECT_EQ(map.GetCount(), 1001);
    int value = -1;
    ASSERT_TRUE(map.Lookup(L"VAR_999", value));
    EXPECT_EQ(value, 999);
}

TEST(Map, PLookupGivesTheEntryItselfWithoutAddingOne)
{
    SideMap map;
    map.SetAt(L"Path", 1);
    map.SetAt(L"TEMP", 2);
    EXPECT_EQ(map.PLookup(L"path"), nullptr) << "keys are case-sensitive";
    EXPECT_EQ(map.PLookup(CString(L"Missing")), nullptr);
    EXPECT_EQ(map.GetCount(), 2) << "a failed look-up adds nothing";

    SideMap::CPair* byText = map.PLookup(L"Path");
    SideMap::CPair* byKey = map.PLookup(CString(L"Path"));
    ASSERT_NE(byText, nullptr);
    EXPECT_EQ(byText, byKey) << "a CString and a bare text find the same entry";
    EXPECT_EQ(byText->key, L"Path");
    byText->value = 10;
    int value = 0;
    ASSERT_TRUE(map.Lookup(CString(L"Path"), value));
    EXPECT_EQ(value, 10) << "the pair is the map's own entry";

    for (int i = 0; i < 1000; ++i)
        map.SetAt(CString(L"V" + std::to_wstring(i)), i);
    EXPECT_EQ(map.PLookup(L"Path"), byText) << "an entry stays in place while the map grows";
    const SideMap& constant = map;
    const SideMap::CPair* found = constant.PLookup(CString(L"V999"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, 999);
    EXPECT_EQ(constant.PLookup(L"V1000"), nullptr);
}

TEST(Map, PointerWalkFollowsInsertionOrderAndSurvivesRemovals)
{
    SideMap map;
    EXPECT_EQ(map.PGetFirstAssoc(), nullptr);
    std::vector<std::wstring> added;
    for (int i = 0; i < 40; ++i) {
        // 7 and 40 share no factor, so i * 7 % 40 gives each number from 0 to 39 once, out of
        // order: 0, 7, 14, 21, 28, 35, 2 and so on. A walk by name could not pass for one by
        // insertion.
        added.push_back(L"N" + std::to_wstring(i * 7 % 40));
        map.SetAt(CString(added.back()), i);
    }
    std::vector<std::wstring> walked;
    for (SideMap::CPair* pair = map.PGetFirstAssoc(); pair;) {
        // The next entry is taken first, because pair may be gone after RemoveKey.
        SideMap::CPair* next = map.PGetNextAssoc(pair);
        walked.push_back(pair->key.str());
        if (pair->value % 3 == 0)
            map.RemoveKey(pair->key); // the walk goes on from the next entry
        pair = next;
    }
    EXPECT_EQ(walked, added);
    std::vector<std::wstring> kept;
    // Each value is the index at which its name was added, so this picks what the walk left: 14 of
    // 40 go (0, 3, up to 39) and 26 stay.
    for (int i = 0; i < 40; ++i)
        if (i % 3 != 0)
            kept.push_back(added[i]);
    std::vector<std::wstring> left;
    const SideMap& constant = map;
    for (const SideMap::CPair* pair = constant.PGetFirstAssoc(); pair; pair = constant.PGetNextAssoc(pair)) {
        left.push_back(pair->key.str());
        int value = -1;
        EXPECT_TRUE(map.Lookup(pair->key, value));
        EXPECT_EQ(value, pair->value);
    }
    EXPECT_EQ(left, kept) << "removing keeps every other entry reachable, in order";
    EXPECT_TRUE(ThrowsInvalidArg([&] { map.PGetNextAssoc(nullptr); }));
}

TEST(Map, CStringKeyOverloadsMatchTheTextOnes)
{
    SideMap map;
    const CString name(L"JavaHome");
    map[name] = 4;
    EXPECT_EQ(map[L"JavaHome"], 4) << "operator[] by CString and by text reach one entry";
    EXPECT_EQ(map.GetCount(), 1);
    int value = 0;
    EXPECT_TRUE(map.Lookup(name, value));
    EXPECT_EQ(value, 4);
    map[CString(L"")] = 7;
    EXPECT_EQ(map.PLookup(L""), map.PLookup(CString()));
    EXPECT_TRUE(map.RemoveKey(name));
    EXPECT_FALSE(map.RemoveKey(name));
    EXPECT_FALSE(map.Lookup(L"JavaHome", value));
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(List, AddInsertAndWalk)
{
    CList<int, int> list(10);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    POSITION two = list.AddTail(2);
    list.AddHead(1);
    POSITION four = list.AddTail(4);
    list.InsertAfter(two, 3);
    list.InsertBefore(list.GetHeadPosition(), 0);
    // With no position, InsertBefore puts the element at the head and InsertAfter at the tail: 0 1
    // 2 3 4 becomes -1 0 1 2 3 4 5.
    list.InsertBefore(nullptr, -1);
    list.InsertAfter(nullptr, 5);
    EXPECT_EQ(Items(list), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list.GetCount(), 7);
    EXPECT_EQ(list.GetHead(), -1);
    EXPECT_EQ(list.GetTail(), 5);
    EXPECT_EQ(list.GetAt(four), 4);
    list.SetAt(four, 40);
    list.GetAt(two) = 20;
    EXPECT_EQ(Items(list), (std::vector<int>{-1, 0, 1, 20, 3, 40, 5}));
}

// Takes 0 1 2 3 4 5 through the edits: 2 goes, 30 comes before 3, the head 0 goes, 100 becomes the
// head and the tail 5 goes, leaving 100 1 30 3 4. Only positions of elements still in the list may
// be asked afterwards, hence 1, 3 and 4.
TEST(List, PositionsSurviveOtherInsertionsAndRemovals)
{
    CList<int, int> list;
    std::vector<POSITION> at;
    for (int i = 0; i < 6; ++i)
        at.push_back(list.AddTail(i));
    list.RemoveAt(at[2]);
    list.InsertBefore(at[3], 30);
    list.RemoveAt(list.GetHeadPosition());
    list.AddHead(100);
    list.RemoveAt(LastPosition(list));
    EXPECT_EQ(list.GetAt(at[1]), 1);
    EXPECT_EQ(list.GetAt(at[3]), 3);
    EXPECT_EQ(list.GetAt(at[4]), 4);
    EXPECT_EQ(Items(list), (std::vector<int>{100, 1, 30, 3, 4}));
}

TEST(List, RemovingBySavedPositionDuringAWalk)
{
    CList<int, int> list;
    for (int i = 0; i < 10; ++i)
        list.AddTail(i);
    for (POSITION p = list.GetHeadPosition(); p;) {
        // GetNext moves p past the element, so its position is saved to remove it by; by then p no
        // longer depends on the removed node.
        POSITION here = p;
        if (list.GetNext(p) % 3 == 0)
            list.RemoveAt(here);
    }
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 4, 5, 7, 8}));
    EXPECT_EQ(list.GetCount(), 6);
    while (!list.IsEmpty())
        list.RemoveAt(LastPosition(list));
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    list.AddTail(9);
    EXPECT_EQ(Items(list), (std::vector<int>{9}));
}

// A listing's records take their nodes a block of many at a time and give them back
// as a whole when the list is emptied; a node removed makes room for the next one.
TEST(List, NodesAreTakenAndGivenBackByTheBlock)
{
    const int kRecords = 20000;
    CList<Record, Record> records;
    // Every record in the rounds gets a copy of this one string, whose text the copies share, so
    // the counts below are of nodes and not of texts.
    CString name(L"Path");
    for (int round = 0; round < 2; ++round) {
        heapcount::Span filling;
        for (int i = 0; i < kRecords; ++i)
            records.AddTail(Record{name, i});
        EXPECT_LT(filling.Taken(), 100u) << "round " << round;
        ASSERT_EQ(records.GetCount(), kRecords);

        heapcount::Span replacing;
        for (POSITION p = records.GetHeadPosition(); p;) {
            POSITION here = p;
            if (records.GetNext(p).state % 2 == 0)
                records.RemoveAt(here);
        }
        for (int i = 0; i < kRecords / 2; ++i)
            records.AddHead(Record{name, -i});
        EXPECT_EQ(replacing.Taken(), 0u) << "the removed nodes' room is used again";
        ASSERT_EQ(records.GetCount(), kRecords);
        // The last record put at the head has i = 9999, so state -9999; the tail is still 19999,
        // odd and so not removed.
        EXPECT_EQ(records.GetHead().state, -(kRecords / 2 - 1));
        EXPECT_EQ(records.GetTail().state, kRecords - 1);

        heapcount::Span emptying;
        records.RemoveAll();
        EXPECT_LT(emptying.Given(), 100u) << "round " << round;
        EXPECT_EQ(records.GetHeadPosition(), nullptr);
    }
    EXPECT_EQ(name, L"Path") << "the records' shared text outlives them";
    records.AddTail(Record{L"X", 1});
    EXPECT_EQ(records.GetHead().state, 1);
}

TEST(List, FindFromTheHeadOrAfterAPosition)
{
    CList<Record, Record> records;
    records.AddTail(Record{L"X", 1});
    POSITION second = records.AddTail(Record{L"Y", 2});
    POSITION third = records.AddTail(Record{L"X", 3});
    EXPECT_EQ(records.Find(Record{L"Y"}), second);
    // The search begins after the given position, so the X at the head is passed over and the
    // third record is found; from the third, the tail, nothing is left to search.
    EXPECT_EQ(records.Find(Record{L"X"}, records.GetHeadPosition()), third);
    EXPECT_EQ(records.Find(Record{L"X"}, third), nullptr);
    EXPECT_EQ(records.Find(Record{L"x"}), nullptr);
    EXPECT_EQ(records.GetHead().state, 1);
    EXPECT_EQ(records.GetTail().state, 3);
}

TEST(List, EmptyListHasNoHeadOrTail)
{
    CList<int, int> list;
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetHead(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetTail(); }));
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}
