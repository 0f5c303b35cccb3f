// The saver's resources as Windows reads them from the built .scr: string
// table, language, version block, manifest, icon group and the two dialog
// templates, field by field.
#include "tests/windows/dialog_template.h"
#include "res/resource.h"
#include "tests/windows/test_files.h"
#include "res/version.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// MAKELANGID puts the sublanguage above the ten primary-language bits, (2 << 10) | 4 = 0x0804, the
// same number that opens the key in VersionString.
const WORD kChinesePrc = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
const int kIconGroup = 128;

const std::string& SaverPath()
{
    // Converted on the first call and kept for the rest of the run, so a c_str() taken from the
    // returned reference stays valid after the calling expression ends.
    static const std::string path = WindowsPath(SAVER_PATH);
    return path;
}

// The bytes of one resource in Chinese (PRC); empty if there is none.
std::string ResourceBytes(HMODULE module, LPCSTR type, LPCSTR name)
{
    // The type comes before the name here, the reverse of FindResourceA; both are LPCSTR, so
    // swapped arguments would still compile.
    HRSRC found = FindResourceExA(module, type, name, kChinesePrc);
    if (!found) return {};
    // The locked pointer leads into the loaded module and needs no release, but it dies with
    // FreeLibrary, hence the copy. The length is passed explicitly because resource bytes may
    // contain zeros.
    const void* data = LockResource(LoadResource(module, found));
    return data ? std::string(static_cast<const char*>(data), SizeofResource(module, found)) : std::string{};
}

// The .scr loaded as data, so none of its code runs.
class Resources : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handle these flags give serves the resource functions; it is not one to look up or
        // call functions through.
        module_ = LoadLibraryExA(SaverPath().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr) << SaverPath() << ": error " << GetLastError();
    }
    void TearDown() override
    {
        // TearDown runs even when the assertion in SetUp has failed and the test body was skipped,
        // so the handle may still be null here.
        if (module_) FreeLibrary(module_);
    }

    HMODULE module_ = nullptr;
};

TEST_F(Resources, StringTableHoldsTheStoreNamesAndNoDescription)
{
    const std::pair<UINT, std::string> names[] = {{1001, "Corvaplexine_001"}, {1007, "Corvaplexine_001"}};
    for (const auto& [id, text] : names) {
        char buffer[64] = {};
        // LoadStringA returns the characters copied without the terminator, 16 for
        // "Corvaplexine_001". The zeroed buffer makes a missing string compare as empty instead of
        // as stray bytes.
        EXPECT_EQ(LoadStringA(module_, id, buffer, sizeof buffer), static_cast<int>(text.size())) << id;
        EXPECT_EQ(std::string(buffer), text) << id;
    }
    wchar_t about[64] = {};
    // Read as wide text, so the Chinese characters do not pass through the session's ANSI code
    // page. The size is counted in wchar_t, so it is 64 and not sizeof about.
    EXPECT_GT(LoadStringW(module_, 101, about, 64), 0);
    EXPECT_EQ(std::wstring(about), L"关于 Corvaplexine(&A)...");
    char description[64] = {};
    // A return of 0 means the table has no string 1, the number a screen saver's description has
    // by convention.
    EXPECT_EQ(LoadStringA(module_, 1, description, sizeof description), 0);

    // The failure messages' formats name the width of what they print: a
    // bare %s would be a wide string to Microsoft's printf and a narrow one
    // to an ISO printf.
    const std::pair<UINT, std::wstring> formats[] = {{IDS_SAVE_FAILED, L"无法保存设置到 %ls"},
                                                     {IDS_SAVE_FAILED_NO_PATH, L"无法保存设置：找不到设置文件 %hs 的位置"}};
    for (const auto& [id, text] : formats) {
        wchar_t format[128] = {};
        EXPECT_GT(LoadStringW(module_, id, format, 128), 0) << id;
        EXPECT_EQ(std::wstring(format), text) << id;
    }

    // The About box's links, as CMake defines them once.
    const std::pair<UINT, std::wstring> links[] = {{IDS_WEB_LINK, L"" CORVAPLEXINE_WEB_LINK},
                                                   {IDS_MAIL_LINK, L"" CORVAPLEXINE_MAIL_LINK}};
    for (const auto& [id, text] : links) {
        wchar_t link[256] = {};
        EXPECT_GT(LoadStringW(module_, id, link, 256), 0) << id;
        EXPECT_EQ(std::wstring(link), text) << id;
    }
}

