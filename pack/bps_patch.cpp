/*
 * Makes and applies patches in the BPS format: a magic, three numbers, a run of actions that build
 * the target from start to end, and three CRC-32 values. MakeBpsPatch lets BpsWriter choose the
 * actions greedily, with hash chains to find earlier copies of the bytes that come next.
 * ApplyBpsPatch walks the actions twice with PatchReader, first only to check them and then, once
 * the checksums of the patch and the original agree, to carry them out. Writer and reader each
 * keep a running source and target place for copies, and these must move in step.
 */
#include "pack/bps_patch.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr char kMagic[] = "BPS1";
constexpr size_t kMagicBytes = 4;
constexpr size_t kFooterBytes = 12;  // three CRC-32 values

// The values are part of the format: an action's number holds its kind in the low two bits and its
// length less one above them.
enum Action : unsigned { kSourceRead = 0, kTargetRead = 1, kSourceCopy = 2, kTargetCopy = 3 };

// Numbers past this are refused when read: no file a patch may name comes
// near it, and sums of two of them stay far from overflowing.
constexpr uint64_t kLargestNumber = uint64_t(1) << 56;

// ---------------------------------------------------------------- writing

void PutNumber(std::vector<uint8_t>& out, uint64_t value)
{
    // Seven bits go in each byte, lowest first, and the high bit marks the last byte. Taking one
    // off after each byte that is not the last gives every value a single encoding: 127 is FF, and
    // 128 is 00 80.
    while (true) {
        const uint8_t low = uint8_t(value & 0x7F);
        value >>= 7;
        if (value == 0) {
            out.push_back(uint8_t(0x80 | low));
            return;
        }
        out.push_back(low);
        --value;
    }
}

// Counts the bytes PutNumber would write, by the same steps, so the two must change together: 127
// takes one byte, 128 to 16511 take two.
size_t NumberBytes(uint64_t value)
{
    size_t bytes = 1;
    while ((value >>= 7) != 0) {
        --value;
        ++bytes;
    }
    return bytes;
}

// The distance goes above a sign bit, set for a step backwards: from 7 to 10 gives 6, from 10 to 7
// gives 7.
uint64_t SignedNumber(size_t from, size_t to)
{
    return to >= from ? uint64_t(to - from) << 1 : (uint64_t(from - to) << 1) | 1;
}

void PutCrc(std::vector<uint8_t>& out, uint32_t crc)
{
    // Lowest byte first, whatever the machine's own order; GetCrc reads it back the same way.
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(crc >> (8 * i)));
}

// Four bytes hashed for finding earlier copies of them.
constexpr size_t kHashBytes = 4;
// The table of a file has about as many entries as the file has bytes,
// from 2^8 to 2^16.
constexpr unsigned kLeastHashBits = 8;
constexpr unsigned kMostHashBits = 16;
// How many earlier places with the same hash are tried at each position.
constexpr int kChainDepth = 32;
// Ends a chain. Places count from 0, so -1 can never be one.
constexpr int32_t kNone = -1;

// The smallest power of two that holds `size`, within the limits: 1000 bytes give 10 bits (1024
// entries), 100 bytes give 8.
unsigned HashBits(size_t size)
{
    unsigned bits = kLeastHashBits;
    while (bits < kMostHashBits && (size_t(1) << bits) < size)
        ++bits;
    return bits;
}

uint32_t HashAt(const std::vector<uint8_t>& bytes, size_t at, unsigned bits)
{
    // The copy avoids a misaligned read. Four bytes must be left at `at`, which the callers see
    // to. The product's high bits make the hash, as they depend on all four bytes.
    uint32_t value = 0;
    std::memcpy(&value, &bytes[at], kHashBytes);
    return (value * 2654435761U) >> (32 - bits);
}

// The places of a file where each 4-byte hash occurs, the latest first.
class HashChains
{
public:
    // Hashes of `bits` bits.
    HashChains(const std::vector<uint8_t>& bytes, unsigned bits)
        : m_bytes(bytes),
          m_bits(bits),
          m_head(size_t(1) << bits, kNone),
          m_previous(bytes.size() >= kHashBytes ? bytes.size() - kHashBytes + 1 : 0, kNone)
    {
    }

