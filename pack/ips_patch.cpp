#include "pack/ips_patch.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kHeader[] = "PATCH";
constexpr size_t kHeaderBytes = 5;
constexpr char kTrailer[] = "EOF";
constexpr size_t kTrailerBytes = 3;
constexpr size_t kRecordHeaderBytes = 5;  // offset and size
constexpr size_t kRunBytes = 3;           // count and value of a run-length record
constexpr size_t kRecordMaxBytes = 0xFFFF;
// A record may not start here: its offset would read as the trailer.
constexpr uint32_t kTrailerOffset = 0x454F46;

// Stretches of changed bytes closer than this are written as one record:
// the equal bytes between cost less than a second record's header.
constexpr size_t kJoinGap = kRecordHeaderBytes;

// A run of one byte pays as a run-length record (8 bytes) from this length
// on: when it is the whole stretch; at either end of a stretch, where the
// rest needs a header of its own; inside one, where the rest after it does.
constexpr size_t kRunAlone = 4;
constexpr size_t kRunAtEnd = 9;
constexpr size_t kRunInside = 14;

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(uint8_t(value >> (8 * i)));
}

uint32_t Get(const std::vector<uint8_t>& in, size_t at, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | in[at + size_t(i)];
    return value;
}

class PatchWriter
{
public:
    PatchWriter(const std::vector<uint8_t>& modified, std::vector<uint8_t>& out)
        : m_modified(modified), m_out(out)
    {
    }

    // Bytes [start, end) of the modified file, as few records as pays.
    void Stretch(size_t start, size_t end)
    {
        size_t literal = start;  // the first byte not yet written
        size_t a = start;
        while (a < end) {
            size_t b = a + 1;
            while (b < end && m_modified[b] == m_modified[a])
                ++b;
            const size_t length = b - a;
            const bool whole = a == start && b == end;
            const bool atEnd = a == start || b == end;
            if (length >= (whole ? kRunAlone : atEnd ? kRunAtEnd : kRunInside)) {
                Literal(literal, a);
                Run(a, b);
                literal = b;
            }
            a = b;
        }
        Literal(literal, end);
    }

private:
    void Literal(size_t start, size_t end)
    {
        while (start < end) {
            if (start == kTrailerOffset) {
                // Start one byte earlier instead, rewriting an unchanged byte.
                Record(start - 1, 2, false);
                start += 1;
                continue;
            }
            const size_t size = std::min(end - start, kRecordMaxBytes);
            Record(start, size, false);
            start += size;
        }
    }

    void Run(size_t start, size_t end)
    {
        while (start < end) {
            if (start == kTrailerOffset) {
                Record(start - 1, 2, false);
                start += 1;
                continue;
            }
            const size_t count = std::min(end - start, kRecordMaxBytes);
            Record(start, count, true);
            start += count;
        }
    }

    void Record(size_t offset, size_t size, bool run)
    {
        Put(m_out, uint32_t(offset), 3);
        if (run) {
            Put(m_out, 0, 2);
            Put(m_out, uint32_t(size), 2);
            m_out.push_back(m_modified[offset]);
            return;
        }
        Put(m_out, uint32_t(size), 2);
        m_out.insert(m_out.end(), m_modified.begin() + std::ptrdiff_t(offset),
                     m_modified.begin() + std::ptrdiff_t(offset + size));
    }

    const std::vector<uint8_t>& m_modified;
    std::vector<uint8_t>& m_out;
};

struct PatchRecord {
    size_t offset;
    size_t size;
    bool run;
    uint8_t value;  // of a run
    size_t data;    // where the bytes of a plain record start in the patch
};

std::string Hex(size_t value)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return "0x" + text;
}

}  // namespace

