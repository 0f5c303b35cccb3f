#include "tests/x11/shm_segments.h"

#include <fstream>
#include <sstream>
#include <string>

std::vector<SharedSegment> SegmentsCreatedBy(pid_t creator)
{
    // Columns: key shmid perms size cpid lpid nattch ...; perms is octal and
    // carries SHM_DEST (01000) once the segment is marked for removal.
    std::vector<SharedSegment> segments;
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        long long key, size;
        int id, attachments;
        std::string perms;
        pid_t cpid, lpid;
        if (!(fields >> key >> id >> perms >> size >> cpid >> lpid >> attachments)) continue;
        if (cpid != creator) continue;
        const bool marked = (std::stoul(perms, nullptr, 8) & 01000) != 0;
        segments.push_back(SharedSegment{id, marked, attachments, size});
    }
    return segments;
}
