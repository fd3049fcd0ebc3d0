// Recognition by content, the Ogg Vorbis and MPEG decoders over bytes in
// memory, and the resampler to the mixer's rate.
#include "platform/decode.h"

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

// ---------------------------------------------------------------- Ogg Vorbis
struct VorbisState {
    // Holds the vorbisfile handle and a read cursor over the caller's bytes; the callbacks below
    // receive this struct as their data source and move only `pos`.
    OggVorbis_File file;
    const uint8_t* data;
    size_t size;
    size_t pos;
};

// Copies whole elements only and returns how many it copied; at the end of the bytes that is 0,
// which vorbisfile takes as the end of the stream.
static size_t VorbisRead(void* ptr, size_t size, size_t count, void* source) {
    VorbisState* s = (VorbisState*)source;
    if (size == 0) return 0;
    size_t n = std::min(count, (s->size - s->pos) / size);
    memcpy(ptr, s->data + s->pos, n * size);
    s->pos += n * size;
    return n;
}
// A target outside 0..size is refused with -1 and leaves the position unchanged; success returns
// 0.
static int VorbisSeek(void* source, ogg_int64_t offset, int whence) {
    VorbisState* s = (VorbisState*)source;
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? (ogg_int64_t)s->pos
                                            : (ogg_int64_t)s->size;
    ogg_int64_t target = base + offset;
    if (target < 0 || target > (ogg_int64_t)s->size) return -1;
    s->pos = (size_t)target;
    return 0;
}
static long VorbisTell(void* source) {
    return (long)((VorbisState*)source)->pos;
}

// The state belongs to d->codecState and is freed by CloseSoundDecoder. Each failure path here
// frees it itself, calling ov_clear first once ov_open_callbacks has succeeded.
static bool OpenVorbisDecoder(SoundDecoder* d) {
    VorbisState* s = new VorbisState{};
    s->data = d->bytes;
    s->size = d->size;
    // There is no close callback because the bytes belong to the caller.
    ov_callbacks callbacks = {VorbisRead, VorbisSeek, nullptr, VorbisTell};
    if (ov_open_callbacks(s, &s->file, nullptr, 0, callbacks) != 0) {
        delete s;
        return false;
    }
    vorbis_info* info = ov_info(&s->file, -1);
    if (!info || info->channels < 1 || info->channels > SOUND_MAX_CHANNELS || info->rate < 1000 ||
        info->rate > 192000) {
        ov_clear(&s->file);
        delete s;
        return false;
    }
    d->codec = SOUND_CODEC_VORBIS;
    d->codecState = s;
    // Asks for the total of the whole stream; a negative result means an error and leaves the
    // length unknown.
    ogg_int64_t total = ov_pcm_total(&s->file, -1);
    d->lengthHint = total >= 0 ? (int64_t)total : -1;
    d->rate = (int)info->rate;
    d->channels = info->channels;
    // Vorbis orders three or more channels left, centre, right (four: front
    // pair first).
    d->leftChannel = 0;
    // Example: six channels take channel 0 as left and channel 2 as right, and mono uses channel 0
    // for both.
    d->rightChannel = info->channels == 1 ? 0 : (info->channels == 2 || info->channels == 4) ? 1 : 2;
    return true;
}

// ov_read is asked for little-endian signed 16-bit samples and returns a byte count, which is
// divided into frames. Up to 64 holes in a row are skipped; the end or any other error returns 0.
static int ReadVorbisDecoder(SoundDecoder* d, int16_t* out, int maxFrames) {
    VorbisState* s = (VorbisState*)d->codecState;
    int frameBytes = 2 * d->channels;
    for (int attempts = 0; attempts < 64; attempts++) {
        int section = 0;
        long got = ov_read(&s->file, (char*)out, maxFrames * frameBytes, 0, 2, 1, &section);
        if (got == OV_HOLE) continue; // a gap in the page sequence: carry on after it
        if (got <= 0) return 0;
        vorbis_info* info = ov_info(&s->file, section);
        // A chained stream that changes its layout is not something the game
        // ships; the pass ends where the layout changes.
        if (!info || info->channels != d->channels || info->rate != d->rate) return 0;
        return (int)(got / frameBytes);
    }
    return 0;
}

