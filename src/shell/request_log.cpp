/*
 * Records each requested path in order while enabled; entries accumulate until ClearFileRequestLog
 * empties the list.
 */
#include "shell/request_log.h"

static bool s_logOn;
static std::vector<std::string> s_log;

void EnableFileRequestLog(bool on) {
    s_logOn = on;
}
void ClearFileRequestLog() {
    s_log.clear();
}
const std::vector<std::string>& GetFileRequestLog() {
    return s_log;
}
void NoteFileRequest(const char* path) {
    if (s_logOn) s_log.push_back(path);
}
