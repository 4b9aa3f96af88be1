/*
 * Compresses a byte buffer into the LZSS stream that CSlide decodes. MatchFinder hashes each
 * position's first three bytes, keeps the newest position per hash, and links each position to the
 * older one in a ring one window long. SlideEncode must insert every earlier position before
 * asking for a match at a position. It then writes literals or references through SlideWriter.
 */
#include "fs/SlideEncoder.h"

#include <algorithm>

#include "fs/CSlide.h"

namespace kovra {
namespace {

// Matches reach back at most this far, so every referenced byte is still in the window even
// for decoders that keep the 18-byte look-ahead in the window too.
constexpr size_t kMaxDistance = CSlide::kWindowSize - CSlide::kMaxMatch;
constexpr int kHashBits = 15;
constexpr size_t kMaxChain = 256;
constexpr int32_t kNone = -1;

struct Match {
    size_t length = 0;
    size_t distance = 0;
};

class MatchFinder {
public:
    MatchFinder(const uint8_t* source, size_t length)
        : source_(source),
          length_(length),
          head_(size_t{1} << kHashBits, kNone),
          prev_(CSlide::kWindowSize, kNone) {}

    // Adds every position before `position` to the chains.
    void InsertUpTo(size_t position) {
        for (; inserted_ < position; ++inserted_) {
            if (inserted_ + CSlide::kMinMatch > length_) continue;
            uint32_t hash = Hash(inserted_);
            prev_[inserted_ % CSlide::kWindowSize] = head_[hash];
            head_[hash] = static_cast<int32_t>(inserted_);
        }
    }

    // Requires the chains to hold only positions before `position`, which InsertUpTo(position)
    // gives. Candidates come newest first, and one replaces the best only when strictly longer, so
    // ties keep the nearer match.
    Match Longest(size_t position) const {
        Match best;
        if (position + CSlide::kMinMatch > length_) return best;
        size_t limit = std::min<size_t>(CSlide::kMaxMatch, length_ - position);
        int32_t candidate = head_[Hash(position)];
        for (size_t chain = 0; candidate != kNone && chain < kMaxChain; ++chain) {
            auto from = static_cast<size_t>(candidate);
            // Chains run newest to oldest, so once one candidate is too far back every later one
            // is too.
            if (position - from > kMaxDistance) break;
            // A candidate can only win if it also matches at index best.length, so that byte is
            // checked before the full comparison.
            if (source_[from + best.length] == source_[position + best.length] ||
                best.length == 0) {
                size_t n = 0;
                while (n < limit && source_[from + n] == source_[position + n]) ++n;
                if (n > best.length) {
                    best = {n, position - from};
                    if (n == limit) break;
                }
            }
            int32_t next = prev_[from % CSlide::kWindowSize];
            // An older chain link overwritten by a newer position ends the chain.
            if (next != kNone && static_cast<size_t>(next) >= from) break;
            candidate = next;
        }
        // The reference stores length − kMinMatch in the low four bits of its second byte, so a
        // shorter match is returned as length 0, which the caller writes as literals.
        if (best.length < CSlide::kMinMatch) best = {};
        return best;
    }

private:
    uint32_t Hash(size_t at) const {
        uint32_t v = source_[at] | (source_[at + 1] << 8) | (source_[at + 2] << 16);
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    const uint8_t* source_;
    size_t length_;
    std::vector<int32_t> head_;
    std::vector<int32_t> prev_;
    size_t inserted_ = 0;
};

class SlideWriter {
public:
    explicit SlideWriter(std::vector<uint8_t>& out) : out_(out) {}

    void Literal(uint8_t value) {
        StartItem(true);
        out_.push_back(value);
    }
    // A reference names the absolute window position where the copied bytes were written.
    void Reference(size_t outputPosition, const Match& match) {
        StartItem(false);
        size_t from = outputPosition - match.distance;
        auto position =
            static_cast<uint32_t>((CSlide::kFirstPosition + from) % CSlide::kWindowSize);
        out_.push_back(static_cast<uint8_t>(position));
        // Example: window position 0x123 with a match of kMinMatch + 2 bytes gives the bytes 0x23
        // and 0x12.
        out_.push_back(
            static_cast<uint8_t>(((position >> 8) << 4) | (match.length - CSlide::kMinMatch)));
    }

private:
    // items_ starts at 8, so the first item opens a flag byte; bit i, counted from the lowest, is
    // set when item i of its eight is a literal.
    void StartItem(bool literal) {
        if (items_ == 8) {
            flagAt_ = out_.size();
            out_.push_back(0);
            items_ = 0;
        }
        if (literal) out_[flagAt_] |= static_cast<uint8_t>(1u << items_);
        ++items_;
    }

    std::vector<uint8_t>& out_;
    size_t flagAt_ = 0;
    int items_ = 8;
};

}  // namespace

std::vector<uint8_t> SlideEncode(const uint8_t* source, size_t length) {
    std::vector<uint8_t> out;
    // Room for the worst case, all literals: 100 input bytes need 100 literal bytes plus 13 flag
    // bytes, which 100 + 12 + 1 covers.
    out.reserve(length + length / 8 + 1);
    SlideWriter writer(out);
    MatchFinder finder(source, length);
    size_t position = 0;
    finder.InsertUpTo(0);
    Match current = finder.Longest(0);
    while (position < length) {
        if (current.length == 0) {
            writer.Literal(source[position]);
            ++position;
            finder.InsertUpTo(position);
            current = finder.Longest(position);
            continue;
        }
        // Lazy step: when the next position starts a longer match, this byte goes out as a
        // literal and the longer match is taken instead.
        Match next;
        if (current.length < CSlide::kMaxMatch) {
            finder.InsertUpTo(position + 1);
            next = finder.Longest(position + 1);
        }
        // Example: a 4-byte match at p and a 7-byte one at p + 1 write byte p as a literal; the
        // 7-byte match is then weighed against p + 2 the same way.
        if (next.length > current.length) {
            writer.Literal(source[position]);
            ++position;
            current = next;
            continue;
        }
        writer.Reference(position, current);
        position += current.length;
        finder.InsertUpTo(position);
        current = finder.Longest(position);
    }
    return out;
}

}  // namespace kovra
