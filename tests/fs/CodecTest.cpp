#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "fs/CHuffman.h"
#include "fs/CSlide.h"
#include "fs/CZlib.h"
#include "fs/HuffmanEncoder.h"
#include "fs/SlideEncoder.h"

namespace kovra {
namespace {

using Bytes = std::vector<uint8_t>;

// Packs a string of '0' and '1' (other characters ignored) into bytes, most significant bit
// first, the last byte padded with zeros.
Bytes Bits(const std::string& text) {
    Bytes out;
    int used = 8;
    for (char c : text) {
        if (c != '0' && c != '1') continue;
        if (used == 8) {
            out.push_back(0);
            used = 0;
        }
        if (c == '1') out.back() |= static_cast<uint8_t>(0x80 >> used);
        ++used;
    }
    return out;
}

// The decoders as plainly as they can be written: a bit-by-bit tree walk, and a real 4096-byte
// ring window. The fast decoders must agree with them on any input.
struct ReferenceHuffman {
    const Bytes& source;
    size_t bit = 0;
    std::array<int, 511> left{};
    std::array<int, 511> right{};
    int next = 256;

    int ReadBit() {
        size_t byte = bit / 8;
        int value = byte < source.size() ? (source[byte] >> (7 - bit % 8)) & 1 : 1;
        ++bit;
        return value;
    }
    int ReadNode() {
        if (ReadBit() == 0) {
            int value = 0;
            for (int i = 0; i < 8; ++i) value = value * 2 + ReadBit();
            return value;
        }
        if (next > 510) return -1;
        int k = next++;
        int l = ReadNode();
        if (l < 0) return -1;
        int r = ReadNode();
        if (r < 0) return -1;
        left[k] = l;
        right[k] = r;
        return k;
    }
    // Returns the output, or nothing for a damaged tree.
    bool Decode(size_t size, Bytes& out) {
        int root = ReadNode();
        if (root < 0) return false;
        out.clear();
        for (size_t i = 0; i < size; ++i) {
            int node = root;
            while (node > 255) node = ReadBit() ? right[node] : left[node];
            out.push_back(static_cast<uint8_t>(node));
        }
        return true;
    }
};

Bytes ReferenceSlide(const Bytes& source, size_t capacity) {
    std::array<uint8_t, 4096> window{};
    unsigned r = 4078;
    unsigned flags = 0;
    size_t in = 0;
    Bytes out;
    auto put = [&](uint8_t x) {
        if (out.size() < capacity) out.push_back(x);
        window[r] = x;
        r = (r + 1) % 4096;
    };
    for (;;) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            if (in >= source.size()) break;
            flags = source[in++] | 0xFF00u;
        }
        if (flags & 1) {
            if (in >= source.size()) break;
            put(source[in++]);
        } else {
            if (source.size() - in < 2) break;
            unsigned b0 = source[in++];
            unsigned b1 = source[in++];
            unsigned p = b0 | ((b1 >> 4) << 8);
            for (unsigned n = (b1 & 0x0F) + 3; n > 0; --n, ++p) put(window[p % 4096]);
        }
    }
    return out;
}

TEST(CHuffman, HandMadeStreams) {
    CHuffman huffman;
    // A lone leaf 0x41: every byte is 0x41 and nothing more is read.
    Bytes lone = Bits("0 01000001");
    Bytes out(1000);
    EXPECT_EQ(huffman.Decode(out.data(), out.size(), lone.data(), lone.size()), 1000);
    EXPECT_EQ(out, Bytes(1000, 0x41));
    EXPECT_FALSE(huffman.RanPastSource());

    // Root with leaves 'a' (code 0) and 'b' (code 1), then "abba" and one zero bit of
    // padding. Past the end every bit is a one, so the decoder goes on with 'b' and says it
    // ran short.
    Bytes two = Bits("1 0 01100001 0 01100010  0110");
    out.assign(4, 0);
    EXPECT_EQ(huffman.Decode(out.data(), 4, two.data(), two.size()), 4);
    EXPECT_EQ(std::string(out.begin(), out.end()), "abba");
    EXPECT_FALSE(huffman.RanPastSource());
    out.assign(8, 0);
    huffman.Decode(out.data(), 8, two.data(), two.size());
    EXPECT_EQ(std::string(out.begin(), out.end()), "abbaabbb");
    EXPECT_TRUE(huffman.RanPastSource());

    // All one-bits ask for internal nodes forever: more than 255 of them is refused.
    Bytes ones(40, 0xFF);
    EXPECT_EQ(huffman.Decode(out.data(), out.size(), ones.data(), ones.size()), -1);
    EXPECT_EQ(huffman.Decode(out.data(), out.size(), nullptr, 0), -1);
}

