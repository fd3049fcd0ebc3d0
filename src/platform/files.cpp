// Game files. The game names its files the Windows way ("Resource\BGM\01_1.bgm",
// "Data\score.sav") with a case that varies from call to call ("Bgm", "BGM"),
// so every path goes through one resolver that finds the entries whatever
// their case and keeps every path inside the game folder.
#include "platform/platform_host.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace {

bool EqualsIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; a++, b++)
        if (std::tolower((unsigned char)*a) != std::tolower((unsigned char)*b)) return false;
    return *a == *b;
}

// Splits a game path at '\' and '/'. Refuses what could leave the game folder
// or name something other than an entry in it: an empty path, an absolute or
// drive-letter path, and empty, "." or ".." components.
bool SplitGamePath(const char* path, std::vector<std::string>* parts) {
    if (!path || !*path || path[0] == '/' || path[0] == '\\') return false;
    if (std::isalpha((unsigned char)path[0]) && path[1] == ':') return false;
    std::string part;
    for (const char* c = path;; c++) {
        if (*c != '/' && *c != '\\' && *c != '\0') {
            part += *c;
            continue;
        }
        if (part.empty() || part == "." || part == "..") return false;
        parts->push_back(part);
        part.clear();
        if (*c == '\0') return true;
    }
}

// The entry of folder that name means: the exact name when it exists, else
// the first (in byte order) that differs only in case, else name itself (a
// file about to be created, or one that is missing).
std::string MatchEntry(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return name;
    std::string folded;
    bool exact = false;
    while (dirent* entry = readdir(dir)) {
        if (name == entry->d_name) {
            exact = true;
            break;
        }
        if (EqualsIgnoringCase(entry->d_name, name.c_str()) && (folded.empty() || folded > entry->d_name))
            folded = entry->d_name;
    }
    closedir(dir);
    return exact || folded.empty() ? name : folded;
}

std::string ResolveParts(const std::vector<std::string>& parts) {
    std::string resolved = GetPlatformOptions().gameDir;
    for (const std::string& part : parts)
        resolved += "/" + MatchEntry(resolved, part);
    return resolved;
}

bool IsRegularFile(FILE* file) {
    struct stat st;
    return fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= (size_t)n;
    }
    return true;
}

} // namespace

bool CheckGameFolder(std::string* problem) {
    const std::string& folder = GetPlatformOptions().gameDir;
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *problem = "the game folder " + folder + " does not exist";
        return false;
    }
    std::string resources = ResolveGamePath("Resource");
    if (resources.empty() || stat(resources.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *problem = "the game folder " + folder + " has no Resource folder";
        return false;
    }
    return true;
}

std::string ResolveGamePath(const char* gamePath) {
    std::vector<std::string> parts;
    if (!SplitGamePath(gamePath, &parts)) return "";
    return ResolveParts(parts);
}

bool EnsureGameFolder(const char* gamePath) {
    std::vector<std::string> parts;
    if (!SplitGamePath(gamePath, &parts)) return false;
    std::string resolved = GetPlatformOptions().gameDir;
    for (const std::string& part : parts) {
        resolved += "/" + MatchEntry(resolved, part);
        struct stat st;
        if (stat(resolved.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return false;
        } else if (mkdir(resolved.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

FILE* OpenGameFile(const char* gamePath, const char* mode) {
    std::string path = ResolveGamePath(gamePath);
    if (path.empty() || !mode) return nullptr;
    FILE* file = std::fopen(path.c_str(), mode);
    // A folder opens for reading on Linux and then reads as nothing; the game
    // would take that for an empty file.
    if (file && !IsRegularFile(file)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

bool ReadGameFile(const char* gamePath, std::vector<uint8_t>* out, size_t maxBytes) {
    out->clear();
    FILE* file = OpenGameFile(gamePath, "rb");
    if (!file) return false;
    uint8_t buffer[65536];
    bool ok = true;
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        if (out->size() + n > maxBytes) {
            ok = false;
            break;
        }
        out->insert(out->end(), buffer, buffer + n);
    }
    if (std::ferror(file)) ok = false;
    std::fclose(file);
    if (!ok) out->clear();
    return ok;
}

// A temporary name of WriteGameFileAtomic: "." + target + "." + the six
// characters mkstemp puts in place of XXXXXX.
static bool IsTemporaryOf(const char* entry, const char* target) {
    size_t n = std::strlen(target), len = std::strlen(entry);
    if (len != 1 + n + 1 + 6 || entry[0] != '.' || entry[1 + n] != '.') return false;
    std::string name(entry + 1, n);
    if (!EqualsIgnoringCase(name.c_str(), target)) return false;
    for (size_t i = len - 6; i < len; i++)
        if (!std::isalnum((unsigned char)entry[i])) return false;
    return true;
}

int RemoveStaleTemporaryFiles(const char* folderGamePath, const char* const* names, int count) {
    std::string folder = ResolveGamePath(folderGamePath);
    if (folder.empty() || !names) return 0;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> stale;
    while (dirent* entry = readdir(dir))
        for (int i = 0; i < count; i++)
            if (names[i] && IsTemporaryOf(entry->d_name, names[i])) stale.push_back(entry->d_name);
    closedir(dir);
    int removed = 0;
    for (const std::string& name : stale) {
        std::string path = folder + "/" + name;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0) removed++;
    }
    return removed;
}

// Tests stop the program between two steps of a save; the game sets no hook.
static void (*g_writeStepHook)();

void SetWriteStepHookForTest(void (*hook)()) {
    g_writeStepHook = hook;
}

static void WriteStepDone() {
    if (g_writeStepHook) g_writeStepHook();
}

bool WriteGameFileAtomic(const char* gamePath, const void* data, size_t size) {
    std::string target = ResolveGamePath(gamePath);
    if (target.empty() || (!data && size > 0)) return false;
    size_t slash = target.rfind('/');
    std::string temp = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    WriteStepDone();
    bool ok = fchmod(fd, 0644) == 0 && WriteAll(fd, (const uint8_t*)data, size);
    WriteStepDone();
    ok = ok && fsync(fd) == 0;
    WriteStepDone();
    ok = close(fd) == 0 && ok;
    WriteStepDone();
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    WriteStepDone();
    // Make the rename itself durable; a failure here no longer loses data.
    int folder = open(target.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    WriteStepDone();
    return true;
}
