// Sound handles: loading (decoded at once, or kept compressed and streamed),
// playing copies round robin, stopping, volume, release, and the music file
// of start-up and exit. Every call here runs on the game thread.
#include "platform/sound.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/platform_host.h"

#include <algorithm>
#include <cmath>

static int g_soundLoadMode = SOUND_LOAD_DECODED;
// Handles are serial × SOUND_SLOT_COUNT + slot with a serial that only
// grows, so a handle is never 0 and never comes back after its release.
static int32_t g_nextSoundSerial = 1;
static int32_t g_musicHandle = 0;
// Set when a start is held for the end of the frame (game thread only).
static bool g_soundsHeld = false;

static SoundRecord* FindSound(int handle) {
    if (handle <= 0) return nullptr;
    SoundRecord* r = &g_sounds[handle % SOUND_SLOT_COUNT];
    return r->handle == handle ? r : nullptr;
}

// volume 0-255 to hundredths of a decibel: trunc(1000 × log10(volume / 255)),
// never below -10000; the gain is 10^(hundredths / 2000), and 0 is silence.
static float GainForVolume(int volume) {
    if (volume <= 0) return 0.0f;
    if (volume >= 255) return 1.0f;
    int hundredths = (int)(1000.0 * std::log10(volume / 255.0));
    hundredths = std::max(hundredths, -10000);
    return (float)std::pow(10.0, hundredths / 2000.0);
}

static std::shared_ptr<const SoundClip> LoadClip(const char* file, bool streamed) {
    if (!file) return nullptr;
    auto clip = std::make_shared<SoundClip>();
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(file, &bytes, SOUND_MAX_FILE_BYTES)) return nullptr;
    if (streamed) {
        // Kept as read; a first look at the headers and the first frames
        // refuses what could never play.
        SoundDecoder d;
        if (!OpenSoundDecoder(&d, bytes.data(), bytes.size())) return nullptr;
        std::vector<int16_t> probe((size_t)256 * d.channels);
        int n = ReadSoundDecoder(&d, probe.data(), 256);
        CloseSoundDecoder(&d);
        if (n <= 0) return nullptr;
        clip->bytes = std::move(bytes);
    } else if (!DecodeWholeSound(bytes.data(), bytes.size(), &clip->pcm)) {
        return nullptr;
    }
    return clip;
}

static int AddSound(std::shared_ptr<const SoundClip> intro, std::shared_ptr<const SoundClip> loop,
                    bool streamed, int copies) {
    int slot = -1;
    for (int i = 0; i < SOUND_SLOT_COUNT; i++) {
        if (g_sounds[i].handle == 0) {
            slot = i;
            break;
        }
    }
    if (slot < 0 || g_nextSoundSerial > INT32_MAX / SOUND_SLOT_COUNT - 1) return -1;
    int32_t handle = g_nextSoundSerial++ * SOUND_SLOT_COUNT + slot;
    std::lock_guard<std::mutex> feed(g_feedLock);
    std::lock_guard<std::mutex> mix(g_mixLock);
    SoundRecord& r = g_sounds[slot];
    r.handle = handle;
    r.streamed = streamed;
    r.copyCount = std::clamp(copies, 1, (int)SOUND_MAX_COPIES);
    r.nextCopy = 0;
    r.gain = 1.0f;
    r.intro = std::move(intro);
    r.loop = std::move(loop);
    return handle;
}

// Frees a record; the caller holds both locks.
static void ClearSoundRecord(SoundRecord* r) {
    for (SoundCopy& c : r->copies)
        CloseStreamCopy(&c);
    *r = SoundRecord{};
}

int SetSoundLoadMode(int mode) {
    // Modes 1 and 3 are accepted too and map onto the nearest of ours
    // (1 decoded, 3 streamed).
    if (mode < 0 || mode > 3) return -1;
    g_soundLoadMode = mode <= 1 ? SOUND_LOAD_DECODED : SOUND_LOAD_COMPRESSED;
    return 0;
}

int LoadSoundFile(const char* file, int copies, int) {
    bool streamed = g_soundLoadMode == SOUND_LOAD_COMPRESSED;
    auto clip = LoadClip(file, streamed);
    if (!clip) return -1;
    return AddSound(std::move(clip), nullptr, streamed, copies);
}

int LoadSoundWithLoop(const char* introFile, const char* loopFile) {
    bool streamed = g_soundLoadMode == SOUND_LOAD_COMPRESSED;
    auto intro = LoadClip(introFile, streamed);
    if (!intro) return -1;
    auto loop = LoadClip(loopFile, streamed);
    if (!loop) return -1;
    return AddSound(std::move(intro), std::move(loop), streamed, 1);
}

