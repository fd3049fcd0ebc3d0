// Sound decoding: files held in memory, recognised by content, decoded to
// interleaved int16 at their own rate and channel count, and the linear
// resampler that turns any of them into the mixer's 44.1 kHz stereo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum : int32_t {
    MIX_RATE = 44100,
    // Nothing the game plays is longer than a few minutes; a header that
    // claims more is corrupt or hostile, and decoding stops there.
    SOUND_MAX_FRAMES = MIX_RATE * 600,
    SOUND_MAX_CHANNELS = 8,
};
// Files past this size are refused before decoding (a 10-minute 16-bit
// stereo WAV at 44.1 kHz fits).
constexpr size_t SOUND_MAX_FILE_BYTES = 128u << 20;

enum SoundCodec : int32_t {
    SOUND_CODEC_NONE = 0,
    SOUND_CODEC_PCM8,      // WAV, unsigned 8-bit
    SOUND_CODEC_PCM16,     // WAV, signed 16-bit little-endian
    SOUND_CODEC_IMA_ADPCM, // WAV format 0x0011
    SOUND_CODEC_MS_ADPCM,  // WAV format 0x0002
    SOUND_CODEC_MPEG,      // MP3 file, or MPEG audio inside a WAV (0x0050, 0x0055)
    SOUND_CODEC_VORBIS,    // Ogg Vorbis
};

// One pass over one file. The bytes belong to the caller and must outlive
// the decoder; the decoder never copies them.
struct SoundDecoder {
    SoundCodec codec = SOUND_CODEC_NONE;
    int rate = 0;
    int channels = 0;
    int leftChannel = 0, rightChannel = 0; // which channels make the stereo pair
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    int64_t lengthHint = -1; // frames at the file's rate as its headers tell, -1 if unknown

    // WAV: the data chunk, the read position in it, the coded block size.
    size_t dataStart = 0, dataEnd = 0, readPos = 0;
    int blockAlign = 0;
    int samplesPerBlock = 0;
    int64_t totalFrames = -1; // from the 'fact' chunk of ADPCM files, -1 if absent
    int64_t framesOut = 0;
    int coefCount = 0;
    int16_t coefs[32][2] = {};
    std::vector<int16_t> block; // ADPCM: the decoded block being handed out
    size_t blockPos = 0;        // frames of `block` already handed out

    // Vorbis and MPEG keep their library state here.
    void* codecState = nullptr;
    size_t feedPos = 0;
};

// Parses the headers; false (and nothing to close) when the bytes are no
// sound this layer knows.
bool OpenSoundDecoder(SoundDecoder* d, const uint8_t* bytes, size_t size);
// Up to maxFrames frames of d->channels int16 each; 0 at the end. A decoding
// error mid-file ends the pass as if the file ended there.
int ReadSoundDecoder(SoundDecoder* d, int16_t* out, int maxFrames);
// Back to the first frame; false when that fails (the pass is then over).
bool RewindSoundDecoder(SoundDecoder* d);
void CloseSoundDecoder(SoundDecoder* d);

// WAV internals (decode_wav.cpp), called through the functions above.
bool OpenWavDecoder(SoundDecoder* d);
int ReadWavDecoder(SoundDecoder* d, int16_t* out, int maxFrames);
bool OpenMpegDecoder(SoundDecoder* d, const uint8_t* stream, size_t size);

// Linear interpolation from any rate to 44.1 kHz; the state carries across
// calls, so a stream fed in pieces (or an intro followed by its loop) comes
// out as one continuous signal with no seam.
struct StereoResampler {
    uint64_t step = 0; // input frames per output frame, 32.32 fixed point
    uint64_t frac = 0; // position past `prev`, 32.32
    int16_t prev[2] = {0, 0};
    bool primed = false;
};
void StartResampler(StereoResampler* r, int rate);
void SetResamplerRate(StereoResampler* r, int rate); // keeps the position
// Output frames that `frames` more input frames and a flush can produce at most.
int ResamplerMaxOutput(const StereoResampler& r, int frames);
// Appends the 44.1 kHz stereo frames made from `frames` native frames of the
// decoder's layout.
void ResampleFrames(StereoResampler* r, const SoundDecoder& layout, const int16_t* in, int frames,
                    std::vector<int16_t>* out);
// The frames still owed after the last input (the final sample held).
void FlushResampler(StereoResampler* r, std::vector<int16_t>* out);

// The whole file as 44.1 kHz stereo; false for an unknown, corrupt or empty
// sound or one longer than SOUND_MAX_FRAMES.
bool DecodeWholeSound(const uint8_t* bytes, size_t size, std::vector<int16_t>* stereo);