TEST(CHuffman, AgreesWithATreeWalkOnAnyInput) {
    std::mt19937 random(7);
    CHuffman huffman;
    int decoded = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes source(random() % 64);
        // Zero-heavy bytes make trees that end; pure noise mostly makes damaged ones.
        for (auto& b : source) b = static_cast<uint8_t>(random() & random() & random());
        size_t size = random() % 200;
        Bytes expected;
        bool valid = ReferenceHuffman{source}.Decode(size, expected);
        Bytes out(size, 0xCC);
        int64_t result = huffman.Decode(out.data(), size, source.data(), source.size());
        ASSERT_EQ(result, valid ? static_cast<int64_t>(size) : -1) << "round " << round;
        if (valid) {
            ASSERT_EQ(out, expected) << "round " << round;
            ++decoded;
        }
    }
    EXPECT_GT(decoded, 300);
}

TEST(CSlide, HandMadeStreams) {
    CSlide slide;
    Bytes out(64, 0xCC);
    // One reference to position 0xFEE, length 3, at the very start: the zeroed window.
    Bytes zeros = {0x00, 0xEE, 0xF0};
    EXPECT_EQ(slide.Decode(out.data(), out.size(), zeros.data(), zeros.size()), 3u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 3), Bytes(3, 0));

    // 'a', then a reference to the 'a' itself, length 6: overlapping repeats the pattern.
    Bytes run = {0x01, 'a', 0xEE, 0xF3};
    EXPECT_EQ(slide.Decode(out.data(), out.size(), run.data(), run.size()), 7u);
    EXPECT_EQ(std::string(out.begin(), out.begin() + 7), "aaaaaaa");

    // 'x', then position 0xFEC, length 4: two bytes of the zeroed window, the 'x', then the
    // first byte this copy wrote.
    Bytes mixed = {0x01, 'x', 0xEC, 0xF1};
    EXPECT_EQ(slide.Decode(out.data(), out.size(), mixed.data(), mixed.size()), 5u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 5), (Bytes{'x', 0, 0, 'x', 0}));

    // Only the capacity is stored.
    EXPECT_EQ(slide.Decode(out.data(), 4, run.data(), run.size()), 4u);
    // A reference cut off after one byte ends the stream.
    Bytes cut = {0x01, 'a', 0xEE};
    EXPECT_EQ(slide.Decode(out.data(), out.size(), cut.data(), cut.size()), 1u);
    EXPECT_EQ(slide.Decode(out.data(), out.size(), nullptr, 0), 0u);
}

TEST(CSlide, AgreesWithARingWindowOnAnyInput) {
    std::mt19937 random(11);
    CSlide slide;
    for (int round = 0; round < 400; ++round) {
        // Any byte string is a stream; long ones make references reach every distance,
        // including a whole window back.
        Bytes source(random() % 3000);
        for (auto& b : source) b = static_cast<uint8_t>(random());
        if (round % 2 == 0) {
            for (size_t i = 0; i < source.size(); i += 17) source[i] = 0;  // mostly references
        }
        size_t capacity = round % 5 == 0 ? random() % 500 : 20000;
        Bytes expected = ReferenceSlide(source, capacity);
        Bytes out(capacity);
        ASSERT_EQ(slide.Decode(out.data(), capacity, source.data(), source.size()),
                  expected.size());
        out.resize(expected.size());
        ASSERT_EQ(out, expected) << "round " << round;
    }
}

