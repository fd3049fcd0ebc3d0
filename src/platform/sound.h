// The sound table shared by the game-side calls (sound.cpp), the mixer and
// the stream feeder (audio_mixer.cpp).
//
// Three threads touch it: the game thread (every platform call), the audio
// device's callback (mixing) and the feeder (decoding streamed sounds ahead
// of the mixer). Two locks, always taken in this order:
//   g_feedLock  guards the decoders of streamed copies; held while decoding,
//               so the game thread may wait on it, the callback never does;
//   g_mixLock   guards everything the mixer reads; held by the mixer while
//               it mixes and by others for short changes, never around
//               decoding or file input.
// The game thread changes the mixer's fields under g_mixLock, and loads,
// releases and restarts streams under both, so the mixer and the feeder each
// see a record either before or after a change, never halfway.
#pragma once

#include "platform/decode.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

enum : int32_t {
    SOUND_SLOT_COUNT = 1024,
    SOUND_MAX_COPIES = 8,
    // About 0.74 s of decoded music waits in each streamed copy's ring.
    STREAM_RING_FRAMES = 32768,
};
constexpr int MIX_CHANNELS = 2; // the mixer's frames are stereo

// One loaded file, shared by every copy of its sound and never changed.
// Decoded sounds keep 44.1 kHz stereo frames, streamed sounds the file.
struct SoundClip {
    std::vector<int16_t> pcm;
    std::vector<uint8_t> bytes;
};

struct SoundCopy {
    // Mixer side (g_mixLock).
    bool playing = false;
    bool held = false;    // started this frame: silent until the frame ends (StartHeldSounds)
    bool ended = true;    // ran to its end (or never started): the next play starts over
    bool looping = false; // SOUND_PLAY_LOOP: a single file repeats
    bool inLoopPart = false;
    int64_t position = 0;      // decoded sounds: frames into the current part
    std::vector<int16_t> ring; // streamed sounds: 44.1 kHz stereo frames ready to mix
    size_t ringRead = 0, ringCount = 0;
    bool streamDone = false; // the feeder has put the last frame in the ring

    // Feeder side (g_feedLock).
    SoundDecoder decoder;
    bool decoderOpen = false;
    bool decoderInLoop = false;
    int64_t passFrames = 0; // frames of the current pass, to stop on a file that yields none
    StereoResampler resampler;
};

struct SoundRecord {
    int32_t handle = 0; // 0: free
    bool streamed = false;
    int copyCount = 0;
    int nextCopy = 0;
    float gain = 1.0f;
    std::shared_ptr<const SoundClip> intro;
    std::shared_ptr<const SoundClip> loop; // LoadSoundWithLoop: repeated after the intro
    SoundCopy copies[SOUND_MAX_COPIES];
};

extern SoundRecord g_sounds[SOUND_SLOT_COUNT];
extern std::mutex g_feedLock;
extern std::mutex g_mixLock;

// Mixes frames of every playing copy into out (interleaved stereo int16,
// saturated). Takes g_mixLock.
void MixSoundFrames(int16_t* out, int frameCount);
// Tops up the ring of every streamed copy. Takes g_feedLock, then g_mixLock.
void FeedSoundStreams();
// Starts a streamed copy's decoder over from the intro and fills its ring.
// The caller holds g_feedLock (and not g_mixLock); the copy is not playing.
void RestartStreamCopy(SoundRecord* record, SoundCopy* copy);
// Closes a streamed copy's decoder; the caller holds g_feedLock.
void CloseStreamCopy(SoundCopy* copy);