// SOUND_PLAY_NORMAL would wait until the sound ends; the game never asks for
// it, and here it returns at once like SOUND_PLAY_BACKGROUND.
int PlaySoundHandle(int handle, int playType, int fromStart) {
    if (playType != SOUND_PLAY_NORMAL && playType != SOUND_PLAY_BACKGROUND && playType != SOUND_PLAY_LOOP)
        return -1;
    // Only the game thread changes records, so what is looked up under one
    // lock still holds under the other. Decoded sounds never wait for the
    // feeder's lock.
    SoundRecord* r;
    SoundCopy* c;
    {
        std::lock_guard<std::mutex> mix(g_mixLock);
        r = FindSound(handle);
        if (!r) return -1;
        c = &r->copies[r->nextCopy];
        r->nextCopy = (r->nextCopy + 1) % r->copyCount;
        bool restart = fromStart != 0 || c->ended;
        c->looping = playType == SOUND_PLAY_LOOP;
        if (restart) {
            c->position = 0;
            c->inLoopPart = false;
        }
        if (!restart || !r->streamed) {
            c->playing = true;
            c->held = true;
            g_soundsHeld = true;
            c->ended = false;
            return 0;
        }
        c->playing = false;
    }
    // A streamed copy decodes its first frames here, before it is heard.
    std::lock_guard<std::mutex> feed(g_feedLock);
    RestartStreamCopy(r, c);
    std::lock_guard<std::mutex> mix(g_mixLock);
    c->playing = true;
    c->held = true;
    g_soundsHeld = true;
    c->ended = false;
    return 0;
}

void StartHeldSounds() {
    if (!g_soundsHeld) return; // most frames start nothing
    std::lock_guard<std::mutex> mix(g_mixLock);
    for (SoundRecord& r : g_sounds)
        for (SoundCopy& c : r.copies)
            c.held = false;
    g_soundsHeld = false;
}

int StopSoundHandle(int handle) {
    std::lock_guard<std::mutex> mix(g_mixLock);
    SoundRecord* r = FindSound(handle);
    if (!r) return -1;
    for (SoundCopy& c : r->copies)
        c.playing = false; // a later play without fromStart resumes
    return 0;
}

int IsSoundPlaying(int handle) {
    std::lock_guard<std::mutex> mix(g_mixLock);
    SoundRecord* r = FindSound(handle);
    if (!r) return -1;
    for (int i = 0; i < r->copyCount; i++) {
        if (r->copies[i].playing) return 1;
    }
    return 0;
}

int ReleaseSound(int handle, int) {
    std::lock_guard<std::mutex> feed(g_feedLock);
    std::lock_guard<std::mutex> mix(g_mixLock);
    SoundRecord* r = FindSound(handle);
    if (!r) return -1;
    ClearSoundRecord(r);
    if (handle == g_musicHandle) g_musicHandle = 0;
    return 0;
}

int ReleaseAllSounds(int) {
    std::lock_guard<std::mutex> feed(g_feedLock);
    std::lock_guard<std::mutex> mix(g_mixLock);
    for (SoundRecord& r : g_sounds) {
        if (r.handle != 0) ClearSoundRecord(&r);
    }
    g_musicHandle = 0;
    return 0;
}

int SetSoundVolume(int volume, int handle) {
    std::lock_guard<std::mutex> mix(g_mixLock);
    SoundRecord* r = FindSound(handle);
    if (!r) return -1;
    r->gain = GainForVolume(volume);
    return 0;
}

// The music file plays through a sound handle the game never sees,
// streamed whatever the load mode.
int PlayMusicFile(const char* file, int playType) {
    StopMusicFile();
    int saved = g_soundLoadMode;
    g_soundLoadMode = SOUND_LOAD_COMPRESSED;
    int handle = LoadSoundFile(file, 1, -1);
    g_soundLoadMode = saved;
    if (handle == -1) return -1;
    g_musicHandle = handle;
    return PlaySoundHandle(handle, playType == SOUND_PLAY_LOOP ? SOUND_PLAY_LOOP : SOUND_PLAY_BACKGROUND, 1);
}

int StopMusicFile() {
    if (g_musicHandle != 0) ReleaseSound(g_musicHandle, 0);
    g_musicHandle = 0;
    return 0;
}

// There is no MIDI here; what the game plays as music is the music file.
int StopMidiMusic() {
    return StopMusicFile();
}

void ResetSoundState() {
    ReleaseAllSounds(0);
    g_soundLoadMode = SOUND_LOAD_DECODED; // the serial runs on: handles stay unique across resets
}