// Called once for each language of one resource; the last parameter carries the address of the
// caller's vector. Returning TRUE keeps the enumeration going, so a second language is collected
// too and not hidden behind the first.
BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR found)
{
    reinterpret_cast<std::vector<WORD>*>(found)->push_back(language);
    return TRUE;
}

// Called by EnumResourceNamesA for each name of a type, it runs the language enumeration inside
// that one. The list must equal a single element, so an extra language fails as well as a wrong
// one. Only EXPECT fits here: ASSERT returns without a value, which a BOOL function cannot do.
BOOL CALLBACK CheckLanguagesOfName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR)
{
    std::vector<WORD> languages;
    EnumResourceLanguagesA(module, type, name, CollectLanguage, reinterpret_cast<LONG_PTR>(&languages));
    // A name is either a small number stored in the pointer or a real string. IS_INTRESOURCE tells
    // them apart, since building a std::string from a number would read memory at that address.
    EXPECT_EQ(languages, std::vector<WORD>{kChinesePrc})
        << "type " << reinterpret_cast<UINT_PTR>(type) << ", name "
        << (IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<UINT_PTR>(name)) : std::string(name));
    return TRUE;
}

TEST_F(Resources, AreInChinesePrcOnly)
{
    const LPCSTR types[] = {RT_STRING, RT_ICON, RT_GROUP_ICON, RT_MANIFEST, RT_VERSION, RT_DIALOG};
    // The enumeration returns FALSE when the type has no resources at all, so an absent type fails
    // instead of passing with nothing checked.
    for (LPCSTR type : types)
        EXPECT_TRUE(EnumResourceNamesA(module_, type, CheckLanguagesOfName, 0))
            << "no resources of type " << reinterpret_cast<UINT_PTR>(type);

    // The string blocks of 101 and of 1001 and 1007 (16 strings a block).
    const std::pair<LPCSTR, int> wanted[] = {
        {RT_STRING, 101 / 16 + 1}, {RT_STRING, 1001 / 16 + 1}, {RT_GROUP_ICON, kIconGroup}, {RT_MANIFEST, 1},
        {RT_VERSION, 1}};
    // String blocks are numbered from 1: 101 / 16 + 1 = 7 holds 96 to 111, and 1001 / 16 + 1 = 63
    // holds 992 to 1007, so 1007 is the last string of the same block as 1001.
    for (const auto& [type, name] : wanted)
        EXPECT_NE(FindResourceExA(module_, type, MAKEINTRESOURCEA(name), kChinesePrc), nullptr)
            << "type " << reinterpret_cast<UINT_PTR>(type) << ", name " << name;
}

// A missing key and an empty value both give an empty string, so the caller's check for non-empty
// text covers both. The value points into info and is copied out.
std::string VersionString(const std::vector<char>& info, const std::string& key)
{
    void* value = nullptr;
    UINT length = 0;
    // The table's name is language and code page in hexadecimal: 0804 is kChinesePrc and 04B0 is
    // 1200, the same pair the Translation entry must hold.
    const std::string path = "\\StringFileInfo\\080404B0\\" + key;
    if (!VerQueryValueA(info.data(), path.c_str(), &value, &length) || length == 0) return {};
    return std::string(static_cast<const char*>(value));
}

TEST(VersionBlock, GivesVersionDescriptionAndChineseUnicodeTable)
{
    const DWORD size = GetFileVersionInfoSizeA(SaverPath().c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(SaverPath().c_str(), 0, size, info.data()));

    // VerQueryValueA hands out pointers into info and allocates nothing for the caller, so info
    // must outlive fixed and translation.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);  // .0.1
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                               &length));
    // The length is in bytes, so 4 means two WORDs. This must hold before translation[1] is read,
    // hence ASSERT.
    ASSERT_EQ(length, 4u);  // one language and code page
    EXPECT_EQ(translation[0], kChinesePrc);
    EXPECT_EQ(translation[1], 1200);  // Unicode

    const std::pair<const char*, const char*> exact[] = {
        {"FileDescription", "Corvaplexine"}, {"FileVersion", "1.0.0.1"},          {"ProductVersion", "1.0.0.1"},
        {"ProductName", "Corvaplexine"},     {"OriginalFilename", "Corvaplexine.scr"}};
    for (const auto& [key, value] : exact) EXPECT_EQ(VersionString(info, key), value) << key;
    // For these keys only the presence of some text is required, not its wording.
    for (const char* key : {"CompanyName", "LegalCopyright", "InternalName"})
        EXPECT_FALSE(VersionString(info, key).empty()) << key;
}