// ---------------------------------------------------------------- MPEG audio
// mpg123 reads the bytes through our reader, so it knows where the stream
// ends (the feed interface holds the last frames back) and can read the
// encoder's gapless header.
struct MpegState {
    // Holds the mpg123 handle and a cursor over the MPEG bytes, which are either the whole file or
    // just a WAV's data chunk.
    mpg123_handle* handle;
    const uint8_t* stream;
    size_t size;
    size_t pos;
};

// Returns 0 once the bytes are used up, which mpg123 reads as the end.
static mpg123_ssize_t MpegRead(void* source, void* buffer, size_t count) {
    MpegState* s = (MpegState*)source;
    size_t n = std::min(count, s->size - s->pos);
    memcpy(buffer, s->stream + s->pos, n);
    s->pos += n;
    return (mpg123_ssize_t)n;
}

// Unlike VorbisSeek, success here returns the new offset; a target outside 0..size gives -1.
static off_t MpegSeek(void* source, off_t offset, int whence) {
    MpegState* s = (MpegState*)source;
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? (off_t)s->pos : (off_t)s->size;
    off_t target = base + offset;
    if (target < 0 || target > (off_t)s->size) return -1;
    s->pos = (size_t)target;
    return target;
}

bool OpenMpegDecoder(SoundDecoder* d, const uint8_t* stream, size_t size) {
    int error = 0;
    mpg123_handle* h = mpg123_new(nullptr, &error);
    if (!h) return false;
    MpegState* s = new MpegState{h, stream, size, 0};
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // All output formats are switched off first, so the single format2 call, where rate 0 accepts
    // any rate, leaves stereo signed 16-bit as the only choice; the check below then enforces it.
    mpg123_format_none(h);
    // Stereo int16 at the file's own rate; mpg123 doubles a mono stream.
    mpg123_format2(h, 0, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0, encoding = 0;
    // The steps stop at the first failure, and the one cleanup below handles whichever step it
    // was.
    bool ok = mpg123_replace_reader_handle(h, MpegRead, MpegSeek, nullptr) == MPG123_OK &&
              mpg123_open_handle(h, s) == MPG123_OK &&
              mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK;
    if (!ok || channels != 2 || encoding != MPG123_ENC_SIGNED_16 || rate < 1000 || rate > 192000) {
        mpg123_delete(h);
        delete s;
        return false;
    }
    d->codec = SOUND_CODEC_MPEG;
    d->codecState = s;
    // Length in samples per channel at the file's rate; 0 or a negative value leaves the hint at
    // -1.
    off_t length = mpg123_length(h);
    d->lengthHint = length > 0 ? (int64_t)length : -1;
    d->rate = (int)rate;
    d->channels = 2;
    d->leftChannel = 0;
    d->rightChannel = 1;
    return true;
}

// mpg123 counts bytes, 4 per stereo 16-bit frame. A format announcement that keeps the same rate
// and stereo is read past, up to 256 tries in a row; the end of the stream and every other error
// return 0.
static int ReadMpegDecoder(SoundDecoder* d, int16_t* out, int maxFrames) {
    MpegState* s = (MpegState*)d->codecState;
    for (int attempts = 0; attempts < 256; attempts++) {
        size_t done = 0;
        int r = mpg123_read(s->handle, out, (size_t)maxFrames * 4, &done);
        if (done > 0) return (int)(done / 4);
        if (r == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(s->handle, &rate, &channels, &encoding);
            if (rate != d->rate || channels != 2) return 0; // a layout change ends the pass
        } else if (r != MPG123_OK) {
            return 0; // the end, or damage past any resync
        }
    }
    return 0;
}

// The null test matters: a WAV whose MPEG payload failed to open keeps codec MPEG but has no
// state.
static void CloseMpegState(SoundDecoder* d) {
    MpegState* s = (MpegState*)d->codecState;
    if (!s) return;
    mpg123_delete(s->handle);
    delete s;
    d->codecState = nullptr;
}

// ---------------------------------------------------------------- dispatch
static bool LooksLikeMpeg(const uint8_t* b, size_t size) {
    // A leading ID3 tag is enough here; whether MPEG frames follow it is left to OpenMpegDecoder.
    if (size >= 3 && memcmp(b, "ID3", 3) == 0) return true;
    // A frame header: 11 sync bits, a known version and layer, a usable bit rate.
    return size >= 4 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && (b[1] & 0x18) != 0x08 &&
           (b[1] & 0x06) != 0 && (b[2] & 0xF0) != 0xF0 && (b[2] & 0x0C) != 0x0C;
}

// Any earlier contents of *d are overwritten without being closed, so a decoder still in use must
// be closed first. The format is recognised from the first bytes: RIFF, then OggS, then an MPEG
// tag or frame header.
bool OpenSoundDecoder(SoundDecoder* d, const uint8_t* bytes, size_t size) {
    *d = SoundDecoder{};
    d->bytes = bytes;
    d->size = size;
    bool ok = false;
    // Twelve bytes cover the RIFF tag, its size and the WAVE tag that OpenWavDecoder checks.
    if (size >= 12 && memcmp(bytes, "RIFF", 4) == 0)
        ok = OpenWavDecoder(d);
    else if (size >= 4 && memcmp(bytes, "OggS", 4) == 0)
        ok = OpenVorbisDecoder(d);
    else if (LooksLikeMpeg(bytes, size))
        ok = OpenMpegDecoder(d, bytes, size);
    // A half-finished open may have left codec state behind. Closing and resetting leaves d at
    // NONE, so reading returns 0 and rewinding returns false.
    if (!ok) {
        CloseSoundDecoder(d);
        *d = SoundDecoder{};
    }
    return ok;
}

// A return of 0 means the end for every codec, and is also the answer to a request for no frames.
int ReadSoundDecoder(SoundDecoder* d, int16_t* out, int maxFrames) {
    if (maxFrames <= 0) return 0;
    switch (d->codec) {
    case SOUND_CODEC_PCM8:
    case SOUND_CODEC_PCM16:
    case SOUND_CODEC_IMA_ADPCM:
    case SOUND_CODEC_MS_ADPCM: return ReadWavDecoder(d, out, maxFrames);
    case SOUND_CODEC_MPEG: return ReadMpegDecoder(d, out, maxFrames);
    case SOUND_CODEC_VORBIS: return ReadVorbisDecoder(d, out, maxFrames);
    case SOUND_CODEC_NONE: break;
    }
    return 0;
}

bool RewindSoundDecoder(SoundDecoder* d) {
    switch (d->codec) {
    case SOUND_CODEC_PCM8:
    case SOUND_CODEC_PCM16:
    case SOUND_CODEC_IMA_ADPCM:
    case SOUND_CODEC_MS_ADPCM:
        // framesOut is reset too, because ReadWavDecoder limits its output to totalFrames minus
        // framesOut.
        d->readPos = d->dataStart;
        d->block.clear();
        d->blockPos = 0;
        d->framesOut = 0;
        return true;
    case SOUND_CODEC_MPEG: {
        // The feed reader cannot seek back; a fresh decoder over the same
        // stream gives the same frames.
        MpegState* s = (MpegState*)d->codecState;
        // These are copied before CloseMpegState frees the state they live in.
        const uint8_t* stream = s->stream;
        size_t size = s->size;
        CloseMpegState(d);
        return OpenMpegDecoder(d, stream, size);
    }
    // ov_pcm_seek returns 0 on success.
    case SOUND_CODEC_VORBIS: return ov_pcm_seek(&((VorbisState*)d->codecState)->file, 0) == 0;
    case SOUND_CODEC_NONE: break;
    }
    return false;
}

// Works on a NONE decoder too, and clears the state pointer so a second call does nothing.
void CloseSoundDecoder(SoundDecoder* d) {
    if (d->codec == SOUND_CODEC_MPEG) CloseMpegState(d);
    if (d->codec == SOUND_CODEC_VORBIS && d->codecState) {
        VorbisState* s = (VorbisState*)d->codecState;
        ov_clear(&s->file);
        delete s;
    }
    d->codecState = nullptr;
    d->codec = SOUND_CODEC_NONE;
}

// ---------------------------------------------------------------- resampler
static const uint64_t kOne = 1ull << 32;

// Clears the position, the held frame and the primed flag before setting the step.
void StartResampler(StereoResampler* r, int rate) {
    *r = StereoResampler{};
    SetResamplerRate(r, rate);
}

void SetResamplerRate(StereoResampler* r, int rate) {
    // Example: 22050 Hz gives a step of 0x80000000, half an input frame per output frame, and
    // 48000 Hz gives about 1.088 in 32.32.
    r->step = ((uint64_t)rate << 32) / MIX_RATE;
}

// Example: 1000 frames at 22050 Hz give 1000 / 0.5 = 2000, plus kOne / step = 2, plus 3, for 2005.
int ResamplerMaxOutput(const StereoResampler& r, int frames) {
    // The frames themselves, rounding, and what a flush after them adds.
    return (int)(((uint64_t)frames << 32) / r.step + kOne / r.step) + 3;
}

// Each input frame ends a segment that starts at `prev`, and output frames are placed along that
// segment every `step`, so the very first input only primes the resampler. Only leftChannel and
// rightChannel are taken from each frame.
void ResampleFrames(StereoResampler* r, const SoundDecoder& layout, const int16_t* in, int frames,
                    std::vector<int16_t>* out) {
    int ch = layout.channels;
    for (int i = 0; i < frames; i++) {
        int16_t cur[2] = {in[(size_t)i * ch + layout.leftChannel], in[(size_t)i * ch + layout.rightChannel]};
        if (!r->primed) {
            r->prev[0] = cur[0];
            r->prev[1] = cur[1];
            r->primed = true;
            continue;
        }
        // Output frames fall at prev + frac; at 44.1 kHz frac is always 0 and
        // the input comes out unchanged.
        while (r->frac < kOne) {
            // The top 16 bits of the 32-bit fraction weight the interpolation. At frac 0x80000000,
            // t is 32768, so the output lies halfway from prev to cur.
            int64_t t = (int64_t)(r->frac >> 16);
            for (int c = 0; c < 2; c++) {
                out->push_back((int16_t)(r->prev[c] + (((int64_t)(cur[c] - r->prev[c]) * t) >> 16)));
            }
            r->frac += r->step;
        }
        // frac now lies at or past cur, so it is rebased to count from cur, which becomes the new
        // prev.
        r->frac -= kOne;
        r->prev[0] = cur[0];
        r->prev[1] = cur[1];
    }
}

// Repeats the final frame for the output positions still short of the next whole input frame. At
// 22050 Hz with frac 0 that is two frames, so N inputs give 2N outputs in all.
void FlushResampler(StereoResampler* r, std::vector<int16_t>* out) {
    if (r->primed) {
        while (r->frac < kOne) {
            out->push_back(r->prev[0]);
            out->push_back(r->prev[1]);
            r->frac += r->step;
        }
    }
    // The step is kept, so the next input primes a new pass at the same rate.
    r->frac = 0;
    r->primed = false;
}

bool DecodeWholeSound(const uint8_t* bytes, size_t size, std::vector<int16_t>* stereo) {
    stereo->clear();
    SoundDecoder d;
    if (!OpenSoundDecoder(&d, bytes, size)) return false;
    // A header that promises more than the cap is refused before any work;
    // one that lies low is still stopped at the cap below.
    if (d.lengthHint > 0) {
        // Example: a 22050 Hz file of 1,000,000 frames becomes 2,000,000 output frames, under the
        // cap of 26,460,000.
        int64_t frames = d.lengthHint * MIX_RATE / d.rate;
        if (frames > SOUND_MAX_FRAMES) {
            CloseSoundDecoder(&d);
            return false;
        }
        stereo->reserve((size_t)(frames + 16) * 2);
    }
    StereoResampler r;
    StartResampler(&r, d.rate);
    // Holds 4096 frames of every channel the file has, because ReadSoundDecoder writes them
    // interleaved.
    std::vector<int16_t> native((size_t)4096 * d.channels);
    bool ok = true;
    for (;;) {
        int n = ReadSoundDecoder(&d, native.data(), 4096);
        if (n <= 0) break;
        ResampleFrames(&r, d, native.data(), n, stereo);
        // Checked after each chunk, so a file longer than its header claims stops growing the
        // buffer soon after it passes the cap.
        if (stereo->size() > (size_t)SOUND_MAX_FRAMES * 2) {
            ok = false;
            break;
        }
    }
    FlushResampler(&r, stereo);
    CloseSoundDecoder(&d);
    // Checked again because the flush can add frames past the cap; on failure the reserved memory
    // is released as well.
    if (!ok || stereo->empty() || stereo->size() > (size_t)SOUND_MAX_FRAMES * 2) {
        stereo->clear();
        stereo->shrink_to_fit();
        return false;
    }
    return true;
}
