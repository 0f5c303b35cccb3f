// The Windows test harness itself: a program built for the target runs
// under Wine with a display, in the locale and under the user name of its
// session.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

namespace {

std::wstring Environment(const wchar_t* name)
{
    wchar_t value[256] = L"";
    const DWORD length = GetEnvironmentVariableW(name, value, 256);
    return length < 256 ? value : L"";
}

TEST(Harness, RunsWithADesktop)
{
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
}

// The session's locale gives the ANSI code page.
TEST(Harness, RunsInTheSessionsLocale)
{
    const struct {
        const wchar_t* locale;
        UINT codePage;
    } locales[] = {{L"zh_CN.UTF-8", 936}, {L"en_US.UTF-8", 1252}};
    const std::wstring lang = Environment(L"LANG");
    bool known = false;
    for (const auto& locale : locales) {
        if (lang != locale.locale) continue;
        known = true;
        EXPECT_EQ(GetACP(), locale.codePage);
    }
    EXPECT_TRUE(known) << "a locale the sessions do not use";
}

// The session's user name ($USER, when set) is the Windows user's, and the
// profile folder is named after it.
TEST(Harness, RunsUnderTheSessionsUser)
{
    const std::wstring user = Environment(L"USERNAME");
    ASSERT_FALSE(user.empty());
    const std::wstring unixUser = Environment(L"USER");
    if (!unixUser.empty()) {
        EXPECT_EQ(user, unixUser);
    }
    wchar_t appData[MAX_PATH];
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData), S_OK);
    EXPECT_NE(std::wstring(appData).find(L"\\users\\" + user + L"\\"), std::wstring::npos);
}

}  // namespace
