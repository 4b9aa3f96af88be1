#pragma once
// Finding a mounted file system by its volume label (the game disc): the label links in
// /dev/disk/by-label name the device, /proc/self/mounts says where it is mounted.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kovra::platform {

struct MountRecord {
    std::string device;
    std::string mountPoint;
};

/// The device and mount point of every line of a mounts table (octal escapes such as
/// "\040" for a space decoded). Lines with fewer than two fields are skipped.
std::vector<MountRecord> ParseMounts(std::string_view text);

/// A label as udev writes it in a link name ("\x20" for a space) decoded.
std::string DecodeLabelLinkName(std::string_view name);

/// The mount point of the first labelled device whose label equals `label` ignoring ASCII
/// case; "" when none is mounted. `labelled` holds (label, device) pairs; devices must be
/// compared in one form (both resolved).
std::string FindVolumeMount(std::string_view label,
                            const std::vector<std::pair<std::string, std::string>>& labelled,
                            const std::vector<MountRecord>& mounts);

/// FindVolumeMount on this machine's labels and mounts. `label` is UTF-8.
std::string FindMountedVolume(std::string_view label);

}  // namespace kovra::platform
