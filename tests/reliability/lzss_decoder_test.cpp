// The strict LZSS decoder: the same bytes as Allegro's own decoder for every
// stream Allegro's compressor makes, piece by piece as in one go, and a
// refusal where Allegro's decoder would copy heap garbage.
#include <allegro.h>
#include <allegro/lzss.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codec/datafile_reader.h"
#include "codec/datafile_test_support.h"
#include "codec/lzss_decoder.h"
#include "codec/memory_packfile.h"
#include "fuzz/lzss_reference.h"

namespace {

using datafile_test::Bytes;

Bytes compressed(const Bytes& data) {
    memory_stream::Stream out;
    LZSS_PACK_DATA* lzss = create_lzss_pack_data();
    EXPECT_NE(lzss, nullptr);
    EXPECT_EQ(lzss_write(out.get(), lzss, static_cast<int>(data.size()), const_cast<unsigned char*>(data.data()), 1), 0);
    free_lzss_pack_data(lzss);
    return out.bytes();
}

Bytes allegro_decoded(const Bytes& stream, size_t most) {
    MemoryPackfile in(stream.data(), stream.size());
    LZSS_UNPACK_DATA* lzss = create_lzss_unpack_data();
    Bytes out(most);
    const int got = lzss_read(in.get(), lzss, static_cast<int>(most), out.data());
    free_lzss_unpack_data(lzss);
    out.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return out;
}

struct Source {
    const Bytes& data;
    size_t pos = 0;
};
int next_byte(void* p) {
    Source& s = *static_cast<Source*>(p);
    return s.pos < s.data.size() ? s.data[s.pos++] : EOF;
}

// Inputs of every kind the compressor meets: nothing, one byte, long runs
// (copies that overlap what they write), text, noise, and more than a window.
std::vector<Bytes> samples() {
    std::vector<Bytes> s;
    s.push_back({});
    s.push_back({42});
    s.push_back(Bytes(5000, 0));
    s.push_back(Bytes(5000, 0xC7));
    const std::string words = "a sprite editor holds hours of someone's work; ";
    Bytes text;
    for (int i = 0; i < 200; ++i) text.insert(text.end(), words.begin(), words.end());
    s.push_back(text);
    Bytes noise;
    unsigned v = 7;
    for (int i = 0; i < 9000; ++i) {
        v = v * 1103515245u + 12345u;
        noise.push_back(static_cast<unsigned char>(i % 5 ? v >> 24 : i / 11));
    }
    s.push_back(noise);
    return s;
}

TEST(LzssDecoder, DecodesWhatAllegroCompressesAsAllegroDoes) {
    for (const Bytes& data : samples()) {
        SCOPED_TRACE(data.size());
        const Bytes stream = compressed(data);
        Bytes ours;
        ASSERT_TRUE(lzss_decode(stream.data(), stream.size(), ours, 1 << 20));
        EXPECT_EQ(ours, data);
        EXPECT_EQ(allegro_decoded(stream, data.size() + 100), data);

        // In pieces of 1 to 37 bytes, as a chunk reader asks for them.
        Source source{stream};
        LzssDecoder decoder(next_byte, &source);
        Bytes pieces;
        unsigned char buffer[37];
        for (long want = 1;; want = want % 37 + 1) {
            const long got = decoder.read(buffer, want);
            pieces.insert(pieces.end(), buffer, buffer + got);
            if (got < want) break;
        }
        EXPECT_FALSE(decoder.corrupt());
        EXPECT_EQ(pieces, data);
    }
}

// ---- the fuzz corpus ---------------------------------------------------------------

// The files of a directory, or nothing when it is not there.
std::vector<Bytes> files_in(const std::string& dir) {
    std::vector<Bytes> out;
    DIR* d = opendir(dir.c_str());
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream in(dir + "/" + e->d_name, std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    closedir(d);
    return out;
}

// Decoded from memory, at most `most` bytes.
Bytes ours_decoded(const Bytes& stream, size_t most, bool* corrupt) {
    LzssDecoder decoder(stream.data(), stream.size());
    Bytes out(most);
    out.resize(static_cast<size_t>(decoder.read(out.data(), static_cast<long>(most))));
    *corrupt = decoder.corrupt();
    return out;
}

// Every stream of the committed fuzz corpus (and of the working corpus of
// scripts/fuzz.sh when there is one): a stream the model finds sound decodes
// to exactly what Allegro's lzss_read gives; a stream that makes lzss_read
// copy an unwritten window byte is refused, after the bytes before that copy,
// which are Allegro's too.
TEST(LzssDecoder, OnEveryStreamOfTheFuzzCorpusItGivesAllegrosBytesOrRefusesWhereAllegroReadsGarbage) {
    std::vector<Bytes> corpus = files_in(PELKIN_SOURCE_DIR "/tests/fuzz/corpus/lzss");
    ASSERT_GT(corpus.size(), 20u);
    for (Bytes& b : files_in(PELKIN_SOURCE_DIR "/build-fuzz/fuzz/corpus/lzss")) corpus.push_back(std::move(b));
    constexpr size_t MOST = 1 << 16;
    int sound = 0, damaged = 0;
    for (size_t i = 0; i < corpus.size(); ++i) {
        const Bytes& stream = corpus[i];
        SCOPED_TRACE("stream " + std::to_string(i) + " of " + std::to_string(stream.size()) + " bytes");
        const lzss_reference::Decoding model = lzss_reference::decode(stream.data(), stream.size(), MOST);
        bool corrupt = false;
        const Bytes ours = ours_decoded(stream, MOST, &corrupt);
        const Bytes allegro = allegro_decoded(stream, MOST);
        EXPECT_EQ(corrupt, model.copies_unwritten);
        EXPECT_EQ(ours, model.bytes);
        if (model.copies_unwritten) {
            ++damaged;
            ASSERT_GE(allegro.size(), ours.size());
            EXPECT_TRUE(std::equal(ours.begin(), ours.end(), allegro.begin()));
        } else {
            ++sound;
            EXPECT_EQ(ours, allegro);
        }
    }
    EXPECT_GT(sound, 5);
    EXPECT_GT(damaged, 5);
}

// The three kinds of source give the same bytes and the same refusals, read
// in pieces of any size: a damaged stream too.
TEST(LzssDecoder, FromMemoryByteByByteAndInPiecesTheDecodingIsTheSame) {
    std::vector<Bytes> streams;
    for (const Bytes& data : samples()) streams.push_back(compressed(data));
    // Text whose first item becomes a copy from the unwritten end of the window.
    Bytes damaged = compressed(samples()[4]);
    damaged[0] = 0x00;
    damaged[1] = 0xF0;
    damaged[2] = 0xFF;
    streams.push_back(damaged);
    for (const Bytes& stream : streams) {
        SCOPED_TRACE(stream.size());
        bool corrupt = false;
        const Bytes whole = ours_decoded(stream, 1 << 20, &corrupt);
        EXPECT_EQ(corrupt, &stream == &streams.back());
        struct Pieces {
            const Bytes& data;
            size_t pos = 0;
        };
        Source one{stream};
        Pieces pieces{stream};
        LzssDecoder by_byte(next_byte, &one);
        LzssDecoder by_piece(
            [](void* buffer, long n, void* p) -> long {
                Pieces& s = *static_cast<Pieces*>(p);
                const long k = std::min<long>({n, static_cast<long>(s.data.size() - s.pos), 5});
                std::copy(s.data.begin() + static_cast<long>(s.pos), s.data.begin() + static_cast<long>(s.pos) + k,
                          static_cast<unsigned char*>(buffer));
                s.pos += static_cast<size_t>(k);
                return k;
            },
            &pieces);
        for (LzssDecoder* d : {&by_byte, &by_piece}) {
            Bytes got;
            unsigned char buffer[37];
            for (long want = 1;; want = want % 37 + 1) {
                const long n = d->read(buffer, want);
                got.insert(got.end(), buffer, buffer + n);
                if (n < want) break;
            }
            EXPECT_EQ(got, whole);
            EXPECT_EQ(d->corrupt(), corrupt);
        }
    }
}

// A flag byte of copies, then one copy of three bytes from the window position.
Bytes copy_from(int position) {
    return {0x00, static_cast<unsigned char>(position & 0xFF), static_cast<unsigned char>((position >> 4) & 0xF0)};
}

TEST(LzssDecoder, CopiesFromTheClearedWindowGiveZerosAndFromTheRestAreCorrupt) {
    const int cleared = LzssDecoder::WINDOW - LzssDecoder::LONGEST_MATCH;
    for (int position : {0, 100, cleared - 3, cleared - 1}) {
        Bytes out;
        const Bytes stream = copy_from(position);
        EXPECT_TRUE(lzss_decode(stream.data(), stream.size(), out, 100)) << position;
        EXPECT_EQ(out, Bytes(3, 0)) << position;
        EXPECT_EQ(allegro_decoded(stream, 100), out) << position;
    }
    for (int position : {cleared, cleared + 5, LzssDecoder::WINDOW - 1}) {
        Bytes out;
        const Bytes stream = copy_from(position);
        EXPECT_FALSE(lzss_decode(stream.data(), stream.size(), out, 100)) << position;
    }
    // Once a byte was written there it may be copied: a literal 9, then a copy
    // of three from where it went (the first place after the cleared part),
    // which repeats it as the copy writes on behind itself.
    const Bytes stream = {0x01, 9, static_cast<unsigned char>(cleared & 0xFF), static_cast<unsigned char>((cleared >> 4) & 0xF0)};
    Bytes out;
    EXPECT_TRUE(lzss_decode(stream.data(), stream.size(), out, 100));
    EXPECT_EQ(out, Bytes(4, 9));
    EXPECT_EQ(allegro_decoded(stream, 100), out);
}

TEST(LzssDecoder, TheLimitStopsADecodingThatGrowsTooLarge) {
    const Bytes stream = compressed(Bytes(20000, 1));
    Bytes out;
    EXPECT_FALSE(lzss_decode(stream.data(), stream.size(), out, 10000));
    out.clear();
    EXPECT_TRUE(lzss_decode(stream.data(), stream.size(), out, 20000));
    EXPECT_EQ(out.size(), 20000u);
}

// A named datafile body of one image whose chunk holds the packed stream,
// said to unpack to `unpacked` bytes.
Bytes body_with(const Bytes& chunk, size_t unpacked) {
    Bytes b;
    datafile_test::put32(b, 1);
    datafile_test::put_text(b, "BMP ");
    datafile_test::put32(b, static_cast<uint32_t>(chunk.size()));
    datafile_test::put32(b, static_cast<uint32_t>(-static_cast<int32_t>(unpacked)));
    b.insert(b.end(), chunk.begin(), chunk.end());
    return b;
}
constexpr size_t CHUNK_HEAD = 4 + 4 + 8;  // count, tag, size words

// The data of a 4 x 2 image.
Bytes small_image() {
    Bytes image;
    datafile_test::put16(image, 8);
    datafile_test::put16(image, 4);
    datafile_test::put16(image, 2);
    for (int i = 0; i < 8; ++i) image.push_back(static_cast<unsigned char>(i));
    return image;
}

// A named datafile whose image chunk is packed: whole it reads back, with its
// stream made to copy from the unwritten window it is no valid datafile, the
// same on every load.
TEST(LzssDecoder, APackedChunkThatCopiesFromTheUnwrittenWindowIsNoValidDatafile) {
    const Bytes image = small_image();
    const Bytes good = body_with(compressed(image), image.size());
    {
        memory_stream::Stream in(good);
        DatafileContents out;
        ASSERT_EQ(decode_datafile_body(in.get(), DatafileLayout::v22, out), DatafileError::none);
        ASSERT_EQ(out.entries.size(), 1u);
        EXPECT_EQ(out.entries[0].bitmap->w, 4);
        EXPECT_EQ(out.entries[0].bitmap->line[1][3], 7);
    }
    Bytes damaged = copy_from(LzssDecoder::WINDOW - 2);
    damaged.insert(damaged.end(), 20, 0xFF);
    for (int load = 0; load < 3; ++load) {
        memory_stream::Stream in(body_with(damaged, image.size()));
        DatafileContents out;
        EXPECT_EQ(decode_datafile_body(in.get(), DatafileLayout::v22, out), DatafileError::not_datafile);
        EXPECT_TRUE(out.entries.empty());
    }
}

// A packed chunk cut short by the end of the file.  The decoder reads its
// input ahead, in pieces, so the end of the file is found before the decoder
// needs the bytes that are missing; it still tells the two apart as it did
// byte by byte: a stream damaged before the cut is no valid datafile, one cut
// before the damage (or not damaged at all) is a file that ended early.
TEST(LzssDecoder, APackedChunkCutByTheEndOfTheFileIsAReadErrorUnlessItWasDamagedBeforeTheCut) {
    const Bytes image = small_image();
    // Two literals, then a copy from the window byte after them, which
    // nothing wrote: the decoder sees the damage with its fifth byte.
    const int unwritten = LzssDecoder::WINDOW - LzssDecoder::LONGEST_MATCH + 2;
    Bytes damaged = {0x03, 5, 6, static_cast<unsigned char>(unwritten & 0xFF),
                     static_cast<unsigned char>((unwritten >> 4) & 0xF0)};
    const size_t damage_seen = damaged.size();
    damaged.insert(damaged.end(), 300, 0xFF);
    Bytes sound = compressed(image);
    sound.insert(sound.end(), 300, 0x00);  // stored bytes after the stream, never needed
    struct Case {
        const char* what;
        Bytes stream;
        size_t damage_seen;  // 0: not damaged
    } cases[] = {{"damaged", damaged, damage_seen}, {"sound", sound, 0}};
    for (const Case& c : cases) {
        const Bytes whole = body_with(c.stream, image.size());
        for (size_t kept = 0; kept < c.stream.size(); ++kept) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(kept) + " bytes of the stream in the file");
            memory_stream::Stream in(Bytes(whole.begin(), whole.begin() + CHUNK_HEAD + kept));
            DatafileContents out;
            const bool damage_in_file = c.damage_seen > 0 && kept >= c.damage_seen;
            EXPECT_EQ(decode_datafile_body(in.get(), DatafileLayout::v22, out),
                      damage_in_file ? DatafileError::not_datafile : DatafileError::read_error);
        }
    }
}

