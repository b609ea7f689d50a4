/*
 * Turns an interleaved float buffer into an Ogg Vorbis file and reads such a file back into a
 * buffer. Encoding passes through three layers in order: libvorbis makes packets from chunks of
 * samples, the Ogg stream gathers packets into pages, and finished pages go to disk. Decoding
 * leaves all of that to libvorbisfile and only interleaves the result again. Both directions
 * report failure by returning false with a message that starts with the path.
 */
#include "ogg_vorbis.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <memory>

namespace sounds {

namespace {

// Closes the file on each way out of the writer, the early returns included.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

// Ogg keeps a page's header and body in separate memory, so they take two writes; a short count
// from either one fails the page.
bool WritePage(std::FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) ==
               static_cast<size_t>(page.body_len);
}

}  // namespace

bool WriteOggVorbis(const Buffer& buffer, const std::string& path, const std::string& title, float quality,
                    int serial, std::string& error) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = path + ": cannot be written";
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    // A refusal leaves only `info` to clear, because the comment, analysis and stream states are
    // set up after this point.
    if (vorbis_encode_init_vbr(&info, buffer.channels, kSampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        error = path + ": the encoder refused the settings";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&comment, "ARTIST", "Inkling (tools/sounds)");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    bool ok = true;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing, rather than waiting for full pages, ends the page after the three header packets,
    // because Vorbis requires audio to begin on a fresh page.
    ogg_page page;
    while (ok && ogg_stream_flush(&stream, &page) != 0) ok = WritePage(file.get(), page);

    const int64_t frames = buffer.Frames();
    constexpr int64_t kChunk = 4096;
    int64_t done = 0;
    bool ended = false;
    while (ok && !ended) {
        // For 10000 frames the chunks are 4096, 4096 and 1808; the next pass gets 0 and signals
        // the end.
        const int64_t n = std::min(kChunk, frames - done);
        if (n > 0) {
            float** in = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (int64_t i = 0; i < n; ++i) {
                // The encoder wants one array per channel, while the buffer interleaves them.
                for (int c = 0; c < buffer.channels; ++c)
                    in[c][i] = buffer.samples[static_cast<size_t>((done + i) * buffer.channels + c)];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ok && ogg_stream_pageout(&stream, &page) != 0) {
                    ok = WritePage(file.get(), page);
                    // The page that carries the end-of-stream mark is the last one, and writing it
                    // is what stops the outer loop.
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }
    // A failed write also comes through here. The block goes before the analysis state it was made
    // from, and `info` goes last because that state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!ok) error = path + ": writing failed";
    return ok;
}

bool ReadOggVorbis(const std::string& path, Buffer& buffer, int& sampleRate, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        error = path + ": not an Ogg Vorbis file that can be read";
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    buffer = Buffer(info->channels, 0, false);
    sampleRate = static_cast<int>(info->rate);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    // The total only saves reallocations; it can be negative when the length is unknown, and the
    // loop below does not depend on it.
    if (total > 0) buffer.samples.reserve(static_cast<size_t>(total * info->channels));
    int section = 0;
    while (true) {
        float** pcm = nullptr;
        // May return fewer frames than asked for, so only 0 means the end. `pcm` points into the
        // decoder's own memory, which the next call reuses, so the samples are copied out at once.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        // The buffer keeps the frames decoded before the damage, so a caller must go by the return
        // value.
        if (n < 0) {
            ov_clear(&vf);
            error = path + ": damaged Vorbis data";
            return false;
        }
        for (long i = 0; i < n; ++i) {
            for (int c = 0; c < buffer.channels; ++c) buffer.samples.push_back(pcm[c][i]);
        }
    }
    ov_clear(&vf);
    return true;
}

}  // namespace sounds
