// The software mixer (44.1 kHz stereo int16), the feeder that decodes
// streamed sounds ahead of it, and the SDL audio device that pulls from it.
// Headless runs open no device; RenderAudioForTest feeds and mixes on request.
#include "platform/internal.h"
#include "platform/platform_host.h"
#include "platform/sound.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <thread>

SoundRecord g_sounds[SOUND_SLOT_COUNT];
std::mutex g_feedLock;
std::mutex g_mixLock;

enum : int32_t {
    MIX_CHUNK_FRAMES = 1024,
    FEED_NATIVE_FRAMES = 2048, // native frames decoded per feeder step
    STREAM_PREFILL_STEPS = 4,  // steps decoded by the play call itself
    FEEDER_PERIOD_MS = 10,
};

static SDL_AudioDeviceID g_audioDevice = 0;
static bool g_audioSubsystem = false;
static std::thread g_feeder;
static std::mutex g_feederWakeLock;
static std::condition_variable g_feederWake;
static bool g_feederStop = false;

// ---------------------------------------------------------------- mixing
// Adds `frames` frames of a decoded copy, or fewer when it ends.
static void MixDecodedCopy(const SoundRecord& r, SoundCopy* c, float* acc, int frames) {
    int done = 0;
    while (done < frames) {
        const SoundClip* clip = c->inLoopPart ? r.loop.get() : r.intro.get();
        int64_t length = (int64_t)clip->pcm.size() / MIX_CHANNELS;
        int n = (int)std::min<int64_t>(frames - done, length - c->position);
        const int16_t* src = clip->pcm.data() + c->position * MIX_CHANNELS;
        float* dst = acc + (size_t)done * MIX_CHANNELS;
        for (int i = 0; i < n * MIX_CHANNELS; i++)
            dst[i] += (float)src[i] * r.gain;
        c->position += n;
        done += n;
        if (c->position < length) continue;
        // Loads refuse empty files, so every turn here makes progress.
        c->position = 0;
        if (!c->inLoopPart && r.loop) {
            c->inLoopPart = true;
        } else if (!c->inLoopPart && !c->looping) {
            c->playing = false;
            c->ended = true;
            return;
        }
    }
}

static void MixStreamedCopy(const SoundRecord& r, SoundCopy* c, float* acc, int frames) {
    int done = 0;
    while (done < frames && c->ringCount > 0) {
        size_t n =
            std::min<size_t>({(size_t)(frames - done), c->ringCount, STREAM_RING_FRAMES - c->ringRead});
        const int16_t* src = c->ring.data() + c->ringRead * MIX_CHANNELS;
        float* dst = acc + (size_t)done * MIX_CHANNELS;
        for (size_t i = 0; i < n * MIX_CHANNELS; i++)
            dst[i] += (float)src[i] * r.gain;
        c->ringRead = (c->ringRead + n) % STREAM_RING_FRAMES;
        c->ringCount -= n;
        done += (int)n;
    }
    // An empty ring before the end means the feeder is behind: silence for now.
    if (c->ringCount == 0 && c->streamDone) {
        c->playing = false;
        c->ended = true;
    }
}

void MixSoundFrames(int16_t* out, int frameCount) {
    float acc[MIX_CHUNK_FRAMES * MIX_CHANNELS];
    std::lock_guard<std::mutex> mix(g_mixLock);
    while (frameCount > 0) {
        int frames = std::min<int>(frameCount, MIX_CHUNK_FRAMES);
        std::fill(acc, acc + frames * MIX_CHANNELS, 0.0f);
        for (SoundRecord& r : g_sounds) {
            if (r.handle == 0) continue;
            for (int i = 0; i < r.copyCount; i++) {
                SoundCopy* c = &r.copies[i];
                if (!c->playing || c->held) continue;
                if (r.streamed)
                    MixStreamedCopy(r, c, acc, frames);
                else
                    MixDecodedCopy(r, c, acc, frames);
            }
        }
        for (int i = 0; i < frames * MIX_CHANNELS; i++) {
            out[i] = (int16_t)std::clamp<long>(std::lrint(acc[i]), -32768, 32767);
        }
        out += frames * MIX_CHANNELS;
        frameCount -= frames;
    }
}

// ---------------------------------------------------------------- feeding
static bool OpenStreamPart(SoundCopy* c, const SoundClip& clip, bool loopPart) {
    CloseStreamCopy(c);
    if (!OpenSoundDecoder(&c->decoder, clip.bytes.data(), clip.bytes.size())) return false;
    c->decoderOpen = true;
    c->decoderInLoop = loopPart;
    c->passFrames = 0;
    return true;
}

void CloseStreamCopy(SoundCopy* c) {
    if (c->decoderOpen) CloseSoundDecoder(&c->decoder);
    c->decoderOpen = false;
}

