// Placeholder sound and text: silent, draws no text.
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/platform_host.h"

#include <cstring>

// Reporting success keeps InitLibrary from printing its no-sound-device message, even though
// nothing is opened.
bool AudioOpenDevice(bool) { return true; }
void AudioCloseDevice() {}
void ResetSoundState() {}
void ResetTextState() {}
// Each frame is two int16 samples, so 512 frames clears 1024 samples (2048 bytes); out must hold
// that many.
void RenderAudioForTest(int16_t* out, int frameCount) { std::memset(out, 0, sizeof(int16_t) * 2 * frameCount); }

int SetDefaultFontSize(int) { return 0; }
int SetDefaultFontWeight(int) { return 0; }
int SetDefaultFontStyle(int) { return 0; }
// Returns 0 as if drawn, while drawing nothing.
int DrawTextFormat(int, int, ScreenColor, const char*, ...) { return 0; }
int SetSoundLoadMode(int) { return 0; }
// Every load fails with -1, so no sound handle is ever handed out.
int LoadSoundFile(const char*, int, int) { return -1; }
int LoadSoundWithLoop(const char*, const char*) { return -1; }
int PlaySoundHandle(int, int, int) { return -1; }
int StopSoundHandle(int) { return 0; }
int IsSoundPlaying(int) { return 0; }
int ReleaseSound(int, int) { return 0; }
int ReleaseAllSounds(int) { return 0; }
int SetSoundVolume(int, int) { return 0; }
int PlayMusicFile(const char*, int) { return 0; }
int StopMusicFile() { return 0; }
int StopMidiMusic() { return 0; }