// Sample inputs of different character: empty, one byte, noise, text, long runs, and a
// skewed distribution whose rarest codes are far longer than a table look-up.
std::vector<Bytes> Samples() {
    std::mt19937 random(3);
    std::vector<Bytes> samples = {{}, {0x5A}};
    Bytes noise(70000);
    for (auto& b : noise) b = static_cast<uint8_t>(random());
    samples.push_back(noise);
    std::string text;
    while (text.size() < 50000)
        text += "The quick brown fox " + std::to_string(random() % 1000) + " jumps. ";
    samples.emplace_back(text.begin(), text.end());
    Bytes runs;
    while (runs.size() < 30000)
        runs.insert(runs.end(), random() % 300, static_cast<uint8_t>(random() % 3));
    samples.push_back(runs);
    Bytes skewed;
    uint64_t a = 1, b = 1;
    for (int symbol = 0; symbol < 24; ++symbol) {
        skewed.insert(skewed.end(), a, static_cast<uint8_t>(symbol));
        uint64_t c = a + b;
        a = b;
        b = c;
    }
    std::shuffle(skewed.begin(), skewed.end(), random);
    samples.push_back(skewed);
    return samples;
}

TEST(Encoders, RoundTripThroughTheDecoders) {
    CHuffman huffman;
    CSlide slide;
    for (const Bytes& sample : Samples()) {
        SCOPED_TRACE(sample.size());
        Bytes packed = HuffmanEncode(sample.data(), sample.size());
        Bytes out(sample.size());
        ASSERT_EQ(huffman.Decode(out.data(), out.size(), packed.data(), packed.size()),
                  static_cast<int64_t>(sample.size()));
        EXPECT_FALSE(huffman.RanPastSource());
        EXPECT_EQ(out, sample);

        packed = SlideEncode(sample.data(), sample.size());
        out.assign(sample.size() + 10, 0);
        ASSERT_EQ(slide.Decode(out.data(), out.size(), packed.data(), packed.size()),
                  sample.size());
        out.resize(sample.size());
        EXPECT_EQ(out, sample);
    }
}

TEST(Encoders, ActuallyCompress) {
    Bytes text;
    std::string line = "scene 12: the rain keeps falling on the old station roof\n";
    for (int i = 0; i < 200; ++i) text.insert(text.end(), line.begin(), line.end());
    EXPECT_LT(SlideEncode(text.data(), text.size()).size(), text.size() / 6);
    EXPECT_LT(HuffmanEncode(text.data(), text.size()).size(), text.size() * 6 / 10);
}

// Some packers zero the Adler-32 trailer or leave it out: the data is whole all the same. A
// stream cut inside its deflate data still comes out short.
TEST(CZlib, TheChecksumTrailerDoesNotDecideButTheLengthDoes) {
    std::string line = "the rain keeps falling on the old station roof\n";
    Bytes text;
    for (int i = 0; i < 40; ++i) text.insert(text.end(), line.begin(), line.end());
    Bytes packed = CZlib::Pack(text.data(), text.size());
    ASSERT_GT(packed.size(), 10u);
    Bytes zeroed = packed, missing(packed.begin(), packed.end() - 4), cut(packed.begin(), packed.begin() + 10);
    std::fill(zeroed.end() - 4, zeroed.end(), 0);
    for (const Bytes* stream : {&packed, &zeroed, &missing}) {
        Bytes out(text.size());
        EXPECT_EQ(CZlib::Unpack(out.data(), out.size(), stream->data(), stream->size()),
                  static_cast<int64_t>(text.size()));
        EXPECT_EQ(out, text);
    }
    Bytes out(text.size());
    EXPECT_LT(CZlib::Unpack(out.data(), out.size(), cut.data(), cut.size()), static_cast<int64_t>(text.size()));
    EXPECT_EQ(CZlib::Unpack(out.data(), out.size(), text.data(), 0), 0);
}

}  // namespace
}  // namespace kovra
