// Every file name the shell asks the platform for can be noted, so that the
// order of start-up reads and the files of a resource set can be checked.
#pragma once

#include <string>
#include <vector>

void EnableFileRequestLog(bool on);
void ClearFileRequestLog();
const std::vector<std::string>& GetFileRequestLog();
void NoteFileRequest(const char* path);
