#include "fs/HuffmanEncoder.h"

#include <array>
#include <functional>
#include <queue>
#include <utility>

namespace kovra {
namespace {

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

    // Writes the low `count` bits of `value`, most significant first (count up to 57).
    void Put(uint64_t value, int count) {
        bits_ = (bits_ << count) | (value & ((uint64_t{1} << count) - 1));
        count_ += count;
        while (count_ >= 8) {
            count_ -= 8;
            out_.push_back(static_cast<uint8_t>(bits_ >> count_));
        }
    }
    // Pads the last byte with zero bits.
    void Finish() {
        if (count_ > 0) out_.push_back(static_cast<uint8_t>(bits_ << (8 - count_)));
        count_ = 0;
    }

private:
    std::vector<uint8_t>& out_;
    uint64_t bits_ = 0;
    int count_ = 0;
};

struct Code {
    uint64_t bits = 0;
    int length = 0;
};

struct Tree {
    // Nodes 0..255 are leaves; internal nodes follow.
    std::vector<std::pair<int, int>> children = std::vector<std::pair<int, int>>(256, {-1, -1});
    int root = -1;
};

Tree BuildTree(const std::array<uint64_t, 256>& counts) {
    using Item = std::pair<uint64_t, int>;  // weight, node; ties broken by node number
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    for (int value = 0; value < 256; ++value) {
        if (counts[value] > 0) queue.push({counts[value], value});
    }
    Tree tree;
    if (queue.empty()) queue.push({0, 0});
    if (queue.size() == 1) {
        // A lone leaf still codes its byte: the decoder then reads no further bits.
        tree.root = queue.top().second;
        return tree;
    }
    while (queue.size() > 1) {
        Item a = queue.top();
        queue.pop();
        Item b = queue.top();
        queue.pop();
        tree.children.push_back({a.second, b.second});
        int node = static_cast<int>(tree.children.size()) - 1;
        queue.push({a.first + b.first, node});
    }
    tree.root = queue.top().second;
    return tree;
}

void WriteTree(const Tree& tree, int node, BitWriter& writer, uint64_t path, int depth,
               std::array<Code, 256>& codes) {
    if (node < 256) {
        writer.Put(0, 1);
        writer.Put(static_cast<uint64_t>(node), 8);
        codes[node] = {path, depth};
        return;
    }
    writer.Put(1, 1);
    WriteTree(tree, tree.children[node].first, writer, path << 1, depth + 1, codes);
    WriteTree(tree, tree.children[node].second, writer, (path << 1) | 1, depth + 1, codes);
}

}  // namespace

std::vector<uint8_t> HuffmanEncode(const uint8_t* source, size_t length) {
    std::array<uint64_t, 256> counts{};
    for (size_t i = 0; i < length; ++i) ++counts[source[i]];
    Tree tree = BuildTree(counts);

    std::vector<uint8_t> out;
    out.reserve(length / 2 + 320);
    BitWriter writer(out);
    std::array<Code, 256> codes{};
    // Weights below 2^32 keep every code within 46 bits (a Fibonacci bound), so a code always
    // fits one Put.
    WriteTree(tree, tree.root, writer, 0, 0, codes);
    if (tree.root >= 256) {
        for (size_t i = 0; i < length; ++i)
            writer.Put(codes[source[i]].bits, codes[source[i]].length);
    }
    writer.Finish();
    return out;
}

}  // namespace kovra
