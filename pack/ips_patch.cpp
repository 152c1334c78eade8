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
static_assert(kIpsLargestInput == kIpsAddressLimit + kRecordHeaderBytes + kRecordMaxBytes,
              "the longest input is 16 MB and one record");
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


// The bytes of `modified` that a patch must write: those that differ from
// `original` and those past its end.
class Changes
{
public:
    Changes(const std::vector<uint8_t>& original, const std::vector<uint8_t>& modified)
        : m_original(original), m_modified(modified)
    {
    }

    bool At(size_t i) const { return i >= m_original.size() || m_original[i] != m_modified[i]; }

    // One past the last changed byte; 0 when nothing changed.
    size_t End() const
    {
        size_t end = m_modified.size();
        while (end > 0 && !At(end - 1))
            --end;
        return end;
    }

    // The end of the stretch of changes that begins at `start`, a changed
    // byte before `last`: gaps of fewer than kJoinGap equal bytes are
    // taken in, as a record header would cost more.
    size_t StretchEnd(size_t start, size_t last) const
    {
        size_t end = start + 1;
        while (true) {
            while (end < last && At(end))
                ++end;
            // The next change, unless the gap before it is too long to join.
            size_t next = end;
            while (next < last && next - end < kJoinGap && !At(next))
                ++next;
            if (next == last || next - end == kJoinGap)
                return end;
            end = next;
        }
    }

private:
    const std::vector<uint8_t>& m_original;
    const std::vector<uint8_t>& m_modified;
};

// Why a patch cannot turn `original` into `modified`, or empty: a change
// at or past 16 MB, or a shorter file whose length the patch cannot give.
std::string OutOfReach(const std::vector<uint8_t>& original, const std::vector<uint8_t>& modified,
                       size_t lastChangeEnd)
{
    if (lastChangeEnd > kIpsAddressLimit)
        return "the files differ at byte " + Hex(lastChangeEnd - 1)
            + ", past the 16 MB that a patch can reach";
    if (modified.size() < original.size() && modified.size() >= kIpsAddressLimit)
        return "the modified file is shorter, but longer than the 16 MB that a patch can cut to";
    return std::string();
}

struct PatchRecord {
    size_t offset;
    size_t size;
    bool run;
    uint8_t value;  // of a run
    size_t data;    // where the bytes of a plain record start in the patch
};

// What a patch does: its records, the length of the file they make, and
// the length that file is then cut to.
struct PatchPlan {
    std::vector<PatchRecord> records;
    size_t size = 0;
    size_t cut = 0;
};

std::string CutShort(size_t recordAt)
{
    return "truncated: the record at byte " + Hex(recordAt) + " is cut short";
}

// Reads the record at `at` of the patch, and moves `at` past it.
bool ReadRecord(const std::vector<uint8_t>& patch, size_t& at, PatchRecord& record,
                std::string& reason)
{
    const size_t n = patch.size();
    const size_t recordAt = at;
    if (n - at < kRecordHeaderBytes) {
        reason = CutShort(recordAt);
        return false;
    }
    record = {Get(patch, at, 3), Get(patch, at + 3, 2), false, 0, 0};
    at += kRecordHeaderBytes;
    if (record.size == 0) {
        if (n - at < kRunBytes) {
            reason = CutShort(recordAt);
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
            reason = CutShort(recordAt);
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
    return true;
}

// Reads the records from `at` through the "EOF" trailer, and moves `at`
// past it. The file grows to `plan.size` as far as the records write.
bool ReadRecords(const std::vector<uint8_t>& patch, size_t& at, PatchPlan& plan,
                 std::string& reason)
{
    const size_t n = patch.size();
    while (true) {
        if (at == n) {
            reason = "the patch ends without its \"EOF\" trailer";
            return false;
        }
        if (n - at >= kTrailerBytes && std::memcmp(&patch[at], kTrailer, kTrailerBytes) == 0) {
            at += kTrailerBytes;
            return true;
        }
        PatchRecord record = {};
        if (!ReadRecord(patch, at, record, reason))
            return false;
        plan.size = std::max(plan.size, record.offset + record.size);
        plan.records.push_back(record);
    }
}

// Reads what follows the trailer at `at`: nothing, or the 3-byte length
// to cut the file to.
bool ReadCut(const std::vector<uint8_t>& patch, size_t at, PatchPlan& plan, std::string& reason)
{
    const size_t n = patch.size();
    plan.cut = plan.size;
    if (n - at == 3) {
        plan.cut = Get(patch, at, 3);
        if (plan.cut > plan.size) {
            reason = "malformed: the length after \"EOF\" (" + std::to_string(plan.cut)
                + " bytes) is longer than the patched file";
            return false;
        }
    } else if (n - at != 0) {
        reason = "malformed: " + std::to_string(n - at) + " bytes follow the \"EOF\" trailer";
        return false;
    }
    return true;
}

}  // namespace

bool MakeIpsPatch(const std::vector<uint8_t>& original, const std::vector<uint8_t>& modified,
                  std::vector<uint8_t>& patch, std::string& reason)
{
    const Changes changes(original, modified);
    const size_t last = changes.End();
    const std::string outOfReach = OutOfReach(original, modified, last);
    if (!outOfReach.empty()) {
        reason = outOfReach;
        return false;
    }

    std::vector<uint8_t> out(kHeader, kHeader + kHeaderBytes);
    PatchWriter writer(modified, out);
    for (size_t i = 0; i < last;) {
        if (!changes.At(i)) {
            ++i;
            continue;
        }
        const size_t end = changes.StretchEnd(i, last);
        writer.Stretch(i, end);
        i = end;
    }
    out.insert(out.end(), kTrailer, kTrailer + kTrailerBytes);
    if (modified.size() < original.size())
        Put(out, uint32_t(modified.size()), 3);
    patch.swap(out);
    return true;
}

bool ApplyIpsPatch(const std::vector<uint8_t>& rom, const std::vector<uint8_t>& patch,
                   std::vector<uint8_t>& result, std::string& reason)
{
    if (patch.size() < kHeaderBytes || std::memcmp(patch.data(), kHeader, kHeaderBytes) != 0) {
        reason = "not an IPS patch: it does not begin with \"PATCH\"";
        return false;
    }
    PatchPlan plan;
    plan.size = rom.size();
    size_t at = kHeaderBytes;
    if (!ReadRecords(patch, at, plan, reason) || !ReadCut(patch, at, plan, reason))
        return false;

    std::vector<uint8_t> out(rom);
    out.resize(plan.size, 0);
    for (const PatchRecord& record : plan.records) {
        if (record.run)
            std::fill_n(out.begin() + std::ptrdiff_t(record.offset), record.size, record.value);
        else
            std::copy_n(patch.begin() + std::ptrdiff_t(record.data), record.size,
                        out.begin() + std::ptrdiff_t(record.offset));
    }
    out.resize(plan.cut);
    result.swap(out);
    return true;
}
