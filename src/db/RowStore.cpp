/*
 * Packs result rows into a compact byte format kept in large blocks, and decodes them back into
 * Cells. Each value is a prefix byte followed by its bytes. The prefix is the length itself when
 * below 251, 251 for NULL, or 252, 253 or 254 followed by a 2-, 3- or 8-byte little-endian length.
 * A row is just its values one after another, so every decoder must be told its column count.
 * Reserve hands out room from the tail of the last block and rows_ holds pointers into the blocks,
 * so inserting, removing or reordering rows touches only that index and never moves stored bytes.
 */
#include "db/RowStore.h"

#include <algorithm>
#include <cstring>

namespace db {

namespace {

// The bytes a prefix takes. For example, length 300 is at least 251 and below 65536, so it takes
// 3: the marker plus two length bytes.
std::size_t PrefixSize(std::size_t length) {
    if (length < 251) return 1;
    if (length < (1u << 16)) return 3;
    if (length < (1u << 24)) return 4;
    return 9;
}

char* PutPrefix(char* p, std::size_t length) {
    if (length < 251) {
        *p++ = static_cast<char>(length);
    } else if (length < (1u << 16)) {
        *p++ = static_cast<char>(252);
        // Low byte first, so a length of 300 is written as 252, 44, 1.
        for (int i = 0; i < 2; ++i) *p++ = static_cast<char>(length >> (8 * i));
    } else if (length < (1u << 24)) {
        *p++ = static_cast<char>(253);
        for (int i = 0; i < 3; ++i) *p++ = static_cast<char>(length >> (8 * i));
    } else {
        *p++ = static_cast<char>(254);
        for (int i = 0; i < 8; ++i)
            *p++ = static_cast<char>(static_cast<std::uint64_t>(length) >> (8 * i));
    }
    return p;
}

constexpr char kNull = static_cast<char>(251);

// Reads the value at p into cell and returns the position just after it. The cell's data points
// into the stored row and is not copied, and the size is narrowed to 32 bits.
inline const char* GetCell(const char* p, Cell& cell) {
    const auto b = static_cast<unsigned char>(*p++);
    std::size_t length;
    if (b < 251) {
        length = b;
    } else if (b == 251) {
        cell.data = nullptr;
        cell.size = 0;
        cell.null = true;
        return p;
    } else {
        // The marker gives the count of length bytes that follow; any marker from 254 up is read
        // as 8.
        const int n = b == 252 ? 2 : b == 253 ? 3 : 8;
        length = 0;
        for (int i = 0; i < n; ++i)
            length |= static_cast<std::size_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        p += n;
    }
    cell.data = p;
    cell.size = static_cast<std::uint32_t>(length);
    cell.null = false;
    return p + length;
}

}  // namespace

void RowStore::Clear() {
    blocks_.clear();
    heldBlocks_ = 0;
    tail_ = nullptr;
    tailFree_ = 0;
    rows_.clear();
    rows_.shrink_to_fit();
}

// Returns room that stays in place until Clear. A request over a quarter of a block (262144 bytes)
// gets an exact-size block of its own and leaves tail_ alone. Otherwise, when the rest of the tail
// is too small, a new 1 MiB block becomes the tail and the old block's free space stays unused.
char* RowStore::Reserve(std::size_t bytes) {
    if (bytes > kBlockSize / 4) {
        // A large row gets a block of its own; the tail block stays in use.
        blocks_.emplace_back(new char[bytes]);
        heldBlocks_ += bytes;
        return blocks_.back().get();
    }
    if (bytes > tailFree_) {
        blocks_.emplace_back(new char[kBlockSize]);
        heldBlocks_ += kBlockSize;
        tail_ = blocks_.back().get();
        tailFree_ = kBlockSize;
    }
    char* p = tail_;
    tail_ += bytes;
    tailFree_ -= bytes;
    return p;
}

void RowStore::Append(const char* const* values, const unsigned long* lengths, unsigned count) {
    std::size_t bytes = 0;
    for (unsigned i = 0; i < count; ++i)
        bytes += values[i] ? PrefixSize(lengths[i]) + lengths[i] : 1;
    char* start = Reserve(bytes);
    char* p = start;
    for (unsigned i = 0; i < count; ++i) {
        if (!values[i]) {
            *p++ = kNull;
            continue;
        }
        p = PutPrefix(p, lengths[i]);
        std::memcpy(p, values[i], lengths[i]);
        p += lengths[i];
    }
    rows_.push_back(start);
}

void RowStore::AppendStored(const char* row, unsigned count) {
    const char* end = row;
    Cell cell;
    // Walks the cells only to find where the row ends, since the format stores no row length.
    for (unsigned i = 0; i < count; ++i) end = GetCell(end, cell);
    const auto bytes = static_cast<std::size_t>(end - row);
    // At least one byte is reserved, so a row with no bytes still gets room of its own inside a
    // block rather than the bare tail pointer.
    char* start = Reserve(bytes == 0 ? 1 : bytes);
    if (bytes) std::memcpy(start, row, bytes);
    rows_.push_back(start);
}

const char* RowStore::Encode(const std::vector<CellValue>& values) {
    std::size_t bytes = 0;
    for (const CellValue& v : values)
        bytes += v ? PrefixSize(static_cast<std::size_t>(v->size())) +
                         static_cast<std::size_t>(v->size())
                   : 1;
    char* start = Reserve(bytes == 0 ? 1 : bytes);
    char* p = start;
    for (const CellValue& v : values) {
        if (!v) {
            *p++ = kNull;
            continue;
        }
        const auto n = static_cast<std::size_t>(v->size());
        p = PutPrefix(p, n);
        // Empty text skips the copy but keeps its zero-length prefix, so it stays distinct from
        // NULL.
        if (n) std::memcpy(p, v->constData(), n);
        p += n;
    }
    return start;
}

void RowStore::Insert(std::size_t pos, const std::vector<CellValue>& values) {
    const char* row = Encode(values);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(pos), row);
}

// The old bytes stay in their block until the store is cleared (a refresh compacts).
void RowStore::Replace(std::size_t pos, const std::vector<CellValue>& values) {
    rows_[pos] = Encode(values);
}

void RowStore::Remove(std::size_t pos) {
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pos));
}

// Example: rows A B C D E with first 1 and middle 3 become A D E B C.
void RowStore::MoveBefore(std::size_t first, std::size_t middle) {
    std::rotate(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                rows_.begin() + static_cast<std::ptrdiff_t>(middle), rows_.end());
}

// Counts whole blocks, used or not, plus the capacity of both index vectors.
std::size_t RowStore::BytesHeld() const {
    return heldBlocks_ + rows_.capacity() * sizeof(const char*) +
           blocks_.capacity() * sizeof(blocks_[0]);
}

void RowStore::Decode(const char* row, unsigned count, Cell* out) {
    const char* p = row;
    for (unsigned i = 0; i < count; ++i) p = GetCell(p, out[i]);
}

// Decodes columns 0 through `column` in order and keeps the last, so the cost grows with the
// column. `column` must be below the row's count.
Cell RowStore::CellAt(const char* row, unsigned column) {
    Cell cell;
    const char* p = row;
    for (unsigned i = 0; i <= column; ++i) p = GetCell(p, cell);
    return cell;
}

}  // namespace db
