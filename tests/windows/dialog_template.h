// An extended dialog template (DLGTEMPLATEEX) as the resource compiler
// writes it, read back field by field into plain values a test can compare.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// One control of an extended dialog template (DLGITEMTEMPLATEEX).
struct DialogItem {
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
    short x, y, cx, cy;
    int id;
    std::wstring windowClass;  // a predefined class by its name
    std::wstring text;         // an ordinal as "#<number>"
    WORD extraCount;
};

// An extended dialog template (DLGTEMPLATEEX) with its font and controls.
struct DialogTemplate {
    WORD version;
    WORD signature;
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
    short x, y, cx, cy;
    std::wstring menu;
    std::wstring windowClass;
    std::wstring title;
    WORD pointSize;
    WORD weight;
    BYTE italic;
    BYTE charset;
    std::wstring typeface;
    std::vector<DialogItem> items;
};

// The template in these bytes (an RT_DIALOG resource), or nothing if the
// bytes end before the template does.
std::optional<DialogTemplate> ParseDialog(const std::string& bytes);
