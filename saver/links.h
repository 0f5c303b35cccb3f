// Where the About box's two buttons lead, handed to the user's registered
// browser and mail program as they stand.
#pragma once

inline constexpr wchar_t kWebLink[] = L"https://corvaplexine.example.org/";
inline constexpr wchar_t kMailLink[] = L"mailto:corvaplexine@example.org";