    // Adds the places before `end` not added yet.
    void AddUpTo(size_t end)
    {
        // m_previous has one entry for each place with four bytes from it on, 7 for a file of 10
        // bytes, so the clamp keeps HashAt inside the file.
        end = std::min(end, m_previous.size());
        for (; m_added < end; ++m_added) {
            const uint32_t hash = HashAt(m_bytes, m_added, m_bits);
            // The new place becomes the head and links to the former one, so a walk from First
            // through Next goes from the latest place back to the earliest.
            m_previous[m_added] = m_head[hash];
            m_head[hash] = int32_t(m_added);
        }
    }

    int32_t First(uint32_t hash) const { return m_head[hash]; }
    int32_t Next(int32_t at) const { return m_previous[size_t(at)]; }

private:
    // Held by reference: the file must outlive the chains and must not change once places are
    // added.
    const std::vector<uint8_t>& m_bytes;
    unsigned m_bits;
    std::vector<int32_t> m_head;
    std::vector<int32_t> m_previous;
    size_t m_added = 0;
};

// A candidate action for the current target place. Length 0 means that none has been found yet.
struct Choice {
    Action action = kTargetRead;
    size_t length = 0;
    size_t from = 0;  // the source or target place of a copy
    size_t cost = 0;  // bytes of the patch it takes
};

// Writes the actions that turn the source into the target. At each target place it takes the best
// single action, without looking ahead, and gathers the bytes that no action covers cheaply into
// literals.
class BpsWriter
{
public:
    BpsWriter(const std::vector<uint8_t>& source, const std::vector<uint8_t>& target,
              std::vector<uint8_t>& out)
        : m_source(source),
          m_target(target),
          m_out(out),
          m_bits(HashBits(std::max(source.size(), target.size()))),
          m_sourceChains(source, m_bits),
          m_targetChains(target, m_bits)
    {
        // The whole source is there when a patch is applied, so all its places are added at once.
        // The target's are added only as far as writing has come, in Best.
        m_sourceChains.AddUpTo(source.size());
    }

    void Write()
    {
        size_t literal = 0;  // the first target byte not written yet
        size_t at = 0;
        while (at < m_target.size()) {
            const Choice choice = Best(at);
            // A choice pays when the bytes it spares outweigh its own cost
            // and the header of the literal bytes that may follow it.
            if (choice.length < choice.cost + 2) {
                // The byte joins the pending literal. With a cost of 2, a match of 3 bytes is
                // passed over here (3 < 4) and one of 4 is taken.
                ++at;
                continue;
            }
            // The pending bytes lie before the match, and the reader builds the target in order,
            // so they must be written first.
            Literal(literal, at);
            Emit(choice);
            at += choice.length;
            literal = at;
        }
        // Bytes after the last match still wait here, and so does the whole target if no match
        // paid.
        Literal(literal, at);
    }

private:
    size_t Common(const std::vector<uint8_t>& from, size_t fromAt, size_t at) const
    {
        // When `from` is the target itself, the match may run past `at` into bytes the same copy
        // makes. In a target of five equal bytes, place 0 matches 4 bytes at place 1, which is why
        // the reader copies byte by byte.
        size_t length = 0;
        while (at + length < m_target.size() && fromAt + length < from.size()
               && from[fromAt + length] == m_target[at + length])
            ++length;
        return length;
    }

    static void Consider(Choice& best, Action action, size_t length, size_t from, size_t cost)
    {
        if (length == 0)
            return;
        // The most bytes spared; among equals, the shortest action.
        const auto gain = std::ptrdiff_t(length) - std::ptrdiff_t(cost);
        // Signed, because an action can cost more than it covers: one byte for a cost of 2 gains
        // -1, which would wrap to a huge number if unsigned.
        const auto bestGain = std::ptrdiff_t(best.length) - std::ptrdiff_t(best.cost);
        if (best.length == 0 || gain > bestGain || (gain == bestGain && cost < best.cost))
            best = {action, length, from, cost};
    }

    static size_t Header(size_t length, Action action)
    {
        // The length must be at least 1, or the subtraction wraps. One byte holds lengths up to
        // 32, since 31 * 4 + 3 = 127; length 33 takes two.
        return NumberBytes((uint64_t(length - 1) << 2) | action);
    }

