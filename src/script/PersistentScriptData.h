#pragma once
// What the player has read and chosen in each script, kept across runs and independent of
// save slots: the read flag of every block (skipping only read text depends on it) and the
// options picked at every choice. Kept per script image name and stored in "Script.dat" in
// the save folder.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kovra {

class CDecode;

struct ChoiceMemory {
    int32_t block;                  // the block in which the choice was shown
    std::array<uint8_t, 16> picked; // 1 for each option picked at least once
};
static_assert(sizeof(ChoiceMemory) == 20, "stored raw in the file");

struct ScriptRecord {
    std::string name;  // image name, compared byte for byte
    std::vector<uint8_t> readFlags;
    std::vector<ChoiceMemory> choiceMemory;
};

class PersistentScriptData {
public:
    static constexpr uint32_t kVersion = 100;

    /// `filePath` is the disk path of "Script.dat".
    explicit PersistentScriptData(std::string filePath) : filePath_(std::move(filePath)) {}

    /// After the main runner loaded the image `runner.Name()`: reads the file the first time,
    /// then finds or makes the image's record and hands its read flags to the runner. An
    /// image whose block count changed since starts again with nothing read or picked.
    void MergeRecord(CDecode& runner);
    /// Copies the runner's read flags into the current record and writes the file. False
    /// when it could not be written (the old file then stays).
    bool SaveAll(const CDecode& runner);

    /// Option 0..15 of the choice shown in the runner's current block was picked.
    void MarkChoicePicked(const CDecode& runner, int option);
    bool WasChoicePicked(const CDecode& runner, int option) const;

    const std::vector<ScriptRecord>& Records() const { return records_; }

private:
    void ReadFile();
    /// Index of the first choice-memory entry of `block` in the current record, or -1.
    int FindChoice(int32_t block) const;

    std::string filePath_;
    std::vector<ScriptRecord> records_;
    bool fileRead_ = false;
    int current_ = -1;  // index of the current script's record
};

}  // namespace kovra
