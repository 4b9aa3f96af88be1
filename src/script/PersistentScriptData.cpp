/*
 * Keeps one record per script image name holding which blocks were read and which choice options
 * were picked. The records are read lazily from the data file and written back all at once.
 * MergeRecord must run after the runner loads an image: it reads the file on first use, selects
 * the current record and trades read flags with the runner. Choice marks and queries act on that
 * current record, keyed by the runner's current block. SaveAll copies the runner's flags back
 * before rewriting the whole file through an atomic file.
 */
#include "script/PersistentScriptData.h"

#include <algorithm>

#include "fs/CAtomicFile.h"
#include "fs/CFile.h"
#include "fs/PackedBlock.h"
#include "platform/Log.h"
#include "script/CDecode.h"

namespace kovra {

void PersistentScriptData::ReadFile() {
    // Set before any reading, so a missing or damaged file is not tried again on each later
    // MergeRecord.
    fileRead_ = true;
    CFile file;
    // A missing file leaves no records, and every script starts with nothing read.
    if (!file.OpenDiskFile(filePath_, false)) return;
    // A file shorter than 4 bytes counts as version 0, which then fails the check below.
    uint32_t version = file.Size() >= 4 ? file.ReadU32() : 0;
    if (version != kVersion) {
        log::Warning("%s: not a script data file of this version (%u); its read flags and choices start afresh",
                     filePath_.c_str(), version);
        file.Close();
        CAtomicFile::KeepDamaged(filePath_);
        return;
    }
    // The file has no record count: records follow one another to its end, and a record cut
    // short ends the reading with what came before it.
    while (file.Tell() < file.Size()) {
        ScriptRecord record;
        file.ReadString(record.name);
        // A record that fails here is dropped along with all later ones, while the records already
        // pushed are kept.
        if (!ReadPackedArray(file, 1, record.readFlags) || !ReadPackedArray(file, record.choiceMemory)) {
            log::Warning("%s: damaged after %zu records; the rest is ignored", filePath_.c_str(),
                         records_.size());
            file.Close();
            CAtomicFile::KeepDamaged(filePath_);
            return;
        }
        records_.push_back(std::move(record));
    }
}

void PersistentScriptData::MergeRecord(CDecode& runner) {
    // Reads only when there are no records and no read has happened yet, so records made during
    // this run are never replaced by the file's.
    if (records_.empty() && !fileRead_) ReadFile();
    std::span<uint8_t> flags = runner.BlockReadFlags();
    auto found = std::find_if(records_.begin(), records_.end(),
                              [&](const ScriptRecord& record) { return record.name == runner.Name(); });
    if (found == records_.end()) {
        records_.push_back({runner.Name(), {flags.begin(), flags.end()}, {}});
        current_ = static_cast<int>(records_.size()) - 1;
        return;
    }
    current_ = static_cast<int>(found - records_.begin());
    // With the same block count, the stored flags overwrite the runner's array.
    if (found->readFlags.size() == flags.size()) {
        std::copy(found->readFlags.begin(), found->readFlags.end(), flags.begin());
    } else {
        // The image changed since: nothing of it counts as read or picked any more.
        found->readFlags.assign(flags.size(), 0);
        found->choiceMemory.clear();
        std::fill(flags.begin(), flags.end(), 0);
    }
}

bool PersistentScriptData::SaveAll(const CDecode& runner) {
    // With no loaded script or no current record there is nothing to save, and that counts as
    // success.
    if (runner.Name().empty() || current_ < 0) return true;
    std::span<const uint8_t> flags = runner.BlockReadFlags();
    // During play the runner's array is the live copy; the record only catches up with it here.
    records_[current_].readFlags.assign(flags.begin(), flags.end());

    CAtomicFile out;
    if (!out.OpenDiskFile(filePath_)) return false;
    CFile& file = out.File();
    file.WriteU32(kVersion);
    for (const ScriptRecord& record : records_) {
        file.WriteString(record.name);
        WritePackedArray(file, record.readFlags);
        WritePackedArray(file, record.choiceMemory);
    }
    // Only Commit decides success; if any earlier step fails, the previous file stays as it was.
    return out.Commit();
}

int PersistentScriptData::FindChoice(int32_t block) const {
    if (current_ < 0) return -1;
    const auto& memory = records_[current_].choiceMemory;
    for (size_t i = 0; i < memory.size(); ++i) {
        if (memory[i].block == block) return static_cast<int>(i);
    }
    return -1;
}

// Outside any block (block −1) there is no place to remember a choice by: nothing is set and
// nothing reads as picked.
void PersistentScriptData::MarkChoicePicked(const CDecode& runner, int option) {
    // 16 is the size of picked, so options outside 0..15 are ignored rather than written out of
    // bounds.
    if (current_ < 0 || runner.CurrentBlock() < 0 || option < 0 || option >= 16) return;
    auto& memory = records_[current_].choiceMemory;
    int index = FindChoice(runner.CurrentBlock());
    if (index < 0) {
        memory.push_back({runner.CurrentBlock(), {}});
        index = static_cast<int>(memory.size()) - 1;
    }
    memory[static_cast<size_t>(index)].picked[static_cast<size_t>(option)] = 1;
}

bool PersistentScriptData::WasChoicePicked(const CDecode& runner, int option) const {
    if (runner.CurrentBlock() < 0 || option < 0 || option >= 16) return false;
    int index = FindChoice(runner.CurrentBlock());
    // current_ is not checked here: FindChoice returns -1 when it is negative, and the
    // short-circuit then keeps records_ from being indexed.
    return index >= 0 && records_[current_].choiceMemory[static_cast<size_t>(index)].picked[static_cast<size_t>(option)] != 0;
}

}  // namespace kovra
