// System V shared-memory segments, as the kernel lists them in
// /proc/sysvipc/shm.
#pragma once

#include <sys/types.h>
#include <vector>

struct SharedSegment {
    int id;
    bool markedForRemoval;  // IPC_RMID done: freed at the last detach
    int attachments;
    long long bytes;
};

// The segments that the process created and that still exist.
std::vector<SharedSegment> SegmentsCreatedBy(pid_t creator);