    Choice Best(size_t at)
    {
        Choice best;
        const size_t read = Common(m_source, at, at);
        // A length of 0 is raised to 1 only for Header's sake; Consider still gets the 0 and drops
        // the choice.
        Consider(best, kSourceRead, read, at, Header(std::max<size_t>(read, 1), kSourceRead));
        // Where the last copies left off: the cheapest places to go on from.
        ConsiderCopy(best, kSourceCopy, m_source, m_sourceRelative, at);
        if (m_targetRelative < at)
            ConsiderCopy(best, kTargetCopy, m_target, m_targetRelative, at);
        // Too few bytes are left to hash, so the last three places make do with the candidates
        // tried above.
        if (at + kHashBytes > m_target.size())
            return best;
        // Different bytes can share a hash; that costs only time, since ConsiderCopy measures each
        // match on the bytes themselves.
        const uint32_t hash = HashAt(m_target, at, m_bits);
        int depth = 0;
        for (int32_t p = m_sourceChains.First(hash); p != kNone && depth < kChainDepth;
             p = m_sourceChains.Next(p), ++depth)
            ConsiderCopy(best, kSourceCopy, m_source, size_t(p), at);
        // Must come before the walk, and must stop at `at`: a target copy may start only at a byte
        // already written, and `at` itself would match trivially.
        m_targetChains.AddUpTo(at);
        depth = 0;
        for (int32_t p = m_targetChains.First(hash); p != kNone && depth < kChainDepth;
             p = m_targetChains.Next(p), ++depth)
            ConsiderCopy(best, kTargetCopy, m_target, size_t(p), at);
        return best;
    }

    void ConsiderCopy(Choice& best, Action action, const std::vector<uint8_t>& from, size_t fromAt,
                      size_t at)
    {
        const size_t length = Common(from, fromAt, at);
        if (length == 0)
            return;
        // A copy's cost depends on how far it lies from where the last copy of its kind ended, so
        // the same bytes may be cheaper from a nearer place.
        const size_t relative = action == kSourceCopy ? m_sourceRelative : m_targetRelative;
        Consider(best, action, length, fromAt,
                 Header(length, action) + NumberBytes(SignedNumber(relative, fromAt)));
    }

    void Literal(size_t start, size_t end)
    {
        if (start == end)
            return;
        // Three literal bytes give 2 * 4 + 1 = 9, written as 89, and then the bytes themselves.
        PutNumber(m_out, (uint64_t(end - start - 1) << 2) | kTargetRead);
        m_out.insert(m_out.end(), m_target.begin() + std::ptrdiff_t(start),
                     m_target.begin() + std::ptrdiff_t(end));
    }

    void Emit(const Choice& choice)
    {
        // The header goes first, then the distance for a copy. A source read has no distance, as
        // it reads from the place being written.
        PutNumber(m_out, (uint64_t(choice.length - 1) << 2) | choice.action);
        if (choice.action == kSourceCopy) {
            PutNumber(m_out, SignedNumber(m_sourceRelative, choice.from));
            // The place moves to the end of the bytes copied, as in PatchReader::Actions, so a
            // copy that goes on from there has distance 0 and spends one byte on it.
            m_sourceRelative = choice.from + choice.length;
        } else if (choice.action == kTargetCopy) {
            PutNumber(m_out, SignedNumber(m_targetRelative, choice.from));
            m_targetRelative = choice.from + choice.length;
        }
    }

    const std::vector<uint8_t>& m_source;
    const std::vector<uint8_t>& m_target;
    std::vector<uint8_t>& m_out;
    unsigned m_bits;  // of the hashes of both files, so that they compare
    // Must stay declared after m_bits: members are initialised in the order of declaration, and
    // both chains are sized by it.
    HashChains m_sourceChains;
    HashChains m_targetChains;
    size_t m_sourceRelative = 0;
    size_t m_targetRelative = 0;
};

// ---------------------------------------------------------------- reading

std::string Hex(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

std::string Crc(uint32_t crc)
{
    char text[12];
    std::snprintf(text, sizeof text, "%08X", crc);
    return text;
}

// The CRC-32 of the first `size` bytes; zlib takes lengths of its own
// unsigned type, so long inputs go in pieces.
uint32_t CrcOf(const std::vector<uint8_t>& bytes, size_t size)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    size_t at = 0;
    while (at < size) {
        const size_t piece = std::min<size_t>(size - at, size_t(1) << 30);
        crc = crc32(crc, bytes.data() + at, uInt(piece));
        at += piece;
    }
    return uint32_t(crc);
}

