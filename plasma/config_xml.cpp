// Writes the wallpaper's KConfigXT file, contents/config/main.xml, from the
// settings table: one Int entry per setting under the key the other programs
// store it by, with the table's default and range, then the start's Seed and
// Frames. Run by the build.
//   corvaplexine-plasma-config FILE
#include "saver/logic/settings.h"

#include <cstdio>
#include <fstream>

namespace {

void WriteEntry(std::ofstream& out, const char* name, const char* label, int defaultValue)
{
    out << "    <entry name=\"" << name << "\" type=\"Int\">\n"
        << "      <label>" << label << "</label>\n"
        << "      <default>" << defaultValue << "</default>\n";
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvaplexine-plasma-config FILE\n");
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<kcfg xmlns=\"http://www.kde.org/standards/kcfg/1.0\"\n"
        << "      xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        << "      xsi:schemaLocation=\"http://www.kde.org/standards/kcfg/1.0\n"
        << "      http://www.kde.org/standards/kcfg/1.0/kcfg.xsd\">\n"
        << "  <kcfgfile name=\"\"/>\n"
        << "  <group name=\"General\">\n";
    for (const SettingInfo& setting : g_settings) {
        WriteEntry(out, setting.key, setting.meaning, setting.defaultValue);
        out << "      <min>" << setting.minimum << "</min>\n"
            << "      <max>" << setting.maximum << "</max>\n"
            << "    </entry>\n";
    }
    WriteEntry(out, "Seed", "the seed of each start; below 0, the clock's", -1);
    out << "    </entry>\n";
    WriteEntry(out, "Frames", "the ticks after a start after which the cloth stands still; 0, none", 0);
    out << "    </entry>\n"
        << "  </group>\n"
        << "</kcfg>\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "corvaplexine-plasma-config: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
