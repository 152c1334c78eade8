/*
 * Writes a level as text and reads such text back into level records. Reading goes through one
 * LevelTextReader, whose cursor only moves forward, so heading, map rows, Guards line and Player
 * line must come in that order. The map and the two sprite lines overlap in what they say; the
 * reader gathers both first and then checks them against each other cell by cell. The first
 * failure ends the reading and empties the list, so a caller gets the levels of the whole text or
 * none.
 */
#include "pack/level_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kHeading[] = "Level";
constexpr char kGuardsLabel[] = "Guards:";
constexpr char kPlayerLabel[] = "Player:";
constexpr int kNoKind = -1;  // ":KIND" left out

char CellCharacter(CellCode code)
{
    if (code == kGuardCode)
        return 'G';
    if (code == kPlayerCode)
        return 'P';
    // Kind 5 gives '5'; ReadMap turns it back by subtracting '0'.
    return char('0' + code);
}

std::string Position(int x, int y, int kind)
{
    // The kind is written even when it is 0, so a text made here never relies on the reader's
    // default.
    return std::to_string(x) + "," + std::to_string(y) + ":" + std::to_string(kind);
}

// A character of the input as a message shows it: itself when printable
// ASCII, else its byte value.
std::string Shown(char c)
{
    // A plain char may be signed: byte 0xE9 would then be negative, fail the range test for the
    // wrong reason and print as FFFFFFE9.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F)
        return std::string("'") + c + "'";
    char text[16];
    std::snprintf(text, sizeof(text), "byte 0x%02X", byte);
    return text;
}

// A line as a message quotes it: at most 30 characters, anything that is
// not printable ASCII as '?'.
std::string Quoted(const std::string& line)
{
    std::string text;
    for (size_t i = 0; i < line.size() && i < 30; ++i) {
        const unsigned char byte = static_cast<unsigned char>(line[i]);
        text += byte >= 0x20 && byte < 0x7F ? line[i] : '?';
    }
    return "'" + text + (line.size() > 30 ? "...'" : "'");
}