uint32_t GetCrc(const std::vector<uint8_t>& patch, size_t at)
{
    uint32_t crc = 0;
    // From the last byte to the first, since PutCrc stores the lowest byte first.
    for (int i = 3; i >= 0; --i)
        crc = crc << 8 | patch[at + size_t(i)];
    return crc;
}

// Walks the actions of a patch. Without `out` it checks them against the
// sizes the patch names; with it, it carries them out (on a checked patch).
class PatchReader
{
public:
    // The patch must be at least as long as the magic and the checksums together, or m_end comes
    // out wrong; ApplyBpsPatch tests this first. Header must succeed before Actions is called.
    PatchReader(const std::vector<uint8_t>& patch, std::string& reason)
        : m_patch(patch),
          m_end(patch.size() - kFooterBytes),
          m_reason(reason)
    {
    }

    bool Header(uint64_t& sourceSize, uint64_t& targetSize)
    {
        m_at = kMagicBytes;
        uint64_t metadata = 0;
        if (!Number(sourceSize, "its header") || !Number(targetSize, "its header")
            || !Number(metadata, "its header"))
            return false;
        if (targetSize > kBpsLargestFile) {
            m_reason = "the result it makes would be " + GroupedNumber(targetSize)
                + " bytes, longer than 16 MB and one record, more than a patch may make";
            return false;
        }
        // Compared with the bytes left rather than by adding to m_at, so a huge length cannot
        // overflow. Number never moves m_at past m_end, so the difference does not wrap.
        if (metadata > m_end - m_at) {
            m_reason = "truncated: its metadata, from byte " + Hex(m_at) + ", is cut short";
            return false;
        }
        m_at += size_t(metadata);
        m_sourceSize = sourceSize;
        m_targetSize = targetSize;
        // Kept so that Actions can start from here each time it is called.
        m_actions = m_at;
        return true;
    }

    // Checks (out null) or carries out every action.
    bool Actions(const std::vector<uint8_t>* source, std::vector<uint8_t>* out)
    {
        m_at = m_actions;
        // The copy places start at 0 on every walk, as they do in BpsWriter, so both passes see
        // the same distances.
        uint64_t written = 0;
        uint64_t sourceRelative = 0;
        uint64_t targetRelative = 0;
        while (written < m_targetSize) {
            const size_t actionAt = m_at;
            uint64_t data = 0;
            if (!Number(data, "the action at byte " + Hex(actionAt)))
                return false;
            const auto action = Action(data & 3);
            const uint64_t length = (data >> 2) + 1;
            // The loop holds `written` below the target size, so the subtraction cannot wrap, and
            // no later write can pass the end of `out`.
            if (length > m_targetSize - written)
                return Refuse("malformed: the action at byte " + Hex(actionAt)
                              + " writes past the end of the result (" + GroupedNumber(m_targetSize)
                              + " bytes)");
            switch (action) {
            case kSourceRead:
                // A source read takes its bytes from the same offset in the original as it writes
                // to, so `written` serves as both places.
                if (written + length > m_sourceSize)
                    return PastOriginal(actionAt);
                if (out != nullptr)
                    std::copy_n(source->begin() + std::ptrdiff_t(written), length,
                                out->begin() + std::ptrdiff_t(written));
                break;
            case kTargetRead:
                if (length > m_end - m_at)
                    return Refuse("truncated: the action at byte " + Hex(actionAt)
                                  + " is cut short");
                if (out != nullptr)
                    std::copy_n(m_patch.begin() + std::ptrdiff_t(m_at), length,
                                out->begin() + std::ptrdiff_t(written));
                m_at += size_t(length);
                break;
            case kSourceCopy:
            case kTargetCopy: {
                uint64_t& relative = action == kSourceCopy ? sourceRelative : targetRelative;
                uint64_t offset = 0;
                if (!Number(offset, "the action at byte " + Hex(actionAt)))
                    return false;
                const uint64_t step = offset >> 1;
                // A step back beyond the current place would wrap the unsigned subtraction below,
                // so it is refused before `relative` changes.
                if ((offset & 1) != 0 ? step > relative : step > kLargestNumber)
                    return Refuse("malformed: the action at byte " + Hex(actionAt)
                                  + " copies from before the start of the "
                                  + (action == kSourceCopy ? "original" : "result"));
                relative = (offset & 1) != 0 ? relative - step : relative + step;
                if (action == kSourceCopy) {
                    if (relative + length > m_sourceSize)
                        return PastOriginal(actionAt);
                    if (out != nullptr)
                        std::copy_n(source->begin() + std::ptrdiff_t(relative), length,
                                    out->begin() + std::ptrdiff_t(written));
                } else {
                    // Only the start needs to lie in what is written. The end may pass `written`,
                    // because each byte read is made just before it is needed: relative 0, written
                    // 1 and length 4 repeat the first byte four times.
                    if (relative >= written)
                        return Refuse("malformed: the action at byte " + Hex(actionAt)
                                      + " copies from the result where it is not written yet");
                    // Byte by byte: the copy may read what it has just written.
                    if (out != nullptr)
                        for (uint64_t i = 0; i < length; ++i)
                            (*out)[size_t(written + i)] = (*out)[size_t(relative + i)];
                }
                relative += length;
                break;
            }
            }
            written += length;
        }
        // The result is complete, so the actions must end exactly where the checksums begin.
        if (m_at != m_end)
            return Refuse("malformed: " + GroupedNumber(m_end - m_at)
                          + " extra bytes follow the last action, from byte " + Hex(m_at));
        return true;
    }

private:
    bool Refuse(const std::string& reason)
    {
        m_reason = reason;
        return false;
    }

