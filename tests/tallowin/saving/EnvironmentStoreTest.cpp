// Single values of the User and System environment keys, read and written through
// the store, checked against the prefix's registry read raw.
#include "EnvironmentStore.h"

#include "SavingFixture.h"

#include <gtest/gtest.h>

using namespace savingtest;

namespace {

// Checks the store's Read, WriteKey and TypeToWrite by setting up or inspecting each stored value
// with the fixture's raw helpers, so a mistake in the store's reading cannot hide one in its
// writing. The registry tests share one value name, TWTEST_STORE, and one open gate, and the Store
// fixture resets both after each test. The type rule is a plain table that stores nothing, so it
// runs without that fixture.
const EnvironmentScope kScopes[] = {EnvironmentScope::System, EnvironmentScope::User};

class Store : public testing::Test {
protected:
    void TearDown() override
    {
        // Both scopes are cleared whichever one the test wrote, so a leftover value cannot reach
        // the next test.
        for (EnvironmentScope scope : kScopes)
            DeleteRaw(scope, L"TWTEST_STORE");
        // The gate is set through a static call and outlives the fixture object; left in place, it
        // would refuse opens in later tests.
        EnvironmentStore::SetOpenGate(nullptr);
    }
};

TEST_F(Store, ReadGivesTheTextAndTypeOfAValueInEitherScope)
{
    for (EnvironmentScope scope : kScopes) {
        SCOPED_TRACE(scope == EnvironmentScope::System ? "System" : "User");
        WriteRaw(scope, L"TWTEST_STORE", L"%SystemRoot%\\twtest", REG_EXPAND_SZ);
        CString text;
        DWORD type = REG_NONE;
        ASSERT_EQ(EnvironmentStore::VALUE_READ, EnvironmentStore::Read(scope, L"TWTEST_STORE", text, type));
        EXPECT_EQ(CString(L"%SystemRoot%\\twtest"), text) << "references stay unexpanded";
        EXPECT_EQ(static_cast<DWORD>(REG_EXPAND_SZ), type);
        // Value names ignore case.
        ASSERT_EQ(EnvironmentStore::VALUE_READ, EnvironmentStore::Read(scope, L"twtest_store", text, type));
    }
}

// A value is read whole up to the 32,767 characters a variable holds; a longer one
// exists, with its type, but is not read.
TEST_F(Store, ValuesAreReadWholeUpTo32767Characters)
{
    // The pair that matters most is 32767, the last length read, and 32768, the first reported as
    // too long.
    struct Case {
        size_t length;
        EnvironmentStore::ReadResult result;
    } cases[] = {
        {0, EnvironmentStore::VALUE_READ},         {255, EnvironmentStore::VALUE_READ},
        {1023, EnvironmentStore::VALUE_READ},      {1024, EnvironmentStore::VALUE_READ},
        {5000, EnvironmentStore::VALUE_READ},      {32767, EnvironmentStore::VALUE_READ},
        {32768, EnvironmentStore::VALUE_TOO_LONG}, {100000, EnvironmentStore::VALUE_TOO_LONG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " characters");
        std::wstring stored(c.length, L'q');
        WriteRaw(EnvironmentScope::User, L"TWTEST_STORE", stored, REG_EXPAND_SZ);
        // Starting from a non-empty text makes the zero-length case meaningful: Read has to
        // replace "before" with an empty string. Likewise, type starts as REG_NONE, so the check
        // below passes only if Read sets it, even for a value that is too long.
        CString text = L"before";
        DWORD type = REG_NONE;
        ASSERT_EQ(c.result, EnvironmentStore::Read(EnvironmentScope::User, L"TWTEST_STORE", text, type));
        EXPECT_EQ(static_cast<DWORD>(REG_EXPAND_SZ), type) << "the type is known either way";
        if (c.result == EnvironmentStore::VALUE_READ) {
            EXPECT_EQ(stored, text.str());
        }
    }
    // The last case left 100000 characters stored, which would give VALUE_TOO_LONG here instead of
    // VALUE_ABSENT.
    DeleteRaw(EnvironmentScope::User, L"TWTEST_STORE");
    CString text;
    DWORD type = REG_NONE;
    EXPECT_EQ(EnvironmentStore::VALUE_ABSENT,
              EnvironmentStore::Read(EnvironmentScope::User, L"TWTEST_STORE", text, type));
}

// The read result counts before the type: with VALUE_ABSENT or KEY_NOT_OPENED, an existing
// REG_EXPAND_SZ is ignored and REG_SZ is written. REG_NONE is kept like the two string types.
TEST(StoreTypeRule, ARewrittenValueKeepsItsTextTypeAndAnAbsentOneIsRegSz)
{
    struct Case {
        EnvironmentStore::ReadResult read;
        DWORD existing;
        DWORD written;
    } cases[] = {
        {EnvironmentStore::VALUE_READ, REG_SZ, REG_SZ},
        {EnvironmentStore::VALUE_READ, REG_EXPAND_SZ, REG_EXPAND_SZ},
        {EnvironmentStore::VALUE_READ, REG_NONE, REG_NONE},
        {EnvironmentStore::VALUE_TOO_LONG, REG_EXPAND_SZ, REG_EXPAND_SZ},
        {EnvironmentStore::VALUE_TOO_LONG, REG_SZ, REG_SZ},
        {EnvironmentStore::VALUE_ABSENT, REG_EXPAND_SZ, REG_SZ},
        {EnvironmentStore::KEY_NOT_OPENED, REG_EXPAND_SZ, REG_SZ},
        // Not text: the writers only ever write text.
        {EnvironmentStore::VALUE_READ, REG_DWORD, REG_SZ},
        {EnvironmentStore::VALUE_READ, REG_MULTI_SZ, REG_SZ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "read " << c.read << ", type " << c.existing);
        EXPECT_EQ(c.written, EnvironmentStore::TypeToWrite(c.read, c.existing));
    }
}

TEST_F(Store, WriteStoresTheTextWithItsTerminatingZero)
{
    // The longest text has 3002 characters, the last two outside ASCII, so (3002 + 1) * 2 = 6006
    // bytes are expected; the empty one still takes 2 bytes for its zero.
    const std::wstring texts[] = {L"", L"x", std::wstring(3000, L'v') + L"\u00e9\u4e2d"};
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(testing::Message() << text.size() << " characters");
        EnvironmentStore::WriteKey key;
        ASSERT_TRUE(key.Open(EnvironmentScope::System));
        ASSERT_EQ(ERROR_SUCCESS, key.Write(L"TWTEST_STORE", CString(text), REG_EXPAND_SZ));
        key.Close();
        RawValue raw = ReadRaw(EnvironmentScope::System, L"TWTEST_STORE");
        ASSERT_TRUE(raw.exists);
        EXPECT_EQ(text, raw.text);
        EXPECT_EQ(static_cast<DWORD>(REG_EXPAND_SZ), raw.type);
        EXPECT_EQ((text.size() + 1) * sizeof(wchar_t), raw.bytes);
    }
}

