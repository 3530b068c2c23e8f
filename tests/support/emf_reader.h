/*
 * ReadEmf walks the bytes record by record, gathers the records in an Emf and then fills the named
 * fields from the first one, the header. A record of impossible size or a missing header gives
 * nullopt rather than a partly filled Emf.
 */
#pragma once
// Reads back an enhanced metafile's records, for checking what the program wrote.
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace hvtest {

struct EmfRecord {
    std::uint32_t type = 0;
    std::vector<std::int32_t> body; // the record after its type and size, as 32-bit words
};

struct Emf {
    std::int32_t bounds[4] = {};
    std::int32_t frame[4] = {};
    std::uint32_t signature = 0, version = 0, bytes = 0, records = 0;
    std::uint16_t handles = 0;
    std::vector<EmfRecord> list; // all records, the header first
};

inline std::optional<Emf> ReadEmf(const std::vector<std::uint8_t> &data)
{
    auto word = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, data.data() + at, 4);
        return v;
    };
    Emf emf;
    std::size_t at = 0;
    while (at + 8 <= data.size()) {
        EmfRecord r;
        r.type = word(at);
        const std::uint32_t size = word(at + 4);
        // A size of 0 would keep the walk on the same record for ever, and one past the data's end
        // would read beyond it.
        if (size < 8 || size % 4 != 0 || at + size > data.size())
            return std::nullopt;
        for (std::size_t k = at + 8; k < at + size; k += 4)
            r.body.push_back(static_cast<std::int32_t>(word(k)));
        emf.list.push_back(r);
        at += size;
        if (r.type == 14)
            break;
    }
    if (emf.list.empty() || emf.list[0].type != 1 || emf.list[0].body.size() < 20)
        return std::nullopt;
    // The body leaves out the record's first 8 bytes, so word 8 here is byte 40 of the file.
    const auto &h = emf.list[0].body;
    for (int i = 0; i < 4; ++i) {
        emf.bounds[i] = h[static_cast<std::size_t>(i)];
        emf.frame[i] = h[static_cast<std::size_t>(4 + i)];
    }
    emf.signature = static_cast<std::uint32_t>(h[8]);
    emf.version = static_cast<std::uint32_t>(h[9]);
    emf.bytes = static_cast<std::uint32_t>(h[10]);
    emf.records = static_cast<std::uint32_t>(h[11]);
    emf.handles = static_cast<std::uint16_t>(static_cast<std::uint32_t>(h[12]) & 0xFFFF);
    return emf;
}

} // namespace hvtest