    bool PastOriginal(size_t actionAt)
    {
        return Refuse("malformed: the action at byte " + Hex(actionAt)
                      + " reads past the end of the original (" + GroupedNumber(m_sourceSize)
                      + " bytes)");
    }

    // Reads a number at m_at, before the checksums, of what `what` names.
    bool Number(uint64_t& value, const std::string& what)
    {
        const size_t start = m_at;
        value = 0;
        uint64_t shift = 1;
        while (true) {
            if (m_at >= m_end)
                return Refuse("truncated: " + what + " is cut short");
            const uint8_t byte = m_patch[m_at++];
            value += (byte & 0x7F) * shift;
            if ((byte & 0x80) != 0)
                break;
            shift <<= 7;
            // Gives back the one that PutNumber took off after this byte. For 00 80 the first byte
            // leaves 0, this adds 128, and the last byte adds 0, giving 128.
            value += shift;
            // The shift is limited too, so a long run of continued bytes ends here and the next
            // product, at most 127 * 2^56, fits in 64 bits.
            if (shift > kLargestNumber || value > kLargestNumber)
                return Refuse("malformed: the number at byte " + Hex(start) + " is too large");
        }
        // The last byte leaves the loop before the test there, so its share is tested here.
        if (value > kLargestNumber)
            return Refuse("malformed: the number at byte " + Hex(start) + " is too large");
        return true;
    }

    const std::vector<uint8_t>& m_patch;
    size_t m_end;  // where the checksums begin
    // The caller's string: a refusal puts its text straight there, and it is left alone otherwise.
    std::string& m_reason;
    size_t m_at = 0;
    size_t m_actions = 0;
    uint64_t m_sourceSize = 0;
    uint64_t m_targetSize = 0;
};

}  // namespace

uint32_t BpsCrc32(const std::vector<uint8_t>& bytes)
{
    return CrcOf(bytes, bytes.size());
}

std::string GroupedNumber(uint64_t value)
{
    std::string digits = std::to_string(value);
    // Works from the right, so an insertion never shifts the places still to come: 1234567 becomes
    // 1234,567 and then 1,234,567. Three digits or fewer get no comma.
    for (size_t i = digits.size(); i > 3; i -= 3)
        digits.insert(i - 3, ",");
    return digits;
}

bool MakeBpsPatch(const std::vector<uint8_t>& original, const std::vector<uint8_t>& modified,
                  std::vector<uint8_t>& patch, std::string& reason)
{
    if (original.size() > kBpsLargestFile || modified.size() > kBpsLargestFile) {
        reason = "the files are longer than 16 MB and one record, more than a patch may name";
        return false;
    }
    // Built aside, so a refusal above leaves `patch` as it was. Only four bytes are taken, without
    // the text's closing zero.
    std::vector<uint8_t> out(kMagic, kMagic + kMagicBytes);
    PutNumber(out, original.size());
    PutNumber(out, modified.size());
    PutNumber(out, 0);  // no metadata
    BpsWriter(original, modified, out).Write();
    PutCrc(out, BpsCrc32(original));
    PutCrc(out, BpsCrc32(modified));
    // Must come last: this checksum covers everything before it, the other two checksums included.
    PutCrc(out, BpsCrc32(out));
    patch.swap(out);
    return true;
}