TEST_F(Resources, ManifestAsksForCommonControls6AsInvokerAndDpiAware)
{
    const std::string manifest = ResourceBytes(module_, RT_MANIFEST, MAKEINTRESOURCEA(1));
    ASSERT_FALSE(manifest.empty());
#ifdef _WIN64
    // The expected architecture follows the build of this test program, so the test and the saver
    // it reads must be built for the same one.
    const char* const architecture = "processorArchitecture=\"amd64\"";
#else
    const char* const architecture = "processorArchitecture=\"x86\"";
#endif
    // These are searched as plain text, not parsed as XML: within one part the order of
    // attributes, the quotes and the single spaces must match the manifest exactly.
    const char* const parts[] = {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                                 architecture,
                                 "publicKeyToken=\"6595b64144ccf1df\"",
                                 "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
                                 ">true</dpiAware>"};
    for (const char* part : parts) EXPECT_NE(manifest.find(part), std::string::npos) << part;
}

// The manifest at work: its activation context sends comctl32.dll to the
// common-controls assembly of version 6. (Wine's comctl32 reports 5.81 from
// DllGetVersion even there, so the assembly's identity is what is checked.)
std::wstring AssemblyOfComctl32(HANDLE context)
{
    ACTCTX_SECTION_KEYED_DATA found = {};
    found.cbSize = sizeof found;
    ULONG_PTR cookie = 0;
    // The section lookup searches the thread's active context, so the context has to be activated
    // first. It is deactivated straight after the lookup, before any later return, so that no path
    // leaves it active.
    if (!ActivateActCtx(context, &cookie)) return L"(not activated)";
    const BOOL redirected = FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                                     L"comctl32.dll", &found);
    DeactivateActCtx(0, cookie);
    // The bracketed texts stand for failures. None can match the assembly name the test expects,
    // and its messages print them, which shows the step that failed.
    if (!redirected) return L"(not redirected)";

    // The roster index says which assembly of the context supplies the redirected DLL; the
    // detailed query below takes it as its input.
    DWORD index = found.ulAssemblyRosterIndex;
    SIZE_T needed = 0;
    // The first query has no buffer and is expected to fail; it is made only to learn the size
    // needed. Its result is therefore ignored and the size is tested instead. The context is
    // passed by handle, so it need not be active any more.
    QueryActCtxW(0, context, &index, AssemblyDetailedInformationInActivationContext, nullptr, 0, &needed);
    std::vector<char> buffer(needed);
    if (needed == 0 || !QueryActCtxW(0, context, &index, AssemblyDetailedInformationInActivationContext,
                                     buffer.data(), needed, &needed))
        return L"(no assembly information)";
    // The identity is a pointer into buffer; the conversion to the returned std::wstring copies
    // the text before buffer is destroyed.
    return reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data())
        ->lpAssemblyEncodedAssemblyIdentity;
}