LONG RefuseSystemWrites(EnvironmentScope scope, REGSAM access)
{
    // The && binds before the ?:, so only a System open that asks for KEY_SET_VALUE is refused.
    return scope == EnvironmentScope::System && (access & KEY_SET_VALUE) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

TEST_F(Store, TheGateRefusesOnlyWhatItIsAskedTo)
{
    WriteRaw(EnvironmentScope::System, L"TWTEST_STORE", L"kept", REG_SZ);
    EnvironmentStore::SetOpenGate(&RefuseSystemWrites);
    EnvironmentStore::WriteKey system;
    EXPECT_FALSE(system.Open(EnvironmentScope::System));
    // Writing through a key that failed to open reports an invalid handle, not the gate's access
    // error.
    EXPECT_EQ(ERROR_INVALID_HANDLE, system.Write(L"TWTEST_STORE", CString(L"changed"), REG_SZ));
    EnvironmentStore::WriteKey user;
    EXPECT_TRUE(user.Open(EnvironmentScope::User));
    CString text;
    DWORD type = REG_NONE;
    // The gate is still set, but a read passes it because it does not ask for write access.
    EXPECT_EQ(EnvironmentStore::VALUE_READ,
              EnvironmentStore::Read(EnvironmentScope::System, L"TWTEST_STORE", text, type));
    EXPECT_EQ(L"kept", ReadRaw(EnvironmentScope::System, L"TWTEST_STORE").text);
}

} // namespace
