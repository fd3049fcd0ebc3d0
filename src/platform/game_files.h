// File access for game code: every game path goes through one resolver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Every game path ("Data\\score.sav", "Resource\\BGM\\01_1.bgm") goes through
// this resolver: '\\' and '/' separate components, each component matches
// case-insensitively, everything stays inside the game folder. Returns "" for
// a path that would leave it.
std::string ResolveGamePath(const char* gamePath);
// fopen through the resolver; nullptr when refused or not found. Writing
// creates the file in an existing folder (the game never creates folders
// except ScreenShot).
FILE* OpenGameFile(const char* gamePath, const char* mode);
// Whole-file read through the resolver, refused past maxBytes.
bool ReadGameFile(const char* gamePath, std::vector<uint8_t>* out, size_t maxBytes);
// Saves: write a temporary file beside the target, then rename over it, so a
// failed write never destroys the previous good file.
bool WriteGameFileAtomic(const char* gamePath, const void* data, size_t size);
// Removes the temporary files WriteGameFileAtomic leaves when it is killed
// before its rename: in the game folder folderGamePath, the regular files
// named "." + one of the given names (in any case) + "." + six letters or
// digits. Returns how many were removed.
int RemoveStaleTemporaryFiles(const char* folderGamePath, const char* const* names, int count);
// Whether the configured game folder exists and holds a "Resource" folder
// (in any case); when not, *problem says which folder and what is missing.
bool CheckGameFolder(std::string* problem);
// Creates the folder (and any missing parent) inside the game folder, with
// the given case where it does not exist yet; false when refused or failed.
bool EnsureGameFolder(const char* gamePath);