bool MakeIpsPatch(const std::vector<uint8_t>& original, const std::vector<uint8_t>& modified,
                  std::vector<uint8_t>& patch, std::string& reason)
{
    const size_t length = modified.size();
    auto changed = [&](size_t i) { return i >= original.size() || original[i] != modified[i]; };

    // The last changed byte, and a shortening, must lie within reach.
    size_t last = length;
    while (last > 0 && !changed(last - 1))
        --last;
    if (last > kIpsAddressLimit) {
        reason = "the files differ at byte " + Hex(last - 1)
            + ", past the 16 MB that a patch can reach";
        return false;
    }
    const bool shorter = length < original.size();
    if (shorter && length >= kIpsAddressLimit) {
        reason = "the modified file is shorter, but longer than the 16 MB that a patch can "
                 "cut to";
        return false;
    }

    std::vector<uint8_t> out(kHeader, kHeader + kHeaderBytes);
    PatchWriter writer(modified, out);
    size_t i = 0;
    while (i < last) {
        if (!changed(i)) {
            ++i;
            continue;
        }
        const size_t start = i;
        size_t end = i + 1;
        while (true) {
            while (end < last && changed(end))
                ++end;
            size_t next = end;
            while (next < last && next - end < kJoinGap && !changed(next))
                ++next;
            if (next < last && next - end < kJoinGap && changed(next)) {
                end = next;
                continue;
            }
            break;
        }
        writer.Stretch(start, end);
        i = end;
    }
    out.insert(out.end(), kTrailer, kTrailer + kTrailerBytes);
    if (shorter)
        Put(out, uint32_t(length), 3);
    patch.swap(out);
    return true;
}

bool ApplyIpsPatch(const std::vector<uint8_t>& rom, const std::vector<uint8_t>& patch,
                   std::vector<uint8_t>& result, std::string& reason)
{
    const size_t n = patch.size();
    if (n < kHeaderBytes || std::memcmp(patch.data(), kHeader, kHeaderBytes) != 0) {
        reason = "not an IPS patch: it does not begin with \"PATCH\"";
        return false;
    }

    std::vector<PatchRecord> records;
    size_t size = rom.size();
    size_t at = kHeaderBytes;
    while (true) {
        if (at == n) {
            reason = "the patch ends without its \"EOF\" trailer";
            return false;
        }
        if (n - at >= kTrailerBytes && std::memcmp(&patch[at], kTrailer, kTrailerBytes) == 0) {
            at += kTrailerBytes;
            break;
        }
        const size_t recordAt = at;
        if (n - at < kRecordHeaderBytes) {
            reason = "truncated: the record at byte " + Hex(recordAt) + " is cut short";
            return false;
        }
        PatchRecord record = {Get(patch, at, 3), Get(patch, at + 3, 2), false, 0, 0};
        at += kRecordHeaderBytes;
        if (record.size == 0) {
            if (n - at < kRunBytes) {
                reason = "truncated: the record at byte " + Hex(recordAt) + " is cut short";
                return false;
            }
            record.run = true;
            record.size = Get(patch, at, 2);
            record.value = patch[at + 2];
            at += kRunBytes;
            if (record.size == 0) {
                reason = "malformed: the run-length record at byte " + Hex(recordAt)
                    + " repeats its byte 0 times";
                return false;
            }
        } else {
            if (n - at < record.size) {
                reason = "truncated: the record at byte " + Hex(recordAt) + " is cut short";
                return false;
            }
            record.data = at;
            at += record.size;
        }
        if (record.offset + record.size > kIpsAddressLimit) {
            reason = "malformed: the record at byte " + Hex(recordAt)
                + " writes past the 16 MB that a patch can reach";
            return false;
        }
        size = std::max(size, record.offset + record.size);
        records.push_back(record);
    }

    size_t cut = size;
    if (n - at == 3) {
        cut = Get(patch, at, 3);
        if (cut > size) {
            reason = "malformed: the length after \"EOF\" (" + std::to_string(cut)
                + " bytes) is longer than the patched file";
            return false;
        }
    } else if (n - at != 0) {
        reason = "malformed: " + std::to_string(n - at) + " bytes follow the \"EOF\" trailer";
        return false;
    }

    std::vector<uint8_t> out(rom);
    out.resize(size, 0);
    for (const PatchRecord& record : records) {
        if (record.run)
            std::fill_n(out.begin() + std::ptrdiff_t(record.offset), record.size, record.value);
        else
            std::copy_n(patch.begin() + std::ptrdiff_t(record.data), record.size,
                        out.begin() + std::ptrdiff_t(record.offset));
    }
    out.resize(cut);
    result.swap(out);
    return true;
}