bool StartsWith(const std::string& text, const char* start)
{
    // compare() stops at the end of `text`, so a text shorter than `start` is simply unequal.
    return text.compare(0, std::strlen(start), start) == 0;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A whole decimal number of at most four digits, no sign.
bool ParseNumber(const std::string& text, int& value)
{
    // Four digits keep the value at 9999 or less, so the sum below cannot overflow. Leading zeros
    // count as digits: "0003" is 3, "00003" is refused.
    if (text.empty() || text.size() > 4)
        return false;
    // From here `value` changes even if a later character is refused ("12x" leaves 12), so it
    // means something only when the result is true.
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The lines of a text one after another, each without its end (line
// break, trailing blanks and carriage returns). Only the current line is
// copied, so that a text of many short lines costs no more than its longest.
class LineCursor
{
public:
    // The cursor keeps a reference, so the text must outlive it.
    explicit LineCursor(const std::string& text) : m_text(text) {}

    // Moves to the next line; false after the last.
    bool Next()
    {
        // A text that ends with a line break gives no extra empty line, because m_next then equals
        // the size.
        if (m_next >= m_text.size())
            return false;
        size_t end = m_text.find('\n', m_next);
        if (end == std::string::npos)
            end = m_text.size();
        size_t last = end;
        // Stopping at m_next keeps an all-blank line from eating into the line before it. Leading
        // blanks stay, so an indented heading or label is not recognised.
        while (last > m_next && (IsBlank(m_text[last - 1]) || m_text[last - 1] == '\r'))
            --last;
        m_line.assign(m_text, m_next, last - m_next);
        // After a last line without a break this is one past the size, which is why Next tests
        // with >= and not ==.
        m_next = end + 1;
        ++m_number;
        return true;
    }

    // The reference shows the next line's text once Next is called, so finish with it or copy it
    // first.
    const std::string& Line() const { return m_line; }

    // The number of the current line, from 1; 0 before the first.
    int Number() const { return m_number; }

private:
    const std::string& m_text;
    size_t m_next = 0;  // where the next line starts
    int m_number = 0;
    std::string m_line;
};

// A sprite as a Guards or Player line gives it.
struct SpriteEntry {
    int x;
    int y;
    int kind;  // kNoKind when left out
};

// Reads "COLUMN,ROW" or "COLUMN,ROW:KIND".
bool ParseSprite(const std::string& text, SpriteEntry& entry, std::string& reason)
{
    // In "10,13:5" the comma is at 2 and the colon at 5: the column is "10", the row is the 5 - 2
    // - 1 = 2 characters "13", and the kind is "5".
    const size_t comma = text.find(',');
    const size_t colon = text.find(':');
    const std::string column = text.substr(0, comma);
    const std::string row = comma == std::string::npos
        ? std::string()
        : text.substr(comma + 1, colon == std::string::npos ? colon : colon - comma - 1);
    entry.kind = kNoKind;
    // A colon before the comma, as in "5:3,4", makes the length of `row` above wrap around; substr
    // still stays inside the text, and the entry is refused here. Extra separators fail in
    // ParseNumber, since "1,2,3" has the row "2,3".
    if (comma == std::string::npos || (colon != std::string::npos && colon < comma)
        || !ParseNumber(column, entry.x) || !ParseNumber(row, entry.y)
        || (colon != std::string::npos && !ParseNumber(text.substr(colon + 1), entry.kind))) {
        reason = Quoted(text) + " is not COLUMN,ROW or COLUMN,ROW:KIND";
        return false;
    }
    // Only upper limits need a test, as ParseNumber takes no sign. These checks must come before
    // PlaceSprites, which uses the values as array indexes.
    if (entry.x >= kMapColumns) {
        reason = "column " + std::to_string(entry.x) + " in " + Quoted(text)
            + " is outside 0-27";
        return false;
    }
    if (entry.y >= kMapRows) {
        reason = "row " + std::to_string(entry.y) + " in " + Quoted(text) + " is outside 0-13";
        return false;
    }
    // A kind left out is kNoKind, which is negative and so passes.
    if (entry.kind >= kTileKinds) {
        reason = "kind " + std::to_string(entry.kind) + " in " + Quoted(text)
            + " is outside 0-7";
        return false;
    }
    return true;
}

// The entries after a label, separated by blanks: the first `most` of
// them, and in `count` how many there are.
std::vector<std::string> Words(const std::string& text, size_t most, size_t& count)
{
    std::vector<std::string> words;
    count = 0;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !IsBlank(text[i]))
            ++i;
        // Counting goes on after storing stops: nine entries with `most` 7 give seven words and a
        // count of 9, so the message can name the real number while a very long line stores
        // little. Trailing blanks leave i equal to start and add nothing.
        if (i > start && ++count <= most)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

// What the Guards and Player lines say of the cells: the letter each must
// show, and the kind under it where a sprite gives one.
struct SpriteCells {
    char letter[kMapRows][kMapColumns] = {};  // 0 where no sprite stands
    int under[kMapRows][kMapColumns] = {};    // kNoKind where none is given

    // The zeros of the initialiser will not do for `under`, because 0 is a real tile kind.
    SpriteCells()
    {
        for (auto& row : under)
            for (int& kind : row)
                kind = kNoKind;
    }
};

// Reads one text, once. The helpers share the cursor and the error: each takes up where the one
// before left the cursor, and reports trouble through Fail, whose false is passed up to Read.
class LevelTextReader
{
public:
    explicit LevelTextReader(const std::string& text) : m_cursor(text) {}

    bool Read(std::vector<TextLevel>& levels, LevelTextError& error);

private:
    // Returns false so that a caller can record the error and leave in one statement. `line` must
    // not be 0, which Read takes to mean that nothing failed.
    bool Fail(int line, const std::string& reason)
    {
        m_error.line = line;
        m_error.reason = reason;
        return false;
    }

    bool ReadLevel(TextLevel& level);
    bool ReadMap(char map[kMapRows][kMapColumns + 1], LevelRecord& level);
    bool ReadSprites(const char* label, size_t most, std::vector<SpriteEntry>& sprites);
    bool CheckMap(int first, const char map[kMapRows][kMapColumns + 1], int guardLine,
                  int playerLine, const std::vector<SpriteEntry>& guards,
                  const SpriteEntry& player, LevelRecord& level);
    bool PlaceSprites(int guardLine, int playerLine, const std::vector<SpriteEntry>& guards,
                      const SpriteEntry& player, SpriteCells& cells, LevelRecord& level);
    bool TakeKind(const SpriteEntry& sprite, int line, SpriteCells& cells);
    bool MatchMap(int first, const char map[kMapRows][kMapColumns + 1], int guardLine,
                  int playerLine, const SpriteCells& cells, LevelRecord& level);

    LineCursor m_cursor;
    LevelTextError m_error;
};

bool LevelTextReader::Read(std::vector<TextLevel>& levels, LevelTextError& error)
{
    levels.clear();
    // Lines count from 1, so 0 marks a level number not seen yet.
    int firstLine[kLevelCount] = {};
    // Each pass starts between two levels, since ReadLevel uses up everything through the Player
    // line. Only here are empty lines and '#' lines skipped; inside a level they are judged as map
    // rows or sprite lines and refused.
    while (m_cursor.Next()) {
        const std::string& line = m_cursor.Line();
        if (line.empty() || line[0] == '#')
            continue;
        TextLevel level;
        if (!ReadLevel(level))
            break;
        // This runs after the level has been read in full, so a mistake inside a repeated level is
        // reported before the repetition.
        if (firstLine[level.index] != 0) {
            Fail(level.line, "level " + std::to_string(level.index + 1)
                                 + " is given twice (first at line "
                                 + std::to_string(firstLine[level.index]) + ")");
            break;
        }
        firstLine[level.index] = level.line;
        levels.push_back(level);
    }
    // An empty text leaves the line number at 0, so it is raised to 1 to count as a failure below.
    if (m_error.line == 0 && levels.empty())
        Fail(std::max(m_cursor.Number(), 1), "the text holds no level (no 'Level N' heading)");
    if (m_error.line != 0) {
        levels.clear();
        error = m_error;
        return false;
    }
    return true;
}

// Reads the level whose heading is the current line, up to its Player line.
bool LevelTextReader::ReadLevel(TextLevel& result)
{
    // This refers to the cursor's own line, which ReadMap replaces, so it must not be used after
    // that call; `number` is a copy and stays good.
    const std::string& heading = m_cursor.Line();
    const int number = m_cursor.Number();
    result.line = number;
    int levelNumber = 0;
    // sizeof(kHeading) is 6, as it counts the closing zero. Index 5 is thus the character after
    // the word, which must be blank, and at least one more must follow: "Level 3" has 7
    // characters.
    if (!StartsWith(heading, kHeading) || heading.size() <= sizeof(kHeading)
        || !IsBlank(heading[sizeof(kHeading) - 1]))
        return Fail(number, "expected a heading 'Level N', found " + Quoted(heading));
    size_t count = 0;
    const std::vector<std::string> words = Words(heading.substr(sizeof(kHeading)), 1, count);
    // The count is tested first because words[0] exists only if an entry was found. "Level 3 4"
    // counts two and is refused.
    if (count != 1 || !ParseNumber(words[0], levelNumber))
        return Fail(number, "expected a heading 'Level N', found " + Quoted(heading));
    if (levelNumber < 1 || levelNumber > kLevelCount)
        return Fail(number, "level number " + std::to_string(levelNumber)
                                + " is outside 1-50");
    result.index = levelNumber - 1;

    LevelRecord& level = result.level;
    // PlaceSprites fills only the guard slots in use, so the spare ones keep the 0 set here.
    std::memset(&level, 0, sizeof(level));
    char map[kMapRows][kMapColumns + 1];
    if (!ReadMap(map, level))
        return false;

    const int guardLine = number + 1 + kMapRows;
    const int playerLine = guardLine + 1;
    std::vector<SpriteEntry> guards;
    std::vector<SpriteEntry> player;
    if (!ReadSprites(kGuardsLabel, kMaxGuards, guards) || !ReadSprites(kPlayerLabel, 1, player))
        return false;
    // A bare "Guards:" or "Player:" passes ReadSprites with no entries, so emptiness is caught
    // here, before player[0] is used.
    if (guards.empty())
        return Fail(guardLine, "a level needs at least one guard");
    if (player.empty())
        return Fail(playerLine, "the level has no player");
    return CheckMap(number + 1, map, guardLine, playerLine, guards, player[0], level);
}

// Reads the 14 rows that follow the current line.
bool LevelTextReader::ReadMap(char map[kMapRows][kMapColumns + 1], LevelRecord& level)
{
    for (int y = 0; y < kMapRows; ++y) {
        // At the end of the text the cursor keeps the number of its last line, and that is the
        // line reported.
        if (!m_cursor.Next())
            return Fail(m_cursor.Number(), "the text ends inside the map of 14 rows");
        const std::string& line = m_cursor.Line();
        const int number = m_cursor.Number();
        if (line.size() != size_t(kMapColumns))
            return Fail(number, "row " + std::to_string(y) + " has " + std::to_string(line.size())
                                    + " characters, not 28");
        for (int x = 0; x < kMapColumns; ++x) {
            const char c = line[size_t(x)];
            if (!(c >= '0' && c <= '7') && c != 'G' && c != 'P')
                return Fail(number, "column " + std::to_string(x) + ": " + Shown(c)
                                        + " is not a tile kind 0-7, G or P");
            map[y][x] = c;
            // A sprite's letter hides the kind, so 0 holds the place until MatchMap writes the one
            // from the sprite lines.
            level.Cell(x, y) = c >= '0' && c <= '7' ? uint8_t(c - '0') : 0;
        }
        map[y][kMapColumns] = '\0';
    }
    return true;
}

// Reads the line after the current one as the sprites after `label`, at
// most `most` of them.
bool LevelTextReader::ReadSprites(const char* label, size_t most,
                                  std::vector<SpriteEntry>& sprites)
{
    // This only changes the wording of messages; the limit on entries comes from `most`.
    const bool isPlayer = std::strcmp(label, kPlayerLabel) == 0;
    if (!m_cursor.Next())
        return Fail(m_cursor.Number(), std::string("the text ends before the '") + label
                                           + "' line" + (isPlayer ? ": the level has no player" : ""));
    const std::string& text = m_cursor.Line();
    const int line = m_cursor.Number();
    if (!StartsWith(text, label))
        return Fail(line, std::string("expected '") + label + " COLUMN,ROW:KIND"
                              + (most > 1 ? " ...'" : "'") + ", found " + Quoted(text)
                              + (isPlayer ? ": the level has no player" : ""));
    size_t count = 0;
    // No blank is needed after the label: "Guards:10,13" reads like "Guards: 10,13".
    const std::vector<std::string> words = Words(text.substr(std::strlen(label)), most, count);
    // The count is checked before the entries are parsed, because `words` holds no more than
    // `most` and the surplus would otherwise be dropped silently.
    if (count > most) {
        if (isPlayer)
            return Fail(line, "a level has one player, not " + std::to_string(count));
        return Fail(line, "more than seven guards (" + std::to_string(count) + ")");
    }
    for (const std::string& word : words) {
        SpriteEntry entry;
        std::string reason;
        if (!ParseSprite(word, entry, reason))
            return Fail(line, reason);
        sprites.push_back(entry);
    }
    return true;
}

bool LevelTextReader::CheckMap(int first, const char map[kMapRows][kMapColumns + 1],
                               int guardLine, int playerLine,
                               const std::vector<SpriteEntry>& guards, const SpriteEntry& player,
                               LevelRecord& level)
{
    SpriteCells cells;
    // The order matters: PlaceSprites fills `cells`, which MatchMap then compares with the map.
    return PlaceSprites(guardLine, playerLine, guards, player, cells, level)
        && MatchMap(first, map, guardLine, playerLine, cells, level);
}

// Puts the guards and the player into the level and marks their cells.
bool LevelTextReader::PlaceSprites(int guardLine, int playerLine,
                                   const std::vector<SpriteEntry>& guards,
                                   const SpriteEntry& player, SpriteCells& cells,
                                   LevelRecord& level)
{
    // ReadSprites lets through at most kMaxGuards entries, so the count fits the slots.
    level.guardCount = uint8_t(guards.size());
    for (size_t g = 0; g < guards.size(); ++g) {
        level.guardX[g] = uint8_t(guards[g].x);
        level.guardY[g] = uint8_t(guards[g].y);
        cells.letter[guards[g].y][guards[g].x] = 'G';
        if (!TakeKind(guards[g], guardLine, cells))
            return false;
    }
    level.playerX = uint8_t(player.x);
    level.playerY = uint8_t(player.y);
    // Written after the guards, so where a guard and the player share a cell the map must show
    // 'P'.
    cells.letter[player.y][player.x] = 'P';
    return TakeKind(player, playerLine, cells);
}

// Notes the kind under a sprite, when it gives one; two sprites on a cell
// must not give two kinds.
bool LevelTextReader::TakeKind(const SpriteEntry& sprite, int line, SpriteCells& cells)
{
    // The first kind given for a cell stays. "3,4:2 3,4" settles on 2, the second entry adding
    // nothing, while "3,4:2 3,4:5" fails.
    int& kind = cells.under[sprite.y][sprite.x];
    if (sprite.kind != kNoKind && kind != kNoKind && kind != sprite.kind)
        return Fail(line, "the sprites on cell " + std::to_string(sprite.x) + ","
                              + std::to_string(sprite.y) + " give two kinds under it ("
                              + std::to_string(kind) + " and " + std::to_string(sprite.kind)
                              + ")");
    if (sprite.kind != kNoKind)
        kind = sprite.kind;
    return true;
}

// Checks that the map shows a sprite's letter exactly on the sprites'
// cells, and gives those cells the kinds under the sprites.
bool LevelTextReader::MatchMap(int first, const char map[kMapRows][kMapColumns + 1],
                               int guardLine, int playerLine, const SpriteCells& cells,
                               LevelRecord& level)
{
    for (int y = 0; y < kMapRows; ++y) {
        for (int x = 0; x < kMapColumns; ++x) {
            const char shown = map[y][x];
            const char wanted = cells.letter[y][x];
            const std::string cell = std::to_string(x) + "," + std::to_string(y);
            // A sprite the map does not show is blamed on its Guards or Player line; a letter
            // without a sprite, below, on its map row, where `first` is the line of row 0.
            if (wanted != 0 && shown != wanted)
                return Fail(wanted == 'P' ? playerLine : guardLine,
                            std::string(wanted == 'P' ? "the player" : "a guard") + " stands on "
                                + cell + ", but the map shows " + Shown(shown) + " there, not "
                                + wanted);
            if (wanted == 0 && (shown == 'G' || shown == 'P'))
                return Fail(first + y, "column " + std::to_string(x) + " shows " + shown
                                           + ", but the " + (shown == 'P' ? "Player" : "Guards")
                                           + " line puts no sprite on " + cell);
            // Cells without a sprite keep the kind that ReadMap stored.
            if (wanted != 0)
                level.Cell(x, y) = uint8_t(cells.under[y][x] == kNoKind ? 0 : cells.under[y][x]);
        }
    }
    return true;
}

}  // namespace

std::string FormatLevelText(const LevelSet& levels, int index)
{
    const LevelRecord& level = levels.levels[index];
    std::string text = std::string(kHeading) + " " + std::to_string(index + 1) + "\n";
    for (int y = 0; y < kMapRows; ++y) {
        for (int x = 0; x < kMapColumns; ++x)
            text += CellCharacter(levels.CellCodeAt(index, x, y));
        text += '\n';
    }
    text += kGuardsLabel;
    // Guards on the same cell print the same stored kind, so TakeKind finds no conflict when the
    // text is read back.
    for (int g = 0; g < level.guardCount; ++g)
        text += " "
            + Position(level.guardX[g], level.guardY[g],
                       level.Cell(level.guardX[g], level.guardY[g]));
    text += std::string("\n") + kPlayerLabel + " "
        + Position(level.playerX, level.playerY, level.Cell(level.playerX, level.playerY))
        + "\n";
    return text;
}

bool ParseLevelText(const std::string& text, std::vector<TextLevel>& levels,
                    LevelTextError& error)
{
    LevelTextReader reader(text);
    return reader.Read(levels, error);
}