TEST(Manifest, BindsCommonControls6)
{
    ACTCTXA request = {};
    request.cbSize = sizeof request;
    // Without this flag lpResourceName is ignored. The manifest is read from the file named in
    // lpSource, so the test needs no loaded module and does not use the fixture.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = SaverPath().c_str();
    request.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE context = CreateActCtxA(&request);
    // CreateActCtxA reports failure with INVALID_HANDLE_VALUE, so a test against null would miss
    // it.
    ASSERT_NE(context, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    const std::wstring assembly = AssemblyOfComctl32(context);
    ReleaseActCtx(context);

    // rfind from position 0 can match only at the start, and the comma ends the name, so a longer
    // assembly name with the same beginning does not pass.
    EXPECT_EQ(assembly.rfind(L"Microsoft.Windows.Common-Controls,", 0), 0u) << assembly;
    EXPECT_NE(assembly.find(L"version=\"6."), std::wstring::npos) << assembly;
}

// One image of the group, ordered by size and then by depth. ExpectedIcons builds its list in this
// same order, so only the list read from the file has to be sorted.
struct IconEntry {
    int size;
    int bitCount;
    bool operator<(const IconEntry& other) const
    {
        return std::make_pair(size, bitCount) < std::make_pair(other.size, other.bitCount);
    }
    bool operator==(const IconEntry& other) const { return size == other.size && bitCount == other.bitCount; }
};

// Lets GoogleTest print the two lists readably when they differ.
std::ostream& operator<<(std::ostream& out, const IconEntry& icon)
{
    return out << icon.size << " px " << icon.bitCount << " bits";
}

#pragma pack(push, 2)
// Packed to 2 bytes the entry takes 14 bytes, as it does in the resource. Natural alignment would
// pad it to 16, and every entry after the first would be read from the wrong place.
struct GroupIconEntry {  // GRPICONDIRENTRY
    BYTE width;          // 0 means 256
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInRes;
    // Number of the RT_ICON resource that holds this entry's image.
    WORD id;
};
#pragma pack(pop)

// Five sizes in four depths and the single 256-pixel image make 5 * 4 + 1 = 21 entries.
std::vector<IconEntry> ExpectedIcons()
{
    std::vector<IconEntry> icons;
    for (int size : {16, 24, 32, 48, 128})
        for (int bitCount : {4, 8, 24, 32}) icons.push_back({size, bitCount});
    icons.push_back({256, 32});
    return icons;
}

// The caller must ensure that four bytes exist from this position. PNG stores the high byte first,
// so 00 00 01 00 gives 256.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // The cast keeps a byte of 0x80 or more from being sign-extended, which would set all the bits
    // above it.
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The 256-pixel image is a PNG of 8-bit RGBA; the others are DIBs of twice
// their height (colours and AND mask).
void CheckIconImage(const IconEntry& icon, const std::string& image)
{
    if (icon.size == 256) {
        // The 8-byte signature and the whole IHDR chunk (4 length, 4 type, 13 data, 4 checksum)
        // make 33 bytes, which covers each offset read below.
        ASSERT_GE(image.size(), 33u);
        EXPECT_EQ(image.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(image.substr(12, 4), "IHDR");
        EXPECT_EQ(BigEndian32(image, 16), 256u);
        EXPECT_EQ(BigEndian32(image, 20), 256u);
        EXPECT_EQ(image[24], 8);  // bit depth
        EXPECT_EQ(image[25], 6);  // colour type: RGBA
        return;
    }
    ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    // Copied out because the bytes of a string need not be aligned for the structure.
    std::memcpy(&header, image.data(), sizeof header);
    EXPECT_EQ(header.biSize, sizeof header);
    EXPECT_EQ(header.biWidth, icon.size);
    EXPECT_EQ(header.biHeight, 2 * icon.size);
    EXPECT_EQ(header.biBitCount, icon.bitCount);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
}

TEST_F(Resources, IconGroupHasTwentyOneImagesThatWindowsCanDraw)
{
    const std::string group = ResourceBytes(module_, RT_GROUP_ICON, MAKEINTRESOURCEA(kIconGroup));
    ASSERT_GE(group.size(), 6u);
    WORD header[3];  // reserved, type, count
    std::memcpy(header, group.data(), sizeof header);
    EXPECT_EQ(header[1], 1);  // icons, not cursors
    // The size must fit the count exactly, 6 + 21 * 14 = 300 bytes for 21 images. This also keeps
    // the copies in the loop within the data.
    ASSERT_EQ(group.size(), 6 + header[2] * sizeof(GroupIconEntry));

    std::vector<IconEntry> icons;
    for (WORD i = 0; i < header[2]; ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, group.data() + 6 + i * sizeof entry, sizeof entry);
        // A BYTE cannot hold 256, so the stored 0 is turned back into it before sizes are compared
        // or passed on.
        const IconEntry icon{entry.width ? entry.width : 256, entry.bitCount};
        icons.push_back(icon);
        SCOPED_TRACE(testing::Message() << icon.size << " px, " << icon.bitCount << " bits");
        EXPECT_EQ(entry.width, entry.height);

        const std::string image = ResourceBytes(module_, RT_ICON, MAKEINTRESOURCEA(entry.id));
        ASSERT_EQ(image.size(), entry.bytesInRes);
        // A failed ASSERT inside returns from that function only; the loop goes on and still tries
        // to create the icon.
        CheckIconImage(icon, image);
        // The parameter is declared without const, hence the cast. The icon belongs to the caller
        // and is destroyed below.
        HICON handle = CreateIconFromResourceEx(
            reinterpret_cast<BYTE*>(const_cast<char*>(image.data())), static_cast<DWORD>(image.size()), TRUE,
            0x00030000, icon.size, icon.size, LR_DEFAULTCOLOR);
        EXPECT_NE(handle, nullptr);
        if (handle) DestroyIcon(handle);
    }
    // The order in the file does not matter, but a missing, extra or repeated image makes the
    // lists differ.
    std::sort(icons.begin(), icons.end());
    EXPECT_EQ(icons, ExpectedIcons());
}

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::string Utf8(const std::wstring& text)
{
    // With length -1 the terminator is converted and counted too: two Chinese characters of three
    // bytes each give 7. pop_back then drops it. If the conversion fails the size is 0, and the
    // single spare byte is dropped to leave an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? size : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &utf8[0], size, nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}

// Every field of the template against the table: the header, the font, then
// each control. Class names compare without regard to case (windres writes
// the trackbar's in capitals).
void ExpectTemplate(const DialogTemplate& got, const DialogTemplate& want)
{
    // Version and signature are marks of the template format, which the table functions do not
    // set, so they are compared with constants and not with want.
    EXPECT_EQ(got.version, 1);
    EXPECT_EQ(got.signature, 0xFFFF) << "an extended template";
    EXPECT_EQ(got.helpId, want.helpId);
    EXPECT_EQ(got.exStyle, want.exStyle);
    EXPECT_EQ(got.style, want.style);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.cx, want.cx);
    EXPECT_EQ(got.cy, want.cy);
    EXPECT_EQ(Utf8(got.menu), Utf8(want.menu)) << "menu";
    EXPECT_EQ(Utf8(got.windowClass), Utf8(want.windowClass)) << "dialog class";
    EXPECT_EQ(Utf8(got.title), Utf8(want.title));
    EXPECT_EQ(got.pointSize, want.pointSize);
    EXPECT_EQ(got.weight, want.weight);
    EXPECT_EQ(got.italic, want.italic);
    EXPECT_EQ(got.charset, want.charset);
    EXPECT_EQ(Utf8(got.typeface), Utf8(want.typeface));
    // The loop indexes both lists by the same number, so a difference in length has to stop the
    // comparison here.
    ASSERT_EQ(got.items.size(), want.items.size());
    for (std::size_t i = 0; i < want.items.size(); ++i) {
        const DialogItem& g = got.items[i];
        const DialogItem& w = want.items[i];
        // Names the control in each failure below, with the id the table expects in case the one
        // read is wrong.
        SCOPED_TRACE(testing::Message() << "control " << i + 1 << ", id " << w.id);
        EXPECT_EQ(g.helpId, w.helpId);
        EXPECT_EQ(g.exStyle, w.exStyle);
        EXPECT_EQ(g.style, w.style) << std::hex << "0x" << g.style << " against 0x" << w.style;
        EXPECT_EQ(g.x, w.x);
        EXPECT_EQ(g.y, w.y);
        EXPECT_EQ(g.cx, w.cx);
        EXPECT_EQ(g.cy, w.cy);
        EXPECT_EQ(g.id, w.id);
        EXPECT_EQ(Utf8(Lower(g.windowClass)), Utf8(Lower(w.windowClass))) << "class";
        EXPECT_EQ(Utf8(g.text), Utf8(w.text)) << "text";
        EXPECT_EQ(g.extraCount, w.extraCount) << "creation data";
    }
}

// The configuration dialog's template as its table gives it.
DialogTemplate ConfigureTemplate()
{
    // Fields not assigned below keep their initial values, and ExpectTemplate compares those too,
    // so an unexpected menu or dialog class would show.
    DialogTemplate t{};
    t.exStyle = 0x40000;
    t.style = 0x90C808C8;
    t.cx = 175;
    t.cy = 126;
    t.title = L"Corvaplexine配置";
    t.pointSize = 9;
    t.charset = 1;
    t.typeface = L"MS Shell Dlg";
    // The order counts, because controls are compared by position. The labels follow the controls
    // they describe, and not in screen order: the label at y 9 belongs to the trackbar at y 7 but
    // comes third among the labels.
    t.items = {
        {0, 0, 0x50010018, 42, 7, 126, 15, 1000, L"msctls_trackbar32", L"", 0},
        {0, 0, 0x50010018, 42, 26, 126, 15, 1003, L"msctls_trackbar32", L"", 0},
        {0, 0, 0x50010018, 42, 45, 126, 15, 1001, L"msctls_trackbar32", L"", 0},
        {0, 0, 0x50010018, 42, 64, 126, 15, 1004, L"msctls_trackbar32", L"", 0},
        {0, 0, 0x50010018, 42, 83, 126, 15, 1005, L"msctls_trackbar32", L"", 0},
        {0, 0, 0x50010001, 67, 105, 50, 14, 1, L"Button", L"确定", 0},
        {0, 0, 0x50010000, 118, 105, 50, 14, 2, L"Button", L"取消", 0},
        {0, 0, 0x50010000, 6, 105, 50, 14, 1002, L"Button", L"关于...", 0},
        {0, 0, 0x50020000, 6, 28, 31, 8, -1, L"Static", L"颜色速度:", 0},
        {0, 0, 0x50020000, 6, 47, 31, 8, -1, L"Static", L"网格数量:", 0},
        {0, 0, 0x50020000, 6, 9, 31, 8, -1, L"Static", L"形变速度:", 0},
        {0, 0, 0x50020000, 6, 66, 31, 8, -1, L"Static", L"渐变程度:", 0},
        {0, 0, 0x50020000, 6, 85, 31, 8, -1, L"Static", L"渐变旋转:", 0},
    };
    return t;
}

// The About box's template as its table gives it; the second line's text is
// the program's own.
DialogTemplate AboutTemplate()
{
    DialogTemplate t{};
    t.style = 0x80C800CC;
    t.cx = 234;
    t.cy = 89;
    t.title = L"关于 Corvaplexine";
    t.pointSize = 9;
    t.charset = 1;
    t.typeface = L"MS Shell Dlg";
    // The ids 1002 and 1003 also occur in the configuration dialog; an id has to be distinct only
    // within its own dialog. The last text, "#128", carries the number of kIconGroup.
    t.items = {
        {0, 0, 0x50020080, 93, 14, 114, 8, -1, L"Static", L"Corvaplexine，1.0 版", 0},
        {0, 0, 0x50020000, 93, 30, 114, 8, -1, L"Static", L"彩色布面屏幕保护程序", 0},
        {0, 0, 0x50010000, 93, 46, 134, 14, 1002, L"Button", L"访问博客", 0},
        {0, 0, 0x50010000, 93, 68, 134, 14, 1003, L"Button", L"联系我", 0},
        {0, 0, 0x50000803, 7, 7, 20, 20, -1, L"Static", L"#128", 0},
    };
    return t;
}

TEST_F(Resources, DialogTemplatesMatchTheirTablesFieldByField)
{
    const std::pair<int, DialogTemplate> dialogs[] = {{IDD_CONFIGURE, ConfigureTemplate()},
                                                      {IDD_ABOUT, AboutTemplate()}};
    for (const auto& [id, want] : dialogs) {
        SCOPED_TRACE(testing::Message() << "dialog " << id);
        const std::string bytes = ResourceBytes(module_, RT_DIALOG, MAKEINTRESOURCEA(id));
        ASSERT_FALSE(bytes.empty());
        const std::optional<DialogTemplate> got = ParseDialog(bytes);
        // The result must hold a template before it is dereferenced below. A failure here ends the
        // test, while one inside ExpectTemplate still lets the next dialog be compared.
        ASSERT_TRUE(got) << "the template ends early";
        ExpectTemplate(*got, want);
    }
}

}  // namespace