// One decoding step into the copy's ring; false when there is no room for a
// whole step or the stream has ended. The caller holds g_feedLock, and
// g_mixLock is taken only to hand the frames over.
static bool FeedStreamStep(const SoundRecord& r, SoundCopy* c) {
    if (!c->decoderOpen) return false;
    size_t space;
    bool looping;
    {
        std::lock_guard<std::mutex> mix(g_mixLock);
        space = STREAM_RING_FRAMES - c->ringCount;
        looping = c->looping;
    }
    int want = FEED_NATIVE_FRAMES;
    while (want > 1 && (size_t)ResamplerMaxOutput(c->resampler, want) > space)
        want /= 2;
    if ((size_t)ResamplerMaxOutput(c->resampler, want) > space) return false;
    std::vector<int16_t> native((size_t)want * c->decoder.channels);
    std::vector<int16_t> made;
    int n = ReadSoundDecoder(&c->decoder, native.data(), want);
    bool finished = false;
    if (n > 0) {
        ResampleFrames(&c->resampler, c->decoder, native.data(), n, &made);
        c->passFrames += n;
    } else {
        // Each pass ends as the file decoded whole ends, so what streams is
        // exactly the decoded files back to back.
        FlushResampler(&c->resampler, &made);
        if (!c->decoderInLoop && r.loop) {
            finished = !OpenStreamPart(c, *r.loop, true);
        } else if ((c->decoderInLoop || looping) && c->passFrames > 0) {
            c->passFrames = 0;
            finished = !RewindSoundDecoder(&c->decoder);
        } else {
            finished = true;
        }
        if (finished)
            CloseStreamCopy(c);
        else
            StartResampler(&c->resampler, c->decoder.rate);
    }
    std::lock_guard<std::mutex> mix(g_mixLock);
    size_t frames = std::min(made.size() / MIX_CHANNELS, STREAM_RING_FRAMES - c->ringCount);
    for (size_t i = 0; i < frames; i++) {
        size_t at = (c->ringRead + c->ringCount) % STREAM_RING_FRAMES;
        c->ring[at * MIX_CHANNELS] = made[i * MIX_CHANNELS];
        c->ring[at * MIX_CHANNELS + 1] = made[i * MIX_CHANNELS + 1];
        c->ringCount++;
    }
    if (finished) c->streamDone = true;
    return !finished;
}

void RestartStreamCopy(SoundRecord* r, SoundCopy* c) {
    {
        std::lock_guard<std::mutex> mix(g_mixLock);
        c->ring.assign((size_t)STREAM_RING_FRAMES * MIX_CHANNELS, 0);
        c->ringRead = 0;
        c->ringCount = 0;
        c->streamDone = false;
    }
    if (r->intro && OpenStreamPart(c, *r->intro, false)) {
        StartResampler(&c->resampler, c->decoder.rate);
        // A short start here; the feeder (or the next render) fills the rest.
        for (int i = 0; i < STREAM_PREFILL_STEPS && FeedStreamStep(*r, c); i++) {
        }
    } else {
        std::lock_guard<std::mutex> mix(g_mixLock);
        c->streamDone = true;
    }
}

void FeedSoundStreams() {
    // The feed lock is taken per step, so a game-thread call waits for one
    // step of decoding at most; a record that streams nothing costs one look.
    for (SoundRecord& r : g_sounds) {
        bool streams = true;
        for (int i = 0; i < SOUND_MAX_COPIES && streams; i++) {
            for (int steps = 0; steps < 64; steps++) {
                std::lock_guard<std::mutex> feed(g_feedLock);
                streams = r.handle != 0 && r.streamed && i < r.copyCount;
                if (!streams || !FeedStreamStep(r, &r.copies[i])) break;
            }
        }
    }
}

// ---------------------------------------------------------------- device
static void AudioCallback(void*, Uint8* stream, int len) {
    MixSoundFrames((int16_t*)stream, len / (int)(sizeof(int16_t) * MIX_CHANNELS));
}

static void FeederMain() {
    std::unique_lock<std::mutex> wake(g_feederWakeLock);
    while (!g_feederStop) {
        wake.unlock();
        FeedSoundStreams();
        wake.lock();
        g_feederWake.wait_for(wake, std::chrono::milliseconds(FEEDER_PERIOD_MS), [] { return g_feederStop; });
    }
}

// False when a device was wanted and none could be opened; the game then
// runs silent, as headless (no sound is never fatal).
bool AudioOpenDevice(bool headless) {
    if (headless || g_audioDevice != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    g_audioSubsystem = true;
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = MIX_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = MIX_CHANNELS;
    want.samples = 1024;
    want.callback = AudioCallback;
    g_audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); // SDL converts if the device differs
    if (g_audioDevice == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_audioSubsystem = false;
        return false;
    }
    g_feederStop = false;
    g_feeder = std::thread(FeederMain);
    SDL_PauseAudioDevice(g_audioDevice, 0);
    return true;
}

void AudioCloseDevice() {
    if (g_audioDevice != 0) {
        SDL_CloseAudioDevice(g_audioDevice); // waits for a callback in progress
        g_audioDevice = 0;
    }
    if (g_feeder.joinable()) {
        {
            std::lock_guard<std::mutex> wake(g_feederWakeLock);
            g_feederStop = true;
        }
        g_feederWake.notify_all();
        g_feeder.join();
    }
    if (g_audioSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_audioSubsystem = false;
    }
}

void RenderAudioForTest(int16_t* out, int frameCount) {
    StartHeldSounds(); // time passes: the frame that started them is over
    // Feeding before every slice keeps streamed copies ahead of the mixer,
    // as the feeder thread does while a device plays.
    while (frameCount > 0) {
        int frames = std::min<int>(frameCount, 4096);
        FeedSoundStreams();
        MixSoundFrames(out, frames);
        out += frames * MIX_CHANNELS;
        frameCount -= frames;
    }
}
