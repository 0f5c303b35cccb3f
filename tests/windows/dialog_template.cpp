/*
 * Turns the bytes of an extended dialog template into plain values in one pass from front to back.
 * The reader holds the position and each successful read moves it on, so the reads in ParseDialog
 * must keep the order and widths of the template's fields. Running out of bytes is not checked at
 * each read: the reader sets a flag, which ParseDialog tests before each item and again at the
 * end, so a truncated template gives nothing instead of a half-filled result.
 */
#include "tests/windows/dialog_template.h"

#include <cstddef>
#include <cstring>
#include <utility>

namespace {

// Reads a template's fields in order; past the end it reads zeros and
// remembers that it ran out.
class TemplateReader {
public:
    explicit TemplateReader(const std::string& bytes) : bytes_(bytes) {}

    template <typename T>
    T Read()
    {
        T value{};
        // A read that does not fit leaves the position alone, and the flag is not cleared by later
        // reads that do fit.
        if (at_ + sizeof value > bytes_.size()) {
            overrun_ = true;
            return value;
        }
        // Copied because a field may lie at an address not aligned for its type.
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }

    // A string, or 0xFFFF and an ordinal, written "#<ordinal>".
    std::wstring StringOrOrdinal()
    {
        // The first word decides the form: 0xFFFF announces an ordinal, zero is an empty string,
        // and anything else is already the first character.
        WORD first = Read<WORD>();
        if (first == 0xFFFF) return L"#" + std::to_wstring(Read<WORD>());
        std::wstring text;
        for (; first != 0 && !overrun_; first = Read<WORD>()) text += static_cast<wchar_t>(first);
        return text;
    }

    // Rounds the offset up to a multiple of four: 5 becomes 8, and 8 stays 8. It counts from the
    // start of the bytes, so the template must begin there.
    void AlignToDword() { at_ = (at_ + 3) & ~std::size_t{3}; }
    bool Overran() const { return overrun_; }

private:
    // Only a reference, so the string must outlive the reader.
    const std::string& bytes_;
    std::size_t at_ = 0;
    bool overrun_ = false;
};

// The predefined classes that a template names by atom.
std::wstring ClassName(const std::wstring& name)
{
    const std::pair<const wchar_t*, const wchar_t*> atoms[] = {{L"#128", L"Button"}, {L"#129", L"Edit"},
                                                               {L"#130", L"Static"}, {L"#131", L"ListBox"},
                                                               {L"#132", L"ScrollBar"}, {L"#133", L"ComboBox"}};
    // Ordinal 128 arrives as "#128" and leaves as "Button"; a class given by name, or an ordinal
    // not listed, passes through unchanged.
    for (const auto& [atom, className] : atoms)
        if (name == atom) return className;
    return name;
}

}  // namespace

std::optional<DialogTemplate> ParseDialog(const std::string& bytes)
{
    TemplateReader in(bytes);
    DialogTemplate dialog{};
    dialog.version = in.Read<WORD>();
    dialog.signature = in.Read<WORD>();
    dialog.helpId = in.Read<DWORD>();
    dialog.exStyle = in.Read<DWORD>();
    dialog.style = in.Read<DWORD>();
    const WORD count = in.Read<WORD>();
    dialog.x = in.Read<short>();
    dialog.y = in.Read<short>();
    dialog.cx = in.Read<short>();
    dialog.cy = in.Read<short>();
    dialog.menu = in.StringOrOrdinal();
    dialog.windowClass = in.StringOrOrdinal();
    dialog.title = in.StringOrOrdinal();
    // The font fields are present only with this style. Reading them without it would eat into the
    // first item; they stay zero and empty instead.
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = in.Read<WORD>();
        dialog.weight = in.Read<WORD>();
        dialog.italic = in.Read<BYTE>();
        dialog.charset = in.Read<BYTE>();
        dialog.typeface = in.StringOrOrdinal();
    }
    // The count comes from the bytes themselves, so the overrun test keeps a large count in a
    // short template from adding item after item of zeros.
    for (WORD i = 0; i < count && !in.Overran(); ++i) {
        // Items start on a DWORD boundary, while the strings before them can end on any word.
        in.AlignToDword();
        DialogItem item{};
        item.helpId = in.Read<DWORD>();
        item.exStyle = in.Read<DWORD>();
        item.style = in.Read<DWORD>();
        item.x = in.Read<short>();
        item.y = in.Read<short>();
        item.cx = in.Read<short>();
        item.cy = in.Read<short>();
        item.id = static_cast<int>(in.Read<DWORD>());
        item.windowClass = ClassName(in.StringOrOrdinal());
        item.text = in.StringOrOrdinal();
        item.extraCount = in.Read<WORD>();
        dialog.items.push_back(item);
    }
    if (in.Overran()) return std::nullopt;
    return dialog;
}