bool IsBpsPatch(const std::vector<uint8_t>& patch)
{
    // Looks at the magic alone, so a patch cut off right after it still passes; ApplyBpsPatch
    // tests the length itself.
    return patch.size() >= kMagicBytes && std::memcmp(patch.data(), kMagic, kMagicBytes) == 0;
}

bool ApplyBpsPatch(const std::vector<uint8_t>& rom, const std::vector<uint8_t>& patch,
                   std::vector<uint8_t>& result, BpsFailure& failure)
{
    // Clears what an earlier call left, so kind, reason and figures all belong to this one.
    failure = BpsFailure();
    if (!IsBpsPatch(patch)) {
        failure.kind = BpsRefusal::Malformed;
        failure.reason = "not a BPS patch: it does not begin with \"BPS1\"";
        return false;
    }
    if (patch.size() < kMagicBytes + kFooterBytes) {
        failure.kind = BpsRefusal::Malformed;
        failure.reason = "truncated: it is cut short before its checksums";
        return false;
    }
    PatchReader reader(patch, failure.reason);
    uint64_t sourceSize = 0;
    uint64_t targetSize = 0;
    // The structure is checked before any checksum, so a damaged patch whose actions no longer add
    // up is reported as Malformed and not as Damaged.
    if (!reader.Header(sourceSize, targetSize) || !reader.Actions(nullptr, nullptr)) {
        failure.kind = BpsRefusal::Malformed;
        return false;
    }

    const size_t footer = patch.size() - kFooterBytes;
    const uint32_t sourceCrc = GetCrc(patch, footer);
    const uint32_t targetCrc = GetCrc(patch, footer + 4);
    const uint32_t patchCrc = GetCrc(patch, footer + 8);
    // Covers all but the last four bytes, which hold this checksum itself.
    const uint32_t actualPatchCrc = CrcOf(patch, footer + 8);
    if (actualPatchCrc != patchCrc) {
        failure.kind = BpsRefusal::Damaged;
        failure.reason = "it is damaged: its bytes have CRC-32 " + Crc(actualPatchCrc)
            + ", where it records " + Crc(patchCrc);
        return false;
    }

    const uint32_t romCrc = BpsCrc32(rom);
    // Once the size matches, the bounds that the first walk checked against the recorded source
    // size hold for `rom` as well, which the second walk relies on.
    if (rom.size() != sourceSize || romCrc != sourceCrc) {
        failure.kind = BpsRefusal::OtherOriginal;
        failure.expectedCrc = sourceCrc;
        failure.expectedSize = sourceSize;
        failure.actualCrc = romCrc;
        failure.actualSize = rom.size();
        failure.reason = "it is for another file";
        return false;
    }

    // Made at full size beforehand, since Actions writes by index and does not grow it. Header has
    // already limited the size to kBpsLargestFile.
    std::vector<uint8_t> out(size_t(targetSize), 0);
    if (!reader.Actions(&rom, &out)) {
        failure.kind = BpsRefusal::Malformed;
        return false;
    }
    const uint32_t outCrc = BpsCrc32(out);
    if (outCrc != targetCrc) {
        failure.kind = BpsRefusal::WrongResult;
        failure.reason = "the file it makes has CRC-32 " + Crc(outCrc) + ", where it records "
            + Crc(targetCrc);
        return false;
    }
    // The only place where `result` changes, so every refusal leaves it as it was.
    result.swap(out);
    return true;
}

// The four figures are filled in only for a refusal of kind OtherOriginal, so the text makes sense
// for that kind alone.
std::string OtherOriginalText(const BpsFailure& failure, const std::string& name)
{
    return "This patch is for another file: it expects CRC-32 " + Crc(failure.expectedCrc) + " and "
        + GroupedNumber(failure.expectedSize) + " bytes, " + name + " has " + Crc(failure.actualCrc)
        + " and " + GroupedNumber(failure.actualSize) + " bytes.";
}