// A packed datafile on disk whose stream copies from the unwritten window:
// refused as no datafile on every load, where Allegro's packed file reading
// would hand the reader heap garbage.
TEST(LzssDecoder, ADamagedPackedDatafileIsRefusedTheSameWayOnEveryLoad) {
    datafile_test::ScratchDir dir;
    const std::string path = dir.file("damaged.dat");
    Bytes file = memory_stream::bytes_of("slh!");
    const Bytes stream = copy_from(LzssDecoder::WINDOW - 4);
    file.insert(file.end(), stream.begin(), stream.end());
    file.insert(file.end(), 40, 0x00);
    datafile_test::write_file(path, file);
    for (int load = 0; load < 3; ++load) {
        DatafileContents out;
        EXPECT_EQ(decode_datafile_file(path.c_str(), out), DatafileError::not_datafile);
        EXPECT_EQ(out.layout, DatafileLayout::none) << "refused outright: the bank stays as it was";
    }
    // A packed file that is not damaged reads as the plain one does.
    Bytes packed = memory_stream::bytes_of("slh!");
    const Bytes empty_body = {'A', 'L', 'L', '.', 0, 0, 0, 0};
    const Bytes z = compressed(empty_body);
    packed.insert(packed.end(), z.begin(), z.end());
    datafile_test::write_file(path, packed);
    DatafileContents out;
    EXPECT_EQ(decode_datafile_file(path.c_str(), out), DatafileError::none);
    EXPECT_EQ(out.layout, DatafileLayout::v22);
    EXPECT_TRUE(out.entries.empty());
}

}  // namespace
